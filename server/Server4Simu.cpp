// The four-player games on the server: the game kind, places of four totals,
// the style draw of four-player leagues and cups, the series end of a single
// four-player table, and the simulated pairings of four computer users, each
// in a Doppelkopf module of its own with its own random stream.
#include <cstdlib>
#include <cstring>

#include "doppelkopf/DokoSimDriver.h"
#include "doppelkopf/PlayDoppelModul.h"
#include "platform/ProgramState.h"
#include "schafkopf/PlaySchafModul.h"
#include "schafkopf/SchafSimDriver.h"
#include "server/LigaSchedule.h"
#include "server/SimuPaarung.h"
#include "server/SkatServer.h"
#include "skat/base/FourPlayerPref.h"
#include "skat/base/SkatDisplayPref.h"

// Set while the option key is held (SimulateGame.cpp).
extern unsigned char gOptionKeyDown;

// These two modules are kept between calls of SimulateGame, which creates each on first use; Free
// releases them. Simulated pairings don't share them: BeginSimuPaarung gives each pairing a module
// of its own.
PlayDoppelModul* gSimuReroModul = nullptr;
PlaySchafModul* gSimuSchafModul = nullptr;

namespace {

// The four-player draw: r = |Random() mod 31|; the style is taken when the
// bucket's bit is in the mask.
struct Style4Bucket {
  // Both ends are inclusive, so {12, 12} is a bucket of one value.
  int8_t from, to;
  int32_t bit;
  uint8_t style;
};
// The ranges cover 0 to 30 without gap or overlap, so every remainder finds a bucket. Their widths
// weight the draw: style 2 owns seven remainders (2, 3 and 7 to 11), style 4 only the 6. Changing
// a range means keeping the cover complete.
constexpr Style4Bucket kStyle4Buckets[] = {
    {0, 1, 0x1, 1},          {12, 12, 0x1, 1},        {2, 3, 0x2, 2},         {7, 11, 0x2, 2},
    {4, 5, 0x4, 3},          {6, 6, 0x8, 4},          {13, 13, 0x20000, 22},  {14, 15, 0x10000, 21},
    {16, 18, 0x8000, 20},    {19, 21, 0x4000, 19},    {22, 22, 0x2000000, 32}, {23, 24, 0x1000000, 31},
    {25, 27, 0x800000, 30},  {28, 30, 0x400000, 29},
};

// The union of the bucket bits. Masks are cut down to it before a draw, because a bit without a
// bucket could never be hit.
constexpr int32_t Table4Bits() {
  int32_t m = 0;
  for (const Style4Bucket& b : kStyle4Buckets) m |= b.bit;
  return m;
}

// The last return only serves an r outside 0 to 30, which the draw below doesn't produce.
const Style4Bucket& Bucket4Of(int r) {
  for (const Style4Bucket& b : kStyle4Buckets)
    if (r >= b.from && r <= b.to) return b;
  return kStyle4Buckets[0];
}

// The fixed styles by index: Doppelkopf mod 24, Schafkopf mod 16.
constexpr uint8_t kFixedDoko[24] = {1, 2, 3, 4, 6, 7, 8, 9, 11, 12, 13, 14, 16, 17, 18, 19, 21, 22, 23, 24, 26, 27, 28, 29};
constexpr uint8_t kFixedSchaf[16] = {1, 2, 3, 4, 6, 7, 8, 9, 11, 12, 13, 14, 16, 17, 18, 19};

// Runs fn on the pairing's random stream and then puts the server's stream back where it was. The
// advanced state is stored in `state`, so the next call goes on from there, and pairings stepped
// in turn don't disturb each other's deals.
template <class Fn>
void WithOwnRandom(uint32_t& state, Fn fn) {
  const uint32_t outer = GetRandomState();
  SetRandomSeed(state);
  fn();
  state = GetRandomState();
  SetRandomSeed(outer);
}

// The caller owns the module and releases it with FreeDoppelModul. Without a Doppelkopf block the
// result is null, which callers must check.
PlayDoppelModul* NewDoppelModul(SkatDisplayPref* pref, char* reroPref) {
  if (reroPref == nullptr) return nullptr;
  PlayDoppelModul* m = new PlayDoppelModul();
  m->InitDoppelModul(pref, reinterpret_cast<DoppelkopfPref*>(reroPref), false, true);
  return m;
}

}  // namespace

