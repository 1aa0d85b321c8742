// The card windows beside the table: the last trick, the open cards of a
// seat and all the cards played, for each of the three games.

#include <windows.h>

#include <algorithm>

#include "platform/DialogItems.h"
#include "platform/DrawPort.h"
#include "platform/MACDEFPC.h"
#include "platform/ShellGlobals.h"
#include "shell/PCDoppelOwnCardView.h"
#include "shell/Program.h"
#include "platform/ProgramState.h"
#include "shell/ToolWindows.h"
#include "shell/ToolWnd.h"
#include "skat/base/SkatDisplayPref.h"
#include "skat/module/PlayModul.h"
#include "views/DopSideViews.h"
#include "views/FourPlayerCardWindows.h"
#include "views/SchafOwnCardView.h"
#include "views/SchafSideViews.h"
#include "views/SkatOwnCardView.h"
#include "views/SkatSideViews.h"

using namespace tool_wnd;

namespace {

// The client size of the played-cards grid.
constexpr int32_t kGridWidth = 297;
constexpr int32_t kGridHeight = 95;

// Creates the view of a card window (last trick, open cards, all played cards).
SkatView* MakeCardView(int16_t number, HWND window) {
  SkatOwnCardView* table = TableView();
  const CardWindowKind kind = number == kWndLastStich     ? CardWindowKind::kLastTrick
                              : number == kWndAllPlayCard ? CardWindowKind::kPlayedCards
                                                          : CardWindowKind::kOpenCards;
  // The four-player factory is asked first. A null answer means the table is not one of its games,
  // and the three-player views below are used.
  if (SkatView* v = MakeFourPlayerCardView(AnyTable(), kind, OpenCardsPlayer(number), gSkatPref, window)) return v;
  switch (number) {
    case kWndLastStich: {
      auto* v = new PCLastCard3PlayerView;
      v->InitSkatView(gPlayModul, gSkatPref, window, nullptr);
      return v;
    }
    case kWndAllPlayCard: {
      auto* v = new SkatIsPlayOutView;
      v->InitShowPlayCard(gPlayModul, window, gSkatPref);
      return v;
    }
    default: {
      int16_t player = OpenCardsPlayer(number);
      auto* v = new PCOffen3PlayerView;
      // The three-player module counts its hands from 0, so the window of player 3 shows hand 0.
      // The title and the card count at game end use the same mapping.
      v->InitOffen(gPlayModul, static_cast<int16_t>(player == 3 ? 0 : player), gSkatPref, table, 10, window);
      return v;
    }
  }
}

// Four-player modules take the player number as it is. If no module is there, the name stays empty
// and the title is cleared.
void SetOffenTitle(HWND window, int16_t player) {
  char name[256] = "";
  if (auto* four = dynamic_cast<Own4PlayerCardView*>(AnyTable())) {
    if (four->module4 != nullptr) four->module4->GetPlayerName(name, player);
  } else if (gPlayModul != nullptr) {
    gPlayModul->GetPlayerName(name, static_cast<int16_t>(player == 3 ? 0 : player));
  }
  SetWindowTextA(window, name);
}

// The outer size a card window wants for its view.
tagRECT CardWindowWish(int16_t number, SkatView* view) {
  tagRECT wish = MakeRect(0, 0, 0, 0);
  // The grid has a fixed client size, so its view is not asked; only the dialog frame is added.
  if (number == kWndAllPlayCard)
    return MakeRect(0, 0, kGridWidth + GetDlogZusHoriSize(0), kGridHeight + GetDlogZusVertSize(0, 0));
  if (view != nullptr) view->GetWishRect(wish);
  // The four-player views give their drawing's size: the dialog frame comes on top.
  if (TableGame() == 1 || TableGame() == 2) {
    wish.right += GetDlogZusHoriSize(0) + 2;
    wish.bottom += GetDlogZusVertSize(0, 0) + 2;
  }
  return wish;
}

// Shared by the three dialog procedures at the end. The slot number comes from lParam at
// WM_INITDIALOG and later from the window itself. Messages that arrive before the window is
// entered in its slot find no number and fall back to fixedNumber.
INT_PTR CardWindowProc(int16_t fixedNumber, HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
  WndProcScope scope;
  CheckMouseAndKeyState(window, msg, wParam, lParam);
  int16_t number = msg == WM_INITDIALOG ? static_cast<int16_t>(lParam) : NumberOf(window);
  if (number < 0) number = fixedNumber;
  SkatView* view = ViewOf(number);
  bool offen = OpenCardsPlayer(number) != 0;
  switch (msg) {
    case WM_INITDIALOG: {
      SetPortA(window);
      TextFont(3);
      // Entered before the window is placed, because the WM_MOVE case compares against this slot.
      gSkatWnd[number] = window;
      view = MakeCardView(number, window);
      gSkatWndViews[number] = view;
      if (offen) SetOffenTitle(window, OpenCardsPlayer(number));
      tagRECT wish = CardWindowWish(number, view);
      PlaceToolWindow(window, number, wish.right - wish.left, wish.bottom - wish.top);
      SizeToWish(window, wish.right - wish.left, wish.bottom - wish.top);
      // Shown without activation, and the 0 returned tells the dialog manager not to set the
      // focus, so the keyboard stays where it was.
      ShowWindow(window, SW_SHOWNA);
      return 0;
    }
    case WM_PAINT:
      PaintView(window, view, !offen);
      return 1;
    case WM_ACTIVATEAPP:
      // wParam is nonzero when the program comes to the front. The played-cards grid is left out
      // here.
      if (wParam && view != nullptr && number != kWndAllPlayCard) view->ForceRedraw();
      return 0;
    case WM_MOVE:
      // The slot test keeps a window that only has the fallback number from storing its position.
      if (number == kWndAllPlayCard && gSkatWnd[number] == window) SaveWindowPosition(window, number);
      return 0;
    case WM_CHAR:
      // Keys typed here act on the table. The signed cast makes character codes above 127
      // negative: 0xE4 arrives as -28.
      if (AnyTable() != nullptr) AnyTable()->DoKeyDown(static_cast<int16_t>(static_cast<signed char>(wParam)));
      return offen ? 1 : 0;
    default: {
      INT_PTR answer = 0;
      CommonToolMessage(window, number, view, msg, wParam, &answer);
      return answer;
    }
  }
}

}  // namespace

