// The town's dialogs on the headless dialog items, built from the program's
// resource script: the entry dialog's stake range, table kinds, checks and
// doorman, and the restaurant's purchases.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/DialogItems.h"
#include "platform/MessageSink.h"
#include "platform/headless/HeadlessUI.h"
#include "skat/base/FourPlayerPref.h"
#include "skat/base/SkatDisplayPref.h"
#include "story/FitnessView.h"
#include "story/StoryFood.h"
#include "story/StoryRules.h"
#include "story/TarvikTownDlog.h"
#include "views/SkatView.h"
#include "views/SkatViewHost.h"
#include "tests/story/TownTemplates.h"

namespace {

// --- the fixture --------------------------------------------------------------

struct ClipHost : SkatViewHost {
  // Clip kinds in the order they were asked for; tests compare the whole list, so an extra or
  // missing clip fails too.
  std::vector<int16_t> clips;
  // Returns false for every clip, so nothing runs and the dialog code carries on at once; only the
  // kind is kept.
  bool StartVideo(HWND, int16_t kind, int16_t, int16_t, int16_t, bool, bool) override {
    clips.push_back(kind);
    return false;
  }
};

// A table view as the entry dialog sees it: the money of a stake.
class StakeView : public OwnCardBasisView {};

// SetUp puts the story globals, preferences, view and host in place, and a test then sets its
// money with Capital and drives a dialog through Enter. The driver plays the user: it gets the
// dialog window and sends it commands.
struct TownDialogs : ::testing::Test {
  void SetUp() override {
    pref = new PCSkatDisplayPref();
    pref->InitSkatPref();
    pref->storyMode = 2;
    gSkatPref = pref;
    gPlayMitStory = 1;
    ghWndMain = headless::NewWindow("main", {0, 0, 640, 480});
    town_templates::RegisterTemplates();
    view = new StakeView;
    view->pref = pref;
    // The vector owns the bytes gSchPrefHan points to, so it must not be resized while the handle
    // is set.
    schafBlock.assign(kSchafkopfPrefSize, 0);
    gSchPrefHan = schafBlock.data();
    std::snprintf(SchPref()->schCurrency, sizeof SchPref()->schCurrency, "Taler");
    previous = SetSkatViewHost(&host);
  }
  void TearDown() override {
    // The host goes first because it is a member of this fixture and must not stay installed after
    // it. The view is freed before the preferences it points to.
    SetSkatViewHost(previous);
    gSchPrefHan = nullptr;
    view->Free();
    gSkatPref = nullptr;
    gPlayMitStory = 0;
    pref->Free();
    ghWndMain = nullptr;
    headless::Reset();
  }
  void Capital(double money) {
    // Money is held in tenths; the 0.5 rounds instead of truncating, so 20 gives 200.5 and is
    // stored as 200.
    pref->capitalTenths = static_cast<int32_t>(money * 10 + 0.5);
    pref->capitalHundredths = 0;
  }
  int16_t Enter(int16_t room, std::function<void(HWND)> user) {
    headless::SetDialogDriver([user](HWND d) { user(d); });
    return EntryRoomDlog(room, view);
  }
  static void Press(HWND d, int16_t id) { headless::Send(d, WM_COMMAND, static_cast<WPARAM>(id), 0); }
  static void Radio(HWND d, int16_t id) {
    // Setting the button does not tell the dialog anything; the command sent next stands for the
    // click.
    SetSchalter(d, id, 1);
    Press(d, id);
  }
  static std::string Text(HWND d, int16_t id) {
    // A missing item yields a text that no expectation matches, so the test fails without a crash.
    // Type and Enabled have no such check and need an existing id.
    headless::Item* item = headless::ItemOf(d, id);
    return item ? item->text : "<none>";
  }
  // Changes the text without a notification. The dialog reacts only when a test then presses
  // something or sends EN_CHANGE itself.
  static void Type(HWND d, int16_t id, const char* text) { headless::ItemOf(d, id)->text = text; }
  static bool Ended(HWND d) { return headless::WindowOf(d)->ended; }
  static bool Enabled(HWND d, int16_t id) { return headless::ItemOf(d, id)->enabled; }
  // Loads the wording from the program's strings and looks for a box with exactly that text among
  // those recorded since the last Clear.
  bool Said(int16_t stringId) {
    char text[kIndStringSize];
    LoadProgramString(static_cast<uint16_t>(stringId), text, sizeof text);
    for (const MessageBoxRequest& b : sink.boxes)
      if (b.text == text) return true;
    return false;
  }

