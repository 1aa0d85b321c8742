/*
 * Runs the settings dialogs, from screen, keys, rules and sound to the bid suggestion. A menu
 * function calls RunPrefDialog; the dialog's procedure copies gSkatPref or a four-player block
 * into the controls when it opens and writes them back on OK. Accept and Cancel leave the answer
 * in gDlogReturn, which RunPrefDialog turns into its result, and changes reach the program through
 * gPrefDialogHooks. The style, hint and voice lists show positions while the preferences hold
 * codes, so small functions convert both ways. Thin wrappers around the controls let the same
 * procedures run without Windows.
 */
#include "shell/PrefDialogs.h"

#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string>

#include "aicore/Kartenspiele.h"
#include "platform/DialogItems.h"
#include "platform/ProgramState.h"
#include "server/LigaSchedule.h"
#include "shell/Shell.h"
#include "skat/base/FourPlayerPref.h"
#include "skat/base/SkatCardManager.h"
#include "skat/base/SkatDisplayPref.h"
#include "views/PictManager.h"

#ifdef _WIN32
#include <windows.h>
#else
#include "platform/headless/HeadlessUI.h"
#endif

// Functions the program supplies; each is tested for null before its call, so the dialogs also run
// with none set.
PrefDialogHooks gPrefDialogHooks;
// The kind of play checked in the rules dialog, handed to the further rules dialog before the
// preferences have it.
int16_t gLocalMode = 1;
// Set by RulesOk when the new kind of play switches the server mode; HandleSpielartMenu clears it
// first and reads it afterwards.
unsigned char gChgServerMode = 0;
// List index of the first style the current room offers. RulesInit sets it, and the positions in
// all three style lists of the rules dialog are counted from it.
int16_t gFirSpielartInd = 0;
// May replace a dialog's procedure by another one just before the dialog is shown; null leaves the
// procedure as it is.
DLGPROC (*gPrefDialogWrap)(int16_t templateId, DLGPROC procedure) = nullptr;

// ---------------------------------------------------------------------------
// Codes and texts

int32_t StyleCodeFromList(int16_t c) { return 9 + c + c / 4; }

// Undoes StyleCodeFromList, which skips a code after every four styles: position 3 is code 12,
// position 4 is 14 and position 19 is 32. The skipped code 13 comes out as 4, like 14, and codes
// outside the range land on the first or last style.
int16_t StyleListFromCode(int32_t code) {
  int32_t c = (code - 9) - (code - 9) / 5;
  return static_cast<int16_t>(c < 0 ? 0 : c > 19 ? 19 : c);
}

// The same spacing as the styles, from a start of 6: position 3 gives 9, position 4 gives 11 and
// position 19 gives 29.
int16_t HintCodeFromList(int16_t c) { return static_cast<int16_t>(6 + c + c / 4); }

int16_t HintListFromCode(int16_t code) {
  // Code 11 gives 5 - 6 / 5 = 4. The skipped code 10 gives 4 - 5 / 5 = 3, so here a gap falls to
  // the position before it.
  int32_t c = (code - 6) - (code - 5) / 5;
  return static_cast<int16_t>(c < 0 ? 0 : c > 19 ? 19 : c);
}

// Rooms 5 and 6 leave out the first 4 styles, rooms 7 and 8 the first 12; every other room offers
// the full list.
int16_t FirstStyleForRoom(int16_t room) {
  if (room == 5 || room == 6) return 4;
  if (room == 7 || room == 8) return 12;
  return 0;
}

// Code 4 has no place of its own in the voice list: 1 to 3 become positions 0 to 2, and 5 to 7
// become 3 to 5. A stored 4 shows as position 2.
int16_t VoiceListFromCode(int32_t code) {
  int32_t p = code < 4 ? code - 1 : code - 2;
  return static_cast<int16_t>(p < 0 ? 0 : p > 5 ? 5 : p);
}

// Position 2 gives 3 and position 3 gives 5, leaping over code 4.
int32_t VoiceCodeFromList(int16_t position) {
  int32_t code = position + 1;
  return code > 3 ? code + 1 : code;
}

int16_t LeagueMatchDays(int16_t players) { return CountLigaRunden(players, nullptr); }

void RzwVorschlagGameText(int16_t spielart, char* text, size_t size) {
  if (size == 0) return;
  // Set first, because a game without a string of its own leaves the text empty.
  text[0] = 0;
  uint16_t id = 0;
  // The mask keeps the bits that name a game and drops others such as 32, which is handled below;
  // two game bits at once match no case.
  switch (spielart & 0x7E1F) {
    case 1: id = 1611; break;
    case 2: id = 1612; break;
    case 4: id = 1613; break;
    case 8: id = 1614; break;
    case 16: id = 1615; break;
    case 512: id = 1616; break;
    case 1024: id = 1617; break;
    case 2048: id = 1618; break;
    case 4096: id = 1619; break;
    default: break;
  }
  // With an old-German card set the suits carry the names the info line uses.
  if (id >= 1611 && id <= 1614 && gAltDeutschKarte) id = static_cast<uint16_t>(id - 1611 + 4840);
  // For an old-German set 1613 has become 4842 by now.
  if (id != 0) LoadProgramString(id, text, size);
  if (spielart & 32) {
    char hand[64];
    LoadProgramString(1623, hand, sizeof hand);
    // Joined in a separate string, since snprintf must not read from the buffer it writes to. A
    // game of 4 + 32 = 36 gets the text of its suit with the hand text behind it.
    std::string t = std::string(text) + " " + hand;
    std::snprintf(text, size, "%s", t.c_str());
  }
}

// 18 is the lowest bid in Skat; anything below it is shown as a text instead of a number.
void RzwVorschlagValueText(int16_t value, char* text, size_t size) {
  if (value < 18)
    LoadProgramString(1620, text, size);
  else
    std::snprintf(text, size, "%d", value);
}

// Cuts the text to width - 1 bytes and ends it; bytes behind the end keep their old content. A
// null text gives an empty field.
void StoreFieldText(char* field, size_t width, const char* text) {
  if (width == 0) return;
  size_t n = text != nullptr ? strnlen(text, width - 1) : 0;
  if (n > 0) std::memcpy(field, text, n);
  field[n] = 0;
}

// ---------------------------------------------------------------------------
// Dialog items

