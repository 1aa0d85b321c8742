/*
 * Runs the modal dialogs of the town: restaurant, cemetery, the hunger and thirst note, and the
 * entrance to a card room. Windows passes no context to their procedures, so each opener first
 * stores its arguments in globals which the procedure reads at WM_INITDIALOG. The entry dialog
 * writes to the live preferences while its controls change and leaves its outcome in gGoInRoom;
 * EntryRoomDlog takes a snapshot beforehand and puts it back when the player leaves without
 * entering. Within that dialog the play mode must be settled first, then the open-end flag, then
 * the stake range, because each step reads the one before.
 */
#include "story/TarvikTownDlog.h"

#include <cmath>
#include <cstdio>
#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/DialogItems.h"
#include "platform/DrawPort.h"
#include "platform/ProgramState.h"
#include "platform/ShellGlobals.h"
#include "server/LigaSchedule.h"
#include "skat/base/FourPlayerPref.h"
#include "skat/base/SkatCardManager.h"
#include "skat/base/SkatDisplayPref.h"
#include "story/FitnessView.h"
#include "story/StoryFood.h"
#include "story/StoryRules.h"
#include "views/SkatView.h"
#include "views/SkatViewHost.h"

#ifndef EN_CHANGE
#define EN_CHANGE 0x0300
#endif

int16_t gAktPCRoomID = 0;
OwnCardBasisView* gPlayView = nullptr;
// Result of the entry dialog: 1 enters the room, 0 goes back, -1 ends in the doorman's fight.
int16_t gGoInRoom = 0;
int16_t gEntryTryCount = 0;
// Selects the stake range per point (nonzero) or for the win (0). It has to be refreshed whenever
// the play mode or the rules may have changed.
unsigned char gEntryIsOpenEndGame = 0;
TownDialogHooks gTownDialogHooks;

namespace {

// The cause handed to the cemetery dialog.
int16_t gDeathCause = 0;
int16_t gDeathRoom = 0;
// The hunger note's text.
bool gNoteHunger = false;

void Check(HWND d, int16_t id, bool on) { SetSchalter(d, id, on ? 1 : 0); }
bool Checked(HWND d, int16_t id) { return Schalter(d, id) != 0; }
void SetText(HWND d, int16_t id, const char* text) { Set_TabEle(d, text, id); }
// Get_TabEle is given no size, so it reads into a roomy local buffer first; the copy is then cut
// to what the caller's buffer can hold.
void GetText(HWND d, int16_t id, char* out, size_t size) {
  char buffer[512] = {};
  Get_TabEle(d, buffer, id);
  std::snprintf(out, size, "%s", buffer);
}
// Empty or non-numeric text gives 0, so an empty games field falls below the lower limit of 4 in
// EntryOk.
long GetNumber(HWND d, int16_t id) {
  char t[64];
  GetText(d, id, t, sizeof t);
  return std::strtol(t, nullptr, 10);
}

void CloseDialog(HWND d, int code) {
  PCTownEndDialog(d, code);
}

// Common way to open the town's dialogs. gModalDepth is raised exactly while the dialog runs, so
// both changes must stay paired around the call. The wrap hook may put another procedure in place
// of the given one.
int RunTownDialog(HWND owner, int16_t templateId, DLGPROC procedure) {
  if (owner == nullptr) owner = ghWndMain;
  ++gModalDepth;
  DLGPROC shown = gTownDialogHooks.wrap != nullptr ? gTownDialogHooks.wrap(templateId, procedure) : procedure;
  int code = DisplayDialogBox(owner, MAKEINTRESOURCEA(templateId), shown, 0);
  --gModalDepth;
  return code;
}

SkatDisplayPref* Pref() { return gSkatPref; }

}  // namespace

// The result points to one static buffer that the next call rewrites, so use it at once or copy
// it. At most 60 characters are taken; without Schafkopf preferences the text is empty.
const char* StoryCurrency() {
  static char currency[64];
  currency[0] = 0;
  if (gSchPrefHan != nullptr) std::snprintf(currency, sizeof currency, "%.*s", 60, SchPref()->schCurrency);
  return currency;
}

// ---------------------------------------------------------------------------
// Restaurant

bool BuyDrink(FitnessView& fitness, int row) {
  if (row <= 0 || row >= kDrinkRows) return false;
  const OneDrinkEle& e = gDrinks[row];
  return fitness.EatSomeThink(e.price, e.ml, e.kcal);
}

