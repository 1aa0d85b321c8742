// The town's rules: stake ranges, surcharges, the shortest series, the stake
// as typed, the doorman and the newcomer's body.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/MACDEFPC.h"
#include "platform/MessageSink.h"
#include "skat/base/SkatDisplayPref.h"
#include "story/StoryRules.h"
#include "story/TarvikTownDlog.h"

TEST(StoryRules, StakeRangesOfEveryRoomAndGame) {
  struct Row {
    int16_t room;
    double skat[2], doppel[2], schaf[2], win[2];
  };
  // Every cell is written out because the columns follow no single factor: doppel is ten times
  // skat up to room 5 (0.5 and 5) but not in room 6 (3 and 18), and schaf leaves skat only in
  // rooms 7 and 8.
  const Row rows[] = {
      {2, {0.01, 0.2}, {0.1, 2}, {0.01, 0.2}, {30, 100}},
      {3, {0.1, 0.4}, {1, 4}, {0.1, 0.4}, {90, 200}},
      {4, {0.25, 1}, {2.5, 10}, {0.25, 1}, {200, 500}},
      {5, {0.5, 2}, {5, 20}, {0.5, 2}, {500, 2500}},
      {6, {3, 8}, {18, 50}, {3, 8}, {2500, 10000}},
      {7, {6, 20}, {40, 120}, {6, 21}, {10000, 30000}},
      {8, {19, 70}, {110, 400}, {20, 70}, {25000, 200000}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.room);
    // The order has to match the game number passed to CalcEinsatzForRoom: 0, 1, 2.
    const double* perPoint[3] = {r.skat, r.doppel, r.schaf};
    for (int16_t game = 0; game < 3; ++game) {
      // Starting at -1, a value no range contains, shows a call that reports success without
      // writing the range.
      double lo = -1, hi = -1;
      EXPECT_TRUE(CalcEinsatzForRoom(r.room, lo, hi, game, true));
      EXPECT_DOUBLE_EQ(perPoint[game][0], lo);
      EXPECT_DOUBLE_EQ(perPoint[game][1], hi);
      // With the last argument false the game makes no difference: all three must give the same
      // win range.
      EXPECT_TRUE(CalcEinsatzForRoom(r.room, lo, hi, game, false));
      EXPECT_DOUBLE_EQ(r.win[0], lo);
      EXPECT_DOUBLE_EQ(r.win[1], hi);
    }
  }
  // Rooms outside 2 to 8 are no error: the call succeeds and overwrites the 5 with an empty range
  // of 0 to 0.
  double lo = 5, hi = 5;
  for (int16_t room : {0, 1, 9}) {
    EXPECT_TRUE(CalcEinsatzForRoom(room, lo, hi, 0, true));
    EXPECT_EQ(0, lo);
    EXPECT_EQ(0, hi);
  }
  // Another game per point beeps and leaves the range as it was.
  ScopedRecordingSink sink;
  lo = hi = 7;
  EXPECT_FALSE(CalcEinsatzForRoom(3, lo, hi, 3, true));
  EXPECT_EQ(7, lo);
  EXPECT_EQ(7, hi);
  EXPECT_EQ(1, sink.beeps);
}