INT_PTR CALLBACK WndLastStichCntlProc(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
  return CardWindowProc(kWndLastStich, w, msg, wp, lp);
}
INT_PTR CALLBACK WndOpenCardsCntlProc(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
  return CardWindowProc(OpenCardsWindow(gitePlayer), w, msg, wp, lp);
}
INT_PTR CALLBACK WndAllPlayCardCntlProc(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
  return CardWindowProc(kWndAllPlayCard, w, msg, wp, lp);
}

void DoMenuWndLastStich() {
  if (AnyTable() == nullptr) return;
  OpenToolWindow(kWndLastStich, WndLastStichCntlProc);
}

int16_t DoMenuWndOpenCards(int16_t player) {
  if (AnyTable() == nullptr) return -1;
  int16_t number = OpenCardsWindow(player);
  // Set before the window is created, since the dialog procedure derives its fallback slot from
  // gitePlayer. Values outside 1 to 3 count as 3.
  gitePlayer = static_cast<int16_t>(player >= 1 && player <= 3 ? player : 3);
  OpenToolWindow(number, WndOpenCardsCntlProc);
  return number;
}

// Only notes in the table that the player's window is open; players 1 to 3 use entries 0 to 2.
void OpenOffenManualWnd(int16_t player) {
  OwnCardBasisView* table = AnyTable();
  if (table != nullptr && player >= 1 && player <= 3) table->offenWndOpen[player - 1] = 1;
}