// Only a missing schafPref is refused; reroPref is handed on as it is. The caller owns the module
// and releases it with FreeSchafModul.
PlaySchafModul* NewSchafModul(SkatDisplayPref* pref, char* schafPref, char* reroPref) {
  if (schafPref == nullptr) return nullptr;
  // The module makes its computer player the running one; a simulated
  // pairing leaves the table's player in that place.
  SchaffCalcBestCard* const tablePlayer = gSchAss;
  PlaySchafModul* m = new PlaySchafModul();
  m->InitSchafModul(pref, reinterpret_cast<SchafkopfPref*>(schafPref), reinterpret_cast<DoppelkopfPref*>(reroPref),
                    false);
  gSchAss = tablePlayer;
  return m;
}

void FreeSchafModul(PlaySchafModul* modul) {
  if (modul == nullptr) return;
  modul->Free();
  delete modul;
}

// Takes a module through its base type, so the caller needn't know which of the two games it
// plays. Null is accepted.
void FreeModul4(Modul4Player* modul) {
  if (modul == nullptr) return;
  modul->Free();
  delete modul;
}

void FreeDoppelModul(PlayDoppelModul* modul) {
  if (modul == nullptr) return;
  modul->Free();  // releases what the module owns, not the module
  delete modul;
}

// Drops the bits no bucket can answer. If nothing is left, the default mask takes over: 0x10 has
// no bucket, becomes 0 and so yields the default styles.
int32_t Drawable4StyleMask(int32_t mask) {
  mask &= Table4Bits();
  return mask != 0 ? mask : kDefaultStyleMask & Table4Bits();
}

// Draws again until a bucket allowed by the mask comes up, so the allowed styles keep their
// weights relative to each other. With mask 0x3, a remainder of 5 (style 3) is thrown away and 8
// gives style 2.
uint8_t Draw4UserStyle(int32_t mask) {
  mask = Drawable4StyleMask(mask);
  // Every bit left has a bucket, so the draw ends; bounded all the same.
  for (int tries = 0; tries < 100000; ++tries) {
    // The remainder takes the sign of Random(), so abs brings -30 to 30 into the table's range.
    const Style4Bucket& b = Bucket4Of(std::abs(Random() % 31));
    if (mask & b.bit) return b.style;
  }
  // Reached only when the tries run out: the first allowed style in table order is taken without a
  // draw.
  for (const Style4Bucket& b : kStyle4Buckets)
    if (mask & b.bit) return b.style;
  return kStyle4Buckets[0].style;
}

// Sorts values in place, highest first, and moves seats along so each total keeps its seat. Values
// {5, 9, 7} with seats {0, 1, 2} become {9, 7, 5} with {1, 2, 0}. Equal values may change their
// order: {5, 5, 9} ends with seats {2, 1, 0}. With n below 2 nothing happens.
void Get4GamePoint(int32_t* values, int16_t* seats, int16_t n) {
  for (int16_t i = 0; i + 1 < n; ++i)
    for (int16_t j = static_cast<int16_t>(i + 1); j < n; ++j)
      if (values[j] > values[i]) {
        const int32_t v = values[i];
        values[i] = values[j];
        values[j] = v;
        const int16_t s = seats[i];
        seats[i] = seats[j];
        seats[j] = s;
      }
}

void Game4ServerCl::SetServerSpielart(int32_t kind) {
  gameKind = kind;
  playersPerTable = kind == 0 ? 3 : 4;
}

void Game4ServerCl::NewLigaStruct() {
  SkatServerCl::NewLigaStruct();
  if (schedule != nullptr) return;
  int16_t rows = 0;
  // rows starts at 0, so a lookup that leaves it untouched doesn't clear the league; only a
  // negative count together with a result of 0 does.
  if (GetCountLigaRunden(countUser, &rows) == 0 && rows < 0) {
    if (ligaTab != nullptr) DisposeHandle(ligaTab);
    ligaTab = nullptr;
    countSpieltage = 0;
    countPaarungen = 0;
  }
}

