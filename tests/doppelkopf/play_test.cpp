// Trick end of the computer player (the wedding), giving up, and the card
// suggestion for the human.
#include "tests/doppelkopf/DokoFixture.h"

namespace {

struct WeddingFixture : DokoFixture {
  void StartWedding() {
    ai->InitForNewGame(0);
    ai->trumpfInfo = {kFarbeKaro, dopHochzeit};
    ai->solistPerson = 0;
    ai->rePerson[0] = 0;
    for (int16_t s = 0; s < 4; ++s) ai->place[s].istRe = s == 0;
    ai->stichNr = 1;
    ai->ausspieler = 0;
  }
  // A trick led by `leader` that `winner` takes with a Herz-10, the others
  // playing Karo nines.
  void Trick(int16_t winner) {
    const int16_t leader = ai->ausspieler;
    for (int16_t s = 0; s < 4; ++s) ai->aktStich[s] = kKaro9;
    ai->aktStich[winner] = kHerz10;
    if (winner != leader) ai->aktStich[leader] = kKaroBube;
    unsigned char changed = 0;
    ai->EndStich(&changed);
    last = changed;
  }
  unsigned char last = 0;
};

TEST_F(WeddingFixture, HolderWinsFourTricksAndPlaysAlone) {
  StartWedding();
  for (int t = 0; t < 3; ++t) {
    Trick(0);
    EXPECT_FALSE(last);
    EXPECT_EQ(ai->trumpfInfo.spielart, static_cast<uint32_t>(dopHochzeit));
  }
  Trick(0);
  EXPECT_TRUE(last);
  EXPECT_EQ(ai->trumpfInfo.spielart, static_cast<uint32_t>(dopFarbsolo));
  EXPECT_EQ(ai->kontraPerson[0], 1);
  EXPECT_EQ(ai->kontraPerson[2], 3);
}

TEST_F(WeddingFixture, FirstForeignTrickFindsThePartner) {
  StartWedding();
  Trick(0);
  Trick(2);
  EXPECT_TRUE(last);
  EXPECT_EQ(ai->rePerson[1], 2);
  EXPECT_TRUE(ai->place[2].istRe);
  EXPECT_EQ(ai->trumpfInfo.spielart, static_cast<uint32_t>(dopHochzeit));
  EXPECT_EQ(ai->hochzeitKlaerStich, 2);
  EXPECT_EQ(ai->stichAnzahl[2], 1);
  EXPECT_EQ(ai->augenAnzahl[2], 10 + 2);
}

TEST_F(DokoFixture, GivingUpAloneLosesAsSoloist) {
  m->NewSpiel(false);
  m->phase = kPhaseSpiel;
  m->InitPlayCards();
  ai->augenAnzahl[2] = 50;
  ai->stichAnzahl[2] = 2;
  ASSERT_TRUE(m->SpielAufgabe(2, true));
  EXPECT_EQ(ai->augenAnzahl[2], 0);
  EXPECT_EQ(ai->stichAnzahl[2], 0);
  ai->augenAnzahl[0] = 240;
  ai->stichAnzahl[0] = 12;
  m->GameEnd(false, false);
  EXPECT_LT(m->LastRow().points[2], 0);
  EXPECT_EQ(m->LastRow().points[2], -3 * m->pointTable.sum);
  EXPECT_NE(m->pointTable.winners[0], 2);
}

// A silent solo given up before it came out: the seats' worked-out party
// lists name two Re seats (the two known Kontra seats make the others look
// like a party), but only the seat dealt both Kreuz-Damen is Re. The game is
// booked as its solo, whoever gives up, and the row sums to 0.
TEST_F(DokoFixture, AGivenUpSilentSoloIsBookedAsASolo) {
  for (int16_t giver : {int16_t{0}, int16_t{2}}) {
    SCOPED_TRACE(giver);
    const int16_t augen[4] = {20, 10, 30, 0};
    Finished({2}, augen);
    ai->stichNr = 4;
    ai->rePerson[1] = 0;
    ai->kontraPerson[0] = 1;
    ai->kontraPerson[1] = 3;
    const int16_t solosBefore = m->soloCount[2];
    ASSERT_TRUE(m->SpielAufgabe(giver, false));
    EXPECT_EQ(ai->trumpfInfo.spielart & kDopSpielartMask, uint32_t{dopFarbsolo});
    EXPECT_EQ(ai->solistPerson, 2);
    EXPECT_EQ(m->soloCount[2], solosBefore + 1);
    EXPECT_EQ(ai->augenAnzahl[0] + ai->augenAnzahl[1] + ai->augenAnzahl[2] + ai->augenAnzahl[3], 240);
    m->GameEnd(true, false);
    const One4erResult& row = m->LastRow();
    EXPECT_EQ(row.points[0] + row.points[1] + row.points[2] + row.points[3], 0);
    // The soloist wins when an opponent gives up, and loses when it does.
    EXPECT_EQ(row.points[2], (giver == 2 ? -3 : 3) * m->pointTable.sum);
  }
}

// The human gives up at any trick of a game the computer player also plays
// for it (answering healthy, so that it plays its silent solos): every row
// sums to 0.
TEST_F(DokoFixture, GivingUpAtAnyTrickBooksABalancedRow) {
  m->SetSimuState(false, true, true, true);
  int played = 0;
  for (int g = 0; g < 600; ++g) {
    SetRandomSeed(1000 + g);
    m->NewSpiel(false);
    const int16_t first = static_cast<int16_t>((m->dealer + 1) & 3);
    for (int k = 0; k < 4; ++k) {
      const int16_t s = static_cast<int16_t>((first + k) & 3);
      m->WhichSpielart(s);
      if (s == 0) m->PersonSay(0, dopGesund);
    }
    m->EndAskBeforePlay(first == 0 ? 1 : first);
    if (m->phase != kPhaseSpiel) continue;
    m->InitPlayCards();
    const int stop = 1 + g % 10;
    bool ok = true;
    for (int t = 0; ok && t < stop; ++t) {
      bool a = false, b = false;
      int16_t spoke = -1, code = 0;
      for (int k = 0; !m->BeginStich(&a, &b, &spoke); ++k) ok = ok && k < 12;
      if (t + 1 == stop) break;
      ok = ok && m->DoPlayOneCard(m->VorschlagCard(&code, &a, &b), 0, false) == 1;
      for (int k = 0; ok && !m->DoPlayLastCardsInStich(&a, &b, &spoke); ++k) ok = k < 12;
      bool over = false;
      m->EndStich(&over);
    }
    ASSERT_TRUE(ok) << g;
    ++played;
    ASSERT_TRUE(m->SpielAufgabe(0, false));
    m->GameEnd(true, false);
    const One4erResult& row = m->LastRow();
    ASSERT_EQ(row.points[0] + row.points[1] + row.points[2] + row.points[3], 0) << "game " << g;
  }
  EXPECT_GT(played, 400);
}

TEST_F(DokoFixture, SuggestionLeavesTheGameAsItWas) {
  m->SetSimuState(false, true, true, true);
  m->NewSpiel(false);
  m->phase = kPhaseSpiel;
  m->InitPlayCards();
  m->SetAusspieler(0);
  ai->aktPerson = 0;
  DopKarten hand[12];
  std::memcpy(hand, ai->place[0].hand, 12);
  int16_t code = 0;
  bool a = true, b = true;
  DopKarten card = m->VorschlagCard(&code, &a, &b);
  EXPECT_NE(card, 0);
  EXPECT_TRUE(ai->CanHePlayThisCard(0, card));
  EXPECT_EQ(0, std::memcmp(hand, ai->place[0].hand, 12));
  EXPECT_EQ(ai->aktStich[0], 0);
  EXPECT_EQ(m->computerSeat[0], 0);
  EXPECT_EQ(ai->ansageCount, 0);
}

}  // namespace

