// DopMitPlay8Trumps: the defenders' card against the solos with trumps, and
// the trump following and discarding the normal game shares with them.
#include "aicore/DoppelSoloClasses.h"

namespace {
// The special-point kinds a seat can catch: the Fuchs and the Karlchen.
constexpr unsigned char kCatchable = 1 | 8;
}  // namespace

// Dispatches by the current seat's role in the trick: the leader opens, a seat that can follow
// goes to MSoloBedienen8Tr, and the rest discard. A seat outside 0 to 3 leaves the choice
// untouched, so place[s] is not indexed out of range further down.
void DopMitPlay8Trumps::MitBeginGame8Tr() {
  int16_t s = aktPerson;
  if (s < 0 || s > 3) return;
  if (ausspieler == s)
    MSoloFirstCard8Tr();
  else if (CanIBedienen(s))
    MSoloBedienen8Tr(LedCard());
  else
    MSoloAbwerfen8Tr(GetHighCardInTrick());
}

// Same three-way split as MitBeginGame8Tr, but following and discarding pass through wrappers that
// try the rest-card rules first and fall back to the ordinary choosers. Leading has no such
// wrapper.
void DopMitPlay8Trumps::MitBeginGame24Tr() {
  int16_t s = aktPerson;
  if (s < 0 || s > 3) return;
  int16_t high = GetHighCardInTrick();
  if (ausspieler == s)
    MSoloFirstCard8Tr();
  else if (CanIBedienen(s))
    BedienenEndGame24Tr(LedCard(), high);
  else
    AbwerfenEndGame24Tr(high);
}

void DopMitPlay8Trumps::MSoloFirstCard8Tr() {
  int16_t s = aktPerson;
  if (s < 0 || s > 3) return;
  // The order is the priority: || stops at the first rule that returns true, so moving a call
  // changes which card is led whenever two rules apply.
  if (PlayLangFristCard(s) || PlayTotsTrumpsIfIGetRest(s) || PlayTotsTrumpsIfOnlyOne(s) ||
      PlaySingleAs(s, 0) || PlayTotsCardWithHighestWktForGet(s, 0) || PlayTotsichereCard(s, 1) ||
      PlayLittleTrumpsByUnknowPartner(s, 0) || GiveUpFirstPlay() || PlayLittleCard(s) ||
      PlayMiddleTrumps(s, 0, 1) || PlayBestTrumpfInLast3St(s) || PlaySichereTrumps(s, 1, 1))
    return;
  // Reached when the whole chain declined, so that the lead still gets a card.
  PlayLittlestCard(s, 4);
}

// Follows the led group. Group 4 is trump and goes to MTrumpfBedienen; for a plain suit the
// decision turns on which side has already trumped in. The rules may decline, so both paths end in
// PlayLittlestCard for the led group.
void DopMitPlay8Trumps::MSoloBedienen8Tr(int16_t led) {
  int16_t s = aktPerson;
  int16_t f = GroupOf(led);
  if (s < 0 || s > 3 || f < 0) return;
  if (f == 4) {
    MTrumpfBedienen(led);
    if (!Chose()) PlayLittlestCard(s, 4);
    return;
  }
  bool re = IsSeatRe(s);
  int16_t x = 0;
  bool low = false;
  // The other side is asked about first, then the own side. With an opposing trump in the trick, a
  // high card is given only if the partner can still take it, or holds it with no opponent left to
  // play; otherwise the card stays low.
  if (HaveParteiPlayTrumps(!re, &x)) {
    if (partnerKannStich || (HaveMyPartnerThisTrick() && !CanGegnerPlayAfterMe()))
      PlayHighestCard(s, f);
    else
      low = true;
  } else if (HaveParteiPlayTrumps(re, &x)) {
    // The own side has trumped. An opponent who can still win means saving points, so the low flag
    // is set and nothing else is tried.
    if (gegnerKannStich)
      low = true;
    else if (!partnerKannStich && !HaveMyPartnerThisTrick())
      MSoloBedienenKno(led);
    else if (!DidMyGegnerThisFarbeAfterMe(f))
      MSoloBedienenKno(led);
    else
      PlayHighestCard(s, f);
  } else if (GroupOf(GetHighCardInTrick()) != 4) {
    // No trump leads the trick, so the suit itself decides and the plain-suit chooser takes over.
    // If a trump is on top but neither party test matched, nothing is chosen here and the lowest
    // card follows.
    MSoloBedienenKno(led);
  }
  if (low || !Chose()) PlayLittlestCard(s, f);
}

