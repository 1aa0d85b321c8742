/*
 * Builds a headless menu, puts the program's global state into a chosen situation, calls
 * DoSetupMenusWnd and reads back which entries are enabled or checked. The situation lives in
 * globals such as gOpenGame, gClientModus and gSkatPref, so a change counts only after the next
 * DoSetupMenusWnd, and TearDown has to clear the flags for the following test. A second group uses
 * the same fixture to follow CheckChgMode as it changes the play mode, the server mode and the
 * note shown to the user.
 */
#include "platform/headless/HeadlessUI.h"
#include "server/SkatServer.h"
#include "tests/shell/ShellFixture.h"

namespace {

class Menus : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    gIsSkatAbout = 1;
    gMenu = headless::NewMenu();
    // Holds the ids the tests ask for; Enabled reports a failure for an id missing here.
    for (int id : {1001, 1007, 706, 710, 801, 802, 803, 804, 805, 807, 808, 809, 810, 811, 813, 814, 815, 1202,
                   1601, 1602, 1603, 1110})
      headless::AppendMenuEntry(gMenu, id, "x");
    // A failed load stops the test body, which reads gSkatPref without a null check.
    ASSERT_TRUE(LoadPreference());
  }
  void TearDown() override {
    gOpenGame = gServerConExists = gClientModus = gServerIsOn = gWaitForUser = 0;
    gMenu = nullptr;
    headless::Reset();
    ShellTest::TearDown();
  }
  bool Enabled(int id) {
    for (const headless::MenuEntry& e : *headless::MenuOf(gMenu))
      if (e.id == id) return e.enabled;
    ADD_FAILURE() << id;
    return false;
  }
  // Unlike Enabled, an id that is not in the menu reads as unchecked and adds no failure.
  bool Checked(int id) {
    for (const headless::MenuEntry& e : *headless::MenuOf(gMenu))
      if (e.id == id) return e.checked;
    return false;
  }
};

TEST_F(Menus, NewIsDisabledWhilePlayingUnlessAServerConnectionExists) {
  DoSetupMenusWnd();
  EXPECT_TRUE(Enabled(1001));
  gOpenGame = 1;
  DoSetupMenusWnd();
  EXPECT_FALSE(Enabled(1001));
  // Without a table view: the window items that need it are off.
  for (int id : {801, 803, 804, 805, 814, 815, 1007}) EXPECT_FALSE(Enabled(id)) << id;
  EXPECT_TRUE(Enabled(802));
  EXPECT_FALSE(Enabled(706));
  EXPECT_FALSE(Enabled(807));
  gServerConExists = 1;
  gOpenGame = 0;
  DoSetupMenusWnd();
  EXPECT_FALSE(Enabled(1001)) << "a client without the server switched on cannot start";
  // For a client the answer hangs on netPlayFlag: 0 enables item 1001, 1 disables it again.
  gClientModus = 1;
  gSkatPref->netPlayFlag = 0;
  DoSetupMenusWnd();
  EXPECT_TRUE(Enabled(1001)) << "a client without a table view asks its server for the game";
  gSkatPref->netPlayFlag = 1;
  DoSetupMenusWnd();
  EXPECT_FALSE(Enabled(1001));
  // With a table the score sheet can be printed.
  TObject table;
  // A bare TObject is enough, as the slot only has to be filled; it is emptied straight after the
  // call because the object lives on this stack frame.
  gSkatWndViews[0] = &table;
  DoSetupMenusWnd();
  gSkatWndViews[0] = nullptr;
  EXPECT_TRUE(Enabled(1007));
}

// "Animationen installieren..." only where a clip folder exists beside the
// program (the data folder) or on the medium.
TEST_F(Menus, InstallingClipsNeedsAClipFolder) {
  // With the medium's folder empty, only the film folder under the data folder can enable the
  // item.
  gFilmSourceFolder[0] = '\0';
  DoSetupMenusWnd();
  EXPECT_FALSE(Enabled(1110)) << "no folder film in " << gInstallFolderAtHarddisk;
  std::filesystem::create_directories(dir.Path() / "film");
  DoSetupMenusWnd();
  EXPECT_TRUE(Enabled(1110));
}

