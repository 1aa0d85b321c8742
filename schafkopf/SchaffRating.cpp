// SchaffCalcBestCard: the hand ratings of every game type and the choice of
// the game a seat declares.
#include <algorithm>

#include "schafkopf/SchaffCalcBestCard.h"

namespace {
// The game entries of the choice, in the order they are searched; entry 0
// is unused, entry 25 is the Hochzeit.
struct Entry {
  uint32_t word;
  // The value 4 marks a game without a trump suit: GetBewert then accepts whatever suit is asked
  // for, and CheckSolis stores suit 0 in its place.
  int16_t suit;
};
// The position is also the index into rating[seat], and between equal ratings the earlier entry
// wins, so reordering changes which game is declared. Karo, Pik and Kreuz Farbsolo have to stay at
// 1 to 3, because CheckSolis compares exactly those by trump length; Herz at 4 is left out of that
// comparison. The Hochzeit has to stay last, because the search stops one entry short of the end.
constexpr Entry kEntries[SchaffCalcBestCard::kEntryCount] = {
    {0, 4},
    {schFarbsolo, 0},        {schFarbsolo, 2},        {schFarbsolo, 3},        {schFarbsolo, 1},
    {schWenz, 4},            {schGeier, 4},
    {schFarbWenz, 0},        {schFarbWenz, 1},        {schFarbWenz, 2},        {schFarbWenz, 3},
    {schFarbGeier, 0},       {schFarbGeier, 1},       {schFarbGeier, 2},       {schFarbGeier, 3},
    {schReinesFarbsolo, 0},  {schReinesFarbsolo, 1},  {schReinesFarbsolo, 2},  {schReinesFarbsolo, 3},
    {schBetteln, 4},         {schUnterKoenig, 4},     {schOberUnter, 4},       {schUnterOber, 4},
    {schKoenig, 4},          {schOberUnterKoenig, 4}, {schHochzeit, 4},
};
constexpr int16_t kKreuz = 3, kPik = 2, kHerz = 1, kKaro = 0;
}  // namespace

// Ratings run from 8, the strongest, over 16 and 24 to 32, with 0 for not playable, so a stronger
// hand has the smaller number. Only the sign of step counts. Stronger turns 24 into 16, keeps 8
// and lifts 0 to 32; weaker turns 24 into 32 and 32 into 0.
int16_t SchaffCalcBestCard::AddBlattStaerke(int16_t r, int16_t step) {
  if (step > 0) return r == 8 || r == 16 ? int16_t(8) : r == 24 ? int16_t(16) : r == 32 ? int16_t(24) : int16_t(32);
  return r == 8 ? int16_t(16) : r == 16 ? int16_t(24) : r == 24 ? int16_t(32) : int16_t(0);
}

bool SchaffCalcBestCard::HoldsRank(int16_t seat, int16_t rank, int16_t suit) const {
  return Holds(seat, SchCard(suit, rank));
}

int16_t SchaffCalcBestCard::CountRank(int16_t seat, int16_t rank) const {
  int16_t n = 0;
  for (int i = 0; i < handCount[seat]; ++i)
    if (SchRank(hand[seat][i]) == rank) ++n;
  return n;
}

int16_t SchaffCalcBestCard::CountTrumps(int16_t seat, const DopTrumpfInfo& game) const {
  int16_t n = 0;
  for (int i = 0; i < handCount[seat]; ++i)
    if (SchIsTrump(hand[seat][i], game)) ++n;
  return n;
}

// True for a seat under obligation, for the seat that leads, and for every seat when kDealerKeeps
// is set. The ratings use it to judge a hand as if it opened the play.
bool SchaffCalcBestCard::FirstPlayer(int16_t seat) const {
  return obligMark[seat & 3] != 0 || seat == ausspieler || W(sch_pref::kDealerKeeps) != 0;
}

