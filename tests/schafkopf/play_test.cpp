// Play of the Schafkopf computer player and module on hand-made positions:
// the rules of the last two and three tricks, the rules of the called ace, the value
// taken without playing, and the declaration round. Where a case rests on
// the other hands as they lie, it asks the choice on the table as given
// (ChooseCardInView); a seat's own choice sees only its seat.
#include <vector>

#include "SchafFixture.h"

namespace {
// Cards: suit x 8 + rank (Schellen 0, Herz 1, Gras 2, Eichel 3).
constexpr int16_t kEO = 29, kGO = 21, kHO = 13, kSO = 5;
constexpr int16_t kEU = 28, kGU = 20;
constexpr int16_t kH7 = 9, kH8 = 10, kHA = 16;
constexpr int16_t kS7 = 1, kS9 = 3, kSK = 6, kS10 = 7, kSA = 8;
constexpr int16_t kG7 = 17, kG8 = 18, kG9 = 19, kGK = 22, kGA = 24;
constexpr int16_t kE7 = 25, kE8 = 26, kEK = 30, kEA = 32;
}  // namespace

struct SchafPlay : SchafFixture {
  bool fillPlayed = false;
  // A position: the game, declarer, partner, the hands, the leader, and the
  // cards already in the trick from the leader on.
  void Position(DopTrumpfInfo game, int16_t declarer, int16_t partner, std::vector<std::vector<int16_t>> hands,
                int16_t leader, std::vector<int16_t> trick = {}, RufartTyp call = {-1, 0, -1}) {
    ai->InitForNewGame(nullptr, leader);
    int16_t most = 0;
    for (int16_t s = 0; s < 4; ++s) {
      ai->handCount[s] = static_cast<int16_t>(hands[s].size());
      for (size_t i = 0; i < hands[s].size(); ++i) ai->hand[s][i] = hands[s][i];
      if (ai->handCount[s] > most) most = ai->handCount[s];
    }
    ai->StartGame(game, declarer, call, partner, leader);
    ai->stichNr = static_cast<int16_t>(8 - most);
    if (fillPlayed) {
      // The cards in no hand went in the earlier tricks.
      int k = 0;
      for (int16_t c = 1; c <= 32; ++c) {
        bool held = false;
        for (auto& h : hands)
          for (int16_t x : h) held = held || x == c;
        if (held || k >= 4 * ai->stichNr) continue;
        ai->tricks[k / 4].leader = 0;
        ai->tricks[k / 4].cards[k % 4] = c;
        ++k;
      }
    }
    for (int16_t c : trick) ASSERT_TRUE(ai->PlayCard(ai->NextSeat(), c)) << c;
  }
};

TEST_F(SchafPlay, LastTwoCardsByPositionAndSureTrumps) {
  fillPlayed = true;
  int16_t card = 0;
  // Farbsolo in Herz; the soloist still holds the Herz-Ober. An opponent
  // (seat 3, an expert) in position 4 with two trumps, neither sure,
  // following a trump lead it cannot beat: the lower-valued trump.
  Position({1, schFarbsolo}, 0, -1, {{kEO, kHO}, {kSA, kS10}, {kG7, kG8}, {kH7, kHA}}, 0, {kEO, kSA, kG7});
  ASSERT_TRUE(ai->PlayEndGameRules(3, &card));
  EXPECT_EQ(card, kH7);
  // Able to beat the Herz-Ober with the Gras-Ober while the Eichel-Ober is
  // out, its lower trump beaten by the trick: no rule, the chooser decides.
  Position({1, schFarbsolo}, 0, -1, {{kHO, kEO}, {kSA, kS10}, {kG7, kG8}, {kGO, kHA}}, 0, {kHO, kSA, kG7});
  EXPECT_FALSE(ai->PlayEndGameRules(3, &card));
  // With two sure trumps that beat the trick and no sure trump of its
  // partners, a seat in position 4 takes the trick with its highest trump;
  // below expert level by the simpler table, with the same answer here.
  for (int16_t strength : {7, 2}) {
    ai->strength[3] = strength;
    Position({1, schFarbsolo}, 0, -1, {{kHO, kS7}, {kSA, kS10}, {kG7, kG8}, {kEO, kGO}}, 0, {kHO, kSA, kG7});
    ASSERT_TRUE(ai->PlayEndGameRules(3, &card)) << strength;
    EXPECT_EQ(card, kEO) << strength;
  }
  ai->strength[3] = 7;
  // Following a side-suit lead no rule applies and the ordinary following
  // decides.
  Position({1, schFarbsolo}, 0, -1, {{kSA, kS7}, {kS10, kH7}, {kG7, kG8}, {kEO, kGO}}, 0, {kSA});
  EXPECT_FALSE(ai->PlayEndGameRules(1, &card));
  // An expert in position 2 with two trumps and no sure trump of its own
  // or its partner's, its partner playing after it: no rule.
  Position({1, schRufspiel}, 0, 2, {{kEO, kS7}, {kH7, kH8}, {kSK, kG7}, {kGO, kE7}}, 0, {kEO}, {0, 1, 8});
  ai->partnerKnown = 1;
  EXPECT_FALSE(ai->PlayEndGameRules(1, &card));
}

TEST_F(SchafPlay, TheEndGameRulesLeaveLongHandsAndOtherGamesAlone) {
  int16_t card = 0;
  Position({1, schRufspiel}, 0, 1, {{kH7, kEO, kEA, kE7}, {kGO, kSA, kS9, kS7}, {kHA, kS10, kG7, kG8}, {kSK, kGK, kG9, kE8}}, 0);
  EXPECT_FALSE(ai->PlayEndGameRules(0, &card));
  Position({0, schBetteln}, 0, -1, {{kH7, kE7}, {kGO, kSA}, {kHA, kS10}, {kSK, kS7}}, 0);
  EXPECT_FALSE(ai->PlayEndGameRules(0, &card));
  Position({1, schAllPassBit | schRufspiel}, -1, -1, {{kH7, kE7}, {kGO, kSA}, {kHA, kS10}, {kSK, kS7}}, 0);
  EXPECT_FALSE(ai->PlayEndGameRules(0, &card));
}

