// SchaffCalcBestCard: following a side suit in the partner game and in the
// solos (both roles), the soloist's following of trumps and the leads of the
// soloist and of its opponents.
//
// The player sees every hand; whether a seat can still win a trick is read
// from the real hands (legal cards only), whether a seat is counted as
// holding a suit from what it has shown.
#include <algorithm>

#include "schafkopf/SchaffCalcBestCard.h"

namespace {
constexpr int16_t kNone = 0;
}

int16_t SchaffCalcBestCard::Pos() const { return static_cast<int16_t>(aktCount + 1); }

int16_t SchaffCalcBestCard::TrickWinnerSeat() const {
  int16_t win = ausspieler;
  for (int16_t k = 1; k < aktCount; ++k) {
    const int16_t s = static_cast<int16_t>((ausspieler + k) & 3);
    if (SchBeats(aktStich[s], aktStich[win], trumpfInfo)) win = s;
  }
  return win;
}

bool SchaffCalcBestCard::PartnerHoldsTrick(int16_t seat) const {
  if (aktCount == 0) return false;
  const int16_t w = TrickWinnerSeat();
  return w != seat && KnowsMate(seat, w);
}

// A seat of the side asked for (mates of the seat, or its opponents) that
// plays after it holds a legal card that beats the trick.
bool SchaffCalcBestCard::CanWinAfter(int16_t seat, bool mates) const {
  if (aktCount == 0) return false;
  const int16_t h = TrickHigh();
  for (int16_t k = aktCount + 1; k < 4; ++k) {
    const int16_t s = static_cast<int16_t>((ausspieler + k) & 3);
    if (s == seat || KnowsMate(seat, s) != mates) continue;
    for (int i = 0; i < handCount[s]; ++i)
      if (SchBeats(hand[s][i], h, trumpfInfo) && CanHePlayThisCard(s, hand[s][i]) == 1) return true;
  }
  return false;
}

// The caller following a first lead of the called suit while the parties
// are open counts on the called Ass behind it while fewer than two cards of
// the suit have been played.
bool SchaffCalcBestCard::CanGetMyPartnerThisTrick(int16_t seat) const {
  if (!partnerKnown && !SchIsSoloGame(trumpfInfo.spielart) && seat == declarer && rufart.farbe >= 0 && aktCount > 0 &&
      !calledSuitLed && Eff(aktStich[ausspieler]) == rufart.farbe &&
      !IsPlayed(SchCard(rufart.farbe, kSchAss)))
    return PlayedOfSuit(rufart.farbe) < 2;
  return CanWinAfter(seat, true);
}
bool SchaffCalcBestCard::CanGetMyGegnerThisTrick(int16_t seat) const { return CanWinAfter(seat, false); }

bool SchaffCalcBestCard::OpponentAfterMe(int16_t seat) const {
  for (int16_t k = aktCount + 1; k < 4; ++k) {
    const int16_t s = static_cast<int16_t>((ausspieler + k) & 3);
    if (s != seat && !KnowsMate(seat, s)) return true;
  }
  return false;
}

// Every opponent after the seat is counted as holding the suit (false when
// none plays after it).
bool SchaffCalcBestCard::DidMyGegnerThisFarbeAfterMe(int16_t seat, int16_t g) const {
  // A seat outside the declaring party asked about the called suit with the
  // caller right after it: the caller must still hold the suit.
  if (declarer >= 0 && !IsDeclarerParty(seat) && Pos() <= 3 && rufart.farbe == g && ((seat + 1) & 3) == declarer &&
      Pos() >= PlayedOfSuit(g))
    return true;
  bool any = false;
  for (int16_t k = aktCount + 1; k < 4; ++k) {
    const int16_t s = static_cast<int16_t>((ausspieler + k) & 3);
    if (s == seat || KnowsMate(seat, s)) continue;
    if (!CountedHolding(s, g)) return false;
    any = true;
  }
  return any;
}

bool SchaffCalcBestCard::GegnerAfterHoldsTrumps(int16_t seat) const {
  for (int16_t k = aktCount + 1; k < 4; ++k) {
    const int16_t s = static_cast<int16_t>((ausspieler + k) & 3);
    if (s != seat && !KnowsMate(seat, s) && CountedHolding(s, 4)) return true;
  }
  return false;
}

// The partner holds the trick with a card no card still out beats.
bool SchaffCalcBestCard::HaveMyPartnerUseTotsicherCard(int16_t seat) const {
  return PartnerHoldsTrick(seat) && NotPlayedHigher(TrickHigh()) == 0;
}

// Which party has played a trump on this side-suit lead: 1 the seat's own
// (a known mate), 2 the other, 3 both, 0 nobody.
int16_t SchaffCalcBestCard::HaveParteiPlayTrumps(int16_t seat) const {
  if (aktCount == 0 || IsTrumpCard(aktStich[ausspieler])) return 0;
  int16_t r = 0;
  for (int16_t k = 1; k < aktCount; ++k) {
    const int16_t s = static_cast<int16_t>((ausspieler + k) & 3);
    if (!IsTrumpCard(aktStich[s])) continue;
    r = static_cast<int16_t>(r | (KnowsMate(seat, s) ? 1 : 2));
  }
  return r;
}

// The seat's highest card of the suit when no card of it out beats it.
int16_t SchaffCalcBestCard::TotsicherOfSuit(int16_t seat, int16_t g) const {
  int16_t cards[kMaxCards];
  const int16_t n = Group(seat, g, cards);
  return n > 0 && GetHigherCards(seat, cards[n - 1]) == 0 ? cards[n - 1] : kNone;
}

// Its two highest cards of the suit are both sure: the sure card played now
// leaves one that wins the next trick of the suit.
bool SchaffCalcBestCard::TotsicherNextStich(int16_t seat, int16_t g) const {
  int16_t cards[kMaxCards];
  const int16_t n = Group(seat, g, cards);
  return n >= 2 && GetHigherCards(seat, cards[n - 2]) == 0 && OutOfSuit(seat, g) > 0;
}

int16_t SchaffCalcBestCard::PlayedOfSuit(int16_t g) const {
  int16_t n = 0;
  for (int16_t c = 1; c <= 32; ++c)
    if (Eff(c) == g && IsPlayed(c)) ++n;
  return n;
}

// A sensible high card of the led suit: the lowest card of it that beats
// the trick and that no opponent after the seat can beat.
int16_t SchaffCalcBestCard::PlayBedSinnvollHighCard(int16_t seat) const {
  const int16_t h = TrickHigh();
  const int16_t g = Eff(aktStich[ausspieler]);
  int16_t cards[kMaxCards];
  const int16_t n = Group(seat, g, cards);
  for (int16_t i = 0; i < n; ++i) {
    if (!SchBeats(cards[i], h, trumpfInfo)) continue;
    bool safe = true;
    for (int16_t k = aktCount + 1; k < 4 && safe; ++k) {
      const int16_t s = static_cast<int16_t>((ausspieler + k) & 3);
      if (KnowsMate(seat, s)) continue;
      for (int j = 0; j < handCount[s]; ++j)
        if (SchBeats(hand[s][j], cards[i], trumpfInfo) && CanHePlayThisCard(s, hand[s][j]) == 1) safe = false;
    }
    if (safe) return cards[i];
  }
  return kNone;
}

// Following a side suit (noTr: the solo defenders' form without the
// partner game's extra cases).
int16_t SchaffCalcBestCard::MSoloBedienenKno(int16_t seat, bool noTr) const {
  const int16_t g = Eff(aktStich[ausspieler]);
  int16_t cards[kMaxCards];
  const int16_t n = Group(seat, g, cards);
  if (n == 0) return kNone;
  const int16_t low = cards[0], high = cards[n - 1], second = n >= 2 ? cards[n - 2] : high;
  const int16_t h = TrickHigh();
  const int16_t q = Pos();
  const bool sure = TotsicherOfSuit(seat, g) != kNone;
  const bool oppAfter = OpponentAfterMe(seat);
  const bool partnerHolds = PartnerHoldsTrick(seat);
  const bool partnerCan = CanGetMyPartnerThisTrick(seat);
  if (HaveMyPartnerUseTotsicherCard(seat)) {
    if (sure && TotsicherNextStich(seat, g)) return second;
    const bool exposed = oppAfter && !DidMyGegnerThisFarbeAfterMe(seat, g) && GegnerAfterHoldsTrumps(seat);
    if (sure) {
      if (!noTr && SchAugen(high) >= 10 && exposed && (q == 2 || (q == 3 && TrickAugen() >= 6))) return low;
      return high;
    }
    return exposed ? low : high;
  }
  if (oppAfter) {
    if (Eff(h) == g && sure && SchBeats(high, h, trumpfInfo)) return high;
    if (const int16_t c = PlayBedSinnvollHighCard(seat)) return c;
    if (!partnerCan) {
      if (!noTr && IamMindExpert(seat) && IsTrumpCard(h) && partnerHolds &&
          DidMyGegnerThisFarbeAfterMe(seat, g))
        return high;
      return low;
    }
    return high;
  }
  if (partnerHolds) return sure && TotsicherNextStich(seat, g) ? second : high;
  if (Eff(h) == g && SchBeats(high, h, trumpfInfo)) {
    // No one plays after the seat: the lowest card that wins is enough.
    for (int16_t i = 0; i < n; ++i)
      if (SchBeats(cards[i], h, trumpfInfo)) return cards[i];
  }
  if (const int16_t c = PlayBedSinnvollHighCard(seat)) return c;
  if (!partnerCan) return low;
  return high;
}

