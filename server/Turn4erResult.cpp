/*
 * Turns the seat numbers in stored four-player results by a fixed number of places. The list
 * function copies the header and each row out of the byte buffer, turns the copies and writes them
 * back; rows go through the single-row function, which shares the seat arithmetic and array helper
 * below.
 */
#include "server/Turn4erResult.h"

#include <cstring>

namespace {

// Seats wrap within 0 to 3: seat 2 turned by 3 gives 5, and 5 & 3 is 1. Values outside that range
// pass through unchanged.
int16_t TurnSeat(int16_t seat, int16_t by) {
  return seat >= 0 && seat <= 3 ? static_cast<int16_t>((seat + by) & 3) : seat;
}

template <class T>
void TurnFour(T (&v)[4], int16_t by) {
  T old[4];
  // The copy is needed because writing in place would overwrite entries not yet moved.
  std::memcpy(old, v, sizeof old);
  for (int16_t t = 0; t < 4; ++t) v[TurnSeat(t, by)] = old[t];
}

}  // namespace

void Turn4erResult(One4erResult& row, int16_t by) {
  by = static_cast<int16_t>(by & 3);
  // The mask has already made negative turns positive: -1 becomes 3, which undoes a turn by 1.
  if (by == 0) return;
  TurnFour(row.styles, by);
  TurnFour(row.points, by);
  TurnFour(row.augen, by);
  for (int16_t& w : row.winners) w = TurnSeat(w, by);
  row.dealer = TurnSeat(row.dealer, by);
  // The stored count is held to 0 to 14 before it bounds the loop over the entries.
  const int16_t n = row.sonder.count < 0 ? 0 : row.sonder.count > 14 ? 14 : row.sonder.count;
  for (int16_t k = 0; k < n; ++k) row.sonder.eintrag[k].person = TurnSeat(row.sonder.eintrag[k].person, by);
  row.stockSeat = TurnSeat(row.stockSeat, by);
}

void Turn4erResultList(char* list, int32_t size, int16_t by) {
  if (list == nullptr || size < kResultHeaderSize) return;
  by = static_cast<int16_t>(by & 3);
  One4erResultHeader h;
  std::memcpy(&h, list, sizeof h);
  TurnFour(h.sum, by);
  TurnFour(h.won, by);
  TurnFour(h.lost, by);
  std::memcpy(list, &h, sizeof h);
  // Stops at the header's count or at the last row that fits completely in the buffer, whichever
  // comes first.
  for (int32_t k = 0; k < h.count && kResultHeaderSize + kResultRowSize * (k + 1) <= size; ++k) {
    One4erResult row;
    std::memcpy(&row, list + kResultHeaderSize + kResultRowSize * k, sizeof row);
    Turn4erResult(row, by);
    std::memcpy(list + kResultHeaderSize + kResultRowSize * k, &row, sizeof row);
  }
}
