// SchaffCalcBestCard: what one seat sees of the table, and the card choice
// made from that alone. The seat knows its own cards, every card played, the
// suits a seat has shown it no longer holds, the declaration and the called
// ace's rules. The other hands are dealt afresh from the unseen cards many
// times over, in agreement with all of that, and the card most of these
// deals lead to is played; the reason of that card goes with it.
#include <algorithm>
#include <cstring>

#include "schafkopf/SchaffCalcBestCard.h"
#include "schafkopf/SchaffCoreSeat.h"

namespace sch_view {
// The player's own generator: started from what the seat sees, so that the
// same view always gives the same choice and the table's generator never
// moves.
struct ViewRandom {
  uint32_t state;
  uint32_t Next() {
    state = state * 214013u + 2531011u;
    return (state >> 16) & 0x7FFF;
  }
  int Below(int n) { return n <= 1 ? 0 : static_cast<int>(Next() % static_cast<uint32_t>(n)); }
};

// Cards of the view's deal: where each unseen card may go.
struct DealProblem {
  int16_t cards[32];
  int16_t nCards = 0;
  uint8_t allowed[32] = {};  // bit s: seat s may hold cards[i]
  int16_t slotSeat[32];
  int16_t nSlots = 0;
  int16_t slotCard[32];
  bool visited[32];

  bool Augment(int16_t i, const int16_t* order) {
    for (int16_t k = 0; k < nSlots; ++k) {
      const int16_t j = order[k];
      if (visited[j] || !(allowed[i] & (1u << slotSeat[j]))) continue;
      visited[j] = true;
      if (slotCard[j] < 0 || Augment(slotCard[j], order)) {
        slotCard[j] = i;
        return true;
      }
    }
    return false;
  }
  // A complete deal of the cards to the slots; false when none exists.
  bool Solve(ViewRandom& rnd) {
    int16_t order[32];
    for (int16_t j = 0; j < nSlots; ++j) {
      order[j] = j;
      slotCard[j] = -1;
    }
    for (int16_t j = nSlots - 1; j > 0; --j) std::swap(order[j], order[rnd.Below(j + 1)]);
    int16_t cardOrder[32];
    for (int16_t i = 0; i < nCards; ++i) cardOrder[i] = i;
    for (int16_t i = nCards - 1; i > 0; --i) std::swap(cardOrder[i], cardOrder[rnd.Below(i + 1)]);
    // Per seat the places of its slots in `order`, and the places still free.
    uint32_t seatPlaces[4] = {}, free = 0;
    for (int16_t m = 0; m < nSlots; ++m) {
      seatPlaces[slotSeat[order[m]] & 3] |= 1u << m;
      free |= 1u << m;
    }
    for (int16_t k = 0; k < nCards; ++k) {
      // The first free place (in `order`) of a seat that may hold the card;
      // else one made free along an augmenting path.
      const int16_t i = cardOrder[k];
      uint32_t fit = 0;
      for (int16_t o = 0; o < 4; ++o)
        if (allowed[i] & (1u << o)) fit |= seatPlaces[o];
      fit &= free;
      if (fit) {
        const int m = __builtin_ctz(fit);
        slotCard[order[m]] = i;
        free &= ~(1u << m);
        continue;
      }
      std::memset(visited, 0, sizeof visited);
      if (!Augment(i, order)) return false;
      free = 0;
      for (int16_t m = 0; m < nSlots; ++m)
        if (slotCard[order[m]] < 0) free |= 1u << m;
    }
    return true;
  }
};
}  // namespace sch_view

using sch_view::DealProblem;
using sch_view::ViewRandom;

// What a seat sees, made ready for dealing: where each unseen card may go and
// the rules a deal must keep.
struct SchaffCalcBestCard::ViewPlan {
  DealProblem p;
  uint32_t key = 0;
  bool cardGame = false, calledGame = false, callerShowedSuit = true;
  int16_t card1 = 0, card2 = 0, calledAce = 0;
  int16_t minTrumps = 0, declTrumpsPlayed = 0;
};

