// The Windows parts the Doppelkopf and the Schafkopf tables share: the
// window's common messages, its closing and its opening.
#pragma once

#include <windows.h>

#include <cstdint>

#include "views/DoppelOwnCardView.h"

// A clicked button keeps the focus; the game's keys belong to the main
// window, whose procedure hands them to the table.
void KeysBackToMainWindow(HWND table);

// The table window goes (WM_DESTROY): the side windows' views read the table
// and its module, so they go with it; the table's hooks are cleared.
void CloseFourPlayerTable(HWND window);

// The messages both tables answer alike: painting, keys, mouse, menus and
// colours. The caller has dropped stale input and handled its own commands.
INT_PTR FourPlayerTableMessage(Own4PlayerCardView* table, HWND window, UINT msg, WPARAM wParam, LPARAM lParam);

// The commands both tables take alike, the league and cup menu commands
// among them; false when `id` is none of them.
bool FourPlayerTableCommand(Own4PlayerCardView* table, int id);

// Makes the table's dialog window and files it as the table window; nullptr
// (and the program ends) when it cannot be made.
HWND OpenFourPlayerTableWindow(int resource, DLGPROC proc, int16_t spielart, bool show);

// The table's view stands in the window: hooks, sizes, showing, the server's
// login and the main window's size.
void ShowFourPlayerTable(HWND dialog, Own4PlayerCardView* view, bool show);

// The driver's questions both tables answer alike (shell/TableQuery.h): a
// hand place (1..cards per hand) or a trick place (kQueryTrick + seat 0..3),
// its corners or its card; -1 for any other place.
LONG_PTR AnswerFourPlayerPlaceQuery(Own4PlayerCardView* table, WPARAM place, LPARAM what);
// The state bits both tables add to their mode: the human's turn and the
// place of the selected card.
unsigned FourPlayerStateBits(Own4PlayerCardView* table);

// Shared with the Skat table window.

// The table's code of an arrow key; 0 for any other key.
int16_t TableArrowKey(WPARAM key);

// The league and cup menu commands every table window takes; false when `id`
// is none of them.
bool LigaMenuCommand(int id);
