// dokosim: plays Doppelkopf games with four computer seats, headless.
//
//   dokosim [--start S] [--games N] [--styles a,b,c,d] [--rule NAME=VALUE]...
//           [--log FILE|-]
//
// The platform Random is set to S before the module is created and nothing
// else resets it, so the same options give the same games, log and checksum
// (a time-limited series depends on the clock and is the exception).
#include <chrono>
#include <cinttypes>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "doppelkopf/DokoSimDriver.h"
#include "platform/MACDEFPC.h"
#include "platform/MessageSink.h"
#include "skat/base/FourPlayerPref.h"
#include "skat/base/SkatDisplayPref.h"

namespace {

struct RuleField {
  const char* name;
  int32_t offset;
  int32_t width;
};

#define RULE(field) {#field, static_cast<int32_t>(offsetof(DoppelkopfPref, field)), \
                     static_cast<int32_t>(sizeof(DoppelkopfPref::field))}
const RuleField kFields[] = {
    RULE(reroRule4),          RULE(reroZweiteDulle),      RULE(reroKartentausch),
    RULE(reroPflichtsoli),    RULE(reroPflichtsoliCount), RULE(reroRule14),
    RULE(reroSau),            RULE(reroSuperSau),         RULE(reroSchmeissen),
    RULE(reroSchmeissKoenige), RULE(reroSchmeissNeunen),  RULE(reroRule36),
    RULE(reroRule38),         RULE(reroTrickRule),        RULE(reroSoloLimit),
    RULE(reroSeriesEndRule),  RULE(reroSeriesRounds),     RULE(reroSeriesValue1),
    RULE(reroSeriesValue2),   RULE(reroSeriesValue3),     RULE(reroFuchsFangen),
    RULE(reroFuchsLastStich), RULE(reroKarlchenLastStich), RULE(reroKarlchenFangen),
    RULE(reroSonderRule),     RULE(reroSolistFirst),      RULE(reserved410),
    RULE(reroTauschTrumpLimit), RULE(reroRule414),        RULE(reroOhne9),
    RULE(reroSpecialCard),    RULE(reroSchmeissMode),     RULE(reroWaitQuery),
};
#undef RULE

const RuleField* FindRule(const char* name) {
  for (const RuleField& f : kFields)
    if (std::strcmp(f.name, name) == 0) return &f;
  return nullptr;
}

int32_t GetRule(const DoppelkopfPref& p, const RuleField& f) {
  const char* at = reinterpret_cast<const char*>(&p) + f.offset;
  if (f.width == 2) {
    int16_t v;
    std::memcpy(&v, at, 2);
    return v;
  }
  int32_t v;
  std::memcpy(&v, at, 4);
  return v;
}

void SetRule(DoppelkopfPref& p, const RuleField& f, int32_t value) {
  char* at = reinterpret_cast<char*>(&p) + f.offset;
  if (f.width == 2) {
    int16_t v = static_cast<int16_t>(value);
    std::memcpy(at, &v, 2);
  } else {
    std::memcpy(at, &value, 4);
  }
}