// For the four-player kinds only a single table can end by its rule here; in the other server
// modes the answer is false. The record must hold at least a full result header.
bool Game4ServerCl::IsPersSpielFinish(const char* record, int32_t kind) {
  if (kind == 0) return Is3PersSpielFinish(record);
  if (serverMode != kServerTable || record == nullptr) return false;
  const char* block = kind == 1 ? reroPref : kind == 2 ? schafPref : nullptr;
  if (block == nullptr) return false;
  int32_t rule = 0, games = 0, points = 0;
  One4erResultHeader h;
  // The record is a plain byte buffer, so the header is copied out instead of read through a cast
  // pointer.
  std::memcpy(&h, record, sizeof h);
  if (kind == 1) {
    const DoppelkopfPref* d = reinterpret_cast<const DoppelkopfPref*>(block);
    rule = d->reroSeriesEndRule;
    games = d->reroSeriesRounds;
    points = d->reroSeriesValue1;
  } else {
    const SchafkopfPref* s = reinterpret_cast<const SchafkopfPref*>(block);
    rule = s->schSeriesEndRule;
    games = s->schSeriesRounds;
    points = s->schSeriesValue1;
  }
  switch (rule) {
    // One seat reaching the limit is enough, and reaching it exactly counts: with points 100, a
    // total of 100 ends the series.
    case 4:
      for (int32_t t : h.sum)
        if (t >= points) return true;
      return false;
    case 8:
      return h.count >= games;
    default:
      return false;
  }
}

// Gives the best total 3 and the worst 0, always a permutation of 0 to 3. On a tie the lower seat
// gets the higher value: totals {10, 40, 40, -5} give places {1, 3, 2, 0}. The values are booked
// as they stand as the pairing's points.
void Game4ServerCl::GetPaarPoint(const int32_t totals[4], int16_t places[4]) {
  bool taken[4] = {};
  for (int16_t place = 3; place >= 0; --place) {
    int best = -1;
    for (int s = 0; s < 4; ++s)
      if (!taken[s] && (best < 0 || totals[s] > totals[best])) best = s;
    // There are as many places as seats, so a free seat is always found and best is never -1 here.
    taken[best] = true;
    places[best] = place;
  }
}

// At a single table the style comes from the seat's setting, or 1 if the block is missing or the
// index is no seat. Leagues and cups draw it from the mask.
void Game4ServerCl::SetUserSpielart(bool fixed, int16_t index, int32_t mask, OneUserRec* rec) {
  if (gameKind == 0) {
    SkatServerCl::SetUserSpielart(fixed, index, mask, rec);
    return;
  }
  const DoppelkopfPref* d = reinterpret_cast<const DoppelkopfPref*>(reroPref);
  const SchafkopfPref* sch = reinterpret_cast<const SchafkopfPref*>(schafPref);
  int32_t style;
  if (serverMode == kServerTable && gameKind == 2)
    style = (sch != nullptr && index >= 0 && index < 4) ? sch->schSeatStyle[index] & 0xFF : 1;
  else if (serverMode == kServerTable)
    style = (d != nullptr && index >= 0 && index < 4) ? d->reroSeatStyle[index] : 1;
  else
    style = Draw4UserStyle(mask);
  // This overrides the style found above. In a league or cup the draw has already taken its random
  // numbers by then, so fixing the style doesn't spare them.
  if (gOptionKeyDown || fixed) {
    const int i = index < 0 ? 0 : index;
    // The index wraps around the list: 17 gives style 2 in Schafkopf (17 mod 16 = 1) and 22 in
    // Doppelkopf.
    style = gameKind == 2 ? kFixedSchaf[i % 16] : kFixedDoko[i % 24];
  }
  rec->style = static_cast<uint8_t>(style);
}

// Three keys can't seat a four-player table, so those kinds are refused here; Add4ActPaarung
// starts their pairings.
bool Game4ServerCl::AddActPaarung(int16_t key0, int16_t key1, int16_t key2, unsigned char* available, int16_t row,
                                  char* table) {
  if (gameKind == 0) return SkatServerCl::AddActPaarung(key0, key1, key2, available, row, table);
  return false;
}

namespace {

// Plays a pairing's games in a four-player module with its own driver and
// adds the module's totals to sums; afterGame(record, index) says whether the
// series stops early.
template <class Driver, class Record, class Modul, class AfterGame>
void PlaySimuGames(Modul* modul, const int16_t (&styles)[4], int32_t games, int32_t* sums, AfterGame afterGame) {
  // The module may have played before. Clearing it first makes the header read at the end cover
  // just this call's games.
  modul->ClearPlayResult();
  modul->keepResults = 0;
  modul->countStatistics = 0;
  modul->SetSimuState(true, true, true, true);
  for (int16_t s = 0; s < 4; ++s) modul->SetSpielart(styles[s], s);
  Driver driver(modul);
  Record rec;
  for (int32_t g = 0; g < games; ++g) {
    rec.n = g;
    if (!driver.PlayGame(rec)) Mac_Stop(192, 4, "Simu4 game");
    // The callback runs after the game is played, so a series stopped here still includes that
    // game in its totals.
    if (afterGame(rec, g)) break;
    if (g % 1000 == 1) SysBeep(2);
  }
  const One4erResultHeader h = modul->ResultHeader();
  // Added, not assigned: StepSimuPaarung passes the same sums step after step while the module
  // starts from zero each time.
  for (int s = 0; s < 4; ++s) sums[s] += h.sum[s];
}

}  // namespace

