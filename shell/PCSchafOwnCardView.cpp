/*
 * Runs the Schafkopf table as a dialog window and answers the test driver's questions about it.
 * Opening it sets up the game module if needed, makes the window, files the view in
 * gSkatWndViews[0] and then initialises it. The window procedure fetches the view from that slot
 * and passes queries to one function and commands to another; both fall back on the code shared
 * with the Doppelkopf table. The score sheet gets its game names through a callback that reads the
 * same slot.
 */
#include "shell/PCSchafOwnCardView.h"

#include <cstdio>

#include "platform/SystemVars.h"
#include "shell/Program.h"
#include "shell/DokoLigaTable.h"
#include "shell/PC4PlayerTable.h"
#include "shell/PCSkatOwnCardView.h"
#include "server/SkatServer.h"
#include "shell/TableQuery.h"
#include "shell/ToolWindows.h"
#include "views/PictManager.h"
#include "skat/base/FourPlayerPref.h"
#include "skat/base/SkatDisplayPref.h"
#include "views/MovieMgmt.h"
#include "views/PlaySchModulWithFile.h"
#include "views/SchafSideViews.h"
#include "views/SkatFile.h"
#include "views/SoundMgmt.h"

PlaySchafModul* gSchafModul = nullptr;

void PCSchafOwnCardView::DrawOwnButtons() {
  static const int16_t kOrder[] = {141, 131, 130, 145, 135, 136, 137, 138, 146, 147, 133, 140, 142, 144, 143, 114, 115, 116, 139};
  for (int16_t id : kOrder) DrawXDItem(wnd, id);
  RECT client;
  GetClientRect(wnd, &client);
  // Comes last: it clears the update region, so the controls just drawn are not painted again by a
  // WM_PAINT still pending.
  ValidateRect(wnd, &client);
}

void PCSchafOwnCardView::ShowWinnerWithDlog() {
  SchafOwnCardView::ShowWinnerWithDlog();
  KeysBackToMainWindow(wnd);
}

// Takes the names from one of two string lists, by the card pictures in use. For i = 2 that is
// string 163 of list 1501 or string 10 of list 1600, written to control kSchItemKaro + 2, so the
// four control ids must stay consecutive.
void PCSchafOwnCardView::SetSuitCaptions() {
  for (int16_t i = 0; i < 4; ++i) {
    char name[kIndStringSize + 2] = "";
    if (gAltDeutschKarte) GetIndString(name, 1501, static_cast<int16_t>(161 + i));
    else GetIndString(name, 1600, static_cast<int16_t>(8 + i));
    SetDlgItemTextA(wnd, kSchItemKaro + i, name);
  }
}

void PCSchafOwnCardView::InitSchafOwnCard(PlaySchafModul* module, SkatDisplayPref* prefs, HWND window,
                                          SkatFile* file, bool redrawAtStart, TownVorraum* town,
                                          bool resetPlayTime) {
  // Reset ahead of the base init, so that codes entered during it are not wiped.
  for (int16_t& c : spielartMenuCodes) c = -1;
  SchafOwnCardView::InitSchafOwnCard(module, prefs, window, file, redrawAtStart, town, resetPlayTime);
  // The captions are written through wnd, which this override leaves to the base init, so they
  // must follow it.
  SetSuitCaptions();
}

