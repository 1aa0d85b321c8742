/*
 * Does the window work that the four-player card tables share. OpenFourPlayerTableWindow comes
 * first and registers the dialog in slot 0; ShowFourPlayerTable then connects the view to the
 * shell's hooks and the server and makes the window visible. While the table is open,
 * FourPlayerTableMessage passes painting and input to the view, and FourPlayerTableCommand carries
 * out menu ids. CloseFourPlayerTable takes down the tool windows before it frees the table's view.
 * Two further functions describe the table's places and state as packed numbers.
 */
#include "shell/PC4PlayerTable.h"

#include "platform/SystemVars.h"
#include "server/SkatServer.h"
#include "shell/PCSkatOwnCardView.h"
#include "shell/Program.h"
#include "shell/Shell.h"
#include "shell/TableQuery.h"
#include "shell/ToolWindows.h"
#include "skat/base/SkatDisplayPref.h"
#include "views/PictManager.h"
#include "views/SkatFile.h"

// The main window passes key messages on to the table, so the focus must return there after a
// click on one of the table's controls. Focus in another window of the program is left alone; no
// focus at all is also corrected.
void KeysBackToMainWindow(HWND table) {
  HWND focus = GetFocus();
  if (focus == nullptr || (focus != ghWndMain && (focus == table || IsChild(table, focus)))) SetFocus(ghWndMain);
}

namespace {

// The hooks receive a plain TObject, so each one checks the type; null or another kind of view is
// simply passed over.
void ViewIdle(TObject* view, uint32_t now) {
  if (auto* t = dynamic_cast<Own4PlayerCardView*>(view)) t->DoIdleEvent(static_cast<int32_t>(now), false);
}
void ViewSetupMenus(TObject* view) {
  if (auto* t = dynamic_cast<Own4PlayerCardView*>(view)) t->DoSetupMenus();
}
// A game begun at the four-player table is worth saving, as at the Skat table:
// closing or quitting asks first.
bool ViewShouldSave(TObject* view) {
  auto* t = dynamic_cast<Own4PlayerCardView*>(view);
  return t != nullptr && t->ShouldSave();
}
bool ViewSaveGame(TObject* view) {
  auto* t = dynamic_cast<Own4PlayerCardView*>(view);
  if (gFile == nullptr || t == nullptr) return false;
  // The view mode goes along with the save request. False is also the answer when there is no file
  // object or no four-player table.
  return gFile->SCreateFile(static_cast<int16_t>(t->viewMode));
}
bool ViewSaveGameAs(TObject* view) {
  auto* t = dynamic_cast<Own4PlayerCardView*>(view);
  if (gFile == nullptr || t == nullptr) return false;
  return gFile->SCreateFileAs(static_cast<int16_t>(t->viewMode));
}

}  // namespace

// Answers where a hand or trick place lies and which card is there; an unknown place gives -1.
// Hand places count from 0 in the query and from 1 in the view: kQueryHand + 2 reads handPlaces[2]
// and CardAtPlace(3).
LONG_PTR AnswerFourPlayerPlaceQuery(Own4PlayerCardView* table, WPARAM place, LPARAM what) {
  tagRECT r = MakeRect(0, 0, 0, 0);
  int16_t card = 0;
  const int p = static_cast<int>(place);
  if (p >= kQueryHand && p < kQueryHand + table->handPlaceCount) {
    r = table->handPlaces[p - kQueryHand];
    card = table->CardAtPlace(static_cast<int16_t>(p - kQueryHand + 1));
    if (what == kQueryVisibleRight) return static_cast<LONG_PTR>(static_cast<uint16_t>(table->handVisible[p - kQueryHand].right));
  } else if (p >= kQueryTrick && p < kQueryTrick + 4) {
    const int16_t seat = static_cast<int16_t>(p - kQueryTrick);
    table->GetPlayerPlace(r, seat);
    int16_t cards[4] = {}, leader = 0;
    table->GetAktStich(cards, &leader);
    // Outside play the trick place still has its rectangle, but its card is reported as 0.
    card = table->viewMode == kModPlay ? cards[seat] : 0;
  } else {
    return -1;
  }
  // Packs x into the low and y into the high 16 bits: (100, 50) gives 50 * 65536 + 100 = 3276900.
  // The step through uint16_t keeps a negative x from spilling into y.
  auto corner = [](int32_t x, int32_t y) {
    return static_cast<LONG_PTR>(static_cast<uint32_t>(static_cast<uint16_t>(static_cast<int16_t>(x))) |
                                 (static_cast<uint32_t>(static_cast<uint16_t>(static_cast<int16_t>(y))) << 16));
  };
  switch (what) {
    case kQueryTopLeft: return corner(r.left, r.top);
    case kQueryBottomRight: return corner(r.right, r.bottom);
    case kQueryCard: return card;
    default: return 0;
  }
}