// The partner game: following a side-suit lead.
int16_t SchaffCalcBestCard::BedienenGame(int16_t seat) const {
  if (aktCount == 0) return kNone;
  const int16_t g = Eff(aktStich[ausspieler]);
  if (g == 4) return MTrumpfBedienen(seat);
  int16_t cards[kMaxCards];
  const int16_t n = Group(seat, g, cards);
  if (n == 0) return kNone;
  if (const int16_t c = BedienenRufFarbe(seat)) return c;
  const int16_t low = cards[0], high = cards[n - 1];
  const int16_t h = TrickHigh();
  const int16_t q = Pos();
  const int16_t played = PlayedOfSuit(g);
  const int16_t trumped = HaveParteiPlayTrumps(seat);
  if (trumped & 2) {
    if (CanGetMyPartnerThisTrick(seat) || (PartnerHoldsTrick(seat) && q == 4)) return high;
    return low;
  }
  if (trumped == 0) {
    if (IsTrumpCard(h)) return low;
    if (!SchBeats(high, h, trumpfInfo)) return MSoloBedienenKno(seat, false);
    if (q != 4 && (q <= played || TotsicherOfSuit(seat, g) == kNone || CanGetMyGegnerThisTrick(seat))) {
      // A known partner sitting last, the seat long in a suit the others
      // no longer hold: its highest.
      bool partnerLast = false;
      for (int16_t o = 0; o < 4; ++o)
        if (o != seat && KnowsMate(seat, o) && ((o + 1) & 3) == ausspieler) partnerLast = true;
      if (IamMindExpert(seat) && partnerLast && n >= 3 && OutOfSuit(seat, g) == 0) return high;
      return MSoloBedienenKno(seat, false);
    }
    return high;
  }
  // The seat's own party has trumped.
  if (IamMindExpert(seat) && q == 3 && !partnerKnown && OutOfSuit(seat, g) > 0 && played <= 2) return high;
  if (!CanGetMyGegnerThisTrick(seat)) return MSoloBedienenKno(seat, false);
  return low;
}

// The solo defenders following a side-suit lead.
int16_t SchaffCalcBestCard::MSoloBedienen4Tr(int16_t seat) const {
  if (aktCount == 0) return kNone;
  const int16_t g = Eff(aktStich[ausspieler]);
  if (g == 4) return MTrumpfBedienen(seat);
  int16_t cards[kMaxCards];
  const int16_t n = Group(seat, g, cards);
  if (n == 0) return kNone;
  const int16_t low = cards[0], high = cards[n - 1];
  const int16_t trumped = HaveParteiPlayTrumps(seat);
  const bool partnerHolds = PartnerHoldsTrick(seat);
  const bool partnerCan = CanGetMyPartnerThisTrick(seat);
  if (trumped & 2) {
    if (partnerCan || (partnerHolds && !OpponentAfterMe(seat))) return high;
    return low;
  }
  if (trumped & 1) {
    if (CanGetMyGegnerThisTrick(seat)) return low;
    if ((!partnerHolds && !partnerCan) || !DidMyGegnerThisFarbeAfterMe(seat, g)) return MSoloBedienenKno(seat, true);
    return high;
  }
  if (!IsTrumpCard(TrickHigh())) return MSoloBedienenKno(seat, true);
  return low;
}

// The soloist following the led suit (trumps included).
int16_t SchaffCalcBestCard::SoloBedienen4Tr(int16_t seat) const {
  if (aktCount == 0) return kNone;
  const int16_t g = Eff(aktStich[ausspieler]);
  int16_t cards[kMaxCards];
  const int16_t n = Group(seat, g, cards);
  if (n == 0) return kNone;
  const int16_t h = TrickHigh();
  const int16_t low = cards[0], high = cards[n - 1];
  if (g == 4) {
    // Take the trick with the lowest trump that beats it, else the lowest.
    for (int16_t i = 0; i < n; ++i)
      if (SchBeats(cards[i], h, trumpfInfo)) return cards[i];
    return low;
  }
  if (IsTrumpCard(h)) return low;
  const bool canBeat = SchBeats(high, h, trumpfInfo);
  // Take with a sure card; last in the trick the lowest card that wins.
  if (canBeat && Pos() == 4)
    for (int16_t i = 0; i < n; ++i)
      if (SchBeats(cards[i], h, trumpfInfo)) return cards[i];
  if (canBeat && TotsicherOfSuit(seat, g) != kNone) return high;
  if (n == 2 && canBeat && SchAugen(high) > 9) return low;
  if (const int16_t c = PlayBedSinnvollHighCard(seat)) return c;
  return low;
}

// ---- leads of the solos ----

// The lowest card worth at most 4 of the side suit most held by the others,
// giving the lead away; none without such a card.
int16_t SchaffCalcBestCard::GiveUpFirstPlay(int16_t seat) const {
  int16_t best = kNone, bestOut = -1;
  for (int16_t g = 0; g < 4; ++g) {
    int16_t cards[kMaxCards];
    if (Group(seat, g, cards) == 0 || SchAugen(cards[0]) > 4) continue;
    const int16_t out = OutOfSuit(seat, g);
    if (out > bestOut) {
      best = cards[0];
      bestOut = out;
    }
  }
  return Because(best, kWhyGiveBack);
}

// A sure side card: the highest card of a suit that no card out beats, while
// the others still hold the suit (without risk: and no opponent is counted
// as void in it while holding trumps).
int16_t SchaffCalcBestCard::PlayTotsichereCard(int16_t seat, bool risk) const {
  for (int16_t g = 0; g < 4; ++g) {
    const int16_t c = TotsicherOfSuit(seat, g);
    if (!c || OutOfSuit(seat, g) == 0) continue;
    bool safe = true;
    if (!risk)
      for (int16_t o = 0; o < 4; ++o)
        if (o != seat && !KnowsMate(seat, o) && !CountedHolding(o, g) && CountedHolding(o, 4)) safe = false;
    if (safe) return Because(c, kWhySure);
  }
  return kNone;
}

// The cheapest side card; none without side cards.
int16_t SchaffCalcBestCard::PlayLittleSideCard(int16_t seat) const {
  int16_t pick = kNone;
  for (int i = 0; i < handCount[seat]; ++i) {
    const int16_t c = hand[seat][i];
    if (IsTrumpCard(c)) continue;
    if (!pick || SchAugen(c) < SchAugen(pick) || (SchAugen(c) == SchAugen(pick) && SchBeats(pick, c, trumpfInfo)))
      pick = c;
  }
  return pick;
}

int16_t SchaffCalcBestCard::SoloFirstCard4Tr(int16_t seat) const {
  int16_t tr[kMaxCards];
  const int16_t t = Group(seat, 4, tr);
  const int16_t out = OutOfSuit(seat, 4);
  if (t > 0 && out > 0) {
    const int16_t S = SureTrumps(seat);
    // Every trump sure, or the highest sure: from the top.
    if (S == t || GetHigherCards(seat, tr[t - 1]) == 0) return tr[t - 1];
    // Trumps strong (more than are out), or an expert expecting fewer trump
    // tricks than it holds trumps: pull with a middle trump.
    const bool strong = t > out;
    if (strong || (IamMindExpert(seat) && S < t)) {
      int16_t nonTrumps = static_cast<int16_t>(handCount[seat] - t);
      if (t >= 3) {
        // The middle trump, but not one of the two highest.
        const int16_t mid = tr[std::min<int16_t>(t / 2, static_cast<int16_t>(t - 3))];
        if (SchAugen(mid) < 10) return mid;
      }
      if (nonTrumps <= 1 && stichNr < 2) return tr[0];
    }
  }
  if (const int16_t c = PlayTotsichereCard(seat, true)) return c;
  if (const int16_t c = PlaySingleAs(seat)) return c;
  if (const int16_t c = GiveUpFirstPlay(seat)) return c;
  if (const int16_t c = PlayLittleSideCard(seat)) return c;
  if (const int16_t c = CoreBestTrumpfInLast3St(seat)) return c;
  return t > 0 ? tr[0] : kNone;
}

