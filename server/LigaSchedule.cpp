/*
 * Works out which groups of three or four out of n users meet on which match day, so that every
 * group plays once, and keeps the league table that adds up the results. BuildLigaVerteilung finds
 * the groups with the Flow class; GenerateLigaSchedule copies them into a schedule handle, while
 * PaarResourceBytes turns them into bytes that ReadPaarVerteilung can check and load into the same
 * rows. Schedule and table share one layout: a head of kTableHead bytes that begins with a 16-bit
 * row count, then rows of fixed size. NewPaarungResult or NewLigaTabelle must make the handle
 * first, since the other functions only fill rows that exist.
 */
#include "server/LigaSchedule.h"

#include <algorithm>
#include <cstring>
#include <map>

#include "platform/MACDEFPC.h"

namespace {

// Binomial coefficient, 0 when k lies outside 0..n. After step i the value of r is C(n - k + i,
// i), so each division is exact: C(7, 3) runs through 5, 15 and 35.
int64_t Binom(int64_t n, int64_t k) {
  if (k < 0 || n < 0 || k > n) return 0;
  int64_t r = 1;
  for (int64_t i = 1; i <= k; ++i) r = r * (n - k + i) / i;
  return r;
}

// A small max-flow (Dinic) for the match-day construction.
class Flow {
 public:
  explicit Flow(int nodes) : head_(static_cast<size_t>(nodes), -1), level_(head_.size()), it_(head_.size()) {}
  // Edges are stored in pairs, the forward one at an even index and its reverse with capacity 0
  // right after it, so e ^ 1 gives the partner. Push and Sent depend on that. The edges of a node
  // form a list through `next` that starts in head_ and ends with -1.
  int Add(int from, int to, int32_t cap) {
    edges_.push_back({to, head_[static_cast<size_t>(from)], cap});
    head_[static_cast<size_t>(from)] = static_cast<int>(edges_.size()) - 1;
    edges_.push_back({from, head_[static_cast<size_t>(to)], 0});
    head_[static_cast<size_t>(to)] = static_cast<int>(edges_.size()) - 1;
    return static_cast<int>(edges_.size()) - 2;
  }
  int64_t Run(int s, int t) {
    int64_t total = 0;
    while (Levels(s, t)) {
      // The cursors start again in each round, because an edge that was useless under the old
      // levels may lead forward under the new ones.
      for (size_t i = 0; i < head_.size(); ++i) it_[i] = head_[i];
      int32_t f;
      while ((f = Push(s, t, INT32_MAX)) > 0) total += f;
    }
    return total;
  }
  // The flow sent over edge `e` (as returned by Add).
  int32_t Sent(int e) const { return edges_[static_cast<size_t>(e) ^ 1u].cap; }

 private:
  struct Edge {
    int to;
    int next;
    int32_t cap;
  };
  // Breadth-first search over edges that still have capacity; a level is the distance from s, -1
  // for a node not reached. False means that no augmenting path is left and the flow is maximal.
  bool Levels(int s, int t) {
    std::fill(level_.begin(), level_.end(), -1);
    std::vector<int> queue{s};
    level_[static_cast<size_t>(s)] = 0;
    for (size_t q = 0; q < queue.size(); ++q) {
      int v = queue[q];
      for (int e = head_[static_cast<size_t>(v)]; e >= 0; e = edges_[static_cast<size_t>(e)].next) {
        const Edge& ed = edges_[static_cast<size_t>(e)];
        if (ed.cap > 0 && level_[static_cast<size_t>(ed.to)] < 0) {
          level_[static_cast<size_t>(ed.to)] = level_[static_cast<size_t>(v)] + 1;
          queue.push_back(ed.to);
        }
      }
    }
    return level_[static_cast<size_t>(t)] >= 0;
  }
  int32_t Push(int v, int t, int32_t f) {
    if (v == t) return f;
    // The cursor is taken by reference, so edges found exhausted are not tried again in this
    // round. On success it stays where it is, since the edge may have capacity left for the next
    // push.
    for (int& e = it_[static_cast<size_t>(v)]; e >= 0; e = edges_[static_cast<size_t>(e)].next) {
      Edge& ed = edges_[static_cast<size_t>(e)];
      // Going only one level up keeps the path shortest and rules out cycles, which bounds the
      // recursion by the number of nodes.
      if (ed.cap <= 0 || level_[static_cast<size_t>(ed.to)] != level_[static_cast<size_t>(v)] + 1) continue;
      int32_t got = Push(ed.to, t, std::min(f, ed.cap));
      if (got > 0) {
        ed.cap -= got;
        // What the reverse edge gains lets a later path take this flow back; it is also the amount
        // that Sent reports.
        edges_[static_cast<size_t>(e) ^ 1u].cap += got;
        return got;
      }
    }
    return 0;
  }
  std::vector<Edge> edges_;
  std::vector<int> head_;
  std::vector<int> level_;
  std::vector<int> it_;
};

int Bits(uint64_t m) {
  int c = 0;
  for (; m != 0; m &= m - 1) ++c;
  return c;
}

int16_t Word(const char* h, int32_t at) {
  int16_t v;
  std::memcpy(&v, h + at, 2);
  return v;
}

}  // namespace

