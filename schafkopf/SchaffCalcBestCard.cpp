// SchaffCalcBestCard: set-up, game choice, calling an ace, legality, card
// choice.
#include "schafkopf/SchaffCalcBestCard.h"

#include <algorithm>
#include <cstring>

namespace {
// Insertion sort for the few cards of a hand.
template <typename Less>
void SortSmall(int16_t* a, int n, Less less) {
  // A card moves left only past one that less puts strictly after it, so equal elements keep their
  // order.
  for (int i = 1; i < n; ++i) {
    int16_t x = a[i];
    int j = i;
    for (; j > 0 && less(x, a[j - 1]); --j) a[j] = a[j - 1];
    a[j] = x;
  }
}

}  // namespace

// Reads a 16-bit field of the preference block by its byte offset; memcpy keeps the access valid
// for any alignment. Without a block every field reads as 0, so options tested for non-zero are
// off.
int16_t SchaffCalcBestCard::W(int offset) const {
  if (!pref_) return 0;
  int16_t v;
  std::memcpy(&v, reinterpret_cast<const char*>(pref_) + offset, 2);
  return v;
}

int32_t SchaffCalcBestCard::L(int offset) const {
  if (!pref_) return 0;
  int32_t v;
  std::memcpy(&v, reinterpret_cast<const char*>(pref_) + offset, 4);
  return v;
}

// stockCount is cleared here and not in InitForNewGame, so the Stock carries over from one game to
// the next.
void SchaffCalcBestCard::InitToolbox(SchafkopfPref* pref) {
  pref_ = pref;
  stockCount = 0;
  for (RufartTyp& c : seatCall) c = {-1, 0, -1};
  InitForNewGame(nullptr, 0);
}

// hands has 12 slots per seat, 0 marking an empty one. The cards are packed to the front of hand,
// so handCount bounds the loops over a hand. With null all four hands stay empty. The game word
// stays 0 until StartGame sets the real game.
void SchaffCalcBestCard::InitForNewGame(const DopKarten* hands, int16_t leader) {
  allPassRule = W(sch_pref::kAllPassRule);
  trumpfInfo = {RufTrumpf(), 0};
  declarer = partner = -1;
  gegner[0] = gegner[1] = gegner[2] = -1;
  rufart = {-1, 0, -1};
  laufende = 0;
  std::memset(hand, 0, sizeof hand);
  for (int16_t s = 0; s < 4; ++s) {
    seatGame[s] = {0, 0};
    seatCall[s] = {-1, 0, -1};
    seatRating[s] = 0;
    handCount[s] = 0;
    augen[s] = tookTrick[s] = 0;
    aktStich[s] = 0;
    ansage[s] = -1;
    if (hands)
      for (int i = 0; i < 12; ++i)
        if (hands[12 * s + i] != 0 && handCount[s] < kMaxCards) hand[s][handCount[s]++] = hands[12 * s + i];
  }
  std::memset(tricks, 0, sizeof tricks);
  stichNr = 0;
  ausspieler = leader;
  aktCount = 0;
  partnerKnown = 0;
  eichelForced = 0;
  calledSuitLed = 0;
  std::memset(&sonder, 0, sizeof sonder);
  std::memset(playReason, 0, sizeof playReason);
  std::memset(pendingCard, 0, sizeof pendingCard);
  std::memset(pendingReason, 0, sizeof pendingReason);
}

// Works out the effective suit of all 32 cards at once and notes the trump suit and game word it
// was done for. The table is valid for that pair only: a Hochzeit that becomes a Rufspiel or
// Farbsolo in mid-game changes the word.
void SchaffCalcBestCard::FillEff() const {
  for (int16_t k = 1; k <= 32; ++k) effTab_[k] = SchEffSuit(k, trumpfInfo);
  effKeyFarbe_ = trumpfInfo.trumpfFarbe;
  effKeyWord_ = trumpfInfo.spielart;
}

bool SchaffCalcBestCard::Holds(int16_t seat, int16_t card) const {
  // While frozen_ is on, hands are bit masks with card c at bit c - 1, so the Eichel Ass, card 32,
  // is bit 31. Otherwise the packed hand is searched.
  if (frozen_.on && seat >= 0 && seat < 4) return card >= 1 && card <= 32 && (frozen_.hands[seat] >> (card - 1) & 1u);
  for (int i = 0; i < handCount[seat]; ++i)
    if (hand[seat][i] == card) return true;
  return false;
}

// effSuit is the suit in the current game, 4 for trumps, so a trump is not counted under the suit
// printed on it.
int16_t SchaffCalcBestCard::CountSuit(int16_t seat, int16_t effSuit) const {
  int16_t n = 0;
  for (int i = 0; i < handCount[seat]; ++i)
    if (Eff(hand[seat][i]) == effSuit) ++n;
  return n;
}

// ---------------------------------------------------------------------------
// Game choice

bool SchaffCalcBestCard::CheckSieSpiel(int16_t seat) const {
  // The deck has just four Ober and four Unter, so a count of eight means the seat holds them all.
  int n = 0;
  for (int i = 0; i < handCount[seat]; ++i) {
    int16_t r = SchRank(hand[seat][i]);
    if (r == kSchOber || r == kSchUnter) ++n;
  }
  return n == 8;
}

