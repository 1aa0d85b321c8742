#include <gtest/gtest.h>

#include "tests/skatmodule/ModulFixture.h"

TEST_F(ModulFixture, ResetFillsEmptySlotsAndPicksADealer) {
  m->ResetModul();
  for (int i = 0; i < 32; ++i) EXPECT_EQ(kEmptyDeckSlot, m->deck[i]);
  EXPECT_GE(m->dealer, 0);
  EXPECT_LE(m->dealer, 2);
}

TEST_F(ModulFixture, ShuffleKeepsAPermutationAndTheSavedDeal) {
  for (int i = 0; i < 32; ++i) m->deck[i] = static_cast<SkatKarten>(i + 1);
  m->DoShuffleCard();
  bool seen[33] = {};
  for (int i = 0; i < 32; ++i) {
    ASSERT_GE(m->deck[i], 1);
    ASSERT_LE(m->deck[i], 32);
    EXPECT_FALSE(seen[m->deck[i]]);
    seen[m->deck[i]] = true;
  }
  EXPECT_EQ(0, std::memcmp(m->deck, m->savedDeal, 32));
}

TEST_F(ModulFixture, TheSameStartValueDealsTheSameCards) {
  SkatKarten first[32];
  SetRandomSeed(77);
  m->ResetModul();
  m->NewSpiel(false);
  std::memcpy(first, m->deck, 32);
  int16_t dealer = m->dealer;
  SetRandomSeed(77);
  m->ResetModul();
  m->NewSpiel(false);
  EXPECT_EQ(0, std::memcmp(first, m->deck, 32));
  EXPECT_EQ(dealer, m->dealer);
}

TEST_F(ModulFixture, ReplayUsesTheSavedDealAndKeepsDealerAndCounter) {
  m->NewSpiel(false);
  SkatKarten dealt[32];
  std::memcpy(dealt, m->savedDeal, 32);
  int16_t dealer = m->dealer, counter = m->gameCounter;
  m->NewSpiel(true);
  EXPECT_EQ(0, std::memcmp(dealt, m->deck, 32));
  EXPECT_EQ(dealer, m->dealer);
  EXPECT_EQ(counter, m->gameCounter);
}

TEST_F(ModulFixture, RiskFollowsTheStyle) {
  struct Case {
    int16_t style, seat, risk;
  } cases[] = {{29, 1, 1}, {7, 2, 2}, {5, 1, 5}, {6, 1, 2}, {12, 2, 4}, {21, 1, 3}, {30, 2, 2}};
  for (const Case& c : cases) {
    m->SetSpielart(c.style, c.seat);
    EXPECT_EQ(c.risk, m->seatRisk[c.seat]) << c.style;
    EXPECT_EQ(c.style, m->seatStyle[c.seat]);
  }
  pref->hintStyle = 26;
  m->SetSpielart(0, 0);
  EXPECT_EQ(21, m->seatRisk[0]);
  EXPECT_EQ(29, PlayModul::ConvertHumanToCompu(26));
  EXPECT_EQ(5, PlayModul::ConvertHumanToCompu(5));
  EXPECT_EQ(17, PlayModul::ConvertSkatSpielweiseToRero(25));
  EXPECT_EQ(2, PlayModul::ConvertSkatSpielweiseToRero(7));
  EXPECT_EQ(28, PlayModul::ConvertSkatSpielweiseToRero(31));
}

TEST_F(ModulFixture, BidTablesAndTheOneByteForm) {
  struct Case {
    int16_t grandOuvert, count, last;
  } cases[] = {{24, 64, 264}, {30, 66, 300}, {36, 67, 360}};
  for (const Case& c : cases) {
    pref->grandOuvertValue = c.grandOuvert;
    m->ChgPreference(pref);
    EXPECT_EQ(c.count, gAktRzwTabCount);
    EXPECT_EQ(c.last, gAktRzwTab[c.count - 1]);
    EXPECT_EQ(204, gAktRzwTab[60]);
    for (int i = 1; i < c.count; ++i) EXPECT_LT(gAktRzwTab[i - 1], gAktRzwTab[i]);
    // Every bid of the table survives the one-byte form.
    for (int i = 0; i < c.count; ++i) {
      int16_t packed = m->CompressRZW(gAktRzwTab[i]);
      EXPECT_LE(packed, 255);
      EXPECT_EQ(gAktRzwTab[i], m->ExpandRZW(packed));
    }
  }
  pref->grandOuvertValue = 99;  // an unknown setting keeps the active table
  m->ChgPreference(pref);
  EXPECT_EQ(67, gAktRzwTabCount);
  EXPECT_EQ(252, m->CompressRZW(252));
  EXPECT_EQ(253, m->CompressRZW(288));
  pref->grandOuvertValue = 30;
  EXPECT_EQ(270, m->ExpandRZW(254));
  pref->grandOuvertValue = 36;
  EXPECT_EQ(324, m->ExpandRZW(254));
}

