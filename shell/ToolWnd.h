// What every tool window beside the table does alike: finding the open
// table and a window's view, painting the view, placing, sizing, opening and
// closing the window.
#pragma once

#include <windows.h>

#include <cstdint>

class DoppelOwnCardView;
class OwnCardBasisView;
class SchafOwnCardView;
class SkatOwnCardView;
class SkatSpielstand;
class SkatView;

namespace tool_wnd {

// The Skat table (null while another game's table is open).
SkatOwnCardView* TableView();
// The Doppelkopf table (null while another game's table is open).
DoppelOwnCardView* DokoTable();
// The Schafkopf table (null while another game's table is open).
SchafOwnCardView* SchafTable();
// The table of any game.
OwnCardBasisView* AnyTable();
// The game of the open table (0 Skat, 1 Doppelkopf, 2 Schafkopf), -1 without one.
int16_t TableGame();

// The number of an open tool window, -1 for another window.
int16_t NumberOf(HWND window);
// The view of a window number (null when none is open).
SkatView* ViewOf(int16_t number);
void FreeToolView(int16_t number);
// Brings an open window to the front and makes it the current port.
bool BringToFront(int16_t number);
void PaintView(HWND window, SkatView* view, bool erase);
// Closes a tool window: stores its place, releases its port and frees its view.
void CloseToolWindow(HWND window, int16_t number, bool modal);
void MouseToView(SkatView* view, UINT msg);
// Restores the stored place of a window, or, with none stored, puts it
// beside the table where it covers neither the table nor the other windows.
void PlaceToolWindow(HWND window, int16_t number, int32_t width, int32_t height);
void SizeToWish(HWND window, int32_t width, int32_t height);
// Opens a modeless tool window of its dialog template, or brings it forward.
void OpenToolWindow(int16_t number, DLGPROC procedure);
// The messages every modeless tool window answers alike: the mouse goes to
// its view, the background is white, the close box and "Schließen" close it,
// and at its end it stores its place. True when `msg` was one of them, with
// the dialog procedure's answer in `*answer`.
bool CommonToolMessage(HWND window, int16_t number, SkatView* view, UINT msg, WPARAM wParam, INT_PTR* answer);

// The score-type windows: the score sheet, the match-day results, the league
// and the cup table.
// Registers the window's view, sizes the window to the view's width, places
// and shows it and sets up its horizontal bar.
void ShowScoreWindow(HWND window, int16_t number, SkatSpielstand* view);
// The rows again after a change of size (`setUpBars`: the bars fitted anew).
void RedrawScoreWindow(HWND window, SkatSpielstand* view, bool setUpBars);
// WM_VSCROLL and WM_HSCROLL: the bar moved, the rows drawn again when it did.
void ScrollScoreWindow(HWND window, SkatSpielstand* view, UINT msg, WPARAM wParam);

}  // namespace tool_wnd
