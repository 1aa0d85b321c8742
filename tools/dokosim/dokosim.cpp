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
#include "skat/base/FourPlayerPref.h"
#include "skat/base/SkatDisplayPref.h"
#include "tools/simkit/SimKit.h"

namespace {

// Plays the asked number of games through DokoSimDriver and folds each finished record into a
// checksum, the counters of the summary and, if there is a log, one JSON line. Rules and styles go
// into the preference block first, then the seed is set, and only then is the module built and
// given the block. A single DokoGameRecord is refilled game after game; KindOf and WriteGame take
// all they need from it. Once the games have run, the exit code is 1 if one failed, 3 if a message
// was asked for and 0 otherwise.
#define RULE(field) {#field, static_cast<int32_t>(offsetof(DoppelkopfPref, field)), \
                     static_cast<int32_t>(sizeof(DoppelkopfPref::field))}
// Each row holds a field's spelling, byte offset and size in DoppelkopfPref, so a rule can be
// found by name without code of its own. The macro takes all three from the field, and they cannot
// drift apart.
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
// The row count follows from the array, so a rule added to the table needs no change here.
const SimTool kTool{"dokosim", 4, kFields, static_cast<int>(sizeof kFields / sizeof kFields[0])};

// The kind of a game for the summary.
enum Kind { kNormal, kWedding, kPoverty, kSolo, kThrown, kKinds };
// Indexed by Kind, so the order must match the enum; kKinds is the count and has no name.
const char* const kKindNames[kKinds] = {"normal", "wedding", "poverty", "solo", "thrown"};

// The order of the tests matters: a thrown game is sorted out before its other fields are looked
// at, and a poverty with a taker goes before the game word. A poverty seat without a taker falls
// through to the word.
Kind KindOf(const DokoGameRecord& r) {
  if (!r.played) return kThrown;
  if (r.povertySeat >= 0 && r.takerSeat >= 0) return kPoverty;
  // Only the masked bits decide; other bits set in spielart do not change the kind.
  const uint32_t m = r.game.spielart & kDopSpielartMask;
  if (m == dopHochzeit) return kWedding;
  // A wedding without a partner ends as a Karo solo of the wedding seat.
  if (m > 1 && m < dopHochzeit) return kSolo;
  // Left over are the masked values 0 and 1 and those above dopHochzeit.
  return kNormal;
}

// Builds one JSON object on one line from many small writes, so a field added here must keep the
// commas and brackets of its neighbours balanced.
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
    std::fprintf(f, "%s{\"kind\":%d,\"seat\":%d,\"trick\":%d,\"before\":%d}", i ? "," : "", r.says[i].kind,
                 r.says[i].seat, r.says[i].trick, r.says[i].beforeOwnCard);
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
  // The second test stops at kDopMaxRows even if count is larger.
  for (int i = 0; i < r.table.count && i < kDopMaxRows; ++i)
    std::fprintf(f, "%s[%d,%d]", i ? "," : "", r.table.rows[i].type, r.table.rows[i].value);
  std::fputs("],\"winners\":", f);
  PrintList(f, r.table.winners, 3);
  std::fprintf(f, ",\"clear\":%d,\"sum\":%d,\"bock\":%s,\"bock_left\":%d,\"points\":", r.table.clearWinner,
               r.table.sum, r.bockGame ? "true" : "false", r.bockLeft);
  PrintList(f, r.points, 4);
  // The claim's trick is written one higher than it is stored, so -1 comes out as 0 and 0 as 1.
  // The announcements' trick is written as stored.
  std::fprintf(f, ",\"claim\":{\"seat\":%d,\"trick\":%d,\"broken\":%s}}\n", r.claimSeat, r.claimTrick + 1,
               r.claimBroken ? "true" : "false");
}

}  // namespace

