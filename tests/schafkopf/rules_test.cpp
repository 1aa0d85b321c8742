// The rules of the declaration round and of the series on hand-made deals:
// who leads the first trick, the partner cards of rule set 1, the Bock
// count, the own called ace, obligatory and forced solos, the dealer held
// back, the series ends and the statistics kept.
#include <algorithm>
#include <vector>

#include "SchafFixture.h"

namespace {
// Cards: suit x 8 + rank (Schellen 0, Herz 1, Gras 2, Eichel 3).
constexpr int16_t kEO = 29, kGO = 21, kHO = 13, kSO = 5;
constexpr int16_t kEU = 28, kGU = 20, kHU = 12, kSU = 4;
constexpr int16_t kHA = 16, kH10 = 15, kHK = 14, kH9 = 11;
constexpr int16_t kGA = 24, kG7 = 17, kEA = 32, kSA = 8;
}  // namespace

struct SchafRules : SchafFixture {
  // Deals the given cards to their seats (the rest of the deck, in card
  // order, fills the hands to eight) and prepares the deal as NewSpiel does.
  void Deal(std::vector<std::vector<int16_t>> fixed, int16_t dealer = 3) {
    m->dealer = static_cast<int16_t>((dealer + 3) & 3);
    m->NewSpiel(false);
    ASSERT_EQ(m->dealer, dealer);
    std::vector<int16_t> rest;
    for (int16_t c = 1; c <= 32; ++c) {
      bool used = false;
      for (auto& h : fixed) used = used || std::find(h.begin(), h.end(), c) != h.end();
      if (!used) rest.push_back(c);
    }
    fixed.resize(4);
    size_t k = 0;
    for (auto& h : fixed)
      while (h.size() < 8) h.push_back(rest[k++]);
    std::memset(m->hands, 0, sizeof m->hands);
    for (int16_t s = 0; s < 4; ++s)
      for (int i = 0; i < 8; ++i) m->hands[12 * s + i] = static_cast<DopKarten>(fixed[s][i]);
    ai->InitForNewGame(m->hands, m->Leader());
    for (int16_t s = 0; s < 4; ++s) ai->obligMark[s] = m->HaveHePlayAllPflicht(s) ? 0 : 1;
  }
  // The seat names its game itself (as the human does at the table).
  void Says(int16_t seat, DopTrumpfInfo game, RufartTyp call = {-1, 0, -1}) { m->SetPersonGame(seat, game, call); }
  void Passes(std::initializer_list<int16_t> seats) {
    for (int16_t s : seats) Says(s, {0, schWeiter});
  }
};

TEST_F(SchafRules, TheSoloistLeadsAnObligatorySoloAndEverySoloUnderTheRule) {
  // Dealer 3, so seat 0 would lead; seat 2 plays a Wenz.
  struct Case {
    int16_t soloistLeads, pflicht, soloCount, leader;
  } cases[] = {{0, 0, 0, 0}, {1, 0, 0, 2}, {0, 1, 0, 2}, {0, 1, 1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.soloistLeads << c.pflicht << c.soloCount);
    SetWord(block, sch_pref::kDealerKeeps, c.soloistLeads);
    SetWord(block, sch_pref::kPflichtsoli, c.pflicht);
    SetWord(block, sch_pref::kPflichtsoliCount, 1);
    m->soloCount[2] = c.soloCount;
    Deal({});
    Passes({0, 1, 3});
    // An obligatory solo is marked by the seat that owes it.
    Says(2, {0, schWenz | (ai->obligMark[2] ? uint32_t(schPflichtBit) : 0u)});
    ASSERT_TRUE(m->DeclarationRound());
    EXPECT_EQ(ai->declarer, 2);
    EXPECT_EQ(ai->ausspieler, c.leader);
    EXPECT_EQ(ai->NextSeat(), c.leader);
  }
  // A partner game is led by the seat after the dealer even under the rule.
  SetWord(block, sch_pref::kDealerKeeps, 1);
  Deal({{}, {}, {kGO, kEO}});
  Passes({0, 1, 3});
  Says(2, {1, schRufspiel}, {3, 1, 8});
  ASSERT_TRUE(m->DeclarationRound());
  EXPECT_EQ(ai->ausspieler, 0);
}