// Sorts the trump trick by who can still win it. The partner's sure card is tested first because
// it makes the opponents still to play irrelevant; only then do opponents behind, and finally the
// present holder, matter.
void DopMitPlay8Trumps::MTrumpfBedienen(int16_t /*led*/) {
  int16_t s = aktPerson;
  if (s < 0 || s > 3) return;
  int16_t high = GetHighCardInTrick();
  if (HaveMyPartnerUseTotsicherCard()) {
    MTrumpfIsOur(high, 1);
  } else if (CanGegnerPlayAfterMe()) {
    MTrumpfUebernehmenAndGegAfterMe(high);
  } else if (!HaveMyPartnerThisTrick()) {
    // The partner plays later and can win, so a catchable card or a Karo 10 can be handed over
    // before any attempt to take the trick.
    if (partnerKannStich && CanMyPartnerPlayAfterMe() && GetTheStrongOfThis(high) < 3) {
      unsigned char p = 0;
      // p is a bit mask filled by HabeIchSonderpkt. With kCatchable equal to 9, a mask of 2 gives
      // 0 and is skipped, while 10 gives 8 and passes.
      if (HabeIchSonderpkt(&p) && (p & kCatchable) && PlayTBedSonderPktCard(s, p)) return;
      if (IamMindExpert() && HeldCardCount(s, kKaro10) > 0 && PlayTBedHighFarbeFirstThenLittle(s, 1))
        return;
    }
    MTrumpfUebernehmen(high);
  } else {
    // The flag is 0 only in fourth seat, which is what opens the strong-group route in
    // MTrumpfIsOur.
    MTrumpfIsOur(high, GetMySitzpos(s) != 4);
  }
}

// Adds a card to a trick that counts as ours. A non-zero flag bars the strong-group route. Results
// of the last plays are not checked here; MSoloBedienen8Tr supplies the lowest trump if nothing
// was chosen.
void DopMitPlay8Trumps::MTrumpfIsOur(int16_t /*high*/, unsigned char flag) {
  int16_t s = aktPerson;
  if (s < 0 || s > 3) return;
  if (IsMyGroupTrumpsStrong() && !flag) {
    if (PlayBestTrumpfInLast3St(s)) return;
    PlayTBedHighFarbeFirstThenLittle(s, 1);
    return;
  }
  unsigned char p = 0;
  if (IsMySonderpktInHandInDanger(&p)) {
    PlayTBedSonderPktCard(s, p);
    return;
  }
  PlayTBedHighFarbeFirstThenLittle(s, 1);
}

// Decides whether to beat high when the partner does not hold the trick. A partner who can win
// gets points, a hand without a higher card plays low, and a strong group or a special point in
// the trick justifies taking over. The remaining hands go through a graded list of rules.
void DopMitPlay8Trumps::MTrumpfUebernehmen(int16_t high) {
  int16_t s = aktPerson;
  if (s < 0 || s > 3) return;
  unsigned char p = 0;
  if (partnerKannStich) {
    if (HabeIchSonderpkt(&p) && (p & kCatchable) && PlayTBedSonderPktCard(s, p)) return;
    if (PlayTBedShowMyPartei(s, high) || PlayTBedHighFarbeFirstThenLittle(s, 1)) return;
  } else if (!DidIHaveHigherCard(high)) {
    if (PlayLittlestCard(s, 4)) return;
  } else if (IsMyGroupTrumpsStrong() || GibtEsSonderpktImStich(&p)) {
    if (PlayTBedUebernehmen(s, high)) return;
  } else {
    if (PlayTBedUebernehmenIfWeWin(s, high)) return;
    if (HabeIchSonderpkt(&p) && PlayTBedSonderPktCard(s, p, high)) return;
    int16_t stich = GetAugenImStich(0);
    // In dopReinesFarbsolo 9 points are enough to take over; otherwise it takes 10. At exactly 9
    // the other games go on to the finer rules below.
    if (MaskedWord() == dopReinesFarbsolo && stich > 8 && PlayTBedUebernehmen(s, high)) return;
    if (stich > 9) {
      if (PlayTBedUebernehmen(s, high)) return;
    } else if (!PlayTBedShowMyPartei(s, high)) {
      // From here each condition claims the case even if its play then fails: the later conditions
      // are skipped and control drops to the closing lines.
      if (DidIGetTotsicherCardForTakeIt(4, high)) {
        if (PlayTBedCheckToGetTotsElseLittle(s, high, 1)) return;
      } else if (IfIGetTrickThenBothGegInMiddle()) {
        if (PlayTBedUebernehmen(s, high)) return;
      } else if (!PlayTrumpfIfAsIsUnsicher(s, high)) {
        // Taking over for the partner's sake needs a partner whose side is settled and who passes
        // the test for trump, and special-point cards that are still outstanding.
        int16_t partner = FirstPartner();
        if (!AllCatchSonderPktPlayed(s) && partner >= 0 && IsPersonParteiKlar(partner) &&
            DidHeHasThisFarbe(partner, 4) && PlayTBedUebernehmen(s, high))
          return;
        if (IamMindExpert() && GetMySitzpos(s) == 2 && !DidMyGegnerThisFarbeAfterMe(4) &&
            PlayTBedUebernehmen(s, high))
          return;
        if (PlayTBedSinnvollLittlestCard(s, high)) return;
      }
    }
  }
  // Some rules above play without returning, for example PlayTBedShowMyPartei. Without this test
  // the lowest trump would be chosen on top of their card.
  if (Chose()) return;
  // Gives experts the uncertain-As rule when an earlier condition claimed the case and it was not
  // reached.
  if (IamMindExpert() && PlayTrumpfIfAsIsUnsicher(s, high)) return;
  PlayLittlestCard(s, 4);
}

