// The cup: the draw of a main round, the consolation round and the next main
// round. A round's tables are rows of the schedule; the winners of a round
// (place 2) go into the draw pool for the next.
#include "server/PokalDraw.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "server/LigaSchedule.h"
#include "server/SimuPaarung.h"
#include "server/SkatServer.h"
#include "skat/base/SkatDisplayPref.h"

namespace {

int16_t PoolCount(const char* pool) {
  if (pool == nullptr || GetHandleSize(pool) < kPoolHead) return 0;
  int16_t count;
  std::memcpy(&count, pool, 2);
  const int32_t fit = (GetHandleSize(pool) - kPoolHead) / 2;
  return static_cast<int16_t>(std::clamp<int32_t>(count, 0, fit));
}
void SetPoolCount(char* pool, int16_t count) { std::memcpy(pool, &count, 2); }
int16_t* PoolKeys(char* pool) { return reinterpret_cast<int16_t*>(pool + kPoolHead); }

// A random position below `count`.
int32_t DrawPosition(int32_t count) { return (static_cast<int32_t>(Random()) & 0xFFFFFF) % count; }

bool RatingOn(const SkatDisplayPref* pref) { return pref != nullptr && pref->withLeistung != 0; }

}  // namespace

int16_t SkatServerCl::GetNextUser(int16_t* pool, int32_t count) {
  if (pool == nullptr || count <= 0) return -1;
  // Probe from a random place on; an exhausted pool answers -1 instead of
  // probing for ever.
  int32_t r = DrawPosition(count);
  for (int32_t probes = 0; probes < count; ++probes) {
    if (pool[r] != -1) {
      int16_t key = pool[r];
      pool[r] = -1;
      return key;
    }
    r = r + 1 == count ? 0 : r + 1;
  }
  return -1;
}

namespace {

// One random candidate's key (the draw of GetNextUser over the pairs).
int16_t GetNextHoffUser(OneForSort* candidates, int32_t count) {
  if (candidates == nullptr || count <= 0) return -1;
  int32_t r = DrawPosition(count);
  for (int32_t probes = 0; probes < count; ++probes) {
    if (candidates[r].userKey != -1) {
      int16_t key = candidates[r].userKey;
      candidates[r].userKey = -1;
      return key;
    }
    r = r + 1 == count ? 0 : r + 1;
  }
  return -1;
}

}  // namespace

void SkatServerCl::NewPokalStruct() {
  hoffnungsLauf = 0;
  if (pokalPool == nullptr) {
    pokalPool = NewHandle(kPoolHead);
    if (pokalPool == nullptr) return;
    SetPoolCount(pokalPool, 0);
  }
  const int32_t n = countUser;
  const int32_t p = playersPerTable;
  // A field that does not halve down to one final table is not drawn: the
  // cup has no schedule (the dialogs and the preference reader keep such a
  // size from being chosen).
  if (PoolCount(pokalPool) == 0 && !IsCupFieldSize(n, p)) {
    if (schedule != nullptr) DisposeHandle(schedule);
    schedule = nullptr;
    ReleaseRowResults(kScheduleRows);
    paarungenProTag = countPaarungen = 0;
    return;
  }
  // The pool of this round: the winners of the last one, or every user.
  std::vector<int16_t> pool;
  if (PoolCount(pokalPool) == 0) {
    for (int32_t k = 0; k < n; ++k) pool.push_back(static_cast<int16_t>(k));
  } else {
    // Keys drawn already (-1) or not filled in are no players.
    for (int16_t i = 0; i < std::min<int32_t>(PoolCount(pokalPool), n); ++i)
      if (PoolKeys(pokalPool)[i] >= 0) pool.push_back(PoolKeys(pokalPool)[i]);
  }
  // Only as many tables as the pool can seat.
  const int32_t tables = static_cast<int32_t>(std::min<size_t>(static_cast<size_t>(std::max(n, 0)), pool.size())) / p;
  char* rows = NewPaarungResult(tables);
  if (rows == nullptr) return;
  paarungenProTag = countPaarungen = static_cast<int16_t>(tables);
  if (schedule != nullptr) DisposeHandle(schedule);
  ReleaseRowResults(kScheduleRows);
  for (int32_t t = 0; t < tables; ++t) {
    OnePaarungResult* row = PaarungRow(rows, t);
    for (int32_t s = 0; s < p; ++s)
      row->userKey[s] = GetNextUser(pool.data(), static_cast<int32_t>(pool.size()));
  }
  schedule = rows;
  char* h = SetHandleSize(pokalPool, kPoolHead);
  if (h != nullptr) pokalPool = h;
  SetPoolCount(pokalPool, 0);
}

