// PlayDoppelModul: the game end, Bock rounds, the result row and its
// booking, taking a game back, the statistics of the preference block.
#include "doppelkopf/PlayDoppelModul.h"

#include <cstring>

#include "skat/base/SkatDisplayPref.h"

namespace {
// Do4SiegerStati counts only through these two pointers. SetSiegerStatiTarget stores them without
// taking ownership, so both objects must stay alive for as long as they are set here.
SkatDisplayPref* sStatPref = nullptr;
DoppelkopfPref* sStatBlock = nullptr;

// Counters are reached by byte offset into the block; copying the four bytes with memcpy keeps the
// access valid whatever the alignment of the offset.
void AddLong(DoppelkopfPref* b, int offset) {
  char* p = reinterpret_cast<char*>(b) + offset;
  int32_t v;
  std::memcpy(&v, p, 4);
  ++v;
  std::memcpy(p, &v, 4);
}

// A thrown game is grouped with the solos because MakeSumResult settles both as one seat against
// three.
bool IsSoloOrThrown(uint32_t w) {
  if (w & dopSchmeissenBit) return true;
  uint32_t m = w & kDopSpielartMask;
  return m > 1 && m < dopHochzeit;
}
}  // namespace

void PlayDoppelModul::GameEnd(bool, bool) {
  if (preferences()) preferences()->reserved1860 = static_cast<int16_t>(preferences()->reserved1860 + 1);
  if (!ai) return;
  ai->EndGame(pointTable);
  if ((ai->trumpfInfo.spielart & dopSchmeissenBit) && throwerSeat >= 0) pointTable.winners[0] = throwerSeat;
  const bool bock = bockGamesLeft > 0;
  if (bock) {
    // The undoubled sum goes into the extra row first, then the total doubles: a sum of 3 passes 3
    // to the row and becomes 6. Both steps must precede AddResultToList, which books the sum as it
    // stands.
    ai->AddInPtTable(pointTable, kRowBockrunde, pointTable.sum);
    pointTable.sum = static_cast<int16_t>(pointTable.sum * 2);
  }
  AddResultToList(pointTable);
  // Counted down only after booking, since CalcOne4erResult reads bockGamesLeft to mark the row,
  // and before the triggers below, so the triggering game uses up none of the games it earns.
  if (bockGamesLeft > 0) --bockGamesLeft;

  const int32_t rules = BlockLong(dop_pref::kBockRules);
  if (rules != 0 && phase == kPhaseSpiel) {
    bool schwarz = false;
    for (int i = 0; i < pointTable.count && i < kDopMaxRows; ++i)
      if (pointTable.rows[i].type == kRowSchwarz) schwarz = true;
    const bool solo = ai->IsSoloGame();
    const bool soloLost = solo && pointTable.winners[0] != ai->solistPerson;
    const int16_t LR = ai->PartyLevel(true), LK = ai->PartyLevel(false);
    const bool kontraWon = pointTable.winners[0] >= 0 && !ai->place[pointTable.winners[0]].istRe;
    bool herz = false;
    if (rules & kDopBockAfterHerzTrick) {
      // A trick qualifies only if its four cards are present, are hearts and are not trumps; a
      // heart that is trump in this game spoils it.
      for (int t = 0; t < 12 && t < ai->stichNr - 1; ++t) {
        bool all = true;
        for (int16_t c : ai->stiche[t].karte)
          if (c == 0 || DopCardFarbe(c) != kFarbeHerz || ai->IsCardTrumpf(static_cast<DopKarten>(c))) all = false;
        if (all) herz = true;
      }
    }
    // Any one enabled condition is enough. The count is set, not added to, so a trigger during
    // running Bock games starts again at the configured number.
    if (((rules & kDopBockAfterSchwarz) && schwarz) || ((rules & kDopBockAfterLostSolo) && soloLost) ||
        ((rules & kDopBockAfterKontra) && LK >= 0 && kontraWon) ||
        ((rules & kDopBockAfterKontra) && LK >= 0 && LR >= 0) || ((rules & kDopBockAfterHerzTrick) && herz))
      bockGamesLeft = BlockWord(dop_pref::kBockGames);
  }

  // These counters follow seat 0. lastRow_ already holds this game's points because
  // AddResultToList has run above.
  if (countStatistics && preferences() && preferences()->keepStatistics) {
    AddBlockLong(104, 1);
    AddBlockLong(608, lastRow_.points[0]);
    const bool solo = ai->IsSoloGame();
    if (solo) {
      AddBlockLong(112, 1);
      if (ai->solistPerson == 0) AddBlockLong(120, 1);
    }
    bool won = false;
    for (int16_t w : pointTable.winners)
      if (w == 0) won = true;
    if (won) {
      AddBlockLong(ai->place[0].istRe ? 128 : 124, 1);
      AddBlockLong(108, 1);
      if (solo && ai->solistPerson == 0) AddBlockLong(116, 1);
    }
  }

  // Steps the dealer back one seat; the mask wraps 0 to 3. Replay has the matching step forward.
  if (forcedSolo == 0 && ai->IsSoloGame() &&
      ((ai->trumpfInfo.spielart & 0x4000) || BlockWord(408) != 0))
    dealer = static_cast<int16_t>((dealer - 1) & 3);
}