// Estimates tricks as a sum: the unbroken run of top trumps counts in full, the other trumps by a
// share that grows with the seat's trump majority, and side suits add for Ass, 10 and Koenig. It
// reads the seat's present hand, so it is meant for a hand before play.
double SchaffCalcBestCard::EstTricks(int16_t seat, const DopTrumpfInfo& game) const {
  // Trumps held, from the highest trump of the game down.
  int16_t order[32];
  int16_t nt = 0;
  for (int16_t c = 1; c <= 32; ++c)
    if (SchIsTrump(c, game)) order[nt++] = c;
  SortSmall(order, nt, [&](int16_t a, int16_t b) { return SchTrumpOrder(a, game) > SchTrumpOrder(b, game); });
  int16_t held = 0, run = 0;
  bool inRun = true;
  for (int16_t i = 0; i < nt; ++i) {
    bool h = Holds(seat, order[i]);
    // The short deck is dealt without 7 and 8, so these ranks are passed over and do not break the
    // run of top trumps.
    if (ShortDeck() && SchRank(order[i]) >= kSch7 && SchRank(order[i]) <= kSch8) continue;
    if (h) {
      ++held;
      if (inRun) ++run;
    } else {
      inRun = false;
    }
  }
  const int16_t cards = CardsPerHand();
  // The opponents' trumps fall with the declarer's when he holds most.
  const int16_t outside = static_cast<int16_t>(nt - held - (ShortDeck() ? 2 : 0));
  double est = run;
  int16_t rest = static_cast<int16_t>(held - run);
  // Example with 14 trumps in the game: a seat with five trumps, two of them the highest, has run
  // 2, rest 3 and outside 9. Five is below 9 but doubled it is not, so the rest counts 3 x 0.5 and
  // the estimate is 3.5 before side suits.
  if (rest > 0) est += rest * (held >= outside ? 0.75 : held * 2 >= outside ? 0.5 : 0.3);
  for (int16_t s = 0; s < 4; ++s) {
    bool ass = false, zehn = false, koenig = false;
    int16_t n = 0;
    for (int i = 0; i < handCount[seat]; ++i) {
      int16_t c = hand[seat][i];
      if (SchIsTrump(c, game) || SchSuit(c) != s) continue;
      ++n;
      if (SchRank(c) == kSchAss) ass = true;
      if (SchRank(c) == kSch10) zehn = true;
      if (SchRank(c) == kSchKoenig && !SchIsTrump(c, game)) koenig = true;
    }
    if (ass) est += 1.0;
    if (ass && zehn) est += held >= cards / 2 ? 0.8 : 0.5;
    // The Koenig counts only behind Ass and 10 and only with at most eight trumps in the game;
    // with more, a third round of the suit is likely to be trumped.
    if (ass && zehn && koenig && nt <= 8) est += 0.5;
  }
  return est;
}

int16_t SchaffCalcBestCard::CheckBetteln(int16_t seat) const {
  // Each suit gets a danger score by its length and its lowest cards, in
  // the Betteln order 7, 8, 9, 10, Unter, Ober, Koenig, Ass (1 to 8).
  const DopTrumpfInfo game = {0, schBetteln};
  const bool ignoreClass3 = Level(seat) <= 2;
  int weight = 0;
  bool class1 = false;
  for (int16_t s = 0; s < 4; ++s) {
    int16_t ord[8];
    int n = 0;
    for (int i = 0; i < handCount[seat]; ++i)
      if (SchSuit(hand[seat][i]) == s) ord[n++] = SchSideOrder(hand[seat][i], game);
    SortSmall(ord, n, [](int16_t a, int16_t b) { return a < b; });
    // The score packs two numbers: score / 4 is a weight summed over the suits, score % 4 a class.
    // So 5 is weight 1 class 1, 6 weight 1 class 2, 7 weight 1 class 3, 9 weight 2 class 1 and 11
    // weight 2 class 3. A 0 adds nothing, and 12 rules Betteln out at once.
    int score = 0;
    switch (n) {
      case 0:
      case 8:
        break;
      case 1:
        score = ord[0] == 1 ? 0 : ord[0] == 2 ? 7 : ord[0] == 3 ? 6 : ord[0] == 4 ? 5 : 12;
        break;
      case 2:
        if (ord[1] == 7 || ord[1] == 4 || ord[1] == 8)
          score = 12;
        else
          score = ord[0] == 1 ? 0 : ord[0] > 3 ? 9 : 11;
        break;
      case 3:
      case 4: {
        if (ord[0] != 1) {
          score = 12;
          break;
        }
        // With the 7 as lowest card the second and third decide. 7, 8, 9 (1, 2, 3) scores 0; 7, 8,
        // 10 (1, 2, 4) scores 6 in a suit of three, but 5 when a fourth card follows, which moves
        // it to class 1.
        const bool third10orAss = ord[2] == 4 || ord[2] == 8;
        const bool secondHigh = ord[1] > 3;
        if (n == 3)
          score = third10orAss ? (secondHigh ? 9 : 6) : (secondHigh ? 11 : 0);
        else
          score = third10orAss ? (secondHigh ? 9 : 5) : (secondHigh ? 11 : 0);
        break;
      }
      case 5:
        score = ord[0] == 1 && ord[1] <= 5 ? 0 : 12;
        break;
      case 6:
        score = ord[0] == 1 && ord[1] <= 3 ? 0 : 12;
        break;
      default:
        score = ord[0] == 1 ? 0 : 12;
        break;
    }
    if (score == 12) return 0;
    // Seats up to level 2 skip class 3 suits altogether, so they rate the same hand as less
    // dangerous than stronger seats do.
    if (score == 0 || (ignoreClass3 && score % 4 == 3)) continue;
    weight += score / 4;
    if (score % 4 == 1) class1 = true;
  }
  // Example: a lone 8 (score 7) and a lone 9 (score 6), the other suits scoring 0. At level 3 the
  // weight is 2 without class 1, giving kSchRate32. At level 2 the 8 is skipped, the weight is 1
  // and the result is kSchRate16. A return of 0 means no Betteln.
  switch (weight) {
    case 0:
      return kSchRate8;
    case 1:
      return class1 ? kSchRate24 : kSchRate16;
    case 2:
      return class1 ? 0 : (Level(seat) >= 3 ? kSchRate32 : kSchRate24);
    case 3:
      return class1 ? 0 : kSchRate32;
    default:
      return 0;
  }
}