TEST(StoryRules, SurchargesAndShortestSeriesByRoomGroup) {
  const int16_t low[7] = {10, 10, 20, 25, 25, 25, 25};
  const int16_t mid[7] = {5, 5, 5, 15, 25, 25, 25};
  const int16_t high[7] = {0, 0, 0, 10, 20, 20, 20};
  for (int16_t room = 2; room <= 8; ++room) {
    // Three groups share their values: rooms 2 to 4, 5 and 6, 7 and 8.
    const int16_t* want = room <= 4 ? low : room <= 6 ? mid : high;
    // Has to stop the test, since memcmp below would read through a null pointer.
    ASSERT_NE(nullptr, RoomSurcharges(room));
    // The size is taken from the array low, as want is only a pointer and its size would not cover
    // the seven values.
    EXPECT_EQ(0, std::memcmp(want, RoomSurcharges(room), sizeof low)) << room;
    EXPECT_EQ(room <= 4 ? 3 : room <= 6 ? 6 : 15, MinRoundsForRoom(room, 0));
    EXPECT_EQ(room <= 4 ? 4 : room <= 6 ? 8 : 16, MinRoundsForRoom(room, 1));
  }
  EXPECT_EQ(nullptr, RoomSurcharges(1));
  EXPECT_EQ(0, MinRoundsForRoom(9, 0));

  SkatDisplayPref* p = new SkatDisplayPref();
  p->InitSkatPref();
  p->seriesEndRule = kSpielEndeSpiele;
  p->seriesGames = 4;
  // The result is the new length if the series had to be raised, otherwise 0. Room 7 needs 15, so
  // 4 becomes 15; that is then more than the 3 of room 3.
  EXPECT_EQ(15, CheckRundenCountByRundenEnd(*p, 7));
  EXPECT_EQ(15, p->seriesGames);
  EXPECT_EQ(0, CheckRundenCountByRundenEnd(*p, 3));  // long enough already
  // A series without an end has no length to check, so the 1 stays even in room 8.
  p->seriesEndRule = kSpielEndeNie;
  p->seriesGames = 1;
  EXPECT_EQ(0, CheckRundenCountByRundenEnd(*p, 8));
  EXPECT_EQ(1, p->seriesGames);
  p->Free();
}

TEST(StoryRules, RoomsRaiseTheOpponents) {
  SkatDisplayPref* p = new SkatDisplayPref();
  p->InitSkatPref();
  p->playMode = kPlayModeLearn;
  p->seatStyle[1] = 10;
  p->seatStyle[2] = 30;
  // The same record goes through rooms 3, 5 and 8 in turn, so each step builds on the one before.
  // Styles are raised to the room's minimum and never lowered: 10 becomes 20 and then 25, while 30
  // stays.
  CheckSkatPrefForRoom(*p, 3);
  EXPECT_EQ(kPlayModeTable, p->playMode);
  EXPECT_EQ(10, p->seatStyle[1]);
  CheckSkatPrefForRoom(*p, 5);
  EXPECT_EQ(20, p->seatStyle[1]);
  EXPECT_EQ(30, p->seatStyle[2]);
  EXPECT_EQ(0x3fffc00, p->ligaStyleMask);
  CheckSkatPrefForRoom(*p, 8);
  EXPECT_EQ(25, p->seatStyle[1]);
  EXPECT_EQ(0x3fc0000, p->pokalStyleMask);
  p->Free();
}

TEST(StoryRules, StakeAsTypedAndRoundedToTheHundredth) {
  // Comma and point both work as the decimal sign, and an empty text gives 0 instead of an error.
  EXPECT_DOUBLE_EQ(0.05, GetMyOwnEinsatz("0,05"));
  EXPECT_DOUBLE_EQ(12.5, GetMyOwnEinsatz("12.5"));
  EXPECT_DOUBLE_EQ(0, GetMyOwnEinsatz(""));
  // Cut with a floating-point truncation these would lose a hundredth.
  for (double s : {0.29, 0.57, 1.13, 4.35, 19.99}) EXPECT_EQ(static_cast<int32_t>(s * 100 + 0.5), StakeToHundredths(s)) << s;
  // The whole way from the typed text: 0.29 * 100 is slightly below 29 as a double, so cutting
  // would give 28.
  EXPECT_EQ(29, StakeToHundredths(GetMyOwnEinsatz("0,29")));
  EXPECT_EQ(20000000, StakeToHundredths(200000));
  char t[32];
  FormatGewinn(999, t, sizeof t);
  EXPECT_STREQ("999", t);
  // Groups after the first are filled with zeros to three digits, otherwise 12045 would read 12
  // 45.
  FormatGewinn(12045, t, sizeof t);
  EXPECT_STREQ("12 045", t);
  FormatGewinn(3000007, t, sizeof t);
  EXPECT_STREQ("3 000 007", t);
}