TEST_F(SchafPlay, RulesOfTheCalledAce) {
  const RufartTyp eichel = {3, 1, 8};
  struct Case {
    const char* name;
    int16_t ruleSet, freeAce, mustNotLead;
    std::vector<int16_t> partnerHand;
    int16_t leader;
    std::vector<int16_t> trick;
    int16_t seat, card, code;
  };
  // Declarer 0 calls the Eichel-Ass; seat 2 holds it.
  const Case cases[] = {
      {"must play the ace on the lead", 2, 0, 0, {kEA, kE7, kS7, kG7, kG8, kG9, kH7, kHO}, 0, {kEK, kS9}, 2, kE7, 2},
      {"the ace itself", 2, 0, 0, {kEA, kE7, kS7, kG7, kG8, kG9, kH7, kHO}, 0, {kEK, kS9}, 2, kEA, 1},
      {"free called ace", 2, 1, 0, {kEA, kE7, kS7, kG7, kG8, kG9, kH7, kHO}, 0, {kEK, kS9}, 2, kE7, 1},
      {"runs away with four", 2, 0, 0, {kEA, kE7, kE8, kEK, kG8, kG9, kH7, kHO}, 0, {kE8, kS9}, 2, kE7, 1},
      {"may not throw the ace away", 2, 0, 0, {kEA, kE7, kS7, kS9, kS10, kSK, kH7, kHO}, 0, {kGA, kG7}, 2, kEA, 4},
      {"may not lead the suit small", 2, 0, 0, {kEA, kE7, kS7, kS9, kS10, kGK, kH7, kHO}, 2, {}, 2, kE7, 2},
      {"caller may not lead the suit", 1, 0, 1, {kEA, kE7, kS7, kS9, kS10, kGK, kH7, kHO}, 0, {}, 0, kE8, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetWord(block, sch_pref::kRuleSet, c.ruleSet);
    SetWord(block, sch_pref::kFreeCalledAce, c.freeAce);
    SetWord(block, sch_pref::kCallerMustNotLead, c.mustNotLead);
    std::vector<int16_t> h0 = {kEK, kE8, kEU, kGO, kSO, kGA, kHA, kH8};
    std::vector<int16_t> h1 = {kS9, kSK, kGU, kEO, kG7, kG8, kG9, kH7};
    std::vector<int16_t> h3 = {kSA, kS10, kGK, kG7, kS7, kHO, kH8, kE8};
    // Hands only need the cards of the case; duplicates do no harm here.
    Position({1, schRufspiel}, 0, -1, {h0, h1, c.partnerHand, h3}, c.leader, c.trick, eichel);
    EXPECT_EQ(ai->partner, 2);
    EXPECT_EQ(ai->CanHePlayThisCard(c.seat, c.card), c.code);
  }
}

TEST_F(SchafPlay, TheValueTakenWithoutPlayingLeavesTheGameAsItWas) {
  SetWord(block, sch_pref::kAllPassRule, 2);
  SchafSimDriver driver(m);
  for (int g = 0; g < 20; ++g) {
    m->NewSpiel(false);
    if (!m->DeclarationRound()) continue;
    // Three cards into the game.
    for (int k = 0; k < 3; ++k) ASSERT_TRUE(m->PlayOneCard(ai->NextSeat(), nullptr, nullptr, nullptr));
    const SchaffCalcBestCard before = *ai;
    m->CalcErwValue();
    EXPECT_EQ(0, std::memcmp(&before, ai, sizeof before));
    if (ai->declarer >= 0) {
      EXPECT_GE(m->erwAugen, 0);
      EXPECT_LE(m->erwAugen, 120);
    }
    const int16_t suggested = m->VorschlagCard(ai->NextSeat());
    EXPECT_EQ(0, std::memcmp(&before, ai, sizeof before));
    EXPECT_EQ(ai->CanHePlayThisCard(ai->NextSeat(), suggested), 1);
  }
}

TEST_F(SchafPlay, TheStockAnswerIsAPass) {
  SetWord(block, sch_pref::kWithStock, 1);
  SetWord(block, sch_pref::kAllPassRule, 2);
  m->NewSpiel(false);
  for (int16_t s = 0; s < 4; ++s) m->PersonSay(s, s == m->dealer ? kSchAnswerStock : kSchAnswerWeiter);
  EXPECT_EQ(m->GetCalcPlayer(), -1);
  m->PersonSay(static_cast<int16_t>((m->dealer + 2) & 3), kSchAnswerIchSpiele);
  EXPECT_EQ(m->GetCalcPlayer(), (m->dealer + 2) & 3);
}

TEST_F(SchafPlay, DeclarationRoundOfTheRuleSets) {
  // Rule set 0: the Eichel-Ober and the seat opposite play together.
  SetWord(block, sch_pref::kRuleSet, 0);
  for (int g = 0; g < 10; ++g) {
    m->NewSpiel(false);
    ASSERT_TRUE(m->DeclarationRound());
    int16_t d = ai->declarer;
    bool holds = false;
    for (int i = 0; i < ai->handCount[d]; ++i) holds |= ai->hand[d][i] == kEO;
    EXPECT_TRUE(holds);
    EXPECT_EQ(ai->partner, (d + 2) & 3);
  }
  // Short deck: six cards a hand, over after six tricks.
  SetWord(block, sch_pref::kRuleSet, 2);
  SetWord(block, sch_pref::kShortDeck, 1);
  SetWord(block, sch_pref::kAllPassRule, 3);
  SchafSimDriver driver(m);
  SchafGameRecord rec;
  for (int g = 0; g < 20; ++g) {
    m->NewSpiel(false);
    for (int16_t s = 0; s < 4; ++s) EXPECT_EQ(ai->handCount[s], 6);
    ASSERT_TRUE(driver.PlayGame(rec));
    if (rec.played && !(rec.game.spielart & (schToutBit | schSie)) && SchMasked(rec.game.spielart) != schBetteln) {
      EXPECT_EQ(rec.trickCount, 6);
    }
  }
}

TEST_F(SchafPlay, TheBaseClosesATrickWithTheSchafkopfSteps) {
  // The four-player base drives the trick end through its hooks; the
  // Schafkopf module answers with its own steps only.
  do {
    m->NewSpiel(false);
  } while (!m->DeclarationRound());
  for (int k = 0; k < 4; ++k) ASSERT_TRUE(m->PlayOneCard(ai->NextSeat(), nullptr, nullptr, nullptr));
  int16_t cards[4];
  std::memcpy(cards, ai->aktStich, sizeof cards);
  const int16_t winner = SchTrickWinner(cards, ai->ausspieler, ai->trumpfInfo);
  Modul4Player& base = *m;
  base.ServerSendEndStich(winner);
  EXPECT_EQ(ai->stichNr, 1);
  EXPECT_EQ(ai->aktCount, 0);
  EXPECT_EQ(ai->ausspieler, winner);
  EXPECT_EQ(base.GetAusspieler(), winner);
  EXPECT_EQ(base.GetCountStich(), 1);
  EXPECT_EQ(ai->tricks[0].winner, winner);
  EXPECT_FALSE(base.FinishGame());
  // Seven cards remain in each hand of the module and the player.
  int16_t counts = 0;
  for (int i = 0; i < 48; ++i) counts = static_cast<int16_t>(counts + (m->hands[i] != 0));
  EXPECT_EQ(counts, 28);
}

TEST_F(SchafPlay, AllPassWithAStockAnswerBooksTheStockOnceBeforeTheNewDeal) {
  SetWord(block, sch_pref::kWithStock, 1);
  SetWord(block, sch_pref::kAllPassRule, 0);
  SetLong(block, sch_pref::kAllowedGames, 0);
  for (int16_t s = 0; s < 4; ++s) m->SetSpielart(7, s);
  // Hands on which nobody plays: at most four trumps and no two Ober with
  // them, the aces with the short trumps.
  const std::vector<std::vector<int16_t>> hands = {
      {kH7, kH8, 11, 14, kS7, 2, kG9, kSK},        // Herz 7, 8, 9, Koenig; Schellen 7, 8, Koenig; Gras 9
      {kEO, kGO, 12, kSA, kS10, kGA, 23, kGK},     // two Ober, Herz-Unter; aces
      {13, kEU, kGU, kEA, 31, kEK, 27, kE8},       // Herz-Ober, two Unter; Eichel
      {kSO, 4, kHA, 15, kG7, kG8, kS9, kE7}};      // Schellen-Ober and -Unter, Herz-Ass and 10; three short suits
  m->NewSpiel(false);
  for (int16_t s = 0; s < 4; ++s) {
    ai->handCount[s] = 8;
    for (int i = 0; i < 8; ++i) ai->hand[s][i] = hands[s][i];
  }
  const int32_t rows = m->ResultCount();
  EXPECT_FALSE(m->DeclarationRound());
  EXPECT_EQ(m->answers[m->dealer], kSchAnswerStock);
  EXPECT_EQ(m->GetCalcPlayer(), -1);
  // Booked once: every seat pays one tariff, the pot holds one unit.
  EXPECT_EQ(m->ResultCount(), rows + 1);
  EXPECT_EQ(ai->stockCount, 1);
  EXPECT_EQ(std::vector<int16_t>(m->LastRow().points, m->LastRow().points + 4),
            (std::vector<int16_t>{-10, -10, -10, -10}));
  EXPECT_EQ(m->LastRow().rowCount, 1);
  EXPECT_EQ(m->LastRow().rows[0].type & 0xFF, kSchRowStock);
}

TEST_F(SchafPlay, GivingUpHandsTheRestToTheOtherPartyAndTheHumanStatisticsCount) {
  pref->keepStatistics = 1;
  m->countStatistics = 1;
  m->SetSimuState(false, true, true, true);
  m->ClearStatistik();
  do {
    m->NewSpiel(false);
  } while (!m->DeclarationRound() || ai->declarer < 0);
  for (int k = 0; k < 4; ++k) ASSERT_TRUE(m->PlayOneCard(ai->NextSeat(), nullptr, nullptr, nullptr));
  bool over = false;
  m->EndStich(&over);
  const int16_t decl = ai->declarer;
  ASSERT_TRUE(m->SpielAufgabe(decl, true));
  EXPECT_TRUE(m->FinishGame());
  int16_t total = 0, party = 0;
  for (int16_t s = 0; s < 4; ++s) {
    total = static_cast<int16_t>(total + ai->augen[s]);
    if (ai->IsDeclarerParty(s)) party = static_cast<int16_t>(party + ai->augen[s]);
  }
  EXPECT_EQ(total, 120);
  m->GameEnd(false, false);
  EXPECT_NE(m->pointTable.winners[0], decl);
  int32_t games = 0, points = 0;
  std::memcpy(&games, reinterpret_cast<char*>(&block) + 384, 4);
  std::memcpy(&points, reinterpret_cast<char*>(&block) + 688, 4);
  EXPECT_EQ(games, 1);
  EXPECT_EQ(points, m->LastRow().points[0]);
  EXPECT_LT(party, 61);
}

TEST_F(SchafPlay, KontraIsSaidOnAStrongHandBeforeTheSeatsFirstCard) {
  const RufartTyp eichel = {3, 1, 8};
  const std::vector<std::vector<int16_t>> hands = {
      {kEK, kE8, kH7, kH8, 11, 14, kS7, 2},         // the caller: four low trumps
      {kEO, kGO, 13, kSO, kEU, kGU, 12, kS9},       // seven trumps
      {kEA, kE7, kSA, kS10, kSK, kGA, 23, kGK},     // the partner
      {4, kHA, 15, 27, 31, kG7, kG8, kG9}};
  Position({1, schRufspiel}, 0, -1, hands, 1, {}, eichel);
  int16_t code = -1;
  EXPECT_FALSE(ai->ShouldISayAnythink(0, &code));  // no Re before a Kontra
  ASSERT_TRUE(ai->ShouldISayAnythink(1, &code));
  EXPECT_EQ(code, 0);
  ai->SetItePlayerThisSay(1, code);
  EXPECT_FALSE(ai->ShouldISayAnythink(3, &code));  // said once per party
  // A seat announces while it holds all its cards.
  ASSERT_TRUE(ai->PlayCard(1, kS9));
  EXPECT_FALSE(ai->CanISayAnythink(1));
  EXPECT_TRUE(ai->CanISayAnythink(2));
  // Without the announce rule nobody does.
  SetWord(block, sch_pref::kAnnounce, 0);
  Position({1, schRufspiel}, 0, -1, hands, 1, {}, eichel);
  EXPECT_FALSE(ai->ShouldISayAnythink(1, &code));
}

TEST_F(SchafPlay, RamschAndBettelnWantNoTricks) {
  // Ramsch: the Eichel-Ober takes a trick anyway and goes out first, while
  // it catches only trumps.
  Position({1, schAllPassBit | schRufspiel}, -1, -1,
           {{kEO, kS7, kG7, kE7}, {kGO, kHO, kH7, kS9}, {kSO, kEU, kGU, kH8}, {12, kHA, 15, kSA}}, 0);
  EXPECT_EQ(ai->ChooseCard(0), kEO);
  // With no sure trump the lowest card leads.
  Position({1, schAllPassBit | schRufspiel}, -1, -1,
           {{kGO, kS7, kG8, kEK}, {kEO, kHO, kH7, kS9}, {kSO, kEU, kGU, kH8}, {12, kHA, 15, kSA}}, 0);
  EXPECT_NE(ai->ChooseCard(0), kGO);

  // Betteln: the declarer stays under the trick's highest card ...
  const DopTrumpfInfo bettel = {0, schBetteln};
  Position(bettel, 0, -1, {{kS9, kSA, kG7, kE7}, {kSK, kS7, kG8, kE8}, {kS10, kG9, kGK, kEK}, {kSO, 4, kGA, kEA}}, 1,
           {kSK, kS10, kSO});
  EXPECT_EQ(ai->ChooseCard(0), kS9);
  // ... and a defender leads a suit in which the declarer must go over.
  Position(bettel, 0, -1, {{2, kS10, kG7, kE7}, {kS7, kG8, kGA, kE8}, {kS9, kG9, kGK, kEK}, {kSO, 4, kGK, kEA}}, 1);
  EXPECT_EQ(ai->ChooseCard(1), kS7);
}

TEST_F(SchafPlay, LaufendeAreCountedForTheDeclaringPartyFromTheTop) {
  const RufartTyp eichel = {3, 1, 8};
  // The caller holds the two top Ober, the partner (Eichel-Ass) the Herz-Ober:
  // three Laufende.
  Position({1, schRufspiel}, 0, -1,
           {{kEO, kGO, kEK, kE8, kH7, kH8, kS7, 2}, {kSO, kEU, kGU, 12, 4, kS9, kSK, kG7},
            {13, kEA, kE7, kSA, kS10, kGA, 23, kGK}, {kHA, 15, 14, 11, 27, 31, kG8, kG9}},
           1, {}, eichel);
  EXPECT_EQ(ai->laufende, 3);
  // Without the top Ober: the opponents' Laufende, negative.
  Position({1, schRufspiel}, 1, -1,
           {{kEO, kGO, kEK, kE8, kH7, kH8, kS7, 2}, {kSO, kEU, kGU, 12, 4, kS9, kSK, kG7},
            {13, kEA, kE7, kSA, kS10, kGA, 23, kGK}, {kHA, 15, 14, 11, 27, 31, kG8, kG9}},
           1, {}, eichel);
  EXPECT_EQ(ai->laufende, -2);
  // Wenz: the Unter only.
  Position({0, schWenz}, 1, -1,
           {{kEO, kGO, kEK, kE8, kH7, kH8, kS7, 2}, {kSO, kEU, kGU, 12, 4, kS9, kSK, kG7},
            {13, kEA, kE7, kSA, kS10, kGA, 23, kGK}, {kHA, 15, 14, 11, 27, 31, kG8, kG9}},
           1);
  EXPECT_EQ(ai->laufende, 4);
}

// The party of a partner game the rules make (the two partner cards in two
// hands) or a Hochzeit that found its partner counts its Laufende together,
// as the caller and the called ace's holder do.
TEST_F(SchafPlay, LaufendeOfAPartyWhoseGameHasNoCalledAce) {
  SetWord(block, sch_pref::kRuleSet, 1);
  SetWord(block, sch_pref::kCountLaufende, 1);
  // Seat 0 holds the Eichel- and Schellen-Ober, its partner (seat 2) the
  // Gras- and Herz-Ober; the Eichel-Unter is seat 1's: four Laufende.
  Position({1, schRufspiel}, 0, 2,
           {{kEO, kSO, kE7, kE8, kEK, kS7, kG7, kG8}, {kEU, kGU, kEA, 2, kS9, kG9, kGK, kH7},
            {kGO, kHO, 27, 12, 4, kSA, kS10, kH8}, {31, kGA, 23, kHA, 15, 14, 11, kSK}},
           0);
  EXPECT_EQ(ai->laufende, 4);
  // Won 70:50, booked with its Laufende row (four above the minimum three).
  const int16_t augen[4] = {40, 20, 30, 30};
  for (int16_t s = 0; s < 4; ++s) {
    ai->augen[s] = augen[s];
    ai->tookTrick[s] = 1;
  }
  ai->stichNr = 8;
  DopPointTable t = {};
  ai->EndGame(t);
  bool row = false;
  for (int i = 0; i < t.count; ++i) row |= t.rows[i].type == 8 && t.rows[i].value == 40;
  EXPECT_TRUE(row) << "no Laufende row of 40";

  // A Hochzeit: seat 0 holds the two top Ober; seat 1 takes the first trick
  // and becomes its partner with the Herz- and Schellen-Ober.
  Position({1, schHochzeit}, 0, -1,
           {{kEO, kGO, kE7, kE8, kEK, kS7, kG7, kG8}, {kHO, kSO, kEA, 2, kS9, kG9, kGK, kH7},
            {27, kEU, kGU, 12, 4, kSA, kS10, kH8}, {31, kGA, 23, kHA, 15, 14, 11, kSK}},
           0, {kE7, kEA, 27, 31});
  EXPECT_EQ(ai->laufende, 2);  // the Hochzeit player alone so far
  EXPECT_EQ(ai->EndStich(), 1);
  EXPECT_EQ(ai->partner, 1);
  EXPECT_EQ(ai->laufende, 4);
}

TEST_F(SchafPlay, RamschGiveUpEstimatesAndTheSingleCardLead) {
  // Seat 0: Schellen 7 alone, Eichel-Ass alone, Gras 7 and Ass, Herz 7 as
  // its only trump.
  Position({1, schAllPassBit | schRufspiel}, -1, -1,
           {{kS7, kEA, kG7, kGA, kH7},
            {kEO, kGO, kS9, kSK, kG8},
            {kHO, kSO, kEU, kGU, kE7},
            {kHA, kH8, kSA, kG9, kE8}},
           0);
  struct Case {
    int16_t suit;
    float est;
    int16_t card;
  };
  // A side singleton is 1 (7, 8, 9) or -1 (higher), never 0; two cards
  // headed by the Ass below a 7: 1, and with more than two cards of the
  // suit out the first card is the one to play; the single low trump has
  // fewer lower than higher trumps out: 0.
  const Case cases[] = {{0, 1.f, kS7}, {3, -1.f, kEA}, {2, 1.f, kG7}, {4, 0.f, kH7}, {1, 0.f, 0}};
  for (const Case& c : cases) {
    int16_t card = -1;
    EXPECT_EQ(ai->CountWktGiveupStiche(0, c.suit, &card), c.est) << c.suit;
    EXPECT_EQ(card, c.card) << c.suit;
  }
  EXPECT_EQ(ai->CountAllGiveupStiche(0), 3);
  // The single-card lead takes the single trump with more than two trumps
  // out, never a side singleton.
  float est[5];
  int16_t idx[5];
  for (int16_t g = 0; g < 5; ++g) est[g] = ai->CountWktGiveupStiche(0, g, &idx[g]);
  EXPECT_EQ(ai->RamPlaySingleCard(0, est), kH7);
  // The lead gives up a trick in the first suit estimated at one.
  EXPECT_EQ(ai->ChooseCard(0), kS7);
  // A seat that must follow a side suit with its second-lowest card when no
  // card of the suit stays out: Gras led, seat 1 holds only the 8.
  Position({1, schAllPassBit | schRufspiel}, -1, -1,
           {{kS7, kEA, kG7, kGA, kH7},
            {kEO, kGO, kS9, kSK, kG8},
            {kHO, kSO, kEU, kGU, kE7},
            {kHA, kH8, kSA, kG9, kE8}},
           0, {kG7});
  EXPECT_EQ(ai->ChooseCard(1), kG8);
}

TEST_F(SchafPlay, BettelnDefenderGoesNextHigherAndTheDeclarerStaysUnder) {
  const DopTrumpfInfo bettel = {0, schBetteln};
  // Seat 2 (a defender) plays after its partner's lead of the Schellen 9;
  // the declarer (seat 0) plays last and holds the Schellen 7 and 10.
  Position(bettel, 0, -1,
           {{kS7, kS10, kG7, kE7}, {kS9, kG8, kGA, kE8}, {kSK, 2, kGK, kEK}, {kSO, 4, kG9, kEA}}, 1, {kS9});
  // The next higher card with as many higher cards out as the led 9 has
  // (the 10 ranks next above the 9 in Betteln and is in the declarer's hand).
  EXPECT_EQ(ai->PlayBetNextHigher(2, kS9), 2);
  // The declarer follows under the trick's highest card (the Koenig) with
  // its highest card that stays under it.
  Position(bettel, 0, -1,
           {{kS7, kS10, kG7, kE7}, {kS9, kG8, kGA, kE8}, {kSK, 2, kGK, kEK}, {kSO, 4, kG9, kEA}}, 1,
           {kS9, kSK, kSO});
  EXPECT_EQ(ai->ChooseCard(0), kS10);
}

TEST_F(SchafPlay, TacticRoutinesOfThePartnerGame) {
  constexpr int16_t kH10 = 15, kG10 = 23, kE10 = 31;
  // The caller leads its highest card of the called suit while no trumps
  // are out and the suit has not been led (callerMustNotLead off).
  fillPlayed = true;
  SetWord(block, sch_pref::kCallerMustNotLead, 0);
  Position({1, schRufspiel}, 0, 2, {{kEO, kGK, kG7}, {kS7, kS9, kE7}, {kGA, kE8, kEK}, {kSK, kSA, kG8}}, 0, {},
           {2, 1, 8});
  ai->partnerKnown = 0;
  EXPECT_EQ(ai->PlayRufFarbeAsCaller(0), kGK);
  EXPECT_EQ(ai->ChooseCard(0), kGK);
  // With a trump out and the suit not led, no.
  Position({1, schRufspiel}, 0, 2, {{kEO, kGK, kG7}, {kH7, kS9, kE7}, {kGA, kE8, kEK}, {kSK, kSA, kG8}}, 0, {},
           {2, 1, 8});
  ai->partnerKnown = 0;
  EXPECT_EQ(ai->PlayRufFarbeAsCaller(0), 0);

  // Following a trump lead with no opponent after it holding trumps: the
  // trump-suit Ass when the trick's card does not beat it.
  // Seat 2 plays last.
  Position({1, schRufspiel}, 0, 2, {{kH7, kS7}, {kS9, kE7}, {kHA, kH10}, {kH8, kG8}}, 3, {kH8, kH7, kS9},
           {3, 1, 8});
  ai->partnerKnown = 1;
  EXPECT_EQ(ai->PlayTBedUebernehmenWith10As(2), kHA);
  EXPECT_EQ(ai->ChooseCard(2), kHA);
  // Not in a solo.
  Position({1, schFarbsolo}, 2, -1, {{kH7, kS7}, {kS9, kE7}, {kHA, kH10}, {kH8, kG8}}, 3, {kH8, kH7, kS9});
  EXPECT_EQ(ai->PlayTBedUebernehmenWith10As(2), 0);

  // Discarding onto the partner's trick: a single 10 whose suit is mostly
  // gone goes first (share / 100 + 0.02), before an Ass.
  Position({1, schRufspiel}, 0, 2, {{kEO, kS7, kGK}, {kS9, kE7, kG8}, {kG10, kEA, kE10}, {kSK, kSA, kG7}}, 0,
           {kS7, kS9}, {3, 1, 8});
  ai->partnerKnown = 1;
  EXPECT_EQ(ai->PlayAbw10orAs(2), kG10);
}

TEST_F(SchafPlay, TrumpLeadOfTheDeclaringParty) {
  constexpr int16_t kHU = 12, kSU = 4, kH10 = 15, kS8 = 2, kG10 = 23, kHK = 14, kH9 = 11;
  constexpr int16_t kE10 = 31, kE9 = 27;
  // Six trumps, all of them sure: the declarer pulls trumps with its
  // highest.
  Position({1, schRufspiel}, 0, 2,
           {{kEO, kGO, kHO, kSO, kEU, kGU, kSA, kG7},
            {kHU, kSU, kHA, kH10, kS7, kS8, kS9, kSK},
            {kHK, kH9, kGA, kG10, kGK, kG8, kG9, kS10},
            {kH8, kH7, kEA, kE10, kEK, kE9, kE8, kE7}},
           0, {}, {2, 1, 8});
  ai->partnerKnown = 0;
  EXPECT_EQ(ai->PlayFirstCardForTrumpfStrategie(0), kEO);
  EXPECT_EQ(ai->ChooseCard(0), kEO);
  // Four trumps without a sure one against ten out, four side cards that
  // are not sure: the declarer leads its lowest trump.
  Position({1, schRufspiel}, 0, 2,
           {{kEO, kGU, kH7, kH8, kS7, kG7, kE7, kEK},
            {kGO, kHO, kSO, kEU, kHA, kH10, kS9, kSK},
            {kHK, kH9, kGA, kG10, kGK, kG8, kG9, kS10},
            {kHU, kSU, kEA, kE10, kSA, kE9, kE8, kS8}},
           0, {}, {2, 1, 8});
  ai->partnerKnown = 0;
  EXPECT_EQ(ai->PlayFirstCardForTrumpfStrategie(0), kH7);
}

TEST_F(SchafPlay, FollowingTheCalledSuit) {
  constexpr int16_t kG10 = 23;
  // Gras called; an opponent leads Gras 7. The caller (seat 1, an expert)
  // in position 2 with the trick not trumped, one card of the suit played:
  // its highest Gras card.
  Position({1, schRufspiel}, 1, 3, {{kG7, kS7, kE7}, {kG8, kGK, kS9}, {kG9, kEA, kE8}, {kGA, kG10, kSA}}, 0, {kG7},
           {2, 1, 8});
  ai->partnerKnown = 0;
  EXPECT_EQ(ai->ChooseCard(1), kGK);
  // The holder of the called ace with two cards of the suit plays it.
  Position({1, schRufspiel}, 1, 3, {{kG7, kS7, kE7}, {kG8, kGK, kS9}, {kG9, kEA, kE8}, {kGA, kG10, kSA}}, 0,
           {kG7, kG8, kG9}, {2, 1, 8});
  ai->partnerKnown = 0;
  EXPECT_EQ(ai->ChooseCard(3), kGA);
}

TEST_F(SchafPlay, SoloistLastWithOneTrumpTakesTheTrickOnlyWhenItIsWorthIt) {
  constexpr int16_t kG10 = 23;
  fillPlayed = true;
  // Farbsolo in Herz, the soloist (seat 3) discards last holding the Herz 7
  // and the Gras 10, with the Gras-Ass still out. Augen taken so far: 0, so
  // far more is still in play than the trick's 22: the side card goes.
  Position({1, schFarbsolo}, 3, -1, {{kEA, kS7}, {kSA, kGA}, {kE7, kS9}, {kH7, kG10}}, 0, {kEA, kSA, kE7});
  EXPECT_EQ(ai->ChooseCard(3), kG10);
  // With the Augen of the earlier tricks booked, what is still in play
  // (120 - 76 - 0 - 10 - 22 = 12) is below the trick's 22: it takes.
  Position({1, schFarbsolo}, 3, -1, {{kEA, kS7}, {kSA, kGA}, {kE7, kS9}, {kH7, kG10}}, 0, {kEA, kSA, kE7});
  ai->augen[0] = 76;
  EXPECT_EQ(ai->ChooseCard(3), kH7);
}

TEST_F(SchafPlay, FollowingASideSuit) {
  constexpr int16_t kS8 = 2, kE9 = 27;
  struct Case {
    const char* what;
    DopTrumpfInfo game;
    int16_t declarer, partner;
    std::vector<std::vector<int16_t>> hands;
    int16_t leader;
    std::vector<int16_t> trick;
    int16_t seat, expect;
  };
  const Case cases[] = {
      // Partner game, declarer 0 with partner 1. The opponents have trumped
      // the Schellen lead and the partner still to play can overtrump: the
      // seat gives its Ass to the trick.
      {"opponents trumped, partner can overtrump", {1, schRufspiel}, 0, 1,
       {{kSK, kSA, kG7}, {kEO, kE7, kGK}, {kS9, kG8, kE8}, {kH8, kG9, kE9}}, 2, {kS9, kH8}, 0, kSA},
      // The same without a trump of the partner: the lowest card.
      {"opponents trumped, partner cannot win", {1, schRufspiel}, 0, 1,
       {{kSK, kSA, kG7}, {kGA, kE7, kGK}, {kS9, kG8, kE8}, {kH8, kG9, kE9}}, 2, {kS9, kH8}, 0, kSK},
      // Nobody trumped, the seat could beat the 9 with its 10, but the Ass
      // behind it would take it and its partner cannot win: the lowest.
      {"an opponent after holds the Ass", {1, schRufspiel}, 0, 1,
       {{kS7, kS10, kG7}, {kS8, kG8, kE8}, {kSA, kG9, kE9}, {kS9, kGK, kEK}}, 3, {kS9}, 0, kS7},
      // Farbsolo in Herz of seat 0: the soloist has trumped, the defender
      // whose partner can overtrump gives its Ass; without that trump, its
      // lowest card.
      {"solo defender, partner can overtrump", {1, schFarbsolo}, 0, -1,
       {{kH7, kGK, kEK}, {kS7, kSA, kG7}, {kEO, kG8, kE8}, {kSK, kG9, kE9}}, 3, {kSK, kH7}, 1, kSA},
      {"solo defender, nobody can overtrump", {1, schFarbsolo}, 0, -1,
       {{kH7, kGK, kEK}, {kS7, kSA, kG7}, {kGA, kG8, kE8}, {kSK, kG9, kE9}}, 3, {kSK, kH7}, 1, kS7},
      // The soloist takes a side-suit trick with its sure Ass, not with the
      // 10 the Ass would beat.
      {"soloist takes with the sure card", {1, schFarbsolo}, 1, -1,
       {{kS9, kGK, kEK}, {kSA, kS10, kEO}, {kS7, kG8, kE8}, {kSK, kG9, kE9}}, 0, {kS9}, 1, kSA},
      // Without a sure card and its higher card a 10: the lowest.
      {"soloist keeps the unsure 10", {1, schFarbsolo}, 1, -1,
       {{kS9, kGK, kEK}, {kSK, kS10, kEO}, {kS7, kG8, kE8}, {kSA, kG9, kE9}}, 0, {kS9}, 1, kSK},
      // Following a trump lead the soloist takes with the lowest trump that
      // beats the trick.
      {"soloist overtakes a trump lead cheaply", {1, schFarbsolo}, 1, -1,
       {{kGU, kGK, kEK}, {kH7, kEU, kEO}, {kS7, kG8, kE8}, {kSA, kG9, kE9}}, 0, {kGU}, 1, kEU},
  };
  for (const Case& c : cases) {
    Position(c.game, c.declarer, c.partner, c.hands, c.leader, c.trick);
    ai->partnerKnown = 1;
    EXPECT_EQ(ai->ChooseCardInView(c.seat), c.expect) << c.what;
  }
}

TEST_F(SchafPlay, LeadsInASolo) {
  constexpr int16_t kS8 = 2, kGU = 20, kEU = 28;
  struct Case {
    const char* what;
    std::vector<std::vector<int16_t>> hands;
    int16_t seat, expect;
  };
  // Farbsolo in Herz of seat 0, seat `seat` leads.
  const Case cases[] = {
      // The soloist's highest trump is sure: it pulls from the top.
      {"soloist, sure top trump", {{kEO, kH7, kSA, kG7}, {kGO, kS7, kS8, kE7}, {kHA, kG8, kG9, kE8}, {kSK, kGK, kEK, kEA}}, 0,
       kEO},
      // Five trumps against four out, the top not sure: a middle trump.
      {"soloist, strong without the top",
       {{kGO, kEU, kGU, kH7, kH8}, {kEO, kS7, kS8, kE7, kE8}, {kHA, kHO, kG9, kG7, kSK}, {kSO, kGK, kEK, kEA, kG8}}, 0,
       kGU},
      // A defender with a single Ass leads it.
      {"defender, single Ass", {{kEO, kH7, kSA, kG7}, {kGO, kS7, kS8, kGA}, {kHA, kG8, kG9, kE8}, {kSK, kGK, kEK, kEA}}, 1,
       kGA},
  };
  for (const Case& c : cases) {
    Position({1, schFarbsolo}, 0, -1, c.hands, c.seat);
    EXPECT_EQ(ai->ChooseCardInView(c.seat), c.expect) << c.what;
  }
}

TEST_F(SchafPlay, FollowingATrumpLead) {
  constexpr int16_t kS8 = 2, kHK = 14, kE9 = 27, kGK = 22, kG10 = 23, kS10 = 7, kE10 = 31;
  struct Case {
    const char* what;
    DopTrumpfInfo game;
    int16_t declarer, partner;
    std::vector<std::vector<int16_t>> hands;
    int16_t leader;
    std::vector<int16_t> trick;
    int16_t seat, strength, expect;
  };
  const Case cases[] = {
      // Farbsolo in Herz of seat 0: a defender whose partner has taken the
      // soloist's trump lead with the top trump gives its Ass to the trick.
      {"solo defender fills its partner's trick", {1, schFarbsolo}, 0, -1,
       {{kGU, kS7, kG7, kGK}, {kEO, kS8, kG8, kG10}, {kH7, kG9, kE7, kS10}, {kHA, kH8, kE8, kE10}}, 0, {kGU, kEO, kH7}, 3, 7, kHA},
      // Unable to beat the trick and the partner cannot either: the lowest
      // trump.
      {"solo defender below the top trump", {1, schFarbsolo}, 0, -1,
       {{kEO, kS7, kG7, kGK}, {kHA, kH8, kG8, kG10}, {kS9, kG9, kE7, kS10}, {kSK, kE9, kE8, kE10}}, 0, {kEO}, 1, 7, kH8},
      // Partner game, declarer 0 with partner 2, the declarer leads the
      // Herz 7; the parties hold as many trumps. The opponent in second
      // place holds the Eichel-Ober and the Herz 8 while the partner behind
      // it holds the Gras- and Schellen-Ober: an expert takes the trick with
      // the trump no one after it beats.
      {"expert opponent with two trumps above the lead", {1, schRufspiel}, 0, 2,
       {{kH7, kHO, kG7, kGK}, {kEO, kH8, kG8, kG10}, {kGO, kSO, kE7, kS10}, {kSK, kE9, kHK, kE10}}, 0, {kH7}, 1, 7, kEO},
      // The same seat below expert level plays the lowest trump (its own
      // partner behind can still win the trick).
      {"weak opponent with two trumps above the lead", {1, schRufspiel}, 0, 2,
       {{kH7, kHO, kG7, kGK}, {kEO, kH8, kG8, kG10}, {kGO, kSO, kE7, kS10}, {kSK, kE9, kHK, kE10}}, 0, {kH7}, 1, 2, kH8},
  };
  for (const Case& c : cases) {
    ai->strength[c.seat] = c.strength;
    Position(c.game, c.declarer, c.partner, c.hands, c.leader, c.trick);
    ai->partnerKnown = 1;
    EXPECT_EQ(ai->ChooseCardInView(c.seat), c.expect) << c.what;
  }
}

TEST_F(SchafPlay, DiscardingWhenUnableToFollow) {
  constexpr int16_t kHO = 13, kHK = 14, kE9 = 27, kS10 = 7, kG10 = 23;
  // Partner game, declarer 0 with partner 2; the opponents lead Schellen
  // and hold the trick in third place; the declarer, last and without
  // Schellen, is weaker in trumps than the opponents.
  const std::vector<std::vector<int16_t>> hands = {{kH7, kHO, kG7, kE8, kE9},
                                                   {kS9, kEO, kGO, kHA, kEK},
                                                   {kS7, kG8, kG9, kGK, kE7},
                                                   {kSK, kHK, kS10, kSA, kEA}};
  // A trick of 4 Augen: it is left to them and the single Gras 7 goes.
  Position({1, schRufspiel}, 0, 2, hands, 1, {kS9, kS7, kSK});
  ai->partnerKnown = 1;
  EXPECT_EQ(ai->ChooseCardInView(0), kG7);
  // A trick of 10 Augen: the lowest trump takes it.
  Position({1, schRufspiel}, 0, 2, hands, 1, {kS9, kS7, kS10});
  ai->partnerKnown = 1;
  EXPECT_EQ(ai->ChooseCardInView(0), kH7);
  // The partner holds the trick with the Schellen-Ass and nobody plays
  // after the seat; the party is far from 61 and the Gras 10 is not the
  // one most likely lost: the single Eichel 9 goes, leaving the seat void.
  Position({1, schRufspiel}, 0, 2,
           {{kH7, kHO, kG7, kG10, kE9}, {kS9, kEO, kGO, kHA, kEK}, {kSA, kG8, kG9, kGK, kE7}, {kSK, kHK, kS10, kS7, kEA}},
           1, {kS9, kSA, kS7});
  ai->partnerKnown = 1;
  EXPECT_EQ(ai->ChooseCardInView(0), kE9);
  // With 47 Augen taken the party needs 3 more after this trick of 11: the
  // Gras Koenig brings it over the line.
  Position({1, schRufspiel}, 0, 2,
           {{kH7, kHO, kG7, kGK, kE9}, {kS9, kEO, kGO, kHA, kEK}, {kSA, kG8, kG9, kG10, kE7}, {kSK, kHK, kS10, kS7, kEA}},
           1, {kS9, kSA, kS7});
  ai->partnerKnown = 1;
  ai->augen[0] = 30;
  ai->augen[2] = 17;
  EXPECT_EQ(ai->PlayAbwHighCardIfWeWin(0), kGK);
  EXPECT_EQ(ai->ChooseCardInView(0), kGK);
}

TEST_F(SchafPlay, ShowingThePartyOnLead) {
  constexpr int16_t kS8 = 2, kE9 = 27, kHK = 14;
  const RufartTyp gras = {2, 1, 8};
  // Gras called by seat 0; seat 2 holds the Gras-Ass. An opponent on lead
  // searches the called Ass with its lowest Gras card.
  Position({1, schRufspiel}, 0, 2,
           {{kS9, kE7, kE8, kH7}, {kGK, kG7, kS7, kEK}, {kGA, kH8, kS8, kE9}, {kG8, kG9, kSK, kHK}}, 1, {}, gras);
  ai->partnerKnown = 0;
  EXPECT_EQ(ai->PlayShowMyPartei(1), kG7);
  EXPECT_EQ(ai->ChooseCard(1), kG7);
  // From the fifth trick the holder of the called Ass, its only Gras card,
  // leads it while both opponents after it are counted as holding Gras.
  Position({1, schRufspiel}, 0, 2,
           {{kS9, kE7, kE8, kH7}, {kGK, kG7, kS7, kEK}, {kGA, kH8, kS8, kE9}, {kG8, kG9, kSK, kHK}}, 2, {}, gras);
  ai->partnerKnown = 0;
  EXPECT_EQ(ai->PlayShowMyPartei(2), kGA);
  // An expert waits before the fifth trick.
  Position({1, schRufspiel}, 0, 2,
           {{kS9, kE7, kE8, kH7, kSA}, {kGK, kG7, kS7, kEK, kS10}, {kGA, kH8, kS8, kE9, kEA}, {kG8, kG9, kSK, kHK, kSO}},
           2, {}, gras);
  ai->partnerKnown = 0;
  EXPECT_EQ(ai->PlayShowMyPartei(2), 0);
}

TEST_F(SchafPlay, ForcedSoloTakesTheSuitWithTheMostPlainCards) {
  constexpr int16_t kEU = 28, kGU = 20, kHO = 13, kSU = 4, kH9 = 11, kS8 = 2;
  // Weak hand: no solo rates; the Herz cards (three) outnumber the other
  // suits' plain cards, the Ober and Unter counting for none.
  SetLong(block, sch_pref::kAllowedGames, schFarbsolo);
  Position({1, schRufspiel}, 0, -1,
           {{kH7, kH8, kH9, kSU, kGU, kEU, kS8, kG7}, {kS7}, {kS9}, {kE7}}, 0);
  DopTrumpfInfo g = ai->ChooseZwangsSolo(0);
  EXPECT_EQ(SchMasked(g.spielart), static_cast<uint32_t>(schFarbsolo));
  EXPECT_TRUE(g.spielart & schPflichtBit);
  EXPECT_EQ(g.trumpfFarbe, 1);
  // No solo rates here; ties go to the first suit: Schellen before Gras.
  Position({1, schRufspiel}, 0, -1, {{kS7, kS8, kG7, kG8, kHO, kSU, kGU, kE7}, {kS9}, {kSK}, {kE8}}, 0);
  ai->obligMark[0] = 1;
  const DopTrumpfInfo rated = ai->CheckSolis(0, true);
  ai->obligMark[0] = 0;
  ASSERT_FALSE(SchIsSoloGame(rated.spielart));  // the rating finds none
  g = ai->ChooseZwangsSolo(0);
  EXPECT_EQ(g.trumpfFarbe, 0);
}

TEST_F(SchafPlay, HochzeitFindsItsPartnerInTheFirstThreeTricks) {
  constexpr int16_t kS8 = 2;
  auto trick = [&](std::vector<int16_t> cards) {
    for (int16_t c : cards) ASSERT_TRUE(ai->PlayCard(ai->NextSeat(), c)) << c;
    ai->EndStich();
  };
  // The second trick goes to seat 2: it becomes the partner.
  Position({1, schHochzeit}, 0, -1, {{kS8, kGO}, {kS7, kS9}, {kSA, kSK}, {kE7, kE8}}, 0);
  ai->stichNr = 1;
  trick({kS8, kS7, kSA, kE7});
  EXPECT_EQ(SchMasked(ai->trumpfInfo.spielart), static_cast<uint32_t>(schRufspiel));
  EXPECT_EQ(ai->partner, 2);
  EXPECT_EQ(ai->hochzeitStich, 2);
  EXPECT_EQ(ai->gegner[0], 1);
  EXPECT_EQ(ai->gegner[1], 3);
  EXPECT_EQ(ai->gegner[2], -1);
  // The Hochzeit player takes the second and third tricks itself: after
  // the third it plays a Farbsolo against the three others.
  Position({1, schHochzeit}, 0, -1, {{kEO, kGO}, {kS7, kS9}, {kH7, kSK}, {kE7, kE8}}, 0);
  ai->stichNr = 1;
  trick({kEO, kS7, kH7, kE7});
  EXPECT_EQ(SchMasked(ai->trumpfInfo.spielart), static_cast<uint32_t>(schHochzeit));
  trick({kGO, kS9, kSK, kE8});
  EXPECT_EQ(SchMasked(ai->trumpfInfo.spielart), static_cast<uint32_t>(schFarbsolo));
  EXPECT_EQ(ai->partner, -1);
  EXPECT_EQ(ai->gegner[2], 3);
}

TEST_F(SchafPlay, QueriesAndReplacementsOfThePartnerGame) {
  constexpr int16_t kS8 = 2, kG10 = 23, kHU = 12, kSU = 4, kEU = 28;
  const RufartTyp gras = {2, 1, 8};
  // The caller (seat 0) following the first lead of the called suit while
  // the parties are open counts on the called Ass behind it.
  Position({1, schRufspiel}, 0, 2, {{kG7, kS7, kE7, kE8}, {kG8, kS8, kS9, kEK}, {kGA, kSK, kSA, kEA}, {kG9, kH7, kH8, kHA}},
           3, {kG9}, gras);
  ai->partnerKnown = 0;
  EXPECT_TRUE(ai->CanGetMyPartnerThisTrick(0));
  // An opponent right before the caller, asked about the called suit: the
  // caller must still hold it.
  Position({1, schRufspiel}, 0, 2, {{kG7, kS7, kE7, kE8}, {kG8, kS8, kS9, kEK}, {kGA, kSK, kSA, kEA}, {kG9, kH7, kH8, kHA}},
           3, {}, gras);
  ai->partnerKnown = 0;
  EXPECT_TRUE(ai->DidMyGegnerThisFarbeAfterMe(3, 2));
  // Two cards of a suit, one the 10, its Ass still out: the 10 is unsure.
  EXPECT_FALSE(ai->IfIPlayThen10unsicher(1, kG8));
  Position({1, schRufspiel}, 0, 2, {{kG7, kG10, kE7}, {kG8, kS8, kS9}, {kGA, kSK, kSA}, {kG9, kH7, kH8}}, 3);
  EXPECT_TRUE(ai->IfIPlayThen10unsicher(0, kG7));
  EXPECT_TRUE(ai->IfIGermanKontraPartei(1));
  EXPECT_FALSE(ai->IfIGermanKontraPartei(2));
  // A trump beaten by the trick gives way to the seat's next higher trump
  // when no trump between the two is still out and that trump wins.
  fillPlayed = true;
  // The chosen Schellen-Unter already beats the Herz 8: no change.
  Position({1, schRufspiel}, 0, 2, {{kHU, kSU, kE7}, {kG8, kS8, kS9}, {kGA, kSK, kSA}, {kH7, kH8, kEU}}, 3, {kH8});
  EXPECT_EQ(ai->PlayHigherCardIfInFolge(0, kSU), -1);
  // Against the Eichel-Unter the next trump up, the Herz-Unter, loses as
  // well: no change.
  Position({1, schRufspiel}, 0, 2, {{kHU, kSU, kE7}, {kG8, kS8, kS9}, {kGA, kSK, kSA}, {kH7, kH8, kEU}}, 3, {kEU});
  EXPECT_EQ(ai->PlayHigherCardIfInFolge(0, kSU), -1);
  // The Herz 7 against the Herz 8: the only trump between it and the
  // seat's Herz 9 is the 8 in the trick, so the 9 takes the trick instead.
  constexpr int16_t kH9 = 11;
  Position({1, schRufspiel}, 0, 2, {{kH7, kH9, kE7}, {kG8, kS8, kS9}, {kGA, kSK, kSA}, {kH8, kE8, kEU}}, 3, {kH8});
  EXPECT_EQ(ai->PlayHigherCardIfInFolge(0, kH7), kH9);
}

TEST_F(SchafPlay, LeadTacticsOfThePartnerGame) {
  constexpr int16_t kS8 = 2, kSU = 4, kH9 = 11, kE9 = 27;
  const RufartTyp gras = {2, 1, 8};
  // The hidden holder of the called Ass (seat 2), one trump against many
  // out, leads its single low Schellen card; the caller does not.
  Position({1, schRufspiel}, 0, 2,
           {{kEO, kGO, kS9, kE9, kGK}, {kSK, kS10, kEK, kHA, kH8}, {kGA, kH7, kS7, kE7, kE8},
            {kSA, kG8, kG9, kEA, kH9}},
           2, {}, gras);
  ai->partnerKnown = 0;
  EXPECT_EQ(ai->PlaySingleCardNoTrump(2), kS7);
  EXPECT_EQ(ai->PlaySingleCardNoTrump(0), 0);
  // From the third trick, the parties known and the partner (the declarer,
  // seat 0) never on lead: the lowest Schellen card while the Schellen-Ass
  // is out; once the partner has led a trick, nothing.
  Position({1, schRufspiel}, 0, 2, {{kEO, kGO, kE9, kGK}, {kSA, kS10, kEK, kHA}, {kSK, kS9, kH7, kEA}, {kS7, kG8, kG9, kH9}},
           2);
  ai->partnerKnown = 1;
  for (int16_t t = 0; t < ai->stichNr; ++t) ai->tricks[t].leader = 1;
  EXPECT_EQ(ai->PlayFarbWithNoAsAndPartnNeverFirstCard(2), kS9);
  ai->tricks[0].leader = 0;
  EXPECT_EQ(ai->PlayFarbWithNoAsAndPartnNeverFirstCard(2), 0);
  // Rule set 2: the opponent sitting right after its partner (seat 3 after
  // seat 2) leads its single side card so its partner may trump.
  Position({1, schRufspiel}, 0, 1, {{kEO, kGO, kE9, kGK}, {kSA, kS10, kEK, kHA}, {kSK, kSU, kH7, kEA}, {kG7, kS7, kS8, kE7}},
           3);
  ai->partnerKnown = 1;
  EXPECT_EQ(ai->PlayOptiFehlFarbeForKontra(3), kG7);
}

TEST_F(SchafPlay, ASureCardOfASuitTheOthersNoLongerHoldIsSureOnlyWithoutTheirTrumps) {
  // Partner game, declarer 0 with partner 2; the opponent seat 1 leads
  // holding the Gras Koenig and 9 while every other Gras card has gone.
  // Leading it as sure while the declarer still holds a trump would hand
  // him the trick: the extension offers it only when no seat outside the
  // seat's party holds a trump.
  fillPlayed = true;
  constexpr int16_t kS8 = 2, kE9 = 27, kS10 = 7;
  Position({1, schRufspiel}, 0, 2, {{kHO, kS8, kE7}, {kGK, kG9, kS7}, {kE8, kS9, kSK}, {kE9, kEK, kSA}}, 1);
  ai->partnerKnown = 1;
  EXPECT_EQ(ai->PlayTotsichereCardExt(1, true), 0);
  // The seat before the leader plays last; with the declarer's trump the
  // Gras Koenig would be trumped.
  EXPECT_TRUE(SchBeats(kHO, kGK, ai->trumpfInfo));
  // Without a trump outside its party the Gras Koenig is sure and led.
  Position({1, schRufspiel}, 0, 2, {{kS10, kS8, kE7}, {kGK, kG9, kS7}, {kE8, kS9, kSK}, {kE9, kEK, kSA}}, 1);
  ai->partnerKnown = 1;
  EXPECT_EQ(ai->PlayTotsichereCardExt(1, true), kGK);
  // Without risk only the ordinary sure card counts: the Schellen Ass.
  EXPECT_EQ(ai->PlayTotsichereCardExt(3, false), kSA);
}

TEST_F(SchafPlay, TheFuchsIsSavedAndGivenOnlyWhereThePartyKeepsTheTrick) {
  constexpr int16_t kHU = 12, kSU = 4, kH9 = 11, kE9 = 27;
  // Partner game, declarer 0 with partner 2; the opponents 1 and 3. Seat 3
  // plays last without Eichel onto the partner's Eichel Koenig; it holds
  // the Fuchs (Herz Ass) while the declarer holds a trump above it.
  const std::vector<std::vector<int16_t>> hands = {
      {kE7, kEO, kS7, kS9}, {kE8, kG7, kG8, kG9}, {kEK, kH8, kGK, kE9}, {kHA, kH7, kSK, kSA}};
  struct Case {
    int16_t catchFuchs, expect;
  } cases[] = {{0, kH7}, {1, kHA}};
  for (const Case& c : cases) {
    SetWord(block, sch_pref::kCatchFuchs, c.catchFuchs);
    Position({1, schRufspiel}, 0, 2, hands, 0, {kE7, kE8, kEK});
    ai->partnerKnown = 1;
    EXPECT_EQ(ai->IsMySonderpktInHandInDanger(3), c.catchFuchs != 0);
    // The trump-suit Ass or the lowest trump takes the trick; with the
    // Fuchs rule the Fuchs itself, out of the declarer's reach.
    EXPECT_EQ(ai->ChooseCard(3), c.expect) << c.catchFuchs;
  }
  // Following a trump in third place with its mate last able to win the
  // trick: the Fuchs goes onto it. Declarer 0 with partner 1 beside it.
  SetWord(block, sch_pref::kCatchFuchs, 1);
  Position({1, schRufspiel}, 0, 1, {{kSU, kS7}, {kH7, kEO}, {kHA, kH9}, {kGO, kS9}}, 0, {kSU, kH7});
  ai->partnerKnown = 1;
  EXPECT_EQ(ai->PlayTBedSonderPktCard(2), kHA);
  EXPECT_EQ(ai->ChooseCard(2), kHA);
  // With an opponent after it that can take the trick it stays at home.
  Position({1, schRufspiel}, 0, 2, {{kSU, kS7}, {kH7, kEO}, {kHA, kH9}, {kGO, kS9}}, 3, {kS9});
  EXPECT_EQ(ai->PlayTBedSonderPktCard(2), 0);
  // No Fuchs in a solo.
  Position({1, schFarbsolo}, 0, -1, {{kSU, kS7}, {kH7, kEO}, {kHA, kH9}, {kGO, kS9}}, 0, {kSU, kH7});
  EXPECT_FALSE(ai->HabeIchSonderpkt(2));
  EXPECT_EQ(ai->GetTheStrongOfThis(kEO), 3);
  EXPECT_EQ(ai->GetTheStrongOfThis(kHU), 2);
  EXPECT_EQ(ai->GetTheStrongOfThis(kH9), 1);
}

TEST_F(SchafPlay, LeadingAndDiscardingRoutinesOfThePartnerGame) {
  constexpr int16_t kHU = 12, kH9 = 11, kS8 = 2, kE9 = 27, kE10 = 31, kG10 = 23, kHK = 14, kS10 = 7, kSU = 4,
                    kEU = 28;
  const RufartTyp gras = {2, 1, 8};
  // Leading without trump strength with three trumps: the middle one.
  Position({1, schRufspiel}, 0, 2,
           {{kH7, kHU, kGO, kS7, kE7}, {kEO, kHO, kSO, kHA, kE8}, {kSK, kS9, kG7, kG8, kE9}, {kEU, kGU, kS8, kSA, kEK}},
           0);
  ai->partnerKnown = 1;
  EXPECT_EQ(ai->PlayFirstCardNotTrumpfStrong(0), kHU);
  // Strong in trumps: not this routine.
  Position({1, schRufspiel}, 0, 2,
           {{kEO, kGO, kHO, kSO, kE7}, {kH7, kSK, kG9, kHA, kE8}, {kEU, kGU, kS9, kG7, kG8}, {kS7, kS8, kSA, kEK, kE9}},
           0);
  ai->partnerKnown = 1;
  EXPECT_EQ(ai->PlayFirstCardNotTrumpfStrong(0), 0);
  // The top trump out and a lower one: no trump; a single side Ass.
  Position({1, schRufspiel}, 0, 2,
           {{kEO, kH7, kSA, kE7, kE8}, {kGO, kHU, kSO, kHA, kE9}, {kSK, kS9, kG7, kG8, kHO}, {kEU, kGU, kS8, kS7, kEK}},
           0);
  ai->partnerKnown = 1;
  EXPECT_EQ(ai->PlayFirstCardNotTrumpfStrong(0), kSA);

  // Discards.
  Position({1, schRufspiel}, 0, 2, {{kSA, kS10, kGK, kE8}, {kH7, kG7, kG8, kE9}, {kHK, kS7, kS9, kG9}, {kHU, kGA, kE7, kEK}},
           1);
  EXPECT_EQ(ai->PlayAbw10AsOnlyIGetFarbeToo(0), kS10);
  EXPECT_EQ(ai->PlayAbwKingToLitteCard(0), kGK);
  // A lone trump with two or more higher trumps out goes while the seat
  // cannot follow: it would be lost anyway (an expert only).
  Position({1, schRufspiel}, 0, 2, {{kH7, kE8, kE9}, {kS7, kEO, kGO}, {kSK, kHO, kG9}, {kS9, kSO, kG7}}, 1, {kS7});
  ai->partnerKnown = 1;
  ai->strength[2] = 7;
  EXPECT_EQ(ai->PlayHigherCardForPartnerEntlast(2), 0);  // seat 2 can follow Schellen
  Position({1, schRufspiel}, 0, 2, {{kH7, kE8, kE9}, {kS7, kEO, kGO}, {kE10, kG8, kG9}, {kS9, kSO, kG7}}, 1, {kS7});
  ai->partnerKnown = 1;
  EXPECT_EQ(ai->PlayHigherCardForPartnerEntlast(2), 0);  // no trump
  Position({1, schRufspiel}, 0, 2, {{kS8, kE8, kE9}, {kS7, kEO, kGO}, {kH7, kG8, kG9}, {kS9, kSO, kG7}}, 1, {kS7});
  ai->partnerKnown = 1;
  EXPECT_EQ(ai->PlayHigherCardForPartnerEntlast(2), kH7);
  ai->strength[2] = 2;
  EXPECT_EQ(ai->PlayHigherCardForPartnerEntlast(2), 0);

  // The called suit: the holder of the called Ass (seat 2) about to lead
  // the suit small under rule set 2 leads the Ass instead.
  Position({1, schRufspiel}, 0, 2, {{kG9, kEO, kE7}, {kS8, kS9, kSK}, {kGA, kG7, kS7}, {kH7, kE8, kE9}}, 2, {}, gras);
  ai->partnerKnown = 0;
  EXPECT_EQ(ai->PlayBetterOtherCard(2, kG7), kGA);
  EXPECT_EQ(ai->PlayBetterOtherCard(2, kS7), -1);
  EXPECT_NE(ai->ChooseCard(2), kG7);
  // Other rule sets: the caller with one Gras card, unable to follow a
  // Schellen lead, keeps it and gives a card of another side suit: the
  // suit whose lowest card ranks lowest (the chosen 9 is worth little).
  SetWord(block, sch_pref::kRuleSet, 1);
  Position({1, schRufspiel}, 0, 2, {{kG9, kE10, kE7, kH9}, {kS8, kS9, kSK, kH8}, {kGA, kG7, kS7, kG8}, {kH7, kE8, kE9, kSU}},
           1, {kS8}, gras);
  ai->partnerKnown = 0;
  EXPECT_EQ(ai->PlayBetterOtherCard(0, kG9), kE7);
  EXPECT_EQ(ai->CanHePlayThisCard(0, kG9), 5);

  // A professional opponent under rule set 2, last in the trick its partner
  // holds with the Schellen Ass, unable to follow, with few cards left and
  // the declarer never leading trumps: its Eichel Ass.
  SetWord(block, sch_pref::kRuleSet, 2);
  fillPlayed = true;
  Position({1, schRufspiel}, 0, 2, {{kSK, kHK, kH9}, {kSA, kS10, kG10}, {kS9, kHO, kH8}, {kE9, kEA, kGK}}, 0,
           {kSK, kSA, kS9});
  ai->partnerKnown = 1;
  for (int16_t t = 0; t < ai->stichNr; ++t) ai->tricks[t].leader = 1;
  ai->strength[3] = 12;
  EXPECT_EQ(ai->PlayAbwFehlAsWithCheckTrVerteil(3), kEA);
  // Once the declarer has led a trump, not.
  ai->tricks[0].leader = 0;
  ai->tricks[0].cards[0] = kHU;
  EXPECT_EQ(ai->PlayAbwFehlAsWithCheckTrVerteil(3), 0);
  // Below professional level, not.
  ai->tricks[0].leader = 1;
  ai->strength[3] = 7;
  EXPECT_EQ(ai->PlayAbwFehlAsWithCheckTrVerteil(3), 0);
}

TEST_F(SchafPlay, EndGameLeadsFollowsAndDiscardsOfTheSoloistAndThePartnerGame) {
  constexpr int16_t kHU = 12, kE9 = 27, kS10 = 7, kS8 = 2;
  fillPlayed = true;
  struct Case {
    const char* what;
    DopTrumpfInfo game;
    int16_t declarer, partner;
    std::vector<std::vector<int16_t>> hands;
    int16_t leader;
    std::vector<int16_t> trick;
    int16_t seat, expect;
  };
  const Case cases[] = {
      // Trick 6, the soloist's two trumps both sure, one trump out: the
      // lower sure trump draws it and the higher stays.
      {"soloist leads its lowest sure trump", {1, schFarbsolo}, 0, -1,
       {{kEO, kGO, kS7}, {kH7, kE8, kE9}, {kSA, kG7, kG8}, {kSK, kEK, kG9}}, 0, {}, 0, kGO},
      // Trick 6, a trump lead with the Gras-Ober behind: the Eichel-Ober
      // takes the trick where the Herz-Unter would be beaten.
      {"soloist takes a trump lead out of reach", {1, schFarbsolo}, 0, -1,
       {{kHU, kEO, kS7}, {kGO, kE8, kE9}, {kSA, kG7, kG8}, {kH7, kEK, kG9}}, 3, {kH7}, 0, kEO},
  };
  for (const Case& c : cases) {
    Position(c.game, c.declarer, c.partner, c.hands, c.leader, c.trick);
    EXPECT_EQ(ai->ChooseCard(c.seat), c.expect) << c.what;
  }
  // The partner game: a sure side card while the known partner plays last.
  Position({1, schRufspiel}, 0, 3, {{kSA, kH7, kE7}, {kS8, kE8, kE9}, {kS9, kG7, kG8}, {kHU, kEK, kG9}}, 0);
  ai->partnerKnown = 1;
  EXPECT_EQ(ai->PlayTotsNotTrumpCardIfPartner4Pos(0), kSA);
  Position({1, schRufspiel}, 0, 2, {{kSA, kH7, kE7}, {kS8, kE8, kE9}, {kS9, kG7, kG8}, {kHU, kEK, kG9}}, 0);
  ai->partnerKnown = 1;
  EXPECT_EQ(ai->PlayTotsNotTrumpCardIfPartner4Pos(0), 0);
  // Discarding in the end game onto the partner's sure card with an
  // opponent after the seat holding trumps: a trick of 21 Augen is
  // secured with the sure trump, a poor one gets the unimportant card.
  Position({1, schRufspiel}, 0, 2, {{kEO, kH7, kG7}, {kHU, kE8, kE9}, {kSA, kG8, kG9}, {kS10, kEK, kGK}}, 2,
           {kSA, kS10});
  ai->partnerKnown = 1;
  EXPECT_EQ(ai->AbwerfenEndGameByAugen(0), kEO);
  EXPECT_EQ(ai->ChooseCard(0), kEO);
  Position({1, schRufspiel}, 0, 2, {{kEO, kH7, kG7}, {kHU, kE8, kE9}, {kSK, kG8, kG9}, {kS7, kEK, kGK}}, 2,
           {kSK, kS7});
  ai->partnerKnown = 1;
  EXPECT_EQ(ai->AbwerfenEndGameByAugen(0), kG7);
}

TEST_F(SchafPlay, AFuchsInTheTrickIsKeptForTheParty) {
  constexpr int16_t kS8 = 2;
  // Declarer 0 with partner 1 beside it; the opponent 3 leads Eichel, the
  // declarer trumps with the Fuchs, the partner cannot follow and the
  // opponent after it could take the trick with the Gras-Ober. With the
  // Fuchs rule the partner takes the trick with the Eichel-Ober; without
  // it a trick of 11 Augen is left to the declarer and a side card goes.
  const std::vector<std::vector<int16_t>> hands = {
      {kHA, kS7, kS8, kS9}, {kEO, kH7, kG7, kG8}, {kGO, kH8, kSK, kG9}, {kE7, kE8, kEK, kSA}};
  for (int16_t rule : {0, 1}) {
    SetWord(block, sch_pref::kCatchFuchs, rule);
    Position({1, schRufspiel}, 0, 1, hands, 3, {kE7, kHA});
    ai->partnerKnown = 1;
    EXPECT_EQ(ai->GibtEsSonderpktImStich(), rule != 0);
    const int16_t c = ai->ChooseCardInView(1);
    if (rule) {
      EXPECT_EQ(c, kEO);
    } else {
      EXPECT_FALSE(SchIsTrump(c, ai->trumpfInfo)) << c;
    }
  }
}

TEST_F(SchafPlay, AnExpertLastWithTwoTrumpsTakesTheTrickWithTheOneItWouldLoseLater) {
  constexpr int16_t kHK = 14, kH9 = 11, kSU = 4, kE9 = 27;
  // Declarer 0 with partner 2 leads the Herz Koenig through its partner;
  // the opponent seat 1 plays last with the Herz 7 and the Schellen-Unter,
  // above which seven trumps are still out.
  const std::vector<std::vector<int16_t>> hands = {
      {kH9, kS7, kE7, kE8}, {kH7, kSU, kG7, kG8}, {kHK, kSA, kG9, kE9}, {kH8, kSK, kEK, kGK}};
  struct Case {
    int16_t strength, expect;
  } cases[] = {{7, kSU}, {2, kH7}};
  for (const Case& c : cases) {
    ai->strength[1] = c.strength;
    Position({1, schRufspiel}, 0, 2, hands, 2, {kHK, kH8, kH9});
    ai->partnerKnown = 1;
    EXPECT_EQ(ai->ChooseCardInView(1), c.expect) << c.strength;
  }
}

TEST_F(SchafPlay, AnExpertInThirdPlaceTrumpsARichTrickOutOfReach) {
  constexpr int16_t kS8 = 2, kE9 = 27, kGK = 22, kG8 = 18;
  // Declarer 0 with partner 2; the partner's Eichel Koenig is taken by the
  // opponent's Eichel Ass. The declarer, void in Eichel, trumps in third
  // place; the opponent after it holds the Herz-Ober: the Eichel-Ober,
  // which it cannot beat, takes the 15 Augen rather than the Herz Ass.
  Position({1, schRufspiel}, 0, 2,
           {{kH7, kHA, kEO, kS7}, {kHO, kS8, kS9, kG7}, {kEK, kG8, kG9, kSK}, {kEA, kE8, kE9, kGK}}, 2, {kEK, kEA});
  ai->partnerKnown = 1;
  EXPECT_EQ(ai->PlayHighWertigTrumps(0), kEO);
  EXPECT_EQ(ai->ChooseCardInView(0), kEO);
}

TEST_F(SchafPlay, OntoThePartnersRichTrumpTheRichestTrumpOutOfReach) {
  constexpr int16_t kH10 = 15, kSU = 4, kS8 = 2, kE9 = 27;
  // Declarer 0 leads the Herz 10 with its partner 1 right after it; the
  // opponent seat 2 could take it with the Herz Ass. The partner covers it
  // with the richest trump out of the opponents' reach, the Herz-Ober,
  // rather than the lowest one, the Schellen-Unter.
  Position({1, schRufspiel}, 0, 1,
           {{kH10, kS7, kE7, kE8}, {kSU, kHO, kS8, kG7}, {kHA, kS9, kG8, kG9}, {kH7, kE9, kEK, kSK}}, 0, {kH10});
  ai->partnerKnown = 1;
  EXPECT_EQ(ai->PlayTBedUebernehmen(1), kSU);
  EXPECT_EQ(ai->ChooseCardInView(1), kHO);
}

TEST_F(SchafPlay, TheFuchsInTheLastTwoTricks) {
  constexpr int16_t kS8 = 2;
  fillPlayed = true;
  int16_t card = 0;
  // Leading with two sure trumps, the higher one the Fuchs (Herz Ass): the
  // lower trump goes first; without the Fuchs rule no rule applies.
  for (int16_t rule : {1, 0}) {
    SetWord(block, sch_pref::kCatchFuchs, rule);
    Position({1, schRufspiel}, 0, 2, {{kH7, kHA}, {kS7, kS8}, {kS9, kSK}, {kE7, kE8}}, 0);
    ai->partnerKnown = 1;
    EXPECT_EQ(ai->PlayEndGameRules(0, &card), rule != 0) << rule;
    if (rule) {
      EXPECT_EQ(card, kH7);
    }
  }
  // Karo the trump suit: a professional in third place without Eichel,
  // holding the Fuchs (the Karo Ass) and the Karo 9, gives the Fuchs to
  // its partner behind it who can still take the trick; an expert gives
  // the Karo 9; without the Fuchs rule the professional has no rule.
  struct Case {
    int16_t rule, strength;
    bool plays;
    int16_t expect;
  } cases[] = {{1, 12, true, kSA}, {1, 7, true, kS9}, {0, 12, false, 0}};
  for (const Case& c : cases) {
    SetWord(block, sch_pref::kCatchFuchs, c.rule);
    ai->strength[0] = c.strength;
    Position({0, schRufspiel}, 0, 1, {{kS9, kSA}, {kGO, kG7}, {kE7, kG8}, {kE8, kEO}}, 2, {kE7, kE8});
    ai->partnerKnown = 1;
    card = 0;
    EXPECT_EQ(ai->PlayEndGameRules(0, &card), c.plays) << c.rule << " " << c.strength;
    if (c.plays) {
      EXPECT_EQ(card, c.expect) << c.rule << " " << c.strength;
    }
  }
}

TEST_F(SchafPlay, ThePartnerCardGameStaysOpenUntilThePartnerShowsItsCard) {
  constexpr int16_t kS8 = 2, kHU = 12;
  SetWord(block, sch_pref::kRuleSet, 1);
  // The Eichel-Ober (seat 0) and the Gras-Ober (seat 2) play together.
  Position({1, schRufspiel}, 0, 2, {{kEO, kHO, kS7, kE7}, {kH7, kS8, kG7, kE8}, {kGO, kHU, kG8, kSK}, {kH8, kS9, kG9, kEK}},
           0);
  EXPECT_TRUE(ai->PartnerCardGame());
  EXPECT_EQ(ai->partnerKnown, 0);
  // The Eichel-Ober holder about to play the Herz-Ober shows its party with
  // the next trump up; its partner and the opponents do not.
  EXPECT_EQ(ai->PlayKrDStattPikD(0, kHO), kEO);
  EXPECT_EQ(ai->PlayKrDStattPikD(0, kS7), -1);
  EXPECT_EQ(ai->PlayKrDStattPikD(2, kHU), -1);
  // The declarer's own partner card tells nothing; the partner's does.
  ASSERT_TRUE(ai->PlayCard(0, kEO));
  EXPECT_EQ(ai->partnerKnown, 0);
  ASSERT_TRUE(ai->PlayCard(1, kH7));
  ASSERT_TRUE(ai->PlayCard(2, kGO));
  EXPECT_EQ(ai->partnerKnown, 1);
  EXPECT_EQ(ai->PlayKrDStattPikD(0, kHO), -1);
  // Under the Bavarian rules with a called ace this is no partner-card game.
  SetWord(block, sch_pref::kRuleSet, 2);
  Position({1, schRufspiel}, 0, 2, {{kEO, kHO, kS7, kE7}, {kH7, kS8, kG7, kE8}, {kGO, kHU, kG8, kSK}, {kH8, kS9, kG9, kEK}},
           0, {}, {3, 1, 8});
  EXPECT_FALSE(ai->PartnerCardGame());
}
