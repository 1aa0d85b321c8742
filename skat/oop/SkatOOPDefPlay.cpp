// Defender play of the object player in suit games and Grand (the Null layer
// sends both sides of a Null game through the same choosers): leading,
// following suit, following trump and playing when the seat cannot follow.
#include "skat/oop/SkatOOPChooserKit.h"

using namespace skatoop_kit;

// Picks a defender's card by trying choosers in order of preference and leaving the method at the
// first that reports a play, so the order of the calls is the strategy. The Mit entries split by
// situation into leading, following and being unable to follow. Void choosers report nothing, so
// callers that go on after one look at aktStich[s], where 0 means this seat has no card in the
// trick yet. The do/while wrapper makes the macro one statement, so it can stand unbraced before
// an else.
#define KARTOLAN_TRY(x) \
  do {                  \
    if (x) return;      \
  } while (0)

namespace {
// Reason codes passed to the play helpers together with the card; they label the move and take no
// part in choosing it here.
constexpr int16_t kReasonAnySmall = 14;
constexpr int16_t kReasonFullToPartner = 37;
constexpr int16_t kReasonLongTerm = 52;

// Counts the finished tricks that seat s led. stichNr counts from 1 and the running trick is left
// out: at stichNr 4 the loop reads stiche[0] to stiche[2], and in the first trick the result is 0.
int16_t TricksLedBy(const SkatOOPPlayBasisProc& o, int16_t s) {
  int16_t n = 0;
  for (int t = 0; t < o.stichNr - 1 && t < 12; ++t)
    if (o.stiche[t].ausspieler == s) ++n;
  return n;
}
}  // namespace

// --- phase entries --------------------------------------------------------------

void SkatOOPPlayMit::MitBeginFarb() {
  // A seat outside 0 to 2 plays nothing. Otherwise the seat leads, follows the led card, or, when
  // it cannot follow, uses MAbwerfenGrand, which serves suit games as well as Grand.
  int16_t s = aktPerson;
  if (s < 0 || s > 2) return;
  if (s == ausspieler) MFirstCard();
  else if (CanIBedienen(s)) MBedienenGame(aktStich[ausspieler], GetHighCardInTrick());
  else MAbwerfenGrand(GetHighCardInTrick());
}
void SkatOOPPlayMit::MitMiddleFarb() { MitBeginFarb(); }

// Same three-way split as MitBeginFarb, but each target first tries choosers meant for few
// remaining cards and then falls back on the general one.
void SkatOOPPlayMit::MitEndFarb() {
  int16_t s = aktPerson;
  if (s < 0 || s > 2) return;
  if (s == ausspieler) MFirstCardInEndGame();
  else if (CanIBedienen(s)) MBedienenEndGame(aktStich[ausspieler], GetHighCardInTrick());
  else MAbwerfenEndGame(GetHighCardInTrick());
}

// Grand uses one chain for all phases, since the middle and end entries forward here; the end game
// choosers of the suit game are not reached this way.
void SkatOOPPlayMit::MitBeginGrand() {
  int16_t s = aktPerson;
  if (s < 0 || s > 2) return;
  if (s == ausspieler) MFirstCardGrand();
  else if (CanIBedienen(s)) MBedienenGrand(aktStich[ausspieler], GetHighCardInTrick());
  else MAbwerfenGrand(GetHighCardInTrick());
}
void SkatOOPPlayMit::MitMiddleGrand() { MitBeginGrand(); }
void SkatOOPPlayMit::MitEndGrand() { MitBeginGrand(); }

// --- leads ------------------------------------------------------------------------

void SkatOOPPlayMit::MFirstCard() {
  // Lead in a suit game. A long-term card, a trump run and the trump strategy come first; then the
  // choice depends on whether the declarer or the partner plays next. If neither branch plays,
  // control drops to the shared fallbacks from GiveUpFirstPlay onward.
  int16_t s = aktPerson;
  if (s < 0 || s > 2) return;
  int16_t d = Declarer(), p = Partner(s);
  // A value above 0 is a card. If AusspielenCard does not play it, the search simply goes on.
  int16_t lang = GetLangFristCard(s);
  if (lang > 0 && AusspielenCard(s, lang, kReasonLongTerm)) return;
  KARTOLAN_TRY(PlayTotsTrumpsIfIGetRest(s));
  // Both are filled by the strategy call, but just T is read later, to decide whether the first
  // two attempts against a declarer in second seat are made.
  int16_t T = 0;
  unsigned char strong = 0;
  KARTOLAN_TRY(PlayFirstCardForTrumpfStrategie(s, &T, &strong));
  int16_t losers = GetMyAktAbgeber(s);
  bool profi = IamMindProfi() != 0;
  // The declarer plays directly after this lead and the partner last, so the partner can still
  // answer the declarer's card.
  if (d >= 0 && GetSucc4Player(s) == d) {
    if (T == 0 || !DidMyGegnerThisFarbeAfterMe(4)) {
      KARTOLAN_TRY(PlayFarbWhichEspNoHave(s, losers < 2 ? 1 : 0));
      KARTOLAN_TRY(PlayTotsCardWithHighestWktForGet(s, 0));
    }
    KARTOLAN_TRY(PlayFarbAfterPartnerPlay10(s));
    int16_t x = 0;
    // Experts with such a suit try it before the suit the partner led. All others take the
    // partner's suit first and keep this one as the last of the three.
    if (IsFarbWitchPartnerNotHave(s, x) && profi) {
      if (x == 0 && stichNr > 5) KARTOLAN_TRY(PlayTotsCardWithHighestWktForGet(s, 1));
      KARTOLAN_TRY(PlayFarbWitchPartnerNotHave(s) || PlayFarbAfterPartnerPlay(s) || PlayFarbWhichIPlayAs(s));
    } else {
      KARTOLAN_TRY(PlayFarbAfterPartnerPlay(s) || PlayFarbWhichIPlayAs(s) || PlayFarbWitchPartnerNotHave(s));
    }
    KARTOLAN_TRY(PlayCardIHaveMore2Cards(s, 1, 1) || PlaySingleAs(s, 0) || PlayFarbWhichISchneide(s));
    // Looks for an ace of a plain suit. Without one, or with more than 11 points (the value of one
    // ace) still needed, the suits with several cards are tried before the card most likely to
    // win; otherwise the order is reversed.
    bool anyAs = false;
    for (int16_t f = 0; f < 4; ++f)
      if (Holds(s, Ass(f))) anyAs = true;
    if (!anyAs || GetAugenToWinGame(s) > 11) {
      KARTOLAN_TRY(PlayCardIHaveMore2Cards(s, 0, 1) || PlayBetterGofromTrick(s, 0) || PlayESPMustTrumps(s) ||
                   PlayTotsCardWithHighestWktForGet(s, 0));
    } else {
      KARTOLAN_TRY(PlayTotsCardWithHighestWktForGet(s, 0) || PlayCardIHaveMore2Cards(s, 0, 1) ||
                   PlayBetterGofromTrick(s, 0));
    }
    // The flag turns to 1 from trick 8 on.
    KARTOLAN_TRY(PlayTotsichereCard(s, stichNr > 7 ? 1 : 0) || PlayFarbWhichEspNoHave(s, 0));
  } else if (p >= 0 && GetSucc4Player(s) == p) {
    // Here the partner plays second and the declarer last, so the declarer sees both cards before
    // he decides.
    KARTOLAN_TRY(PlaySingleAs_IfGegnHave(s) || PlaySingle10(s) || PlayCardOnlyOneToKing(s) ||
                 PlayFarbeWhichESPabwerf(s));
    // Compares a per-seat counter with the finished tricks this seat has led. On the first lead
    // both are 0 and the branch opens. A lead that does not raise the counter leaves it behind,
    // and the branch then stays shut.
    if (firstCardCount[s][0] == TricksLedBy(*this, s)) {
      if (profi && (PlaySingleCard(s) || PlayFarbeWithAsAnd10(s))) {
        // Must happen after the card is out and before returning, which is why KARTOLAN_TRY is not
        // used here. It keeps the counter level with TricksLedBy once this trick is finished.
        ++firstCardCount[s][0];
        return;
      }
      if (TricksLedBy(*this, p) == 1) KARTOLAN_TRY(PlayFarbAfterPartnerPlayESPMH(s));
      KARTOLAN_TRY(PlayKuerzesteFarbe(s));
    }
    KARTOLAN_TRY(PlayFarbWhichEspHaveMitNoHave(s, 0) || PlayBestWinCards(s) || PlayESPMustTrumps(s) ||
                 PlayESPShouldEntwHisCards(s) || PlayTotsCardWithHighestWktForGet(s, 0));
    // The previous trick sits at stichNr - 2 because stichNr counts from 1 and the array from 0;
    // in trick 2 that is stiche[0]. In trick 1 the index would be negative, hence the guard.
    if (stichNr >= 2) {
      const Stichtyp& prev = stiche[stichNr - 2];
      int16_t mine = prev.karte[s], dc = d >= 0 ? prev.karte[d] : 0;
      if (prev.ausspieler == s && mine > 0 && dc > 0) {
        // Following suit is compulsory, so a declarer who answered this seat's last lead with
        // another group has none of group g left. That makes a small card of the same group worth
        // trying again.
        int16_t g = GetCardFarbe(static_cast<DopKarten>(mine));
        if (GetCardFarbe(static_cast<DopKarten>(dc)) != g) KARTOLAN_TRY(PlayLittleCardToKingOhneAbwurf(s, g));
      }
    }
    // V gives the certainty that a seat is out of a group; 100 means the declarer is surely
    // without trumps.
    bool declarerDry = d >= 0 && V(*this, d, 4) == 100;
    KARTOLAN_TRY(PlayTotsichereCard(s, declarerDry ? 1 : 0) || PlayKuerzesteFarbe(s));
  }
  KARTOLAN_TRY(GiveUpFirstPlay());
  int16_t idx = 0, reason = 0;
  bool real = false;
  // Runs the chooser as a trial and gets back the card it would play, with its index and reason,
  // so that PlayChosen can play exactly that card. If real is set, the move has already been made
  // and nothing more may be played; a result of 0 means there is no candidate.
  int16_t c = TrialPlay(s, [&] { PlayLittleCard(s); }, idx, reason, real);
  if (real) return;
  if (c != 0) {
    // More than 9 points means a ten or an ace. Rather than lead that as the supposed small card,
    // the lowest trump is tried first if the hand has one.
    if (GetAugen(c) > 9 && N(*this, s, 4) > 0) KARTOLAN_TRY(PlayLittlestCard(s, 4));
    KARTOLAN_TRY(PlayChosen(s, idx, reason));
  }
  KARTOLAN_TRY(PlayTotsichereCard(s, 1) || PlaySichereTrumps(s, 1, 1) || PlayBestTrumpfInLast3St(s));
  PlayLittlestCard(s, 4);
}

