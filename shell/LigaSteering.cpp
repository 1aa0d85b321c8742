// The table's commands that steer the league and cup at the server: the next
// pairing, the next match day, the score windows' update and the server's
// window.

#include <windows.h>

#include "platform/MACDEFPC.h"
#include "server/SkatServer.h"
#include "shell/LigaCommands.h"
#include "shell/Program.h"
#include "platform/ProgramState.h"
#include "shell/ToolWindows.h"
#include "shell/ToolWnd.h"
#include "skat/module/PlayModul.h"
#include "views/SkatOwnCardView.h"
#include "views/SkatSpielstand.h"

using namespace tool_wnd;

void DoMenuServer() {
  // The server object's window is never opened in this program.
  if (gServer == nullptr || gServer->viewWnd == 0) return;
  // The server keeps the window as an integer, which is widened to pointer size before it becomes
  // a handle.
  HWND w = reinterpret_cast<HWND>(static_cast<intptr_t>(gServer->viewWnd));
  ShowWindow(w, SW_SHOW);
  BringWindowToTop(w);
  SetPortA(w);
}

// Each view is updated with its own window as the drawing port, so the caller's port is kept and
// set again at the end. With `tables` false the league and cup tables are left out.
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
    // The row count is read after ForceClientUpdate, so the control gets the updated number. The
    // results window is left out and its view is treated only as a SkatView.
    if (number != kWndResults) static_cast<SkatSpielstand*>(view)->InitHoriCtl(static_cast<SkatSpielstand*>(view)->GetRowCount());
  }
  if (port != nullptr) SetPortA(port);
}

void DoMenuNextPaar() {
  // With gPlayMitStory set nobody is asked and the value stays true, so the server is sent 1.
  // Cancel leaves before any result is cleared.
  bool immediately = true;
  if (!gPlayMitStory && !AskForNextPaar(&immediately)) return;
  SkatOwnCardView* table = TableView();
  if (table != nullptr) {
    if (gPlayModul != nullptr) gPlayModul->ClearPlayResult();
    ForceRedrawAllWnd(true, false);
  }
  if (gServer != nullptr) gServer->ToServerMessage(kMsgKindNextPairing, immediately ? 1 : 0);
  // `paarungEnded` is read only after the server has had the message. UpdateWindow then paints the
  // table at once instead of leaving it to a later WM_PAINT.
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

// Cancel sends nothing in either branch, but the table's title is checked in any case.
void DoMenuNextSpieltag() {
  if (gServerIsOn) {
    if (SkatNextPlayDayDlog()) {
      if (gServer != nullptr) gServer->ToServerMessage(kMsgKindMatchDay, 0);
      WndForceClientUpdate(true);
      ForceRedrawAllWnd(true, true);
      // The numbers are fetched after the message, so the note shows the server's state at that
      // point. A cup gets no note.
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
