// Follow choosers of the Skat object player: taking with the Ass or holding it
// back for the 10, the same with the 10 against the Koenig, taking over a
// trick, giving it away, and the two trump-following replacements of the
// core (the higher neighbour trump, the trump-suit card before the Buben).
#include "skat/oop/SkatOOPChooserKit.h"

using namespace skatoop_kit;

namespace {

// The shared part of the two schneiden choosers.
struct SchneidState {
  // k1 counts the plain suits the opponents are still taken to hold, k2 those among them where the
  // seat also has a sure card, so k2 cannot exceed k1. Equality lets the choosers play small under
  // a partner's trick. It also holds when both are 0, a case the third-seat branch of
  // PlayBed10Schneiden excludes with k1 > 0.
  int16_t k1 = 0, k2 = 0, rt = 0;
  bool T = false;
};

}  // namespace

// Answers false for a code of 0 or below and for a card compared with itself, so callers can pass
// a missing card without testing it first.
static bool Beats(SkatOOPPlayBasisProc& o, int16_t c, int16_t high) {
  return c > 0 && high > 0 && c != high && o.IsFirstCardHigher(c, high);
}

static SchneidState ComputeSchneid(SkatOOPPlayBasisProc& o, int16_t s, int16_t pos) {
  SchneidState st;
  for (int16_t j = 0; j < 4; ++j) {
    if (!Plain(o, j) || !o.DidMyGegnerThisFarbe(j, 55)) continue;
    ++st.k1;
    if (N(o, s, j) > 0 && o.DidIHaveATotsicherCard(j)) ++st.k2;
  }
  st.T = o.DidMyGegnerThisFarbe(4, 55);
  st.rt = o.GetRestCardsByOther(4);
  // The last seat may treat the opponents as out of trump although one trump is outstanding: with
  // three trumps in hand, rt = 1 and at most one card to give away, T turns false and the caller
  // takes the SchneidNoTrump path. aktPerson has its own range check because the callers check
  // only s.
  int16_t a = o.aktPerson;
  if (pos == 3 && a >= 0 && a <= 2 && N(o, a, 4) >= 3 && st.rt == 1 && o.GetMyAktAbgeber(s) <= 1)
    st.T = false;
  return st;
}

// Step 6 and 7 of the schneiden rules: the points test, then the small card
// when the opponents hold no trump and the seat does.
static unsigned char SchneidPoints(SkatOOPPlayBasisProc& o, int16_t s, int16_t f, bool T) {
  int16_t d = o.Declarer();
  int16_t a = o.GetPlayedAugen(s);
  // A defender needs 60 points to beat the declarer. When the trick goes to his party its points
  // count as well: a = 50 and t = 10 make 60, so the small card is enough. Without the partner
  // only a counts, and the same numbers lead on to the Ass count.
  int16_t t = o.GetAugenImStich(0);
  if (s == d) {
    if (t >= 7) return o.PlayHighestCard(o.aktPerson, f);
  } else {
    if (o.HaveMyPartnerThisTrick() || o.partnerKannStich) {
      if (t + a >= 60) return o.PlayLittlestCard(s, f);
    } else if (a >= 60) {
      return o.PlayLittlestCard(s, f);
    }
    // Each Ass in hand is counted as 11 points still to come. Two Asse with t = 14 and a = 24 give
    // 22 + 14 + 24 = 60, so the highest card is played now; one point less falls through.
    int16_t asse = 0;
    for (int16_t g = 0; g < 4; ++g)
      if (o.Holds(s, Ass(g))) ++asse;
    if (11 * asse + t + a >= 60) return o.PlayHighestCard(o.aktPerson, f);
  }
  if (!T && N(o, s, 4) > 0) return o.PlayLittlestCard(s, f);
  return 0;
}

