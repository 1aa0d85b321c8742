// DoppelNormalspiel: the card play of the normal game by game phase.
#include "doppelkopf/DoppelCalcBestCard.h"

namespace {
constexpr int16_t kGrundNotfall = 14;  // the lowest legal card
}  // namespace

// Empty hand places hold 0, so only non-zero places count. A seat outside 0..3 gives 0, which
// makes tests such as CardsLeft(seat) == 2 fail for it.
int16_t DoppelNormalspiel::CardsLeft(int16_t seat) const {
  if (seat < 0 || seat > 3) return 0;
  int16_t n = 0;
  for (DopKarten c : place[seat].hand)
    if (c != 0) ++n;
  return n;
}

// A seat whose card already lies in aktStich counts as done and gets true without a second card.
// Otherwise the cheapest legal card goes out, and false means that no legal card was found or that
// AusspielenCard refused it.
bool DoppelNormalspiel::PlayAnyLegalCard(int16_t seat, int16_t reason) {
  if (seat < 0 || seat > 3) return false;
  if (aktStich[seat] != 0) return true;
  int16_t best = 0, bestValue = 1000;
  for (DopKarten c : place[seat].hand) {
    if (c == 0 || !CanHePlayThisCard(seat, c)) continue;
    // Doubling the points leaves the lowest bit free for the trump flag, so points decide first
    // and a plain card wins a tie. A plain card of 0 points scores 0, a trump of 0 points 1, a
    // plain card of 2 points 4. Among equal scores the first in hand order stays, because the test
    // below is strict.
    int16_t v = static_cast<int16_t>(GetAugen(c) * 2 + (IsCardTrumpf(c) ? 1 : 0));
    if (v < bestValue) {
      bestValue = v;
      best = c;
    }
  }
  return best != 0 && AusspielenCard(seat, best, reason);
}

int16_t DoppelNormalspiel::TryVirtually(int16_t seat, bool (DoppelNormalspiel::*tactic)(int16_t)) {
  // These returns stand before SetPlayVirtual so that no path leaves the virtual mode switched on.
  // The place in aktStich must also be empty at the start, or an earlier card would be taken for
  // the tactic's choice.
  if (seat < 0 || seat > 3 || aktStich[seat] != 0) return 0;
  SetPlayVirtual();
  (this->*tactic)(seat);
  // The tactic's bool is dropped: the card it put into aktStich is the answer, and 0 means it
  // found none. FirstCard uses this to look at a candidate's points or strength before it commits
  // to a real play.
  int16_t card = aktStich[seat];
  SetPlayReal(seat);
  return card;
}

// ---------------------------------------------------------------------------
// Phases

void DoppelNormalspiel::BeginGame(int16_t seat) {
  // While the wedding is not yet cleared up, SecPartnerIsStillFree gets the first try. Its false
  // means that no card was chosen, and the seat then goes on with the ordinary opening play below.
  if ((trumpfInfo.spielart & dopHochzeit) && hochzeitKlaerStich == 0) {
    if (SecPartnerIsStillFree(seat)) return;
  }
  int16_t led = LedCard(), high = GetHighCardInTrick();
  if (Leads(seat) || led == 0) {
    FirstCard(seat);
  } else if (CanIBedienen(seat)) {
    MSoloBedienen8Tr(led);
  } else {
    MSoloAbwerfen8Tr(high);
  }
}

// Leads and discards run as in the opening; the difference lies in following suit, where
// BedienenMiddleGame puts its own tests for the last two cards in front of BedienenGame.
void DoppelNormalspiel::MiddleGame(int16_t seat) {
  int16_t led = LedCard(), high = GetHighCardInTrick();
  if (Leads(seat) || led == 0)
    FirstCard(seat);
  else if (CanIBedienen(seat))
    BedienenMiddleGame(seat, led, high);
  else
    MSoloAbwerfen8Tr(high);
}

