/*
 * Plays one complete Schafkopf game through the rule module and copies what happened into a
 * record. PlayGame starts a new game, runs the declaration round, then plays card after card and
 * closes each full trick until the module reports the end. The live state sits in the module and
 * its computer player, so each field has to be copied at the right stage: solo counts before play,
 * game and partner both before and after it.
 */
#include "schafkopf/SchafSimDriver.h"

#include <cstring>

bool SchafSimDriver::PlayGame(SchafGameRecord& rec) {
  PlaySchafModul& m = *m_;
  SchaffCalcBestCard& ai = *m.Ai();
  const int32_t rowsBefore = m.ResultCount();
  m.NewSpiel(false);
  rec.dealer = m.dealer;
  rec.leader = m.Leader();
  std::memcpy(rec.deal, m.hands, sizeof rec.deal);
  rec.stockBefore = ai.stockCount;
  rec.bockGame = m.IsBockrunde();
  rec.trickCount = 0;
  rec.gameInSeries = m.gameCount;
  for (int16_t s = 0; s < 4; ++s) rec.soloCountBefore[s] = m.soloCount[s];
  int16_t forced = -1;
  m.ShouldPlayPersZwangsSolo(forced);
  rec.forcedSeat = forced;
  rec.seriesEnd = false;
  rec.played = m.DeclarationRound();
  for (int16_t s = 0; s < 4; ++s) {
    rec.answers[s] = m.answers[s];
    rec.seatGames[s] = ai.seatGame[s];
  }
  rec.game = ai.trumpfInfo;
  rec.startGame = ai.trumpfInfo;
  rec.declarer = ai.declarer;
  rec.partner = ai.partner;
  rec.call = ai.rufart;
  rec.laufende = ai.laufende;
  rec.saysCount = m.saysCount;
  std::memcpy(rec.says, m.says, sizeof rec.says);
  std::memset(rec.augen, 0, sizeof rec.augen);
  std::memset(rec.points, 0, sizeof rec.points);
  std::memset(&rec.table, 0, sizeof rec.table);
  if (rec.played) {
    // Each pass plays one card and a game has at most 32, so 64 is never needed; the bound stops a
    // module that makes no progress.
    for (int guard = 0; guard < 64 && !m.FinishGame(); ++guard) {
      int16_t seat = ai.NextSeat();
      if (!m.PlayOneCard(seat, nullptr, nullptr, nullptr)) return false;
      if (ai.TrickFull()) {
        SchTrick& t = rec.tricks[rec.trickCount < 8 ? rec.trickCount : 7];
        // Leader and cards are copied before the trick is closed, because
        // SchaffCalcBestCard::EndStich zeroes aktStich and moves ausspieler to the winner.
        t.leader = ai.ausspieler;
        std::memcpy(t.cards, ai.aktStich, sizeof t.cards);
        bool over = false;
        m.EndStich(&over);
        t.winner = m.lastWinner;
        if (rec.trickCount < 8) ++rec.trickCount;
      }
    }
    if (!m.FinishGame()) return false;
    // A Hochzeit finds its partner during play.
    rec.partner = ai.partner;
    rec.game = ai.trumpfInfo;
    m.GameEnd(false, false);
    rec.table = m.pointTable;
    std::memcpy(rec.augen, ai.augen, sizeof rec.augen);
  }
  rec.booked = m.ResultCount() > rowsBefore || (rec.played && !m.keepResults);
  if (rec.booked || rec.played) {
    std::memcpy(rec.points, m.LastRow().points, sizeof rec.points);
    if (!rec.played) rec.table = m.pointTable;
  }
  rec.stockAfter = ai.stockCount;
  rec.bockLeftAfter = m.bockGamesLeft;
  // A series of a fixed number of games (or up to a points target) ends
  // here; the next game begins a new one.
  const int32_t end = m.L(sch_pref::kSeriesEnd);
  if (((end & 8) || (end & 4)) && m.IsPunkteErreicht()) {
    m.StartNewSeries();
    rec.seriesEnd = true;
  }
  return true;
}