namespace {
// Values a hand (deck order) for a game byte through the module's bid value.
int16_t ValueOf(PlayModul* m, std::initializer_list<SkatKarten> cards, uint8_t gameByte, uint8_t suit,
                uint8_t nullVariant = 0) {
  PlaySkatType ps;
  std::memset(&ps, 0, sizeof ps);
  int i = 2;
  for (SkatKarten c : cards) ps.espPlace.slots[i++] = ToolGetGrandCode(c);
  ps.espPlace.gameByte = gameByte;
  ps.espPlace.trumpSuit = suit;
  ps.espPlace.nullVariant = nullVariant;
  m->seatStyle[1] = 9;  // level 1: no cautious lowering
  return m->ExpandRZW(m->CalcReizwert(&ps, 1));
}
}  // namespace

TEST_F(ModulFixture, GameValues) {
  // Kreuz mit 2 (Kreuz and Pik Bube, no Herz Bube), Hand: 12 x 4.
  EXPECT_EQ(48, ValueOf(m, {KrB, PiB, KrA, Kr10, Kr9, HeA, He10, Ka7, Ka8, Ka9}, kGbSuit | kGbHand, 3));
  // Herz ohne 4 without a single Herz: ohne 11, 12 levels.
  EXPECT_EQ(120, ValueOf(m, {KrA, Kr10, Kr9, PiA, Pi10, Pi9, KaA, Ka10, Ka7, Ka8}, kGbSuit, 1));
  // Kreuz mit 4 and the top of the trump suit: mit 7, 8 levels.
  EXPECT_EQ(96, ValueOf(m, {KrB, PiB, HeB, KaB, KrA, Kr10, KrK, He7, He8, He9}, kGbSuit, 3));
  // Grand mit 1: 2 x 24; with Grand 20: 2 x 20.
  EXPECT_EQ(48, ValueOf(m, {KrB, HeB, KrA, Kr10, PiA, He7, He8, He9, Ka7, Ka8}, kGbGrand, 5));
  pref->grandValue24 = 0;
  EXPECT_EQ(40, ValueOf(m, {KrB, HeB, KrA, Kr10, PiA, He7, He8, He9, Ka7, Ka8}, kGbGrand, 5));
  // Grand ouvert: one more level only when it is valued 24.
  pref->grandOuvertValue = 24;
  EXPECT_EQ(24 * 3, ValueOf(m, {KrB, HeB, KrA, Kr10, PiA, He7, He8, He9, Ka7, Ka8}, kGbGrand | kGbOuvert, 5));
  pref->grandOuvertValue = 36;
  EXPECT_EQ(36 * 2, ValueOf(m, {KrB, HeB, KrA, Kr10, PiA, He7, He8, He9, Ka7, Ka8}, kGbGrand | kGbOuvert, 5));
  // Null values by variant.
  for (uint8_t v = 0; v < 4; ++v) {
    const int16_t expected[4] = {23, 35, 46, 59};
    EXPECT_EQ(expected[v], ValueOf(m, {Ka7, He7}, kGbNullGame, 0, v));
  }
}

TEST_F(ModulFixture, NullBesideATrumpGameKeepsTheHigherValue) {
  // A valuation may leave Null beside a suit or Grand game in the game byte;
  // the bid value keeps the game worth more and drops the other.
  struct Row {
    std::initializer_list<SkatKarten> cards;
    uint8_t gameByte, suit, variant;
    uint8_t kept;
    int16_t value;
  } rows[] = {
      // Kreuz mit 2 (36) beats a plain Null (23).
      {{KrB, PiB, KrA, Kr10, KrK, Kr9, Kr8, HeA, Ka9, KaD}, kGbSuit | kGbNullGame, 3, 0, kGbSuit, 36},
      // Null Ouvert (46) beats Karo mit 1 (18).
      {{KrB, Ka7, Ka8, Ka9, He7, He8, Pi7, Pi8, Kr7, Kr8}, kGbSuit | kGbNullGame, 0, 2, kGbNullGame, 46},
      // Grand mit 1 (48) beats Null Ouvert (46); Null Ouvert Hand (59) beats it.
      {{KrB, HeB, KrA, Kr10, PiA, He7, He8, He9, Ka7, Ka8}, kGbGrand | kGbNullGame, 5, 2, kGbGrand, 48},
      {{KrB, HeB, KrA, Kr10, PiA, He7, He8, He9, Ka7, Ka8}, kGbGrand | kGbNullGame, 5, 3, kGbNullGame, 59},
  };
  for (const Row& r : rows) {
    PlaySkatType ps;
    std::memset(&ps, 0, sizeof ps);
    int i = 2;
    for (SkatKarten c : r.cards) ps.espPlace.slots[i++] = ToolGetGrandCode(c);
    ps.espPlace.gameByte = r.gameByte;
    ps.espPlace.trumpSuit = r.suit;
    ps.espPlace.nullVariant = r.variant;
    m->seatStyle[1] = 9;
    EXPECT_EQ(m->ExpandRZW(m->CalcReizwert(&ps, 1)), r.value) << int(r.gameByte) << " " << int(r.variant);
    EXPECT_EQ(ps.espPlace.gameByte, r.kept) << int(r.gameByte) << " " << int(r.variant);
  }
}

TEST_F(ModulFixture, EngineChoiceFollowsTheStyle) {
  EXPECT_EQ(SkatEngine::kRules, EngineForStyle(kClassSuit, true, 18));
  EXPECT_EQ(SkatEngine::kObject, EngineForStyle(kClassSuit, false, 20));
  EXPECT_EQ(SkatEngine::kObject, EngineForStyle(kClassGrand, true, 19));
  EXPECT_EQ(SkatEngine::kRules, EngineForStyle(kClassNull, true, 30));
  EXPECT_EQ(SkatEngine::kRules, EngineForStyle(kClassRamsch, false, 23));
  EXPECT_EQ(SkatEngine::kObject, EngineForStyle(kClassRamsch, false, 24));
  EXPECT_EQ(SkatEngine::kHook, EngineForStyle(kClassSuit, true, 8));
}