// Handles a trump trick with an opponent still to play. It splits on whether an opponent behind
// passes the trump test, whether the partner holds the trick, whether the opponents can win it and
// whether our trumps are strong. Because the branches are tested in order, every branch after the
// first that requires trumpAfter implies that the partner does not hold the trick.
void DopMitPlay8Trumps::MTrumpfUebernehmenAndGegAfterMe(int16_t high) {
  int16_t s = aktPerson;
  if (s < 0 || s > 3) return;
  const bool c = DidIHaveHigherCard(high);
  const int16_t pos = GetMySitzpos(s);
  const bool expert = IamMindExpert() != 0, profi = IamMindProfi() != 0;
  const int16_t partner = FirstPartner();
  const bool partnerKnown = partner >= 0 && partner < 4 && IsPersonParteiKlar(partner);
  // These wrappers let the same rule be played directly or handed to TrialCard, which reports the
  // card it would pick so that its rank can be checked before PlayTrialCard commits it.
  auto takeOver = [&]() { return PlayTBedUebernehmen(s, high); };
  auto playLow = [&]() { return PlayTBedSinnvollLittlestCard(s, high); };
  unsigned char p = 0;
  const bool trumpAfter = DidMyGegnerThisFarbeAfterMe(4);
  const bool partnerHolds = HaveMyPartnerThisTrick();
  if (trumpAfter && partnerHolds) {
    if (IsThisSonderpkt(high)) {
      takeOver();
    } else {
      // The rating of the partner's card steers the branch: 1 adds points or takes over, 3 (or a
      // Karo Dame on top) mostly stays low, and other ratings take over.
      int16_t e = GetTheStrongForTrumpfspMitPartner(high);
      if (e == 1) {
        if ((pos == 2 || pos == 3) && GetAugenImStich(0) >= 10 && PlayHighWertigTrumps(s, high)) return;
        if (expert && (PlayTotsTrumpCardAndNextPlayFehlAs(s, high) ||
                       PlayLittlestHighWertigTrumps(s, high, 1)))
          return;
        takeOver();
      } else if (e == 3 || high == kKaroDame) {
        if (PlayBedTrumpfInLast3St(s)) return;
        const DoppelPlayerPlace& me = place[s];
        int16_t k = GetRestCardBeforeIPlay();
        int16_t g = HC(high);
        int16_t first = SeekFirstFarbPos(s, 4), last = SeekLastFarbPos(s, 4);
        // Only two cards are left and both are trumps. If the higher one cannot beat the trick,
        // the lower goes now and the higher is kept for the last trick.
        if (k == 2 && me.farbCount[4] == 2) {
          int16_t higher = HandPlace(s, last), lower = HandPlace(s, first);
          if ((higher == high || !Beats(high, higher)) && g <= 1 && PlayThisCard(s, lower)) return;
        }
        // Each card exists twice, so held plus played equal to 2 means no Karo As is left in
        // another hand. This rule applies only while one may still be out.
        if (k == 3 && me.farbCount[4] == 3 && expert &&
            HeldCardCount(s, kKaroAss) + PlayedCopies(kKaroAss) != 2 && g <= 1 &&
            PlayTBedHighFarbeFirstThenLittle(s, g == 0))
          return;
        if (partner >= 0 && profi) {
          int16_t n = GetMyCountGreaterThen(s, high);
          // Counts a single higher trump as two when g is above 4. With n = 1 and g = 6, n becomes
          // 2, but g <= 4 fails, so the announcement value must lie from 2 to 5. The trial card is
          // then accepted only if HC(x) is below 4.
          if (n == 1 && g > 4) n = 2;
          int16_t said = GetInfoFromPartei(IsSeatRe(s));
          if (n >= 3 || (n == 2 && ((said >= 2 && said <= 5) || g <= 4))) {
            int16_t x = TrialCard(s, [&] { takeOver(); });
            if (x != 0 && HC(x) < g - 2 && PlayTrialCard(s)) return;
          }
        }
        playLow();
      } else {
        takeOver();
      }
    }
  } else if (trumpAfter && gegnerKannStich && IsMyGroupTrumpsStrong()) {
    // When stop is set, the cheaper rules are skipped even if the chosen play failed; the closing
    // PlayLittlestCard then decides.
    bool stop = false;
    if (DidWeHaveMoreTotsicherCardThenGeg(0, 4) && c) {
      PlayHighestCard(s, 4);
      if (!Chose()) PlayLittlestCard(s, 4);
      return;
    }
    if (expert && (GibtEsSonderpktImStich(&p) ? PlayHighWertigTrumps(s, high)
                                              : PlayTrumpfIfAsIsUnsicher(s, high)))
      return;
    int16_t v = GetAugenImStich(0);
    if (ShouldIPlayHighTrump(s) && PlayHighWertigTrumpsWithInfo(s, high, v >= 10)) return;
    // The partner has no turn left and is known, so winning rests on this seat. With 12 points the
    // littlest high-value trump is tried, with 15 PlayHighWertigTrumps, and with 7 only the middle
    // trump or a plain takeover.
    if (!CanMyPartnerPlayAfterMe() && partnerKnown && (v >= 6 || GetMyCountGreaterThen(s, high) >= 2)) {
      if (v >= 10 && (v < 14 ? PlayLittlestHighWertigTrumps(s, high, 1) : PlayHighWertigTrumps(s, high)))
        return;
      if (c && PlayMiddleTrumps(s, 1, 1)) return;
      if (takeOver()) return;
    }
    if (expert && c && pos == 3 && v >= 20 && PlayHighWertigTrumps(s, high)) return;
    if (v >= 10) {
      takeOver();
      stop = true;
    } else if (DidIGetTotsicherCardForTakeIt(4, high)) {
      PlayTBedCheckToGetTotsElseLittle(s, high, 1);
      stop = true;
    } else if (GetTheStrongOfThis(high) < 3 && IfIGetTrickThenBothGegInMiddle()) {
      takeOver();
      stop = true;
    }
    if (!stop) {
      if (GibtEsSonderpktImStich(&p) && PlayHighWertigTrumps(s, high)) return;
      if (PlayExpTBedUebernehmen(s, 4, high)) return;
      if (!expert && PlayTrumpfIfAsIsUnsicher(s, high)) return;
      playLow();
    }
  } else if (trumpAfter && gegnerKannStich) {
    if (PlayTBedByMax3Cards(s, high) || PlayTBedShowMyPartei(s, high)) return;
    if (GibtEsSonderpktImStich(&p) && PlayHighWertigTrumps(s, high)) return;
    // For this one case the low play comes before the uncertain-As rule; otherwise the As rule
    // comes first.
    if (!IsSoloGame() && partner == -1 && high == 21 && !IsSeatRe(s)) {
      if (!playLow()) PlayTrumpfIfAsIsUnsicher(s, high);
    } else {
      if (PlayTrumpfIfAsIsUnsicher(s, high)) return;
      int16_t v = GetAugenImStich(0);
      if (expert && pos == 3) {
        if (profi && v >= 14) {
          if (PlayHighWertigTrumpsWithInfo(s, high, 1)) return;
        } else if (v >= 20 && PlayHighWertigTrumps(s, high)) {
          return;
        }
        if (v >= 12 && GetMyCountGreaterThen(s, kKaroDame) >= 3 &&
            PlayLittlestHighWertigTrumps(s, high, 1))
          return;
      }
      if (pos == 3 && c && !IsSoloGame() && Beats(kKaroAss, high)) {
        // Previews the low play. If it would give the Karo As or a card the As beats, stronger
        // trumps are tried first.
        int16_t x = TrialCard(s, [&] { playLow(); });
        if (x != 0) {
          if (x == kKaroAss || Beats(kKaroAss, x)) {
            if (PlayLittlestHighWertigTrumps(s, high, 1) || PlayMiddleTrumps(s, 1, 1)) return;
          }
          // The trial card again: the tries above leave nothing behind.
          x = TrialCard(s, [&] { playLow(); });
          if (x != 0 && PlayTrialCard(s)) return;
        }
      }
      if (expert) {
        int16_t n = GetMyCountGreaterThen(s, high);
        int16_t hh = HC(high);
        // Same kind of adjustment as in the partner's branch: one higher trump counts as two for a
        // profi in a late seat once hh exceeds 4.
        if (n == 1 && pos > 2 && profi && hh > 4) n = 2;
        if (n >= 2) {
          int16_t x = TrialCard(s, [&] { takeOver(); });
          if (x != 0) {
            // A known partner whose card is not the one on top makes the takeover acceptable at
            // any rank. Otherwise the trial card must rank more than two below high by HC: for hh
            // = 6, HC(x) must be 3 or less.
            bool partnersCard = partner >= 0 && partner < 4 && aktStich[partner] == high;
            if (((partner >= 0 && !partnersCard) || HC(x) < hh - 2) && PlayTrialCard(s)) return;
          }
        }
        if ((pos == 3 || partner == -1) && v >= 10 && PlayLittlestHighWertigTrumps(s, high, 1)) return;
      }
      playLow();
    }
  } else if (trumpAfter) {
    if (IsMyGroupTrumpsStrong()) {
      if (GibtEsSonderpktImStich(&p) && PlayHighWertigTrumps(s, high)) return;
      if (GetAugenImStich(0) > 13 && takeOver()) return;
      PlayLittlestCard(s, 4);
    } else if (partnerKannStich) {
      if (IsMySonderpktInHandInDanger(&p))
        PlayTBedSonderPktCard(s, p);
      else
        PlayTBedHighFarbeFirstThenLittle(s, 1);
    } else {
      if (profi && GibtEsSonderpktImStich(&p) && PlayHighWertigTrumps(s, high)) return;
      if (PlayTrumpfIfAsIsUnsicher(s, high)) return;
      playLow();
    }
  } else if (partnerHolds) {
    // No opponent behind passes the trump test and the partner holds the trick, so endangered
    // special cards and points go in before a small trump.
    if (IsMySonderpktInHandInDanger(&p) && PlayTBedSonderPktCard(s, p)) return;
    if (PlayTBedUebernehmenIfWeWin(s, high)) return;
    PlayTBedHighFarbeFirstThenLittle(s, 1);
  } else {
    MTrumpfUebernehmen(high);
  }
  // Backstop for all branches above that ended without a successful play.
  if (!Chose()) PlayLittlestCard(s, 4);
}

