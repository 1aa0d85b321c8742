// Rule-based declarer play in suit and Grand games.
#include "skat/rules/RulesInternal.h"

using namespace skatrules;

namespace {

// Working set for choosing one card. Run fills it, picks the leading or following rules, and these
// hand down to ever simpler ones until Play or Bube lays a card through the legality check. B and
// mask are read once and not renewed after a card is played, so a rule has to return as soon as
// one has been laid.
struct Esp {
  PlaySkatType* ps;
  PlayerPlace* h;
  int T;          // trump suit, 5 in Grand
  bool suit;      // suit game
  int B, mask;    // Buben held
};

void Refresh(Esp& e) { e.B = BubenIn(e.h, &e.mask); }
const uint8_t* C(const Esp& e) { return e.h->cards(); }
int Prev(int seat) { return seat == 0 ? 2 : seat - 1; }
int F1(const Esp& e) { return NextPlayer(e.ps->mover); }
int F2(const Esp& e) { return NextPlayer((int16_t)F1(e)); }
bool VoidIn(const Esp& e, int seat, int bitIdx) { return (e.ps->voidMask[seat] >> bitIdx) & 1; }
bool Gone(const Esp& e, int c) { return IsGone(e.ps->seenCards, c); }
int NT(const Esp& e) { return e.T < 4 ? NonBube(e.h, e.T) : 0; }
bool HasTrump(const Esp& e) { return e.B > 0 || NT(e) > 0; }
// True when the player just before the mover led, which means one more card follows. The following
// rules treat the other case as third and last in the trick.
bool IsSecond(const Esp& e) { return e.ps->leader == Prev(e.ps->mover); }

void Play(Esp& e, int idx) { PlayIdx(e.ps, e.h, idx); }
void Bube(Esp& e, bool highest) { PlayBubeChecked(e.ps, e.h, highest); }

// A suit game has 11 trumps, four Buben and seven of the suit. With 3 seen and 6 held, 2 are still
// out.
void Split(const Esp& e, int* gone, int* own, int* out) {
  int g = (e.T < 4 ? CountPlayCardOhneB(e.ps, true, (int16_t)e.T) : 0) + e.ps->bubenSeen;
  int o = NT(e) + e.B;
  *gone = g;
  *own = o;
  *out = 11 - g - o;
}

// The declarer's top card of s is the highest card of s still outstanding.
bool HoldsHighest(const Esp& e, int s) {
  int t = TopIdx(e.h, s);
  if (t < 0) return false;
  // Cards above the own top must have been seen: a Koenig qualifies once Ass and 10 are gone.
  for (int r = kRAss; r > Rank(C(e)[t]); --r)
    if (!Gone(e, CodeOf(s, r))) return false;
  return true;
}

// Sure Buben from Kreuz down; *stopped when a Bube neither held nor gone ends it.
int SureBuben(const Esp& e, bool* stopped) {
  int sure = 0;
  *stopped = false;
  for (int s = 3; s >= 0; --s) {
    if ((e.mask >> s) & 1) { ++sure; continue; }
    if (Gone(e, CodeOf(s, 0))) continue;
    *stopped = true;
    break;
  }
  return sure;
}

void ESPAbwerfen(Esp& e);

bool ESPSeekCardValue(Esp& e, int r) {
  const uint8_t* c = C(e);
  int n = HandCount(e.h);
  for (int i = 0; i < n; ++i)
    if (Rank(c[i]) == r) { Play(e, i); return true; }
  return false;
}

// When no trump of the suit is held it falls back to the lowest Bube, then to ESPAbwerfen. That
// function calls back only while a trump is held, so the two cannot loop.
void ESPPlayLittleTrumpf(Esp& e) {
  if (!e.suit || NT(e) == 0) {
    if (e.B > 0) Bube(e, false);
    else ESPAbwerfen(e);
    return;
  }
  int gone, own, out;
  Split(e, &gone, &own, &out);
  int x = LowIdx(e.h, e.T);
  int r = Rank(C(e)[x]);
  if (r == 0) { Bube(e, false); return; }
  // A Bube replaces the lowest trump only if that is a Dame or higher, the declarer is following,
  // no trump is out and at least two are held.
  if (r <= kR9 || e.B == 0 || e.ps->leader == e.ps->mover || out > 0 || own < 2)
    Play(e, x);
  else
    Bube(e, false);
}

void ESPPlayMaxTrumpf(Esp& e) {
  if (!e.suit || NT(e) == 0) {
    if (e.B > 0) Bube(e, false);
    else ESPAbwerfen(e);
    return;
  }
  Play(e, TopIdx(e.h, e.T));
}

// Weighs sure trumps against those still out, and either plays the highest one that is not sure or
// saves it with ESPPlayLittleTrumpf.
void ESPLittleTrumpfOnlyHighSicher(Esp& e) {
  if (!e.suit || NT(e) == 0) { ESPPlayLittleTrumpf(e); return; }
  bool stopped;
  int sure = SureBuben(e, &stopped);
  const uint8_t* c = C(e);
  int pos = TopIdx(e.h, e.T);
  // While a Bube is still out, no trump below the Buben can be sure.
  if (!stopped) {
    for (int r = kRAss; r >= kR7; --r) {
      int code = CodeOf(e.T, r);
      if (Gone(e, code)) continue;
      if (c[pos] != code) break;
      ++sure;
      if (pos == 0) break;
      --pos;
      if (Suit(c[pos]) != e.T) break;
    }
  }
  int gone, own, out;
  Split(e, &gone, &own, &out);
  bool anyVoid = VoidIn(e, F1(e), e.T) || VoidIn(e, F2(e), e.T);
  // A sure lead can draw two trumps while both opponents have some, but one if either is void.
  // With 2 sure and 4 out, 4 < 4 fails and a small trump goes; with a void, 2 < 4 holds and the
  // card at pos is played.
  bool play = (!anyVoid && out > 2) ? 2 * sure < out : sure < out;
  if (play) Play(e, pos);
  else ESPPlayLittleTrumpf(e);
}

// Beat `card` with a trump; false when nothing was played.
bool ESPtryGetStich(Esp& e, int card) {
  if (IsBube(card)) {
    // The shift leaves the Buben above the given one: against suit 1, a mask of 4 becomes 1, so
    // one can beat it.
    if ((e.mask >> (Suit(card) + 1)) != 0) { Bube(e, true); return true; }
    return false;
  }
  if (NT(e) == 0) {
    if (e.B > 0) { Bube(e, false); return true; }
    return false;
  }
  int t = TopIdx(e.h, e.T);
  if (Beats(C(e)[t], card, e.T)) { Play(e, t); return true; }
  if (e.B > 0) { Bube(e, false); return true; }
  return false;
}

// The order of the rules is the ranking of the leads: sure tops first, then low cards from long
// Grand suits, Buben, low cards in suits whose Ass is gone, and the last side suit. Trumps of the
// suit come when no side card is left.
void ESPPlaySichereFirCard(Esp& e) {
  PlaySkatType* ps = e.ps;
  const uint8_t* c = C(e);
  bool grand = !e.suit;
  auto longSuit = [&](int s) {
    int n = NonBube(e.h, s);
    // Seen cards count a third towards length: three held pass with three seen, 3 + 1 > 3, but not
    // with two. Four held pass at once.
    return n > 0 && n + CountPlayCardOhneB(ps, true, (int16_t)s) / 3 > 3;
  };
  auto topGood = [&](int s) {
    int t = TopIdx(e.h, s);
    if (t < 0) return false;
    int r = Rank(c[t]);
    return r == kRAss || (r == kR10 && Gone(e, CodeOf(s, kRAss)));
  };
  if (grand)
    for (int s = 0; s < 4; ++s)
      if (longSuit(s) && topGood(s)) { Play(e, TopIdx(e.h, s)); return; }
  for (int s = 0; s < 4; ++s)
    if (s != e.T && topGood(s)) { Play(e, TopIdx(e.h, s)); return; }
  for (int s = 0; s < 4; ++s)
    if (s != e.T && HoldsHighest(e, s)) { Play(e, TopIdx(e.h, s)); return; }
  if (grand)
    for (int s = 0; s < 4; ++s)
      if (longSuit(s)) {
        int n = NonBube(e.h, s);
        int i = NthLowIdx(e.h, s, 0);
        // A plain suit has seven cards in Grand, so a sum below 6 means that at least two are
        // still with others; the lowest card is then kept back.
        if (n >= 2 && n + CountPlayCardOhneB(ps, true, (int16_t)s) < 6) i = NthLowIdx(e.h, s, 1);
        Play(e, i);
        return;
      }
  if (11 - ps->trickNo == e.B && e.B > 0) { Bube(e, true); return; }
  for (int s = 0; s < 4; ++s)
    if (s != e.T && NonBube(e.h, s) > 0 && Gone(e, CodeOf(s, kRAss))) {
      Play(e, NthLowIdx(e.h, s, 0));
      return;
    }
  int lastSide = -1;
  for (int s = 0; s < 4; ++s)
    if (s != e.T && NonBube(e.h, s) > 0) lastSide = s;
  if (lastSide < 0) {
    int x = e.T < 4 ? LowIdx(e.h, e.T) : -1;
    if (x < 0) {
      if (e.B > 0) Bube(e, false);
      else Play(e, 0);
      return;
    }
    if (IsBube(c[x])) { Bube(e, false); return; }
    // Saves a full card when it is the lowest trump left.
    if (IsFull(c[x]) && e.B > 0) { Bube(e, true); return; }
    Play(e, x);
    return;
  }
  Play(e, NthLowIdx(e.h, lastSide, 0));
}

void ESPFarbFa100(Esp& e, int out, int own) {
  if (e.ps->trickNo + own == 10 && out == 0 && own > 0) ESPPlayLittleTrumpf(e);
  else ESPPlaySichereFirCard(e);
}

void LeadTrumps(Esp& e, int out, int own) {
  if (e.B > 0) { Bube(e, true); return; }
  int t = e.T < 4 ? TopIdx(e.h, e.T) : -1;
  if (t >= 0) Play(e, t);
  else ESPFarbFa100(e, out, own);
}

// S is the number of sure trumps, O those out, W those held, P the card offered for a plain trump
// lead, and all tells that no open Bube stopped the count. The choice lies between drawing trumps
// and leaving them for ESPFarbFa100.
void ESPAfterSafelyBest(Esp& e, int S, int O, int W, int P, bool all) {
  PlaySkatType* ps = e.ps;
  bool anyVoid = VoidIn(e, F1(e), e.T) || VoidIn(e, F2(e), e.T);
  auto playP = [&]() {
    int i = P ? IndexOf(e.h, P) : -1;
    if (i >= 0) Play(e, i);
    else LeadTrumps(e, O, W);
  };
  auto onlyBubenRow = [&]() {
    // Two Buben are worth leading here if one is that of suit 3, or if they include both suits 1
    // and 2, which gives a mask of 6 or 7.
    if (e.mask < 6 || e.B < 2) ESPFarbFa100(e, O, W);
    else Bube(e, false);
  };
  auto fullRow = [&]() {
    if (e.B < 2) ESPFarbFa100(e, O, W);
    else Bube(e, false);
  };
  if (!anyVoid) {
    // With both opponents able to follow, one sure lead may draw two trumps, so S leads cover 2 *
    // S. Further down, with a void known, S has to reach O itself.
    if (O <= 2 * S) { LeadTrumps(e, O, W); return; }
    if (e.B >= 2 && ps->bubenSeen + e.B >= 3) { Bube(e, false); return; }
    if (W == e.B) { onlyBubenRow(); return; }
    if (IsFull(P)) { fullRow(); return; }
    if (W <= O && W < 3) ESPFarbFa100(e, O, W);
    else playP();
    return;
  }
  if (W < O) { ESPFarbFa100(e, O, W); return; }
  if (S >= O) { LeadTrumps(e, O, W); return; }
  if (S > 0) {
    if (O + 1 < W) {
      if (e.B == 0) LeadTrumps(e, O, W);
      else Bube(e, true);
      return;
    }
    if ((W != e.B && IsFull(P)) || S + 1 < O) ESPFarbFa100(e, O, W);
    else LeadTrumps(e, O, W);
    return;
  }
  if (e.B > 1 && ps->bubenSeen + e.B > 2) { Bube(e, false); return; }
  if (W == e.B) { onlyBubenRow(); return; }
  if (IsFull(P)) { fullRow(); return; }
  if (W <= O && W < 3) { ESPFarbFa100(e, O, W); return; }
  if (W - e.B < 2 || !all) { playP(); return; }
  int i = P ? IndexOf(e.h, P) : -1;
  // P is the top card of the trump suit here and at least two such cards are held, so the slot
  // before it is a trump as well.
  if (i > 0) Play(e, i - 1);
  else playP();
}

void ESPFarbspiel(Esp& e) {
  int gone, own, out;
  Split(e, &gone, &own, &out);
  if (out <= 0) { ESPFarbFa100(e, 0, own); return; }
  bool stopped;
  int sure = SureBuben(e, &stopped);
  const uint8_t* c = C(e);
  // With a Bube still open above, the lowest trump is offered to draw it; otherwise the highest
  // is, and it adds one sure trump if nothing outranks it.
  if (stopped) {
    int x = LowIdx(e.h, e.T);
    ESPAfterSafelyBest(e, sure, out, own, x >= 0 ? c[x] : 0, false);
    return;
  }
  int t = TopIdx(e.h, e.T);
  if (t < 0) { ESPAfterSafelyBest(e, sure, out, own, 0, true); return; }
  if (HoldsHighest(e, e.T)) ++sure;
  ESPAfterSafelyBest(e, sure, out, own, c[t], true);
}

// Compares the Buben held with those still out. A majority is led from the top; a tie needs the
// highest one left, or the pair of suits 1 and 2 against two.
void ESPGrandspiel(Esp& e) {
  PlaySkatType* ps = e.ps;
  int out = 4 - e.B - ps->bubenSeen;
  if (out <= 0) {
    if (ps->trickNo + e.B == 10 && e.B > 0) Bube(e, false);
    else ESPPlaySichereFirCard(e);
    return;
  }
  if (e.B > out) { Bube(e, true); return; }
  if (e.B == out) {
    int hs = -1;
    for (int s = 3; s >= 0; --s)
      if (!Gone(e, CodeOf(s, 0))) { hs = s; break; }
    if ((hs >= 0 && ((e.mask >> hs) & 1)) || (out == 2 && (e.mask & 6) == 6)) Bube(e, true);
    else ESPPlaySichereFirCard(e);
    return;
  }
  int A = 0;
  for (int s = 0; s < 4; ++s)
    if (IndexOf(e.h, CodeOf(s, kRAss)) >= 0) ++A;
  bool kreuz = e.mask & 8;
  bool pikAndKreuzPlayed = (e.mask & 4) && IsGone(ps->playedCards, CodeOf(3, 0));
  // One Bube against two is led only with at least three Asse behind it, and if it is the Kreuz
  // Bube or the next one after that has been played.
  if (out == 2 && A > 2 && (kreuz || pikAndKreuzPlayed)) Bube(e, true);
  else ESPPlaySichereFirCard(e);
}

// Follows a plain suit. Second in the trick it spends the top card only when no higher one is out;
// as third it knows both other cards and can weigh taking against holding back.
void ESPBedienen(Esp& e, int s, int L) {
  PlaySkatType* ps = e.ps;
  const uint8_t* c = C(e);
  int top = TopIdx(e.h, s), low = NthLowIdx(e.h, s, 0);
  if (IsSecond(e)) {
    Play(e, HoldsHighest(e, s) && c[top] > L ? top : low);
    return;
  }
  int c2 = ps->trickCards[Prev(ps->mover)];
  if (IsTrump(c2, e.T)) { Play(e, low); return; }
  if (Suit(c2) != s) { Play(e, c[top] > L ? top : low); return; }
  int hi = c2 > L ? c2 : L;
  auto take = [&]() { Play(e, c[top] > hi ? top : low); };
  int notGone;
  bool takeNow;
  if (e.suit) {
    notGone = 11 - ps->bubenSeen - CountPlayCardOhneB(ps, true, (int16_t)e.T);
    // The count includes the declarer's own trumps, so this asks whether he has at most half of
    // those left: 4 held with 3 seen gives 8 <= 8, and he takes now.
    takeNow = 2 * (NT(e) + e.B) <= notGone;
  } else {
    notGone = 4 - ps->bubenSeen;
    int bubenOut = 4 - ps->bubenSeen - e.B;
    takeNow = bubenOut > 0 && bubenOut >= e.B;
  }
  if (takeNow) { take(); return; }
  int n = NonBube(e.h, s);
  if (4 - n < notGone) { take(); return; }
  if (n == 1) { Play(e, top); return; }
  bool ass = IndexOf(e.h, CodeOf(s, kRAss)) >= 0;
  bool zehn = IndexOf(e.h, CodeOf(s, kR10)) >= 0;
  // Holding back makes sense only with the Ass in hand and the 10 still to be caught.
  if (!(ass && !zehn && !Gone(e, CodeOf(s, kR10)))) { take(); return; }
  int p = SummeKarten(ps);
  int sum = ps->augen[0] + p;
  // The top card is the Ass at this point, worth 11, so from 50 points on the trick brings 61,
  // enough to win.
  if (e.h->gameByte < 0x20 && sum >= 50 && sum <= 60) {
    Play(e, c[top] > c2 ? top : low);
    return;
  }
  int r2 = Rank(c2);
  if (c[low] < c2 && (r2 == kRKoenig || r2 == kR10 || r2 == kRAss) && n >= 2)
    Play(e, NthLowIdx(e.h, s, 1));
  else
    Play(e, low);
}

// As third, the better of the two cards on the table is the one to beat. As second, a trump 10 or
// Ass is attacked with the highest Bube, while lower leads are met with a small trump unless the
// next player has none.
void ESPTrumpfBed(Esp& e, int L) {
  PlaySkatType* ps = e.ps;
  if (!IsSecond(e)) {
    int c2 = ps->trickCards[Prev(ps->mover)];
    int best = (IsTrump(c2, e.T) && Beats(c2, L, e.T)) ? c2 : L;
    if (!ESPtryGetStich(e, best)) ESPPlayLittleTrumpf(e);
    return;
  }
  bool step2 = IsBube(L) || Rank(L) < kR10;
  if (!step2) {
    if (e.B > 0) { Bube(e, true); return; }
    if (ps->bubenSeen >= 4) {
      if (NT(e) > 0 && HoldsHighest(e, e.T)) Play(e, TopIdx(e.h, e.T));
      else ESPPlayLittleTrumpf(e);
      return;
    }
  }
  // With the next player out of trumps, beating the led card already secures the trick against a
  // higher trump.
  if (VoidIn(e, F1(e), e.T) && ESPtryGetStich(e, L)) return;
  ESPPlayLittleTrumpf(e);
}

// Second in the trick and void in the led suit: false = not trumped.
bool ESPAbwerfenInMittel(Esp& e, int L) {
  PlaySkatType* ps = e.ps;
  if (!HasTrump(e)) return false;
  // The same flag is read as schwarz in ESPAbwerfen; with it set, a trump is played whatever the
  // trick is worth.
  if (e.h->gameByte & 0x20) { ESPPlayLittleTrumpf(e); return true; }
  int s = Suit(L);
  int gone, own, out;
  Split(e, &gone, &own, &out);
  bool f1VoidT = VoidIn(e, F1(e), e.T);
  int goneS = CountPlayCardOhneB(ps, true, (int16_t)s);
  if (!IsFull(L)) {
    bool fullOut = !Gone(e, CodeOf(s, kRAss)) || !Gone(e, CodeOf(s, kR10));
    if (fullOut) {
      if (!(f1VoidT && out > 0)) { ESPPlayMaxTrumpf(e); return true; }
    } else if (!f1VoidT && goneS < 6 && out > 0) {
      // The declarer is void here, so fewer than 6 of the suit's seven cards seen means that two
      // or more are with the others. A cheap trick is then left alone.
      return false;
    }
    if (e.suit && NT(e) > 0) {
      if (f1VoidT || out == 0) { ESPLittleTrumpfOnlyHighSicher(e); return true; }
      int x = NthLowIdx(e.h, e.T, 0);
      if (IsFull(C(e)[x]) && e.B > 0) Bube(e, false);
      else Play(e, x);
      return true;
    }
    if (e.B == 0) return false;
    Bube(e, false);
    return true;
  }
  if (!e.suit) {
    if (e.B == 0) return false;
    Bube(e, false);
    return true;
  }
  if (!VoidIn(e, F1(e), s) && goneS < 6) { ESPPlayMaxTrumpf(e); return true; }
  if (e.B == 0 || !f1VoidT) { ESPLittleTrumpfOnlyHighSicher(e); return true; }
  Bube(e, true);
  return true;
}

// Reached when the led suit or trump cannot be followed. It first considers trumping, then looks
// for a discard that costs little, and ends with whatever is left.
void ESPAbwerfen(Esp& e) {
  PlaySkatType* ps = e.ps;
  const uint8_t* c = C(e);
  int L = LedCard(ps);
  bool hasTrump = HasTrump(e);
  bool allowed = true;
  bool third = !IsSecond(e);
  if (!third) {
    if (ESPAbwerfenInMittel(e, L)) return;
  } else {
    int p = SummeKarten(ps);
    int c2 = ps->trickCards[Prev(ps->mover)];
    bool schwarz = e.h->gameByte & 0x20;
    if (IsTrump(c2, e.T) && (p > 9 || schwarz)) {
      if (ESPtryGetStich(e, c2)) return;
      // The trump on the table cannot be beaten, so the later trump rules are barred and no trump
      // is wasted on a lost trick.
      allowed = false;
    } else if (!IsTrump(c2, e.T) && schwarz && hasTrump) {
      ESPPlayLittleTrumpf(e);
      return;
    }
    if (p > 6 && allowed && hasTrump) { ESPLittleTrumpfOnlyHighSicher(e); return; }
  }
  for (int s = 0; s < 4; ++s) {
    if (s == e.T) continue;
    int n = NonBube(e.h, s);
    if (n == 1) {
      int i = TopIdx(e.h, s);
      // A lone low card goes while its Ass or 10 is still out, which leaves the declarer void in
      // that suit.
      if (!IsFull(c[i]) && (!Gone(e, CodeOf(s, kRAss)) || !Gone(e, CodeOf(s, kR10)))) {
        Play(e, i);
        return;
      }
    }
  }
  for (int s = 0; s < 4; ++s) {
    if (s == e.T || NonBube(e.h, s) != 2) continue;
    int t = TopIdx(e.h, s), l = NthLowIdx(e.h, s, 0);
    // Giving up the low card keeps the Ass, which then stands alone.
    if (Rank(c[t]) == kRAss && Rank(c[l]) < kRKoenig) { Play(e, l); return; }
  }
  for (int s = 0; s < 4; ++s) {
    if (s == e.T) continue;
    int first, k;
    SuitBlock(e.h, s, &first, &k);
    int n = NonBube(e.h, s);
    if (n < 2 || !(k >= 4 || n == 3)) continue;
    int assCode = CodeOf(s, kRAss);
    if (Gone(e, assCode) || IndexOf(e.h, assCode) >= 0) continue;
    if (Rank(c[NthLowIdx(e.h, s, 1)]) <= kRDame) { Play(e, NthLowIdx(e.h, s, 0)); return; }
  }
  if (third && hasTrump && allowed) { ESPLittleTrumpfOnlyHighSicher(e); return; }
  for (int s = 0; s < 4; ++s) {
    if (s == e.T || NonBube(e.h, s) == 0) continue;
    int l = NthLowIdx(e.h, s, 0);
    if (Rank(c[l]) <= kRKoenig) { Play(e, l); return; }
  }
  if (hasTrump && allowed) { ESPPlayLittleTrumpf(e); return; }
  // Ranks 1 to 5 run from the 7 to the Koenig and include the trump suit, which the earlier loop
  // skipped. After that the hand holds only 10s, Asse and Buben, and the first card goes.
  for (int r = 1; r <= 5; ++r)
    if (ESPSeekCardValue(e, r)) return;
  Play(e, 0);
}

void ESPNoCardPlayed(Esp& e) {
  PlaySkatType* ps = e.ps;
  int L = LedCard(ps);
  if (IsBube(L)) {
    if (!e.suit) {
      if (e.B > 0) ESPTrumpfBed(e, L);
      else ESPAbwerfen(e);
    } else if (!HasTrump(e)) {
      // The void is noted before the discard is chosen, as the mover has just shown to hold no
      // trump.
      ps->voidMask[ps->mover] |= (uint8_t)(1 << e.T);
      ESPAbwerfen(e);
    } else {
      ESPTrumpfBed(e, L);
    }
    return;
  }
  int s = Suit(L);
  if (NonBube(e.h, s) > 0) {
    if (s != e.T) ESPBedienen(e, s, L);
    else ESPTrumpfBed(e, L);
    return;
  }
  // A Bube must still follow a lead of the trump suit, so this is not a void.
  if (s == e.T && e.B > 0) { ESPTrumpfBed(e, L); return; }
  ps->voidMask[ps->mover] |= (uint8_t)(1 << s);
  ESPAbwerfen(e);
}

// Empty hands return before a rule can index them. PlayIdx judges legality by gameClass, not by
// the suit flag given here, so the two must agree.
void Run(PlaySkatType* ps, bool suit) {
  Esp e;
  e.ps = ps;
  e.h = &ps->espPlace;
  e.suit = suit;
  e.T = suit ? (ps->espPlace.trumpSuit & 3) : 5;
  Refresh(e);
  if (HandCount(e.h) == 0) return;
  if (LedCard(ps) == 0) {
    if (suit) ESPFarbspiel(e);
    else ESPGrandspiel(e);
  } else {
    ESPNoCardPlayed(e);
  }
}

}  // namespace

void CCFarbeEspExpert(PlaySkatType* ps) { Run(ps, true); }

void CCGrandEspExpert(PlaySkatType* ps) {
  // Stays set after the call, so code that reads trumpSuit later finds no suit trump; CAssTEIL5
  // skips such a value.
  ps->espPlace.trumpSuit = 5;
  Run(ps, false);
}