// Tries the trump run, then two special holdings, and leaves everything else to MFirstCard.
void SkatOOPPlayMit::MFirstCardInEndGame() {
  int16_t s = aktPerson;
  if (s < 0 || s > 2) return;
  KARTOLAN_TRY(PlayTotsTrumpsIfIGetRest(s));
  int16_t total = 0;
  // Groups 0 to 3 are the plain suits and 4 is trumps, so total is the number of cards left in the
  // hand.
  for (int16_t g = 0; g < 5; ++g) total = static_cast<int16_t>(total + N(*this, s, g));
  int16_t n = N(*this, s, 4);
  if (n > 0 && n == total) {
    // The all-trump hand was handled above, so two cards here mean exactly one trump and one plain
    // card. If the partner has at least one sure card, giving up the lead is tried first.
    KARTOLAN_TRY(PlayBestTrumpfInLast3St(s));
  } else if (n > 0 && total == 2) {
    int16_t own = 0, partner = 0;
    GetTotsichereCardsOfMyPartei(s, Partner(s), &own, &partner);
    if (partner >= 1) KARTOLAN_TRY(GiveUpFirstPlay() || PlayLittleCard(s));
  }
  MFirstCard();
}

// Grand counterpart of MFirstCard with the same split by next seat and the same trial at the end,
// but without the long-term card and the counter of earlier leads.
void SkatOOPPlayMit::MFirstCardGrand() {
  int16_t s = aktPerson;
  if (s < 0 || s > 2) return;
  int16_t d = Declarer(), p = Partner(s);
  KARTOLAN_TRY(PlayTotsTrumpsIfIGetRest(s) || PlayTotsTrumpsIfOnlyOne(s));
  int16_t T = 0;
  unsigned char strong = 0;
  KARTOLAN_TRY(PlayFirstCardForTrumpfStrategie(s, &T, &strong));
  int16_t losers = GetMyAktAbgeber(s);
  if (d >= 0 && GetSucc4Player(s) == d) {
    // The flag stays 1 with at most one loser. With more, it is 1 in tricks 1 to 3 and 0
    // afterwards: two losers in trick 5 give 0.
    unsigned char flag = 1;
    if (losers > 1) {
      if (IamMindProfi() && stichNr > 7) KARTOLAN_TRY(PlayTotsCardWithHighestWktForGet(s, 0));
      flag = stichNr < 4 ? 1 : 0;
    }
    // Evaluation stops at the first chooser that plays. PlayTotsichereCard appears twice on
    // purpose of its flag: 1 at first, then 0 up to trick 7, once the choosers between have found
    // nothing.
    KARTOLAN_TRY(PlayFarbWhichEspNoHave(s, flag) || PlayTotsCardExcludeMySchneidFarb(s, 0) ||
                 PlayTotsCardWithHighestWktForGet(s, 0) || PlayTotsichereCard(s, 1) ||
                 PlayCardIHaveMore2Cards(s, 1, 0) || PlaySingleAs(s, 0) || PlayFarbWhichISchneide(s) ||
                 PlayCardIHaveMore2Cards(s, 0, 0) || PlayBetterGofromTrick(s, 0) ||
                 PlayTotsCardWithHighestWktForGet(s, 0) || PlayTotsichereCard(s, stichNr > 7 ? 1 : 0) ||
                 PlayFarbWhichEspNoHave(s, 0));
  } else if (p >= 0 && GetSucc4Player(s) == p) {
    KARTOLAN_TRY(PlayExtremFarbWhichEspHasAs(s) || PlayTotsCardWithHighestWktForGet(s, 0) ||
                 PlayTotsichereCard(s, 1) || PlaySingleAs(s, 0));
    // Up to trick 4 both flag values are tried, 0 before 1.
    if (stichNr <= 4) KARTOLAN_TRY(PlayFarbWhichEspNoHave(s, 0) || PlayFarbWhichEspNoHave(s, 1));
    KARTOLAN_TRY(PlayCardOnlyOneToKing(s) || PlayTotsCardWithHighestWktForGet(s, 0) || PlayTotsichereCard(s, 0));
  }
  KARTOLAN_TRY(GiveUpFirstPlay());
  int16_t idx = 0, reason = 0;
  bool real = false;
  int16_t c = TrialPlay(s, [&] { PlayLittleCard(s); }, idx, reason, real);
  if (real) return;
  if (c != 0) {
    if (GetAugen(c) > 9 && N(*this, s, 4) > 0) KARTOLAN_TRY(PlayLittlestCard(s, 4));
    KARTOLAN_TRY(PlayChosen(s, idx, reason));
  }
  KARTOLAN_TRY(PlayTotsichereCard(s, 1) || PlaySichereTrumps(s, 1, 1) || PlayBestTrumpfInLast3St(s) ||
               PlaySichereTrumps(s, 1, 1));
  PlayLittlestCard(s, 4);
}

