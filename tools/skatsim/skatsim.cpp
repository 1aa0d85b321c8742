// skatsim: plays Skat games with three computer seats, headless.
//
//   skatsim [--start S] [--games N] [--styles a,b,c] [--rule NAME=VALUE]...
//           [--log FILE|-]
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
#include "skat/base/SkatDisplayPref.h"
#include "skat/module/PlayModul.h"
#include "skat/module/SimuDriver.h"
#include "tools/simkit/SimKit.h"

namespace {

#define RULE(field) {#field, static_cast<int32_t>(offsetof(SkatPrefRecord, field)), \
                     static_cast<int32_t>(sizeof(SkatPrefRecord::field))}
const RuleField kFields[] = {
    RULE(officialRules),  RULE(withRamsch),     RULE(grandValue24),  RULE(withKontraRe),
    RULE(lostHandDouble), RULE(wrongCardLoses), RULE(withLeistung),  RULE(seriesEndRule),
    RULE(bierlachsLimit), RULE(seriesGames),    RULE(seriesPoints),  RULE(bockRules),
    RULE(bockGames),      RULE(schneiderAt91),  RULE(grandOuvertValue), RULE(kontraReAlways),
    RULE(jungfrauWith0),  RULE(augenAsLoss),
};
#undef RULE
const SimTool kTool{"skatsim", 3, kFields, static_cast<int>(sizeof kFields / sizeof kFields[0])};

void WriteGame(FILE* f, const SimuGameRecord& r) {
  std::fprintf(f, "{\"n\":%" PRId32 ",\"dealer\":%d,\"deal\":", r.n, r.dealer);
  PrintList(f, r.deal, 32);
  std::fputs(",\"redeals\":[", f);
  // At most 8 redeals are written. With a redealCount of 10 the log lists the first 8 deals, so
  // the length of the list is not the full count.
  int shown = r.redealCount < 8 ? r.redealCount : 8;
  for (int i = 0; i < shown; ++i) {
    std::fputs(i ? ",{\"deal\":" : "{\"deal\":", f);
    PrintList(f, r.redeals[i].deal, 32);
    std::fputs(",\"maxbid\":", f);
    PrintList(f, r.redeals[i].maxBid, 3);
    std::fputc('}', f);
  }
  std::fputs("],\"maxbid\":", f);
  PrintList(f, r.maxBid, 3);
  // The cast to unsigned keeps the top bit from printing as a minus sign: a word of 0x8000 is
  // logged as 32768, not -32768.
  std::fprintf(f, ",\"bid\":%d,\"declarer\":%d,\"word\":%d,\"skat_taken\":", r.bid, r.declarer,
               static_cast<uint16_t>(r.word));
  PrintList(f, r.skatTaken, 2);
  std::fputs(",\"skat_pushed\":", f);
  PrintList(f, r.skatPushed, 2);
  std::fprintf(f,
               ",\"kontra\":%d,\"kontra_seat\":%d,\"re\":%d,\"bock_left\":%d,\"gave_up\":%s,"
               "\"wrong_card\":%d,\"claim\":%d,\"claim_trick\":%d,\"tricks\":[",
               r.kontra, r.kontraSeat, r.re, r.bockLeft, r.gaveUp ? "true" : "false", r.wrongCard, r.claim,
               r.claimTrick);
  for (int t = 0; t < r.trickCount; ++t) {
    const SimuTrick& tr = r.tricks[t];
    std::fprintf(f, "%s{\"leader\":%d,\"cards\":", t ? "," : "", tr.leader);
    PrintList(f, tr.cards, 3);
    std::fprintf(f, ",\"winner\":%d}", tr.winner);
  }
  std::fputs("],\"augen\":", f);
  PrintList(f, r.augen, 3);
  std::fprintf(f, ",\"value\":%d,\"points\":[%" PRId32 ",%" PRId32 ",%" PRId32 "]}\n", r.value, r.points[0],
               r.points[1], r.points[2]);
}