namespace {

// The statistics of the human's trick play try every trick out on a copy of
// the game: the games themselves stay the same, and the block counts them.
TEST_F(DokoFixture, TrickStatisticsLeaveTheGamesAsTheyAre) {
  auto play = [&](bool statistics, std::vector<int>* cards) {
    SetRandomSeed(99);
    PlayDoppelModul mod;
    DoppelkopfPref b;
    InitReroStructPref(&b);
    pref->keepStatistics = statistics ? 1 : 0;
    mod.InitDoppelModul(pref, &b, statistics, true);
    mod.SetSimuState(true, true, true, true);
    for (int16_t s = 0; s < 4; ++s) mod.SetSpielart(b.reroSeatStyle[s], s);
    DokoSimDriver driver(&mod);
    DokoGameRecord r;
    for (int g = 0; g < 30; ++g) {
      EXPECT_TRUE(driver.PlayGame(r));
      for (int t = 0; t < r.trickCount; ++t)
        for (int s = 0; s < 4; ++s) cards->push_back(r.tricks[t].cards[s]);
    }
    int32_t simulated = 0;
    std::memcpy(&simulated, reinterpret_cast<char*>(&b) + 396, 4);
    int32_t games = b.reroStatistics[0];
    mod.Free();
    return std::make_pair(simulated, games);
  };
  std::vector<int> off, on;
  auto a = play(false, &off);
  auto b = play(true, &on);
  EXPECT_EQ(off, on);
  EXPECT_EQ(a.first, 0);
  EXPECT_EQ(a.second, 0);
  EXPECT_GT(b.first, 0);
  EXPECT_EQ(b.second, 30);
}

}  // namespace