int16_t SchaffCalcBestCard::MSoloFirstCard4Tr(int16_t seat) const {
  int16_t tr[kMaxCards];
  const int16_t t = Group(seat, 4, tr);
  if (t > 0 && SureTrumps(seat) == t && OutOfSuit(seat, 4) > 0 && t == handCount[seat]) return tr[t - 1];
  if (const int16_t c = PlaySingleAs(seat)) return c;
  if (const int16_t c = PlayTotsCardWithHighestWktForGet(seat, true)) return c;
  if (const int16_t c = PlayTotsichereCard(seat, true)) return c;
  if (const int16_t c = GiveUpFirstPlay(seat)) return c;
  if (const int16_t c = PlayTotsTrumpsIfOnlyOne(seat)) return c;
  if (t == 1 && OutOfSuit(seat, 4) == 2) return tr[0];
  if (const int16_t c = PlayMiddleTrumps(seat)) return c;
  if (const int16_t c = PlayLittleSideCard(seat)) return c;
  if (const int16_t c = CoreBestTrumpfInLast3St(seat)) return c;
  if (t > 0 && GetHigherCards(seat, tr[0]) == 0) return tr[0];
  return t > 0 ? tr[0] : kNone;
}

// ---- following a trump lead ----

// The party of the seat holds more trumps than the other (the known mates'
// hands counted).
bool SchaffCalcBestCard::IsMyGroupTrumpsStrong(int16_t seat) const {
  int16_t own = 0, other = 0;
  for (int16_t s = 0; s < 4; ++s) {
    if (KnowsMate(seat, s))
      own = static_cast<int16_t>(own + CountSuit(s, 4));
    else
      other = static_cast<int16_t>(other + CountSuit(s, 4));
  }
  return own > other;
}

// The lowest trump that beats the trick and that no opponent after the seat
// can beat; in the last place the lowest trump that beats it.
int16_t SchaffCalcBestCard::PlayTBedUebernehmen(int16_t seat) const {
  int16_t tr[kMaxCards];
  const int16_t t = Group(seat, 4, tr);
  const int16_t h = TrickHigh();
  int16_t first = kNone;
  for (int16_t i = 0; i < t; ++i) {
    if (!SchBeats(tr[i], h, trumpfInfo)) continue;
    if (!first) first = tr[i];
    bool safe = true;
    for (int16_t k = aktCount + 1; k < 4 && safe; ++k) {
      const int16_t s = static_cast<int16_t>((ausspieler + k) & 3);
      if (KnowsMate(seat, s)) continue;
      for (int j = 0; j < handCount[s]; ++j)
        if (IsTrumpCard(hand[s][j]) && SchBeats(hand[s][j], tr[i], trumpfInfo)) safe = false;
    }
    if (safe) return tr[i];
  }
  return Pos() == 4 ? first : kNone;
}

// Onto a trick of the own party: the richest trump worth 10 or more,
// else the lowest trump.
int16_t SchaffCalcBestCard::PlayTBedHighFarbeFirstThenLittle(int16_t seat) const {
  int16_t tr[kMaxCards];
  const int16_t t = Group(seat, 4, tr);
  if (t == 0) return kNone;
  int16_t pick = kNone;
  for (int16_t i = 0; i < t; ++i)
    if (SchAugen(tr[i]) >= 10 && (!pick || SchAugen(tr[i]) > SchAugen(pick))) pick = tr[i];
  return pick ? pick : tr[0];
}

int16_t SchaffCalcBestCard::PlayTBedSinnvollLittlestCard(int16_t seat) const {
  int16_t tr[kMaxCards];
  const int16_t t = Group(seat, 4, tr);
  if (t == 0) return kNone;
  const int16_t h = TrickHigh();
  const bool canBeat = SchBeats(tr[t - 1], h, trumpfInfo);
  if (SchIsSoloGame(trumpfInfo.spielart) && (SchRank(h) == kSchOber || !canBeat)) return tr[0];
  const bool partnerHolds = PartnerHoldsTrick(seat);
  if (!partnerHolds && t > 1 && SchAugen(tr[0]) >= 10) {
    if (t > 2) {
      for (int16_t i = 1; i < t; ++i)
        if (SchRank(tr[i]) == kSchUnter && SchBeats(tr[i], h, trumpfInfo))
          if (const int16_t c = PlayTBedUebernehmen(seat)) return c;
    } else if (SureTrumps(seat) == 0) {
      if (const int16_t c = PlayTBedUebernehmen(seat)) return c;
    }
  }
  if (!partnerHolds && CanGetMyPartnerThisTrick(seat) && !SchIsSoloGame(trumpfInfo.spielart)) {
    if (IsMySonderpktInHandInDanger(seat))
      if (const int16_t c = PlayTSonderPktCardOnlyHigher(seat)) return c;
    const int16_t ass = SchCard(trumpfInfo.trumpfFarbe, kSchAss);
    if (Holds(seat, ass) && IsTrumpCard(ass)) return ass;
  }
  return tr[0];
}

int16_t SchaffCalcBestCard::MTrumpfIsOur(int16_t seat, bool flag) const {
  // A trump-strong party plays by the rules of the last three tricks;
  // otherwise the Fuchs in danger goes onto the party's trick.
  if (IsMyGroupTrumpsStrong(seat) && !flag) {
    if (const int16_t c = CoreBestTrumpfInLast3St(seat)) return c;
  } else if (const int16_t c = PlayTBedSonderPktCard(seat)) {
    return c;
  }
  return PlayTBedHighFarbeFirstThenLittle(seat);
}

// Following a trump with no opponent after the seat, the partner not
// holding the trick.
int16_t SchaffCalcBestCard::MTrumpfUebernehmen(int16_t seat) const {
  int16_t tr[kMaxCards];
  const int16_t t = Group(seat, 4, tr);
  if (t == 0) return kNone;
  const int16_t h = TrickHigh();
  if (CanGetMyPartnerThisTrick(seat)) {
    // Two trumps, neither sure, the higher with one trump above it out: an
    // expert gives the higher one.
    if (IamMindExpert(seat) && t == 2 && SchBeats(tr[1], h, trumpfInfo) && GetHigherCards(seat, tr[1]) == 1 &&
        SureTrumps(seat) == 0)
      return tr[1];
    if (const int16_t c = PlayTBedSonderPktCard(seat)) return c;
    return PlayTBedHighFarbeFirstThenLittle(seat);
  }
  if (!SchBeats(tr[t - 1], h, trumpfInfo)) return tr[0];
  const int16_t A = TrickAugen();
  const bool strong = IsMyGroupTrumpsStrong(seat);
  if (strong && !IfIGermanKontraPartei(seat)) {
    if (const int16_t c = PlayTBedUebernehmen(seat)) return c;
  } else {
    if (const int16_t c = PlayTBedSonderPktCard(seat)) return c;
    if (A > 7 || (SchMasked(trumpfInfo.spielart) == schReinesFarbsolo && A > 5))
      if (const int16_t c = PlayTBedUebernehmen(seat)) return c;
    // Two trumps, the higher one likely lost later: taken now, by position.
    if (IamMindExpert(seat) && t == 2 && GetHigherCards(seat, tr[1]) > 1) {
      const int16_t q = Pos();
      const int16_t p = PartnerOf(seat);
      const bool partnerAfter = p >= 0 && KnowsMate(seat, p) && aktStich[p] == 0;
      int16_t c = kNone;
      if (q == 4) {
        c = PlayTBedUebernehmen(seat);
      } else if (q == 3 && !partnerAfter) {
        if (SchAugen(tr[1]) <= 9) c = PlayTBedUebernehmen(seat);
      } else if (q == 3) {
        const int16_t ts = trumpfInfo.trumpfFarbe;
        if (Level(seat) <= 2 && (Holds(seat, SchCard(ts, kSchAss)) || Holds(seat, SchCard(ts, kSch10))) &&
            IsTrumpCard(SchCard(ts, kSchAss)) && CountPlayedTrumps() <= 3)
          c = tr[0];
        else
          c = PlayTBedUebernehmen(seat);
      }
      if (c) return c;
    }
  }
  // A sure trump that wins.
  for (int16_t i = t - 1; i >= 0; --i)
    if (GetHigherCards(seat, tr[i]) == 0 && SchBeats(tr[i], h, trumpfInfo) && A > 0) return tr[i];
  if (strong && IamMindExpert(seat) && Pos() >= 3 && A > 4)
    if (const int16_t c = PlayTBedUebernehmen(seat)) return c;
  const int16_t tried = PlayTBedSinnvollLittlestCard(seat);
  if (tried && (SchAugen(tried) <= 9 || t <= 2 || tried == tr[t - 1])) return tried;
  if (const int16_t c = PlayTBedUebernehmen(seat)) return c;
  return tr[0];
}