// The sum of the triangular numbers is C(n, 3), the number of groups of three: n = 6 gives 1 + 3 +
// 6 + 10 = 20.
int16_t CountLigaPaare(int32_t n) {
  int32_t sum = 0;
  for (int32_t i = 1; i <= n - 2; ++i) sum += i * (i + 1) / 2;
  return static_cast<int16_t>(sum);
}

// Counts full match days only; groups left over are not a round here. For n = 7 there are 35
// groups at 2 a day, so 17 rounds, and one group remains. `pairings` is filled even when n is too
// small for a round.
int16_t CountLigaRunden(int32_t n, int16_t* pairings) {
  int16_t rows = CountLigaPaare(n);
  if (pairings != nullptr) *pairings = rows;
  if (n <= 2) return 0;
  return static_cast<int16_t>(rows / (n / 3));
}

int32_t Count4PersLigaPaare(int32_t n) { return static_cast<int32_t>(Binom(n, 4)); }

int16_t Count4PersLigaRunden(int32_t n, int32_t* pairings) {
  int32_t rows = Count4PersLigaPaare(n);
  if (pairings != nullptr) *pairings = rows;
  if (n < 4) return 0;
  return static_cast<int16_t>(rows / (n / 4));
}

// Gives 2 to the highest total, 1 to the middle one and 0 to the lowest. On a tie the later seat
// gets more, so the three values are always a permutation of 0, 1, 2: totals 10, 10, 10 yield 0,
// 1, 2.
void GetGamePoint(int32_t t0, int32_t t1, int32_t t2, int16_t places[3]) {
  if (t1 < t0) {
    if (t2 < t0) {
      places[0] = 2;
      places[1] = t2 < t1 ? 1 : 0;
      places[2] = t2 < t1 ? 0 : 1;
    } else {
      places[2] = 2;
      places[0] = 1;
      places[1] = 0;
    }
  } else if (t2 < t1) {
    places[1] = 2;
    places[2] = t0 <= t2 ? 1 : 0;
    places[0] = t0 <= t2 ? 0 : 1;
  } else {
    places[2] = 2;
    places[1] = 1;
    places[0] = 0;
  }
}