// Sets suits[s] to 1 for each suit the seat may call. Normally that takes a side card of the suit
// in hand without its Ass; kCallAnySuit opens every suit but trump, even one whose Ass the seat
// holds. blank may be null.
bool SchaffCalcBestCard::CanIRufen(int16_t seat, int16_t suits[4], bool* blank) const {
  const DopTrumpfInfo game = {RufTrumpf(), schRufspiel};
  bool any = false;
  if (blank) *blank = false;
  for (int16_t s = 0; s < 4; ++s) {
    suits[s] = 0;
    if (s == RufTrumpf()) continue;
    if (W(sch_pref::kCallAnySuit)) {
      suits[s] = 1;
      any = true;
      continue;
    }
    bool ass = Holds(seat, SchCard(s, kSchAss));
    int16_t n = 0;
    for (int i = 0; i < handCount[seat]; ++i)
      if (SchEffSuit(hand[seat][i], game) == s) ++n;
    if (!ass && n > 0) {
      suits[s] = 1;
      any = true;
    }
  }
  // Reached only when no suit qualified, so a suit without its Ass here is one the seat has no
  // side card of at all. That is why blank can be set for the whole call.
  if (!any && W(sch_pref::kCallBlank)) {
    for (int16_t s = 0; s < 4; ++s)
      if (s != RufTrumpf() && !Holds(seat, SchCard(s, kSchAss))) {
        suits[s] = 1;
        any = true;
      }
    if (blank) *blank = any;
  }
  return any;
}

// Picks the callable suit with the fewest side cards and fills call, which may be null when only
// the answer matters. False means that no suit can be called.
bool SchaffCalcBestCard::GetCalcRufart(int16_t seat, RufartTyp* call) const {
  int16_t suits[4];
  bool blank = false;
  if (!CanIRufen(seat, suits, &blank)) return false;
  const DopTrumpfInfo game = {RufTrumpf(), schRufspiel};
  int16_t best = -1, bestN = 99, bestWorth = -1;
  for (int16_t s = 0; s < 4; ++s) {
    if (!suits[s]) continue;
    int16_t n = 0, worth = 0;
    for (int i = 0; i < handCount[seat]; ++i)
      if (SchEffSuit(hand[seat][i], game) == s) {
        ++n;
        worth = std::max(worth, SchAugen(hand[seat][i]));
      }
    // On equal length the lower suit number stays, except that an expert takes the suit whose
    // richest card has more Augen.
    bool better = n < bestN || (IamMindExpert(seat) && n == bestN && worth > bestWorth);
    if (better) {
      best = s;
      bestN = n;
      bestWorth = worth;
    }
  }
  if (best < 0) return false;
  // A single low card: experts call a suit of two with its 10 instead.
  int16_t callable = 0;
  for (int16_t s = 0; s < 4; ++s) callable = static_cast<int16_t>(callable + (suits[s] ? 1 : 0));
  const int16_t level = Level(seat);
  // Example: an expert of level 2 with a lone 9 in Gras and 10 and 7 in Eichel calls Eichel
  // instead of the shorter Gras. At level 3 this happens only with at most two callable suits. The
  // search runs from Eichel down and takes the first suit that fits.
  if (IamMindExpert(seat) && bestN == 1 && bestWorth < 10 && (level <= 2 || (level == 3 && callable <= 2))) {
    for (int16_t s = 3; s >= 0; --s) {
      if (!suits[s]) continue;
      int16_t n = 0;
      bool zehn = false;
      for (int i = 0; i < handCount[seat]; ++i)
        if (SchEffSuit(hand[seat][i], game) == s) {
          ++n;
          if (SchRank(hand[seat][i]) == kSch10) zehn = true;
        }
      if (n == 2 && zehn) {
        best = s;
        break;
      }
    }
  }
  // The second field is 0 only when the caller holds the called Ass himself, which CanIRufen lets
  // through just under kCallAnySuit.
  if (call) *call = {best, static_cast<int16_t>(!Holds(seat, SchCard(best, kSchAss))), 8};
  return true;
}

// ---------------------------------------------------------------------------
// Play

bool SchaffCalcBestCard::HeldAtDeal(int16_t seat, int16_t card) const {
  // Rebuilds the dealt hand from the cards still held, the card on the table and those in finished
  // tricks, so that Laufende can also be counted after play has begun, as EndStich does when a
  // Hochzeit finds its partner.
  if (Holds(seat, card) || (aktCount > 0 && aktStich[seat] == card)) return true;
  for (int16_t k = 0; k < stichNr && k < kMaxCards; ++k)
    if (tricks[k].cards[seat] == card) return true;
  return false;
}

// Walks the trumps from the highest down. A positive result is the unbroken run the party holds
// from the top, a negative one the number of top trumps it lacks. Holding the first, second and
// fourth gives 2; lacking the first three but holding the fourth gives -3. With mate -1 the seat
// counts alone.
int16_t SchaffCalcBestCard::CalcLaufendeTr(int16_t seat, int16_t mate) const {
  int16_t order[32];
  int16_t nt = 0;
  for (int16_t c = 1; c <= 32; ++c)
    if (IsTrumpCard(c)) order[nt++] = c;
  SortSmall(order, nt,
            [&](int16_t a, int16_t b) { return SchTrumpOrder(a, trumpfInfo) > SchTrumpOrder(b, trumpfInfo); });
  auto party = [&](int16_t c) { return HeldAtDeal(seat, c) || (mate >= 0 && mate != seat && HeldAtDeal(mate, c)); };
  int16_t n = 0;
  while (n < nt && party(order[n])) ++n;
  if (n > 0) return n;
  while (n < nt && !party(order[n])) ++n;
  return static_cast<int16_t>(-n);
}

