// The manual deal editor on Windows (window 12, dialog 1611): the Windows
// subclass of the editor view with its mouse, drag and key handling, the
// dialog procedure and the menu command that runs it.
#include <windows.h>

#include "platform/DialogItems.h"
#include "platform/DrawPort.h"
#include "platform/Resources.h"
#include "shell/Program.h"
#include "shell/ToolWindows.h"
#include "skat/base/SkatDisplayPref.h"
#include "skat/module/PlayModul.h"
#include "views/SkatBlattEditorView.h"
#include "views/SkatOwnCardView.h"

namespace {

constexpr int kEditorSlot = kWndBlattEditor;

class PCSkatBlattEditorView : public SkatBlattEditorView {
 public:
  void DoKeyDown(int16_t key) override {
    if (GetActiveWindow() != ghWndMain && GetActiveWindow() != wnd) SetActiveWindow(ghWndMain);
    SkatBlattEditorView::DoKeyDown(key);
  }
  void DoCardMove(Point where, int16_t part) override;
  // Mouse moves and left-button messages of the editor's window.
  void DoMouseDown(Point where, bool doubleClick, unsigned int message) {
    if (dragging) {
      DoCardMove(where, dragPart);
      return;
    }
    if (message != WM_LBUTTONDOWN) return;
    int16_t part = FindHitPart(where, true);
    if (part == 0) {
      SysBeep(1);
      return;
    }
    if (doubleClick) DoDoubleClick(where, part, 0, true);
    else DoCardMove(where, part);
  }
  using SkatBlattEditorView::DoMouseDown;

 protected:
  ~PCSkatBlattEditorView() override = default;