static bool SchneidProfiTest(SkatOOPPlayBasisProc& o, int16_t s, int16_t f, const SchneidState& st) {
  int16_t d = o.Declarer(), p = o.Partner(s);
  if (!o.IamMindProfi() || st.k1 != 1 || o.ausspieler != d || p < 0) return false;
  int16_t r = o.GetRestCardsByOther(f);
  bool pf = o.DidHeHasThisFarbe(p, f);
  // A single outstanding card of f is enough only if the partner does not hold the suit, since it
  // could otherwise be his. From two cards on the partner's holding no longer matters.
  if (!((r == 1 && !pf) || r >= 2)) return false;
  if (o.DidHeHasThisFarbe(p, 4)) return false;
  return o.GetRestCardBeforeIPlay() > st.rt + 1;
}

// The part of step 3 with the opponents out of trump.
static unsigned char SchneidNoTrump(SkatOOPPlayBasisProc& o, int16_t s, int16_t pos, int16_t f,
                                    int16_t high, const SchneidState& st, bool seatCond) {
  int16_t n = N(o, s, f);
  // Both callers have left with 0 unless the seat holds at least two cards of f, so n - 2 is a
  // valid index. Index n - 1 is the top card, n - 2 the one below it.
  int16_t second = o.GroupCard(s, f, static_cast<int16_t>(n - 2));
  bool allowed = pos == 3 || (pos == 2 && seatCond);
  if (allowed) {
    if (Beats(o, second, high)) return o.PlayZweitHighestCard(s, f);
    if (o.HaveMyPartnerThisTrick() && st.k1 == st.k2) return o.PlayLittlestCard(s, f);
  }
  // A seat with trump plays small here even where the middle seat is not allowed the other rules.
  // What reaches SchneidPoints therefore has no trump, and the small-card rule at its end cannot
  // apply.
  if (N(o, s, 4) > 0) return o.PlayLittlestCard(s, f);
  if (!allowed) return 0;
  return SchneidPoints(o, s, f, false);
}