// --- following a plain suit ------------------------------------------------------

void SkatOOPPlayMit::MBedienenGame(int16_t led, int16_t high) {
  // Following in a suit game. A led trump goes to MTrumpfBedienen. For a plain suit the clear
  // cases are settled here, and whatever stays undecided, including a chooser that finds no card,
  // ends in MBedienenKno.
  int16_t s = aktPerson;
  if (s < 0 || s > 2 || led <= 0) return;
  int16_t f = GetCardFarbe(static_cast<DopKarten>(led));
  if (f == 4) {
    MTrumpfBedienen(led);
    return;
  }
  int16_t x = 0;
  // With a trump from the defenders' side in the trick, the highest card is given if the partner
  // can win, to add points; otherwise the lowest, to save them. x is an output the call demands
  // and is not read.
  if (HaveParteiPlayTrumps(true, &x)) {
    KARTOLAN_TRY(partnerKannStich ? PlayHighestCard(s, f) : PlayLittlestCard(s, f));
  } else if (HaveParteiPlayTrumps(false, &x)) {
    if (gegnerKannStich) KARTOLAN_TRY(PlayLittlestCard(s, f));
  } else if (IsTrumpCard(high)) {
    KARTOLAN_TRY(PlayLittlestCard(s, f));
  } else if (DidIHaveHigherCard(high)) {
    int16_t pos = GetMySitzpos(s);
    if (pos == 3) {
      KARTOLAN_TRY(PlayBed10Schneiden(s, 3, f, high) || PlayBedKSchneiden(s, 3, f, high) || PlayHighestCard(s, f));
    } else if (pos == 2) {
      if (!gegnerKannStich || DidMyGegnerThisFarbeAfterMe(f)) {
        if (CanMyPartnerPlayAfterMe()) KARTOLAN_TRY(PlayBed10Schneiden(s, 2, f, high));
      } else {
        KARTOLAN_TRY(PlayBed10Schneiden(s, 2, f, high));
        int16_t n = N(*this, s, f);
        // Goes up with the highest card just while it and the trick together stay below 10 points,
        // because the opponent behind can still win. A king (4) over a led queen (3) makes 7 and
        // is played; a ten or an ace never passes this test.
        if (GetAugen(HighestOf(s, f)) + GetAugenImStich(0) < 10) KARTOLAN_TRY(PlayHighestCard(s, f));
        // GroupCard counts upward from the lowest card, so n - 2 is the second highest and needs n
        // > 1. With ace, king, eight over a led nine the trick holds 0 points and the king is
        // worth 4, so the king goes in and the ace stays back.
        if (GetAugenImStich(0) <= 4 && n > 1 && GetAugen(GroupCard(s, f, static_cast<int16_t>(n - 2))) < 10)
          KARTOLAN_TRY(PlayZweitHighestCard(s, f));
      }
    }
    // In second seat this needs fewer than two cards of the suit played so far, a sure card in
    // hand and no opponent able to win.
    if (GetPlayedFarbe(f) < pos && DidIHaveATotsicherCard(f) && !gegnerKannStich)
      KARTOLAN_TRY(PlayHighestCard(s, f));
  }
  MBedienenKno(led);
}

// Settles a plain-suit trick in three stages: the partner already wins with a sure card, no
// opponent plays after this seat, or one still does. It works out the high card afresh and ends
// with the highest card if no earlier choice applies.
void SkatOOPPlayMit::MBedienenKno(int16_t led) {
  int16_t s = aktPerson;
  if (s < 0 || s > 2 || led <= 0) return;
  int16_t f = GetCardFarbe(static_cast<DopKarten>(led));
  int16_t high = GetHighCardInTrick();
  // A card of another plain suit can never lead the trick, so a high card outside the led suit
  // must be a trump.
  bool trumped = GetCardFarbe(static_cast<DopKarten>(high)) != f;
  bool sure = DidIHaveATotsicherCard(f);
  bool oppAfter = CanGegnerPlayAfterMe();
  if (HaveMyPartnerUseTotsicherCard()) {
    // The partner's win is certain, so points are welcome. If the own sure card can still win the
    // next trick, it is kept and the second highest goes instead.
    if (sure) {
      KARTOLAN_TRY(DidIGetMyTotsicherCardNextStich(f) ? PlayZweitHighestCard(s, f) : PlayHighestCard(s, f));
    } else if (oppAfter) {
      int16_t n = N(*this, s, f);
      int16_t c1 = 0, c2 = 0, cnt = 0;
      GetESPSkatFarben(s, cnt, c1, c2);
      int16_t tens = 0;
      for (int16_t g = 0; g < 4; ++g)
        if (Holds(s, Zehn(g))) ++tens;
      // An opponent behind who lacks the suit but has trumps could still take the trick, so the
      // lowest card limits the loss. The later cases weigh suit length and points; if none plays,
      // the highest card follows.
      if (!DidMyGegnerThisFarbeAfterMe(f) && DidMyGegnerThisFarbeAfterMe(4)) KARTOLAN_TRY(PlayLittlestCard(s, f));
      else if (GetPlayedFarbe(f) == 1 && n <= 2 && GetAugen(HighestOf(s, f)) <= 4) KARTOLAN_TRY(PlayHighestCard(s, f));
      else if (f == c1 || f == c2)
        KARTOLAN_TRY(GetAugenImStich(0) >= 10 ? PlayLittlestCard(s, f) : PlayHighestCard(s, f));
      else if (IsSuitGame() && n > 2 && Holds(s, Zehn(f)) && tens == 1 && N(*this, s, 4) == 0 && GetPlayedTrumps() <= 5)
        KARTOLAN_TRY(PlayZweitHighestCard(s, f));
    }
    KARTOLAN_TRY(PlayHighestCard(s, f));
  }
  if (!oppAfter) {
    if (HaveMyPartnerThisTrick()) {
      KARTOLAN_TRY(sure && DidIGetMyTotsicherCardNextStich(f) ? PlayZweitHighestCard(s, f) : PlayHighestCard(s, f));
    } else {
      // No opponent can answer any more, so beating the high card wins the trick at once.
      if (!trumped && DidIHaveHigherCard(high)) {
        KARTOLAN_TRY(PlayBedHighCardIfWeWin(s, f, high));
        // HighestOf gives 0 when the hand has no trump. The extra attempt needs a top trump with
        // at most one higher trump still unplayed.
        int16_t top = HighestOf(s, 4);
        if (top && GetNotPlayedHigherCount(s, top) < 2) KARTOLAN_TRY(PlayBedSinnvollHighCard(s, high));
        KARTOLAN_TRY(PlayHighestCard(s, f));
      } else if (!partnerKannStich) {
        KARTOLAN_TRY(BedienenNoTrumpFarbe(s, f) || PlayLittlestCard(s, f));
      }
    }
    KARTOLAN_TRY(PlayHighestCard(s, f));
    return;
  }
  if (!trumped && sure) {
    if (Plain(*this, f)) KARTOLAN_TRY(PlayBedTakeTotsicher(s, f, led));
    KARTOLAN_TRY(PlayBedSinnvollHighCard(s, high));
  }
  KARTOLAN_TRY(BedienenNoTrumpFarbe(s, f));
  if (!partnerKannStich) {
    int16_t n = N(*this, s, f);
    if (GetMySitzpos(s) == 2 && n > 1) {
      int16_t second = GroupCard(s, f, 1);
      // If the second lowest card is a nine, the lowest is a seven or an eight. All of these count
      // 0 points, so playing the nine costs nothing and keeps the lower card.
      if (Rank(second) == kRang9) KARTOLAN_TRY(PlayGroupCard(s, f, 1, kReasonAnySmall));
      if (IamMindProfi() && !Holds(s, Ass(f)) && !IsOut(Ass(f)) && !IsOut(Zehn(f)) && Rank(second) == kRangKoenig)
        KARTOLAN_TRY(PlayGroupCard(s, f, 1, kReasonThisCard));
    }
    KARTOLAN_TRY(PlayLittlestCard(s, f));
  }
  PlayHighestCard(s, f);
}