bool BuyDish(FitnessView& fitness, int row) {
  if (row <= 0 || row >= kNahrungRows) return false;
  const OneNahrungEle& e = gNahrung[row];
  return fitness.EatSomeThink(e.price, e.ml, e.kcal);
}

namespace {

void ShowRestaurantBody(HWND d) {
  SkatDisplayPref* p = Pref();
  if (p == nullptr) return;
  char t[128];
  std::snprintf(t, sizeof t, "%8.2f %s", p->GetMoney(), StoryCurrency());
  SetText(d, kRestCapital, t);
  std::snprintf(t, sizeof t, "%hd (%hd kcal)", p->fitnessValues[0], p->fitnessLimits[0]);
  SetText(d, kRestFood, t);
  std::snprintf(t, sizeof t, "%hd (%hd ml)", p->fitnessValues[1], p->fitnessLimits[1]);
  SetText(d, kRestLiquid, t);
}

// Prices are whole hundredths: 250 is shown as "2.50" and 5 as "0.05", because the fraction is
// padded to two digits.
void PriceText(char* t, size_t size, int16_t price) {
  std::snprintf(t, size, "%hd.%.2hd %s", static_cast<int16_t>(price / 100), static_cast<int16_t>(price % 100),
                StoryCurrency());
}

// Uses the selected combo index directly as the table row. This holds only because WM_INITDIALOG
// adds the rows in table order, with row 0 first.
void ShowZusatzInfoToPopup(HWND d) {
  char t[128];
  int drink = ComboSelected(d, kRestDrinks);
  if (drink >= 0 && drink < kDrinkRows) {
    PriceText(t, sizeof t, gDrinks[drink].price);
    SetText(d, kRestDrinkPrice, t);
    std::snprintf(t, sizeof t, "%hd", gDrinks[drink].kcal);
    SetText(d, kRestDrinkKcal, t);
    std::snprintf(t, sizeof t, "%hd", gDrinks[drink].ml);
    SetText(d, kRestDrinkMl, t);
    SetText(d, kRestRecipe, gDrinks[drink].recipe);
  } else {
    for (int16_t id : {kRestDrinkPrice, kRestDrinkKcal, kRestDrinkMl}) SetText(d, id, "");
  }
  int dish = ComboSelected(d, kRestDishes);
  if (dish >= 0 && dish < kNahrungRows) {
    PriceText(t, sizeof t, gNahrung[dish].price);
    SetText(d, kRestDishPrice, t);
    std::snprintf(t, sizeof t, "%hd", gNahrung[dish].kcal);
    SetText(d, kRestDishKcal, t);
    std::snprintf(t, sizeof t, "%hd", gNahrung[dish].ml);
    SetText(d, kRestDishMl, t);
  } else {
    for (int16_t id : {kRestDishPrice, kRestDishKcal, kRestDishMl}) SetText(d, id, "");
  }
}

}  // namespace

// Nothing is bought while the player browses; a selection only refreshes the details. Confirming
// books the chosen drink and then the chosen dish, and Cancel books neither.
INT_PTR CALLBACK DlgTownRestaurant(HWND d, UINT msg, WPARAM wParam, LPARAM) {
  switch (msg) {
    case WM_INITDIALOG:
      for (int i = 0; i < kDrinkRows; ++i) ComboAdd(d, kRestDrinks, gDrinks[i].name);
      for (int i = 0; i < kNahrungRows; ++i) ComboAdd(d, kRestDishes, gNahrung[i].name);
      ComboSelect(d, kRestDrinks, 0);
      ComboSelect(d, kRestDishes, 0);
      ShowRestaurantBody(d);
      ShowZusatzInfoToPopup(d);
      return 1;
    case WM_COMMAND: {
      int id = LOWORD(wParam);
      if (id == kRestDrinks || id == kRestDishes) {
        ShowZusatzInfoToPopup(d);
        return 1;
      }
      // Row 0 in either list is turned away by BuyDrink or BuyDish, so a drink or a dish alone can
      // be ordered. The dialog closes whatever the two purchases answer.
      if (id == IDOK || id == 200) {
        ShowZusatzInfoToPopup(d);
        if (gFitness != nullptr) {
          BuyDrink(*gFitness, ComboSelected(d, kRestDrinks));
          BuyDish(*gFitness, ComboSelected(d, kRestDishes));
        }
        CloseDialog(d, IDOK);
        return 1;
      }
      if (id == IDCANCEL) {
        CloseDialog(d, IDCANCEL);
        return 1;
      }
      return 0;
    }
    default:
      return 0;
  }
}

