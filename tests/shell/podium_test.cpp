// The portable part of the podium, the start hints and the comparison page:
#include <cstring>
// the order of the names, the bounded copy into the 64-byte podium names, the
// end sounds, the start-hints choice and where the local page is looked for.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "shell/Podium.h"
#include "skat/base/SkatDisplayPref.h"

namespace {

TEST(Podium, NamesAreOrderedByPlaceBestFirstAndEverySeatOnce) {
  struct Case {
    int16_t places[3];
    int16_t order[3];
  };
  const Case cases[] = {
      {{2, 1, 0}, {0, 1, 2}},
      {{0, 1, 2}, {2, 1, 0}},
      {{1, 2, 0}, {1, 0, 2}},
      {{0, 2, 1}, {1, 2, 0}},
      // Ties: equal places keep the seat order.
      {{2, 2, 0}, {0, 1, 2}},
      {{1, 2, 2}, {1, 2, 0}},
      {{2, 2, 2}, {0, 1, 2}},
      // A place value outside 0..2 ranks last, and no seat is lost.
      {{-1, 2, 1}, {1, 2, 0}},
      {{5, 0, 2}, {2, 1, 0}},
  };
  for (const Case& c : cases) {
    int16_t order[3] = {-9, -9, -9};
    PodiumOrder(c.places, order);
    for (int i = 0; i < 3; ++i)
      EXPECT_EQ(order[i], c.order[i]) << c.places[0] << "," << c.places[1] << "," << c.places[2] << " at " << i;
  }
}

TEST(Podium, NamesAreCopiedBoundedIntoTheSixtyFourBytePlaces) {
  // A full 256-byte player name (255 characters) must not run over.
  std::string longName(255, 'x');
  longName[62] = 'A';
  longName[63] = 'B';
  struct Guarded {
    char name[kWinnerNameSize];
    char guard[16];
  } g;
  std::memset(g.guard, 0x5a, sizeof g.guard);
  CopyWinnerName(g.name, longName.c_str());
  EXPECT_EQ(std::strlen(g.name), kWinnerNameSize - 1);
  EXPECT_EQ(g.name[62], 'A');
  for (char c : g.guard) EXPECT_EQ(c, 0x5a);

  SetWinnerNames("Anna", longName.c_str(), nullptr);
  EXPECT_STREQ(gName1, "Anna");
  EXPECT_EQ(std::string(gName2), longName.substr(0, 63));
  EXPECT_STREQ(gName3, "");
}

TEST(Podium, EndSoundFollowsThePlayMode) {
  EXPECT_EQ(WinnerSoundOf(8), 1508);
  EXPECT_EQ(WinnerSoundOf(1), 1505);
  for (int16_t mode : {0, 2, 4, 16}) EXPECT_EQ(WinnerSoundOf(mode), 1513) << mode;
}

TEST(Podium, StartHintsStayAwayOnlyAfterOkWithTheBoxChecked) {
  PCSkatDisplayPref* p = new PCSkatDisplayPref;
  p->InitSkatPref();
  p->startHintsSeen = 0;
  gChgPref = 0;
  EXPECT_TRUE(ShouldShowStartHints(*p));
  TakeStartHintsAnswer(*p, false, true);  // Cancel with the box checked
  TakeStartHintsAnswer(*p, true, false);  // OK without it
  EXPECT_TRUE(ShouldShowStartHints(*p));
  EXPECT_EQ(gChgPref, 0);
  TakeStartHintsAnswer(*p, true, true);
  EXPECT_FALSE(ShouldShowStartHints(*p));
  EXPECT_EQ(gChgPref, 1);
  // The choice is part of the stored record.
  uint8_t image[kSkatPrefImageSize];
  WriteSkatPrefImage(*p, image);
  PCSkatDisplayPref* q = new PCSkatDisplayPref;
  q->InitSkatPref();
  ReadSkatPrefImage(*q, image);
  EXPECT_FALSE(ShouldShowStartHints(*q));
  EXPECT_EQ(image[1840], 1);
  p->Free();
  q->Free();
  gChgPref = 0;
}

std::set<std::string>* gExisting = nullptr;
bool Exists(const char* path) { return gExisting->count(path) > 0; }

TEST(Podium, ComparisonPageIsLookedForInTheDataFolderThenTheProgramFolder) {
  std::set<std::string> files;
  gExisting = &files;
  const char* page = ComparisonPageName(false);
  EXPECT_STREQ(page, "content\\vergleich.html");
  EXPECT_STREQ(ComparisonPageName(true), "contente\\vergleicheng.html");
  char out[256];

  files = {"D:\\Daten\\content\\vergleich.html", "C:\\Prog\\content\\vergleich.html"};
  ASSERT_TRUE(ResolveLocalPage("D:\\Daten\\", "C:\\Prog\\", page, Exists, out, sizeof out));
  EXPECT_STREQ(out, "D:\\Daten\\content\\vergleich.html");

  files = {"C:\\Prog\\content\\vergleich.html"};
  ASSERT_TRUE(ResolveLocalPage("D:\\Daten", "C:\\Prog", page, Exists, out, sizeof out));
  EXPECT_STREQ(out, "C:\\Prog\\content\\vergleich.html");
  ASSERT_TRUE(ResolveLocalPage("", "C:\\Prog\\", page, Exists, out, sizeof out));
  EXPECT_STREQ(out, "C:\\Prog\\content\\vergleich.html");

  // In neither folder: nothing, and never the bare relative path.
  files = {page};
  EXPECT_FALSE(ResolveLocalPage("D:\\Daten\\", "C:\\Prog\\", page, Exists, out, sizeof out));
  EXPECT_STREQ(out, "");
  EXPECT_FALSE(ResolveLocalPage("", "", page, Exists, out, sizeof out));

  // A path that does not fit is not cut into another file's name.
  files = {"C:\\P\\content\\vergleich.html"};
  std::string deep = "D:\\" + std::string(240, 'd') + "\\";
  files.insert(deep + page);
  ASSERT_TRUE(ResolveLocalPage(deep.c_str(), "C:\\P\\", page, Exists, out, 64));
  EXPECT_STREQ(out, "C:\\P\\content\\vergleich.html");
  gExisting = nullptr;
}

}  // namespace
