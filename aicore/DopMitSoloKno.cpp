// DopMitPlayKnochenmann: the defenders' card against the solo without
// trumps, and the discard plan of the Essener system that shows the
// partners in which suits the defender holds Asse.
#include "aicore/DoppelSoloClasses.h"

// Picks one card for aktPerson in a solo: the seat leads, follows the led group or discards,
// depending on ausspieler and CanIBedienen. In the first trick a discard plan is stored per seat
// in abwurfSequenz, before any of the three paths runs. Discarding uses the plan up entry by
// entry, overwriting each used one with kPlanGespielt, while following suit may take a planned
// card away, so that path ends by repairing the plan. A zero entry ends a plan, and plan building
// and repair leave at once for a seat that is no Essener expert.
void DopMitPlayKnochenmann::MitBeginGameKno() {
  int16_t s = aktPerson;
  if (s < 0 || s > 3) return;
  if (stichNr == 1) CalcAbwurfSequenz(s);
  if (ausspieler == s)
    MSoloFirstCardKno();
  else if (CanIBedienen(s))
    MSoloBedienenKno(LedCard());
  else
    MSoloAbwerfenKno(GetHighCardInTrick());
}

void DopMitPlayKnochenmann::MSoloFirstCardKno() {
  int16_t s = aktPerson;
  if (s < 0 || s > 3) return;
  // Each helper plays a card itself and reports success, so the order of the terms is the order of
  // preference and the first success ends the search.
  if (PlayLangFristCard(s) || PlayFarbeWithHighWktForAllRest() || PlayLonelyAs(s) ||
      PlayTotsCardWithHighestWktForGet(s, 0) || PlayTotsichereCard(s, 1) || GiveUpFirstPlay())
    return;
  PlayLittleCard(s);
}

void DopMitPlayKnochenmann::MSoloBedienenKno(int16_t led) {
  int16_t s = aktPerson;
  int16_t f = GroupOf(led);
  if (s < 0 || s > 3 || f < 0) return;
  int16_t high = GetHighCardInTrick();
  int16_t d = GroupOf(high);
  // GetHighCardInTrick compares plain cards within one suit, so a best card from another group
  // than the led one means that the trick has been trumped.
  bool trumped = f != d;
  bool sure = DidIHaveATotsicherCard(f);
  if (HaveMyPartnerUseTotsicherCard()) {
    if (sure) {
      // A card that will still take the next trick is kept back; the second highest goes to the
      // partner's trick instead.
      if (DidIGetMyTotsicherCardNextStich(f))
        PlayZweitHighestCard(s, f);
      else
        PlayHighestCard(s, f);
    } else if (CanGegnerPlayAfterMe() && !DidMyGegnerThisFarbeAfterMe(f) &&
               DidMyGegnerThisFarbeAfterMe(4)) {
      PlayLittlestCard(s, f);
    } else {
      PlayHighestCard(s, f);
    }
  } else if (CanGegnerPlayAfterMe()) {
    if (trumped || !sure) {
      // Outside a solo, the low card is also chosen when no partner is known to help but nothing
      // above the led card is left in other hands.
      if (!IsSoloGame() && !trumped && !partnerKannStich && FirstPartner() >= 0 &&
          !HaveMyPartnerThisTrick() && GetNotPlayedHigherCount(s, led) == 0) {
        PlayLittlestCard(s, f);
      } else if (!BedienenNoTrumpFarbe(s, f)) {
        if (partnerKannStich)
          PlayHighestCard(s, f);
        else
          PlayLittlestCard(s, f);
      }
    } else {
      // PlayBedTakeTotsicher is tried for plain suits alone; group 4 goes straight to
      // PlayBedSinnvollHighCard.
      if (!(f != 4 && PlayBedTakeTotsicher(s, f, led))) PlayBedSinnvollHighCard(s, high);
    }
  } else {
    // From here no opponent plays after this seat, so a trick the partner holds now stays with the
    // partners and can be given points.
    if (HaveMyPartnerThisTrick()) {
      if (sure && DidIGetMyTotsicherCardNextStich(f))
        PlayZweitHighestCard(s, f);
      else
        PlayHighestCard(s, f);
    } else if (trumped || !DidIHaveHigherCard(high)) {
      if (partnerKannStich)
        PlayHighestCard(s, f);
      else if (!BedienenNoTrumpFarbe(s, f))
        PlayLittlestCard(s, f);
    } else if (!PlayBedHighCardIfWeWin(s, f, high)) {
      PlayBedSinnvollHighCard(s, high);
    }
  }
  // Some helpers above are called without a look at their result, so this makes sure that a card
  // has been chosen.
  if (!Chose()) PlayLittlestCard(s, f);
  // Must follow the choice of the card, because the repair reads aktStich[seat] as the card just
  // played.
  RecalcAbwurfSequenz(s);
}