TEST_F(SchafRules, AComputerSeatOwingASoloMarksItsSolo) {
  SetWord(block, sch_pref::kPflichtsoli, 1);
  SetWord(block, sch_pref::kPflichtsoliCount, 1);
  // All four Ober, three Unter and the Herz-Ass: a solo whatever else.
  const std::vector<int16_t> strong = {kEO, kGO, kHO, kSO, kEU, kGU, kHU, kHA};
  m->soloCount[1] = 0;
  Deal({{}, strong});
  EXPECT_TRUE(SchIsSoloGame(ai->CheckSolis(1, false).spielart));
  EXPECT_TRUE(ai->seatGame[1].spielart & schPflichtBit);
  m->soloCount[1] = 1;
  Deal({{}, strong});
  EXPECT_TRUE(SchIsSoloGame(ai->CheckSolis(1, false).spielart));
  EXPECT_FALSE(ai->seatGame[1].spielart & schPflichtBit);
}

TEST_F(SchafRules, RuleSetOneWithoutQuestionsIsDecidedByThePartnerCards) {
  SetWord(block, sch_pref::kRuleSet, 1);
  SetWord(block, sch_pref::kNoRufspielRuleSet1, 0);
  SetWord(block, sch_pref::kRufTrumpf, 0);
  SetLong(block, sch_pref::kAllowedGames, 0x1F1F);
  // Seat 1 holds a sure Wenz but no partner card: it does not declare it.
  Deal({{kEO}, {kEU, kGU, kHU, kSU, kEA, kGA, kSA, kHA}, {}, {kGO}});
  EXPECT_EQ(m->phase, kSchPhasePartnerKarten);
  EXPECT_FALSE(m->HasQuestionRound());
  ASSERT_TRUE(m->DeclarationRound());
  EXPECT_EQ(SchMasked(ai->trumpfInfo.spielart), schRufspiel);
  EXPECT_EQ(ai->declarer, 0);
  EXPECT_EQ(ai->partner, 3);
  EXPECT_EQ(ai->rufart.farbe, -1);

  // Both partner cards and a strong Schellen hand: the silent solo. It is
  // the normal game until the seat plays a partner card, then a Farbsolo.
  Deal({{}, {}, {kEO, kGO, kHO, kSO, kEU, kGU, 8, 7}});
  EXPECT_TRUE(m->DidIPlayStillesSolo(2));
  ASSERT_TRUE(m->DeclarationRound());
  EXPECT_EQ(SchMasked(ai->trumpfInfo.spielart), schRufspiel);
  EXPECT_EQ(ai->declarer, 2);
  EXPECT_EQ(ai->partner, -1);
  const int16_t before = m->soloCount[2];
  while (ai->NextSeat() != 2) ASSERT_TRUE(m->PlayOneCard(ai->NextSeat(), nullptr, nullptr, nullptr));
  int16_t code = 0;
  ASSERT_TRUE(m->DoPlayOneCard(kEO, 2, &code));
  EXPECT_EQ(SchMasked(ai->trumpfInfo.spielart), schFarbsolo);
  EXPECT_EQ(ai->trumpfInfo.trumpfFarbe, 0);
  EXPECT_EQ(m->soloCount[2], before + 1);

  // Both partner cards, a weak hand that can call: a Rufspiel with an ace.
  Deal({{}, {}, {kEO, kGO, 9, 10, 25, 26, 17, 18}});
  EXPECT_FALSE(m->DidIPlayStillesSolo(2));
  ASSERT_TRUE(m->DeclarationRound());
  EXPECT_EQ(ai->declarer, 2);
  EXPECT_GE(ai->rufart.farbe, 0);
  // The seat at the table chooses the Hochzeit with the partner cards.
  Deal({{kEO, kGO}});
  Says(0, {0, schHochzeit});
  ASSERT_TRUE(m->DeclarationRound());
  EXPECT_EQ(SchMasked(ai->trumpfInfo.spielart), schHochzeit);
  EXPECT_EQ(ai->declarer, 0);
}

TEST_F(SchafRules, RuleSetOneWithQuestionsFallsBackToThePartnerCardsWhenAllPass) {
  SetWord(block, sch_pref::kRuleSet, 1);
  SetWord(block, sch_pref::kNoRufspielRuleSet1, 1);
  Deal({{kEO}, {}, {kGO}});
  EXPECT_EQ(m->phase, kSchPhaseFrage);
  Passes({0, 1, 2, 3});
  ASSERT_TRUE(m->DeclarationRound());
  EXPECT_EQ(ai->declarer, 0);
  EXPECT_EQ(ai->partner, 2);
}

