// The Skat tool windows: last trick, open cards, all played cards, score sheet
// and statistics, each a dialog hosting one view.
#include <windows.h>

#include <cstring>

#include "platform/DialogItems.h"
#include "platform/DrawPort.h"
#include "platform/MACDEFPC.h"
#include "platform/SystemVars.h"
#include "shell/Program.h"
#include "shell/SpielstandPrint.h"
#include "shell/ToolWindows.h"
#include "skat/base/SkatDisplayPref.h"
#include "skat/module/PlayModul.h"
#include "platform/ShellGlobals.h"
#include "views/DopSideViews.h"
#include "views/SkatOwnCardView.h"
#include "views/SkatOwnInfosView.h"
#include "views/SkatSideViews.h"
#include "views/SkatLigaTables.h"
#include "views/SkatSpielstand.h"
#include "server/LigaSchedule.h"
#include "server/SkatServer.h"
#include "shell/LigaCommands.h"
#include "shell/ShellState.h"
#include "shell/TableQuery.h"
#include "shell/PCDoppelOwnCardView.h"
#include "skat/base/FourPlayerPref.h"
#include "views/DopHinweistextView.h"
#include "views/DopOwnInfosView.h"
#include "views/DopSideViews.h"
#include "views/SchafOwnCardView.h"
#include "views/SchafSideViews.h"

