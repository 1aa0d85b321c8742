// Trump choosers of the Skat object player: one of the two lower Buben, the
// trump below the trump Ass, a small trump while the partner takes the trick,
// and the trump with which the declarer ruffs a side suit.
#include "skat/oop/SkatOOPChooserKit.h"

using namespace skatoop_kit;

// Tries trump plays for set hand patterns, mostly in suit games. Each chooser first checks its
// conditions and returns 0 or false when the pattern is missing, so a caller can go on to another
// rule; otherwise it returns what the play routine reports. They read shared state: the hands in
// place, the trump suit in trumpfInfo, the trick number and, for ruffing, the earlier tricks in
// stiche. Two of them find their card through PlaceBelowInTrumpSuit, which relies on each hand
// being sorted upwards within the trumps.
bool SkatOOPPlayBasisProc::PlayMiddleTrumps(int16_t s, unsigned char /*a*/, unsigned char b) {
  if (!IsSuitGame() || s < 0 || s > 2) return false;
  bool karo = Holds(s, kKaroB), herz = Holds(s, kHerzB);
  if (!karo && !herz) return false;
  // b set prefers the Karo Bube, b clear the Herz Bube; if only one of them is held, both ways
  // give that one.
  int16_t card = b ? (karo ? kKaroB : kHerzB) : (herz ? kHerzB : kKaroB);
  return PlayCardCode(s, card, kReasonMiddleTrump);
}

// Hand place of the seat's card directly below `card` in the trump group, -1
// when that place holds no card of the trump suit.
static int16_t PlaceBelowInTrumpSuit(SkatOOPPlayBasisProc& o, int16_t s, int16_t card) {
  int16_t ts = static_cast<int16_t>(o.trumpfInfo.trumpfFarbe);
  // Starts at 1 because the place below is read as i - 1.
  for (int16_t i = 1; i < 12; ++i) {
    if (o.place[s].hand[i] != card) continue;
    int16_t below = o.place[s].hand[i - 1];
    if (below == 0 || DopCardFarbe(below) != ts || IsBube(below)) return -1;
    return static_cast<int16_t>(i - 1);
  }
  return -1;
}

unsigned char SkatOOPPlayBasisProc::PlayTrumpfSchoneAs(int16_t s, DopKarten high) {
  if (s < 0 || s > 2 || !IamMindProfi() || stichNr > 5 || !IsSuitGame()) return 0;
  if (!(Holds(s, kKreuzB) && Holds(s, kPikB)) && BubenOut(*this) < 2) return 0;
  int16_t ts = static_cast<int16_t>(trumpfInfo.trumpfFarbe);
  if (!Holds(s, Ass(ts)) || IsTrumpCard(high)) return 0;
  int16_t t = GetPlayedTrumps(), n = N(*this, s, 4);
  // Six trumps are needed before any trump has fallen, five once three have; with one or two
  // played the rule never applies.
  if (!((t == 0 && n >= 6) || (t >= 3 && n >= 5))) return 0;
  // With only the Buben beside the Ass the place below holds no trump: no play.
  int16_t i = PlaceBelowInTrumpSuit(*this, s, Ass(ts));
  return i >= 0 && PlayPlace(s, i, kReasonSpareAs);
}

unsigned char SkatOOPPlayBasisProc::PlayLittleTrumpsIfAsSure(int16_t s, DopKarten high) {
  if (s < 0 || s > 2 || !IamMindProfi() || !IsBube(high)) return 0;
  int16_t b = BubenHeld(s);
  if (b < 1 || N(*this, s, 4) != 4 || GetPlayedTrumps() > 2) return 0;
  if (b >= 2) {
    if (DidIHaveHigherCard(high)) return PlayTBedUebernehmen(aktPerson, high);
    return 0;
  }
  // The seat's single Bube cannot be the Karo Bube here, so it beats the trick whichever it is.
  if (high != kKaroB) return 0;
  if (Holds(s, kHerzB) || (Holds(s, kPikB) && IsOut(kHerzB))) return PlayHighestCard(s, 4);
  int16_t p = SeekFirstFarbPos(s, 4);
  if (p < 0 || p + 1 > 11) return 0;
  int16_t ts = static_cast<int16_t>(trumpfInfo.trumpfFarbe);
  int16_t next = place[s].hand[p + 1];
  // Plays the second lowest trump unless that is the 10: from 7, 9, Ass and a Bube the 9 goes,
  // from 8, 10, Ass and a Bube the 8.
  return PlayPlace(s, next == Zehn(ts) ? p : static_cast<int16_t>(p + 1), kReasonThisCard);
}