// Each of the three situations has an end-game method here. Those for leading and following try
// their special tactics first and then fall back on FirstCard and BedienenMiddleGame, so a rule
// changed there also changes the end game.
void DoppelNormalspiel::EndGame(int16_t seat) {
  int16_t led = LedCard(), high = GetHighCardInTrick();
  if (Leads(seat) || led == 0)
    FirstCardInEndGame(seat);
  else if (CanIBedienen(seat))
    BedienenEndGame(seat, led, high);
  else
    AbwerfenEndGame(seat, high);
}

// ---------------------------------------------------------------------------
// Lead

bool DoppelNormalspiel::FirstCard(int16_t seat) {
  // The whole method is a ladder: a tactic returns true once it has put a card, and
  // short-circuiting keeps the later ones from running. The order of the calls is therefore the
  // order of preference, and moving a line changes the play even though every tactic stays the
  // same.
  if (PlayTotsTrumpsIfIGetRest(seat) || PlayTotsTrumpsIfOnlyOne(seat) || PlayShowMyPartei(seat))
    return true;
  // Applies to a seat outside Re, and only once both Re places are filled, that is, when neither
  // rePerson entry is -1 any more.
  if (!place[seat].istRe && rePerson[0] != -1 && rePerson[1] != -1 && PlayLittleCardToKing(seat))
    return true;
  if (PlaySingleAs(seat, 0)) return true;
  const bool expert = IamMindExpert() != 0;
  const int16_t trumps = place[seat].farbCount[4];
  const int16_t start = GetAnfCountCards();
  if (expert) {
    int16_t sure = TryVirtually(seat, &DoppelNormalspiel::TotsCardVirtual);
    // The virtual probe lets the sure card go ahead of the tactics below only if it is worth 10 or
    // 11 points. A cheaper one has to wait for the same call further down, which has no such
    // condition. Below expert level the bar is exactly 11.
    if (sure != 0 && GetAugen(sure) > 9 && PlayTotsCardWithHighestWktForGet(seat, 0)) return true;
    if (PlayKaroAs(seat) || PlayExpNotTrumpsCard(seat) || PlayTotsNotTrumpCardIfPartner4Pos(seat))
      return true;
    if (IsMyGroupTrumpsStrong() || (stichNr <= 4 && trumps >= 6)) {
      if (IsPersonParteiKlar(seat) && stichNr >= GetEndGameCardCount() && PlaySichereTrumps(seat, 1, 0))
        return true;
      if (PlayFarbWhichPartnerNotHas(seat) || PlayLittleTrumpsByUnknowPartner(seat, 0)) return true;
      if (DidMyGegnerThisFarbeAfterMe(4) && PlayLittlestCard(seat, 4)) return true;
    }
  } else {
    int16_t sure = TryVirtually(seat, &DoppelNormalspiel::TotsCardVirtual);
    if (sure != 0 && GetAugen(sure) == 11 && PlayTotsCardWithHighestWktForGet(seat, 0)) return true;
    if (PlayKaroAs(seat)) return true;
  }
  if (PlayTotsCardWithHighestWktForGet(seat, 0)) return true;
  if (PlayTotsichereCard(seat, IamMindProfi() && !IsMyGroupTrumpsStrong() ? 1 : 0)) return true;
  if (!expert) {
    if (PlayExpNotTrumpsCard(seat) || PlayLittleTrumpsByUnknowPartner(seat, 0)) return true;
  } else {
    // Trumps are weighed against half of the starting hand. With a start of 12, seven trumps give
    // 14 > 12 and allow the low trump lead, while six give 12 and do not, unless the group is
    // strong in trumps or the third trick is past.
    if ((IsMyGroupTrumpsStrong() || stichNr > 3 || trumps * 2 > start) &&
        PlayLittleTrumpsByUnknowPartner(seat, 0))
      return true;
    if (trumps * 2 <= start && (GiveUpFirstPlay() || PlayLittleCard(seat))) return true;
  }
  if (PlaySafeTrCard(seat)) return true;
  if (expert && PlayLowTrumpToPartnerAfterMe(seat)) return true;
  if ((IsMyGroupTrumpsStrong() || !expert || trumps >= 4) && PlayLowWertigTrumps(seat, 0)) return true;
  if (PlayMiddleTrumps(seat, 0, 0)) return true;
  if (PlayTotsCardWithHighestWktForGet(seat, 0)) return true;
  if (trumps == 0 && PlayTotsichereCard(seat, 1)) return true;
  if (GiveUpFirstPlay() || PlayLittleCard(seat) || PlayTotsichereCard(seat, 0)) return true;
  if (PlaySichereTrumps(seat, 0, 0) || PlayBestTrumpfInLast3St(seat)) return true;
  // Last resort of the ladder. Index 4 is the trump column, as in farbCount[4], and the result
  // tells the caller whether even this attempt put a card.
  return PlayLittlestCard(seat, 4);
}