int16_t SchaffCalcBestCard::HolderOrPlayer(int16_t card) const {
  for (int16_t s = 0; s < 4; ++s)
    if (Holds(s, card)) return s;
  for (int16_t t = 0; t < stichNr && t < kMaxCards; ++t)
    for (int16_t s = 0; s < 4; ++s)
      if (tricks[t].cards[s] == card) return s;
  for (int16_t s = 0; s < 4; ++s)
    if (aktStich[s] == card) return s;
  return -1;
}

uint32_t SchaffCalcBestCard::SeatViewKey(int16_t seat) const {
  uint32_t h = 2166136261u;
  auto mix = [&](int32_t v) { h = (h ^ static_cast<uint32_t>(v)) * 16777619u; };
  mix(seat);
  for (int i = 0; i < handCount[seat]; ++i) mix(hand[seat][i]);
  for (int16_t t = 0; t < stichNr && t < kMaxCards; ++t) {
    mix(tricks[t].leader);
    for (int16_t s = 0; s < 4; ++s) mix(tricks[t].cards[s]);
  }
  mix(ausspieler);
  for (int16_t s = 0; s < 4; ++s) mix(aktStich[s]);
  mix(static_cast<int32_t>(trumpfInfo.spielart));
  mix(rufart.farbe);
  return h;
}

bool SchaffCalcBestCard::DealSeatView(int16_t seat, uint32_t draw, SchaffCalcBestCard& view) const {
  ViewPlan plan;
  return PlanSeatView(seat, plan) && DealFromPlan(seat, plan, draw, view);
}