namespace {

using Ids = std::initializer_list<int16_t>;

void Check(HWND d, int16_t id, bool on) { SetSchalter(d, id, on ? 1 : 0); }
bool Checked(HWND d, int16_t id) { return Schalter(d, id) != 0; }

// Changes only whether the item takes input; callers that want a disabled rule off clear its check
// themselves.
void Able(HWND d, int16_t id, bool on) {
  if (on)
    EnableControlMac(d, id);
  else
    DisableControlMac(d, id);
}

// An edit field that shows its value but takes no input.
void ReadOnly(HWND d, int16_t id, bool readOnly) {
#ifdef _WIN32
  SendDlgItemMessageA(d, id, EM_SETREADONLY, readOnly ? TRUE : FALSE, 0);
#else
  // Without Windows the item is simply disabled instead.
  Able(d, id, !readOnly);
#endif
}

void LimitText(HWND d, int16_t id, size_t chars) {
#ifdef _WIN32
  // Keeps the user from typing more than the field can store; a text set by the program is not cut
  // by this limit.
  SendDlgItemMessageA(d, id, EM_LIMITTEXT, chars, 0);
#else
  (void)d, (void)id, (void)chars;
#endif
}

void CloseDialog(HWND d, int code) {
#ifdef _WIN32
  EndDialog(d, code);
#else
  headless::EndDialog(d, code);
#endif
}

void SetText(HWND d, int16_t id, const char* text) { Set_TabEle(d, text, id); }

std::string GetText(HWND d, int16_t id) {
  char text[256];
  Get_TabEle(d, text, id);
  // Makes sure the text ends inside the buffer before it becomes a string.
  text[sizeof text - 1] = 0;
  return text;
}

void SetNumber(HWND d, int16_t id, int32_t value) {
  char text[16];
  std::snprintf(text, sizeof text, "%d", value);
  SetText(d, id, text);
}

// A whole number, blanks around it allowed; false for anything else or for a
// number outside min..max.
bool ParseNumber(const std::string& text, int32_t min, int32_t max, int32_t* value) {
  // i and n close in on the text from both sides until i stands on the first character that is no
  // blank and n just behind the last one.
  size_t i = 0, n = text.size();
  while (i < n && (text[i] == ' ' || text[i] == '\t')) ++i;
  while (n > i && (text[n - 1] == ' ' || text[n - 1] == '\t')) --n;
  bool negative = false;
  if (i < n && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  // A sign alone or an empty text is no number. At most nine digits are taken, leading zeros
  // included, so v reaches 999999999 at most and cannot overflow 32 bits.
  if (i == n || n - i > 9) return false;
  int32_t v = 0;
  for (; i < n; ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    v = v * 10 + (text[i] - '0');
  }
  if (negative) v = -v;
  // The range is checked after the sign is applied, and value is written only on success, so a
  // caller's variable keeps what it had when the text is refused.
  if (v < min || v > max) return false;
  *value = v;
  return true;
}

// The default range is all that nine digits can express, so without limits from the caller only
// the form of the text counts.
bool GetNumber(HWND d, int16_t id, int32_t* value, int32_t min = -999999999, int32_t max = 999999999) {
  return ParseNumber(GetText(d, id), min, max, value);
}

// The answer is stored before the dialog closes, because RunPrefDialog takes its result from
// gDlogReturn and looks at the dialog's own code only for -1.
void Accept(HWND d) {
  gDlogReturn = 1;
  CloseDialog(d, IDOK);
}

void Cancel(HWND d) {
  gDlogReturn = 0;
  CloseDialog(d, IDCANCEL);
}

void LoadText(uint16_t id, char* text, size_t size) { LoadProgramString(id, text, size); }

void ComboAddString(HWND d, int16_t item, uint16_t id) {
  char text[kIndStringSize];
  LoadText(id, text, sizeof text);
  ComboAdd(d, item, text);
}

// The flags are passed on to the program as they are; with all four false it still learns that
// something changed.
void ChgPreference(bool size, bool tiny, bool layout, bool mode) {
  if (gPrefDialogHooks.chgPreference != nullptr) gPrefDialogHooks.chgPreference(size, tiny, layout, mode);
}

}  // namespace

// ---------------------------------------------------------------------------
// Screen 1501

namespace {

// Item ids in the template of dialog 1501. The code reaches the controls by these numbers alone,
// so they must agree with the resource.
enum : int16_t {
  kScrTiny = 200,
  kScrFullSize = 201,
  kScrCardSet = 202,
  kScrSort = 203,
  kScrSortLeft = 204,
  kScrSortRight = 205,
  kScrKaroLeft = 206,
  kScrKaroRight = 207,
  kScrSuitOrder = 208,
  kScrBubenIn = 210,
  kScrBubenOut = 211,
  kScrTrumpsIn = 212,
  kScrTrumpsOut = 213,
  kScrApply = 214,
  kScrStatistics = 215,
  kScrPlayPause = 216,
  kScrTrickPause = 217,
  kScrTrickPauseOn = 218,
  kScrSmall = 250,
  kScrMedium = 251,
  kScrLarge = 252,
  kScrTaskbar = 256,
  kScrAnimation = 257,
  kScrNoShuffle = 258,
  kScrNoLead = 259,
  kScrStory = 260,
  kScrTable = 261,
  kScrCurrency = 262,
  kScrKaroLabel = 300,
  kScrOneClick = 301,
  kScrDoubleClick = 302,
  kScrShowOnGiveUp = 303,
  kScrMotif = 304,
};

// The story fixes the card set while at least one of the bits 0x10, 0x20 and 0x40 is set; outside
// the story the flags are not looked at.
bool CardSetLocked() { return gPlayMitStory && (gSkatPref->storyRoomFlags & 0x70) != 0; }

// The sort details take input only with sorting on. Their checks are not cleared here, and
// ScreenStore saves them even while sorting is off.
void ScreenSortEnables(HWND d) {
  bool on = Checked(d, kScrSort);
  for (int16_t id : Ids{kScrSortLeft, kScrSortRight, kScrKaroLeft, kScrKaroRight, kScrSuitOrder, kScrBubenIn,
                     kScrBubenOut, kScrTrumpsIn, kScrTrumpsOut})
    Able(d, id, on);
}

// Run on opening and after each click on the animation box, as the two exceptions depend on it.
void ScreenAnimationEnables(HWND d) {
  bool on = Checked(d, kScrAnimation);
  Able(d, kScrNoShuffle, on);
  Able(d, kScrNoLead, on);
}

// Copies the preferences into the controls. Opposite buttons such as sort left and sort right are
// set from one field with opposite tests, so exactly one of each pair is on.
void ScreenInit(HWND d) {
  SkatDisplayPref& p = *gSkatPref;
  // The largest class (1272 x 916) has no button here: none is checked, and
  // OK keeps it unless the player picks one of the three.
  Check(d, kScrSmall, p.cardSize == kCardSizeSmall);
  Check(d, kScrMedium, p.cardSize == kCardSizeMedium);
  Check(d, kScrLarge, p.cardSize == kCardSizeLarge);
  Check(d, kScrTaskbar, p.reduceByTaskbar != 0);
  // The Doppelkopf program's story has no rooms: it plays at the table.
  const bool storyOffered = !gIsReroAbout;
  // storyMode 2 is the story; any other value counts as playing at the table.
  Check(d, kScrStory, storyOffered && p.storyMode == 2);
  Check(d, kScrTable, !storyOffered || p.storyMode != 2);
  Able(d, kScrStory, storyOffered);

  DeleteAllComboBoxItem(d, kScrCardSet);
  bool doubleCards = false;
  // Without a card manager the list stays empty, and the full-size box is off and disabled.
  if (gCardMgmt != nullptr) {
    for (int16_t i = 0; i < gCardMgmt->GetSetCount(); ++i) ComboAdd(d, kScrCardSet, gCardMgmt->setNames[i]);
    doubleCards = gCardMgmt->IsDoubleCard();
  }
  // cardSet counts from 1, list positions from 0.
  ComboSelect(d, kScrCardSet, p.cardSet - 1);
  Able(d, kScrCardSet, !CardSetLocked());
  Check(d, kScrFullSize, doubleCards && p.fullSizeOwnCards != 0);
  Able(d, kScrFullSize, doubleCards);
  Check(d, kScrTiny, p.smallCardsInWindows != 0);

  // Motifs above 6 have no animations, so the box shows off there whatever is stored; ScreenStore
  // keeps to the same limit.
  Check(d, kScrAnimation, p.animationOn != 0 && p.roomMotif <= 6);
  // Two independent bits of one field: a value of 3 checks both boxes, 2 only the second.
  Check(d, kScrNoShuffle, (p.animationSkips & 1) != 0);
  Check(d, kScrNoLead, (p.animationSkips & 2) != 0);
  ScreenAnimationEnables(d);

  DeleteAllComboBoxItem(d, kScrMotif);
  // These six motifs come first and the rooms named by the program after them, so positions 0 to 5
  // are motifs 1 to 6.
  for (uint16_t id = 1274; id <= 1279; ++id) ComboAddString(d, kScrMotif, id);
  if (gPrefDialogHooks.roomName != nullptr) {
    for (int i = 0; i < 18; ++i) {
      const char* name = gPrefDialogHooks.roomName(i);
      if (name != nullptr && name[0] != 0) ComboAdd(d, kScrMotif, name);
    }
  }
  // roomMotif counts from 1 as well; 0 or less selects the first entry.
  ComboSelect(d, kScrMotif, p.roomMotif <= 0 ? 0 : p.roomMotif - 1);

  SchafkopfPref* sch = SchPref();
  SetText(d, kScrCurrency, sch != nullptr ? sch->schCurrency : "");
  // sizeof looks only at the type, so this line works even when sch is null.
  LimitText(d, kScrCurrency, sizeof sch->schCurrency - 1);

  Check(d, kScrSort, p.cardSortOn != 0);
  Check(d, kScrSuitOrder, p.suitOrderKreuzFirst != 0);
  // Old-German cards have other suit names, so the two labels that name suits are replaced.
  if (gAltDeutschKarte && !gEnglischVers) {
    SetText(d, kScrSuitOrder, "Folge: Eicheln Gr\xFCn...");
    SetText(d, kScrKaroLabel, "- Schelle:");
  }
  Check(d, kScrSortLeft, p.sortLeft != 0);
  Check(d, kScrSortRight, p.sortLeft == 0);
  Check(d, kScrBubenIn, p.bubenInSequence != 0);
  Check(d, kScrBubenOut, p.bubenInSequence == 0);
  Check(d, kScrTrumpsIn, p.trumpsInSequence != 0);
  Check(d, kScrTrumpsOut, p.trumpsInSequence == 0);
  Check(d, kScrKaroLeft, p.karoLeft != 0);
  Check(d, kScrKaroRight, p.karoLeft == 0);
  // Comes after the sort box has been set, because it reads the box and not the preference.
  ScreenSortEnables(d);

  SetNumber(d, kScrPlayPause, p.playPause);
  Check(d, kScrTrickPauseOn, p.collectPauseOn != 0);
  SetNumber(d, kScrTrickPause, p.collectPause);
  Check(d, kScrOneClick, p.oneClickPlay != 0);
  Check(d, kScrDoubleClick, p.oneClickPlay == 0);
  Check(d, kScrShowOnGiveUp, p.showCardsOnGiveUp != 0);
  Check(d, kScrStatistics, p.keepStatistics != 0);
}

// Writes the controls back into the preferences, for Apply as well as OK. The two pause numbers
// are not read here: OK checks and stores them itself before calling this.
void ScreenStore(HWND d) {
  SkatDisplayPref& p = *gSkatPref;
  if (Checked(d, kScrSmall)) p.cardSize = kCardSizeSmall;
  else if (Checked(d, kScrLarge)) p.cardSize = kCardSizeLarge;
  else if (Checked(d, kScrMedium)) p.cardSize = kCardSizeMedium;
  p.reduceByTaskbar = Checked(d, kScrTaskbar) ? 1 : 0;
  // In the Doppelkopf program the story offers no choice, so storyMode and gPlayMitStory keep
  // their values.
  if (!gIsReroAbout) {
    p.storyMode = Checked(d, kScrStory) ? 2 : 1;
    gPlayMitStory = p.storyMode == 2 ? 1 : 0;
  }

  // Acted on at the end, when the other fields are stored too.
  bool setChanged = false;
  int set = ComboSelected(d, kScrCardSet);
  // A locked set is not read back, and a negative position means nothing is selected; both keep
  // the stored set.
  if (!CardSetLocked() && set >= 0) {
    setChanged = set + 1 != p.cardSet;
    // The preference counts from 1, while the list and the card manager count from 0: position 2
    // is stored as 3 and handed on as 2.
    p.cardSet = static_cast<int16_t>(set + 1);
    if (gCardMgmt != nullptr) gCardMgmt->SetActSet(static_cast<int16_t>(set));
  }
  p.fullSizeOwnCards = Checked(d, kScrFullSize) ? 1 : 0;
  p.smallCardsInWindows = Checked(d, kScrTiny) ? 1 : 0;
  p.animationOn = Checked(d, kScrAnimation) ? 1 : 0;
  // Replaces the two low bits and keeps the others: 5 with only the second box checked becomes 4 |
  // 2 = 6.
  p.animationSkips = static_cast<int16_t>((p.animationSkips & ~3) | (Checked(d, kScrNoShuffle) ? 1 : 0) |
                                          (Checked(d, kScrNoLead) ? 2 : 0));
  int motif = ComboSelected(d, kScrMotif);
  if (motif >= 0) p.roomMotif = static_cast<int16_t>(motif + 1);
  // The town-picture motifs have no animations.
  if (p.roomMotif > 6) p.animationOn = 0;
  // Comes after the motif is stored, so the program can work from the new value.
  if (gPrefDialogHooks.setActRoom != nullptr) gPrefDialogHooks.setActRoom();
  // The currency lives in the Schafkopf block, so it is skipped when there is none.
  if (SchafkopfPref* sch = SchPref()) {
    std::string currency = GetText(d, kScrCurrency);
    StoreFieldText(sch->schCurrency, sizeof sch->schCurrency, currency.c_str());
  }
  p.cardSortOn = Checked(d, kScrSort) ? 1 : 0;
  p.suitOrderKreuzFirst = Checked(d, kScrSuitOrder) ? 1 : 0;
  p.sortLeft = Checked(d, kScrSortLeft) ? 1 : 0;
  p.bubenInSequence = Checked(d, kScrBubenIn) ? 1 : 0;
  p.trumpsInSequence = Checked(d, kScrTrumpsIn) ? 1 : 0;
  p.karoLeft = Checked(d, kScrKaroLeft) ? 1 : 0;
  p.collectPauseOn = Checked(d, kScrTrickPauseOn) ? 1 : 0;
  p.oneClickPlay = Checked(d, kScrOneClick) ? 1 : 0;
  p.showCardsOnGiveUp = Checked(d, kScrShowOnGiveUp) ? 1 : 0;
  p.keepStatistics = Checked(d, kScrStatistics) ? 1 : 0;
  // Picking the set that was already stored does not count as a change. The main window is made
  // the current port before the check runs.
  if (setChanged) {
    if (ghWndMain != nullptr) SetPortA(ghWndMain);
    p.CheckVariablen();
  }
}

}  // namespace

// Answers 1 for what it handled and 0 for the rest, which the dialog manager then processes
// itself.
INT_PTR CALLBACK DlgSkatScreenPref(HWND dialog, UINT msg, WPARAM wParam, LPARAM) {
  switch (msg) {
    case WM_INITDIALOG:
      ScreenInit(dialog);
      return 1;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case kScrSort:
          ScreenSortEnables(dialog);
          return 1;
        case kScrAnimation:
          ScreenAnimationEnables(dialog);
          return 1;
        // Apply stores and passes on the changes but leaves the dialog open; a later Cancel does
        // not take them back.
        case kScrApply:
          ScreenStore(dialog);
          ChgPreference(true, true, true, false);
          return 1;
        case IDOK: {
          // Tenths of a second: whole numbers from 0 on.
          int32_t playPause = 0, trickPause = 0;
          // Both numbers must pass before anything is stored, so a refused OK leaves the
          // preferences alone. The upper limit is the most a 16-bit field holds.
          if (!GetNumber(dialog, kScrPlayPause, &playPause, 0, 32767) ||
              !GetNumber(dialog, kScrTrickPause, &trickPause, 0, 32767)) {
            SysBeep(1);
            return 1;
          }
          // Stored first, so that the program's update below already finds the new pauses.
          gSkatPref->playPause = static_cast<int16_t>(playPause);
          gSkatPref->collectPause = static_cast<int16_t>(trickPause);
          ScreenStore(dialog);
          ChgPreference(true, true, true, false);
          Accept(dialog);
          return 1;
        }
        case IDCANCEL:
          Cancel(dialog);
          return 1;
      }
      break;
  }
  return 0;
}

