// The score sheet window of the three games.

#include <windows.h>

#include "platform/DialogItems.h"
#include "platform/DrawPort.h"
#include "platform/MACDEFPC.h"
#include "platform/ShellGlobals.h"
#include "platform/SystemVars.h"
#include "shell/PCDoppelOwnCardView.h"
#include "shell/Program.h"
#include "platform/ProgramState.h"
#include "shell/TableQuery.h"
#include "shell/ToolWindows.h"
#include "shell/ToolWnd.h"
#include "skat/base/SkatDisplayPref.h"
#include "skat/module/PlayModul.h"
#include "views/DopSideViews.h"
#include "views/SchafOwnCardView.h"
#include "views/SchafSideViews.h"
#include "views/SkatOwnCardView.h"
#include "views/SkatSpielstand.h"

using namespace tool_wnd;

namespace {
// The slot holds a plain TObject pointer and the cast is unchecked, so only a SkatSpielstand or a
// class derived from it may be stored there; an empty slot gives null.
SkatSpielstand* ResultsView() { return static_cast<SkatSpielstand*>(gSkatWndViews[kWndResults]); }

// The driver's question what the four-player score sheet shows.
LONG_PTR AnswerSheetQuery(SkatSpielstand* view, WPARAM row, LPARAM column) {
  // A null view, or a sheet that is no DopSpielstand, leaves `sheet` null and ends in the answer
  // -1.
  auto* sheet = dynamic_cast<DopSpielstand*>(view);
  Modul4Player* m = sheet != nullptr ? dynamic_cast<Modul4Player*>(sheet->modul) : nullptr;
  if (m == nullptr) return -1;
  // Answered before a result is fetched, since `row` has no meaning for this question.
  if (column == kScoreRows) return sheet->GetRowCount();
  One4erResult r;
  if (!m->ResultRow(static_cast<int32_t>(row), &r)) return -1;
  // The column carries the player's index as an offset: kSheetPoints + 2 reads points[2].
  if (column >= kSheetPoints && column < kSheetPoints + 4) return r.points[column - kSheetPoints];
  if (column >= kSheetAugen && column < kSheetAugen + 4) return r.augen[column - kSheetAugen];
  if (column == kSheetGame) return static_cast<LONG_PTR>(r.game.spielart);
  return -1;
}

}  // namespace

INT_PTR CALLBACK WndResultsCntlProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
  // Raises gWndProcDepth until any of the returns below; QuitMayRunNow refuses a quit above depth
  // 1, so none runs while this handler is nested in another.
  WndProcScope scope;
  CheckMouseAndKeyState(window, msg, wParam, lParam);
  // Messages that arrive before WM_INITDIALOG has registered the window find a null view.
  SkatSpielstand* view = gSkatWnd[kWndResults] == window ? ResultsView() : nullptr;
  if (msg == kTableQueryMessage) {
    // A dialog procedure's return value only says that the message was handled; the sender gets
    // its answer through DWLP_MSGRESULT.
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
      // The Schafkopf table is tested first, then Doppelkopf, with Skat as the rest. The branches
      // below must keep this order, so that each sheet is given its own game's module.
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
      // Takes `v`, because `view` was read before this sheet existed.
      ShowScoreWindow(window, kWndResults, v);
      // Zero tells the system not to set the default keyboard focus.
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
    default: {
      // Zero passes the message on to the default dialog handling unless CommonToolMessage sets
      // another answer.
      INT_PTR answer = 0;
      CommonToolMessage(window, kWndResults, view, msg, wParam, &answer);
      return answer;
    }
  }
}

void DoMenuWndResults() {
  // With no table open, WM_INITDIALOG would fall through to the Skat sheet.
  if (AnyTable() == nullptr) return;
  OpenToolWindow(kWndResults, WndResultsCntlProc);
}