bool TownRestaurantDlog(SkatDisplayPref*) {
  RunTownDialog(ghWndMain, kDlgRestaurant, DlgTownRestaurant);
  return true;
}

// ---------------------------------------------------------------------------
// Cemetery and the note on hunger and thirst

INT_PTR CALLBACK DlgTownCemetery(HWND d, UINT msg, WPARAM wParam, LPARAM) {
  switch (msg) {
    case WM_INITDIALOG: {
      // Indexed by cause: 1 to 5 play clips 50 to 54. Any other cause plays 53, so entry 0 is just
      // a placeholder that keeps the index equal to the cause.
      static const int16_t kClip[6] = {53, 50, 51, 52, 53, 54};
      int16_t clip = gDeathCause >= 1 && gDeathCause <= 5 ? kClip[gDeathCause] : 53;
      ViewHost().StartVideo(d, clip, gDeathRoom, 0, -1, true, false);
      return 1;
    }
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
        // The clip was started with this dialog as its window, so the movie tasks are removed
        // before the window goes away.
        ViewHost().DeleteAllMovieTasks();
        CloseDialog(d, IDOK);
        return 1;
      }
      return 0;
    default:
      return 0;
  }
}

CemeteryStone CemeteryStoneOf() {
  return gEnglischVers ? CemeteryStone{1411, 195, 135} : CemeteryStone{1410, 227, 136};
}

// Keeps a running balance of deaths in cemeteryState and answers true when the program is to end.
// Starving adds 1; other causes take off 2, but not below -2. From 0, three deaths by starving in
// a row reach 3; from -2 it takes five.
bool CemeteryAfterDeath(SkatDisplayPref& pref, int16_t cause) {
  if (cause == kDeathStarved) {
    ++pref.cemeteryState;
    // Tests for exactly 3, so a player who declines is not asked again at 4 or 5. The question
    // returns only after other deaths have lowered the balance and starving raises it to 3 again.
    // Agreeing switches the story off in both the record and the running program.
    if (pref.cemeteryState == 3) {
      Mac_Note(1400, 204, "");
      if (Mac_NoteOK(1400, 205, "")) {
        pref.storyMode = 1;
        gPlayMitStory = 0;
        return true;
      }
    }
    return false;
  }
  pref.cemeteryState = static_cast<int16_t>(pref.cemeteryState - 2);
  if (pref.cemeteryState < -2) pref.cemeteryState = -2;
  return false;
}

void CemeteryRoomDlog(int16_t room, int16_t cause) {
  // Must be set before the dialog opens, since its procedure picks the clip from these two values
  // at WM_INITDIALOG.
  gDeathCause = cause;
  gDeathRoom = room;
  RunTownDialog(ghWndMain, kDlgCemetery, DlgTownCemetery);
  if (Pref() && CemeteryAfterDeath(*Pref(), cause)) {
    ExitToShell();
    return;
  }
  // A player who went broke could neither eat nor enter a room again: the story
  // goes on with the body and capital of a first visit.
  if (cause == kDeathBroke && Pref() != nullptr && gPlayMitStory) {
    // The record gets its new values first, and TakeBody is called only afterwards.
    InitTheHuman(*Pref());
    if (gFitness != nullptr) gFitness->TakeBody();
  }
}

INT_PTR CALLBACK DlgTownLiveNote(HWND d, UINT msg, WPARAM wParam, LPARAM) {
  switch (msg) {
    case WM_INITDIALOG: {
      char t[kIndStringSize];
      GetIndString(t, 1400, gNoteHunger ? 51 : 50);
      SetText(d, 200, t);
      return 1;
    }
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL || LOWORD(wParam) == 200) {
        CloseDialog(d, IDOK);
        return 1;
      }
      return 0;
    default:
      return 0;
  }
}

// Rooms 5 to 8 show no note. In other rooms running movies are stopped first, and gNoteHunger is
// set before the dialog reads it to choose between text 51 (hunger) and 50.
void LiveNoteDlog(int16_t room, bool hunger) {
  if (room >= 5 && room <= 8) return;
  ViewHost().DeleteAllMovieTasks();
  gNoteHunger = hunger;
  RunTownDialog(ghWndMain, kDlgLiveNote, DlgTownLiveNote);
}

// ---------------------------------------------------------------------------
// Entry dialog