int16_t SchaffCalcBestCard::MTrumpfUebernehmenAndGegAfterMe(int16_t seat) const {
  int16_t tr[kMaxCards];
  const int16_t t = Group(seat, 4, tr);
  if (t == 0) return kNone;
  const int16_t h = TrickHigh();
  const int16_t A = TrickAugen();
  const bool partnerHolds = PartnerHoldsTrick(seat);
  const bool strong = IsMyGroupTrumpsStrong(seat);
  if (!GegnerAfterHoldsTrumps(seat)) {
    if (partnerHolds) {
      if (const int16_t c = PlayTBedSonderPktCard(seat)) return c;
      return PlayTBedHighFarbeFirstThenLittle(seat);
    }
    return MTrumpfUebernehmen(seat);
  }
  const bool oppCan = CanGetMyGegnerThisTrick(seat);
  if (!partnerHolds && !oppCan) {
    if (strong) {
      if (GibtEsSonderpktImStich())
        if (const int16_t c = PlayHighWertigTrumps(seat)) return c;
      if (A > 6)
        if (const int16_t c = PlayTBedUebernehmen(seat)) return c;
      return tr[0];
    }
    if (!CanGetMyPartnerThisTrick(seat)) return PlayTBedSinnvollLittlestCard(seat);
    if (const int16_t c = PlayTBedSonderPktCard(seat)) return c;
    return PlayTBedHighFarbeFirstThenLittle(seat);
  }
  if (!partnerHolds && strong) {
    // The party holds more sure trumps than the opponents: the highest.
    int16_t ourSure = 0, theirSure = 0;
    for (int16_t o = 0; o < 4; ++o) {
      const int16_t n = o == seat || KnowsMate(seat, o) ? SureTrumpsAgainst(seat, o) : 0;
      ourSure = static_cast<int16_t>(ourSure + n);
      if (o != seat && !KnowsMate(seat, o)) theirSure = static_cast<int16_t>(theirSure + SureTrumpsAgainst(seat, o));
    }
    if (ourSure > theirSure && SchBeats(tr[t - 1], h, trumpfInfo)) return tr[t - 1];
    if (IamMindExpert(seat) && GibtEsSonderpktImStich())
      if (const int16_t c = PlayHighWertigTrumps(seat)) return c;
    if (A > 9)
      if (const int16_t c = PlayTBedUebernehmen(seat)) return c;
    for (int16_t i = t - 1; i >= 0; --i)
      if (GetHigherCards(seat, tr[i]) == 0 && SchBeats(tr[i], h, trumpfInfo)) return tr[i];
    return PlayTBedSinnvollLittlestCard(seat);
  }
  if (!partnerHolds) {
    // Not strong.
    int16_t above = 0;
    for (int16_t i = 0; i < t; ++i)
      if (SchBeats(tr[i], h, trumpfInfo)) ++above;
    const int16_t q = Pos();
    if (const int16_t c = CoreTBedByMax3Cards(seat)) return c;
    if (GibtEsSonderpktImStich())
      if (const int16_t c = PlayHighWertigTrumps(seat)) return c;
    // An opponent of the caller who does not know the partner yet keeps its
    // trumps against the Gras-Ober.
    if (SchMasked(trumpfInfo.spielart) == schRufspiel && !partnerKnown && !IsDeclarerParty(seat) &&
        h == SchCard(2, kSchOber))
      return PlayTBedSinnvollLittlestCard(seat);
    // Karo the trump suit and the trick below its Ass: the tried card when it
    // ranks above that Ass, else a high-valued or a middle trump.
    const int16_t karoAss = SchCard(0, kSchAss);
    if (q == 3 && above > 0 && !SchIsSoloGame(trumpfInfo.spielart) && IsTrumpCard(karoAss) &&
        SchBeats(karoAss, h, trumpfInfo)) {
      const int16_t tried = PlayTBedSinnvollLittlestCard(seat);
      if (tried && SchBeats(tried, karoAss, trumpfInfo)) return tried;
      if (const int16_t c = PlayLittlestHighWertigTrumps(seat)) return c;
      if (const int16_t c = PlayMiddleTrumpsInTrick(seat)) return c;
      if (tried) return tried;
    }
    if (q == 3 && IamMindExpert(seat)) {
      const int16_t sure = strength[seat & 3] >= 11 && A > 13 ? PlaySichereTrumps(seat) : kNone;
      if (sure && SchBeats(sure, h, trumpfInfo)) return sure;
      if (A > 9) {
        if (const int16_t c = PlayHighWertigTrumps(seat)) return c;
        if (const int16_t c = PlayTBedUebernehmen(seat)) return c;
      }
    }
    if (IamMindExpert(seat))
      if (const int16_t c = PlayHigherCardForPartnerEntlast(seat)) return c;
    if (IamMindExpert(seat) && above > 1)
      if (const int16_t c = PlayTBedUebernehmen(seat)) return c;
    return PlayTBedSinnvollLittlestCard(seat);
  }
  // The partner holds the trick and an opponent can still take it; the
  // partner's Fuchs is covered at once.
  if (!IsThisSonderpkt(h)) {
    const int16_t cls = GetTheStrongOfThis(h);
    const int16_t q = Pos();
    if (cls == 1) {
      if (q == 2 && SchAugen(h) > 9)
        if (const int16_t c = PlayHighWertigTrumps(seat)) return c;
      if (q == 2 && IamMindExpert(seat))
        if (const int16_t c = PlayLittlestHighWertigTrumps(seat)) return c;
      if (q == 3 && IamMindExpert(seat) && A > 9)
        if (const int16_t c = PlayHighWertigTrumps(seat)) return c;
    } else if (cls == 3) {
      if (const int16_t c = CoreBedTrumpfInLast3St(seat)) return c;
      return PlayTBedSinnvollLittlestCard(seat);
    } else if (IamMindExpert(seat) && !strong && q == 3 && t == 3 && GetHigherCards(seat, tr[2]) <= 2) {
      return PlayTBedSinnvollLittlestCard(seat);
    }
  }
  if (const int16_t c = PlayTBedUebernehmen(seat)) return c;
  return tr[0];
}

int16_t SchaffCalcBestCard::MTrumpfBedienen(int16_t seat) const {
  if (aktCount == 0 || Eff(aktStich[ausspieler]) != 4 || CountSuit(seat, 4) == 0) return kNone;
  int16_t c;
  if (HaveMyPartnerUseTotsicherCard(seat))
    c = MTrumpfIsOur(seat, true);
  else if (OpponentAfterMe(seat))
    c = MTrumpfUebernehmenAndGegAfterMe(seat);
  else if (!PartnerHoldsTrick(seat)) {
    c = kNone;
    if (CanGetMyPartnerThisTrick(seat) && GetTheStrongOfThis(TrickHigh()) < 3) c = PlayTBedSonderPktCard(seat);
    if (!c) c = MTrumpfUebernehmen(seat);
  }
  else
    c = MTrumpfIsOur(seat, Pos() != 4);
  // A beaten trump gives way to the next higher one in sequence.
  if (c && !PartnerHoldsTrick(seat) && !IsThisSonderpkt(c)) {
    const int16_t r = PlayHigherCardIfInFolge(seat, c);
    if (r > 0) c = r;
  }
  return c;
}

// ---- discarding ----

// A side card worth at most 4 Augen, a single card of its suit first (it
// leaves the suit void), then the suit held longest; the cheapest of it.
int16_t SchaffCalcBestCard::PlayAbwUnimportantCard(int16_t seat) const {
  int16_t best = kNone, bestKey = 99;
  for (int16_t g = 0; g < 4; ++g) {
    int16_t cards[kMaxCards];
    const int16_t n = Group(seat, g, cards);
    if (n == 0 || SchAugen(cards[0]) > 4) continue;
    // The card below a lone 10 guards it: keep it.
    if (n == 2 && SchRank(cards[1]) == kSch10 && !IsPlayed(SchCard(g, kSchAss)) && !Holds(seat, SchCard(g, kSchAss)))
      continue;
    const int16_t key = static_cast<int16_t>(n == 1 ? 0 : 10 - n);
    if (key < bestKey || (key == bestKey && SchAugen(cards[0]) < SchAugen(best))) {
      best = cards[0];
      bestKey = key;
    }
  }
  return best;
}

// Trumping in: the lowest trump that beats the trick.
int16_t SchaffCalcBestCard::PlayAbwDurchTrumpf(int16_t seat) const {
  int16_t tr[kMaxCards];
  const int16_t t = Group(seat, 4, tr);
  const int16_t h = TrickHigh();
  for (int16_t i = 0; i < t; ++i)
    if (SchBeats(tr[i], h, trumpfInfo)) return tr[i];
  return kNone;
}