bool SchaffCalcBestCard::PlanSeatView(int16_t seat, ViewPlan& plan) const {
  // What the seat knows of the parties before the deal.
  const bool cardGame = PartnerCardGame() && !partnerKnown;
  const int16_t card1 = W(sch_pref::kPartnerCard1), card2 = W(sch_pref::kPartnerCard2);
  // The seats the seat knows as declarer or partner (-1 unknown to it).
  int16_t knownDecl = declarer, knownPartner = partner;
  if (cardGame) {
    knownDecl = Holds(seat, card1) || IsPlayed(card1) ? HolderOrPlayer(card1) : -1;
    knownPartner = Holds(seat, card2) || IsPlayed(card2) ? HolderOrPlayer(card2) : -1;
  }
  const bool calledGame = SchMasked(trumpfInfo.spielart) == schRufspiel && rufart.farbe >= 0 &&
                          !(trumpfInfo.spielart & schAllPassBit);
  const int16_t calledAce = calledGame ? SchCard(rufart.farbe, kSchAss) : 0;
  const bool aceOpen = calledGame && !IsPlayed(calledAce) && !Holds(seat, calledAce);
  // The rules gave the game to the holder of the Eichel-Ober: the whole table
  // knows where that card is (rule set 0 always; everyone passed under the
  // forced Rufspiel).
  const bool eichelKnown = declarer >= 0 && declarer != seat && SchMasked(trumpfInfo.spielart) == schRufspiel &&
                           (eichelForced || W(sch_pref::kRuleSet) == 0);
  const int16_t eichelOber = SchCard(3, kSchOber);
  // The caller could only call a suit of which it held a card (unless any
  // suit may be called or a blank suit was allowed): it started with at
  // least one card of the called suit.
  const bool callerHeldSuit = calledGame && declarer >= 0 && declarer != seat && !W(sch_pref::kCallAnySuit) &&
                              !W(sch_pref::kCallBlank);

  DealProblem p;
  bool unseen[33] = {};
  for (int16_t s = 0; s < 4; ++s)
    if (s != seat)
      for (int i = 0; i < handCount[s]; ++i) {
        p.slotSeat[p.nSlots++] = s;
        if (hand[s][i] > 0 && hand[s][i] <= 32) unseen[hand[s][i]] = true;
      }
  bool voidIn[4][5] = {};
  for (int16_t o = 0; o < 4; ++o)
    if (o != seat)
      for (int16_t e = 0; e < 5; ++e) voidIn[o][e] = ShownVoid(o, e);
  // The unseen cards (the cards in the other hands: every card neither held
  // by the seat nor played) in the order of their codes.
  for (int16_t c = 1; c <= 32; ++c) {
    if (unseen[c]) {
      p.cards[p.nCards] = c;
      uint8_t mask = 0;
      for (int16_t o = 0; o < 4; ++o) {
        if (o == seat || voidIn[o][Eff(c)]) continue;
        if (aceOpen && c == calledAce) {
          // The caller holds the ace it called only where any suit may be
          // called; a partner the table knows holds it.
          if (o == declarer && !W(sch_pref::kCallAnySuit)) continue;
          if (partnerKnown && partner >= 0 && o != partner) continue;
        }
        if (eichelKnown && c == eichelOber && o != declarer) continue;
        if (cardGame) {
          if (c == card1 && knownDecl >= 0 && o != knownDecl) continue;
          if (c == card2 && knownPartner >= 0 && o != knownPartner) continue;
          if (c == card2 && knownDecl >= 0 && o == knownDecl) continue;
          if (c == card1 && knownPartner >= 0 && o == knownPartner) continue;
        }
        mask = static_cast<uint8_t>(mask | (1u << o));
      }
      p.allowed[p.nCards++] = mask;
    }
  }
  if (p.nCards != p.nSlots) return false;
  // What the declaration tells: a declarer known to the seat started with
  // at least the trumps its game asks for (none for a game it had to play).
  int16_t minTrumps = 0;
  if (declarer >= 0 && declarer != seat && !cardGame && !ShortDeck() && !eichelKnown &&
      !(trumpfInfo.spielart & (schAllPassBit | schPflichtBit)) && hochzeitStich == 0) {
    switch (SchMasked(trumpfInfo.spielart)) {
      case schRufspiel: minTrumps = 4; break;
      case schFarbsolo: minTrumps = 5; break;
      case schReinesFarbsolo: minTrumps = 4; break;
      case schWenz:
      case schGeier: minTrumps = 2; break;
      default: break;
    }
  }
  int16_t declTrumpsPlayed = 0;
  if (minTrumps > 0) {
    for (int16_t t = 0; t < stichNr && t < kMaxCards; ++t)
      if (IsTrumpCard(tricks[t].cards[declarer])) ++declTrumpsPlayed;
    if (aktStich[declarer] != 0 && IsTrumpCard(aktStich[declarer])) ++declTrumpsPlayed;
  }
  // Cards of the called suit the caller has played (none needed in the deal
  // once there is one).
  bool callerShowedSuit = !callerHeldSuit;
  if (callerHeldSuit) {
    for (int16_t t = 0; t < stichNr && t < kMaxCards; ++t)
      if (Eff(tricks[t].cards[declarer]) == rufart.farbe) callerShowedSuit = true;
    if (aktStich[declarer] != 0 && Eff(aktStich[declarer]) == rufart.farbe) callerShowedSuit = true;
  }
  plan.p = p;
  plan.key = SeatViewKey(seat);
  plan.cardGame = cardGame;
  plan.calledGame = calledGame;
  plan.callerShowedSuit = callerShowedSuit;
  plan.card1 = card1;
  plan.card2 = card2;
  plan.calledAce = calledAce;
  plan.minTrumps = minTrumps;
  plan.declTrumpsPlayed = declTrumpsPlayed;
  return true;
}

