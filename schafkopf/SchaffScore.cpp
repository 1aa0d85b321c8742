// SchaffCalcBestCard: the scoring table of a finished game with the tariffs
// of the Schafkopf block.
#include <cstdlib>

#include "platform/MACDEFPC.h"
#include "schafkopf/SchaffCalcBestCard.h"

// Turns a finished game into a list of value rows, a set of winning seats and a sum. EndGame
// clears the table, branches on trumpfInfo.spielart, fills winners and then appends rows through
// the helpers. The order of those calls is part of the arithmetic: the announcement, Tout and Sie
// rows are computed from the sum of the rows already present, so a row added earlier is multiplied
// and one added later is not. stockCount lives outside the table and carries the stock from game
// to game.
void SchaffCalcBestCard::AddInPtTable(DopPointTable& table, int16_t type, int16_t value) const {
  // A full table drops further rows silently, so they are missing from the sum too.
  if (table.count < 0 || table.count >= kDopMaxRows) return;
  table.rows[table.count].type = type;
  table.rows[table.count].value = value;
  ++table.count;
}

int16_t SchaffCalcBestCard::GetSumWertpunkte(const DopPointTable& table) const {
  int32_t sum = 0;
  // Stock rows stay out of the sum and are therefore never doubled. Their type carries a multiple
  // of 512 above the row code, hence the comparison of the low byte alone.
  for (int i = 0; i < table.count && i < kDopMaxRows; ++i)
    if ((table.rows[i].type & 0xFF) != kSchRowStock) sum += table.rows[i].value;
  return static_cast<int16_t>(sum);
}

int16_t SchaffCalcBestCard::GetMainSpielTarif() const {
  // The all-pass bit has to be tested first, since the switch looks only at the masked game type.
  if (trumpfInfo.spielart & schAllPassBit) return W(sch_pref::kTariffRamsch);
  switch (SchMasked(trumpfInfo.spielart)) {
    case schRufspiel:
      return W(sch_pref::kTariffRufspiel);
    case schBetteln:
      return W(sch_pref::kTariffBettel);
    case schSie:
      return W(sch_pref::kTariffSie);
    default:
      return W(sch_pref::kTariffSolo);
  }
}

int16_t SchaffCalcBestCard::GetSchneiderTarif() const {
  return SchIsSoloGame(trumpfInfo.spielart) ? W(sch_pref::kTariffSoloSchneider) : W(sch_pref::kTariffRufSchneider);
}

int16_t SchaffCalcBestCard::GetSchwarzTarif() const {
  return SchIsSoloGame(trumpfInfo.spielart) ? W(sch_pref::kTariffSoloSchwarz) : W(sch_pref::kTariffRufSchwarz);
}

bool SchaffCalcBestCard::ThereAreSonderPkt() const {
  return W(sch_pref::kCountLaufende) || W(sch_pref::kFreeCalledAce) || (W(sch_pref::kCatchFuchs) & 0xFF);
}

// Expects the Augen of the winning side in a, and table.winners already filled, because the
// Schwarz test reads it.
void SchaffCalcBestCard::AddErreichteStufen(DopPointTable& table, int16_t a, bool declarerWon) const {
  const uint32_t m = SchMasked(trumpfInfo.spielart);
  if (m == schBetteln || m == schSie || (trumpfInfo.spielart & schToutBit)) return;
  // The declarer's side needs 91, its opponents only 90: a declarer's party stopped at 30 leaves
  // them exactly 90.
  if (a >= (declarerWon ? 91 : 90)) AddInPtTable(table, kSchRowSchneider, GetSchneiderTarif());
  // 120 Augen alone do not prove Schwarz, as the losers may have taken a trick worth nothing. Any
  // seat outside winners with a trick blocks the row; otherwise it is added on top of Schneider.
  if (a >= 120) {
    bool listed[4] = {};
    for (int16_t w : table.winners)
      if (w >= 0 && w < 4) listed[w] = true;
    bool clean = true;
    for (int16_t s = 0; s < 4; ++s)
      if (!listed[s] && tookTrick[s]) clean = false;
    if (clean) AddInPtTable(table, kSchRowSchwarz, GetSchwarzTarif());
  }
}

// Appends to sonder without clearing it, so a second call for the same game would enter the same
// catches again.
void SchaffCalcBestCard::CalcRestSonderPkt() {
  if (SchIsSoloGame(trumpfInfo.spielart) || !(W(sch_pref::kCatchFuchs) & 0xFF)) return;
  const int16_t fuchs = SchCard(static_cast<int16_t>(trumpfInfo.trumpfFarbe & 3), kSchAss);
  for (int t = 0; t < stichNr && t < kMaxCards; ++t) {
    const SchTrick& tr = tricks[t];
    // The ace of the trump suit counts only when the other party takes it; a trick won by the
    // player's own side enters nothing. The entry goes to the trick winner.
    for (int16_t s = 0; s < 4; ++s)
      if (tr.cards[s] == fuchs && s != tr.winner && IsDeclarerParty(s) != IsDeclarerParty(tr.winner) &&
          sonder.count < 14) {
        sonder.eintrag[sonder.count].person = tr.winner;
        sonder.eintrag[sonder.count].art = 1;
        ++sonder.count;
      }
  }
}

