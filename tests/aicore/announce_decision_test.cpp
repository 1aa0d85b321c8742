// The announcement decisions of the computer seats on hand-made positions:
// the Re and Kontra decisions of the basic strategy, the alternative
// strategy of the strong seats, and the announcements in solos.

#include <cstring>

#include "tests/aicore/PlayFixture.h"

namespace {

using play_test::Table;

// A player whose hand rating and trump estimate are told, so that a test
// sets the losers and the trump strength of a seat directly.
struct Rated : DopMitPlay8Trumps {
  DopFarbStaerke rating{};
  int16_t sure = 0, expected = 0, held = 0, longest = 0;
  void CalcAllFarbStaerke(DoppelPlayerPlace* p, DopTrumpfInfo, int16_t) override {
    // The expected points go into a plain suit: the trump record counts them in tenths.
    std::memset(p->farbStaerke, 0, sizeof p->farbStaerke);
    p->farbStaerke[4] = DopFarbStaerke{rating.stiche, 0, rating.sticheVorhand, 0};
    p->farbStaerke[0].volle = rating.volle;
  }
  void GetErwSticheTruempfe(int16_t, int16_t* s, int16_t* e, int16_t* t, int16_t* l) override {
    *s = sure;
    *e = expected;
    *t = held;
    *l = longest;
  }
};

class RatedTable : public ::testing::Test {
 protected:
  void SetUp() override {
    std::memset(pref, 0, sizeof pref);
    o = new Rated();
    o->InitToolbox();
    o->SetTypePtr(pref);
    Fresh(dopNormal, 0);
  }
  void TearDown() override { o->Free(); }
  // A new deal of the game: every seat a computer seat of style 7 holding
  // twelve cards, seat 1 to decide before trick 1.
  void Fresh(uint32_t word, int32_t suit) {
    o->InitForNewGame(0);
    o->trumpfInfo = DopTrumpfInfo{suit, word};
    o->stichNr = 1;
    o->ausspieler = 1;
    o->aktPerson = 1;
    const char* hand = "He10 KrD PiD HeD KaD KrB KaA HeA PiA KrA Kr9 He9";
    for (int s = 0; s < 4; ++s) {
      SetHand(o->place[s], hand);
      o->CalcAllCardArts(o->place[s]);
      o->place[s].staerke = 7;
      o->place[s].istComputer = 1;
      o->place[s].echterComputer = 1;
    }
  }
  // The decision of seat 1 with W winners rated, P points taken by its party,
  // X = 10 * volle; answers the kind it decided on (antwortPerson, -1 none).
  int16_t Decide(bool re, int16_t winners, int16_t points, int16_t volle, bool* said = nullptr,
                 int16_t* kind = nullptr) {
    o->place[1].istRe = re ? 1 : 0;
    if (re) o->rePerson[0] = 1;
    o->augenAnzahl[1] = points;
    o->rating = DopFarbStaerke{winners, volle, winners, 0};
    o->antwortPerson[1] = -1;
    int16_t k = -1;
    bool r = re ? o->ShouldISayReOrMore(1, &k) : o->ShouldISayKontraOrMore(1, &k);
    if (said) *said = r;
    if (kind) *kind = k;
    return o->antwortPerson[1];
  }
  char pref[dop_pref::kSize];
  Rated* o = nullptr;
  ScopedRecordingSink sink;
};

// ---------------------------------------------------------------------------
// Re and Kontra decisions of the basic strategy

TEST_F(RatedTable, TheLevelFollowsTheLosersAndThePointsTaken) {
  o->held = 6;  // a quarter of the 26 trumps of the normal game
  o->expected = 7;  // the trumps take more than the longest holding: every level confirmed
  o->longest = 6;
  struct {
    bool re;
    int16_t winners, points;
    int16_t level;
  } cases[] = {
      {true, 12, 86, kAnsageKeine30},  {true, 12, 85, kAnsageKeine60},
      {true, 11, 68, kAnsageKeine60},  {true, 11, 67, kAnsageKeine90},
      {true, 10, 46, kAnsageKeine90},  {true, 10, 45, kAnsageRe},
      {true, 9, 0, kAnsageRe},         {true, 8, 0, kAnsageRe},
      {false, 12, 91, kAnsageKeine30}, {false, 12, 90, kAnsageKeine60},
      {false, 11, 68, kAnsageKeine60}, {false, 10, 45, kAnsageKontra},
      {false, 8, 0, kAnsageKontra},
  };
  for (const auto& c : cases) {
    Fresh(dopNormal, 0);
    bool said = false;
    int16_t kind = -1;
    EXPECT_EQ(Decide(c.re, c.winners, c.points, 0, &said, &kind), c.level)
        << (c.re ? "Re " : "Kontra ") << c.winners << " winners, " << c.points << " points";
    // Twelve cards are no last chance: the seat opens with its basic kind.
    EXPECT_TRUE(said);
    EXPECT_EQ(kind, c.re ? kAnsageRe : kAnsageKontra);
  }
}

TEST_F(RatedTable, TooFewTrumpsNeverAnnounceByTheShortTable) {
  o->held = 5;
  o->expected = 5;
  o->longest = 5;
  for (int16_t winners : {12, 11, 10, 9, 8}) {
    Fresh(dopNormal, 0);
    bool said = true;
    EXPECT_EQ(Decide(true, winners, 90, 0, &said), -1) << winners;
    EXPECT_FALSE(said);
    Fresh(dopNormal, 0);
    EXPECT_EQ(Decide(false, winners, 90, 0, &said), -1) << winners;
    EXPECT_FALSE(said);
  }
}

TEST_F(RatedTable, APovertyAsksTwentyFiveMorePointsOfTheLongRule) {
  o->held = 7;
  o->expected = 3;
  o->longest = 6;
  struct {
    uint32_t word;
    int16_t volle;
    int16_t level;
  } cases[] = {
      {dopNormal, 6, -1},                   // 60 points: 70 are needed
      {dopNormal, 9, kAnsageRe},            // 90 points
      {dopNormal | dopArmutBit, 9, -1},     // 90 < 95
      {dopNormal | dopArmutBit, 10, kAnsageRe},
  };
  for (const auto& c : cases) {
    Fresh(c.word, 0);
    // five losers and more: the long rule
    EXPECT_EQ(Decide(true, 5, 0, c.volle), c.level) << c.word << " " << c.volle;
  }
}

TEST_F(RatedTable, TheKontraLongRuleNeedsEightyPointsOrManyHighTrumps) {
  o->held = 7;
  o->expected = 3;
  o->longest = 6;
  EXPECT_EQ(Decide(false, 5, 0, 7), -1);
  Fresh(dopNormal, 0);
  EXPECT_EQ(Decide(false, 5, 0, 8), kAnsageKontra);
  // A keine 60 of the short table is confirmed on the Kontra side only when
  // the trumps are expected to take more than the longest holding.
  Fresh(dopNormal, 0);
  o->held = 7;
  o->expected = 6;
  o->longest = 6;
  bool said = true;
  EXPECT_EQ(Decide(false, 11, 68, 0, &said), -1);
  EXPECT_FALSE(said);
  Fresh(dopNormal, 0);
  EXPECT_EQ(Decide(true, 11, 68, 0, &said), kAnsageKeine60) << "E >= L is enough for Re";
}

// ---------------------------------------------------------------------------
// Announcements in solos

class SoloAnnouncements : public RatedTable {
 protected:
  // Seat 0 plays a Damen solo against 1, 2 and 3; seat 1 leads trick 1.
  void Solo(uint32_t word) {
    Fresh(word, 255);
    o->solistPerson = 0;
    o->rePerson[0] = 0;
    o->rePerson[1] = -1;
    o->kontraPerson[0] = 1;
    o->kontraPerson[1] = 2;
    o->kontraPerson[2] = 3;
    for (int s = 0; s < 4; ++s) o->place[s].istRe = s == 0;
    o->ausspieler = 0;
    o->aktPerson = 0;
  }
  int16_t Soloist(int16_t winners, int16_t defenderPoints) {
    o->augenAnzahl[1] = defenderPoints;
    o->rating = DopFarbStaerke{winners, 0, winners, 0};
    o->antwortPerson[0] = -1;
    int16_t kind = -1;
    o->ShouldISayAsSolo(0, &kind);
    return o->antwortPerson[0];
  }
  int16_t Defender(int16_t winners, int16_t volle, int16_t points) {
    o->augenAnzahl[2] = points;
    o->rating = DopFarbStaerke{winners, volle, winners, 0};
    o->antwortPerson[2] = -1;
    int16_t kind = -1;
    o->ShouldISayAgainstSolo(2, &kind);
    return o->antwortPerson[2];
  }
};

TEST_F(SoloAnnouncements, TheSoloistWithoutLosersGoesAsFarAsThePointsAllow) {
  o->held = 8;
  o->expected = 6;
  o->longest = 3;
  struct {
    int16_t points;
    int16_t level;
  } cases[] = {{0, kAnsageKeine30}, {29, kAnsageKeine30}, {30, kAnsageKeine60},
               {59, kAnsageKeine60}, {60, kAnsageKeine90}};
  for (const auto& c : cases) {
    Solo(dopDamenSolo);
    EXPECT_EQ(Soloist(12, c.points), c.level) << c.points;
  }
}

TEST_F(SoloAnnouncements, AWeddingTurnedSoloWaitsInTrickOneWithThreeLosers) {
  o->held = 8;
  o->expected = 6;
  o->longest = 3;
  Solo(dopDamenSolo);
  EXPECT_EQ(Soloist(9, 0), kAnsageRe);
  Solo(dopDamenSolo);
  o->place[0].soloBewertung[25] = 32;  // both Kreuz Damen
  EXPECT_EQ(Soloist(9, 0), -1);
  Solo(dopDamenSolo);
  o->place[0].soloBewertung[25] = 32;
  EXPECT_EQ(Soloist(10, 0), kAnsageRe) << "two losers: Re in tricks 1 and 2";
  Solo(dopDamenSolo);
  EXPECT_EQ(Soloist(7, 0), -1) << "five losers: nothing";
}

TEST_F(SoloAnnouncements, ADefenderNeedsAsManyTrumpsAsTheLongestHolding) {
  o->longest = 3;
  o->expected = 3;
  o->held = 2;
  Solo(dopDamenSolo);
  EXPECT_EQ(Defender(12, 0, 0), -1);
  o->held = 3;
  Solo(dopDamenSolo);
  EXPECT_EQ(Defender(12, 0, 0), kAnsageKeine60);
  o->expected = 4;
  Solo(dopDamenSolo);
  EXPECT_EQ(Defender(12, 0, 86), kAnsageKeine30);
  o->expected = 1;  // T = L asks E >= L - 1
  Solo(dopDamenSolo);
  EXPECT_EQ(Defender(10, 0, 0), -1);
}

TEST_F(SoloAnnouncements, TheFleischloserLetsFourLosersAnnounceOnlyByThePoints) {
  o->longest = 0;
  o->expected = 0;
  o->held = 0;
  Solo(dopDamenSolo);
  o->held = 3;
  o->longest = 3;
  o->expected = 2;
  EXPECT_EQ(Defender(8, 0, 0), kAnsageKontra);
  o->held = o->longest = o->expected = 0;
  Solo(dopFleischloser);
  EXPECT_EQ(Defender(8, 7, 0), -1);
  Solo(dopFleischloser);
  EXPECT_EQ(Defender(8, 7, 1), kAnsageKontra) << "1 + 70 > 70";
}

TEST_F(SoloAnnouncements, ADefenderAnnouncesThroughTheDispatchAtItsLastChance) {
  o->held = 3;
  o->longest = 3;
  o->expected = 2;
  Solo(dopDamenSolo);
  o->rating = DopFarbStaerke{9, 0, 9, 0};  // three losers: Kontra
  o->aktPerson = 2;
  bool wait = true;
  EXPECT_FALSE(o->ShouldISayAnythink(2, &wait)) << "twelve cards: not yet";
  EXPECT_FALSE(wait);
  EXPECT_EQ(o->antwortPerson[2], kAnsageKontra);
  EXPECT_EQ(o->ansageCount, 0);
  SetHand(o->place[2], "He10 KrD PiD HeD KaD KrB KaA HeA PiA KrA Kr9");  // eleven cards
  o->CalcAllCardArts(o->place[2]);
  o->stichNr = 2;
  o->rating = DopFarbStaerke{8, 0, 8, 0};
  EXPECT_TRUE(o->ShouldISayAnythink(2, &wait));
  ASSERT_EQ(o->ansageCount, 1);
  EXPECT_EQ(o->ansage[0].ansageArt, kAnsageKontra);
  EXPECT_EQ(o->ansage[0].person, 2);
}

// ---------------------------------------------------------------------------
// The alternative strategy

class Alternative : public Table {
 protected:
  void Seats() {
    for (int s = 0; s < 4; ++s) {
      o->place[s].staerke = 12;
      o->place[s].echterComputer = 1;
    }
  }
  bool Kontra(int seat, int16_t* kind) {
    int16_t timing = -1, pattern = -1;
    return o->ShouldISayKontraOrMore_Altern(static_cast<int16_t>(seat), kind, &timing, &pattern);
  }
};

TEST_F(Alternative, AKontraWithSevenTrumpsNeedsFiveAsse) {
  struct {
    const char* hand;
    bool kontra;
  } cases[] = {
      {"He10 KrD PiD HeD KaD KrB KaA HeA HeA PiA KrA Kr9", true},   // 7 trumps, 5 Asse
      {"He10 KrD PiD HeD KaD KrB KaA HeA HeA PiA Kr9 Kr9", false},  // 7 trumps, 4 Asse
      {"He9 KrD PiD HeD KaD KaB HeA HeA PiA PiA KrA Kr9", false},   // 6 trumps
  };
  for (const auto& c : cases) {
    Deal({"KrD He9", "Pi9", c.hand, "PiK"});
    Seats();
    o->place[2].echterComputer = 0;  // a suggestion is given at once
    o->ausspieler = o->aktPerson = 2;
    int16_t kind = -1;
    EXPECT_EQ(Kontra(2, &kind), c.kontra) << c.hand;
    EXPECT_EQ(kind, c.kontra ? kAnsageKontra : -1) << c.hand;
  }
}

TEST_F(Alternative, AKontraSeatDecidesOnlyAsTheDecidingSeatOnceTheTrickIsOpened) {
  Deal({"KrD He9", "Pi9", "He10 He10 KrD PiD HeD KaD KaA KaA HeA PiA Pi9 PiK", "PiK"});
  Seats();
  o->place[2].echterComputer = 0;
  o->ausspieler = 0;
  o->aktPerson = 1;
  int16_t kind = -1;
  EXPECT_TRUE(Kontra(2, &kind)) << "nothing led yet";
  Put(0, "He9");
  EXPECT_FALSE(Kontra(2, &kind));
  EXPECT_EQ(kind, -1);
  o->aktPerson = 2;
  EXPECT_TRUE(Kontra(2, &kind));
  // A computer seat keeps an ordinary Kontra for its last chance.
  o->place[2].echterComputer = 1;
  EXPECT_FALSE(Kontra(2, &kind));
  EXPECT_EQ(o->antwortPerson[2], -1);
}

TEST_F(Alternative, AfterAHumanReservationReNeedsADamenStrongHand) {
  struct {
    const char* hand;
    bool re;
  } cases[] = {
      {"He10 He10 KrD KrD PiD PiD HeD HeD KaD KaD KrB PiB", true},
      {"He10 KrD KrD PiD HeD KaB KaA KaA Ka10 Ka9 KaK Kr9", false},  // 11 trumps, 4 Damen
  };
  for (const auto& c : cases) {
    Deal({c.hand, "Pi9", "He9", "PiK"});
    Seats();
    o->place[0].istRe = 1;
    o->place[0].echterComputer = 0;
    o->menschVorbehalt = 1;
    int16_t kind = -1, timing = -1, pattern = -1;
    EXPECT_EQ(o->ShouldISayReOrMore_Altern(0, &kind, &timing, &pattern), c.re) << c.hand;
    EXPECT_EQ(kind, c.re ? kAnsageRe : -1);
    EXPECT_EQ(timing, c.re ? 1 : 0);
  }
}

TEST_F(Alternative, NoKeine90RequestForTheClassesWithoutOne) {
  Deal({"He10 He10 KrD KrD PiD PiD HeD HeD KaD KaD KrB PiB", "Pi9", "He9", "PiK"});
  Seats();
  o->place[0].istRe = 1;
  for (int16_t d : {0, 3, 6, 7, 13, 40}) {
    int16_t pattern = -1;
    EXPECT_FALSE(o->CalcNo90Request(0, &pattern, d)) << d;
    EXPECT_EQ(pattern, 0) << d;
  }
  int16_t pattern = -1;
  EXPECT_TRUE(o->CalcNo90Request(0, &pattern, 1));
  EXPECT_EQ(pattern, 3) << "partner silent, twelve trumps with both Herz 10s";
}

TEST_F(Alternative, MoreThanKeine90WithTheKontraSidesPoints) {
  // Both Herz 10s and every Dame: no losers; the partner has said nothing.
  Deal({"He10 He10 KrD KrD PiD PiD HeD HeD KaD KaD KrB PiB", "Pi9", "He9", "PiK"});
  Seats();
  o->place[0].staerke = 7;
  o->place[0].istRe = 1;
  o->rePerson[0] = 0;
  o->kontraPerson[0] = 1;
  o->kontraPerson[1] = 2;
  o->kontraPerson[2] = 3;
  o->augenAnzahl[1] = 24;
  EXPECT_EQ(o->CalcMoreAsNo90ForRe(0, kAnsageKeine90), kAnsageKeine60);
  o->augenAnzahl[1] = 25;
  EXPECT_EQ(o->CalcMoreAsNo90ForRe(0, kAnsageKeine90), -1);
  // Too many losers: never.
  Deal({"He10 KrD PiD HeD KaD KrB KaA HeA HeA PiA KrA Kr9", "Pi9", "He9", "PiK"});
  o->place[0].istRe = 1;
  o->augenAnzahl[1] = 0;
  EXPECT_EQ(o->CalcMoreAsNo90ForRe(0, kAnsageKeine90), -1);
}

TEST_F(Alternative, APlannedAnnouncementIsMadeAtItsLastChance) {
  // Seat 0 said Re and keine 90; nine cards left: keine 60 is due now.
  Deal({"He10 He10 KrD KrD PiD PiD HeD HeD KaD", "Pi9", "He9", "PiK"});
  Seats();
  o->place[0].istRe = o->place[2].istRe = 1;
  o->rePerson[0] = 0;
  o->rePerson[1] = 2;
  o->ansage[0] = DopSayPerson{kAnsageRe, 0, 1, 6, 1};
  o->ansage[1] = DopSayPerson{kAnsageKeine90, 0, 1, 6, 2};
  o->ansageCount = 2;
  o->stichNr = 4;
  o->ausspieler = 0;
  o->aktPerson = 0;
  o->place[0].geplantMehr = kAnsageKeine60;
  o->place[2].geplantMehr = kAnsageKeine30;
  int16_t kind = -1, timing = -1, pattern = -1;
  EXPECT_TRUE(o->ShouldISayReOrMore_Altern(0, &kind, &timing, &pattern));
  EXPECT_EQ(kind, kAnsageKeine60);
  EXPECT_EQ(o->place[0].geplantMehr, -1);
  EXPECT_EQ(o->place[2].geplantMehr, -1) << "the partner's plan is given up too";
}

TEST_F(Alternative, TheHerz10QueryIsAnsweredByAKontraPartnerWithOneHerz10) {
  struct {
    int16_t counter;
    int16_t firstKontra;
    int16_t asker;
    const char* hand;
    bool request;
    int16_t pattern;
  } cases[] = {
      {3, 1, 1, "He10 KrD PiD HeD Pi9 PiK HeA He9 Kr9 KrK KrA PiA", true, 1},
      {2, 1, 1, "He10 KrD PiD HeD Pi9 PiK HeA He9 Kr9 KrK KrA PiA", false, 0},  // convention not followed
      {3, 2, 1, "He10 KrD PiD HeD Pi9 PiK HeA He9 Kr9 KrK KrA PiA", false, 0},  // the first Kontra seat
      {3, 1, 2, "He10 KrD PiD HeD Pi9 PiK HeA He9 Kr9 KrK KrA PiA", false, 0},  // the asking seat itself
  };
  for (const auto& c : cases) {
    o->InitForNewGame(0);
    Deal({"KrD He9", "Pi9", c.hand, "PiK"});
    Seats();
    o->place[2].kvH10Abfrage = 1;
    o->place[2].kvH10AbfrageZ = c.counter;
    o->kontraPerson[0] = c.firstKontra;
    o->kontraPerson[1] = c.firstKontra == 1 ? 2 : 1;
    o->abfragePerson = c.asker;
    int16_t pattern = -1;
    EXPECT_EQ(o->CalcNo90Request(2, &pattern, 12), c.request) << c.counter << " " << c.firstKontra << " " << c.asker;
    EXPECT_EQ(pattern, c.pattern);
  }
  // The forcing class asks for the partner's Re first.
  o->InitForNewGame(0);
  Deal({"He10 He10 KrD KrD PiD PiD HeD HeD KaD KaD KrB PiB", "Pi9", "He9", "PiK"});
  Seats();
  o->place[0].istRe = 1;
  int16_t pattern = -1;
  EXPECT_FALSE(o->CalcNo90Request(0, &pattern, 9));
  EXPECT_EQ(pattern, 0);
}

TEST_F(Alternative, TheTrumpMarkIsOneLowerWithoutTheNines) {
  // Eight trumps, three Damen, no Herz 10, many losers: at the mark of 8
  // (twelve cards) that is too little, one above the mark of 7 (ten cards)
  // it is Re.
  struct {
    int16_t ohne9;
    const char* hand;
    bool re;
  } cases[] = {
      {0, "KrD PiD HeD KaB KaB KaK KaK Ka10 HeK PiK He9 Pi9", false},
      {1, "KrD PiD HeD KaB KaB KaK KaK Ka10 HeK PiK", true},
  };
  for (const auto& c : cases) {
    PutPref(dop_pref::kOhne9, c.ohne9);
    o->InitForNewGame(0);
    Deal({c.hand, "PiA", "He10", "PiK"});
    Seats();
    o->place[0].istRe = 1;
    o->place[0].echterComputer = 0;
    o->place[0].verliererZehntel = 40;
    int16_t a = o->GetErwAugen_Alternativ(0);
    ASSERT_GT(a, 25) << c.hand;
    ASSERT_LT(a, 75) << c.hand;
    int16_t kind = -1, timing = -1, pattern = -1;
    EXPECT_EQ(o->ShouldISayReOrMore_Altern(0, &kind, &timing, &pattern), c.re) << c.hand;
    EXPECT_EQ(kind, c.re ? kAnsageRe : -1) << c.hand;
  }
}

TEST_F(Alternative, SchwarzIsAnnouncedOnlyWhileTheKontraSideHasNoTrick) {
  for (int trick : {0, 1}) {
    // Seat 0 has said Re to keine 30 and holds seven top trumps at its last
    // chance for Schwarz.
    o->InitForNewGame(0);
    Deal({"He10 He10 KrD KrD PiD PiD HeD", "Pi9", "He9", "PiK"});
    Seats();
    o->place[0].istRe = 1;
    o->rePerson[0] = 0;
    o->kontraPerson[0] = 1;
    o->kontraPerson[1] = 2;
    o->kontraPerson[2] = 3;
    for (int16_t k = 0; k < 4; ++k) o->ansage[k] = DopSayPerson{static_cast<int16_t>(k + 1), 0, 1, 6, 1};
    o->ansageCount = 4;
    o->stichNr = 6;
    o->ausspieler = 0;
    o->aktPerson = 0;
    o->stichAnzahl[1] = static_cast<int16_t>(trick);
    o->augenAnzahl[1] = static_cast<int16_t>(trick ? 10 : 0);
    o->SayMoreAlsKeine90InPlayCards(0, false);
    if (trick) {
      EXPECT_EQ(o->ansageCount, 4) << "keine 30 is said already";
    } else {
      ASSERT_EQ(o->ansageCount, 5);
      EXPECT_EQ(o->ansage[4].ansageArt, kAnsageSchwarz);
    }
  }
}

}  // namespace
