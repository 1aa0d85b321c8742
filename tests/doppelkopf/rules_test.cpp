// The deal, the reservation round, the trick cycle, the announcement
// deadlines and the compulsory solos of a series.
#include <algorithm>

#include "tests/doppelkopf/DokoFixture.h"

namespace {

int CardsIn(const DopKarten* h) {
  return static_cast<int>(std::count_if(h, h + 12, [](DopKarten c) { return c != 0; }));
}

TEST_F(DokoFixture, DealWithoutNinesKeepsTheEmptyPlaces) {
  block.reroOhne9 = 1;
  for (int g = 0; g < 20; ++g) {
    m->NewSpiel(false);
    for (int p = 5; p < 48; p += 6) EXPECT_EQ(m->savedDeal[p], 0) << p;
    for (int s = 0; s < 4; ++s) EXPECT_EQ(CardsIn(m->hands + 12 * s), 10);
  }
}

TEST_F(DokoFixture, ReplayRestoresTheDealAndDealerAfterThreeIsZero) {
  m->dealer = 2;
  m->NewSpiel(false);
  EXPECT_EQ(m->dealer, 3);
  DopKarten dealt[48];
  std::memcpy(dealt, m->hands, 48);
  const int16_t games = m->gameCount;
  m->NewSpiel(false);
  EXPECT_EQ(m->dealer, 0);
  m->dealer = 3;
  m->gameCount = games;
  std::memcpy(m->savedDeal, dealt, 48);
  m->NewSpiel(true);
  EXPECT_EQ(m->dealer, 3);
  EXPECT_EQ(m->gameCount, games);
  EXPECT_EQ(0, std::memcmp(m->hands, dealt, 48));
}

// Trick cycle: the computer seats before the human play one per call.
TEST_F(DokoFixture, BeginStichPlaysTheSeatsBeforeTheHuman) {
  m->SetSimuState(false, true, true, true);
  m->NewSpiel(false);
  for (int16_t s = 0; s < 4; ++s) m->WhichSpielart(s);
  m->PersonSay(0, dopGesund);
  m->EndAskBeforePlay(1);
  m->phase = kPhaseSpiel;
  for (int16_t& a : m->answers) a = 0;
  m->InitPlayCards();
  bool a = false, b = false;
  int16_t spoke = -1;
  m->SetAusspieler(0);
  EXPECT_TRUE(m->BeginStich(&a, &b, &spoke));
  EXPECT_EQ(m->GetAktStich(0), 0);
  m->SetAusspieler(2);
  // One card per call; a call that puts an announcement on display comes
  // first and plays no card.
  auto next = [&](int16_t seat) {
    for (int k = 0; k < 2 && m->GetAktStich(seat) == 0; ++k) EXPECT_FALSE(m->BeginStich(&a, &b, &spoke));
  };
  next(2);
  EXPECT_NE(m->GetAktStich(2), 0);
  EXPECT_EQ(m->GetAktStich(3), 0);
  next(3);
  EXPECT_NE(m->GetAktStich(3), 0);
  EXPECT_TRUE(m->BeginStich(&a, &b, &spoke));
  EXPECT_EQ(CardsIn(m->hands + 24), 11);
}

TEST_F(DokoFixture, TheHumanPlaysOneOfTwoEqualCards) {
  m->SetSimuState(false, true, true, true);
  m->NewSpiel(false);
  m->phase = kPhaseSpiel;
  m->InitPlayCards();
  // Give seat 0 both Kreuz-Asse in both records.
  m->hands[0] = m->hands[1] = kKreuzAss;
  ai->place[0].hand[0] = ai->place[0].hand[1] = kKreuzAss;
  ai->DoSortForUser(&ai->place[0], 12, ai->trumpfInfo);
  m->SetAusspieler(0);
  ASSERT_EQ(m->DoPlayOneCard(static_cast<DopKarten>(kKreuzAss), 0, false), 1);
  EXPECT_EQ(std::count(m->hands, m->hands + 12, kKreuzAss), 1);
  EXPECT_EQ(ai->HeldCardCount(0, kKreuzAss), 1);
}

// ---------------------------------------------------------------------------
// Reservation round

TEST_F(DokoFixture, TwoReservationsGoStraightToTheLustsolo) {
  m->SetSimuState(false, true, true, true);
  m->NewSpiel(false);
  for (int16_t s = 1; s < 4; ++s) ai->place[s].spielwahl = {0, dopNormal};
  m->phase = kPhaseVorbehalt;
  m->answers[1] = dopVorbehalt;
  m->PersonSay(0, dopVorbehalt);
  m->EndAskBeforePlay(0);
  EXPECT_EQ(m->phase, kPhaseLustsolo);

  block.reroPflichtsoli = 1;
  m->phase = kPhaseVorbehalt;
  m->EndAskBeforePlay(0);
  EXPECT_EQ(m->phase, kPhasePflichtsolo);
}

TEST_F(DokoFixture, NoToPflichtsoloMovesToLustsolo) {
  block.reroPflichtsoli = 1;
  m->SetSimuState(false, true, true, true);
  m->NewSpiel(false);
  for (int16_t s = 1; s < 4; ++s) ai->place[s].spielwahl = {0, dopNormal};
  m->phase = kPhasePflichtsolo;
  m->answers[0] = dopNein;
  m->EndAskBeforePlay(0);
  EXPECT_EQ(m->phase, kPhaseLustsolo);
  EXPECT_EQ(m->answers[0], dopVorbehalt);
}

TEST_F(DokoFixture, UntakenPovertyIsPlayedAsANormalGame) {
  block.reserved410 = 1;
  m->NewSpiel(false);
  for (int16_t s = 0; s < 4; ++s) {
    ai->place[s].spielwahl = {0, dopNormal};
    ai->place[s].hatGeantwortet = 1;
  }
  ai->place[1].spielwahl.spielart |= dopArmutBit;
  m->EndAskBeforePlay(1);
  ASSERT_EQ(m->phase, kPhaseArmut);
  EXPECT_EQ(m->povertySeat, 1);
  EXPECT_GE(m->exchangeCount, 1);
  EXPECT_LE(m->exchangeCount, 3);
  for (int16_t s = 0; s < 4; ++s) m->answers[s] = s == 1 ? 0 : dopNein;
  EXPECT_EQ(m->EndAskBeforePlay(1), 3);
  EXPECT_EQ(m->povertySeat, -1);
  m->InitPlayCards();
  EXPECT_EQ(m->phase, kPhaseSpiel);
  EXPECT_EQ(ai->trumpfInfo.spielart, static_cast<uint32_t>(dopNormal));
}

// ---------------------------------------------------------------------------
// Announcement deadlines

struct Deadline {
  bool re;
  int cards;                      // cards in seat 0's hand
  std::vector<int16_t> before;    // seat 0's own announcements before
  int16_t opponent;               // an opponent's announcement before, -1 none
  int16_t code;
  bool allowed;
};

class Deadlines : public DokoFixture, public ::testing::WithParamInterface<Deadline> {};

TEST_P(Deadlines, HumanAnnouncement) {
  const Deadline& d = GetParam();
  m->SetSimuState(false, true, true, true);
  m->NewSpiel(false);
  m->phase = kPhaseSpiel;
  m->InitPlayCards();
  for (int16_t s = 0; s < 4; ++s) ai->place[s].istRe = (s == 0 || s == 2) == d.re ? 1 : 0;
  ai->ausspieler = 0;
  ai->aktPerson = 0;
  // The earlier announcements in the first trick, in time.
  if (d.opponent >= 0) {
    ASSERT_TRUE(ai->SetItePlayerThisSay(1, d.opponent));
  }
  for (int16_t k : d.before) ASSERT_TRUE(ai->SetItePlayerThisSay(0, k));
  for (int i = d.cards; i < 12; ++i) ai->place[0].hand[i] = 0;
  ai->stichNr = static_cast<int16_t>(13 - d.cards);
  EXPECT_EQ(m->HumanSaySomeThink(d.code), d.allowed);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Deadlines,
    ::testing::Values(Deadline{true, 12, {}, -1, kAnsageRe, true},
                      Deadline{true, 11, {}, -1, kAnsageRe, true},
                      Deadline{true, 10, {}, -1, kAnsageRe, false},
                      Deadline{true, 10, {}, kAnsageKontra, kAnsageRe, true},  // an answer
                      Deadline{false, 11, {}, -1, kAnsageKontra, true},
                      Deadline{false, 10, {}, -1, kAnsageKontra, false},
                      Deadline{true, 10, {kAnsageRe}, -1, kAnsageKeine90, true},
                      Deadline{true, 9, {kAnsageRe}, -1, kAnsageKeine90, false},
                      Deadline{true, 11, {}, -1, kAnsageKeine90, false},  // Re first
                      Deadline{true, 9, {kAnsageRe, kAnsageKeine90}, -1, kAnsageKeine60, true},
                      Deadline{true, 8, {kAnsageRe, kAnsageKeine90}, -1, kAnsageKeine60, false},
                      Deadline{true, 7, {kAnsageRe, kAnsageKeine90, kAnsageKeine60, kAnsageKeine30}, -1,
                               kAnsageSchwarz, true},
                      Deadline{true, 6, {kAnsageRe, kAnsageKeine90, kAnsageKeine60, kAnsageKeine30}, -1,
                               kAnsageSchwarz, false}));

TEST_F(DokoFixture, NoAnnouncementsWhenTheRuleIsOff) {
  block.reroRule4 = 0;
  m->SetSimuState(false, true, true, true);
  m->NewSpiel(false);
  m->phase = kPhaseSpiel;
  m->InitPlayCards();
  ai->ausspieler = ai->aktPerson = 0;
  EXPECT_FALSE(m->HumanSaySomeThink(ai->place[0].istRe ? kAnsageRe : kAnsageKontra));
  EXPECT_FALSE(m->DoSayAnybody(-1));
  block.reroRule4 = 1;
  EXPECT_TRUE(m->HumanSaySomeThink(ai->place[0].istRe ? kAnsageRe : kAnsageKontra));
}

// A wrong card ends the game: the seat's party loses it.
TEST_F(DokoFixture, WrongCardLosesTheGame) {
  m->SetSimuState(false, true, true, true);
  for (int g = 0; g < 5; ++g) {
    m->NewSpiel(false);
    m->phase = kPhaseSpiel;
    for (int16_t& a : m->answers) a = 0;
    m->InitPlayCards();
    ASSERT_TRUE(m->LoseByPlayedWrongCard(0));
    EXPECT_EQ(m->lostByWrongCard, 1);
    m->GameEnd(false, false);
    for (int16_t w : m->pointTable.winners) EXPECT_NE(w, 0);
    EXPECT_LT(m->LastRow().points[0], 0);
  }
}

// ---------------------------------------------------------------------------
// Compulsory solos

TEST_F(DokoFixture, CompulsorySoloWhenTheGamesLeftNoLongerCoverTheOwedOnes) {
  block.reroPflichtsoli = 1;
  block.reroPflichtsoliCount = 1;
  block.reroSeriesEndRule = 8;
  block.reroSeriesRounds = 24;
  m->NewSpiel(false);
  m->dealer = 0;
  int16_t counts[4] = {1, 0, 1, 0};
  std::memcpy(m->soloCount, counts, sizeof counts);
  m->gameCount = 22;
  int16_t seat = -1;
  EXPECT_FALSE(m->ShouldPlayPersZwangsSolo(seat));
  m->gameCount = 23;
  ASSERT_TRUE(m->ShouldPlayPersZwangsSolo(seat));
  EXPECT_EQ(seat, 1);
  EXPECT_EQ(m->forcedSolo, 1);
  const uint32_t w = ai->place[1].spielwahl.spielart;
  EXPECT_TRUE(w & 0x4000);
  EXPECT_TRUE((w & kDopSpielartMask) > 1 && (w & kDopSpielartMask) < dopHochzeit) << w;
}

// A series that ends at a time limit with two solos still owed: the counter
// leaves exactly two games, and the owed solos are forced one after the other
// until none is owed (before, the forced state was cleared again at once and
// the series never ended).
TEST_F(DokoFixture, TimeLimitForcesTheOwedSolosAndThenEnds) {
  block.reroPflichtsoli = 1;
  block.reroPflichtsoliCount = 1;
  block.reroSeriesEndRule = 1;
  block.reroSeriesRounds = 24;
  block.reroSeriesValue2 = 0;  // with a time limit
  block.reroSeriesValue3 = 1;  // of one minute
  m->NewSpiel(false);
  m->dealer = 0;
  int16_t counts[4] = {1, 0, 1, 0};
  std::memcpy(m->soloCount, counts, sizeof counts);
  m->gameCount = 10;
  ai->spielNr = 10;
  m->playTime = 120;
  bool forced = false;
  ASSERT_TRUE(m->IsTimeLimitErreicht(&forced));
  EXPECT_TRUE(forced);
  EXPECT_EQ(m->forcedSolo, 1);
  EXPECT_EQ(m->gameCount, 22);
  int16_t order[2] = {1, 3};
  for (int16_t expected : order) {
    ASSERT_TRUE(m->IsTimeLimitErreicht(&forced));
    ASSERT_TRUE(forced);
    int16_t seat = -1;
    ASSERT_TRUE(m->ShouldPlayPersZwangsSolo(seat));
    EXPECT_EQ(seat, expected);
    ++m->soloCount[seat];
  }
  ASSERT_TRUE(m->IsTimeLimitErreicht(&forced));
  EXPECT_FALSE(forced);
  int16_t seat = -1;
  EXPECT_FALSE(m->ShouldPlayPersZwangsSolo(seat));
  EXPECT_EQ(m->forcedSolo, 0);
}

TEST_F(DokoFixture, ForcedSoloIsPlayedWithTheFlag) {
  block.reroPflichtsoli = 1;
  block.reroPflichtsoliCount = 1;
  block.reroSeriesEndRule = 8;
  block.reroSeriesRounds = 4;
  m->ChgPreference();
  DokoSimDriver driver(m);
  DokoGameRecord r;
  int forcedGames = 0;
  for (int g = 0; g < 8; ++g) {
    ASSERT_TRUE(driver.PlayGame(r));
    if (r.forcedSeat >= 0) {
      ++forcedGames;
      EXPECT_EQ(r.soloist, r.forcedSeat);
      EXPECT_TRUE(r.game.spielart & 0x4000);
    }
  }
  EXPECT_GT(forcedGames, 0);
  for (int16_t s = 0; s < 4; ++s) EXPECT_GE(m->soloCount[s], 1) << s;
}

}  // namespace