int16_t ChooseRandomCardSet(const int16_t* deckNumbers, int16_t count, int16_t& options) {
  int16_t candidates[32];
  int16_t n = 0;
  if (count > 0) candidates[n++] = 0;
  for (int16_t i = 1; i < count && n < 32; ++i) {
    int16_t deck = deckNumbers[i];
    bool a = deck == 18, b = deck == 17;
    if (((options & kOptRandomStandard) && !a && !b) || ((options & kOptRandomGroupA) && a) ||
        ((options & kOptRandomGroupB) && b))
      candidates[n++] = i;
  }
  // Index 0 plus one match is not enough for a draw, so the random bits are cleared and the
  // current set stays. With set A chosen and decks {1, 18, 17}, only indexes 0 and 1 qualify and
  // the answer is -1; with {1, 18, 18}, one of 0, 1 and 2 is drawn.
  if (n <= 2) {
    options = static_cast<int16_t>(options & ~kOptRandomAny);
    return -1;
  }
  // Masking to 24 bits makes the value non-negative before the remainder is taken; a negative one
  // would index before the array.
  return candidates[(Random() & 0xffffff) % n];
}

namespace {

// The preferences the entry dialog can change: the Skat record and the two
// four-player blocks.
class PrefSnapshot {
 public:
  PrefSnapshot() {
    if (gSkatPref != nullptr) skat_ = *static_cast<SkatPrefRecord*>(gSkatPref);
    if (gDopPrefHan != nullptr) dop_.assign(gDopPrefHan, gDopPrefHan + kDoppelkopfPrefSize);
    if (gSchPrefHan != nullptr) sch_.assign(gSchPrefHan, gSchPrefHan + kSchafkopfPrefSize);
  }
  void Restore() const {
    if (gSkatPref != nullptr) *static_cast<SkatPrefRecord*>(gSkatPref) = skat_;
    // The size test skips a block that did not exist when the copy was taken, since its vector is
    // then empty.
    if (gDopPrefHan != nullptr && dop_.size() == kDoppelkopfPrefSize) std::copy(dop_.begin(), dop_.end(), gDopPrefHan);
    if (gSchPrefHan != nullptr && sch_.size() == kSchafkopfPrefSize) std::copy(sch_.begin(), sch_.end(), gSchPrefHan);
  }