// Returns the groups by match day, or an empty list for a p other than 3 or 4 or an n outside
// p..64; a user set is one 64-bit mask. For n = 7 and p = 3 there are 35 groups, 2 a day: 17 full
// days and an 18th with the single group left over.
std::vector<LigaGroup> BuildLigaVerteilung(int32_t n, int32_t p) {
  std::vector<LigaGroup> out;
  if ((p != 3 && p != 4) || n < p || n > 64) return out;
  const int64_t total = Binom(n, p);
  const int32_t perDay = n / p;
  const int64_t fullDays = total / perDay;
  const int64_t rest = total % perDay;
  const int32_t days = static_cast<int32_t>(fullDays + (rest > 0 ? 1 : 0));
  // Every day holds its number of blocks (subsets of the users placed so
  // far); the users are placed one by one. After placing i users each subset
  // S of them stands in exactly C(n - i, p - |S|) blocks, and each day still
  // has room for the users to come. Placing the next user is a flow problem
  // (each day gives the user to one of its blocks or to none); a fractional
  // solution always exists, so an integral one does too (Baranyai).
  std::vector<std::vector<uint64_t>> blocks(static_cast<size_t>(days));
  // Blocks start as empty sets. The short day, if there is one, has the last index and holds
  // `rest` blocks.
  for (int32_t d = 0; d < days; ++d)
    blocks[static_cast<size_t>(d)].assign(static_cast<size_t>(d < fullDays ? perDay : rest), 0);
  for (int32_t i = 0; i < n; ++i) {
    const int32_t remaining = n - i;
    // Equal partial blocks form one class, whatever day they are on, because the flow only has to
    // count how many of them get the user. Full blocks are left out.
    std::map<uint64_t, int> classIndex;
    std::vector<uint64_t> classes;
    for (const auto& day : blocks)
      for (uint64_t b : day)
        if (Bits(b) < p && classIndex.emplace(b, static_cast<int>(classes.size())).second) classes.push_back(b);
    const int source = 0;
    const int firstDay = 1;
    const int firstClass = firstDay + days;
    const int none = firstClass + static_cast<int>(classes.size());
    const int sink = none + 1;
    Flow flow(sink + 1);
    int64_t needSum = 0;
    for (size_t c = 0; c < classes.size(); ++c) {
      // Of the groups a partial block still has to grow into, this many contain the current user.
      // For the first of 7 users and p = 3, the empty block needs C(6, 2) = 15.
      int64_t need = Binom(remaining - 1, p - Bits(classes[c]) - 1);
      needSum += need;
      flow.Add(firstClass + static_cast<int>(c), sink, static_cast<int32_t>(need));
    }
    // Days on which the user sits out. The capacities into the sink now add up to `days`, so a
    // flow of that size fills each class exactly to its need; in the example 18 - 15 = 3 days are
    // free.
    flow.Add(none, sink, static_cast<int32_t>(days - needSum));
    std::vector<std::vector<std::pair<uint64_t, int>>> dayEdges(static_cast<size_t>(days));
    for (int32_t d = 0; d < days; ++d) {
      const auto& day = blocks[static_cast<size_t>(d)];
      flow.Add(source, firstDay + d, 1);
      // Blocks of one day never share a user, so only the empty block can occur several times; its
      // edge gets that count as capacity.
      std::map<uint64_t, int32_t> mult;
      int32_t room = 0;
      for (uint64_t b : day) {
        room += p - Bits(b);
        if (Bits(b) < p) ++mult[b];
      }
      for (const auto& [b, count] : mult)
        dayEdges[static_cast<size_t>(d)].push_back({b, flow.Add(firstDay + d, firstClass + classIndex[b], count)});
      // A day whose room equals the users still to come must take this one.
      flow.Add(firstDay + d, none, room < remaining ? 1 : 0);
    }
    // Anything less than one unit per day would break the subset counts for the users still to
    // come, so the construction gives up with an empty list.
    if (flow.Run(source, sink) != days) return {};
    const uint64_t user = uint64_t{1} << i;
    for (int32_t d = 0; d < days; ++d) {
      for (const auto& [b, e] : dayEdges[static_cast<size_t>(d)]) {
        if (flow.Sent(e) == 0) continue;
        auto& day = blocks[static_cast<size_t>(d)];
        *std::find(day.begin(), day.end(), b) |= user;
        // A day receives one unit from the source, so at most one of its blocks takes the user.
        break;
      }
    }
  }
  // Day 0 (the groups left over) first, then days 1 .. fullDays.
  auto emit = [&](int32_t d, int16_t spieltag) {
    std::vector<uint64_t> day = blocks[static_cast<size_t>(d)];
    std::sort(day.begin(), day.end(), [](uint64_t a, uint64_t b) {
      // Lowest users first: compare the sets as ascending user lists.
      uint64_t x = a ^ b;
      // The lowest bit in which the two sets differ; the set that owns it has the smaller user at
      // the first difference and sorts first. Equal sets give 0 and thus false, as std::sort
      // requires.
      uint64_t low = x & (~x + 1);
      return (a & low) != 0;
    });
    for (uint64_t b : day) {
      LigaGroup g{spieltag, {0, 0, 0, 0}};
      int s = 0;
      for (int32_t u = 0; u < n; ++u)
        if (b & (uint64_t{1} << u)) g.users[s++] = static_cast<uint8_t>(u);
      out.push_back(g);
    }
  };
  if (rest > 0) emit(days - 1, 0);
  for (int32_t d = 0; d < fullDays; ++d) emit(d, static_cast<int16_t>(d + 1));
  return out;
}

// Writes 16-bit values low byte first, whatever the machine's byte order. The group count in the
// head is capped at 0xFFFF.
std::vector<unsigned char> PaarResourceBytes(const std::vector<LigaGroup>& groups, int32_t n, int32_t p) {
  std::vector<unsigned char> out(static_cast<size_t>(kPaarHeaderSize), 0);
  auto put16 = [&out](size_t at, int32_t v) {
    out[at] = static_cast<unsigned char>(v & 0xFF);
    out[at + 1] = static_cast<unsigned char>((v >> 8) & 0xFF);
  };
  put16(0, n);
  put16(2, p);
  put16(4, static_cast<int32_t>(std::min<size_t>(groups.size(), 0xFFFF)));
  for (const LigaGroup& g : groups) {
    out.push_back(static_cast<unsigned char>(g.spieltag & 0xFF));
    out.push_back(static_cast<unsigned char>((g.spieltag >> 8) & 0xFF));
    for (uint8_t u : g.users) out.push_back(u);
  }
  return out;
}