void SchaffCalcBestCard::StartGame(const DopTrumpfInfo& game, int16_t decl, const RufartTyp& call,
                                   int16_t fixedPartner, int16_t leader, bool forced) {
  trumpfInfo = game;
  eichelForced = forced && decl >= 0 ? 1 : 0;
  declarer = decl;
  rufart = call;
  partner = fixedPartner;
  // With no partner given by the rules, the holder of the called Ass is looked up in the hands, so
  // they must be dealt before. If the declarer holds that Ass himself, partner stays -1 and all
  // three other seats become gegner.
  if (partner < 0 && call.farbe >= 0) {
    int16_t ace = SchCard(call.farbe, kSchAss);
    for (int16_t s = 0; s < 4; ++s)
      if (s != decl && Holds(s, ace)) partner = s;
  }
  int k = 0;
  gegner[0] = gegner[1] = gegner[2] = -1;
  if (decl >= 0)
    for (int16_t s = 0; s < 4; ++s)
      if (s != decl && s != partner) gegner[k++] = s;
  // The Laufende of the declaring party: with the called ace's holder or
  // the partner the rules give (the other partner card, the seat opposite).
  laufende = decl >= 0 ? CalcLaufendeTr(decl, partner) : 0;
  ausspieler = leader;
  aktCount = 0;
  // The partner game of the partner cards stays open until the partner
  // shows its card.
  partnerKnown = call.farbe < 0 && !PartnerCardGame() ? 1 : 0;
  hochzeitStich = 0;
}

// Answers 1 for a playable card, 0 when the card is not held or does not follow suit, and 2 to 5
// for a breach of a called-ace rule. Callers must compare with 1, since the other non-zero codes
// are refusals too.
int16_t SchaffCalcBestCard::CanHePlayThisCard(int16_t seat, int16_t card) const {
  const int16_t code = CalledAceCode(seat, card);
  if (code <= 1) return code;
  // A rule of the called ace never leaves a seat without a card to play.
  for (int i = 0; i < handCount[seat]; ++i)
    if (hand[seat][i] != card && CalledAceCode(seat, hand[seat][i]) == 1) return code;
  return 1;
}

int16_t SchaffCalcBestCard::CalledAceCode(int16_t seat, int16_t card) const {
  if (seat < 0 || seat > 3 || !Holds(seat, card)) return 0;
  const bool leads = aktCount == 0;
  const int16_t s = Eff(card);
  int16_t ls = -1;
  if (!leads) {
    // Trumps count as suit 4 here, so one test covers both following a side suit and following a
    // trump lead.
    ls = Eff(aktStich[ausspieler]);
    if (s != ls && CountSuit(seat, ls) > 0) return 0;
  }
  if (SchMasked(trumpfInfo.spielart) != schRufspiel || rufart.farbe < 0 || (trumpfInfo.spielart & schAllPassBit))
    return 1;
  const int16_t called = rufart.farbe;
  const int16_t calledCard = SchCard(called, kSchAss);
  const bool last = stichNr >= CardsPerHand() - 1;
  if (W(sch_pref::kCallerMustNotLead) && seat == declarer && leads && s == called && !calledSuitLed) return 3;
  if (W(sch_pref::kFreeCalledAce) || s != called) return 1;
  // Until its suit has been led, the called Ass may not be thrown on another suit; only in the
  // last trick is it free.
  if (!leads && card == calledCard && ls != called && !calledSuitLed && !last) return 4;
  // Outside rule set 2 the caller must likewise keep his last card of the called suit until that
  // suit has been led, again except in the last trick.
  if (!leads && W(sch_pref::kRuleSet) != 2 && seat == declarer && ls != called && !calledSuitLed &&
      CountSuit(seat, called) == 1 && !last)
    return 5;
  // When the called suit is led, the holder of its Ass has to play the Ass and not a lower card.
  // With Ass, 10 and 7 the 7 gets code 2; with four or more cards of the suit, rule set 2 allows
  // any of them.
  if (leads || ls == called) {
    int16_t n = CountSuit(seat, called);
    if (n == 1) return 1;
    if (n >= 4 && W(sch_pref::kRuleSet) == 2) return 1;
    if (card != calledCard && Holds(seat, calledCard) && !calledSuitLed) return 2;
  }
  return 1;
}

// Takes the card from the hand to the table. A full trick, a seat out of turn or an unplayable
// card gives false and changes nothing. The later cards move up, which keeps the hand packed and
// in order.
bool SchaffCalcBestCard::PlayCard(int16_t seat, int16_t card) {
  if (aktCount >= 4 || seat != NextSeat() || CanHePlayThisCard(seat, card) != 1) return false;
  int16_t* h = hand[seat];
  for (int i = 0; i < handCount[seat]; ++i)
    if (h[i] == card) {
      for (int j = i; j + 1 < handCount[seat]; ++j) h[j] = h[j + 1];
      h[--handCount[seat]] = 0;
      break;
    }
  aktStich[seat] = card;
  ++aktCount;
  // A reason noted beforehand counts only if the very card it was noted for is played; any other
  // card gets reason 0.
  if (stichNr < kMaxCards) playReason[seat][stichNr] = pendingCard[seat] == card ? pendingReason[seat] : 0;
  pendingCard[seat] = pendingReason[seat] = 0;
  if (rufart.farbe >= 0 && card == SchCard(rufart.farbe, kSchAss)) partnerKnown = 1;
  if (PartnerCardGame() && seat != declarer && (card == W(sch_pref::kPartnerCard1) || card == W(sch_pref::kPartnerCard2)))
    partnerKnown = 1;
  return true;
}