// For players of strength above 5 following a trump lead with two or three trumps, the
// remaining-card choosers run before the normal choice. Their last argument is 1 when following
// and 0 in MAbwerfenEndGame, where the seat cannot follow.
void SkatOOPPlayMit::MBedienenMiddleGame(int16_t led, int16_t high) {
  int16_t s = aktPerson;
  if (s >= 0 && s <= 2 && place[s].staerke > 5 && IsTrumpCard(led)) {
    if (N(*this, s, 4) == 2) KARTOLAN_TRY(PlayCardByRest2(s, high, 1));
    if (N(*this, s, 4) == 3) KARTOLAN_TRY(PlayCardByMoreRest2End(s, high, 1));
  }
  MBedienenGame(led, high);
}

void SkatOOPPlayMit::MBedienenEndGame(int16_t led, int16_t high) {
  int16_t s = aktPerson;
  if (s >= 0 && s <= 2 && place[s].staerke > 5) {
    // k is the number of cards left before this move. With three cards of which two are trumps,
    // both choosers run in turn. With k at 1 neither runs, and the general path plays the last
    // card.
    int16_t k = GetRestCardBeforeIPlay();
    if (k == 2 || N(*this, s, 4) == 2) KARTOLAN_TRY(PlayCardByRest2(s, high, 1));
    if (k > 2) KARTOLAN_TRY(PlayCardByMoreRest2End(s, high, 1));
  }
  MBedienenGame(led, high);
}

// Following in Grand. Several branches hand over to MBedienenNoTrGrand, which returns nothing, so
// control runs on to the check at the end; that check must stay, or a card could be played twice.
void SkatOOPPlayMit::MBedienenGrand(int16_t led, int16_t high) {
  int16_t s = aktPerson;
  if (s < 0 || s > 2 || led <= 0) return;
  int16_t f = GetCardFarbe(static_cast<DopKarten>(led));
  if (f == 4) {
    MTrumpfBedienen(led);
    return;
  }
  int16_t x = 0;
  if (HaveParteiPlayTrumps(true, &x)) {
    KARTOLAN_TRY(!partnerKannStich ? PlayLittlestCard(s, f) : PlayHighestCard(s, f));
  } else if (HaveParteiPlayTrumps(false, &x)) {
    if (!gegnerKannStich) MBedienenNoTrGrand(led);
    else KARTOLAN_TRY(PlayLittlestCard(s, f));
  } else if (IsTrumpCard(high)) {
    KARTOLAN_TRY(PlayLittlestCard(s, f));
  } else if (!DidIHaveHigherCard(high)) {
    MBedienenNoTrGrand(led);
  } else {
    int16_t pos = GetMySitzpos(s);
    int16_t n = N(*this, s, f);
    if (pos == 3) {
      KARTOLAN_TRY(PlayBed10Schneiden(s, 3, f, high));
      if (n > 1 && ausspieler == Declarer()) {
        // The partner already has the trick and more than two cards of the suit are still
        // elsewhere, so the ace is held back for a later round.
        if (Holds(s, Ass(f)) && HaveMyPartnerThisTrick() && GetRestCardsByOther(f) > 2)
          KARTOLAN_TRY(PlayLittlestCard(s, f));
        int16_t aces = 0;
        for (int16_t g = 0; g < 4; ++g)
          if (Holds(s, Ass(g))) ++aces;
        int16_t r = GetRestCardsByOther(f), p = Partner(s);
        // Requires that the suit can come round again: more than one card is out, or the single
        // one left cannot be the partner's because he is surely out of the suit.
        if (stichNr <= 6 && n == 2 && aces >= 1 && (r > 1 || (r == 1 && p >= 0 && V(*this, p, f) == 100))) {
          int16_t lo = GroupCard(s, f, 0), hi = GroupCard(s, f, 1);
          // Wins with the lower of two cards when it suffices and the upper is worth saving.
          // Holding ace and king over a queen with the ten unplayed, the king has one higher card
          // against it and the ace none; the counts differ, the king wins and the ace stays.
          if (GetNotPlayedHigherCount(s, lo) != GetNotPlayedHigherCount(s, hi) && lo != high &&
              IsFirstCardHigher(lo, high) && DidIHaveATotsicherCard(f))
            KARTOLAN_TRY(PlayZweitHighestCard(s, f));
        }
      }
      KARTOLAN_TRY(PlayHighestCard(s, f));
    } else if (pos == 2) {
      if (!gegnerKannStich || DidMyGegnerThisFarbeAfterMe(f)) {
        if (CanMyPartnerPlayAfterMe()) KARTOLAN_TRY(PlayBed10Schneiden(s, 2, f, high));
      } else {
        KARTOLAN_TRY(PlayBed10Schneiden(s, 2, f, high));
        if (GetAugen(HighestOf(s, f)) + GetAugenImStich(0) < 10) KARTOLAN_TRY(PlayHighestCard(s, f));
        if (GetAugenImStich(0) <= 4 && n > 1 && GetAugen(GroupCard(s, f, static_cast<int16_t>(n - 2))) < 10)
          KARTOLAN_TRY(PlayZweitHighestCard(s, f));
      }
      if (GetPlayedFarbe(f) >= pos || !DidIHaveATotsicherCard(f) || gegnerKannStich) MBedienenNoTrGrand(led);
      else KARTOLAN_TRY(PlayHighestCard(s, f));
    }
  }
  // Catches each branch above that ended without a card.
  if (aktStich[s] == 0) PlayLittlestCard(s, f);
}

// Grand counterpart of MBedienenKno. Cases that want a low or saved card return early; all others
// reach the highest card at the end.
void SkatOOPPlayMit::MBedienenNoTrGrand(int16_t led) {
  int16_t s = aktPerson;
  if (s < 0 || s > 2 || led <= 0) return;
  int16_t f = GetCardFarbe(static_cast<DopKarten>(led));
  int16_t high = GetHighCardInTrick();
  int16_t dg = GetCardFarbe(static_cast<DopKarten>(high));
  bool sure = DidIHaveATotsicherCard(f);
  bool oppAfter = CanGegnerPlayAfterMe();
  if (HaveMyPartnerUseTotsicherCard()) {
    if (sure && DidIGetMyTotsicherCardNextStich(f)) KARTOLAN_TRY(PlayZweitHighestCard(s, f));
    if (oppAfter && !DidMyGegnerThisFarbeAfterMe(f) && DidMyGegnerThisFarbeAfterMe(4))
      KARTOLAN_TRY(PlayLittlestCard(s, f));
  } else if (oppAfter) {
    if (f == dg && sure) {
      if (Plain(*this, f)) KARTOLAN_TRY(PlayBedTakeTotsicher(s, f, led));
      KARTOLAN_TRY(PlayBedSinnvollHighCard(s, high));
    }
    // With the partner unable to win, the lowest card goes, with one exception for experts: the
    // partner holds the trick with a trump and the opponent behind has the led suit. He must then
    // follow and cannot trump over it, so the highest card below adds points.
    if (!partnerKannStich &&
        (!IamMindProfi() || f == dg || !HaveMyPartnerThisTrick() || !DidMyGegnerThisFarbeAfterMe(f)))
      KARTOLAN_TRY(PlayLittlestCard(s, f));
  } else if (HaveMyPartnerThisTrick()) {
    if (sure && DidIGetMyTotsicherCardNextStich(f)) KARTOLAN_TRY(PlayZweitHighestCard(s, f));
  } else {
    if (f == dg && DidIHaveHigherCard(high)) KARTOLAN_TRY(PlayBedHighCardIfWeWin(s, f, high));
    else KARTOLAN_TRY(PlayBedSinnvollHighCard(s, high));
    if (!partnerKannStich) KARTOLAN_TRY(PlayLittlestCard(s, f));
  }
  PlayHighestCard(s, f);
}

