// The bridge: with the object player's styles selected, the module plays
// whole games from a fixed random start through the object player, and the object player's
// view of every finished trick is the module's record.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/DialogItems.h"
#include "platform/MACDEFPC.h"
#include "platform/MessageSink.h"
#include "skat/base/SkatDisplayPref.h"
#include "skat/module/OopBridge.h"
#include "skat/module/SimuDriver.h"
#include "tests/skatoop/DeckText.h"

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
  // A fixed deal: seat 0 holds all four Buben and the Kreuz suit.
  static constexpr SkatKarten kDeal[32] = {29, 21, 13, 5,  32, 28, 31, 30, 27, 16,   // seat 0
                                           26, 25, 24, 20, 23, 22, 19, 18, 17, 12,   // seat 1
                                           15, 14, 11, 10, 9,  8,  4,  7,  6,  3,    // seat 2
                                           1,  2};
  // Deals kDeal again (a replay keeps the dealer).
  void DealFixed() {
    m->NewSpiel(false);
    std::memcpy(m->savedDeal, kDeal, 32);
    m->NewSpiel(true);
  }
  // Seat 0 won the bidding at 18 and declares `game`, pushing the skat as it lies.
  bool HumanDeclares(SpielArtAll game) {
    m->bidValue = 18;
    m->InitAfterReizen(0, false);
    return m->InitSpielart(1, 2, static_cast<int16_t>(game));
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
  // The professional bid leaves few deals to be passed by everybody.
  EXPECT_GT(ramschGames, 3);
  EXPECT_EQ(link->outOfStep, 0u);
  EXPECT_EQ(link->takenBack, 0u);
  EXPECT_EQ(link->winnerDiffers, 0u);
  EXPECT_EQ(m->fallbackMoves, 0u);
}

TEST_F(BridgeTable, HintsAreTakenBackAndTheHumansCardsReachTheObjectPlayer) {
  // Seat 0 (the human) declares Kreuz after pushing the skat as it lies;
  // seats 1 and 2 play with object styles; the human always plays the hint
  // of an object style.
  m->SetSpielart(24, 1);
  m->SetSpielart(26, 2);
  pref->hintStyle = 21;  // the object player's style 24 for hints
  DealFixed();
  ASSERT_TRUE(HumanDeclares(kSpKreuz));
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
  // Every hint is taken back at the next decision, also when the human
  // played the hinted card: it reaches the object player as the human's card
  // (none may follow the last trick).
  EXPECT_GT(otherCards, 0);
  EXPECT_GE(static_cast<int>(link->takenBack), hints - 1);
  EXPECT_LE(static_cast<int>(link->takenBack), hints);
  EXPECT_EQ(link->outOfStep, 0u);
  EXPECT_EQ(link->winnerDiffers, 0u);
  EXPECT_EQ(m->augenTaken[0] + m->augenTaken[1] + m->augenTaken[2] + 0, 120);
}

