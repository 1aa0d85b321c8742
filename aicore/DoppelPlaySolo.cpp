// DoppelPlayKnochenmann and DoppelPlay8Trumps: the soloist's card in the
// four-player solos, without trumps and with trumps.
#include "aicore/DoppelSoloClasses.h"

// Picks the soloist's card for the deciding seat aktPerson. The entry methods find the trick's
// high card and branch on whether the seat leads, can follow or must discard. Each branch tries
// tactics from the most to the least wanted, and a tactic that returns true has played its card
// and ends the search, so the order of the calls is the strategy. The trump solos reuse the
// discard of the solo without trumps once the seat holds no trump, and their end phase falls back
// on the begin phase outside its special cases. Group 4 stands for trumps throughout.
bool DoppelPlayKnochenmann::PlayLowestOfLastGroup(int16_t s) {
  if (s < 0 || s > 3) return false;
  for (int16_t g = 4; g >= 0; --g)
    if (place[s].farbCount[g] > 0) return PlayLittlestCard(s, g);
  return false;
}

// ---------------------------------------------------------------------------
// The solo without trumps

void DoppelPlayKnochenmann::SoloBeginGameKno() {
  int16_t s = aktPerson;
  if (s < 0 || s > 3) return;
  int16_t high = GetHighCardInTrick();
  if (ausspieler == s)
    SoloFirstCardKno();
  else if (CanIBedienen(s))
    SoloBedienenKno(high);
  else
    SoloAbwerfenKno(high);
}

void DoppelPlayKnochenmann::SoloFirstCardKno() {
  int16_t s = aktPerson;
  if (s < 0 || s > 3) return;
  if (PlayLangFristCard(s)) return;
  DopFarbStaerke sum{};
  SumSticheStruct(&sum, place[s].farbStaerke);
  int16_t v = sum.sticheVorhand;
  int16_t m = GetMaxAbgSticheAsSolist();
  // Compares what is left of 13 after the trick number and the summed sticheVorhand with the limit
  // m. With v = 5, stichNr = 3 and m = 4 the rest is 5 > 4, so the lone ace goes first; with v = 6
  // it is 4, and the long-run colour is tried before the ace.
  if (13 - v - stichNr > m) {
    if (PlayLonelyAs(s)) return;
    if (CountInArtWMask(place[s].artMask[0], 0x55) == 4 && GiveUpFirstPlay()) return;
    if (PlayFarbeWithHighWktForAllRest()) return;
  } else {
    if (PlayFarbeWithHighWktForAllRest() || PlayLonelyAs(s)) return;
  }
  if (PlayTotsichereCard(s, 1) || PlayLittleCard(s)) return;
}

void DoppelPlayKnochenmann::SoloBedienenKno(int16_t high) {
  int16_t s = aktPerson;
  int16_t f = GroupOf(high);
  // GroupOf gives -1 for an empty trick, which ends the method here. Without trumps only a card of
  // the led colour can hold the trick, so f is also the colour to follow.
  if (s < 0 || s > 3 || f < 0) return;
  if (PlayBedTakeTotsicher(s, f, high)) return;
  PlayLittlestCard(s, f);
}

void DoppelPlayKnochenmann::SoloAbwerfenKno(int16_t /*high*/) {
  int16_t s = aktPerson;
  if (s < 0 || s > 3) return;
  int16_t pos = GetMySitzpos(s);
  if (pos >= 2 && pos <= 4 && (PlayAbwUnimportantCard(s, 1) || PlayAbw10orAs(s))) return;
  // Chose looks into the trick itself, so a card already laid is not followed by a second one.
  if (!Chose()) PlayLowestOfLastGroup(s);
}

// ---------------------------------------------------------------------------
// The solos with trumps

void DoppelPlay8Trumps::SoloBeginGame8Tr() {
  // The middle phase and the solos with 16 and 24 trumps enter here too, so a change affects them
  // all.
  int16_t s = aktPerson;
  if (s < 0 || s > 3) return;
  int16_t high = GetHighCardInTrick();
  if (ausspieler == s)
    SoloFirstCard8Tr();
  else if (CanIBedienen(s))
    SoloBedienen8Tr(high);
  else
    SoloAbwerfen8Tr(high);
}

void DoppelPlay8Trumps::SoloEndGame8Tr() {
  int16_t s = aktPerson;
  if (s < 0 || s > 3) return;
  int16_t high = GetHighCardInTrick();
  // Only the handlers differ from the begin phase; SoloAbwerfenEndG8Tr is virtual, so a derived
  // class can replace the discard.
  if (ausspieler == s)
    SoloFirstCardEndgame8Tr();
  else if (CanIBedienen(s))
    SoloBedEndGame8Tr(high);
  else
    SoloAbwerfenEndG8Tr(high);
}

