// The Windows program: entry point, main window, card-table window and the
// window housekeeping around the table.
#pragma once

#include <windows.h>

#include "shell/Shell.h"
#include "views/PictManager.h"

class OwnCardBasisView;

extern HMODULE ghModule;
extern HACCEL ghAccel;
extern HBITMAP gVersBMP;
extern HWND ghOwnReroView;

// Stops every running clip.
void StopAllClips();

// Entry point pieces.
BOOL InitializeApp(const char* title);
unsigned char InitKartenWndMgmt();
BOOL CreateProc(HWND window);
void DestroyProc(HWND window);
BOOL QuitMainWindow(HWND window);
// Posted by the network thread: messages wait for the pump.
constexpr UINT kWmNetPump = WM_APP + 0x4C0;
void InitPaarwerkDLL();

// Main window and commands.
LRESULT CALLBACK MainWndProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT CommandProc(HWND window, WPARAM command, LPARAM lParam);
void SetWndOffenTitle();
// The table procedure of the game this program runs.
INT_PTR CALLBACK OwnSkatDlgCntlProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam);
INT_PTR GameTableProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam);

// Opening the table and window housekeeping.
void DoMenuNewGame(bool newGame, bool show);
void DoMenuOwnCard(bool newGame, bool show);
void CheckPlausiInReroPref();
void CheckToShowWaitDLog(bool newGame, bool show);
bool DoCloseWnd(HWND window, int32_t ignored);
bool DoCloseAllWnd(bool all);
bool AskForSaveChanged(bool* save);
void DoChgPreference(bool size, bool tiny, bool layout, bool mode);
// Resizes the windows that show cards after a change of the card size.
void DoChgCardSize(bool tiny, bool layout, bool size);
// The server's game parameters of the running series (a handle, or null).
extern char* gServerPara;
void RecallServerPara();
// The last-trick window (command 803, the trick-pile marks of the table).
void DoMenuWndLastStich();
// A key message for the card table or one of its buttons goes to the main
// window, whose procedure hands it to the table: a button that took the
// focus with a click does not swallow the keys of the game.
void RouteTableKey(MSG* msg);
void ForceRedrawAllWnd(bool results, bool tables);
void SaveWindowPosition(HWND window, int16_t slot);
void SetWindowPosition(HWND window, int16_t slot);
// Gives the table window the size its view wants and lays the view's card
// places, info line and items out in that size (`mediumClass`: size class 0).
void FitTableToView(HWND table, OwnCardBasisView* view, bool mediumClass);
// Sizes the main window so that its client area is the table window's size
// exactly: a wider or taller one shows strips of its own white background.
void SizeMainAroundTable(HWND table);
// In a paint of the table window (`dc`): the row the window keeps below the
// view's picture repeats the picture's last row instead of the dialog's grey.
void FillBelowView(HDC dc, HWND table, OwnCardBasisView* view);

// The manual deal editor (window 12, command 807).
void DoMenuBlattEditor();