TEST_F(BridgeTable, ATrialTrickOfAllSeatsIsUndoneCompletely) {
  // Before every trick all three seats play it on trial through the object
  // player (as the expected-value statistics do), the module is put back,
  // and then the trick is played for real.
  m->SetSpielart(24, 1);
  m->SetSpielart(26, 2);
  DealFixed();
  ASSERT_TRUE(HumanDeclares(kSpPik));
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
  m->withStatistics = 1;
  pref->keepStatistics = 1;
  pref->hintStyle = 21;
  m->SetSpielart(25, 1);
  m->SetSpielart(29, 2);
  DealFixed();
  ASSERT_TRUE(HumanDeclares(kSpKreuz));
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

// --- the expected statistics and the Shift hint ---------------------------------

struct StatTotals {
  int32_t v[12];
  explicit StatTotals(const SkatDisplayPref* p)
      : v{p->statTricksDeclarer,    p->statTricksDefender,    p->statTricksPartner,
          p->statAugenDeclarer,     p->statAugenDefender,     p->statAugenPartner,
          p->statExpTricksDeclarer, p->statExpTricksDefender, p->statExpTricksPartner,
          p->statExpAugenDeclarer,  p->statExpAugenDefender,  p->statExpAugenPartner} {}
};

// Plays the running game to its end; seat 0 plays the card hint of its style.
// Answers the number of tricks played.
int PlayOutWithHints(PlayModul* m, const SkatDisplayPref* pref, int (*check)(const StatTotals&, const StatTotals&)) {
  int tricks = 0;
  for (int t = 0; t < 10 && !m->FinishGame(); ++t) {
    StatTotals before(pref);
    unsigned char card = 0, claim = 0;
    int16_t seat = -1;
    m->BeginStich(card, seat);
    int16_t hint = m->VorschlagCard(claim);
    if (hint <= 0 || m->DoPlayOneCard(hint, seat) != 1) return -1;
    m->EndStich();
    ++tricks;
    if (check && check(before, StatTotals(pref)) != 0) return -2 - t;
  }
  return tricks;
}

TEST_F(BridgeTable, ExpectedStatisticsAreWhatTheComputerWouldTakeWithTheHumansCards) {
  m->withStatistics = 1;
  pref->keepStatistics = 1;
  pref->hintStyle = 22;  // style 25: the object player, also for the hints
  m->ChgPreference(pref);
  m->SetSpielart(24, 1);
  m->SetSpielart(26, 2);
  // A human who plays every hint takes what the computer would take with
  // the same cards: each trick's expected counts equal the counted ones.
  auto same = [](const StatTotals& a, const StatTotals& b) {
    for (int k = 0; k < 6; ++k)
      if (b.v[k] - a.v[k] != b.v[6 + k] - a.v[6 + k]) return 1;
    return 0;
  };
  struct Row {
    const char* hand;  // seat 1's
    const char* skat;
    bool augen;        // Augen are counted (not in Null)
  } rows[] = {
      {"KrB PiB KrA Kr10 KrK Kr9 Kr8 HeA Ka9 KaD", "Ka7 Ka8", true},
      {"Ka7 Ka8 He7 He8 He9 Pi7 Pi8 Pi9 Kr7 Kr8", "KaK KaA", false},
  };
  for (const Row& r : rows) {
    uint8_t deal[32];
    ASSERT_TRUE(DealAround(r.hand, 1, r.skat, deal));
    m->NewSpiel(false);
    std::memcpy(m->savedDeal, deal, 32);
    m->dealer = 0;
    m->NewSpiel(true);
    m->bidValue = m->maxBid[1];
    m->InitAfterReizen(1, false);
    ASSERT_TRUE(m->InitSpielart(0, 0, 0)) << r.hand;
    StatTotals start(pref);
    ASSERT_EQ(PlayOutWithHints(m, pref, same), 10) << r.hand;
    StatTotals end(pref);
    // Seat 0 defends: its tricks and its partner's, never the declarer's.
    EXPECT_EQ(end.v[6], start.v[6]) << r.hand;
    EXPECT_GT(end.v[7] + end.v[8], start.v[7] + start.v[8]) << r.hand;
    EXPECT_EQ(end.v[10] + end.v[11] > start.v[10] + start.v[11], r.augen) << r.hand;
  }
  ASSERT_TRUE(sink.boxes.empty()) << sink.boxes[0].text;
  // Without statistics nothing is counted.
  pref->keepStatistics = 0;
  StatTotals off(pref);
  m->NewSpiel(true);
  m->bidValue = m->maxBid[1];
  m->InitAfterReizen(1, false);
  ASSERT_TRUE(m->InitSpielart(0, 0, 0));
  ASSERT_GT(PlayOutWithHints(m, pref, nullptr), 0);
  EXPECT_EQ(std::memcmp(off.v, StatTotals(pref).v, sizeof off.v), 0);
  EXPECT_EQ(link->outOfStep, 0u);
  EXPECT_EQ(link->winnerDiffers, 0u);
}

TEST_F(BridgeTable, TheShiftHintRepeatsTheLastPlayingOfTheDeal) {
  struct ShiftUp {
    ~ShiftUp() { gShiftKeyDown = 0; }
  } shiftUp;
  m->SetSpielart(24, 1);
  m->SetSpielart(26, 2);
  // The first playing: seat 0 plays its first legal card every trick.
  DealFixed();
  ASSERT_TRUE(HumanDeclares(kSpKreuz));
  SkatKarten first[10] = {};
  for (int t = 0; t < 10; ++t) {
    unsigned char card = 0, claim = 0;
    int16_t seat = -1;
    m->BeginStich(card, seat);
    gShiftKeyDown = 1;
    // Nothing of this deal has been played before.
    int16_t shifted = m->VorschlagCard(claim);
    gShiftKeyDown = 0;
    EXPECT_EQ(shifted, m->VorschlagCard(claim)) << "trick " << t;
    for (int i = 0; i < 10 && first[t] == 0; ++i)
      if (m->deck[i] != 0 && m->IsLegalCard(0, m->deck[i])) first[t] = m->deck[i];
    ASSERT_EQ(m->DoPlayOneCard(first[t], seat), 1);
    m->EndStich();
  }
  // Played again: with Shift the hint is the card of the first playing, as
  // long as it may be played; in trick 4 seat 0 plays another card.
  m->NewSpiel(true);
  ASSERT_TRUE(HumanDeclares(kSpKreuz));
  int repeated = 0;
  for (int t = 0; t < 10 && !m->FinishGame(); ++t) {
    unsigned char card = 0, claim = 0;
    int16_t seat = -1;
    m->BeginStich(card, seat);
    gShiftKeyDown = 0;
    int16_t plain = m->VorschlagCard(claim);
    gShiftKeyDown = 1;
    int16_t shifted = m->VorschlagCard(claim);
    gShiftKeyDown = 0;
    if (m->IsLegalCard(0, first[t])) {
      EXPECT_EQ(shifted, first[t]) << "trick " << t;
      ++repeated;
    } else {
      EXPECT_EQ(shifted, plain) << "trick " << t;
    }
    SkatKarten mine = first[t];
    if (t == 3 || !m->IsLegalCard(0, mine)) {
      mine = 0;
      for (int i = 9; i >= 0 && mine == 0; --i)
        if (m->deck[i] != 0 && m->deck[i] != first[t] && m->IsLegalCard(0, m->deck[i])) mine = m->deck[i];
      if (mine == 0) mine = first[t];
    }
    ASSERT_EQ(m->DoPlayOneCard(mine, seat), 1) << "trick " << t;
    m->EndStich();
  }
  EXPECT_GE(repeated, 4);  // the first four tricks at least
  // A new deal forgets the last one.
  m->NewSpiel(false);
  m->bidValue = 18;
  m->InitAfterReizen(0, false);
  ASSERT_TRUE(m->InitSpielart(m->deck[30], m->deck[31], static_cast<int16_t>(kSpGrand)));
  unsigned char card = 0, claim = 0;
  int16_t seat = -1;
  m->BeginStich(card, seat);
  int16_t plain = m->VorschlagCard(claim);
  gShiftKeyDown = 1;
  EXPECT_EQ(m->VorschlagCard(claim), plain);
  gShiftKeyDown = 0;
  EXPECT_TRUE(sink.boxes.empty());
}

// --- the professional bid and push -------------------------------------------

struct ProfiTable : BridgeTable {
  // Deals `hand` to `seat` and `skat` to the skat, the other cards around
  // them; `dealer` deals; the seat plays `style`.
  void DealTo(int16_t seat, const char* hand, const char* skat, int16_t style, int16_t dealer = 2) {
    uint8_t deal[32];
    ASSERT_TRUE(DealAround(hand, seat, skat, deal)) << hand;
    m->SetSpielart(style, seat);
    m->NewSpiel(false);
    std::memcpy(m->savedDeal, deal, 32);
    m->dealer = dealer;
    m->NewSpiel(true);
  }
  // The computer seat has won the bidding at `bid` and declares.
  bool Declares(int16_t seat, int16_t bid) {
    m->bidValue = bid;
    m->InitAfterReizen(seat, false);
    return m->InitSpielart(0, 0, 0);
  }
  // The computer declarer takes the skat and pushes, as the declaration
  // begins, without the declaration itself.
  void Pushes(int16_t seat, int16_t bid) {
    m->bidValue = bid;
    m->InitAfterReizen(seat, false);
    m->work->augen[0] = 0;
    m->work->espPlace = m->work->seatPlace[seat];
    m->KartenDruecken(seat, 0, 0);
  }
  bool HoldsAfterDeal(int16_t seat, uint8_t card) const {
    for (int i = 0; i < 10; ++i)
      if (m->savedDeal[10 * seat + i] == card) return true;
    return false;
  }
};

TEST_F(ProfiTable, ProfessionalBidOfHandMadeHands) {
  // Seat 1 is Mittelhand (seat 2 deals).
  struct Row {
    const char* hand;
    const char* skat;
    int16_t style;
    uint8_t gameByte;
    uint8_t trumpSuit;  // suit games only
    uint8_t variant;    // Null games only
    int16_t maxBid;
  } rows[] = {
      // Seven Kreuz trumps with the two black Buben: Kreuz mit 2, 3 x 12.
      {"KrB PiB KrA Kr10 KrK Kr9 Kr8 HeA Ka9 KaD", "Ka7 Ka8", 14, kGbSuit, kKreuz, 0, 36},
      {"KrB PiB KrA Kr10 KrK Kr9 Kr8 HeA Ka9 KaD", "Ka7 Ka8", 25, kGbSuit, kKreuz, 0, 36},
      // All four Buben and three small Kreuz: Kreuz mit 4, 5 x 12.
      {"KrB PiB HeB KaB Ka9 He8 Pi9 Kr7 Kr8 He7", "KaK KaA", 30, kGbSuit, kKreuz, 0, 60},
      // Pik without the Kreuz Bube: ohne 1, 2 x 11.
      {"PiB HeB Kr9 Kr10 He8 PiA Pi10 PiK KaA Ka10", "Ka7 Ka8", 25, kGbSuit, kPik, 0, 22},
      // Three Asse with their Zehnen beside the black Buben: Grand mit 2, 3 x 24.
      {"KrB PiB HeA He10 He9 PiA Pi10 Pi9 KaA Kr9", "Ka7 Ka8", 25, kGbGrand, 5, 0, 72},
      // Only sevens, eights and nines: Null Ouvert Hand.
      {"Ka7 Ka8 He7 He8 He9 Pi7 Pi8 Pi9 Kr7 Kr8", "KaK KaA", 25, kGbNullGame, 5, 3, 59},
      // Two risky suits: a plain Null.
      {"Ka7 Ka8 Ka9 He7 He8 HeD Pi7 Pi9 Kr7 KrK", "KaK KaA", 30, kGbNullGame, 5, 0, 23},
      // Three Asse but no trump suit: unsure, Karo, the bid held at 18.
      {"KrB PiB HeA He10 PiA Pi9 KaA Ka9 Kr10 Kr9", "Ka7 Ka8", 25, kGbSuit, kKaro, 0, 18},
      // Nothing: the seat passes.
      {"Ka9 KaD HeD HeK Pi8 PiK Kr9 KrD He9 Pi10", "Ka7 Ka8", 25, 0, 5, 0, 17},
  };
  // Whole games played through the object player first: what it learnt of
  // them must not colour the valuation of a new deal.
  {
    SetRandomSeed(4711);
    SkatSimuDriver driver(m);
    driver.SetStyles(25, 25, 25);
    SimuGameRecord rec;
    int followed = 0;
    for (int g = 0; g < 6; ++g) {
      driver.PlayGame(rec);
      if (rec.trickCount == 10 && !(rec.word & kSpNullMask)) ++followed;
    }
    ASSERT_GT(followed, 0);
    m->SetSimuState(false, true, true);
  }
  for (const Row& r : rows) {
    DealTo(1, r.hand, r.skat, r.style);
    const PlayerPlace& p = m->work->seatPlace[1];
    EXPECT_EQ(p.gameByte, r.gameByte) << r.hand << " style " << r.style;
    EXPECT_EQ(m->maxBid[1], r.maxBid) << r.hand << " style " << r.style;
    if (r.gameByte == kGbSuit) {
      EXPECT_EQ(p.trumpSuit, r.trumpSuit) << r.hand;
    }
    if (r.gameByte == kGbNullGame) {
      EXPECT_EQ(p.nullVariant, r.variant) << r.hand;
    }
    // The bidding leaves the hand as dealt (ten cards, no skat).
    EXPECT_EQ(p.slots[0] | p.slots[1], 0) << r.hand;
  }
  // Below style 14 the rule-based player bids: it takes this hand as Grand.
  DealTo(1, rows[0].hand, rows[0].skat, 13);
  EXPECT_NE(m->work->seatPlace[1].gameByte, kGbSuit);
  EXPECT_TRUE(sink.boxes.empty());
}

TEST_F(ProfiTable, AHandChoiceKeepsTheSkat) {
  struct Row {
    const char* hand;
    const char* skat;
    uint16_t handBit;
  } rows[] = {
      {"Ka7 Ka8 He7 He8 He9 Pi7 Pi8 Pi9 Kr7 Kr8", "KaK KaA", kSpNullOuvertHand},
      // Grand Ouvert Hand with Schneider and Schwarz announced.
      {"KrB PiB HeB KrA Kr10 KrK PiA Pi10 HeA KaA", "Ka7 Ka8", kSpHand},
  };
  for (const Row& r : rows) {
    DealTo(1, r.hand, r.skat, 25);
    ASSERT_TRUE(Declares(1, m->maxBid[1])) << r.hand;
    EXPECT_TRUE(m->IsHandSpiel()) << r.hand;
    EXPECT_TRUE(m->spielart & r.handBit) << r.hand << " " << m->spielart;
    EXPECT_EQ(m->deck[30], m->savedDeal[30]) << r.hand;
    EXPECT_EQ(m->deck[31], m->savedDeal[31]) << r.hand;
    for (int i = 0; i < 10; ++i) EXPECT_TRUE(HoldsAfterDeal(1, m->deck[10 + i])) << r.hand;
  }
  EXPECT_TRUE(sink.boxes.empty());
}

TEST_F(ProfiTable, ADeclarerShortOfTheBidLooksFurtherOrGivesUp) {
  struct Row {
    const char* hand;
    const char* skat;
    int16_t dealer;
    int16_t maxBid;  // what the seat bid for
    int16_t bid;     // what it has won at
    uint16_t game;   // the declared game; 0: given up as overbid
  } rows[] = {
      // A first maximum bid of 18: 24 is reached with the game the object
      // player finds for the twelve cards; at 30 the declarer gives up.
      {"PiA Kr10 PiB HeB Ka8 Ka10 Ka9 He10 Pi9 HeD", "KaB He9", 2, 18, 24, kSpKreuz},
      {"PiA Kr10 PiB HeB Ka8 Ka10 Ka9 He10 Pi9 HeD", "KaB He9", 2, 18, 30, 0},
      // A Null bid above the twelve cards' worth: plain Null up to 23, Null
      // Ouvert up to 46 (risk 2).
      {"He8 Ka10 He9 Ka7 KaK He7 Ka8 KrA Pi8 HeD", "PiD KrD", 2, 23, 23, kSpNull},
      {"He8 Ka10 He9 Ka7 KaK He7 Ka8 KrA Pi8 HeD", "PiD KrD", 2, 23, 35, kSpNullOuvert},
      // Only a bolder risk level finds a game worth 28: Grand.
      {"HeA Kr10 Pi9 Pi7 PiA Pi8 He10 PiB Ka10 HeB", "KrA Ka9", 0, 22, 28, kSpGrand},
      // No valuation reaches the bid; the game bid for (Pik mit 5) does.
      {"Kr8 KaB KrB PiA Ka10 PiD PiB HeA HeB Ka8", "He9 Ka7", 0, 66, 66, kSpPik},
      // Nothing reaches 39, though the seat bid up to 27: given up.
      {"Ka9 KaD Ka10 Ka8 KaA Kr9 KrA He8 KaB KrK", "He7 PiK", 2, 27, 39, 0},
  };
  for (const Row& r : rows) {
    DealTo(1, r.hand, r.skat, 25, r.dealer);
    ASSERT_EQ(m->maxBid[1], r.maxBid) << r.hand;
    bool played = Declares(1, r.bid);
    EXPECT_EQ(played, r.game != 0) << r.hand << " bid " << r.bid;
    EXPECT_EQ(m->spielart, r.game) << r.hand << " bid " << r.bid;
    EXPECT_FALSE(m->IsHandSpiel()) << r.hand;
    if (r.game == 0) {
      EXPECT_TRUE(m->IsUeberreizt()) << r.hand;
      EXPECT_EQ(m->work->gameClass, 255) << r.hand;
    }
    // The seat's risk is its own again.
    EXPECT_EQ(m->work->seatPlace[1].risk, m->seatRisk[1]) << r.hand;
  }
  EXPECT_TRUE(sink.boxes.empty());
}

TEST_F(ProfiTable, ThePushFitsTheGame) {
  struct Row {
    const char* hand;
    const char* skat;
    int16_t bid;
    uint8_t gameClass;
  } rows[] = {
      {"KrB PiB KrA Kr10 KrK Kr9 Kr8 HeA Ka9 KaD", "Ka7 Ka8", 36, kClassSuit},
      {"KrB PiB HeA He10 He9 PiA Pi10 Pi9 KaA Kr9", "Ka7 Ka8", 72, kClassGrand},
      {"He8 Ka10 He9 Ka7 KaK He7 Ka8 KrA Pi8 HeD", "PiD KrD", 23, kClassNull},
  };
  for (const Row& r : rows) {
    DealTo(1, r.hand, r.skat, 25);
    Pushes(1, r.bid);
    const PlaySkatType* w = m->work;
    const PlayerPlace& e = w->espPlace;
    ASSERT_EQ(w->gameClass, r.gameClass) << r.hand;
    EXPECT_EQ(w->skatState, 0) << r.hand;
    bool isNull = r.gameClass == kClassNull;
    auto deckOf = [&](uint8_t c) { return isNull ? c : ToolGetNullCode(c); };
    // Twelve distinct cards: ten in the hand, two in the skat slots.
    bool seen[33] = {};
    int fromTwelve = 0;
    for (int i = 0; i < 12; ++i) {
      uint8_t c = deckOf(e.slots[i]);
      ASSERT_TRUE(c >= 1 && c <= 32 && !seen[c]) << r.hand;
      seen[c] = true;
      if (HoldsAfterDeal(1, c) || c == m->deck[30] || c == m->deck[31]) ++fromTwelve;
    }
    EXPECT_EQ(fromTwelve, 12) << r.hand;
    // The pushed cards are gone: the first two trick slots, their Augen the
    // declarer's.
    int augen = 0;
    for (int k = 0; k < 2; ++k) {
      uint8_t pushed = deckOf(e.slots[k]);
      EXPECT_EQ(w->trickCards[k], ToolGetGrandCode(pushed)) << r.hand;
      augen += CardAugen(pushed);
      bool bube = (pushed & 7) == 5;
      if (r.gameClass == kClassSuit) {
        EXPECT_FALSE(bube || CardSuit(pushed) == e.trumpSuit) << r.hand << " pushed a trump";
      }
      if (r.gameClass == kClassGrand) {
        EXPECT_FALSE(bube) << r.hand << " pushed a Bube";
      }
    }
    EXPECT_EQ(w->augen[0], augen) << r.hand;
    // The declaration takes exactly that push.
    uint8_t pushed[2] = {deckOf(e.slots[0]), deckOf(e.slots[1])};
    ASSERT_TRUE(Declares(1, r.bid)) << r.hand;
    EXPECT_EQ(m->deck[30], pushed[0]) << r.hand;
    EXPECT_EQ(m->deck[31], pushed[1]) << r.hand;
  }
  EXPECT_TRUE(sink.boxes.empty());
}

TEST_F(ProfiTable, ThePushHintOfAProfessionalStyleIsTheComputersPush) {
  const char* hand = "KrB PiB KrA Kr10 KrK Kr9 Kr8 HeA Ka9 KaD";
  pref->hintStyle = 22;  // style 25 for seat 0
  m->ChgPreference(pref);
  ASSERT_EQ(m->seatStyle[0], 25);
  DealTo(0, hand, "Ka7 Ka8", 25, 0);  // seat 0 deals: it bids for Kreuz, not Hand
  ASSERT_EQ(m->work->seatPlace[0].gameByte, kGbSuit);
  m->bidValue = 36;
  m->InitAfterReizen(0, false);
  int16_t c1 = 0, c2 = 0, word = -1;
  PlaySkatType before = *m->work;
  m->VorschlagKaDrue(&c1, &c2, &word);
  EXPECT_EQ(std::memcmp(&before, m->work, sizeof before), 0);
  // The same cards played by a computer seat with that style.
  m->SetSimuState(true, true, true);
  ASSERT_TRUE(Declares(0, 36));
  EXPECT_EQ(word, static_cast<int16_t>(m->spielart));
  EXPECT_TRUE((c1 == m->deck[30] && c2 == m->deck[31]) || (c1 == m->deck[31] && c2 == m->deck[30]))
      << c1 << " " << c2;
  EXPECT_TRUE(sink.boxes.empty());
}

}  // namespace