TEST_F(ModulFixture, HumanDeclarationIsCheckedBeforeAnythingChanges) {
  Deal(kDealBuben);
  struct Case {
    SpielArtAll word;
    SkatKarten c1, c2;
  } bad[] = {
      {0x0008, Ka7, Ka7},    // the same card twice
      {0x0008, Ka7, PiA},    // a card of another seat
      {0x0008, Ka7, 0},      // no card
      {0x0003, Ka7, Ka8},    // two suits
      {0x4000, Ka7, Ka8},    // Ramsch is not declared
      {0x0220, Ka7, Ka8},    // Null with a Hand bit of suit games
  };
  for (const Case& c : bad) {
    sink.Clear();
    SkatKarten before[32];
    std::memcpy(before, m->deck, 32);
    EXPECT_FALSE(HumanDeclares(18, c.word, c.c1, c.c2)) << c.word;
    EXPECT_EQ(0, std::memcmp(before, m->deck, 32));
    EXPECT_EQ(0, m->gameRunning);
    EXPECT_EQ(1u, sink.boxes.size());
  }
  sink.Clear();
  EXPECT_TRUE(HumanDeclares(18, 0x0008, HeA, Ka7));
  EXPECT_EQ(HeA, m->deck[30]);
  EXPECT_EQ(Ka7, m->deck[31]);
  EXPECT_TRUE(m->HoldsCard(0, Ka8));
  EXPECT_FALSE(m->HoldsCard(0, HeA));
  EXPECT_EQ(11, m->work->augen[0]);
  EXPECT_TRUE(sink.boxes.empty());
}

TEST_F(ModulFixture, RefusedCardsChangeNothing) {
  Deal(kDealBuben);
  m->dealer = 2;  // seat 0 leads
  ASSERT_TRUE(HumanDeclares(18, 0x0008, HeA, Ka7));
  m->work->leader = 0;
  m->BeginStichOhnePlay(true);
  int16_t seat;
  EXPECT_EQ(0, m->DoPlayOneCard(PiA, seat));  // not in the hand
  EXPECT_EQ(0, m->DoPlayOneCard(0, seat));
  EXPECT_EQ(0, m->trick[0]);
  // The human leads Kreuz Ass; seat 1 must follow with a trump it holds.
  m->SetSimuState(false, false, false);
  ASSERT_EQ(1, m->DoPlayOneCard(KrA, seat));
  PlaySkatType before = *m->work;
  m->DoPlayClientCard(PiA, 1);  // seat 1 holds Kreuz 8 and 7: refused
  m->DoPlayClientCard(HeK, 1);  // not its card: refused
  EXPECT_EQ(0, std::memcmp(&before, m->work, sizeof before));
  EXPECT_EQ(0, m->trick[1]);
  EXPECT_EQ(2, m->rejectedInputs);
  ASSERT_EQ(2u, sink.boxes.size());
  EXPECT_NE(std::string::npos, sink.boxes[0].text.find("Richtige Karte"));
  m->DoPlayClientCard(Kr8, 1);
  EXPECT_EQ(Kr8, m->trick[1]);
  m->DoPlayClientCard(He9, 2);
  m->EndStich();
  EXPECT_EQ(0, m->lastTrickWinner);
  EXPECT_EQ(11 + 11, m->work->augen[0]);
}

TEST_F(ModulFixture, KontraOnlyFromADefenderAndReOnlyFromTheDeclarer) {
  Deal(kDealBuben);
  ASSERT_TRUE(HumanDeclares(18, 0x0008, HeA, Ka7));
  m->kontra = m->re = 0;
  m->kontraSeat = -1;
  EXPECT_FALSE(m->MenschSagtKontraRe(0));  // the declarer cannot say Kontra
  EXPECT_FALSE(m->MenschSagtKontraRe(3));
  EXPECT_TRUE(m->MenschSagtKontraRe(2));
  EXPECT_EQ(1, m->kontra);
  EXPECT_EQ(2, m->kontraSeat);
  EXPECT_FALSE(m->MenschSagtKontraRe(1));  // Re is the declarer's
  EXPECT_EQ(0, m->re);
  EXPECT_TRUE(m->MenschSagtKontraRe(0));
  EXPECT_EQ(1, m->re);
  pref->withKontraRe = 0;
  m->kontra = m->re = 0;
  EXPECT_FALSE(m->MenschSagtKontraRe(1));
}

TEST_F(ModulFixture, AComputerDeclarerAnswersKontraOnAHandGameWithRe) {
  Deal(kDealBuben);
  m->spielart = kSpKreuz | kSpHand;
  m->gameRunning = 1;
  m->work->espSeat = 1;
  m->work->gameClass = kClassSuit;
  m->kontra = m->re = 0;
  EXPECT_TRUE(m->MenschSagtKontraRe(0));
  EXPECT_EQ(1, m->re);
}