void DoppelPlay8Trumps::SoloFirstCard8Tr() {
  int16_t s = aktPerson;
  if (s < 0 || s > 3) return;
  if (PlayLangFristCard(s) || PlayTotsTrumpsIfIGetRest(s) || PlayTotsTrumpsIfOnlyOne(s)) return;
  bool strong = IsMyGroupTrumpsStrong();
  int16_t trumps = place[s].farbCount[4];
  int16_t T = GetRestCardsByOther(4);
  if (IamMindExpert()) {
    // A strong hand tries its sure trumps twice, with the last argument 0 before the single ace
    // and 1 after it. The weak hand gets the second form only after PlayTrumpsInSolistAnf has
    // declined.
    if (strong && PlaySichereTrumps(s, 0, 0)) return;
    if (PlaySingleAs(s, 0)) return;
    if (strong && PlaySichereTrumps(s, 0, 1)) return;
    if (PlayTrumpsInSolistAnf(s)) return;
    if (!strong) {
      if (PlaySichereTrumps(s, 0, 1)) return;
    } else if (trumps >= 4) {
      // With four or more strong trumps one is led even if no sure one was found: the lowest in a
      // pure colour solo, otherwise the second highest.
      if (MaskedWord() == dopReinesFarbsolo ? PlayLittlestCard(s, 4) : PlayZweitHighestCard(s, 4))
        return;
    }
  } else {
    if (PlaySichereTrumps(s, 1, 1) || PlaySingleAs(s, 0) || PlaySichereTrumps(s, 0, 1)) return;
  }
  // Decides whether middle trumps come before or after the sure cards. Only a weak hand with
  // PrefvPfliSoli set gets false and waits until the sure cards have failed.
  bool flag = strong || !PrefvPfliSoli();
  // One own trump against one outstanding trump is left out; since flag is true then, the later
  // middle-trump call is skipped as well.
  if (flag && !(trumps == 1 && T == 1) && PlayMiddleTrumps(s, 0, 0)) return;
  if (PlayTotsichereCard(s, 1) || PlayTotsCardWithHighestWktForGet(s, 0)) return;
  if (!flag && PlayMiddleTrumps(s, 0, 1)) return;
  if (GiveUpFirstPlay() || PlayLittleCard(s) || PlayBestTrumpfInLast3St(s)) return;
  PlayLittlestCard(s, 4);
}

void DoppelPlay8Trumps::SoloFirstCardEndgame8Tr() {
  int16_t s = aktPerson;
  if (s < 0 || s > 3) return;
  if (PlayTotsTrumpsIfIGetRest(s) || PlayTotsTrumpsIfOnlyOne(s) || PlaySichereTrumps(s, 1, 1) ||
      PlaySingleAs(s, 0))
    return;
  // In the one-against-one case only a sure trump is led; any other count allows a middle trump.
  if (GetRestCardsByOther(4) == 1 && place[s].farbCount[4] == 1) {
    if (PlaySichereTrumps(s, 0, 1)) return;
  } else if (PlayMiddleTrumps(s, 0, 1)) {
    return;
  }
  if (PlayTotsCardWithHighestWktForGet(s, 1) || PlayTotsichereCard(s, 1) ||
      PlayTotsCardWithHighestWktForGet(s, 0) || GiveUpFirstPlay() || PlayLittleCard(s) ||
      PlayBestTrumpfInLast3St(s))
    return;
  PlayLittlestCard(s, 4);
}

void DoppelPlay8Trumps::SoloBedienen8Tr(int16_t high) {
  int16_t s = aktPerson;
  int16_t b = GroupOf(high), e = GroupOf(LedCard());
  if (s < 0 || s > 3 || b < 0 || e < 0) return;
  if (b == 4 && e == 4) {
    if (PlayTBedUebernehmen(s, high) || PlayTBedSinnvollLittlestCard(s, high)) return;
  } else if (b == 4) {
    // The led colour has already been trumped, so following cannot win and the lowest card is
    // enough.
    if (PlayLittlestCard(s, e)) return;
  } else {
    if (PlayBedTakeTotsicher(s, b, high) || PlayBedSinnvollHighCard(s, high)) return;
  }
  if (!Chose()) PlayLittlestCard(s, b);
}

void DoppelPlay8Trumps::SoloBedEndGame8Tr(int16_t high) {
  int16_t s = aktPerson;
  if (s < 0 || s > 3) return;
  // Only trump on a trump lead has its own order in the end phase; other tricks use the normal
  // following below.
  if (GroupOf(high) == 4 && GroupOf(LedCard()) == 4) {
    if (PlayTBedUebernehmen(s, high) || PlayBedTrumpfInLast3St(s) ||
        PlayTBedSinnvollLittlestCard(s, high) || PlayLittleCard(s))
      return;
    return;
  }
  SoloBedienen8Tr(high);
}