// ---------------------------------------------------------------------------
// Keys 1502

namespace {
// kKeyFirst is the field of ownKeys[0]; the field of key i has the id 201 + i.
enum : int16_t { kKeyDefault = 200, kKeyFirst = 201, kKeyHelp = 400 };

void ShowKeys(HWND d, const char* keys) {
  for (int i = 0; i < kPrefKeyCount; ++i) {
    // A key of 0 makes an empty text and so an empty field.
    char text[2] = {keys[i], 0};
    SetText(d, static_cast<int16_t>(kKeyFirst + i), text);
  }
}
}  // namespace

INT_PTR CALLBACK DlgSkatKeyPref(HWND dialog, UINT msg, WPARAM wParam, LPARAM) {
  switch (msg) {
    case WM_INITDIALOG:
      ShowKeys(dialog, gSkatPref->ownKeys);
      return 1;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case kKeyDefault: {
          char keys[kPrefKeySize] = {};
          // Fills a local array only: the defaults are shown, and the stored keys change with OK.
          GetDefaultOwnKeys(keys);
          // The English version has other letters for the keys at 7, 8 and 9.
          if (gEnglischVers) {
            keys[7] = 'u';
            keys[8] = 'h';
            keys[9] = 'b';
          }
          ShowKeys(dialog, keys);
          return 1;
        }
        case kKeyHelp:
          if (gPrefDialogHooks.showHelp != nullptr) gPrefDialogHooks.showHelp(dialog, 154);
          return 1;
        case IDOK: {
          // All fields are read and checked before the first key is stored; one text longer than a
          // character stops with a message and changes nothing.
          std::string texts[kPrefKeyCount];
          for (int i = 0; i < kPrefKeyCount; ++i) {
            texts[i] = GetText(dialog, static_cast<int16_t>(kKeyFirst + i));
            if (texts[i].size() > 1) {
              Mac_StopWnd(dialog, 192, 5, "");
              return 1;
            }
          }
          // An empty field stores 0, which ShowKeys turns into an empty field again.
          for (int i = 0; i < kPrefKeyCount; ++i) gSkatPref->ownKeys[i] = texts[i].empty() ? 0 : texts[i][0];
          Accept(dialog);
          return 1;
        }
        case IDCANCEL:
          Cancel(dialog);
          return 1;
      }
      break;
  }
  return 0;
}

// ---------------------------------------------------------------------------
// Rules 1504

