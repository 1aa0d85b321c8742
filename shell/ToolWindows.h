// The tool windows beside the card table: the registry of the eighteen window
// numbers (0 the table, 16 the town view on the table's window) and the
// openers of the Skat windows (last trick, all played cards, score sheet, open
// cards, statistics).
#pragma once

#include <cstdint>

#include "platform/PCTypes.h"

// Window numbers of the tool windows.
enum : int16_t {
  kWndTable = 0,
  kWndLastStich = 1,
  kWndAllPlayCard = 2,
  kWndResults = 3,
  kWndOffen1 = 4,
  kWndOffen2 = 5,
  kWndDayResult = 6,
  kWndLigaPoints = 7,
  kWndPokalPoints = 8,
  kWndSpielerStati = 10,
  kWndBlattEditor = 12,
  kWndOffen3 = 14,
  kWndHinweise = 15,
  kWndTown = 16,
};

// The dialog template of a window number (0 for numbers without a tool window).
int16_t ToolWindowDialog(int16_t number);
// The window number of the open-cards window of player 1, 2 or 3 (any other: 3).
int16_t OpenCardsWindow(int16_t player);
// The player (1..3) whose open cards window `number` shows; 0 for other numbers.
int16_t OpenCardsPlayer(int16_t number);
// The width of the score-type windows: the dialog frame with a vertical bar,
// the view's used width and 2, less 10 on Windows NT systems, else plus 4.
int32_t ResultsWindowWidth(int32_t frameWithBar, int32_t usedWidth, bool windowsNT);
// The height of a score-type window from its stored rectangle: the stored
// height, at least 60; the template's height when no place is stored (top 0).
int32_t ResultsWindowHeight(const tagRECT& stored, int32_t templateHeight);

// Where a tool window goes while no place of it is stored: the card windows
// in a column right of the table (last trick, then the open cards of players
// 1, 2, 3), the played cards and the score sheet side by side under it (a
// last trick too wide for the column under the played cards), the
// match-day results and the league or cup table side by side under it; a
// window that would leave the screen is moved back onto it (at least to its
// top-left corner). False for numbers without such a place.
bool DefaultToolPlace(int16_t number, const tagRECT& table, const tagRECT& screen, int32_t width, int32_t height,
                      Point* place);

// The player whose open-cards window is being created.
extern int16_t gitePlayer;

#ifdef _WIN32
void DoMenuWndLastStich();
int16_t DoMenuWndOpenCards(int16_t player);
void OpenOffenManualWnd(int16_t player);
void CloseOffenManualWnd(HWND window);
void DoMenuWndAllPlayCard();
void DoMenuWndResults();
void DoMenuWndSpielerStati();
// The four-player tables' hint window (15): the computer's card and reason
// for each seat and trick; modal.
void DoMenuWndKartenwahlHinweise();
// The match-day results, the league table and the cup table (windows 6, 7, 8)
// and the server object's window.
void DoMenuDayResult();
void DoMenuLigaPoints();
void DoMenuPokalPoints();
void DoMenuServer();
// The score-type windows fetch their server data again (the league and cup
// tables only with `tables`); only while the server runs here.
void WndForceClientUpdate(bool tables);
// The table's menu commands 709 "Nächste Paarung..." and 710 "Nächster
// Spieltag...".
void DoMenuNextPaar();
void DoMenuNextSpieltag();
// Closes the open-cards windows and the played-cards window.
void ForceCloseOffenWnd();
// At a Skat game's end: the open-cards windows of seats that hold no card
// close; the others are moved off `panel` (screen coordinates).
void OffenWndAtGameEnd(const RECT& panel);
// The last-trick and open-cards windows take the size their views want after
// the card pictures changed, and lay out their cards again.
void ResizeCardWindows(bool size);
// The open-cards windows take the names of their seats again.
void RenameOffenWnd();
// Redraws the tool windows when an open-cards window is open.
void DrawOtherCardWnd();
#endif
