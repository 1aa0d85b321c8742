// The Skat game module: the display order of the hands.
#include <cstring>

#include "skat/base/SkatDisplayPref.h"
#include "skat/module/PlayModul.h"

namespace {

// A hand laid out as groups (suit blocks, the Buben); each card knows its group.
struct Layout {
  // card and group run in parallel: swaps and copies move both entries at the same index, and n
  // stays within the ten places.
  SkatKarten card[10];
  int8_t group[10];
  int n = 0;
};

void Reverse(Layout& l) {
  for (int i = 0, j = l.n - 1; i < j; ++i, --j) {
    std::swap(l.card[i], l.card[j]);
    std::swap(l.group[i], l.group[j]);
  }
}

// Reverses the order of the groups, each keeping its inner order; the runs
// at the positions in `fixedRuns` (by run index) keep their places.
void ReverseGroups(Layout& l, bool keepFirstRun, bool keepLastRun, bool keepSecondRun) {
  // A run is a stretch of neighbouring cards with the same group. Only whole runs trade places, so
  // groups 0 0 2 3 3 become 3 3 2 0 0.
  int start[10], len[10], runs = 0;
  for (int i = 0; i < l.n; ++i) {
    if (i == 0 || l.group[i] != l.group[i - 1]) {
      start[runs] = i;
      len[runs] = 0;
      ++runs;
    }
    ++len[runs - 1];
  }
  int order[10];
  for (int r = 0; r < runs; ++r) order[r] = r;
  // lo and hi bound the runs that are swapped. With four runs and only the first kept, order
  // becomes 0 3 2 1; keepSecondRun counts only together with keepFirstRun.
  int lo = 0, hi = runs - 1;
  if (keepFirstRun) ++lo;
  if (keepSecondRun && keepFirstRun) ++lo;
  if (keepLastRun) --hi;
  for (int a = lo, b = hi; a < b; ++a, --b) std::swap(order[a], order[b]);
  Layout out;
  for (int r = 0; r < runs; ++r)
    for (int k = 0; k < len[order[r]]; ++k) {
      out.card[out.n] = l.card[start[order[r]] + k];
      out.group[out.n] = l.group[start[order[r]] + k];
      ++out.n;
    }
  l = out;
}

void Append(Layout& l, SkatKarten c, int g) {
  l.card[l.n] = c;
  l.group[l.n] = static_cast<int8_t>(g);
  ++l.n;
}

}  // namespace

// Sorts by suit block and by card code inside it, so the Buben stay in their suits. Computer seats
// are sorted whatever cardSortOn says.
void PlayModul::DoNullSort(int16_t seat) {
  if (seat < 0 || seat > 2 || pref_ == nullptr) return;
  if (!seatIsComputer[seat] && !pref_->cardSortOn) return;
  SkatKarten* h = deck + 10 * seat;
  int count[4] = {};
  for (int i = 0; i < 10; ++i)
    if (h[i] >= 1 && h[i] <= 32) ++count[CardSuit(h[i])];
  int order[4] = {0, 1, 2, 3};
  // The order 0 2 1 3 needs cards in both middle suits; if either is empty, the plain order stays.
  if (!pref_->suitOrderKreuzFirst && count[1] >= 1 && count[1] <= 7 && count[2] >= 1 && count[2] <= 7) {
    order[1] = 2;
    order[2] = 1;
  }
  Layout l;
  for (int k = 0; k < 4; ++k)
    for (int c = 1; c <= 32; ++c)
      if (CardSuit(c) == order[k])
        for (int i = 0; i < 10; ++i)
          if (h[i] == c) Append(l, static_cast<SkatKarten>(c), order[k]);
  if (pref_->sortLeft) Reverse(l);
  // Reverse has turned the blocks along with the cards. Turning the blocks again when both flags
  // agree leaves karoLeft to decide which suit comes first and sortLeft the direction inside it:
  // with both set, suit 0 leads, highest code first.
  if (pref_->karoLeft == pref_->sortLeft) ReverseGroups(l, false, false, false);
  // Zeros fill the rest, so a short hand ends up packed at the front.
  for (int i = 0; i < 10; ++i) h[i] = i < l.n ? l.card[i] : 0;
}