// Sorts a game by the bits of its word, and the first match wins: a game not played is "passed"
// whatever its word holds, and the Ramsch bit goes before the contract masks. The strings must
// stay equal to those of kindNames in main, which finds the counter by comparing text.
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
  SimOptions o;
  FILE *log = nullptr, *out = nullptr;
  const int16_t defaults[3] = {10, 10, 10};
  // A nonzero result ends the program with that code before anything is created. The log may still
  // be null afterwards, so each use of it below is guarded.
  if (int code = BeginSim(kTool, argc, argv, defaults, &o, &log, &out)) return code;
  const int16_t* styles = o.styles;

  SkatDisplayPref* pref = new SkatDisplayPref();
  pref->InitSkatPref();
  pref->keepStatistics = 0;
  // The rules go in after InitSkatPref so that they overwrite its defaults and not the other way
  // round. The seat styles follow, and the module is only initialised once the record is complete.
  ApplyRules(o, static_cast<SkatPrefRecord*>(pref));
  for (int s = 0; s < 3; ++s) pref->seatStyle[s] = styles[s];

  CountingSink sink;
  SetMessageSink(&sink);
  gNoDebugMsg = 0;
  SetRandomSeed(o.randomStart);
  PlayModul* m = new PlayModul();
  if (!m->InitModul(pref, false)) {
    std::fprintf(stderr, "skatsim: out of memory\n");
    return 1;
  }
  SkatSimuDriver driver(m);
  driver.SetStyles(styles[0], styles[1], styles[2]);

  // The head is written after the rules and styles are applied, so it is given the record the
  // games are played with.
  if (log) WriteLogHead(log, kTool, o, static_cast<SkatPrefRecord*>(pref));

  SimChecksum checksum;
  int64_t kinds[6] = {};
  const char* kindNames[6] = {"suit", "grand", "null", "ramsch", "passed", "other"};
  int64_t declarerGames = 0, declarerWins = 0, givenUp = 0;
  SimuGameRecord rec;
  // The score sheet is emptied every 1000 games so that memory stays flat;
  // its sums are carried on here.
  int64_t carry[3] = {};
  // Both clocks start after the setup, so the times cover the games and the writing of their log
  // lines but not the creation of the module.
  const double cpuStart = UserCpuSeconds();
  auto start = std::chrono::steady_clock::now();
  for (int64_t g = 0; g < o.games; ++g) {
    rec.n = static_cast<int32_t>(g);
    driver.PlayGame(rec);
    // The checksum takes the cards in the order they were played and then the game's value. It is
    // mixed whether or not a log is written, so runs with and without --log can be compared.
    for (int t = 0; t < rec.trickCount; ++t)
      for (int k = 0; k < 3; ++k) checksum.Mix(rec.tricks[t].cards[k]);
    // A negative value enters as its 16-bit pattern, for example -48 as 65488.
    checksum.Mix(static_cast<uint16_t>(rec.value));
    const char* kind = GameKind(rec);
    for (int k = 0; k < 6; ++k)
      if (std::strcmp(kind, kindNames[k]) == 0) ++kinds[k];
    // Passed games, games without a declarer and Ramsch stay out of the declarer's figures, so the
    // total here can be lower than the number of games. Given-up games are counted separately,
    // outside this condition.
    if (rec.played && rec.declarer >= 0 && !(static_cast<uint16_t>(rec.word) & kSpRamsch)) {
      ++declarerGames;
      if (rec.won) ++declarerWins;
    }
    if (rec.gaveUp) ++givenUp;
    // Adds the sums of the sheets already emptied, so the logged points run on across a reset:
    // with a carry of 5000 and 120 points in the record, the log shows 5120.
    for (int s = 0; s < 3; ++s) rec.points[s] = static_cast<int32_t>(rec.points[s] + carry[s]);
    if (log) WriteGame(log, rec);
    // This has to come after the record is logged. If the carry grew first, the points of the game
    // that fills the sheet would be counted twice in its log line. The sums must also be read
    // before the rows are reset.
    if (m->Sheet()->count >= 1000) {
      for (int s = 0; s < 3; ++s) carry[s] += m->Sheet()->points[s];
      m->ResetSheetRows();
    }
  }
  double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // The value -1 stands for a CPU time that was not asked for.
  const double cpuSecs = o.cpu ? UserCpuSeconds() - cpuStart : -1;
  // With the log on stdout the stream has to stay open, since later output may still go there.
  if (log && log != stdout) std::fclose(log);

  const SpielerResult* sh = m->Sheet();
  PrintSummaryHead(out, o.games, secs, kindNames, kinds, 6, cpuSecs);
  std::fprintf(out, "declarer wins:    %" PRId64 " of %" PRId64 " (given up %" PRId64 ")\n", declarerWins,
               declarerGames, givenUp);
  // The sheet holds just the points since its last reset, so the totals need the carry as well.
  // They are read before the module is freed.
  const int64_t totals[3] = {carry[0] + sh->points[0], carry[1] + sh->points[1], carry[2] + sh->points[2]};
  PrintSummaryTail(out, totals, 3, checksum, -1, sink);
  // The module was initialised with the preferences, so it is freed before them. The sink is a
  // local object and is unhooked before main returns.
  m->Free();
  pref->Free();
  SetMessageSink(nullptr);
  // Even a run that played all its games ends with 3 if the sink counted a message, which lets a
  // script notice it.
  return sink.count == 0 ? 0 : 3;
}