  PCSkatDisplayPref* pref = nullptr;
  std::vector<char> schafBlock;
  StakeView* view = nullptr;
  ClipHost host;
  SkatViewHost* previous = nullptr;
  ScopedRecordingSink sink;
};

}  // namespace

TEST_F(TownDialogs, TheDoormanTurnsAwayTwiceAndBeatsAtTheThirdAttempt) {
  Capital(20);  // room 2 wants at least 30 for the win
  bool openAfterTwo = false;
  int16_t r = Enter(2, [&](HWND d) {
    Press(d, IDOK);
    Press(d, IDOK);
    // Read between the presses, since after the third one the dialog has ended and could no longer
    // show that two refusals left it open.
    openAfterTwo = !Ended(d);
    Press(d, IDOK);
  });
  EXPECT_TRUE(openAfterTwo);
  EXPECT_EQ(-1, r);
  // One clip 49 for each of the two refusals, then 48 for the beating that ends the dialog with
  // -1.
  EXPECT_EQ((std::vector<int16_t>{49, 49, 48}), host.clips);
  EXPECT_EQ(200, pref->capitalTenths);  // nothing was paid
}

TEST_F(TownDialogs, APlayerAdmittedAtTheThirdTryIsNotBeatenToDeath) {
  Capital(20);
  int16_t r = Enter(2, [&](HWND d) {
    Press(d, IDOK);
    Press(d, IDOK);
    // Changing the money while the dialog is open shows that each press of OK looks at the current
    // capital, not at the one it opened with.
    Capital(80);  // the player found the money
    Press(d, IDOK);
  });
  EXPECT_EQ(1, r);
  EXPECT_EQ((std::vector<int16_t>{49, 49}), host.clips);
}

TEST_F(TownDialogs, TheStakeIsCheckedAgainstTheRoomAndCutToTheCapital) {
  Capital(120);
  // Room 3 for the win: 90 - 200, the middle proposed.
  int16_t r = Enter(3, [&](HWND d) {
    // The range and the win in the capital's unit.
    EXPECT_EQ("90", Text(d, kEntryMin));
    EXPECT_EQ("200 Taler", Text(d, kEntryMax));
    // The middle of the range: (90 + 200) / 2 = 145.
    EXPECT_EQ("145", Text(d, kEntryStake));
    Type(d, kEntryStake, "250");
    Press(d, IDOK);
    EXPECT_FALSE(Ended(d));
    EXPECT_TRUE(Said(658));
    // Inside the room's 90 to 200 but above the capital of 120, so it is accepted and reduced
    // instead of refused.
    Type(d, kEntryStake, "150");
    Press(d, IDOK);
  });
  EXPECT_EQ(1, r);
  // The stake is stored in hundredths: 120 * 100 = 12000.
  EXPECT_EQ(12000, pref->stakePerPoint);  // cut to the capital of 120
  EXPECT_EQ(kPlayModeTable, pref->playMode);
}

TEST_F(TownDialogs, ThePossibleWinFollowsTheStakeAndTheSurcharges) {
  Capital(500);
  Enter(2, [&](HWND d) {
    Type(d, kEntryStake, "50");
    Press(d, kEntrySoul);  // disabled in room 2: it stays off
    // Twice the stake of 50. Typing alone sent no notification, so it is the press above that
    // makes the dialog work out the win.
    EXPECT_EQ("100 Taler", Text(d, kEntryWin));
    SetSchalter(d, kEntryHouseRules, 1);
    Press(d, kEntryHouseRules);
    EXPECT_EQ("125 Taler", Text(d, kEntryWin));  // + 25 %
    EXPECT_EQ("25 %", Text(d, 146));
    Type(d, kEntryStake, "20");  // below the room's range
    Press(d, kEntryThrown);
    EXPECT_EQ("0 Taler", Text(d, kEntryWin));
    Press(d, IDCANCEL);
  });
  EXPECT_EQ(0, pref->storyRoomFlags & kOptHouseRules) << "going back keeps the preferences";
}

