// Playing a card: the trick winner, legality, the bookkeeping of a played
// card, the reason log and the human play-time model.
#include <gtest/gtest.h>

#include <cstring>

#include "aicore/DoppelSoloClasses.h"
#include "platform/MessageSink.h"
#include "tests/aicore/CardText.h"
#include "tests/aicore/PlayFixture.h"

namespace {

using play_test::Table;

// ---------------------------------------------------------------------------
// Trick winner

struct WinnerCase {
  const char* trick;  // cards of seats 0..3, seat 0 leads
  int sau;            // seat that announced Sau, -1 none
  int superSau;       // seat that announced Supersau, -1 none
  bool zweiteDulle;   // the second Herz 10 beats the first
  int winner;
};

class TrickWinner : public Table, public ::testing::WithParamInterface<WinnerCase> {};

TEST_P(TrickWinner, WalksTheTrickFromTheLeader) {
  const WinnerCase& c = GetParam();
  PutPref(dop_pref::kZweiteDulle, c.zweiteDulle ? 1 : 0);
  PutPref(dop_pref::kSpecialCard, 3);  // Supersau card: Karo 9
  o->sauPerson = static_cast<int16_t>(c.sau);
  o->superSauPerson = static_cast<int16_t>(c.superSau);
  std::vector<DopKarten> t = ParseCards(c.trick);
  ASSERT_EQ(t.size(), 4u);
  for (int s = 0; s < 4; ++s) o->aktStich[s] = t[s];
  o->ausspieler = 0;
  EXPECT_EQ(o->WhoIsNewPlayer(3), c.winner) << c.trick;
  EXPECT_EQ(o->WhoIsNewPlayer(0), 0);
}

INSTANTIATE_TEST_SUITE_P(
    NormalGame, TrickWinner,
    ::testing::Values(
        WinnerCase{"Pi9 He9 PiA Pi10", -1, -1, false, 2},   // plain: highest of the led suit
        WinnerCase{"PiA PiA Pi10 Pi9", -1, -1, false, 0},   // equal cards: the first wins
        WinnerCase{"PiA Ka9 KaB Pi10", -1, -1, false, 2},   // trump beats, higher trump wins
        WinnerCase{"He10 He10 KrD Pi9", -1, -1, false, 0},  // first Herz 10 wins
        WinnerCase{"He10 He10 KrD Pi9", -1, -1, true, 1},   // second Herz 10 wins
        WinnerCase{"He10 KaA KrD Pi9", 3, -1, false, 1},    // Sau: Karo Ass over Herz 10
        WinnerCase{"KaA KaA He10 Pi9", 3, -1, true, 0},     // the first Sau card stays
        WinnerCase{"KaA Ka9 He10 Pi9", 3, 2, false, 1},     // Supersau over Sau
        WinnerCase{"Ka9 PiD Ka9 He10", 3, 2, false, 2},     // a later Supersau card wins
        WinnerCase{"PiA KaA He10 Pi9", 3, -1, true, 1}));   // Sau after a plain lead

// ---------------------------------------------------------------------------
// Legality of a card

TEST_F(Table, CanHePlayThisCardFollowsTheLedGroup) {
  Deal({"KrD PiA Pi9 HeA KaA", "Pi10 HeK KrB", "HeA Ka9", "KrA"});
  o->ausspieler = 1;
  Put(1, "Pi10");
  struct {
    int seat;
    const char* card;
    bool ok;
  } cases[] = {
      {0, "PiA", true},   // follows Pik
      {0, "KrD", false},  // trump although Pik is held
      {0, "HeA", false},  // another plain suit
      {0, "KrA", false},  // not in the hand
      {2, "Ka9", true},   // void in Pik: trump
      {2, "HeA", true},   // void in Pik: any card
      {3, "KrA", true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(o->CanHePlayThisCard(static_cast<int16_t>(c.seat), static_cast<int16_t>(CardCode(c.card))),
              c.ok)
        << c.seat << " " << c.card;

  // A trump lead must be followed with trump, whatever the suit.
  o->aktStich[1] = 0;
  Put(1, "KrB");
  EXPECT_TRUE(o->CanHePlayThisCard(0, static_cast<int16_t>(CardCode("KaA"))));
  EXPECT_FALSE(o->CanHePlayThisCard(0, static_cast<int16_t>(CardCode("PiA"))));
  EXPECT_TRUE(o->CanHePlayThisCard(1, static_cast<int16_t>(CardCode("HeK"))));  // the leader
}

// ---------------------------------------------------------------------------
// Ausspielen and its bookkeeping

TEST_F(Table, APlayedCardIsRecordedEverywhere) {
  Deal({"KrD KrD PiA HeK", "PiK Pi9 HeA", "Pi10 KaB", "PiA He9"});
  o->ausspieler = 0;
  o->stichNr = 1;
  Play(0, "PiA", 18);
  const DoppelPlayerPlace& p = o->place[0];
  EXPECT_EQ(FormatCards(p.hand, 12), "HeK KrD KrD");
  EXPECT_EQ(p.farbCount[2], 0);
  EXPECT_EQ(p.artCount[0], 0);
  EXPECT_EQ(p.artMask[0], 0);
  EXPECT_EQ(o->aktStich[0], CardCode("PiA"));
  EXPECT_EQ(o->stiche[0].karte[0], CardCode("PiA"));
  EXPECT_EQ(o->playedCount[0][2], 1);
  EXPECT_EQ(o->playedMask[kRangAss], 0x10);  // first copy of Pik
  Play(3, "PiA", 18);
  EXPECT_EQ(o->playedMask[kRangAss], 0x30);  // both copies
  EXPECT_TRUE(o->IsThisCardPlayed(static_cast<int16_t>(CardCode("PiA")), true));

  // A card the seat does not hold is not played.
  EXPECT_FALSE(o->AusspielenCard(1, static_cast<int16_t>(CardCode("KrA")), 9));
}

TEST_F(Table, RecordOnlyModeChangesNothingButTheTrick) {
  Deal({"KrD PiA HeK", "PiK", "Pi10", "He9"});
  o->ausspieler = 0;
  o->SetPlayVirtual();
  Play(0, "PiA", 18);
  EXPECT_EQ(o->aktStich[0], CardCode("PiA"));
  EXPECT_EQ(o->virtuellGrund, 18);
  EXPECT_EQ(FormatCards(o->place[0].hand, 12), "HeK PiA KrD");
  EXPECT_EQ(o->place[0].reasonLog->count, 0);
  o->SetPlayReal(0);
  EXPECT_EQ(o->aktStich[0], 0);
}

TEST_F(Table, ReasonLogKeepsByteLayoutAndStopsAt120) {
  DopReasonLog* log = o->place[1].reasonLog;
  ASSERT_NE(log, nullptr);
  log->entries[0][0] = 0x80;  // bit 7 is kept
  o->InfoWhyDoIt(1, CardCode("KrA"), 18);
  EXPECT_EQ(log->count, 1);
  EXPECT_EQ(log->entries[0][0], 0x80 | (32 << 1));
  EXPECT_EQ(log->entries[0][1], 18);
  EXPECT_EQ(log->moveIndex[0], 0);
  unsigned char raw[kReasonLogSize];
  std::memcpy(raw, log, sizeof raw);
  EXPECT_EQ(raw[0], 1);                 // count, little-endian
  EXPECT_EQ(raw[26], 0x80 | (32 << 1));  // first entry after the 12 move indexes
  EXPECT_EQ(raw[27], 18);
  for (int i = 1; i < 130; ++i) o->InfoWhyDoIt(1, CardCode("He9"), static_cast<int16_t>(i % 60));
  EXPECT_EQ(log->count, 120);
  EXPECT_EQ(log->moveIndex[11], 11);
  EXPECT_EQ(log->entries[119][1], 119 % 60);
}

TEST(PlayCardLog, MissingLogBlockIsSkipped) {
  ScopedRecordingSink sink;
  FailAllocationsAfter(1);
  DopMitPlay8Trumps* o = new DopMitPlay8Trumps();
  o->InitToolbox();
  FailAllocationsAfter(-1);
  ASSERT_EQ(o->logHandle[2], nullptr);
  o->InitForNewGame(0);
  o->InfoWhyDoIt(2, CardCode("KrA"), 5);  // must not write through a null block
  o->InfoWhyDoIt(0, CardCode("KrA"), 5);
  EXPECT_EQ(o->logHandle[0]->count, 1);
  o->Free();
}

TEST_F(Table, HumanCardIsRecordedWithoutSubstitution) {
  // A player whose hooks would swap the card and call Sau.
  struct Greedy : DopMitPlay8Trumps {
    int16_t PlayBetterOtherCard(int16_t, int16_t, int16_t&, int16_t) override { return kKreuzAss; }
    bool CanISaySau(int16_t) override { return true; }
  };
  Greedy* g = new Greedy();
  g->InitToolbox();
  g->SetTypePtr(pref);
  g->InitForNewGame(0);
  SetHand(g->place[0], "KaA PiA");
  g->stichNr = 1;
  g->ausspieler = 0;
  g->aktPerson = 0;
  g->AusspielenCard(0, kKaroAss, kGrundMensch);
  EXPECT_EQ(g->aktStich[0], kKaroAss);
  EXPECT_EQ(g->sauPerson, -1);
  EXPECT_EQ(g->place[0].reasonLog->entries[0][1], kGrundMensch);

  g->ausspieler = 1;
  g->aktStich[0] = 0;
  g->stichNr = 2;
  SetHand(g->place[1], "KaA He9");
  g->aktPerson = 1;
  g->AusspielenCard(1, kKaroAss, 53);
  EXPECT_EQ(g->aktStich[1], kKreuzAss);  // the computer's card was replaced
  g->Free();
}

// ---------------------------------------------------------------------------
// Human play time

class PlayTime : public Table {
 protected:
  void SetUp() override {
    Table::SetUp();
    HIIinitPlayTime(pref);
    Deal({"HeA He9 PiA", "KrD", "Pi9", "KaB"});
    o->ausspieler = 1;
    o->stichNr = 3;
    o->aktStich[1] = static_cast<int16_t>(CardCode("HeK"));  // Herz König led
  }
  int16_t Word(int seat, int i) {
    int16_t v;
    std::memcpy(&v, pref + dop_pref::kPlayTime + seat * 46 + 2 * i, 2);
    return v;
  }
};

TEST_F(PlayTime, RecordsStartEmptyAndLearnChoices) {
  for (int s = 0; s < 4; ++s) {
    EXPECT_EQ(Word(s, 0), 0);
    for (int i = 1; i < 23; ++i) EXPECT_EQ(Word(s, i), -1);
  }
  // Seat 0 still holds Herz: a real choice. Short times are not learned first.
  o->HIIcheckPlayTime(0, 800, 1);
  EXPECT_EQ(Word(0, 22), -1);
  o->HIIcheckPlayTime(0, 2000, 1);
  EXPECT_EQ(Word(0, 12), 2000);
  EXPECT_EQ(Word(0, 22), 2000);  // smallest entry while the history fills
  // A wrong suit is ignored.
  o->HIIcheckPlayTime(0, 2500, 2);
  EXPECT_EQ(Word(0, 13), -1);
}

TEST_F(PlayTime, ChoiceTimesAboveTheCutDoNotDivideByZero) {
  // Every entry at 3500 or more: no entry counts for the average.
  for (int i = 0; i < 12; ++i) o->HIIcheckPlayTime(0, 4000, 1);
  EXPECT_EQ(Word(0, 22), 4000);
}

TEST_F(PlayTime, SkippedSeatLearnsOnlyFromItsNextCard) {
  o->hiiOhnePerson = 0;
  o->HIIcheckPlayTime(0, 2000, 1);
  EXPECT_EQ(Word(0, 12), -1);
  EXPECT_EQ(o->hiiOhnePerson, -1);
  o->HIIcheckPlayTime(0, 2000, 1);
  EXPECT_EQ(Word(0, 12), 2000);
}

TEST_F(PlayTime, FullHistoriesMakeTheModelUsable) {
  // Forced cards (no Herz left) around 500 ms, choices around 2000 ms.
  SetHand(o->place[2], "Pi9");
  o->DoSortForUser(&o->place[2], 12, o->trumpfInfo);
  for (int i = 0; i < 10; ++i) o->HIIcheckPlayTime(2, 500, 1);
  SetHand(o->place[2], "He9 Pi9");
  o->DoSortForUser(&o->place[2], 12, o->trumpfInfo);
  for (int i = 0; i < 10; ++i) o->HIIcheckPlayTime(2, 2000 + 10 * i, 1);
  EXPECT_EQ(Word(2, 0), 1);
  EXPECT_GT(Word(2, 22), Word(2, 11));
  // The reading reaches only a deciding seat of strength 26 or more.
  o->aktPerson = 0;
  o->place[0].staerke = 26;
  o->HIIcheckPlayTime(2, 400, 1);
  EXPECT_EQ(o->HIIHowManyCards(2, 1), 0);
  o->place[0].staerke = 25;
  EXPECT_EQ(o->HIIHowManyCards(2, 1), -1);
}


TEST(ReasonTexts, EveryReasonCodeHasItsText) {
  char text[kIndStringSize];
  GetIndString(text, 1601, kGrundMensch);
  EXPECT_STREQ(text, "Der Mensch spielte diese Karte.");
  GetIndString(text, 1601, 49);
  EXPECT_STREQ(text, "Ich mu\xDF das Ruf-As bedienen.");  // Windows-1252
  for (int16_t code = 1; code <= 59; ++code) {
    GetIndString(text, 1601, code);
    EXPECT_GT(std::strlen(text), 10u) << code;
  }
}

}  // namespace