// --- following trump ----------------------------------------------------------------

void SkatOOPPlayMit::MTrumpfBedienen(int16_t) {
  // The argument is ignored because the current high card decides. Takeover is attempted unless
  // the partner's win is sure; the helpers return nothing, so aktStich[s] is checked after each
  // one to avoid a second play.
  int16_t s = aktPerson;
  if (s < 0 || s > 2) return;
  int16_t high = GetHighCardInTrick();
  unsigned char flag = 1;
  if (!HaveMyPartnerUseTotsicherCard()) {
    if (CanGegnerPlayAfterMe()) {
      MTrumpfUebernehmenAndGegAfterMe(high);
      if (aktStich[s]) return;
    }
    if (!HaveMyPartnerThisTrick()) {
      MTrumpfUebernehmen(high);
      if (aktStich[s]) return;
    }
    // Stays 1 if the partner's win is sure. Otherwise it becomes 0 in third seat, which lets
    // MTrumpfIsOur consider the best trump for a strong side.
    flag = GetMySitzpos(s) != 3 ? 1 : 0;
  }
  MTrumpfIsOur(high, flag);
  if (aktStich[s] == 0) PlayLittlestCard(s, 4);
}

// Chooses what to add when no takeover was made. It does not check the seat itself and relies on
// MTrumpfBedienen having done so.
void SkatOOPPlayMit::MTrumpfIsOur(int16_t high, unsigned char flag) {
  int16_t s = aktPerson;
  if (IsMyGroupTrumpsStrong() && !flag) {
    KARTOLAN_TRY(PlayBestTrumpfInLast3St(s));
  } else if (IamMindProfi()) {
    if (GetMyAktAbgeber(s) > 1 || stichNr > 7) KARTOLAN_TRY(PlayBedHighCardIfWeWin(s, 4, high));
    KARTOLAN_TRY(PlayTrBedUebernehmenInHH(s, high));
  }
  PlayTBedHighFarbeFirstThenLittle(s, 1);
}

// Handles a trump trick while an opponent still plays behind. The branches either play directly or
// set next, and the takeover or small card is then carried out in one place below. If next stays
// kNone and nothing was played, the lowest trump goes.
void SkatOOPPlayMit::MTrumpfUebernehmenAndGegAfterMe(int16_t high) {
  int16_t s = aktPerson;
  if (s < 0 || s > 2) return;
  int16_t stich = GetAugenImStich(0);
  enum { kNone, kTake, kLow } next = kNone;
  if (DidMyGegnerThisFarbeAfterMe(4)) {
    if (!HaveMyPartnerThisTrick()) {
      bool strong = IsMyGroupTrumpsStrong();
      if (gegnerKannStich && strong) {
        if (DidWeHaveMoreTotsicherCardThenGeg(false, 4) && DidIHaveHigherCard(high)) {
          KARTOLAN_TRY(PlayHighestCard(s, 4));
        } else if (stich > 13) {
          next = kTake;
        } else if (!DidIGetTotsicherCardForTakeIt(4, high)) {
          next = (GetTheStrongOfThis(high) < 3 && IfIGetTrickThenBothGegInMiddle()) ? kTake : kLow;
        } else {
          KARTOLAN_TRY(PlayTBedCheckToGetTotsElseLittle(s, high, 1));
        }
      } else if (gegnerKannStich) {
        KARTOLAN_TRY(PlayTBedByMax3Cards(s, high));
        next = kLow;
      } else if (strong) {
        if (stich > 13) KARTOLAN_TRY(PlayTBedUebernehmen(s, high));
        KARTOLAN_TRY(PlayLittlestCard(s, 4));
      } else if (!partnerKannStich) {
        next = kLow;
      } else {
        KARTOLAN_TRY(PlayTBedHighFarbeFirstThenLittle(s, 1));
      }
    } else {
      // The partner holds the trick here, so the strength class of his card decides whether to go
      // over it. Class 1 and the classes other than 3 lead to a takeover attempt; class 3 normally
      // leads to a small trump.
      int16_t c = GetTheStrongOfThis(high);
      if (c == 1) {
        if (GetMySitzpos(s) == 2 && GetAugen(high) >= 10) KARTOLAN_TRY(PlayHighWertigTrumps(s, high));
        next = kTake;
      } else if (c == 3) {
        KARTOLAN_TRY(PlayBedTrumpfInLast3St(s));
        int16_t c0 = place[s].hand[0], c1 = place[s].hand[1];
        int16_t total = 0;
        for (int16_t g = 0; g < 5; ++g) total = static_cast<int16_t>(total + N(*this, s, g));
        // Both remaining cards are trumps. If the partner's card beats the second one, a small
        // trump is enough; otherwise the first is played when fewer than two higher trumps are
        // unplayed.
        if (total == 2 && N(*this, s, 4) == 2) {
          if (c1 && high != c1 && IsFirstCardHigher(high, c1)) next = kLow;
          else if (GetNotPlayedHigherCount(s, high) < 2) KARTOLAN_TRY(PlayThisCard(s, c0));
        }
        if (next == kNone) next = kLow;
      } else {
        next = kTake;
      }
    }
    if (next == kTake) KARTOLAN_TRY(PlayTBedUebernehmen(s, high));
    if (next == kLow) KARTOLAN_TRY(PlayTBedSinnvollLittlestCard(s, high));
  } else if (!HaveMyPartnerThisTrick()) {
    MTrumpfUebernehmen(high);
    if (aktStich[s]) return;
  } else {
    KARTOLAN_TRY(PlayTBedUebernehmenIfWeWin(s, high) || PlayTBedHighFarbeFirstThenLittle(s, 1));
  }
  if (aktStich[s] == 0) PlayLittlestCard(s, 4);
}