// Chooses a card when the led group cannot be followed. The seat helpers return true when the
// decision is finished; false means trumping through is tried next and MSoloAbwerfenKno decides
// last.
void DopMitPlay8Trumps::MSoloAbwerfen8Tr(int16_t high) {
  int16_t s = aktPerson;
  if (s < 0 || s > 3) return;
  int16_t pos = GetMySitzpos(s);
  if (pos == 2 || pos == 3) {
    if (MSoloAbwerfen8TrMiddle(high)) return;
  } else if (pos == 4) {
    if (MSoloAbwerfen8TrLast(high)) return;
  }
  if (Chose()) return;
  if (!PlayAbwDurchTrumpf(s, high)) MSoloAbwerfenKno(high);
}

// Second or third in the trick; true when the chooser is done (a card was
// played, or the rule sends the decision elsewhere and that has played).
bool DopMitPlay8Trumps::MSoloAbwerfen8TrMiddle(int16_t high) {
  int16_t s = aktPerson;
  const DoppelPlayerPlace& me = place[s];
  const bool t = me.farbCount[4] > 0;
  const int16_t f = GroupOf(high);
  const bool u = HaveMyPartnerUseTotsicherCard();
  const int16_t pos = GetMySitzpos(s);
  const bool expert = IamMindExpert() != 0, profi = IamMindProfi() != 0;
  const bool partnerHolds = HaveMyPartnerThisTrick();
  const bool strong = IsMyGroupTrumpsStrong();
  unsigned char p = 0;

  // If the trump count is unavailable, n becomes 4, so the n == 0 shortcut below cannot fire on
  // missing information.
  int16_t n = 0;
  bool any = true;
  if (!HowManyPersonHaveFarbe(&n, &any, 4)) n = 4;
  if (!any) {
    // When the count reports no one, any is redefined as whether trumping is still worth
    // considering for this hand. A profi also considers it when the partner holds the trick but
    // the opponents can win it without a sure card standing.
    if (profi && t)
      any = partnerHolds ? (gegnerKannStich && !u) : !partnerKannStich;
    else
      any = !partnerHolds && t && !partnerKannStich;
  }
  if (n == 0 || !any) {
    MSoloAbwerfenKno(high);
    return true;
  }

  // Steps 1.6 and 1.7: the rescue of a trump with an As or 10 still out, then a discard.
  auto step7 = [&]() { return PlayAbwUnimportantCard(s, 1) || PlayAbw10orAs(s); };
  auto step6 = [&]() {
    return PlayTrumpfIfAs10CanPlayed(s, high) || PlayTrumpfIfAsIsUnsicher(s, high) || step7();
  };

  // The trick is as good as ours: the opponents cannot win it, or the partner's sure card is a
  // trump. Points are thrown in here, and trumps are used mainly to secure a valuable trick.
  if (partnerHolds && (!gegnerKannStich || (u && f == 4))) {
    if (PlayAbwHighCardIfWeWin(s)) return true;
    int16_t v = GetAugenImStich(0);
    if ((u && f == 4) || (f >= 0 && DidMyGegnerThisFarbeAfterMe(f)) || (expert && !CanGegnerPlayAfterMe())) {
      if (expert && (PlayAbw10AsOnlyIGetFarbeToo(s) || PlaySingleAs(s, 0))) return true;
      if (PlayAbwSinnvollHighCard(s) || PlayAbw10orAs(s)) return true;
      if (IsMySonderpktInHandInDanger(&p)) {
        PlayTBedSonderPktCard(s, p);
        return Chose();
      }
    } else if (t) {
      int16_t minTrump = GetMinimumCard(trumpfInfo, 4);
      if (expert) {
        // The points needed depend on the seat. In second seat an expert needs 10 points or three
        // trumps, while 14 points suffice in either seat.
        if (v >= 14 && (PlayMiddleTrumps(s, 1, 1) || PlaySichereTrumps(s, 0, 1))) return true;
        if (pos == 2 && (v >= 10 || me.farbCount[4] >= 3) &&
            (PlayMiddleTrumps(s, 1, 1) || PlayMiddleOrHighTrumps(s, minTrump)))
          return true;
        if (PlayAbwUnimportantCard(s, 1)) return true;
        if (u && PlayLittlestCard(s, 4)) return true;
      } else {
        if (pos == 2 && v >= 10 && (PlayMiddleTrumps(s, 1, 1) || PlayMiddleOrHighTrumps(s, minTrump)))
          return true;
        if (pos == 3 && v >= 14 && (PlayMiddleTrumps(s, 1, 1) || PlaySichereTrumps(s, 0, 1))) return true;
      }
    }
    if (PlayAbwUnimportantCard(s, 1)) return true;
    if (u && t && PlayTBedHighFarbeFirstThenLittle(s, 1)) return true;
    // Not a failure: the caller goes on with PlayAbwDurchTrumpf and then MSoloAbwerfenKno.
    return false;
  }

  // The partner leads the trick but the opponents can still take it, so a trump may be spent to
  // protect it. Whatever these rules decline ends in step6.
  if (partnerHolds) {
    if (t) {
      if (GibtEsSonderpktImStich(&p)) {
        if (IsSonderpktForGegner(&p, high)) {
          if (DidMyGegnerThisFarbeAfterMe(4) && PlayBedTakeTotsicher(s, 4, high)) return true;
          if (PlayBedSinnvollHighCard(s, high) || PlayAbwDurchTrumpf(s, high)) return true;
        } else if (PlayBedSinnvollHighCard(s, high)) {
          return true;
        }
      } else {
        bool plain = f >= 0 && f < 4;
        bool trumpAfter = DidMyGegnerThisFarbeAfterMe(4);
        if (plain && !trumpAfter && !IsSoloGame() && PlayTBedHighFarbeFirstThenLittle(s, 1)) return true;
        int16_t v = GetAugenImStich(0);
        if (v >= 20 && trumpAfter && PlayBedTakeTotsicher(s, 4, GetMinimumTrumpCard(trumpfInfo)))
          return true;
        if (f == 4) {
          if (GetTheStrongOfThis(high) == 3 && HC(high) <= 1 && PlayAbw10orAs(s)) return true;
        } else if (plain) {
          // The threshold rises with the seat: 10 points in second seat, 11 in third.
          if (v >= pos + 8 && PlayAbwDurchTrumpf(s, high)) return true;
          if (PlayAbwRetteLittleTrumpf(s, high)) return true;
          int16_t ledSuit = GroupOf(LedCard());
          if (pos == 2 && ledSuit >= 0 && !DidMyGegnerThisFarbeAfterMe(ledSuit) && trumpAfter) {
            if (AllCatchSonderPktPlayed(s)) {
              if (strong) {
                // Both copies of the Karo 10 are in this hand or already played. Even then the
                // discard is previewed and made only if HC rates the card above 0.
                if (HeldCardCount(s, kKaro10) + PlayedCopies(kKaro10) == 2) {
                  int16_t x = TrialCard(s, [&] { PlayAbwUnimportantCard(s, 1); });
                  if (x != 0 && HC(x) > 0 && PlayTrialCard(s)) return true;
                }
              } else if (PlayAbwUnimportantCard(s, 1)) {
                return true;
              }
            }
            if (PlayMiddleTrumps(s, 1, 1)) return true;
            if (!IsSoloGame() && DidIHaveHigherCard(kKaroAss) && PlayTBedUebernehmen(s, kKaroAss))
              return true;
          }
        }
      }
    }
    return step6();
  }

  // The partner can still win, so high discards come before any trump of our own. Only an
  // endangered special card that beats high is brought in early, and only if the opponents cannot
  // win.
  if (partnerKannStich) {
    if (PlayAbwHighCardIfWeWin(s)) return true;
    if (DidIHaveHigherCard(high) && !gegnerKannStich && IsMySonderpktInHandInDanger(&p) &&
        PlayTSonderPktCardOnlyHigher(s, high, p))
      return true;
    if (PlayAbwATrumpfCardInEndg(s, high)) return true;
    if (PlayAbwSinnvollHighCard(s)) return true;
    return step7();
  }

  // The partner does not hold the trick and cannot take it.
  const int16_t T = GetRestCardsByOther(4);
  // A long trump holding lowers the bar in a solo. With 10 trumps among the others, T / 3 is 3, so
  // three trumps of our own are enough.
  const bool deep = expert && f == 4 && IsSoloGame() && GetTheStrongOfThis(high) != 3 &&
                    me.farbCount[4] >= T / 3;
  int16_t v = GetAugenImStich(0);
  // Experts add half of what may still fall. In third seat, 6 points plus half of 8 gives 10,
  // which just meets pos + 7; without the addition the trick would be too cheap.
  if (expert) v = static_cast<int16_t>(v + GetAugenCanPlayedAfterMe(s, 0) / 2);
  const bool first = v >= pos + 7 || deep;
  if (first) {
    if (f == 4) {
      if (DidIHaveHigherCard(high) && PlayTBedUebernehmen(s, high)) return true;
    } else if (f >= 0) {
      if (CanGegnerPlayAfterMe()) {
        if (DidMyGegnerThisFarbeAfterMe(f)) {
          if (IsMySonderpktInHandInDanger(&p) && PlayTBedSonderPktCard(s, p)) return true;
        } else {
          if (t) {
            if (v >= 10 * (pos - 1) && v >= 21 &&
                (PlayBedTakeTotsicher(s, 4, GetMinimumTrumpCard(trumpfInfo)) ||
                 PlayHighWertigTrumps(s, high)))
              return true;
            // The price rises with the points: at 11 a middle-value trump is allowed and a high
            // one only with strong trumps, while from 13 a high one is allowed regardless of
            // strength.
            if (v >= 10 && (PlayMiddleWertigTrumps(s, high) || (strong && PlayHighWertigTrumps(s, high))))
              return true;
            if (IsAllParteienKlar() && PlayLowWertigTrumps(s, 1)) return true;
            if (v >= 13 && PlayHighWertigTrumps(s, high)) return true;
            if (expert && DidWeHaveMoreTotsicherCardThenGeg(1, 4) &&
                PlayTBedCheckToGetTotsElseLittle(s, high, 1))
              return true;
          }
          if (PlayAbwUnimportantCard(s, 1)) return true;
        }
      } else if (t && PlayTBedHighFarbeFirstThenLittle(s, 1)) {
        return true;
      }
      if (PlayAbwDurchTrumpf(s, high)) return true;
    }
  }
  if (PlayTrumpfIfAsIsUnsicher(s, high)) return true;
  if (strong || IsOnly10AsExceptTrumps(s)) {
    // L is the card to beat. Over a plain card any trump wins, so the smallest trump serves as the
    // bound.
    int16_t L = f == 4 ? high : GetMinimumTrumpCard(trumpfInfo);
    int16_t k = GetRestCardBeforeIPlay();
    if (k < 5) {
      if (PlayExpTBedUebernehmen(s, 4, L)) return true;
    } else if (k - me.farbCount[4] <= k / 8 + 1 && PlayTBedUebernehmen(s, L)) {
      return true;
    }
  }
  if (!first && pos == 3 && profi && f >= 0 && f < 4 && !IsSoloGame()) {
    if (CanGegnerPlayAfterMe()) {
      if (any && GetRestCardsByOther(f) >= 2 && PlayTBedHighFarbeFirstThenLittle(s, 1)) return true;
      if (PlayMiddleTrumps(s, 1, 1)) return true;
    } else if (PlayAbwGetRetteTrAugen(s)) {
      return true;
    }
  }
  return PlayAbwUnimportantCard(s, 1) || PlayLittleTrumpsByUnknowPartner(s, 1) || PlayLittleCard(s);
}

