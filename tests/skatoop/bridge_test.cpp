// The bridge: with the object player's styles selected, the module plays
// whole seeded games through the object player, and the object player's
// view of every finished trick is the module's record.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/MACDEFPC.h"
#include "platform/MessageSink.h"
#include "skat/base/SkatDisplayPref.h"
#include "skat/module/OopBridge.h"
#include "skat/module/SimuDriver.h"

namespace {

struct BridgeTable : ::testing::Test {
  void SetUp() override {
    pref = new SkatDisplayPref();
    pref->InitSkatPref();
    pref->keepStatistics = 0;
    m = new PlayModul();
    ASSERT_TRUE(m->InitModul(pref, false));
    bridge = new SkatOOPBridge();
    bridge->Init(pref, nullptr);
    link = &bridge->link;
    m->SetObjectPlayer(bridge);
  }
  void TearDown() override {
    m->SetObjectPlayer(nullptr);
    m->Free();
    delete bridge;
    pref->Free();
  }
  SkatDisplayPref* pref = nullptr;
  PlayModul* m = nullptr;
  SkatOOPBridge* bridge = nullptr;
  SkatOOPLink* link = nullptr;
  ScopedRecordingSink sink;
};

TEST(BridgeWords, GameWordOfEveryGameClass) {
  struct Row {
    uint8_t cls, gameByte, variant, trump;
    uint32_t word;
    int32_t suit;
  } rows[] = {
      {kClassSuit, kGbSuit, 0, kPik, 0x001, kPik},
      {kClassSuit, kGbSuit | kGbHand | kGbSchneider, 0, kKreuz, 0x001 | 0x008 | 0x010, kKreuz},
      {kClassGrand, kGbGrand | kGbOuvert | kGbHand, 0, 5, 0x002 | 0x040 | 0x008, 4},
      {kClassNull, kGbNullGame, 0, 5, 0x004, 4},
      {kClassNull, kGbNullGame, 1, 5, 0x004 | 0x080, 4},
      {kClassNull, kGbNullGame, 3, 5, 0x004 | 0x200, 4},
      {kClassRamsch, 0, 0, 5, 0x400, 4},
  };
  for (const Row& r : rows) {
    uint32_t word = 0;
    int32_t suit = -1;
    SkatOOPLink::GameWord(r.cls, r.gameByte, r.variant, r.trump, &word, &suit);
    EXPECT_EQ(word, r.word) << int(r.cls);
    EXPECT_EQ(suit, r.suit) << int(r.cls);
  }
  // Card codes both ways: Kreuz Bube 29 <-> 28, Karo 10 4 <-> 7, Herz Ass 16.
  EXPECT_EQ(SkatOOPLink::DeckToCode(29), 28);
  EXPECT_EQ(SkatOOPLink::DeckToCode(4), 7);
  EXPECT_EQ(SkatOOPLink::DeckToCode(16), 16);
  for (uint8_t c = 1; c <= 32; ++c) {
    EXPECT_EQ(SkatOOPLink::CodeToDeck(SkatOOPLink::DeckToCode(c)), c);
    EXPECT_EQ(SkatOOPLink::DeckToCode(c), DeckToRero(c));
  }
}

TEST_F(BridgeTable, ObjectStylesPlayWholeGamesInStepWithTheModule) {
  const int16_t styles[][3] = {{19, 24, 29}, {24, 25, 26}, {29, 30, 31}, {32, 20, 27}};
  int objectGames = 0, ramschGames = 0;
  for (const auto& st : styles) {
    SetRandomSeed(static_cast<uint32_t>(700 + st[0]));
    m->ResetModul();
    m->ClearPlayResult();
    SkatSimuDriver driver(m);
    driver.SetStyles(st[0], st[1], st[2]);
    SimuGameRecord rec;
    for (int g = 0; g < 150; ++g) {
      rec.n = g;
      driver.PlayGame(rec);
      ASSERT_TRUE(sink.boxes.empty()) << sink.boxes[0].text << " game " << g;
      if (!rec.played || rec.trickCount == 0) continue;
      int augen = rec.skatAugen;
      for (int s = 0; s < 3; ++s) augen += rec.augen[s];
      if (rec.trickCount == 10) {
        EXPECT_EQ(augen, 120) << "game " << g;
      }
      // Null games are the rule-based engine's for every style.
      if ((rec.word & kSpNullMask) != 0 || rec.trickCount < 10 || rec.claim >= 0) continue;
      ++objectGames;
      if (rec.word & kSpRamsch) ++ramschGames;
      // The object player decided in the tenth trick, so it closed nine.
      ASSERT_GE(link->ClosedTricks(), 9) << "game " << g;
      for (int16_t t = 0; t < link->ClosedTricks() && t < rec.trickCount; ++t) {
        const SimuTrick& tr = rec.tricks[t];
        uint8_t bySeat[3];
        int16_t winner = -1;
        link->ClosedTrick(t, bySeat, &winner);
        for (int k = 0; k < 3; ++k) {
          int s = (tr.leader + k) % 3;
          EXPECT_EQ(bySeat[s], tr.cards[k]) << "game " << g << " trick " << t << " seat " << s;
        }
        EXPECT_EQ(winner, tr.winner) << "game " << g << " trick " << t;
      }
    }
  }
  EXPECT_GT(objectGames, 300);
  EXPECT_GT(ramschGames, 10);
  EXPECT_EQ(link->outOfStep, 0u);
  EXPECT_EQ(link->takenBack, 0u);
  EXPECT_EQ(link->winnerDiffers, 0u);
  EXPECT_EQ(m->fallbackMoves, 0u);
}

TEST_F(BridgeTable, HintsAreTakenBackAndTheHumansCardsReachTheObjectPlayer) {
  // Seat 0 (the human) declares Kreuz after pushing the skat as it lies;
  // seats 1 and 2 play with object styles; the human always plays the hint
  // of an object style.
  static const SkatKarten kDeal[32] = {29, 21, 13, 5,  32, 28, 31, 30, 27, 16,   // seat 0
                                       26, 25, 24, 20, 23, 22, 19, 18, 17, 12,   // seat 1
                                       15, 14, 11, 10, 9,  8,  4,  7,  6,  3,    // seat 2
                                       1,  2};
  m->SetSpielart(24, 1);
  m->SetSpielart(26, 2);
  pref->hintStyle = 21;  // the object player's style 24 for hints
  m->NewSpiel(false);
  std::memcpy(m->savedDeal, kDeal, 32);
  m->NewSpiel(true);
  m->bidValue = 18;
  m->InitAfterReizen(0, false);
  ASSERT_TRUE(m->InitSpielart(1, 2, static_cast<int16_t>(kSpKreuz)));
  int hints = 0, otherCards = 0;
  for (int t = 0; t < 10 && !m->FinishGame(); ++t) {
    unsigned char card = 0, claim = 0;
    int16_t seat = -1;
    m->BeginStich(card, seat);
    int16_t hint = m->VorschlagCard(claim);
    ASSERT_GT(hint, 0) << "trick " << t;
    ++hints;
    // Every second trick the human plays another legal card than the hint.
    int16_t card0 = hint;
    for (int i = 0; i < 10 && t % 2 == 1; ++i) {
      SkatKarten c = m->deck[i];
      if (c != 0 && c != hint && m->IsLegalCard(0, c)) {
        card0 = c;
        ++otherCards;
        break;
      }
    }
    ASSERT_EQ(m->DoPlayOneCard(card0, seat), 1) << "trick " << t;
    m->EndStich();
  }
  ASSERT_TRUE(sink.boxes.empty()) << sink.boxes[0].text;
  EXPECT_EQ(hints, 10);
  // A hint the human did not follow is taken back at the next decision
  // (none may follow the last trick).
  EXPECT_GT(otherCards, 0);
  EXPECT_GE(static_cast<int>(link->takenBack), otherCards - 1);
  EXPECT_LE(static_cast<int>(link->takenBack), otherCards);
  EXPECT_EQ(link->outOfStep, 0u);
  EXPECT_EQ(link->winnerDiffers, 0u);
  EXPECT_EQ(m->augenTaken[0] + m->augenTaken[1] + m->augenTaken[2] + 0, 120);
}

TEST_F(BridgeTable, ATrialTrickOfAllSeatsIsUndoneCompletely) {
  // Before every trick all three seats play it on trial through the object
  // player (as the expected-value statistics do), the module is put back,
  // and then the trick is played for real.
  static const SkatKarten kDeal[32] = {29, 21, 13, 5,  32, 28, 31, 30, 27, 16,
                                       26, 25, 24, 20, 23, 22, 19, 18, 17, 12,
                                       15, 14, 11, 10, 9,  8,  4,  7,  6,  3,
                                       1,  2};
  m->SetSpielart(24, 1);
  m->SetSpielart(26, 2);
  m->NewSpiel(false);
  std::memcpy(m->savedDeal, kDeal, 32);
  m->NewSpiel(true);
  m->bidValue = 18;
  m->InitAfterReizen(0, false);
  ASSERT_TRUE(m->InitSpielart(1, 2, static_cast<int16_t>(kSpPik)));
  SkatKarten played[10][3] = {};
  int16_t winners[10] = {};
  int tricks = 0;
  for (int t = 0; t < 10 && !m->FinishGame(); ++t) {
    // The trial.
    PlaySkatType work = *m->work;
    SkatKarten deck[32], trick[3];
    std::memcpy(deck, m->deck, 32);
    std::memcpy(trick, m->trick, 3);
    int16_t trickLeader = m->trickLeader;
    uint8_t style0 = m->seatStyle[0];
    m->BeginStichOhnePlay(true);
    m->seatIsComputer[0] = 1;
    m->seatStyle[0] = 24;
    for (int k = 0; k < 3; ++k) {
      unsigned char claim = 0;
      m->PlayOneSimuCard(static_cast<int16_t>((m->work->leader + k) % 3), claim);
    }
    *m->work = work;
    std::memcpy(m->deck, deck, 32);
    std::memcpy(m->trick, trick, 3);
    m->trickLeader = trickLeader;
    m->seatIsComputer[0] = 0;
    m->seatStyle[0] = style0;
    // The real trick; the human plays the first legal card.
    unsigned char card = 0;
    int16_t seat = -1;
    m->BeginStich(card, seat);
    SkatKarten mine = 0;
    for (int i = 0; i < 10 && mine == 0; ++i)
      if (m->deck[i] != 0 && m->IsLegalCard(0, m->deck[i])) mine = m->deck[i];
    ASSERT_EQ(m->DoPlayOneCard(mine, seat), 1) << "trick " << t;
    m->EndStich();
    for (int s = 0; s < 3; ++s) played[t][s] = static_cast<SkatKarten>(m->lastTrick[s]);
    winners[t] = m->lastTrickWinner;
    ++tricks;
  }
  ASSERT_TRUE(sink.boxes.empty()) << sink.boxes[0].text;
  EXPECT_EQ(link->outOfStep, 0u);
  EXPECT_EQ(link->winnerDiffers, 0u);
  EXPECT_GT(link->takenBack, 0u);
  ASSERT_GE(link->ClosedTricks(), tricks - 1);
  for (int16_t t = 0; t < link->ClosedTricks(); ++t) {
    uint8_t bySeat[3];
    int16_t winner = -1;
    link->ClosedTrick(t, bySeat, &winner);
    for (int s = 0; s < 3; ++s) EXPECT_EQ(bySeat[s], played[t][s]) << "trick " << t << " seat " << s;
    EXPECT_EQ(winner, winners[t]) << "trick " << t;
  }
}

TEST_F(BridgeTable, ExpectedValueTrialLeavesTheGameAsItWas) {
  static const SkatKarten kDeal[32] = {29, 21, 13, 5,  32, 28, 31, 30, 27, 16,
                                       26, 25, 24, 20, 23, 22, 19, 18, 17, 12,
                                       15, 14, 11, 10, 9,  8,  4,  7,  6,  3,
                                       1,  2};
  m->withStatistics = 1;
  pref->keepStatistics = 1;
  pref->hintStyle = 21;
  m->SetSpielart(25, 1);
  m->SetSpielart(29, 2);
  m->NewSpiel(false);
  std::memcpy(m->savedDeal, kDeal, 32);
  m->NewSpiel(true);
  m->bidValue = 18;
  m->InitAfterReizen(0, false);
  ASSERT_TRUE(m->InitSpielart(1, 2, static_cast<int16_t>(kSpKreuz)));
  int32_t expected = 0;
  for (int t = 0; t < 10 && !m->FinishGame(); ++t) {
    m->BeginStichOhnePlay(true);
    PlaySkatType work = *m->work;
    SkatKarten deck[32];
    std::memcpy(deck, m->deck, 32);
    int32_t before = pref->statExpTricksDeclarer + pref->statExpTricksDefender +
                     pref->statExpTricksPartner;
    CalcErwValue(m);
    int32_t after = pref->statExpTricksDeclarer + pref->statExpTricksDefender +
                    pref->statExpTricksPartner;
    EXPECT_LE(after - before, 1);
    expected += after - before;
    EXPECT_EQ(std::memcmp(&work, m->work, sizeof work), 0) << "trick " << t;
    EXPECT_EQ(std::memcmp(deck, m->deck, 32), 0) << "trick " << t;
    EXPECT_EQ(m->trick[0] | m->trick[1] | m->trick[2], 0);
    EXPECT_EQ(m->seatIsComputer[0], 0);
    EXPECT_EQ(gNoDebugMsg, 0);
    unsigned char card = 0;
    int16_t seat = -1;
    m->BeginStich(card, seat);
    SkatKarten mine = 0;
    for (int i = 0; i < 10 && mine == 0; ++i)
      if (m->deck[i] != 0 && m->IsLegalCard(0, m->deck[i])) mine = m->deck[i];
    ASSERT_EQ(m->DoPlayOneCard(mine, seat), 1) << "trick " << t;
    m->EndStich();
  }
  ASSERT_TRUE(sink.boxes.empty()) << sink.boxes[0].text;
  // Seat 0 declares with all four Buben: it takes some tricks on trial too.
  EXPECT_GT(pref->statExpTricksDeclarer, 0);
  EXPECT_EQ(pref->statExpTricksDefender + pref->statExpTricksPartner, 0);
  EXPECT_EQ(link->outOfStep, 0u);
  EXPECT_EQ(link->winnerDiffers, 0u);
  EXPECT_EQ(m->augenTaken[0] + m->augenTaken[1] + m->augenTaken[2], 120);
}

TEST_F(BridgeTable, ProfessionalBidValuesTheObjectPlayersChoice) {
  static const SkatKarten kDeal[32] = {29, 21, 13, 5,  32, 28, 31, 30, 27, 16,
                                       26, 25, 24, 20, 23, 22, 19, 18, 17, 12,
                                       15, 14, 11, 10, 9,  8,  4,  7,  6,  3,
                                       1,  2};
  m->NewSpiel(false);
  std::memcpy(m->savedDeal, kDeal, 32);
  m->NewSpiel(true);
  PlaySkatType* w = m->work;
  for (int16_t s = 0; s < 3; ++s) {
    // As the bidding prepares a seat.
    w->espPlace = w->seatPlace[s];
    w->espPlace.risk = 2;
    w->firstSlot = 2;
    w->argCount = 1;
    CAssUMDONU(w);
    w->gameClass = kClassGrand;
    ProfiMakeRZWandSpielart(w, m, true, 29, s);
    uint8_t g = w->espPlace.gameByte;
    int16_t bid = m->ExpandRZW(w->espPlace.reizwert);
    // At most one trump game; the Null check may add Null, with its flag.
    int kinds = ((g & kGbSuit) != 0) + ((g & kGbGrand) != 0);
    EXPECT_LE(kinds, 1) << "seat " << s << " byte " << int(g);
    if (g & kGbNull) {
      EXPECT_TRUE(g & kGbNullFlag) << "seat " << s;
    }
    if (g & kGbSuit) {
      EXPECT_LE(w->espPlace.trumpSuit, 3) << "seat " << s;
    }
    if (s == 0) {
      // All four Buben, six Kreuz and two more Asse: a game worth bidding.
      EXPECT_TRUE(g & (kGbSuit | kGbGrand)) << int(g);
      EXPECT_GE(bid, 24);
    }
  }
  EXPECT_TRUE(sink.boxes.empty());
}

}  // namespace
