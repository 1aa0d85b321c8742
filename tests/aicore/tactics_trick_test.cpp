// Trick-winning tests, sure cards, special points and partner signals of the
// card player, in hand-made positions.

#include <cstring>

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