// Estimates the tricks a hand makes outside its trumps. Ass, 10 and Ober of a suit count 2 when
// Koenig is no trump, since the missing Koenig ends the run; where Koenig is trump the same cards
// count 3.
int16_t SchaffCalcBestCard::SideSuitTricks(int16_t seat, const DopTrumpfInfo& game, bool sure10) const {
  // Per side suit the unbroken run of its highest cards held (Ass, 10,
  // Koenig, Ober, Unter, 9, 8, 7 with the game's trump ranks left out).
  static const int16_t kOrder[8] = {kSchAss, kSch10, kSchKoenig, kSchOber, kSchUnter, kSch9, kSch8, kSch7};
  int16_t tricks = 0;
  for (int16_t s = 0; s < 4; ++s) {
    int16_t n = 0;
    for (int i = 0; i < handCount[seat]; ++i)
      if (!SchIsTrump(hand[seat][i], game) && SchSuit(hand[seat][i]) == s) ++n;
    if (n == 0) continue;
    int16_t run = 0;
    for (int16_t k = 0; k < 8 && run < n; ++k) {
      const int16_t c = SchCard(s, kOrder[k]);
      // A trump rank is stepped over instead of ending the run, because that card does not belong
      // to the side suit in this game.
      if (SchIsTrump(c, game)) continue;
      if (!Holds(seat, c)) break;
      ++run;
    }
    tricks = static_cast<int16_t>(tricks + run);
    // Without the Ass the run is 0, so a 10 with at least one more card of its suit adds a single
    // trick here. With the Ass held, the 10 is already part of the run.
    if (sure10 && n >= 2 && Holds(seat, SchCard(s, kSch10)) && !Holds(seat, SchCard(s, kSchAss))) ++tricks;
  }
  return tricks;
}

// Corrects a rating taken from the trump table by the number of likely losers. A forced seat keeps
// any non-zero rating untouched, so the loser count can't take a game away from it.
int16_t SchaffCalcBestCard::CommonAdjust(int16_t r, int16_t t, int16_t seat, const DopTrumpfInfo& game, bool mustPlay,
                                         bool farbSolo) const {
  if (mustPlay && r != 0) return r;
  if (r == 0 && !FirstPlayer(seat)) return 0;
  // d is what remains after trumps and side tricks: with eight cards, six trumps and one side Ass
  // it is 1. Three or more losers make the hand unplayable.
  const int16_t d = static_cast<int16_t>(CardsPerHand() - t - SideSuitTricks(seat, game, false));
  switch (d) {
    case 0:
      // A rating of 0 gets this far only for a first player, and this is the one case that rescues
      // it: no loser turns 0 into 32. A 16 is deliberately not raised to 8.
      return r == 16 ? r : AddBlattStaerke(r, +1);
    case 1:
      return r == 8 ? int16_t(16) : r;
    case 2:
      // A Farbsolo is judged more strictly: with two losers 24 and 32 are dropped, while the other
      // games still turn 24 into 32.
      if (farbSolo && r != 8 && r != 16) return 0;
      return AddBlattStaerke(r, -1);
    default:
      return 0;
  }
}

