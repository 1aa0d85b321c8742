// The league schedule and table, and the pairing-data tables behind them.
//
// A league lets every group of p users (3 at Skat, 4 at the four-player
// games) meet exactly once. The schedule (`PaarungResult`) is a memory handle:
// a 16-bit row count, then one packed `OnePaarungResult` per group. Rows carry
// a match day; the groups of one match day are disjoint. The league table
// (`LigaTabelle`) is a 16-bit row count, then one `LigaTabelleZeile` per user.
//
// The match days come from the pairing-data library ('PAAR' 200 + n for three
// players, 'PAR4' 200 + n for four) when its table fits n, else from
// BuildLigaVerteilung, which also writes that library at build time
// (tools/paargen). Both give every group exactly once; match days 1 ..
// CountLigaRunden hold n / p disjoint groups each, and the few groups left
// over (when C(n, p) is not a multiple of n / p) keep match day 0.
//
// Entry points for the server (SkatServerCl, see SkatServer.h):
//   NewLigaStruct()                     league table and schedule for countUser
//   ReadPaarVerteilFromRsrc(sched, n)   the library's table, checked
//   GetPaarPoint / AddToTabelle / SortTabelle   a finished pairing's places
//   SetRowResult / RowResult / RowResultSize    a row's result record (grows
//                                       with the schedule, no handle per row)
#pragma once

#include <cstdint>
#include <vector>

#pragma pack(push, 1)
struct OnePaarungResult {
  int16_t spieltag;          // match day, 0 = none
  int16_t userKey[4];        // the fourth -1 at three-player tables
  uint8_t flags;             // bit 0 finished; bits 1-4 seat 0-3 is a computer user
  uint8_t reserved1;         // low four bits cleared in a new row
  uint8_t reserved2;
  uint8_t placePoints[4];    // places by points (2 best .. 0)
  uint8_t placeLeistung[4];  // places by performance rating
  int32_t resultRecord;      // no address: the record is kept by the server
};
struct LigaTabelleZeile {
  uint8_t rank;  // from 1
  uint8_t userKey;
  int16_t games;
  int16_t tabPoints;     // table points by points
  int16_t tabLeistung;   // table points by performance rating
  int32_t sumPoints;
  int32_t sumLeistung;
};
#pragma pack(pop)
static_assert(sizeof(OnePaarungResult) == 25, "schedule row is 25 bytes");
static_assert(sizeof(LigaTabelleZeile) == 16, "league table row is 16 bytes");

constexpr uint8_t kPaarFinished = 0x01;
// The flag of seat `seat` (0..3) being a computer user.
constexpr uint8_t PaarComputerFlag(int seat) { return static_cast<uint8_t>(0x02 << seat); }
// Handles of schedules and tables: a 16-bit count, then the rows.
constexpr int32_t kTableHead = 2;

// C(n, 3), 0 below 3.
int16_t CountLigaPaare(int32_t n);
// Match days of a three-player league: C(n, 3) / (n / 3); 0 for n <= 2.
int16_t CountLigaRunden(int32_t n, int16_t* pairings);
// C(n, 4), 0 below 4.
int32_t Count4PersLigaPaare(int32_t n);
// Match days of a four-player league: C(n, 4) / (n / 4); 0 for n < 4.
int16_t Count4PersLigaRunden(int32_t n, int32_t* pairings);

// Places of three totals: highest 2, middle 1, lowest 0; among equal totals
// the higher seat gets the higher place.
void GetGamePoint(int32_t t0, int32_t t1, int32_t t2, int16_t places[3]);

// One group of the pairing tables: its match day and its users.
struct LigaGroup {
  int16_t spieltag;
  uint8_t users[4];  // unused seats hold 0
};
// Every group of p (3 or 4) of n users exactly once, in the order of their
// match days: days 1 .. D each a set of n / p disjoint groups, where D is
// C(n, p) / (n / p); the rest (fewer than n / p groups, disjoint) on day 0,
// listed first. When p divides n every day covers every user. Empty for
// n < p or n > 64.
std::vector<LigaGroup> BuildLigaVerteilung(int32_t n, int32_t p);

// The pairing-data table: an 8-byte header (not read), then a 6-byte entry per
// group: 16-bit match day, four user bytes.
constexpr int32_t kPaarHeaderSize = 8;
constexpr int32_t kPaarEntrySize = 6;
// Writes a pairing-data table for `groups` (the header: n, p, count, 0).
std::vector<unsigned char> PaarResourceBytes(const std::vector<LigaGroup>& groups, int32_t n, int32_t p);
// Reads a pairing-data table into the schedule's rows when it fits: exactly
// C(n, p) entries, match days 0 .. days, user bytes below n and distinct,
// every group once, no user twice on a match day. Never writes into `data`.
// False (schedule untouched) when it does not fit.
bool ReadPaarVerteilung(const unsigned char* data, uint32_t size, int32_t n, int32_t p, int32_t days,
                        char* schedule);
// Fills the schedule's rows from BuildLigaVerteilung.
void GenerateLigaSchedule(char* schedule, int32_t n, int32_t p);

// A schedule of `rows` empty rows; null when memory fails.
char* NewPaarungResult(int32_t rows);
int16_t PaarungCount(const char* schedule);
OnePaarungResult* PaarungRow(char* schedule, int32_t row);
const OnePaarungResult* PaarungRow(const char* schedule, int32_t row);

// A league table of n rows (rank 1, key i, all zero); null when memory fails.
char* NewLigaTabelle(int32_t n);
int16_t LigaTabelleCount(const char* ligaTab);
LigaTabelleZeile* LigaTabelleRow(char* ligaTab, int32_t row);
// Adds a finished pairing to the user's row (nothing when absent).
void AddToLigaTabelle(char* ligaTab, int16_t key, int16_t p1, int16_t p2, int32_t s1, int32_t s2);
// Orders the rows, best first (by performance when ratingOn), ties keep
// their order; ranks become positions + 1.
void SortLigaTabelle(char* ligaTab, bool ratingOn);

// The pairing-data library, shipped beside the program.
constexpr const char* kPaarwerkLibrary = "Paarwerk.dll";
// Opens the pairing-data library (as data: none of its code runs) from the
// data folder, else from the program folder, into gPaarwerkDll; without it
// the schedules are generated.
void InitPaarwerkDLL();
