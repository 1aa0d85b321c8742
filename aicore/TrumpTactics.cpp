// Trump tactics: leading trumps to draw them, cashing sure trumps, and taking
// a trick with a trump of the right class.

#include "aicore/DoppelPlayBasisProc.h"

namespace {
constexpr int16_t kHerzDame = 13, kHerzBube = 12;
}

// c takes the trick over x (c is a trump at least as high; a card that is no
// trump never needs beating).
static bool Beats(DoppelPlayBasisProc* o, int16_t c, int16_t x) {
  // A c of 0 or a plain card makes this false, so a caller can pass 0 when there is nothing to
  // beat.
  if (c <= 0 || !o->IsCardTrumpf(static_cast<DopKarten>(c))) return false;
  return o->IsFirstCardHigher(c, x) != 0;
}

// Works in two steps: the switch settles a rank and a mask of suits that the seat really holds,
// then the loop at the end plays a matching trump. b makes that loop start with the lowest trump
// instead of the highest; a waives the default branch's demand for enough trumps.
bool DoppelPlayBasisProc::PlayMiddleTrumps(int16_t seat, unsigned char a, unsigned char b) {
  if (seat < 0 || seat > 3) return false;
  int16_t tf = static_cast<int16_t>(trumpfInfo.trumpfFarbe);
  int16_t r = -1, m = 0;  // rank code and suit mask
  auto held = [&](int16_t rank, int16_t suitMask) {
    for (int16_t i = 0; i < GroupCount(seat, 4); ++i) {
      int16_t c = GroupCard(seat, 4, i);
      if ((c & 7) == rank && (suitMask & (1 << DopCardFarbe(c)))) return true;
    }
    return false;
  };
  auto choose = [&](int16_t rank, int16_t suitMask) {
    if (!held(rank, suitMask)) return false;
    r = rank;
    m = suitMask;
    return true;
  };
  int16_t tfMask = (tf >= 0 && tf < 4) ? static_cast<int16_t>(1 << tf) : 0;
  switch (MaskedWord()) {
    case 2:
      if (!choose(kRangKoenig, tfMask)) choose(kRangDame, tfMask);
      break;
    case 0x20:
      if (!choose(kRangBube, 1)) choose(kRangKoenig, tfMask);
      break;
    case 0x40:
      if (!choose(kRangDame, 1)) choose(kRangKoenig, tfMask);
      break;
    case 0x100:
    case 0x200:
    case 0x400: {
      int16_t list[16], n = 0;
      GetTrumpfValue(static_cast<int32_t>(trumpfInfo.spielart), list, &n);
      if (n >= 1 && !choose(list[0], 1) && n >= 2) choose(list[1], 0xC);
      break;
    }
    case 0x1000:
      choose(kRangBube, 0xF);
      break;
    default:
      if (tf != 4 && (a || GroupCount(seat, 4) >= GetRestCardsByOther(4) / 4)) {
        // The club jack is a fallback after the other three jacks. It needs PrefvKarlchenFangen to
        // be off and, besides that, both copies in hand, the last-trick option off or a solo.
        if (!choose(kRangBube, 0x7) && !PrefvKarlchenFangen() &&
            (HeldCardCount(seat, kKreuzBube) == 2 || !PrefvKrBimLastStich() || IsSoloGame()))
          choose(kRangBube, 0x8);
        // Without b, a held diamond or heart queen replaces a jack chosen just above; with b it is
        // tried only if no jack was found.
        if ((r < 0 || !b) && IsHerz10Trumpf(trumpfInfo)) choose(kRangDame, 0x3);
      }
      break;
  }
  if (r < 0) return false;
  int16_t n = GroupCount(seat, 4);
  for (int16_t k = 0; k < n; ++k) {
    int16_t i = b ? k : static_cast<int16_t>(n - 1 - k);
    int16_t c = GroupCard(seat, 4, i);
    if ((c & 7) == r && (m & (1 << DopCardFarbe(c)))) return PlayGroupCard(seat, 4, i, 27);
  }
  return false;
}

