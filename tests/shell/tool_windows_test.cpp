// The tool windows: the form each opens as the player sees it (its title and
// items, read from the resource scripts), the sizes of the score-type windows
// and their places beside the table.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "shell/ToolWindows.h"

namespace {

// A dialog template of the resource scripts as the window shows it: its
// caption and the ids of its items.
struct Shown {
  std::string caption;
  std::vector<int> items;
};

std::map<int, Shown> ReadTemplates(const std::vector<std::string>& files) {
  std::map<int, Shown> out;
  for (const std::string& file : files) {
    std::ifstream in(file);
    EXPECT_TRUE(in.good()) << file;
    std::string line;
    Shown* current = nullptr;
    while (std::getline(in, line)) {
      std::istringstream words(line);
      std::string first, second;
      words >> first >> second;
      if (second == "DIALOGEX" && !first.empty() && std::isdigit(static_cast<unsigned char>(first[0]))) {
        current = &out[std::stoi(first)];
      } else if (current != nullptr && first == "CAPTION") {
        size_t a = line.find('"'), b = line.rfind('"');
        current->caption = line.substr(a + 1, b - a - 1);
      } else if (current != nullptr && first == "END") {
        current = nullptr;
      } else if (current != nullptr && (first == "LTEXT" || first == "COMBOBOX" || first == "PUSHBUTTON")) {
        // The id follows the quoted text (or the keyword of a combo box).
        size_t at = first == "COMBOBOX" ? line.find(first) + first.size() : line.rfind('"');
        if (at == std::string::npos) continue;
        at = line.find_first_of("0123456789", at);
        if (at != std::string::npos) current->items.push_back(std::atoi(line.c_str() + at));
      }
    }
  }
  return out;
}

}  // namespace

// Each tool window opens the form whose title the player sees; numbers
// without a window of their own open none.
TEST(ToolWindowsTest, EachWindowOpensTheFormWithItsTitle) {
  const std::string rc = KARTOLAN_RESOURCES_DIR;
  const std::map<int, Shown> forms = ReadTemplates({rc + "/ToolWindows.rc", rc + "/PodiumDialogs.rc"});
  struct Case {
    int16_t number;
    const char* title;
  } cases[] = {{1, "Letzter Stich"},          {2, "Alle gespielten Karten"},  {3, "Spielergebnisse"},
               {4, "Offene Karten:"},         {5, "Offene Karten:"},          {14, "Offene Karten:"},
               {6, "Spielergebnisse"},        {7, "Spielergebnisse"},         {8, "Spielergebnisse"},
               {10, "Spielerstatistik"},      {12, "Manuelle Kartenverteilung"}, {15, "Kartenspielhinweise"}};
  std::set<int16_t> used;
  for (const Case& c : cases) {
    const int16_t dialog = ToolWindowDialog(c.number);
    ASSERT_EQ(forms.count(dialog), 1u) << "window " << c.number << " opens form " << dialog;
    EXPECT_EQ(forms.at(dialog).caption, c.title) << "window " << c.number;
    // The open-cards windows share their form; every other window has its own.
    const bool openCards = c.number == 4 || c.number == 5 || c.number == 14;
    if (!openCards) {
      EXPECT_TRUE(used.insert(dialog).second) << "window " << c.number << " shares form " << dialog;
    }
  }
  // The match-day window (6) alone has the match-day chooser.
  auto hasChooser = [&](int16_t number) {
    const std::vector<int>& items = forms.at(ToolWindowDialog(number)).items;
    return std::find(items.begin(), items.end(), 200) != items.end();
  };
  EXPECT_TRUE(hasChooser(6));
  EXPECT_FALSE(hasChooser(7));
  EXPECT_FALSE(hasChooser(8));
  EXPECT_FALSE(hasChooser(3));
  for (int16_t none : {0, 9, 11, 13, 16, 17}) EXPECT_EQ(ToolWindowDialog(none), 0) << none;
  // The open cards of each computer player in a window of their own, and back.
  std::set<int16_t> windows;
  for (int16_t player = 1; player <= 3; ++player) {
    windows.insert(OpenCardsWindow(player));
    EXPECT_EQ(forms.at(ToolWindowDialog(OpenCardsWindow(player))).caption, "Offene Karten:");
    EXPECT_EQ(OpenCardsPlayer(OpenCardsWindow(player)), player);
  }
  EXPECT_EQ(windows.size(), 3u);
  EXPECT_EQ(OpenCardsPlayer(3), 0);
}

// The score window's width is checked where the player sees it: the Windows
// driver reads every column and the footer rule across the window.
TEST(ToolWindowsTest, ScoreWindowHeight) {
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
