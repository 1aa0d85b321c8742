// The scoring records of one four-player game and the four-player result
// list: scoring rows, the game's point table, a stored result row and the
// list header. All are stored whole (game record file, server), so every
// size is pinned.
#pragma once

#include <cstdint>

#include "aicore/DopToolkitObj.h"

// One scoring row: its type (texts 1081 + type, type 17 text 1123) and value.
struct OneWertungRow {
  int16_t type;
  int16_t value;
};
static_assert(sizeof(OneWertungRow) == 4, "scoring row is 4 bytes");

constexpr int kDopMaxRows = 20;

// Row types.
enum : int16_t {
  kRowGewonnen = 0,
  kRowGegenKreuzdame = 1,
  kRowUnter90 = 2,
  kRowUnter60 = 3,
  kRowUnter30 = 4,
  kRowSchwarz = 5,
  kRowReAngesagt = 6,
  kRowKontraAngesagt = 7,
  kRowKeine90Abgesagt = 8,   // 8..11: keine 90 .. schwarz announced
  kRowGegenKeine90 = 12,     // 12..15: reached against keine 90 .. schwarz
  kRowSonderpunkte = 16,
  kRowBockrunde = 17,
};

struct DopPointTable {
  int16_t count;
  int16_t winners[3];
  int16_t clearWinner;
  int16_t winnerAugen;
  int16_t sum;
  int16_t stockFlag, stockSeat, stockAmount;
  OneWertungRow rows[kDopMaxRows];
};
static_assert(sizeof(DopPointTable) == 100, "point table is 100 bytes");

// One game of the result list.
struct One4erResult {
  DopTrumpfInfo game;       // 0
  uint8_t styles[4];        // 8
  int16_t winnerAugen;      // 12
  int16_t clearWinner;      // 14
  int16_t bock;             // 16
  int16_t points[4];        // 18
  int16_t winners[3];       // 26
  int16_t dealer;           // 32
  int16_t augen[4];         // 34
  WhoGetSonderPkt sonder;   // 42
  int16_t stockFlag, stockSeat, stockAmount;  // 100
  int16_t rowCount;         // 106
  OneWertungRow rows[kDopMaxRows];  // 108
};
static_assert(sizeof(One4erResult) == 188, "result row is 188 bytes");

struct One4erResultHeader {
  int32_t count;
  int32_t sum[4];
  int16_t won[4];
  int16_t lost[4];
};
static_assert(sizeof(One4erResultHeader) == 36, "result list header is 36 bytes");

constexpr int32_t kResultHeaderSize = 36;
constexpr int32_t kResultRowSize = 188;
// The list as first allocated: the header and room for one row.
constexpr int32_t kResultInitialSize = kResultHeaderSize + kResultRowSize;
