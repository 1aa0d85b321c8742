// SchaffCalcBestCard: tactic routines of the partner game that the card
// choice asks beside its own rules.
#include <algorithm>

#include "schafkopf/SchaffCalcBestCard.h"

namespace {
constexpr int16_t kNone = 0;
}

bool SchaffCalcBestCard::DidIPlayThisAs(int16_t seat, int16_t card) const {
  (void)seat;
  if (rufart.farbe < 0 || card != SchCard(rufart.farbe, kSchAss)) return true;
  return calledSuitLed || stichNr == CardsPerHand() - 1;
}

int16_t SchaffCalcBestCard::PlayRufFarbeAsCaller(int16_t seat) const {
  if (SchMasked(trumpfInfo.spielart) != schRufspiel || partnerKnown || seat != declarer) return kNone;
  if (W(sch_pref::kCallerMustNotLead) || rufart.farbe < 0) return kNone;
  int16_t cards[kMaxCards];
  const int16_t n = Group(seat, rufart.farbe, cards);
  if (n == 0) return kNone;
  const int16_t out = OutOfSuit(seat, 4);
  if ((out == 0 && !calledSuitLed) || (out >= 4 && SchAugen(cards[n - 1]) >= 4)) return cards[n - 1];
  return kNone;
}

int16_t SchaffCalcBestCard::PlayTBedUebernehmenWith10As(int16_t seat) const {
  if (SchIsSoloGame(trumpfInfo.spielart) || aktCount == 0) return kNone;
  // Not while an opponent after the seat holds trumps.
  for (int16_t k = aktCount + 1; k < 4; ++k) {
    const int16_t s = static_cast<int16_t>((ausspieler + k) & 3);
    if (!KnowsMate(seat, s) && CountedHolding(s, 4)) return kNone;
  }
  const int16_t h = TrickHigh();
  for (int16_t r : {kSchAss, kSch10}) {
    const int16_t c = SchCard(trumpfInfo.trumpfFarbe, r);
    if (!Holds(seat, c)) continue;
    if (SchBeats(h, c, trumpfInfo)) return kNone;
    return c;
  }
  return kNone;
}

int16_t SchaffCalcBestCard::PlayAbw10orAs(int16_t seat) const {
  float share[4];
  bool tenHead[4] = {}, assHead[4] = {};
  int16_t head[4] = {};
  const bool pro = strength[seat & 3] >= 11;
  for (int16_t g = 0; g < 4; ++g) {
    int16_t cards[kMaxCards];
    const int16_t n = Group(seat, g, cards);
    share[g] = 1.f;
    if (n == 0) continue;
    int16_t inGame = 0;
    for (int16_t c = 1; c <= 32; ++c)
      if (SchEffSuit(c, trumpfInfo) == g && DealtCard(c)) ++inGame;
    share[g] = inGame ? static_cast<float>(OutOfSuit(seat, g)) / inGame : 1.f;
    if (pro) {
      bool all = true;
      for (int16_t o = 0; o < 4; ++o)
        if (o != seat && !KnowsMate(seat, o) && !CountedHolding(o, g)) all = false;
      if (!all) share[g] /= 4.0f;
    }
    head[g] = cards[n - 1];
    tenHead[g] = SchRank(head[g]) == kSch10;
    assHead[g] = SchRank(head[g]) == kSchAss && DidIPlayThisAs(seat, head[g]);
    if (n == 1 && tenHead[g]) share[g] = share[g] / 100 + 0.02f;
  }
  int16_t best = -1;
  for (int16_t g = 0; g < 4; ++g)
    if (tenHead[g] && (best < 0 || share[g] < share[best])) best = g;
  if (best >= 0 && share[best] < 0.6f) return head[best];
  best = -1;
  for (int16_t g = 0; g < 4; ++g)
    if ((tenHead[g] || assHead[g]) && (best < 0 || share[g] < share[best])) best = g;
  if (best < 0 || share[best] >= 0.55f) return kNone;
  if (assHead[best] && Holds(seat, SchCard(best, kSch10))) {
    // The partner neither holds nor can win the trick: the 10 instead.
    const int16_t h = TrickHigh();
    bool partnerHolds = false, partnerCan = false;
    for (int16_t o = 0; o < 4; ++o) {
      if (o == seat || !KnowsMate(seat, o)) continue;
      if (aktCount && aktStich[o] == h) partnerHolds = true;
      for (int i = 0; i < handCount[o]; ++i)
        if (aktCount && SchBeats(hand[o][i], h, trumpfInfo)) partnerCan = true;
    }
    if (!partnerHolds && !partnerCan) return SchCard(best, kSch10);
  }
  return head[best];
}