void SchaffCalcBestCard::AddSolopunkte(DopPointTable& table) const {
  if (SchIsSoloGame(trumpfInfo.spielart)) return;
  // Net count from the winners' view: two entries for them and one against give 1, thus one main
  // tariff. The value can be negative, and a balance of 0 still adds a row.
  int16_t balance = 0;
  for (int i = 0; i < sonder.count && i < 14; ++i) {
    int16_t seat = sonder.eintrag[i].person;
    bool listed = seat >= 0 && (seat == table.winners[0] || seat == table.winners[1] || seat == table.winners[2]);
    balance = static_cast<int16_t>(balance + (listed ? 1 : -1));
  }
  AddInPtTable(table, kSchRowSonder, static_cast<int16_t>(GetMainSpielTarif() * balance));
}

void SchaffCalcBestCard::AddAnsageRows(DopPointTable& table) const {
  const int16_t opp = HighestSay(false), decl = HighestSay(true);
  // Each row repeats the sum so far and so doubles it. With 10 in the table, opp 8 and decl 9 all
  // four rows apply: 10, 20, 40, 80, 160.
  if (opp >= 0) AddInPtTable(table, kSchRowKontra, GetSumWertpunkte(table));
  if (decl >= 1) AddInPtTable(table, kSchRowRe, GetSumWertpunkte(table));
  if (opp >= 8) AddInPtTable(table, kSchRowSupra, GetSumWertpunkte(table));
  if (decl == 9) AddInPtTable(table, kSchRowResupra, GetSumWertpunkte(table));
}

void SchaffCalcBestCard::AddLaufende(DopPointTable& table, bool toutOrSie) const {
  if (!W(sch_pref::kCountLaufende)) return;
  const int16_t tariff = W(sch_pref::kTariffLaufende);
  // Here the sign of laufende is kept and no minimum applies: -3 at a tariff of 10 gives -30. In
  // other games the same count gives +30, provided the minimum is reached.
  if (toutOrSie) {
    AddInPtTable(table, kSchRowLaufende, static_cast<int16_t>(laufende * tariff));
    return;
  }
  const int16_t n = static_cast<int16_t>(std::abs(laufende));
  const int16_t min = SchIsSoloGame(trumpfInfo.spielart) ? W(sch_pref::kMinLaufendeSolo) : W(sch_pref::kMinLaufende);
  if (n != 0 && n >= min) AddInPtTable(table, kSchRowLaufende, static_cast<int16_t>(n * tariff));
}