bool DoppelPlayBasisProc::PlayLittlestHighWertigTrumps(int16_t seat, int16_t c, unsigned char flag) {
  int16_t n = GroupCount(seat, 4);
  for (int16_t i = 0; i < n; ++i) {
    int16_t x = GroupCard(seat, 4, i);
    if (GetTheStrongOfThis(x) != 3 || Beats(this, c, x)) continue;
    if (x == kHerz10 && !CanIPlayTrumpHe10(seat, x)) continue;
    int16_t k = i;
    if (!IsSoloGame() && IamMindExpert()) {
      // above counts the trumps from this one up, itself included: 8 trumps and i = 2 give 6, so
      // the next higher one is played. Both ranges start at 2 or more, which keeps i + 1 inside
      // the group.
      int16_t above = static_cast<int16_t>(n - i);
      if ((above >= 5 && above <= 8) ||
          (above >= 2 && above <= 4 && GroupCard(seat, 4, static_cast<int16_t>(i + 1)) == kHerzDame))
        k = static_cast<int16_t>(i + 1);
    }
    // Without flag, a trump that nothing left can beat is not spent here, and the search ends
    // instead of trying another.
    if (!flag && GetNotPlayedHigherCount(seat, GroupCard(seat, 4, k)) == 0) return false;
    return PlayGroupCard(seat, 4, k, 39);
  }
  return false;
}

// Plays the weakest of the top trumps that are equally good: walking down from the highest, a card
// stays eligible while as many unplayed cards beat it as beat the top one. The walk needs flag or
// a Re player; otherwise the top trump goes.
bool DoppelPlayBasisProc::PlayHighWertigTrumpsWithInfo(int16_t seat, int16_t c, unsigned char flag) {
  int16_t n = GroupCount(seat, 4);
  bool he10ok = CanIPlayTrumpHe10(seat, kHerz10);
  if (n <= 1 || (flag && !he10ok)) return PlayHighWertigTrumps(seat, c);
  int16_t top = static_cast<int16_t>(n - 1);
  int16_t x0 = GroupCard(seat, 4, top);
  if (GetTheStrongOfThis(x0) != 3 || Beats(this, c, x0)) return false;
  bool re = IsSeatRe(seat);
  auto hOf = [&](int16_t card) {
    // Grading the heart ten like the club queen lets the walk below step past the ten to that
    // queen, so a Re player can hold the ten back.
    if (!flag && re && card == kHerz10) return GetNotPlayedHigherCount(seat, kKreuzDame);
    return GetNotPlayedHigherCount(seat, card);
  };
  int16_t pick = top;
  if (flag || re) {
    int16_t h0 = hOf(x0);
    for (int16_t i = static_cast<int16_t>(top - 1); i >= 0; --i) {
      int16_t x = GroupCard(seat, 4, i);
      if (GetTheStrongOfThis(x) != 3 || Beats(this, c, x) || hOf(x) != h0) break;
      pick = i;
    }
  }
  if (!he10ok && GroupCard(seat, 4, pick) == kHerz10) return PlayHighWertigTrumps(seat, c);
  return PlayGroupCard(seat, 4, pick, 39);
}

bool DoppelPlayBasisProc::PlayHighWertigTrumps(int16_t seat, int16_t c) {
  int16_t n = GroupCount(seat, 4);
  if (n == 0) return false;
  int16_t i = static_cast<int16_t>(n - 1);
  int16_t x = GroupCard(seat, 4, i);
  if (GetTheStrongOfThis(x) != 3) return false;
  if (x == kHerz10 && !CanIPlayTrumpHe10(seat, x)) {
    // The heart ten is unsuitable now, so step down past its copies to the next trump of class 3.
    for (--i; i >= 0; --i) {
      x = GroupCard(seat, 4, i);
      if (x != kHerz10 && GetTheStrongOfThis(x) == 3) break;
    }
    if (i < 0 || GetTheStrongOfThis(x) != 3) return false;
  }
  if (Beats(this, c, x)) return false;
  return PlayGroupCard(seat, 4, i, 39);
}