// Last in the trick.
bool DopMitPlay8Trumps::MSoloAbwerfen8TrLast(int16_t high) {
  // Nobody plays after this seat, so the present holder is final unless we beat the card. That is
  // why points can be added to a partner's trick without weighing later players.
  int16_t s = aktPerson;
  const bool t = place[s].farbCount[4] > 0;
  const bool partnerHolds = HaveMyPartnerThisTrick();
  unsigned char p = 0;
  if (!t) {
    if (partnerHolds)
      return PlayAbwHighCardIfWeWin(s) || PlayAbw10orAs(s) || PlayAbwSinnvollHighCardKno(s) ||
             PlayAbwUnimportantCard(s, 1) || PlayLittleCard(s);
    MSoloAbwerfenKno(high);
    return Chose();
  }
  if (partnerHolds) {
    if (DidIHaveOnlyTrumps()) {
      PlayTBedHighFarbeFirstThenLittle(s, 1);
      return true;
    }
    if (PlayAbwHighCardIfWeWin(s)) return true;
    // The bound is Karo 9 rather than high, since the trick is already the partner's and the
    // special card need not win it.
    if (IsMySonderpktInHandInDanger(&p) && PlayTSonderPktCardOnlyHigher(s, kKaro9, p)) return true;
    return PlayAbw10orAs(s) || PlayAbwFarbeWith1Card(s, 1) || PlayAbwSinnvollHighCardKno(s) ||
           PlayAbwUnimportantCard(s, 1) || PlayLittleCard(s);
  }
  if (DidIHaveHigherCard(high)) {
    bool danger = IsMySonderpktInHandInDanger(&p);
    if (danger && PlayTSonderPktCardOnlyHigher(s, high, p)) return true;
    if (!IsSoloGame()) {
      // In last seat a Karo As or 10 that wins cannot be overtaken, so it brings its own points
      // home. The As is tried first as it counts more.
      if (HeldCardCount(s, kKaroAss) > 0 && !Beats(high, kKaroAss) && PlayTBedUebernehmen(s, high))
        return true;
      if (HeldCardCount(s, kKaro10) > 0 && !Beats(high, kKaro10) && PlayTBedUebernehmen(s, high))
        return true;
    }
    // p still holds what the danger check above left in it, so that call must stay ahead of this
    // one.
    if (PlayTSonderPktCardOnlyHigher(s, high, p)) return true;
    if (IsMyGroupTrumpsStrong() || GetAugenImStich(0) >= 10)
      return PlayTBedUebernehmen(s, high) || PlayAbwUnimportantCard(s, 1) || PlayLittleCard(s);
    if (PlayAbwRetteLittleTrumpf(s, high) || PlayTrumpfIfAsIsUnsicher(s, high)) return true;
    if (DidIHaveOnlyTrumps()) return PlayAbwDurchTrumpf(s, high);
    return PlayAbwUnimportantCard(s, 1) || PlayLittleCard(s);
  }
  // With trumps only and none high enough, no discard exists here; false hands the choice back to
  // MSoloAbwerfen8Tr.
  if (DidIHaveOnlyTrumps()) return false;
  return PlayAbwUnimportantCard(s, 1) || PlayAbw10orAs(s);
}