void DopMitPlayKnochenmann::MSoloAbwerfenKno(int16_t high) {
  int16_t s = aktPerson;
  if (s < 0 || s > 3) return;
  bool partnerHolds = HaveMyPartnerThisTrick();
  if (!partnerHolds && PlayAbwerfCardWithAsInfo(s, high)) return;
  if (MAbwurfNachEssenerSysKno(s)) return;
  int16_t pos = GetMySitzpos(s);
  bool listH;
  // With others still to play, holding the trick is not enough: an opponent must not be able to
  // take it, or, if the partner does not hold it, the partner must be able to.
  if (pos == 2 || pos == 3)
    listH = partnerHolds ? !gegnerKannStich : partnerKannStich != 0;
  else
    listH = partnerHolds;
  if (listH && (PlayAbwHighCardIfWeWin(s) || PlayAbwSinnvollHighCardKno(s))) return;
  if (PlayAbwUnimportantCard(s, 1) || PlayAbw10orAs(s)) return;
  if (!Chose()) PlayLowestOfLastGroup(s);
}

bool DopMitPlayKnochenmann::PlayAbwerfCardWithAsInfo(int16_t seat, int16_t /*high*/) {
  if (seat < 0 || seat > 3 || ausspieler != solistPerson) return false;
  if (!IamMindEssenerExpert(&place[seat]) || !HePlayWithShowAsByAssolo(seat)) return false;
  for (int i = 0; i < kPlanSize; ++i) {
    DopKarten c = abwurfSequenz[seat][i];
    // Zero ends the plan, whereas used entries keep their place and are stepped over.
    if (c == 0) return false;
    if (c == kPlanGespielt) continue;
    bool played = AusspielenCard(seat, c, 59);
    // The entry is used up whatever AusspielenCard returned, so the next discard moves on to the
    // following one.
    abwurfSequenz[seat][i] = kPlanGespielt;
    return played;
  }
  return false;
}

bool DopMitPlayKnochenmann::MAbwurfNachEssenerSysKno(int16_t seat) {
  if (seat < 0 || seat > 3 || !IamMindEssenerExpert(&place[seat])) return false;
  if (ausspieler != solistPerson) return false;
  if (HaveMyPartnerThisTrick() || partnerKannStich) return false;
  // Before the end game a suit with one card is thrown first; later it comes after the King, Ass
  // and Zehn rules.
  bool early = stichNr < GetEndGameCardCount();
  if (early && PlayAbwFarbeWith1Card(seat, 0)) return true;
  if (PlayAbwCardByMyHighKing(seat) || PlayAbwFarbeWithAs(seat, 1) ||
      PlayAbwCardWithNoGoAround(seat) || PlayAbwFarbeWith10(seat))
    return true;
  if (!early && PlayAbwFarbeWith1Card(seat, 0)) return true;
  return PlayAbwFarbeWithAs(seat, 1) || PlayAbwLitteCardOhneFarbeMitAs(seat) ||
         PlayAbwLitteCardTo10Kno(seat);
}

// ---------------------------------------------------------------------------
// The discard plan