TEST_F(ModulFixture, ComputerDefenderKontraNeedsAStrongHand) {
  Deal(kDealBuben);
  m->work->espSeat = 1;
  m->spielart = kSpGrand;
  m->work->gameClass = kClassGrand;
  m->maxBid[0] = 30;
  // Seat 0 holds 4 Buben but only one Ass and one 10: no Kontra against Grand.
  EXPECT_FALSE(m->ShouldAnswerKontra(0));
  m->spielart = kSpKreuz;
  m->work->gameClass = kClassSuit;
  // Kreuz: 4 Buben + 5 Kreuz = 9 trumps.
  EXPECT_TRUE(m->ShouldAnswerKontra(0));
  EXPECT_EQ(0, m->kontraSeat);
  // A seat that passed at 17 never says Kontra unless always allowed.
  m->maxBid[0] = 17;
  EXPECT_FALSE(m->ShouldAnswerKontra(0));
  pref->kontraReAlways = 1;
  EXPECT_TRUE(m->ShouldAnswerKontra(0));
}

TEST_F(ModulFixture, AllPassWithRamschIsRamsch) {
  Deal(kDealBuben);
  m->bidValue = 17;
  m->InitAfterReizen(-1, false);
  ASSERT_TRUE(m->InitSpielart(0, 0, 0));
  EXPECT_EQ(kSpRamsch, m->spielart);
  EXPECT_EQ(kClassRamsch, m->work->gameClass);
  EXPECT_EQ(kSpRamsch, m->GetSpielart());
}

TEST_F(ModulFixture, AClaimEndsTheGameWhenAnotherSeatTakesATrick) {
  Deal(kDealBuben);
  m->dealer = 0;  // seat 1 leads
  ASSERT_TRUE(HumanDeclares(18, kSpKreuz, HeA, Ka7));
  m->SetSimuState(false, false, false);
  m->BeginStichOhnePlay(true);
  EXPECT_FALSE(m->SimuAktStichForGrandAndFarb(m->work));  // nothing on the table
  m->EspSayRestCardSure(false, 0);
  EXPECT_EQ(1, m->claimActive);
  EXPECT_EQ(11, m->claimAugen);
  EXPECT_EQ(0x70, m->work->espPlace.gameByte & 0x70);
  m->DoPlayClientCard(PiA, 1);
  m->DoPlayClientCard(KaA, 2);
  m->DoPlayClientCard(Ka8, 0);
  m->EndStich();
  EXPECT_EQ(1, m->lastTrickWinner);
  EXPECT_TRUE(m->FinishGame());
  EXPECT_EQ(11, m->work->augen[0]);
  EXPECT_EQ(109, m->work->augen[1]);
  m->GameEnd(false, false);
  EXPECT_EQ(kSpKreuz, m->Sheet()->count ? m->SheetRow(0)->spielart : 0);
  EXPECT_LT(m->SheetRow(0)->points[0], 0);
  EXPECT_TRUE(sink.boxes.empty());
}

TEST_F(ModulFixture, CancellingTheClaimQuestionChangesNothing) {
  Deal(kDealBuben);
  ASSERT_TRUE(HumanDeclares(18, kSpKreuz, HeA, Ka7));
  m->BeginStichOhnePlay(true);
  PlaySkatType before = *m->work;
  sink.Answer(IDCANCEL);
  m->DlogRestCardSicher();
  EXPECT_EQ(0, std::memcmp(&before, m->work, sizeof before));
  EXPECT_EQ(0, m->claimActive);
  ASSERT_EQ(1u, sink.boxes.size());
  EXPECT_NE(std::string::npos, sink.boxes[0].text.find("wirklich sicher"));
}

TEST_F(ModulFixture, VorhandOnSeatOneLetsBothComputerSeatsPlayFirst) {
  Deal(kDealBuben);
  m->dealer = 0;
  ASSERT_TRUE(HumanDeclares(18, kSpKreuz, HeA, Ka7));
  unsigned char card = 0;
  int16_t seat = 0;
  m->BeginStich(card, seat);
  EXPECT_NE(0, m->trick[1]);
  EXPECT_NE(0, m->trick[2]);
  EXPECT_EQ(0, m->trick[0]);
  EXPECT_EQ(9, m->GetCardsInHand(1));
  SkatKarten hint = static_cast<SkatKarten>(m->VorschlagCard(card));
  EXPECT_TRUE(m->IsLegalCard(0, hint));
  EXPECT_EQ(0, m->trick[0]);  // the hint plays nothing
  EXPECT_EQ(10, m->GetCardsInHand(0));
}

TEST_F(ModulFixture, NullSortAlternatesColoursAndFollowsTheDirection) {
  Deal(kDealBuben);
  pref->suitOrderKreuzFirst = 0;
  pref->sortLeft = 0;
  pref->karoLeft = 1;
  m->DoNullSort(2);  // seat 2: Herz K D 9 8 7, Karo A 10 K D 9
  const SkatKarten expected[10] = {Ka9, Ka10, KaD, KaK, KaA, He7, He8, He9, HeD, HeK};
  EXPECT_EQ(0, std::memcmp(expected, m->deck + 20, 10));
  pref->karoLeft = 0;  // Karo on the right: the blocks change places
  m->DoNullSort(2);
  const SkatKarten right[10] = {He7, He8, He9, HeD, HeK, Ka9, Ka10, KaD, KaK, KaA};
  EXPECT_EQ(0, std::memcmp(right, m->deck + 20, 10));
}

