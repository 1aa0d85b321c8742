// SchaffCalcBestCard: the Fuchs, the Ass of the trump suit, which is a
// special point when a seat of the other party catches it (the catchFuchs
// rule of the partner game). Where it is safe to give, when it is in danger,
// and the class of a trump that the trump following asks.
#include "schafkopf/SchaffCalcBestCard.h"

namespace {
constexpr int16_t kNone = 0;
}

int16_t SchaffCalcBestCard::SonderpktCard() const {
  if (!(W(sch_pref::kCatchFuchs) & 0xFF) || (trumpfInfo.spielart & schAllPassBit)) return kNone;
  if (SchIsSoloGame(trumpfInfo.spielart) || !SchHasTrumpSuit(trumpfInfo.spielart)) return kNone;
  const int16_t ass = SchCard(trumpfInfo.trumpfFarbe, kSchAss);
  return IsTrumpCard(ass) ? ass : kNone;
}

bool SchaffCalcBestCard::IsThisSonderpkt(int16_t card) const {
  const int16_t f = SonderpktCard();
  return f != kNone && card == f;
}

bool SchaffCalcBestCard::HabeIchSonderpkt(int16_t seat) const {
  const int16_t f = SonderpktCard();
  return f != kNone && Holds(seat, f);
}

bool SchaffCalcBestCard::GibtEsSonderpktImStich() const {
  for (int16_t k = 0; k < aktCount; ++k)
    if (IsThisSonderpkt(aktStich[(ausspieler + k) & 3])) return true;
  return false;
}

bool SchaffCalcBestCard::IsSonderpktForGegner(int16_t seat) const {
  for (int16_t k = 0; k < aktCount; ++k) {
    const int16_t s = static_cast<int16_t>((ausspieler + k) & 3);
    if (IsThisSonderpkt(aktStich[s])) return !KnowsMate(seat, s);
  }
  return false;
}

bool SchaffCalcBestCard::IsMySonderpktInHandInDanger(int16_t seat) const {
  if (!HabeIchSonderpkt(seat)) return false;
  const int16_t f = SonderpktCard();
  for (int16_t o = 0; o < 4; ++o) {
    if (o == seat || KnowsMate(seat, o)) continue;
    for (int i = 0; i < handCount[o]; ++i)
      if (IsTrumpCard(hand[o][i]) && SchBeats(hand[o][i], f, trumpfInfo)) return true;
  }
  return false;
}

// The trick stays with the seat's party when the card is added: the card
// takes it, or a mate holds it or can still win it, and no opponent after
// the seat holds a legal card above the trick's highest card.
int16_t SchaffCalcBestCard::PlayTBedSonderPktCard(int16_t seat) const {
  if (aktCount == 0 || !IsMySonderpktInHandInDanger(seat)) return kNone;
  const int16_t f = SonderpktCard();
  if (CanHePlayThisCard(seat, f) != 1) return kNone;
  const int16_t h = TrickHigh();
  const bool takes = SchBeats(f, h, trumpfInfo);
  if (!takes && !PartnerHoldsTrick(seat) && !CanGetMyPartnerThisTrick(seat)) return kNone;
  const int16_t top = takes ? f : h;
  for (int16_t k = aktCount + 1; k < 4; ++k) {
    const int16_t s = static_cast<int16_t>((ausspieler + k) & 3);
    if (s == seat || KnowsMate(seat, s)) continue;
    for (int i = 0; i < handCount[s]; ++i)
      if (SchBeats(hand[s][i], top, trumpfInfo) && CanHePlayThisCard(s, hand[s][i]) == 1) return kNone;
  }
  return f;
}

int16_t SchaffCalcBestCard::PlayTSonderPktCardOnlyHigher(int16_t seat) const {
  if (aktCount == 0 || !HabeIchSonderpkt(seat)) return kNone;
  const int16_t f = SonderpktCard();
  if (CanHePlayThisCard(seat, f) != 1 || !SchBeats(f, TrickHigh(), trumpfInfo)) return kNone;
  for (int16_t k = aktCount + 1; k < 4; ++k) {
    const int16_t s = static_cast<int16_t>((ausspieler + k) & 3);
    if (s == seat || KnowsMate(seat, s)) continue;
    for (int i = 0; i < handCount[s]; ++i)
      if (SchBeats(hand[s][i], f, trumpfInfo) && CanHePlayThisCard(s, hand[s][i]) == 1) return kNone;
  }
  return f;
}

int16_t SchaffCalcBestCard::GetTheStrongOfThis(int16_t card) const {
  if (!IsTrumpCard(card)) return 0;
  const int16_t r = SchRank(card);
  switch (SchMasked(trumpfInfo.spielart)) {
    case schReinesFarbsolo:
      return r == kSch10 || r == kSchAss ? 3 : r == kSchUnter || r == kSchOber || r == kSchKoenig ? 2 : 1;
    case schFarbWenz:
      return r == kSchUnter ? 3 : r == kSch7 || r == kSch8 || r == kSch9 ? 1 : 2;
    case schFarbGeier:
      return r == kSchOber ? 3 : r == kSch7 || r == kSch8 || r == kSch9 ? 1 : 2;
    default:
      return r == kSchOber ? 3 : r == kSchUnter ? 2 : 1;
  }
}

int16_t SchaffCalcBestCard::PlayHighWertigTrumps(int16_t seat) const {
  if (aktCount == 0) return kNone;
  int16_t tr[kMaxCards];
  const int16_t t = Group(seat, 4, tr);
  const int16_t h = TrickHigh();
  int16_t pick = kNone;
  for (int16_t i = 0; i < t; ++i) {
    if (!SchBeats(tr[i], h, trumpfInfo) || CanHePlayThisCard(seat, tr[i]) != 1) continue;
    bool safe = true;
    for (int16_t k = aktCount + 1; k < 4 && safe; ++k) {
      const int16_t s = static_cast<int16_t>((ausspieler + k) & 3);
      if (s == seat || KnowsMate(seat, s)) continue;
      for (int j = 0; j < handCount[s]; ++j)
        if (SchBeats(hand[s][j], tr[i], trumpfInfo) && CanHePlayThisCard(s, hand[s][j]) == 1) safe = false;
    }
    if (safe && (!pick || SchAugen(tr[i]) > SchAugen(pick))) pick = tr[i];
  }
  return pick;
}
