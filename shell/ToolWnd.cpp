// What every tool window beside the table does alike.
#include "shell/ToolWnd.h"

#include <windows.h>

#include "platform/DialogItems.h"
#include "platform/DrawPort.h"
#include "platform/MACDEFPC.h"
#include "platform/ShellGlobals.h"
#include "platform/SystemVars.h"
#include "shell/PCDoppelOwnCardView.h"
#include "shell/Program.h"
#include "platform/ProgramState.h"
#include "shell/ToolWindows.h"
#include "skat/base/SkatDisplayPref.h"
#include "views/SchafOwnCardView.h"
#include "views/SkatOwnCardView.h"
#include "views/SkatSpielstand.h"

namespace tool_wnd {

// Looks after the windows and views held in the shared slot arrays gSkatWnd and gSkatWndViews,
// both indexed by window number. A window is opened from its dialog template, placed from its
// stored rectangle or beside the table, painted through its view, and on closing its place is
// saved before its slots are emptied. Dialog procedures hand shared messages to CommonToolMessage,
// which passes mouse input to the view and closing to CloseToolWindow. The score-type windows add
// sizing and scroll bars on top of the same placing code.
SkatOwnCardView* TableView() { return dynamic_cast<SkatOwnCardView*>(gSkatWndViews[kWndTable]); }
DoppelOwnCardView* DokoTable() { return dynamic_cast<DoppelOwnCardView*>(gSkatWndViews[kWndTable]); }
SchafOwnCardView* SchafTable() { return dynamic_cast<SchafOwnCardView*>(gSkatWndViews[kWndTable]); }
OwnCardBasisView* AnyTable() { return dynamic_cast<OwnCardBasisView*>(gSkatWndViews[kWndTable]); }
int16_t TableGame() {
  OwnCardBasisView* t = AnyTable();
  return t != nullptr ? t->GetKartenspiel() : -1;
}

// The search starts at 1, so the table's own window in slot 0 yields -1. The null test keeps a
// null handle from matching an empty slot.
int16_t NumberOf(HWND window) {
  for (int16_t n = 1; n < kSkatWndCount; ++n)
    if (gSkatWnd[n] == window && window != nullptr) return n;
  return -1;
}

// The range check lets NumberOf's -1 be passed straight in, giving null.
SkatView* ViewOf(int16_t number) {
  return number >= 0 && number < kSkatWndCount ? static_cast<SkatView*>(gSkatWndViews[number]) : nullptr;
}

void FreeToolView(int16_t number) {
  if (number < 0 || number >= kSkatWndCount) return;
  if (gSkatWndViews[number] != nullptr) gSkatWndViews[number]->Free();
  gSkatWndViews[number] = nullptr;
}

// The number indexes the array unchecked, so it must be a valid slot. SW_SHOWNA shows the window
// without activating it.
bool BringToFront(int16_t number) {
  HWND w = gSkatWnd[number];
  if (w == nullptr) return false;
  ShowWindow(w, SW_SHOWNA);
  BringWindowToTop(w);
  SetPortA(w);
  return true;
}

void PaintView(HWND window, SkatView* view, bool erase) {
  PAINTSTRUCT ps;
  // BeginPaint and EndPaint run even without a view: they validate the update region, and
  // otherwise Windows would keep sending WM_PAINT.
  HDC dc = BeginPaint(window, &ps);
  if (view != nullptr) {
    BeginUpdateHDC(dc);
    if (gPal != nullptr) {
      SelectPalette(dc, gPal, FALSE);
      RealizePalette(dc);
    }
    RECT client;
    GetClientRect(window, &client);
    if (erase) FillRect(dc, &client, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    tagRECT r{client.left, client.top, client.right, client.bottom};
    view->Draw(r);
    EndUpdateHDC();
  }
  EndPaint(window, &ps);
}

void CloseToolWindow(HWND window, int16_t number, bool modal) {
  // The place is read while the window still exists. With number -1 only the port and the window
  // go, and no slot is touched.
  if (number >= 0) SaveWindowPosition(window, number);
  FreeWndPort(window);
  if (modal)
    EndDialog(window, 1);
  else
    DestroyWindow(window);
  // The slots are emptied only after DestroyWindow, which sends WM_DESTROY before it returns, so
  // handlers running then still find the window and its view.
  if (number >= 0) {
    if (OpenCardsPlayer(number) != 0) CloseOffenManualWnd(window);
    gSkatWnd[number] = nullptr;
    FreeToolView(number);
  }
}

void MouseToView(SkatView* view, UINT msg) {
  if (view == nullptr) return;
  Point p;
  GetMouse(&p);
  view->DoMouseDown(p, msg == WM_LBUTTONDBLCLK);
}

void PlaceToolWindow(HWND window, int16_t number, int32_t width, int32_t height) {
  // A stored top of 0 counts as no stored place, as in ResultsWindowHeight.
  if (gSkatPref->windowRect[number].top != 0) {
    SetWindowPosition(window, number);
    return;
  }
  RECT t;
  if (!GetWindowRect(ghWndMain, &t)) return;
  tagRECT table{t.left, t.top, t.right, t.bottom};
  tagRECT screen{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  Point p;
  // Width and height serve only to compute the position. With the table's right edge at 800, its
  // bottom at 600 and a 1024 x 768 screen, a last-trick window of 250 x 150 would reach 1054, so
  // it goes to the table's left edge at 729, then up to 618 to fit. On false the window stays
  // where it is.
  if (DefaultToolPlace(number, table, screen, width, height, &p))
    SetWindowPos(window, nullptr, p.h, p.v, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void SizeToWish(HWND window, int32_t width, int32_t height) {
  SetWindowPos(window, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  UpdateWindow(window);
}

void OpenToolWindow(int16_t number, DLGPROC procedure) {
  if (BringToFront(number)) return;
  HWND owner = ghWndMain;
  // The window number travels as the lParam of WM_INITDIALOG, so one procedure can serve several
  // numbers.
  CreateDialogParamA(ghModule, MAKEINTRESOURCEA(ToolWindowDialog(number)), owner, procedure,
                     static_cast<LPARAM>(number));
}

bool CommonToolMessage(HWND window, int16_t number, SkatView* view, UINT msg, WPARAM wParam, INT_PTR* answer) {
  *answer = 0;
  switch (msg) {
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
      MouseToView(view, msg);
      return true;
    case WM_CTLCOLORDLG:
      *answer = reinterpret_cast<INT_PTR>(GetStockObject(WHITE_BRUSH));
      return true;
    case WM_COMMAND:
      // Other commands return false and are left to the window's own procedure.
      if (LOWORD(wParam) != IDCANCEL) return false;
      [[fallthrough]];
    case WM_CLOSE:
      CloseToolWindow(window, number, false);
      *answer = 1;
      return true;
    case WM_DESTROY:
      // The slot is compared first, so a window no longer registered cannot overwrite the place
      // stored for this number.
      if (gSkatWnd[number] == window) SaveWindowPosition(window, number);
      FreeWndPort(window);
      return true;
    default:
      return false;
  }
}

void ShowScoreWindow(HWND window, int16_t number, SkatSpielstand* view) {
  gSkatWndViews[number] = view;
  RECT frame;
  GetWindowRect(window, &frame);
  int32_t height = ResultsWindowHeight(gSkatPref->windowRect[number], frame.bottom - frame.top);
  // With a frame of 30 and a used width of 500, this gives 522 on Windows NT systems and 536
  // elsewhere.
  int32_t width = ResultsWindowWidth(GetDlogZusHoriSize(1), view->GetMaxUseBreite(), gIsWindosNT != 0);
  PlaceToolWindow(window, number, width, height);
  SizeToWish(window, width, height);
  ShowWindow(window, SW_SHOWNA);
  // The bars are set up last, once the window has its final size.
  view->InitHoriCtl(view->GetRowCount());
}

void RedrawScoreWindow(HWND window, SkatSpielstand* view, bool setUpBars) {
  if (view == nullptr) return;
  InvalidateRect(window, nullptr, TRUE);
  if (setUpBars) view->InitHoriCtl(view->GetRowCount());
}

void ScrollScoreWindow(HWND window, SkatSpielstand* view, UINT msg, WPARAM wParam) {
  if (view == nullptr) return;
  ControlHandle bar = msg == WM_VSCROLL ? view->vertBar : view->horiBar;
  int part = LOWORD(wParam);
  bool changed = false;
  // Only these two codes carry a thumb position in the high word of wParam.
  if (part == SB_THUMBPOSITION || part == SB_THUMBTRACK) {
    int16_t before = GetControlValue(bar);
    SetControlValue(bar, static_cast<int16_t>(HIWORD(wParam)));
    // The value is read back, so a drag that leaves the bar where it was causes no redraw.
    changed = GetControlValue(bar) != before;
  } else {
    Scroll(bar, static_cast<int16_t>(part), &changed);
  }
  if (changed) RedrawScoreWindow(window, view, false);
}

}  // namespace tool_wnd