// Closes a full trick: books the Augen, stores the trick, settles an open Hochzeit and gives the
// lead to the winner. With fewer than four cards on the table it returns -1 and changes nothing.
int16_t SchaffCalcBestCard::EndStich() {
  if (aktCount < 4) return -1;
  const int16_t winner = SchTrickWinner(aktStich, ausspieler, trumpfInfo);
  int16_t a = 0;
  for (int16_t s = 0; s < 4; ++s) a = static_cast<int16_t>(a + SchAugen(aktStich[s]));
  augen[winner] = static_cast<int16_t>(augen[winner] + a);
  tookTrick[winner] = 1;
  if (stichNr < kMaxCards) {
    SchTrick& t = tricks[stichNr];
    t.leader = ausspieler;
    std::memcpy(t.cards, aktStich, sizeof t.cards);
    t.winner = winner;
  }
  // Once the called suit has been led, the restrictions in CalledAceCode that test calledSuitLed
  // fall away. With kFreeCalledAce the holder need not show the Ass, so the partner stays open
  // until PlayCard sees that card.
  if (rufart.farbe >= 0 && Eff(aktStich[ausspieler]) == rufart.farbe) {
    calledSuitLed = 1;
    if (!W(sch_pref::kFreeCalledAce)) partnerKnown = 1;
  }
  if (SchMasked(trumpfInfo.spielart) == schHochzeit && partner < 0 && declarer >= 0) {
    // The first trick won by another seat in the first three makes it the
    // partner; without one the Hochzeit player plays a Farbsolo alone.
    int k = 0;
    if (winner != declarer) {
      // Only the game bits are replaced; flags such as schToutBit survive the change from Hochzeit
      // to Rufspiel.
      trumpfInfo.spielart = (trumpfInfo.spielart & ~uint32_t(kDopSpielartMask)) | schRufspiel;
      partner = winner;
      hochzeitStich = static_cast<int16_t>(stichNr + 1);
      partnerKnown = 1;
      gegner[2] = -1;
      for (int16_t s = 0; s < 4; ++s)
        if (s != declarer && s != partner) gegner[k++] = s;
      // The Laufende are the party's, as in a Rufspiel.
      laufende = CalcLaufendeTr(declarer, partner);
    } else if (stichNr + 1 >= 3) {
      // stichNr is still 2 while the third trick is closed. Partner is still -1 at this point, so
      // the declarer has won all three and the other seats become his three opponents.
      trumpfInfo.spielart = (trumpfInfo.spielart & ~uint32_t(kDopSpielartMask)) | schFarbsolo;
      for (int16_t s = 0; s < 4; ++s)
        if (s != declarer) gegner[k++] = s;
    }
  }
  // These steps must come last. Until stichNr moves on, HeldAtDeal does not look at the new entry
  // in tricks and finds this trick's cards only through aktCount and aktStich.
  ++stichNr;
  ausspieler = winner;
  aktCount = 0;
  for (int16_t& c : aktStich) c = 0;
  return winner;
}

bool SchaffCalcBestCard::GameOver() const {
  if (stichNr >= CardsPerHand()) return true;
  // An early end is judged only between tricks, from the winner of the last one; the test for
  // stichNr 0 also keeps the index below from becoming -1. Betteln ends once the declarer takes a
  // trick, Tout and Sie once the other party does.
  if (aktCount != 0 || stichNr == 0 || declarer < 0) return false;
  const SchTrick& last = tricks[stichNr - 1];
  if (SchMasked(trumpfInfo.spielart) == schBetteln) return last.winner == declarer;
  if ((trumpfInfo.spielart & schToutBit) || SchMasked(trumpfInfo.spielart) == schSie)
    return !IsDeclarerParty(last.winner);
  return false;
}

// Tells whether a seat may treat another as its own side, not merely whether it is. Before the
// partner is known, the declarer and the opponents get false even for a true mate, while the
// partner himself knows his side from the start.
bool SchaffCalcBestCard::KnowsMate(int16_t seat, int16_t other) const {
  if (seat == other) return true;
  if (declarer < 0) return false;
  const bool same = IsDeclarerParty(seat) == IsDeclarerParty(other);
  if (!same) return false;
  if (partnerKnown || seat == partner || partner < 0) return true;
  return false;
}

int16_t SchaffCalcBestCard::PlayedOrHeldHigher(int16_t card) const {
  // Trumps above `card` still in the other hands.
  int16_t n = 0;
  for (int16_t s = 0; s < 4; ++s)
    for (int i = 0; i < handCount[s]; ++i)
      if (SchBeats(hand[s][i], card, trumpfInfo) && IsTrumpCard(hand[s][i]) && !Holds(s, card)) ++n;
  return n;
}

namespace {
// Cheapest card first: by Augen, then by trump strength, then by side order.
bool Cheaper(int16_t a, int16_t b, const DopTrumpfInfo& g) {
  int16_t ta = SchTrumpOrder(a, g), tb = SchTrumpOrder(b, g);
  // A side card always sorts before a trump, whatever its Augen: a side Ass with 11 comes before a
  // trump 7 with none.
  if ((ta > 0) != (tb > 0)) return ta == 0;
  if (SchAugen(a) != SchAugen(b)) return SchAugen(a) < SchAugen(b);
  if (ta != tb) return ta < tb;
  return SchSideOrder(a, g) < SchSideOrder(b, g);
}
}  // namespace