bool SchaffCalcBestCard::DealFromPlan(int16_t seat, const ViewPlan& plan, uint32_t draw,
                                      SchaffCalcBestCard& view) const {
  DealProblem p = plan.p;
  const bool cardGame = plan.cardGame, calledGame = plan.calledGame, callerShowedSuit = plan.callerShowedSuit;
  const int16_t card1 = plan.card1,
                card2 = plan.card2, calledAce = plan.calledAce, minTrumps = plan.minTrumps,
                declTrumpsPlayed = plan.declTrumpsPlayed;
  ViewRandom rnd{plan.key ^ (draw * 2654435761u)};
  bool ok = false, kept = false;
  int16_t keptSlot[32];
  for (int attempt = 0; attempt < 12 && !ok; ++attempt) {
    if (!p.Solve(rnd)) break;
    kept = true;
    std::memcpy(keptSlot, p.slotCard, sizeof keptSlot);
    int16_t declTrumps = declTrumpsPlayed;
    bool callerSuit = callerShowedSuit;
    for (int16_t j = 0; j < p.nSlots; ++j) {
      if (p.slotSeat[j] != declarer) continue;
      const int16_t c = p.cards[p.slotCard[j]];
      if (IsTrumpCard(c)) ++declTrumps;
      if (Eff(c) == rufart.farbe) callerSuit = true;
    }
    ok = declTrumps >= minTrumps && callerSuit;
  }
  if (!ok && kept) {
    // No deal gave the declarer its trumps (or the caller its card of the
    // called suit): the last that kept the rules.
    std::memcpy(p.slotCard, keptSlot, sizeof keptSlot);
    ok = true;
  }
  if (!ok) {
    // Only what cannot be otherwise stays: the counts of the hands.
    for (int16_t i = 0; i < p.nCards; ++i) p.allowed[i] = static_cast<uint8_t>(0xF & ~(1u << seat));
    if (!p.Solve(rnd)) return false;
  }
  view = *this;
  for (int16_t s = 0; s < 4; ++s) {
    if (s == seat) continue;
    view.handCount[s] = 0;
    std::memset(view.hand[s], 0, sizeof view.hand[s]);
  }
  for (int16_t j = 0; j < p.nSlots; ++j) {
    const int16_t s = p.slotSeat[j];
    view.hand[s][view.handCount[s]++] = p.cards[p.slotCard[j]];
  }
  if (view.frozen_.on) view.FreezeHands();
  for (int16_t s = 0; s < 4; ++s)
    if (s != seat) std::sort(view.hand[s], view.hand[s] + view.handCount[s]);
  // The parties as this deal has them.
  // One seat holding both partner cards, or the ace it called, plays alone.
  if (cardGame) {
    view.declarer = view.HolderOrPlayer(card1);
    view.partner = view.HolderOrPlayer(card2);
    if (view.partner == view.declarer) view.partner = -1;
  } else if (calledGame && !partnerKnown) {
    view.partner = view.HolderOrPlayer(calledAce);
    if (view.partner == view.declarer) view.partner = -1;
  }
  int k = 0;
  view.gegner[0] = view.gegner[1] = view.gegner[2] = -1;
  if (view.declarer >= 0)
    for (int16_t s = 0; s < 4; ++s)
      if (s != view.declarer && s != view.partner && k < 3) view.gegner[k++] = s;
  // Nothing of the other seats' game choice goes with the view.
  for (int16_t s = 0; s < 4; ++s) {
    if (s == seat) continue;
    std::memset(view.rating[s], 0, sizeof view.rating[s]);
    view.seatRating[s] = 0;
    view.seatCall[s] = {-1, 0, -1};
  }
  // The Laufende are known only at the end; play does not ask for them.
  view.laufende = 0;
  return true;
}

