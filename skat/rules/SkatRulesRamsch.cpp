// Rule-based Ramsch play: every seat plays alone, only the Buben are trumps.
#include "skat/rules/RulesInternal.h"

using namespace skatrules;

namespace {

struct Ram {
  PlaySkatType* ps;
  PlayerPlace* h;
  // mask has bit s set for the Bube of suit s, and mB is their number. Both are taken once before
  // the move.
  int mB, mask;
};

int PlayedNonBube(const PlaySkatType* ps, int s) { return CountPlayCardOhneB(ps, false, (int16_t)s); }
// A suit has seven cards besides its Bube, and cards lying in the skat count as out too. Two own
// and three played give 2.
int OutOf(const Ram& r, int s) { return 7 - NonBube(r.h, s) - PlayedNonBube(r.ps, s); }
bool IsThird(const PlaySkatType* ps) {
  int a = NextPlayer(ps->mover), b = NextPlayer((int16_t)a);
  return ps->trickCards[a] != 0 && ps->trickCards[b] != 0;
}

void Play(Ram& r, int idx) { PlayIdx(r.ps, r.h, idx); }

void RAMNextShorterCard(Ram& r, int s, int below, bool preferLowest) {
  const uint8_t* c = r.h->cards();
  int top = TopIdx(r.h, s);
  // Finds the highest card under `below`, which sheds as much as possible without beating that
  // card. If none is lower, preferLowest picks between the lowest and the highest card of the
  // suit.
  for (int i = top; i >= 0; --i) {
    if (Suit(c[i]) != s || IsBube(c[i])) continue;
    if (c[i] < below) { Play(r, i); return; }
  }
  Play(r, preferLowest ? NthLowIdx(r.h, s, 0) : top);
}

void RAMBedienen(Ram& r, int s, int L) {
  PlaySkatType* ps = r.ps;
  const uint8_t* c = r.h->cards();
  int n = NonBube(r.h, s);
  if (n == 1) { Play(r, TopIdx(r.h, s)); return; }
  int g = PlayedNonBube(ps, s);
  int top = TopIdx(r.h, s), low = NthLowIdx(r.h, s, 0), low2 = NthLowIdx(r.h, s, 1);
  if (IsThird(ps)) {
    int secSeat = NextPlayer(ps->leader);
    int c2 = ps->trickCards[secSeat];
    int x = L;
    if (Suit(c2) == s && !IsBube(c2) && c2 > L) x = c2;
    // A Bube in second place already takes the trick from the suit, so the highest card can go
    // whatever x is.
    if (IsBube(c2)) { Play(r, top); return; }
    if (SummeKarten(ps) > 6 || n + g > 6 || (ps->voidMask[secSeat] >> s) & 1) {
      RAMNextShorterCard(r, s, x, n + g > 6);
      return;
    }
    if (c[top] >= x) {
      bool second = false;
      if (c[low] < x) {
        // The lowest card would stay under x. From two ranks above it the first unplayed card is
        // sought; if that is not the second-lowest own card, the second-lowest is played and the
        // lowest is kept.
        int rr = Rank(c[low]) + 2;
        int firstFree = -1;
        for (; rr <= kRAss; ++rr)
          if (!IsGone(ps->playedCards, CodeOf(s, rr))) { firstFree = rr; break; }
        if (low2 >= 0 && firstFree != Rank(c[low2])) second = true;
      } else if (Rank(c[low]) < kRKoenig) {
        second = true;
      }
      Play(r, second && low2 >= 0 ? low2 : low);
    } else {
      Play(r, top);
    }
    return;
  }
  // second in the trick
  int thirdSeat = NextPlayer(ps->mover);
  if (IsFull(L) || n + g > 5 || (ps->voidMask[thirdSeat] >> s) & 1) {
    RAMNextShorterCard(r, s, L, n + g > 6);
    return;
  }
  // look at the top card, passing an Ass
  int reached = top;
  // The Ass is skipped if a lower card exists, and the checks below then judge the next one down.
  if (Rank(c[reached]) == kRAss && reached > low) reached--;
  bool moved = reached != top;
  if (c[reached] < L) { Play(r, reached); return; }
  if (reached == low || c[reached] - c[reached - 1] > 2) {
    if (n > 3) { RAMNextShorterCard(r, s, L, false); return; }
    if (n >= 3 && !moved && reached > low) { Play(r, reached - 1); return; }
    Play(r, reached);
    return;
  }
  if (c[reached - 1] < L || Rank(c[reached]) == kR10) Play(r, reached - 1);
  else Play(r, reached);
}

void RAMTrumpfBedienen(Ram& r, int L) {
  bool high = false;
  // high is worked out for two Buben in hand unless exactly two have been played; otherwise it
  // stays false. It becomes true if both own Buben lie below the led one, for bits 0 and 3
  // together, or for bit 3 unless the Bube of suit 2 was led.
  if (r.mB == 2 && r.ps->bubenPlayed != 2) {
    int hb = 0;
    for (int s = 3; s >= 0; --s)
      if ((r.mask >> s) & 1) { hb = CodeOf(s, 0); break; }
    bool allBelow = hb < L;
    bool kreuzKaro = (r.mask & 9) == 9;
    bool kreuzNotPik = (r.mask & 8) && L != CodeOf(2, 0);
    high = allBelow || kreuzKaro || kreuzNotPik;
  }
  PlayBubeChecked(r.ps, r.h, high);
}

void RAMAbwerfen(Ram& r) {
  PlaySkatType* ps = r.ps;
  const uint8_t* c = r.h->cards();
  int L = LedCard(ps);
  int rest = 0xF & ~ps->playedCards[0] & ~r.mask;
  int othersBuben = 4 - ps->bubenPlayed - r.mB;
  int dangerous = -1;
  for (int s = 0; s < 4; ++s) {
    int n = NonBube(r.h, s);
    int out = 7 - n - PlayedNonBube(ps, s);
    if (out <= 0 || n == 0) continue;
    bool single = out == 1;
    int lowestFree = 0;
    for (int rr = kR7; rr <= kRAss; ++rr)
      if (!IsGone(ps->playedCards, CodeOf(s, rr))) { lowestFree = rr; break; }
    int lr = Rank(c[NthLowIdx(r.h, s, 0)]);
    // lowestFree counts own cards too. A suit is safe if its lowest own card is the lowest
    // unplayed one, or the next above it with more than one card outside. With the 7 played the 8
    // is safe; with the 7 unplayed it needs two cards outside.
    bool safe = lr == lowestFree || (!single && lr == lowestFree + 1);
    if (safe) {
      if (r.mB > 0 && ps->trickNo > 6 && (r.mask <= rest || othersBuben < r.mB)) {
        bool third = IsThird(ps);
        bool fullsGone = IsGone(ps->playedCards, CodeOf(s, kR10)) &&
                         IsGone(ps->playedCards, CodeOf(s, kRAss));
        bool lowLead = L != 0 && !IsBube(L) && Rank(L) < kR10;
        if ((third && SummeKarten(ps) < 8) || (lowLead && fullsGone)) {
          PlayBubeChecked(ps, r.h, true);
          return;
        }
      }
    } else if (dangerous < 0) {
      dangerous = s;
    }
  }
  if (dangerous >= 0) { Play(r, TopIdx(r.h, dangerous)); return; }
  for (int s = 0; s < 4; ++s) {
    int n = NonBube(r.h, s);
    int first, k;
    SuitBlock(r.h, s, &first, &k);
    if (n > 0 && OutOf(r, s) > 0 && (k > 2 || n == 2)) { Play(r, TopIdx(r.h, s)); return; }
  }
  for (int s = 0; s < 4; ++s)
    if (NonBube(r.h, s) > 0) { Play(r, TopIdx(r.h, s)); return; }
  PlayBubeChecked(ps, r.h, true);
}

bool RamschLeadBube(Ram& r) {
  PlaySkatType* ps = r.ps;
  // A Bube lead is meant to draw another one, so own and played Buben together must stay below
  // four.
  if (r.mB == 0 || r.mB + ps->bubenPlayed >= 4) return false;
  if (r.mB == 1) { PlayBubeChecked(ps, r.h, false); return true; }
  int rest = 0xF & ~ps->playedCards[0] & ~r.mask;
  bool lead;
  if (r.mB == 2) {
    // The masks share no bit, so rest < r.mask holds exactly when the highest own Bube beats the
    // highest one still out. Two Buben are then led just as the pair of bits 0 and 3. Further
    // down, rest == 1 means that just the lowest Bube is out.
    if (rest < r.mask) lead = r.mask == 9;
    else if (ps->bubenPlayed == 0) lead = r.mask != 5;
    else lead = rest != 1;
  } else {
    lead = rest != 1;
  }
  if (lead) PlayBubeChecked(ps, r.h, false);
  return lead;
}

void RamschLead(Ram& r) {
  PlaySkatType* ps = r.ps;
  if (RamschLeadBube(r)) return;
  bool fresh[4], cand[4];
  for (int s = 0; s < 4; ++s) {
    fresh[s] = PlayedNonBube(ps, s) < 2;
    cand[s] = NonBube(r.h, s) > 0 && OutOf(r, s) > 0;
  }
  const uint8_t* c = r.h->cards();
  for (int s = 0; s < 4; ++s) {
    if (!fresh[s] || !cand[s] || NonBube(r.h, s) != 1) continue;
    int i = TopIdx(r.h, s);
    // A lone Ass is likely to win the trick, so it is not led here and the suit is also dropped
    // from the loops below.
    if (Rank(c[i]) == kRAss) { cand[s] = false; continue; }
    Play(r, i);
    return;
  }
  for (int s = 0; s < 4; ++s) {
    if (!cand[s] || fresh[s]) continue;
    int n = NonBube(r.h, s);
    if (n == 1) { Play(r, TopIdx(r.h, s)); return; }
    int first, k;
    SuitBlock(r.h, s, &first, &k);
    bool hasBube = (r.mask >> s) & 1;
    if (k < 4 || (k > 4 && !hasBube)) {
      int i2 = NthLowIdx(r.h, s, 1);
      if (OutOf(r, s) == 1 || IsFull(c[i2])) Play(r, NthLowIdx(r.h, s, 0));
      else Play(r, i2);
      return;
    }
  }
  for (int s = 0; s < 4; ++s)
    if (cand[s]) { Play(r, NthLowIdx(r.h, s, 0)); return; }
  if (r.mB > 0) PlayBubeChecked(ps, r.h, false);
  else Play(r, 0);
}

}  // namespace

void CCRamschExpert(PlaySkatType* ps) {
  Ram r;
  r.ps = ps;
  r.h = &ps->mitPlace;
  r.mB = BubenIn(r.h, &r.mask);
  if (HandCount(r.h) == 0) return;
  int L = LedCard(ps);
  if (L == 0) { RamschLead(r); return; }
  if (IsBube(L)) {
    if (r.mB > 0) RAMTrumpfBedienen(r, L);
    else RAMAbwerfen(r);
    return;
  }
  int s = Suit(L);
  if (NonBube(r.h, s) > 0) {
    RAMBedienen(r, s, L);
  } else {
    // Set for a led suit that can't be followed; lacking a Bube on a Bube lead leaves voidMask
    // alone.
    ps->voidMask[ps->mover] |= (uint8_t)(1 << s);
    RAMAbwerfen(r);
  }
}
