/*
 * Runs the Doppelkopf table as a dialog window. Opening it sets up the game module if there is
 * none yet, then makes the window and the view, and files the view in gSkatWndViews[0]. The window
 * procedure finds the view in that slot before it handles anything but the closing. Commands go
 * through a switch to the view or the tool windows; ids and messages not handled here go to the
 * code shared with the Schafkopf table.
 */
#include "shell/PCDoppelOwnCardView.h"

#include "platform/SystemVars.h"
#include "server/SkatServer.h"
#include "shell/DokoLigaTable.h"
#include "shell/PC4PlayerTable.h"
#include "shell/ToolWindows.h"
#include "shell/Program.h"
#include "shell/PCSkatOwnCardView.h"
#include "shell/Shell.h"
#include "shell/TableQuery.h"
#include "shell/ToolWindows.h"
#include "skat/base/FourPlayerPref.h"
#include "skat/base/SkatDisplayPref.h"
#include "views/MovieMgmt.h"
#include "views/PlayDopModulWithFile.h"
#include "views/SkatFile.h"
#include "views/SoundMgmt.h"

// An opening that finds this set uses the module again instead of making a new one.
PlayDoppelModul* gDokoModul = nullptr;

void PCDoppelOwnCardView::DrawOwnButtons() {
  static const int16_t kOrder[] = {100, 101, 102, 105, 106, 107, 108, 109, 110, 111, 112, 114, 115, 116, 117};
  for (int16_t id : kOrder) DrawXDItem(wnd, id);
  RECT client;
  GetClientRect(wnd, &client);
  // Validating after the drawing drops the pending update region, so Windows sends no WM_PAINT for
  // what was just drawn.
  ValidateRect(wnd, &client);
}

void PCDoppelOwnCardView::ShowWinnerWithDlog() {
  DoppelOwnCardView::ShowWinnerWithDlog();
  KeysBackToMainWindow(wnd);
}

namespace {

// Null when the slot is empty or holds another game's view, so callers must test the result.
PCDoppelOwnCardView* Table() { return dynamic_cast<PCDoppelOwnCardView*>(gSkatWndViews[0]); }

// Gives 1 for a command taken here and 0 for one left to the dialog's default handling.
INT_PTR ReroTableCommand(PCDoppelOwnCardView* table, int id, int notification) {
  switch (id) {
    case 3:
      ReroSayNextAnsage(table);
      return 1;
    case kItem4Weiter: case kItem4Gesund: case kItem4Vorbehalt: case kItem4Spielen: case kItem4JaNeinWeiter:
    case kItem4Nein: case kItem4Ja: case kItem4Info: case kItem4Stich:
      table->DoDlogItemClick(static_cast<int16_t>(id));
      KeysBackToMainWindow(table->wnd);
      return 1;
    case kItem4Karo: case kItem4Karo + 1: case kItem4Karo + 2: case kItem4Kreuz:  // the four suit buttons
      table->DoDlogItemClick(static_cast<int16_t>(id));
      return 1;
    case kItem4SoloPopup:
      // A combo box also reports opening, closing and focus changes through WM_COMMAND; a
      // confirmed choice is the one that counts, the rest are swallowed.
      if (notification == CBN_SELENDOK) table->DoDlogItemClick(kItem4SoloPopup);
      return 1;
    case kCmd4Vorschlag:
      table->Vorschlag();
      return 1;
    case kCmd4NewGame:
    case kCmd4Replay:
      // In a league or cup the server deals every game of the pairing.
      if (DokoTableInServerPlay()) {
        SysBeep(1);
      } else if (id == kCmd4NewGame) {
        table->SetViewModus(kModReizen, false);
      } else {
        table->ReplayGame(true);
      }
      return 1;
    case kCmd4Aufgabe:
      table->SpielAufgabe(0, false, false);
      return 1;
    case kCmd4Restkarten:
      // The accelerator reaches here even when the menu entry is off.
      table->HumanClaimsRest();
      return 1;
    case kCmd4Sau:
    case kCmd4SuperSau:
      table->HumanSaySomeThink(static_cast<int16_t>(id == kCmd4Sau ? 6 : 7));
      return 1;
    case kCmd4Kontra: case kCmd4Re: case kCmd4Keine90: case kCmd4Keine60: case kCmd4Keine30: case kCmd4Schwarz:
      // Kontra is passed as 0 and Re as 1; the others pass their distance from kCmd4Kontra, so an
      // id two above it arrives as 2. Renumbering these commands changes what is said.
      table->HumanSaySomeThink(static_cast<int16_t>(id == kCmd4Kontra ? 0 : id == kCmd4Re ? 1 : id - kCmd4Kontra));
      return 1;
    case 1402:
      DoMenuWndSpielerStati();
      return 1;
    case kCmd4LastStich:
      DoMenuWndLastStich();
      return 1;
    case 1404:
      DoMenuWndAllPlayCard();
      return 1;
    case kCmd4Spielstand:
      DoMenuWndResults();
      return 1;
    default:
      // The shared commands are tried first, so an id they take does not reach the sort range
      // below, which includes both its ends.
      if (FourPlayerTableCommand(table, id)) return 1;
      if (id >= 1601 && id <= 1624) {
        table->HumanChgScreenSort(static_cast<int16_t>(id));
        return 1;
      }
      return 0;
  }
}

}  // namespace