// Tries the special rules from narrow to general and falls back on ChooseLead or ChooseFollow.
// Suggestions checked here count only if CanHePlayThisCard answers 1, otherwise the next stage
// decides. The result is 0 only when the seat has no playable card.
int16_t SchaffCalcBestCard::ChooseCardInView(int16_t seat) {
  // Asked on its own (not through ChooseCard): the core's view is built here.
  CoreSlot own;
  // coreSlot_ points at a local, so it must be cleared on each of the many returns below; the
  // destructor does that, and only if this call set it. own is declared first and therefore
  // outlives reset.
  struct Reset {
    const SchaffCalcBestCard* table;
    bool on;
    ~Reset() {
      if (on) table->coreSlot_ = nullptr;
    }
  } reset{this, coreSlot_ == nullptr};
  if (reset.on) {
    own.table = this;
    own.seat = seat;
    coreSlot_ = &own;
  }
  int16_t legal[kMaxCards];
  int n = 0;
  for (int i = 0; i < handCount[seat]; ++i)
    if (CanHePlayThisCard(seat, hand[seat][i]) == 1) legal[n++] = hand[seat][i];
  if (n == 0) return 0;
  if (n == 1) return legal[0];
  // ChooseLead and ChooseFollow rely on this order: legal[0] is the cheapest card, and the first
  // match of a forward scan is the cheapest match.
  SortSmall(legal, n, [&](int16_t a, int16_t b) { return Cheaper(a, b, trumpfInfo); });
  const uint32_t m = SchMasked(trumpfInfo.spielart);
  if (trumpfInfo.spielart & schAllPassBit) return ChooseAllPass(seat, legal, n);
  if (m == schBetteln) return ChooseBetteln(seat, legal, n);
  int16_t c = 0;
  c = SoloAbwerfenEndG4Tr(seat);
  if (c && CanHePlayThisCard(seat, c) == 1) return c;
  if (PlayEndGameRules(seat, &c)) return c;
  c = 0;
  if (m == schHochzeit && partner < 0) c = SecPartnerIsStillFree(seat);
  if (c && CanHePlayThisCard(seat, c) == 1) return c;
  const bool solo = SchIsSoloGame(trumpfInfo.spielart) && declarer >= 0;
  // Three cases: the seat leads, it has no card of the led suit and may throw or trump, or it must
  // follow. stichNr + 1 is the current trick counted from 1, so the end-game variants start with
  // the sixth.
  if (aktCount == 0) {
    if (solo && seat == declarer) c = stichNr + 1 >= 6 ? SoloFirstCardEndgame4Tr(seat) : SoloFirstCard4Tr(seat);
    else if (solo) c = MSoloFirstCard4Tr(seat);
    else if (m == schRufspiel || m == schHochzeit) c = FirstCard(seat);
  } else if (CountSuit(seat, Eff(aktStich[ausspieler])) == 0) {
    if (solo) c = seat == declarer ? SoloAbwerfen4Tr(seat) : MSoloAbwerfen4Tr(seat);
    else if (m == schRufspiel || m == schHochzeit)
      c = stichNr + 1 >= 6 ? AbwerfenEndGame(seat) : MSoloAbwerfen4Tr(seat);
  } else if (solo) {
    if (seat == declarer) c = stichNr + 1 >= 6 ? SoloBedEndGame4Tr(seat) : SoloBedienen4Tr(seat);
    else c = MSoloBedienen4Tr(seat);
  } else if (m == schRufspiel || m == schHochzeit) {
    c = BedienenGame(seat);
  }
  // A chosen card of the called suit may give way to a better one; in the
  // partner-card game the Kreuz-Ober may show the party.
  if (c && m == schRufspiel) {
    // The second rule is asked only when the first names no card. A replacement that may not be
    // played is dropped and the earlier choice stays.
    int16_t r = PlayBetterOtherCard(seat, c);
    if (r <= 0 && (r = PlayKrDStattPikD(seat, c)) > 0) Because(r, kWhyShowParty);
    if (r > 0 && CanHePlayThisCard(seat, r) == 1) c = r;
  }
  if (c && CanHePlayThisCard(seat, c) == 1) return c;
  c = aktCount == 0 ? ChooseLead(seat, legal, n) : ChooseFollow(seat, legal, n);
  for (int i = 0; i < n; ++i)
    if (legal[i] == c) return c;
  return legal[0];
}

