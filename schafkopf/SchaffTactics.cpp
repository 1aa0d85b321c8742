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