// Returns false, with sums untouched, if there is no module or the server isn't playing
// Doppelkopf.
bool Game4ServerCl::SimulateReroGame(PlayDoppelModul* modul, int16_t style0, int16_t style1, int16_t style2,
                                     int16_t style3, int32_t games, int32_t* sums, bool poll) {
  if (modul == nullptr || gameKind != 1) return false;
  const int16_t styles[4] = {style0, style1, style2, style3};
  PlaySimuGames<DokoSimDriver, DokoGameRecord>(modul, styles, games, sums,
                                               [&](const DokoGameRecord& rec, int32_t g) {
    if (simu4GameHook != nullptr) simu4GameHook(simu4GameHookCtx, rec);
    // With more than three games and poll set, HandleSimuTask is asked after games 1, 11, 21 and
    // so on, counted from 0; true ends the series early. Shorter series never ask.
    return games > 3 && g % 10 == 1 && poll && HandleSimuTask();
  });
  return true;
}

bool Game4ServerCl::SimulateSchafGame(PlaySchafModul* modul, int16_t style0, int16_t style1, int16_t style2,
                                      int16_t style3, int32_t games, int32_t* sums, bool poll) {
  // Besides the module, its computer player must exist, as a module without one can't be
  // simulated.
  if (modul == nullptr || modul->Ai() == nullptr || gameKind != 2) return false;
  const int16_t styles[4] = {style0, style1, style2, style3};
  // A deal all pass is dealt again (or played as Ramsch or Leaster, as the
  // block says); the driver plays as the table does, without its trick cycle.
  PlaySimuGames<SchafSimDriver, SchafGameRecord>(modul, styles, games, sums,
                                                 [&](const SchafGameRecord& rec, int32_t g) {
    if (simuSchafGameHook != nullptr) simuSchafGameHook(simuSchafGameHookCtx, rec);
    return games > 3 && g % 10 == 1 && poll && HandleSimuTask();
  });
  return true;
}

bool Game4ServerCl::SimulateGame(PlayModul* modul, int16_t style0, int16_t style1, int16_t style2, int16_t style3,
                                 int32_t games, int32_t* sums1, int32_t* sums2, bool poll) {
  if (gameKind == 0)
    return SkatServerCl::SimulateGame(modul, style0, style1, style2, style3, games, sums1, sums2, poll);
  int32_t sums[4] = {};
  if (gameKind == 2) {
    if (gSimuSchafModul == nullptr) gSimuSchafModul = NewSchafModul(pref, schafPref, reroPref);
    // Each call is a pairing of its own: no Stock or Bock games carried over
    // from the users of the last one.
    if (gSimuSchafModul != nullptr && gSimuSchafModul->Ai() != nullptr) {
      gSimuSchafModul->Ai()->stockCount = 0;
      gSimuSchafModul->bockGamesLeft = 0;
    }
    if (!SimulateSchafGame(gSimuSchafModul, style0, style1, style2, style3, games, sums, poll)) return false;
  } else {
    if (gameKind != 1) return false;
    if (gSimuReroModul == nullptr) gSimuReroModul = NewDoppelModul(pref, reroPref);
    if (!SimulateReroGame(gSimuReroModul, style0, style1, style2, style3, games, sums, poll)) return false;
  }
  for (int s = 0; s < 4; ++s) {
    // The four-player games have one total per seat, so both lists grow by the same amount.
    sums1[s] += sums[s];
    sums2[s] += sums[s];
  }
  return true;
}