TEST(StoryRules, TheDoormanRefusesTwiceAndFightsAtTheThirdAttempt) {
  // The caller keeps the count and DoormanStep raises it through the reference, so setting it to 0
  // starts a new round of attempts.
  int16_t attempts = 0;
  EXPECT_EQ(DoorAnswer::kRefuse, DoormanStep(20, 30, attempts));
  EXPECT_EQ(DoorAnswer::kRefuse, DoormanStep(20, 30, attempts));
  EXPECT_EQ(DoorAnswer::kFight, DoormanStep(20, 30, attempts));
  // Admitted at the third try after two refusals: the door opens, no fight.
  attempts = 0;
  EXPECT_EQ(DoorAnswer::kRefuse, DoormanStep(20, 30, attempts));
  EXPECT_EQ(DoorAnswer::kRefuse, DoormanStep(29.99, 30, attempts));
  // Exactly the required 30 is enough, 29.99 was not. Passing does not count as an attempt, so the
  // counter stays at 2.
  EXPECT_EQ(DoorAnswer::kPass, DoormanStep(30, 30, attempts));
  EXPECT_EQ(2, attempts);
}

TEST(StoryRules, RandomCardSetAmongTheAllowedGroups) {
  const int16_t decks[4] = {16, 17, 18, 16};
  int16_t options = kOptRandomStandard;
  // Standard sets: 0 and 3 only, two candidates: the bits are cleared.
  EXPECT_EQ(-1, ChooseRandomCardSet(decks, 4, options));
  EXPECT_EQ(0, options & kOptRandomAny);
  // The second group adds set 2, which makes three candidates and is enough for a choice. Set 1
  // with deck 17 belongs to neither group and must not appear.
  options = kOptRandomStandard | kOptRandomGroupA;
  SetRandomSeed(7);
  for (int i = 0; i < 20; ++i) {
    int16_t set = ChooseRandomCardSet(decks, 4, options);
    EXPECT_TRUE(set == 0 || set == 2 || set == 3) << set;
  }
  // A successful choice leaves the options alone; only the failed one above clears them.
  EXPECT_EQ(kOptRandomStandard | kOptRandomGroupA, options);
}

TEST(StoryRules, ANewcomerGetsABodyAndAReturningPlayerKeepsIt) {
  SkatDisplayPref* p = new SkatDisplayPref();
  p->InitSkatPref();
  // A fresh record holds no body.
  EXPECT_TRUE(NeedsNewHuman(*p));
  SetRandomSeed(99);
  // The values are drawn at random, so the limits are checked over many draws; the fixed seed
  // keeps a failure repeatable.
  for (int i = 0; i < 200; ++i) {
    InitTheHuman(*p);
    EXPECT_GE(p->GetMoney(), 30.01);
    // The hundredths are always 1, which gives the odd limits 30.01 and 49.91. The small addition
    // allows for rounding in the double.
    EXPECT_LE(p->GetMoney(), 49.91 + 1e-9);
    EXPECT_EQ(1, p->capitalHundredths);
    EXPECT_GE(p->fitnessValues[1], 200);
    EXPECT_LT(p->fitnessValues[1], 300);
    EXPECT_GE(p->fitnessValues[0], 2000);
    EXPECT_LT(p->fitnessValues[0], 2600);
    EXPECT_GE(p->fitnessLimits[1], 2000);
    EXPECT_LT(p->fitnessLimits[1], 2600);
    EXPECT_GE(p->fitnessLimits[0], 2000);
    EXPECT_LT(p->fitnessLimits[0], 3000);
  }
  // The body goes through the stored image, so the next start finds it.
  p->capitalTenths = 1234;
  p->fitnessValues[0] = 1500;
  p->fitnessValues[1] = 800;
  // Reading into a second, fresh record proves that the values come from the image and not from
  // the record that wrote it.
  std::vector<uint8_t> image(kSkatPrefImageSize);
  WriteSkatPrefImage(*p, image.data());
  SkatDisplayPref* q = new SkatDisplayPref();
  q->InitSkatPref();
  ReadSkatPrefImage(*q, image.data());
  EXPECT_FALSE(NeedsNewHuman(*q));
  EXPECT_EQ(1234, q->capitalTenths);
  EXPECT_EQ(1500, q->fitnessValues[0]);
  // A body that starved before the program ended is replaced.
  q->fitnessValues[1] = 0;
  EXPECT_TRUE(NeedsNewHuman(*q));
  p->Free();
  q->Free();
}