// The trump lead of the partner game: answers the trump to lead, 0 when the
// seat leads no trump.
int16_t SchaffCalcBestCard::PlayFirstCardForTrumpfStrategie(int16_t seat) const {
  int16_t tr[kMaxCards];
  const int16_t t = Group(seat, 4, tr);
  if (t == 0) return kNone;
  const int16_t lowest = tr[0], highest = tr[t - 1];
  const int16_t out = OutOfSuit(seat, 4);
  int16_t rest = out;
  bool oppHolds = false;
  int16_t oppCounted = 0;
  for (int16_t o = 0; o < 4; ++o)
    if (o != seat && !KnowsMate(seat, o) && CountedHolding(o, 4)) {
      oppHolds = true;
      ++oppCounted;
    }
  if (!oppHolds) rest = 0;
  // The party is strong in trumps when it holds more of them than the
  // others (the known partner's counted) or the seat holds two sure trumps.
  int16_t party = t;
  for (int16_t o = 0; o < 4; ++o)
    if (o != seat && KnowsMate(seat, o)) party = static_cast<int16_t>(party + CountSuit(o, 4));
  const int16_t S = SureTrumps(seat);
  const bool strong = party > out - (party - t) || S >= 2;
  int16_t d = 0;  // side cards that are not sure
  for (int i = 0; i < handCount[seat]; ++i)
    if (!SchIsTrump(hand[seat][i], trumpfInfo) && GetHigherCards(seat, hand[seat][i]) > 0) ++d;
  const int16_t U = CountRank(seat, kSchUnter);
  int16_t A = 0;
  for (int i = 0; i < handCount[seat]; ++i)
    if (!SchIsTrump(hand[seat][i], trumpfInfo) && SchRank(hand[seat][i]) == kSchAss) ++A;
  const bool pro = strength[seat & 3] >= 11;
  const int16_t trick = static_cast<int16_t>(stichNr + 1);
  if (!strong && t > 2) {
    if (U < 2 ? t > rest : t >= rest) {
      if (rest == 1) return lowest;
      const int16_t L = NotPlayedHigher(highest);
      if (pro && t > 3 && U > 0 && rest == 2 && NotPlayedHigher(tr[t - 2]) == L) return highest;
      if (t > 3) return lowest;
      if (L <= 1) {
        if (rest == 2 && L == 1)
          for (int16_t i = static_cast<int16_t>(t - 2); i >= 1; --i) {
            if (NotPlayedHigher(tr[i]) != 1) continue;
            if (SchAugen(tr[i]) < 10) return tr[i];
            break;
          }
        return lowest;
      }
    }
    if (seat == declarer && d > 2) return lowest;
    if (d == 0 && trick >= 6 && t == rest && oppCounted >= 2) return lowest;
  } else if (!strong) {
    if (pro && IsDeclarerParty(seat) && rest > 6 && t == 1) return lowest;
  } else if (rest > 0) {
    if (pro && rest <= 2) {
      if (A < 2) return kNone;
      if (S > 0) return highest;
    }
    bool partnerCounted = false;
    for (int16_t o = 0; o < 4; ++o)
      if (o != seat && KnowsMate(seat, o) && CountedHolding(o, 4) && CountSuit(o, 4) > 0) partnerCounted = true;
    bool pull;
    if (partnerCounted)
      pull = t >= rest && !(trick <= 3 && t <= 4 && t == rest && A <= 1);
    else
      pull = t > rest;
    if (!pull && pro && oppCounted >= 2) pull = partnerCounted ? rest / 2 < t : rest / 2 + 1 < t;
    if (!pull && ((t == 4 && CountPlayedTrumps() > 3) || t >= 5)) pull = seat == declarer || IsDeclarerParty(seat);
    if (pull) {
      if (t > 4 || rest < 7) {
        if (S > 1) return highest;
        if (S == 1 && d == 1 && ((rest <= 2 && t > 2) || (t > 3 && CountPlayedTrumps() > 3))) return highest;
        if (S == 1 && d == 2 && partnerCounted && t >= rest && rest > 2) return highest;
      }
      if (d >= 2 && t == 2 && rest > 2) return kNone;
      if (t == 1) return lowest;
      int16_t i = 0;
      if (SchRank(tr[0]) == kSch10 || SchRank(tr[0]) == kSchAss) {
        i = 1;
        if (SchRank(tr[1]) == kSchAss && t > 2) i = 2;
      }
      return tr[std::min<int16_t>(i, static_cast<int16_t>(t - 1))];
    }
  }
  // Close.
  if (rest >= 3) return kNone;
  if (rest == 2) return t > 1 && d == 0 && S > 0 ? highest : kNone;
  if (rest == 1) return t <= 1 || d >= 2 ? kNone : lowest;
  if (d >= 2) return kNone;
  if (t >= 2) return lowest;
  if (trick < 5 || S == 0) return kNone;
  return lowest;
}

