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
  DopTrumpfInfo game = {};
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