bool DoppelPlayBasisProc::PlayMiddleWertigTrumps(int16_t seat, int16_t c) {
  if (ShouldIPlayBetterHighTrump(seat) && PlayLittlestHighWertigTrumps(seat, c, 1)) return true;
  for (int16_t i = 0; i < GroupCount(seat, 4); ++i) {
    int16_t x = GroupCard(seat, 4, i);
    if (GetTheStrongOfThis(x) == 2 && !Beats(this, c, x)) return PlayGroupCard(seat, 4, i, 41);
  }
  return false;
}

bool DoppelPlayBasisProc::PlayMiddleOrHighTrumps(int16_t /*seat*/, int16_t c) {
  int16_t d = aktPerson;
  if (d < 0 || d > 3 || stichNr < GetEndGameCardCount() - 2 || place[d].staerke < 6 || IsSoloGame())
    return false;
  int16_t partner = meinPartner[0];
  int16_t e = partner >= 0 ? GetExactCount(partner, 4) : -1;
  // Below staerke 8 the upper bound stands in for an unknown count. An e of 0 or more also proves
  // that partner is a listed seat for the calls below.
  if (e < 0 && partner >= 0 && place[d].staerke < 8) e = GetMaxCount(partner, 4);
  if (e < 0) return PlayMiddleWertigTrumps(d, c) || PlayHighWertigTrumps(d, c);
  // The partner has almost nothing but trumps, say 3 among 5 cards, and at least two high ones, so
  // a high trump is tried first.
  if (CardsBeforeTrick(d) <= e + 2 && GetEstimateHighTrumpCount(partner) >= 2)
    return PlayHighWertigTrumps(d, c) || PlayMiddleWertigTrumps(d, c);
  return PlayMiddleWertigTrumps(d, c) || PlayHighWertigTrumps(d, c);
}

bool DoppelPlayBasisProc::PlayLowWertigTrumps(int16_t /*seat*/, unsigned char flag) {
  int16_t d = aktPerson;
  for (int16_t i = 0; i < GroupCount(d, 4); ++i) {
    int16_t x = GroupCard(d, 4, i);
    // Trumps are sorted with class 1 at the bottom, so the first of another class ends the search.
    if (GetTheStrongOfThis(x) != 1) break;
    if (IsThisSonderpkt(x)) continue;
    if (!flag && GetAugen(x) >= 10) continue;
    return PlayGroupCard(d, 4, i, 38);
  }
  return false;
}

bool DoppelPlayBasisProc::PlayTrumpWithMostAugen(int16_t seat, int16_t c) {
  // Zero is not in the list, so trumps without points are never chosen. Among equal points the
  // lowest trump that c does not beat is played.
  static const int16_t kValues[5] = {11, 10, 4, 3, 2};
  for (int16_t v : kValues)
    for (int16_t i = 0; i < GroupCount(seat, 4); ++i) {
      int16_t x = GroupCard(seat, 4, i);
      if (GetAugen(x) == v && !Beats(this, c, x)) return PlayGroupCard(seat, 4, i, 20);
    }
  return false;
}

bool DoppelPlayBasisProc::PlayTrumpsInSolistAnf(int16_t seat) {
  if (stichNr < 1 || stichNr > 3 || seat < 0 || seat > 3) return false;
  int16_t e1 = 0, e2 = 0, t = 0, x = 0;
  GetErwSticheTruempfe(seat, &e1, &e2, &t, &x);
  if (e1 < 2 && e2 < 3) return false;
  if ((t < 7 || e2 + 1 < t) && PlayMiddleTrumps(seat, 1, 0)) return true;
  return PlayLittlestHighWertigTrumps(seat, GetMinimumTrumpCard(trumpfInfo), 1);
}