// Checks all entries before the first row is written, so the schedule is unchanged when this
// returns false. Its row count must already equal C(n, p).
bool ReadPaarVerteilung(const unsigned char* data, uint32_t size, int32_t n, int32_t p, int32_t days,
                        char* schedule) {
  if (data == nullptr || schedule == nullptr || (p != 3 && p != 4) || n < p || n > 64) return false;
  const int64_t rows = Binom(n, p);
  if (rows != PaarungCount(schedule)) return false;
  if (size != static_cast<uint64_t>(kPaarHeaderSize + kPaarEntrySize * rows)) return false;
  // Every entry: a match day in range, p distinct users below n; every group
  // once; no user twice on a match day.
  std::vector<uint8_t> seenGroup(static_cast<size_t>(rows), 0);
  std::vector<uint64_t> busy(static_cast<size_t>(days) + 1, 0);
  std::vector<uint16_t> day0Users;
  for (int64_t r = 0; r < rows; ++r) {
    const unsigned char* e = data + kPaarHeaderSize + kPaarEntrySize * r;
    const int32_t day = static_cast<int16_t>(e[0] | e[1] << 8);
    if (day < 0 || day > days) return false;
    uint8_t u[4];
    for (int s = 0; s < p; ++s) {
      u[s] = e[2 + s];
      if (u[s] >= n) return false;
    }
    std::sort(u, u + p);
    for (int s = 1; s < p; ++s)
      if (u[s] == u[s - 1]) return false;
    // The group's place in the colexicographic order of all groups.
    int64_t rank = 0;
    // Needs the users in ascending order. With n = 7 and p = 3, {0, 1, 2} has rank 0 and {4, 5, 6}
    // has 4 + 10 + 20 = 34, the last of 35. With C(n, p) entries and no rank twice, no group can
    // be missing.
    for (int s = 0; s < p; ++s) rank += Binom(u[s], s + 1);
    if (seenGroup[static_cast<size_t>(rank)]++) return false;
    // Day 0 holds the groups left over and is exempt from the test for users who sit twice.
    if (day > 0 && n <= 64) {
      uint64_t mask = 0;
      for (int s = 0; s < p; ++s) mask |= uint64_t{1} << u[s];
      if (busy[static_cast<size_t>(day)] & mask) return false;
      busy[static_cast<size_t>(day)] |= mask;
    }
  }
  for (int64_t r = 0; r < rows; ++r) {
    const unsigned char* e = data + kPaarHeaderSize + kPaarEntrySize * r;
    OnePaarungResult* row = PaarungRow(schedule, static_cast<int32_t>(r));
    row->spieltag = static_cast<int16_t>(e[0] | e[1] << 8);
    // The users are stored in the order of the data, not in the sorted order used for checking; -1
    // marks the unused fourth seat when p is 3.
    for (int s = 0; s < 4; ++s) row->userKey[s] = s < p ? e[2 + s] : -1;
  }
  return true;
}

// Writes no more rows than the handle has; if no groups could be built, the schedule stays as it
// was. User numbers 0 to n - 1 serve as keys.
void GenerateLigaSchedule(char* schedule, int32_t n, int32_t p) {
  std::vector<LigaGroup> groups = BuildLigaVerteilung(n, p);
  const int32_t rows = std::min<int32_t>(PaarungCount(schedule), static_cast<int32_t>(groups.size()));
  for (int32_t r = 0; r < rows; ++r) {
    OnePaarungResult* row = PaarungRow(schedule, r);
    row->spieltag = groups[static_cast<size_t>(r)].spieltag;
    for (int s = 0; s < 4; ++s) row->userKey[s] = s < p ? groups[static_cast<size_t>(r)].users[s] : -1;
  }
}

// The row limit comes from the signed 16-bit count in the head. Rows start zeroed with all four
// keys at -1, because 0 is a valid user key.
char* NewPaarungResult(int32_t rows) {
  if (rows < 0 || rows > 0x7FFF) return nullptr;
  char* h = NewHandle(kTableHead + rows * static_cast<int32_t>(sizeof(OnePaarungResult)));
  if (h == nullptr) return nullptr;
  std::memset(h, 0, static_cast<size_t>(kTableHead + rows * static_cast<int32_t>(sizeof(OnePaarungResult))));
  const int16_t count = static_cast<int16_t>(rows);
  std::memcpy(h, &count, 2);
  for (int32_t r = 0; r < rows; ++r) {
    OnePaarungResult* row = PaarungRow(h, r);
    for (int s = 0; s < 4; ++s) row->userKey[s] = -1;
  }
  return h;
}

