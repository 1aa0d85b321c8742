// Trick-winning tests, sure cards, special points and partner signals of the
// card player, in hand-made positions.

#include <cstring>
#include <vector>

#include "tests/aicore/PlayFixture.h"

namespace {

using play_test::Table;

int16_t C(const char* t) { return static_cast<int16_t>(CardCode(t)); }

class TrickTable : public Table {
 protected:
  void Switches(int16_t fuchs, int16_t fuchsLast, int16_t karlLast, int16_t karl) {
    PutPref(dop_pref::kFuchsFangen, fuchs);
    PutPref(dop_pref::kFuchsLastStich, fuchsLast);
    PutPref(dop_pref::kKarlchenLastStich, karlLast);
    PutPref(dop_pref::kKarlchenFangen, karl);
  }
  void Parties(int seat, std::initializer_list<int> partners, std::initializer_list<int> opponents) {
    o->aktPerson = static_cast<int16_t>(seat);
    for (int i = 0; i < 2; ++i) o->meinPartner[i] = -1;
    for (int i = 0; i < 3; ++i) o->meineGegner[i] = -1;
    int k = 0;
    for (int p : partners) o->meinPartner[k++] = static_cast<int16_t>(p);
    k = 0;
    for (int p : opponents) o->meineGegner[k++] = static_cast<int16_t>(p);
    o->gegnerAnzahl = static_cast<int16_t>(k);
  }
};

// ---------------------------------------------------------------------------
// Trick-winning tests

TEST_F(TrickTable, NoKnownPartnerNeverWinsAndTheLeaderAlwaysFearsTheOpponents) {
  Deal({"KrD PiA", "HeA He9", "KaA Ka9", "PiK Pi9"});
  Put(0, "PiA");
  for (int seat = 1; seat < 4; ++seat) {
    Parties(seat, {}, {});
    EXPECT_FALSE(o->CanGetMyPartnerThisTrick(C("PiA"), 0)) << seat;
    if (seat < 3) Put(seat, "He9");
  }
  for (int s = 0; s < 4; ++s) o->aktStich[s] = 0;
  Parties(0, {2}, {1, 3});
  EXPECT_FALSE(o->CanGetMyPartnerThisTrick(C("PiA"), 0));
  EXPECT_TRUE(o->CanGetMyGegnerThisTrick(C("PiA")));
}

TEST_F(TrickTable, TheSecondHerz10BehindMakesTheFirstUnsafe) {
  PutPref(dop_pref::kZweiteDulle, 1);
  Deal({"He10 KaA", "Ka9", "He10", "Ka9"});
  Parties(0, {}, {});
  EXPECT_FALSE(o->CanIPlayTrumpHe10(0, C("He10")));
  EXPECT_TRUE(o->CanIPlayTrumpHe10(0, C("KrD")));  // only the Herz 10 is in question
  o->playedMask[kRang10] |= 1 << 2;                // one Herz 10 has gone
  EXPECT_TRUE(o->CanIPlayTrumpHe10(0, C("He10")));
  PutPref(dop_pref::kZweiteDulle, 0);
  o->playedMask[kRang10] = 0;
  EXPECT_TRUE(o->CanIPlayTrumpHe10(0, C("He10")));
}

TEST_F(TrickTable, VoidsAreReadFromFinishedTricksOnly) {
  Deal({"PiA Pi9 KrD", "Pi10 HeA KaK", "PiK KaA Ka9", "HeK He9 Ka10"});
  EXPECT_FALSE(o->DidHeAbwThisFarbe(3));
  Play(0, "PiA", 18);
  Play(1, "Pi10", 9);
  Play(2, "PiK", 9);
  Play(3, "HeK", 9);  // cannot follow
  EXPECT_FALSE(o->DidHeAbwThisFarbe(3)) << "the current trick does not count";
  EndTrick();
  EXPECT_TRUE(o->DidHeAbwThisFarbe(3));
  EXPECT_FALSE(o->DidHeAbwThisFarbe(1));
}

TEST_F(TrickTable, HoldersOfASuitAreUnknownWhileThePartiesAre) {
  Deal({"PiA", "Pi9", "Pi10", "PiK"});
  Parties(0, {}, {});
  int16_t n = 5;
  bool any = false;
  EXPECT_FALSE(o->HowManyPersonHaveFarbe(&n, &any, 2));
  EXPECT_EQ(n, -1);
  EXPECT_TRUE(any);
}

// ---------------------------------------------------------------------------
// Sure cards

TEST_F(TrickTable, AVoidSuitHasNoSureCardExceptTheSauCards) {
  Deal({"KaA KaA PiA", "", "", ""});
  EXPECT_EQ(o->GetMyTotsicherCard(0, kFarbeHerz), 0);
  Deal({"PiA He9", "", "", ""});
  o->sauPerson = 0;
  EXPECT_EQ(o->GetMyTotsicherCard(0, 4), 0) << "a Sau seat without Karo Asse counts nothing";
  Deal({"KaA KaA PiA", "", "", ""});
  o->sauPerson = 0;
  Refresh(0);
  EXPECT_EQ(o->GetMyTotsicherCard(0, kFarbeHerz), 2);
}

TEST_F(TrickTable, OnlyTrumpsNeedsEveryCardLeftToBeTrump) {
  Deal({"KaB KaD KrD", "", "", ""});
  o->aktPerson = 0;
  o->stichNr = 10;  // 12 + 1 - 10 = 3 cards left
  EXPECT_TRUE(o->DidIHaveOnlyTrumps());
  Deal({"KaB KaD Pi9", "", "", ""});
  EXPECT_FALSE(o->DidIHaveOnlyTrumps());
}

TEST_F(TrickTable, ThePartnersSureCardIsNeverSeenFromTheLead) {
  Deal({"KrD", "He10", "", ""});
  Parties(0, {1}, {2, 3});
  EXPECT_FALSE(o->HaveMyPartnerUseTotsicherCard());
  Put(0, "PiA");
  Put(1, "He10");
  Parties(2, {}, {0, 1});
  EXPECT_TRUE(o->HaveMyGegnerUseTotsicherCard()) << "nothing above the Herz 10 is out";
}

TEST_F(TrickTable, TwentyFiveOutstandingTrumpsDecideWithoutTheErrorBox) {
  // Doppelkopf with nines: 26 trumps, the deciding seat holds one; two other
  // seats may hold the other 25, beyond the two-hand split table.
  Deal({"KrD PiA PiA Pi10 Pi10 PiK PiK Pi9 Pi9 HeA HeA HeK", "", "", ""});
  Parties(0, {}, {1, 2});
  o->place[0].farbStaerke[4].stiche = 1;
  o->fehlInfo[3].fehlWkt[4] = 100;
  EXPECT_EQ(o->GetRestCardsByOther(4), 25);
  EXPECT_FALSE(o->DidWeHaveMoreTotsicherCardThenGeg(false, 4));
  EXPECT_TRUE(sink.boxes.empty()) << sink.boxes[0].text;
}

TEST_F(TrickTable, PartySureCardsStopAtTheFirstPlaceWhenNothingIsKnown) {
  Deal({"KrD KrD He10", "He10 PiD", "Ka9", "Ka9"});
  o->place[0].istRe = 1;
  o->place[1].istRe = 1;
  o->rePerson[0] = 0;
  o->rePerson[1] = 1;
  for (int i = 0; i < 3; ++i) o->kontraPerson[i] = -1;
  o->kontraPerson[0] = 2;
  o->kontraPerson[1] = 3;
  o->auswertungAktiv = 1;
  o->stichNr = 8;
  o->partnerHoehereTruempfe = -1;
  Parties(0, {1}, {2, 3});
  std::memset(o->schaetzung[1].karten, 0, sizeof o->schaetzung[1].karten);
  o->schaetzung[0].highCard[4] = C("KrD");  // bytes before the partner's places must not be read
  int16_t own = -1, part = -1;
  o->GetTotsichereCardsOfMyPartei(0, 1, &own, &part);
  EXPECT_EQ(own, 3);
  EXPECT_EQ(part, 0) << "no known card of the partner: no refinement";
  // The partner's last place is known to be a sure Herz 10, the place below
  // it unknown; both opponents' highest trumps are below it.
  o->schaetzung[1].karten[11] = static_cast<DopKarten>(C("He10"));
  o->schaetzung[2].highCard[4] = C("PiD");
  o->schaetzung[3].highCard[4] = C("HeD");
  o->GetTotsichereCardsOfMyPartei(0, 1, &own, &part);
  EXPECT_EQ(part, 1);
  o->schaetzung[3].highCard[4] = 0;  // unknown: no count
  o->GetTotsichereCardsOfMyPartei(0, 1, &own, &part);
  EXPECT_EQ(part, 0);
}

TEST_F(TrickTable, APartnerSurelyVoidInTrumpHasNoSureTrumps) {
  // Trick 10: the partner (seat 1) played a Kreuz Dame from place 8 and eight
  // plain cards before it; its last three places are unknown. The Kreuz Dame
  // is its lowest trump and nothing but the Herz 10s, both ours, is above it,
  // so those three places count as sure trumps, unless the partner has shown
  // that it holds no trump at all.
  Deal({"He10 He10 KaK", "HeA HeA KrA", "Ka9", "Ka9"});
  o->place[0].istRe = o->place[1].istRe = 1;
  o->rePerson[0] = 0;
  o->rePerson[1] = 1;
  o->kontraPerson[0] = 2;
  o->kontraPerson[1] = 3;
  o->auswertungAktiv = 1;
  o->stichNr = 10;
  o->partnerHoehereTruempfe = -1;
  Parties(0, {1}, {2, 3});
  const char* played[] = {"Pi9", "Pi9", "PiK", "He9", "He9", "HeK", "Kr9", "Kr9", "KrD"};
  for (int i = 0; i < 9; ++i) {
    int16_t c = C(played[i]);
    o->schaetzung[1].karten[i] = static_cast<DopKarten>(c);
    int16_t first = static_cast<int16_t>(1 << (2 * DopCardFarbe(c)));
    int16_t& mask = o->playedMask[c & 7];
    mask = static_cast<int16_t>(mask | ((mask & first) ? first << 1 : first));
  }
  struct {
    int16_t voidSuit;  // the partner is surely void in it, -1 none
    int16_t part;
  } cases[] = {{-1, 3}, {kFarbePik, 3}, {4, 0}};
  for (const auto& c : cases) {
    o->fehlInfo[1] = DopFehlInfo{};
    if (c.voidSuit >= 0) o->SetFehlWkt(1, 100, c.voidSuit);
    int16_t own = -1, part = -1;
    o->GetTotsichereCardsOfMyPartei(0, 1, &own, &part);
    EXPECT_EQ(part, c.part) << c.voidSuit;
  }
  EXPECT_EQ(o->fehlInfo[1].fehlBits, FehlBit(4));
}

// ---------------------------------------------------------------------------
// Special points and Sau

TEST_F(TrickTable, WithAllSwitchesOffNothingIsASpecialPoint) {
  Switches(0, 0, 0, 0);
  Deal({"KaA KrB He10 He10", "KaA KrB HeA", "", ""});
  o->aktPerson = 0;
  unsigned char p = 0xFF;
  EXPECT_FALSE(o->HabeIchSonderpkt(&p));
  EXPECT_EQ(p, 0);
  for (const char* card : {"KaA", "KrB", "He10", "PiD"}) EXPECT_FALSE(o->IsThisSonderpkt(C(card))) << card;
  Put(0, "He10");
  Put(1, "KaA");
  Put(2, "He10");
  o->aktPerson = 3;
  EXPECT_TRUE(o->GibtEsSonderpktImStich(&p));
  EXPECT_EQ(p, 16);
  Switches(1, 0, 0, 1);
  Put(1, "KrB");
  o->aktStich[2] = C("KaA");
  EXPECT_TRUE(o->GibtEsSonderpktImStich(&p));
  EXPECT_EQ(p, 8 + 1);  // 23 points: no 30-point bit
}

TEST_F(TrickTable, FuchsCardIsNoneWithoutATrumpSuit) {
  o->trumpfInfo.trumpfFarbe = 4;
  EXPECT_EQ(o->GetSonderpktCardOnlyAs(1), 0);
  o->trumpfInfo.trumpfFarbe = 0;
  EXPECT_EQ(o->GetSonderpktCardOnlyAs(1), C("KaA"));
  EXPECT_EQ(o->GetSonderpktCard(8), C("KrB"));
}

TEST_F(TrickTable, SauNeedsBothKaroAssesAndTheRightMoment) {
  PutPref(dop_pref::kSau, 1);
  Deal({"PiA Pi9", "KaA KaA Pi10 KrD", "", ""});
  o->aktPerson = 1;
  o->ausspieler = 1;
  EXPECT_TRUE(o->CanISaySau(1)) << "on lead";
  o->ausspieler = 0;
  Put(0, "PiA");
  EXPECT_FALSE(o->CanISaySau(1)) << "can follow the led plain suit";
  Put(0, "He9");
  EXPECT_TRUE(o->CanISaySau(1));
  PutPref(dop_pref::kSau, 0);
  EXPECT_FALSE(o->CanISaySau(1));
}

TEST_F(TrickTable, SauIsAnnouncedOnLeadOnlyLateInTheDeal) {
  PutPref(dop_pref::kSau, 1);
  Deal({"KaA KaA Pi9", "", "", ""});
  o->aktPerson = 0;
  o->ausspieler = 0;
  Parties(0, {}, {});
  o->stichNr = 9;
  EXPECT_FALSE(o->ShouldISaySau(0));
  o->stichNr = 10;
  EXPECT_TRUE(o->ShouldISaySau(0));
  PutPref(dop_pref::kOhne9, 1);
  o->stichNr = 7;
  EXPECT_TRUE(o->ShouldISaySau(0)) << "without nines from trick 7";
}

TEST_F(TrickTable, AusspielenAnnouncesTheSauWithTheKaroAss) {
  PutPref(dop_pref::kSau, 1);
  Deal({"KaA KaA Pi9", "", "", ""});
  Play(0, "KaA", 9);
  EXPECT_EQ(o->sauPerson, 0);
}

// ---------------------------------------------------------------------------
// Partner signals

TEST_F(TrickTable, TheSecondKreuzDameOfOneSeatTurnsTheDealIntoASilentSolo) {
  Deal({"KrD KrD PiA Pi9", "Pi10 PiK KaA Ka9", "HeA He9 HeK He9", "KaK KaK Ka10 Ka10"});
  for (int s = 0; s < 4; ++s) o->place[s].istRe = s == 0;
  Play(0, "KrD", 9);
  EXPECT_EQ(o->rePerson[0], 0);
  EXPECT_EQ(o->solistPerson, -1);
  Play(1, "KaA", 9);
  Play(2, "He9", 9);
  Play(3, "KaK", 9);
  EndTrick();
  o->sonderpktCount = 1;
  Play(0, "KrD", 9);
  EXPECT_EQ(o->solistPerson, 0);
  EXPECT_EQ(o->trumpfInfo.spielart, static_cast<uint32_t>(dopFarbsolo));
  EXPECT_EQ(o->trumpfInfo.trumpfFarbe, 0);
  EXPECT_EQ(o->kontraPerson[0], 1);
  EXPECT_EQ(o->kontraPerson[1], 2);
  EXPECT_EQ(o->kontraPerson[2], 3);
  EXPECT_EQ(o->sonderpktCount, 0);
}

TEST_F(TrickTable, ARichDiscardBySeatFourMovesEveryBelief) {
  Deal({"HeA", "HeA", "Ka9", "Pi9"});
  int16_t before[4];
  for (int i = 0; i < 4; ++i) before[i] = o->place[i].partnerWkt[3];
  Play(0, "HeA", 18);
  Play(1, "HeA", 18);
  Play(2, "Ka9", 9);  // trumps: 22 points in the trick, seat 2 holds it
  for (int i = 0; i < 4; ++i) before[i] = o->place[i].partnerWkt[3];
  Play(3, "Pi9", 9);
  EXPECT_EQ(o->place[2].partnerWkt[3] - before[2], 71);  // 45 + 17 + 9
  for (int i : {0, 1}) EXPECT_EQ(o->place[i].partnerWkt[3] - before[i], -56) << i;
}

TEST_F(TrickTable, ACertainPartyMovesNoBelief) {
  Deal({"HeA", "HeA", "Ka9", "Pi9"});
  o->rePerson[0] = 3;
  o->place[3].istRe = 1;
  int16_t before[4];
  Play(0, "HeA", 18);
  Play(1, "HeA", 18);
  Play(2, "Ka9", 9);
  for (int i = 0; i < 4; ++i) before[i] = o->place[i].partnerWkt[3];
  ASSERT_TRUE(o->IsPersonParteiKlar(3));
  Play(3, "Pi9", 9);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(o->place[i].partnerWkt[3], before[i]) << i;
}

// Seats 0 and 2 are Re, 1 and 3 Kontra; no party is known until Known().
class Signals : public TrickTable {
 protected:
  void SetUp() override {
    TrickTable::SetUp();
    for (int s = 0; s < 4; ++s) o->place[s].istRe = s % 2 == 0;
  }
  // The seat's party becomes certain (and is on its party's list).
  void Known(int seat) {
    bool re = o->place[seat].istRe != 0;
    int16_t* certain = re ? o->rePerson : o->kontraPerson;
    int16_t* listed = re ? o->reListe : o->kontraListe;
    int n = re ? 2 : 3;
    for (int i = 0; i < n; ++i)
      if (certain[i] == -1) {
        certain[i] = static_cast<int16_t>(seat);
        break;
      }
    for (int i = 0; i < n; ++i)
      if (listed[i] == -1) {
        listed[i] = static_cast<int16_t>(seat);
        break;
      }
  }
  // Every other seat's belief in seat s starts at `value`.
  void Beliefs(int s, int16_t value) {
    for (int i = 0; i < 4; ++i)
      if (i != s) o->place[i].partnerWkt[s] = value;
  }
  std::vector<int16_t> BeliefsIn(int s) {
    std::vector<int16_t> v;
    for (int i = 0; i < 4; ++i) v.push_back(o->place[i].partnerWkt[s]);
    return v;
  }
};

TEST_F(Signals, TheSecondHerz10AfterAKnownSeatsFirst) {
  Deal({"He10", "He10 KaA", "Ka9", "Ka9"});
  Known(0);
  Put(0, "He10");
  Put(1, "He10");
  // With the two-tens rule the Re seats are certain that seat 1 is no partner
  // and the Kontra seat moves towards 80; then every Re seat a further -40
  // (no effect once certain), every Kontra seat +40.
  struct {
    int16_t rule;
    std::vector<int16_t> after;
  } cases[] = {{1, {-100, 100, -100, 95}}, {0, {-40, 100, -40, 40}}};
  for (const auto& c : cases) {
    PutPref(dop_pref::kZweiteDulle, c.rule);
    Beliefs(1, 0);
    EXPECT_TRUE(o->CheckPartnerPlayHerz10(1));
    EXPECT_EQ(BeliefsIn(1), c.after) << c.rule;
  }
  // After a Kreuz Dame and no Herz 10 the Re seats move towards -70.
  Put(0, "KrD");
  Beliefs(1, 0);
  EXPECT_TRUE(o->CheckPartnerPlayHerz10(1));
  EXPECT_EQ(BeliefsIn(1), (std::vector<int16_t>{-95, 100, -95, 95}));
  Put(1, "HeA");
  EXPECT_FALSE(o->CheckPartnerPlayHerz10(1));
}

TEST_F(Signals, TrumpingAKnownSeatsSureTrickLateCountsOnlyForStrongSeats) {
  // Seat 1, holding no Pik, trumps the Pik Ass of the known Re seat 0.
  Deal({"PiA", "Ka9 HeA", "Pi9", "Pi9"});
  Known(0);
  Put(0, "PiA");
  Put(1, "Ka9");
  o->aktPerson = 1;
  o->place[3].staerke = 16;
  // More than four Pik cards in other hands: the bonus is 7.
  struct {
    int16_t trick, deciding;
    bool applies;
    std::vector<int16_t> after;
  } cases[] = {
      {2, 7, true, {-62, 100, -57, 70}},
      {5, 7, false, {0, 100, 0, 0}},   // a weaker deciding seat stops at trick 5
      {5, 16, true, {0, 100, 0, 70}},  // a Profi: only the seats of code 16 or more
  };
  for (const auto& c : cases) {
    o->stichNr = c.trick;
    o->place[1].staerke = c.deciding;
    Beliefs(1, 0);
    EXPECT_EQ(o->CheckPartnerItrumpFirstFehlFarb(1), c.applies) << c.trick << " " << c.deciding;
    EXPECT_EQ(BeliefsIn(1), c.after) << c.trick << " " << c.deciding;
  }
}

TEST_F(Signals, OvertrumpingAKnownSeatMovesTheOtherSideOnly) {
  Deal({"PiA", "Pi9", "KaB", "HeD Ka9"});
  Known(2);  // Re
  Put(0, "PiA");
  Put(1, "Pi9");
  Put(2, "KaB");
  struct {
    const char* card;
    bool applies;
    std::vector<int16_t> after;
  } cases[] = {{"HeD", true, {0, 35, 0, 100}}, {"Ka9", false, {0, 0, 0, 100}}};
  for (const auto& c : cases) {
    Put(3, c.card);
    Beliefs(3, 0);
    EXPECT_EQ(o->CheckPartnerPlayHigherTr(3), c.applies) << c.card;
    EXPECT_EQ(BeliefsIn(3), c.after) << c.card;
  }
  // Third seat: it is the second seat's trump that must be known.
  o->aktStich[3] = 0;
  Put(2, "HeD");
  EXPECT_FALSE(o->CheckPartnerPlayHigherTr(2)) << "seat 1 followed";
}

TEST_F(Signals, ASmallCardExplainsAnEarlierFatOneOfItsSuit) {
  Deal({"He9", "HeK", "HeK", "Ka9"});
  // Trick 1: seat 3 led Kreuz, seat 1 threw the Herz Ass, seat 2 took it.
  o->stiche[0] = Stichtyp{{C("Kr9"), C("HeA"), C("KrA"), C("Kr9")}, 3, 2};
  o->stichNr = 2;
  Put(0, "He9");
  Put(1, "HeK");
  struct {
    bool holderKnown;
    std::vector<int16_t> after;
  } cases[] = {{false, {-45, 100, 75, -45}}, {true, {-95, 100, 75, -70}}};
  for (const auto& c : cases) {
    if (c.holderKnown) Known(2);  // Re: the other Re seat is sure seat 1 is not its partner
    Beliefs(1, 0);
    EXPECT_TRUE(o->CheckPartnerLittleCardAfter10orAs(1));
    EXPECT_EQ(BeliefsIn(1), c.after) << c.holderKnown;
  }
  // Only a fat card the seat did not lead, of the same suit, counts.
  o->stiche[0].ausspieler = 1;
  EXPECT_FALSE(o->CheckPartnerLittleCardAfter10orAs(1));
  o->stiche[0].ausspieler = 3;
  Put(1, "PiK");
  EXPECT_FALSE(o->CheckPartnerLittleCardAfter10orAs(1));
}

TEST_F(Signals, ASpecialPointCardGivenToTheTricksHolder) {
  // Seat 0 leads a Herz 10; seat 1, holding the other one, gives it a Fuchs
  // or a Karlchen.
  Deal({"He10", "KaA KrB He10", "", ""});
  Put(0, "He10");
  struct {
    const char* card;
    int16_t fuchs, karlchen;
    bool holderKnown;
    bool applies;
    std::vector<int16_t> after;
  } cases[] = {
      {"KaA", 1, 0, false, true, {75, 100, -45, -45}},
      {"KaA", 0, 1, false, false, {0, 100, 0, 0}},  // the trump suit's Ass needs Fuchs catching
      {"KrB", 0, 1, false, true, {75, 100, -45, -45}},
      {"KrB", 1, 0, false, false, {0, 100, 0, 0}},
      {"KrB", 0, 1, true, true, {75, 100, -95, -70}},  // holder known Re: its side is sure
  };
  for (const auto& c : cases) {
    Switches(c.fuchs, 0, 0, c.karlchen);
    if (c.holderKnown) Known(0);
    Put(1, c.card);
    Beliefs(1, 0);
    EXPECT_EQ(o->CheckPartnerSonderPktToOther(1), c.applies) << c.card << " " << c.fuchs;
    EXPECT_EQ(BeliefsIn(1), c.after) << c.card << " " << c.fuchs;
  }
  // Taking the trick itself: nothing.
  Put(0, "Ka9");
  EXPECT_FALSE(o->CheckPartnerSonderPktToOther(1));
  // The holder's Kreuz Dame can still be beaten by the Herz 10 seat 1 does
  // not hold: only the last seat may give a special-point card then.
  Put(0, "KrD");
  EXPECT_FALSE(o->CheckPartnerSonderPktToOther(1));
  o->ausspieler = 2;
  Put(2, "Pi9");
  Put(3, "Pi9");
  EXPECT_TRUE(o->CheckPartnerSonderPktToOther(1));
}

TEST_F(TrickTable, TheKaroAssLeadHintsAtReOnlyInANormalGameEarly) {
  Deal({"KaA", "", "", ""});
  for (int s = 0; s < 4; ++s) o->place[s].istRe = s < 2;
  o->aktStich[0] = C("KaA");
  int16_t before[4];
  for (int i = 0; i < 4; ++i) before[i] = o->place[i].partnerWkt[0];
  EXPECT_TRUE(o->CheckPartnerPlayKaroAs(0));
  EXPECT_EQ(o->place[1].partnerWkt[0] - before[1], 20);
  EXPECT_EQ(o->place[2].partnerWkt[0] - before[2], -20);
  o->stichNr = o->GetEndGameCardCount();
  EXPECT_FALSE(o->CheckPartnerPlayKaroAs(0));
  o->stichNr = 1;
  o->trumpfInfo.spielart = dopHochzeit;
  EXPECT_FALSE(o->CheckPartnerPlayKaroAs(0));
}

}  // namespace