void DopMitPlayKnochenmann::CalcShowAsArt(int16_t seat, int16_t* show, int16_t* singles) {
  *singles = 0;
  int16_t mask = (seat >= 0 && seat < 4) ? place[seat].artMask[0] : 0;
  for (int f = 0; f < 4; ++f) {
    // Two bits per suit, one for each copy of the Ass. A mask of 13 gives suit 0 the bits 01, so
    // show is 1, and suit 1 the bits 11, so show is 2; singles becomes 1.
    int bits = (mask >> (2 * f)) & 3;
    show[f] = bits == 0 ? 0 : bits == 3 ? 2 : 1;
    if (show[f] == 1) ++*singles;
  }
}

// Works out how many cards of each suit can be thrown without baring the high cards. With four
// cards, one Ass and one artMask[1] card, withTens gives 4 - 1 - 2 = 1 and the looser count 4 - 2
// = 2. A result may be negative, as for two cards made up of those same two, and then counts as
// nothing free.
void DopMitPlayKnochenmann::CalcAbwerfCard(int16_t seat, int16_t* free, unsigned char withTens) {
  for (int16_t f = 0; f < 4; ++f) {
    if (seat < 0 || seat > 3) {
      free[f] = 0;
      continue;
    }
    const DoppelPlayerPlace& p = place[seat];
    int16_t d = p.farbCount[f];
    int16_t a = CountInArtWMask(p.artMask[0], static_cast<int16_t>(3 << (2 * f)));
    int16_t z = CountInArtWMask(p.artMask[1], static_cast<int16_t>(3 << (2 * f)));
    int16_t v;
    if (d == 0 || d > 2) {
      if (a == 0) {
        v = (withTens && z > 0) ? static_cast<int16_t>(d - z - 1) : d;
      } else {
        v = withTens ? static_cast<int16_t>(d - z - 2) : static_cast<int16_t>(d - 2);
        // Once a copy of this Ass has been played, one card fewer has to stay with the own Ass.
        if (PlayedCopies(static_cast<int16_t>(f * 8 + 8)) > 0) ++v;
      }
    } else {
      v = a == 1 ? 0 : static_cast<int16_t>(d - a);
      if (withTens) v = static_cast<int16_t>(v - z);
    }
    free[f] = v;
  }
}

// Chooses the suit that closes the plan and puts up to two of its cards in end, or returns -1 with
// both left at zero. The rules run from the strictest to the loosest, and the last one applies
// just without withTens.
int16_t DopMitPlayKnochenmann::CalcEndeFarbe(int16_t seat, int16_t* free, int16_t* show,
                                             int16_t singles, unsigned char withTens,
                                             int16_t* end) {
  end[0] = end[1] = 0;
  if (seat < 0 || seat > 3) return -1;
  int16_t n = 0;
  for (int f = 0; f < 4; ++f)
    if (free[f] > 0) ++n;
  // The first card of the suit from place `from` on that differs from `c`.
  auto differing = [&](int16_t f, int16_t from, int16_t c) -> int16_t {
    // Skips the second copy of the same card, since two equal cards could not show an order.
    for (int16_t k = from; k < GroupCount(seat, f); ++k) {
      int16_t x = GroupCard(seat, f, k);
      if (x != c) return x;
    }
    return 0;
  };
  if ((singles == 2 && n == 2 && withTens) || (singles == 3 && n == 3)) {
    for (int16_t f = 0; f < 4; ++f) {
      if (show[f] == 1 && free[f] > 1) {
        // Place 0 of this suit is left for the plan's own entry for the suit, so the closing card
        // is taken from place 1.
        end[0] = GroupCard(seat, f, 1);
        end[1] = 0;
        return f;
      }
    }
  }
  int16_t pairs[8][2];
  int cand = 0;
  int16_t solist = static_cast<int16_t>(solistPerson);
  for (int16_t f = 0; f < 4; ++f) {
    int16_t solistCount = (solist >= 0 && solist < 4) ? place[solist].farbCount[f] : 0;
    if (show[f] != 1 && free[f] > 1 && solistCount < 5) {
      int16_t lo = GroupCard(seat, f, 0);
      pairs[cand][0] = lo;
      pairs[cand][1] = differing(f, 1, lo);
      ++cand;
    }
  }
  for (int16_t f = 0; f < 4; ++f) {
    // Three free cards are needed here: place 0 announces the suit and the closing pair comes from
    // the places after it.
    if (show[f] == 1 && free[f] > 2) {
      int16_t second = GroupCard(seat, f, 1);
      pairs[cand][0] = second;
      pairs[cand][1] = differing(f, 2, second);
      ++cand;
    }
  }
  if (cand > 0) {
    int taken = 0;
    for (int i = 0; i + 1 < cand; ++i) {
      int ai = GetAugen(pairs[i][0]) + GetAugen(pairs[i][1]);
      int an = GetAugen(pairs[i + 1][0]) + GetAugen(pairs[i + 1][1]);
      if (ai > an) taken = i + 1;
    }
    end[0] = pairs[taken][0];
    end[1] = pairs[taken][1];
    return GroupOf(end[0]);
  }
  if (!withTens) {
    for (int16_t f = 0; f < 4; ++f) {
      if (show[f] == 1 && free[f] > 1) {
        int16_t lo = GroupCard(seat, f, 0);
        end[0] = lo;
        end[1] = differing(f, 1, lo);
        return f;
      }
    }
  }
  return -1;
}