void DoppelPlay8Trumps::SoloAbwerfen8Tr(int16_t high) {
  int16_t s = aktPerson;
  if (s < 0 || s > 3) return;
  int16_t pos = GetMySitzpos(s);
  int16_t trumps = place[s].farbCount[4];
  bool strong = IsMyGroupTrumpsStrong();
  if (pos == 2 || pos == 3) {
    // Without a trump the seat cannot take the trick, so the discard rules of the solo without
    // trumps apply.
    if (trumps == 0) {
      SoloAbwerfenKno(high);
      return;
    }
    int16_t a = GroupOf(high);
    if (a == 4) {
      // The trick is already trumped, so trumps are considered only if the seat can beat the high
      // card.
      if (DidIHaveHigherCard(high) && (PlayTBedUebernehmen(s, high) || PlaySichereTrumps(s, 0, 1)))
        return;
    } else if (a >= 0) {
      int16_t T = GetRestCardsByOther(4);
      if (pos == 3 && IamMindProfi()) {
        int16_t stich = GetAugenImStich(0);
        // Reached when the check on opponents behind succeeds for the led colour or fails for
        // trumps. From 15 points on a high colour trump is tried, with 14 or fewer a single card
        // is thrown off.
        if (DidMyGegnerThisFarbeAfterMe(a) || !DidMyGegnerThisFarbeAfterMe(4)) {
          if (stich >= 15 ? PlayTBedHighFarbeFirstThenLittle(s, 1) : PlayAbwFarbeWith1Card(s, 0))
            return;
        } else if (strong || stich >= 15) {
          if (PlaySichereTrumps(s, 0, 1)) return;
        } else if (T > 0 && T >= trumps && PlayAbwFarbeWith1Card(s, 0)) {
          return;
        }
      }
      // Needs a majority over the outstanding trumps and a sure trump in hand: 3 against 2 may
      // ruff with the lowest, 3 against 3 may not, and with none outstanding this step is skipped.
      if (T > 0 && T < trumps && DidIHaveATotsicherCard(4) && PlayLittlestCard(s, 4)) return;
      if (PlayAbwDurchTrumpf(s, high)) return;
    }
    if (PlayLittleCard(s)) return;
  } else if (pos == 4) {
    if (trumps == 0) {
      SoloAbwerfenKno(high);
      return;
    }
    // Nobody plays after the fourth seat, so a higher card here settles the trick.
    if (DidIHaveHigherCard(high)) {
      unsigned char p = 0;
      if (HabeIchSonderpkt(&p) && PlayTSonderPktCardOnlyHigher(s, high, p)) return;
      int16_t stich = GetAugenImStich(0);
      // The last seat takes from 10 points on, or with strong trumps at any value; a weak hand
      // facing 9 points discards instead.
      if (strong || stich >= 10) {
        if (IamMindProfi() &&
            (PlayBedHighCardIfWeWin(s, 4, GetMinimumTrumpCard(trumpfInfo)) ||
             PlayAbwFarbeWith1CardIfLessStich(s, stich, 4)))
          return;
        if (PlayTBedUebernehmen(s, high) || PlayAbwUnimportantCard(s, 1) || PlayLittleCard(s)) return;
      } else if (PlayAbwUnimportantCard(s, 1) || PlayLittleCard(s)) {
        return;
      }
    } else if (PlayAbwUnimportantCard(s, 1) || PlayAbw10orAs(s)) {
      return;
    }
  }
  // Last resort for all positions, and the only step for a position outside 2 to 4.
  if (!Chose()) PlayAbwDurchTrumpf(s, high);
}

void DoppelPlay8Trumps::SoloAbwerfenEndG8Tr(int16_t high) {
  int16_t s = aktPerson;
  if (s < 0 || s > 3) return;
  const DoppelPlayerPlace& p = place[s];
  // Special case for the last two cards: one trump and one other card, with no trump left
  // elsewhere. The question is which of the two remaining tricks the trump should win.
  if (GetMySitzpos(s) == 4 && p.farbCount[4] == 1 && GetRestCardsByOther(4) == 0 &&
      GetRestCardBeforeIPlay() == 2) {
    int16_t c0 = p.hand[0];
    int16_t last = SeekLastFarbPos(s, 4);
    int16_t c1 = (last >= 0 && last < 12) ? p.hand[last] : 0;
    if (c0 != 0 && c1 != 0) {
      // A sure side card wins the last trick by itself, so the trump can be spent now.
      if (DidIHaveATotsicherCard(GroupOf(c0))) {
        if (PlayTBedUebernehmen(s, high)) return;
      } else {
        int16_t stich = GetAugenImStich(0);
        // The deck holds 240 points; taking off those counted, the two own cards and this trick
        // leaves what the others can still bring. With 180 counted, own cards worth 10 and 3 and
        // 12 in the trick, o is 35.
        int16_t o = static_cast<int16_t>(240 - (augenAnzahl[0] + augenAnzahl[1] + augenAnzahl[2] +
                                               augenAnzahl[3]) -
                                         GetAugen(c0) - GetAugen(c1) - stich);
        // 12 < 35 keeps the trump for the last trick; at equal value it is used now.
        if (stich < o ? PlayThisCard(s, c0) : PlayTBedUebernehmen(s, high)) return;
      }
    }
  }
  SoloAbwerfen8Tr(high);
}