// ---------------------------------------------------------------------------
// The poverty exchange, driven through the module alone

namespace {

constexpr DopKarten C(int suit, int rank) { return static_cast<DopKarten>(suit * 8 + rank); }

// Seat `poor` holds three trumps among plain cards, seat `rich` twelve
// trumps; the other two seats share the rest.
void PovertyDeal(int16_t poor, int16_t rich, DopKarten deal[48]) {
  std::vector<DopKarten> all;
  for (int copy = 0; copy < 2; ++copy)
    for (int suit = 0; suit < 4; ++suit)
      for (int rank = 3; rank <= 8; ++rank) all.push_back(C(suit, rank));
  auto take = [&](DopKarten c) {
    all.erase(std::find(all.begin(), all.end(), c));
    return c;
  };
  const DopKarten poorHand[12] = {C(0, 3), C(0, 6), C(2, 4), C(1, 3), C(1, 6), C(1, 8),
                                  C(2, 3), C(2, 6), C(2, 7), C(2, 8), C(3, 3), C(3, 6)};
  const DopKarten richHand[12] = {C(3, 5), C(3, 5), C(1, 7), C(1, 7), C(2, 5), C(2, 5),
                                  C(1, 5), C(1, 5), C(0, 5), C(0, 5), C(3, 4), C(3, 4)};
  for (int i = 0; i < 12; ++i) deal[12 * poor + i] = take(poorHand[i]);
  for (int i = 0; i < 12; ++i) deal[12 * rich + i] = take(richHand[i]);
  size_t k = 0;
  for (int16_t s = 0; s < 4; ++s)
    if (s != poor && s != rich)
      for (int i = 0; i < 12; ++i) deal[12 * s + i] = all[k++];
}

std::vector<DopKarten> Hand(const PlayDoppelModul& m, int16_t seat) {
  std::vector<DopKarten> h(m.hands + 12 * seat, m.hands + 12 * seat + 12);
  std::sort(h.begin(), h.end());
  return h;
}

int TrumpsOf(PlayDoppelModul& m, int16_t seat) {
  int n = 0;
  for (int i = 0; i < 12; ++i) n += m.hands[12 * seat + i] != 0 && m.Ai()->IsCardTrumpf(m.hands[12 * seat + i]);
  return n;
}

}  // namespace