void DopMitPlayKnochenmann::CalcAbwurfSequenz(int16_t seat) {
  if (seat < 0 || seat > 3 || !IamMindEssenerExpert(&place[seat])) return;
  int16_t show[4], free[4], end[2] = {0, 0}, singles = 0;
  CalcShowAsArt(seat, show, &singles);
  const int16_t s1 = singles;
  unsigned char withTens = 1;
  CalcAbwerfCard(seat, free, 1);
  int16_t e = CalcEndeFarbe(seat, free, show, singles, 1, end);
  // If holding back the Zehnen leaves no closing suit, the count is repeated without that reserve.
  if (e == -1) {
    CalcAbwerfCard(seat, free, 0);
    e = CalcEndeFarbe(seat, free, show, singles, 0, end);
    withTens = 0;
  }
  DopKarten plan[kPlanSize] = {};
  int count = 0;
  // Every entry goes through here: a plan holds six cards at most.
  auto add = [&](int16_t card) {
    if (count < kPlanSize) plan[count++] = static_cast<DopKarten>(card);
  };
  // Adds one card for each suit with a single Ass and enough free cards. Clearing show keeps a
  // later pass from announcing the same suit twice.
  auto pass = [&](int16_t minFree) {
    for (int16_t f = 0; f < 4; ++f) {
      if (show[f] == 1 && free[f] >= minFree) {
        add(GroupCard(seat, f, 0));
        --singles;
        --free[f];
        show[f] = 0;
      }
    }
  };
  // Suits with two or more free cards come first, so the tighter ones are announced later.
  pass(2);
  pass(1);
  bool holdsAsOfE = e >= 0 && CountInArtWMask(place[seat].artMask[0], static_cast<int16_t>(3 << (2 * e))) > 0;
  if (singles > 0 && withTens && !(s1 == 2 && !holdsAsOfE && singles == 1)) {
    CalcAbwerfCard(seat, free, 0);
    pass(1);
  }
  // The order of the closing pair carries information: it is turned round while a single Ass is
  // still unannounced. RecalcAbwurfSequenz therefore keeps or flips this order on purpose.
  if (singles > 0) {
    add(end[1]);
    add(end[0]);
    if (singles == 2 && e >= 0 && free[e] >= 4) {
      add(GroupCard(seat, e, 3));
      add(GroupCard(seat, e, 2));
    }
  } else {
    add(end[0]);
    add(end[1]);
  }
  for (int i = 0; i < kPlanSize; ++i) abwurfSequenz[seat][i] = plan[i];
}

// Finds where the closing card or pair starts. For entries in suits A, B, B it returns 1, for A, B
// it returns 1 as well, and it gives -1 for an empty plan or one whose last entry has been used.
int16_t DopMitPlayKnochenmann::GetEndeMarkeIndex(int16_t seat) {
  int j = -1;
  for (int i = 0; i < kPlanSize; ++i)
    if (PlanAt(seat, i) != 0) j = i;
  if (j < 0) return -1;
  DopKarten c = PlanAt(seat, j);
  if (c == kPlanGespielt) return -1;
  if (j == 0) return 0;
  DopKarten before = PlanAt(seat, j - 1);
  if (before == kPlanGespielt) return static_cast<int16_t>(j);
  return static_cast<int16_t>(GroupOf(before) == GroupOf(c) ? j - 1 : j);
}