void Usage() {
  std::fprintf(stderr,
               "usage: dokosim [--start S] [--games N] [--styles a,b,c,d] [--rule NAME=VALUE]... "
               "[--log FILE|-]\nrules:");
  for (const RuleField& f : kFields) std::fprintf(stderr, " %s", f.name);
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

template <typename T>
void PrintList(FILE* f, const T* v, int n) {
  std::fputc('[', f);
  for (int i = 0; i < n; ++i) std::fprintf(f, i ? ",%d" : "%d", static_cast<int>(v[i]));
  std::fputc(']', f);
}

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

// The kind of a game for the summary.
enum Kind { kNormal, kWedding, kPoverty, kSolo, kThrown, kKinds };
const char* const kKindNames[kKinds] = {"normal", "wedding", "poverty", "solo", "thrown"};

Kind KindOf(const DokoGameRecord& r) {
  if (!r.played) return kThrown;
  if (r.povertySeat >= 0 && r.takerSeat >= 0) return kPoverty;
  const uint32_t m = r.game.spielart & kDopSpielartMask;
  if (m == dopHochzeit) return kWedding;
  // A wedding without a partner ends as a Karo solo of the wedding seat.
  if (m > 1 && m < dopHochzeit) return kSolo;
  return kNormal;
}

void WriteGame(FILE* f, const DokoGameRecord& r) {
  std::fprintf(f, "{\"n\":%" PRId32 ",\"dealer\":%d,\"deal\":", r.n, r.dealer);
  PrintList(f, r.deal, 48);
  std::fputs(",\"answers\":", f);
  PrintList(f, r.answers, 4);
  std::fprintf(f,
               ",\"forced\":%d,\"phase\":%d,\"poverty\":%d,\"taker\":%d,\"thrower\":%d,"
               "\"game\":{\"suit\":%" PRId32 ",\"word\":%" PRIu32 "},\"soloist\":%d,\"re\":",
               r.forcedSeat, r.phase, r.povertySeat, r.takerSeat, r.throwerSeat, r.game.trumpfFarbe,
               r.game.spielart, r.soloist);
  PrintList(f, r.re, 2);
  std::fputs(",\"announcements\":[", f);
  for (int i = 0; i < r.sayCount; ++i)
    std::fprintf(f, "%s{\"kind\":%d,\"seat\":%d,\"trick\":%d}", i ? "," : "", r.says[i].kind, r.says[i].seat,
                 r.says[i].trick);
  std::fprintf(f, "],\"sau\":%d,\"supersau\":%d,\"tricks\":[", r.sauSeat, r.superSauSeat);
  for (int t = 0; t < r.trickCount; ++t) {
    std::fprintf(f, "%s{\"leader\":%d,\"cards\":", t ? "," : "", r.tricks[t].leader);
    PrintList(f, r.tricks[t].cards, 4);
    std::fprintf(f, ",\"winner\":%d}", r.tricks[t].winner);
  }
  std::fputs("],\"special\":[", f);
  for (int i = 0; i < r.sonder.count; ++i)
    std::fprintf(f, "%s{\"seat\":%d,\"kind\":%d}", i ? "," : "", r.sonder.eintrag[i].person,
                 r.sonder.eintrag[i].art);
  std::fputs("],\"augen\":", f);
  PrintList(f, r.augen, 4);
  std::fputs(",\"rows\":[", f);
  for (int i = 0; i < r.table.count && i < kDopMaxRows; ++i)
    std::fprintf(f, "%s[%d,%d]", i ? "," : "", r.table.rows[i].type, r.table.rows[i].value);
  std::fputs("],\"winners\":", f);
  PrintList(f, r.table.winners, 3);
  std::fprintf(f, ",\"clear\":%d,\"sum\":%d,\"bock\":%s,\"bock_left\":%d,\"points\":", r.table.clearWinner,
               r.table.sum, r.bockGame ? "true" : "false", r.bockLeft);
  PrintList(f, r.points, 4);
  std::fputs("}\n", f);
}

}  // namespace

