/*
 * Checks how the card manager finds its card-set and town libraries, fills its tables from their
 * strings and maps a room number to a library and a part of it. A fake loader stands in for the
 * file system: a test registers libraries under full paths, calls Load, which runs the whole
 * search, and then reads the manager's public tables. Names and libraries must therefore be in
 * place before Load. The manager also works through global variables, so the fixture sets them
 * before each test and clears the library handles afterwards.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "platform/MACDEFPC.h"
#include "platform/MessageSink.h"
#include "platform/Resources.h"
#include "platform/ShellGlobals.h"
#include "platform/SystemVars.h"
#include "views/PCSkatCardManager.h"
#include "views/ResourceLibrary.h"

#ifndef _WIN32
#include "platform/headless/HeadlessUI.h"
#endif

namespace {

// Libraries that "exist" at full paths, each with its strings; records every
// path it was asked to open.
class FakeLoader : public ResourceLibraryLoader {
 public:
  struct Lib {
    std::map<uint16_t, std::string> strings;
  };
  HINSTANCE Load(const char* path) override {
    // Recorded before the lookup, so paths that lead nowhere are seen too. Tests rely on this to
    // show that a path was not even tried.
    asked.push_back(path);
    auto it = byPath.find(path);
    if (it == byPath.end()) return nullptr;
    ++loads;
    return it->second;
  }
  bool String(HINSTANCE library, uint16_t id, char* buffer, size_t capacity) override {
    // Cleared first, so that a missing library or string leaves an empty text and not the buffer's
    // old content.
    buffer[0] = '\0';
    auto lib = libs.find(library);
    if (lib == libs.end()) return false;
    auto s = lib->second.strings.find(id);
    if (s == lib->second.strings.end()) return false;
    std::snprintf(buffer, capacity, "%s", s->second.c_str());
    return true;
  }
  void Free(HINSTANCE library) override { ++frees; }

  // Adds a library at `path`; the handle is a module of the headless backend
  // natively so that the platform can look pictures up in it.
  HINSTANCE Add(const std::string& path, std::map<uint16_t, std::string> strings) {
#ifndef _WIN32
    HINSTANCE h = headless::NewModule();
#else
    // Made-up but distinct values that are not null: the first library gets 0x1000, the second
    // 0x2000. They serve only as keys for the fake and must not reach calls that need a real
    // module.
    HINSTANCE h = reinterpret_cast<HINSTANCE>(static_cast<uintptr_t>(0x1000 * (libs.size() + 1)));
#endif
    byPath[path] = h;
    libs[h].strings = std::move(strings);
    return h;
  }

  std::map<std::string, HINSTANCE> byPath;
  std::map<HINSTANCE, Lib> libs;
  std::vector<std::string> asked;
  // Counts successful loads only; failed attempts appear in asked alone.
  int loads = 0;
  int frees = 0;
};

// Lives outside the fixture because nameSource takes a plain function, which cannot reach a test's
// members.
std::vector<std::string> gNames;
void TestNames(int16_t index, char* buffer) {
  // An index outside the list yields an empty name, so an empty list already answers so for index
  // 0.
  buffer[0] = '\0';
  if (index >= 0 && static_cast<size_t>(index) < gNames.size())
    std::snprintf(buffer, 255, "%s", gNames[index].c_str());
}

// Builds the strings of a card set: 2620 is the name, 2622 the number and 2621 the old German
// mark. A null argument leaves its string out, which is different from an empty one.
std::map<uint16_t, std::string> Set(const char* name, const char* number, const char* old = nullptr) {
  std::map<uint16_t, std::string> s{{2620, name}};
  if (number) s[2622] = number;
  if (old) s[2621] = old;
  return s;
}

// Names the six rooms of a town library in two halves, with the digit running on: "Raum" and
// "Saal" give Raum1 to Raum3 at 1000..1002 and Saal4 to Saal6 at 1003..1005. A null half has no
// strings at all.
std::map<uint16_t, std::string> Rooms(const char* first, const char* fourth) {
  std::map<uint16_t, std::string> s;
  if (first)
    for (int i = 0; i < 3; ++i) s[1000 + i] = std::string(first) + char('1' + i);
  if (fourth)
    for (int i = 3; i < 6; ++i) s[1000 + i] = std::string(fourth) + char('1' + i);
  return s;
}

class CardManagerTest : public testing::Test {
 protected:
  void SetUp() override {
#ifndef _WIN32
    headless::Reset();
#endif
    // The earlier loader is kept for TearDown. The fake is a member of the fixture and dies with
    // it, so it must not stay installed.
    previous_ = SetLibraryLoader(&loader);
    std::snprintf(gInstallFolderAtHarddisk, kPathSize, "%s", "/data/");
    std::snprintf(gPfadApplFolder, kPathSize, "%s", "/prog/");
    gIsSkatAbout = 1;
    gEnglischVers = 0;
    gExitToShell = 0;
    gSpielartInMenu = 0;
    PCSkatCardManager::nameSource = &TestNames;
    gNames = {"Lunedeck.dll", "Sorrudeck.dll", "Tolvadeck.dll"};
  }
  void TearDown() override {
    // Comes before the loader is put back, because the manager unloads its libraries through the
    // loader that is installed at that moment.
    if (manager) manager->Free();
    SetLibraryLoader(previous_);
    PCSkatCardManager::nameSource = &PCSkatCardManager::ProgramNameList;
    gExitToShell = 0;
    gInstallFolderAtHarddisk[0] = gPfadApplFolder[0] = '\0';
    // Drops the handles of this test's libraries, which would otherwise remain the current ones
    // for the next test.
    PCSetCardLib(nullptr);
    PCSetTownPictLib(nullptr);
  }
  PCSkatCardManager* Load() {
    manager = new PCSkatCardManager;
    manager->InitCardMgmt(nullptr);
    return manager;
  }
  // Takes the file name from the manager's own naming rule and keeps the handle in town, so that a
  // test can compare it later. The index must stay within 0..3.
  void AddTown(int index, const char* first, const char* fourth, const char* folder = "/data/") {
    char name[40];
    PCSkatCardManager::TownLibName(index, name, sizeof name);
    town[index] = loader.Add(std::string(folder) + name, Rooms(first, fourth));
  }

  FakeLoader loader;
  ScopedRecordingSink sink;
  PCSkatCardManager* manager = nullptr;
  HINSTANCE town[4] = {};

 private:
  ResourceLibraryLoader* previous_ = nullptr;
};

// List positions 5, 12 and 20 become table entries 0, 1 and 2 in list order, whichever of the two
// folders holds the file.
TEST_F(CardManagerTest, SetsFromScatteredListPositionsFillTheTableDensely) {
  gNames.clear();
  for (int i = 0; i < 21; ++i) gNames.push_back("Deck" + std::to_string(i) + ".dll");
  HINSTANCE a = loader.Add("/data/Deck5.dll", Set("Fuenf", "16"));
  HINSTANCE b = loader.Add("/prog/Deck12.dll", Set("Zwoelf", "17"));
  HINSTANCE c = loader.Add("/data/Deck20.dll", Set("Zwanzig", nullptr));
  AddTown(0, "Raum", "Saal");

  Load();
  EXPECT_EQ(manager->setCount, 3);
  EXPECT_EQ(manager->setLibraries[0], a);
  EXPECT_EQ(manager->setLibraries[1], b);
  EXPECT_EQ(manager->setLibraries[2], c);
  EXPECT_STREQ(manager->setNames[0], "Fuenf");
  EXPECT_STREQ(manager->setNames[2], "Zwanzig");
  EXPECT_EQ(manager->setNumbers[0], 16);
  EXPECT_EQ(manager->setNumbers[1], 17);
  EXPECT_EQ(manager->setNumbers[2], -1);  // no string 2622: still listed
  EXPECT_EQ(manager->actSet, 0);
  EXPECT_TRUE(sink.boxes.empty());
  EXPECT_FALSE(ShouldExitToShell());

  EXPECT_TRUE(manager->SetActSet(2));
  // Only 0 to setCount - 1 is accepted. A refused index leaves the active set as it was, which the
  // last check shows.
  EXPECT_FALSE(manager->SetActSet(3));
  EXPECT_FALSE(manager->SetActSet(-1));
  EXPECT_EQ(manager->actSet, 2);
}

TEST_F(CardManagerTest, LibrariesComeOnlyFromTheDataAndProgramFolders) {
  // Besides two ordinary names the list holds a parent folder, a name with a subfolder and one
  // with a drive letter. The last two must not appear in any path that is tried.
  gNames = {"Lunedeck.dll", "..", "sub/Evil.dll", "C:Evil.dll", "Tolvadeck.dll"};
  loader.Add("/prog/Lunedeck.dll", Set("Prog", "16"));
  loader.Add("/data/Lunedeck.dll", Set("Data", "16"));
  loader.Add("Tolvadeck.dll", Set("Planted", "18"));  // only by plain name
  AddTown(0, "Raum", nullptr, "/prog/");

  Load();
  ASSERT_EQ(manager->setCount, 1);
  EXPECT_STREQ(manager->setNames[0], "Data");  // the data folder comes first
  for (const std::string& path : loader.asked) {
    // rfind with start 0 matches only at the beginning, so this tests for the prefix.
    EXPECT_TRUE(path.rfind("/data/", 0) == 0 || path.rfind("/prog/", 0) == 0) << path;
    EXPECT_EQ(path.find("Evil"), std::string::npos) << path;
  }
  EXPECT_EQ(manager->townLibs[0], town[0]);
}

TEST_F(CardManagerTest, LongNamesAreCutToTheirFields) {
  // Longer than both fields: the set name is cut to 33 characters and the room name of 50 to 32.
  const std::string longName(60, 'x');
  loader.Add("/data/Lunedeck.dll", Set(longName.c_str(), "16"));
  std::map<uint16_t, std::string> rooms{{1000, std::string(50, 'r')}};
  loader.Add("/data/Townpics0.dll", rooms);
  gNames.push_back(std::string(33, 'n') + ".dll");  // longer than a listed name may be

  Load();
  EXPECT_EQ(std::strlen(manager->setNames[0]), 33u);
  EXPECT_EQ(std::strlen(manager->roomNamesSkat[0][0]), 32u);
  // The listed name has 37 characters with its ending and is skipped altogether, since a shortened
  // one would name another file.
  for (const std::string& path : loader.asked) EXPECT_EQ(path.find("nnnn"), std::string::npos);
}

TEST_F(CardManagerTest, NoCardSetStopsWithTheCdMessage) {
  gNames.clear();  // the first name is empty
  // The town library is present, so the single message can only come from the missing card set.
  AddTown(0, "Raum", nullptr);
  Load();
  EXPECT_EQ(manager->setCount, 0);
  ASSERT_EQ(sink.boxes.size(), 1u);
  EXPECT_EQ(sink.boxes[0].text, "Bitte die CD-ROM einlegen. Ich kann kein Kartenset finden.");
  EXPECT_TRUE(ShouldExitToShell());
}

TEST_F(CardManagerTest, MissingFirstTownLibraryStopsTheStart) {
  loader.Add("/data/Lunedeck.dll", Set("Lune", "16"));
  // A library at index 1 does not replace the one at index 0. The card set is found, so only the
  // town message appears.
  AddTown(1, "Neben", nullptr);  // only a further library
  Load();
  EXPECT_EQ(manager->setCount, 1);
  ASSERT_EQ(sink.boxes.size(), 1u);
  EXPECT_NE(sink.boxes[0].text.find("Stadtbildern"), std::string::npos);
  EXPECT_TRUE(ShouldExitToShell());
}

TEST_F(CardManagerTest, OldGermanMarkFollowsTheActiveSet) {
  loader.Add("/data/Lunedeck.dll", Set("Lune", "16"));
  loader.Add("/data/Tolvadeck.dll", Set("Tolva", "18", "1"));
  AddTown(0, "Raum", nullptr);
  Load();
  ASSERT_EQ(manager->setCount, 2);
  // Preset to the wrong value to show that the call writes the global as well as returning the
  // answer.
  gAltDeutschKarte = 1;
  EXPECT_FALSE(manager->IsAltDeutschCard());
  EXPECT_EQ(gAltDeutschKarte, 0);
  ASSERT_TRUE(manager->SetActSet(1));
  EXPECT_TRUE(manager->IsAltDeutschCard());
  EXPECT_EQ(gAltDeutschKarte, 1);
}

#ifndef _WIN32  // the fake handles are no modules there
// The check is on hCardLibrary, which GetCard must point at the active set. The picture itself may
// be null and is released only if there is one.
TEST_F(CardManagerTest, GetCardTakesThePictureFromTheActiveSet) {
  HINSTANCE lune = loader.Add("/data/Lunedeck.dll", Set("Lune", "16"));
  HINSTANCE sorru = loader.Add("/data/Sorrudeck.dll", Set("Sorru", "17"));
  AddTown(0, "Raum", nullptr);
  Load();
  ASSERT_TRUE(manager->SetActSet(1));
  HBITMAP p = manager->GetCard(1000);
  EXPECT_EQ(hCardLibrary, sorru);
  if (p) manager->ReleaseCard(p);
  ASSERT_TRUE(manager->SetActSet(0));
  p = manager->GetCard(1000);
  EXPECT_EQ(hCardLibrary, lune);
  if (p) manager->ReleaseCard(p);
}
#endif

TEST_F(CardManagerTest, FreeUnloadsEveryLibrary) {
  loader.Add("/data/Lunedeck.dll", Set("Lune", "16"));
  loader.Add("/data/Tolvadeck.dll", Set("Tolva", "18"));
  AddTown(0, "Raum", nullptr);
  Load();
  // Two card sets and one town library; Free has to give back the same number.
  EXPECT_EQ(loader.loads, 3);
  manager->Free();
  // Without this TearDown would free the manager a second time.
  manager = nullptr;
  EXPECT_EQ(loader.frees, 3);
}

// The first library has no suffix, the others add A and their index. Outside the Skat program the
// base name changes as well.
TEST_F(CardManagerTest, TownLibraryNames) {
  char name[40];
  PCSkatCardManager::TownLibName(0, name, sizeof name);
  EXPECT_STREQ(name, "Townpics0.dll");
  PCSkatCardManager::TownLibName(3, name, sizeof name);
  EXPECT_STREQ(name, "Townpics0A3.dll");
  gIsSkatAbout = 0;
  PCSkatCardManager::TownLibName(2, name, sizeof name);
  EXPECT_STREQ(name, "Reropics0A2.dll");
}

// One room number with the library index and the part, 1 to 6, that it should lead to.
struct RoomCase {
  int16_t room;
  int16_t library;
  int16_t part;
  int16_t stored;  // the room number afterwards
};

void ExpectRooms(PCSkatCardManager* m, const HINSTANCE* libs, const std::vector<RoomCase>& cases) {
  for (const RoomCase& c : cases) {
    // SetActRoomFromPref takes the number by reference and may replace it, so it works on a copy
    // and the result is compared with stored.
    int16_t r = c.room;
    m->SetActRoomFromPref(r);
    EXPECT_EQ(m->GetActTownLib(), c.library) << "room " << c.room;
    EXPECT_EQ(m->GetActTownPart(), c.part) << "room " << c.room;
    EXPECT_EQ(r, c.stored) << "room " << c.room;
    EXPECT_EQ(hTownPictLib, libs[c.library]) << "room " << c.room;
  }
}

// Six rooms exist. Any number above them, such as 7 or 30, falls back to room 2 and is rewritten,
// while 0 shows part 1 and stays 0.
TEST_F(CardManagerTest, RoomsWithOnlyTheFirstLibrary) {
  loader.Add("/data/Lunedeck.dll", Set("Lune", "16"));
  AddTown(0, "Raum", "Saal");
  Load();
  ExpectRooms(manager, town,
              {{1, 0, 1, 1}, {4, 0, 4, 4}, {6, 0, 6, 6}, {7, 0, 2, 2}, {30, 0, 2, 2}, {0, 0, 1, 0}});
}

// Further libraries follow on from room 6 and count only the halves they have. Library 1 holds
// rooms 7 to 9 and library 2 rooms 10 to 15, so room 12 is part 12 - 9 = 3 of library 2. Room 16
// is past the end and becomes 2.
TEST_F(CardManagerTest, RoomsOverFurtherLibraries) {
  loader.Add("/data/Lunedeck.dll", Set("Lune", "16"));
  AddTown(0, "Raum", "Saal");
  AddTown(1, "Keller", nullptr);   // only its first half
  AddTown(2, "Turm", "Garten");    // both halves
  Load();
  ExpectRooms(manager, town,
              {{7, 1, 1, 7}, {9, 1, 3, 9}, {10, 2, 1, 10}, {12, 2, 3, 12}, {15, 2, 6, 15}, {16, 0, 2, 2},
               {3, 0, 3, 3}});
  EXPECT_STREQ(manager->roomNamesSkat[1][0], "Keller1");
  EXPECT_STREQ(manager->roomNamesSkat[1][3], "");
}

// The numbers stay without a gap, but the parts begin at 4: room 7 is part 4 and room 9 is part 6.
// With only three rooms here, 10 already falls back to 2.
TEST_F(CardManagerTest, RoomsOfALibraryWithOnlyItsSecondHalf) {
  loader.Add("/data/Lunedeck.dll", Set("Lune", "16"));
  AddTown(0, "Raum", "Saal");
  AddTown(1, nullptr, "Dach");
  Load();
  ExpectRooms(manager, town, {{7, 1, 4, 7}, {9, 1, 6, 9}, {10, 0, 2, 2}});
}

TEST_F(CardManagerTest, EnglishRoomNamesAndFourPlayerTable) {
  gEnglischVers = 1;
  loader.Add("/data/Lunedeck.dll", Set("Lune", "16"));
  // The English name is stored 10 above the German one and is preferred when gEnglischVers is set.
  loader.Add("/data/Townpics0.dll", {{1000, "Keller"}, {1010, "Cellar"}});
  Load();
  EXPECT_STREQ(manager->roomNamesSkat[0][0], "Cellar");
  EXPECT_STREQ(manager->roomNames4[0][0], "");
  // The four-player menus read the four-player table: its empty further
  // libraries count no rooms.
  gSpielartInMenu = 1;
  int16_t r = 8;
  manager->SetActRoomFromPref(r);
  EXPECT_EQ(r, 2);
}

}  // namespace