// Call once per finished game: besides filling the table it changes stockCount and sonder.
void SchaffCalcBestCard::EndGame(DopPointTable& table) {
  const uint32_t m = SchMasked(trumpfInfo.spielart);
  const bool toutOrSie = (trumpfInfo.spielart & schToutBit) || m == schSie;
  CalcRestSonderPkt();
  table.count = 0;
  table.clearWinner = 1;
  table.stockFlag = 0;
  table.stockSeat = -1;
  table.stockAmount = 0;
  table.winners[0] = table.winners[1] = table.winners[2] = -1;
  table.winnerAugen = 0;
  int16_t shownAugen = 0;

  if (trumpfInfo.spielart & schAllPassBit) {
    if (W(sch_pref::kWithStock)) {
      ++stockCount;
      table.stockFlag = 1;
      table.stockSeat = -1;
      table.stockAmount = static_cast<int16_t>(-W(sch_pref::kTariffRufspiel));
      AddInPtTable(table, 512 + kSchRowStock, table.stockAmount);
    }
    if (allPassRule == 2 || allPassRule == 3) {
      const bool ramsch = allPassRule == 2;
      // only is meaningful just when takers ends at 1, meaning a single seat took every trick.
      int16_t takers = 0, only = -1;
      for (int16_t s = 0; s < 4; ++s)
        if (tookTrick[s]) {
          ++takers;
          only = s;
        }
      if (takers == 1) {
        table.winners[0] = only;
        AddInPtTable(table, kSchRowDurchmarsch, W(sch_pref::kTariffDurchmarsch));
      } else {
        table.clearWinner = 0;
        int16_t pick = 0;
        bool tied = false;
        for (int16_t s = 1; s < 4; ++s) {
          // Ramsch looks for the most Augen, Leaster for the fewest. A strictly better seat also
          // cancels an earlier tie; an unresolved tie keeps the lowest seat number.
          bool better = ramsch ? augen[s] > augen[pick] : augen[s] < augen[pick];
          if (better) {
            pick = s;
            tied = false;
          } else if (augen[s] == augen[pick]) {
            // A tie goes by the trick flags: in Ramsch the seat that took a
            // trick loses, in Leaster the one that took none wins.
            bool flagBetter = ramsch ? tookTrick[s] > tookTrick[pick] : tookTrick[s] < tookTrick[pick];
            if (flagBetter) {
              pick = s;
              tied = false;
            } else if (tookTrick[s] == tookTrick[pick]) {
              tied = true;
            }
          }
        }
        if (tied) SysBeep(1);
        // In Ramsch this slot holds the loser, which is why the row value is negative: a tariff of
        // 10 gives -30, against +30 in Leaster.
        table.winners[0] = pick;
        AddInPtTable(table, ramsch ? kSchRowRamsch : kSchRowLeaster,
                     static_cast<int16_t>((ramsch ? -3 : 3) * W(sch_pref::kTariffRamsch)));
        int k = 1;
        for (int16_t s = 0; s < 4; ++s)
          if (!tookTrick[s] && s != pick && k < 3) {
            table.winners[k++] = s;
            AddInPtTable(table, kSchRowJungfrau,
                         static_cast<int16_t>(ramsch ? -W(sch_pref::kTariffJungfrau) : W(sch_pref::kTariffJungfrau)));
          }
      }
    }
  } else if (m == schBetteln) {
    const bool won = !tookTrick[declarer];
    if (won) {
      table.winners[0] = declarer;
    } else {
      for (int k = 0; k < 3; ++k) table.winners[k] = gegner[k];
    }
    AddInPtTable(table, kSchRowGewonnen, GetMainSpielTarif());
    AddAnsageRows(table);
  } else if (declarer >= 0) {
    int16_t party = augen[declarer];
    if (partner >= 0) party = static_cast<int16_t>(party + augen[partner]);
    bool won;
    // Tout and Sie ignore Augen: one trick by an opponent loses the game. Empty gegner slots are
    // -1 and must be skipped before indexing.
    if (toutOrSie)
      won = !(gegner[0] >= 0 && tookTrick[gegner[0]]) && !(gegner[1] >= 0 && tookTrick[gegner[1]]) &&
            !(gegner[2] >= 0 && tookTrick[gegner[2]]);
    else
      won = party >= 61;
    const int16_t ruf = W(sch_pref::kTariffRufspiel);
    if (won) {
      table.winners[0] = declarer;
      table.winners[1] = partner;
      AddInPtTable(table, kSchRowGewonnen, GetMainSpielTarif());
      // Laufende and Schneider or Schwarz come before the announcements so that these double them
      // as well.
      AddLaufende(table, toutOrSie);
      AddErreichteStufen(table, party, true);
      AddAnsageRows(table);
      if (stockCount != 0 && m == schRufspiel) {
        table.stockFlag = 1;
        table.stockSeat = declarer;
        // With stockCount 2 and a Rufspiel tariff of 10 the declarer's amount is 80, and the stock
        // is emptied. A loss books -80 instead and doubles stockCount to 4.
        table.stockAmount = static_cast<int16_t>(stockCount * ruf * 4);
        AddInPtTable(table, static_cast<int16_t>(declarer * 512 + kSchRowStock), table.stockAmount);
        stockCount = 0;
      }
      shownAugen = party;
    } else {
      for (int k = 0; k < 3; ++k) table.winners[k] = gegner[k];
      // Under rule set 0 a 60:60 loss has a base value of 0, yet Laufende still count and can be
      // doubled.
      AddInPtTable(table, kSchRowGewonnen,
                   W(sch_pref::kRuleSet) == 0 && party == 60 ? int16_t(0) : GetMainSpielTarif());
      AddLaufende(table, toutOrSie);
      shownAugen = static_cast<int16_t>(120 - party);
      AddErreichteStufen(table, shownAugen, false);
      AddAnsageRows(table);
      if (stockCount != 0 && m == schRufspiel) {
        table.stockFlag = 1;
        table.stockSeat = declarer;
        table.stockAmount = static_cast<int16_t>(-(stockCount * ruf * 4));
        AddInPtTable(table, static_cast<int16_t>(declarer * 512 + kSchRowStock), table.stockAmount);
        stockCount = static_cast<int16_t>(stockCount * 2);
      }
    }
    // Tout doubles everything so far; Sie adds three times the sum, so 10 becomes 40.
    if (trumpfInfo.spielart & schToutBit)
      AddInPtTable(table, kSchRowTout, GetSumWertpunkte(table));
    else if (m == schSie)
      AddInPtTable(table, kSchRowSie, static_cast<int16_t>(3 * GetSumWertpunkte(table)));
  }
  // Added last, so that no announcement, Tout or Sie multiplies these points.
  if (ThereAreSonderPkt() && !(trumpfInfo.spielart & schAllPassBit) && m != schBetteln) AddSolopunkte(table);
  table.winnerAugen = shownAugen;
  table.sum = GetSumWertpunkte(table);
}