int16_t SchaffCalcBestCard::ChooseCard(int16_t seat) {
  int16_t legal[kMaxCards];
  int n = 0;
  for (int i = 0; i < handCount[seat]; ++i)
    if (CanHePlayThisCard(seat, hand[seat][i]) == 1) legal[n++] = hand[seat][i];
  int16_t card = 0, reason = 0;
  if (n == 1) {
    card = legal[0];
  } else if (n > 1) {
    // The card most of the deals lead to; on a tie the earlier one. The
    // core's view of the seat is built once for all deals.
    CoreSlot slot;
    slot.table = this;
    slot.seat = seat;
    coreSlot_ = &slot;
    int16_t votes[33] = {}, why[33] = {}, first[33] = {};
    // Cards that are all alike (one suit, the same Augen, no card the seat
    // has not seen between them) end the same way: one deal chooses.
    const int16_t draws = LegalCardsAlike(seat, legal, n) ? int16_t(1) : ViewDraws(seat);
    Freeze(true);
    ViewPlan plan;
    const bool planned = PlanSeatView(seat, plan);
    SchaffCalcBestCard view;
    // A deal that came up before leads to the card it led to then.
    struct Seen {
      uint32_t hands[4];
      int16_t card, why;
    } seen[kViewDraws];
    int16_t nSeen = 0;
    for (int16_t d = 0; planned && d < draws; ++d) {
      if (!DealFromPlan(seat, plan, static_cast<uint32_t>(d), view)) break;
      uint32_t hands[4] = {};
      for (int16_t s = 0; s < 4; ++s)
        for (int i = 0; i < view.handCount[s]; ++i)
          if (view.hand[s][i] >= 1 && view.hand[s][i] <= 32) hands[s] |= 1u << (view.hand[s][i] - 1);
      int16_t c = -1, cWhy = 0;
      for (int16_t k = 0; k < nSeen && c < 0; ++k)
        if (std::memcmp(seen[k].hands, hands, sizeof hands) == 0) {
          c = seen[k].card;
          cWhy = seen[k].why;
        }
      if (c < 0) {
        view.why_ = view.whyCard_ = 0;
        c = view.ChooseCardInView(seat);
        cWhy = view.whyCard_ == c ? view.why_ : 0;
        if (nSeen < kViewDraws) {
          std::memcpy(seen[nSeen].hands, hands, sizeof hands);
          seen[nSeen].card = c;
          seen[nSeen++].why = cWhy;
        }
      }
      if (c <= 0 || c > 32) continue;
      if (votes[c]++ == 0) {
        first[c] = static_cast<int16_t>(d + 1);
        why[c] = cWhy;
      }
      // Done once the deals still to come can no longer change the card:
      // no other card can pass the leader, nor draw level with it when it
      // would win the tie (a card not chosen yet would come later).
      const int16_t rest = static_cast<int16_t>(draws - d - 1);
      int16_t lead = 0;
      for (int16_t x = 1; x <= 32; ++x)
        if (votes[x] > 0 && (!lead || votes[x] > votes[lead] || (votes[x] == votes[lead] && first[x] < first[lead])))
          lead = x;
      bool settled = true;
      for (int16_t x = 1; x <= 32 && settled; ++x) {
        if (x == lead) continue;
        const int16_t most = static_cast<int16_t>(votes[x] + rest);
        if (most > votes[lead] || (most == votes[lead] && votes[x] > 0 && first[x] < first[lead])) settled = false;
      }
      if (settled) break;
    }
    coreSlot_ = nullptr;
    Freeze(false);
    for (int16_t c = 1; c <= 32; ++c)
      if (votes[c] > 0 && (!card || votes[c] > votes[card] || (votes[c] == votes[card] && first[c] < first[card])))
        card = c;
    if (card) reason = why[card];
    if (!card) card = legal[0];
  }
  if (card && !reason) reason = ReasonOfCard(seat, card);
  if (seat >= 0 && seat < 4) {
    pendingCard[seat] = card;
    pendingReason[seat] = reason;
  }
  return card;
}