TEST_F(SchafRules, ABockTriggerSetsTheCountOfBockGames) {
  SetWord(block, sch_pref::kBockGames, 3);
  SetLong(block, sch_pref::kBockBits, kSchBockAfterLostSolo);
  m->bockGamesLeft = 2;
  // A lost solo.
  Finished(schWenz, 1, -1, {40, 30, 30, 20});
  Book();
  EXPECT_EQ(m->bockGamesLeft, 3);
}

TEST_F(SchafRules, ACallerPlayingHisOwnCalledAceTurnsTheGameIntoAFarbsolo) {
  SetWord(block, sch_pref::kCallAnySuit, 1);
  SetWord(block, sch_pref::kCallerMustNotLead, 0);
  Deal({{kGA, kG7, kEO, kGO}});
  Says(0, {1, schRufspiel}, {2, 0, 8});
  Passes({1, 2, 3});
  ASSERT_TRUE(m->DeclarationRound());
  EXPECT_EQ(ai->partner, -1);
  const int16_t before = m->soloCount[0];
  int16_t code = 0;
  ASSERT_EQ(ai->NextSeat(), 0);
  ASSERT_TRUE(m->DoPlayOneCard(kGA, 0, &code));
  EXPECT_EQ(SchMasked(ai->trumpfInfo.spielart), schFarbsolo);
  EXPECT_EQ(ai->trumpfInfo.trumpfFarbe, 1);
  EXPECT_EQ(ai->rufart.farbe, -1);
  EXPECT_EQ(m->soloCount[0], before + 1);
  // Booked as a solo of one against three.
  while (!m->FinishGame()) {
    if (ai->TrickFull()) {
      bool over = false;
      m->EndStich(&over);
      continue;
    }
    ASSERT_TRUE(m->PlayOneCard(ai->NextSeat(), nullptr, nullptr, nullptr));
  }
  const DopPointTable t = Score();
  EXPECT_EQ(t.rows[0].value, ai->W(sch_pref::kTariffSolo));
  if (t.winners[0] == 0) EXPECT_EQ(t.winners[1], -1);
  else EXPECT_NE(t.winners[2], -1);
}

TEST_F(SchafRules, ASoloIsForcedOnlyWhenTheGamesLeftNoLongerCoverTheSolosOwed) {
  SetWord(block, sch_pref::kPflichtsoli, 1);
  SetWord(block, sch_pref::kPflichtsoliCount, 1);
  SetLong(block, sch_pref::kSeriesEnd, 8);
  SetLong(block, sch_pref::kSeriesGames, 36);
  struct Case {
    int16_t game;
    int16_t solos[4];
    int16_t forced;  // dealer 3: the leader is seat 0
  } cases[] = {{32, {0, 0, 0, 0}, -1}, {33, {0, 0, 0, 0}, 0},  {33, {1, 0, 0, 0}, -1},
               {34, {1, 0, 0, 0}, 1},  {36, {1, 1, 0, 1}, 2},  {36, {1, 1, 1, 1}, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.game);
    std::copy(c.solos, c.solos + 4, m->soloCount);
    m->gameCount = static_cast<int16_t>(c.game - 1);
    Deal({});
    EXPECT_EQ(m->gameCount, c.game);
    int16_t seat = -2;
    EXPECT_EQ(m->ShouldPlayPersZwangsSolo(seat), c.forced >= 0);
    EXPECT_EQ(seat, c.forced);
    if (c.forced < 0) continue;
    ASSERT_TRUE(m->DeclarationRound());
    EXPECT_EQ(ai->declarer, c.forced);
    EXPECT_TRUE(ai->trumpfInfo.spielart & schPflichtBit);
    EXPECT_TRUE(SchIsSoloGame(ai->trumpfInfo.spielart));
    // The forced soloist leads, and no dealer is held back after it.
    EXPECT_EQ(ai->ausspieler, c.forced);
    const int16_t dealer = m->dealer;
    ai->stichNr = 8;
    Book();
    EXPECT_EQ(m->dealer, dealer);
  }
  // An open series forces nothing; when all pass the hand is dealt again.
  SetLong(block, sch_pref::kSeriesEnd, 1);
  std::fill(m->soloCount, m->soloCount + 4, 0);
  Deal({});
  int16_t seat = -2;
  EXPECT_FALSE(m->ShouldPlayPersZwangsSolo(seat));
  Passes({0, 1, 2, 3});
  EXPECT_FALSE(m->DeclarationRound());
}