int16_t SchaffCalcBestCard::CountPlayedTrumps() const {
  int16_t n = 0;
  for (int16_t c = 1; c <= 32; ++c)
    if (SchIsTrump(c, trumpfInfo) && IsPlayed(c)) ++n;
  return n;
}

// Following a lead of the called suit with two or more cards of it: the
// holder of the called ace plays it; the caller, as an expert, plays its
// highest card of the suit while the trick is not trumped and it sits at
// least as far back as cards of the suit have been played.
int16_t SchaffCalcBestCard::BedienenRufFarbe(int16_t seat) const {
  if (SchMasked(trumpfInfo.spielart) != schRufspiel || rufart.farbe < 0 || aktCount == 0) return kNone;
  const int16_t s = rufart.farbe;
  if (SchEffSuit(aktStich[ausspieler], trumpfInfo) != s || W(sch_pref::kFreeCalledAce)) return kNone;
  int16_t cards[kMaxCards];
  const int16_t n = Group(seat, s, cards);
  if (n < 2) return kNone;
  const int16_t ace = SchCard(s, kSchAss);
  if (Holds(seat, ace)) return ace;
  if (seat != declarer || !IamMindExpert(seat) || SchIsTrump(TrickHigh(), trumpfInfo)) return kNone;
  int16_t played = 0;
  for (int16_t c = 1; c <= 32; ++c)
    if (SchEffSuit(c, trumpfInfo) == s && IsPlayed(c)) ++played;
  return aktCount + 1 >= played ? cards[n - 1] : kNone;
}

// The soloist discarding last with one trump and one side card, no trumps
// out: it takes the trick when its side card is sure or the trick holds at
// least the Augen still in play; otherwise it gives the side card.
int16_t SchaffCalcBestCard::SoloAbwerfenEndG4Tr(int16_t seat) const {
  if (seat != declarer || !SchIsSoloGame(trumpfInfo.spielart) || (trumpfInfo.spielart & schAllPassBit)) return kNone;
  if (SchMasked(trumpfInfo.spielart) == schBetteln || aktCount != 3 || handCount[seat] != 2) return kNone;
  const int16_t led = SchEffSuit(aktStich[ausspieler], trumpfInfo);
  if (CountSuit(seat, led) > 0) return kNone;
  int16_t tr[kMaxCards];
  if (Group(seat, 4, tr) != 1 || OutOfSuit(seat, 4) != 0) return kNone;
  const int16_t trump = tr[0];
  const int16_t side = hand[seat][0] == trump ? hand[seat][1] : hand[seat][0];
  const int16_t h = TrickHigh();
  if (!SchBeats(trump, h, trumpfInfo)) return kNone;
  if (GetHigherCards(seat, side) == 0) return trump;
  const int16_t A = TrickAugen();
  const int16_t rest = static_cast<int16_t>(120 - AugenTaken() - SchAugen(trump) - SchAugen(side) - A);
  return A < rest ? side : trump;
}