// Onto a trick the own party keeps, by the Augen the party still needs
// after this trick: a card that brings it just over the line, else a 10 or
// Ass; nothing when the party is still far from winning.
int16_t SchaffCalcBestCard::PlayAbwHighCardIfWeWin(int16_t seat) const {
  if (!PartnerHoldsTrick(seat) || CanGetMyGegnerThisTrick(seat)) return kNone;
  const int16_t need = GetAugenToWinGame(seat);
  const int16_t d = static_cast<int16_t>(need - TrickAugen());
  auto value = [&](int16_t rank) -> int16_t {
    for (int16_t g = 0; g < 4; ++g) {
      const int16_t c = SchCard(g, rank);
      if (Holds(seat, c) && !IsTrumpCard(c) && DidIPlayThisAs(seat, c)) return c;
    }
    return kNone;
  };
  int16_t c = kNone;
  if (d >= 1 && d <= 4) c = value(kSchKoenig);
  if (!c && d == 11) c = value(kSchAss);
  if (!c && (need == 0 || (d >= 1 && d <= 10))) c = PlayAbw10orAs(seat);
  return c;
}

// Unable to follow and not trumping.
int16_t SchaffCalcBestCard::MSoloAbwerfenNoTr(int16_t seat) const {
  const int16_t q = Pos();
  const bool partnerHolds = PartnerHoldsTrick(seat);
  const bool oppCan = CanGetMyGegnerThisTrick(seat);
  int16_t c = kNone;
  if (q < 4) {
    if (partnerHolds && !oppCan) {
      if (IamMindExpert(seat) && !HaveMyPartnerUseTotsicherCard(seat)) c = PlayAbwUnimportantCard(seat);
      if (!c) c = PlayAbwHighCardIfWeWin(seat);
      if (!c) c = PlayAbw10AsOnlyIGetFarbeToo(seat);
      if (!c) c = PlayAbwSinnvollHighCardKno(seat);
    } else if (!partnerHolds && CanGetMyPartnerThisTrick(seat) && !oppCan) {
      // The partner can still take it and no opponent can: a 10 or Ass.
      c = PlayAbw10orAs(seat);
      if (!c) c = PlayAbwSinnvollHighCardKno(seat);
    }
  } else if (partnerHolds) {
    c = PlayAbwHighCardIfWeWin(seat);
    if (!c) c = stichNr + 1 >= 5 ? PlayAbwSinnvoll2HighCardKno(seat) : PlayAbw10AsOnlyIGetFarbeToo(seat);
    if (!c && stichNr + 1 < 5) c = PlayAbwSinnvollHighCardKno(seat);
  }
  if (!c) c = PlayAbwUnimportantCard(seat);
  if (!c && !partnerHolds) c = PlayLittleSideCard(seat);
  if (!c) c = PlayAbw10orAs(seat);
  if (!c) c = LowestOfHighestSuit(seat, true);
  return c;
}

// Unable to follow with the partner not holding the trick and unable to
// win it: trumping by the trick's Augen.
int16_t SchaffCalcBestCard::MAbwerfPartnerNotGet(int16_t seat) const {
  int16_t tr[kMaxCards];
  const int16_t t = Group(seat, 4, tr);
  if (t == 0) return kNone;
  const int16_t h = TrickHigh();
  const int16_t A = static_cast<int16_t>(TrickAugen() + GetErwAugenImStich(seat));
  if (IsTrumpCard(h)) return PlayTBedUebernehmen(seat);
  if (!OpponentAfterMe(seat)) return PlayTBedHighFarbeFirstThenLittle(seat);
  const int16_t g = Eff(aktStich[ausspieler]);
  if (!CanGetMyGegnerThisTrick(seat) || DidMyGegnerThisFarbeAfterMe(seat, g))
    return SchBeats(tr[t - 1], h, trumpfInfo) ? PlayTBedHighFarbeFirstThenLittle(seat) : kNone;
  if (IamMindExpert(seat) && t == 1 && SchAugen(tr[0]) >= 10) return kNone;
  if (A >= 11 || IsMyGroupTrumpsStrong(seat))
    if (const int16_t c = PlayTBedUebernehmen(seat)) return c;
  if (const int16_t c = PlayAbwUnimportantCard(seat)) return c;
  return PlayAbwDurchTrumpf(seat);
}

// The expected Augen the called Ass brings to a trick of the called suit
// led by the caller while the parties are open.
int16_t SchaffCalcBestCard::GetErwAugenImStich(int16_t seat) const {
  if (SchMasked(trumpfInfo.spielart) != schRufspiel || W(sch_pref::kFreeCalledAce) || partnerKnown) return 0;
  if (rufart.farbe < 0 || aktCount == 0 || ausspieler != declarer) return 0;
  if (Eff(aktStich[ausspieler]) != rufart.farbe) return 0;
  const int16_t ace = SchCard(rufart.farbe, kSchAss);
  if (Holds(seat, ace)) return 10;
  for (int16_t k = aktCount + 1; k < 4; ++k)
    if (Holds(static_cast<int16_t>((ausspieler + k) & 3), ace)) return 10;
  return 0;
}

// Unable to follow (the solo defenders and the partner game).
int16_t SchaffCalcBestCard::MSoloAbwerfen4Tr(int16_t seat) const {
  if (aktCount == 0) return kNone;
  int16_t tr[kMaxCards];
  const int16_t t = Group(seat, 4, tr);
  const int16_t q = Pos();
  const int16_t h = TrickHigh();
  const int16_t A = TrickAugen();
  const bool partnerHolds = PartnerHoldsTrick(seat);
  const bool partnerCan = CanGetMyPartnerThisTrick(seat);
  const bool oppCan = CanGetMyGegnerThisTrick(seat);
  const bool canBeat = t > 0 && SchBeats(tr[t - 1], h, trumpfInfo);
  const bool allTrumps = t == handCount[seat];
  int16_t c = kNone;
  if (t == 0) return MSoloAbwerfenNoTr(seat);
  if (q < 4) {
    const bool resp = GegnerAfterHoldsTrumps(seat) || (IamMindExpert(seat) && !partnerHolds && !partnerCan);
    if (!resp) return MSoloAbwerfenNoTr(seat);
    if (!partnerHolds && partnerCan) {
      if (canBeat) {
        c = PlayHigherCardForPartnerEntlast(seat);
        if (!c && !oppCan && IsMySonderpktInHandInDanger(seat)) c = PlayTSonderPktCardOnlyHigher(seat);
      }
      if (!c && !(c = PlayTBedUebernehmenWith10As(seat))) c = PlayAbwUnimportantCard(seat);
    } else if (!partnerHolds) {
      // A with the Augen the called Ass brings, L what can still come.
      const int16_t A2 = static_cast<int16_t>(A + GetErwAugenImStich(seat));
      const int16_t led = Eff(aktStich[ausspieler]);
      const int16_t L = EstimateNextAugen(seat, led, static_cast<int16_t>(4 - q));
      const int16_t p = PartnerOf(seat);
      const bool partnerAfter = p >= 0 && KnowsMate(seat, p) && aktStich[p] == 0;
      if (A2 >= q + 5 || L > 6 || allTrumps || (handCount[seat] > 3 && handCount[seat] - t <= 1)) {
        if (IamMindExpert(seat) && q == 2 && partnerAfter && OutOfSuit(seat, 4) > 1 && CountedHolding(p, 4)) {
          int16_t holders = 0;
          for (int16_t o = 0; o < 4; ++o)
            if (o != seat && CountedHolding(o, led)) ++holders;
          if (holders == 1) c = PlayAbwUnimportantCard(seat);
        }
        if (!c && IamMindExpert(seat) && q == 3 && A2 + L > 13) c = PlayHighWertigTrumps(seat);
        if (!c) c = MAbwerfPartnerNotGet(seat);
      }
      if (!c && partnerAfter) c = PlayHigherCardForPartnerEntlast(seat);
      if (!c) c = PlayAbwHighFehlIHopeToPartn(seat);
      if (!c) c = PlayAbwUnimportantCard(seat);
      if (!c) {
        const int16_t little = PlayLittleSideCard(seat);
        c = little && SchAugen(little) < 10 ? little : MAbwerfPartnerNotGet(seat);
      }
    } else if (!oppCan || (HaveMyPartnerUseTotsicherCard(seat) && IsTrumpCard(h))) {
      if (!(c = PlayAbwHighCardIfWeWin(seat)) && !(c = PlayAbw10AsOnlyIGetFarbeToo(seat)) &&
          !(IamMindExpert(seat) && (c = PlaySingleAs(seat))) && !(c = PlayAbwSinnvollHighCardKno(seat)) &&
          !(c = PlayAbw10orAs(seat)) && !(c = PlayTBedSonderPktCard(seat)))
        c = PlayAbwUnimportantCard(seat);
    } else {
      // An opponent can still take the partner's trick. A Fuchs in it is
      // kept for the party (the own one) or caught (the opponents').
      if (GibtEsSonderpktImStich()) {
        c = PlayTBedUebernehmen(seat);
        if (!c && IsSonderpktForGegner(seat)) c = PlayAbwDurchTrumpf(seat);
      } else if (A >= 5 * q - 5 && A > 11 && GegnerAfterHoldsTrumps(seat)) {
        c = PlayTBedUebernehmen(seat);
      } else if (GetTheStrongOfThis(h) == 3 && NotPlayedHigher(h) <= 1) {
        c = PlayAbw10orAs(seat);
      }
      if (!c) c = PlayAbwUnimportantCard(seat);
      if (!c) c = PlayLittleSideCard(seat);
    }
  } else if (!partnerHolds && canBeat) {
    // The Fuchs in danger takes the trick first; in the partner game the
    // trump suit's Ass or 10 takes a trick it is not beaten in.
    if (IsMySonderpktInHandInDanger(seat)) c = PlayTSonderPktCardOnlyHigher(seat);
    if (!c && !SchIsSoloGame(trumpfInfo.spielart))
      for (int16_t r : {kSchAss, kSch10}) {
        const int16_t x = SchCard(RufTrumpf(), r);
        if (!c && Holds(seat, x) && IsTrumpCard(x) && !SchBeats(h, x, trumpfInfo))
          c = PlayTBedUebernehmen(seat);
      }
    if (!c && (IsMyGroupTrumpsStrong(seat) || A > 5 || allTrumps)) c = PlayAbwDurchTrumpf(seat);
    if (!c) c = PlayHigherCardForPartnerEntlast(seat);
    if (!c) c = PlayAbwUnimportantCard(seat);
    if (!c) c = PlayTrumpfCard(seat);
    if (!c) c = PlayLittleSideCard(seat);
  } else if (!partnerHolds) {
    if (!(c = PlayAbwUnimportantCard(seat))) c = PlayLittleSideCard(seat);
  } else {
    if (allTrumps) return PlayTBedHighFarbeFirstThenLittle(seat);
    if (!(c = PlayAbwHighCardIfWeWin(seat)) && !(c = PlayAbw10orAs(seat)) &&
        !(c = PlayAbwFehlAsWithCheckTrVerteil(seat)) && !(c = PlayAbwFarbeWith1CardOhnePlayed(seat)) &&
        !(c = PlayAbwSinnvollHighCardKno(seat)) && !(IamMindExpert(seat) && (c = PlayAbwKingToLitteCard(seat))))
      c = PlayAbwUnimportantCard(seat);
  }
  if (!c) c = PlayAbwDurchTrumpf(seat);
  if (!c) c = MSoloAbwerfenNoTr(seat);
  return c;
}