// Outside play the answer is 0, without even a selected card.
unsigned FourPlayerStateBits(Own4PlayerCardView* table) {
  unsigned bits = 0;
  if (table->viewMode != kModPlay) return bits;
  int16_t cards[4] = {}, leader = 0;
  table->GetAktStich(cards, &leader);
  // Seat 0 is to play when it has no card in the trick and either leads or follows seat 3. With
  // seat 2 leading, the turn comes once cards[3] is set; after seat 0 has played, cards[0] ends
  // it.
  if (!table->continueEnabled && table->playEnabled && (leader == 0 || cards[3] != 0) && cards[0] == 0)
    bits |= kStateHumanTurn;
  const int16_t selected = table->GetCardPlace();
  // The place is stored one higher: place 3 goes in as 4. Without a valid selection the field
  // stays 0.
  if (selected >= 1 && selected <= table->handPlaceCount) bits |= static_cast<unsigned>(selected + 1) << kStateSelShift;
  return bits;
}

// A result of 0 means that the key is no arrow key.
int16_t TableArrowKey(WPARAM key) {
  switch (key) {
    case VK_LEFT: return kKeyLeft;
    case VK_RIGHT: return kKeyRight;
    case VK_UP: return kKeyUp;
    case VK_DOWN: return kKeyDown;
    default: return 0;
  }
}

// False tells the caller that the id is none of the league commands and is still unhandled.
bool LigaMenuCommand(int id) {
  switch (id) {
    case kCmdNextPairing:
      DoMenuNextPaar();
      return true;
    case kCmdNextSpieltag:
      DoMenuNextSpieltag();
      return true;
    case kCmdWndSpieltag:
      DoMenuDayResult();
      return true;
    case kCmdWndLigaTable:
      DoMenuLigaPoints();
      return true;
    case kCmdWndPokalTable:
      DoMenuPokalPoints();
      return true;
    default:
      return false;
  }
}

bool FourPlayerTableCommand(Own4PlayerCardView* table, int id) {
  switch (id) {
    case 116:
      table->DoDlogItemClick(116);
      ForceRedrawAllWnd(false, false);
      // The click can leave the focus on the table's button, where the keys would miss the main
      // window.
      KeysBackToMainWindow(table->wnd);
      return true;
    case 1208: case 1209: case 1408: case 1409: case 1410: case 1411:
      SysBeep(1);
      return true;
    case 1406:
      // Not while the table waits inside a step (the computers' answers).
      if (gDelayDepth > 0) {
        SysBeep(1);
        return true;
      }
      DoMenuBlattEditor();
      return true;
    case 1407:
      DoMenuWndKartenwahlHinweise();
      return true;
    case 1412: case 1413: case 1414:
      // Ids 1412 to 1414 become seats 1 to 3, the same seats whose names SetWndOffenTitle writes
      // into these items.
      OpenOffenManualWnd(static_cast<int16_t>(id - 1411));
      DoMenuWndOpenCards(static_cast<int16_t>(id - 1411));
      return true;
    default:
      return LigaMenuCommand(id);
  }
}

// The slots are walked downwards, so the tool windows and their views go before the table's own
// view. The table window itself is not destroyed here; only its slot is cleared.
void CloseFourPlayerTable(HWND window) {
  for (int slot = kSkatWndCount - 1; slot >= 0; --slot) {
    if (slot == kWndTown) continue;
    // The position must be saved while the window still exists.
    if (gSkatWnd[slot] != nullptr) SaveWindowPosition(gSkatWnd[slot], static_cast<int16_t>(slot));
    // A dialog run by DialogBoxParamA must end through EndDialog in its own procedure, not through
    // DestroyWindow. For these three only the slot is cleared and the view freed.
    const bool modal = slot == kWndSpielerStati || slot == kWndBlattEditor || slot == kWndHinweise;
    if (slot != 0 && !modal && gSkatWnd[slot] != nullptr) DestroyWindow(gSkatWnd[slot]);
    gSkatWnd[slot] = nullptr;
    // The view is freed after its window is gone, so the window's last messages do not meet a
    // deleted view in the slot.
    if (slot != 0 && gSkatWndViews[slot] != nullptr) {
      gSkatWndViews[slot]->Free();
      gSkatWndViews[slot] = nullptr;
    }
  }
  if (gSkatWndViews[0] != nullptr) gSkatWndViews[0]->Free();
  gSkatWndViews[0] = nullptr;
  gTableHooks.idle = nullptr;
  gTableHooks.setupMenus = nullptr;
  gTableHooks.shouldSave = nullptr;
  gTableHooks.saveGameAs = nullptr;
  if (gServer != nullptr) gServer->SetClientView(nullptr, false);
  FreeWndPort(window);
}