namespace {

// Item ids of the rules dialog. RulesEnables walks from kRulLeistung to kRulSchneider91 by number,
// so an id placed in that range gets locked along with the rules.
enum : int16_t {
  kRulOfficial98 = 200,
  kRulOfficial99 = 201,
  kRulLeistung = 202,
  kRulJungfrau = 204,
  kRulAugenLoss = 205,
  kRulKontraRe = 206,
  kRulKontraAlways = 207,
  kRulHandDouble = 208,
  kRulWrongCard = 209,
  kRulGrand20 = 210,
  kRulGrand24 = 211,
  kRulOuvert24 = 212,
  kRulOuvert30 = 213,
  kRulOuvert36 = 214,
  kRulSchneider90 = 215,
  kRulSchneider91 = 216,
  kRulName1 = 221,
  kRulVoice1 = 222,
  kRulStyle1 = 223,
  kRulName2 = 224,
  kRulVoice2 = 225,
  kRulStyle2 = 226,
  kRulPlayers = 228,
  kRulGames = 229,
  kRulDays = 230,
  kRulWoman = 231,
  kRulOwnName = 232,
  kRulHintStyle = 233,
};

// The first checked button wins; with none of the three on, play at the table is assumed.
int16_t CheckedKind(HWND d) {
  if (Checked(d, kRulesLiga)) return kPlayModeLiga;
  if (Checked(d, kRulesPokal)) return kPlayModePokal;
  if (Checked(d, kRulesLearn)) return kPlayModeLearn;
  return kPlayModeTable;
}

// Sets which rule boxes take input. An official set locks them all but the wrong-card rule;
// otherwise everything is enabled first, and then the boxes that depend on Ramsch or Kontra are
// narrowed down.
void RulesEnables(HWND d) {
  bool official = Checked(d, kRulOfficial98) || Checked(d, kRulOfficial99);
  // This also reaches id 203, which lies in the range but has no name in the list above.
  for (int16_t id = kRulLeistung; id <= kRulSchneider91; ++id)
    if (id != kRulWrongCard) Able(d, id, !official);
  // The boxes are locked already; going on could enable the dependent ones again.
  if (official) return;
  bool ramsch = Checked(d, kRulesRamsch);
  for (int16_t id : Ids{kRulJungfrau, kRulAugenLoss}) {
    Able(d, id, ramsch);
    // A rule that cannot apply is also unchecked, so RulesOk does not store it as on.
    if (!ramsch) Check(d, id, false);
  }
  bool kontra = Checked(d, kRulKontraRe);
  Able(d, kRulKontraAlways, kontra);
  if (!kontra) Check(d, kRulKontraAlways, false);
}

// Checking an official rule set fixes the rules it prescribes.
void OfficialRulesChosen(HWND d, int16_t id) {
  // Unchecking an official set changes none of the rules; it only lets RulesEnables unlock the
  // boxes.
  if (Checked(d, id)) {
    // Only one official set can hold, so the other box is cleared.
    Check(d, id == kRulOfficial98 ? kRulOfficial99 : kRulOfficial98, false);
    // The two sets differ in the ouvert value, 24 or 36, and in the doubled lost hand game; the
    // other rules set here are the same for both.
    bool from99 = id == kRulOfficial99;
    Check(d, kRulLeistung, true);
    for (int16_t rule : Ids{kRulesRamsch, kRulJungfrau, kRulAugenLoss, kRulKontraRe, kRulKontraAlways})
      Check(d, rule, false);
    Check(d, kRulGrand20, false);
    Check(d, kRulGrand24, true);
    Check(d, kRulSchneider90, true);
    Check(d, kRulSchneider91, false);
    Check(d, kRulOuvert24, from99);
    Check(d, kRulOuvert30, false);
    Check(d, kRulOuvert36, !from99);
    Check(d, kRulHandDouble, from99);
  }
  RulesEnables(d);
}

// League and cup lock the names and the partners' voices and styles, and open the style button. Of
// the two linked numbers only one takes input, the players in the league and the match days in the
// cup, because ReadLeagueFields works out the other.
void KindEnables(HWND d) {
  int16_t kind = CheckedKind(d);
  bool league = kind == kPlayModeLiga || kind == kPlayModePokal;
  for (int16_t id : Ids{kRulOwnName, kRulName1, kRulName2}) ReadOnly(d, id, league);
  for (int16_t id : Ids{kRulVoice1, kRulStyle1, kRulVoice2, kRulStyle2}) Able(d, id, !league);
  Able(d, kRulesTyp, league);
  ReadOnly(d, kRulPlayers, kind != kPlayModeLiga);
  ReadOnly(d, kRulGames, !league);
  ReadOnly(d, kRulDays, kind != kPlayModePokal);
}

void KindChosen(HWND d, int16_t id) {
  // Leaves exactly the clicked kind checked, which CheckedKind relies on.
  for (int16_t other : Ids{kRulesPlayerTable, kRulesLearn, kRulesLiga, kRulesPokal}) Check(d, other, other == id);
  if (id == kRulesPokal) {
    int32_t days = 0;
    // A cup without a usable number of days gets an empty field. ReadLeagueFields reads that as 0
    // and refuses it, so the user has to enter a number before OK works.
    if (!GetNumber(d, kRulDays, &days) || days < 3 || days > 10) {
      SetText(d, kRulDays, "");
      SetText(d, kRulPlayers, "24");
    }
  }
  KindEnables(d);
}

// Lists the styles from first up to 19, so positions are counted from first: with first at 4,
// style 7 is selected at position 3. A stored style below first shows as the first entry.
void FillStyles(HWND d, int16_t item, int16_t first, int16_t shown) {
  DeleteAllComboBoxItem(d, item);
  for (int16_t c = first; c < 20; ++c) ComboAddString(d, item, static_cast<uint16_t>(3635 + c));
  ComboSelect(d, item, shown - first < 0 ? 0 : shown - first);
}

// The six strings stand for positions 0 to 5, the range VoiceListFromCode keeps to.
void FillVoices(HWND d, int16_t item, int32_t code) {
  DeleteAllComboBoxItem(d, item);
  for (uint16_t id = 3615; id <= 3620; ++id) ComboAddString(d, item, id);
  ComboSelect(d, item, VoiceListFromCode(code));
}

// The style masks the "Typ..." button edits; stored with the rules' OK.
int32_t gRulesLigaMask = 0;
int32_t gRulesPokalMask = 0;

void RulesInit(HWND d) {
  SkatDisplayPref& p = *gSkatPref;
  // Working copies, so that the style dialog can change them and Cancel still leaves the stored
  // masks alone.
  gRulesLigaMask = p.ligaStyleMask;
  gRulesPokalMask = p.pokalStyleMask;
  // Without the hook room 0 is assumed, which offers all styles.
  int16_t room = gPrefDialogHooks.currentRoom != nullptr ? gPrefDialogHooks.currentRoom() : 0;
  // Must come before the style lists, which are filled from this index on.
  gFirSpielartInd = FirstStyleForRoom(room);
  FillStyles(d, kRulStyle1, gFirSpielartInd, StyleListFromCode(p.seatStyle[1]));
  FillStyles(d, kRulStyle2, gFirSpielartInd, StyleListFromCode(p.seatStyle[2]));
  FillStyles(d, kRulHintStyle, gFirSpielartInd, HintListFromCode(p.hintStyle));
  FillVoices(d, kRulVoice1, p.nameVoice[1]);
  // The second partner's voice and name sit at index 3 of their arrays, while the style sits at
  // index 2 of its own.
  FillVoices(d, kRulVoice2, p.nameVoice[3]);
  // Codes below 4 check the box; RulesOk stores 2 when it is checked and 5 when it is not.
  Check(d, kRulWoman, p.nameVoice[0] < 4);
  SetText(d, kRulOwnName, p.playerName[0]);
  SetText(d, kRulName1, p.playerName[1]);
  SetText(d, kRulName2, p.playerName[3]);
  for (int16_t id : Ids{kRulOwnName, kRulName1, kRulName2}) LimitText(d, id, kPrefNameSize - 1);

  Check(d, kRulOfficial98, p.officialRules == 1);
  Check(d, kRulOfficial99, p.officialRules == 2);
  Check(d, kRulLeistung, p.withLeistung != 0);
  Check(d, kRulesRamsch, p.withRamsch != 0);
  Check(d, kRulJungfrau, p.jungfrauWith0 != 0);
  Check(d, kRulAugenLoss, p.augenAsLoss != 0);
  Check(d, kRulKontraRe, p.withKontraRe != 0);
  Check(d, kRulKontraAlways, p.kontraReAlways != 0);
  Check(d, kRulHandDouble, p.lostHandDouble != 0);
  Check(d, kRulWrongCard, p.wrongCardLoses != 0);
  Check(d, kRulGrand20, p.grandValue24 == 0);
  Check(d, kRulGrand24, p.grandValue24 != 0);
  Check(d, kRulOuvert24, p.grandOuvertValue == 24);
  Check(d, kRulOuvert30, p.grandOuvertValue == 30);
  // Any value other than 24 and 30 shows as 36, and RulesOk then stores 36.
  Check(d, kRulOuvert36, p.grandOuvertValue != 24 && p.grandOuvertValue != 30);
  Check(d, kRulSchneider90, p.schneiderAt91 == 0);
  Check(d, kRulSchneider91, p.schneiderAt91 != 0);

  int16_t kind = p.playMode;
  // A kind that is none of the three others shows as play at the table, the same fallback as in
  // CheckedKind.
  Check(d, kRulesPlayerTable, kind != kPlayModeLiga && kind != kPlayModePokal && kind != kPlayModeLearn);
  Check(d, kRulesLearn, kind == kPlayModeLearn);
  Check(d, kRulesLiga, kind == kPlayModeLiga);
  Check(d, kRulesPokal, kind == kPlayModePokal);
  SetNumber(d, kRulPlayers, p.ligaPlayers);
  SetNumber(d, kRulGames, p.ligaGamesPerPairing);
  if (p.ligaMatchDays != 0)
    SetNumber(d, kRulDays, p.ligaMatchDays);
  else
    SetText(d, kRulDays, "");
  // These two come last because they read the boxes set above.
  RulesEnables(d);
  KindEnables(d);
}

// The league and cup fields; false (after its message) when one is refused.
bool ReadLeagueFields(HWND d, int16_t kind, int32_t* players, int32_t* games, int32_t* days) {
  if (kind == kPlayModeLiga) {
    // The match days follow from the players.
    // A count that is no number or too long to read gets the range's message
    // like any other count out of range.
    if (!GetNumber(d, kRulPlayers, players) || *players < 4 || *players > 50) {
      Mac_StopWnd(d, 192, 2, "");
      return false;
    }
    *days = LeagueMatchDays(static_cast<int16_t>(*players));
  } else {
    // The players follow from the match days.
    if (!GetNumber(d, kRulDays, days)) *days = 0;
  }
  // The games are checked for league and cup alike, from 4 to 1000.
  if (!GetNumber(d, kRulGames, games, 4, 1000)) {
    Mac_StopWnd(d, 192, 3, "");
    return false;
  }
  // Days that could not be read arrive here as 0 and are refused. The range also bounds the shift
  // below: 2 days give 3 << 1 = 6 players and 10 days give 3 << 9 = 1536.
  if (kind == kPlayModePokal) {
    if (*days < 2 || *days > 10) {
      Mac_StopWnd(d, 192, 6, "");
      return false;
    }
    *players = 3 << (*days - 1);
  }
  return true;
}

int16_t SelectedStyle(HWND d, int16_t item, int16_t fallback) {
  // Adds back the offset that FillStyles took off: position 3 with an offset of 4 is style 7.
  // Without a selection the caller's fallback is used.
  int sel = ComboSelected(d, item);
  return sel < 0 ? fallback : static_cast<int16_t>(sel + gFirSpielartInd);
}

void StoreName(HWND d, int16_t item, char* field) {
  std::string text = GetText(d, item);
  StoreFieldText(field, kPrefNameSize, text.c_str());
}

// Checks the league fields before it stores anything, so a refused number leaves the preferences
// unchanged; after that point the call succeeds.
bool RulesOk(HWND d) {
  SkatDisplayPref& p = *gSkatPref;
  int16_t kind = CheckedKind(d);
  if (kind == kPlayModeLiga || kind == kPlayModePokal) {
    int32_t players = 0, games = 0, days = 0;
    if (!ReadLeagueFields(d, kind, &players, &games, &days)) return false;
    p.ligaPlayers = static_cast<int16_t>(players);
    p.ligaGamesPerPairing = static_cast<int16_t>(games);
    p.ligaMatchDays = days;
  }
  // The user's own seat has no list. It gets the first style of the room: index 0 gives code 9,
  // index 4 gives 14 and index 12 gives 24.
  p.seatStyle[0] = StyleCodeFromList(gFirSpielartInd);
  // With nothing selected the stored code goes through the list and back, so a skipped code is
  // replaced by a listed one: 13 becomes position 4 and then 14.
  p.seatStyle[1] = StyleCodeFromList(SelectedStyle(d, kRulStyle1, StyleListFromCode(p.seatStyle[1])));
  p.seatStyle[2] = StyleCodeFromList(SelectedStyle(d, kRulStyle2, StyleListFromCode(p.seatStyle[2])));
  p.hintStyle = HintCodeFromList(SelectedStyle(d, kRulHintStyle, HintListFromCode(p.hintStyle)));
  // Read before CheckChgMode gets hold of the preferences, so the comparison uses the mode from
  // before the dialog.
  int16_t oldMode = p.playMode;
  // For league and cup the series end is set to never, whatever the further rules dialog stored.
  if (kind != kPlayModeTable && kind != kPlayModeLearn) p.seriesEndRule = kSpielEndeNie;

  p.nameVoice[0] = Checked(d, kRulWoman) ? 2 : 5;
  int voice1 = ComboSelected(d, kRulVoice1), voice2 = ComboSelected(d, kRulVoice2);
  if (voice1 >= 0) p.nameVoice[1] = VoiceCodeFromList(static_cast<int16_t>(voice1));
  if (voice2 >= 0) p.nameVoice[3] = VoiceCodeFromList(static_cast<int16_t>(voice2));
  // These are only notes: a first partner with a code above 4 or a second one with a code below 4
  // is stored all the same.
  if (p.nameVoice[1] > 4) Mac_NoteWnd(d, 1400, 198, "");
  if (p.nameVoice[3] < 4) Mac_NoteWnd(d, 1400, 199, "");
  StoreName(d, kRulOwnName, p.playerName[0]);
  StoreName(d, kRulName1, p.playerName[1]);
  StoreName(d, kRulName2, p.playerName[3]);

  p.officialRules = Checked(d, kRulOfficial98) ? 1 : Checked(d, kRulOfficial99) ? 2 : 0;
  p.withLeistung = Checked(d, kRulLeistung) ? 1 : 0;
  p.withRamsch = Checked(d, kRulesRamsch) ? 1 : 0;
  p.jungfrauWith0 = Checked(d, kRulJungfrau) ? 1 : 0;
  p.augenAsLoss = Checked(d, kRulAugenLoss) ? 1 : 0;
  p.withKontraRe = Checked(d, kRulKontraRe) ? 1 : 0;
  p.kontraReAlways = Checked(d, kRulKontraAlways) ? 1 : 0;
  p.lostHandDouble = Checked(d, kRulHandDouble) ? 1 : 0;
  p.wrongCardLoses = Checked(d, kRulWrongCard) ? 1 : 0;
  p.grandValue24 = Checked(d, kRulGrand24) ? 1 : 0;
  // 36 is what remains when neither 24 nor 30 is checked, matching RulesInit.
  p.grandOuvertValue = Checked(d, kRulOuvert24) ? 24 : Checked(d, kRulOuvert30) ? 30 : 36;
  p.schneiderAt91 = Checked(d, kRulSchneider91) ? 1 : 0;
  if (p.officialRules != 0) p.reserved1604[0] = p.reserved1604[1] = 0;

  // playMode is set to the new kind only after CheckChgMode has run. With an unchanged kind
  // gChgServerMode keeps the 0 that HandleSpielartMenu gave it.
  if (kind != oldMode) {
    // The mode the user chose decides the server mode.
    bool switched = false;
    CheckChgMode(&p, &switched, kind);
    gChgServerMode = switched ? 1 : 0;
  }
  p.playMode = kind;
  // Here the masks edited through the style button take effect.
  p.ligaStyleMask = gRulesLigaMask;
  p.pokalStyleMask = gRulesPokalMask;
  return true;
}

}  // namespace

