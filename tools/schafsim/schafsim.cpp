// schafsim: plays Schafkopf games with four computer seats, headless.
//
//   schafsim [--start S] [--games N] [--styles a,b,c,d] [--rule NAME=VALUE]...
//            [--log FILE|-]
//
// The platform Random is set to S before the module is created and nothing
// else resets it, so the same options give the same games, log and checksum.
#include <chrono>
#include <cinttypes>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/MACDEFPC.h"
#include "platform/MessageSink.h"
#include "schafkopf/SchafSimDriver.h"
#include "skat/base/FourPlayerPref.h"
#include "skat/base/SkatDisplayPref.h"

namespace {

struct RuleField {
  const char* name;
  int32_t offset;
  int32_t width;
};

// The rule switches of the Schafkopf block by their byte offsets.
const RuleField kFields[] = {
    {"schRuleSet", sch_pref::kRuleSet, 2},
    {"announceAllowed", sch_pref::kAnnounce, 2},
    {"supraAllowed", sch_pref::kSupra, 2},
    {"toutAllowed", sch_pref::kTout, 2},
    {"obligatorySolos", sch_pref::kPflichtsoli, 2},
    {"dealerKeeps", sch_pref::kDealerKeeps, 2},
    {"obligatoryPerPlayer", sch_pref::kPflichtsoliCount, 2},
    {"allPassRule", sch_pref::kAllPassRule, 2},
    {"partnerTrumpSuit", sch_pref::kRufTrumpf, 2},
    {"callBlankSuit", sch_pref::kCallBlank, 2},
    {"bockGames", sch_pref::kBockGames, 2},
    {"bockBits", sch_pref::kBockBits, 4},
    {"allowedGames", sch_pref::kAllowedGames, 4},
    {"countLaufende", sch_pref::kCountLaufende, 2},
    {"freeCalledAce", sch_pref::kFreeCalledAce, 2},
    {"tariffRufspiel", sch_pref::kTariffRufspiel, 2},
    {"tariffRufSchneider", sch_pref::kTariffRufSchneider, 2},
    {"tariffRufSchwarz", sch_pref::kTariffRufSchwarz, 2},
    {"tariffSolo", sch_pref::kTariffSolo, 2},
    {"tariffSoloSchneider", sch_pref::kTariffSoloSchneider, 2},
    {"tariffSoloSchwarz", sch_pref::kTariffSoloSchwarz, 2},
    {"tariffBettel", sch_pref::kTariffBettel, 2},
    {"tariffSie", sch_pref::kTariffSie, 2},
    {"tariffLaufende", sch_pref::kTariffLaufende, 2},
    {"tariffRamsch", sch_pref::kTariffRamsch, 2},
    {"tariffJungfrau", sch_pref::kTariffJungfrau, 2},
    {"tariffDurchmarsch", sch_pref::kTariffDurchmarsch, 4},
    {"minLaufende", sch_pref::kMinLaufende, 2},
    {"minLaufendeSolo", sch_pref::kMinLaufendeSolo, 2},
    {"withStock", sch_pref::kWithStock, 2},
    {"callAnySuit", sch_pref::kCallAnySuit, 2},
    {"partnerCard1", sch_pref::kPartnerCard1, 2},
    {"partnerCard2", sch_pref::kPartnerCard2, 2},
    {"noRufspielRuleSet1", sch_pref::kNoRufspielRuleSet1, 2},
    {"noCallBothCards", sch_pref::kNoCallBothCards, 2},
    {"callerMustNotLead", sch_pref::kCallerMustNotLead, 2},
    {"catchFuchs", sch_pref::kCatchFuchs, 2},
    {"shortDeck", sch_pref::kShortDeck, 2},
};

const RuleField* FindRule(const char* name) {
  for (const RuleField& f : kFields)
    if (std::strcmp(f.name, name) == 0) return &f;
  return nullptr;
}

int32_t GetRule(const SchafkopfPref& p, const RuleField& f) {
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

void SetRule(SchafkopfPref& p, const RuleField& f, int32_t value) {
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
               "usage: schafsim [--start S] [--games N] [--styles a,b,c,d] [--rule NAME=VALUE]... "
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
  void Beep() override { ++beeps; }
  int64_t count = 0;
  int64_t beeps = 0;
  std::string first;
};

// The kind of a game for the summary.
enum Kind { kRedeal, kRufspiel, kPartner, kHochzeit, kSolo, kWenz, kBetteln, kTout, kSie, kRamsch, kLeaster, kKinds };
const char* const kKindNames[kKinds] = {"redeal",  "rufspiel", "partner", "hochzeit", "solo",   "wenz",
                                        "betteln", "tout",     "sie",     "ramsch",   "leaster"};

Kind KindOf(const SchafGameRecord& r, int16_t allPassRule) {
  if (!r.played) return kRedeal;
  uint32_t w = r.game.spielart;
  uint32_t m = SchMasked(w);
  if (w & schAllPassBit) return allPassRule == 3 ? kLeaster : kRamsch;
  if (m == schSie) return kSie;
  if (w & schToutBit) return kTout;
  if (m == schRufspiel) return r.call.farbe >= 0 ? kRufspiel : kPartner;
  if (m == schHochzeit) return kHochzeit;
  if (m == schBetteln) return kBetteln;
  if (m == schWenz || m == schGeier || m == schKoenig) return kWenz;
  return kSolo;
}

void WriteGame(FILE* f, const SchafGameRecord& r) {
  std::fprintf(f, "{\"n\":%" PRId32 ",\"dealer\":%d,\"deal\":", r.n, r.dealer);
  PrintList(f, r.deal, 48);
  std::fputs(",\"answers\":", f);
  PrintList(f, r.answers, 4);
  std::fputs(",\"declarations\":[", f);
  for (int s = 0; s < 4; ++s)
    std::fprintf(f, "%s{\"suit\":%" PRId32 ",\"word\":%" PRIu32 "}", s ? "," : "", r.seatGames[s].trumpfFarbe,
                 r.seatGames[s].spielart);
  std::fprintf(f,
               "],\"played\":%s,\"game\":{\"suit\":%" PRId32 ",\"word\":%" PRIu32
               "},\"declarer\":%d,\"partner\":%d,\"called\":{\"suit\":%d,\"flag\":%d,\"rank\":%d},"
               "\"laufende\":%d,\"stock\":[%d,%d],\"announcements\":[",
               r.played ? "true" : "false", r.game.trumpfFarbe, r.game.spielart, r.declarer, r.partner, r.call.farbe,
               r.call.flag, r.call.rang, r.laufende, r.stockBefore, r.stockAfter);
  for (int i = 0; i < r.saysCount; ++i)
    std::fprintf(f, "%s{\"seat\":%d,\"code\":%d}", i ? "," : "", r.says[i].seat, r.says[i].code);
  std::fputs("],\"tricks\":[", f);
  for (int t = 0; t < r.trickCount; ++t) {
    std::fprintf(f, "%s{\"leader\":%d,\"cards\":", t ? "," : "", r.tricks[t].leader);
    PrintList(f, r.tricks[t].cards, 4);
    std::fprintf(f, ",\"winner\":%d}", r.tricks[t].winner);
  }
  std::fputs("],\"augen\":", f);
  PrintList(f, r.augen, 4);
  std::fputs(",\"rows\":[", f);
  for (int i = 0; i < r.table.count && i < kDopMaxRows; ++i)
    std::fprintf(f, "%s{\"code\":%d,\"type\":%d,\"value\":%d}", i ? "," : "", r.table.rows[i].type & 0xFF,
                 r.table.rows[i].type, r.table.rows[i].value);
  std::fputs("],\"winners\":", f);
  PrintList(f, r.table.winners, 3);
  std::fprintf(f, ",\"clear\":%d,\"sum\":%d,\"stock_row\":{\"flag\":%d,\"seat\":%d,\"value\":%d},\"bock\":%s,\"points\":",
               r.table.clearWinner, r.table.sum, r.table.stockFlag, r.table.stockSeat, r.table.stockAmount,
               r.bockGame ? "true" : "false");
  PrintList(f, r.points, 4);
  std::fputs("}\n", f);
}

}  // namespace

int main(int argc, char** argv) {
  uint32_t randomStart = 1;
  int64_t games = 1000;
  int16_t styles[4] = {7, 12, 17, 7};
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
        std::fprintf(stderr, "schafsim: unknown rule or bad value: %s\n", v);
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
      std::fprintf(stderr, "schafsim: cannot write %s\n", logPath);
      return 1;
    }
  }
  FILE* out = log == stdout ? stderr : stdout;

  CountingSink sink;
  SetMessageSink(&sink);
  SkatDisplayPref* pref = new SkatDisplayPref();
  pref->InitSkatPref();
  pref->keepStatistics = 0;
  if (!InitMgmtSpiele(kSpielSchafkopf)) {
    std::fprintf(stderr, "schafsim: out of memory\n");
    return 1;
  }
  SchafkopfPref* block = SchPref();
  for (int i = 0; i < ruleCount; ++i) SetRule(*block, *rules[i].field, rules[i].value);
  if (!stylesGiven)
    for (int s = 0; s < 4; ++s) styles[s] = static_cast<int16_t>(block->schSeatStyle[s] & 0xFF);

  SetRandomSeed(randomStart);
  PlaySchafModul* m = new PlaySchafModul();
  m->InitSchafModul(pref, block, DopPref(), false);
  m->SetSimuState(true, true, true, true);
  for (int16_t s = 0; s < 4; ++s) m->SetSpielart(styles[s], s);
  SchafSimDriver driver(m);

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
  const int16_t allPassRule = static_cast<int16_t>(GetRule(*block, *FindRule("allPassRule")));
  int64_t kinds[kKinds] = {}, declWins = 0, declLosses = 0, says[10] = {}, bockGames = 0, stockGames = 0;
  int64_t totals[4] = {};
  int64_t failed = 0;
  SchafGameRecord rec;
  auto start = std::chrono::steady_clock::now();
  for (int64_t g = 0; g < games; ++g) {
    rec.n = static_cast<int32_t>(g);
    if (!driver.PlayGame(rec)) ++failed;
    for (int t = 0; t < rec.trickCount; ++t)
      for (int k = 0; k < 4; ++k) mix(static_cast<uint32_t>(rec.tricks[t].cards[k]));
    mix(static_cast<uint16_t>(rec.table.sum));
    ++kinds[KindOf(rec, allPassRule)];
    if (rec.played && rec.declarer >= 0) ++(rec.table.winners[0] == rec.declarer ? declWins : declLosses);
    for (int i = 0; i < rec.saysCount; ++i)
      if (rec.says[i].code >= 0 && rec.says[i].code < 10) ++says[rec.says[i].code];
    if (rec.bockGame) ++bockGames;
    if (rec.table.stockFlag) ++stockGames;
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
  std::fprintf(out, "\nwins:             declarer=%" PRId64 " opponents=%" PRId64 "\n", declWins, declLosses);
  std::fprintf(out, "announcements:    kontra=%" PRId64 " re=%" PRId64 " supra=%" PRId64 " resupra=%" PRId64 "\n",
               says[0], says[1], says[8], says[9]);
  std::fprintf(out, "bock games:       %" PRId64 "\n", bockGames);
  std::fprintf(out, "stock movements:  %" PRId64 " (pot now %d units)\n", stockGames, m->Ai()->stockCount);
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