namespace {

PCSchafOwnCardView* Table() { return dynamic_cast<PCSchafOwnCardView*>(gSkatWndViews[0]); }

// The score sheet's game column: the Schafkopf name of the row's game, as
// the open table names it.
void SheetGameText(const DopTrumpfInfo& game, char* out, size_t size) {
  // Looked up afresh on each call, since the callback is registered once with the module while the
  // table may be closed and opened again. Without a Schafkopf table the caller's buffer stays
  // untouched.
  auto* t = dynamic_cast<SchafOwnCardView*>(gSkatWndViews[0]);
  if (t == nullptr || size == 0) return;
  // A name longer than the buffer is cut off and still ends in a null.
  std::snprintf(out, size, "%s", t->GetSpielartPText(game.spielart, static_cast<int16_t>(game.trumpfFarbe), -1).c_str());
}

// Answers in three stages: the state word, the places both tables share, then the Schafkopf
// figures. An unknown question gives -1.
LONG_PTR AnswerSchafQuery(PCSchafOwnCardView* table, WPARAM place, LPARAM what) {
  PlaySchafModul* m = table->schaf;
  SchaffCalcBestCard* ai = m ? m->Ai() : nullptr;
  const int p = static_cast<int>(place);
  if (p == kQueryState) {
    // The mask keeps the mode out of the flag bits that are added next.
    unsigned s = static_cast<unsigned>(table->viewMode) & kStateModeMask;
    if (gDelayDepth > 0) s |= kStateBusy;
    if (table->continueEnabled) s |= kStateWeiter;
    if (ai && table->viewMode == kModPlay && !table->continueEnabled && ai->NextSeat() == 0) s |= kStateHumanTurn;
    // The shared turn bit is taken out, so the stricter test above decides alone: trick play, no
    // continue pending and seat 0 next.
    s |= FourPlayerStateBits(table) & ~kStateHumanTurn;
    return static_cast<LONG_PTR>(s);
  }
  const LONG_PTR placeAnswer = AnswerFourPlayerPlaceQuery(table, place, what);
  // Here -1 means that the shared code does not know the place, so the Schafkopf questions get
  // their turn.
  if (placeAnswer != -1) return placeAnswer;
  if (m == nullptr || ai == nullptr) return -1;
  if (p == kQuerySchafRows) return m->ResultCount();
  // The offset from the base code is the index: kQuerySchafSum + 2 reads sum[2].
  if (p >= kQuerySchafSum && p < kQuerySchafSum + 4) return m->ResultHeader().sum[p - kQuerySchafSum];
  if (p >= kQuerySchafLast && p < kQuerySchafLast + 4) return m->LastRow().points[p - kQuerySchafLast];
  if (p == kQuerySchafGameSum) return m->pointTable.sum;
  if (p == kQuerySchafAugen) return ai->augen[0] + ai->augen[1] + ai->augen[2] + ai->augen[3];
  if (p == kQuerySchafTricks) return ai->stichNr;
  if (p == kQuerySchafStock) return m->pointTable.stockFlag ? m->pointTable.stockAmount : 0;
  if (p == kQuerySchafGame) return static_cast<LONG_PTR>(ai->trumpfInfo.spielart);
  if (p == kQuerySchafCards) return ai->CardsPerHand();
  if (p == kQuerySchafStockSeat) return m->pointTable.stockSeat;
  if (p == kQuerySchafAsk) return table->askPhase;
  if (p == kQuerySchafHeldBid) return static_cast<LONG_PTR>(m->BidBefore(0));
  if (p == kQuerySchafBidder) return m->bidderSeat;
  // Answers 1 to 3 have a rectangle here; the base code itself falls through to -1.
  if (p >= kQuerySchafAnswer + 1 && p < kQuerySchafAnswer + 4) {
    const tagRECT r = table->AnswerRect(static_cast<int16_t>(p - kQuerySchafAnswer));
    // Packs x into the low and y into the high 16 bits. The step through uint16_t keeps a negative
    // x from spilling its sign into y: x = -1, y = 2 gives 0x0002FFFF.
    auto corner = [](int32_t x, int32_t y) {
      return static_cast<LONG_PTR>(static_cast<uint32_t>(static_cast<uint16_t>(static_cast<int16_t>(x))) |
                                   (static_cast<uint32_t>(static_cast<uint16_t>(static_cast<int16_t>(y))) << 16));
    };
    return what == kQueryTopLeft ? corner(r.left, r.top) : corner(r.right, r.bottom);
  }
  return -1;
}

// Gives 1 for a command taken, even when the table's state makes it do nothing, and 0 for an
// unknown id.
INT_PTR SchafTableCommand(PCSchafOwnCardView* table, int id, int notification) {
  switch (id) {
    case 100: case 114: case 115: case 130: case 131: case 133: case 140: case 141: case 142: case 143:
    case 144: case 145: case 146: case 147:
    case 124: case 125: case 126: case 127:  // the info boxes of the seats
      table->DoDlogItemClick(static_cast<int16_t>(id));
      KeysBackToMainWindow(table->wnd);
      return 1;
    case 135: case 136: case 137: case 138:
      // The suit buttons act as one of four.
      table->DoDlogItemClick(static_cast<int16_t>(id));
      return 1;
    case 139:
      // Other notifications of the combo box, such as its opening, are swallowed without a click.
      if (notification == CBN_SELENDOK) table->DoDlogItemClick(139);
      return 1;
    case 301: case 302: case 303: case 304:
      // The four ids map to the codes 0, 1, 8 and 9, which are not consecutive, so each is spelled
      // out.
      table->HumanSaySomeThink(static_cast<int16_t>(id == 301 ? 0 : id == 302 ? 1 : id == 303 ? 8 : 9));
      return 1;
    case 401:
    case 701:  // the hint key of the shared key table
      table->Vorschlag();
      return 1;
    case 406:
    case 703:  // the new-game key of the shared key table
    case 407:
      // In a league or cup the server deals every game of the pairing.
      if (DokoTableInServerPlay()) {
        SysBeep(1);
      } else if (id == 407) {
        table->ReplayGame(true);
      } else if (table->viewMode == kModWait || table->viewMode == kModEnd || table->viewMode == kModWinner) {
        table->SetViewModus(kModReizen, false);
      }
      return 1;
    case 409:
      table->SpielAufgabe(0, false, false);
      return 1;
    case 502:
      DoMenuWndSpielerStati();
      return 1;
    case 503:
      DoMenuWndLastStich();
      return 1;
    case 504:
      DoMenuWndAllPlayCard();
      return 1;
    case 505:
      DoMenuWndResults();
      return 1;
    default:
      return FourPlayerTableCommand(table, id) ? 1 : 0;
  }
}

}  // namespace