bool SchaffCalcBestCard::LegalCardsAlike(int16_t seat, const int16_t* legal, int n) const {
  if (n < 2) return true;
  const int16_t g = Eff(legal[0]), augen = SchAugen(legal[0]);
  const bool cardGame = PartnerCardGame();
  for (int i = 0; i < n; ++i) {
    const int16_t c = legal[i];
    if (Eff(c) != g || SchAugen(c) != augen) return false;
    // A partner card tells the table the party; it is like no other card.
    if (cardGame && (c == W(sch_pref::kPartnerCard1) || c == W(sch_pref::kPartnerCard2))) return false;
    if (IsThisSonderpkt(c)) return false;
  }
  // Between the lowest and the highest legal card only cards that are played
  // or the seat's own.
  int16_t lo = legal[0], hi = legal[0];
  for (int i = 1; i < n; ++i) {
    if (SchBeats(legal[i], hi, trumpfInfo)) hi = legal[i];
    if (SchBeats(lo, legal[i], trumpfInfo)) lo = legal[i];
  }
  for (int16_t x = 1; x <= 32; ++x)
    if (DealtCard(x) && Eff(x) == g && SchBeats(x, lo, trumpfInfo) && SchBeats(hi, x, trumpfInfo) && !IsPlayed(x) &&
        !Holds(seat, x))
      return false;
  return true;
}

int16_t SchaffCalcBestCard::ViewDraws(int16_t seat) const {
  // Fewer deals once few cards are unseen.
  int16_t unseen = 0;
  for (int16_t s = 0; s < 4; ++s)
    if (s != seat) unseen = static_cast<int16_t>(unseen + handCount[s]);
  return unseen <= 3 ? 3 : unseen <= 9 ? 7 : kViewDraws;
}

int16_t SchaffCalcBestCard::ReasonOfCard(int16_t seat, int16_t card) const {
  // Higher cards of the card's suit that the seat has not seen.
  auto unseenHigher = [&](int16_t c) {
    int16_t k = 0;
    for (int16_t x = 1; x <= 32; ++x)
      if (x != c && DealtCard(x) && !IsPlayed(x) && !Holds(seat, x) && Eff(x) == Eff(c) &&
          SchBeats(x, c, trumpfInfo))
        ++k;
    return k;
  };
  int16_t mine[kMaxCards];
  const int16_t g = Group(seat, Eff(card), mine);
  const bool lowest = g > 0 && mine[0] == card, highest = g > 0 && mine[g - 1] == card;
  if (aktCount == 0) {
    if (unseenHigher(card) == 0 && (IsTrumpCard(card) || OutOfSuit(seat, Eff(card)) > 0)) return kWhySure;
    if (IsTrumpCard(card)) return highest ? kWhyHighest : lowest ? kWhyGiveLead : kWhyMiddleTrump;
    if (SchRank(card) == kSchAss) return kWhyAss;
    if (SchRank(card) == kSch10) return kWhyTen;
    return lowest ? kWhyLowest : kWhyThisValue;
  }
  int16_t win = ausspieler;
  for (int16_t k = 1; k < aktCount; ++k) {
    const int16_t s = static_cast<int16_t>((ausspieler + k) & 3);
    if (SchBeats(aktStich[s], aktStich[win], trumpfInfo)) win = s;
  }
  const bool follows = Eff(card) == Eff(aktStich[ausspieler]);
  if (rufart.farbe >= 0 && card == SchCard(rufart.farbe, kSchAss) && follows) return kWhyCalledAce;
  if (SchBeats(card, aktStich[win], trumpfInfo))
    return unseenHigher(card) == 0 || aktCount == 3 ? kWhyTakeSure : kWhyTake;
  if (KnowsMate(seat, win) && SchAugen(card) >= 10) return kWhySchmieren;
  int16_t cheapest = card;
  for (int i = 0; i < handCount[seat]; ++i)
    if (CanHePlayThisCard(seat, hand[seat][i]) == 1 && SchAugen(hand[seat][i]) < SchAugen(cheapest))
      cheapest = hand[seat][i];
  if (SchAugen(cheapest) == SchAugen(card)) return follows ? kWhyLowest : kWhyDiscardLowest;
  return kWhyThisValue;
}

int16_t SchaffCalcBestCard::Because(int16_t card, int16_t code) const {
  if (card > 0) {
    why_ = code;
    whyCard_ = card;
  }
  return card;
}

int16_t SchaffCalcBestCard::PlayReason(int16_t seat, int16_t trick) const {
  if (seat < 0 || seat > 3 || trick < 0 || trick >= kMaxCards) return 0;
  return playReason[seat][trick];
}
