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
    return Because(c, kWhyTrumpAss10);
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
      if (Eff(c) == g && DealtCard(c)) ++inGame;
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
  if (best >= 0 && share[best] < 0.6f) return Because(head[best], kWhy10orAs);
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
    if (!partnerHolds && !partnerCan) return Because(SchCard(best, kSch10), kWhy10orAs);
  }
  return Because(head[best], kWhy10orAs);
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
    if (!IsTrumpCard(hand[seat][i]) && GetHigherCards(seat, hand[seat][i]) > 0) ++d;
  const int16_t U = CountRank(seat, kSchUnter);
  int16_t A = 0;
  for (int i = 0; i < handCount[seat]; ++i)
    if (!IsTrumpCard(hand[seat][i]) && SchRank(hand[seat][i]) == kSchAss) ++A;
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
    const int16_t p = PartnerOf(seat);
    if (p >= 0 && KnowsMate(seat, p) && p == ((seat + 3) & 3))
      if (const int16_t c = PlayTotsNotTrumpCardIfPartner4Pos(seat)) return c;
    if (t == 2 && d == 0 && rest > 1 && handCount[seat] == 3 && NotPlayedHigher(highest) > 1)
      if (const int16_t c = PlayTotsichereCard(seat, true)) return c;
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
    if (IsTrumpCard(c) && IsPlayed(c)) ++n;
  return n;
}

// Following a lead of the called suit with two or more cards of it: the
// holder of the called ace plays it; the caller, as an expert, plays its
// highest card of the suit while the trick is not trumped and it sits at
// least as far back as cards of the suit have been played.
int16_t SchaffCalcBestCard::BedienenRufFarbe(int16_t seat) const {
  if (SchMasked(trumpfInfo.spielart) != schRufspiel || rufart.farbe < 0 || aktCount == 0) return kNone;
  const int16_t s = rufart.farbe;
  if (Eff(aktStich[ausspieler]) != s || W(sch_pref::kFreeCalledAce)) return kNone;
  int16_t cards[kMaxCards];
  const int16_t n = Group(seat, s, cards);
  if (n < 2) return kNone;
  const int16_t ace = SchCard(s, kSchAss);
  if (Holds(seat, ace)) return Because(ace, kWhyCalledAce);
  if (seat != declarer || !IamMindExpert(seat) || IsTrumpCard(TrickHigh())) return kNone;
  int16_t played = 0;
  for (int16_t c = 1; c <= 32; ++c)
    if (Eff(c) == s && IsPlayed(c)) ++played;
  return aktCount + 1 >= played ? cards[n - 1] : kNone;
}