// The soloist unable to follow.
int16_t SchaffCalcBestCard::SoloAbwerfen4Tr(int16_t seat) const {
  if (aktCount == 0) return kNone;
  if (const int16_t c = SoloAbwerfenEndG4Tr(seat)) return c;
  int16_t tr[kMaxCards];
  const int16_t t = Group(seat, 4, tr);
  const int16_t h = TrickHigh();
  const int16_t A = TrickAugen();
  if (t == 0) {
    if (const int16_t c = PlayAbwUnimportantCard(seat)) return c;
    return PlayLittleSideCard(seat);
  }
  const bool canBeat = SchBeats(tr[t - 1], h, trumpfInfo);
  if (Pos() < 4) {
    if (IsTrumpCard(h) && canBeat)
      if (const int16_t c = PlayTBedUebernehmen(seat)) return c;
    const int16_t out = OutOfSuit(seat, 4);
    if (!IsTrumpCard(h) && out > 0 && out < t && SureTrumps(seat) > 0) return tr[0];
    if (const int16_t c = PlayTBedUebernehmen(seat)) return c;
    if (const int16_t c = PlayAbwDurchTrumpf(seat)) return c;
    if (const int16_t c = PlayLittleSideCard(seat)) return c;
    return tr[0];
  }
  if (canBeat) {
    if (A < 8) {
      // A single low side card goes first.
      for (int16_t g = 0; g < 4; ++g) {
        int16_t cards[kMaxCards];
        if (Group(seat, g, cards) == 1 && SchAugen(cards[0]) <= 4 && GetHigherCards(seat, cards[0]) > 0)
          return cards[0];
      }
    }
    if (IsMyGroupTrumpsStrong(seat) || A > 7)
      if (const int16_t c = PlayAbwDurchTrumpf(seat)) return c;
    if (const int16_t c = PlayAbwUnimportantCard(seat)) return c;
    const int16_t little = PlayLittleSideCard(seat);
    if (little && SchAugen(little) <= 9) return little;
    return PlayAbwDurchTrumpf(seat);
  }
  if (const int16_t c = PlayAbwUnimportantCard(seat)) return c;
  if (const int16_t c = PlayAbw10orAs(seat)) return c;
  if (const int16_t c = PlayLittleSideCard(seat)) return c;
  return tr[0];
}

// ---- the partner game's lead ----

// All trumps and all side cards of the seat are sure: it takes the rest,
// from its highest trump down.
int16_t SchaffCalcBestCard::PlayTotsTrumpsIfIGetRest(int16_t seat) const {
  int16_t tr[kMaxCards];
  const int16_t t = Group(seat, 4, tr);
  if (t == 0 || SureTrumps(seat) != t || OutOfSuit(seat, 4) == 0) return kNone;
  for (int i = 0; i < handCount[seat]; ++i)
    if (!IsTrumpCard(hand[seat][i]) && GetHigherCards(seat, hand[seat][i]) > 0) return kNone;
  return tr[t - 1];
}

// The seat's only trump, when it is sure.
int16_t SchaffCalcBestCard::PlayTotsTrumpsIfOnlyOne(int16_t seat) const {
  int16_t tr[kMaxCards];
  if (Group(seat, 4, tr) != 1 || OutOfSuit(seat, 4) == 0) return kNone;
  return GetHigherCards(seat, tr[0]) == 0 ? tr[0] : kNone;
}

// The parties of a Rufspiel still open: an opponent leads the called suit,
// the holder of the called Ass shows itself.
int16_t SchaffCalcBestCard::PlayShowMyPartei(int16_t seat) const {
  if (SchMasked(trumpfInfo.spielart) != schRufspiel || partnerKnown || rufart.farbe < 0) return kNone;
  const int16_t s = rufart.farbe;
  int16_t cards[kMaxCards];
  const int16_t n = Group(seat, s, cards);
  if (n == 0) return kNone;
  if (!IsDeclarerParty(seat)) return Because(cards[0], kWhyThisValue);
  const int16_t ace = SchCard(s, kSchAss);
  if (!Holds(seat, ace)) return kNone;
  if (IamMindExpert(seat) && (stichNr + 1 < 5 || n != 1)) return kNone;
  if ((W(sch_pref::kRuleSet) == 2 && n > 3) || !DidMyGegnerThisFarbeAfterMe(seat, s))
    return ausspieler == seat && !W(sch_pref::kFreeCalledAce) ? Because(cards[0], kWhyCalledLow) : kNone;
  return Because(ace, kWhyShowParty);
}

// The lowest trump worth less than 10 of a seat with three or more trumps
// while trumps are out.
int16_t SchaffCalcBestCard::PlayLowWertigTrumps(int16_t seat) const {
  int16_t tr[kMaxCards];
  const int16_t t = Group(seat, 4, tr);
  if (t < 3 || OutOfSuit(seat, 4) == 0) return kNone;
  for (int16_t i = 0; i < t; ++i)
    if (SchAugen(tr[i]) < 10) return tr[i];
  return kNone;
}