namespace {

// The push hint's game for seat 0 after it took the skat at `bid`.
int16_t PushHintGame(ProfiTable& t, const char* hand, const char* skat, int16_t bid) {
  t.DealTo(0, hand, skat, t.m->seatStyle[0], 0);
  t.m->bidValue = bid;
  t.m->InitAfterReizen(0, false);
  int16_t c1 = 0, c2 = 0, word = -1;
  t.m->VorschlagKaDrue(&c1, &c2, &word);
  return word;
}

}  // namespace

TEST_F(ProfiTable, ThePushHintPrefersASafeNullOuvertToAWeakPikGame) {
  // Two Buben and three low Pik: a Pik hand of five trumps. When all twelve
  // cards are safe for Null but one suit (at most two risky suits with the
  // skat in hand), the Null valuation that follows the suit choice makes it
  // Null ouvert (46), which beats the Pik game; with high Pik cards the suit
  // fails the Null check and the hint stays with a trump game.
  struct Row {
    const char* hand;
    const char* skat;
    bool nullOuvert;
  } rows[] = {
      {"KrB PiB Pi7 Pi8 Pi9 He7 He8 He9 Ka7 Ka8", "Kr7 Ka9", true},
      {"KrB PiB Pi7 Pi8 Pi9 He7 He8 HeA Ka7 Ka8", "Kr7 Ka9", true},
      {"KrB PiB PiA Pi10 PiK He7 He8 He9 Ka7 Ka8", "Kr7 Ka9", false},
  };
  for (int16_t hintStyle : {int16_t(22), pref->hintStyle}) {  // the object player, and the default
    pref->hintStyle = hintStyle;
    m->ChgPreference(pref);
    for (const Row& r : rows) {
      int16_t word = PushHintGame(*this, r.hand, r.skat, 18);
      if (r.nullOuvert) {
        EXPECT_EQ(word, static_cast<int16_t>(kSpNullOuvert)) << r.hand << " style " << m->seatStyle[0];
      } else {
        EXPECT_TRUE(word > 0 && (word & (kSpNull | kSpNullOuvert | kSpNullHand | kSpNullOuvertHand)) == 0)
            << r.hand << " word " << word;
      }
    }
  }
  EXPECT_TRUE(sink.boxes.empty());
}