// The soloist discarding last with one trump and one side card, no trumps
// out: it takes the trick when its side card is sure or the trick holds at
// least the Augen still in play; otherwise it gives the side card.
int16_t SchaffCalcBestCard::SoloAbwerfenEndG4Tr(int16_t seat) const {
  if (seat != declarer || !SchIsSoloGame(trumpfInfo.spielart) || (trumpfInfo.spielart & schAllPassBit)) return kNone;
  if (SchMasked(trumpfInfo.spielart) == schBetteln || aktCount != 3 || handCount[seat] != 2) return kNone;
  const int16_t led = Eff(aktStich[ausspieler]);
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

// ---- more leads of the partner game ----

// A suit the others no longer hold makes every card of it a trick only
// while no seat outside the seat's known party can trump it; otherwise the
// ordinary sure card.
int16_t SchaffCalcBestCard::PlayTotsichereCardExt(int16_t seat, bool risk) const {
  if (risk && !SchIsSoloGame(trumpfInfo.spielart)) {
    bool trumpsOut = false;
    for (int16_t o = 0; o < 4; ++o)
      if (o != seat && !KnowsMate(seat, o) && CountSuit(o, 4) > 0) trumpsOut = true;
    if (!trumpsOut)
      for (int16_t g = 0; g < 4; ++g) {
        int16_t cards[kMaxCards];
        const int16_t n = Group(seat, g, cards);
        if (n == 0 || OutOfSuit(seat, g) != 0) continue;
        if (CanHePlayThisCard(seat, cards[n - 1]) == 1) return Because(cards[n - 1], kWhySure);
      }
  }
  return PlayTotsichereCard(seat, risk);
}

int16_t SchaffCalcBestCard::PlayMiddleTrumps(int16_t seat) const {
  int16_t tr[kMaxCards];
  const int16_t t = Group(seat, 4, tr);
  if (t < 3 || OutOfSuit(seat, 4) == 0) return kNone;
  for (int16_t i = std::min<int16_t>(static_cast<int16_t>(t / 2), static_cast<int16_t>(t - 2)); i >= 1; --i)
    if (SchAugen(tr[i]) < 10) return Because(tr[i], kWhyMiddleTrump);
  return kNone;
}

int16_t SchaffCalcBestCard::PlaySichereTrumps(int16_t seat) const {
  int16_t tr[kMaxCards];
  const int16_t t = Group(seat, 4, tr);
  if (t == 0 || OutOfSuit(seat, 4) == 0 || GetHigherCards(seat, tr[t - 1]) != 0) return kNone;
  return tr[t - 1];
}

int16_t SchaffCalcBestCard::PlayLittleTrumpsByUnknowPartner(int16_t seat) const {
  if (SchMasked(trumpfInfo.spielart) != schRufspiel || partnerKnown || seat == partner) return kNone;
  int16_t tr[kMaxCards];
  const int16_t t = Group(seat, 4, tr);
  if (t == 0 || OutOfSuit(seat, 4) == 0) return kNone;
  // A lowest trump worth 10 or more is kept while there are others.
  if (t > 1 && SchAugen(tr[0]) >= 10) return kNone;
  return Because(tr[0], kWhyGiveLead);
}

int16_t SchaffCalcBestCard::PlayTotsCardWithHighestWktForGet(int16_t seat, bool risk) const {
  int16_t best = kNone;
  float bestV = 0.f;
  for (int16_t g = 0; g < 4; ++g) {
    const int16_t c = TotsicherOfSuit(seat, g);
    const int16_t r = OutOfSuit(seat, g);
    if (!c || r == 0 || CanHePlayThisCard(seat, c) != 1) continue;
    // Opponents counted as holding the suit follow it; one counted void
    // with trumps may take it.
    int16_t opp = 0, follow = 0;
    bool trumpable = false;
    for (int16_t o = 0; o < 4; ++o) {
      if (o == seat || KnowsMate(seat, o)) continue;
      ++opp;
      if (CountedHolding(o, g))
        ++follow;
      else if (CountedHolding(o, 4))
        trumpable = true;
    }
    if (trumpable && !risk) continue;
    float v = opp ? static_cast<float>(follow) / opp : 1.f;
    v += static_cast<float>(r) / 8.f;
    if (CountSuit(seat, g) < 2) v += 0.5f;
    if (v > bestV) {
      best = c;
      bestV = v;
    }
  }
  return best;
}

// Leading without trump strength.
int16_t SchaffCalcBestCard::PlayFirstCardNotTrumpfStrong(int16_t seat) const {
  if (IsMyGroupTrumpsStrong(seat)) return kNone;
  int16_t tr[kMaxCards];
  const int16_t t = Group(seat, 4, tr);
  const int16_t out = OutOfSuit(seat, 4);
  int16_t c = kNone;
  if (t == 3) {
    c = PlayMiddleTrumps(seat);
  } else if (t == 2 && GetHigherCards(seat, tr[1]) == 0 && GetHigherCards(seat, tr[0]) > 0) {
    // The top trump out and a lower one: nothing special.
  } else if (t > 0 && out > 0) {
    if (seat != declarer) {
      if (GetHigherCards(seat, tr[t - 1]) >= 2) c = PlayLowWertigTrumps(seat);
    } else if (out < 4) {
      if (!(c = PlayMiddleTrumps(seat))) c = PlayLowWertigTrumps(seat);
    } else {
      bool voidOpp = false;
      for (int16_t o = 0; o < 4; ++o)
        if (o != seat && !KnowsMate(seat, o) && ShownVoid(o, 4)) voidOpp = true;
      if (!voidOpp && !(c = PlayLowWertigTrumps(seat))) c = PlayMiddleTrumps(seat);
    }
  }
  if (c) return c;
  if ((c = PlaySingleAs(seat))) return c;
  if (out == 0 && (c = PlayRufFarbeAsCaller(seat))) return c;
  if ((c = PlayTotsCardWithHighestWktForGet(seat, false))) return c;
  if ((c = PlayTotsichereCard(seat, false))) return c;
  if ((c = PlayTotsichereCard(seat, true))) return c;
  return GiveUpFirstPlay(seat);
}

// ---- more discards of the partner game ----

// An expert relieving its partner: a trump that would be lost anyway, or
// one that takes a trick worth having.
int16_t SchaffCalcBestCard::PlayHigherCardForPartnerEntlast(int16_t seat) const {
  if (aktCount == 0 || !IamMindExpert(seat)) return kNone;
  const bool pro = strength[seat & 3] >= 11;
  const int16_t e = Eff(aktStich[ausspieler]);
  if (CountSuit(seat, e) > 0 && e != 4) return kNone;  // follows a side suit: no trump allowed
  int16_t tr[kMaxCards];
  const int16_t t = Group(seat, 4, tr);
  if (t == 0) return kNone;
  const int16_t h = TrickHigh();
  const bool hTrumpOnSide = e != 4 && IsTrumpCard(h);
  const bool hOfE = !hTrumpOnSide;
  int16_t augenE = TrickAugen();
  for (int16_t c = 1; c <= 32; ++c)
    if (Eff(c) == e && !IsPlayed(c) && DealtCard(c)) augenE = static_cast<int16_t>(augenE + SchAugen(c));
  const int16_t outE = OutOfSuit(seat, e);
  const int16_t q = Pos();
  int16_t pick = kNone;
  if (t == 1) {
    const int16_t higher = GetHigherCards(seat, tr[0]);
    if (higher >= 2 || (higher == 1 && pro && hTrumpOnSide && augenE >= 10 && outE > 0)) pick = tr[0];
  } else if (t == 2) {
    if (!pro) return kNone;
    if (hTrumpOnSide && DidMyGegnerThisFarbeAfterMe(seat, e)) {
      if (!(augenE < 10 || outE == 0) && GetHigherCards(seat, tr[1]) < 4) pick = PlayTBedUebernehmen(seat);
    } else if (hOfE && IsTrumpCard(h)) {
      const int16_t hh = GetHigherCards(seat, h), mine = GetHigherCards(seat, tr[1]);
      if (hh <= 3 && (mine == 2 || mine == 3)) pick = PlayTBedUebernehmen(seat);
    }
  } else if (t <= 4 && !SchIsSoloGame(trumpfInfo.spielart) && !IsTrumpCard(h) && e != 4) {
    auto richest = [&]() {
      int16_t r = tr[0];
      for (int16_t i = 1; i < t; ++i)
        if (SchAugen(tr[i]) > SchAugen(r)) r = tr[i];
      return r;
    };
    const int16_t p = PartnerOf(seat);
    const bool partnerAfter = p >= 0 && KnowsMate(seat, p) && aktStich[p] == 0;
    const int16_t out = OutOfSuit(seat, 4);
    if (q == 3 && pro && partnerAfter && out > 8 &&
        (Holds(seat, SchCard(trumpfInfo.trumpfFarbe, kSchAss)) || Holds(seat, SchCard(trumpfInfo.trumpfFarbe, kSch10))))
      pick = richest();
    else if (q == 4 && (t == 3 ? true : pro) && !PartnerHoldsTrick(seat)) {
      const int16_t higher = GetHigherCards(seat, tr[t - 1]);
      if (higher >= t + 3 && pro)
        pick = richest();
      else if (higher >= t + 1)
        pick = PlayTBedUebernehmen(seat);
    }
  }
  return pick && CanHePlayThisCard(seat, pick) == 1 ? pick : kNone;
}

int16_t SchaffCalcBestCard::PlayAbwHighFehlIHopeToPartn(int16_t seat) const {
  if (aktCount == 0 || stichNr + 1 <= 3 || strength[seat & 3] < 11 || CountSuit(seat, 4) > 0) return kNone;
  if (Eff(aktStich[ausspieler]) != 4 || IsMyGroupTrumpsStrong(seat)) return kNone;
  const int16_t p = PartnerOf(seat);
  if (p < 0 || !KnowsMate(seat, p) || aktStich[p] != 0 || !CountedHolding(p, 4)) return kNone;
  if (GetHigherCards(seat, TrickHigh()) < 2) return kNone;
  for (int16_t g = 0; g < 4; ++g) {
    int16_t cards[kMaxCards];
    const int16_t n = Group(seat, g, cards);
    if (n == 0 || OutOfSuit(seat, g) > 1) continue;
    if (Holds(seat, SchCard(g, kSchAss)) || Holds(seat, SchCard(g, kSch10))) return cards[n - 1];
  }
  return kNone;
}

int16_t SchaffCalcBestCard::PlayAbwFehlAsWithCheckTrVerteil(int16_t seat) const {
  if (aktCount != 3 || stichNr + 1 <= 2 || strength[seat & 3] < 11 || !IfIGermanKontraPartei(seat)) return kNone;
  if (!PartnerHoldsTrick(seat)) return kNone;
  const int16_t out = OutOfSuit(seat, 4);
  if (handCount[seat] - 1 - (out + 2) / 3 > 1) return kNone;
  for (int16_t t = 0; t < stichNr && t < kMaxCards; ++t)
    if (tricks[t].leader == declarer && IsTrumpCard(tricks[t].cards[declarer])) return kNone;
  for (int16_t g = 0; g < 4; ++g) {
    const int16_t ass = SchCard(g, kSchAss);
    if (!IsTrumpCard(ass) && Holds(seat, ass) && DidIPlayThisAs(seat, ass)) return ass;
  }
  return kNone;
}

// A high side card of a suit that brings the seat no sure trick; then a 10
// of a suit whose Ass the seat keeps.
int16_t SchaffCalcBestCard::PlayAbwSinnvollHighCardKno(int16_t seat) const {
  int16_t pick = kNone;
  for (int16_t g = 0; g < 4; ++g) {
    int16_t cards[kMaxCards];
    const int16_t n = Group(seat, g, cards);
    if (n == 0 || GetHigherCards(seat, cards[n - 1]) == 0 || !DidIPlayThisAs(seat, cards[n - 1])) continue;
    if (SchAugen(cards[n - 1]) >= 3 && (!pick || SchAugen(cards[n - 1]) > SchAugen(pick))) pick = cards[n - 1];
  }
  if (pick) return pick;
  return PlayAbw10AsOnlyIGetFarbeToo(seat);
}

int16_t SchaffCalcBestCard::PlayAbwSinnvoll2HighCardKno(int16_t seat) const {
  if (const int16_t c = PlayAbwSinnvollHighCardKno(seat)) return c;
  int16_t pick = kNone;
  for (int16_t g = 0; g < 4; ++g) {
    int16_t cards[kMaxCards];
    const int16_t n = Group(seat, g, cards);
    if (n == 0 || !DidIPlayThisAs(seat, cards[n - 1])) continue;
    if (!pick || SchAugen(cards[n - 1]) > SchAugen(pick)) pick = cards[n - 1];
  }
  return pick;
}

// Holding Ass and 10 of a side suit: the 10 goes, the Ass still takes the
// suit.
int16_t SchaffCalcBestCard::PlayAbw10AsOnlyIGetFarbeToo(int16_t seat) const {
  for (int16_t g = 0; g < 4; ++g) {
    const int16_t ass = SchCard(g, kSchAss), ten = SchCard(g, kSch10);
    if (!IsTrumpCard(ass) && !IsTrumpCard(ten) && Holds(seat, ass) && Holds(seat, ten))
      return ten;
  }
  return kNone;
}

// A side Koenig, else the next lower side card, from the Koenig down; a
// card that is sure goes only in a second pass.
int16_t SchaffCalcBestCard::PlayAbwKingToLitteCard(int16_t seat) const {
  for (int pass = 0; pass < 2; ++pass)
    for (int16_t r = kSchKoenig; r >= kSch7; --r)
      for (int16_t g = 0; g < 4; ++g) {
        const int16_t c = SchCard(g, r);
        if (!Holds(seat, c) || IsTrumpCard(c)) continue;
        if (pass == 0 && GetHigherCards(seat, c) == 0) continue;
        return c;
      }
  return kNone;
}

int16_t SchaffCalcBestCard::PlayBetterOtherCard(int16_t seat, int16_t chosen) const {
  if (rufart.farbe < 0 || calledSuitLed || SchIsSoloGame(trumpfInfo.spielart)) return -1;
  if (SchMasked(trumpfInfo.spielart) != schRufspiel || Eff(chosen) != rufart.farbe) return -1;
  const int16_t s = rufart.farbe;
  int16_t cards[kMaxCards];
  const int16_t n = Group(seat, s, cards);
  const bool leads = aktCount == 0;
  const bool canFollow = !leads && Eff(aktStich[ausspieler]) == s;
  if (W(sch_pref::kRuleSet) == 2) {
    if (seat == declarer || !(leads || canFollow) || n == 0) return -1;
    if (n + PlayedOfSuit(s) < 4 && SchRank(cards[n - 1]) == kSchAss) return cards[n - 1];
    return -1;
  }
  if (seat != declarer || leads || n != 1 || canFollow) return -1;
  const bool high = SchAugen(chosen) > 9 || (PartnerHoldsTrick(seat) && CanGetMyGegnerThisTrick(seat));
  int16_t best = -1, bestRank = -1;
  for (int16_t g = 0; g < 4; ++g) {
    if (g == s || (g == trumpfInfo.trumpfFarbe && SchHasTrumpSuit(trumpfInfo.spielart))) continue;
    int16_t other[kMaxCards];
    if (Group(seat, g, other) == 0) continue;
    const int16_t r = SchRank(other[0]) == kSchAss ? 8 : SchRank(other[0]);
    if (best < 0 || (high ? r > bestRank : r < bestRank)) {
      best = other[0];
      bestRank = r;
    }
  }
  return best;
}

// The partner plays last: a sure side card of a suit the others still hold.
int16_t SchaffCalcBestCard::PlayTotsNotTrumpCardIfPartner4Pos(int16_t seat) const {
  if (aktCount != 0) return kNone;
  const int16_t p = PartnerOf(seat);
  if (p < 0 || !KnowsMate(seat, p) || p != ((seat + 3) & 3)) return kNone;
  for (int16_t g = 0; g < 4; ++g) {
    const int16_t c = TotsicherOfSuit(seat, g);
    if (c && OutOfSuit(seat, g) > 0 && CanHePlayThisCard(seat, c) == 1) return c;
  }
  return kNone;
}

// The partner game's discard in the end game while the partner holds the
// trick with a sure card but an opponent after the seat may trump it: the
// seat trumps first by the trick's Augen.
int16_t SchaffCalcBestCard::AbwerfenEndGameByAugen(int16_t seat) const {
  const int16_t A = TrickAugen();
  int16_t c = kNone;
  if (A <= 9) return PlayAbwUnimportantCard(seat);
  if (A <= 16) {
    if (!(c = PlayMiddleTrumpsInTrick(seat))) c = PlaySichereTrumps(seat);
  } else if (!(c = PlaySichereTrumps(seat))) {
    c = PlayMiddleTrumpsInTrick(seat);
  }
  if (!c) c = PlayAbwSinnvollHighCardKno(seat);
  return c;
}

// A middle trump (neither the seat's lowest nor its highest) worth less
// than 10 that takes the trick.
int16_t SchaffCalcBestCard::PlayMiddleTrumpsInTrick(int16_t seat) const {
  const int16_t c = PlayMiddleTrumps(seat);
  return c && aktCount > 0 && SchBeats(c, TrickHigh(), trumpfInfo) ? c : kNone;
}

int16_t SchaffCalcBestCard::SureTrumpsAgainst(int16_t seat, int16_t o) const {
  const bool ours = o == seat || KnowsMate(seat, o);
  int16_t n = 0;
  for (int i = 0; i < handCount[o]; ++i) {
    const int16_t x = hand[o][i];
    if (!IsTrumpCard(x)) continue;
    bool sure = true;
    for (int16_t p = 0; p < 4 && sure; ++p) {
      if ((p == seat || KnowsMate(seat, p)) == ours) continue;
      for (int j = 0; j < handCount[p]; ++j)
        if (IsTrumpCard(hand[p][j]) && SchBeats(hand[p][j], x, trumpfInfo)) sure = false;
    }
    if (sure) ++n;
  }
  return n;
}