TEST_F(SchafRules, TheSoloRoundGivesTheGameToTheSeatThatOwesItsSolo) {
  SetWord(block, sch_pref::kPflichtsoli, 1);
  SetWord(block, sch_pref::kPflichtsoliCount, 1);
  m->soloCount[1] = 1;
  // Seat 1 bids a Farbsolo (it owes nothing), seat 2 the Wenz it owes,
  // which ranks below: the solo round gives seat 2 the game.
  Deal({});
  Passes({0, 3});
  Says(1, {2, schFarbsolo});
  Says(2, {0, schWenz | schPflichtBit});
  m->QuestionRound();
  EXPECT_TRUE(m->SoloRoundHeld());
  EXPECT_EQ(m->SoloRoundSeat(), 2);
  ASSERT_TRUE(m->DeclarationRound());
  EXPECT_EQ(ai->declarer, 2);
  // The dealer deals again after the obligatory solo.
  const int16_t dealer = m->dealer;
  ai->stichNr = 8;
  Book();
  EXPECT_EQ(m->dealer, (dealer + 3) & 3);
  // Without the rule the seats bid: the higher-ranked Farbsolo, the Wenz
  // withdraws ("Gut").
  SetWord(block, sch_pref::kPflichtsoli, 0);
  Deal({});
  Passes({0, 3});
  Says(1, {2, schFarbsolo});
  Says(2, {0, schWenz});
  m->QuestionRound();
  EXPECT_FALSE(m->SoloRoundHeld());
  EXPECT_TRUE(m->BiddingHeld());
  EXPECT_EQ(m->GetLastSay(2), kSchAnswerGut);
  EXPECT_EQ(m->firstSay[2], kSchAnswerIchSpiele);
  ASSERT_TRUE(m->DeclarationRound());
  EXPECT_EQ(ai->declarer, 1);
}

TEST_F(SchafRules, SeriesEndsByTimeAndByAWonPointsTarget) {
  SetLong(block, sch_pref::kSeriesEnd, 4);
  SetLong(block, sch_pref::kSeriesPoints, 300);
  // The running sums as the result list's header holds them.
  One4erResultHeader h = m->ResultHeader();
  ASSERT_NE(m->resultList, nullptr);
  h.sum[1] = -300;
  h.sum[2] = 299;
  std::memcpy(m->resultList, &h, sizeof h);
  EXPECT_FALSE(m->IsPunkteErreicht());
  h.sum[2] = 300;
  std::memcpy(m->resultList, &h, sizeof h);
  EXPECT_TRUE(m->IsPunkteErreicht());

  bool forced = true;
  SetLong(block, sch_pref::kNoTimeLimit, 1);
  EXPECT_FALSE(m->IsTimeLimitErreicht(&forced));
  EXPECT_FALSE(forced);
  // A limit of no minutes is reached at once; with two solos owed, the
  // series ends after exactly two more games, both forced solos.
  SetLong(block, sch_pref::kNoTimeLimit, 0);
  SetLong(block, sch_pref::kTimeLimit, 0);
  SetWord(block, sch_pref::kPflichtsoli, 1);
  SetWord(block, sch_pref::kPflichtsoliCount, 1);
  SetLong(block, sch_pref::kSeriesGames, 36);
  std::fill(m->soloCount, m->soloCount + 4, 1);
  m->soloCount[1] = m->soloCount[3] = 0;
  m->gameCount = 10;
  EXPECT_TRUE(m->IsTimeLimitErreicht(&forced));
  EXPECT_TRUE(forced);
  EXPECT_EQ(m->forcedSolo, 1);
  EXPECT_EQ(m->gameCount, 36 - 4 + 2);
}