bool DoppelPlayBasisProc::PlaySichereTrumps(int16_t seat, unsigned char a, unsigned char b) {
  if (seat < 0 || seat > 3 || GroupCount(seat, 4) == 0) return false;
  bool listed = false, low = false;
  for (int i = 0; i < 3; ++i)
    if (meineGegner[i] >= 0) {
      listed = true;
      if (fehlInfo[meineGegner[i]].fehlWkt[4] < 10) low = true;
    }
  // Once opponents are listed, one of them must be nearly certain to hold trump, or there is
  // nothing to draw from them.
  if (listed && (GetRestCardsByOther(4) == 0 || !low)) return false;
  int16_t e1 = 0, e2 = 0, t = 0, x = 0;
  GetErwSticheTruempfe(seat, &e1, &e2, &t, &x);
  bool wish;
  // a asks for the most, e1 of at least 2 and x of at most 3, and overrides b. With b alone,
  // either e1 of 1 or x of 3 is enough.
  if (a)
    wish = e1 > 1 && x < 4;
  else if (!b)
    wish = e1 > 0;
  else
    wish = !(e1 < 1 && x > 3);
  if (!wish) return false;
  // x = 0 with t = 2 fails, as does x = 5 with t = 3; x = 5 with t = 4 passes.
  if (!((x > 0 || t > 2) && (x <= t || t > 3))) return false;
  if (e1 == 0 && GetAugen(HighestOf(seat, 4)) >= 10) return false;
  if (!IsSoloGame()) return PlayHighestCard(seat, 4);
  if (e1 > 0 || x < t) {
    if (seat == solistPerson && x > 1 && e1 > 1 && GroupCount(seat, 4) > 1) return PlayZweitHighestCard(seat, 4);
    return PlayHighestCard(seat, 4);
  }
  return false;
}

bool DoppelPlayBasisProc::PlayTotsTrumpCardAndNextPlayFehlAs(int16_t seat, int16_t c) {
  if (seat < 0 || seat > 3 || stichNr >= 5 || !IamMindExpert() || IsSoloGame()) return false;
  if (GetMySitzpos(seat) >= NPersonenSpiel() || !DidIHaveHigherCard(c)) return false;
  int16_t a1 = 0, a2 = 0;
  for (int16_t s = 0; s < 4; ++s) {
    if (!IsPlainSuit(s)) continue;
    int16_t asse = CountInArtWMask(place[seat].artMask[0], static_cast<int16_t>(3 << (2 * s)));
    if (asse == 1 && DidMyGegnerThisFarbeAfterMe(s)) ++a1;
    if (asse == 2) ++a2;
  }
  // The winner of this trick leads the next one, so a sure trump is worth spending to bring an ace
  // to the table. It takes a lone ace whose suit should be followed, plus a second one or a suit
  // with both aces.
  if (a1 > 0 && !HaveMyPartnerUseTotsicherCard() && GetMyTotsicherCard(seat, 4) > 0 && (a1 > 1 || a2 > 0))
    return PlayHighestCard(seat, 4);
  if (HaveMyPartnerThisTrick() && GetTheStrongOfThis(c) == 3) return false;
  int16_t n = GroupCount(seat, 4);
  if (n > 1 && HighestOf(seat, 4) == kHerz10 && IsHerz10Trumpf(trumpfInfo) && !IsPersonParteiKlar(seat) &&
      GroupCard(seat, 4, static_cast<int16_t>(n - 2)) == kKreuzDame)
    return PlayZweitHighestCard(seat, 4);
  return PlayHighWertigTrumps(seat, c);
}

bool DoppelPlayBasisProc::PlayLittlestTotsTrumps(int16_t seat) {
  if (seat < 0 || seat > 3 || seat != solistPerson) return false;
  int16_t own = 0, part = 0;
  GetTotsichereCardsOfMyPartei(seat, -1, &own, &part);
  int16_t n = GroupCount(seat, 4);
  if (own < 1 || own > n) return false;
  // The sure trumps sit at the top of the rising group, so 6 trumps with 2 sure ones give index 4,
  // the lowest sure one.
  return PlayGroupCard(seat, 4, static_cast<int16_t>(n - own), 1);
}