// The human declares its poverty in the game choice: its trumps go to the
// computer seat that takes them, which gives as many cards back; the game is
// a normal one of the two.
TEST_F(DokoFixture, TheHumansPovertyIsTakenAndExchangedByTheModule) {
  block.reroKartentausch = 1;
  m->SetSimuState(false, true, true, true);
  DopKarten deal[48];
  PovertyDeal(0, 2, deal);
  std::memcpy(m->savedDeal, deal, sizeof deal);
  m->dealer = 3;
  m->NewSpiel(true);
  ASSERT_EQ(TrumpsOf(*m, 0), 3);
  const std::vector<DopKarten> takerBefore = Hand(*m, 2);
  const DopTrumpfInfo poverty{0, dopArmutBit};
  m->HumanSaySoloart(poverty);
  int16_t taker = -1, back = -1;
  ASSERT_EQ(m->HumanChoosesGame(poverty, &taker, &back), PlayDoppelModul::kChoicePovertyTaken);
  EXPECT_EQ(m->phase, kPhaseArmut);
  EXPECT_EQ(m->povertySeat, 0);
  EXPECT_EQ(m->takerSeat, taker);
  ASSERT_GE(taker, 1);
  EXPECT_EQ(m->exchangeCount, 3);
  EXPECT_EQ(ai->trumpfInfo.spielart, static_cast<uint32_t>(dopNormal));
  // Every hand still holds twelve cards; the three trumps lie with the taker
  // and the human holds the cards given back (`back` of them trumps).
  for (int16_t s = 0; s < 4; ++s) EXPECT_EQ(std::count(m->hands + 12 * s, m->hands + 12 * s + 12, DopKarten{0}), 0);
  for (int i = 0; i < 3; ++i)
    EXPECT_NE(std::find(m->hands + 12 * taker, m->hands + 12 * taker + 12, m->exchangeCards[i]),
              m->hands + 12 * taker + 12);
  EXPECT_EQ(TrumpsOf(*m, 0), back);
  if (taker != 2) {
    EXPECT_EQ(Hand(*m, 2), takerBefore);
  }
  m->InitPlayCards();
  EXPECT_EQ(m->phase, kPhaseSpiel);
}