// Fills the row from the table and the AI's state, except for the points, which MakeSumResult
// adds. In the poverty and thrown phases it also rewrites the table's sum and the AI's game type,
// and the code that runs afterwards in GameEnd sees those values.
void PlayDoppelModul::CalcOne4erResult(One4erResult& row, DopPointTable& table) {
  std::memset(&row, 0, sizeof row);
  for (int16_t s = 0; s < 4; ++s) {
    row.styles[s] = static_cast<uint8_t>(seatStyle[s]);
    row.augen[s] = ai ? ai->augenAnzahl[s] : 0;
  }
  row.stockFlag = 0;
  row.stockSeat = -2;
  row.stockAmount = 0;
  row.dealer = dealer;
  if (phase == kPhaseArmut) {
    row.winners[0] = povertySeat;
    row.winners[1] = row.winners[2] = -1;
    row.game = {0, dopArmutBit};
    if (ai) ai->trumpfInfo = row.game;
    // With a sum of 0, MakeSumResult books 0 points for each seat.
    table.count = 0;
    table.sum = 0;
    table.clearWinner = 1;
    for (int16_t& a : row.augen) a = 0;
    return;
  }
  if (phase == kPhaseSchmeissen) {
    int k = 0;
    // The k < 3 test keeps the writes inside the row even if throwerSeat matches no seat.
    for (int16_t s = 0; s < 4; ++s)
      if (s != throwerSeat && k < 3) row.winners[k++] = s;
    row.game = {0, dopSchmeissenBit};
    if (ai) {
      ai->trumpfInfo = row.game;
      // MakeSumResult compares the first winner with solistPerson, so the thrower has to be
      // entered as the soloist before booking.
      ai->solistPerson = throwerSeat;
    }
    table.sum = BlockWord(414) ? int16_t(-1) : int16_t(0);
    table.clearWinner = 1;
    row.clearWinner = 1;
    return;
  }
  for (int i = 0; i < 3; ++i) row.winners[i] = table.winners[i];
  if (ai) {
    row.game = ai->trumpfInfo;
    row.sonder.count = ai->sonderpktCount > 14 ? 14 : ai->sonderpktCount;
    for (int i = 0; i < row.sonder.count; ++i) row.sonder.eintrag[i] = ai->sonderpkt[i];
  }
  row.bock = bockGamesLeft > 0 ? 1 : 0;
  row.clearWinner = table.clearWinner;
  row.winnerAugen = table.winnerAugen;
  // The stored count is capped at the array size, while the copy below takes the whole array, used
  // or not.
  row.rowCount = table.count > kDopMaxRows ? kDopMaxRows : table.count;
  std::memcpy(row.rows, table.rows, sizeof row.rows);
}

// Books the game: the points of each seat go into the row being made and the
// list's running totals. The row is complete before it is stored, and the
// totals never reach for a row of the list.
void PlayDoppelModul::MakeSumResult(DopPointTable& table) {
  One4erResultHeader h = ResultHeader();
  const bool solo = IsSoloOrThrown(lastRow_.game.spielart);
  const int16_t soloist = ai ? static_cast<int16_t>(ai->solistPerson) : -1;
  // Without an AI the soloist is -1; the >= 0 test stops an empty winner entry of -1 from matching
  // it.
  const bool firstIsSoloist = table.winners[0] >= 0 && table.winners[0] == soloist;
  for (int16_t s = 0; s < 4; ++s) {
    bool winner = false;
    for (int16_t w : table.winners)
      if (w == s) winner = true;
    int16_t points;
    if (winner) {
      ++h.won[s];
      // The lone seat gets three times the sum so that the four seats add up to 0. With a sum of
      // 4, a won solo gives +12 and three times -4, a lost one -12 and three times +4. A thrower
      // listed first with a sum of -1 gets -3, the others +1.
      points = static_cast<int16_t>((solo && firstIsSoloist) ? 3 * table.sum : table.sum);
    } else {
      ++h.lost[s];
      points = static_cast<int16_t>((solo && !firstIsSoloist) ? -3 * table.sum : -table.sum);
    }
    lastRow_.points[s] = points;
    h.sum[s] += points;
  }
  WriteResultHeader(h);
}

