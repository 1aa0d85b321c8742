// The players' statistics window of the three games.

#include <windows.h>

#include "platform/DrawPort.h"
#include "platform/MACDEFPC.h"
#include "platform/ShellGlobals.h"
#include "shell/PCDoppelOwnCardView.h"
#include "shell/Program.h"
#include "platform/ProgramState.h"
#include "shell/ToolWindows.h"
#include "shell/ToolWnd.h"
#include "skat/base/FourPlayerPref.h"
#include "skat/base/SkatDisplayPref.h"
#include "skat/module/PlayModul.h"
#include "views/DopOwnInfosView.h"
#include "views/SchafOwnCardView.h"
#include "views/SchafSideViews.h"
#include "views/SkatOwnInfosView.h"

using namespace tool_wnd;

namespace {

// The statistics window comes up as the window of its slot.
void OpenStatiWindow(HWND window) {
  // The slot is filled last, so messages that arrive while the window is being shown don't match
  // it yet and are handled with a null view.
  ShowWindow(window, SW_SHOW);
  SetPortA(window);
  TextFont(3);
  gSkatWnd[kWndSpielerStati] = window;
}

// The messages both statistics windows answer alike: painting, colours and
// closing.
INT_PTR StatiWindowMessage(HWND window, UINT msg, WPARAM wParam, SkatView* view) {
  // A result of 0 leaves the message to the dialog manager's default handling.
  switch (msg) {
    case WM_PAINT:
      PaintView(window, view, false);
      return 0;
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSTATIC:
      // For the colour messages a dialog procedure returns the brush itself as its result, not a
      // TRUE with the answer stored in the window.
      return reinterpret_cast<INT_PTR>(GetStockObject(WHITE_BRUSH));
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDOK:
        case IDCANCEL:
          // The port is released while the window still exists. EndDialog only marks the modal
          // loop for ending; the window is destroyed after this procedure returns. The slot is
          // therefore cleared before the view is freed, so that a late message finds no match and
          // gets a null view instead of a freed one.
          FreeWndPort(window);
          EndDialog(window, LOWORD(wParam));
          gSkatWnd[kWndSpielerStati] = nullptr;
          FreeToolView(kWndSpielerStati);
          return 1;
        default:
          return 0;
      }
    default:
      return 0;
  }
}

}  // namespace

INT_PTR CALLBACK WndSpielerStatiCntlProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
  WndProcScope scope;
  CheckMouseAndKeyState(window, msg, wParam, lParam);
  // The view counts only while the slot belongs to this very window. Before WM_INITDIALOG and
  // after closing it is null, and each use that calls into it has to check.
  auto* view = static_cast<PCSkatOwnInfosView*>(gSkatWnd[kWndSpielerStati] == window
                                                    ? gSkatWndViews[kWndSpielerStati]
                                                    : nullptr);
  if (msg == WM_INITDIALOG) {
    OpenStatiWindow(window);
    auto* v = new PCSkatOwnInfosView;
    // The view is stored in its slot before it is initialised, so code that looks there during
    // InitOwnInfos already finds it.
    gSkatWndViews[kWndSpielerStati] = v;
    v->InitOwnInfos(gPlayModul, gSkatPref, window);
    return 1;
  }
  if (msg == WM_COMMAND && LOWORD(wParam) == 232) {
    // The view gets its own item number 2, not the dialog's control id 232.
    if (view != nullptr) view->DoDlogItemClick(2);
    return 1;
  }
  return StatiWindowMessage(window, msg, wParam, view);
}

namespace {

// The four-player statistics: the counters of the game's block in the view
// that `make` creates for the window; "Löschen" clears them and writes them
// anew.
INT_PTR FourStatiWindowMessage(HWND window, UINT msg, WPARAM wParam, LPARAM lParam, SkatView* (*make)(HWND)) {
  // Both four-player games share this procedure; they differ only in `make`, which is called once,
  // on WM_INITDIALOG, and must return a fully initialised view.
  WndProcScope scope;
  CheckMouseAndKeyState(window, msg, wParam, lParam);
  // The cast is checked at run time: an object in the slot that is no SkatView gives null, just
  // like a foreign window.
  auto* view = gSkatWnd[kWndSpielerStati] == window ? dynamic_cast<SkatView*>(gSkatWndViews[kWndSpielerStati])
                                                    : nullptr;
  if (msg == WM_INITDIALOG) {
    OpenStatiWindow(window);
    // Unlike in the Skat window, the slot receives the view only after it has been initialised.
    gSkatWndViews[kWndSpielerStati] = make(window);
    return 1;
  }
  if (msg == WM_COMMAND && LOWORD(wParam) == 232) {
    if (view != nullptr) {
      view->DoDlogItemClick(2);
      // The view is drawn directly here, without invalidating the window and waiting for WM_PAINT.
      view->Draw(tagRECT{0, 0, 0, 0});
    }
    return 1;
  }
  return StatiWindowMessage(window, msg, wParam, view);
}

}  // namespace

INT_PTR CALLBACK WndSchStatiCntlProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
  // The lambda captures nothing, which is what lets it convert to the plain function pointer
  // `make`.
  return FourStatiWindowMessage(window, msg, wParam, lParam, [](HWND w) -> SkatView* {
    auto* v = new PCSchOwnInfosView;
    SchafOwnCardView* schafTable = SchafTable();
    // Without a Schafkopf table the view is initialised with a null game, so the table is checked
    // before its member is read.
    v->InitSchOwnInfos(schafTable != nullptr ? schafTable->schaf : nullptr, gSkatPref, w, SchPref());
    return v;
  });
}

INT_PTR CALLBACK WndDopStatiCntlProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
  return FourStatiWindowMessage(window, msg, wParam, lParam, [](HWND w) -> SkatView* {
    auto* v = new PCDopOwnInfosView;
    DoppelOwnCardView* doko = DokoTable();
    v->InitDopOwnInfos(doko != nullptr ? doko->doko : nullptr, gSkatPref, w, DopPref());
    return v;
  });
}

void DoMenuWndSpielerStati() {
  // One slot serves all three games, so an open statistics window is brought forward and no second
  // one is made.
  if (BringToFront(kWndSpielerStati)) return;
  // An open four-player table decides the game without asking, Schafkopf before Doppelkopf. Only
  // when neither exists does the choice below follow, and there any answer but Skat opens nothing.
  DLGPROC fourPlayer = SchafTable() != nullptr ? WndSchStatiCntlProc
                       : DokoTable() != nullptr ? WndDopStatiCntlProc
                                                : nullptr;
  if (fourPlayer != nullptr) {
    // The call blocks until EndDialog. By then the dialog's port has been freed, so drawing is
    // pointed at the window that is active now.
    DialogBoxParamA(ghModule, MAKEINTRESOURCEA(ToolWindowDialog(kWndSpielerStati)), ghWndMain, fourPlayer, 0);
    HWND front = GetActiveWindow();
    if (front != nullptr) SetPortA(front);
    return;
  }
  Kartenspiele game = KartenspielChooseDlog();
  if (game != kSkat) return;
  DialogBoxParamA(ghModule, MAKEINTRESOURCEA(ToolWindowDialog(kWndSpielerStati)), ghWndMain,
                  WndSpielerStatiCntlProc, 0);
  HWND front = GetActiveWindow();
  if (front != nullptr) SetPortA(front);
}
