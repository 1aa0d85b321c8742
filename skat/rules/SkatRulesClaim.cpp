// Claim safety checks: does the declarer take every remaining trick (suit and
// Grand) or none (Null) whatever the defenders hold?
#include "skat/rules/RulesInternal.h"

using namespace skatrules;

namespace {

// Keeps claimDepth raised for as long as a claim check runs, whichever return ends it. The test
// for 0 in the destructor prevents a wrap, because the depth is carried over from host simulations
// that may have changed it.
struct DepthGuard {
  PlaySkatType* ps;
  explicit DepthGuard(PlaySkatType* p) : ps(p) { ps->claimDepth++; }
  ~DepthGuard() {
    if (ps->claimDepth) ps->claimDepth--;
  }
};

int Defender1(const PlaySkatType* ps) { return NextPlayer(ps->espSeat <= 2 ? ps->espSeat : 0); }
int Defender2(const PlaySkatType* ps) { return NextPlayer((int16_t)Defender1(ps)); }

}  // namespace

// Counts held Buben from the top until one is still with the others; gone ones are passed over.
// Holding suits 3 and 1 with suit 2 gone gives 2.
int16_t GetCountSicherBuben(PlayerPlace hand, const uint8_t* gone) {
  int mask;
  BubenIn(&hand, &mask);
  int n = 0;
  for (int s = 3; s >= 0; --s) {
    if ((mask >> s) & 1) { ++n; continue; }
    if ((gone[0] >> s) & 1) continue;
    break;
  }
  return (int16_t)n;
}

// Same walk through a plain suit from the Ass down, without the Bube. With Ass and Koenig held and
// the 10 still out, it returns 1 and sets the gap to the 10; a gap of 0 means that none was found.
int16_t GetCountSicherBisLuecke(PlayerPlace hand, const uint8_t* gone, int16_t suit, int16_t* gap) {
  int n = 0;
  *gap = 0;
  for (int r = kRAss; r >= kR7; --r) {
    int code = CodeOf(suit, r);
    if (IndexOf(&hand, code) >= 0) { ++n; continue; }
    if (IsGone(gone, code)) continue;
    *gap = (int16_t)r;
    break;
  }
  return (int16_t)n;
}

// The defender is taken to throw its lowest cards under the sure ones, so the search starts at
// card number sure. With sure at 2 and the gap at the 10, a holding of 7, 8, 10 keeps the 10 and
// can win, while 8, 10 has been used up.
bool CanMitDenEspReinlegen(PlayerPlace hand, int16_t gap, int16_t sure, int16_t suit) {
  int n = NonBube(&hand, suit);
  if (n <= sure) return false;
  for (int k = sure; k < n; ++k) {
    int i = NthLowIdx(&hand, suit, k);
    if (i >= 0 && Rank(hand.cards()[i]) >= gap) return true;
  }
  return false;
}

bool CanMitTrumpfReinlegen(PlayerPlace hand, int16_t trumpSuit, int16_t sure) {
  int trumps = BubenIn(&hand, nullptr) + (trumpSuit < 4 ? NonBube(&hand, trumpSuit) : 0);
  return trumps > sure;
}

// A cheap test of length and lowest card comes first, then the host plays the hand out. Without a
// host the answer is true, meaning that the claim is not proved. The hand must be sorted, as the
// first card found counts as the lowest.
bool CanMitNullReinlegen(PlaySkatType* ps, PlayerPlace hand, int16_t gap, int16_t safe, int16_t suit) {
  const uint8_t* c = hand.cards();
  int n = 0, lowest = -1;
  for (int i = 0; i < 10 && c[i]; ++i)
    if (Suit(c[i]) == suit) {
      if (lowest < 0) lowest = c[i];
      ++n;
    }
  if (n <= safe || (lowest & 7) > gap) return false;
  SkatRulesHost* host = GetSkatRulesHost();
  if (!host) return true;
  // The simulation works on the live state, so everything is put back afterwards except
  // claimDepth.
  PlaySkatType saved = *ps;
  bool win = host->SimuNullToEndAndEspWin(ps);
  uint8_t depth = ps->claimDepth;
  *ps = saved;
  ps->claimDepth = depth;
  return win;
}

bool IsFarbeSicher(PlaySkatType* ps, int16_t suit) {
  int n = NonBube(&ps->espPlace, suit);
  if (n == 0) return true;
  int16_t gap = 0;
  int sure = GetCountSicherBisLuecke(ps->espPlace, ps->playedCards, suit, &gap);
  if (sure >= n) return true;
  return !(CanMitDenEspReinlegen(ps->seatPlace[Defender1(ps)], gap, (int16_t)sure, suit) ||
           CanMitDenEspReinlegen(ps->seatPlace[Defender2(ps)], gap, (int16_t)sure, suit));
}

