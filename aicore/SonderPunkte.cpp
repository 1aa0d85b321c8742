// Special points (Fuchs, Karlchen), the choosers that play a special-point
// card, the Sau and Supersau decisions and the soloist's allowance of tricks
// to give away.

#include "aicore/DoppelPlayBasisProc.h"

namespace {
// Bits of the special-point set that HabeIchSonderpkt builds and the card choosers read. The catch
// bits (1 and 8) and the last-trick bits (2 and 4) are separate because one card can carry both:
// holding the Fuchs card with both of its rules on gives 1 + 2 = 3. GetSonderpktCard reacts to the
// catch bits only, while PlayTBedSonderPktCard accepts either kind.
constexpr unsigned char kSpFuchs = 1, kSpFuchsLast = 2, kSpKarlLast = 4, kSpKarl = 8, kSp30 = 16;
}

bool DoppelPlayBasisProc::GibtEsSonderpktImStich(unsigned char* p) {
  unsigned char v = 0;
  int16_t fuchs = static_cast<int16_t>(trumpfInfo.trumpfFarbe * 8 + 8);
  // The Fuchs code is suit * 8 + 8, so trumpfFarbe 0 to 3 gives 8, 16, 24 and 32. Outside that
  // range there is no such card, and this check keeps the computed code from being compared at
  // all.
  bool fuchsOn = PrefvFuchsFangen() && trumpfInfo.trumpfFarbe >= 0 && trumpfInfo.trumpfFarbe < 4;
  bool karlOn = PrefvKarlchenFangen() != 0;
  if (ausspieler >= 0 && ausspieler < 4) {
    int16_t s = ausspieler;
    // The walk starts at the leader and ends before aktPerson, so only cards laid ahead of that
    // seat count. If aktPerson leads, nothing is counted here.
    for (int i = 0; i < NPersonenSpiel() && s != aktPerson; ++i, s = GetSucc4Player(s)) {
      int16_t c = aktStich[s];
      if (fuchsOn && c == fuchs) v = static_cast<unsigned char>(v + 1);
      if (karlOn && c == kKreuzBube) v = static_cast<unsigned char>(v + 8);
    }
  }
  // A trick of 30 points sets the bit, one of 29 does not. This test stands outside the walk and
  // needs no valid leader.
  if (GetAugenImStich(0) > 29) v = static_cast<unsigned char>(v + kSp30);
  if (p) *p = v;
  return v != 0;
}

namespace {
// A special card is settled once both copies are accounted for. For the Fuchs that means copies
// held by seat plus copies played: one in hand and one played gives 2, so no other player can
// still hold one. A switch that is off demands nothing, so with both off, or in a solo, the answer
// is true.
bool SwitchesAllPlayed(DoppelPlayBasisProc* o, int16_t seat, bool fuchsSwitch, bool karlSwitch) {
  if (o->IsSoloGame()) return true;
  if (fuchsSwitch) {
    int16_t fuchs = static_cast<int16_t>(o->trumpfInfo.trumpfFarbe * 8 + 8);
    if (o->HeldCardCount(seat, fuchs) + o->PlayedCopies(fuchs) != 2) return false;
  }
  if (karlSwitch) {
    if (o->HeldCardCount(o->aktPerson, kKreuzBube) + o->PlayedCopies(kKreuzBube) != 2) return false;
  }
  return true;
}
}  // namespace

bool DoppelPlayBasisProc::AllCatchSonderPktPlayed(int16_t seat) {
  return SwitchesAllPlayed(this, seat, PrefvFuchsFangen() != 0, PrefvKarlchenFangen() != 0);
}

// Differs from AllCatchSonderPktPlayed only in the rules asked: here the last-trick rules decide
// which cards must be accounted for, there the catching rules.
bool DoppelPlayBasisProc::IsAllLastStichSonderpktPlayed(int16_t seat) {
  return SwitchesAllPlayed(this, seat, PrefvFuchsLastStich() != 0, PrefvKrBimLastStich() != 0);
}

// A trick my side does not hold counts for the opponents at once. If my side holds it, the point
// is lost only while an opponent still plays after me and gegnerKannStich is set.
bool DoppelPlayBasisProc::IsSonderpktForGegner(unsigned char* /*p*/, int16_t /*card*/) {
  if (!HaveMyPartnerThisTrick()) return true;
  if (!CanGegnerPlayAfterMe()) return false;
  return gegnerKannStich != 0;
}

bool DoppelPlayBasisProc::IsThisSonderpkt(int16_t card) {
  if (IsSoloGame() || card <= 0) return false;
  if (trumpfInfo.trumpfFarbe >= 0 && trumpfInfo.trumpfFarbe < 4 &&
      card == trumpfInfo.trumpfFarbe * 8 + 8 && (PrefvFuchsFangen() || PrefvFuchsLastStich()))
    return true;
  return card == kKreuzBube && (PrefvKarlchenFangen() || PrefvKrBimLastStich());
}

