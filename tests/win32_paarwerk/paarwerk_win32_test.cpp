// The pairing-data library Paarwerk.dll as the program finds it: copied into a
// data folder (or the program folder), opened at start-up, its tables read by
// the league.
#include <windows.h>

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/MACDEFPC.h"
#include "platform/Resources.h"
#include "platform/ShellGlobals.h"
#include "platform/SystemVars.h"
#include "server/LigaSchedule.h"
#include "server/SkatServer.h"
#include "skat/base/SkatDisplayPref.h"

namespace {

// The trailing separator stays, so kPaarwerkLibrary can be appended directly.
std::string ProgramFolder() {
  char path[MAX_PATH];
  GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string s(path);
  return s.substr(0, s.find_last_of("\\/") + 1);
}

// Also removes a library copied there by an earlier run or test, so the folder starts without one
// whatever the test order.
std::string FreshFolder(const char* leaf) {
  char tmp[MAX_PATH];
  GetTempPathA(MAX_PATH, tmp);
  std::string dir = std::string(tmp) + leaf + "\\";
  CreateDirectoryA(dir.c_str(), nullptr);
  DeleteFileA((dir + kPaarwerkLibrary).c_str());
  return dir;
}

// Builds a game server in league mode for each test. The library is not opened here: a test first
// sets both search folders and then calls InitPaarwerkDLL itself.
class PaarwerkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    pref = new SkatDisplayPref();
    pref->InitSkatPref();
    pref->playMode = kServerLiga;
    InitGameServer(nullptr, pref, nullptr, nullptr);
  }
  void TearDown() override {
    // Windows locks the file of a loaded library, so without this the next FreshFolder could not
    // delete the copy.
    if (gPaarwerkDll != nullptr) PCFreeResourceLibrary(gPaarwerkDll);
    gPaarwerkDll = nullptr;
    gInstallFolderAtHarddisk[0] = gPfadApplFolder[0] = '\0';
    // The server was given pref, so it is freed first.
    gServer->Free();
    gServer = nullptr;
    pref->Free();
  }
  SkatDisplayPref* pref = nullptr;
};

TEST_F(PaarwerkTest, TheLibraryInTheDataFolderGivesEveryLeagueItsSchedule) {
  const std::string data = FreshFolder("kartolan-paarwerk-data");
  const std::string empty = FreshFolder("kartolan-paarwerk-empty");
  ASSERT_TRUE(CopyFileA((ProgramFolder() + kPaarwerkLibrary).c_str(), (data + kPaarwerkLibrary).c_str(), FALSE));
  std::snprintf(gInstallFolderAtHarddisk, kPathSize, "%s", data.c_str());
  std::snprintf(gPfadApplFolder, kPathSize, "%s", empty.c_str());
  InitPaarwerkDLL();
  ASSERT_NE(nullptr, gPaarwerkDll);
  for (int n = 3; n <= 50; ++n) {
    const char* table = GetResource(kTypePAAR, static_cast<int16_t>(200 + n));
    ASSERT_NE(nullptr, table) << n;
    const uint32_t size = GetResourceSize(table);
    // The exact size is required: a table cut short or with surplus rows fails here, before its
    // rows are read below.
    ASSERT_EQ(static_cast<uint32_t>(kPaarHeaderSize + kPaarEntrySize * CountLigaPaare(n)), size) << n;
    // The player count must be in pref before NewStruct builds the schedule for it.
    pref->ligaPlayers = static_cast<int16_t>(n);
    gServer->NewStruct();
    ASSERT_EQ(CountLigaPaare(n), PaarungCount(gServer->schedule)) << n;
    // The schedule is the library's table, row by row.
    std::set<std::vector<int>> groups;
    for (int16_t r = 0; r < PaarungCount(gServer->schedule); ++r) {
      const OnePaarungResult* row = PaarungRow(gServer->schedule, r);
      // An entry holds the match day in two bytes, low byte first, then one byte for each of the
      // three players.
      const unsigned char* e = reinterpret_cast<const unsigned char*>(table) + kPaarHeaderSize + kPaarEntrySize * r;
      ASSERT_EQ(e[0] | e[1] << 8, static_cast<int>(row->spieltag)) << n << " row " << r;
      for (int s = 0; s < 3; ++s) ASSERT_EQ(e[2 + s], static_cast<int>(row->userKey[s])) << n << " row " << r;
      // A repeated row would leave the set smaller than the row count. The order inside a group
      // counts: 1, 2, 3 and 2, 1, 3 are two groups here.
      groups.insert({row->userKey[0], row->userKey[1], row->userKey[2]});
    }
    EXPECT_EQ(static_cast<size_t>(CountLigaPaare(n)), groups.size()) << n;
  }
  // The four-player tables are there too.
  for (int n = 4; n <= 31; ++n) EXPECT_NE(nullptr, GetResource(kTypePAR4, static_cast<int16_t>(200 + n))) << n;
}

TEST_F(PaarwerkTest, WithoutTheLibraryInEitherFolderTheScheduleIsGenerated) {
  const std::string empty = FreshFolder("kartolan-paarwerk-empty");
  std::snprintf(gInstallFolderAtHarddisk, kPathSize, "%s", empty.c_str());
  std::snprintf(gPfadApplFolder, kPathSize, "%s", empty.c_str());
  InitPaarwerkDLL();
  EXPECT_EQ(nullptr, gPaarwerkDll);
  // Six players form 6 * 5 * 4 / 6 = 20 groups of three. Two groups can play on one day, which
  // gives 10 match days.
  pref->ligaPlayers = 6;
  gServer->NewStruct();
  EXPECT_EQ(20, PaarungCount(gServer->schedule));
  EXPECT_EQ(10, gServer->countSpieltage);
}

// FreshFolder has removed any copy from the first folder, so a library that opens must come from
// the program folder, the same place the first test copies from.
TEST_F(PaarwerkTest, TheProgramFolderIsTheSecondPlace) {
  const std::string empty = FreshFolder("kartolan-paarwerk-empty");
  std::snprintf(gInstallFolderAtHarddisk, kPathSize, "%s", empty.c_str());
  std::snprintf(gPfadApplFolder, kPathSize, "%s", ProgramFolder().c_str());
  InitPaarwerkDLL();
  EXPECT_NE(nullptr, gPaarwerkDll);
}

}  // namespace
