// Simulated play: the playing styles of computer users, whole games of three
// computer seats with the shortened bidding, and the computer users'
// pairings of a match day, each in a module of its own.
#include <cstdlib>
#include <cstring>

#include "platform/ProgramState.h"
#include "server/SimuPaarung.h"
#include "server/SkatServer.h"
#include "skat/base/SkatDisplayPref.h"
#include "skat/module/PlayModul.h"
#include "skat/module/SimuDriver.h"

static_assert(kSimuResultSize == sizeof(SpielerResult), "a pairing's result record is its score-sheet header");

unsigned char gOptionKeyDown = 0;

namespace {

// The draw table: r = |Random() mod 45| falls in [from, to]; the style is
// taken when its bit is in the mask.
struct StyleBucket {
  int8_t from, to;
  int32_t bit;
  uint8_t style;
};
constexpr StyleBucket kStyleBuckets[] = {
    {0, 0, 0x20, 25},         {1, 2, 0x10, 25},        {3, 3, 0x8, 27},          {4, 4, 0x4, 26},
    {5, 6, 0x2, 25},          {7, 8, 0x1, 24},         {9, 9, 0x200, 12},        {10, 10, 0x100, 11},
    {11, 12, 0x80, 10},       {13, 14, 0x40, 9},       {15, 15, 0x2000, 17},     {16, 16, 0x1000, 16},
    {17, 18, 0x800, 15},      {19, 20, 0x400, 14},     {21, 21, 0x20000, 22},    {22, 23, 0x10000, 21},
    {24, 26, 0x8000, 20},     {27, 28, 0x4000, 19},    {29, 29, 0x200000, 27},   {30, 31, 0x100000, 26},
    {32, 35, 0x80000, 25},    {36, 38, 0x40000, 24},   {39, 39, 0x2000000, 32},  {40, 40, 0x1000000, 31},
    {41, 42, 0x800000, 30},   {43, 43, 0x400000, 29},  {44, 44, 0x8000, 20},
};

constexpr int32_t TableBits() {
  int32_t m = 0;
  for (const StyleBucket& b : kStyleBuckets) m |= b.bit;
  return m;
}

const StyleBucket& BucketOf(int r) {
  for (const StyleBucket& b : kStyleBuckets)
    if (r >= b.from && r <= b.to) return b;
  return kStyleBuckets[0];
}

// The fixed choices by index mod 25 (both lists: 32 before 31).
constexpr uint8_t kFixedWithBit0[25] = {9, 10, 11, 12, 14, 15, 16, 17, 19, 20, 21, 22, 1,
                                        2, 3,  4,  24, 25, 26, 27, 29, 30, 32, 31, 6};
constexpr uint8_t kFixedOther[25] = {14, 15, 16, 17, 19, 20, 21, 22, 9, 10, 11, 12, 24,
                                     25, 26, 27, 29, 30, 32, 31, 1,  2,  3,  4,  6};

// Schedule rows: a 16-bit count, then 25-byte rows.
constexpr int32_t kRowHead = 2;
constexpr int32_t kRowSize = 25;
constexpr int32_t kRowKeys = 2;
constexpr int32_t kRowFlags = 10;
constexpr uint8_t kRowFinished = 0x01;
constexpr int32_t kRowPlaces1 = 13;  // places by points
constexpr int32_t kRowPlaces2 = 17;  // places by performance rating

int16_t RowCount(const char* table) {
  if (table == nullptr) return 0;
  int16_t n;
  std::memcpy(&n, table, 2);
  return n;
}
char* RowAt(char* table, int16_t row) { return table + kRowHead + row * kRowSize; }
int16_t RowWord(const char* row, int32_t at) {
  int16_t v;
  std::memcpy(&v, row + at, 2);
  return v;
}

// Runs `fn` with the pairing's own random stream in place of the shared one.
template <class Fn>
void WithOwnRandom(uint32_t& state, Fn fn) {
  const uint32_t outer = GetRandomState();
  SetRandomSeed(state);
  fn();
  state = GetRandomState();
  SetRandomSeed(outer);
}

}  // namespace

int32_t DrawableStyleMask(int32_t mask) {
  mask &= TableBits();
  return mask != 0 ? mask : kDefaultStyleMask;
}

uint8_t DrawUserStyle(int32_t mask) {
  mask = DrawableStyleMask(mask);
  // Every bit of the mask has a bucket now, so the draw ends; it is bounded
  // all the same, falling back to the first bucket of the mask.
  for (int tries = 0; tries < 100000; ++tries) {
    const StyleBucket& b = BucketOf(std::abs(Random() % 45));
    if (mask & b.bit) return b.style;
  }
  for (const StyleBucket& b : kStyleBuckets)
    if (mask & b.bit) return b.style;
  return kStyleBuckets[0].style;
}

void SkatServerCl::SetUserSpielart(bool fixed, int16_t index, int32_t mask, OneUserRec* rec) {
  int32_t style;
  if (serverMode == kServerTable) {
    style = (index >= 0 && index < 3) ? pref->seatStyle[index] & 0xFF : 25;
  } else {
    style = DrawUserStyle(mask);
  }
  if (gOptionKeyDown || fixed) {
    int i = ((index % 25) + 25) % 25;
    style = (mask & 0x1) ? kFixedWithBit0[i] : kFixedOther[i];
  }
  rec->style = static_cast<uint8_t>(style);
}