// A solo or an invalid aktPerson leaves the set empty. The set is written to *p even when the
// result is false, so a caller may read it without testing the return value.
bool DoppelPlayBasisProc::HabeIchSonderpkt(unsigned char* p) {
  unsigned char v = 0;
  int16_t d = aktPerson;
  if (!IsSoloGame() && d >= 0 && d < 4) {
    if (trumpfInfo.trumpfFarbe >= 0 && trumpfInfo.trumpfFarbe < 4 &&
        HeldCardCount(d, static_cast<int16_t>(trumpfInfo.trumpfFarbe * 8 + 8)) > 0) {
      if (PrefvFuchsLastStich()) v |= kSpFuchsLast;
      if (PrefvFuchsFangen()) v |= kSpFuchs;
    }
    if (HeldCardCount(d, kKreuzBube) > 0) {
      if (PrefvKrBimLastStich()) v |= kSpKarlLast;
      if (PrefvKarlchenFangen()) v |= kSpKarl;
    }
  }
  if (p) *p = v;
  return v != 0;
}

bool DoppelPlayBasisProc::IsMySonderpktInHandInDanger(unsigned char* p) {
  unsigned char v = 0;
  bool has = HabeIchSonderpkt(&v);
  if (p) *p = v;
  if (!has) return false;
  int16_t n = GetMyTrumpsCountOhneSonderPkt();
  // Four or more other trumps are taken as enough to keep the special card back, whatever the
  // opponents hold.
  if (n >= 4) return false;
  // The Fuchs is judged only while nobody has said Sau and aktPerson could not say it with both
  // Karo Ass. Once judged, its answer is final, and the Kreuz Bube is looked at only when this
  // condition fails.
  if ((v & kSpFuchs) && sauPerson == -1 &&
      (!DopPrefWord(dop_pref::kSau) || HeldCardCount(aktPerson, kKaroAss) < 2))
    return DidMyGegMoreCardsThenThis(static_cast<int16_t>(trumpfInfo.trumpfFarbe * 8 + 8), n);
  if (v & kSpKarl) return DidMyGegMoreCardsThenThis(20, n);  // the Pik Bube
  return false;
}

int16_t DoppelPlayBasisProc::GetSonderpktCardOnlyAs(unsigned char set) {
  if ((set & kSpFuchs) && trumpfInfo.trumpfFarbe >= 0 && trumpfInfo.trumpfFarbe < 4)
    return static_cast<int16_t>(trumpfInfo.trumpfFarbe * 8 + 8);
  return 0;
}

int16_t DoppelPlayBasisProc::GetSonderpktCardOnlyKrBu(unsigned char set) {
  return (set & kSpKarl) ? kKreuzBube : 0;
}

// The Fuchs card goes before the Kreuz Bube: a set of 1 + 8 = 9 yields the Fuchs code. A set
// holding only last-trick bits yields 0.
int16_t DoppelPlayBasisProc::GetSonderpktCard(unsigned char set) {
  int16_t c = GetSonderpktCardOnlyAs(set);
  return c ? c : GetSonderpktCardOnlyKrBu(set);
}

bool DoppelPlayBasisProc::PlayTBedSonderPktCard(int16_t seat, unsigned char set) {
  if ((set & (kSpFuchs | kSpFuchsLast)) && trumpfInfo.trumpfFarbe >= 0 && trumpfInfo.trumpfFarbe < 4)
    return PlayCardCode(seat, static_cast<int16_t>(trumpfInfo.trumpfFarbe * 8 + 8), 28);
  if (set & (kSpKarlLast | kSpKarl)) return PlayCardCode(seat, kKreuzBube, 28);
  return false;
}

// Works as a threshold version: the special card is laid only if c does not rank above it. When
// the set names the Fuchs and c beats it, the Kreuz Bube is not tried;
// PlayTSonderPktCardOnlyHigher does go on to it.
bool DoppelPlayBasisProc::PlayTBedSonderPktCard(int16_t seat, unsigned char set, int16_t c) {
  if ((set & (kSpFuchs | kSpFuchsLast)) && trumpfInfo.trumpfFarbe >= 0 && trumpfInfo.trumpfFarbe < 4) {
    int16_t fuchs = static_cast<int16_t>(trumpfInfo.trumpfFarbe * 8 + 8);
    if (!(IsFirstCardHigher(c, fuchs))) return PlayCardCode(seat, fuchs, 28);
    return false;
  }
  if ((set & (kSpKarlLast | kSpKarl)) && !IsFirstCardHigher(c, kKreuzBube))
    return PlayCardCode(seat, kKreuzBube, 28);
  return false;
}

bool DoppelPlayBasisProc::PlayTSonderPktCardOnlyHigher(int16_t seat, int16_t c, unsigned char set) {
  int16_t fuchs = GetSonderpktCardOnlyAs(set);
  if (fuchs && !IsFirstCardHigher(c, fuchs) && PlayCardCode(seat, fuchs, 28)) return true;
  int16_t karl = GetSonderpktCardOnlyKrBu(set);
  if (karl && !IsFirstCardHigher(c, karl) && PlayCardCode(seat, karl, 28)) return true;
  return false;
}