TEST_F(Menus, LeagueAndCupItemsFollowTheMode) {
  struct Row {
    int16_t mode;
    // The columns stand for items 710, 808, 809 and 810 in this order.
    bool next, day, league, cup;
  } rows[] = {
      {1, false, false, false, false},
      {2, true, true, true, false},
      {8, true, false, false, true},
      {4, false, false, false, false},
  };
  gOpenGame = 1;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.mode);
    gSkatPref->playMode = r.mode;
    DoSetupMenusWnd();
    EXPECT_EQ(Enabled(710), r.next);
    EXPECT_EQ(Enabled(808), r.day);
    EXPECT_EQ(Enabled(809), r.league);
    EXPECT_EQ(Enabled(810), r.cup);
  }
  gWaitForUser = 1;
  DoSetupMenusWnd();
  for (int id : {710, 808, 809, 810}) EXPECT_FALSE(Enabled(id)) << id;
}

TEST_F(Menus, ServerModeWinsOverThePreferenceWhenTheServerIsOn) {
  InitGameServer(nullptr, gSkatPref, gDopPrefHan, gSchPrefHan);
  // The two modes disagree: preference mode 2 would enable 809, server mode 8 enables 810.
  gServer->serverMode = 8;
  gSkatPref->playMode = 2;
  gOpenGame = 1;
  gServerIsOn = 1;
  DoSetupMenusWnd();
  EXPECT_TRUE(Enabled(810));
  EXPECT_FALSE(Enabled(809));
  // Freed here because this fixture's TearDown clears gServerIsOn but leaves gServer alone.
  gServer->Free();
  gServer = nullptr;
}

TEST_F(Menus, SwitchesAndClubItems) {
  gSkatPref->smallCardsInWindows = 1;
  gSkatPref->serverMode = 1;
  DoSetupMenusWnd();
  EXPECT_TRUE(Checked(1202));
  EXPECT_TRUE(Enabled(813));
  EXPECT_TRUE(Enabled(1601));
  EXPECT_FALSE(Enabled(1602));
  EXPECT_FALSE(Enabled(1603));
  gSkatPref->smallCardsInWindows = 0;
  DoSetupMenusWnd();
  EXPECT_FALSE(Checked(1202));
}

}  // namespace

namespace {

using PlayModeChange = Menus;

TEST_F(PlayModeChange, LeagueSwitchesTheServerModeOnOnceAndLearningSwitchesItOff) {
  bool on = false;
  gSkatPref->serverMode = 0;
  CheckChgMode(gSkatPref, &on, 2);
  EXPECT_TRUE(on);
  EXPECT_EQ(gSkatPref->serverMode, 1);
  EXPECT_EQ(gSkatPref->playMode, 2);
  ASSERT_EQ(sink.boxes.size(), 1u);
  EXPECT_EQ(sink.boxes[0].text, "Ein Pokal- oder Ligaspiel ist nur im Servermodus m\xf6glich. Es wird umgeschaltet.");
  // The flag tells whether this call switched the server mode on, not whether it is on: it becomes
  // false while serverMode stays 1.
  CheckChgMode(gSkatPref, &on, 2);
  EXPECT_FALSE(on);
  EXPECT_EQ(sink.boxes.size(), 1u) << "the note shows only when the mode is switched";
  CheckChgMode(gSkatPref, &on, 4);
  EXPECT_EQ(gSkatPref->serverMode, 0);
  EXPECT_EQ(gSkatPref->playMode, 4);
  EXPECT_EQ(sink.boxes.size(), 2u);
  gPlayMitStory = 1;
  CheckChgMode(gSkatPref, &on, 8);
  EXPECT_FALSE(on) << "the story mode plays the cup without the server mode";
  EXPECT_EQ(gSkatPref->playMode, 8);
  // The fixture does not reset this flag, so the test puts it back itself.
  gPlayMitStory = 0;
}

// Start-up's last step: this build has no movie engine, so clips stay off and
// no question about installing one is asked.
TEST_F(ShellTest, NoMovieEngineQuestionInABuildWithoutOne) {
  // Starts at 1 so that the clearing by StartMovieEngine can be seen.
  gHaveQuicktime = 1;
  EXPECT_FALSE(StartMovieEngine("Kartolan"));
  EXPECT_EQ(0, gHaveQuicktime);
  EXPECT_TRUE(sink.boxes.empty());
}

}  // namespace