// Decides whether to go over the high trump. If the partner can win, the trick is mostly left to
// him apart from a few takeover holdings. If not, a higher trump is weighed against saving it, and
// without one the two-card helpers are tried.
void SkatOOPPlayMit::MTrumpfUebernehmen(int16_t high) {
  int16_t s = aktPerson;
  if (s < 0 || s > 2) return;
  int16_t d = Declarer(), p = Partner(s);
  int16_t n = N(*this, s, 4);
  int16_t stich = GetAugenImStich(0);
  int16_t ts = static_cast<int16_t>(trumpfInfo.trumpfFarbe);
  int16_t sureTrumps = GetMyTotsicherCard(s, 4);
  bool higher = DidIHaveHigherCard(high);
  if (partnerKannStich) {
    if (higher) {
      int16_t dc = d >= 0 ? aktStich[d] : 0;
      if (dc && GetNotPlayedHigherCount(s, dc) == 1 && sureTrumps == 0 && n == 2) KARTOLAN_TRY(PlayHighestCard(s, 4));
      if (IsSuitGame()) {
        if (n == 3 && playedCount[s][4] == 0 && IsBube(high) && Holds(s, Ass(ts)))
          KARTOLAN_TRY(PlayTBedUebernehmen(s, high));
        if (n == 2 && BubenHeld(s) >= 1 && playedCount[s][4] <= 5) {
          if (BubenOut(*this) > 1 && sureTrumps == 0) KARTOLAN_TRY(PlayTBedUebernehmen(s, high));
          if (Holds(s, kPikB) && IsBube(high) && !IsOut(kKreuzB)) KARTOLAN_TRY(PlayTBedUebernehmen(s, high));
          KARTOLAN_TRY(PlayLittleTrumpsIfAsSure(s, static_cast<DopKarten>(high)));
        }
      }
      KARTOLAN_TRY(PlayLittleTrumpsPartnerGet(s, static_cast<DopKarten>(high)));
    }
    KARTOLAN_TRY(PlayTBedHighFarbeFirstThenLittle(s, 1));
  } else if (higher) {
    bool strong = IsMyGroupTrumpsStrong();
    bool take = false;
    // With exactly three trumps and one sure, the middle one is checked. If it cannot beat the
    // high card, the trick holds at most 6 points, more than 9 trump points are still out and at
    // least two higher trumps threaten it, the lowest goes and the sure trump waits for a richer
    // trick.
    if (strong && n == 3 && sureTrumps == 1) {
      int16_t T = GetRestCardsByOther(4);
      if (d >= 0 && (GetExactCount(d, 4) == 2 || T == 2)) {
        int16_t second = GroupCard(s, 4, 1);
        if (!(second != high && IsFirstCardHigher(second, high)) && stich <= 6 && GetAugenNotPlayed(4, s) > 9 &&
            GetNotPlayedHigherCount(s, second) > 1)
          KARTOLAN_TRY(PlayLittlestCard(s, 4));
      }
      int16_t pc = p >= 0 ? aktStich[p] : 0;
      // The takeover is settled at once unless the partner's card is a jack and the trick holds at
      // most 4 points.
      if (stich > 4 || !IsBube(pc)) take = true;
    } else if (strong) {
      take = true;
    }
    if (!take) {
      KARTOLAN_TRY(PlayTBedUebernehmenIfWeWin(s, high));
      // Cheap tricks are weighed in detail. From 10 points on this block is skipped and the
      // takeover below follows directly.
      if (stich <= 9) {
        int16_t T = GetRestCardsByOther(4);
        if (DidIGetTotsicherCardForTakeIt(4, high)) {
          if (stich < 4 && n > 1 && sureTrumps <= 1 && p >= 0 && V(*this, p, 4) == 100) {
            // The partner has no trumps. Holding back needs at least two more trumps elsewhere
            // than in this hand, as with 5 against 3, or the special two-trump case in a suit
            // game.
            if (T - n > 1 || (sureTrumps == 1 && T == 2 && IsSuitGame() && !IsOut(Zehn(ts)) && !IsOut(Ass(ts))))
              KARTOLAN_TRY(PlayLittlestCard(s, 4));
          }
          KARTOLAN_TRY(PlayTBedCheckToGetTotsElseLittle(s, high, 1));
        }
        // n > 1 is needed because n - 2 would otherwise index below the first card.
        if (!IfIGetTrickThenBothGegInMiddle() && n > 1) {
          int16_t hiT = GroupCard(s, 4, static_cast<int16_t>(n - 1)), secT = GroupCard(s, 4, static_cast<int16_t>(n - 2));
          int16_t m = GetNotPlayedHigherCount(s, secT), r = GetNotPlayedHigherCount(s, hiT);
          int16_t pos = GetMySitzpos(s);
          // Equal counts mean no unplayed trump lies between the two best ones, so both win
          // equally often and the higher one is played.
          if (m == r) KARTOLAN_TRY(PlayHighestCard(s, 4));
          if (pos == 2 && n == 3 && IamMindProfi() && IsSuitGame()) {
            if (p >= 0 && V(*this, p, 4) == 100 && m > 1 && secT != high && IsFirstCardHigher(secT, high)) {
              // Takes the top trump if at least two higher ones are unplayed and it counts no
              // fewer points than the second. With a jack (2) above the ace of trumps (11) the
              // points fail the test and the ace is picked.
              int16_t pick = (r > 1 && GetAugen(hiT) >= GetAugen(secT)) ? hiT : secT;
              KARTOLAN_TRY(AusspielenCard(s, pick, kReasonFullToPartner));
            }
            if (high == kKaroB && playedCount[s][4] == 0) {
              if (Holds(s, Ass(ts))) KARTOLAN_TRY(AusspielenCard(s, Ass(ts), kReasonFullToPartner));
              if (Holds(s, Zehn(ts))) KARTOLAN_TRY(AusspielenCard(s, Zehn(ts), kReasonFullToPartner));
              if (BubenHeld(s) == 1 && Holds(s, kHerzB)) KARTOLAN_TRY(PlayKleinstenBuben(s));
            }
          } else if (pos == 2 && n == 2 && GetAugen(GroupCard(s, 4, 0)) < 10) {
            if (r == 1) {
              int16_t own = 0, partnerSure = 0;
              GetTotsichereCardsOfMyPartei(s, p, &own, &partnerSure);
              if (GetNotPlayedHigherCount(s, high) < 2) {
                // Used when at most one higher trump than the current high card is unplayed.
                // Failing that, a jack is needed and the partner must have no sure card. Holding
                // the jack of spades blocks the takeover just when the bid is above 24 and the
                // Hand bit is set.
                KARTOLAN_TRY(PlayTBedUebernehmen(s, high, 1));
              } else if (BubenHeld(s) > 0 &&
                         (!Holds(s, kPikB) || reizwert <= 24 || !(trumpfInfo.spielart & kOopHand)) &&
                         partnerSure == 0) {
                KARTOLAN_TRY(PlayTBedUebernehmen(s, high, 1));
              }
            } else if (r == 2 && ausspieler == d) {
              KARTOLAN_TRY(PlayTBedUebernehmen(s, high, 1));
            }
          } else if (pos == 3 && r > 2) {
            KARTOLAN_TRY(PlayTBedUebernehmen(s, high, 1));
          }
        }
        int16_t idx = 0, reason = 0;
        bool real = false;
        int16_t c = TrialPlay(s, [&] { PlayTBedSinnvollLittlestCard(s, high); }, idx, reason, real);
        if (real) return;
        if (c != 0) {
          // The trial card is played if it counts below 10, if the hand has nothing higher, or if
          // fewer than three trumps are held. Otherwise, say for a trump ace under a jack, the
          // takeover is asked to beat that card c instead of the trick's high card.
          if (GetAugen(c) < 10 || !DidIHaveHigherCard(c) || n < 3) KARTOLAN_TRY(PlayChosen(s, idx, reason));
          KARTOLAN_TRY(PlayTBedUebernehmen(s, c));
        }
      }
    }
    // Reached when take was set, when the trick is worth 10 or more, or when the cheap-trick
    // choices played nothing.
    KARTOLAN_TRY(PlayTBedUebernehmen(s, high));
  } else {
    KARTOLAN_TRY(PlayBed2CardOptiInHH(s, high) || PlayBed2CardOptiInMM(s, high));
  }
  if (aktStich[s] == 0) PlayLittlestCard(s, 4);
}

// --- when the defender cannot follow ------------------------------------------------