// A computer seat's poverty taken by the human: the module tells which cards
// may go back (plain cards of the hand first) and exchanges them.
TEST_F(DokoFixture, AComputersPovertyTakenByTheHumanGoesBackByTheModulesRule) {
  block.reroKartentausch = 1;
  m->SetSimuState(false, true, true, true);
  DopKarten deal[48];
  PovertyDeal(1, 0, deal);
  std::memcpy(m->savedDeal, deal, sizeof deal);
  m->dealer = 3;
  m->NewSpiel(true);
  for (int16_t s = 0; s < 4; ++s) {
    ai->place[s].spielwahl = {0, dopNormal};
    ai->place[s].hatGeantwortet = 1;
  }
  ai->place[1].spielwahl.spielart |= dopArmutBit;
  m->EndAskBeforePlay(1);
  ASSERT_EQ(m->phase, kPhaseArmut);
  ASSERT_EQ(m->povertySeat, 1);
  const int16_t received = m->exchangeCount;
  ASSERT_EQ(received, 3);
  // The human takes the cards.
  m->PersonSay(0, dopJa);
  m->SetPersonGetCards(0);
  ASSERT_EQ(m->takerSeat, 0);
  // The human's hand is all trumps: it has no plain card to give first, so
  // any card may go back, up to as many as it received.
  EXPECT_TRUE(m->MayGiveBack(0, m->hands[0], false, 0, received));
  EXPECT_TRUE(m->MayGiveBack(0, m->exchangeCards[0], true, 0, received));
  EXPECT_FALSE(m->MayGiveBack(0, m->hands[0], false, received, received));
  DopKarten back[4] = {m->hands[9], m->hands[10], m->hands[11], 0};
  const std::vector<DopKarten> poorBefore = Hand(*m, 1);
  m->DoManKartenTausch(0, back);
  const std::vector<DopKarten> poorAfter = Hand(*m, 1);
  for (int i = 0; i < 3; ++i) EXPECT_NE(std::find(poorAfter.begin(), poorAfter.end(), back[i]), poorAfter.end());
  for (int i = 0; i < 3; ++i)
    EXPECT_NE(std::find(m->hands, m->hands + 12, m->exchangeCards[i]), m->hands + 12) << i;
  EXPECT_NE(poorAfter, poorBefore);
}

// With plain cards in the hand, those go back first: a trump or a received
// card only once no plain card is left to mark.
TEST_F(DokoFixture, PlainCardsGoBackFirstInThePovertyExchange) {
  m->SetSimuState(false, true, true, true);
  DopKarten deal[48];
  PovertyDeal(0, 2, deal);
  std::memcpy(m->savedDeal, deal, sizeof deal);
  m->NewSpiel(true);
  // Seat 0 holds nine plain cards and three trumps.
  DopKarten plain = 0, trump = 0;
  for (int i = 0; i < 12; ++i) (ai->IsCardTrumpf(m->hands[i]) ? trump : plain) = m->hands[i];
  ASSERT_NE(plain, 0);
  ASSERT_NE(trump, 0);
  EXPECT_TRUE(m->MayGiveBack(0, plain, false, 0, 3));
  EXPECT_FALSE(m->MayGiveBack(0, trump, false, 0, 3));
  EXPECT_FALSE(m->MayGiveBack(0, C(3, 5), true, 0, 3));
  EXPECT_TRUE(m->MayGiveBack(0, trump, false, 9, 12));
}