// A result of 0 means that no rule fitted and no card was chosen. The tests run from the hand's
// shape over the opponents' trumps to the seat: without opposing trumps SchneidNoTrump decides
// alone, otherwise b, y and m are worked out first and then read by the branches for the second
// and third position.
unsigned char SkatOOPPlayBasisProc::PlayBed10Schneiden(int16_t s, int16_t pos, int16_t f, int16_t high) {
  if (s < 0 || s > 2 || !Plain(*this, f)) return 0;
  int16_t n = N(*this, s, f);
  if (!Holds(s, Ass(f)) || Holds(s, Zehn(f)) || n < 2) return 0;
  int16_t d = Declarer(), p = Partner(s);
  bool skipTo2 = false;
  if (s != d) {
    if (V(*this, d, f) == 100) return 0;
    int16_t voids = 0;
    for (int16_t g = 0; g < 4; ++g)
      if (g != f && Plain(*this, g) && V(*this, d, g) == 100) ++voids;
    // With the declarer known void in exactly two other plain suits and more cards left than
    // outstanding trumps, the chooser goes on even if the 10 is already gone. In all other cases a
    // 10 that is out ends it, as there is nothing left to wait for.
    if (voids == 2 && GetRestCardBeforeIPlay() > GetRestCardsByOther(4)) skipTo2 = true;
  } else {
    bool allVoid = true;
    for (int16_t x = 0; x < 3; ++x)
      if (x != s && V(*this, x, f) != 100) allVoid = false;
    if (allVoid) return 0;
  }
  if (!skipTo2 && IsOut(Zehn(f))) return 0;

  SchneidState st = ComputeSchneid(*this, s, pos);
  // Needed by the middle seat only, where someone still plays afterwards. The declarer must expect
  // f with the opponents; a defender must have the declarer before him.
  bool seatCond = (s == d && DidMyGegnerThisFarbe(f, 55)) || (s != d && GetPred4Player(s) == d);
  if (!st.T) return SchneidNoTrump(*this, s, pos, f, high, st, seatCond);

  // Enough own trumps skip the whole block below and leave y and m false. The later limits on
  // played cards of f then apply in full, because y lifts the one in the third seat and m the one
  // in the second.
  bool b = N(*this, s, 4) > st.rt || IsMyGroupTrumpsStrong();
  bool y = false, m = false;
  bool profi = IamMindProfi() != 0;
  if (!b) {
    int16_t r = GetRestCardsByOther(f);
    if (s != d && r != 0 && p >= 0 && !DidHeHasThisFarbe(p, f)) {
      y = (profi && GetExactCount(d, f) >= 1) || r >= 2 ? true : DidHeHasThisFarbe(p, 4);
    } else {
      // The order of this chain matters. A three-card suit that matches the first branch stays in
      // play below 46 points, while the last branch drops every remaining holding of three or
      // more. Past the chain n is therefore 2 unless one of the first two branches matched.
      if (n == 3 && st.rt <= 1 && r >= 3) {
        if (GetPlayedAugen(s) >= 46) return 0;
      } else if (profi && st.k1 == 1 && ausspieler == d && r >= 1) {
        m = true;
      } else if (n >= 3) {
        return 0;
      }
      y = s != d && profi && GetExactCount(d, f) >= 1;
      int16_t asse = 0;
      for (int16_t g = 0; g < 4; ++g)
        if (aktPerson >= 0 && Holds(aktPerson, Ass(g))) ++asse;
      // With one Ass and 40 points for the declarer, 11 + 40 = 51 is below 53, so the Ass may
      // still be held back in the third seat from trick 5 on with r = 2. At 42 points the sum is
      // 53, the exception fails, and r < pos makes the seat cash its highest card.
      bool exception = r == 2 && pos == 3 && stichNr >= 5 && 11 * asse + augenAnzahl[d] < 53;
      if (!exception && !m && r < pos) return PlayHighestCard(aktPerson, f);
    }
  }
  int16_t second = GroupCard(s, f, static_cast<int16_t>(n - 2));
  int16_t played = GetPlayedFarbe(f);
  if (pos == 2) {
    if (!seatCond) return 0;
    if (!m && ((played == 3 && GetMinCount(aktPerson, f) < 2) || played > 3)) return 0;
    if (Beats(*this, second, high)) return PlayZweitHighestCard(s, f);
    if (HaveMyPartnerThisTrick() && st.k1 == st.k2) return PlayLittlestCard(s, f);
    if (SchneidProfiTest(*this, s, f, st)) return PlayLittlestCard(s, f);
    // The second card does not beat the trick here, since that was tested above. In an early Grand
    // trick led by the declarer it is still given up to keep the Ass, provided two or more
    // unplayed cards outrank the current high card.
    if (ausspieler == d && stichNr <= 5 && played <= 1 && SkatWord() == kOopGrand && n == 2 &&
        GetNotPlayedHigherCount(s, high) >= 2)
      return PlayZweitHighestCard(s, f);
    return SchneidPoints(*this, s, f, st.T);
  }
  if (pos == 3) {
    if (!y && played > 3) return 0;
    bool partnerLedFirst = false;
    if (p >= 0 && ausspieler == p && played <= 3) {
      partnerLedFirst = true;
      // stiche holds trick 1 at index 0, so in trick 4 the finished entries 0 to 2 are searched.
      // One earlier lead by the partner clears the flag.
      for (int t = 0; t < stichNr - 1 && t < 12; ++t)
        if (stiche[t].ausspieler == p) partnerLedFirst = false;
    }
    // If nothing unplayed outranks the second card, holding back the Ass gains nothing and it is
    // played at once.
    if (partnerLedFirst || GetNotPlayedHigherCount(s, second) == 0) return PlayHighestCard(s, f);
    if (Beats(*this, second, high)) return PlayZweitHighestCard(s, f);
    if (HaveMyPartnerThisTrick() && st.k1 == st.k2 && st.k1 > 0) return PlayLittlestCard(s, f);
    if (SchneidProfiTest(*this, s, f, st)) return PlayLittlestCard(s, f);
    return SchneidPoints(*this, s, f, st.T);
  }
  return 0;
}