 private:
  tagRECT PartRect(int16_t part) const {
    if (part >= 1 && part <= CardCount()) return AuswahlRect(static_cast<int16_t>(part - 1));
    return VerteilungRect(static_cast<int16_t>(part - kEdDistPart - 1));
  }
};

RECT Outline(const tagRECT& card, Point from, Point to) {
  int32_t dh = to.h - from.h, dv = to.v - from.v;
  return RECT{card.left + dh, card.top + dv, card.right + dh, card.bottom + dv};
}
void Frame(HDC dc, const RECT& r) { Rectangle(dc, r.left, r.top, r.right, r.bottom); }

void PCSkatBlattEditorView::DoCardMove(Point where, int16_t part) {
  HDC dc = GetDC(wnd);
  int rop = GetROP2(dc);
  bool first = false;
  if (!dragging && StillDown()) {
    dragging = 1;
    dragStart = dragLast = where;
    dragPart = part;
    first = true;
    SetCapture(wnd);
  }
  if (dragging) {
    SetROP2(dc, R2_NOT);
    HGDIOBJ brush = SelectObject(dc, GetStockObject(NULL_BRUSH));
    tagRECT card = PartRect(dragPart);
    // The first step draws the outline; later ones erase the last and draw anew.
    Frame(dc, Outline(card, dragStart, dragLast));
    RECT now = Outline(card, dragStart, where);
    if (!first) Frame(dc, now);
    dragLast = where;
    if (StillUp()) {
      Frame(dc, now);
      dragging = 0;
      ReleaseCapture();
      SelectObject(dc, brush);
      SetROP2(dc, rop);
      ReleaseDC(wnd, dc);
      DoDoubleClick(where, dragPart, FindHitPart(where, false), false);
      UpdateWindow(wnd);
      return;
    }
    SelectObject(dc, brush);
  }
  SetROP2(dc, rop);
  ReleaseDC(wnd, dc);
}

PCSkatBlattEditorView* EditorOf() { return static_cast<PCSkatBlattEditorView*>(gSkatWndViews[kEditorSlot]); }

void FreeEditor() {
  if (gSkatWndViews[kEditorSlot] != nullptr) gSkatWndViews[kEditorSlot]->Free();
  gSkatWndViews[kEditorSlot] = nullptr;
  gSkatWnd[kEditorSlot] = nullptr;
}

void InitEditor(HWND dialog) {
  SetPortA(dialog);
  TextFont(3);
  gSkatWnd[kEditorSlot] = dialog;
  PCSkatBlattEditorView* view = new PCSkatBlattEditorView;
  gSkatWndViews[kEditorSlot] = view;
  view->InitBlattEditor(gPlayModul, gSkatPref, dialog, 32, 3);
  // The editor's size by its layout; the place stored before, if any.
  tagRECT single, full;
  view->GetMaxUseRect(single, full);
  const tagRECT& size = view->AllSuitsShown() ? full : single;
  SetWindowPos(dialog, nullptr, 0, 0, size.right - size.left, size.bottom - size.top, SWP_NOMOVE | SWP_NOZORDER);
  CenterWindow(dialog);
  SetWindowPosition(dialog, kEditorSlot);
  tagRECT used = view->UsedArea();
  gSkatPref->windowRect[kEditorSlot].right = used.right;
  gSkatPref->windowRect[kEditorSlot].bottom = used.bottom;
}

INT_PTR CALLBACK DlgManuellVerteilProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
  CheckMouseAndKeyState(dialog, msg, wParam, lParam);
  if (msg == WM_INITDIALOG) {
    InitEditor(dialog);
    return TRUE;
  }
  PCSkatBlattEditorView* view = EditorOf();
  if (msg == WM_DESTROY) {
    FreeEditor();
    FreeWndPort(dialog);
    return FALSE;
  }
  switch (msg) {
    case WM_PAINT: {
      if (view == nullptr) return FALSE;
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(dialog, &ps);
      FillRect(dc, &ps.rcPaint, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
      BeginUpdateHDC(dc);
      if (gPal != nullptr) {
        SelectPalette(dc, gPal, FALSE);
        RealizePalette(dc);
      }
      tagRECT none{0, 0, 0, 0};
      view->Draw(none);
      EndUpdateHDC();
      EndPaint(dialog, &ps);
      return TRUE;
    }
    case WM_COMMAND: {
      if (view == nullptr) return TRUE;
      int id = LOWORD(wParam);
      ScopedPort port(dialog);
      if (id >= kEdItemKaro && id <= kEdItemReset) {
        view->DoDlogItemClick(static_cast<int16_t>(id));
      } else if (id == kEdItemOk || id == IDOK) {
        view->DoDlogItemClick(kEdItemOk);
        if (view->Accepted()) EndDialog(dialog, IDOK);
      } else if (id == kEdItemCancel || id == IDCANCEL) {
        view->DoDlogItemClick(kEdItemCancel);
        EndDialog(dialog, IDCANCEL);
      } else if (id >= kEdCmdRotateForward && id <= kEdCmdSwap23) {
        // Commands that name a row this editor does not have do nothing.
        if (view->HandCommandApplies(static_cast<int16_t>(id))) view->DoChangeCardsHand(static_cast<int16_t>(id));
      }
      return TRUE;
    }
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP: {
      if (view == nullptr) return FALSE;
      Point p;
      GetMouse(&p);
      ScopedPort port(dialog);
      view->DoMouseDown(p, false, msg);
      return TRUE;
    }
    case WM_LBUTTONDBLCLK: {
      if (view == nullptr) return FALSE;
      Point p;
      GetMouse(&p);
      ScopedPort port(dialog);
      view->SkatBlattEditorView::DoMouseDown(p, true);
      return TRUE;
    }
    case WM_CHAR:
      if (view != nullptr) view->DoKeyDown(static_cast<int16_t>(static_cast<signed char>(wParam)));
      return TRUE;
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSTATIC:
      if (msg == WM_CTLCOLORSTATIC) SetBkColor(reinterpret_cast<HDC>(wParam), RGB(255, 255, 255));
      return reinterpret_cast<INT_PTR>(GetStockObject(WHITE_BRUSH));
    default:
      return FALSE;
  }
}

}  // namespace

void DoMenuBlattEditor() {
  if (gSkatWnd[kEditorSlot] != nullptr || gSkatWnd[0] == nullptr || gPlayModul == nullptr) return;
  // Inside a game step's wait a new deal would pull the game from under the
  // step that waits: not now.
  if (CloseIsRefused()) {
    SysBeep(1);
    return;
  }
  SkatOwnCardView* table = dynamic_cast<SkatOwnCardView*>(gSkatWndViews[0]);
  if (table == nullptr) {
    SysBeep(1);
    return;
  }
  StopAllClips();
  ++gModalDepth;
  INT_PTR r = DialogBoxParamA(ghModule, MAKEINTRESOURCEA(1611), gSkatWnd[0], DlgManuellVerteilProc, 0);
  --gModalDepth;
  gSkatPref->CheckVariablen();
  // The table plays the laid-out deal once the editor has gone.
  if (r == IDOK && table != nullptr && gSkatWnd[0] != nullptr) PlayLaidOutDeal(table);
}
