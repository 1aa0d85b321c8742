// The registry of the tool windows and the sizes of the score-type windows.
#include <gtest/gtest.h>

#include "shell/ToolWindows.h"

TEST(ToolWindowsTest, NumbersAndTemplates) {
  struct Case {
    int16_t number, dialog;
  } cases[] = {{1, 1550}, {2, 1552}, {3, 1553}, {4, 1551}, {5, 1551}, {14, 1551}, {6, 1560}, {7, 1559},
               {8, 1558}, {10, 1554}, {12, 1611}, {15, 1555}, {0, 0}, {9, 0}, {11, 0}, {13, 0}, {16, 0}, {17, 0}};
  for (auto& c : cases) EXPECT_EQ(ToolWindowDialog(c.number), c.dialog) << c.number;
  EXPECT_EQ(OpenCardsWindow(1), 4);
  EXPECT_EQ(OpenCardsWindow(2), 5);
  EXPECT_EQ(OpenCardsWindow(3), 14);
  EXPECT_EQ(OpenCardsWindow(7), 14);
  for (int16_t player = 1; player <= 3; ++player) EXPECT_EQ(OpenCardsPlayer(OpenCardsWindow(player)), player);
  EXPECT_EQ(OpenCardsPlayer(3), 0);
}

TEST(ToolWindowsTest, ScoreWindowSize) {
  EXPECT_EQ(ResultsWindowWidth(40, 570, true), 602);
  EXPECT_EQ(ResultsWindowWidth(40, 570, false), 616);
  // The stored height, at least 60; the template's when nothing is stored.
  EXPECT_EQ(ResultsWindowHeight(tagRECT{10, 100, 600, 400}, 250), 300);
  EXPECT_EQ(ResultsWindowHeight(tagRECT{10, 100, 600, 130}, 250), 60);
  EXPECT_EQ(ResultsWindowHeight(tagRECT{0, 0, 0, 0}, 250), 250);
  EXPECT_EQ(ResultsWindowHeight(tagRECT{0, 0, 0, 0}, 20), 60);
}

TEST(ToolWindowsTest, DefaultPlacesBesideTheTableStayOnTheScreen) {
  tagRECT table{0, 0, 800, 600}, screen{0, 0, 1280, 1024};
  Point p;
  ASSERT_TRUE(DefaultToolPlace(1, table, screen, 150, 120, &p));
  EXPECT_EQ(p.h, 804);
  EXPECT_EQ(p.v, 0);
  ASSERT_TRUE(DefaultToolPlace(5, table, screen, 210, 150, &p));
  EXPECT_EQ(p.h, 804);
  EXPECT_EQ(p.v, 340);
  ASSERT_TRUE(DefaultToolPlace(2, table, screen, 303, 120, &p));
  EXPECT_EQ(p.h, 0);
  EXPECT_EQ(p.v, 604);
  ASSERT_TRUE(DefaultToolPlace(3, table, screen, 600, 270, &p));
  EXPECT_EQ(p.h, 320);
  EXPECT_EQ(p.v, 604);
  // A wide table: the human's open cards at the screen's bottom, centred under the table.
  tagRECT wide{0, 0, 1200, 900};
  ASSERT_TRUE(DefaultToolPlace(14, wide, screen, 210, 150, &p));
  EXPECT_EQ(p.h, (1200 - 210) / 2);
  EXPECT_EQ(p.v, 1024 - 150);
  ASSERT_TRUE(DefaultToolPlace(3, wide, screen, 600, 270, &p));
  EXPECT_EQ(p.v, 1024 - 270);
  EXPECT_FALSE(DefaultToolPlace(10, table, screen, 100, 100, &p));
  // The league windows side by side under the table, on the screen.
  ASSERT_TRUE(DefaultToolPlace(6, table, screen, 602, 237, &p));
  EXPECT_EQ(p.h, 0);
  EXPECT_EQ(p.v, 604);
  for (int16_t n : {int16_t(7), int16_t(8)}) {
    ASSERT_TRUE(DefaultToolPlace(n, table, screen, 602, 237, &p));
    EXPECT_EQ(p.h, 610);
    EXPECT_EQ(p.v, 604);
    ASSERT_TRUE(DefaultToolPlace(n, wide, screen, 602, 237, &p));
    EXPECT_EQ(p.h, 610);
    EXPECT_EQ(p.v, 1024 - 237);
  }
  // Open cards without room right of the table: each on its seat's side,
  // under the table, or at the screen's bottom when there is no room there.
  {
    struct Case {
      int16_t number;
      tagRECT table;
      int32_t width, height;
      int16_t x, y;
    };
    const tagRECT large{0, 0, 1032, 800}, tall{0, 0, 1032, 950};
    const Case cases[] = {{4, large, 420, 140, 0, 804},          {5, large, 420, 140, 1032 - 420, 804},
                          {14, large, 420, 140, (1032 - 420) / 2, 804}, {4, tall, 420, 140, 0, 1024 - 140},
                          {5, tall, 420, 140, 1032 - 420, 1024 - 140},  {4, table, 240, 140, 804, 170}};
    for (const Case& c : cases) {
      ASSERT_TRUE(DefaultToolPlace(c.number, c.table, screen, c.width, c.height, &p));
      EXPECT_EQ(p.h, c.x) << "window " << c.number;
      EXPECT_EQ(p.v, c.y) << "window " << c.number;
    }
  }
  // A last trick wider than the room right of the table goes under the played cards.
  tagRECT large{0, 0, 1020, 700};
  ASSERT_TRUE(DefaultToolPlace(1, large, screen, 272, 116, &p));
  EXPECT_EQ(p.h, 0);
  EXPECT_EQ(p.v, 700 + 4 + 125);
}