unsigned char SkatOOPPlayBasisProc::PlayBedKSchneiden(int16_t s, int16_t pos, int16_t f, int16_t high) {
  if (s < 0 || s > 2 || !Plain(*this, f) || !IamMindProfi()) return 0;
  int16_t n = N(*this, s, f);
  if (n != 2 || !Holds(s, Zehn(f)) || Holds(s, Koenig(f)) || stichNr < 4 || !IsOut(Ass(f))) return 0;
  int16_t d = Declarer(), p = Partner(s);
  SchneidState st = ComputeSchneid(*this, s, pos);
  bool seatCond = (s == d && DidMyGegnerThisFarbe(f, 55)) || (s != d && GetPred4Player(s) == d);
  if (!st.T) return SchneidNoTrump(*this, s, pos, f, high, st, seatCond);
  // While the opponents have trump the 10 is held back in the third seat only, where nobody can
  // play after it.
  if (pos == 2) return 0;
  bool b = N(*this, s, 4) > st.rt || IsMyGroupTrumpsStrong();
  bool y = false;
  if (!b) {
    int16_t r = GetRestCardsByOther(f);
    if (s != d && r != 0 && p >= 0 && !DidHeHasThisFarbe(p, f)) {
      y = (GetExactCount(d, f) >= 1 || r >= 2) ? true : DidHeHasThisFarbe(p, 4);
    } else {
      if (s == d || GetExactCount(d, f) < 1) return 0;
      y = true;
    }
  }
  if (pos != 3) return 0;
  if (GetPlayedFarbe(f) < 4 || !y) return 0;
  // n is exactly 2 here, so index 0 is the card under the 10.
  int16_t second = GroupCard(s, f, 0);
  if (GetNotPlayedHigherCount(s, second) == 0) return PlayHighestCard(s, f);
  if (Beats(*this, second, high)) return PlayZweitHighestCard(s, f);
  if (HaveMyPartnerThisTrick()) return 0;
  if (SchneidProfiTest(*this, s, f, st)) return PlayLittlestCard(s, f);
  return SchneidPoints(*this, s, f, st.T);
}

unsigned char SkatOOPPlayBasisProc::PlayKleinstenBuben(int16_t s) {
  if (s < 0 || s > 2) return 0;
  // The Buben are tried in rising order of strength, so the weakest one held is given.
  for (int16_t b : {kKaroB, kHerzB, kPikB, kKreuzB})
    if (Holds(s, b)) return AusspielenCard(s, b, kReasonLowBube);
  return 0;
}

unsigned char SkatOOPPlayBasisProc::PlayBed2CardOptiInMM(int16_t s, int16_t high) {
  if (s < 0 || s > 2 || !IamMindProfi() || !IsSuitGame()) return 0;
  int16_t d = Declarer(), p = Partner(s);
  if (N(*this, s, 4) != 2 || BubenHeld(s) != 1 || !Holds(s, kKaroB)) return 0;
  if (ausspieler != d || GetMySitzpos(s) != 2 || p < 0) return 0;
  if (high != kPikB && high != kKreuzB) return 0;
  // Both black Buben must be gone, the one in this trick included: if high is the Kreuz-Bube, the
  // declarer must have played the Pik-Bube as well. The Karo-Bube cannot win against either, so it
  // is given and the seat's other trump is kept.
  int16_t other = high == kPikB ? kKreuzB : kPikB;
  if (!DidHePlayThisCard(d, other, true)) return 0;
  if (GetPlayedTrumps() > 5) return 0;
  if (!IsOut(kPikB) || !IsOut(kKreuzB) || IsOut(kHerzB)) return 0;
  if (IsOut(Ass(static_cast<int16_t>(trumpfInfo.trumpfFarbe)))) return 0;
  if (!DidHeHasThisFarbe(p, 4)) return 0;
  return PlayKleinstenBuben(s);
}

