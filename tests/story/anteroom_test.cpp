// The anteroom on the headless backend: its items with and without the story
// mode, the room buttons, the death passed to the game view once, a meal
// from the restaurant button and a game started with the room's stake.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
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
  // Mode changes are only recorded. The tests compare the whole list, so a repeated or additional
  // switch fails as well as a missing one.
  void SetViewModus(ViewModus mode, bool) override { modes.push_back(mode); }
  void SetPlayRoom(int16_t room) override { playRoom = room; }
  std::vector<int> modes;
  int16_t playRoom = 0;
};

struct ClipHost : SkatViewHost {
  int stops = 0;
  std::vector<int16_t> clips, sounds;
  void DeleteAllMovieTasks() override { ++stops; }
  // Keeps the clip kind and its sound and reports false, so no clip is ever running for the
  // anteroom to wait for.
  bool StartVideo(HWND, int16_t kind, int16_t, int16_t sound, int16_t, bool, bool) override {
    clips.push_back(kind);
    sounds.push_back(sound);
    return false;
  }
};

struct Anteroom : ::testing::Test {
  // The window and its items have to exist before Open builds the anteroom on them. The anteroom
  // itself is left to Open, because each test chooses story and first visit.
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
    // The host is a member of the fixture and dies with it, so the previous one is remembered and
    // put back in TearDown.
    previous = SetSkatViewHost(&host);
    game = new GameView;
    game->pref = pref;
  }
  // The anteroom goes first, while the game view, the preferences and the window it was given
  // still exist. It is null if a test never called Open. The globals are reset so that the next
  // test does not inherit the story or the English program.
  void TearDown() override {
    if (town) town->Free();
    game->Free();
    SetSkatViewHost(previous);
    gSkatPref = nullptr;
    gPlayMitStory = 0;
    gEnglischVers = 0;
    pref->Free();
    ghWndMain = nullptr;
    headless::Reset();
  }
  // The story flag must be set before InitTownVorraum: with it the fitness view is created,
  // without it gFitness stays null. Tests that need a returning player fill in food and liquid
  // before this call.
  void Open(bool story, bool firstVisit) {
    gPlayMitStory = story ? 1 : 0;
    town = new TownVorraum;
    town->InitTownVorraum(pref, nullptr, nullptr, window, firstVisit);
    town->SetPlayView(game);
  }
  // The item is dereferenced unchecked, so ask only for ids that SetUp has added.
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
  // With food and liquid in stock the player counts as returning, so these 777 tenths must survive
  // Open. They are shown as 77.70.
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
  // The meal button leads to no game room, hence 0.
  EXPECT_EQ(0, RoomOfTownButton(kTownMahlzeit));
}

TEST_F(Anteroom, ADeathReachesTheGameViewOnce) {
  pref->fitnessValues[0] = pref->fitnessValues[1] = 1000;
  Open(true, false);
  // Sets the flag by hand instead of letting the player starve. The second idle call must not pass
  // the death on again, and no clip may start although 4900 ticks lie between the calls.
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
  // Exactly 150 ticks after the stamp is still too early, the limit has to be exceeded: 1151 is
  // the first tick that starts the welcome.
  town->DoIdleEvent(1150, false);
  EXPECT_TRUE(host.clips.empty());
  town->DoIdleEvent(1151, false);
  ASSERT_EQ((std::vector<int16_t>{43}), host.clips);
  // After the welcome 600 more ticks are added to the 900 of a scene. Tick 2651 is therefore just
  // too early and 2652 starts the scene.
  town->DoIdleEvent(1151 + 600 + 900, false);
  EXPECT_EQ(1u, host.clips.size());
  town->DoIdleEvent(1151 + 600 + 901, false);
  ASSERT_EQ(2u, host.clips.size());
  EXPECT_TRUE(host.clips[1] == 45 || host.clips[1] == 46 || host.clips[1] == 47);
}

TEST_F(Anteroom, EnteringARoomPaysTheStakeAndStartsTheGame) {
  pref->fitnessValues[0] = pref->fitnessValues[1] = 1000;
  Open(true, false);
  // The stake is in hundredths and the capital in tenths: 150 hundredths are 15 tenths, which
  // leaves 985.
  pref->stakePerPoint = 150;
  town->CheckAndStartGame(3);
  EXPECT_EQ(1000 - 15, pref->capitalTenths);
  EXPECT_EQ(3, game->playRoom);
  EXPECT_EQ((std::vector<int>{kModWait}), game->modes);
  // The game view gets the same fitness object, not a copy, so both work on one body.
  EXPECT_EQ(town->fitnessView, game->fitness);
  EXPECT_FALSE(Visible(kTownFreizeit));
}