// The order is fixed: CalcOne4erResult clears the row and may change the sum, then MakeSumResult
// reads the row's game type and writes its points.
void PlayDoppelModul::AddResultToList(DopPointTable& table) {
  CalcOne4erResult(lastRow_, table);
  MakeSumResult(table);
  if (keepResults) {
    // This header is read after booking, so when the append fails, the totals written back still
    // include the game.
    One4erResultHeader h = ResultHeader();
    if (AppendResultRow(lastRow_)) return;
    WriteResultHeader(h);
  }
}

void PlayDoppelModul::DelLastPlayResult() {
  One4erResult r;
  // With an empty list the index is -1 and nothing is changed. The row is needed for the
  // subtraction, so the base class removes it only at the end.
  if (!ResultRow(ResultCount() - 1, &r)) return;
  One4erResultHeader h = ResultHeader();
  for (int16_t s = 0; s < 4; ++s) {
    h.sum[s] -= r.points[s];
    bool winner = false;
    for (int16_t w : r.winners)
      if (w == s) winner = true;
    if (winner)
      --h.won[s];
    else
      --h.lost[s];
  }
  WriteResultHeader(h);
  Modul4Player::DelLastPlayResult();
}

void PlayDoppelModul::Replay(bool undo) {
  if (!ai) return;
  const uint32_t w = ai->trumpfInfo.spielart;
  const bool thrown = (w & dopSchmeissenBit) != 0;
  const bool solo = ai->IsSoloGame() && !thrown;
  // The test for a count above 0 keeps soloCount from going negative.
  if (solo && ai->stichNr != 0 && ai->solistPerson >= 0 && soloCount[ai->solistPerson] > 0)
    --soloCount[ai->solistPerson];
  if (thrown || (forcedSolo == 0 && solo && undo && ((w & 0x4000) || BlockWord(408) != 0)))
    dealer = static_cast<int16_t>((dealer + 1) & 3);
  if (undo && BlockWord(36) != 0 && bockGamesLeft >= 0) {
    // With 4 in BlockWord(38), 2 becomes 3, while 3 reaches the limit and becomes 0.
    ++bockGamesLeft;
    if (bockGamesLeft >= BlockWord(38)) bockGamesLeft = 0;
  }
  sauSeat = superSauSeat = -1;
  ai->sauPerson = ai->superSauPerson = -1;
}

void PlayDoppelModul::ClearStatistik() {
  if (!reroPref) return;
  char* b = reinterpret_cast<char*>(reroPref);
  // Clears bytes 104 to 191; the next two calls continue to 407. They must stop there, because the
  // word at 408 is a setting that GameEnd and Replay read.
  std::memset(b + 104, 0, 188 + 4 - 104);
  std::memset(b + 192, 0, 50 * 4);
  std::memset(b + 392, 0, 16);
  std::memset(b + 608, 0, 4);
}

void SetSiegerStatiTarget(SkatDisplayPref* pref, DoppelkopfPref* block) {
  sStatPref = pref;
  sStatBlock = block;
}

// Each mode has a total followed by one counter per place. A place out of range, such as -1,
// raises only the total. In mode 8, place 2 raises the counters at 168 and 180.
void Do4SiegerStati(int16_t place, int16_t mode) {
  if (!sStatPref || !sStatBlock || !sStatPref->keepStatistics) return;
  if (mode == 8) {
    AddLong(sStatBlock, 168);
    if (place >= 0 && place < 4) AddLong(sStatBlock, 172 + 4 * place);
  } else if (mode == 1) {
    AddLong(sStatBlock, 148);
    if (place >= 0 && place < 4) AddLong(sStatBlock, 152 + 4 * place);
  } else {
    AddLong(sStatBlock, 188);
    if (place >= 0 && place < 50) AddLong(sStatBlock, 192 + 4 * place);
  }
}

// Turns a seat into its index in the list: for seats 2, 0, 3, 1, seat 3 has place 2. A seat that
// is not found is passed on as -1 and so still counts in the total.
void Do4SiegerStatiMitSeek(const int16_t* seats, int16_t seat, int16_t mode, bool doppelkopf) {
  if (!seats || !doppelkopf) return;
  int16_t place = -1;
  for (int16_t i = 0; i < 4; ++i)
    if (seats[i] == seat) {
      place = i;
      break;
    }
  Do4SiegerStati(place, mode);
}