unsigned char SkatOOPPlayBasisProc::PlayBed2CardOptiInHH(int16_t s, int16_t high) {
  if (s < 0 || s > 2 || !IamMindProfi() || !IsSuitGame() || GetMySitzpos(s) != 3) return 0;
  if (N(*this, s, 4) != 2 || playedCount[s][4] != 0) return 0;
  int16_t d = Declarer(), p = Partner(s);
  // The Herz-Bube case is closed in itself: a seat holding it returns here either way and does not
  // reach the Karo-Bube rules below.
  if (Holds(s, kHerzB)) {
    if (high == kPikB && GetPlayedTrumps() <= 3 && ausspieler == d) return PlayKleinstenBuben(s);
    return 0;
  }
  if (!Holds(s, kKaroB) || d < 0 || p < 0) return 0;
  int16_t pc = aktStich[p], dc = aktStich[d];
  if (reizwert > 24 && (high == kPikB || high == kKreuzB) && dc == high && !IsBube(pc))
    return PlayKleinstenBuben(s);
  int16_t ts = static_cast<int16_t>(trumpfInfo.trumpfFarbe);
  if (dc == kPikB && pc > 0 && (Rank(pc) == kRang10 || (Rank(pc) == kRangKoenig && IsOut(Zehn(ts)))))
    return PlayKleinstenBuben(s);
  return 0;
}

// True when the seat must follow a suit other than `group` (a card of that
// group would not be legal).
static bool MustFollowOther(SkatOOPPlayBasisProc& o, int16_t s, int16_t group) {
  if (o.ausspieler < 0 || o.ausspieler > 2 || s == o.ausspieler) return false;
  int16_t led = o.aktStich[o.ausspieler];
  if (led <= 0) return false;
  int16_t lg = o.GetCardFarbe(static_cast<DopKarten>(led));
  return lg != group && N(o, s, lg) > 0;
}

unsigned char SkatOOPPlayBasisProc::PlayTrBedUebernehmenInHH(int16_t s, int16_t high) {
  if (s < 0 || s > 2 || !IamMindProfi() || GetMySitzpos(s) != 3 || BubenHeld(s) <= 1 || !IsSuitGame())
    return 0;
  if (MustFollowOther(*this, s, 4)) return 0;
  int16_t n = N(*this, s, 4);
  for (int16_t k = 0; k < n; ++k) {
    int16_t c = GroupCard(s, 4, k);
    if (!Beats(*this, c, high)) continue;
    // Only the cheapest trump that beats the trick is considered. If no unplayed trump outranks
    // it, the method declines and does not try a higher one.
    if (GetNotPlayedHigherCount(s, c) > 0) return AusspielenCard(s, c, kReasonTakeOver);
    return 0;
  }
  return 0;
}

unsigned char SkatOOPPlayBasisProc::PlayBedUebernehmen(int16_t s, int16_t high, int16_t pos) {
  if (s < 0 || s > 2 || high <= 0) return 0;
  int16_t f = GetCardFarbe(static_cast<DopKarten>(high));
  int16_t n = N(*this, s, f);
  // With exactly two cards the last seat takes with the upper one while something unplayed still
  // outranks it. This comes before the trump exit, so it is the one rule here that applies to
  // trumps too.
  if (pos == 3 && n == 2) {
    int16_t top = HighestOf(s, f);
    if (Beats(*this, top, high) && GetNotPlayedHigherCount(s, top) > 0)
      return AusspielenCard(s, top, kReasonTakeOver);
  }
  if (f == 4) return 0;
  for (int16_t k = 0; k < n; ++k) {
    int16_t c = GroupCard(s, f, k);
    if (!Beats(*this, c, high)) continue;
    int16_t h0 = GetNotPlayedHigherCount(s, c);
    if (h0 == 0) return AusspielenCard(s, HighestOf(s, f), kReasonTakeOver);
    if (CanGegnerPlayAfterMe() || k == n - 1) return AusspielenCard(s, c, kReasonTakeOver);
    int16_t pick = c;
    // Climbs to the highest card that is no stronger against the outstanding ones. Holding Koenig
    // and Dame over a 9, with Ass and 10 unplayed, both count two higher cards, so the Koenig goes
    // into the trick for 4 points instead of 3.
    for (int16_t j = static_cast<int16_t>(k + 1); j < n; ++j) {
      int16_t x = GroupCard(s, f, j);
      if (GetNotPlayedHigherCount(s, x) != h0) break;
      pick = x;
    }
    return AusspielenCard(s, pick, kReasonTakeOver);
  }
  return 0;
}