// Rates the games in which the four cards of one rank are the only trumps. b estimates the trump
// tricks, v adds the side tricks, and v is then mapped to a rating. CommonAdjust is not used,
// since v already covers the side suits.
int16_t SchaffCalcBestCard::CheckSoloForOne(int16_t seat, int16_t rank, bool mustPlay) const {
  const DopTrumpfInfo game = {0, rank == kSchUnter ? schWenz : rank == kSchOber ? schGeier : schKoenig};
  const int16_t n = CountRank(seat, rank);
  if (n <= 1) return 0;
  const bool kreuz = HoldsRank(seat, rank, kKreuz), pik = HoldsRank(seat, rank, kPik);
  const bool first = FirstPlayer(seat);
  const int16_t level = Level(seat);
  int16_t b;
  if (kreuz) {
    if (n == 2) {
      // An expert seat trusts Kreuz and Pik for two tricks only when it is first or holds three
      // Asse; other seats count both at once.
      if (IamMindExpert(seat))
        b = pik && (first || CountRank(seat, kSchAss) >= 3) ? 2 : 1;
      else
        b = pik ? 2 : 1;
    } else {
      // With three or four trumps including Kreuz, one is written off only for a seat that is not
      // first, lacks Pik and has a level above 2.
      b = first || pik || level <= 2 ? n : static_cast<int16_t>(n - 1);
    }
  } else {
    if (n == 2) return 0;
    // Without Kreuz the highest trump is out against the hand, so one trump is counted as lost.
    b = static_cast<int16_t>(n - 1);
  }
  const int16_t v = static_cast<int16_t>(SideSuitTricks(seat, game, false) + b);
  // Example: two trumps worth b = 2 and five side tricks give v = 7, which rates 16 for a first
  // player but 24 below, where two trumps count one step less than three.
  if (first) {
    if (v >= 8) return 8;
    if (v == 7) return 16;
    if (v == 6) return b < 2 ? 32 : 24;
    if (v == 5) {
      const int16_t zehner = CountRank(seat, kSch10);
      if (b >= 3 && (level == 1 || (level == 2 && zehner >= 2))) return 32;
      // 40 lies below the ordinary scale and is given only to a seat that must play, so that it
      // still has a game to fall back on.
      return b >= 2 && mustPlay ? 40 : 0;
    }
    return 0;
  }
  if (v >= 8) return n >= 3 ? 8 : 16;
  if (v == 7) return n >= 3 ? 16 : 24;
  if (v == 6) {
    if (n >= 3) return 24;
    bool longSuit = false;
    for (int16_t s = 0; s < 4; ++s) {
      int16_t c = 0;
      for (int i = 0; i < handCount[seat]; ++i)
        if (!SchIsTrump(hand[seat][i], game) && SchSuit(hand[seat][i]) == s) ++c;
      if (c >= 4) longSuit = true;
    }
    // An expert with two trumps, not first and holding four or more cards in a side suit, takes
    // this hand only at level 1 or 2, or as a forced 40.
    if (IamMindExpert(seat) && longSuit) return level <= 2 ? 32 : mustPlay ? 40 : 0;
    return 32;
  }
  if (v == 5 && b >= 3 && level == 1) return 32;
  return 0;
}

// Rates the games with two trump ranks by the total held and by how many are of rank1, whose
// Kreuz, Pik and Herz weigh most.
int16_t SchaffCalcBestCard::CheckSoloForTwo(int16_t seat, int16_t rank1, int16_t rank2, bool mustPlay) const {
  const uint32_t word = rank1 == kSchUnter ? (rank2 == kSchKoenig ? schUnterKoenig : schUnterOber) : schOberUnter;
  const DopTrumpfInfo game = {0, word};
  const int16_t c1 = CountRank(seat, rank1), c2 = CountRank(seat, rank2);
  const bool k1 = HoldsRank(seat, rank1, kKreuz), p1 = HoldsRank(seat, rank1, kPik), h1 = HoldsRank(seat, rank1, kHerz);
  const bool k2 = HoldsRank(seat, rank2, kKreuz), p2 = HoldsRank(seat, rank2, kPik);
  const bool leadsFirst = FirstPlayer(seat);
  // Narrower than leadsFirst: this depends on the preference alone, not on the seat's obligation
  // or on who leads.
  const bool soloistLeads = W(sch_pref::kDealerKeeps) != 0;
  int16_t r = 0;
  switch (c1 + c2) {
    case 0: case 1: case 2:
      return 0;
    case 3:
      // Three trumps suffice only for a first player with Kreuz and Pik of rank1; above level 2
      // Herz is needed too.
      r = k1 && p1 && leadsFirst && (Level(seat) <= 2 || h1) ? 32 : 0;
      break;
    case 4:
      r = c1 == 2 ? (k1 && (k2 || p2) ? 32 : 0) : c1 == 3 ? (k1 ? 24 : 32) : c1 == 4 ? 24 : 0;
      break;
    case 5:
      r = c1 == 1   ? (k1 ? 24 : 32)
          : c1 == 2 ? (k1 && p1 ? 16 : k1 || p1 ? 24 : 32)
          : c1 == 3 ? (k1 && p1 ? 16 : 24)
          : c1 == 4 ? (leadsFirst ? 8 : 16)
                    : 0;
      break;
    case 6:
      if (c1 <= 2)
        r = k1 ? 16 : 24;
      else if (c1 == 3)
        r = k1 && p1 ? (soloistLeads ? 8 : 16) : k1 ? 16 : 24;
      else
        r = 8;
      break;
    case 7:
      r = k1 && soloistLeads ? 8 : 16;
      break;
    default:
      return 8;
  }
  // A forced seat skips the loser count, and its 8 is lowered to 16. That also keeps the tout bit
  // off, because CheckSolis adds it only at the top rating.
  if (mustPlay && r != 0) return r == 8 ? int16_t(16) : r;
  return CommonAdjust(r, static_cast<int16_t>(c1 + c2), seat, game, mustPlay, false);
}