// The stored count is limited to the rows that fit the handle's real size, and a negative one
// counts as 0, so loops over this count stay inside the memory.
int16_t PaarungCount(const char* schedule) {
  if (schedule == nullptr || GetHandleSize(schedule) < kTableHead) return 0;
  const int32_t fit = (GetHandleSize(schedule) - kTableHead) / static_cast<int32_t>(sizeof(OnePaarungResult));
  return static_cast<int16_t>(std::min<int32_t>(std::max<int16_t>(Word(schedule, 0), 0), fit));
}

// Does no range check: `row` must be below PaarungCount. The pointer leads into the handle's
// memory and must not be kept across a resize.
OnePaarungResult* PaarungRow(char* schedule, int32_t row) {
  return reinterpret_cast<OnePaarungResult*>(schedule + kTableHead + row * sizeof(OnePaarungResult));
}
const OnePaarungResult* PaarungRow(const char* schedule, int32_t row) {
  return reinterpret_cast<const OnePaarungResult*>(schedule + kTableHead + row * sizeof(OnePaarungResult));
}

// At most 255 rows, as rank and userKey are stored as single bytes. Everyone starts with rank 1
// until the first sort.
char* NewLigaTabelle(int32_t n) {
  if (n < 0 || n > 255) return nullptr;
  char* h = NewHandle(kTableHead + n * static_cast<int32_t>(sizeof(LigaTabelleZeile)));
  if (h == nullptr) return nullptr;
  std::memset(h, 0, static_cast<size_t>(kTableHead + n * static_cast<int32_t>(sizeof(LigaTabelleZeile))));
  const int16_t count = static_cast<int16_t>(n);
  std::memcpy(h, &count, 2);
  for (int32_t i = 0; i < n; ++i) {
    LigaTabelleRow(h, i)->rank = 1;
    LigaTabelleRow(h, i)->userKey = static_cast<uint8_t>(i);
  }
  return h;
}

int16_t LigaTabelleCount(const char* ligaTab) {
  if (ligaTab == nullptr || GetHandleSize(ligaTab) < kTableHead) return 0;
  const int32_t fit = (GetHandleSize(ligaTab) - kTableHead) / static_cast<int32_t>(sizeof(LigaTabelleZeile));
  return static_cast<int16_t>(std::min<int32_t>(std::max<int16_t>(Word(ligaTab, 0), 0), fit));
}

LigaTabelleZeile* LigaTabelleRow(char* ligaTab, int32_t row) {
  return reinterpret_cast<LigaTabelleZeile*>(ligaTab + kTableHead + row * sizeof(LigaTabelleZeile));
}

// Looks the row up by key, since sorting moves the rows and their position says nothing about the
// user. An unknown key changes nothing.
void AddToLigaTabelle(char* ligaTab, int16_t key, int16_t p1, int16_t p2, int32_t s1, int32_t s2) {
  for (int16_t i = 0; i < LigaTabelleCount(ligaTab); ++i) {
    LigaTabelleZeile* z = LigaTabelleRow(ligaTab, i);
    if (z->userKey != key) continue;
    z->games = static_cast<int16_t>(z->games + 1);
    z->tabPoints = static_cast<int16_t>(z->tabPoints + p1);
    z->tabLeistung = static_cast<int16_t>(z->tabLeistung + p2);
    z->sumPoints += s1;
    z->sumLeistung += s2;
    return;
  }
}

// Orders by the table value first and by the sum on a tie, using the Leistung pair when `ratingOn`
// is set. Rows equal in both keep their previous order, yet still get different ranks, as the rank
// is simply the position from 1.
void SortLigaTabelle(char* ligaTab, bool ratingOn) {
  const int16_t count = LigaTabelleCount(ligaTab);
  if (count == 0) return;
  LigaTabelleZeile* first = LigaTabelleRow(ligaTab, 0);
  std::stable_sort(first, first + count, [ratingOn](const LigaTabelleZeile& a, const LigaTabelleZeile& b) {
    if (ratingOn) {
      if (a.tabLeistung != b.tabLeistung) return a.tabLeistung > b.tabLeistung;
      return a.sumLeistung > b.sumLeistung;
    }
    if (a.tabPoints != b.tabPoints) return a.tabPoints > b.tabPoints;
    return a.sumPoints > b.sumPoints;
  });
  for (int16_t i = 0; i < count; ++i) first[i].rank = static_cast<uint8_t>(i + 1);
}