TEST_F(Anteroom, TheDoormansFightEndsInTheCemeteryAndTheStoryEnd) {
  pref->fitnessValues[0] = pref->fitnessValues[1] = 1000;
  Open(true, false);
  pref->capitalTenths = 200;  // 20.00: below the 30 of room 2
  // The driver serves each dialog that opens. Checking for the end before each press keeps a
  // closed dialog from getting another IDOK; the third press at the entry is the one that brings
  // the fight.
  headless::SetDialogDriver([](HWND d) {
    // Both dialogs: the entry is pressed three times, the cemetery once.
    for (int i = 0; i < 3 && !headless::WindowOf(d)->ended; ++i)
      headless::Send(d, WM_COMMAND, IDOK, 0);
  });
  town->DoDlogX3DItemClick(kTownFreizeit);
  EXPECT_GE(host.stops, 1);
  EXPECT_EQ((std::vector<int>{kModStoryEnd}), game->modes);
  // A death by the doorman lowers the count by 2, here from 0. The capital below stays at 200, as
  // no stake is paid for a room that was not entered.
  EXPECT_EQ(-2, pref->cemeteryState);
  EXPECT_EQ(200, pref->capitalTenths);
}

// The English program: the welcome in English, the menu's names and recipes
// from its string table, its own tombstone picture in the cemetery; the
// German program keeps its own.
TEST_F(Anteroom, TheEnglishProgramWelcomesNamesTheMenuAndBuriesInEnglish) {
  struct Row {
    unsigned char english;
    int16_t welcome;
    CemeteryStone stone;
  } rows[] = {{0, 1425, {1410, 227, 136}}, {1, 1426, {1411, 195, 135}}};
  pref->fitnessValues[0] = pref->fitnessValues[1] = 1000;
  for (const Row& row : rows) {
    SCOPED_TRACE(static_cast<int>(row.english));
    gEnglischVers = row.english;
    WandelDrinksAndNahrungInPCCode();  // the German menu of the start
    // The host lives through both rows, so its sounds are cleared to leave only this row's
    // welcome. The old anteroom is freed because Open overwrites the pointer.
    host.sounds.clear();
    if (town) town->Free();
    Open(true, false);
    // The German names stay only in the German program.
    EXPECT_EQ(std::string(gDrinks[1].name) == "Milch", !row.english);
    // Comparing with the negated flag checks both directions: the German program must have this
    // name and the English one must not.
    EXPECT_EQ(std::string(gNahrung[1].name) == "2 Hamburger", !row.english);
    EXPECT_STREQ(gDrinks[0].name, "***");
    town->SetWelcome(false);
    town->DoIdleEvent(1000, false);
    town->DoIdleEvent(1151, false);
    EXPECT_EQ((std::vector<int16_t>{row.welcome}), host.sounds);
    const CemeteryStone stone = CemeteryStoneOf();
    EXPECT_EQ(stone.picture, row.stone.picture);
    EXPECT_EQ(stone.x, row.stone.x);
    EXPECT_EQ(stone.y, row.stone.y);
  }
  // The menu tables are global, so the German texts are restored for the tests that follow.
  WandelDrinksAndNahrungInPCCode();
}

// Which string each English text comes from.
TEST(EnglishMenu, NamesAndRecipesComeFromTheirStrings) {
  WandelDrinksAndNahrungInPCCode();
  // The loader writes the string id into the text, so each name tells which string it was taken
  // from.
  TakeEnglishFoodTexts([](uint16_t id, char* out, size_t size) { std::snprintf(out, size, "text %u", unsigned(id)); });
  EXPECT_STREQ(gDrinks[0].name, "***");
  EXPECT_STREQ(gDrinks[1].name, "text 659");
  // Drink names are not a fixed distance from the row: 659 for row 1 would give 683 for row 25.
  // The recipe of row 25 follows its name directly, 707 and 708.
  EXPECT_STREQ(gDrinks[25].name, "text 707");
  // Dishes do keep a fixed distance of 708: row 1 is 709 and row 48 is 756.
  EXPECT_STREQ(gNahrung[1].name, "text 709");
  EXPECT_STREQ(gNahrung[48].name, "text 756");
  // Only the drinks 18 to 25 have a recipe.
  EXPECT_STREQ(gDrinks[17].recipe, "");
  EXPECT_STREQ(gDrinks[1].recipe, "");
  EXPECT_STREQ(gDrinks[18].recipe, "text 694");
  EXPECT_STREQ(gDrinks[25].recipe, "text 708");
  // A text longer than its field is cut, never written past it.
  const int16_t price = gDrinks[3].price;
  // This loader fills the whole buffer and writes no terminator, so the end of the text has to
  // come from TakeEnglishFoodTexts.
  TakeEnglishFoodTexts([](uint16_t, char* out, size_t size) { std::memset(out, 'x', size); });
  EXPECT_EQ(std::strlen(gDrinks[3].name), sizeof gDrinks[3].name - 1);
  // The unary plus passes a value, so the macro binds no reference to the field itself.
  EXPECT_EQ(+gDrinks[3].price, +price);
  WandelDrinksAndNahrungInPCCode();
  EXPECT_STREQ(gDrinks[1].name, "Milch");
}