INT_PTR CALLBACK DlgSkatRulesPref(HWND dialog, UINT msg, WPARAM wParam, LPARAM) {
  switch (msg) {
    case WM_INITDIALOG:
      RulesInit(dialog);
      return 1;
    case WM_COMMAND: {
      int16_t id = static_cast<int16_t>(LOWORD(wParam));
      switch (id) {
        case kRulOfficial98:
        case kRulOfficial99:
          OfficialRulesChosen(dialog, id);
          return 1;
        case kRulesRamsch:
        case kRulKontraRe:
          RulesEnables(dialog);
          return 1;
        case kRulesPlayerTable:
        case kRulesLearn:
        case kRulesLiga:
        case kRulesPokal:
          KindChosen(dialog, id);
          return 1;
        case kRulesTyp: {
          // The reference picks the mask of the checked kind, and the edited value is written back
          // to it only if the style dialog was accepted.
          int32_t& mask = CheckedKind(dialog) == kPlayModeLiga ? gRulesLigaMask : gRulesPokalMask;
          gArtenMask = mask;
          if (RunPrefDialog(dialog, kDlgPokalLigaArten, DlgSkatPokalLigaArten)) mask = gArtenMask;
          // The inner dialog used the same gDlogReturn; clearing it keeps its answer from being
          // taken for this dialog's.
          gDlogReturn = 0;
          return 1;
        }
        case kRulesMore:
          // Hands over the kind as checked now, which the preferences may not have yet. MoreOk
          // writes straight into the preferences, while the style masks wait for this dialog's OK.
          gLocalMode = CheckedKind(dialog);
          RunPrefDialog(dialog, kDlgMoreRules, DlgSkatMoreRulesPref);
          gDlogReturn = 0;
          return 1;
        case IDOK:
          // When a field was refused, the dialog stays open with the input as typed.
          if (RulesOk(dialog)) Accept(dialog);
          return 1;
        case IDCANCEL:
          Cancel(dialog);
          return 1;
      }
      break;
    }
  }
  return 0;
}

// ---------------------------------------------------------------------------
// Further rules 1503

namespace {

enum : int16_t {
  kMorDefault = 33,
  kMorPflichtsoli = 117,
  kMorPflichtCount = 120,
  kMorBock = 201,
  kMorBockGames = 208,
  kMorEndNever = 211,
  kMorEndBierlachs = 212,
  kMorEndPoints = 213,
  kMorEndGames = 214,
  kMorBierlachs = 215,
  kMorPoints = 216,
  kMorGames = 217,
  kMorTimeLimit = 218,
  kMorMinutes = 219,
  kMorTimeNever = 220,
};

// Ties a check box to its bit in bockRules, so that opening, enabling and storing all run over one
// table.
struct BockBox {
  int16_t item;
  int32_t bit;
};
constexpr BockBox kBockBoxes[] = {
    {202, kBockGrand120},          {203, kBock60Augen},          {204, kBockGrandHand},
    {205, kBockKontraWonByDeclarer}, {206, kBockAfterKontraRe},  {207, kBockDeclarerSchneider},
    {210, kBockDefendersSchneider}, {209, kBockKontraLostByDeclarer},
};

// Looks at gLocalMode and not at the stored mode, since the kind may just have been changed in the
// rules dialog.
bool ThreePersons() { return gLocalMode == kPlayModeTable || gLocalMode == kPlayModeLearn; }

// Called on opening and after each click that other items depend on. The Bock conditions are
// cleared along with their main box; the series end and the time limit take input only for play at
// the table or learning.
void MoreEnables(HWND d) {
  bool bock = Checked(d, kMorBock);
  for (const BockBox& b : kBockBoxes) {
    Able(d, b.item, bock);
    if (!bock) Check(d, b.item, false);
  }
  ReadOnly(d, kMorBockGames, !bock);
  bool three = ThreePersons();
  for (int16_t id : Ids{kMorEndNever, kMorEndBierlachs, kMorEndPoints, kMorEndGames, kMorTimeLimit, kMorTimeNever})
    Able(d, id, three);
  for (int16_t id : Ids{kMorBierlachs, kMorPoints, kMorGames}) ReadOnly(d, id, !three);
  // The minutes need both a kind of play with a time limit and the limit switched on.
  ReadOnly(d, kMorMinutes, !three || !Checked(d, kMorTimeLimit));
  bool solos = three && Checked(d, kMorEndGames);
  // Compulsory solos go only with a series of a fixed number of games; any other end clears the
  // box.
  if (!Checked(d, kMorEndGames)) Check(d, kMorPflichtsoli, false);
  Able(d, kMorPflichtsoli, solos);
  ReadOnly(d, kMorPflichtCount, !solos);
}

void MoreChoose(HWND d, int16_t id, std::initializer_list<int16_t> group) {
  // The group is put in order first, because MoreEnables reads the buttons to decide what to lock.
  for (int16_t other : group) Check(d, other, other == id);
  MoreEnables(d);
}

void MoreInit(HWND d) {
  SkatDisplayPref& p = *gSkatPref;
  // Any stored bit shows the main box as on.
  Check(d, kMorBock, p.bockRules != 0);
  for (const BockBox& b : kBockBoxes) Check(d, b.item, (p.bockRules & b.bit) != 0);
  SetNumber(d, kMorBockGames, p.bockGames);
  // Never is also shown for a value that is none of the three other ends.
  Check(d, kMorEndNever, p.seriesEndRule != kSpielEndeBierlachs && p.seriesEndRule != kSpielEndePunkte &&
                             p.seriesEndRule != kSpielEndeSpiele);
  Check(d, kMorEndBierlachs, p.seriesEndRule == kSpielEndeBierlachs);
  Check(d, kMorEndPoints, p.seriesEndRule == kSpielEndePunkte);
  Check(d, kMorEndGames, p.seriesEndRule == kSpielEndeSpiele);
  SetNumber(d, kMorBierlachs, p.bierlachsLimit);
  SetNumber(d, kMorPoints, p.seriesPoints);
  SetNumber(d, kMorGames, p.seriesGames);
  Check(d, kMorTimeLimit, p.timeLimitMode == 2);
  Check(d, kMorTimeNever, p.timeLimitMode != 2);
  SetNumber(d, kMorMinutes, p.timeLimitMinutes);
  Check(d, kMorPflichtsoli, p.withPflichtsoli != 0);
  SetNumber(d, kMorPflichtCount, p.pflichtsoliCount);
  MoreEnables(d);
}

bool MoreOk(HWND d) {
  SkatDisplayPref& p = *gSkatPref;
  constexpr int32_t k16 = 32767;
  int32_t bockGames, bierlachs, points, games, minutes, solos;
  // All six fields must hold numbers, even those that are locked at the moment. The limit of 32767
  // applies to the values that end up in 16-bit fields, so the casts below lose nothing.
  if (!GetNumber(d, kMorBockGames, &bockGames, -k16, k16) || !GetNumber(d, kMorBierlachs, &bierlachs) ||
      !GetNumber(d, kMorPoints, &points) || !GetNumber(d, kMorGames, &games) ||
      !GetNumber(d, kMorMinutes, &minutes, -k16, k16) || !GetNumber(d, kMorPflichtCount, &solos, -k16, k16)) {
    SysBeep(1);
    return false;
  }
  struct Field {
    int16_t item;
    int32_t value;
    bool positive;
  };
  // Negative numbers passed the reading above and are refused here instead, with a message that
  // quotes the text. The minutes must also be above 0, while the others may be 0.
  const Field fields[] = {{kMorBockGames, bockGames, false}, {kMorPoints, points, false},
                          {kMorGames, games, false},         {kMorPflichtCount, solos, false},
                          {kMorMinutes, minutes, true}};
  for (const Field& f : fields) {
    if (f.value < 0 || (f.positive && f.value == 0)) {
      Mac_StopWnd(d, 1501, 157, GetText(d, f.item).c_str());
      return false;
    }
  }
  // There cannot be more compulsory solos than games; the two are compared whatever series end is
  // checked.
  if (solos > games) {
    Mac_StopWnd(d, 1600, 107, "");
    return false;
  }
  // The limit has to lie below 0, like the default of -501.
  if (bierlachs >= 0) {
    Mac_StopWnd(d, 1501, 156, GetText(d, kMorBierlachs).c_str());
    return false;
  }
  int32_t bock = 0;
  if (Checked(d, kMorBock)) {
    // kBockOn goes in with the main box even when no condition is checked; with the main box off
    // all bits are dropped.
    bock = kBockOn;
    for (const BockBox& b : kBockBoxes)
      if (Checked(d, b.item)) bock |= b.bit;
  }
  p.bockRules = bock;
  p.bockGames = static_cast<int16_t>(bockGames);
  p.seriesEndRule = Checked(d, kMorEndBierlachs) ? kSpielEndeBierlachs
                    : Checked(d, kMorEndPoints)  ? kSpielEndePunkte
                    : Checked(d, kMorEndGames)   ? kSpielEndeSpiele
                                                 : kSpielEndeNie;
  p.bierlachsLimit = bierlachs;
  p.seriesPoints = points;
  p.seriesGames = games;
  // Stored as 2 for on and 1 for off; MoreInit takes anything but 2 as off.
  p.timeLimitMode = Checked(d, kMorTimeLimit) ? 2 : 1;
  p.timeLimitMinutes = static_cast<int16_t>(minutes);
  p.withPflichtsoli = Checked(d, kMorPflichtsoli) ? 1 : 0;
  p.pflichtsoliCount = static_cast<int16_t>(solos);
  return true;
}

}  // namespace

