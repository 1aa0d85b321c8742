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
#include "views/DoppelOwnCardView.h"
#include "views/ReroBlattEditorView.h"
#include "views/SchBlattEditorView.h"
#include "views/SchafOwnCardView.h"
#include "views/SkatOwnCardView.h"

namespace {

constexpr int kEditorSlot = kWndBlattEditor;

// The mouse of the editor's window, for either editor.
class EditorMouse {
 public:
  virtual ~EditorMouse() = default;
  // Mouse moves and left-button messages of the editor's window.
  virtual void MouseMessage(Point where, bool doubleClick, unsigned int message) = 0;
};

RECT Outline(const tagRECT& card, Point from, Point to) {
  int32_t dh = to.h - from.h, dv = to.v - from.v;
  return RECT{card.left + dh, card.top + dv, card.right + dh, card.bottom + dv};
}
void Frame(HDC dc, const RECT& r) { Rectangle(dc, r.left, r.top, r.right, r.bottom); }

// The Windows subclass of an editor view (the Skat one or the four-player
// one): keys, the drag of a card with an inverted outline.
template <class Base>
class PCBlattEditorView : public Base, public EditorMouse {
 public:
  void DoKeyDown(int16_t key) override {
    if (GetActiveWindow() != ghWndMain && GetActiveWindow() != this->wnd) SetActiveWindow(ghWndMain);
    Base::DoKeyDown(key);
  }
  void DoCardMove(Point where, int16_t part) override;
  void MouseMessage(Point where, bool doubleClick, unsigned int message) override {
    if (this->dragging) {
      DoCardMove(where, this->dragPart);
      return;
    }
    if (message != WM_LBUTTONDOWN) return;
    int16_t part = this->FindHitPart(where, true);
    if (part == 0) {
      SysBeep(1);
      return;
    }
    if (doubleClick) this->DoDoubleClick(where, part, 0, true);
    else DoCardMove(where, part);
  }

 protected:
  ~PCBlattEditorView() override = default;

 private:
  tagRECT PartRect(int16_t part) const {
    if (part >= 1 && part <= this->CardCount()) return this->AuswahlRect(static_cast<int16_t>(part - 1));
    return this->VerteilungRect(static_cast<int16_t>(part - kEdDistPart - 1));
  }
};

template <class Base>
void PCBlattEditorView<Base>::DoCardMove(Point where, int16_t part) {
  HWND wnd = this->wnd;
  HDC dc = GetDC(wnd);
  int rop = GetROP2(dc);
  bool first = false;
  if (!this->dragging && StillDown()) {
    this->dragging = 1;
    this->dragStart = this->dragLast = where;
    this->dragPart = part;
    first = true;
    SetCapture(wnd);
  }
  if (this->dragging) {
    SetROP2(dc, R2_NOT);
    HGDIOBJ brush = SelectObject(dc, GetStockObject(NULL_BRUSH));
    tagRECT card = PartRect(this->dragPart);
    // The first step draws the outline; later ones erase the last and draw anew.
    Frame(dc, Outline(card, this->dragStart, this->dragLast));
    RECT now = Outline(card, this->dragStart, where);
    if (!first) Frame(dc, now);
    this->dragLast = where;
    if (StillUp()) {
      Frame(dc, now);
      this->dragging = 0;
      ReleaseCapture();
      SelectObject(dc, brush);
      SetROP2(dc, rop);
      ReleaseDC(wnd, dc);
      this->DoDoubleClick(where, this->dragPart, this->FindHitPart(where, false), false);
      UpdateWindow(wnd);
      return;
    }
    SelectObject(dc, brush);
  }
  SetROP2(dc, rop);
  ReleaseDC(wnd, dc);
}

using PCSkatBlattEditorView = PCBlattEditorView<SkatBlattEditorView>;
using PCReroBlattEditorView = PCBlattEditorView<ReroBlattEditorView>;
using PCSchBlattEditorView = PCBlattEditorView<SchBlattEditorView>;

SkatBlattEditorView* EditorOf() { return dynamic_cast<SkatBlattEditorView*>(gSkatWndViews[kEditorSlot]); }

void FreeEditor() {
  if (gSkatWndViews[kEditorSlot] != nullptr) gSkatWndViews[kEditorSlot]->Free();
  gSkatWndViews[kEditorSlot] = nullptr;
  gSkatWnd[kEditorSlot] = nullptr;
}

void InitEditor(HWND dialog) {
  SetPortA(dialog);
  TextFont(3);
  gSkatWnd[kEditorSlot] = dialog;
  SkatBlattEditorView* view = nullptr;
  DoppelOwnCardView* doko = dynamic_cast<DoppelOwnCardView*>(gSkatWndViews[0]);
  SchafOwnCardView* schaf = dynamic_cast<SchafOwnCardView*>(gSkatWndViews[0]);
  if (schaf != nullptr && schaf->schaf != nullptr) {
    // The Schafkopf editor: 32 cards (24 with the short deck) into four
    // hands; the table replays the deal once the dialog has gone.
    auto* sch = new PCSchBlattEditorView;
    view = sch;
    gSkatWndViews[kEditorSlot] = view;
    sch->InitSchBlattEditor(schaf->schaf, gSkatPref, dialog);
  } else if (doko != nullptr && doko->doko != nullptr) {
    // The four-player editor: 48 cards (40 without nines) into four hands;
    // the table replays the deal once the dialog has gone.
    auto* rero = new PCReroBlattEditorView;
    view = rero;
    gSkatWndViews[kEditorSlot] = view;
    rero->InitReroBlattEditor(doko->doko, gSkatPref, dialog);
  } else {
    view = new PCSkatBlattEditorView;
    gSkatWndViews[kEditorSlot] = view;
    view->InitBlattEditor(gPlayModul, gSkatPref, dialog, 32, 3);
  }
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
  SkatBlattEditorView* view = EditorOf();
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
      if (auto* mouse = dynamic_cast<EditorMouse*>(view)) mouse->MouseMessage(p, false, msg);
      return TRUE;
    }
    case WM_LBUTTONDBLCLK: {
      if (view == nullptr) return FALSE;
      Point p;
      GetMouse(&p);
      ScopedPort port(dialog);
      view->DoMouseDown(p, true);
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
  DoppelOwnCardView* doko = dynamic_cast<DoppelOwnCardView*>(gSkatWndViews[0]);
  SchafOwnCardView* schaf = dynamic_cast<SchafOwnCardView*>(gSkatWndViews[0]);
  if (table == nullptr && doko == nullptr && schaf == nullptr) {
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
  // The Doppelkopf table deals the laid-out cards again from the same leader.
  if (r == IDOK && doko != nullptr && gSkatWnd[0] != nullptr) doko->ReplayGame(false);
  // So does the Schafkopf table.
  if (r == IDOK && schaf != nullptr && gSkatWnd[0] != nullptr) schaf->ReplayGame(false);
}