namespace {

// A seat's total in the chosen measure from a row's result record: the score
// sheet's point totals (bytes 4, 8, 12) or performance ratings (bytes 28, 32,
// 36); a four-player result list's totals (bytes 4 .. 16) for both.
int32_t SeatScore(const char* record, int32_t size, int32_t seat, int32_t players, bool rating) {
  const int32_t at = (players == 3 && rating ? 28 : 4) + 4 * seat;
  if (record == nullptr || at + 4 > size) return 0;
  int32_t v;
  std::memcpy(&v, record + at, 4);
  return v;
}

}  // namespace

bool SkatServerCl::BeginPokalHoffnung() {
  if (schedule == nullptr) return false;
  const int32_t p = playersPerTable;
  const bool rating = RatingOn(pref);
  const int32_t played = PaarungCount(schedule);
  // The pool takes the winners (the highest place) and, later, those who go
  // through from the consolation round: the winner of each of its tables at
  // three seats, the two best at four seats (so that every round halves the
  // field).
  const int32_t consolationSeats = played + (played / 2) * (p - 2);
  if (pokalPool == nullptr) {
    pokalPool = NewHandle(kPoolHead);
    if (pokalPool == nullptr) return false;
  }
  char* h = SetHandleSize(pokalPool, kPoolHead + 2 * consolationSeats);
  if (h == nullptr) return false;
  pokalPool = h;
  std::fill(PoolKeys(pokalPool), PoolKeys(pokalPool) + consolationSeats, static_cast<int16_t>(-1));
  SetPoolCount(pokalPool, static_cast<int16_t>(consolationSeats));
  // Winners into the pool, seconds to the candidates, the rest to the thirds.
  std::vector<OneForSort> seconds;
  std::vector<OneForSort> thirds;
  int32_t winners = 0;
  for (int16_t r = 0; r < played; ++r) {
    const OnePaarungResult* row = PaarungRow(schedule, r);
    for (int32_t s = 0; s < p; ++s) {
      const uint8_t place = rating ? row->placeLeistung[s] : row->placePoints[s];
      OneForSort pair{row->userKey[s],
                      SeatScore(RowResult(kScheduleRows, r), RowResultSize(kScheduleRows, r), s, p, rating)};
      if (place == p - 1) {
        if (winners < consolationSeats) PoolKeys(pokalPool)[winners++] = row->userKey[s];
      } else if (place == p - 2) {
        seconds.push_back(pair);
      } else {
        thirds.push_back(pair);
      }
    }
  }
  // The best of the rest (by score; equal scores keep the schedule's order)
  // fill the tables of the consolation round behind the seconds.
  std::stable_sort(thirds.begin(), thirds.end(),
                   [](const OneForSort& a, const OneForSort& b) { return a.score > b.score; });
  std::vector<OneForSort> candidates = seconds;
  const int32_t restSeats = (played / 2) * p - static_cast<int32_t>(seconds.size());
  for (int32_t i = 0; i < restSeats && i < static_cast<int32_t>(thirds.size()); ++i)
    candidates.push_back(thirds[static_cast<size_t>(i)]);

  const int32_t tables = played / 2;
  char* rows = NewPaarungResult(tables);
  if (rows == nullptr) return false;
  bool humanPlays = false;
  for (int32_t t = 0; t < tables; ++t) {
    OnePaarungResult* row = PaarungRow(rows, t);
    for (int32_t s = 0; s < p; ++s) {
      row->userKey[s] = GetNextHoffUser(candidates.data(), static_cast<int32_t>(candidates.size()));
      if (IsUserKeyHuman(row->userKey[s]))
        humanPlays = true;
      else
        row->flags = static_cast<uint8_t>(row->flags | PaarComputerFlag(s));
    }
  }
  // The main round stays as hauptRunde (the match-day change keeps it there),
  // its result records with it.
  if (hauptRunde != schedule && hauptRunde != nullptr) DisposeHandle(hauptRunde);
  hauptRunde = schedule;
  hauptRundeResults = std::move(scheduleResults);
  scheduleResults.clear();
  schedule = rows;
  paarungenProTag = countPaarungen = static_cast<int16_t>(tables);
  return humanPlays;
}

void SkatServerCl::BeginPokalRunde() {
  if (schedule == nullptr || pokalPool == nullptr) return;
  const bool rating = RatingOn(pref);
  // The consolation winners go behind the main round's winners (one per
  // table of the main round): places 2 and up (the winner at three seats,
  // the two best at four).
  const int32_t p = playersPerTable;
  int32_t at = hauptRunde != nullptr ? PaarungCount(hauptRunde) : 2 * countPaarungen;
  const int32_t size = PoolCount(pokalPool);
  for (int16_t r = 0; r < PaarungCount(schedule); ++r) {
    const OnePaarungResult* row = PaarungRow(schedule, r);
    for (int32_t s = 0; s < p; ++s) {
      const uint8_t place = rating ? row->placeLeistung[s] : row->placePoints[s];
      if (place >= 2 && at < size) PoolKeys(pokalPool)[at++] = row->userKey[s];
    }
  }
  SetPoolCount(pokalPool, static_cast<int16_t>(at));
  if (hauptRunde != nullptr) DisposeHandle(hauptRunde);
  hauptRunde = nullptr;
  ReleaseRowResults(kHauptRundeRows);
  // The next round has the players drawn into the pool (half the field).
  countUser = at;
  hoffnungsLauf = 0;
  NewPokalStruct();
}

