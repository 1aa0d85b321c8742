// The cup: the draw of a round's tables, the consolation round and the cup
// table handed to the players. The operations are members of SkatServerCl
// (SkatServer.h); this header holds the cup table's records.
#pragma once

#include <cstdint>

#pragma pack(push, 1)
// A candidate of the consolation round: user key and score.
struct OneForSort {
  int16_t userKey;
  int32_t score;
};
// Header of the cup table (`OnePokalRunde`), followed by its entries.
struct OnePokalRundeHead {
  int16_t count;
  int16_t mainCount;
  int16_t aktSpieltag;
  int16_t countPaarungen;
  int16_t countUser;
  uint8_t hoffnungsLauf;
  int16_t capacity;
};
// One table of the cup table.
struct OnePokalMatch {
  uint8_t pokalState;  // 0 main round, 1 consolation round
  char nickname[4][33];
  int32_t points[4];
  int32_t leistung[4];
  uint8_t placePoints[4];
  uint8_t placeLeistung[4];
  uint8_t isComputer[4];
  uint8_t status;  // 0 open, 1 finished, 2 in play
};
#pragma pack(pop)
static_assert(sizeof(OneForSort) == 6, "candidate is 6 bytes");
static_assert(sizeof(OnePokalRundeHead) == 13, "cup table header is 13 bytes");
static_assert(sizeof(OnePokalMatch) == 178, "cup table entry is 178 bytes");

// The cup draw pool: a 16-bit count, then 16-bit user keys.
constexpr int32_t kPoolHead = 2;

// Whether a cup of `users` at tables of `perTable` can be played: every round
// halves the field down to one final table, so the field is perTable × 2^k.
inline bool IsCupFieldSize(int32_t users, int32_t perTable) {
  if (perTable <= 0 || users < perTable || users % perTable != 0) return false;
  int32_t tables = users / perTable;
  return (tables & (tables - 1)) == 0;
}