int16_t SchaffCalcBestCard::ChooseLead(int16_t seat, const int16_t* legal, int n) const {
  const bool decl = IsDeclarerParty(seat);
  int16_t trumps = 0, highest = 0;
  for (int i = 0; i < n; ++i)
    if (IsTrumpCard(legal[i])) {
      ++trumps;
      if (!highest || SchBeats(legal[i], highest, trumpfInfo)) highest = legal[i];
    }
  // The seat counts as its own mate, so its trumps are left out; those of a partner not yet known
  // are counted as foreign.
  int16_t othersTrumps = 0;
  for (int16_t s = 0; s < 4; ++s)
    if (!KnowsMate(seat, s)) othersTrumps = static_cast<int16_t>(othersTrumps + CountSuit(s, 4));
  if (decl && SchMasked(trumpfInfo.spielart) == schRufspiel) {
    // The trump strategy of the partner game; no trump: the side cards.
    if (const int16_t c = PlayFirstCardForTrumpfStrategie(seat)) return c;
  } else if (decl) {
    // Draw the trumps: the top one when it is sure, else a low one.
    if (trumps > 0 && othersTrumps > 0) {
      // At 0 no other hand has a higher trump, so the top one cannot be beaten. Otherwise the
      // first trump in legal is led, the cheapest one. The declarer does this even with a single
      // trump, his partner only with two or more.
      if (PlayedOrHeldHigher(highest) == 0) return highest;
      if (seat == declarer || trumps >= 2)
        for (int i = 0; i < n; ++i)
          if (IsTrumpCard(legal[i])) return legal[i];
    }
  } else if (rufart.farbe >= 0 && !calledSuitLed && seat != partner) {
    // Search the called ace.
    for (int i = 0; i < n; ++i)
      if (Eff(legal[i]) == rufart.farbe) return legal[i];
  }
  if (const int16_t c = PlayRufFarbeAsCaller(seat)) return c;
  // A side Ass, then the cheapest side card of the shortest suit.
  for (int i = n - 1; i >= 0; --i)
    if (!IsTrumpCard(legal[i]) && SchRank(legal[i]) == kSchAss) return legal[i];
  int16_t best = 0, bestLen = 99;
  for (int i = 0; i < n; ++i) {
    if (IsTrumpCard(legal[i])) continue;
    int16_t len = CountSuit(seat, SchSuit(legal[i]));
    // The strict comparison over cheapest-first cards keeps the first card of the shortest suit,
    // which is its cheapest.
    if (len < bestLen) {
      best = legal[i];
      bestLen = len;
    }
  }
  return best ? best : legal[0];
}

int16_t SchaffCalcBestCard::ChooseFollow(int16_t seat, const int16_t* legal, int n) const {
  // Adding k and masking with 3 walks the seats in playing order: with leader 2 and three cards
  // down, the challengers are seats 3 and 0.
  int16_t win = ausspieler;
  for (int16_t k = 1; k < aktCount; ++k) {
    int16_t s = static_cast<int16_t>((ausspieler + k) & 3);
    if (SchBeats(aktStich[s], aktStich[win], trumpfInfo)) win = s;
  }
  const int16_t best = aktStich[win];
  int16_t trickAugen = 0;
  for (int16_t s = 0; s < 4; ++s) trickAugen = static_cast<int16_t>(trickAugen + SchAugen(aktStich[s]));
  const bool lastPos = aktCount == 3;
  // Does a seat still to play threaten the holder of the trick?
  bool threat = false;
  // The walk begins with the seat itself, which is skipped like known mates. For the seats behind
  // it the actual hands are searched, and only cards they may legally play count as a threat.
  for (int16_t k = aktCount; k < 4; ++k) {
    int16_t s = static_cast<int16_t>((ausspieler + k) & 3);
    if (s == seat || KnowsMate(seat, s)) continue;
    for (int i = 0; i < handCount[s]; ++i)
      if (SchBeats(hand[s][i], best, trumpfInfo) && CanHePlayThisCard(s, hand[s][i]) == 1) threat = true;
  }
  const bool follows = CountSuit(seat, Eff(aktStich[ausspieler])) > 0;
  if (const int16_t c = BedienenRufFarbe(seat)) return c;
  if (follows && Eff(aktStich[ausspieler]) == 4)
    if (const int16_t c = PlayTBedUebernehmenWith10As(seat)) return c;
  if (KnowsMate(seat, win) && !threat && !follows)
    if (const int16_t c = PlayAbw10orAs(seat)) return c;
  if (KnowsMate(seat, win) && !threat) {
    // Schmieren: the richest card that is no high trump.
    int16_t pick = legal[0];
    // Side cards of any rank qualify, trumps only as Ass or 10, so an Ober or Unter is not given
    // away for its few Augen unless it is already the cheapest playable card.
    for (int i = 0; i < n; ++i)
      if (!IsTrumpCard(legal[i]) || SchRank(legal[i]) == kSchAss || SchRank(legal[i]) == kSch10)
        if (SchAugen(legal[i]) > SchAugen(pick) && SchTrumpOrder(legal[i], trumpfInfo) < 70) pick = legal[i];
    return pick;
  }
  // Win the trick with the cheapest card that holds it.
  int16_t cheapest = 0, strongest = 0;
  for (int i = 0; i < n; ++i) {
    if (!SchBeats(legal[i], best, trumpfInfo)) continue;
    if (!cheapest) cheapest = legal[i];
    if (!strongest || SchBeats(legal[i], strongest, trumpfInfo)) strongest = legal[i];
  }
  // If the trick cannot be lost any more, the cheapest winning card is enough. Under threat the
  // strongest is spent when ten or more Augen are at stake; for less, only a side card is risked
  // and a trump is saved by playing legal[0].
  if (cheapest && !KnowsMate(seat, win)) {
    if (lastPos || !threat) return cheapest;
    if (trickAugen >= 10 || SchAugen(best) >= 10) return strongest;
    if (!IsTrumpCard(cheapest)) return cheapest;
  }
  return legal[0];
}


// ---------------------------------------------------------------------------
// Announcements

bool SchaffCalcBestCard::CanISayAnythink(int16_t seat) const {
  if ((trumpfInfo.spielart & schAllPassBit) || declarer < 0) return false;
  if (!W(sch_pref::kAnnounce) || SchMasked(trumpfInfo.spielart) == schHochzeit) return false;
  // A full hand in the first trick means the seat has not played yet; its chance to announce ends
  // with its first card.
  return seat >= 0 && seat < 4 && handCount[seat] == CardsPerHand() && stichNr == 0;
}

int16_t SchaffCalcBestCard::HighestSay(bool declarerParty) const {
  int16_t h = -1;
  for (int16_t s = 0; s < 4; ++s)
    if (IsDeclarerParty(s) == declarerParty) h = std::max(h, ansage[s]);
  return h;
}