namespace {

OnePokalRundeHead PokalHead(const char* table) {
  OnePokalRundeHead head;
  std::memcpy(&head, table, sizeof head);
  return head;
}

}  // namespace

void SkatServerCl::ClientGetPokalTab(int16_t, char** table, int16_t limit) {
  *table = nullptr;
  const int16_t capacity = static_cast<int16_t>(2 * std::max<int16_t>(HumanCount(), limit));
  const int32_t bytes = static_cast<int32_t>(sizeof(OnePokalRundeHead)) + capacity * static_cast<int32_t>(sizeof(OnePokalMatch));
  if (pokalCache == nullptr || GetHandleSize(pokalCache) < static_cast<int32_t>(sizeof(OnePokalRundeHead)) ||
      PokalHead(pokalCache).capacity != capacity) {
    if (pokalCache != nullptr) DisposeHandle(pokalCache);
    pokalCache = NewHandle(bytes);
    if (pokalCache == nullptr) return;
  }
  std::memset(pokalCache, 0, static_cast<size_t>(bytes));
  OnePokalRundeHead head{};
  head.aktSpieltag = aktSpieltag;
  head.countPaarungen = countPaarungen;
  head.countUser = static_cast<int16_t>(countUser);
  head.hoffnungsLauf = static_cast<uint8_t>(hoffnungsLauf);
  head.capacity = capacity;
  std::memcpy(pokalCache, &head, sizeof head);
  if (hoffnungsLauf) TransformPokalTab(pokalCache, kHauptRundeRows, 0, limit, capacity);
  TransformPokalTab(pokalCache, kScheduleRows, hoffnungsLauf ? 1 : 0, limit, capacity);
  *table = pokalCache;
}

void SkatServerCl::TransformPokalTab(char* table, RowTable which, int16_t part, int16_t limit, int16_t capacity) {
  const char* rows = which == kScheduleRows ? schedule : hauptRunde;
  if (table == nullptr || rows == nullptr) return;
  const int32_t p = playersPerTable;
  // Entries of this round part; the computer users' tables stop at `limit`.
  int16_t ofPart = 0;
  for (int pass = 0; pass < 2; ++pass) {
    for (int16_t r = 0; r < PaarungCount(rows); ++r) {
      const OnePaarungResult* row = PaarungRow(rows, r);
      bool human = false;
      for (int32_t s = 0; s < p; ++s) human = human || IsUserKeyHuman(row->userKey[s]);
      if (human != (pass == 0)) continue;
      if (pass == 1 && ofPart >= limit) break;
      OnePokalRundeHead head = PokalHead(table);
      if (head.count >= capacity) {
        ProgError("SpTab 1");
        return;
      }
      OnePokalMatch m{};
      m.pokalState = static_cast<uint8_t>(part);
      const char* record = RowResult(which, r);
      const int32_t size = RowResultSize(which, r);
      for (int32_t s = 0; s < 4; ++s) {
        if (s >= p) {
          m.isComputer[s] = 1;
          continue;
        }
        const int16_t key = row->userKey[s];
        for (int16_t u = 0; u < TotalCount(); ++u)
          if (User(u)->userKey == key) {
            std::memcpy(m.nickname[s], User(u)->nickname, sizeof User(u)->nickname);
            break;
          }
        m.points[s] = SeatScore(record, size, s, p, false);
        m.leistung[s] = SeatScore(record, size, s, p, true);
        m.placePoints[s] = row->placePoints[s];
        m.placeLeistung[s] = row->placeLeistung[s];
        m.isComputer[s] = IsUserKeyHuman(key) ? 0 : 1;
      }
      if (row->flags & kPaarFinished) {
        m.status = 1;
      } else if (which == kScheduleRows) {
        for (int16_t a = 0; a < ActPaarungCount(); ++a)
          if (ActPaarung(a)->scheduleRow == r) m.status = 2;
      }
      std::memcpy(table + sizeof(OnePokalRundeHead) + head.count * sizeof(OnePokalMatch), &m, sizeof m);
      ++head.count;
      if (part == 0) ++head.mainCount;
      std::memcpy(table, &head, sizeof head);
      ++ofPart;
    }
  }
}