INT_PTR FourPlayerTableMessage(Own4PlayerCardView* table, HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(window, &ps);
      BeginUpdateHDC(dc);
      tagRECT none{0, 0, 0, 0};
      table->Draw(none);
      EndUpdateHDC();
      FillBelowView(dc, window, table);
      EndPaint(window, &ps);
      return 0;
    }
    case WM_ACTIVATEAPP:
      if (wParam) table->ForceRedraw();
      return 0;
    case WM_KEYDOWN: {
      // Arrow keys produce no WM_CHAR and are handled here. Other keys return 0 and come back as
      // WM_CHAR, so no key is handled twice.
      const int16_t code = TableArrowKey(wParam);
      if (code == 0) return 0;
      table->DoKeyDown(code);
      return 1;
    }
    case WM_CHAR:
      table->DoKeyDown(static_cast<int16_t>(static_cast<signed char>(wParam)));
      return 1;
    case WM_INITDIALOG:
      SetPortA(window);
      TextFont(3);
      return 1;
    case WM_INITMENU:
      DoSetupMenusWnd();
      return 0;
    case WM_CTLCOLORDLG:
      return reinterpret_cast<INT_PTR>(GetStockObject(WHITE_BRUSH));
    case WM_CTLCOLORSTATIC: {
      HDC dc = reinterpret_cast<HDC>(wParam);
      HWND control = reinterpret_cast<HWND>(lParam);
      SetBkMode(dc, TRANSPARENT);
      // Labels of disabled controls are drawn in grey, which has to be done here because the text
      // colour is set by hand.
      SetTextColor(dc, IsWindowEnabled(control) ? RGB(0, 0, 0) : RGB(128, 128, 128));
      return reinterpret_cast<INT_PTR>(GetStockObject(NULL_BRUSH));
    }
    case WM_LBUTTONDOWN: {
      Point p;
      // The position comes from GetMouse, not from lParam; the flag passed on tells a double click
      // from a single one.
      GetMouse(&p);
      table->DoMouseDown(p, false);
      return 0;
    }
    case WM_LBUTTONDBLCLK: {
      Point p;
      GetMouse(&p);
      table->DoMouseDown(p, true);
      return 0;
    }
    case WM_RBUTTONDOWN:
      table->DoClickRightMouseKey();
      return 0;
    default:
      return 0;
  }
}

HWND OpenFourPlayerTableWindow(int resource, DLGPROC proc, int16_t spielart, bool show) {
  // The dialog procedure receives WM_INITDIALOG inside this call, before ghOwnReroView and
  // gSkatWnd[0] hold the new window, so it must not rely on them. A dialog that cannot be created
  // ends the program.
  HWND dialog = CreateDialogParamA(ghModule, MAKEINTRESOURCEA(resource), ghWndMain, proc, 0);
  if (dialog == nullptr) {
    ExitToShell();
    return nullptr;
  }
  gSpielartInMenu = spielart;
  ghOwnReroView = dialog;
  if (!show) ShowWindow(dialog, SW_HIDE);
  SetPortA(dialog);
  gSkatWnd[0] = dialog;
  return dialog;
}

// Needs the dialog from OpenFourPlayerTableWindow and an existing gSkatPref. The window is placed
// and fitted before it is shown, so it does not jump on the screen.
void ShowFourPlayerTable(HWND dialog, Own4PlayerCardView* view, bool show) {
  gTableHooks.idle = ViewIdle;
  gTableHooks.setupMenus = ViewSetupMenus;
  gTableHooks.shouldSave = ViewShouldSave;
  gTableHooks.saveGame = ViewSaveGame;
  gTableHooks.saveGameAs = ViewSaveGameAs;
  SetWindowPosition(dialog, 0);
  FitTableToView(dialog, view, gSkatPref->cardSize == 0);
  if (show) ShowWindow(dialog, SW_SHOW);
  EnableWindow(dialog, TRUE);
  // The local player logs in to the league or cup of the server.
  if (gServer != nullptr) gServer->SetClientView(view, false);
  // Comes last because the main window is sized around the table, which must have its final size
  // by then.
  SizeMainAroundTable(dialog);
}