// The partner sits right after the seat and its party is known: the seat's
// lowest card, when it is a low trump, leaves the trick to the partner.
bool DoppelNormalspiel::PlayLowTrumpToPartnerAfterMe(int16_t seat) {
  // Both places start at -1, so a partner that is not found shows as negative and ends the
  // attempt. Only the first entry is used, and it must be the very next seat.
  int16_t partner[2] = {-1, -1};
  GetMyPartnerOhneWkt(partner, seat);
  if (partner[0] < 0 || partner[0] != GetSucc4Player(seat) || !IsPersonParteiKlar(partner[0])) return false;
  const int16_t card = TryVirtually(seat, &DoppelNormalspiel::LittlestTrumpVirtual);
  // The probed card has to be a trump of strength exactly 1; a hand whose lowest trump is stronger
  // keeps it and leaves the lead to the remaining tactics.
  if (card == 0 || !IsCardTrumpf(static_cast<DopKarten>(card)) || GetTheStrongOfThis(card) != 1) return false;
  return AusspielenCard(seat, card, 51);
}

bool DoppelNormalspiel::FirstCardInEndGame(int16_t seat) {
  const int16_t left = CardsLeft(seat);
  if (left == 2 && PlayCardByRest2(seat, 0, 1)) return true;
  if (PlayTotsTrumpsIfIGetRest(seat)) return true;
  // Equal counts mean that the hand consists of trumps alone, for example three cards left and
  // farbCount[4] == 3.
  if (place[seat].farbCount[4] == left && PlayBestTrumpfInLast3St(seat)) return true;
  if (left == 2 && PlayTotsCardIfSheNotSure(seat)) return true;
  return FirstCard(seat);
}

// ---------------------------------------------------------------------------
// Following

bool DoppelNormalspiel::BedienenGame(int16_t seat, int16_t led, int16_t high) {
  // MTrumpfBedienen and MSoloBedienenKno return nothing, so HasPlayed is asked afterwards whether
  // a card really came out.
  if (IsCardTrumpf(static_cast<DopKarten>(led))) {
    MTrumpfBedienen(led);
    return HasPlayed(seat);
  }
  const int16_t suit = GetCardFarbe(static_cast<DopKarten>(led));
  const int16_t pos = GetMySitzpos(seat);
  const bool re = place[seat].istRe != 0;
  int16_t t = 0;
  // The other party has trumped this plain suit, so a card of the suit cannot win. High points go
  // in only when the seat plays last and its partner holds the trick; in all other cases the
  // lowest card limits the loss.
  if (HaveParteiPlayTrumps(!re, &t)) {
    if (pos == 4 && HaveMyPartnerThisTrick()) return PlayHighestCard(seat, suit);
    return PlayLittlestCard(seat, suit);
  }
  if (HaveParteiPlayTrumps(re, &t)) {
    if (IamMindExpert() && HaveMyPartnerThisTrick() && !DidMyGegnerThisFarbeAfterMe(suit))
      return PlayHighestCard(seat, suit);
    return PlayLittlestCard(seat, suit);
  }
  // A trump on top cannot be beaten by following a plain suit, so the lowest card of the suit is
  // enough.
  if (IsCardTrumpf(static_cast<DopKarten>(high))) return PlayLittlestCard(seat, suit);
  if (DidIHaveHigherCard(high)) {
    // In fourth position nobody can overtake any more, so the winning card may be the highest one.
    if (pos == 4) return PlayHighestCard(seat, suit);
    // A sure card in the suit's first round (no ruff to fear yet).
    if (GetPlayedFarbe(suit) <= pos && DidIHaveATotsicherCard(suit)) return PlayHighestCard(seat, suit);
    int16_t partner[2] = {-1, -1};
    GetMyPartnerOhneWkt(partner, seat);
    if (IamMindExpert() && partner[0] >= 0 && IsPersonParteiKlar(partner[0]) && place[seat].farbCount[suit] > 2 &&
        GetRestCardsByOther(suit) == 0 && partner[0] == GetSucc4Player(ausspieler))
      return PlayHighestCard(seat, suit);
  }
  MSoloBedienenKno(led);
  return HasPlayed(seat);
}

