// The card-choice hints of the four-player tables (window 15): the
// computer's card and reason for each seat and trick.

#include <windows.h>

#include "platform/DrawPort.h"
#include "platform/MACDEFPC.h"
#include "platform/ShellGlobals.h"
#include "shell/PCDoppelOwnCardView.h"
#include "shell/Program.h"
#include "platform/ProgramState.h"
#include "shell/ToolWindows.h"
#include "shell/ToolWnd.h"
#include "skat/base/SkatDisplayPref.h"
#include "views/DopHinweistextView.h"
#include "views/SchafOwnCardView.h"
#include "views/SchafSideViews.h"

using namespace tool_wnd;

namespace {
// Messages that arrive before WM_INITDIALOG has registered the handle, or after closing has
// cleared it, get null here, so the handlers must cope with a missing view.
DopHinweistextView* HintView(HWND window) {
  return gSkatWnd[kWndHinweise] == window ? static_cast<DopHinweistextView*>(gSkatWndViews[kWndHinweise]) : nullptr;
}

// The card's place in the window's client coordinates.
void PlaceHintCard(HWND window, DopHinweistextView* view) {
  RECT item;
  HWND place = GetDlgItem(window, DopHinweistextView::kItemCard);
  if (place != nullptr && GetWindowRect(place, &item)) {
    // A RECT is laid out as two points, so the count of 2 converts both corners from screen to
    // client coordinates in one call.
    MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&item), 2);
    view->cardRect = MakeRect(item.left, item.top, item.right, item.bottom);
  }
}
}  // namespace

INT_PTR CALLBACK WndKommentarCntlProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
  WndProcScope scope;
  CheckMouseAndKeyState(window, msg, wParam, lParam);
  DopHinweistextView* view = HintView(window);
  switch (msg) {
    case WM_INITDIALOG: {
      SetPortA(window);
      TextFont(3);
      // `view` was fetched before this registration and is still null during WM_INITDIALOG, so the
      // steps below work on the new object through `v`.
      gSkatWnd[kWndHinweise] = window;
      DoppelOwnCardView* doko = DokoTable();
      if (doko != nullptr && doko->doko != nullptr) {
        auto* v = new DopHinweistextView;
        gSkatWndViews[kWndHinweise] = v;
        v->InitOwnInfos(doko->doko, gSkatPref, 0, window);
        PlaceHintCard(window, v);
      }
      SchafOwnCardView* schafTable = SchafTable();
      if (schafTable != nullptr && schafTable->schaf != nullptr) {
        auto* v = new SchHinweistextView;
        gSkatWndViews[kWndHinweise] = v;
        v->InitSchHinweise(schafTable->schaf, gSkatPref, window);
        PlaceHintCard(window, v);
      }
      SetWindowPosition(window, kWndHinweise);
      return 1;
    }
    case WM_PAINT:
      PaintView(window, view, false);
      return 0;
    case WM_CHAR:
      // The cast through signed char makes codes above 127 negative: 0xE4 (228) reaches the view
      // as -28.
      if (view != nullptr) view->DoKeyDown(static_cast<int16_t>(static_cast<signed char>(wParam)));
      return 1;
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSTATIC:
      return reinterpret_cast<INT_PTR>(GetStockObject(WHITE_BRUSH));
    case WM_COMMAND: {
      const int id = LOWORD(wParam);
      if (id == IDOK || id == IDCANCEL || id == 200) {
        // The position is saved while the handle is still registered. EndDialog only marks the
        // dialog for closing, so messages can still follow; with the slot cleared before the view
        // is freed, HintView gives them null.
        SaveWindowPosition(window, kWndHinweise);
        FreeWndPort(window);
        EndDialog(window, id);
        gSkatWnd[kWndHinweise] = nullptr;
        FreeToolView(kWndHinweise);
        return 1;
      }
      if (view == nullptr) return 0;
      // Other notifications of the two boxes, such as opening the list, end in the return of 0
      // below.
      if ((id == DopHinweistextView::kItemPlayer || id == DopHinweistextView::kItemTrick) &&
          HIWORD(wParam) == CBN_SELCHANGE) {
        SetPortA(window);
        view->DoDlogItemClick(static_cast<int16_t>(id));
        InvalidateRect(window, nullptr, TRUE);
        return 1;
      }
      return 0;
    }
    default:
      return 0;
  }
}

void DoMenuWndKartenwahlHinweise() {
  if (BringToFront(kWndHinweise)) return;
  if (DokoTable() == nullptr && SchafTable() == nullptr) return;
  // The dialog is modal, so this call returns only after it has closed. The drawing port is then
  // set to the window that has become active.
  DialogBoxParamA(ghModule, MAKEINTRESOURCEA(ToolWindowDialog(kWndHinweise)), ghWndMain, WndKommentarCntlProc, 0);
  HWND front = GetActiveWindow();
  if (front != nullptr) SetPortA(front);
}
