// The dialogs of the town: the entry dialog of a room ("Eintritt") with its
// doorman, the restaurant, the cemetery and the note on hunger and thirst. The
// procedures work through the platform's dialog items, so they run on Windows
// and in the headless backend alike; the Windows program adds the pictures.
#pragma once

#include <cstdint>

#include "platform/MACDEFPC.h"

class SkatDisplayPref;
class OwnCardBasisView;
class FitnessView;

// Dialog templates.
enum : int16_t {
  kDlgRestaurant = 1600,
  kDlgEntry = 1601,
  kDlgCemetery = 1602,
  kDlgLiveNote = 1604,
};

// Items of the entry dialog.
enum : int16_t {
  kEntryCapital = 121,
  kEntryMin = 123,
  kEntryMax = 125,
  kEntryTable = 127,
  kEntryPokal = 128,
  kEntryLiga = 129,
  kEntryRules = 130,
  kEntryGamesLabel = 131,
  kEntryGames = 132,
  kEntryCountLabel = 133,
  kEntryCount = 134,
  kEntryStake = 136,
  kEntryThrown = 138,
  kEntryWrongTime = 140,
  kEntryNoProposal = 142,
  kEntryHouseRules = 144,
  kEntryHouseText = 145,
  kEntrySetStandard = 148,
  kEntrySetA = 150,
  kEntrySetB = 152,
  kEntryWin = 155,
  kEntryStakeKind = 160,
  kEntrySoul = 161,
};

// The sizes a room's league and cup allow.
constexpr long kLeagueMinPlayers = 4, kLeagueMaxPlayers = 50;
constexpr int32_t kCupMinDays = 2, kCupMaxDays = 10;

// Items of the restaurant.
enum : int16_t {
  kRestDrinkPrice = 202,
  kRestDrinkKcal = 203,
  kRestDrinkMl = 204,
  kRestDishPrice = 205,
  kRestDishKcal = 206,
  kRestDishMl = 207,
  kRestRecipe = 208,
  kRestCapital = 209,
  kRestFood = 210,
  kRestLiquid = 211,
  kRestDrinks = 212,
  kRestDishes = 213,
};

// Causes of a death in the town (`DeathState`).
enum : int16_t {
  kDeathDoorman = 1,
  kDeathStarved = 2,
  kDeathEliminated = 3,
  kDeathLeftTable = 4,
  kDeathBroke = 5,
};

// The room the player is in (0: the anteroom) and the result of the entry
// dialog (0 cancelled, 1 entered, -1 killed at the door).
extern int16_t gAktPCRoomID;
extern OwnCardBasisView* gPlayView;
extern int16_t gGoInRoom;
extern int16_t gEntryTryCount;
extern unsigned char gEntryIsOpenEndGame;

// The currency name of the capital texts.
const char* StoryCurrency();

// The restaurant: buys the drink and the dish chosen (row 0: nothing), each on
// its own. Always true.
bool TownRestaurantDlog(SkatDisplayPref* pref);
// One purchase of the restaurant's OK (row 0 buys nothing): true when bought.
bool BuyDrink(FitnessView& fitness, int row);
bool BuyDish(FitnessView& fitness, int row);

// The tombstone drawn into the cemetery's picture: its picture and its place
// in the picture (the English program has a picture of its own).
struct CemeteryStone {
  int16_t picture;
  int16_t x;
  int16_t y;
};
CemeteryStone CemeteryStoneOf();
// The cemetery; afterwards the death count moves (starvation counts up and at
// the third asks whether to switch the story off, other causes count down).
void CemeteryRoomDlog(int16_t room, int16_t cause);
// The bookkeeping after the cemetery: true when the player agreed to switch
// the story off.
bool CemeteryAfterDeath(SkatDisplayPref& pref, int16_t cause);

// The entry dialog of a room type; answers gGoInRoom.
int16_t EntryRoomDlog(int16_t roomType, OwnCardBasisView* gameView);

// A random card set among the sets the options allow: set 0 and every further
// set of a chosen group are candidates (group A: Bavarian suits, deck 18;
// group B: deck 17; standard: the others). With more than two candidates one
// is drawn and its index returned; with two or fewer the random bits of
// `options` are cleared and -1 answered.
int16_t ChooseRandomCardSet(const int16_t* deckNumbers, int16_t count, int16_t& options);

// What the Windows program adds: pictures drawn into the owner-drawn items
// (a wrapper around each procedure), the door of the entry dialog, the
// doorman's "Nein" and the fist fight. Null in native builds.
struct TownDialogHooks {
  DLGPROC (*wrap)(int16_t templateId, DLGPROC procedure) = nullptr;
  void (*door)(HWND dialog, bool open) = nullptr;
  void (*doorman)(HWND dialog, bool fight) = nullptr;
};
extern TownDialogHooks gTownDialogHooks;

// The end of a modal dialog (PCTarvikTownDlog).
void PCTownEndDialog(HWND dialog, int code);

INT_PTR CALLBACK DlgTownEntry(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK DlgTownRestaurant(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK DlgTownCemetery(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK DlgTownLiveNote(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);
