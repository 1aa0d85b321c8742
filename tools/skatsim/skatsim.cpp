// skatsim: plays Skat games with three computer seats, headless.
//
//   skatsim [--start S] [--games N] [--styles a,b,c] [--rule NAME=VALUE]...
//           [--log FILE|-]
//
// The platform Random is set to S before the module is created and nothing
// else resets it, so the same options give the same games, log and checksum.
#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/MACDEFPC.h"
#include "platform/MessageSink.h"
#include "skat/base/SkatDisplayPref.h"
#include "skat/module/PlayModul.h"
#include "skat/module/SimuDriver.h"
#include "tools/skatsim/RuleFields.h"

namespace {

void Usage() {
  std::fprintf(stderr,
               "usage: skatsim [--start S] [--games N] [--styles a,b,c] [--rule NAME=VALUE]... [--log FILE|-]\n"
               "rules:");
  int n = 0;
  const RuleField* f = RuleFields(&n);
  for (int i = 0; i < n; ++i) std::fprintf(stderr, " %s", f[i].name);
  std::fprintf(stderr, "\n");
}

bool ParseInt(const char* s, int64_t* out) {
  if (s == nullptr || *s == '\0') return false;
  char* end = nullptr;
  long long v = std::strtoll(s, &end, 0);
  if (end == s || *end != '\0') return false;
  *out = v;
  return true;
}

void PrintCards(FILE* f, const SkatKarten* c, int n) {
  std::fputc('[', f);
  for (int i = 0; i < n; ++i) std::fprintf(f, i ? ",%d" : "%d", c[i]);
  std::fputc(']', f);
}

void PrintShorts(FILE* f, const int16_t* v, int n) {
  std::fputc('[', f);
  for (int i = 0; i < n; ++i) std::fprintf(f, i ? ",%d" : "%d", v[i]);
  std::fputc(']', f);
}

void WriteGame(FILE* f, const SimuGameRecord& r) {
  std::fprintf(f, "{\"n\":%" PRId32 ",\"dealer\":%d,\"deal\":", r.n, r.dealer);
  PrintCards(f, r.deal, 32);
  std::fputs(",\"redeals\":[", f);
  int shown = r.redealCount < 8 ? r.redealCount : 8;
  for (int i = 0; i < shown; ++i) {
    std::fputs(i ? ",{\"deal\":" : "{\"deal\":", f);
    PrintCards(f, r.redeals[i].deal, 32);
    std::fputs(",\"maxbid\":", f);
    PrintShorts(f, r.redeals[i].maxBid, 3);
    std::fputc('}', f);
  }
  std::fputs("],\"maxbid\":", f);
  PrintShorts(f, r.maxBid, 3);
  std::fprintf(f, ",\"bid\":%d,\"declarer\":%d,\"word\":%d,\"skat_taken\":", r.bid, r.declarer,
               static_cast<uint16_t>(r.word));
  PrintCards(f, r.skatTaken, 2);
  std::fputs(",\"skat_pushed\":", f);
  PrintCards(f, r.skatPushed, 2);
  std::fprintf(f,
               ",\"kontra\":%d,\"kontra_seat\":%d,\"re\":%d,\"bock_left\":%d,\"gave_up\":%s,"
               "\"wrong_card\":%d,\"claim\":%d,\"claim_trick\":%d,\"tricks\":[",
               r.kontra, r.kontraSeat, r.re, r.bockLeft, r.gaveUp ? "true" : "false", r.wrongCard, r.claim,
               r.claimTrick);
  for (int t = 0; t < r.trickCount; ++t) {
    const SimuTrick& tr = r.tricks[t];
    std::fprintf(f, "%s{\"leader\":%d,\"cards\":", t ? "," : "", tr.leader);
    PrintCards(f, tr.cards, 3);
    std::fprintf(f, ",\"winner\":%d}", tr.winner);
  }
  std::fputs("],\"augen\":", f);
  PrintShorts(f, r.augen, 3);
  std::fprintf(f, ",\"value\":%d,\"points\":[%" PRId32 ",%" PRId32 ",%" PRId32 "]}\n", r.value, r.points[0],
               r.points[1], r.points[2]);
}

// Counts the message boxes (programming errors and test messages) and keeps
// the first one; answers every box with its first button.
class CountingSink : public MessageSink {
 public:
  int ShowBox(const MessageBoxRequest& request) override {
    if (count++ == 0) first = request.text;
    return IDOK;
  }
  void Beep() override {}
  int64_t count = 0;
  std::string first;
};

const char* GameKind(const SimuGameRecord& r) {
  uint16_t w = static_cast<uint16_t>(r.word);
  if (!r.played) return "passed";
  if (w & kSpRamsch) return "ramsch";
  if (w & kSpNullMask) return "null";
  if (w & kSpGrand) return "grand";
  if (w & kSpSuitMask) return "suit";
  return "other";
}

}  // namespace

