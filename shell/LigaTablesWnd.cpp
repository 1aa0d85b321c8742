// The match-day results, the league table and the cup table, each a window
// beside the table.

#include <windows.h>

#include "platform/DialogItems.h"
#include "platform/DrawPort.h"
#include "platform/MACDEFPC.h"
#include "platform/ShellGlobals.h"
#include "platform/SystemVars.h"
#include "server/LigaSchedule.h"
#include "shell/Program.h"
#include "platform/ProgramState.h"
#include "shell/TableQuery.h"
#include "shell/ToolWindows.h"
#include "shell/ToolWnd.h"
#include "skat/base/SkatDisplayPref.h"
#include "skat/module/PlayModul.h"
#include "views/DopSideViews.h"
#include "views/SkatLigaTables.h"
#include "views/SkatSpielstand.h"

using namespace tool_wnd;

namespace {
constexpr int16_t kDayCombo = 200;

// The cast is unchecked, so `number` must be a window whose view is a SkatSpielstand.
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
  // This one setting switches sums, places and table points together from the points to the
  // Leistung values.
  const bool rating = view->pref != nullptr && view->pref->withLeistung != 0;
  const int32_t rows = view->GetRowCount();
  // Answered before `row` is looked at, so a caller can ask for the number of rows first and then
  // stay below it.
  if (column == kScoreRows) return rows;
  if (number == kWndDayResult) {
    auto* day = static_cast<SkatLigaSpieltag*>(view);
    // The day belongs to the whole table, so it is answered even when there are no rows.
    if (column == kScoreDay) return day->spieltag;
    if (static_cast<int32_t>(row) >= rows || day->dayTable == nullptr) return -1;
    const OneMatchForPlayday* e = SpieltagEntry(day->dayTable, static_cast<int32_t>(row));
    if (column == kDayStatus) return e->status;
    // Sums, places and names each take four successive column numbers, one for each seat: kDaySum
    // + 2 reads index 2, the third seat.
    if (column >= kDaySum && column < kDaySum + 4) return (rating ? e->leistung : e->points)[column - kDaySum];
    if (column >= kDayPlace && column < kDayPlace + 4)
      return (rating ? e->placeLeistung : e->placePoints)[column - kDayPlace];
    if (column >= kDayName && column < kDayName + 4) return NameKey(e->nickname[column - kDayName]);
    return -1;
  }
  // The cup window answers only the row count; its other columns give -1.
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

// One procedure serves all three windows, and `number` selects the slot, the view class and the
// controls. The view is null until WM_INITDIALOG has registered the window, and a query in that
// state is answered with -1.
INT_PTR TableWindowProc(int16_t number, HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
  WndProcScope scope;
  CheckMouseAndKeyState(window, msg, wParam, lParam);
  SkatSpielstand* view = gSkatWnd[number] == window ? TableOf(number) : nullptr;
  if (msg == kTableQueryMessage) {
    // A dialog procedure cannot simply return a message's result: the value goes into
    // DWLP_MSGRESULT, and the 1 below tells Windows that it is there.
    SetWindowLongPtrA(window, DWLP_MSGRESULT, AnswerScoreQuery(number, view, wParam, lParam));
    return 1;
  }
  switch (msg) {
    case WM_INITDIALOG: {
      SetPortA(window);
      TextFont(3);
      gSkatWnd[number] = window;
      SkatSpielstand* v = NewTableView(number);
      // Both control references are derived from the window number, so a new number needs matching
      // controls.
      v->InitSpielstand(gPlayModul, window, gSkatPref, CtlHandleOf(0x400 + number), CtlHandleOf(0x800 + number),
                        AnyTable());
      ShowScoreWindow(window, number, v);
      // Returning 0 tells the dialog manager not to set the keyboard focus itself.
      return 0;
    }
    case WM_PAINT:
      PaintView(window, view, true);
      return 1;
    case WM_SIZE:
      if (IsWindowEnabled(window)) RedrawScoreWindow(window, view, true);
      return 0;
    case WM_VSCROLL:
    case WM_HSCROLL:
      ScrollScoreWindow(window, view, msg, wParam);
      return 0;
    case WM_CTLCOLORSTATIC:
      // Transparent text together with the hollow brush leaves the window's own background visible
      // behind the labels.
      SetBkMode(reinterpret_cast<HDC>(wParam), TRANSPARENT);
      return reinterpret_cast<INT_PTR>(GetStockObject(NULL_BRUSH));
    case WM_COMMAND:
      // Only the match-day window has this box. The view is given item 1, not the control's id
      // 200. Other commands go on to CommonToolMessage.
      if (number == kWndDayResult && LOWORD(wParam) == kDayCombo && HIWORD(wParam) == CBN_SELCHANGE) {
        if (view != nullptr) view->DoDlogItemClick(1);
        return 1;
      }
      [[fallthrough]];
    default: {
      INT_PTR answer = 0;
      CommonToolMessage(window, number, view, msg, wParam, &answer);
      return answer;
    }
  }
}
}  // namespace

// Windows passes no window number to a dialog procedure, so each window has a small procedure of
// its own that adds it.
INT_PTR CALLBACK WndDayResultsCntlProc(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
  return TableWindowProc(kWndDayResult, w, msg, wp, lp);
}
INT_PTR CALLBACK WndLigaPointsCntlProc(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
  return TableWindowProc(kWndLigaPoints, w, msg, wp, lp);
}
INT_PTR CALLBACK WndPokalPointsCntlProc(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
  return TableWindowProc(kWndPokalPoints, w, msg, wp, lp);
}

// The view is set up with the result of AnyTable, so the window is not opened while there is no
// table.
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