// Rates the game with Ober, Unter and Koenig as trumps, twelve cards in all, so at least five are
// needed. The number of Ober and the highest among them decide first, then the Unter.
int16_t SchaffCalcBestCard::CheckDaBuKoeSoli(int16_t seat, bool mustPlay) const {
  const DopTrumpfInfo game = {0, schOberUnterKoenig};
  const int16_t o = CountRank(seat, kSchOber), u = CountRank(seat, kSchUnter);
  const int16_t t = static_cast<int16_t>(o + u + CountRank(seat, kSchKoenig));
  const bool k = HoldsRank(seat, kSchOber, kKreuz), p = HoldsRank(seat, kSchOber, kPik),
             h = HoldsRank(seat, kSchOber, kHerz);
  const bool kp = k && p, kph = kp && h;
  // With seven trumps, Kreuz and Pik Unter together count as much as a third Unter when Pik or
  // Kreuz Ober is missing.
  const bool ukp = HoldsRank(seat, kSchUnter, kKreuz) && HoldsRank(seat, kSchUnter, kPik);
  int16_t r = 0;
  if (t <= 4) return 0;
  if (t == 5 || t == 6) {
    r = o == 1 ? (k && u >= 3 ? 32 : 0)
        : o == 2 ? (!kp ? 0 : u >= 3 ? 24 : u == 2 ? 32 : 0)
        : o == 3 ? (kph ? 16 : 24)
        : o == 4 ? 8
                 : 0;
  } else if (t == 7) {
    if (o == 1)
      r = k && u >= 3 ? 24 : 0;
    else if (o == 2 && kp)
      r = u >= 3 ? 16 : u == 2 ? 24 : 32;
    else if (o == 2 && k)
      r = u >= 3 || ukp ? 24 : 32;
    else if (o == 2)
      r = u >= 3 || ukp ? 32 : 0;
    else if (o == 3)
      r = kph ? 8 : 16;
    else if (o == 4)
      r = 8;
  } else {
    // From eight trumps on the table value is final and the loser count is skipped; here even a
    // hand without an Ober gets 32.
    if (o == 0) return 32;
    if (o == 1) return k ? 16 : p || h ? 24 : 32;
    if (o == 2) return 16;
    if (o == 3) return kph ? 8 : 16;
    return 8;
  }
  return CommonAdjust(r, t, seat, game, mustPlay, false);
}