TEST_F(BridgeTable, InMiddleHandTheHintGivesATenWhileThePartnerBehindMayTakeTheTrick) {
  // A Grand of seat 2. In the fourth trick the declarer leads the Kreuz
  // Koenig; seat 0, second, holds no Kreuz, and its partner sits behind with
  // the Kreuz Ass still unseen. The defenders' discard while the declarer
  // holds the trick and the partner may still take it gives a full card
  // first (the Herz 10 of Herz 10, Koenig, Dame, 7), although the Kreuz Ass
  // is the declarer's and the 10 is lost.
  pref->hintStyle = 26;
  m->ChgPreference(pref);
  m->SetSpielart(24, 1);
  m->SetSpielart(26, 2);
  // The deal of this start (seat 0, seat 1, seat 2, skat).
  SetRandomSeed(9059);
  m->dealer = 0;
  m->NewSpiel(false);
  const std::vector<uint8_t> deal = DeckCards(
      "Pi8 He10 KrB Ka10 HeK Ka9 Ka7 He7 KrD HeD  He9 Kr7 Kr9 HeA Pi7 Pi10 KaD PiK KaB PiD "
      "KrA Ka8 He8 Pi9 KrK PiA PiB Kr8 Kr10 KaA  KaK HeB");
  ASSERT_EQ(deal.size(), 32u);
  ASSERT_EQ(std::memcmp(m->deck, deal.data(), 32), 0);
  ASSERT_GE(m->maxBid[2], m->maxBid[1]);
  m->bidValue = m->maxBid[2];
  m->InitAfterReizen(2, false);
  ASSERT_TRUE(m->InitSpielart(0, 0, 0));
  ASSERT_EQ(m->spielart, kSpGrand);
  const uint8_t krK = DeckCards("KrK")[0], he10 = DeckCards("He10")[0];
  for (int t = 1; t <= 4; ++t) {
    unsigned char card = 0, claim = 0;
    int16_t seat = -1;
    m->BeginStich(card, seat);
    int16_t hint = m->VorschlagCard(claim);
    if (t == 4) {
      EXPECT_EQ(m->trick[2], krK);
      EXPECT_EQ(m->trick[1], 0);
      EXPECT_EQ(hint, he10);
      EXPECT_TRUE(m->HoldsCard(0, static_cast<SkatKarten>(DeckCards("He7")[0])));
    }
    ASSERT_EQ(m->DoPlayOneCard(hint, seat), 1) << "trick " << t;
    m->EndStich();
  }
  EXPECT_EQ(m->lastTrickWinner, 2);
  EXPECT_EQ(link->outOfStep, 0u);
}