TEST_F(TownDialogs, LeagueAndCupSizesAreChecked) {
  // Enough for the stake of 500, so a refusal can only come from the sizes.
  Capital(5000);
  struct Case {
    int16_t kind;
    const char* games;
    const char* count;
    int16_t message;  // 0: accepted
  };
  // The cases sit on both sides of the limits: 3 and 51 league players and 1 and 11 cup match days
  // are refused, as are 1001 league games and 3 cup games, while 1000 and 4 games pass.
  const Case cases[] = {
      {kEntryLiga, "12", "3", 902},    {kEntryLiga, "12", "51", 902}, {kEntryLiga, "1001", "8", 903},
      {kEntryLiga, "1000", "8", 0},    {kEntryPokal, "12", "11", 906}, {kEntryPokal, "12", "1", 906},
      {kEntryPokal, "3", "4", 903},    {kEntryPokal, "4", "10", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.games) + "/" + c.count);
    // Without this, Said could find a box left by an earlier case.
    sink.Clear();
    int16_t r = Enter(5, [&](HWND d) {
      Radio(d, c.kind);
      Type(d, kEntryGames, c.games);
      Type(d, kEntryCount, c.count);
      Type(d, kEntryStake, "500");
      Press(d, IDOK);
      // A refused entry leaves the dialog open; cancelling ends it and makes Enter return 0.
      if (!Ended(d)) Press(d, IDCANCEL);
    });
    if (c.message != 0) {
      EXPECT_EQ(0, r);
      EXPECT_TRUE(Said(c.message));
    } else {
      EXPECT_EQ(1, r);
      EXPECT_EQ(std::stoi(c.games), pref->ligaGamesPerPairing);
      if (c.kind == kEntryLiga) {
        EXPECT_EQ(kPlayModeLiga, pref->playMode);
        EXPECT_EQ(8, pref->ligaPlayers);
      } else {
        EXPECT_EQ(kPlayModePokal, pref->playMode);
        EXPECT_EQ(10, pref->ligaMatchDays);
        // Ten match days give 3 * 2^9 = 1536 players, so the field doubles with each further day.
        EXPECT_EQ(3 * 512, pref->ligaPlayers);
      }
    }
  }
}

TEST_F(TownDialogs, RoomsPresetTheirTableKindAndLockTheirRules) {
  Capital(300000);
  Enter(8, [&](HWND d) {
    for (int16_t id : {kEntryHouseRules, kEntryThrown, kEntryWrongTime, kEntryNoProposal}) {
      EXPECT_TRUE(Schalter(d, id)) << id;
      EXPECT_FALSE(Enabled(d, id)) << id;
    }
    EXPECT_TRUE(Schalter(d, kEntryPokal));
    EXPECT_TRUE(Schalter(d, kEntrySoul));
    Press(d, IDCANCEL);
  });
  Enter(2, [&](HWND d) {
    EXPECT_TRUE(Schalter(d, kEntryTable));
    EXPECT_FALSE(Enabled(d, kEntryLiga));
    EXPECT_FALSE(Enabled(d, kEntryPokal));
    EXPECT_FALSE(Enabled(d, kEntrySoul));
    Press(d, IDCANCEL);
  });
}

TEST_F(TownDialogs, TheRestaurantBuysWhatIsChosen) {
  WandelDrinksAndNahrungInPCCode();
  pref->fitnessValues[0] = 1000;
  pref->fitnessValues[1] = 1000;
  FitnessView* body = new FitnessView;
  body->InitFitnessView(pref, nullptr);
  gFitness = body;
  Capital(10);
  headless::SetDialogDriver([&](HWND d) {
    EXPECT_EQ(26u, headless::ItemOf(d, kRestDrinks)->entries.size());
    EXPECT_EQ(49u, headless::ItemOf(d, kRestDishes)->entries.size());
    // Setting the selection is silent; the command sent next makes the dialog show the price.
    headless::ItemOf(d, kRestDrinks)->selection = 3;  // Bier 4.00
    Press(d, kRestDrinks);
    EXPECT_EQ("4.00 Taler", Text(d, kRestDrinkPrice));
    headless::ItemOf(d, kRestDishes)->selection = 8;  // 2 Käsebrötchen 2.00
    Press(d, kRestDishes);
    Press(d, IDOK);
  });
  EXPECT_TRUE(TownRestaurantDlog(pref));
  // In tenths: 100 - 40 - 20 = 40.
  EXPECT_EQ(40, pref->capitalTenths);  // 10.00 - 4.00 - 2.00
  EXPECT_EQ(1000 + 500 + 40, pref->fitnessValues[1]);
  EXPECT_EQ(1000 + 210 + 350, pref->fitnessValues[0]);
  // Cancel buys nothing.
  headless::SetDialogDriver([&](HWND d) {
    headless::ItemOf(d, kRestDrinks)->selection = 1;
    Press(d, IDCANCEL);
  });
  TownRestaurantDlog(pref);
  EXPECT_EQ(40, pref->capitalTenths);
  // Cleared before the view is freed, so the global never points to a released object.
  gFitness = nullptr;
  body->Free();
}