 private:
  SkatPrefRecord skat_{};
  std::vector<char> dop_, sch_;
};

// Range and surcharges of the room being entered. SetzeEinsatzInterval fills the range, which the
// win display, the doorman and the final stake check then share.
struct EntryState {
  double minimum = 0, maximum = 0;
  const int16_t* surcharges = nullptr;
};
EntryState gEntry;

// Item i stands for bit i of storyRoomFlags and for surcharge i of the room. kPercentItems uses
// the same order, so all of them must be changed together.
const int16_t kOptionItems[7] = {kEntryThrown, kEntryWrongTime, kEntryNoProposal, kEntryHouseRules,
                                 kEntrySetStandard, kEntrySetA, kEntrySetB};
const int16_t kPercentItems[7] = {139, 141, 143, 146, 149, 151, 153};

int16_t Game() { return gAktKartenspiel; }

// An amount followed by the name of the capital's unit (when there is one).
const char* WithCurrency(const char* amount, char* out, size_t size) {
  const char* unit = StoryCurrency();
  if (unit[0] != 0)
    std::snprintf(out, size, "%s %s", amount, unit);
  else
    std::snprintf(out, size, "%s", amount);
  return out;
}

// A stake outside the room's range, or a missing game view, shows a win of 0 rather than an error;
// the error message comes only with "Eintritt".
void CalcGewinnerwartung(HWND d) {
  char t[64];
  GetText(d, kEntryStake, t, sizeof t);
  double stake = GetMyOwnEinsatz(t);
  int32_t win = 0;
  if (stake >= gEntry.minimum && stake <= gEntry.maximum && gPlayView != nullptr)
    win = gPlayView->GetGewinnerw(0, static_cast<int32_t>(stake));
  char w[64], shown[160];
  FormatGewinn(win, w, sizeof w);
  // The win is counted in the capital's unit, and named with it.
  SetText(d, kEntryWin, WithCurrency(w, shown, sizeof shown));
}

// Brings the games and count fields in line with the chosen radio button and stores the matching
// play mode. At a table both fields are emptied, disabled and hidden. Otherwise the count field
// means players for a league and match days for a cup, and its label changes with it.
void Setze2LigaPokalPara(HWND d) {
  SkatDisplayPref* p = Pref();
  char t[kIndStringSize];
  if (Checked(d, kEntryTable)) {
    for (int16_t id : {kEntryGames, kEntryCount}) {
      SetText(d, id, "");
      DisableControlMac(d, id);
      HideX3DItem(d, id);
    }
    HideX3DItem(d, kEntryGamesLabel);
    HideX3DItem(d, kEntryCountLabel);
    p->playMode = kPlayModeTable;
    return;
  }
  for (int16_t id : {kEntryGames, kEntryCount, kEntryGamesLabel, kEntryCountLabel}) {
    ShowX3DItem(d, id);
    EnableControlMac(d, id);
  }
  std::snprintf(t, sizeof t, "%hd", p->ligaGamesPerPairing);
  SetText(d, kEntryGames, t);
  bool liga = Checked(d, kEntryLiga);
  GetIndString(t, 1400, liga ? 42 : 41);
  SetText(d, kEntryCountLabel, t);
  p->playMode = liga ? kPlayModeLiga : kPlayModePokal;
  // The preferences keep one count of match days for the league and the cup; a
  // league's count (28 days for 15 players) is no cup. The cup then shows the
  // smallest cup that seats the league's players.
  if (!liga && (p->ligaMatchDays < kCupMinDays || p->ligaMatchDays > kCupMaxDays)) {
    // A cup of n days seats 3 << (n - 1) players: 12 for 3 days, 24 for 4. A league of 15
    // therefore leads to 4 days, as far as the cup's limits allow.
    int32_t days = kCupMinDays;
    while (days < kCupMaxDays && (3L << (days - 1)) < p->ligaPlayers) ++days;
    p->ligaMatchDays = days;
  }
  std::snprintf(t, sizeof t, "%ld", liga ? static_cast<long>(p->ligaPlayers) : static_cast<long>(p->ligaMatchDays));
  SetText(d, kEntryCount, t);
}

// A league's players or a cup's match days typed into the dialog count for the
// possible win at once, when they are in the allowed range ("Eintritt" checks
// them again; "Zurück" restores the preferences).
void TakeTypedCount(HWND d) {
  SkatDisplayPref* p = Pref();
  if (Checked(d, kEntryTable)) return;
  long count = GetNumber(d, kEntryCount);
  if (Checked(d, kEntryLiga)) {
    if (count >= kLeagueMinPlayers && count <= kLeagueMaxPlayers) p->ligaPlayers = static_cast<int16_t>(count);
  } else if (count >= kCupMinDays && count <= kCupMaxDays) {
    p->ligaMatchDays = static_cast<int32_t>(count);
  }
}

// Reads gEntryIsOpenEndGame, which must be up to date. Any stake typed before is replaced by the
// middle of the range: in room 2 for the win, 30 to 100 proposes 65; in room 5 per point in Skat,
// 0.5 to 2 proposes 1.25.
void SetzeEinsatzInterval(HWND d, int16_t roomType) {
  CalcEinsatzForRoom(roomType, gEntry.minimum, gEntry.maximum, Game(), gEntryIsOpenEndGame != 0);
  char t[160];
  // The range is counted in the capital's unit: the upper end names it.
  if (gEntryIsOpenEndGame) {
    std::snprintf(t, sizeof t, "%8.2f", gEntry.minimum);
    SetText(d, kEntryMin, t);
    char n[64];
    std::snprintf(n, sizeof n, "%8.2f", gEntry.maximum);
    SetText(d, kEntryMax, WithCurrency(n, t, sizeof t));
    std::snprintf(t, sizeof t, "%.2f", gEntry.minimum + (gEntry.maximum - gEntry.minimum) / 2);
  } else {
    std::snprintf(t, sizeof t, "%ld", static_cast<long>(gEntry.minimum));
    SetText(d, kEntryMin, t);
    char n[64];
    std::snprintf(n, sizeof n, "%ld", static_cast<long>(gEntry.maximum));
    SetText(d, kEntryMax, WithCurrency(n, t, sizeof t));
    std::snprintf(t, sizeof t, "%ld", static_cast<long>(gEntry.minimum + (gEntry.maximum - gEntry.minimum) / 2));
  }
  SetText(d, kEntryStake, t);
  CalcGewinnerwartung(d);
  // Tells the door hook whether the capital reaches the new minimum. This does not count as an
  // attempt at the doorman.
  if (gTownDialogHooks.door) gTownDialogHooks.door(d, Pref()->GetMoney() >= gEntry.minimum);
}

// Rebuilds the whole options word from the check boxes, so bits set elsewhere are lost. With the
// first and fourth boxes ticked it becomes 0x01 | 0x08 = 9.
void OptionsFromControls(HWND d) {
  SkatDisplayPref* p = Pref();
  int16_t options = 0;
  for (int i = 0; i < 7; ++i)
    if (Checked(d, kOptionItems[i])) options = static_cast<int16_t>(options | (1 << i));
  p->storyRoomFlags = options;
  p->payoutMode = Checked(d, kEntrySoul) ? 1 : 0;
  p->wrongCardLoses = Checked(d, kEntryThrown) ? 1 : 0;
}

// Puts the controls into the room's starting state and then reads them back into the preferences.
// Forced options are ticked and disabled, so they reach the record by the same way as chosen ones.
void SetEntryRoomOption(HWND d, int16_t roomType) {
  SkatDisplayPref* p = Pref();
  gEntry.surcharges = RoomSurcharges(roomType);
  char t[64];
  for (int i = 0; i < 7; ++i) {
    int16_t pct = gEntry.surcharges ? gEntry.surcharges[i] : 0;
    p->payoutSurcharges[i] = pct;
    std::snprintf(t, sizeof t, "%hu %%", static_cast<uint16_t>(pct));
    SetText(d, kPercentItems[i], t);
  }
  SetText(d, kEntryWin, WithCurrency("0", t, sizeof t));
  std::snprintf(t, sizeof t, "%8.2f %s", p->GetMoney(), StoryCurrency());
  SetText(d, kEntryCapital, t);
  Check(d, kEntrySoul, false);
  // Disabled for every room first; only rooms 5 and 6 enable it again. In rooms 7 and 8 it is
  // ticked below while still disabled, which makes it compulsory.
  DisableControlMac(d, kEntrySoul);
  switch (roomType) {
    case 5:
      EnableControlMac(d, kEntrySoul);
      Check(d, kEntryLiga, true);
      break;
    case 6:
      EnableControlMac(d, kEntrySoul);
      Check(d, kEntryTable, true);
      break;
    case 4:
      Check(d, kEntryTable, true);
      break;
    // Room 8 has all the fixed options of room 7 and the house rules as well, hence the fall
    // through.
    case 8:
      Check(d, kEntryHouseRules, true);
      DisableControlMac(d, kEntryHouseRules);
      [[fallthrough]];
    case 7:
      Check(d, kEntrySoul, true);
      Check(d, kEntryPokal, true);
      for (int16_t id : {kEntryThrown, kEntryWrongTime, kEntryNoProposal}) {
        Check(d, id, true);
        DisableControlMac(d, id);
      }
      break;
    default:  // 2 and 3
      Check(d, kEntryTable, true);
      DisableControlMac(d, kEntryLiga);
      DisableControlMac(d, kEntryPokal);
      break;
  }
  EnableControlMac(d, kEntrySetA);
  EnableControlMac(d, kEntrySetB);
  // Has to follow the room's settings above, otherwise the compulsory ticks would be missing from
  // the record.
  OptionsFromControls(d);
  if (Checked(d, kEntryTable)) {
    p->playMode = kPlayModeTable;
  } else {
    p->playMode = Checked(d, kEntryLiga) ? kPlayModeLiga : kPlayModePokal;
    // A league or cup has its own length, so the series gets no end of its own, and the minimum
    // number of rounds is not applied to it in EntryOk.
    p->seriesEndRule = kSpielEndeNie;
  }
  // Asked after the play mode is stored and before SetzeEinsatzInterval, which chooses the range
  // by this flag. Without a game view the stake counts for the win.
  gEntryIsOpenEndGame = gPlayView != nullptr && gPlayView->IsOpenEndGame() ? 1 : 0;
  Setze2LigaPokalPara(d);
  SetzeEinsatzInterval(d, roomType);
}

// Sets withLeistung for Skat only; the other two games are left as they are.
void SetHomeRegeln() {
  if (Game() == 0 && Pref()) Pref()->withLeistung = 1;
}

void EntryInit(HWND d) {
  // Each opening of the dialog starts with a full set of attempts at the doorman.
  gEntryTryCount = 0;
  gGoInRoom = 0;
  char t[kIndStringSize];
  GetIndString(t, 1400, Game() == 0 ? 47 : Game() == 1 ? 46 : 48);
  SetText(d, kEntryHouseText, t);
  // Must come before the stake text below, because it works out gEntryIsOpenEndGame.
  SetEntryRoomOption(d, gAktPCRoomID);
  GetIndString(t, 1400, gEntryIsOpenEndGame ? 44 : 45);
  SetText(d, kEntryStakeKind, t);
}

// The checks and the booking of "Eintritt"; false keeps the dialog open.
bool EntryOk(HWND d) {
  SkatDisplayPref* p = Pref();
  if (!Checked(d, kEntryTable)) {
    long games = GetNumber(d, kEntryGames);
    if (games < 4 || games > 1000) {
      Mac_Stop(192, 3, "");
      return false;
    }
    long count = GetNumber(d, kEntryCount);
    long players, days;
    if (Checked(d, kEntryLiga)) {
      if (count < kLeagueMinPlayers || count > kLeagueMaxPlayers) {
        Mac_Stop(192, 2, "");
        return false;
      }
      players = count;
      // A league derives its days from the players, a cup its players from the days: 4 days give 3
      // << 3 = 24 players. Both values are stored either way, so they always belong together.
      days = CountLigaRunden(static_cast<int32_t>(count), nullptr);
    } else {
      if (count < kCupMinDays || count > kCupMaxDays) {
        Mac_Stop(192, 6, "");
        return false;
      }
      days = count;
      players = 3L << (count - 1);
    }
    p->ligaGamesPerPairing = static_cast<int16_t>(games);
    p->ligaPlayers = static_cast<int16_t>(players);
    p->ligaMatchDays = static_cast<int32_t>(days);
  }
  switch (DoormanStep(p->GetMoney(), gEntry.minimum, gEntryTryCount)) {
    case DoorAnswer::kRefuse:
      ViewHost().StartVideo(d, 49, gAktPCRoomID, 0, -1, true, true);
      if (gTownDialogHooks.doorman) gTownDialogHooks.doorman(d, false);
      return false;
    // The fight closes the dialog, so the answer is true although the player does not get in.
    // Because gGoInRoom is -1 and not 0, EntryRoomDlog keeps the changed preferences.
    case DoorAnswer::kFight:
      ViewHost().StartVideo(d, 48, gAktPCRoomID, 0, -1, true, true);
      if (gTownDialogHooks.doorman) gTownDialogHooks.doorman(d, true);
      gGoInRoom = -1;
      CloseDialog(d, -1);
      return true;
    case DoorAnswer::kPass:
      break;
  }
  char t[64];
  GetText(d, kEntryStake, t, sizeof t);
  double stake = GetMyOwnEinsatz(t);
  if (stake < gEntry.minimum || stake > gEntry.maximum) {
    Mac_Stop(1400, 58, "");
    return false;
  }
  // The doorman compares the capital only with the minimum, so a typed stake may exceed it. With a
  // capital of 40 in room 2 for the win, a stake of 65 is lowered to 40 and stored as 4000
  // hundredths. It cannot drop below the minimum, which the capital has already reached.
  if (stake > p->GetMoney()) stake = p->GetMoney();
  p->stakePerPoint = StakeToHundredths(stake);
  p->payoutMode = Checked(d, kEntrySoul) ? 1 : 0;
  if (p->storyRoomFlags & kOptRandomAny) {
    if (gCardMgmt != nullptr) {
      // Works on a copy that is written back, since ChooseRandomCardSet clears the random bits
      // when there are too few sets.
      int16_t options = p->storyRoomFlags;
      int16_t set = ChooseRandomCardSet(gCardMgmt->setNumbers, gCardMgmt->GetSetCount(), options);
      p->storyRoomFlags = options;
      // The answer counts from 0 while cardSet counts from 1. The set is loaded only if it differs
      // from the current one.
      if (set >= 0 && set + 1 != p->cardSet) {
        p->cardSet = static_cast<int16_t>(set + 1);
        gCardMgmt->SetActSet(set);
        p->CheckVariablen();
      }
    }
  }
  if (p->storyRoomFlags & kOptHouseRules) SetHomeRegeln();
  if (p->playMode == kPlayModeTable) ViewHost().QuitServerPlay();
  // Runs after the play mode and end rule are final. The player is told the new number only when
  // the series was in fact lengthened.
  int32_t raised = CheckRundenCountByRundenEnd(*p, gAktPCRoomID);
  if (raised > 0) {
    char n[16];
    std::snprintf(n, sizeof n, "%ld", static_cast<long>(raised));
    Mac_Note(1400, 160, n);
  }
  // Set before closing, as EntryRoomDlog reads it as soon as the dialog returns.
  gGoInRoom = 1;
  CloseDialog(d, 1);
  return true;
}

}  // namespace