unsigned char SkatOOPPlayBasisProc::PlayNextShorterCard(int16_t s, int16_t high) {
  if (s < 0 || s > 2 || high <= 0) return 0;
  int16_t f = GetCardFarbe(static_cast<DopKarten>(high));
  if (MustFollowOther(*this, s, f)) return 0;
  // Searches from the top down, so the seat gives the highest card that still loses: against the
  // Koenig a holding of Ass, Dame and 7 gives the Dame.
  for (int16_t k = static_cast<int16_t>(N(*this, s, f) - 1); k >= 0; --k) {
    int16_t c = GroupCard(s, f, k);
    if (Beats(*this, high, c)) return AusspielenCard(s, c, kReasonNextShorter);
  }
  return 0;
}

void SkatOOPPlayBasisProc::GetESPSkatFarben(int16_t s, int16_t& count, int16_t& suit1, int16_t& suit2) {
  count = 0;
  suit1 = suit2 = -1;
  int16_t d = Declarer();
  if (s < 0 || s > 2 || d < 0 || d > 2 || aktPerson < 0 || aktPerson > 2) return;
  int16_t b[4] = {0, 0, 0, 0};
  int16_t exact = GetExactCount(d, 4);
  int16_t e = exact >= 0 ? static_cast<int16_t>(GetAnfCountCards() - exact) : -1;
  for (int16_t p = 0; p < 4; ++p) {
    if (!Plain(*this, p)) continue;
    b[p] = IsWktHigher(place[aktPerson].staerke, V(*this, d, p), 80, 85, 90, 95) ? 0 : GetRestCardsByOther(p);
  }
  for (int16_t p = 0; p < 4 && count < 2; ++p) {
    if (!Plain(*this, p) || b[p] <= 0) continue;
    // A suit qualifies when few of its cards are outstanding or when they reach e. The loop stops
    // once count is 2 or more: rests of 1 and 2 record both suits with count 3, while a first suit
    // with 2 ends the search alone.
    if (b[p] < 3 || (e != -1 && b[p] >= e)) {
      count = static_cast<int16_t>(count + b[p]);
      if (suit1 < 0) suit1 = p; else if (suit2 < 0) suit2 = p;
    }
  }
  if (count != 0 || GetSucc4Player(s) != d) return;
  int16_t partner = Partner(s);
  int16_t led = -1;
  // Fallback when no suit qualified and the declarer plays after s: the partner's first lead is
  // excluded and the first other plain suit with three or four cards is reported. count is then a
  // fixed 2, not the number of cards.
  for (int t = 0; t < stichNr - 1 && t < 12; ++t) {
    if (stiche[t].ausspieler == partner && partner >= 0) {
      led = GetCardFarbe(static_cast<DopKarten>(stiche[t].karte[partner]));
      break;
    }
  }
  if (led < 0) return;
  for (int16_t p = 0; p < 4; ++p) {
    if (!Plain(*this, p) || p == led) continue;
    if (b[p] >= 3 && b[p] <= 4) {
      count = 2;
      suit1 = p;
      return;
    }
  }
}

