// Plays whole games with three computer seats the way the server's simulated
// play does: deal, the shortened bidding, declaration, ten tricks, booking.
// Used by the headless driver, the benchmark and the tests.
#pragma once

#include <cstdint>

#include "skat/module/PlayModul.h"

struct SimuTrick {
  int16_t leader;
  SkatKarten cards[3];  // in play order
  int16_t winner;
};

struct SimuRedeal {
  SkatKarten deal[32];
  int16_t maxBid[3];
};

// Everything one game produced.
struct SimuGameRecord {
  int32_t n = 0;
  int16_t dealer = 0;
  SkatKarten deal[32] = {};
  int16_t redealCount = 0;
  SimuRedeal redeals[8] = {};  // the first eight thrown-back deals
  int16_t maxBid[3] = {};
  int16_t bid = 0;
  int16_t declarer = -1;
  bool played = false;       // booked (a game, a give-up or Ramsch)
  bool gaveUp = false;
  int16_t word = 0;          // game word of the booked row
  SkatKarten skatTaken[2] = {};
  SkatKarten skatPushed[2] = {};
  int16_t kontra = 0, kontraSeat = -1, re = 0;
  int16_t bockLeft = 0;      // Bock games pending before this game
  int16_t wrongCard = -1, claim = -1;
  int16_t claimTrick = -1;   // trick (1..10) in which the first claim came
  int16_t trickCount = 0;
  SimuTrick tricks[10] = {};
  int16_t augen[3] = {};     // Augen of the tricks per seat
  int16_t skatAugen = 0;     // Augen lying in the skat at the end
  int16_t value = 0;         // booked value of the row
  int32_t points[3] = {};
  bool won = false;
};

class SkatSimuDriver {
 public:
  // The module must be initialised; all three seats become computer seats.
  explicit SkatSimuDriver(PlayModul* module);
  void SetStyles(int16_t s0, int16_t s1, int16_t s2);
  // Plays one game; fills rec (n is set by the caller).
  void PlayGame(SimuGameRecord& rec);

 private:
  static void OnRedeal(void* ctx, const PlayModul* m);
  PlayModul* m_;
  SimuGameRecord* current_ = nullptr;
};