// Rates a Farbsolo from trump length and Ober. Up to seven trumps the result passes through
// CommonAdjust with the stricter Farbsolo rule, so seven trumps with three Ober but not the top
// three give 24, and two losers make that 0.
int16_t SchaffCalcBestCard::CheckFarbSoli(int16_t seat, int16_t suit, bool mustPlay) const {
  const DopTrumpfInfo game = {suit, schFarbsolo};
  const int16_t t = CountTrumps(seat, game);
  const int16_t o = CountRank(seat, kSchOber);
  const bool k = HoldsRank(seat, kSchOber, kKreuz), p = HoldsRank(seat, kSchOber, kPik),
             h = HoldsRank(seat, kSchOber, kHerz), karo = HoldsRank(seat, kSchOber, kKaro);
  const bool kph = k && p && h;
  const bool ukp = HoldsRank(seat, kSchUnter, kKreuz) && HoldsRank(seat, kSchUnter, kPik);
  const int16_t u = CountRank(seat, kSchUnter);
  int16_t r = 0;
  if (t <= 4) return 0;
  if (t == 5) {
    r = o == 4 ? 24 : 0;
  } else if (t == 6) {
    // With six trumps and two Ober, the hand needs either Kreuz and Pik Ober plus an Unter, or two
    // Ober without Karo backed by Kreuz and Pik Unter.
    if (o == 4)
      r = 8;
    else if (o == 3)
      r = kph ? 16 : k && p ? 24 : 32;
    else if (o == 2)
      r = (k && p && u >= 1) || (!karo && ukp) ? 32 : 0;
  } else if (t == 7) {
    if (o == 4)
      r = 8;
    else if (o == 3)
      r = kph ? 16 : 24;
    else if (o == 2 && !karo)
      r = 32;
  } else {
    if (o == 4 || (o == 3 && kph)) return 8;
    return o == 3 ? 16 : 32;
  }
  return CommonAdjust(r, t, seat, game, mustPlay, true);
}

// Rates the game by the length of the trump suit and its Ass and 10. It has its own loser scale
// instead of CommonAdjust, because hands with as few as four trumps are considered.
int16_t SchaffCalcBestCard::CheckReinesFarbSoli(int16_t seat, int16_t suit, bool mustPlay) const {
  const DopTrumpfInfo game = {suit, schReinesFarbsolo};
  const int16_t t = CountTrumps(seat, game);
  const bool ass = HoldsRank(seat, kSchAss, suit), zehn = HoldsRank(seat, kSch10, suit);
  int16_t r;
  switch (t) {
    case 0: case 1: case 2: case 3:
      return 0;
    case 4:
      r = ass && zehn ? 16 : 32;
      break;
    case 5:
      r = ass && zehn ? 16 : ass || zehn ? 24 : 32;
      break;
    case 6:
      r = ass ? 16 : 24;
      break;
    case 7:
      return 16;
    default:
      return 8;
  }
  // A forced seat takes the table value before side suits are looked at.
  if (mustPlay) return r;
  bool voidSide = false, allShort = true;
  for (int16_t s = 0; s < 4; ++s) {
    if (s == suit) continue;
    int16_t n = 0;
    for (int i = 0; i < handCount[seat]; ++i)
      if (SchSuit(hand[seat][i]) == s) ++n;
    if (n == 0) voidSide = true;
    if (n >= 3) allShort = false;
  }
  // Unlike the other ratings, this one counts a guarded 10 as a side trick.
  const int16_t d = static_cast<int16_t>(CardsPerHand() - t - SideSuitTricks(seat, game, true));
  switch (d) {
    case 0:
      // A four-trump hand with a void side suit is not raised even without losers: 32 stays 32,
      // while without the void it becomes 24.
      if (r == 16 || (t <= 4 && voidSide)) return r;
      return AddBlattStaerke(r, +1);
    case 1:
    case 2:
      return r == 8 ? int16_t(16) : r;
    case 3:
      // Three losers are tolerated only with a void or a side suit of three or more cards; then 16
      // becomes 24. With side suits of 2, 1 and 1 cards the game is dropped.
      return allShort && !voidSide ? int16_t(0) : AddBlattStaerke(r, -1);
    default:
      return 0;
  }
}