int main(int argc, char** argv) {
  uint32_t randomStart = 1;
  int64_t games = 1000;
  int16_t styles[4] = {22, 22, 21, 22};
  bool stylesGiven = false;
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
      if (std::sscanf(v, "%hd,%hd,%hd,%hd", &styles[0], &styles[1], &styles[2], &styles[3]) != 4) {
        Usage();
        return 2;
      }
      stylesGiven = true;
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
      const RuleField* f = FindRule(name);
      if (f == nullptr || !ParseInt(eq + 1, &num)) {
        std::fprintf(stderr, "dokosim: unknown rule or bad value: %s\n", v);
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
      std::fprintf(stderr, "dokosim: cannot write %s\n", logPath);
      return 1;
    }
  }
  FILE* out = log == stdout ? stderr : stdout;

  CountingSink sink;
  SetMessageSink(&sink);
  SkatDisplayPref* pref = new SkatDisplayPref();
  pref->InitSkatPref();
  pref->keepStatistics = 0;
  if (!InitMgmtSpiele(kSpielDoppelkopf)) {
    std::fprintf(stderr, "dokosim: out of memory\n");
    return 1;
  }
  DoppelkopfPref* block = DopPref();
  for (int i = 0; i < ruleCount; ++i) SetRule(*block, *rules[i].field, rules[i].value);
  if (!stylesGiven)
    for (int s = 0; s < 4; ++s) styles[s] = block->reroSeatStyle[s];
  for (int s = 0; s < 4; ++s) block->reroSeatStyle[s] = styles[s];

  SetRandomSeed(randomStart);
  PlayDoppelModul* m = new PlayDoppelModul();
  m->InitDoppelModul(pref, block, false, true);
  m->SetSimuState(true, true, true, true);
  for (int16_t s = 0; s < 4; ++s) m->SetSpielart(styles[s], s);
  DokoSimDriver driver(m);

  if (log) {
    std::fprintf(log, "{\"start\":%" PRIu32 ",\"styles\":[%d,%d,%d,%d],\"rules\":{", randomStart, styles[0],
                 styles[1], styles[2], styles[3]);
    int i = 0;
    for (const RuleField& f : kFields) std::fprintf(log, "%s\"%s\":%" PRId32, i++ ? "," : "", f.name, GetRule(*block, f));
    std::fputs("}}\n", log);
  }

  uint64_t checksum = 1469598103934665603ull;
  auto mix = [&](uint32_t v) {
    checksum ^= v;
    checksum *= 1099511628211ull;
  };
  int64_t kinds[kKinds] = {}, reWins = 0, kontraWins = 0, noClear = 0, says[6] = {}, sau = 0, bockGames = 0;
  int64_t totals[4] = {};
  int64_t failed = 0;
  DokoGameRecord rec;
  auto start = std::chrono::steady_clock::now();
  for (int64_t g = 0; g < games; ++g) {
    rec.n = static_cast<int32_t>(g);
    if (!driver.PlayGame(rec)) ++failed;
    for (int t = 0; t < rec.trickCount; ++t)
      for (int k = 0; k < 4; ++k) mix(rec.tricks[t].cards[k]);
    mix(static_cast<uint16_t>(rec.table.sum));
    ++kinds[KindOf(rec)];
    if (rec.played && rec.table.winners[0] >= 0) {
      bool reWon = rec.re[0] == rec.table.winners[0] || rec.re[1] == rec.table.winners[0];
      ++(reWon ? reWins : kontraWins);
      if (!rec.table.clearWinner) ++noClear;
    }
    for (int i = 0; i < rec.sayCount; ++i)
      if (rec.says[i].kind >= 0 && rec.says[i].kind < 6) ++says[rec.says[i].kind];
    if (rec.sauSeat >= 0) ++sau;
    if (rec.bockGame) ++bockGames;
    for (int s = 0; s < 4; ++s) totals[s] += rec.points[s];
    if (log) WriteGame(log, rec);
    if (m->ResultCount() >= 1000) m->ClearPlayResult();
  }
  double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (log && log != stdout) std::fclose(log);

  std::fprintf(out, "games:            %" PRId64 "\n", games);
  std::fprintf(out, "games per second: %.0f\n", secs > 0 ? static_cast<double>(games) / secs : 0.0);
  std::fprintf(out, "game types:      ");
  for (int k = 0; k < kKinds; ++k) std::fprintf(out, " %s=%" PRId64, kKindNames[k], kinds[k]);
  std::fprintf(out, "\nwins:             re=%" PRId64 " kontra=%" PRId64 " (no clear winner %" PRId64 ")\n", reWins,
               kontraWins, noClear);
  std::fprintf(out,
               "announcements:    kontra=%" PRId64 " re=%" PRId64 " keine90=%" PRId64 " keine60=%" PRId64
               " keine30=%" PRId64 " schwarz=%" PRId64 " sau=%" PRId64 "\n",
               says[0], says[1], says[2], says[3], says[4], says[5], sau);
  std::fprintf(out, "bock games:       %" PRId64 "\n", bockGames);
  std::fprintf(out, "totals:           %" PRId64 " %" PRId64 " %" PRId64 " %" PRId64 "\n", totals[0], totals[1],
               totals[2], totals[3]);
  std::fprintf(out, "checksum:         %016" PRIx64 "\n", checksum);
  std::fprintf(out, "stalled games:    %" PRId64 "\n", failed);
  std::fprintf(out, "messages:         %" PRId64 "%s%s\n", sink.count, sink.count ? " first: " : "",
               sink.first.c_str());
  m->Free();
  delete m;
  pref->Free();
  SetMessageSink(nullptr);
  if (failed) return 1;
  return sink.count == 0 ? 0 : 3;
}