bool DoppelNormalspiel::BedienenMiddleGame(int16_t seat, int16_t led, int16_t high) {
  if (IsCardTrumpf(static_cast<DopKarten>(led)) && PlayBetterH10By2teDulleSticht(seat)) return true;
  // PlayCardByRest2 acts on exactly two cards. With a single card left it returns false and
  // PlayCardByMoreRest2End decides alone.
  if (CardsLeft(seat) <= 2 && (PlayCardByRest2(seat, high, 0) || PlayCardByMoreRest2End(seat, high, 0)))
    return true;
  return BedienenGame(seat, led, high);
}

bool DoppelNormalspiel::BedienenEndGame(int16_t seat, int16_t led, int16_t high) {
  GetRestCardBeforeIPlay();
  return BedienenMiddleGame(seat, led, high);
}

bool DoppelNormalspiel::AbwerfenEndGame(int16_t seat, int16_t high) {
  if (place[seat].staerke > 5) {
    if (PlayBetterH10By2teDulleSticht(seat)) return true;
    if (CardsLeft(seat) == 2 ? PlayCardByRest2(seat, high, 0) : PlayCardByMoreRest2End(seat, high, 0))
      return true;
  }
  // The partner holds the trick with a sure card, so the seat tries to add special points or high
  // cards to it. If none of the three tactics finds a card, the general discard at the end takes
  // over.
  if (HaveMyPartnerThisTrick() && HaveMyPartnerUseTotsicherCard()) {
    unsigned char sp = 0;
    if (PlayTBedSonderPktCard(seat, sp) || PlayAbwSinnvollHighCard(seat) || PlayAbw10orAs(seat))
      return true;
  } else if (sauPerson >= 0 && IsSeatRe(sauPerson) != IsSeatRe(seat) && IsPersonParteiKlar(sauPerson) &&
             CardsLeft(seat) == 2) {
    // An opponent's Sau and two cards left: take the trick or give the
    // highest card.
    if (PlayTBedUebernehmen(seat, high) || PlayHighestCard(seat, 4)) return true;
  } else if (place[seat].farbCount[4] > 0 && place[seat].farbCount[4] < CardsLeft(seat) &&
             (PlayTBedUebernehmen(seat, high) || PlayAbwDurchTrumpf(seat, high))) {
    return true;
  }
  MSoloAbwerfen8Tr(high);
  return HasPlayed(seat);
}

// The end-phase discard in the trump solos: as the normal game's, for the
// deciding seat; the argument is the trick's high card.
void DoppelNormalspiel::SoloAbwerfenEndG8Tr(int16_t high) { AbwerfenEndGame(aktPerson, high); }

// ---------------------------------------------------------------------------
// The last tricks

bool DoppelNormalspiel::PlayCardByRest2(int16_t seat, int16_t high, unsigned char flag) {
  if (CardsLeft(seat) != 2 || Leads(seat)) return false;
  if (HaveMyPartnerThisTrick() && !CanGegnerPlayAfterMe()) return PlayCardWithKrBLastStich(seat);
  // An opponent holds the trick: the lowest trump from which on every trump
  // is sure takes it, or a trick worth the game or special points.
  if (!HaveMyPartnerThisTrick() && high != 0)
    return PlayIGetStichWithMostAugen(seat, high) || PlayLittlestTotsTrumpsCard(seat, high);
  return false;
}