int main(int argc, char** argv) {
  uint32_t randomStart = 1;
  int64_t games = 1000;
  int16_t styles[3] = {10, 10, 10};
  const char* logPath = nullptr;
  struct RuleSet {
    const RuleField* field;
    int32_t value;
  } rules[64];
  int ruleCount = 0;

  for (int i = 1; i < argc; ++i) {
    const char* a = argv[i];
    const char* v = i + 1 < argc ? argv[i + 1] : nullptr;
    int64_t num = 0;
    if (std::strcmp(a, "--start") == 0 && ParseInt(v, &num)) {
      randomStart = static_cast<uint32_t>(num);
      ++i;
    } else if (std::strcmp(a, "--games") == 0 && ParseInt(v, &num) && num >= 0) {
      games = num;
      ++i;
    } else if (std::strcmp(a, "--styles") == 0 && v != nullptr) {
      int got = std::sscanf(v, "%hd,%hd,%hd", &styles[0], &styles[1], &styles[2]);
      if (got != 3) {
        Usage();
        return 2;
      }
      ++i;
    } else if (std::strcmp(a, "--rule") == 0 && v != nullptr) {
      const char* eq = std::strchr(v, '=');
      char name[64];
      size_t len = eq ? static_cast<size_t>(eq - v) : 0;
      if (eq == nullptr || len == 0 || len >= sizeof name || ruleCount >= 64) {
        Usage();
        return 2;
      }
      std::memcpy(name, v, len);
      name[len] = '\0';
      const RuleField* f = FindRuleField(name);
      if (f == nullptr || !ParseInt(eq + 1, &num)) {
        std::fprintf(stderr, "skatsim: unknown rule or bad value: %s\n", v);
        Usage();
        return 2;
      }
      rules[ruleCount++] = {f, static_cast<int32_t>(num)};
      ++i;
    } else if (std::strcmp(a, "--log") == 0 && v != nullptr) {
      logPath = v;
      ++i;
    } else {
      Usage();
      return 2;
    }
  }

  FILE* log = nullptr;
  if (logPath != nullptr) {
    log = std::strcmp(logPath, "-") == 0 ? stdout : std::fopen(logPath, "w");
    if (log == nullptr) {
      std::fprintf(stderr, "skatsim: cannot write %s\n", logPath);
      return 1;
    }
  }
  FILE* out = log == stdout ? stderr : stdout;

  SkatDisplayPref* pref = new SkatDisplayPref();
  pref->InitSkatPref();
  pref->keepStatistics = 0;
  for (int i = 0; i < ruleCount; ++i) SetRuleValue(*pref, *rules[i].field, rules[i].value);
  for (int s = 0; s < 3; ++s) pref->seatStyle[s] = styles[s];

  CountingSink sink;
  SetMessageSink(&sink);
  gNoDebugMsg = 0;
  SetRandomSeed(randomStart);
  PlayModul* m = new PlayModul();
  if (!m->InitModul(pref, false)) {
    std::fprintf(stderr, "skatsim: out of memory\n");
    return 1;
  }
  SkatSimuDriver driver(m);
  driver.SetStyles(styles[0], styles[1], styles[2]);

  if (log) {
    std::fprintf(log, "{\"start\":%" PRIu32 ",\"styles\":[%d,%d,%d],\"rules\":{", randomStart, styles[0], styles[1],
                 styles[2]);
    int n = 0;
    const RuleField* f = RuleFields(&n);
    for (int i = 0; i < n; ++i)
      std::fprintf(log, "%s\"%s\":%" PRId32, i ? "," : "", f[i].name, GetRuleValue(*pref, f[i]));
    std::fputs("}}\n", log);
  }

  uint64_t checksum = 1469598103934665603ull;
  auto mix = [&](uint32_t v) {
    checksum ^= v;
    checksum *= 1099511628211ull;
  };
  int64_t kinds[6] = {};
  const char* kindNames[6] = {"suit", "grand", "null", "ramsch", "passed", "other"};
  int64_t declarerGames = 0, declarerWins = 0, givenUp = 0;
  SimuGameRecord rec;
  // The score sheet is emptied every 1000 games so that memory stays flat;
  // its sums are carried on here.
  int64_t carry[3] = {};
  auto start = std::chrono::steady_clock::now();
  for (int64_t g = 0; g < games; ++g) {
    rec.n = static_cast<int32_t>(g);
    driver.PlayGame(rec);
    for (int t = 0; t < rec.trickCount; ++t)
      for (int k = 0; k < 3; ++k) mix(rec.tricks[t].cards[k]);
    mix(static_cast<uint16_t>(rec.value));
    const char* kind = GameKind(rec);
    for (int k = 0; k < 6; ++k)
      if (std::strcmp(kind, kindNames[k]) == 0) ++kinds[k];
    if (rec.played && rec.declarer >= 0 && !(static_cast<uint16_t>(rec.word) & kSpRamsch)) {
      ++declarerGames;
      if (rec.won) ++declarerWins;
    }
    if (rec.gaveUp) ++givenUp;
    for (int s = 0; s < 3; ++s) rec.points[s] = static_cast<int32_t>(rec.points[s] + carry[s]);
    if (log) WriteGame(log, rec);
    if (m->Sheet()->count >= 1000) {
      for (int s = 0; s < 3; ++s) carry[s] += m->Sheet()->points[s];
      m->ResetSheetRows();
    }
  }
  double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (log && log != stdout) std::fclose(log);

  const SpielerResult* sh = m->Sheet();
  std::fprintf(out, "games:            %" PRId64 "\n", games);
  std::fprintf(out, "games per second: %.0f\n", secs > 0 ? static_cast<double>(games) / secs : 0.0);
  std::fprintf(out, "game types:      ");
  for (int k = 0; k < 6; ++k) std::fprintf(out, " %s=%" PRId64, kindNames[k], kinds[k]);
  std::fprintf(out, "\ndeclarer wins:    %" PRId64 " of %" PRId64 " (given up %" PRId64 ")\n", declarerWins,
               declarerGames, givenUp);
  std::fprintf(out, "totals:           %" PRId64 " %" PRId64 " %" PRId64 "\n", carry[0] + sh->points[0],
               carry[1] + sh->points[1], carry[2] + sh->points[2]);
  std::fprintf(out, "checksum:         %016" PRIx64 "\n", checksum);
  std::fprintf(out, "messages:         %" PRId64 "%s%s\n", sink.count, sink.count ? " first: " : "",
               sink.first.c_str());
  m->Free();
  pref->Free();
  SetMessageSink(nullptr);
  return sink.count == 0 ? 0 : 3;
}