// Rates a trump suit combined with one trump rank, Unter or Ober. Five and six trumps share one
// table, and a single card of the rank counts there only if it is the Kreuz.
int16_t SchaffCalcBestCard::CheckFarbForOneSoli(int16_t seat, int16_t rank, int16_t suit, bool mustPlay) const {
  const DopTrumpfInfo game = {suit, rank == kSchUnter ? schFarbWenz : schFarbGeier};
  const int16_t t = CountTrumps(seat, game);
  const int16_t n = CountRank(seat, rank);
  const bool k = HoldsRank(seat, rank, kKreuz), p = HoldsRank(seat, rank, kPik), h = HoldsRank(seat, rank, kHerz);
  const bool kph = k && p && h;
  int16_t r = 0;
  if (t <= 4) return 0;
  if (t <= 6) {
    r = n == 1 ? (k ? 32 : 0) : n == 2 ? (k && p ? 24 : 32) : n == 3 ? (kph ? 16 : 24) : n == 4 ? 8 : 0;
  } else if (t == 7) {
    r = n == 1   ? (k ? 24 : 0)
        : n == 2 ? (k && p ? 16 : k || p ? 24 : 32)
        : n == 3 ? (kph ? 8 : 16)
        : n == 4 ? 8
                 : 0;
  } else {
    if (n == 0) return 32;
    if (n == 1) return k ? 16 : 24;
    if (n == 2) return 16;
    if (n == 3) return kph ? 8 : 16;
    return 8;
  }
  return CommonAdjust(r, t, seat, game, mustPlay, false);
}

// Decides whether the seat plays a Rufspiel. *call is written only when the answer is true, and
// call may be null.
bool SchaffCalcBestCard::CheckRufSpiel(int16_t seat, RufartTyp* call) {
  const DopTrumpfInfo game = {RufTrumpf(), schRufspiel};
  int16_t t = 0, o = 0, u = 0, sideAss = 0, sideSuits = 0;
  for (int i = 0; i < handCount[seat]; ++i) {
    const int16_t c = hand[seat][i];
    if (SchIsTrump(c, game)) {
      ++t;
      if (SchRank(c) == kSchOber) ++o;
      if (SchRank(c) == kSchUnter) ++u;
    } else if (SchRank(c) == kSchAss) {
      ++sideAss;
    }
  }
  for (int16_t s = 0; s < 4; ++s) {
    if (s == RufTrumpf()) continue;
    for (int i = 0; i < handCount[seat]; ++i)
      if (!SchIsTrump(hand[seat][i], game) && SchSuit(hand[seat][i]) == s) {
        ++sideSuits;
        break;
      }
  }
  RufartTyp found;
  const bool callable = GetCalcRufart(seat, &found);
  const int16_t level = Level(seat);
  const bool expert = IamMindExpert(seat);
  bool play = false;
  // Three trumps are enough only for a strong hand with two Ober, three side suits and exactly two
  // side Asse.
  if (strength[seat] >= 11 && t == 3) {
    play = callable && o >= 2 && sideSuits >= 3 && sideAss == 2;
  } else if (t >= 4 && callable) {
    if (o >= 3) {
      play = true;
    } else if (o == 2) {
      play = !(expert && t == 4 && sideSuits >= 3 && sideAss == 0);
    } else if (t >= 7) {
      play = true;
    } else {
      // Below, only the sign and zero matter: -1 plays at once, 0 needs an expert with at most one
      // side suit, and a positive value still has to pass the loser count.
      int16_t r = -1;  // -1: plays without a rating
      if (t == 4 && o == 1)
        r = u >= 2 || level == 1 ? 24 : 32;
      else if (t == 4)
        r = u >= 3 ? 24 : u == 2 ? (level <= 2 ? 32 : 0) : (level == 1 ? 32 : 0);
      else if (t == 5 && o == 1)
        r = level == 4 || HoldsRank(seat, kSchOber, kKreuz) || HoldsRank(seat, kSchOber, kPik) ? 24 : 32;
      else if (t == 5)
        r = u >= 2 ? 24 : level <= 2 ? 32 : 0;
      else if (t == 6 && o == 0 && !(u >= 2 || level <= 2))
        r = 16;
      if (r < 0) {
        play = true;
      } else if (expert && (sideSuits <= 1 || (sideSuits == 2 && r != 0))) {
        play = true;
      } else if (r != 0) {
        // With eight cards, five trumps and one side Ass leave two losers, so the hand plays;
        // without the Ass there are three and it passes.
        const int16_t d = static_cast<int16_t>(CardsPerHand() - t - SideSuitTricks(seat, game, false));
        // A hand without a loser plays as well (one step weaker of 32
        // would read as not playable).
        play = d >= 0 && d <= 2;
      }
    }
  }
  if (play && call) *call = found;
  return play;
}

