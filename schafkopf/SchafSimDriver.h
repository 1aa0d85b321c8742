// Plays whole Schafkopf games with the module and four computer seats in the
// order a table drives it: deal, declaration round, announcements, tricks,
// game end. The driver never uses the table's trick cycle (which treats seat
// 0 as the human); each game is written into a record for logs, tests and
// the benchmark.
#pragma once

#include <cstdint>

#include "schafkopf/PlaySchafModul.h"

struct SchafGameRecord {
  int32_t n = 0;
  int16_t dealer = 0;
  int16_t leader = 0;
  DopKarten deal[48] = {};
  int16_t answers[4] = {};
  DopTrumpfInfo seatGames[4] = {};
  bool played = false;
  // The game when play began (a caller who plays his own ace, or the holder
  // of both partner cards, turns it into a Farbsolo during play: `game`).
  DopTrumpfInfo startGame = {};
  DopTrumpfInfo game = {};
  // The game's number in its series (from 1), each seat's solos before it,
  // the seat forced to play a solo (-1 none), the Bock games still to come
  // after it, and whether the series ended with it.
  int16_t gameInSeries = 0;
  int16_t soloCountBefore[4] = {};
  int16_t forcedSeat = -1;
  int16_t bockLeftAfter = 0;
  bool seriesEnd = false;
  int16_t declarer = -1, partner = -1;
  RufartTyp call = {-1, 0, -1};
  int16_t laufende = 0;
  int16_t saysCount = 0;
  SchSay says[8] = {};
  int16_t stockBefore = 0, stockAfter = 0;
  int16_t trickCount = 0;
  SchTrick tricks[8] = {};
  int16_t augen[4] = {};
  DopPointTable table = {};
  int16_t points[4] = {};
  bool bockGame = false;
  bool booked = false;  // a result row was booked (also a Stock without play)
};

class SchafSimDriver {
 public:
  explicit SchafSimDriver(PlaySchafModul* m) : m_(m) {}
  // Plays one game; false when the module stopped making progress.
  bool PlayGame(SchafGameRecord& rec);

 private:
  PlaySchafModul* m_;
};
