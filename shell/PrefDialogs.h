// The preference and rules dialogs of the Skat table: screen (1501), keys
// (1502), rules (1504) with further rules (1503), sound (1505), about (1500)
// and the bid suggestion (1411). The procedures read the preference record
// into their items on opening and write it back on OK through the platform's
// dialog-item calls, so that they run on Windows and in the headless backend
// alike. What only the program can do (applying the preferences, sounds, help
// pages, room names) goes through PrefDialogHooks.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/MACDEFPC.h"

// Dialog templates.
enum : int16_t {
  kDlgAbout = 1500,
  kDlgScreenPref = 1501,
  kDlgKeyPref = 1502,
  kDlgMoreRules = 1503,
  kDlgRulesPref = 1504,
  kDlgSoundPref = 1505,
  kDlgRzwVorschlag = 1411,
  kDlgPokalLigaArten = 1410,
  kDlgReroRules = 1520,
  kDlgSchafRules = 1521,
};

// The styles dialog 1410: check boxes 200-219 are the bits 6-25 of a style
// mask (four risks per level, five levels).
constexpr int16_t kArtenFirstBox = 200;
constexpr int16_t kArtenBoxes = 20;
constexpr int16_t kArtenFirstBit = 6;
// The mask the styles dialog shows and, after OK, the one chosen.
extern int32_t gArtenMask;
// Boxes the story room keeps fixed from the first: 4 in rooms 5 and 6, 12 in
// rooms 7 and 8.
int16_t ArtenLockedBoxes(int16_t room);

// Items of the rules dialog 1504 that other code names.
enum : int16_t {
  kRulesRamsch = 203,
  kRulesPlayerTable = 217,
  kRulesLearn = 218,
  kRulesLiga = 219,
  kRulesPokal = 220,
  kRulesTyp = 227,
  kRulesMore = 234,
};

struct PrefDialogHooks {
  // Applies changed preferences to the table and writes the preference file.
  void (*chgPreference)(bool size, bool tiny, bool layout, bool mode) = nullptr;
  // Makes the room of the preferences' motif the active one.
  void (*setActRoom)() = nullptr;
  // Plays a sample sound (the sound is switched on for the moment).
  void (*playSample)(int16_t sound) = nullptr;
  // Opens a help page.
  void (*showHelp)(HWND owner, int16_t page) = nullptr;
  // The town-picture room names 7.. (index from 0); null or "" when none.
  const char* (*roomName)(int index) = nullptr;
  // The story room the player is in (0 outside a room).
  int16_t (*currentRoom)() = nullptr;
};
extern PrefDialogHooks gPrefDialogHooks;

// The play mode of the radio button checked in the rules dialog (1, 2, 4, 8),
// read by the further-rules dialog.
extern int16_t gLocalMode;
// The rules dialog changed the server mode.
extern unsigned char gChgServerMode;
// The first playing style the style lists show (0, 4 or 12 by story room).
extern int16_t gFirSpielartInd;

// Playing-style codes: list position c = 4 * level + risk.
int32_t StyleCodeFromList(int16_t c);
int16_t StyleListFromCode(int32_t code);
int16_t HintCodeFromList(int16_t c);
int16_t HintListFromCode(int16_t code);
// The first shown style in a story room.
int16_t FirstStyleForRoom(int16_t room);
// Voice codes 1-3 (women) and 5-7 (men) and their list positions 0-5.
int16_t VoiceListFromCode(int32_t code);
int32_t VoiceCodeFromList(int16_t position);
// Match days of a league of n players: C(n, 3) / (n / 3), 0 for n <= 2.
int16_t LeagueMatchDays(int16_t players);

// The game text of the bid suggestion for a game word ("" for none).
void RzwVorschlagGameText(int16_t spielart, char* text, size_t size);
// The value text of the bid suggestion: "Passe" below 18.
void RzwVorschlagValueText(int16_t value, char* text, size_t size);

// Copies an edit field's text into a record field of `width` bytes, cut to
// fit and always terminated.
void StoreFieldText(char* field, size_t width, const char* text);

// The dialog procedures.
INT_PTR CALLBACK DlgSkatScreenPref(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK DlgSkatKeyPref(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK DlgSkatRulesPref(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK DlgSkatMoreRulesPref(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK DlgSkatPokalLigaArten(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK DlgSkatSoundPref(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK DlgSkatAbout(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);
// The rules of the four-player games: each item shows a field of the
// Doppelkopf or Schafkopf block and OK writes it back (a number out of its
// range keeps the dialog open).
INT_PTR CALLBACK DlgReroRulesPref(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK DlgSchafRulesPref(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);
// lParam: the bid value in the low word, the game word in the high word.
INT_PTR CALLBACK DlgSkatRzwVorschlag(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);

// Runs a preference dialog modally; gDlogReturn tells OK or Cancel.
bool RunPrefDialog(HWND owner, int16_t templateId, DLGPROC procedure, LPARAM parameter = 0);
// The menu commands: runs the dialog and, on OK, applies the preferences
// and writes the file.
void DoMenuScreenPref(HWND owner);
void DoMenuKeyPref(HWND owner);
void DoMenuSoundPref(HWND owner);
void DoMenuAbout(HWND owner);
// The rules dialog of the game (Skat, Doppelkopf or Schafkopf): applies the change (with the mode change when the play
// mode went to or from the server's); string 1776 when a game is open and the
// mode went from league to cup.
void HandleSpielartMenu(HWND owner, int16_t game, int16_t page);
// The bid suggestion box.
void SkatReizwertVorschlag(HWND owner, int16_t value, int16_t spielart);

// Installs the Windows program's hooks and picture handling.
void InstallPrefDialogs();

// The Windows program wraps every procedure (pictures, palettes); null keeps
// the procedure as it is.
extern DLGPROC (*gPrefDialogWrap)(int16_t templateId, DLGPROC procedure);