unsigned char SkatOOPPlayBasisProc::PlayLittleTrumpsPartnerGet(int16_t s, DopKarten c) {
  if (s < 0 || s > 2 || !IamMindProfi() || !partnerKannStich || stichNr > 4 || !IsSuitGame()) return 0;
  if (BubenHeld(s) != 2) return 0;
  int16_t pts = GetAugen(c);
  if (IsBube(c) || (pts != 0 && pts != 3)) return 0;
  if (Holds(s, kKaroB) && !Holds(s, kKreuzB)) return 0;
  int16_t ts = static_cast<int16_t>(trumpfInfo.trumpfFarbe);
  bool as = Holds(s, Ass(ts)), ten = Holds(s, Zehn(ts));
  int16_t n = N(*this, s, 4);
  // Five or more trumps need exactly one of Ass and 10, four need the Ass without the 10. With
  // Kreuz and Karo Bube, Ass, 9 and 7 the top is the Ass, and the 9 is played.
  if (n >= 5) {
    if (as == ten) return 0;
  } else if (n == 4) {
    if (!as || ten) return 0;
  } else {
    return 0;
  }
  int16_t top = as ? Ass(ts) : Zehn(ts);
  int16_t i = PlaceBelowInTrumpSuit(*this, s, top);
  return i >= 0 && PlayPlace(s, i, kReasonThisCard);
}

unsigned char SkatOOPPlayBasisProc::PlayChooseBestTrump(int16_t s, int16_t othersTrumps,
                                                        int16_t trickPoints, int16_t /*unused*/,
                                                        unsigned char oppFollows,
                                                        unsigned char oppTrumps) {
  if (!oppFollows || !oppTrumps || s < 0 || s > 2 || ausspieler < 0 || ausspieler > 2) return 0;
  int16_t lead = aktStich[ausspieler];
  if (lead <= 0) return 0;
  int16_t f = GetCardFarbe(static_cast<DopKarten>(lead));
  if (GetPlayedFarbe(f) <= 1) return 0;
  // The ruff is considered only if the next seat has itself led this suit in a recorded trick.
  int16_t next = GetSucc4Player(s);
  bool led = false;
  for (int t = 0; t < stichNr && t < 12; ++t) {
    const Stichtyp& st = stiche[t];
    if (st.ausspieler != next) continue;
    int16_t c = st.karte[next];
    if (c > 0 && GetCardFarbe(static_cast<DopKarten>(c)) == f) led = true;
  }
  if (!led) return 0;
  if (trickPoints < 10) return PlayLittlestCard(s, 4);
  // Four trumps against four elsewhere are refused unless IsMyGroupTrumpsStrong agrees.
  if (N(*this, s, 4) <= othersTrumps && !IsMyGroupTrumpsStrong()) return 0;
  int16_t sure = 0, expected = 0, held = 0, longest = 0;
  GetErwSticheTruempfe(s, &sure, &expected, &held, &longest);
  // With 12 Augen in the trick, five trumps against four, sure 2, longest 3 and two Buben held,
  // the smallest Bube is played; with sure 4 it would be the highest trump.
  if (sure > longest) return PlayHighestCard(s, 4);
  if (BubenHeld(s) >= 2) return PlayKleinstenBuben(s);
  return PlayLittlestCard(s, 4);
}