// Commands that leave the switch by break end with a fresh calculation of the possible win. Those
// that return directly have no need of it, have already done it through SetzeEinsatzInterval, or
// were not handled.
INT_PTR CALLBACK DlgTownEntry(HWND d, UINT msg, WPARAM wParam, LPARAM) {
  switch (msg) {
    case WM_INITDIALOG:
      EntryInit(d);
      return 1;
    case WM_COMMAND: {
      int16_t id = static_cast<int16_t>(LOWORD(wParam));
      SkatDisplayPref* p = Pref();
      switch (id) {
        case IDOK:
          EntryOk(d);
          return 1;
        case IDCANCEL:
          gGoInRoom = 0;
          CloseDialog(d, 0);
          return 1;
        case kEntryTable:
        case kEntryPokal:
        case kEntryLiga:
          // The three play modes exclude each other, and the ticks are set by hand here. They must
          // be right before Setze2LigaPokalPara, which derives the play mode from them.
          Check(d, kEntryTable, id == kEntryTable);
          Check(d, kEntryPokal, id == kEntryPokal);
          Check(d, kEntryLiga, id == kEntryLiga);
          if (id != kEntryTable) p->seriesEndRule = kSpielEndeNie;
          Setze2LigaPokalPara(d);
          // Asked only now because Setze2LigaPokalPara has just stored the new play mode. The
          // stake text and the range below both follow this flag.
          gEntryIsOpenEndGame = gPlayView != nullptr && gPlayView->IsOpenEndGame() ? 1 : 0;
          {
            char t[kIndStringSize];
            GetIndString(t, 1400, gEntryIsOpenEndGame ? 44 : 45);
            SetText(d, kEntryStakeKind, t);
          }
          SetzeEinsatzInterval(d, gAktPCRoomID);
          break;
        case kEntryRules:
          ShowRulesDialog(d, Game(), -1);
          // The rules dialog may have changed the preferences, so the flag, the ticks and the
          // stake range are all taken from them again.
          gEntryIsOpenEndGame = gPlayView != nullptr && gPlayView->IsOpenEndGame() ? 1 : 0;
          {
            char t[kIndStringSize];
            GetIndString(t, 1400, gEntryIsOpenEndGame ? 44 : 45);
            SetText(d, kEntryStakeKind, t);
          }
          // A tick already there is kept even when withLeistung is off; the rules dialog can add
          // the tick but not remove it.
          Check(d, kEntryHouseRules, p->withLeistung != 0 || Checked(d, kEntryHouseRules));
          Check(d, kEntryTable, p->playMode == kPlayModeTable);
          Check(d, kEntryLiga, p->playMode == kPlayModeLiga);
          Check(d, kEntryPokal, p->playMode == kPlayModePokal);
          Setze2LigaPokalPara(d);
          SetzeEinsatzInterval(d, gAktPCRoomID);
          return 1;
        case kEntryThrown:
        case kEntryWrongTime:
        case kEntryNoProposal:
        case kEntryHouseRules:
        case kEntrySetStandard:
        case kEntrySetA:
        case kEntrySetB:
          OptionsFromControls(d);
          if (id == kEntryHouseRules && Checked(d, id)) SetHomeRegeln();
          break;
        case kEntrySoul:
          p->payoutMode = Checked(d, kEntrySoul) ? 1 : 0;
          break;
        case kEntryStake:
          // Edit fields send other notifications too, such as gaining focus; only a changed text
          // calls for a new calculation.
          if (HIWORD(wParam) != EN_CHANGE) return 0;
          break;
        case kEntryGames:
        case kEntryCount:
          if (HIWORD(wParam) != EN_CHANGE) return 0;
          TakeTypedCount(d);
          break;
        default:
          return 0;
      }
      CalcGewinnerwartung(d);
      return 1;
    }
    default:
      return 0;
  }
}

// Answers gGoInRoom: 1 to enter, 0 for going back, -1 after the fight. The room type and the view
// stay in their globals after the dialog has closed.
int16_t EntryRoomDlog(int16_t roomType, OwnCardBasisView* gameView) {
  gAktPCRoomID = roomType;
  gPlayView = gameView;
  // Cleared before the dialog runs, so if it fails to open the answer is 0 and the preferences are
  // restored.
  gGoInRoom = 0;
  HWND owner = gameView != nullptr && gameView->wnd != nullptr ? gameView->wnd : ghWndMain;
  // The dialog sets the preferences as its controls change; "Zurück" leaves
  // them as they were before it opened.
  PrefSnapshot before;
  RunTownDialog(owner, kDlgEntry, DlgTownEntry);
  if (gGoInRoom == 0) before.Restore();
  return gGoInRoom;
}