void DopMitPlay8Trumps::BedienenEndGame24Tr(int16_t led, int16_t high) {
  int16_t s = aktPerson;
  if (s < 0 || s > 3) return;
  if (IamMindExpert()) {
    int16_t k = GetRestCardBeforeIPlay();
    // Two trumps left are treated like two cards left. If that rule declines with more cards in
    // hand, the next one still gets its turn. The final 1 marks following, where
    // AbwerfenEndGame24Tr passes 0.
    if ((k == 2 || place[s].farbCount[4] == 2) && PlayCardByRest2(s, high, 1)) return;
    if (k > 2 && PlayCardByMoreRest2End(s, high, 1)) return;
  }
  MSoloBedienen8Tr(led);
}

void DopMitPlay8Trumps::AbwerfenEndGame24Tr(int16_t high) {
  int16_t s = aktPerson;
  if (s < 0 || s > 3) return;
  if (IamMindExpert()) {
    // Unlike when following, only the number of cards left counts here. With a single card neither
    // rule runs and the ordinary discard plays it.
    int16_t k = GetRestCardBeforeIPlay();
    if (k == 2 && PlayCardByRest2(s, high, 0)) return;
    if (k > 2 && PlayCardByMoreRest2End(s, high, 0)) return;
  }
  MSoloAbwerfen8Tr(high);
}