int16_t SkatOOPPlayBasisProc::PlayHigherCardIfInFolge(int16_t s, int16_t card, int16_t high) {
  uint32_t w = SkatWord();
  if (playAsChosen || w == kOopNull || (trumpfInfo.spielart & kOopRamsch) || s < 0 || s > 2) return -1;
  if (!IsTrumpCard(card) || !IsTrumpCard(high) || !Beats(*this, high, card)) return -1;
  int16_t n = N(*this, s, 4);
  int16_t first = SeekFirstFarbPos(s, 4);
  if (first < 0) return -1;
  int16_t i = -1;
  for (int16_t k = 0; k < n; ++k)
    if (place[s].hand[first + k] == card) i = k;
  // Only a card in the lower half of the trumps is replaced: with n = 4 positions 0 and 1 pass,
  // with n = 3 only position 0. The test also keeps first + i + 1 inside the seat's trumps.
  if (i < 0 || 2 * i >= n - 1) return -1;
  int16_t higher = place[s].hand[first + i + 1];
  if (!IsTrumpCard(higher)) return -1;
  int16_t below = GetNextSmallerCard(higher);
  if (below <= 0 || GetNextSmallerNotPlayed(below) != card || !Beats(*this, higher, high)) return -1;
  int16_t ah = GetAugen(higher), ac = GetAugen(card);
  // The step up must be cheap. The declarer accepts exactly one extra point, as from Dame (3) to
  // Koenig (4). The last seat under its partner's trick wants more points; otherwise at most one
  // extra is allowed, so Koenig to 10 (4 to 10) is refused.
  if (s == Declarer()) return ah == ac + 1 ? higher : -1;
  if (GetMySitzpos(s) == 3 && HaveMyPartnerThisTrick()) return ah > ac ? higher : -1;
  return ac >= ah - 1 ? higher : -1;
}

unsigned char SkatOOPPlayBasisProc::PlayTBedHighFarbeFirstThenLittle(int16_t s, unsigned char highFirst) {
  int16_t ts = static_cast<int16_t>(trumpfInfo.trumpfFarbe);
  if (s < 0 || s > 2) return 0;
  // Without a trump suit (Grand, Ramsch) there is no trump-suit card to
  // give first: the lowest trump (none in Null).
  if (!IsSuitGame() || ts < 0 || ts > 3) return PlayLittlestCard(s, 4);
  int16_t d = BubenOut(*this), f = BubenHeld(s), c = GetRestCardsByOther(4), t = N(*this, s, 4);
  // Applies while a Bube is still with the others, when a trump played from the middle seat can be
  // beaten. With c = 1 and three trumps, Ass and 10 must both be held to keep highFirst; with four
  // trumps it is cleared in any case.
  if (GetMySitzpos(s) == 2 && d + f != 4) {
    if (c <= 1) {
      if (t > 3 || (t > 2 && (!Holds(s, Ass(ts)) || !Holds(s, Zehn(ts))))) highFirst = 0;
    } else if (c == 2) {
      if (IamMindProfi() && f > 0 && d + f == 3 && t > 3 &&
          (Holds(s, Ass(ts)) || (Holds(s, Zehn(ts)) && IsOut(Ass(ts)))))
        highFirst = 0;
    }
  }
  static const int16_t kOrder[7] = {kRangAss, kRang10, kRangKoenig, kRangDame, kRang9, kRang8, kRang7};
  // Without highFirst the search starts at the Koenig, so Ass and 10 are passed over. If only
  // those or Buben are left, the loop finds nothing and the lowest trump is played.
  for (int i = highFirst ? 0 : 2; i < 7; ++i) {
    int16_t card = SuitCard(ts, kOrder[i]);
    if (Holds(s, card)) return PlayCardCode(s, card, kReasonTrumpSuitFirst);
  }
  return PlayLittlestCard(s, 4);
}