void PlayModul::DoGrandSort(int16_t seat) {
  if (seat < 0 || seat > 2 || pref_ == nullptr) return;
  if (!seatIsComputer[seat] && !pref_->cardSortOn) return;
  SkatKarten* h = deck + 10 * seat;
  bool held[33] = {};
  for (int i = 0; i < 10; ++i)
    if (h[i] >= 1 && h[i] <= 32) held[h[i]] = true;
  Layout l;
  if (!pref_->sortSuitsFirst) {
    for (int c = 1; c <= 32; ++c)
      if (held[c]) Append(l, static_cast<SkatKarten>(c), CardSuit(c));
  } else {
    const bool bubenOuter = !pref_->bubenInSequence;
    const bool trumpsOuter = !pref_->trumpsInSequence;
    // -1 means no trump suit; if several of the four bits are set, the highest wins.
    int trump = -1;
    for (int k = 0; k < 4; ++k)
      if (spielart & (1 << k)) trump = k;
    int count[4] = {};
    // Buben with a block of their own don't count for their suit, so a suit holding only its Bube
    // is empty here.
    for (int c = 1; c <= 32; ++c)
      if (held[c] && !(bubenOuter && (c & 7) == 5)) ++count[CardSuit(c)];
    int order[4] = {0, 1, 2, 3};
    bool layout = false;
    if (!pref_->suitOrderKreuzFirst && trumpsOuter && trump >= 0) {
      // Each row ends with its trump suit, which puts that suit next to the Buben block appended
      // last.
      static const int kLayouts[4][4] = {{2, 1, 3, 0}, {2, 0, 3, 1}, {0, 3, 1, 2}, {0, 2, 1, 3}};
      std::memcpy(order, kLayouts[trump], sizeof order);
      layout = true;
    }
    if (!pref_->suitOrderKreuzFirst && !layout && count[1] >= 1 && count[1] <= 7 && count[2] >= 1 &&
        count[2] <= 7) {
      order[1] = 2;
      order[2] = 1;
      layout = true;
    }
    // Reached only with suitOrderKreuzFirst set: trump 1 gives 0 2 3 1, while trump 3 is last
    // already.
    if (!layout && trumpsOuter && trump >= 0 && trump <= 2) {
      int k = 0;
      for (int s = 0; s < 4; ++s)
        if (s != trump) order[k++] = s;
      order[3] = trump;
    }
    for (int k = 0; k < 4; ++k)
      for (int c = 1; c <= 32; ++c)
        if (held[c] && CardSuit(c) == order[k] && !(bubenOuter && (c & 7) == 5))
          Append(l, static_cast<SkatKarten>(c), order[k]);
    if (bubenOuter)
      for (int c = 5; c <= 32; c += 8)
        if (held[c]) Append(l, static_cast<SkatKarten>(c), 4);
    const bool left = pref_->sortLeft != 0;
    if (left) Reverse(l);
    if (pref_->karoLeft == pref_->sortLeft) {
      bool hasBuben = bubenOuter && l.n > 0 && (l.group[0] == 4 || l.group[l.n - 1] == 4);
      // The Buben block must stay at its outer end. With left, trumpsOuter and trump 1, the
      // mirrored runs Buben 1 3 2 0 become Buben 1 0 2 3.
      ReverseGroups(l, hasBuben && left, hasBuben && !left, hasBuben && left && trumpsOuter);
    }
  }
  // The suit layout was mirrored above; only the plain code order still needs it.
  if (pref_->sortLeft && !pref_->sortSuitsFirst) Reverse(l);
  for (int i = 0; i < 10; ++i) h[i] = i < l.n ? l.card[i] : 0;
}