// Returns the rating stored by the last CheckSolis for this seat, or -1 for a bad seat or a game
// not in the table. 0 means not playable or not allowed.
int16_t SchaffCalcBestCard::GetBewert(int16_t seat, int16_t trumpSuit, uint32_t word) const {
  if (seat < 0 || seat > 3) return -1;
  const uint32_t w = SchMasked(word);
  for (int e = 1; e < kEntryCount; ++e)
    if (kEntries[e].word == w && (kEntries[e].suit == 4 || kEntries[e].suit == trumpSuit)) return rating[seat][e];
  return -1;
}

// Rates every allowed game, then settles the seat's declaration in a fixed order: Sie, the best
// solo, Rufspiel, and finally schWeiter. Game, call and rating are stored per seat, and stale
// values are cleared first.
DopTrumpfInfo SchaffCalcBestCard::CheckSolis(int16_t seat, bool mustPlay) {
  seatCall[seat] = {-1, 0, -1};
  seatRating[seat] = 0;
  for (int e = 0; e < kEntryCount; ++e) rating[seat][e] = 0;
  const uint32_t obligatory = obligMark[seat] ? uint32_t(schPflichtBit) : uint32_t(0);
  const int16_t ruleSet = W(sch_pref::kRuleSet);
  // When this variant has no Rufspiel, the Farbsoli are rated even if kAllowedGames leaves them
  // out, and the Rufspiel check at the end is skipped.
  const bool noRuf = W(sch_pref::kNoRufspielRuleSet1) != 0 && ruleSet == 1;
  const uint32_t allowed = static_cast<uint32_t>(L(sch_pref::kAllowedGames));
  for (int e = 1; e < kEntryCount; ++e) {
    const Entry& en = kEntries[e];
    int16_t& r = rating[seat][e];
    switch (en.word) {
      case schFarbsolo:
        if (allowed & schFarbsolo || noRuf) r = CheckFarbSoli(seat, en.suit, mustPlay);
        break;
      case schWenz:
        if (allowed & schWenz) r = CheckSoloForOne(seat, kSchUnter, mustPlay);
        break;
      case schGeier:
        if (allowed & schGeier) r = CheckSoloForOne(seat, kSchOber, mustPlay);
        break;
      case schFarbWenz:
        if (allowed & schFarbWenz) r = CheckFarbForOneSoli(seat, kSchUnter, en.suit, mustPlay);
        break;
      case schFarbGeier:
        if (allowed & schFarbGeier) r = CheckFarbForOneSoli(seat, kSchOber, en.suit, mustPlay);
        break;
      case schReinesFarbsolo:
        if (allowed & schReinesFarbsolo) r = CheckReinesFarbSoli(seat, en.suit, mustPlay);
        break;
      case schBetteln:
        if (allowed & schBetteln) r = CheckBetteln(seat);
        break;
      case schUnterKoenig:
        if (allowed & schUnterKoenig) r = CheckSoloForTwo(seat, kSchUnter, kSchKoenig, mustPlay);
        break;
      case schOberUnter:
        if (allowed & schOberUnter) r = CheckSoloForTwo(seat, kSchOber, kSchUnter, mustPlay);
        break;
      case schUnterOber:
        if (allowed & schUnterOber) r = CheckSoloForTwo(seat, kSchUnter, kSchOber, mustPlay);
        break;
      case schKoenig:
        if (allowed & schKoenig) r = CheckSoloForOne(seat, kSchKoenig, mustPlay);
        break;
      case schOberUnterKoenig:
        if (allowed & schOberUnterKoenig) r = CheckDaBuKoeSoli(seat, mustPlay);
        break;
      case schHochzeit: {
        const int16_t c1 = W(sch_pref::kPartnerCard1), c2 = W(sch_pref::kPartnerCard2);
        // This rating is only recorded for GetBewert; the search below leaves the Hochzeit out.
        r = ruleSet == 1 && Holds(seat, c1) && Holds(seat, c2) ? 32 : 0;
        break;
      }
      default:
        break;
    }
  }
  if (CheckSieSpiel(seat)) {
    seatGame[seat] = {0, schSie | obligatory};
    seatRating[seat] = kSchRate8;
    return seatGame[seat];
  }
  const int16_t level = Level(seat);
  int found = -1;
  int16_t foundRating = 0;
  // Strength comes before table order: a Wenz rated 16 beats a Farbsolo rated 24, although the
  // Farbsolo stands earlier.
  for (int16_t r : {kSchRate8, kSchRate16, kSchRate24, kSchRate32, kSchRate40}) {
    for (int e = 0; e < kEntryCount - 1 && found < 0; ++e) {
      if ((rating[seat][e] & 0xF8) != r || e == 0) continue;
      // Seats above level 2 pass up a 32 unless they must play or the series is nearly over.
      if (mustPlay || level <= 2 || r != kSchRate32 || LateInSeries(seat, level)) {
        found = e;
        foundRating = r;
      }
    }
    if (found >= 0) break;
  }
  if (found == 1) {
    // Farbsolo in Karo: the Karo, Pik and Kreuz solos of the same rating
    // with the most trumps compete; the first of them is taken.
    int16_t best = -1;
    // Example: with Karo and Kreuz both rated 24 at six and seven trumps, Kreuz replaces Karo. The
    // strict comparison keeps the earlier entry when lengths are equal.
    for (int e = 1; e <= 3; ++e) {
      if ((rating[seat][e] & 0xF8) != foundRating) continue;
      const int16_t t = CountTrumps(seat, {kEntries[e].suit, schFarbsolo});
      if (t > best) {
        best = t;
        found = e;
      }
    }
  }
  if (found > 0) {
    uint32_t word = kEntries[found].word;
    if (foundRating == kSchRate8 && word != schBetteln && W(sch_pref::kTout)) word |= schToutBit;
    seatGame[seat] = {kEntries[found].suit == 4 ? int16_t(0) : kEntries[found].suit, word | obligatory};
    seatRating[seat] = foundRating;
    return seatGame[seat];
  }
  RufartTyp call;
  // The obligation bit is added to Sie and solos but not to a Rufspiel or schWeiter.
  if (!noRuf && CheckRufSpiel(seat, &call)) {
    seatGame[seat] = {RufTrumpf(), schRufspiel};
    seatCall[seat] = call;
    seatRating[seat] = kSchRate32;
  } else {
    seatGame[seat] = {0, schWeiter};
  }
  return seatGame[seat];
}

// Tells whether so little of the series is left that a cautious seat risks a 32. It requires a
// first player and bit 8 of kSeriesEnd.
bool SchaffCalcBestCard::LateInSeries(int16_t seat, int16_t level) const {
  if (!FirstPlayer(seat)) return false;
  if (!(L(sch_pref::kSeriesEnd) & 8)) return false;
  const int32_t len = L(sch_pref::kSeriesGames);
  // Also guards the division below against a zero length.
  if (len <= 0) return false;
  const double rest = static_cast<double>(len - gamesPlayed) / len;
  // In a series of 20 games, level 3 starts taking the risk after 10 games played, and the other
  // levels after 15.
  return rest <= (level == 3 ? 0.5 : 0.25);
}