namespace {
// The calls need a trump to be laid. The leader may lay one freely; with trump led the player must
// be able to follow, and with a plain suit led he must be unable to, since otherwise he would have
// to serve that suit.
bool LeadFollowRule(DoppelPlayBasisProc* o, int16_t seat) {
  if (seat == o->ausspieler || o->ausspieler < 0 || o->ausspieler > 3 || o->aktStich[o->ausspieler] == 0)
    return true;
  int16_t led = o->aktStich[o->ausspieler];
  if (o->IsCardTrumpf(static_cast<DopKarten>(led))) return o->CanIBedienen(o->aktPerson);
  return !o->CanIBedienen(o->aktPerson);
}
}  // namespace

bool DoppelPlayBasisProc::CanISaySau(int16_t seat) {
  if (!DopPrefWord(dop_pref::kSau) || IsSoloGame() || seat < 0 || seat > 3) return false;
  if (HeldCardCount(seat, kKaroAss) < 2) return false;
  return LeadFollowRule(this, seat);
}

// Possible only after a Sau has been said, so ISaySau must have set sauPerson first. Both copies
// of the card must be in hand; the test for card 0 keeps empty hand slots from counting as copies.
bool DoppelPlayBasisProc::CanISaySuperSau(int16_t seat) {
  if (!DopPrefWord(dop_pref::kSuperSau) || sauPerson == -1 || IsSoloGame() || seat < 0 || seat > 3)
    return false;
  int16_t card = GetSuperSauCard();
  int16_t n = 0;
  for (int16_t i = 0; i < GetMaxCardsPerPlayer() && i < 12; ++i)
    if (place[seat].hand[i] == card && card != 0) ++n;
  if (n != 2) return false;
  return LeadFollowRule(this, seat);
}

void DoppelPlayBasisProc::ISaySau(int16_t seat) { sauPerson = seat; }
void DoppelPlayBasisProc::ISaySuperSau(int16_t seat) { superSauPerson = seat; }

namespace {
// Weighs a permitted call against the trick. It is held back when the partner's side already has
// the trick for certain; otherwise the points on the table decide, or the stage of the game where
// the caller leads or could win cheaply.
bool ShouldSay(DoppelPlayBasisProc* o, int16_t seat, bool can) {
  if (!can) return false;
  if (o->HaveMyPartnerUseTotsicherCard()) return false;
  if (o->HaveMyPartnerThisTrick() && !o->CanGegnerPlayAfterMe()) return false;
  bool late = o->stichNr >= (o->PrefvOhne9Cards() ? 7 : 10);
  if (seat == o->ausspieler || o->ausspieler < 0 || o->ausspieler > 3 || o->aktStich[o->ausspieler] == 0)
    return late;
  int16_t led = o->aktStich[o->ausspieler];
  int16_t pts = o->GetAugenImStich(0);
  bool last = o->GetMySitzpos(seat) >= o->NPersonenSpiel();
  if (!o->IsCardTrumpf(static_cast<DopKarten>(led))) {
    if (last) return late;
    // The demand falls after trick 6: with a plain suit led and 16 points lying, a player who is
    // not last calls in trick 7 (16 >= 15) but not in trick 6 (16 < 18).
    return o->stichNr > 6 ? pts >= 15 : pts >= 18;
  }
  if (o->DidIHaveHigherCard(o->GetHighCardInTrick()) && last) return late;
  return o->stichNr > 6 ? pts >= 14 : pts >= 18;
}
}  // namespace

bool DoppelPlayBasisProc::ShouldISaySau(int16_t seat) { return ShouldSay(this, seat, CanISaySau(seat)); }

bool DoppelPlayBasisProc::ShouldISaySuperSau(int16_t seat) {
  return ShouldSay(this, seat, CanISaySuperSau(seat));
}

// Starts from the soloist's announcement and takes off one trick for each 30 points the contra
// side has. With stage 2 and 65 contra points, m is 2 - 66 / 30 = 0; a GetMaxSay of 3 then raises
// it to 2. The result can be negative, so callers must not use it as a plain count.
int16_t DoppelPlayBasisProc::GetMaxAbgSticheAsSolist() {
  int16_t d = aktPerson;
  int16_t m = 3;
  if (d >= 0 && d < 4) {
    switch (ansageStufe[d]) {
      case 2: m = 2; break;
      case 3: m = 1; break;
      case 4:
      case 5: m = 0; break;
      default: m = 3; break;
    }
  }
  int16_t p = kontraPerson[0] >= 0 ? GetPlayedAugen(kontraPerson[0]) : 0;
  // From 60 points on, the next steps come one point sooner: 89 becomes 90 and costs three tricks
  // instead of two.
  if (p >= 60) ++p;
  m = static_cast<int16_t>(m - p / 30);
  switch (GetMaxSay(false)) {
    case 2: return static_cast<int16_t>(m + 1);
    case 3: return static_cast<int16_t>(m + 2);
    case 4: return static_cast<int16_t>(m + 3);
    case 5: return static_cast<int16_t>(GetMaxCardsPerPlayer() - stichNr);
    default: return m;
  }
}