INT_PTR CALLBACK OwnSchafDlgCntlProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
  WndProcScope scope;
  // Stands ahead of the view lookup, because the closing needs no view.
  if (msg == WM_DESTROY) {
    CloseFourPlayerTable(window);
    return 0;
  }
  PCSchafOwnCardView* table = Table();
  // True while the dialog is being made, as its view is filed only afterwards.
  if (table == nullptr) {
    if (msg == WM_CTLCOLORDLG) return reinterpret_cast<INT_PTR>(GetStockObject(WHITE_BRUSH));
    return 0;
  }
  // The end-to-end driver asks for the table's mode and figures.
  if (msg == kTableQueryMessage) {
    // The answer travels in DWLP_MSGRESULT, since a dialog procedure's own return value tells only
    // whether it handled the message.
    SetWindowLongPtrA(window, DWLP_MSGRESULT, AnswerSchafQuery(table, wParam, lParam));
    return TRUE;
  }
  // Placed after the query, so the driver gets its answer even while stale input is being dropped.
  if (DropsStaleInput(msg, wParam)) return msg == WM_COMMAND ? 1 : 0;
  CheckMouseAndKeyState(window, msg, wParam, lParam);
  if (msg == WM_COMMAND) return SchafTableCommand(table, LOWORD(wParam), HIWORD(wParam));
  return FourPlayerTableMessage(table, window, msg, wParam, lParam);
}

void DoMenuOwnSchafCard(bool newGame, bool show) {
  // One table window at a time: an open one is brought forward and made the drawing port, and
  // newGame is ignored.
  if (gSkatWnd[0] != nullptr) {
    BringWindowToTop(gSkatWnd[0]);
    SetPortA(gSkatWnd[0]);
    return;
  }
  if (gSchafModul == nullptr) {
    if (SchPref() == nullptr) return;
    // The module records its series into the game record file, which saves
    // the Schafkopf part (result list, module, computer player, block).
    auto* recorded = new PlaySchModulWithFile;
    recorded->InitModulWithFile(gSkatPref, SchPref(), DopPref(), gFile);
    gSchafModul = recorded;
    // The file is given the module so that it can save it; without a game record file the table
    // still opens.
    if (gFile != nullptr) {
      gFile->schModul = gSchafModul;
      gFile->SetActGame(2);
    }
    SetSchSpielartText(SheetGameText);
    gSchafModul->SetSimuState(false, true, true, true);
  }
  HWND dialog = OpenFourPlayerTableWindow(1606, OwnSchafDlgCntlProc, kSchafkopf, show);
  if (dialog == nullptr) return;
  PCSchafOwnCardView* view = new PCSchafOwnCardView;
  // The slot is filled before the init, since messages arriving during it are served through
  // Table().
  gSkatWndViews[0] = view;
  // No redraw at the start and no town; newGame decides whether the play time is reset.
  view->InitSchafOwnCard(gSchafModul, gSkatPref, dialog, gFile, false, nullptr, newGame);
  ShowFourPlayerTable(dialog, view, show);
}