TEST_F(ModulFixture, GrandSortPutsTheBubenAtTheOuterEnd) {
  Deal(kDealBuben);
  pref->sortSuitsFirst = 1;
  pref->bubenInSequence = 0;
  pref->trumpsInSequence = 1;
  pref->suitOrderKreuzFirst = 0;
  pref->sortLeft = 0;
  pref->karoLeft = 0;
  m->spielart = kSpGrand;
  m->DoGrandSort(0);  // seat 0: four Buben, Kreuz A 10 K D 9, Herz A
  SkatKarten* h = m->deck;
  EXPECT_EQ(KaB, h[6]);
  EXPECT_EQ(KrB, h[9]);
  bool seen[33] = {};
  for (int i = 0; i < 10; ++i) seen[h[i]] = true;
  for (SkatKarten c : {KrB, PiB, HeB, KaB, KrA, Kr10, KrK, KrD, Kr9, HeA}) EXPECT_TRUE(seen[c]);
}

namespace {
struct RedealCount {
  int redeals = 0;
  bool allPassed = true;
};
void CountRedeal(void* ctx, const PlayModul* m) {
  RedealCount* c = static_cast<RedealCount*>(ctx);
  ++c->redeals;
  for (int s = 0; s < 3; ++s)
    if (m->seatIsComputer[s] && m->maxBid[s] != 17) c->allPassed = false;
}
}  // namespace

TEST_F(ModulFixture, RedealKeepsDealerAndCounterAndDependsOnTheRamschThreshold) {
  // Of the deals that every computer seat passes, the share thrown back
  // follows the threshold: (255 - 135) / 256 without Ramsch, (255 - 93) / 256
  // with it. (How often the seats pass depends on the Ramsch rule itself.)
  double share[2] = {};
  for (int ramsch = 0; ramsch < 2; ++ramsch) {
    pref->withRamsch = static_cast<int16_t>(ramsch);
    SetRandomSeed(2024);
    m->ResetModul();
    m->SetSimuState(false, true, true);
    RedealCount count;
    m->redealHook = &CountRedeal;
    m->redealHookCtx = &count;
    int keptAllPass = 0;
    for (int g = 0; g < 3000; ++g) {
      int16_t dealer = m->dealer, counter = m->gameCounter;
      m->NewSpiel(false);
      ASSERT_EQ(GetSuccPlayer(dealer), m->dealer);
      ASSERT_EQ(counter + 1, m->gameCounter);
      if (m->maxBid[1] == 17 && m->maxBid[2] == 17) ++keptAllPass;
    }
    EXPECT_TRUE(count.allPassed);
    ASSERT_GT(count.redeals, 100);
    share[ramsch] = static_cast<double>(count.redeals) / (count.redeals + keptAllPass);
  }
  EXPECT_NEAR(share[0], 120.0 / 256, 0.07);
  EXPECT_NEAR(share[1], 162.0 / 256, 0.07);
  // Without a computer seat nothing is thrown back.
  m->SetSimuState(false, false, false);
  RedealCount none;
  m->redealHookCtx = &none;
  for (int g = 0; g < 300; ++g) m->NewSpiel(false);
  EXPECT_EQ(0, none.redeals);
}

TEST_F(ModulFixture, DiscardHintNamesTwoCardsOfTheTwelveAndChangesNothing) {
  Deal(kDealBuben);
  m->bidValue = 18;
  m->InitAfterReizen(0, false);
  PlaySkatType before = *m->work;
  SkatKarten deckBefore[32];
  std::memcpy(deckBefore, m->deck, 32);
  for (int16_t word : {int16_t(-1), int16_t(kSpKreuz), int16_t(kSpGrand), int16_t(kSpNull)}) {
    int16_t c1 = 0, c2 = 0, sp = word;
    m->VorschlagKaDrue(&c1, &c2, &sp);
    EXPECT_NE(c1, c2) << word;
    for (int16_t c : {c1, c2}) {
      EXPECT_TRUE(m->HoldsCard(0, static_cast<SkatKarten>(c)) || c == m->deck[30] || c == m->deck[31]) << word;
    }
    if (word == -1) {
      EXPECT_TRUE(IsValidSpielArt(static_cast<SpielArtAll>(sp)));
    }
    EXPECT_EQ(0, std::memcmp(&before, m->work, sizeof before));
    EXPECT_EQ(0, std::memcmp(deckBefore, m->deck, 32));
  }
}

namespace {
// Stands in for the object player: plays the first legal card and counts.
struct FakeObjectPlayer : SkatObjectPlayer {
  bool ChooseCard(PlayModul* m, int16_t seat, bool, uint8_t& card, unsigned char& claim) override {
    ++calls;
    claim = 0;
    for (int i = 0; i < 10; ++i) {
      SkatKarten c = m->deck[10 * seat + i];
      if (c && m->IsLegalCard(seat, c)) {
        card = c;
        return true;
      }
    }
    return false;
  }
  int calls = 0;
};
}  // namespace