int main(int argc, char** argv) {
  SimOptions o;
  FILE *log = nullptr, *out = nullptr;
  const int16_t defaults[4] = {22, 22, 21, 22};
  if (int code = BeginSim(kTool, argc, argv, defaults, &o, &log, &out)) return code;
  int16_t* styles = o.styles;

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
  ApplyRules(o, block);
  // Without --styles the block's seat styles, read after the rules were applied, replace the
  // defaults handed to BeginSim. The loop after it writes the chosen styles back, so the block and
  // the module get the same ones.
  if (!o.stylesGiven)
    for (int s = 0; s < 4; ++s) styles[s] = block->reroSeatStyle[s];
  for (int s = 0; s < 4; ++s) block->reroSeatStyle[s] = styles[s];

  SetRandomSeed(o.randomStart);
  PlayDoppelModul* m = new PlayDoppelModul();
  m->InitDoppelModul(pref, block, false, true);
  m->SetSimuState(true, true, true, true);
  for (int16_t s = 0; s < 4; ++s) m->SetSpielart(styles[s], s);
  DokoSimDriver driver(m);

  if (log) WriteLogHead(log, kTool, o, block);

  SimChecksum checksum;
  int64_t kinds[kKinds] = {}, reWins = 0, kontraWins = 0, noClear = 0, says[6] = {}, sau = 0, bockGames = 0;
  int64_t totals[4] = {};
  int64_t failed = 0, claims = 0, claimsBroken = 0;
  DokoGameRecord rec;
  const double cpuStart = UserCpuSeconds();
  auto start = std::chrono::steady_clock::now();
  for (int64_t g = 0; g < o.games; ++g) {
    rec.n = static_cast<int32_t>(g);
    // A failed game is only counted; its record still goes into the checksum, the totals and the
    // log, and the run goes on.
    if (!driver.PlayGame(rec)) ++failed;
    for (int t = 0; t < rec.trickCount; ++t)
      for (int k = 0; k < 4; ++k) checksum.Mix(rec.tricks[t].cards[k]);
    // The cast keeps 16 bits, so a sum of -3 is mixed as 65533.
    checksum.Mix(static_cast<uint16_t>(rec.table.sum));
    ++kinds[KindOf(rec)];
    // The first winner's seat tells the side: with re {0,2} a winner 2 is a Re win and a winner 1
    // a Kontra win. A negative Re entry cannot match, as the winner is at least 0 here. Games
    // without a clear winner are counted on top of the win.
    if (rec.played && rec.table.winners[0] >= 0) {
      bool reWon = rec.re[0] == rec.table.winners[0] || rec.re[1] == rec.table.winners[0];
      ++(reWon ? reWins : kontraWins);
      if (!rec.table.clearWinner) ++noClear;
    }
    // The range test keeps an unexpected kind from indexing outside the six counters.
    for (int i = 0; i < rec.sayCount; ++i)
      if (rec.says[i].kind >= 0 && rec.says[i].kind < 6) ++says[rec.says[i].kind];
    if (rec.sauSeat >= 0) ++sau;
    if (rec.bockGame) ++bockGames;
    if (rec.claimSeat >= 0) ++claims;
    if (rec.claimBroken) ++claimsBroken;
    for (int s = 0; s < 4; ++s) totals[s] += rec.points[s];
    if (log) WriteGame(log, rec);
    // Drops the module's stored results from time to time so that they do not pile up over a long
    // run; the totals were already taken from the record.
    if (m->ResultCount() >= 1000) m->ClearPlayResult();
  }
  double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // -1 stands for CPU time not asked for.
  const double cpuSecs = o.cpu ? UserCpuSeconds() - cpuStart : -1;
  if (log && log != stdout) std::fclose(log);

  PrintSummaryHead(out, o.games, secs, kKindNames, kinds, kKinds, cpuSecs);
  std::fprintf(out, "wins:             re=%" PRId64 " kontra=%" PRId64 " (no clear winner %" PRId64 ")\n", reWins,
               kontraWins, noClear);
  std::fprintf(out,
               "announcements:    kontra=%" PRId64 " re=%" PRId64 " keine90=%" PRId64 " keine60=%" PRId64
               " keine30=%" PRId64 " schwarz=%" PRId64 " sau=%" PRId64 "\n",
               says[0], says[1], says[2], says[3], says[4], says[5], sau);
  std::fprintf(out, "bock games:       %" PRId64 "\n", bockGames);
  std::fprintf(out, "claims:           made=%" PRId64 " contradicted=%" PRId64 "\n", claims, claimsBroken);
  PrintSummaryTail(out, totals, 4, checksum, failed, sink);
  // The module was initialised with pref, so it goes first.
  m->Free();
  delete m;
  pref->Free();
  // The sink is a local of main, so the global pointer to it is dropped before it goes out of
  // scope.
  SetMessageSink(nullptr);
  if (failed) return 1;
  return sink.count == 0 ? 0 : 3;
}