TEST_F(SchafRules, ThePlacingAndTheHumansTricksAreCounted) {
  pref->keepStatistics = 1;
  m->countStatistics = 1;
  auto stat = [&](int off) {
    int32_t v;
    std::memcpy(&v, reinterpret_cast<const char*>(&block) + off, 4);
    return v;
  };
  m->Do4SchafSiegerStati(1, 1);  // second at a table
  EXPECT_EQ(stat(428), 1);
  EXPECT_EQ(stat(436), 1);
  m->Do4SchafSiegerStati(0, 8);  // a cup won
  EXPECT_EQ(stat(448), 1);
  EXPECT_EQ(stat(452), 1);
  m->Do4SchafSiegerStati(7, 2);  // eighth in a league
  EXPECT_EQ(stat(468), 1);
  EXPECT_EQ(stat(472 + 28), 1);

  // A trick won by the human at seat 0 (not the soloist) and its Augen.
  m->SetSimuState(false, true, true, true);
  Deal({{kEO, kGO, kHO, kSO}});
  Says(0, {1, schRufspiel}, {3, 1, 8});
  Passes({1, 2, 3});
  ASSERT_TRUE(m->DeclarationRound());
  // The simulated trick before the first card: at most one trick is
  // counted, with Augen only when it is.
  m->CalcErwValue();
  EXPECT_LE(stat(676), 1);
  EXPECT_EQ(stat(672), 0);
  if (stat(676) == 0) {
    EXPECT_EQ(stat(684), 0);
  }
  EXPECT_EQ(ai->stichNr, 0);
  int32_t augen = 0;
  for (int k = 0; k < 4; ++k) {
    const int16_t seat = ai->NextSeat();
    const int16_t card = seat == 0 ? kEO : ai->ChooseCard(seat);
    augen += SchAugen(card);
    int16_t code = 0;
    ASSERT_TRUE(m->DoPlayOneCard(card, seat, &code));
  }
  bool over = false;
  m->EndStich(&over);
  EXPECT_EQ(stat(416), 1);
  EXPECT_EQ(stat(424), augen);
  EXPECT_EQ(stat(412), 0);
}

TEST_F(SchafRules, TheDoppelkopfInterfaceKeepsTheSchafkopfRules) {
  // The tables and the server hold a Schafkopf module as a Doppelkopf module
  // or as a four-player module: every step they call runs the Schafkopf rules.
  PlayDoppelModul& d = *m;
  DoppelkopfPref dopBlock;
  std::memset(&dopBlock, 0x11, sizeof dopBlock);
  m->reroPref = &dopBlock;

  // No Sau in Schafkopf; the announcement is not taken.
  Deal({{kEO, kGO, kHO, kSO}});
  EXPECT_FALSE(d.HumanSaySomeThink(6));
  EXPECT_FALSE(d.HumanSaySomeThink(7));
  d.ISaySau(0);
  EXPECT_EQ(m->sauSeat, -1);
  EXPECT_EQ(m->superSauSeat, -1);
  EXPECT_EQ(m->saysCount, 0);

  // A whole game through the Doppelkopf module's steps: eight tricks of
  // four cards (not twelve), 120 Augen, one booked row.
  Says(0, {1, schRufspiel}, {3, 1, 8});
  Passes({1, 2, 3});
  ASSERT_TRUE(m->DeclarationRound());
  int tricks = 0;
  for (int guard = 0; guard < 40 && !d.FinishGame(); ++guard) {
    ASSERT_TRUE(d.PlayOneCard(ai->NextSeat(), nullptr, nullptr, nullptr));
    if (ai->TrickFull()) {
      bool over = false;
      d.EndStich(&over);
      ++tricks;
      EXPECT_EQ(over, tricks == 8);
      EXPECT_EQ(d.GetCountStich(), tricks);
    }
  }
  EXPECT_EQ(tricks, 8);
  int16_t cards[4] = {-1, -1, -1, -1};
  d.GetCardsInHandForAll(cards);
  for (int16_t n : cards) EXPECT_EQ(n, 0);
  d.GameEnd(false, false);
  ASSERT_EQ(m->ResultCount(), 1);
  EXPECT_EQ(m->LastRow().augen[0] + m->LastRow().augen[1] + m->LastRow().augen[2] + m->LastRow().augen[3], 120);
  EXPECT_EQ(m->LastRow().game.spielart & 0xFF, uint32_t{schRufspiel});

  // Clearing the statistics clears the Schafkopf block's, not the
  // Doppelkopf block's.
  SetLong(block, 384, 5);
  SetLong(block, 688, 77);
  d.ClearStatistik();
  int32_t games = -1, points = -1;
  std::memcpy(&games, reinterpret_cast<char*>(&block) + 384, 4);
  std::memcpy(&points, reinterpret_cast<char*>(&block) + 688, 4);
  EXPECT_EQ(games, 0);
  EXPECT_EQ(points, 0);
  const auto* dop = reinterpret_cast<const unsigned char*>(&dopBlock);
  EXPECT_TRUE(std::all_of(dop, dop + sizeof dopBlock, [](unsigned char b) { return b == 0x11; }));
}