// Without the suit, it asks whether the sure Buben are enough to draw those still out: holding the
// top two with none played gives 2 <= 2.
bool IsTrumpffarbeSicher(PlaySkatType* ps, bool withSuit, int16_t suit) {
  int b = GetCountSicherBuben(ps->espPlace, ps->playedCards);
  if (!withSuit) {
    int own = BubenIn(&ps->espPlace, nullptr);
    return 4 - ps->bubenPlayed - own <= b;
  }
  // Trump cards below the Buben become sure once no Bube is left with the defenders.
  if (b + ps->bubenPlayed == 4) {
    int16_t gap = 0;
    b += GetCountSicherBisLuecke(ps->espPlace, ps->playedCards, suit, &gap);
  }
  return !(CanMitTrumpfReinlegen(ps->seatPlace[Defender1(ps)], suit, (int16_t)b) ||
           CanMitTrumpfReinlegen(ps->seatPlace[Defender2(ps)], suit, (int16_t)b));
}

// Walks up from the 7 and sets a lower own card against each outstanding one. With 7 and 9 held,
// the 7 covers the 8 and the suit holds; with 7 and 10, the 7 is used on the 8, the 9 becomes the
// gap and the defenders' hands decide.
bool IsNullFarbeSicher(PlaySkatType* ps, int16_t suit) {
  const uint8_t* c = ps->espPlace.cards();
  int own[10], n = 0;
  for (int i = 0; i < 10 && c[i]; ++i)
    if (Suit(c[i]) == suit) own[n++] = c[i];
  if (n == 0) return true;
  int safe = 0, spare = 0, gap = 0, k = 0;
  for (int ri = 0; ri < 8 && k < n; ++ri) {
    int code = suit * 8 + ri + 1;
    if (own[k] == code) { ++safe; ++spare; ++k; continue; }
    if (IsGone(ps->playedCards, code)) continue;
    if (spare > 0) { --spare; continue; }
    gap = ri + 1;
    break;
  }
  if (n <= safe) return true;
  return !(CanMitNullReinlegen(ps, ps->seatPlace[Defender1(ps)], (int16_t)gap, (int16_t)safe, suit) ||
           CanMitNullReinlegen(ps, ps->seatPlace[Defender2(ps)], (int16_t)gap, (int16_t)safe, suit));
}

// Settles the trick on the table first, then the suits one by one, then the Buben in Grand. The
// reason may be null; it receives the failing suit, or 28 for the Buben, and stays unwritten on
// success or when a Null claim fails on the current trick.
bool IsKartenblattSicher(PlaySkatType* ps, int16_t* reason) {
  DepthGuard depth(ps);
  SkatRulesHost* host = GetSkatRulesHost();
  bool nullGame = ps->gameClass == 0;
  bool grand = ps->gameClass == 1;
  int leader = ps->leader <= 2 ? ps->leader : 0;
  int led = nullGame ? ps->trickCardsNull[leader] : ps->trickCards[leader];
  if (led != 0) {
    if (nullGame) {
      if (!host) return false;
      PlaySkatType saved = *ps;
      bool espWins = host->NullEspWinsAktStich(ps);
      uint8_t d = ps->claimDepth;
      *ps = saved;
      ps->claimDepth = d;
      if (espWins) return false;
    } else {
      // Without a host the open trick counts as lost, so the claim is refused.
      bool lose = true;
      if (host) {
        PlaySkatType saved = *ps;
        lose = host->SimuAktStichForGrandAndFarb(ps);
        uint8_t d = ps->claimDepth;
        *ps = saved;
        ps->claimDepth = d;
      }
      if (lose) {
        if (reason) *reason = (int16_t)Suit(ps->trickCards[leader]);
        return false;
      }
    }
  }
  int T = ps->espPlace.trumpSuit;
  for (int s = 0; s < 4; ++s) {
    bool ok;
    if (nullGame) ok = IsNullFarbeSicher(ps, (int16_t)s);
    else if (grand) ok = IsFarbeSicher(ps, (int16_t)s);
    else if (s == T) ok = IsTrumpffarbeSicher(ps, true, (int16_t)s);
    else ok = IsFarbeSicher(ps, (int16_t)s);
    if (!ok) {
      if (reason) *reason = (int16_t)s;
      return false;
    }
  }
  if (grand && !IsTrumpffarbeSicher(ps, false, 5)) {
    if (reason) *reason = 28;
    return false;
  }
  return true;
}