TEST_F(TownDialogs, GoingBackLeavesThePreferencesAsTheyWere) {
  Capital(300000);
  pref->playMode = kPlayModeTable;
  pref->seriesEndRule = 8;
  pref->seriesGames = 24;
  pref->payoutMode = 0;
  pref->storyRoomFlags = 0;
  // Copies just the SkatPrefRecord part of the preferences. The byte comparison below also notices
  // a changed field that no line here names.
  const SkatPrefRecord before = *static_cast<SkatPrefRecord*>(pref);
  for (int16_t room : {2, 5, 7, 8}) {
    SCOPED_TRACE(room);
    EXPECT_EQ(0, Enter(room, [&](HWND d) {
      Radio(d, kEntryLiga);
      Type(d, kEntryCount, "12");
      // The item id is in the low word and the notification code in the high word, as WM_COMMAND
      // carries them in its first parameter.
      headless::Send(d, WM_COMMAND, MAKELPARAM(kEntryCount, 0x0300 /* EN_CHANGE */), 0);
      Press(d, kEntryNoProposal);
      Press(d, IDCANCEL);
    }));
    EXPECT_EQ(0, std::memcmp(&before, static_cast<SkatPrefRecord*>(pref), sizeof before));
  }
}

TEST_F(TownDialogs, TheCupRoomsOfferTheWinOfACupAndFollowItsTypedSize) {
  Capital(300000);
  // 28 is more than the 10 match days a cup may have, so the dialog must propose a count of its
  // own, checked below to be 2 to 10.
  ASSERT_EQ(28, pref->ligaMatchDays);  // the default: the league's count of match days
  for (int16_t room : {7, 8}) {
    SCOPED_TRACE(room);
    Enter(room, [&](HWND d) {
      ASSERT_TRUE(Schalter(d, kEntryPokal));
      const long days = std::stol(Text(d, kEntryCount));
      EXPECT_GE(days, 2);
      EXPECT_LE(days, 10);
      auto win = [&] {
        std::string t = Text(d, kEntryWin);
        EXPECT_EQ(" Taler", t.substr(t.size() - 6));
        // Removes the spaces between digit groups too: "1 200 Taler" becomes "1200Taler", and stol
        // stops at the T and returns 1200.
        t.erase(std::remove(t.begin(), t.end(), ' '), t.end());
        return std::stol(t);
      };
      const long shown = win();
      EXPECT_GT(shown, 0);
      if (room == 7) {
        EXPECT_LT(shown, 1000000);
      }
      // Ten below the largest 32-bit signed number, so a win capped near that limit fails.
      EXPECT_LT(shown, 2147483637L);
      Type(d, kEntryCount, "3");
      headless::Send(d, WM_COMMAND, MAKELPARAM(kEntryCount, 0x0300 /* EN_CHANGE */), 0);
      const long three = win();
      Type(d, kEntryCount, "4");
      headless::Send(d, WM_COMMAND, MAKELPARAM(kEntryCount, 0x0300 /* EN_CHANGE */), 0);
      EXPECT_EQ(2 * three, win()) << "a cup of one more match day doubles the win";
      Press(d, IDCANCEL);
    });
  }
}

TEST_F(TownDialogs, APlayerWhoWentBrokeStartsAgainWithTheCapitalOfAFirstVisit) {
  Capital(0);
  pref->fitnessValues[0] = 1800;
  pref->fitnessValues[1] = 900;
  headless::SetDialogDriver([](HWND d) { Press(d, IDOK); });
  CemeteryRoomDlog(2, kDeathBroke);
  // The lower bound lies just above 30, the least that room 2 asks, so the new capital always
  // covers the entry tried below.
  EXPECT_GE(pref->GetMoney(), 30.01);
  EXPECT_LE(pref->GetMoney(), 49.91 + 1e-9);
  EXPECT_GE(pref->fitnessValues[0], 2000) << "a new body";
  // The smallest room lets the player in again.
  EXPECT_EQ(1, Enter(2, [&](HWND d) {
    // The lowest stake of room 2, which even the smallest new capital can pay.
    Type(d, kEntryStake, "30");
    Press(d, IDOK);
    if (!Ended(d)) Press(d, IDCANCEL);
  }));
}