void CloseOffenManualWnd(HWND window) {
  OwnCardBasisView* table = AnyTable();
  // A null window must stop here: unopened slots are null too and would match it, clearing flags
  // of other players.
  if (table == nullptr || window == nullptr) return;
  for (int16_t player = 1; player <= 3; ++player)
    if (gSkatWnd[OpenCardsWindow(player)] == window) table->offenWndOpen[player - 1] = 0;
}

void DoMenuWndAllPlayCard() {
  if (AnyTable() == nullptr) return;
  OpenToolWindow(kWndAllPlayCard, WndAllPlayCardCntlProc);
}

// The played-cards grid is not in the list because its size is fixed. The outer size is set first,
// then the view lays out its cards, and the repaint follows without erasing the background.
void ResizeCardWindows(bool size) {
  // The windows are sized and painted; none of them becomes the active one.
  for (int16_t number : {kWndLastStich, kWndOffen1, kWndOffen2, kWndOffen3}) {
    HWND window = gSkatWnd[number];
    SkatView* view = ViewOf(number);
    if (window == nullptr || view == nullptr) continue;
    tagRECT wish = CardWindowWish(number, view);
    SizeToWish(window, wish.right - wish.left, wish.bottom - wish.top);
    view->InitCardRect(size);
    InvalidateRect(window, nullptr, FALSE);
  }
}

void RenameOffenWnd() {
  for (int16_t player = 1; player <= 3; ++player) {
    HWND window = gSkatWnd[OpenCardsWindow(player)];
    if (window != nullptr) SetOffenTitle(window, player);
  }
}

// The last-trick window is not in this list and stays open.
void ForceCloseOffenWnd() {
  for (int16_t number : {kWndOffen1, kWndOffen2, kWndOffen3, kWndAllPlayCard})
    if (gSkatWnd[number] != nullptr) CloseToolWindow(gSkatWnd[number], number, false);
}

// Applies to the three-player table only. Open-card windows that still hold cards and overlap the
// panel are moved off it; the others keep their place.
void OffenWndAtGameEnd(const RECT& panel) {
  if (TableGame() != 0 || gPlayModul == nullptr) return;
  // The whole screen is the starting value, so the area stays usable if the work area cannot be
  // read.
  RECT area{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
  for (int16_t player = 1; player <= 3; ++player) {
    const int16_t number = OpenCardsWindow(player);
    HWND window = gSkatWnd[number];
    if (window == nullptr) continue;
    // All its cards were played: an empty window would stand on the table.
    if (gPlayModul->GetCardsInHand(static_cast<int16_t>(player == 3 ? 0 : player)) == 0) {
      CloseToolWindow(window, number, false);
      continue;
    }
    RECT w, cut;
    if (!GetWindowRect(window, &w) || !IntersectRect(&cut, &w, &panel)) continue;
    // Above the panel where there is room, else below it, else beside it.
    const LONG h = w.bottom - w.top, width = w.right - w.left;
    LONG x = w.left, y = w.top;
    // With the area from 0 to 700, a panel from 150 to 350 and a window 200 high, above would give
    // -50, so the window goes below at 350, ending at 550.
    if (panel.top - h >= area.top) {
      y = panel.top - h;
    } else if (panel.bottom + h <= area.bottom) {
      y = panel.bottom;
    } else if (panel.right + width <= area.right) {
      x = panel.right;
    } else {
      // The last resort is the left side, held at the area's edge: a panel at 200 and a width of
      // 300 give -100, so x becomes area.left.
      x = std::max<LONG>(area.left, panel.left - width);
    }
    SetWindowPos(window, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

void DrawOtherCardWnd() {
  for (int16_t number : {kWndOffen1, kWndOffen2, kWndOffen3})
    if (gSkatWndViews[number] != nullptr) {
      // One call covers all windows, so the loop ends at the first open-cards view it finds.
      ForceRedrawAllWnd(false, false);
      return;
    }
}