void SkatOOPPlayMit::MAbwerfenNoTr(int16_t) {
  // Discards without using trumps as the aim. It can end without a card, so callers must check
  // aktStich[s]; it also relies on them for a valid seat.
  int16_t s = aktPerson;
  int16_t pos = GetMySitzpos(s);
  bool partnerHolds = HaveMyPartnerThisTrick();
  // The partner holds the trick and nobody can take it away, so high cards come first to bring
  // home their points. When an opponent can still win, the next branch starts with an unimportant
  // card instead.
  if (partnerHolds && (pos == 3 || (pos == 2 && !gegnerKannStich))) {
    KARTOLAN_TRY(PlayAbwHighCardIfWeWin(s) || PlayAbwSinnvollHighCard(s) || PlayAbwUnimportantCard(s, 1));
  } else if (pos == 2 && partnerHolds) {
    KARTOLAN_TRY(PlayAbwUnimportantCard(s, 1) || PlayAbw10orAs(s, static_cast<unsigned char>(0)));
  } else if (pos == 2 && partnerKannStich) {
    // The partner does not hold the trick yet but can still win it, so points are offered here
    // too, with a ten or an ace as the last resort.
    KARTOLAN_TRY(PlayAbwHighCardIfWeWin(s) || PlayAbwSinnvollHighCard(s) || PlayAbwUnimportantCard(s, 1) ||
                 PlayAbw10orAs(s, static_cast<unsigned char>(1)));
  } else {
    KARTOLAN_TRY(PlayAbwLittleCardForGrand(s) || PlayAbwHold10Farbe(s) || PlayAbwUnimportantCard(s, 1) ||
                 PlayAbw10orAs(s, static_cast<unsigned char>(0)));
  }
}

// Tries to win or save a trick that the partner is not expected to get, and returns nonzero once a
// card is played. Over a trump nothing but a direct takeover is tried. Over a plain card the use
// of trumps depends on whether the opponent behind can still follow and on the points at stake; t
// says whether this hand has trumps.
unsigned char SkatOOPPlayMit::MAbwerfPartnerNotGet(int16_t high, unsigned char t, int16_t stich, int16_t pos) {
  int16_t s = aktPerson;
  if (IsTrumpCard(high)) return DidIHaveHigherCard(high) && PlayTBedUebernehmen(s, high);
  int16_t hg = GetCardFarbe(static_cast<DopKarten>(high));
  if (CanGegnerPlayAfterMe()) {
    if (!DidMyGegnerThisFarbeAfterMe(hg)) {
      if (t) {
        int16_t minT = GetMinimumTrumpCard(trumpfInfo);
        if (stich >= 10 * (pos - 1) && stich >= 21 &&
            (PlayBedTakeTotsicher(s, 4, minT) || PlayHighWertigTrumps(s, high)))
          return 1;
        if (stich >= 10 && (PlayMiddleWertigTrumps(s, high) || (IsMyGroupTrumpsStrong() && PlayHighWertigTrumps(s, high))))
          return 1;
        if (IsAllParteienKlar() && PlayLowWertigTrumps(s, 1)) return 1;
        if (stich >= 13 && PlayHighWertigTrumps(s, high)) return 1;
      }
      if (PlayAbwUnimportantCard(s, 1)) return 1;
    }
  } else if (t && PlayTBedHighFarbeFirstThenLittle(s, 1)) {
    return 1;
  }
  // Last attempt of all plain-card paths; its result tells the caller whether it still has to
  // choose.
  return PlayAbwDurchTrumpf(s, high) ? 1 : 0;
}