bool DoppelPlayBasisProc::PlayTotsTrumpsIfIGetRest(int16_t seat) {
  if (seat < 0 || seat > 3 || GroupCount(seat, 4) == 0) return false;
  bool first;
  // first picks the plan: drawing trumps while opponents may still have some or, further down,
  // playing out a hand of trumps with exactly one plain card left.
  if (!IsAllParteienKlar()) {
    first = true;
  } else {
    if (GetRestCardsByOther(4) == 0) return false;
    bool low = false;
    for (int i = 0; i < 3; ++i)
      if (meineGegner[i] >= 0 && fehlInfo[meineGegner[i]].fehlWkt[4] < 20) low = true;
    first = IsSoloGame() || low;
  }
  unsigned char sp = 0;
  bool lastSp = HabeIchSonderpkt(&sp) && (sp & (2 | 4));
  int16_t t = GroupCount(seat, 4);
  int16_t out = GetRestCardsByOther(4);
  if (first) {
    if (IamMindExpert() && !IsSoloGame() && !DidMyGegnerThisFarbeAfterMe(4)) {
      if (GroupCount(aktPerson, 4) == 2 && PlayTotsichereCard(aktPerson, 1)) return true;
      if (t == 1 && out == 1) return false;
      if (GetGameTyp() == kSpielSchafkopf && GetMyAktAbgeber(seat) > 1 && t == 2 && out == 1) return false;
    }
    // Drawing the trumps with sure ones holds for every seat, the soloist
    // of a solo included.
    if (DidWeHaveMoreTotsicherCardThenGeg(false, 4) && !(CardsBeforeTrick(seat) == 2 && t == 1 && lastSp)) {
      if (IamMindProfi() && seat == solistPerson) return PlayLittlestTotsTrumps(seat);
      return PlayHighestCard(seat, 4);
    }
    return false;
  }
  if (CardsBeforeTrick(seat) - t != 1) return false;
  // If even the lowest trump cannot be beaten, all of them are sure.
  if (GetNotPlayedHigherCount(seat, LowestOf(seat, 4)) == 0) return PlayTotsichereCard(aktPerson, 1);
  if (IamMindExpert() && PlayTotsichereCard(aktPerson, 1)) return true;
  if (t == 1 && lastSp) return false;
  return PlayHighestCard(seat, 4);
}

// Spends a single trump only if it is sure, no copy of it has been played and opponents behind
// should follow. The heart ten is left out under the two-tens rule, since the second one would
// beat it.
bool DoppelPlayBasisProc::PlayTotsTrumpsIfOnlyOne(int16_t seat) {
  if (seat < 0 || seat > 3 || GroupCount(seat, 4) != 1) return false;
  int16_t x = HighestOf(seat, 4);
  if (GetMyTotsicherCard(seat, 4) != 1 || PlayedCopies(x) > 0) return false;
  if (x == kHerz10 && TwoTensRule()) return false;
  if (!DidMyGegnerThisFarbeAfterMe(4)) return false;
  if (IamMindExpert() && GetAugen(x) <= 9 && !IsMyGroupTrumpsStrong()) return false;
  return PlayHighestCard(seat, 4);
}

bool DoppelPlayBasisProc::PlayLittleTrumpsByUnknowPartner(int16_t seat, unsigned char flag) {
  if (seat < 0 || seat > 3 || GroupCount(seat, 4) == 0) return false;
  for (int i = 0; i < 3; ++i)
    if (meineGegner[i] >= 0) return false;
  // Without flag the lead is refused when it would give away a trump of 10 points or more, unless
  // it is the only trump. A diamond or heart jack in hand lifts the refusal.
  if (!flag && GroupCount(seat, 4) > 1 && HeldCardCount(seat, kKaroBube) == 0 &&
      HeldCardCount(seat, kHerzBube) == 0 && GetAugen(LowestOf(seat, 4)) >= 10)
    return false;
  return PlayLittlestCard(seat, 4);
}