INT_PTR CALLBACK DlgSkatMoreRulesPref(HWND dialog, UINT msg, WPARAM wParam, LPARAM) {
  switch (msg) {
    case WM_INITDIALOG:
      MoreInit(dialog);
      return 1;
    case WM_COMMAND: {
      int16_t id = static_cast<int16_t>(LOWORD(wParam));
      switch (id) {
        case kMorBock:
        case kMorPflichtsoli:
          MoreEnables(dialog);
          return 1;
        case kMorEndNever:
        case kMorEndBierlachs:
        case kMorEndPoints:
        case kMorEndGames:
          MoreChoose(dialog, id, {kMorEndNever, kMorEndBierlachs, kMorEndPoints, kMorEndGames});
          return 1;
        case kMorTimeLimit:
        case kMorTimeNever:
          MoreChoose(dialog, id, {kMorTimeLimit, kMorTimeNever});
          return 1;
        case kMorDefault:
          // Fills the number fields only; the boxes stay as they are, and nothing is stored before
          // OK.
          SetText(dialog, kMorBierlachs, "-501");
          SetText(dialog, kMorMinutes, "100");
          SetText(dialog, kMorGames, "24");
          SetText(dialog, kMorPoints, "100");
          SetText(dialog, kMorBockGames, "3");
          return 1;
        case IDOK:
          if (MoreOk(dialog)) Accept(dialog);
          return 1;
        case IDCANCEL:
          Cancel(dialog);
          return 1;
      }
      break;
    }
  }
  return 0;
}

// ---------------------------------------------------------------------------
// Sound 1505

namespace {
enum : int16_t { kSndOn = 200, kSndBids = 203 };
// A check box and its index in soundGroups. The box for the bids is kept apart, because its label
// depends on the game and its value can go to a second place as well.
struct SoundBox {
  int16_t item;
  int16_t group;
};
constexpr SoundBox kSoundBoxes[] = {{202, kSoundGreeting}, {204, kSoundShuffle},  {205, kSoundStartPlay},
                                    {206, kSoundPlayCard}, {207, kSoundSayings},  {208, kSoundFun},
                                    {209, kSoundWon},      {210, kSoundLost}};
struct SampleButton {
  int16_t item;
  int16_t sound;
};
constexpr SampleButton kSamples[] = {{141, 1500}, {142, 1501}, {143, 1509}, {144, 1503}, {145, 1505}, {146, 1504}};
}  // namespace

INT_PTR CALLBACK DlgSkatSoundPref(HWND dialog, UINT msg, WPARAM wParam, LPARAM) {
  SkatDisplayPref& p = *gSkatPref;
  switch (msg) {
    case WM_INITDIALOG:
      Check(dialog, kSndOn, p.soundOn != 0);
      for (const SoundBox& b : kSoundBoxes) Check(dialog, b.item, p.soundGroups[b.group] != 0);
      Check(dialog, kSndBids, p.soundGroups[kSoundBids] != 0);
      // The words of the game at the table: the bidding in Skat, the
      // announcements in Doppelkopf, the answers in Schafkopf.
      if (gIsReroAbout) SetText(dialog, kSndBids, "Re, Kontra, keine 90,...");
      else if (gIsSchaffAbout) SetText(dialog, kSndBids, "Weiter, Ich spiele, Kontra,...");
      return 1;
    case WM_COMMAND: {
      int16_t id = static_cast<int16_t>(LOWORD(wParam));
      // The sample buttons are looked up first; an id that is not in the table goes on to the
      // switch below.
      for (const SampleButton& s : kSamples) {
        if (s.item != id) continue;
        // A sample is to be heard even with the sound off, so the switch is on during the hook's
        // call and gets its old value back after it.
        int32_t was = p.soundOn;
        p.soundOn = 1;
        if (gPrefDialogHooks.playSample != nullptr) gPrefDialogHooks.playSample(s.sound);
        p.soundOn = was;
        return 1;
      }
      switch (id) {
        case IDOK: {
          p.soundOn = Checked(dialog, kSndOn) ? 1 : 0;
          for (const SoundBox& b : kSoundBoxes) p.soundGroups[b.group] = Checked(dialog, b.item) ? 1 : 0;
          // The bidding switch governs the Skat table's announcements and
          // the Doppelkopf block's.
          int16_t bids = Checked(dialog, kSndBids) ? 1 : 0;
          p.soundGroups[kSoundBids] = bids;
          // Without a Doppelkopf block only the Skat settings are stored.
          if (DoppelkopfPref* dop = DopPref()) {
            dop->reroSoundOn = static_cast<int16_t>(p.soundOn);
            dop->reroSoundGroups[1] = bids;
          }
          Accept(dialog);
          return 1;
        }
        case IDCANCEL:
          Cancel(dialog);
          return 1;
      }
      break;
    }
  }
  return 0;
}

// ---------------------------------------------------------------------------
// The four-player rules: Doppelkopf 1520, Schafkopf 1521

namespace {

// How an item shows a field of a preference block.
enum class BlockItem : uint8_t {
  kSwitch,   // check box: the 16-bit word is 1 or 0
  kBit,      // check box: one bit of the 32-bit word
  kNumber,   // edit field: the 16-bit word within min..max
  kNumber32, // edit field: the 32-bit word within min..max
  kChoice,   // radio button: the 16-bit word is `value`
  kChoice32, // radio button: the 32-bit word is `value`
};
// One row for one control. The offset counts bytes from the start of the preference block, so the
// rows have to follow any change to the layout of that block.
struct BlockField {
  int16_t item;
  BlockItem kind;
  int16_t offset;  // byte in the block
  int32_t value;   // the bit or the radio button's value
  int32_t min, max;
};

// Copied with memcpy, because the block is seen as bytes and C++ does not allow reading those
// through a pointer to another type.
int16_t BlockWordAt(const uint8_t* block, int16_t at) {
  int16_t v;
  std::memcpy(&v, block + at, 2);
  return v;
}
int32_t BlockLongAt(const uint8_t* block, int16_t at) {
  int32_t v;
  std::memcpy(&v, block + at, 4);
  return v;
}
void SetBlockWord(uint8_t* block, int16_t at, int16_t v) { std::memcpy(block + at, &v, 2); }
void SetBlockLong(uint8_t* block, int16_t at, int32_t v) { std::memcpy(block + at, &v, 4); }

// Goes over the table and shows each field according to its kind. Radio buttons of one group share
// an offset and differ in value, so at most one of them matches.
void BlockInit(HWND d, const uint8_t* block, const BlockField* fields, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    const BlockField& f = fields[i];
    switch (f.kind) {
      case BlockItem::kSwitch:
        Check(d, f.item, BlockWordAt(block, f.offset) != 0);
        break;
      case BlockItem::kBit:
        Check(d, f.item, (BlockLongAt(block, f.offset) & f.value) != 0);
        break;
      case BlockItem::kNumber:
        SetText(d, f.item, std::to_string(BlockWordAt(block, f.offset)).c_str());
        break;
      case BlockItem::kNumber32:
        SetText(d, f.item, std::to_string(BlockLongAt(block, f.offset)).c_str());
        break;
      case BlockItem::kChoice:
        Check(d, f.item, BlockWordAt(block, f.offset) == f.value);
        break;
      case BlockItem::kChoice32:
        Check(d, f.item, BlockLongAt(block, f.offset) == f.value);
        break;
    }
  }
}

