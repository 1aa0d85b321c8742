// Rule-based defender play in suit and Grand games.
#include "skat/rules/RulesInternal.h"

using namespace skatrules;

namespace {

// Scratch state for a single move, filled by Run and passed to the handlers by reference. mB,
// mask, D and L are taken before a card is chosen and Play does not refresh them, so a handler
// must return once a card has gone out.
struct Mit {
  PlaySkatType* ps;
  PlayerPlace* h;
  int T;        // trump suit, 5 in Grand
  bool suit;    // suit game
  // Bit k of mask stands for the Bube of suit k, and a higher k is the stronger Bube, so 8 means
  // just the top one is held.
  int mB, mask; // Buben held
  int esp, partner;
  int D;        // declarer's card in the trick, 0 = not yet
  int L;        // led card
  bool announced;
};

const uint8_t* C(const Mit& m) { return m.h->cards(); }
int Prev(int seat) { return seat == 0 ? 2 : seat - 1; }
bool Played(const Mit& m, int c) { return IsGone(m.ps->playedCards, c); }
bool Held(const Mit& m, int c) { return IndexOf(m.h, c) >= 0; }
int PlayedS(const Mit& m, int s) { return CountPlayCardOhneB(m.ps, false, (int16_t)s); }
// Gives 0 in Grand, where T is 5 and names no card suit, so callers can add it to mB in both
// games.
int NT(const Mit& m) { return m.T < 4 ? NonBube(m.h, m.T) : 0; }
bool HasTrump(const Mit& m) { return m.mB > 0 || NT(m) > 0; }
// Bits are indexed by suit. In a suit game the trump suit's bit covers the Buben as well, because
// MitNoCardPlayed sets it only when the hand has neither.
bool VoidIn(const Mit& m, int seat, int bit) { return (m.ps->voidMask[seat] >> bit) & 1; }
bool DeclarerNext(const Mit& m) { return NextPlayer(m.ps->mover) == m.esp; }

void Refresh(Mit& m) { m.mB = BubenIn(m.h, &m.mask); }
void Play(Mit& m, int idx) { PlayIdx(m.ps, m.h, idx); }
void Bube(Mit& m, bool highest) { PlayBubeChecked(m.ps, m.h, highest); }

// The highest unplayed card of s (non-Bube) is the defender's top.
bool TopIsHighestUnplayed(const Mit& m, int s) {
  int t = TopIdx(m.h, s);
  if (t < 0) return false;
  // Own cards need no test here, since nothing in the hand ranks above its top. With the 10 as
  // top, only the Ass has to be gone.
  for (int r = kRAss; r > Rank(C(m)[t]); --r)
    if (!Played(m, CodeOf(s, r))) return false;
  return true;
}

// Counts held Buben from the strongest down, skipping played ones, and stops at the first that is
// still elsewhere. Holding 3 and 1 with 2 played and 0 outstanding returns 2 with complete false.
// Callers extend the count into the trump suit only when complete is true, because an outstanding
// Bube would beat those cards.
int SureBubenPlayed(const Mit& m, bool* complete) {
  int sure = 0;
  *complete = true;
  for (int s = 3; s >= 0; --s) {
    if ((m.mask >> s) & 1) { ++sure; continue; }
    if (Played(m, CodeOf(s, 0))) continue;
    *complete = false;
    break;
  }
  return sure;
}

void MitPlayLittleCard(Mit& m);
void MitHaureinVolle(Mit& m);

void LowestOfT(Mit& m) {
  int x = m.T < 4 ? NthLowIdx(m.h, m.T, 0) : -1;
  if (x >= 0) Play(m, x);
  else if (m.mB > 0) Bube(m, false);
  else MitPlayLittleCard(m);
}

// Returns true only if a card was played, so callers can chain it over the suits. force lifts the
// ban on the trump suit, which MitTrumpfAs10 needs.
bool MitPlay10orAs(Mit& m, int s, bool force) {
  if (!force && (s == m.T || NonBube(m.h, s) == 0)) return false;
  int t = TopIdx(m.h, s);
  if (t < 0 || !IsFull(C(m)[t])) return false;
  Play(m, t);
  return true;
}

bool MitTrumpfAs10(Mit& m) {
  if (m.T > 3 || !((m.mask >> m.T) & 1)) return false;
  int z = 0;
  if (Held(m, CodeOf(m.T, kR10))) ++z;
  if (Held(m, CodeOf(m.T, kRAss))) ++z;
  // NT - z is the number of small trumps held. With one small trump and one Bube played, 0 + 1 is
  // below 2 and the full card goes; with two Buben played, 1 + 1 holds it back.
  if (z > 0 && m.ps->bubenPlayed / 2 + NT(m) - z < 2) return MitPlay10orAs(m, m.T, true);
  return false;
}

// Tries the side-suit cards of rank r in hand order and returns false with nothing played if none
// passes, so callers can go on to the next rank. True means that some card was played, which may
// be a trump chosen by MitTrumpfAs10 instead of rank r. skip bypasses the stricter test for high
// gameByte values.
bool MitSeekCardValue(Mit& m, bool protect, int r, bool skip) {
  PlaySkatType* ps = m.ps;
  const uint8_t* c = C(m);
  int n = HandCount(m.h);
  for (int i = 0; i < n; ++i) {
    int card = c[i];
    if (Rank(card) != r || IsBube(card) || Suit(card) == m.T) continue;
    int s = Suit(card);
    if (ps->espPlace.gameByte >= 0x20 && !skip) {
      if (ps->tookTrick[1]) {
        if (MitTrumpfAs10(m)) return true;
      } else {
        int N = NonBube(m.h, s);
        int left = N;
        bool refuse = false, decided = false;
        // Walks the suit from the Ass down; left falls with each higher card held, and an
        // outstanding rank refuses the suit while too few cards are accounted for. With three
        // held, two played and the Ass out, 6 + 2 - 2 = 6 refuses; a third played card gives 7 and
        // passes.
        for (int rr = kRAss; rr >= kR7 && !decided; --rr) {
          int code = CodeOf(s, rr);
          if (Held(m, code)) {
            if (left <= 1 || rr < kR10) decided = true;
            else --left;
          } else if (Played(m, code)) {
            continue;
          } else if (2 * N + PlayedS(m, s) - (left - 1) < 7) {
            refuse = true;
            decided = true;
          }
        }
        if (refuse) continue;
        Play(m, i);
        return true;
      }
    }
    // Relies on the hand being sorted upward within a suit, so the next slot is the next higher
    // card. A König directly under the 10 stays as its guard while the Ass is outstanding; a 9
    // below that König may still go.
    if (protect && i + 1 < n && c[i + 1] == CodeOf(s, kR10)) {
      int ass = CodeOf(s, kRAss);
      if (!Played(m, ass) && !Held(m, ass)) continue;
    }
    Play(m, i);
    return true;
  }
  return false;
}

// Last resort of the discard chain: low trump, low Bube, then a low card from a suit that looks
// spent. The closing play of slot 0 ensures that a card goes out even if no rule fits.
void MitPlayLittleTrumpf(Mit& m) {
  PlaySkatType* ps = m.ps;
  int x = m.T < 4 ? NthLowIdx(m.h, m.T, 0) : -1;
  if (x >= 0) { Play(m, x); return; }
  if (m.mB > 0) { Bube(m, false); return; }
  for (int s = 0; s < 4; ++s) {
    int n = NonBube(m.h, s);
    if (n == 0) continue;
    // A suit has seven cards besides its Bube, so own plus played equal to 7 means that no other
    // player can still follow it.
    if (VoidIn(m, m.esp, s) || n + PlayedS(m, s) == 7) { Play(m, NthLowIdx(m.h, s, 0)); return; }
  }
  if (m.announced && ps->claimDepth < 4) {
    int16_t reason = -1;
    // The check works on the live state, so everything is copied first and put back afterwards.
    // Only claimDepth keeps its new value, because it feeds the limit of 4 above. reason is the
    // suit to avoid; if it stays at -1 it excludes none.
    PlaySkatType saved = *ps;
    bool safe = IsKartenblattSicher(ps, &reason);
    uint8_t depth = ps->claimDepth;
    *ps = saved;
    ps->claimDepth = depth;
    if (!safe) {
      for (int s = 0; s < 4; ++s)
        if (s != reason && NonBube(m.h, s) > 0) { Play(m, NthLowIdx(m.h, s, 0)); return; }
    }
  }
  Play(m, 0);
}

void MitPlayLittleCard(Mit& m) {
  // In an announced game, a hand without a Bube, or in a suit game without a card of the trump
  // suit, skips the rank search.
  if (m.announced && ((!m.suit && m.mB == 0) || (m.suit && (m.mB == 0 || NT(m) == 0)))) {
    MitPlayLittleTrumpf(m);
    return;
  }
  // Goes upward and stops before 10 and Ass, so those are not given away here; if no lower card
  // qualifies, even a trump goes first.
  for (int r = 1; r <= 5; ++r)
    if (MitSeekCardValue(m, true, r, false)) return;
  MitPlayLittleTrumpf(m);
}

bool MitPlayHighCard(Mit& m, int s) {
  const uint8_t* c = C(m);
  int t = TopIdx(m.h, s);
  if (t < 0) return false;
  // A 10 is not risked while the Ass is unseen. With three or more cards the lowest is led in its
  // place; with fewer the method returns false and the caller looks elsewhere.
  if (Rank(c[t]) == kR10 && !IsGone(m.ps->seenCards, CodeOf(s, kRAss))) {
    if (NonBube(m.h, s) >= 3) { Play(m, NthLowIdx(m.h, s, 0)); return true; }
    return false;
  }
  Play(m, t);
  return true;
}

// Leads from the first side suit with exactly n cards in which the declarer is not known to be
// void. It is written for n of 1 or 2, since slot 1 is taken as the top of the pair.
bool MitSeekFarbCount(Mit& m, int n) {
  const uint8_t* c = C(m);
  for (int s = 0; s < 4; ++s) {
    if (s == m.T || VoidIn(m, m.esp, s) || NonBube(m.h, s) != n) continue;
    if (n == 1) {
      int i = TopIdx(m.h, s);
      if (Rank(c[i]) == kR10 && !Played(m, CodeOf(s, kRAss)) && !m.suit) continue;
      Play(m, i);
      return true;
    }
    int i2 = NthLowIdx(m.h, s, 1);
    int r2 = Rank(c[i2]);
    if (r2 == kRAss) { Play(m, i2); return true; }
    if (r2 == kR10) {
      if (Played(m, CodeOf(s, kRAss))) { Play(m, i2); return true; }
      continue;
    }
    // From a pair without Ass or 10, the upper card is led only if everything above it is gone.
    // Dame and 9 lead the Dame once König, 10 and Ass are played, otherwise the 9.
    bool highest = true;
    for (int r = kRAss; r > r2; --r)
      if (!Played(m, CodeOf(s, r))) { highest = false; break; }
    Play(m, highest ? i2 : NthLowIdx(m.h, s, 0));
    return true;
  }
  return false;
}

void MitLittleTrumpf(Mit& m, int s) {
  PlaySkatType* ps = m.ps;
  const uint8_t* c = C(m);
  if (m.announced && m.mB > 0) {
    // This is a plain number comparison: with s = 1 a mask of 2 fails, while 4 (a higher Bube) or
    // 3 (the same one plus a lower) passes.
    if ((m.D == 0 || IsBube(m.D)) && m.mask > (1 << s)) { Bube(m, true); return; }
    if (m.D != 0 && !IsBube(m.D)) { Bube(m, false); return; }
  }
  int x = s < 4 ? NthLowIdx(m.h, s, 0) : -1;
  if (x < 0) {
    if (m.mB > 0) Bube(m, false);
    else MitPlayLittleCard(m);
    return;
  }
  // Beyond this point the lowest card of the trump suit is itself a 10 or Ass and a Bube is held,
  // so the choice is between giving up points and spending a Bube.
  if (Rank(c[x]) < kR10 || m.mB == 0) { Play(m, x); return; }
  int unplayedOthers = 4 - ps->bubenPlayed - m.mB;
  if (!VoidIn(m, m.partner, s)) {
    bool sureTop = false;
    if (m.mB == 1) {
      int own = 0;
      for (int k = 3; k >= 0; --k)
        if ((m.mask >> k) & 1) { own = k; break; }
      // A lone Bube counts as top once all stronger ones are played. Holding suit 2 with only suit
      // 3 gone gives sureTop and bubenPlayed 1, so the full card goes and the Bube is kept.
      sureTop = true;
      for (int k = 3; k > own; --k)
        if (!Played(m, CodeOf(k, 0))) sureTop = false;
    }
    bool tenCase = Rank(c[x]) == kR10 && !Played(m, CodeOf(s, kRAss)) && !Held(m, CodeOf(s, kRAss));
    if (sureTop && (ps->bubenPlayed < 2 || tenCase)) Play(m, x);
    else Bube(m, false);
    return;
  }
  int16_t gap = 0;
  int r = GetCountSicherBisLuecke(*m.h, ps->playedCards, (int16_t)s, &gap) + m.mB;
  if (r < 2 && (m.mB <= unplayedOthers || r == 1)) Play(m, x);
  else Bube(m, false);
}

// Saves a 10 or Ass by playing the card just below it, once no Bube is outstanding and no unseen
// Ass can beat the full card. Slot must be the top of suit s.
void MitPlayHighTrumpfCard(Mit& m, int s, int slot) {
  PlaySkatType* ps = m.ps;
  const uint8_t* c = C(m);
  int card = c[slot];
  if (m.mB + ps->bubenPlayed == 4 && IsFull(card) && NonBube(m.h, s) > 1 &&
      (Rank(card) == kRAss || IsGone(ps->seenCards, CodeOf(s, kRAss))) && slot > 0 &&
      Suit(c[slot - 1]) == s) {
    int below = c[slot - 1];
    // Stepping down would lose the trick if the lower card is under the declarer's. With Ass and
    // Dame against a König and overtrumpFlag set, the Ass is kept as the card to play.
    bool keep = m.D != 0 && below < m.D && ps->overtrumpFlag && Rank(below) >= kRDame;
    if (!keep) { Play(m, slot - 1); return; }
  }
  Play(m, slot);
}

// Second seat after the partner's trump lead, with the declarer still to play. The top goes only
// when the lead can no longer be beaten by an unplayed card; one in the own hand counts as
// unplayed too.
void MitTrumpfBedII(Mit& m, int slot) {
  PlaySkatType* ps = m.ps;
  int L = m.L;
  if (IsBube(L)) {
    bool higherOut = false;
    for (int k = Suit(L) + 1; k < 4; ++k)
      if (!Played(m, CodeOf(k, 0))) higherOut = true;
    if (!higherOut) Play(m, slot);
    else MitLittleTrumpf(m, m.T);
    return;
  }
  if (Suit(L) == m.T && m.mB + ps->bubenPlayed == 4) {
    bool allAbove = true;
    for (int r = Rank(L) + 1; r <= kRAss; ++r)
      if (!Played(m, CodeOf(m.T, r))) allAbove = false;
    if (allAbove) { Play(m, slot); return; }
  }
  MitLittleTrumpf(m, m.T);
}

void MitTrumpfBedIII(Mit& m, int slot, int seat) {
  PlaySkatType* ps = m.ps;
  const uint8_t* c = C(m);
  int D = m.L;
  int slotCard = c[slot];
  if (IsBube(D)) {
    // Shifting out the led Bube and all weaker ones leaves the held stronger ones. Suit 1 led with
    // mask 4 gives 4 >> 2 = 1, so it can be beaten.
    bool higher = (m.mask >> (Suit(D) + 1)) != 0;
    if (higher) {
      if (Suit(D) == 0) {
        int trumps = m.mB + NT(m);
        bool ok = m.mB == 1 && ps->bubenPlayed == 1 && IsFull(slotCard) &&
                  CountPlayCard(ps, false, (int16_t)m.T) + ps->bubenPlayed < 3 &&
                  ((trumps < 4 && Rank(slotCard) == kR10) || trumps < 3);
        if (ok) Play(m, slot);
        else Bube(m, false);
      } else {
        Bube(m, true);
      }
      return;
    }
    if (IsFull(slotCard)) {
      if (Suit(D) <= 1 && ps->bubenPlayed < 4) {
        if (ps->bubenPlayed == 3 && !VoidIn(m, seat, 5)) {
          if (Rank(slotCard) == kRAss || Played(m, CodeOf(m.T, kRAss))) LowestOfT(m);
          else Play(m, slot);
        } else {
          Play(m, slot);
        }
      } else {
        MitLittleTrumpf(m, m.T);
      }
      return;
    }
    LowestOfT(m);
    return;
  }
  bool beats = Beats(slotCard, D, m.T);
  if (m.mB == 0) {
    if (beats) MitPlayHighTrumpfCard(m, m.T, slot);
    else LowestOfT(m);
    return;
  }
  if (IsFull(D)) { Bube(m, false); return; }
  if (beats) {
    // Must be set before the call, because MitPlayHighTrumpfCard reads it to decide whether
    // stepping down would lose the trick.
    ps->overtrumpFlag = 1;
    MitPlayHighTrumpfCard(m, m.T, slot);
    return;
  }
  LowestOfT(m);
}

// Answers a trump lead in suit games. The two second-seat cases branch off to their own helpers,
// so the code after them can count on both D and the partner's card being on the table.
void TrumpAnswer(Mit& m) {
  PlaySkatType* ps = m.ps;
  const uint8_t* c = C(m);
  int L = m.L;
  if (NT(m) == 0) {
    bool hi = L == CodeOf(1, 0) || L == CodeOf(2, 0);
    Bube(m, hi);
    return;
  }
  int top = TopIdx(m.h, m.T);
  int leader = ps->leader;
  if (leader == m.partner && DeclarerNext(m)) { MitTrumpfBedII(m, top); return; }
  if (leader == m.esp && Prev(ps->mover) == m.esp) {
    MitTrumpfBedIII(m, top, NextPlayer(ps->mover));
    return;
  }
  bool declarerLed = leader == m.esp;
  if (!declarerLed && VoidIn(m, m.esp, m.T)) { MitLittleTrumpf(m, m.T); return; }
  int D = m.D;
  int pc = ps->trickCards[m.partner];
  int p = SummeKarten(ps);
  if (!IsBube(D)) {
    if (declarerLed && !VoidIn(m, m.partner, m.T) && (IsBube(pc) || Beats(pc, D, m.T))) {
      if (!Beats(c[top], D, m.T)) MitLittleTrumpf(m, m.T);
      else if (m.announced) Play(m, top);
      else MitPlayHighTrumpfCard(m, m.T, top);
      return;
    }
    if (p < 7) { MitPlayHighTrumpfCard(m, m.T, top); return; }
    if (Beats(c[top], D, m.T)) { Play(m, top); return; }
    if (m.mB == 0) { MitLittleTrumpf(m, m.T); return; }
    Bube(m, false);
    return;
  }
  if (IsBube(pc)) {
    if (pc > D) MitPlayHighTrumpfCard(m, m.T, top);
    else MitLittleTrumpf(m, m.T);
    return;
  }
  // A mask no larger than the bit of D holds no stronger Bube, so the trick cannot be won with
  // one.
  if (p < 10 || m.mask <= BubeBitOf(D)) { MitLittleTrumpf(m, m.T); return; }
  // Over the weakest Bube any other wins, so the lowest is enough; against a stronger one the
  // highest is used.
  Bube(m, Suit(D) != 0);
}

// Tries to hold the Ass back and win with the card below it; returns false with nothing played if
// the conditions fail. The suit must not be empty, because c[top] is read unchecked. If the card
// below is the 10, the Ass is played.
bool MitCheckSchneiden(Mit& m, int s) {
  PlaySkatType* ps = m.ps;
  if (m.announced) return false;
  bool second = ps->leader == Prev(ps->mover);
  if (second) {
    int sum = ps->augen[1] + SummeKarten(ps);
    // In second seat, no gamble is taken when the pile plus the trick stands at 49 to 59, just
    // short of the 60 that stops the declarer. 40 plus 10 on the table gives 50 and blocks it.
    if (sum > 48 && sum < 60) return false;
  }
  const uint8_t* c = C(m);
  int top = TopIdx(m.h, s);
  int n = NonBube(m.h, s);
  if (Rank(c[top]) != kRAss || PlayedS(m, s) >= 3 || n < 2) return false;
  // A suit game allows this with exactly two cards. Grand also allows longer holdings once enough
  // Buben are held or gone: two held and one played give 5.
  if (!(n < 3 || (!m.suit && 2 * m.mB + ps->bubenPlayed > 4))) return false;
  int below = NthLowIdx(m.h, s, n - 2);
  Play(m, Rank(c[below]) == kR10 ? top : below);
  return true;
}

void MitBedienen(Mit& m, int s) {
  PlaySkatType* ps = m.ps;
  const uint8_t* c = C(m);
  int n = NonBube(m.h, s);
  int top = TopIdx(m.h, s), low = NthLowIdx(m.h, s, 0);
  int g = PlayedS(m, s);
  if (n == 1) { Play(m, top); return; }
  bool second = ps->leader == Prev(ps->mover);
  // A void declarer may still trump when this defender is second, so only the low card is offered.
  // In third seat the top is held back only if he has trumped.
  if (VoidIn(m, m.esp, s)) {
    Play(m, (second || IsTrump(m.D, m.T)) ? low : top);
    return;
  }
  bool declarerLed = ps->leader == m.esp;
  if (m.D != 0 && !(declarerLed && !second)) {
    if (MitCheckSchneiden(m, s)) return;
    if (!second) {
      bool good = !IsTrump(m.D, m.T) && (m.D < m.L || m.D < c[top]);
      Play(m, good ? top : low);
    } else {
      Play(m, Beats(c[top], m.D, m.T) ? top : low);
    }
    return;
  }
  if (m.D != 0) {
    // declarer led, defender third
    if (MitCheckSchneiden(m, s)) return;
    int pc = ps->trickCards[m.partner];
    if (IsTrump(pc, m.T)) {
      // A single card was played earlier, so n is at least 2 and n - 2 is the card just below the
      // top. It spares the full card when the partner has already trumped an Ass.
      if (IsFull(c[top]) && g + n < 6 && Rank(m.L) == kRAss) Play(m, NthLowIdx(m.h, s, n - 2));
      else Play(m, top);
      return;
    }
    bool partnerLow = VoidIn(m, m.partner, s) || Suit(pc) != s || pc < m.L;
    if (partnerLow && !Beats(c[top], m.D, m.T)) Play(m, low);
    else Play(m, top);
    return;
  }
  // partner led, declarer plays after the defender
  if (6 - n - g >= 0 || m.announced) {
    // Finds the highest card of the suit still outside the own hand. If the partner's lead already
    // covers it, the top can go on; otherwise the low card does. Holding the König with the Ass
    // gone, the 10 out and a 9 led gives the low card.
    for (int r = kRAss; r >= kR7; --r) {
      int code = CodeOf(s, r);
      if (code == c[top]) { Play(m, top); return; }
      if (Held(m, code) || Played(m, code)) continue;
      Play(m, code <= m.L ? top : low);
      return;
    }
    Play(m, top);
    return;
  }
  // All seven cards of the suit are held or played, so the declarer is free to trump and points
  // are withheld, except for an Ass on the partner's 10.
  Play(m, (Rank(c[top]) == kRAss && Rank(m.L) == kR10) ? top : low);
}

void MitmitBubeRueber(Mit& m, int dSuit) {
  for (int k = dSuit + 1; k < 4; ++k)
    if ((m.mask >> k) & 1) {
      // The scan runs upward, so k is 1 only over the suit 0 Bube, and then the lowest held one is
      // enough. In the other cases the highest is played.
      Bube(m, k != 1);
      return;
    }
  MitPlayLittleCard(m);
}

void MitAbwerfenGo77(Mit& m) {
  PlaySkatType* ps = m.ps;
  const uint8_t* c = C(m);
  if (NT(m) == 0) {
    if (m.mB > 0) Bube(m, false);
    else MitPlayLittleCard(m);
    return;
  }
  int top = TopIdx(m.h, m.T);
  bool dOfT = m.D != 0 && !IsBube(m.D) && Suit(m.D) == m.T;
  bool declAfter = DeclarerNext(m);
  if (m.mB + ps->bubenPlayed == 4) {
    int highest = 0;
    for (int r = kRAss; r >= kR7; --r) {
      int code = CodeOf(m.T, r);
      // The search stops at the declarer's own trump, leaving highest at 0, which matches no held
      // card. Then the code further down decides whether the top can beat D at all.
      if (dOfT && r == Rank(m.D)) break;
      if (Played(m, code)) continue;
      highest = code;
      break;
    }
    if (highest == c[top]) {
      // With the best remaining trump in hand, the lowest is tried first unless the declarer's
      // trump has to be beaten.
      if (declAfter || !dOfT || NT(m) == 1) Play(m, NthLowIdx(m.h, m.T, 0));
      else Play(m, top);
      return;
    }
  }
  if (declAfter || !dOfT || m.D < c[top]) { Play(m, top); return; }
  if (m.mB == 0) MitPlayLittleCard(m);
  else Bube(m, false);
}

void TrumpIn(Mit& m) {
  if (m.suit && NT(m) > 0) MitAbwerfenGo77(m);
  else if (m.mB == 0) MitPlayLittleCard(m);
  else Bube(m, false);
}

void Discard6(Mit& m) {
  PlaySkatType* ps = m.ps;
  if (!IsFull(m.L)) {
    // Runs from rank 5 down, the reverse of MitPlayLittleCard, so it gives up the best card below
    // a 10 first.
    for (int r = 5; r >= 1; --r)
      if (MitSeekCardValue(m, true, r, false)) return;
    MitPlayLittleTrumpf(m);
    return;
  }
  if (m.mB > 0) { Bube(m, true); return; }
  if (m.suit && NT(m) > 0) {
    if (ps->bubenPlayed + m.mB >= 4 && ps->bubenPlayed == 4) {
      if (TopIsHighestUnplayed(m, m.T)) Play(m, TopIdx(m.h, m.T));
      else Play(m, NthLowIdx(m.h, m.T, 0));
    } else {
      Play(m, NthLowIdx(m.h, m.T, 0));
    }
    return;
  }
  MitPlayLittleCard(m);
}

// Second seat without the led suit, so the winner is still open. Points are thrown in where the
// partner looks likely to take the trick; otherwise the hand trumps or discards low.
void MitAbwerfenInMittel(Mit& m, bool declarerLed) {
  PlaySkatType* ps = m.ps;
  int L = m.L;
  if (IsBube(L)) {
    if (!declarerLed) {
      // The first byte of playedCards holds the Bube bits by suit, so the shift keeps those above
      // the led one, and a value of 1 means that just suit 0 has been played.
      bool higherPlayed = (ps->playedCards[0] >> (Suit(L) + 1)) != 0;
      if (!higherPlayed) MitHaureinVolle(m);
      else MitPlayLittleCard(m);
    } else if (!m.announced && ps->playedCards[0] == 1) {
      MitHaureinVolle(m);
    } else {
      MitPlayLittleCard(m);
    }
    return;
  }
  int s = Suit(L);
  int third = NextPlayer(ps->mover);
  bool thirdVoid = VoidIn(m, third, s);
  int g = PlayedS(m, s);
  if (!thirdVoid && declarerLed) {
    if (IsFull(L) || m.announced) { TrumpIn(m); return; }
    bool higherOut = false;
    for (int r = Rank(L) + 1; r <= kRAss; ++r)
      if (!Played(m, CodeOf(s, r)) && !Held(m, CodeOf(s, r))) higherOut = true;
    if (higherOut) { MitHaureinVolle(m); return; }
    if (s == m.T) {
      if (ps->bubenPlayed == 4) MitPlayLittleCard(m);
      else MitHaureinVolle(m);
      return;
    }
    if (!m.suit) {
      if (ps->bubenPlayed == 4 || g != 7) MitPlayLittleCard(m);
      else MitHaureinVolle(m);
      return;
    }
    // There are 11 trumps, four Buben and seven suit cards, so more than 9 played leaves the
    // partner little chance of holding one.
    int trumpsPlayed = ps->bubenPlayed + PlayedS(m, m.T);
    if (trumpsPlayed > 9 || g != 7 || VoidIn(m, third, 5)) MitPlayLittleCard(m);
    else MitHaureinVolle(m);
    return;
  }
  if (!thirdVoid) {
    if (g > 4) { Discard6(m); return; }
    bool highest = true;
    for (int r = Rank(L) + 1; r <= kRAss; ++r)
      if (!Played(m, CodeOf(s, r))) highest = false;
    if (highest && (s != m.T || ps->bubenPlayed == 4)) { MitHaureinVolle(m); return; }
    if (Rank(L) == kR10 || !Played(m, CodeOf(s, kRAss)) || !Played(m, CodeOf(s, kR10)) || m.announced)
      TrumpIn(m);
    else
      MitPlayLittleCard(m);
    return;
  }
  if (!declarerLed) { Discard6(m); return; }
  if (m.announced) { TrumpIn(m); return; }
  if (!m.suit) {
    if (ps->bubenPlayed + m.mB < 3 && (m.mB != 1 || m.mask > 2) && !VoidIn(m, m.esp, 5)) MitHaureinVolle(m);
    else TrumpIn(m);
    return;
  }
  if (!VoidIn(m, third, m.T) && !VoidIn(m, m.esp, 5)) MitHaureinVolle(m);
  else TrumpIn(m);
}

// Handles a hand that cannot follow. In third seat the trick is already decided between the other
// two, so a partner who is winning gets points and a winning declarer is trumped or given a low
// card.
void MitAbwerfen(Mit& m) {
  PlaySkatType* ps = m.ps;
  bool second = ps->leader == Prev(ps->mover);
  if (second) { MitAbwerfenInMittel(m, ps->leader == m.esp); return; }
  int secondSeat = NextPlayer(ps->leader);
  int c2 = ps->trickCards[secondSeat];
  int winSeat = Beats(c2, m.L, m.T) ? secondSeat : ps->leader;
  if (winSeat == m.partner) { MitHaureinVolle(m); return; }
  int D = ps->trickCards[winSeat];
  int s = Suit(m.L);
  if (IsTrump(D, m.T)) s = Suit(D);
  if (!HasTrump(m)) { MitPlayLittleCard(m); return; }
  int p = SummeKarten(ps);
  // Cheap tricks are normally not worth a trump. The exception needs more than two trump cards, no
  // Bube and no trump played so far, and then spends the top one.
  if (p < 7 && !m.announced) {
    if (!IsBube(D)) {
      bool noTrumpPlayed = ps->bubenPlayed == 0 && (m.T > 3 || CountPlayCard(ps, false, (int16_t)m.T) == 0);
      if (m.suit && s != m.T && p > 2 && m.mB == 0 && NT(m) > 2 && noTrumpPlayed)
        Play(m, TopIdx(m.h, m.T));
      else
        MitPlayLittleCard(m);
    } else {
      if (m.mB + ps->trickNo == 11 && !(m.mask & 8)) MitmitBubeRueber(m, Suit(D));
      else MitPlayLittleCard(m);
    }
    return;
  }
  if (!IsBube(D)) {
    if (m.suit) MitAbwerfenGo77(m);
    else Bube(m, false);
  } else {
    MitmitBubeRueber(m, Suit(D));
  }
}

// Throws points on a trick the partner is expected to win. The rules run from the most endangered
// full card to the least, and the first match ends the move, so their order is the strategy.
void MitHaureinVolle(Mit& m) {
  PlaySkatType* ps = m.ps;
  const uint8_t* c = C(m);
  int a1 = ps->augen[1];
  for (int s = 0; s < 4; ++s) {
    if (s == m.T || NonBube(m.h, s) != 1) continue;
    int i = TopIdx(m.h, s);
    // A bare 10 would fall to the outstanding Ass as soon as the suit is led, so it goes first.
    if (Rank(c[i]) == kR10 && !Played(m, CodeOf(s, kRAss))) { Play(m, i); return; }
  }
  if (m.suit) {
    bool z = Held(m, CodeOf(m.T, kR10)), a = Held(m, CodeOf(m.T, kRAss));
    if (z || a) {
      // The ranges mark where this card reaches 60: 50 + 10 for the 10 and 49 + 11 for the Ass.
      bool give = (a1 >= 50 && a1 <= 59 && z) || (a && a1 >= 49 && a1 <= 59);
      if (!give) {
        int others = m.mB + NT(m) - (z ? 1 : 0) - (a ? 1 : 0);
        int unplayed = 4 - ps->bubenPlayed - m.mB;
        if (!a && !Played(m, CodeOf(m.T, kRAss))) ++unplayed;
        // Gives the full trump when its escorts are outnumbered by the stronger cards outstanding.
        // With one Bube and one small trump beside the 10, two Buben played and the Ass out, 2 < 2
        // is false and it stays.
        give = others < unplayed;
      }
      if (give) { Play(m, TopIdx(m.h, m.T)); return; }
    }
  }
  for (int s = 0; s < 4; ++s)
    if (VoidIn(m, m.esp, s) && MitPlay10orAs(m, s, false)) return;
  for (int s = 0; s < 4; ++s)
    if (PlayedS(m, s) + NonBube(m.h, s) > 6 && MitPlay10orAs(m, s, false)) return;
  for (int s = 0; s < 4; ++s)
    if (Held(m, CodeOf(s, kR10)) && Held(m, CodeOf(s, kRAss)) && MitPlay10orAs(m, s, false)) return;
  for (int s = 0; s < 4; ++s)
    if (Held(m, CodeOf(s, kR10)) && !Held(m, CodeOf(s, kRAss)) && !Played(m, CodeOf(s, kRAss)) &&
        MitPlay10orAs(m, s, false))
      return;
  bool hasZehn = false, hasAss = false;
  for (int s = 0; s < 4; ++s) {
    if (s == m.T) continue;
    hasZehn |= Held(m, CodeOf(s, kR10));
    hasAss |= Held(m, CodeOf(s, kRAss));
  }
  // Same idea at both limits: 60 beats the declarer, and 90 makes him Schneider, reached from 80
  // with a 10 or 79 with an Ass.
  if ((hasZehn && ((a1 >= 50 && a1 <= 59) || (a1 >= 80 && a1 <= 89))) ||
      (hasAss && ((a1 >= 49 && a1 <= 59) || (a1 >= 79 && a1 <= 89)))) {
    if (MitSeekCardValue(m, false, kRAss, false)) return;
    if (MitSeekCardValue(m, false, kR10, false)) return;
  }
  if (!m.suit && ps->trickNo < 9) {
    for (int r = 5; r >= 1; --r)
      if (MitSeekCardValue(m, false, r, false)) return;
    if (MitSeekCardValue(m, false, kRAss, false)) return;
    if (MitSeekCardValue(m, false, kR10, false)) return;
  } else {
    for (int r = kRAss; r >= kR7; --r)
      if (MitSeekCardValue(m, false, r, false)) return;
  }
  if (!m.suit) {
    // Every filtered search has failed, so the ranks are tried again with skip set, which drops
    // the refusal for announced games.
    if (m.mB == 0) {
      for (int r = 5; r >= 1; --r)
        if (MitSeekCardValue(m, false, r, true)) return;
      if (MitSeekCardValue(m, false, kRAss, true)) return;
      if (MitSeekCardValue(m, false, kR10, true)) return;
      Play(m, 0);
    } else {
      Bube(m, false);
    }
    return;
  }
  bool complete;
  int sure = SureBubenPlayed(m, &complete);
  if (complete && m.T < 4) {
    for (int r = kRAss; r >= kR7; --r) {
      if (Held(m, CodeOf(m.T, r))) ++sure;
      else break;
    }
  }
  int k = HandCount(m.h) - 1;
  // Sure winners sit at the high end of the hand, so the card just below them is given. Five cards
  // with two sure ones give 4 - 2 = slot 2; if all are sure the index turns negative and is raised
  // to 0.
  int i = k - sure;
  if (i < 0) i = 0;
  if (IsBube(c[i])) Bube(m, false);
  else Play(m, i);
}

void MitLead(Mit& m) {
  PlaySkatType* ps = m.ps;
  const uint8_t* c = C(m);
  if (!m.suit) {
    if (m.mB + ps->bubenPlayed == 4) {
      for (int s = 0; s < 4; ++s)
        if (VoidIn(m, m.esp, s)) {
          int t = TopIdx(m.h, s);
          if (t >= 0) { Play(m, t); return; }
        }
    } else if (m.mB > 2 && ps->bubenPlayed == 0) {
      Bube(m, true);
      return;
    }
  }
  if (m.suit && !VoidIn(m, m.esp, m.T)) {
    // Counts the trumps not yet played, then splits them into own and others. Three played and
    // five held leave 8 out and 3 elsewhere.
    int out = 11 - PlayedS(m, m.T) - ps->bubenPlayed;
    int mine = NT(m) + m.mB;
    int rest = out - mine;
    if (mine > 0 && rest > 0 && rest <= mine) {
      bool complete;
      int sure = SureBubenPlayed(m, &complete);
      if (complete) {
        for (int r = kRAss; r >= kR7; --r) {
          if (Held(m, CodeOf(m.T, r))) ++sure;
          else break;
        }
      }
      // Trumps are drawn if the sure winners cover the rest, or half of it when more than two
      // remain. With 3 elsewhere, two sure winners are enough because 3 <= 4.
      if (rest <= sure || (2 < rest && rest <= 2 * sure)) {
        if (m.mB > 0) Bube(m, true);
        else Play(m, TopIdx(m.h, m.T));
        return;
      }
    }
  }
  bool declNext = DeclarerNext(m);
  if (declNext) {
    if (!m.suit)
      for (int s = 0; s < 4; ++s) {
        int t = TopIdx(m.h, s);
        if (t >= 0 && Rank(c[t]) == kRAss) { Play(m, t); return; }
      }
    if (ps->voidMask[m.esp] == 0) {
      // The first pass accepts only suits with a sure run; the second drops that demand. Both skip
      // thin suits: two held and one played give 5 and fail, a second played card gives 6.
      for (int pass = 1; pass <= 2; ++pass)
        for (int s = 0; s < 4; ++s) {
          int n = NonBube(m.h, s);
          if (s == m.T || n == 0) continue;
          int16_t gap = 0;
          int run = GetCountSicherBisLuecke(*m.h, ps->playedCards, (int16_t)s, &gap);
          if (pass == 1 && run <= 0) continue;
          if (2 * n + PlayedS(m, s) <= 5) continue;
          if (pass == 2 && run > 1) {
            int t = TopIdx(m.h, s);
            Play(m, IsFull(c[t]) ? NthLowIdx(m.h, s, n - 2) : t);
            return;
          }
          if (MitPlayHighCard(m, s)) return;
        }
    }
  } else if (m.suit) {
    if (MitSeekFarbCount(m, 1) || MitSeekFarbCount(m, 2)) return;
  }
  for (int s = 0; s < 4; ++s) {
    if (s == m.T || !TopIsHighestUnplayed(m, s)) continue;
    int t = TopIdx(m.h, s);
    // A full card led into the declarer's void could be trumped, so that suit is left to the next
    // loop, which leads only cards below the 10 from it.
    if (IsFull(c[t]) && VoidIn(m, m.esp, s)) continue;
    Play(m, t);
    return;
  }
  for (int s = 0; s < 4; ++s) {
    if (s == m.T) continue;
    int n = NonBube(m.h, s);
    if (n == 0 || !(VoidIn(m, m.esp, s) || PlayedS(m, s) + n > 6)) continue;
    for (int i = TopIdx(m.h, s); i >= 0; --i)
      if (Suit(c[i]) == s && !IsBube(c[i]) && Rank(c[i]) < kR10) { Play(m, i); return; }
  }
  if (declNext) {
    if (MitSeekFarbCount(m, 1)) return;
  } else if (!m.suit) {
    if (MitSeekFarbCount(m, 1) || MitSeekFarbCount(m, 2)) return;
  }
  MitPlayLittleCard(m);
}

// Runs when a card has been led. It settles whether the hand can follow, with Buben counting as
// trump in a suit game and as a suit of their own in Grand.
void MitNoCardPlayed(Mit& m) {
  PlaySkatType* ps = m.ps;
  int L = m.L;
  if (IsBube(L) && !m.suit) {
    if (m.mB == 0) { MitAbwerfen(m); return; }
    if (m.mB == 2) {
      // Without the top Bube the highest is played unless the top one was led, which nothing
      // beats. With it, the highest is used only against a declarer's lead above suit 0.
      if (!(m.mask & 8)) Bube(m, L != CodeOf(3, 0));
      else Bube(m, ps->leader == m.esp && L != CodeOf(0, 0));
      return;
    }
    Bube(m, true);
    return;
  }
  if (IsBube(L)) {
    if (!HasTrump(m)) {
      // The void is stored in ps, not in Mit, so it outlasts this move and can guide later ones.
      ps->voidMask[ps->mover] |= (uint8_t)(1 << m.T);
      MitAbwerfen(m);
      return;
    }
    TrumpAnswer(m);
    return;
  }
  int s = Suit(L);
  if (NonBube(m.h, s) > 0) {
    if (s != m.T) MitBedienen(m, s);
    else TrumpAnswer(m);
    return;
  }
  if (s == m.T && m.mB > 0) { TrumpAnswer(m); return; }
  ps->voidMask[ps->mover] |= (uint8_t)(1 << s);
  MitAbwerfen(m);
}

// Builds the state and hands over to the lead or the reply. An empty hand returns without a play,
// and the handlers rely on that because their fallbacks use slot 0.
void Run(PlaySkatType* ps, bool suit) {
  Mit m;
  m.ps = ps;
  m.h = &ps->mitPlace;
  m.suit = suit;
  m.T = suit ? (ps->espPlace.trumpSuit & 3) : 5;
  Refresh(m);
  if (HandCount(m.h) == 0) return;
  m.esp = ps->espSeat <= 2 ? ps->espSeat : 0;
  // Seats 0 to 2 add up to 3, so declarer 0 and mover 2 give partner 1. If the mover is the
  // declarer's seat or the result is out of range, the next seat is used instead.
  m.partner = 3 - m.esp - ps->mover;
  if (m.partner < 0 || m.partner > 2 || m.partner == ps->mover) m.partner = NextPlayer(ps->mover);
  m.D = ps->trickCards[m.esp];
  m.L = LedCard(ps);
  // Evaluated anew for each move, so the announced rules stop applying as soon as tookTrick[1] is
  // set.
  m.announced = (ps->espPlace.gameByte & 0x60) && !ps->tookTrick[1];
  if (m.L == 0) MitLead(m);
  else MitNoCardPlayed(m);
}

}  // namespace

void CCFarbeMitExpert(PlaySkatType* ps) { Run(ps, true); }

void CCGrandMitExpert(PlaySkatType* ps) {
  // Written into ps itself, so the value remains after the move; Run sets its own T to 5
  // separately.
  ps->espPlace.trumpSuit = 5;
  Run(ps, false);
}