int16_t SchaffCalcBestCard::FirstCard(int16_t seat) const {
  int16_t tr[kMaxCards];
  const int16_t t = Group(seat, 4, tr);
  const int16_t out = OutOfSuit(seat, 4);
  const bool expert = IamMindExpert(seat);
  if (const int16_t c = PlayTotsTrumpsIfIGetRest(seat)) return c;
  if (expert)
    if (const int16_t c = PlayFirstCardForTrumpfStrategie(seat)) return c;
  if (const int16_t c = PlaySingleCardNoTrump(seat)) return c;
  if (const int16_t c = PlayShowMyPartei(seat)) return c;
  if (t == 1 && out > (expert ? 5 : 1))
    if (const int16_t c = PlayTotsTrumpsIfOnlyOne(seat)) return c;
  const bool callerBlocked = seat == declarer && rufart.farbe >= 0 && !calledSuitLed;
  const bool strong = IsMyGroupTrumpsStrong(seat);
  const int16_t p = PartnerOf(seat);
  const bool partnerKnownToSeat = p >= 0 && KnowsMate(seat, p);
  // Seats in the order they play after the leader.
  const bool partnerFourth = partnerKnownToSeat && p == ((seat + 3) & 3);
  const bool partnerThird = partnerKnownToSeat && p == ((seat + 2) & 3);
  const bool noSay = HighestSay(true) < 0 && HighestSay(false) < 0;
  if (W(sch_pref::kRuleSet) == 2 && noSay && IsDeclarerParty(seat)) {
    if (const int16_t c = PlayLittleTrumpsByUnknowPartner(seat)) return c;
    if (seat == declarer && !partnerKnown)
      if (const int16_t c = PlaySichereTrumps(seat)) return c;
    if (t <= 3) {
      if (expert && strong) {
        if (const int16_t c = PlayMiddleTrumps(seat)) return c;
      } else if (expert) {
        if (t <= 1)
          if (const int16_t c = PlayFarbWithNoAsAndPartnNeverFirstCard(seat)) return c;
        if (partnerFourth) {
          int16_t c = PlayTotsCardWithHighestWktForGet(seat, false);
          if (!c) c = PlayRufFarbeAsCaller(seat);
          if (!c) c = PlayTotsichereCard(seat, false);
          if (!c) c = GiveUpFirstPlay(seat);
          if (c) return c;
        }
        if (const int16_t c = PlayFirstCardNotTrumpfStrong(seat)) return c;
        if (t == 2 && SureTrumps(seat) == 1) {
          if (partnerKnown || seat == declarer) return tr[1];
          int16_t called[kMaxCards];
          const int16_t n = rufart.farbe >= 0 ? Group(seat, rufart.farbe, called) : 0;
          if (n > 0) return n < 4 ? called[n - 1] : called[0];
        }
      } else if (const int16_t c = PlayMiddleTrumps(seat)) {
        return c;
      }
    }
    if (const int16_t c = PlayLowWertigTrumps(seat)) return c;
    if (const int16_t c = PlaySingleAs(seat)) return c;
    if (out == 0)
      if (const int16_t c = PlayRufFarbeAsCaller(seat)) return c;
    int16_t c = PlayTotsCardWithHighestWktForGet(seat, false);
    if (!c) c = PlayRufFarbeAsCaller(seat);
    if (!c) c = PlayTotsichereCard(seat, false);
    if (!c && (t > 0 || !PlayTotsichereCard(seat, true))) c = GiveUpFirstPlay(seat);
    if (c) {
      if (callerBlocked && Eff(c) == rufart.farbe) return LowestOfHighestSuit(seat, true);
      return c;
    }
  } else {
    if (const int16_t c = PlaySingleAs(seat)) return c;
    if (const int16_t c = PlayTotsCardWithHighestWktForGet(seat, false)) return c;
    if (const int16_t c = PlayTotsTrumpsIfOnlyOne(seat)) return c;
    if (const int16_t c = PlayRufFarbeAsCaller(seat)) return c;
    // The seat before the leader plays last in the trick.
    const int16_t last = static_cast<int16_t>((seat + 3) & 3);
    if (!expert || partnerFourth || (partnerThird && !CountedHolding(last, 4))) {
      if (const int16_t c = PlayTotsichereCard(seat, false)) return c;
    } else if (out <= 2) {
      if (const int16_t c = PlayTotsichereCardExt(seat, true)) return c;
    }
    if (const int16_t c = PlayLittleTrumpsByUnknowPartner(seat)) return c;
    if (t <= 3) {
      if (!strong)
        if (const int16_t c = PlayOptiFehlFarbeForKontra(seat)) return c;
      int16_t d = 0;  // side cards that are not sure
      for (int i = 0; i < handCount[seat]; ++i)
        if (!IsTrumpCard(hand[seat][i]) && GetHigherCards(seat, hand[seat][i]) > 0) ++d;
      if (!expert || d <= 1)
        if (const int16_t c = PlayMiddleTrumps(seat)) return c;
    }
    if (const int16_t c = GiveUpFirstPlay(seat)) return c;
  }
  // Last resort: a cheap side card; a 10 or Ass gives way to the lowest
  // trump while there are trumps to spare.
  const int16_t little = PlayLittleSideCard(seat);
  if (little && SchAugen(little) <= 9) return little;
  if (little && t > 0 && (t > 1 || stichNr + 1 <= 5)) return tr[0];
  if (const int16_t c = PlayTotsichereCard(seat, true)) return c;
  if (little) return little;
  if (const int16_t c = CoreBestTrumpfInLast3St(seat)) return c;
  return t > 0 ? tr[0] : kNone;
}

// ---- the forced solo ----

DopTrumpfInfo SchaffCalcBestCard::ChooseZwangsSolo(int16_t seat) {
  DopTrumpfInfo g = CheckSolis(seat, true);
  if (!SchIsSoloGame(g.spielart) || SchMasked(g.spielart) == schHochzeit) {
    int16_t best = 0, bestN = -1;
    for (int16_t suit = 0; suit < 4; ++suit) {
      int16_t n = 0;
      for (int i = 0; i < handCount[seat]; ++i) {
        const int16_t c = hand[seat][i];
        if (SchSuit(c) == suit && SchRank(c) != kSchOber && SchRank(c) != kSchUnter) ++n;
      }
      if (n > bestN) {
        best = suit;
        bestN = n;
      }
    }
    g = {best, schFarbsolo};
  }
  g.spielart |= schPflichtBit;
  seatGame[seat] = g;
  return g;
}

// ---- the Hochzeit before the partner is found ----

int16_t SchaffCalcBestCard::SecPartnerIsStillFree(int16_t seat) const {
  int16_t tr[kMaxCards];
  const int16_t t = Group(seat, 4, tr);
  const bool hochzeitPlayer = seat == declarer;
  if (aktCount == 0) {
    if (stichNr + 1 >= 3) {
      if (const int16_t c = GiveUpFirstPlay(seat)) return c;
      if (const int16_t c = PlayLittleSideCard(seat)) return c;
      return t > 0 ? tr[0] : kNone;
    }
    if (!hochzeitPlayer && IamMindExpert(seat) && t > 0 && GetHigherCards(seat, tr[t - 1]) == 0) return tr[t - 1];
    if (const int16_t c = PlaySingleAs(seat)) return c;
    return FirstCard(seat);
  }
  const int16_t g = Eff(aktStich[ausspieler]);
  const int16_t h = TrickHigh();
  int16_t cards[kMaxCards];
  const int16_t n = Group(seat, g, cards);
  if (n == 0) return MSoloAbwerfen4Tr(seat);
  if (g == 4) {
    if (hochzeitPlayer) return PlayTBedHighFarbeFirstThenLittle(seat);
    if (IamMindExpert(seat) && GetHigherCards(seat, cards[n - 1]) == 0 && SchBeats(cards[n - 1], h, trumpfInfo))
      return cards[n - 1];
    return MTrumpfUebernehmenAndGegAfterMe(seat);
  }
  const bool beats = SchBeats(cards[n - 1], h, trumpfInfo);
  if (hochzeitPlayer) return IsTrumpCard(h) || !beats ? cards[n - 1] : cards[0];
  return beats ? cards[n - 1] : cards[0];
}

// ---- small queries and routines ----

bool SchaffCalcBestCard::IfIPlayThen10unsicher(int16_t seat, int16_t card) const {
  const int16_t g = Eff(card);
  int16_t cards[kMaxCards];
  if (g == 4 || Group(seat, g, cards) != 2) return false;
  return (SchRank(cards[0]) == kSch10 || SchRank(cards[1]) == kSch10) && !IsPlayed(SchCard(g, kSchAss));
}

bool SchaffCalcBestCard::IfIGermanKontraPartei(int16_t seat) const {
  return W(sch_pref::kRuleSet) == 2 && declarer >= 0 && !IsDeclarerParty(seat);
}

// Taking a trick with a trump, unless it is a trump the seat cannot beat.
int16_t SchaffCalcBestCard::PlayTrumpfCard(int16_t seat) const {
  const int16_t h = TrickHigh();
  int16_t tr[kMaxCards];
  const int16_t t = Group(seat, 4, tr);
  if (t == 0 || (IsTrumpCard(h) && !SchBeats(tr[t - 1], h, trumpfInfo))) return kNone;
  return PlayTBedUebernehmen(seat);
}

// A chosen trump that the trick beats gives way to the seat's next higher
// trump when every trump between the two is played, that trump wins and
// it is worth at most one Auge more.
int16_t SchaffCalcBestCard::PlayHigherCardIfInFolge(int16_t seat, int16_t chosen) const {
  if (aktCount == 0 || HaveMyPartnerUseTotsicherCard(seat)) return -1;
  const int16_t h = TrickHigh();
  if (!IsTrumpCard(chosen) || !IsTrumpCard(h) || !SchBeats(h, chosen, trumpfInfo)) return -1;
  int16_t tr[kMaxCards];
  const int16_t t = Group(seat, 4, tr);
  for (int16_t i = 0; i + 1 < t; ++i) {
    if (tr[i] != chosen) continue;
    const int16_t next = tr[i + 1];
    for (int16_t c = 1; c <= 32; ++c)
      if (IsTrumpCard(c) && SchBeats(c, chosen, trumpfInfo) && SchBeats(next, c, trumpfInfo) &&
          !IsPlayed(c) && DealtCard(c))
        return -1;
    if (SchBeats(next, h, trumpfInfo) && SchAugen(chosen) >= SchAugen(next) - 1) return Because(next, kWhyInFolge);
  }
  return -1;
}