// Writes the items back into the block; false (the block unchanged, a
// beep) when a number lies outside its range.
bool BlockStore(HWND d, uint8_t* block, size_t size, const BlockField* fields, size_t count) {
  // Works on a copy and puts it back whole at the end, so a bad number in a late row also drops
  // the earlier ones. Bytes that no row names go back as they were.
  std::string image(reinterpret_cast<const char*>(block), size);
  uint8_t* out = reinterpret_cast<uint8_t*>(&image[0]);
  for (size_t i = 0; i < count; ++i) {
    const BlockField& f = fields[i];
    int32_t n = 0;
    switch (f.kind) {
      case BlockItem::kSwitch:
        SetBlockWord(out, f.offset, Checked(d, f.item) ? 1 : 0);
        break;
      case BlockItem::kBit: {
        // Read from the copy and not from the block, since several rows change bits of the same
        // word: 0x0006 with the box of 0x0002 off becomes 0x0004, and the next row builds on that.
        int32_t w = BlockLongAt(out, f.offset);
        SetBlockLong(out, f.offset, Checked(d, f.item) ? (w | f.value) : (w & ~f.value));
        break;
      }
      case BlockItem::kNumber:
      case BlockItem::kNumber32:
        // The limits in the tables also make sure that a kNumber value fits its 16 bits.
        if (!GetNumber(d, f.item, &n, f.min, f.max)) {
          SysBeep(1);
          return false;
        }
        if (f.kind == BlockItem::kNumber) SetBlockWord(out, f.offset, static_cast<int16_t>(n));
        else SetBlockLong(out, f.offset, n);
        break;
      case BlockItem::kChoice:
        // Only the checked button of a group writes; with none checked the word stays as it was.
        if (Checked(d, f.item)) SetBlockWord(out, f.offset, static_cast<int16_t>(f.value));
        break;
      case BlockItem::kChoice32:
        if (Checked(d, f.item)) SetBlockLong(out, f.offset, f.value);
        break;
    }
  }
  std::memcpy(block, out, size);
  return true;
}

// The four-player rules dialogs' button that leads on to the table, league
// and cup settings (the Skat rules dialog, which keeps them for every game).
constexpr int16_t kRulTableKinds = 260;
// Tells HandleSpielartMenu that the dialog was left by the button to the table kinds and not by
// plain OK.
bool gTableKindsAsked = false;

// Shared by both four-player dialogs. Without a block the dialog still opens and closes, but no
// field is filled or stored.
INT_PTR BlockDialog(HWND d, UINT msg, WPARAM wParam, uint8_t* block, size_t size, const BlockField* fields,
                    size_t count) {
  if (msg == WM_INITDIALOG) {
    if (block == nullptr) return 1;
    BlockInit(d, block, fields, count);
    return 1;
  }
  if (msg != WM_COMMAND) return 0;
  switch (LOWORD(wParam)) {
    case IDOK:
      if (block == nullptr || BlockStore(d, block, size, fields, count)) Accept(d);
      return 1;
    case kRulTableKinds:
      // Taken like OK; the table, league and cup settings follow.
      if (block == nullptr || BlockStore(d, block, size, fields, count)) {
        // Set only after the values were accepted, so a bad number keeps the user in this dialog.
        gTableKindsAsked = true;
        Accept(d);
      }
      return 1;
    case IDCANCEL:
      Cancel(d);
      return 1;
  }
  return 0;
}

using BI = BlockItem;
// Fills the limits of rows that are no numbers; only kNumber and kNumber32 look at min and max.
constexpr int32_t kAny = 0;
// Rows for the DoppelkopfPref block. Items 220 to 231 are twelve bits of the word at 44, from
// 0x0002 to 0x1000, and the three series ends share the word at 48.
const BlockField kReroFields[] = {
    {200, BI::kSwitch, 4, 0, kAny, kAny},       // announcements
    {201, BI::kSwitch, 10, 0, kAny, kAny},      // compulsory solos
    {202, BI::kNumber, 12, 0, 0, 9},            // compulsory solos per player
    {203, BI::kSwitch, 26, 0, kAny, kAny},      // Sau
    {204, BI::kSwitch, 28, 0, kAny, kAny},      // Supersau
    {205, BI::kSwitch, 416, 0, kAny, kAny},     // without nines
    {206, BI::kNumber, 38, 0, 0, 9},            // Bock games
    {207, BI::kBit, 40, kDopBockAfterSchwarz, kAny, kAny},    // Bock after Schwarz
    {208, BI::kBit, 40, kDopBockAfterLostSolo, kAny, kAny},   // after a lost solo
    {209, BI::kBit, 40, kDopBockAfterKontra, kAny, kAny},     // after Kontra won or Re and Kontra
    {210, BI::kBit, 40, kDopBockAfterHerzTrick, kAny, kAny},  // after a Herz trick not trumped
    {211, BI::kSwitch, 68, 0, kAny, kAny},      // Fuchs caught
    {212, BI::kSwitch, 70, 0, kAny, kAny},      // Fuchs takes the last trick
    {213, BI::kSwitch, 72, 0, kAny, kAny},      // Karlchen takes the last trick
    {214, BI::kSwitch, 74, 0, kAny, kAny},      // Karlchen caught
    {215, BI::kSwitch, 76, 0, kAny, kAny},      // 40 Augen in a trick
    {220, BI::kBit, 44, 0x0002, kAny, kAny},    // allowed solos
    {221, BI::kBit, 44, 0x0004, kAny, kAny},
    {222, BI::kBit, 44, 0x0008, kAny, kAny},
    {223, BI::kBit, 44, 0x0010, kAny, kAny},
    {224, BI::kBit, 44, 0x0020, kAny, kAny},
    {225, BI::kBit, 44, 0x0040, kAny, kAny},
    {226, BI::kBit, 44, 0x0080, kAny, kAny},
    {227, BI::kBit, 44, 0x0100, kAny, kAny},
    {228, BI::kBit, 44, 0x0200, kAny, kAny},
    {229, BI::kBit, 44, 0x0400, kAny, kAny},
    {230, BI::kBit, 44, 0x0800, kAny, kAny},
    {231, BI::kBit, 44, 0x1000, kAny, kAny},
    {240, BI::kChoice32, 48, 1, kAny, kAny},    // series end: never
    {241, BI::kChoice32, 48, 4, kAny, kAny},    // points target
    {242, BI::kChoice32, 48, 8, kAny, kAny},    // number of games
    {243, BI::kNumber32, 56, 0, 1, 99999},      // points target
    {244, BI::kNumber32, 52, 0, 1, 9999},       // number of games
};

// Rows for the SchafkopfPref block. The rule sets share the word at 22 and the all-pass choices
// the one at 50, so each word is written by its checked button. Items 220 to 230 lie two bytes
// apart from 358 on.
const BlockField kSchafFields[] = {
    {200, BI::kChoice, 22, 0, kAny, kAny},      // rule set: no bidding
    {201, BI::kChoice, 22, 1, kAny, kAny},      // partner cards
    {202, BI::kChoice, 22, 2, kAny, kAny},      // bidding, calling an ace
    {203, BI::kChoice, 50, 0, kAny, kAny},      // all pass: redeal
    {204, BI::kChoice, 50, 1, kAny, kAny},      // forced Rufspiel
    {205, BI::kChoice, 50, 2, kAny, kAny},      // Ramsch
    {206, BI::kChoice, 50, 3, kAny, kAny},      // Leaster
    {210, BI::kSwitch, 92, 0, kAny, kAny},      // Laufende count
    {211, BI::kNumber, 692, 0, 1, 8},           // from (Rufspiel)
    {212, BI::kNumber, 694, 0, 1, 8},           // from (solo)
    {213, BI::kSwitch, 696, 0, kAny, kAny},     // Stock
    {214, BI::kSwitch, 712, 0, kAny, kAny},     // short deck
    {215, BI::kSwitch, 34, 0, kAny, kAny},      // compulsory solos
    {216, BI::kNumber, 38, 0, 0, 9},            // compulsory solos per player
    {217, BI::kSwitch, 36, 0, kAny, kAny},      // the soloist leads
    {218, BI::kSwitch, 40, 0, kAny, kAny},      // a wrong card loses
    {219, BI::kSwitch, 706, 0, kAny, kAny},     // Hochzeit allowed
    {220, BI::kNumber, 358, 0, 0, 10000},       // tariffs
    {221, BI::kNumber, 360, 0, 0, 10000},
    {222, BI::kNumber, 362, 0, 0, 10000},
    {223, BI::kNumber, 364, 0, 0, 10000},
    {224, BI::kNumber, 366, 0, 0, 10000},
    {225, BI::kNumber, 368, 0, 0, 10000},
    {226, BI::kNumber, 370, 0, 0, 10000},
    {227, BI::kNumber, 372, 0, 0, 10000},
    {228, BI::kNumber, 374, 0, 0, 10000},
    {229, BI::kNumber, 376, 0, 0, 10000},
    {230, BI::kNumber, 378, 0, 0, 10000},
    {231, BI::kNumber32, 380, 0, 0, 10000},     // Durchmarsch
    {240, BI::kBit, 68, 0x0002, kAny, kAny},    // allowed games
    {241, BI::kBit, 68, 0x0004, kAny, kAny},
    {242, BI::kBit, 68, 0x0008, kAny, kAny},
    {243, BI::kBit, 68, 0x0010, kAny, kAny},
    {244, BI::kBit, 68, 0x0020, kAny, kAny},
    {245, BI::kBit, 68, 0x0040, kAny, kAny},
    {246, BI::kBit, 68, 0x0080, kAny, kAny},
    {247, BI::kBit, 68, 0x0100, kAny, kAny},
    {248, BI::kBit, 68, 0x0200, kAny, kAny},
    {249, BI::kBit, 68, 0x0400, kAny, kAny},
    {250, BI::kBit, 68, 0x0800, kAny, kAny},
    {251, BI::kBit, 68, 0x1000, kAny, kAny},
};

}  // namespace