// The codes answer each other in turn: opponents say 0, the declarer's party 1, opponents 8, the
// declarer's party 9. The last two need kSupra. code is written only when the result is true.
bool SchaffCalcBestCard::ShouldISayAnythink(int16_t seat, int16_t* code) const {
  if (!CanISayAnythink(seat)) return false;
  const bool decl = IsDeclarerParty(seat);
  const int16_t kontra = HighestSay(false), re = HighestSay(true);
  const bool solo = SchIsSoloGame(trumpfInfo.spielart);
  int16_t t = 0, o = 0, u = 0, sure = 0;
  for (int i = 0; i < handCount[seat]; ++i) {
    int16_t c = hand[seat][i];
    if (IsTrumpCard(c)) {
      ++t;
      if (SchRank(c) == kSchOber) ++o;
      if (SchRank(c) == kSchUnter) ++u;
    } else if (SchRank(c) == kSchAss) {
      ++sure;
    }
  }
  // Sure tricks: the unbroken run of top trumps and the side aces; the
  // probable tricks are the estimate of the hand for this game.
  int16_t order[32];
  int16_t nt = 0;
  for (int16_t c = 1; c <= 32; ++c)
    if (IsTrumpCard(c)) order[nt++] = c;
  SortSmall(order, nt, [&](int16_t a, int16_t b) { return SchTrumpOrder(a, trumpfInfo) > SchTrumpOrder(b, trumpfInfo); });
  for (int16_t i = 0; i < nt && Holds(seat, order[i]); ++i) ++sure;
  const double p = EstTricks(seat, trumpfInfo);
  const int16_t k = static_cast<int16_t>(stichNr + 1);
  // Announcements fall in the first trick, so k is 1 and this means at least four sure tricks.
  // shortYes then asks for more than a quarter of the trumps: of 14, four are enough (16 > 14) and
  // three are not.
  const bool shortGame = 9 - k - sure <= 4;
  const bool shortYes = shortGame && t * 4 > nt;
  auto kontraYes = [&]() {
    if (shortGame) return shortYes;
    // Fewer trumps need more behind them. Outside a solo, five trumps with three Ober suffice
    // whatever the estimate, six do with two Ober, and seven always do.
    return p >= 4 || (t == 5 && !solo && (p >= 2 || o >= 3 || o + u >= 4)) ||
           (t == 6 && !solo && (p >= 1 || o >= 2 || o + u >= 4)) || t >= 7;
  };
  auto supraYes = [&]() {
    if (shortGame) return shortYes;
    return p >= 5 || (t == 6 && !solo && (p >= 2 || o >= 3 || o + u >= 5)) || (t == 7 && o + u >= 5) || t >= 8;
  };
  if (!decl) {
    if (kontra < 0 && re < 0 && SchMasked(trumpfInfo.spielart) != schBetteln && kontraYes()) {
      *code = 0;
      return true;
    }
    if (re == 1 && kontra == 0 && W(sch_pref::kSupra) && supraYes()) {
      *code = 8;
      return true;
    }
    return false;
  }
  if (kontra == 0 && re < 1) {
    // The soloist answers by the rating stored for his game, not by counting the hand again:
    // kSchRate8 or kSchRate16 for this reply, kSchRate8 alone for code 9 below.
    const bool yes = solo && seat == declarer ? (seatRating[seat] == kSchRate8 || seatRating[seat] == kSchRate16)
                                              : kontraYes();
    if (yes) {
      *code = 1;
      return true;
    }
  }
  if (kontra == 8 && re == 1 && W(sch_pref::kSupra)) {
    const bool yes = solo && seat == declarer ? seatRating[seat] == kSchRate8 : supraYes();
    if (yes) {
      *code = 9;
      return true;
    }
  }
  return false;
}

void SchaffCalcBestCard::SetItePlayerThisSay(int16_t seat, int16_t code) {
  // Taking the maximum means a later, lower code cannot undo a higher one; -1 stands for a seat
  // that has said nothing.
  if (seat >= 0 && seat < 4) ansage[seat] = std::max(ansage[seat], code);
}

bool SchaffCalcBestCard::PartnerCardGame() const {
  // What the table sees: no ace was called. Whether one seat holds both
  // cards (the silent solo) stays unknown until a partner card is played.
  return W(sch_pref::kRuleSet) == 1 && SchMasked(trumpfInfo.spielart) == schRufspiel && rufart.farbe < 0 &&
         declarer >= 0 && !(trumpfInfo.spielart & schAllPassBit);
}

int16_t SchaffCalcBestCard::PlayKrDStattPikD(int16_t seat, int16_t chosen) const {
  if (!PartnerCardGame() || partnerKnown || !IsDeclarerParty(seat)) return -1;
  const int16_t c1 = W(sch_pref::kPartnerCard1), c2 = W(sch_pref::kPartnerCard2);
  const int16_t kreuzOber = SchCard(3, kSchOber), pikOber = SchCard(2, kSchOber), herzOber = SchCard(1, kSchOber);
  if (c1 != kreuzOber && c2 != kreuzOber) return -1;
  const int16_t other = c1 == kreuzOber ? c2 : c1;
  // The chosen card must be the Gras Ober, or the Herz Ober when the Gras Ober is itself a partner
  // card. The seat then plays the next trump up in its own hand; -1 leaves the choice as it was.
  if (chosen != (other == pikOber ? herzOber : pikOber) || !Holds(seat, kreuzOber)) return -1;
  // The next card up in the seat's trumps.
  int16_t tr[kMaxCards];
  const int16_t t = Group(seat, 4, tr);
  for (int16_t i = 0; i + 1 < t; ++i)
    if (tr[i] == chosen) return tr[i + 1];
  return -1;
}