TEST_F(ModulFixture, TheObjectPlayerIsAskedOnlyForTheStylesThatSelectIt) {
  FakeObjectPlayer fake;
  m->SetObjectPlayer(&fake);
  struct Case {
    SpielArtAll word;
    int16_t style;
    bool asked;
  } cases[] = {{kSpKreuz, 20, true}, {kSpKreuz, 18, false}, {kSpGrand, 19, true},
               {kSpNull, 30, false}, {kSpKreuz, 12, false}};
  for (const Case& c : cases) {
    Deal(kDealBuben);
    m->dealer = 0;  // seat 1 leads
    SkatKarten push1 = (c.word & kSpNull) ? KrB : HeA;
    ASSERT_TRUE(HumanDeclares(18, c.word, push1, Ka7));
    m->SetSpielart(c.style, 1);
    m->SetSpielart(c.style, 2);
    fake.calls = 0;
    unsigned char card = 0;
    int16_t seat;
    m->BeginStich(card, seat);
    EXPECT_NE(0, m->trick[1]);
    EXPECT_NE(0, m->trick[2]);
    EXPECT_EQ(c.asked ? 2 : 0, fake.calls) << c.word << " style " << c.style;
  }
  m->SetObjectPlayer(nullptr);
}

TEST_F(ModulFixture, FinishGameEndsNullAndOuvertEarly) {
  Deal(kDealBuben);
  ASSERT_TRUE(HumanDeclares(18, kSpNull, KrB, PiB));
  EXPECT_FALSE(m->FinishGame());
  m->work->tookTrick[0] = 1;
  EXPECT_TRUE(m->FinishGame());
  Deal(kDealBuben);
  ASSERT_TRUE(HumanDeclares(18, kSpKreuz | kSpHand | kSpSchneider | kSpSchwarz | kSpOuvert, 0, 0));
  EXPECT_FALSE(m->FinishGame());
  m->work->augen[1] = 2;
  EXPECT_TRUE(m->FinishGame());
  Deal(kDealBuben);
  ASSERT_TRUE(HumanDeclares(18, kSpKreuz, HeA, Ka7));
  m->work->augen[1] = 30;
  EXPECT_FALSE(m->FinishGame());
  m->work->trickNo = 11;
  EXPECT_TRUE(m->FinishGame());
}

// Null: a computer defender about to lead says when the declarer can no
// longer be forced to take a trick; BeginStich then names the declarer.
// Every outside card needs a lower card of the declarer to go under it,
// an outside card below the declarer's lowest card of a suit included.
TEST_F(ModulFixture, NullDefenderLeadingClaimsWhenTheDeclarerCannotBeForced) {
  // Seat 0 holds the three lowest of Karo, Herz and Pik and the Kreuz 7.
  static const SkatKarten kSafe[32] = {
      Ka7, Ka8, Ka9, He7, He8, He9, Pi7, Pi8, Pi9, Kr7,        // seat 0
      Ka10, KaB, KaD, KaK, KaA, He10, HeB, HeD, HeK, HeA,      // seat 1
      Pi10, PiB, PiD, PiK, PiA, Kr8, Kr9, Kr10, KrB, KrD,      // seat 2
      KrK, KrA};
  // The same, but the Karo 7 lies with seat 2: a Karo 7 led forces the 8.
  static const SkatKarten kForced[32] = {
      Kr8, Ka8, Ka9, He7, He8, He9, Pi7, Pi8, Pi9, Kr7,        // seat 0
      Ka10, KaB, KaD, KaK, KaA, He10, HeB, HeD, HeK, HeA,      // seat 1
      Pi10, PiB, PiD, PiK, PiA, Ka7, Kr9, Kr10, KrB, KrD,      // seat 2
      KrK, KrA};
  struct Case {
    const SkatKarten* deal;
    int16_t dealer;  // seat 1 leads after dealer 0, seat 2 after dealer 1
    int16_t claimSeat;
  } cases[] = {{kSafe, 0, 0}, {kSafe, 1, 0}, {kForced, 0, -1}, {kForced, 1, -1}};
  for (const Case& c : cases) {
    Deal(c.deal);
    m->dealer = c.dealer;
    ASSERT_TRUE(HumanDeclares(23, kSpNullHand, 0, 0));
    m->SetSpielart(15, 1);
    m->SetSpielart(15, 2);
    unsigned char card = 0;
    int16_t seat = 7;
    m->BeginStich(card, seat);
    int16_t lead = GetSuccPlayer(c.dealer);
    EXPECT_NE(0, m->trick[lead]);
    EXPECT_EQ(c.claimSeat, seat) << "dealer " << c.dealer;
  }
  // The defender's word is no claim of his own: only the leader is asked,
  // and a seat that follows never claims.
  Deal(kSafe);
  m->dealer = 2;  // seat 0 leads
  ASSERT_TRUE(HumanDeclares(23, kSpNullHand, 0, 0));
  unsigned char card = 0;
  int16_t seat = 7;
  m->BeginStich(card, seat);
  EXPECT_EQ(-1, seat);
  EXPECT_EQ(1, m->DoPlayOneCard(Kr7, seat));
  EXPECT_EQ(-1, seat);
  EXPECT_TRUE(sink.boxes.empty());
}

