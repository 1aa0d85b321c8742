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
#include "schafkopf/SchafSimDriver.h"
#include "skat/base/FourPlayerPref.h"
#include "skat/base/SkatDisplayPref.h"
#include "tools/simkit/SimKit.h"

namespace {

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
    {"seriesEnd", sch_pref::kSeriesEnd, 4},
    {"seriesGames", sch_pref::kSeriesGames, 4},
    {"seriesPoints", sch_pref::kSeriesPoints, 4},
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
// The field count is taken from the size of kFields, so a new row there is enough to make a rule
// known to --rule, to the usage text and to the log head. The 4 makes the shared parser demand
// exactly four styles.
const SimTool kTool{"schafsim", 4, kFields, static_cast<int>(sizeof kFields / sizeof kFields[0])};

// The kind of a game for the summary.
enum Kind { kRedeal, kRufspiel, kPartner, kHochzeit, kSolo, kWenz, kBetteln, kTout, kSie, kRamsch, kLeaster, kKinds };
// Same order as Kind, because the summary pairs names and counters by index. A new kind needs its
// name at the same position; a missing one would leave a null pointer to be printed.
const char* const kKindNames[kKinds] = {"redeal",  "rufspiel", "partner", "hochzeit", "solo",   "wenz",
                                        "betteln", "tout",     "sie",     "ramsch",   "leaster"};

// The order of the tests decides where a game with several marks is counted. The all-pass bit is
// looked at first, then Sie, then the Tout bit, so a word that has schToutBit and masks to schWenz
// counts as tout and not as wenz. The bits are tested on the full word, the base games on the
// masked one.
Kind KindOf(const SchafGameRecord& r, int16_t allPassRule) {
  if (!r.played) return kRedeal;
  uint32_t w = r.game.spielart;
  uint32_t m = SchMasked(w);
  if (w & schAllPassBit) return allPassRule == 3 ? kLeaster : kRamsch;
  if (m == schSie) return kSie;
  if (w & schToutBit) return kTout;
  // A called suit of 0 or more makes it a rufspiel; a negative one means the partner was found
  // without a called suit.
  if (m == schRufspiel) return r.call.farbe >= 0 ? kRufspiel : kPartner;
  if (m == schHochzeit) return kHochzeit;
  if (m == schBetteln) return kBetteln;
  if (m == schWenz || m == schGeier || m == schKoenig) return kWenz;
  // Whatever matched nothing above ends here, the suit solo among it, so a new game word is
  // counted as solo until it gets its own test.
  return kSolo;
}

// Writes one game as one line of JSON. The values are only numbers and booleans, so nothing needs
// escaping. In each list the comma is printed before every element but the first, so an empty list
// comes out as [].
void WriteGame(FILE* f, const SchafGameRecord& r) {
  std::fprintf(f, "{\"n\":%" PRId32 ",\"dealer\":%d,\"deal\":", r.n, r.dealer);
  PrintList(f, r.deal, 48);
  std::fputs(",\"answers\":", f);
  PrintList(f, r.answers, 4);
  std::fputs(",\"declarations\":[", f);
  for (int s = 0; s < 4; ++s)
    std::fprintf(f, "%s{\"suit\":%" PRId32 ",\"word\":%" PRIu32 "}", s ? "," : "", r.seatGames[s].trumpfFarbe,
                 r.seatGames[s].spielart);
  std::fprintf(f, "],\"start_game\":{\"suit\":%" PRId32 ",\"word\":%" PRIu32 "},\"forced\":%d", r.startGame.trumpfFarbe,
               r.startGame.spielart, r.forcedSeat);
  std::fprintf(f,
               ",\"played\":%s,\"game\":{\"suit\":%" PRId32 ",\"word\":%" PRIu32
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
  // The second bound keeps the loop inside the row array even if count is larger. The code is the
  // low byte of the type, which is also printed whole: type 259 gives code 3.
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
  SimOptions o;
  FILE *log = nullptr, *out = nullptr;
  // Needs one entry per seat of kTool, since BeginSim copies that many.
  const int16_t defaults[4] = {7, 12, 17, 7};
  if (int code = BeginSim(kTool, argc, argv, defaults, &o, &log, &out)) return code;
  int16_t* styles = o.styles;

  CountingSink sink;
  // Installed before the preferences and the module are set up, so that message boxes raised
  // during set-up are counted too.
  SetMessageSink(&sink);
  SkatDisplayPref* pref = new SkatDisplayPref();
  pref->InitSkatPref();
  pref->keepStatistics = 0;
  if (!InitMgmtSpiele(kSpielSchafkopf)) {
    std::fprintf(stderr, "schafsim: out of memory\n");
    return 1;
  }
  SchafkopfPref* block = SchPref();
  // The rules go into the block before the module receives it and before the log head and
  // allPassRule are read from it, so all of them see the same values.
  ApplyRules(o, block);
  // Without --styles the block's seat styles replace the defaults BeginSim filled in. Only the low
  // byte counts: 0x0107 gives style 7.
  if (!o.stylesGiven)
    for (int s = 0; s < 4; ++s) styles[s] = static_cast<int16_t>(block->schSeatStyle[s] & 0xFF);

  SetRandomSeed(o.randomStart);
  PlaySchafModul* m = new PlaySchafModul();
  m->InitSchafModul(pref, block, DopPref(), false);
  m->SetSimuState(true, true, true, true);
  for (int16_t s = 0; s < 4; ++s) m->SetSpielart(styles[s], s);
  SchafSimDriver driver(m);

  // Written once styles and rules are final, so the head shows the values the games are played
  // with.
  if (log) WriteLogHead(log, kTool, o, block);

  SimChecksum checksum;
  // The result of Find is used unchecked, so the name must stay in kFields.
  const int16_t allPassRule = static_cast<int16_t>(GetRuleValue(block, *kTool.Find("allPassRule")));
  // The ten slots of says hold the announcement codes 0 to 9; the summary prints 0, 1, 8 and 9.
  int64_t kinds[kKinds] = {}, declWins = 0, declLosses = 0, says[10] = {}, bockGames = 0, stockGames = 0;
  int64_t obligatory = 0, forced = 0, turned = 0;
  int64_t totals[4] = {};
  int64_t failed = 0;
  // One record serves all games, so PlayGame has to set every field that is read below, also for a
  // redeal.
  SchafGameRecord rec;
  // Both clocks start after the set-up, so the rates cover the loop alone, including the writing
  // of the log.
  const double cpuStart = UserCpuSeconds();
  auto start = std::chrono::steady_clock::now();
  for (int64_t g = 0; g < o.games; ++g) {
    rec.n = static_cast<int32_t>(g);
    // A failed game is still counted, mixed into the checksum and logged; it only changes the exit
    // code in the end.
    if (!driver.PlayGame(rec)) ++failed;
    // The checksum depends on order: the same cards in another sequence give another value.
    // Changing what is mixed here, or when, makes results incomparable with earlier runs.
    for (int t = 0; t < rec.trickCount; ++t)
      for (int k = 0; k < 4; ++k) checksum.Mix(static_cast<uint32_t>(rec.tricks[t].cards[k]));
    // The cast to 16 bits drops the sign extension, so a sum of -1 is mixed in as 65535.
    checksum.Mix(static_cast<uint16_t>(rec.table.sum));
    ++kinds[KindOf(rec, allPassRule)];
    // Redeals and games without a declarer (negative seat) are left out, so wins and losses
    // together can be fewer than the games played.
    if (rec.played && rec.declarer >= 0) ++(rec.table.winners[0] == rec.declarer ? declWins : declLosses);
    for (int i = 0; i < rec.saysCount; ++i)
      if (rec.says[i].code >= 0 && rec.says[i].code < 10) ++says[rec.says[i].code];
    if (rec.bockGame) ++bockGames;
    // Looks at the game as first declared, because the final game word may differ from it.
    if (rec.played && (rec.startGame.spielart & schPflichtBit)) ++obligatory;
    if (rec.forcedSeat >= 0) ++forced;
    // Compares the first declaration with the game finally played: a rufspiel that ended as a suit
    // solo was turned.
    if (rec.played && SchMasked(rec.startGame.spielart) == schRufspiel && SchMasked(rec.game.spielart) == schFarbsolo)
      ++turned;
    if (rec.table.stockFlag) ++stockGames;
    for (int s = 0; s < 4; ++s) totals[s] += rec.points[s];
    if (log) WriteGame(log, rec);
    // The module collects a result per game; emptying the list at 1000 keeps memory bounded in
    // long runs.
    if (m->ResultCount() >= 1000) m->ClearPlayResult();
  }
  double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // A negative value tells PrintSummaryHead to leave the CPU lines out.
  const double cpuSecs = o.cpu ? UserCpuSeconds() - cpuStart : -1;
  // Standard output is not ours to close when the log went there.
  if (log && log != stdout) std::fclose(log);

  PrintSummaryHead(out, o.games, secs, kKindNames, kinds, kKinds, cpuSecs);
  std::fprintf(out, "wins:             declarer=%" PRId64 " opponents=%" PRId64 "\n", declWins, declLosses);
  std::fprintf(out, "announcements:    kontra=%" PRId64 " re=%" PRId64 " supra=%" PRId64 " resupra=%" PRId64 "\n",
               says[0], says[1], says[8], says[9]);
  std::fprintf(out, "bock games:       %" PRId64 "\n", bockGames);
  std::fprintf(out, "obligatory solos: %" PRId64 " (forced %" PRId64 "), partner games turned solo: %" PRId64 "\n",
               obligatory, forced, turned);
  // The pot is read from the module itself, so the summary must be printed before m is freed.
  std::fprintf(out, "stock movements:  %" PRId64 " (pot now %d units)\n", stockGames, m->Ai()->stockCount);
  PrintSummaryTail(out, totals, 4, checksum, failed, sink);
  // The module goes first because it was given pref at its set-up. The sink is a local of main and
  // is unhooked before it goes out of scope.
  m->Free();
  delete m;
  pref->Free();
  SetMessageSink(nullptr);
  // A failed game gives 1 even if there were message boxes; boxes in an otherwise complete run
  // give 3. BeginSim's 2 stands for a wrong option.
  if (failed) return 1;
  return sink.count == 0 ? 0 : 3;
}
