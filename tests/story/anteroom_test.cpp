// The anteroom on the headless backend: its items with and without the story
// mode, the room buttons, the death passed to the game view once, a meal
// from the restaurant button and a game started with the room's stake.
#include <gtest/gtest.h>

#include <vector>

#include "platform/DialogItems.h"
#include "platform/MessageSink.h"
#include "platform/headless/HeadlessUI.h"
#include "skat/base/SkatDisplayPref.h"
#include "story/FitnessView.h"
#include "story/StoryFood.h"
#include "story/TarvikTownDlog.h"
#include "story/TownVorraum.h"
#include "views/SkatViewHost.h"
#include "tests/story/TownTemplates.h"

namespace {

// The game view as the anteroom drives it.
class GameView : public OwnCardBasisView {
 public:
  void SetViewModus(ViewModus mode, bool) override { modes.push_back(mode); }
  void SetPlayRoom(int16_t room) override { playRoom = room; }
  std::vector<int> modes;
  int16_t playRoom = 0;
};

struct ClipHost : SkatViewHost {
  int stops = 0;
  std::vector<int16_t> clips;
  void DeleteAllMovieTasks() override { ++stops; }
  bool StartVideo(HWND, int16_t kind, int16_t, int16_t, int16_t, bool, bool) override {
    clips.push_back(kind);
    return false;
  }
};

struct Anteroom : ::testing::Test {
  void SetUp() override {
    pref = new PCSkatDisplayPref();
    pref->InitSkatPref();
    gSkatPref = pref;
    window = headless::NewWindow("table", {0, 0, 800, 600});
    ghWndMain = window;
    for (int16_t id = kTownFrame; id <= kTownRegeln; ++id)
      headless::AddItem(window, id, id >= kTownSkat && id <= kTownSchafkopf ? headless::ItemKind::RadioButton
                                                                           : headless::ItemKind::Button,
                        {600, 20 * (id - kTownFrame), 680, 20 * (id - kTownFrame) + 16});
    town_templates::RegisterTemplates();
    previous = SetSkatViewHost(&host);
    game = new GameView;
    game->pref = pref;
  }
  void TearDown() override {
    if (town) town->Free();
    game->Free();
    SetSkatViewHost(previous);
    gSkatPref = nullptr;
    gPlayMitStory = 0;
    pref->Free();
    ghWndMain = nullptr;
    headless::Reset();
  }
  void Open(bool story, bool firstVisit) {
    gPlayMitStory = story ? 1 : 0;
    town = new TownVorraum;
    town->InitTownVorraum(pref, nullptr, nullptr, window, firstVisit);
    town->SetPlayView(game);
  }
  bool Visible(int16_t id) { return headless::ItemOf(window, id)->visible; }

  PCSkatDisplayPref* pref = nullptr;
  HWND window = nullptr;
  TownVorraum* town = nullptr;
  GameView* game = nullptr;
  ClipHost host;
  SkatViewHost* previous = nullptr;
  ScopedRecordingSink sink;
};

}  // namespace

TEST_F(Anteroom, WithoutTheStoryTheAnteroomShowsNothing) {
  Open(false, false);
  town->ShowTownItems();
  for (int16_t id = kTownLernen; id <= kTownRegeln; ++id) EXPECT_FALSE(Visible(id)) << id;
  EXPECT_EQ(nullptr, gFitness);
}

TEST_F(Anteroom, WithTheStoryItShowsTheTownAndKeepsAReturningPlayer) {
  pref->capitalTenths = 777;
  pref->fitnessValues[0] = 1200;
  pref->fitnessValues[1] = 900;
  Open(true, false);
  EXPECT_NE(nullptr, gFitness);
  EXPECT_EQ(777, pref->capitalTenths);
  town->ShowTownItems();
  for (int16_t id : {kTownFreizeit, kTownMahlzeit, kTownRegeln, kTownSkat, kTownCapital}) EXPECT_TRUE(Visible(id)) << id;
  EXPECT_TRUE(Schalter(window, kTownSkat));
  EXPECT_NE(std::string::npos, headless::ItemOf(window, kTownCapital)->text.find("77.70"));
  town->HideTownItems();
  EXPECT_FALSE(Visible(kTownFreizeit));
  EXPECT_EQ(2, RoomOfTownButton(kTownFreizeit));
  EXPECT_EQ(8, RoomOfTownButton(kTownDeath));
  EXPECT_EQ(0, RoomOfTownButton(kTownMahlzeit));
}

TEST_F(Anteroom, ADeathReachesTheGameViewOnce) {
  pref->fitnessValues[0] = pref->fitnessValues[1] = 1000;
  Open(true, false);
  town->fitnessView->deathReported = true;
  town->DoIdleEvent(100, false);
  town->DoIdleEvent(5000, false);
  EXPECT_EQ((std::vector<int>{kModStoryEnd}), game->modes);
  EXPECT_TRUE(host.clips.empty());
}

TEST_F(Anteroom, TheWelcomeComesAfter150TicksAndTheScenesEvery900) {
  pref->fitnessValues[0] = pref->fitnessValues[1] = 1000;
  Open(true, false);
  town->SetWelcome(false);
  town->DoIdleEvent(1000, false);  // stamps
  town->DoIdleEvent(1150, false);
  EXPECT_TRUE(host.clips.empty());
  town->DoIdleEvent(1151, false);
  ASSERT_EQ((std::vector<int16_t>{43}), host.clips);
  town->DoIdleEvent(1151 + 600 + 900, false);
  EXPECT_EQ(1u, host.clips.size());
  town->DoIdleEvent(1151 + 600 + 901, false);
  ASSERT_EQ(2u, host.clips.size());
  EXPECT_TRUE(host.clips[1] == 45 || host.clips[1] == 46 || host.clips[1] == 47);
}

TEST_F(Anteroom, EnteringARoomPaysTheStakeAndStartsTheGame) {
  pref->fitnessValues[0] = pref->fitnessValues[1] = 1000;
  Open(true, false);
  pref->stakePerPoint = 150;
  town->CheckAndStartGame(3);
  EXPECT_EQ(1000 - 15, pref->capitalTenths);
  EXPECT_EQ(3, game->playRoom);
  EXPECT_EQ((std::vector<int>{kModWait}), game->modes);
  EXPECT_EQ(town->fitnessView, game->fitness);
  EXPECT_FALSE(Visible(kTownFreizeit));
}

TEST_F(Anteroom, TheDoormansFightEndsInTheCemeteryAndTheStoryEnd) {
  pref->fitnessValues[0] = pref->fitnessValues[1] = 1000;
  Open(true, false);
  pref->capitalTenths = 200;  // 20.00: below the 30 of room 2
  headless::SetDialogDriver([](HWND d) {
    // Both dialogs: the entry is pressed three times, the cemetery once.
    for (int i = 0; i < 3 && !headless::WindowOf(d)->ended; ++i)
      headless::Send(d, WM_COMMAND, IDOK, 0);
  });
  town->DoDlogX3DItemClick(kTownFreizeit);
  EXPECT_GE(host.stops, 1);
  EXPECT_EQ((std::vector<int>{kModStoryEnd}), game->modes);
  EXPECT_EQ(-2, pref->cemeteryState);
  EXPECT_EQ(200, pref->capitalTenths);
}