bool SkatServerCl::SimulateGame(PlayModul* modul, int16_t style0, int16_t style1, int16_t style2, int16_t,
                                int32_t games, int32_t* sums1, int32_t* sums2, bool poll) {
  if (modul == nullptr) return false;
  modul->ClearPlayResult();
  modul->withStatistics = 0;
  SkatSimuDriver driver(modul);  // all three seats computer
  driver.SetStyles(style0, style1, style2);
  PlayModul* saved = gPlayModul;
  gPlayModul = modul;
  SimuGameRecord rec;
  for (int32_t g = 0; g < games; ++g) {
    rec.n = g;
    driver.PlayGame(rec);
    if (simuGameHook != nullptr) simuGameHook(simuGameHookCtx, rec);
    if (games > 3 && g % 10 == 1 && poll && HandleSimuTask()) break;
    if (g % 1000 == 1) SysBeep(2);
  }
  modul->redealHook = nullptr;
  modul->redealHookCtx = nullptr;
  gPlayModul = saved;
  const SpielerResult* sh = modul->Sheet();
  for (int s = 0; s < 3; ++s) {
    sums1[s] += sh != nullptr ? sh->points[s] : 0;
    sums2[s] += sh != nullptr ? sh->leistung[s] : 0;
  }
  return true;
}

bool SkatServerCl::BeginSimuPaarung(int16_t row, SimuPaarung* p) {
  if (row < 0 || row >= RowCount(schedule)) return false;
  *p = SimuPaarung();
  p->row = row;
  const char* r = RowAt(schedule, row);
  for (int s = 0; s < 4; ++s) {
    p->keys[s] = RowWord(r, kRowKeys + 2 * s);
    const OneUserRec* u = p->keys[s] >= 0 ? User(p->keys[s]) : nullptr;
    p->styles[s] = u != nullptr ? u->style : -1;
  }
  // The pairing draws from a stream of its own, its start drawn from the shared one.
  p->randomState = static_cast<uint32_t>(Random()) << 15 ^ static_cast<uint32_t>(Random());
  bool ok = false;
  WithOwnRandom(p->randomState, [&] {
    p->modul = new PlayModul();
    ok = p->modul->InitModul(pref, false);
  });
  if (!ok) {
    p->modul->Free();
    p->modul = nullptr;
  }
  return ok;
}

bool SkatServerCl::StepSimuPaarung(SimuPaarung* p) {
  if (p->modul == nullptr) return true;
  const int32_t target = gamesPerPaarung > 0 ? gamesPerPaarung : 1;
  if (p->games >= target) return true;
  // League: one game a step; cup: the whole pairing at once.
  const int32_t games = serverMode == kServerPokal ? target - p->games : 1;
  WithOwnRandom(p->randomState, [&] {
    SimulateGame(p->modul, p->styles[0], p->styles[1], p->styles[2], p->styles[3], games, p->sums1, p->sums2,
                 true);
  });
  p->games += games;
  return p->games >= target;
}

void SkatServerCl::EndSimuPaarung(SimuPaarung* p) {
  if (p->modul != nullptr) p->modul->Free();
  p->modul = nullptr;
  if (p->row < 0 || p->row >= RowCount(schedule)) return;
  // The result record: no rows, the point totals, no won or lost counts,
  // the performance ratings.
  SpielerResult head{};
  for (int s = 0; s < 3; ++s) {
    head.points[s] = p->sums1[s];
    head.leistung[s] = p->sums2[s];
  }
  SetRowResultBytes(kScheduleRows, p->row, reinterpret_cast<const char*>(&head), kSimuResultSize);
  int16_t places1[3] = {}, places2[3] = {};
  GetPaarPoint(head.points[0], head.points[1], head.points[2], places1);
  GetPaarPoint(head.leistung[0], head.leistung[1], head.leistung[2], places2);
  char* r = RowAt(schedule, p->row);
  r[kRowFlags] = static_cast<char>(r[kRowFlags] | kRowFinished);
  for (int s = 0; s < 3; ++s) {
    r[kRowPlaces1 + s] = static_cast<char>(places1[s]);
    r[kRowPlaces2 + s] = static_cast<char>(places2[s]);
  }
  if (serverMode == kServerLiga) {
    for (int s = 0; s < 3; ++s) AddToTabelle(p->keys[s], places1[s], places2[s], head.points[s], head.leistung[s]);
    SortTabelle();
  }
  tablesChanged = 1;
  if (simuPaarungHook != nullptr) simuPaarungHook(simuPaarungHookCtx, p->row);
}

bool SkatServerCl::SimulateSpieltag(int16_t day, int16_t, bool) {
  const unsigned char savedNoDebug = gNoDebugMsg;
  gNoDebugMsg = 1;
  spieltagWechsel = 1;
  simRow = 0;
  simRowsDone = 0;
  const int16_t rows = RowCount(schedule);
  SimuPaarung p;
  int32_t steps = 0;
  while (simRow < rows) {
    if (++steps % 1000 == 0) SysBeep(1);
    char* r = RowAt(schedule, static_cast<int16_t>(simRow));
    const bool counts = serverMode == kServerPokal || RowWord(r, 0) == day;
    if (counts && !(r[kRowFlags] & kRowFinished)) {
      if (p.row != simRow) {
        if (!BeginSimuPaarung(static_cast<int16_t>(simRow), &p)) break;
        simGames = 0;
      }
      const bool done = StepSimuPaarung(&p);
      simGames = p.games;
      if (!done) continue;
      EndSimuPaarung(&p);
    }
    ++simRowsDone;
    ++simRow;
  }
  if (p.modul != nullptr) p.modul->Free();
  FreeDoppelModul(p.modul4);
  FreeSchafModul(p.modulSchaf);
  spieltagWechsel = 0;
  gNoDebugMsg = savedNoDebug;
  return true;
}