bool DoppelNormalspiel::PlayCardByMoreRest2End(int16_t seat, int16_t high, unsigned char flag) {
  if (PlayCheckWinPointToPlayTrump(seat, high)) return true;
  return !HaveMyPartnerThisTrick() && high != 0 && PlayIGetStichWithMostAugen(seat, high);
}

bool DoppelNormalspiel::PlayCardWithKrBLastStich(int16_t seat) {
  if (!PrefvKrBimLastStich() || CardsLeft(seat) != 1) return false;
  if (HeldCardCount(seat, kKreuzBube) == 0 || !CanHePlayThisCard(seat, kKreuzBube)) return false;
  if (!Leads(seat) && WhoIsNewPlayer(GetPred4Player(seat)) != seat && !HaveMyPartnerThisTrick())
    return false;
  return AusspielenCard(seat, kKreuzBube, 42);
}

bool DoppelNormalspiel::PlayCheckWinPointToPlayTrump(int16_t seat, int16_t high) {
  if (Leads(seat) || !IsPersonParteiKlar(seat)) return false;
  // `need` is what the seat's side still lacks. With need 14 and 16 points in the trick a sure
  // card is tried; with 12 points, or when nothing is lacking, the move is left to other tactics.
  int16_t need = GetAugenToWinGame(seat);
  if (need <= 0 || GetAugenImStich(1) < need) return false;
  return PlayTotsichereCard(seat, 1);
}

bool DoppelNormalspiel::PlayLittlestTotsTrumpsCard(int16_t seat, int16_t high) {
  if (HasPlayed(seat)) return false;
  const int16_t led = LedCard();
  // A trump only where the seat may play one: on a trump lead or void.
  if (led != 0 && !IsCardTrumpf(static_cast<DopKarten>(led)) && !CanIAbwerfen(seat)) return false;
  // The seat's trumps from the highest down while no card still out beats
  // them (the other Herz 10 does when the second one wins).
  int16_t card = 0;
  for (int i = 11; i >= 0; --i) {
    const int16_t c = place[seat].hand[i];
    if (c == 0 || !IsCardTrumpf(static_cast<DopKarten>(c))) continue;
    // There are two copies of Herz 10, so held plus played below 2 means that the other one is
    // still out. Holding one with none played gives 1 and stops the search; holding both, or one
    // after the other has fallen, gives 2.
    const bool tenOut = c == kHerz10 && Prefv2DolleSticht() && HeldCardCount(seat, kHerz10) + PlayedCopies(kHerz10) < 2;
    // Leaving the loop at the first unsure trump keeps the last card that passed. If the two
    // highest trumps are sure and the third is not, the second highest is played and the top one
    // is saved.
    if (GetNotPlayedHigherCount(seat, c) != 0 || tenOut) break;
    card = c;
  }
  if (card == 0 || !CanHePlayThisCard(seat, card)) return false;
  if (high != 0 && IsFirstCardHigher(high, card)) return false;
  return AusspielenCard(seat, card, 42);
}

bool DoppelNormalspiel::PlayIGetStichWithMostAugen(int16_t seat, int16_t high) {
  // Below 20 points in the trick the seat does not spend a card on this tactic.
  if (Leads(seat) || GetAugenImStich(1) < 20) return false;
  return PlayTBedUebernehmen(seat, high);
}

// ---------------------------------------------------------------------------
// Open wedding

bool DoppelNormalspiel::SecPartnerIsStillFree(int16_t seat) {
  if (Leads(seat) || LedCard() == 0) {
    if (seat == solistPerson && PlayTBedHighFarbeFirstThenLittle(seat, 1)) return true;
    return FirstCard(seat);
  }
  int16_t high = GetHighCardInTrick();
  // When the wedding player is winning so far, another seat tries to take the trick over. If that
  // fails, or the wedding player itself is following, false sends BeginGame on to the ordinary
  // play.
  if (seat != solistPerson && WhoIsNewPlayer(GetPred4Player(seat)) == solistPerson &&
      PlayTBedUebernehmen(seat, high))
    return true;
  return false;
}