void DopMitPlayKnochenmann::RemovePlanEntry(int16_t seat, int i) {
  if (seat < 0 || seat > 3 || i < 0 || i >= kPlanSize) return;
  for (int k = i; k + 1 < kPlanSize; ++k) abwurfSequenz[seat][k] = abwurfSequenz[seat][k + 1];
  abwurfSequenz[seat][kPlanSize - 1] = 0;
}

void DopMitPlayKnochenmann::RecalcAbwurfSequenz(int16_t seat) {
  if (seat < 0 || seat > 3 || !IamMindEssenerExpert(&place[seat]) || place[seat].asseModus != 0)
    return;
  int16_t g = GroupOf(LedCard());
  int16_t p = aktStich[seat];
  if (g < 0) return;
  int k = -1;
  for (int i = 0; i < kPlanSize; ++i) {
    DopKarten c = PlanAt(seat, i);
    if (c == 0) return;
    if (c != kPlanGespielt && GroupOf(c) == g) {
      k = i;
      break;
    }
  }
  // The plan has no open entry in the led suit, so the card just played cannot have disturbed it.
  if (k < 0) return;
  int e = GetEndeMarkeIndex(seat);
  if (e < 0) return;
  int16_t f = GroupOf(PlanAt(seat, e));
  int16_t free[4];
  if (f != g) {
    CalcAbwerfCard(seat, free, 0);
    if (PlayedCopies(static_cast<int16_t>(g * 8 + 8)) > 0) ++free[g];
    if (free[g] < 2) {
      DopKarten a = PlanAt(seat, e), b = PlanAt(seat, e + 1);
      // The suit can no longer be announced by itself, so the closing pair is put in the turned
      // order. This comes before the removal, which would shift the entries that e points to.
      if (a < b && b != 0) {
        SetPlanAt(seat, e, b);
        SetPlanAt(seat, e + 1, a);
      }
      RemovePlanEntry(seat, k);
    } else if (PlanAt(seat, k) == p) {
      SetPlanAt(seat, k, LowestOf(seat, g));
    }
    return;
  }
  if (e == k) {
    // Neither closing card was the one played, so both can stay.
    if (PlanAt(seat, e) != p && PlanAt(seat, e + 1) != p) return;
    int16_t show[4], singles = 0, end[2] = {0, 0};
    CalcShowAsArt(seat, show, &singles);
    CalcAbwerfCard(seat, free, 0);
    int16_t x = CalcEndeFarbe(seat, free, show, singles, 0, end);
    bool single = PlanAt(seat, e + 1) == 0;
    if (x == g && single) {
      SetPlanAt(seat, e, LowestOf(seat, g));
      return;
    }
    if (x != g && single) {
      SetPlanAt(seat, e, 0);
      return;
    }
    bool ascending = PlanAt(seat, e) < PlanAt(seat, e + 1);
    SetPlanAt(seat, e, ascending ? end[0] : end[1]);
    SetPlanAt(seat, e + 1, ascending ? end[1] : end[0]);
    return;
  }
  int q = SeekFirstFarbPos(seat, g);
  CalcAbwerfCard(seat, free, 0);
  bool removed;
  // Too few cards are left for an announcement and a pair. The announcement goes, and e moves down
  // with the entries behind it.
  if (free[g] < 3) {
    RemovePlanEntry(seat, k);
    if (k < e) --e;
    removed = true;
  } else {
    if (PlanAt(seat, k) == p) SetPlanAt(seat, k, HandPlace(seat, q));
    ++q;
    removed = false;
  }
  // After a removal the pair is written in the turned order, whatever it was before.
  bool ascending = PlanAt(seat, e) < PlanAt(seat, e + 1) && !removed;
  SetPlanAt(seat, e, HandPlace(seat, ascending ? q + 1 : q + 2));
  SetPlanAt(seat, e + 1, HandPlace(seat, ascending ? q + 2 : q + 1));
}