namespace {

// The client size of the played-cards grid.
constexpr int32_t kGridWidth = 297;
constexpr int32_t kGridHeight = 95;

// The Skat table (null while another game's table is open).
SkatOwnCardView* TableView() { return dynamic_cast<SkatOwnCardView*>(gSkatWndViews[kWndTable]); }
// The Doppelkopf table (null while another game's table is open).
DoppelOwnCardView* DokoTable() { return dynamic_cast<DoppelOwnCardView*>(gSkatWndViews[kWndTable]); }
// The Schafkopf table (null while another game's table is open).
SchafOwnCardView* SchafTable() { return dynamic_cast<SchafOwnCardView*>(gSkatWndViews[kWndTable]); }
// The table of any game.
OwnCardBasisView* AnyTable() { return dynamic_cast<OwnCardBasisView*>(gSkatWndViews[kWndTable]); }
// The game of the open table (0 Skat, 1 Doppelkopf, 2 Schafkopf), -1 without one.
int16_t TableGame() {
  OwnCardBasisView* t = AnyTable();
  return t != nullptr ? t->GetKartenspiel() : -1;
}

int16_t NumberOf(HWND window) {
  for (int16_t n = 1; n < kSkatWndCount; ++n)
    if (gSkatWnd[n] == window && window != nullptr) return n;
  return -1;
}

SkatView* ViewOf(int16_t number) {
  return number >= 0 && number < kSkatWndCount ? static_cast<SkatView*>(gSkatWndViews[number]) : nullptr;
}

void FreeToolView(int16_t number) {
  if (number < 0 || number >= kSkatWndCount) return;
  if (gSkatWndViews[number] != nullptr) gSkatWndViews[number]->Free();
  gSkatWndViews[number] = nullptr;
}

// Brings an open window to the front and makes it the current port.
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

// Closes a tool window: stores its place, releases its port and frees its view.
void CloseToolWindow(HWND window, int16_t number, bool modal) {
  if (number >= 0) SaveWindowPosition(window, number);
  FreeWndPort(window);
  if (modal)
    EndDialog(window, 1);
  else
    DestroyWindow(window);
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

// Restores the stored place of a window, or, with none stored, puts it
// beside the table where it covers neither the table nor the other windows.
void PlaceToolWindow(HWND window, int16_t number, int32_t width, int32_t height) {
  if (gSkatPref->windowRect[number].top != 0) {
    SetWindowPosition(window, number);
    return;
  }
  RECT t;
  if (!GetWindowRect(ghWndMain, &t)) return;
  tagRECT table{t.left, t.top, t.right, t.bottom};
  tagRECT screen{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  Point p;
  if (DefaultToolPlace(number, table, screen, width, height, &p))
    SetWindowPos(window, nullptr, p.h, p.v, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void SizeToWish(HWND window, int32_t width, int32_t height) {
  SetWindowPos(window, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  UpdateWindow(window);
}

// Creates the view of a card window (last trick, open cards, all played cards).
SkatView* MakeCardView(int16_t number, HWND window) {
  SkatOwnCardView* table = TableView();
  if (SchafOwnCardView* schafTable = SchafTable()) {
    PlaySchafModul* m = schafTable->schaf;
    switch (number) {
      case kWndLastStich: {
        auto* v = new LastCard4PlayerView;
        v->InitSkatView(m, gSkatPref, window, nullptr);
        return v;
      }
      case kWndAllPlayCard: {
        auto* v = new SchafIsPlayOutView;
        v->InitShowPlayCardSchaf(m, window, gSkatPref);
        return v;
      }
      default: {
        auto* v = new SchafOffenView;
        v->InitOffenSchaf(m, OpenCardsPlayer(number), gSkatPref, window);
        return v;
      }
    }
  }
  if (DoppelOwnCardView* doko = DokoTable()) {
    PlayDoppelModul* m = doko->doko;
    switch (number) {
      case kWndLastStich: {
        auto* v = new LastCard4PlayerView;
        v->InitSkatView(m, gSkatPref, window, nullptr);
        return v;
      }
      case kWndAllPlayCard: {
        auto* v = new DopIsPlayOutView;
        v->InitShowPlayCard4(m, window, gSkatPref);
        return v;
      }
      default: {
        auto* v = new Offen4PlayerView;
        v->InitOffen4(m, OpenCardsPlayer(number), gSkatPref, window);
        return v;
      }
    }
  }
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
      v->InitOffen(gPlayModul, static_cast<int16_t>(player == 3 ? 0 : player), gSkatPref, table, 10, window);
      return v;
    }
  }
}

void SetOffenTitle(HWND window, int16_t player) {
  char name[256] = "";
  if (SchafOwnCardView* schafTable = SchafTable()) {
    if (schafTable->schaf != nullptr) schafTable->schaf->GetPlayerName(name, player);
  } else if (DoppelOwnCardView* doko = DokoTable()) {
    if (doko->doko != nullptr) doko->doko->GetPlayerName(name, player);
  } else if (gPlayModul != nullptr) {
    gPlayModul->GetPlayerName(name, static_cast<int16_t>(player == 3 ? 0 : player));
  }
  SetWindowTextA(window, name);
}

// The outer size a card window wants for its view.
tagRECT CardWindowWish(int16_t number, SkatView* view) {
  tagRECT wish = MakeRect(0, 0, 0, 0);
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
      gSkatWnd[number] = window;
      view = MakeCardView(number, window);
      gSkatWndViews[number] = view;
      if (offen) SetOffenTitle(window, OpenCardsPlayer(number));
      tagRECT wish = CardWindowWish(number, view);
      PlaceToolWindow(window, number, wish.right - wish.left, wish.bottom - wish.top);
      SizeToWish(window, wish.right - wish.left, wish.bottom - wish.top);
      ShowWindow(window, SW_SHOWNA);
      return 0;
    }
    case WM_PAINT:
      PaintView(window, view, !offen);
      return 1;
    case WM_ACTIVATEAPP:
      if (wParam && view != nullptr && number != kWndAllPlayCard) view->ForceRedraw();
      return 0;
    case WM_MOVE:
      if (number == kWndAllPlayCard && gSkatWnd[number] == window) SaveWindowPosition(window, number);
      return 0;
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
      MouseToView(view, msg);
      return 0;
    case WM_CHAR:
      if (AnyTable() != nullptr) AnyTable()->DoKeyDown(static_cast<int16_t>(static_cast<signed char>(wParam)));
      return offen ? 1 : 0;
    case WM_CTLCOLORDLG:
      return reinterpret_cast<INT_PTR>(GetStockObject(WHITE_BRUSH));
    case WM_CLOSE:
      CloseToolWindow(window, number, false);
      return 1;
    case WM_COMMAND:
      if (LOWORD(wParam) == IDCANCEL) {
        CloseToolWindow(window, number, false);
        return 1;
      }
      return 0;
    case WM_DESTROY:
      if (gSkatWnd[number] == window) SaveWindowPosition(window, number);
      FreeWndPort(window);
      return 0;
    default:
      return 0;
  }
}

// Opens a modeless tool window of its dialog template, or brings it forward.
void OpenToolWindow(int16_t number, DLGPROC procedure) {
  if (BringToFront(number)) return;
  HWND owner = ghWndMain;
  CreateDialogParamA(ghModule, MAKEINTRESOURCEA(ToolWindowDialog(number)), owner, procedure,
                     static_cast<LPARAM>(number));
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
  gitePlayer = static_cast<int16_t>(player >= 1 && player <= 3 ? player : 3);
  OpenToolWindow(number, WndOpenCardsCntlProc);
  return number;
}

void OpenOffenManualWnd(int16_t player) {
  OwnCardBasisView* table = AnyTable();
  if (table != nullptr && player >= 1 && player <= 3) table->offenWndOpen[player - 1] = 1;
}

void CloseOffenManualWnd(HWND window) {
  OwnCardBasisView* table = AnyTable();
  if (table == nullptr || window == nullptr) return;
  for (int16_t player = 1; player <= 3; ++player)
    if (gSkatWnd[OpenCardsWindow(player)] == window) table->offenWndOpen[player - 1] = 0;
}

void DoMenuWndAllPlayCard() {
  if (AnyTable() == nullptr) return;
  OpenToolWindow(kWndAllPlayCard, WndAllPlayCardCntlProc);
}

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

void ForceCloseOffenWnd() {
  for (int16_t number : {kWndOffen1, kWndOffen2, kWndOffen3, kWndAllPlayCard})
    if (gSkatWnd[number] != nullptr) CloseToolWindow(gSkatWnd[number], number, false);
}

void DrawOtherCardWnd() {
  for (int16_t number : {kWndOffen1, kWndOffen2, kWndOffen3})
    if (gSkatWndViews[number] != nullptr) {
      ForceRedrawAllWnd(false, false);
      return;
    }
}

// ---------------------------------------------------------------------------
// Score sheet

namespace {
SkatSpielstand* ResultsView() { return static_cast<SkatSpielstand*>(gSkatWndViews[kWndResults]); }

// The driver's question what the four-player score sheet shows.
LONG_PTR AnswerSheetQuery(SkatSpielstand* view, WPARAM row, LPARAM column) {
  auto* sheet = dynamic_cast<DopSpielstand*>(view);
  Modul4Player* m = sheet != nullptr ? dynamic_cast<Modul4Player*>(sheet->modul) : nullptr;
  if (m == nullptr) return -1;
  if (column == kScoreRows) return sheet->GetRowCount();
  One4erResult r;
  if (!m->ResultRow(static_cast<int32_t>(row), &r)) return -1;
  if (column >= kSheetPoints && column < kSheetPoints + 4) return r.points[column - kSheetPoints];
  if (column >= kSheetAugen && column < kSheetAugen + 4) return r.augen[column - kSheetAugen];
  if (column == kSheetGame) return static_cast<LONG_PTR>(r.game.spielart);
  return -1;
}

void RedrawResults(HWND window, bool setUpBars) {
  SkatSpielstand* view = ResultsView();
  if (view == nullptr) return;
  InvalidateRect(window, nullptr, TRUE);
  if (setUpBars) view->InitHoriCtl(view->GetRowCount());
}
}  // namespace

INT_PTR CALLBACK WndResultsCntlProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
  WndProcScope scope;
  CheckMouseAndKeyState(window, msg, wParam, lParam);
  SkatSpielstand* view = gSkatWnd[kWndResults] == window ? ResultsView() : nullptr;
  if (msg == kTableQueryMessage) {
    SetWindowLongPtrA(window, DWLP_MSGRESULT, AnswerSheetQuery(view, wParam, lParam));
    return 1;
  }
  switch (msg) {
    case WM_INITDIALOG: {
      SetPortA(window);
      TextFont(3);
      // The scroll bars are found through the window's number.
      gSkatWnd[kWndResults] = window;
      DoppelOwnCardView* doko = DokoTable();
      SchafOwnCardView* schafTable = SchafTable();
      SkatSpielstand* v = schafTable != nullptr ? new SchSpielstand : doko != nullptr ? new DopSpielstand : new SkatSpielstand;
      if (schafTable != nullptr)
        v->InitSpielstand(schafTable->schaf, window, gSkatPref, CtlHandleOf(0x400 + kWndResults),
                          CtlHandleOf(0x800 + kWndResults), schafTable);
      else if (doko != nullptr)
        v->InitSpielstand(doko->doko, window, gSkatPref, CtlHandleOf(0x400 + kWndResults),
                          CtlHandleOf(0x800 + kWndResults), doko);
      else
        v->InitSpielstand(gPlayModul, window, gSkatPref, CtlHandleOf(0x400 + kWndResults),
                          CtlHandleOf(0x800 + kWndResults), TableView());
      gSkatWndViews[kWndResults] = v;
      RECT frame;
      GetWindowRect(window, &frame);
      int32_t height = ResultsWindowHeight(gSkatPref->windowRect[kWndResults], frame.bottom - frame.top);
      int32_t width = ResultsWindowWidth(GetDlogZusHoriSize(1), v->GetMaxUseBreite(), gIsWindosNT != 0);
      PlaceToolWindow(window, kWndResults, width, height);
      SizeToWish(window, width, height);
      ShowWindow(window, SW_SHOWNA);
      v->InitHoriCtl(v->GetRowCount());
      return 0;
    }
    case WM_PAINT:
      PaintView(window, view, true);
      return 1;
    case WM_SIZE:
      if (IsWindowEnabled(window)) RedrawResults(window, true);
      return 0;
    case WM_VSCROLL:
    case WM_HSCROLL: {
      if (view == nullptr) return 0;
      ControlHandle bar = msg == WM_VSCROLL ? view->vertBar : view->horiBar;
      int part = LOWORD(wParam);
      bool changed = false;
      if (part == SB_THUMBPOSITION || part == SB_THUMBTRACK) {
        int16_t before = GetControlValue(bar);
        SetControlValue(bar, static_cast<int16_t>(HIWORD(wParam)));
        changed = GetControlValue(bar) != before;
      } else {
        Scroll(bar, static_cast<int16_t>(part), &changed);
      }
      if (changed) RedrawResults(window, false);
      return 0;
    }
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
      MouseToView(view, msg);
      return 0;
    case WM_CTLCOLORDLG:
      return reinterpret_cast<INT_PTR>(GetStockObject(WHITE_BRUSH));
    case WM_CLOSE:
      CloseToolWindow(window, kWndResults, false);
      return 1;
    case WM_COMMAND:
      if (LOWORD(wParam) == IDCANCEL) {
        CloseToolWindow(window, kWndResults, false);
        return 1;
      }
      return 0;
    case WM_DESTROY:
      if (gSkatWnd[kWndResults] == window) SaveWindowPosition(window, kWndResults);
      FreeWndPort(window);
      return 0;
    default:
      return 0;
  }
}

void DoMenuWndResults() {
  if (AnyTable() == nullptr) return;
  OpenToolWindow(kWndResults, WndResultsCntlProc);
}

void DoMenuPrintSpielstand(HWND owner) {
  if (ResultsView() == nullptr) DoMenuWndResults();
  SkatSpielstand* sheet = ResultsView();
  if (sheet == nullptr) return;
  PRINTDLGA dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = owner;
  dialog.Flags = PD_RETURNDC | PD_NOPAGENUMS | PD_NOSELECTION | PD_HIDEPRINTTOFILE;
  // Cancelled, or no printer: the dialog has told the user.
  if (!PrintDlgA(&dialog) || dialog.hDC == nullptr) return;
  if (PrintSpielstandOnDC(dialog.hDC, *sheet, nullptr) < 0) ShowPCSystemError();
  DeleteDC(dialog.hDC);
  if (dialog.hDevMode != nullptr) GlobalFree(dialog.hDevMode);
  if (dialog.hDevNames != nullptr) GlobalFree(dialog.hDevNames);
}

// ---------------------------------------------------------------------------
// Match day, league table and cup table

namespace {
constexpr int16_t kDayCombo = 200;

SkatSpielstand* TableOf(int16_t number) { return static_cast<SkatSpielstand*>(gSkatWndViews[number]); }

SkatSpielstand* NewTableView(int16_t number) {
  switch (number) {
    // The four-player forms show the tables of four seats.
    case kWndDayResult: return gIsReroAbout || gIsSchaffAbout ? new DopLigaSpieltag : new SkatLigaSpieltag;
    case kWndLigaPoints: return gIsReroAbout || gIsSchaffAbout ? new DopLigaTabelle : new SkatLigaTabelle;
    default: return new SkatPokalTabelle;
  }
}

// The driver's question what a match-day or league window shows.
LONG_PTR AnswerScoreQuery(int16_t number, SkatSpielstand* view, WPARAM row, LPARAM column) {
  if (view == nullptr) return -1;
  const bool rating = view->pref != nullptr && view->pref->withLeistung != 0;
  const int32_t rows = view->GetRowCount();
  if (column == kScoreRows) return rows;
  if (number == kWndDayResult) {
    auto* day = static_cast<SkatLigaSpieltag*>(view);
    if (column == kScoreDay) return day->spieltag;
    if (static_cast<int32_t>(row) >= rows || day->dayTable == nullptr) return -1;
    const OneMatchForPlayday* e = SpieltagEntry(day->dayTable, static_cast<int32_t>(row));
    if (column == kDayStatus) return e->status;
    if (column >= kDaySum && column < kDaySum + 4) return (rating ? e->leistung : e->points)[column - kDaySum];
    if (column >= kDayPlace && column < kDayPlace + 4)
      return (rating ? e->placeLeistung : e->placePoints)[column - kDayPlace];
    if (column >= kDayName && column < kDayName + 4) return NameKey(e->nickname[column - kDayName]);
    return -1;
  }
  if (number != kWndLigaPoints) return -1;
  auto* liga = static_cast<SkatLigaTabelle*>(view);
  if (static_cast<int32_t>(row) >= rows || liga->ligaTable == nullptr) return -1;
  const LigaTabelleZeile* z = LigaTabelleRow(liga->ligaTable, static_cast<int32_t>(row));
  switch (column) {
    case kLigaRank: return z->rank;
    case kLigaUser: return z->userKey;
    case kLigaGames: return z->games;
    case kLigaSum: return rating ? z->sumLeistung : z->sumPoints;
    case kLigaTabPoints: return rating ? z->tabLeistung : z->tabPoints;
    default: return -1;
  }
}

void RedrawTable(HWND window, int16_t number, bool setUpBars) {
  SkatSpielstand* view = TableOf(number);
  if (view == nullptr) return;
  InvalidateRect(window, nullptr, TRUE);
  if (setUpBars) view->InitHoriCtl(view->GetRowCount());
}

INT_PTR TableWindowProc(int16_t number, HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
  WndProcScope scope;
  CheckMouseAndKeyState(window, msg, wParam, lParam);
  SkatSpielstand* view = gSkatWnd[number] == window ? TableOf(number) : nullptr;
  if (msg == kTableQueryMessage) {
    SetWindowLongPtrA(window, DWLP_MSGRESULT, AnswerScoreQuery(number, view, wParam, lParam));
    return 1;
  }
  switch (msg) {
    case WM_INITDIALOG: {
      SetPortA(window);
      TextFont(3);
      gSkatWnd[number] = window;
      SkatSpielstand* v = NewTableView(number);
      v->InitSpielstand(gPlayModul, window, gSkatPref, CtlHandleOf(0x400 + number), CtlHandleOf(0x800 + number),
                        AnyTable());
      gSkatWndViews[number] = v;
      RECT frame;
      GetWindowRect(window, &frame);
      int32_t height = ResultsWindowHeight(gSkatPref->windowRect[number], frame.bottom - frame.top);
      int32_t width = ResultsWindowWidth(GetDlogZusHoriSize(1), v->GetMaxUseBreite(), gIsWindosNT != 0);
      PlaceToolWindow(window, number, width, height);
      SizeToWish(window, width, height);
      ShowWindow(window, SW_SHOWNA);
      v->InitHoriCtl(v->GetRowCount());
      return 0;
    }
    case WM_PAINT:
      PaintView(window, view, true);
      return 1;
    case WM_SIZE:
      if (IsWindowEnabled(window)) RedrawTable(window, number, true);
      return 0;
    case WM_VSCROLL:
    case WM_HSCROLL: {
      if (view == nullptr) return 0;
      ControlHandle bar = msg == WM_VSCROLL ? view->vertBar : view->horiBar;
      int part = LOWORD(wParam);
      bool changed = false;
      if (part == SB_THUMBPOSITION || part == SB_THUMBTRACK) {
        int16_t before = GetControlValue(bar);
        SetControlValue(bar, static_cast<int16_t>(HIWORD(wParam)));
        changed = GetControlValue(bar) != before;
      } else {
        Scroll(bar, static_cast<int16_t>(part), &changed);
      }
      if (changed) RedrawTable(window, number, false);
      return 0;
    }
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
      MouseToView(view, msg);
      return 0;
    case WM_CTLCOLORDLG:
      return reinterpret_cast<INT_PTR>(GetStockObject(WHITE_BRUSH));
    case WM_CTLCOLORSTATIC:
      SetBkMode(reinterpret_cast<HDC>(wParam), TRANSPARENT);
      return reinterpret_cast<INT_PTR>(GetStockObject(NULL_BRUSH));
    case WM_CLOSE:
      CloseToolWindow(window, number, false);
      return 1;
    case WM_COMMAND:
      if (LOWORD(wParam) == IDCANCEL) {
        CloseToolWindow(window, number, false);
        return 1;
      }
      if (number == kWndDayResult && LOWORD(wParam) == kDayCombo && HIWORD(wParam) == CBN_SELCHANGE) {
        if (view != nullptr) view->DoDlogItemClick(1);
        return 1;
      }
      return 0;
    case WM_DESTROY:
      if (gSkatWnd[number] == window) SaveWindowPosition(window, number);
      FreeWndPort(window);
      return 0;
    default:
      return 0;
  }
}
}  // namespace

INT_PTR CALLBACK WndDayResultsCntlProc(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
  return TableWindowProc(kWndDayResult, w, msg, wp, lp);
}
INT_PTR CALLBACK WndLigaPointsCntlProc(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
  return TableWindowProc(kWndLigaPoints, w, msg, wp, lp);
}
INT_PTR CALLBACK WndPokalPointsCntlProc(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
  return TableWindowProc(kWndPokalPoints, w, msg, wp, lp);
}

void DoMenuDayResult() {
  if (AnyTable() == nullptr) return;
  OpenToolWindow(kWndDayResult, WndDayResultsCntlProc);
}

void DoMenuLigaPoints() {
  if (AnyTable() == nullptr) return;
  OpenToolWindow(kWndLigaPoints, WndLigaPointsCntlProc);
}

void DoMenuPokalPoints() {
  if (AnyTable() == nullptr) return;
  OpenToolWindow(kWndPokalPoints, WndPokalPointsCntlProc);
}

void DoMenuServer() {
  // The server object's window is never opened in this program.
  if (gServer == nullptr || gServer->viewWnd == 0) return;
  HWND w = reinterpret_cast<HWND>(static_cast<intptr_t>(gServer->viewWnd));
  ShowWindow(w, SW_SHOW);
  BringWindowToTop(w);
  SetPortA(w);
}

void WndForceClientUpdate(bool tables) {
  if (!gServerIsOn) return;
  HWND port = nullptr;
  GetPort(&port);
  for (int16_t number : {kWndResults, kWndDayResult, kWndLigaPoints, kWndPokalPoints}) {
    if (!tables && (number == kWndLigaPoints || number == kWndPokalPoints)) continue;
    auto* view = static_cast<SkatView*>(gSkatWndViews[number]);
    if (view == nullptr || gSkatWnd[number] == nullptr) continue;
    SetPortA(gSkatWnd[number]);
    view->ForceClientUpdate();
    if (number != kWndResults) static_cast<SkatSpielstand*>(view)->InitHoriCtl(static_cast<SkatSpielstand*>(view)->GetRowCount());
  }
  if (port != nullptr) SetPortA(port);
}

void DoMenuNextPaar() {
  bool immediately = true;
  if (!gPlayMitStory && !AskForNextPaar(&immediately)) return;
  SkatOwnCardView* table = TableView();
  if (table != nullptr) {
    if (gPlayModul != nullptr) gPlayModul->ClearPlayResult();
    ForceRedrawAllWnd(true, false);
  }
  if (gServer != nullptr) gServer->ToServerMessage(kMsgKindNextPairing, immediately ? 1 : 0);
  if (table != nullptr && table->paarungEnded && gSkatWnd[kWndTable] != nullptr) {
    HWND port = nullptr;
    GetPort(&port);
    SetPortA(gSkatWnd[kWndTable]);
    InvalidateRect(gSkatWnd[kWndTable], nullptr, TRUE);
    UpdateWindow(gSkatWnd[kWndTable]);
    if (port != nullptr) SetPortA(port);
    ForceRedrawAllWnd(true, false);
  }
}

void DoMenuNextSpieltag() {
  if (gServerIsOn) {
    if (SkatNextPlayDayDlog()) {
      if (gServer != nullptr) gServer->ToServerMessage(kMsgKindMatchDay, 0);
      WndForceClientUpdate(true);
      ForceRedrawAllWnd(true, true);
      if (gServer != nullptr && gServer->serverMode != kServerPokal) {
        char day[16], days[16];
        SpieltagNoteArguments(day, days, sizeof day);
        Mac_Note2(1266, 0, day, days);
      }
    }
  } else if (SkatNextPlayDayDlog()) {
    if (gServer != nullptr) gServer->ToServerMessage(kMsgKindMatchDay, 0);
  }
  if (TableView() != nullptr) TableView()->CheckAndSetWndTitle();
}

// ---------------------------------------------------------------------------
// Statistics

namespace {

// The statistics window comes up as the window of its slot.
void OpenStatiWindow(HWND window) {
  ShowWindow(window, SW_SHOW);
  SetPortA(window);
  TextFont(3);
  gSkatWnd[kWndSpielerStati] = window;
}

// The messages both statistics windows answer alike: painting, colours and
// closing.
INT_PTR StatiWindowMessage(HWND window, UINT msg, WPARAM wParam, SkatView* view) {
  switch (msg) {
    case WM_PAINT:
      PaintView(window, view, false);
      return 0;
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSTATIC:
      return reinterpret_cast<INT_PTR>(GetStockObject(WHITE_BRUSH));
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDOK:
        case IDCANCEL:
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
  auto* view = static_cast<PCSkatOwnInfosView*>(gSkatWnd[kWndSpielerStati] == window
                                                    ? gSkatWndViews[kWndSpielerStati]
                                                    : nullptr);
  if (msg == WM_INITDIALOG) {
    OpenStatiWindow(window);
    auto* v = new PCSkatOwnInfosView;
    gSkatWndViews[kWndSpielerStati] = v;
    v->InitOwnInfos(gPlayModul, gSkatPref, window);
    return 1;
  }
  if (msg == WM_COMMAND && LOWORD(wParam) == 232) {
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
  WndProcScope scope;
  CheckMouseAndKeyState(window, msg, wParam, lParam);
  auto* view = gSkatWnd[kWndSpielerStati] == window ? dynamic_cast<SkatView*>(gSkatWndViews[kWndSpielerStati])
                                                    : nullptr;
  if (msg == WM_INITDIALOG) {
    OpenStatiWindow(window);
    gSkatWndViews[kWndSpielerStati] = make(window);
    return 1;
  }
  if (msg == WM_COMMAND && LOWORD(wParam) == 232) {
    if (view != nullptr) {
      view->DoDlogItemClick(2);
      view->Draw(tagRECT{0, 0, 0, 0});
    }
    return 1;
  }
  return StatiWindowMessage(window, msg, wParam, view);
}

}  // namespace

INT_PTR CALLBACK WndSchStatiCntlProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
  return FourStatiWindowMessage(window, msg, wParam, lParam, [](HWND w) -> SkatView* {
    auto* v = new PCSchOwnInfosView;
    SchafOwnCardView* schafTable = SchafTable();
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
  if (BringToFront(kWndSpielerStati)) return;
  DLGPROC fourPlayer = SchafTable() != nullptr ? WndSchStatiCntlProc
                       : DokoTable() != nullptr ? WndDopStatiCntlProc
                                                : nullptr;
  if (fourPlayer != nullptr) {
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

// ---------------------------------------------------------------------------
// Card-game hints of the four-player tables (window 15)

namespace {
DopHinweistextView* HintView(HWND window) {
  return gSkatWnd[kWndHinweise] == window ? static_cast<DopHinweistextView*>(gSkatWndViews[kWndHinweise]) : nullptr;
}

// The card's place in the window's client coordinates.
void PlaceHintCard(HWND window, DopHinweistextView* view) {
  RECT item;
  HWND place = GetDlgItem(window, DopHinweistextView::kItemCard);
  if (place != nullptr && GetWindowRect(place, &item)) {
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
      if (view != nullptr) view->DoKeyDown(static_cast<int16_t>(static_cast<signed char>(wParam)));
      return 1;
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSTATIC:
      return reinterpret_cast<INT_PTR>(GetStockObject(WHITE_BRUSH));
    case WM_COMMAND: {
      const int id = LOWORD(wParam);
      if (id == IDOK || id == IDCANCEL || id == 200) {
        SaveWindowPosition(window, kWndHinweise);
        FreeWndPort(window);
        EndDialog(window, id);
        gSkatWnd[kWndHinweise] = nullptr;
        FreeToolView(kWndHinweise);
        return 1;
      }
      if (view == nullptr) return 0;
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
  DialogBoxParamA(ghModule, MAKEINTRESOURCEA(ToolWindowDialog(kWndHinweise)), ghWndMain, WndKommentarCntlProc, 0);
  HWND front = GetActiveWindow();
  if (front != nullptr) SetPortA(front);
}