// A missing Doppelkopf block arrives as null, which BlockDialog allows for.
INT_PTR CALLBACK DlgReroRulesPref(HWND dialog, UINT msg, WPARAM wParam, LPARAM) {
  return BlockDialog(dialog, msg, wParam, reinterpret_cast<uint8_t*>(DopPref()), sizeof(DoppelkopfPref),
                     kReroFields, sizeof kReroFields / sizeof kReroFields[0]);
}

// The allowed games (items 240..251) carry the names of the game list at
// the table, for the card set in use (Bubensolo or Wenzsolo, ...).
void NameSchafGames(HWND dialog) {
  // Position i belongs to item 240 + i, and the number is the entry in string list 2750. The
  // old-German names stand 30 entries further on, so item 240 reads entry 25 or 55.
  static const int16_t kListEntry[12] = {25, 15, 16, 17, 23, 24, 26, 20, 21, 19, 18, 22};
  for (int16_t i = 0; i < 12; ++i) {
    char text[kIndStringSize] = "";
    GetIndString(text, 2750, static_cast<int16_t>(kListEntry[i] + (gAltDeutschKarte ? 30 : 0)));
    // An entry without text keeps the template's label.
    if (text[0] != 0) SetText(dialog, static_cast<int16_t>(240 + i), text);
  }
}

INT_PTR CALLBACK DlgSchafRulesPref(HWND dialog, UINT msg, WPARAM wParam, LPARAM) {
  const INT_PTR answer = BlockDialog(dialog, msg, wParam, reinterpret_cast<uint8_t*>(SchPref()),
                                     sizeof(SchafkopfPref), kSchafFields, sizeof kSchafFields / sizeof kSchafFields[0]);
  // Only the labels change here, after BlockDialog has set the boxes.
  if (msg == WM_INITDIALOG) NameSchafGames(dialog);
  return answer;
}

// ---------------------------------------------------------------------------
// About 1500 and the bid suggestion 1411

INT_PTR CALLBACK DlgSkatAbout(HWND dialog, UINT msg, WPARAM wParam, LPARAM) {
  if (msg == WM_INITDIALOG) return 1;
  if (msg == WM_COMMAND && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)) {
    if (LOWORD(wParam) == IDOK)
      Accept(dialog);
    else
      Cancel(dialog);
    return 1;
  }
  return 0;
}

// The two numbers arrive packed in lParam, the value in the low word and the game in the high one,
// as SkatReizwertVorschlag put them there. The casts to 16 bits bring back a sign.
INT_PTR CALLBACK DlgSkatRzwVorschlag(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_INITDIALOG) {
    int16_t value = static_cast<int16_t>(LOWORD(lParam));
    int16_t spielart = static_cast<int16_t>(HIWORD(lParam));
    char text[kIndStringSize];
    RzwVorschlagValueText(value, text, sizeof text);
    SetText(dialog, 200, text);
    RzwVorschlagGameText(spielart, text, sizeof text);
    SetText(dialog, 201, text);
    return 1;
  }
  if (msg == WM_COMMAND && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)) {
    // Closing counts as accepted either way, since the suggestion asks nothing.
    Accept(dialog);
    return 1;
  }
  return 0;
}

// ---------------------------------------------------------------------------
// League and cup styles 1410

int32_t gArtenMask = 0;

// Has the same limits as FirstStyleForRoom: as many boxes are locked here as styles are left out
// of the lists there.
int16_t ArtenLockedBoxes(int16_t room) {
  if (room == 5 || room == 6) return 4;
  if (room == 7 || room == 8) return 12;
  return 0;
}

INT_PTR CALLBACK DlgSkatPokalLigaArten(HWND dialog, UINT msg, WPARAM wParam, LPARAM) {
  switch (msg) {
    case WM_INITDIALOG: {
      for (int16_t i = 0; i < kArtenBoxes; ++i)
        Check(dialog, static_cast<int16_t>(kArtenFirstBox + i), (gArtenMask >> (kArtenFirstBit + i)) & 1);
      int16_t room = gPrefDialogHooks.currentRoom != nullptr ? gPrefDialogHooks.currentRoom() : 0;
      // Only the input is switched off; on OK these boxes are read like the others and count
      // towards the three.
      for (int16_t i = 0; i < ArtenLockedBoxes(room); ++i) Able(dialog, static_cast<int16_t>(kArtenFirstBox + i), false);
      return 1;
    }
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDOK: {
          // Clears the bits of the boxes and keeps every other bit of the mask.
          int32_t mask = gArtenMask & ~(((1 << kArtenBoxes) - 1) << kArtenFirstBit);
          int checked = 0;
          for (int16_t i = 0; i < kArtenBoxes; ++i)
            if (Checked(dialog, static_cast<int16_t>(kArtenFirstBox + i))) {
              mask |= 1 << (kArtenFirstBit + i);
              ++checked;
            }
          // Counted over all boxes before gArtenMask is touched; with fewer than three the dialog
          // stays open and the mask is unchanged.
          if (checked < 3) {
            Mac_StopWnd(dialog, 1503, 56, "");  // "Sie müssen mindestens 3 Spielarten angeben!"
            return 1;
          }
          gArtenMask = mask;
          Accept(dialog);
          return 1;
        }
        case IDCANCEL:
          Cancel(dialog);
          return 1;
      }
      break;
  }
  return 0;
}

// ---------------------------------------------------------------------------
// Running the dialogs

bool RunPrefDialog(HWND owner, int16_t templateId, DLGPROC procedure, LPARAM parameter) {
  // Cleared ahead of the early return, so no answer of an earlier dialog is left over.
  gDlogReturn = 0;
  if (owner == nullptr) owner = ghWndMain;
  // The procedures use gSkatPref without testing it, so no dialog is started while it is null.
  if (gSkatPref == nullptr) return false;
  DLGPROC shown = gPrefDialogWrap != nullptr ? gPrefDialogWrap(templateId, procedure) : procedure;
  // Counts the dialog as an open box while it runs; a dialog opened from inside another raises the
  // count further.
  ++gModalDepth;
  int code = DisplayDialogBox(owner, MAKEINTRESOURCEA(templateId), shown, parameter);
  --gModalDepth;
  // A code of -1 is taken as Cancel, whatever the procedure left in gDlogReturn.
  if (code == -1) gDlogReturn = 0;
  return gDlogReturn != 0;
}

void DoMenuScreenPref(HWND owner) {
  // The dialog applies its changes itself ("Anwenden" and OK).
  RunPrefDialog(owner, kDlgScreenPref, DlgSkatScreenPref);
}

void DoMenuKeyPref(HWND owner) {
  if (RunPrefDialog(owner, kDlgKeyPref, DlgSkatKeyPref)) ChgPreference(false, false, false, false);
}

void DoMenuSoundPref(HWND owner) {
  if (RunPrefDialog(owner, kDlgSoundPref, DlgSkatSoundPref)) ChgPreference(false, false, false, false);
}

void DoMenuAbout(HWND owner) { RunPrefDialog(owner, kDlgAbout, DlgSkatAbout); }

// For Doppelkopf and Schafkopf the game's own rules come first, and the Skat rules dialog follows
// only if its button was pressed; every other game goes there at once.
void HandleSpielartMenu(HWND owner, int16_t game, int16_t page) {
  // The four-player games have their own rules in their blocks.
  if (game == kDoppelkopf || game == kSchafkopf) {
    const bool dop = game == kDoppelkopf;
    // Cleared before and after use, so a press from an earlier call cannot count again.
    gTableKindsAsked = false;
    if (RunPrefDialog(owner, dop ? kDlgReroRules : kDlgSchafRules, dop ? DlgReroRulesPref : DlgSchafRulesPref))
      ChgPreference(false, false, false, false);
    if (!gTableKindsAsked) return;
    gTableKindsAsked = false;
  }
  // Taken before the dialog, which overwrites playMode.
  int16_t oldMode = gSkatPref->playMode;
  gChgServerMode = 0;
  if (RunPrefDialog(owner, kDlgRulesPref, DlgSkatRulesPref, page)) {
    // The last flag is raised only if RulesOk found that the server mode switches.
    ChgPreference(false, false, false, gChgServerMode != 0);
    // The new kind is stored already; the user gets a note when a league became a cup while a game
    // is open.
    if (gOpenGame && oldMode == kPlayModeLiga && gSkatPref->playMode == kPlayModePokal)
      Mac_NoteWnd(owner != nullptr ? owner : ghWndMain, 1501, 176, "");
  }
}

// The result is ignored, as the dialog only shows the suggestion.
void SkatReizwertVorschlag(HWND owner, int16_t value, int16_t spielart) {
  RunPrefDialog(owner, kDlgRzwVorschlag, DlgSkatRzwVorschlag,
                MAKELPARAM(static_cast<uint16_t>(value), static_cast<uint16_t>(spielart)));
}