// Choice for a seat that cannot follow, in Grand and suit games alike. Second seat depends on who
// holds the trick and what the player behind can do; third seat sees the whole trick and weighs
// its points against a trump. A final step catches the paths without a card.
void SkatOOPPlayMit::MAbwerfenGrand(int16_t high) {
  int16_t s = aktPerson;
  if (s < 0 || s > 2 || high <= 0) return;
  int16_t d = Declarer(), p = Partner(s);
  bool t = N(*this, s, 4) > 0;
  int16_t pos = GetMySitzpos(s);
  int16_t stich = GetAugenImStich(0);
  int16_t hg = GetCardFarbe(static_cast<DopKarten>(high));
  int16_t T = GetRestCardsByOther(4);
  int16_t total = 0;
  for (int16_t g = 0; g < 5; ++g) total = static_cast<int16_t>(total + N(*this, s, g));
  // True if the hand has nothing left but trumps, so no plain card can be discarded.
  bool onlyTrumps = t && N(*this, s, 4) == total;
  if (pos == 2) {
    if (!(!partnerKannStich && t && ausspieler == d)) {
      // Counts the other seats likely to have trumps, meaning less than 35 percent certainty of
      // being out. With none, or with no trumps expected at the declarer, the choice that ignores
      // trumps is enough.
      int16_t holders = 0;
      for (int16_t x = 0; x < 3; ++x)
        if (x != s && V(*this, x, 4) < 35) ++holders;
      if (holders == 0 || !DidMyGegnerThisFarbe(4, 55)) {
        MAbwerfenNoTr(high);
        if (aktStich[s]) return;
      }
    }
    bool partnerHolds = HaveMyPartnerThisTrick();
    // The partner has the trick for now, but the declarer may still take it.
    if (partnerHolds && gegnerKannStich && !HaveMyPartnerUseTotsicherCard()) {
      if (t) {
        if (stich >= 21 && DidMyGegnerThisFarbeAfterMe(4))
          KARTOLAN_TRY(PlayBedTakeTotsicher(s, 4, GetMinimumTrumpCard(trumpfInfo)));
        if (IsTrumpCard(high) && GetTheStrongOfThis(high) == 3 && GetNotPlayedHigherCount(s, high) <= 1)
          KARTOLAN_TRY(PlayAbw10orAs(s, static_cast<unsigned char>(1)));
        if (!IsTrumpCard(high) && stich >= 10) KARTOLAN_TRY(PlayAbwDurchTrumpf(s, high));
        // The declarer plays next, is surely out of the led suit and has trumps, so he can trump
        // in. A middle trump is put in ahead of him.
        if (!IsTrumpCard(high) && d >= 0 && GetSucc4Player(s) == d && V(*this, d, hg) == 100 && DidHeHasThisFarbe(d, 4))
          KARTOLAN_TRY(PlayMiddleTrumps(s, 1, 1));
      }
      KARTOLAN_TRY(PlayTrumpfIfAs10CanPlayed(s, high) || PlayAbwUnimportantCard(s, 1) ||
                   PlayAbw10orAs(s, static_cast<unsigned char>(0)));
    } else if (partnerHolds) {
      KARTOLAN_TRY(PlayAbwHighCardIfWeWin(s));
      // An opponent behind who still has the suit must follow and cannot trump, so points can be
      // added to the partner's trick.
      if (DidMyGegnerThisFarbeAfterMe(hg)) {
        KARTOLAN_TRY(PlayAbwSinnvollHighCard(s));
      } else if (t && stich >= 14) {
        KARTOLAN_TRY(PlayMiddleTrumps(s, 1, 1) || PlaySichereTrumps(s, 0, 1));
      }
      if (!gegnerKannStich && GetRestCardsByOther(hg) >= 2) KARTOLAN_TRY(PlayAbwKingToLitteCard(s));
      KARTOLAN_TRY(PlayAbwLittleCardForGrand(s) || PlayAbwUnimportantCard(s, 1));
    } else {
      if (SkatWord() == kOopGrand && ausspieler == d && BubenHeld(s) == 1 && !DidMyGegnerThisFarbeAfterMe(hg)) {
        // The hand has exactly one jack and it is one of the two lowest, so the smallest-jack
        // helper plays that very card. It needs 4 points in the trick and two trumps elsewhere.
        if (stich >= 4 && T >= 2 && (Holds(s, kKaroB) || Holds(s, kHerzB))) KARTOLAN_TRY(PlayKleinstenBuben(s));
        KARTOLAN_TRY(PlayAbwTrumpToGetStich(s, T, 2));
      }
      // The partner is expected to go over the high card, so the seat adds points instead of
      // fighting for the trick.
      if (partnerKannStich && !PartnerInHHNoTr(s, static_cast<DopKarten>(high), hg) &&
          DidMyPartnerHigherTrump(s, static_cast<DopKarten>(high)) != 0) {
        KARTOLAN_TRY(PlayAbwHighCardIfWeWin(s) || PlayAbw10IfOnlyOne(s) || PlayAbwATrumpfCardInEndg(s, high) ||
                     PlayAbwSinnvollHighCard(s) || PlayAbwUnimportantCard(s, 1));
      } else {
        if (stich >= 8) KARTOLAN_TRY(MAbwerfPartnerNotGet(high, t ? 1 : 0, stich, pos));
        if (IsMyGroupTrumpsStrong()) {
          int16_t losers = GetMyAktAbgeber(s);
          if (losers == 0 && (!DidMyGegnerThisFarbe(4, 55) || N(*this, s, 4) >= 2))
            KARTOLAN_TRY(PlayTBedUebernehmen(s, high));
          // Allows a takeover for hands of mostly trumps. The division drops the remainder: 5 to 7
          // cards allow one plain card, 8 to 10 allow two.
          if (total > 4 && total - N(*this, s, 4) <= total / 8 + 1) KARTOLAN_TRY(PlayTBedUebernehmen(s, high));
        }
        KARTOLAN_TRY(PlayAbwLittleCardForGrand(s) || PlayAbwUnimportantCard(s, 1));
        int16_t idx = 0, reason = 0;
        bool real = false;
        int16_t c = TrialPlay(s, [&] { PlayLittleCard(s); }, idx, reason, real);
        if (real) return;
        if (c != 0) {
          // If the supposed small card is worth 10 or more, winning the trick is tried first so
          // those points are not simply given away.
          if (GetAugen(c) >= 10) KARTOLAN_TRY(MAbwerfPartnerNotGet(high, t ? 1 : 0, stich, pos));
          KARTOLAN_TRY(PlayChosen(s, idx, reason));
        }
      }
    }
  } else if (pos == 3) {
    if (!t) {
      MAbwerfenNoTr(high);
    } else if (HaveMyPartnerThisTrick()) {
      if (onlyTrumps) KARTOLAN_TRY(PlayTBedHighFarbeFirstThenLittle(s, 1));
      else
        KARTOLAN_TRY(PlayAbwHighCardIfWeWin(s) || PlayAbw10orAs(s, static_cast<unsigned char>(1)) ||
                     PlayAbwFarbeWith1CardOhnePlayed(s) || PlayAbwSinnvollHighCardKno(s));
    } else if (!DidIHaveHigherCard(high)) {
      if (!onlyTrumps)
        KARTOLAN_TRY(PlayAbwLittleCardForGrand(s) || PlayAbwUnimportantCard(s, 1) ||
                     PlayAbw10orAs(s, static_cast<unsigned char>(0)));
    } else if (IsMyGroupTrumpsStrong() || stich >= 10) {
      int16_t losers = GetMyAktAbgeber(s);
      int16_t n = N(*this, s, 4);
      // For at most 4 points the last trump, or one of two, is not spent while losers remain; an
      // unsure card is tried as a discard first.
      if (stich <= 4) {
        if (n == 1 && losers > 0) KARTOLAN_TRY(PlayAbwUnsureCard(s));
        if (n >= 2) {
          if (n == 2 && losers > 0 && T >= 1) KARTOLAN_TRY(PlayAbwUnsureCard(s));
          if (IsSuitGame()) KARTOLAN_TRY(PlayAbwFarbeWith1CardOhnePlayed(s));
        }
      }
      // Goes over the high card unless that is itself a trump and the trick holds 3 points or
      // fewer.
      if (!IsTrumpCard(high) || stich > 3) KARTOLAN_TRY(PlayTBedUebernehmen(s, high));
    } else {
      KARTOLAN_TRY(PlayAbwRetteLittleTrumpf(s, high));
      int16_t n = N(*this, s, 4);
      if (onlyTrumps) {
        KARTOLAN_TRY(PlayAbwDurchTrumpf(s, high));
      } else {
        if (stich >= 2 && T > 4 && n > 2) {
          int16_t hiT = GroupCard(s, 4, static_cast<int16_t>(n - 1)), secT = GroupCard(s, 4, static_cast<int16_t>(n - 2));
          int16_t hh = GetNotPlayedHigherCount(s, hiT);
          // Takes the trick if the best trump has more than four higher ones against it, so little
          // is lost by using it, or if it is nearly unbeatable while the second best has more than
          // four above it.
          if (hh > 4 || (hh <= 1 && GetNotPlayedHigherCount(s, secT) > 4)) KARTOLAN_TRY(PlayTBedUebernehmen(s, high));
        }
        if (stich >= 7 && n > 3) KARTOLAN_TRY(PlayTBedUebernehmen(s, high));
      }
    }
    // MAbwerfenNoTr and failed conditions both arrive here, so the played card must be checked
    // before the common discard.
    if (aktStich[s]) return;
    KARTOLAN_TRY(PlayAbwUnimportantCard(s, 1) || PlayLittleCard(s));
  }
  if (aktStich[s] == 0 && !PlayAbwDurchTrumpf(s, high)) PlayLittleCard(s);
  (void)p;
}

// End game version: strong players first use the remaining-card choosers, then two special cases
// are checked, and the rest goes to MAbwerfenGrand.
void SkatOOPPlayMit::MAbwerfenEndGame(int16_t high) {
  int16_t s = aktPerson;
  if (s < 0 || s > 2) return;
  int16_t k = GetRestCardBeforeIPlay();
  bool expert = place[s].staerke > 5;
  if (expert) {
    if (k == 2) KARTOLAN_TRY(PlayCardByRest2(s, high, 0));
    if (k > 2) KARTOLAN_TRY(PlayCardByMoreRest2End(s, high, 0));
  }
  int16_t d = Declarer(), p = Partner(s);
  if (IamMindProfi() && GetMySitzpos(s) == 2 && ausspieler == d && d >= 0 && N(*this, s, 4) == 0 && p >= 0) {
    int16_t c = aktStich[d];
    // The declarer led a plain card that the partner surely cannot follow. If the partner has
    // exactly one sure card and the trick is worth nothing, an unimportant card is discarded.
    if (c > 0 && !IsTrumpCard(c) && V(*this, p, GetCardFarbe(static_cast<DopKarten>(c))) == 100) {
      int16_t own = 0, partnerSure = 0;
      GetTotsichereCardsOfMyPartei(s, p, &own, &partnerSure);
      if (partnerSure == 1 && GetAugenImStich(0) == 0) KARTOLAN_TRY(PlayAbwUnimportantCard(s, 1));
    }
  }
  if (HaveMyPartnerThisTrick() && HaveMyPartnerUseTotsicherCard()) {
    // Trumps of this game not yet played. With 11 trumps and 9 played, 2 are left; at k = 3 the
    // test 2 + 1 >= 3 holds and a high card goes to the partner's sure trick. For players of
    // strength 5 or less the count does not matter.
    int16_t left = static_cast<int16_t>(GetMaxFarbCount(4, trumpfInfo) - GetPlayedFarbe(4));
    if (left + 1 >= k || !expert) KARTOLAN_TRY(PlayAbwSinnvollHighCard(s));
  }
  MAbwerfenGrand(high);
}