// Chooses from the level v of the human's party. For Re, v below 1 says 1 and v of 1 says 2; for
// the other party, v below 0 says 0 and v of 0 says 2. A higher v says nothing.
void ReroSayNextAnsage(DoppelOwnCardView* view) {
  if (view == nullptr || view->viewMode != kModPlay || view->doko == nullptr) return;
  DoppelMitProfiTaktik* ai = view->doko->Ai();
  int16_t kind = 0;
  // The order of the tests matters: ai must be known to exist before its count is read, and the
  // module is asked last whether seat 0 may speak.
  if (ai == nullptr || ai->ansageCount < 0 || !view->doko->CanISayAnythink(0, &kind)) return;
  const bool re = ai->place[0].istRe != 0;
  const int16_t v = ai->GetInfoFromPartei(re);
  if (re) {
    if (v < 1) view->HumanSaySomeThink(1);
    else if (v == 1) view->HumanSaySomeThink(2);
  } else {
    if (v < 0) view->HumanSaySomeThink(0);
    else if (v == 0) view->HumanSaySomeThink(2);
  }
}

INT_PTR CALLBACK OwnReroDlgCntlProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
  WndProcScope scope;
  // Handled before the view is looked up, so the shared closing runs even when no view is filed.
  if (msg == WM_DESTROY) {
    CloseFourPlayerTable(window);
    return 0;
  }
  PCDoppelOwnCardView* table = Table();
  // The dialog exists before its view is filed, so messages from its creation end here, with white
  // as the background.
  if (table == nullptr) {
    if (msg == WM_CTLCOLORDLG) return reinterpret_cast<INT_PTR>(GetStockObject(WHITE_BRUSH));
    return 0;
  }
  if (msg == kTableQueryMessage) {
    // The driver's question for the table's mode: busy while a wait, a
    // clip or a box runs inside the table.
    LONG_PTR state = -1;
    if (wParam == kQueryState)
      state = static_cast<LONG_PTR>(table->viewMode) |
              (gDelayDepth > 0 || gModalDepth > 0 ? static_cast<LONG_PTR>(kStateBusy) : 0) |
              (table->continueEnabled ? static_cast<LONG_PTR>(kStateWeiter) : 0) |
              static_cast<LONG_PTR>(FourPlayerStateBits(table));
    else
      state = AnswerFourPlayerPlaceQuery(table, wParam, lParam);
    // A dialog procedure hands back a message's result through DWLP_MSGRESULT; the returned 1 just
    // says that it was handled.
    SetWindowLongPtrA(window, DWLP_MSGRESULT, state);
    return 1;
  }
  // A dropped command counts as handled; other dropped messages go on to the dialog's default
  // handling.
  if (DropsStaleInput(msg, wParam)) return msg == WM_COMMAND ? 1 : 0;
  CheckMouseAndKeyState(window, msg, wParam, lParam);
  if (msg == WM_COMMAND) return ReroTableCommand(table, LOWORD(wParam), HIWORD(wParam));
  if (msg == WM_KEYDOWN && wParam == VK_F5) {
    ReroSayNextAnsage(table);
    return 1;
  }
  return FourPlayerTableMessage(table, window, msg, wParam, lParam);
}

void DoMenuOwnReroCard(bool newGame, bool show) {
  if (gSkatWnd[0] != nullptr) {
    BringWindowToTop(gSkatWnd[0]);
    SetPortA(gSkatWnd[0]);
    return;
  }
  if (gDokoModul == nullptr) {
    if (DopPref() == nullptr) return;
    // The module records every deal into the game record file, which saves
    // the Doppelkopf part (result list, module, computer player).
    auto* recorded = new PlayDopModulWithFile;
    recorded->InitModulWithFile(gSkatPref, DopPref(), gFile);
    gDokoModul = recorded;
    if (gFile != nullptr) {
      gFile->dopModul = gDokoModul;
      gFile->SetActGame(1);
    }
    gDokoModul->SetSimuState(false, true, true, true);
    // Seat 0 is the human's, so the stored styles go to seats 1 to 3.
    for (int16_t s = 1; s < 4; ++s) gDokoModul->SetSpielart(DopPref()->reroSeatStyle[s], s);
  }
  HWND dialog = OpenFourPlayerTableWindow(1506, OwnReroDlgCntlProc, kDoppelkopf, show);
  if (dialog == nullptr) return;
  PCDoppelOwnCardView* view = new PCDoppelOwnCardView;
  // Filed before the init, so messages the window gets during it already find the view through
  // Table().
  gSkatWndViews[0] = view;
  view->InitDoppelOwnCard(gDokoModul, gSkatPref, dialog, gFile, false, nullptr, newGame);
  ShowFourPlayerTable(dialog, view, show);
}