// A "Jack" seat bids as far as its hand with the real skat allows but keeps
// the game its ten cards suggest; "Optim." bids on its ten cards.
TEST_F(ModulFixture, JackBidsWithTheRealSkatOptimWithoutIt) {
  static const SkatKarten kDeal[32] = {
      Ka7, Ka8, Ka9, He7, He8, He9, Pi7, Pi8, Pi9, Kr7,         // seat 0
      KrB, KrA, Kr10, KrK, KrD, Kr9, Kr8, HeA, He10, PiA,       // seat 1
      KaB, Ka10, KaD, KaK, KaA, HeD, HeK, Pi10, PiD, PiK,       // seat 2
      PiB, HeB};
  int16_t bid[2];
  uint8_t game[2], suit[2];
  const int16_t styles[2] = {6, 7};
  for (int k = 0; k < 2; ++k) {
    m->SetSpielart(styles[k], 1);
    EXPECT_EQ(2, m->seatRisk[1]);
    Deal(kDeal);
    bid[k] = m->maxBid[1];
    game[k] = m->work->seatPlace[1].gameByte;
    suit[k] = m->work->seatPlace[1].trumpSuit;
  }
  EXPECT_GT(bid[1], bid[0]);  // the two Buben of the skat count for "Jack"
  EXPECT_EQ(game[0], game[1]);
  EXPECT_EQ(suit[0], suit[1]);
}

// Kontra against a Grand needs at least 3 Asse, 2 Buben and 2 Zehnen.
TEST_F(ModulFixture, KontraAgainstGrandNeedsAsseBubenAndZehnen) {
  struct Case {
    SkatKarten hand[10];
    bool kontra;
  } cases[] = {
      {{KaA, HeA, PiA, KrB, PiB, Ka10, He10, Ka7, He7, Pi7}, true},
      {{KaA, HeA, Pi8, KrB, PiB, Ka10, He10, Ka7, He7, Pi7}, false},  // 2 Asse
      {{KaA, HeA, PiA, KrB, Pi8, Ka10, He10, Ka7, He7, Pi7}, false},  // 1 Bube
      {{KaA, HeA, PiA, KrB, PiB, Ka10, He8, Ka7, He7, Pi7}, false},   // 1 Zehn
  };
  Deal(kDealBuben);
  m->work->espSeat = 1;
  m->spielart = kSpGrand;
  m->work->gameClass = kClassGrand;
  m->maxBid[0] = 20;
  for (const Case& c : cases) {
    std::memcpy(m->deck, c.hand, 10);
    m->kontraSeat = -1;
    EXPECT_EQ(c.kontra, m->ShouldAnswerKontra(0)) << static_cast<int>(c.hand[2]);
    EXPECT_EQ(c.kontra ? 1 : 0, m->kontra);
    EXPECT_EQ(c.kontra ? 0 : -1, m->kontraSeat);
  }
  // The strong hand stays silent when it passed at 17, or in Null.
  std::memcpy(m->deck, cases[0].hand, 10);
  m->maxBid[0] = 17;
  EXPECT_FALSE(m->ShouldAnswerKontra(0));
  m->maxBid[0] = 20;
  m->spielart = kSpNull;
  m->work->gameClass = kClassNull;
  EXPECT_FALSE(m->ShouldAnswerKontra(0));
}

// After every game the "Optim." and "Jack" seats 1 and 2 take their risk
// from their lead over the mean of the other two; a style-1 seat is bold
// only while Bock games are pending; other styles keep theirs.
TEST_F(ModulFixture, AdaptiveRiskOfOptimAndJackFollowsTheScore) {
  static const SkatKarten kDealMit3[32] = {
      KrB, PiB, HeB, KrA, Kr10, KrK, KrD, Kr9, HeA, He10,  // seat 0: Kreuz 4 x 12
      KaB, Kr8, Kr7, PiA, Pi10, PiK, PiD, Pi9, Pi8, Pi7,   // seat 1
      HeK, HeD, He9, He8, He7, KaA, Ka10, KaK, KaD, Ka9,   // seat 2
      Ka7, Ka8};
  struct Case {
    int32_t p1;                 // seat 1's points; seats 0 and 2 end at 0
    int16_t risk1, risk2;       // seat 2's lead is -p1 / 2, truncated
  } cases[] = {{600, 2, 1},  {251, 2, 3},  {250, 1, 3},  {71, 1, 2},   {70, 2, 2},
               {-119, 2, 2}, {-120, 3, 2}, {-249, 3, 1}, {-250, 1, 1}, {-251, 1, 1}};
  pref->withKontraRe = 0;
  for (const Case& c : cases) {
    m->SetSpielart(6, 1);
    m->SetSpielart(7, 2);
    Deal(kDealMit3);
    m->kontra = m->re = 0;
    ASSERT_TRUE(HumanDeclares(18, kSpKreuz, HeA, Ka7));
    // Seat 0 wins 48: its points reach 0.
    SpielerResult* sh = reinterpret_cast<SpielerResult*>(m->scoreSheet);
    sh->points[0] = -48;
    sh->points[1] = c.p1;
    sh->points[2] = 0;
    m->work->augen[0] = 70;
    m->work->augen[1] = 50;
    m->work->tookTrick[0] = m->work->tookTrick[1] = 1;
    m->work->trickNo = 11;
    m->GameEnd(false, false);
    ASSERT_EQ(0, m->Sheet()->points[0]);
    EXPECT_EQ(c.risk1, m->seatRisk[1]) << c.p1;
    EXPECT_EQ(c.risk2, m->seatRisk[2]) << c.p1;
  }
  // Style 1: risk 2 while Bock games are pending, else 1; style 10 keeps 2.
  for (int16_t bock : {0, 2}) {
    m->SetSpielart(1, 1);
    m->SetSpielart(10, 2);
    Deal(kDealMit3);
    m->kontra = m->re = 0;
    ASSERT_TRUE(HumanDeclares(18, kSpKreuz, HeA, Ka7));
    m->bockGamesLeft = static_cast<int16_t>(bock + 1);  // one is used up by this game
    m->work->augen[0] = 70;
    m->work->augen[1] = 50;
    m->work->tookTrick[0] = m->work->tookTrick[1] = 1;
    m->work->trickNo = 11;
    m->GameEnd(false, false);
    EXPECT_EQ(bock ? 2 : 1, m->seatRisk[1]) << bock;
    EXPECT_EQ(2, m->seatRisk[2]);
  }
}