bool Game4ServerCl::BeginSimuPaarung(int16_t row, SimuPaarung* p) {
  if (gameKind == 0) return SkatServerCl::BeginSimuPaarung(row, p);
  if ((gameKind != 1 && gameKind != 2) || row < 0 || row >= PaarungCount(schedule)) return false;
  *p = SimuPaarung();
  // Resetting comes first, so games and sums start at zero and both module pointers at null;
  // StepSimuPaarung and EndSimuPaarung tell the game by which module is set.
  p->row = row;
  const OnePaarungResult* r = PaarungRow(schedule, row);
  for (int s = 0; s < 4; ++s) {
    p->keys[s] = r->userKey[s];
    const OneUserRec* u = p->keys[s] >= 0 ? User(p->keys[s]) : nullptr;
    // An empty seat (negative key) or an unknown user plays with style 1.
    p->styles[s] = u != nullptr ? u->style : 1;
  }
  // The seed is taken from the server's stream, outside the pairing's own; the shift binds before
  // the xor.
  p->randomState = static_cast<uint32_t>(Random()) << 15 ^ static_cast<uint32_t>(Random());
  if (gameKind == 2) {
    // The module is built on the pairing's stream, so random numbers drawn while setting it up
    // don't shift the server's.
    WithOwnRandom(p->randomState, [&] { p->modulSchaf = NewSchafModul(pref, schafPref, reroPref); });
    return p->modulSchaf != nullptr;
  }
  WithOwnRandom(p->randomState, [&] { p->modul4 = NewDoppelModul(pref, reroPref); });
  return p->modul4 != nullptr;
}

// Returns true once the pairing has nothing left to play, which includes a pairing without a
// module. With gamesPerPaarung 36 a league pairing takes 36 steps and a cup pairing one.
bool Game4ServerCl::StepSimuPaarung(SimuPaarung* p) {
  if (gameKind == 0) return SkatServerCl::StepSimuPaarung(p);
  if (p->modul4 == nullptr && p->modulSchaf == nullptr) return true;
  // A setting of 0 or less still plays one game.
  const int32_t target = gamesPerPaarung > 0 ? gamesPerPaarung : 1;
  if (p->games >= target) return true;
  // League: one game a step; cup: the whole pairing at once.
  const int32_t games = serverMode == kServerPokal ? target - p->games : 1;
  WithOwnRandom(p->randomState, [&] {
    if (p->modulSchaf != nullptr)
      SimulateSchafGame(p->modulSchaf, p->styles[0], p->styles[1], p->styles[2], p->styles[3], games, p->sums1,
                        true);
    else
      SimulateReroGame(p->modul4, p->styles[0], p->styles[1], p->styles[2], p->styles[3], games, p->sums1, true);
  });
  p->games += games;
  return p->games >= target;
}

void Game4ServerCl::EndSimuPaarung(SimuPaarung* p) {
  if (gameKind == 0) {
    SkatServerCl::EndSimuPaarung(p);
    return;
  }
  // The modules go before the row is checked, so they are released even if the row is no longer in
  // the schedule.
  FreeDoppelModul(p->modul4);
  p->modul4 = nullptr;
  FreeSchafModul(p->modulSchaf);
  p->modulSchaf = nullptr;
  if (p->row < 0 || p->row >= PaarungCount(schedule)) return;
  // The result record: count 0, the four totals, zeroed counters.
  One4erResultHeader head{};
  for (int s = 0; s < 4; ++s) head.sum[s] = p->sums1[s];
  static_assert(sizeof head == kSimu4ResultSize, "a four-player result record is the list's header");
  // Add4ActPaarung resumes a row only from a record with a count of at least 1, so this one isn't
  // taken for a part-played list.
  SetRowResultBytes(kScheduleRows, p->row, reinterpret_cast<const char*>(&head), kSimu4ResultSize);
  int16_t places[4] = {};
  GetPaarPoint(head.sum, places);
  OnePaarungResult* r = PaarungRow(schedule, p->row);
  r->flags = static_cast<uint8_t>(r->flags | kPaarFinished);
  for (int s = 0; s < 4; ++s) r->placePoints[s] = r->placeLeistung[s] = static_cast<uint8_t>(places[s]);
  // Only a league has a table to book into; a cup pairing is recorded in its schedule row alone.
  if (serverMode == kServerLiga) {
    for (int s = 0; s < 4; ++s) AddToTabelle(p->keys[s], places[s], places[s], head.sum[s], head.sum[s]);
    SortTabelle();
  }
  tablesChanged = 1;
  // Called last, when the row's result, flags and places are in place for the hook to read.
  if (simuPaarungHook != nullptr) simuPaarungHook(simuPaarungHookCtx, p->row);
}

void Game4ServerCl::Free() {
  FreeDoppelModul(gSimuReroModul);
  // Cleared so that a later SimulateGame builds a new module instead of using the freed one.
  gSimuReroModul = nullptr;
  FreeSchafModul(gSimuSchafModul);
  gSimuSchafModul = nullptr;
  SkatServerView::Free();
}