// The expert's single side cards that are no Ass, of suits with at most one
// card played: the cheapest of them.
int16_t SchaffCalcBestCard::PlayAbwFarbeWith1CardOhnePlayed(int16_t seat) const {
  if (!IamMindExpert(seat)) return kNone;
  int16_t pick = kNone;
  for (int16_t g = 0; g < 4; ++g) {
    int16_t cards[kMaxCards];
    if (Group(seat, g, cards) != 1 || SchRank(cards[0]) == kSchAss || PlayedOfSuit(g) > 1) continue;
    if (!pick || SchAugen(cards[0]) < SchAugen(pick)) pick = cards[0];
  }
  return pick;
}

// The partner game's discard in the end game.
int16_t SchaffCalcBestCard::AbwerfenEndGame(int16_t seat) const {
  if (aktCount == 0) return kNone;
  int16_t tr[kMaxCards];
  const int16_t t = Group(seat, 4, tr);
  const int16_t q = Pos();
  const int16_t A = TrickAugen();
  const int16_t h = TrickHigh();
  const int16_t led = Eff(aktStich[ausspieler]);
  if (PartnerHoldsTrick(seat)) {
    if (!HaveMyPartnerUseTotsicherCard(seat)) return MSoloAbwerfen4Tr(seat);
    if (IamMindExpert(seat) && OutOfSuit(-1, 4) + 1 < handCount[seat]) return MSoloAbwerfen4Tr(seat);
    if (IamMindExpert(seat) && q < 4 && led != 4 && GegnerAfterHoldsTrumps(seat) &&
        !DidMyGegnerThisFarbeAfterMe(seat, led) && t > 0) {
      if (const int16_t c = AbwerfenEndGameByAugen(seat)) return c;
    }
    return MSoloAbwerfen4Tr(seat);
  }
  if (t == 0 || q != 4 || t >= handCount[seat]) return MSoloAbwerfen4Tr(seat);
  if (SchBeats(tr[t - 1], h, trumpfInfo)) {
    if (NotPlayedHigher(tr[0]) < 3 && !SchBeats(tr[0], h, trumpfInfo)) return MSoloAbwerfen4Tr(seat);
    if (SchBeats(tr[0], h, trumpfInfo)) return PlayTBedHighFarbeFirstThenLittle(seat);
    if (SureTrumps(seat) > 0) {
      if (OutOfSuit(seat, 4) < 2 || A > 5) return MSoloAbwerfen4Tr(seat);
      if (const int16_t c = PlayAbwUnimportantCard(seat)) return c;
      return PlayLittleSideCard(seat);
    }
    if (A < 6) return MSoloAbwerfen4Tr(seat);
    if (const int16_t c = PlayAbwDurchTrumpf(seat)) return c;
  }
  return MSoloAbwerfen4Tr(seat);
}

// ---- lead tactics of the partner game ----

int16_t SchaffCalcBestCard::PartnerOf(int16_t seat) const {
  if (declarer < 0) return -1;
  if (seat == declarer) return partner;
  if (seat == partner) return declarer;
  for (int16_t s = 0; s < 4; ++s)
    if (s != seat && s != declarer && s != partner) return s;
  return -1;
}

// The hidden partner of the declaring party, short of trumps, leads a low
// single side card.
int16_t SchaffCalcBestCard::PlaySingleCardNoTrump(int16_t seat) const {
  if (SchIsSoloGame(trumpfInfo.spielart) || partnerKnown || seat == declarer || !IsDeclarerParty(seat)) return kNone;
  const int16_t t = CountSuit(seat, 4);
  if (t == 0 || OutOfSuit(seat, 4) <= 3 * t + 1) return kNone;
  for (int16_t g = 0; g < 4; ++g) {
    int16_t cards[kMaxCards];
    if (g == trumpfInfo.trumpfFarbe && SchHasTrumpSuit(trumpfInfo.spielart)) continue;
    if (Group(seat, g, cards) == 1 && PlayedOfSuit(g) <= 1 && SchAugen(cards[0]) <= 4) return cards[0];
  }
  return kNone;
}

// From the third trick, the parties known and the partner not yet on lead:
// a side Ass, or the lowest card of a suit whose Ass is still out.
int16_t SchaffCalcBestCard::PlayFarbWithNoAsAndPartnNeverFirstCard(int16_t seat) const {
  if (stichNr + 1 < 3 || SchIsSoloGame(trumpfInfo.spielart) || !partnerKnown || seat == declarer) return kNone;
  const int16_t p = PartnerOf(seat);
  for (int16_t t = 0; t < stichNr && t < kMaxCards; ++t)
    if (tricks[t].leader == p) return kNone;
  for (int16_t g = 0; g < 4; ++g) {
    int16_t cards[kMaxCards];
    const int16_t n = Group(seat, g, cards);
    const int16_t ass = SchCard(g, kSchAss);
    if (n == 0 || IsPlayed(ass) || IsTrumpCard(ass)) continue;
    if (Holds(seat, ass)) return ass;
    if (PlayedOfSuit(g) <= 1) return cards[0];
    return kNone;
  }
  return kNone;
}

// An expert opponent under rule set 2 sitting right after its partner leads
// a side suit its partner may be void in.
int16_t SchaffCalcBestCard::PlayOptiFehlFarbeForKontra(int16_t seat) const {
  if (!IfIGermanKontraPartei(seat) || !IamMindExpert(seat) || !partnerKnown || stichNr + 1 <= 2) return kNone;
  if (PartnerOf(seat) == ((seat + 3) & 3)) {
    for (int16_t g = 0; g < 4; ++g) {
      int16_t cards[kMaxCards];
      if (Group(seat, g, cards) > 0 && PlayedOfSuit(g) > 2) return cards[0];
    }
    for (int16_t want : {1, 2})
      for (int16_t g = 0; g < 4; ++g) {
        int16_t cards[kMaxCards];
        if (Group(seat, g, cards) == want && PlayedOfSuit(g) < 2) return cards[0];
      }
  }
  return GiveUpFirstPlay(seat);
}

// The soloist's lead from the sixth trick on.
int16_t SchaffCalcBestCard::SoloFirstCardEndgame4Tr(int16_t seat) const {
  int16_t tr[kMaxCards];
  const int16_t t = Group(seat, 4, tr);
  const int16_t out = OutOfSuit(seat, 4);
  if (const int16_t c = PlayTotsTrumpsIfIGetRest(seat)) return c;
  if (t == 1 && out == 2)
    if (const int16_t c = PlayTotsTrumpsIfOnlyOne(seat)) return c;
  // Sure trumps from the lowest.
  if (out > 0)
    for (int16_t i = 0; i < t; ++i)
      if (GetHigherCards(seat, tr[i]) == 0) return tr[i];
  if (const int16_t c = PlaySingleAs(seat)) return c;
  if (const int16_t c = PlayMiddleTrumps(seat)) return c;
  if (const int16_t c = PlayTotsCardWithHighestWktForGet(seat, true)) return c;
  if (const int16_t c = PlayTotsichereCard(seat, true)) return c;
  if (const int16_t c = PlayTotsCardWithHighestWktForGet(seat, false)) return c;
  if (const int16_t c = GiveUpFirstPlay(seat)) return c;
  if (const int16_t c = PlayLittleSideCard(seat)) return c;
  return t > 0 ? tr[0] : kNone;
}

// The soloist following a trump lead in the end game: the trump that takes
// the trick out of reach of the seats after it, else the lowest; any other
// lead as before.
int16_t SchaffCalcBestCard::SoloBedEndGame4Tr(int16_t seat) const {
  if (aktCount == 0) return kNone;
  int16_t tr[kMaxCards];
  if (Eff(aktStich[ausspieler]) == 4 && Group(seat, 4, tr) > 0) {
    if (const int16_t c = PlayTBedUebernehmen(seat)) return c;
    if (const int16_t c = CoreBedTrumpfInLast3St(seat)) return c;
    return tr[0];
  }
  return SoloBedienen4Tr(seat);
}

// The lowest trump worth 10 or more that takes the trick out of reach of
// the opponents after the seat.
int16_t SchaffCalcBestCard::PlayLittlestHighWertigTrumps(int16_t seat) const {
  if (aktCount == 0) return kNone;
  int16_t tr[kMaxCards];
  const int16_t t = Group(seat, 4, tr);
  const int16_t h = TrickHigh();
  for (int16_t i = 0; i < t; ++i) {
    if (SchAugen(tr[i]) < 10 || !SchBeats(tr[i], h, trumpfInfo)) continue;
    bool safe = true;
    for (int16_t k = aktCount + 1; k < 4 && safe; ++k) {
      const int16_t s = static_cast<int16_t>((ausspieler + k) & 3);
      if (s == seat || KnowsMate(seat, s)) continue;
      for (int j = 0; j < handCount[s]; ++j)
        if (SchBeats(hand[s][j], tr[i], trumpfInfo) && CanHePlayThisCard(s, hand[s][j]) == 1) safe = false;
    }
    if (safe) return tr[i];
  }
  return kNone;
}