TEST_F(ModulFixture, IsHumanNextPlayerNamesTheWinnerOfTheFullTrickAndChangesNothing) {
  // kDealBuben: seat 0 holds the four Buben, Kreuz and Herz Ass; seat 1 the
  // other Kreuz and the Pik; seat 2 Herz and Karo. Seat 0 declares; every
  // seat's card comes from outside, nobody moves by itself.
  struct Row {
    int16_t dealer;  // Vorhand is the seat after the dealer
    SpielArtAll game;
    SkatKarten cards[3];  // in playing order
    bool human;
  } rows[] = {
      // Pik led by seat 1: seat 0 discards and loses, or trumps and wins.
      {0, kSpGrand, {Pi7, Ka9, HeA}, false},
      {0, kSpGrand, {Pi7, Ka9, KaB}, true},
      // In Null the Pik Bube is a Pik card between the Zehn and the Dame.
      {0, kSpNull, {Pi7, Ka9, PiB}, true},
      {0, kSpNull, {PiA, Ka9, PiB}, false},
      // Seat 0 leads its Kreuz Ass; seat 2 has no trump.
      {2, kSpKreuz, {KrA, Kr7, HeK}, true},
      // Karo led by seat 2: seat 1 trumps with the Kreuz 8; seat 0 beats it
      // with a Bube or throws the Herz Ass.
      {1, kSpKreuz, {KaA, KaB, Kr8}, true},
      {1, kSpKreuz, {KaA, HeA, Kr8}, false},
  };
  for (const Row& r : rows) {
    Deal(kDealBuben);
    m->dealer = r.dealer;
    ASSERT_TRUE(HumanDeclares(18, r.game, Ka7, Ka8)) << r.game;
    m->SetSimuState(false, false, false);
    unsigned char card = 0;
    int16_t seat = -1;
    m->BeginStich(card, seat);
    int16_t lead = m->work->leader;
    for (int k = 0; k < 3; ++k) {
      int16_t s = static_cast<int16_t>((lead + k) % 3);
      // An unfinished trick has no winner yet.
      EXPECT_FALSE(m->IsHumanNextPlayer()) << r.game << " card " << k;
      if (s == 0) {
        ASSERT_EQ(m->DoPlayOneCard(r.cards[k], seat), 1) << r.game << " card " << k;
      } else {
        m->DoPlayClientCard(r.cards[k], s);
        ASSERT_EQ(m->trick[s], r.cards[k]) << r.game << " card " << k;
      }
    }
    PlaySkatType work = *m->work;
    EXPECT_EQ(m->IsHumanNextPlayer(), r.human) << r.game << " " << int(r.cards[2]);
    EXPECT_EQ(std::memcmp(&work, m->work, sizeof work), 0);
    m->EndStich();
    EXPECT_EQ(m->lastTrickWinner == 0, r.human);
  }
  EXPECT_TRUE(sink.boxes.empty());
}

// The deal the end-to-end test lays out to see an all-pass: the human holds
// the Buben and the Asse, the other seats hands of mixed low and high cards
// without Buben, Asse or a long suit. No computer style bids 18 on either
// seat, with Ramsch or without (the rule changes how far the seats bid).
TEST_F(ModulFixture, NoComputerStyleBidsOnTheAllPassDeal) {
  static const SkatKarten kPassDeal[32] = {
      KrB, PiB, HeB, KaB, KrA, Kr10, PiA, Pi10, HeA, KaA,  // seat 0
      Kr8, KrK, Pi9, PiD, He7, He9, HeK, Ka8, Ka10, KaD,   // seat 1
      Kr9, KrD, Pi8, PiK, He8, He10, HeD, Ka7, Ka9, KaK,   // seat 2
      Kr7, Pi7};
  for (int ramsch = 0; ramsch < 2; ++ramsch) {
    pref->withRamsch = static_cast<int16_t>(ramsch);
    for (int16_t style = 1; style <= 32; ++style) {
      m->SetSpielart(style, 1);
      m->SetSpielart(style, 2);
      m->NewSpiel(false);
      std::memcpy(m->savedDeal, kPassDeal, 32);
      m->dealer = 2;  // the human in forehand
      m->NewSpiel(true);
      EXPECT_LT(m->maxBid[1], 18) << "style " << style << ", Ramsch " << ramsch;
      EXPECT_LT(m->maxBid[2], 18) << "style " << style << ", Ramsch " << ramsch;
    }
  }
}
