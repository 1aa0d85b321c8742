#include <cstring>

#include "platform/DrawPort.h"
#include "platform/MessageSink.h"
#include "platform/SystemVars.h"
#include "server/SkatServer.h"
#include "shell/PrefFile.h"
#include "shell/Program.h"
#include "shell/ToolWindows.h"
#include "skat/base/FourPlayerPref.h"
#include "skat/base/SkatDisplayPref.h"
#include "skat/module/PlayModul.h"
#include "shell/PC4PlayerTable.h"
#include "shell/PCDoppelOwnCardView.h"
#include "shell/PCSchafOwnCardView.h"
#include "shell/PCSkatOwnCardView.h"
#include "shell/TableQuery.h"
#include "views/MovieMgmt.h"
#include "views/SkatFile.h"
#include "views/SoundMgmt.h"
#include "story/FitnessView.h"
#include "story/StoryRules.h"
#include "story/TarvikTownDlog.h"
#include "story/TownVorraum.h"
#include "StringIds.h"

// Widens the table's game list to its longest name (below).
static void WidenGameList(HWND dialog);

HWND ghOwnReroView = nullptr;

namespace {

void FreeView(int slot) {
  if (gSkatWndViews[slot] != nullptr) gSkatWndViews[slot]->Free();
  gSkatWndViews[slot] = nullptr;
}

void SetCheck(HWND table, int id, bool on) { CheckDlgButton(table, id, on ? BST_CHECKED : BST_UNCHECKED); }
bool IsChecked(HWND table, int id) { return IsDlgButtonChecked(table, id) == BST_CHECKED; }

bool IsComboPart(HWND window) {
  char name[32];
  for (HWND w = window; w != nullptr && w != gSkatWnd[0]; w = GetParent(w))
    if (GetClassNameA(w, name, sizeof name) > 0 && lstrcmpiA(name, "ComboBox") == 0) return true;
  return false;
}

// A button that was clicked keeps the focus, and a focused button that is
// hidden or disabled leaves the focus with no window at all; the game's keys
// belong to the main window, whose procedure hands them to the table.
void KeysBackToMain(HWND table) {
  HWND focus = GetFocus();
  if (focus == nullptr ? GetActiveWindow() == ghWndMain
                       : focus != ghWndMain && (focus == table || IsChild(table, focus)) && !IsComboPart(focus))
    SetFocus(ghWndMain);
}

// Commands of the Skat table: its dialog items and the menu commands that
// belong to the table.
INT_PTR SkatTableCommand(PCSkatOwnCardView* table, int id, int notification) {
  HWND w = table->wnd;
  switch (id) {
    case kItemNeuausteilen:
      table->DoDlogItemClick(static_cast<int16_t>(id));
      ForceRedrawAllWnd(false, false);
      KeysBackToMain(w);
      return 1;
    case kItemHoeher:
    case kItemPasse:
    case kItemWeiter:
    case kItemDruecken:
    case kItemAufnehmen:
    case kItemLiegen:
    case kItemHabeIch:
    case kItemBeginn:
      table->DoDlogItemClick(static_cast<int16_t>(id));
      KeysBackToMain(w);
      return 1;
    case kItemRzwList:
    case kItemSpielList:
      if (notification == CBN_SELENDOK) table->DoDlogItemClick(static_cast<int16_t>(id));
      return 1;
    case kItemHand:
      return 1;
    case kItemOffen:
      if (IsChecked(w, kItemOffen)) {
        SetCheck(w, kItemSchwarz, true);
        SetCheck(w, kItemSchneider, true);
      }
      return 1;
    case kItemSchwarz:
      if (IsChecked(w, kItemSchwarz)) {
        SetCheck(w, kItemSchneider, true);
      } else {
        SetCheck(w, kItemOffen, false);
        SetCheck(w, kItemSchwarz, false);
      }
      return 1;
    case kItemSchneider:
      if (!IsChecked(w, kItemSchneider)) {
        SetCheck(w, kItemOffen, false);
        SetCheck(w, kItemSchwarz, false);
      }
      return 1;
    case kTownLernen:
    case kTownFreizeit:
    case kTownClub:
    case kTownHoliday:
    case kTownSlumber:
    case kTownZocker:
    case kTownAbenteuer:
    case kTownDeath:
    case kTownRueckflug:
    case kTownMahlzeit:
    case kTownSkat:
    case kTownDoppelkopf:
    case kTownSchafkopf:
    case kTownRegeln:
      // The anteroom's buttons: only while the table shows the anteroom.
      if (gTownVorraum != nullptr && (table->modus == kModVorraum || table->modus == kModStoryEnd)) {
        gTownVorraum->DoDlogItemClick(static_cast<int16_t>(id));
        if (ShouldExitToShell()) return 1;
        KeysBackToMain(w);
      }
      return 1;
    case kCmdHint:
      table->Vorschlag();
      return 1;
    case kCmdNewDeal:
      table->DealAnew();
      return 1;
    case kCmdReplay:
      // A replay deals the old cards again: never under a server.
      if (table->UnderServer()) return 1;
      table->ReplayGame(true);
      return 1;
    case kCmdKontraRe:
      table->MenschSagtKontraRe();
      return 1;
    case kCmdGiveUp:
      table->SpielAufgabe(0, false, false);
      return 1;
    case kCmdWndOwnCards:
      DoMenuOwnCard(false, true);
      return 1;
    case kCmdWndBlattEditor:
      DoMenuBlattEditor();
      return 1;
    case kCmdTinyCards:
      gChgPref = 1;
      gSkatPref->smallCardsInWindows = gSkatPref->smallCardsInWindows ? 0 : 1;
      DoChgPreference(true, true, true, false);
      return 1;
    case kCmdGrandSort:
      table->DoScreenSort(true);
      return 1;
    case kCmdClaimRest:
      // The accelerator reaches here even when the menu entry is off.
      if (table->CanClaimRest() && gPlayModul != nullptr) gPlayModul->DlogRestCardSicher();
      return 1;
    case kCmdWndLastTrick:
      DoMenuWndLastStich();
      return 1;
    case kCmdWndPlayedCards:
      DoMenuWndAllPlayCard();
      return 1;
    case kCmdWndScoreSheet:
      DoMenuWndResults();
      return 1;
    case kCmdWndPlayer1:
    case kCmdWndPlayer2:
      OpenOffenManualWnd(static_cast<int16_t>(id - kCmdWndPlayer1 + 1));
      DoMenuWndOpenCards(static_cast<int16_t>(id - kCmdWndPlayer1 + 1));
      return 1;
    case kCmdToReception:
      table->GoToReception();
      return 1;
    case kCmdToRestaurant:
      if (TownRestaurantDlog(gSkatPref)) {
        if (gTownVorraum != nullptr) gTownVorraum->UpdateTextItems();
        table->ForceRedraw();
      }
      return 1;
    case kCmdWndServer:
      DoMenuServer();
      return 1;
    default:
      return LigaMenuCommand(id) ? 1 : 0;
  }
}

void ViewIdle(TObject* view, uint32_t now) {
  static_cast<PCSkatOwnCardView*>(view)->DoIdleEvent(static_cast<int32_t>(now), false);
}
void ViewSetupMenus(TObject* view) { static_cast<PCSkatOwnCardView*>(view)->DoSetupMenus(); }
bool ViewShouldSave(TObject* view) { return static_cast<PCSkatOwnCardView*>(view)->ShouldSave(); }
bool ViewSaveGame(TObject* view) {
  if (gFile == nullptr) return false;
  return gFile->SCreateFile(static_cast<PCSkatOwnCardView*>(view)->modus);
}
bool ViewSaveGameAs(TObject* view) {
  if (gFile == nullptr) return false;
  return gFile->SCreateFileAs(static_cast<PCSkatOwnCardView*>(view)->modus);
}

}  // namespace

INT_PTR CALLBACK OwnSkatDlgCntlProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
  WndProcScope scope;
  if (msg == WM_DESTROY) {
    InstallTableModulHooks(nullptr);
    for (int slot = 0; slot < kSkatWndCount; ++slot) {
      if (gSkatWnd[slot] != nullptr) SaveWindowPosition(gSkatWnd[slot], static_cast<int16_t>(slot));
      gSkatWnd[slot] = nullptr;
      FreeView(slot);
    }
    if (gPlayModul != nullptr) gPlayModul->ClearPlayResult();
    if (gServer != nullptr) gServer->SetClientView(nullptr, false);
    gClientModus = 0;
    gServerConExists = 0;
    FreeWndPort(window);
    return 0;
  }
  TObject* view = gSkatWndViews[0];
  if (view == nullptr) {
    // No table view yet: the table is an empty card-table window.
    switch (msg) {
      case WM_INITMENU:
        DoSetupMenusWnd();
        return 0;
      case WM_CTLCOLORDLG:
        return reinterpret_cast<INT_PTR>(GetStockObject(WHITE_BRUSH));
      default:
        return 0;
    }
  }
  // The end-to-end driver asks where the table places its cards.
  if (msg == kTableQueryMessage) {
    LONG_PTR answer = AnswerTableQuery(static_cast<PCSkatOwnCardView*>(view), wParam, lParam);
    SetWindowLongPtrA(window, DWLP_MSGRESULT, answer);
    return TRUE;
  }
  // Input left over from before a box of the program opened.
  if (DropsStaleInput(msg, wParam)) return msg == WM_COMMAND ? 1 : 0;
  PCSkatOwnCardView* table = static_cast<PCSkatOwnCardView*>(view);
  if (!gExitToShell && msg != WM_COMMAND && !IsIconic(window)) ServiceMovieTasks();
  CheckMouseAndKeyState(window, msg, wParam, lParam);
  switch (msg) {
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(window, &ps);
      BeginUpdateHDC(dc);
      if (gPal != nullptr) {
        SelectPalette(dc, gPal, FALSE);
        RealizePalette(dc);
      }
      tagRECT none{0, 0, 0, 0};
      table->Draw(none);
      EndUpdateHDC();
      FillBelowView(dc, window, table);
      EndPaint(window, &ps);
      return 0;
    }
    case WM_ACTIVATEAPP:
      if (wParam)
        table->ForceRedraw();
      else
        StopAllClips();
      return 0;
    case WM_KEYDOWN: {
      const int16_t code = TableArrowKey(wParam);
      if (code == 0) return 0;
      table->DoKeyDown(code);
      return 1;
    }
    case WM_CHAR:
      table->DoKeyDown(static_cast<int16_t>(static_cast<signed char>(wParam)));
      return 1;
    case WM_DEADCHAR:
      SysBeep(1);
      return 0;
    case WM_INITDIALOG:
      SetPortA(window);
      TextFont(3);
      return 1;
    case WM_COMMAND:
      return SkatTableCommand(table, LOWORD(wParam), HIWORD(wParam));
    case WM_INITMENU:
      DoSetupMenusWnd();
      StopAllClips();
      return 0;
    case WM_CTLCOLORDLG:
      return reinterpret_cast<INT_PTR>(GetStockObject(WHITE_BRUSH));
    case WM_CTLCOLORSTATIC: {
      // The check boxes lie on the declaration panel: a disabled one in grey.
      HDC dc = reinterpret_cast<HDC>(wParam);
      HWND control = reinterpret_cast<HWND>(lParam);
      SetBkMode(dc, TRANSPARENT);
      int item = GetDlgCtrlID(control);
      if (item >= kTownFrame && item <= kTownRegeln) {
        // The anteroom's texts stand on its dark side picture.
        SetTextColor(dc, IsWindowEnabled(control) ? RGB(255, 236, 170) : RGB(160, 150, 130));
        return reinterpret_cast<INT_PTR>(GetStockObject(NULL_BRUSH));
      }
      SetTextColor(dc, IsWindowEnabled(control) ? RGB(0, 0, 0) : RGB(128, 128, 128));
      return reinterpret_cast<INT_PTR>(GetStockObject(NULL_BRUSH));
    }
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP: {
      Point p;
      GetMouse(&p);
      table->DoMouseDown(p, 0, msg);
      return 0;
    }
    case WM_LBUTTONDBLCLK: {
      Point p;
      GetMouse(&p);
      table->SkatOwnCardView::DoMouseDown(p, true);
      return 0;
    }
    case WM_RBUTTONDOWN:
      table->DoClickRightMouseKey();
      return 0;
    case WM_MBUTTONDOWN:
      table->DoClickThirdMouseKey();
      return 0;
    case MM_MCINOTIFY:
      // A sound ended: close the device and stop the speaking clip.
      KillSkatSound();
      StopVideoFromSound(static_cast<int16_t>(CurrentSoundNumber()));
      return 0;
    default:
      return 0;
  }
}

// ---------------------------------------------------------------------------

void DoMenuNewGame(bool newGame, bool show) {
  // After the story's end (the player died in the town) the table closes and
  // the town receives a new player, as at a first visit.
  if (newGame && gPlayMitStory && gStoryEnded && gSkatWnd[0] != nullptr) {
    if (!DoCloseAllWnd(true) || gSkatWnd[0] != nullptr) return;
    InitTheHuman(*gSkatPref);
  }
  gDokIsChanged = 1;
  if (!gOpenGame && gServer != nullptr) gServer->ResetUser();
  gOpenGame = 1;
  if (gSkatPref->netPlayFlag == 0) {
    CheckPlausiInReroPref();
    if (newGame) {
      int16_t mode = gSkatPref->playMode;
      if (mode == kPlayModeLiga || mode == kPlayModePokal) {
        if (gPlayMitStory) {
          gSkatPref->playMode = kPlayModeTable;
          gSkatPref->serverMode = 0;
          gServerIsOn = 0;
        } else if (gSkatPref->serverMode == 0) {
          gServerIsOn = 0;
          gSkatPref->playMode = kPlayModeTable;
        }
      } else if (gPlayMitStory) {
        gSkatPref->serverMode = 0;
        gServerIsOn = 0;
      }
    }
    DoMenuOwnCard(newGame, show);
    if (ShouldExitToShell()) return;
    if (gSkatPref->cardSize == 0) DoChgCardSize(false, false, false);
  }
  // The server window does not exist yet: the server start of play follows.
  CheckToShowWaitDLog(newGame, show);
}

void DoMenuOwnCard(bool newGame, bool show) {
  if (gSkatWnd[0] != nullptr) {
    BringWindowToTop(gSkatWnd[0]);
    SetPortA(gSkatWnd[0]);
    return;
  }
  if (newGame) gSkatPref->storyRoomFlags = 0;
  Kartenspiele game = KartenspielChooseDlog();
  if (game == kDoppelkopf) {
    DoMenuOwnReroCard(newGame, show);
    return;
  }
  if (game == kSchafkopf) {
    DoMenuOwnSchafCard(newGame, show);
    return;
  }
  if (game != kSkat) return;
  HWND dialog = CreateDialogParamA(ghModule, MAKEINTRESOURCEA(1406), ghWndMain, OwnSkatDlgCntlProc, 0);
  if (dialog == nullptr) {
    ExitToShell();
    return;
  }
  gSpielartInMenu = game;
  WidenGameList(dialog);
  RECT frame;
  GetWindowRect(dialog, &frame);
  gOffsetCtlOwnView[0] = frame.left;
  gOffsetCtlOwnView[1] = frame.top;
  ghOwnReroView = dialog;
  if (!show) ShowWindow(dialog, SW_HIDE);
  SetPortA(dialog);
  gSkatWnd[0] = dialog;
  // The town's anteroom shares the table's window (view slot 16). A player
  // arrives in the town anew only when the preferences hold no living body.
  TownVorraum* town = new TownVorraum;
  town->InitTownVorraum(gSkatPref, DopPref(), SchPref(), dialog, gPlayMitStory && NeedsNewHuman(*gSkatPref));
  gSkatWndViews[kTownSlot] = town;
  if (gFile != nullptr) gFile->SetActGame(game);
  PCSkatOwnCardView* view = new PCSkatOwnCardView;
  view->InitOwnCard(gPlayModul, gSkatPref, dialog, gFile, false, town, newGame);
  if (ShouldExitToShell()) {
    view->Free();
    return;
  }
  town->SetPlayView(view);
  gSkatWndViews[0] = view;
  InstallTableModulHooks(view);
  gTableHooks.idle = ViewIdle;
  gTableHooks.setupMenus = ViewSetupMenus;
  gTableHooks.shouldSave = ViewShouldSave;
  gTableHooks.saveGameAs = ViewSaveGameAs;
  gTableHooks.saveGame = ViewSaveGame;

  SetWindowPosition(dialog, 0);
  FitTableToView(dialog, view, gSkatPref->cardSize == 0);
  if (show) ShowWindow(dialog, SW_SHOW);
  EnableWindow(dialog, TRUE);
  if (gServer != nullptr) gServer->SetClientView(gSkatWndViews[0], false);
  SizeMainAroundTable(dialog);
  SetFocus(ghWndMain);
}

void CheckPlausiInReroPref() {
  DoppelkopfPref* dop = DopPref();
  if (dop != nullptr && dop->reroConventions[0] != 0 && dop->reroWaitQuery == 0) {
    dop->reroWaitQuery = 20;
    Mac_Note(1000, 180, "");
  }
  if (gSkatPref->timeLimitMode == 0) gSkatPref->timeLimitMode = 1;
  if (gSkatPref->timeLimitMinutes == 0) gSkatPref->timeLimitMinutes = 100;
}

void CheckToShowWaitDLog(bool newGame, bool) {
  if (gServer == nullptr) return;
  if (!(gSkatPref->serverMode != 0 || (gPlayMitStory && gServerIsOn))) return;
  gWaitForUser = 0;
  gServer->SetWaitDlogInfo(0, 3);
  if (newGame) {
    gServer->NewStruct();
    if (gServer->localUserKey != -1 && gSkatWndViews[0] != nullptr)
      static_cast<SkatView*>(gSkatWndViews[0])->CheckAndSetWndTitle();
    gServer->SetPlayBegin(true);
  }
  RecallServerPara();
}

char* gServerPara = nullptr;

void RecallServerPara() {
  if (gServerPara != nullptr) DisposeHandle(gServerPara);
  gServerPara = gServer != nullptr ? gServer->ToServerGetPreference() : nullptr;
}

void RouteTableKey(MSG* msg) {
  if (msg->message != WM_KEYDOWN && msg->message != WM_KEYUP && msg->message != WM_CHAR &&
      msg->message != WM_DEADCHAR)
    return;
  HWND table = gSkatWnd[0];
  if (table == nullptr || ghWndMain == nullptr || msg->hwnd == nullptr) return;
  if (msg->hwnd != table && !IsChild(table, msg->hwnd)) return;
  if (!IsComboPart(msg->hwnd)) {
    msg->hwnd = ghWndMain;
    return;
  }
  // The bid list keeps its arrows and digits; the game's keys typed while it
  // has the focus ("p" to pass, "h" to hold, "+", "-") go to the table.
  if (msg->message == WM_CHAR && msg->wParam > ' ' && msg->wParam < 0x80 && !(msg->wParam >= '0' && msg->wParam <= '9')) {
    HWND list = GetDlgItem(table, kItemRzwList);
    for (HWND w = msg->hwnd; list != nullptr && w != nullptr && w != table; w = GetParent(w))
      if (w == list) {
        // An open list closes first, as a click beside it would close it.
        SendMessageA(list, CB_SHOWDROPDOWN, FALSE, 0);
        msg->hwnd = ghWndMain;
        break;
      }
  }
}

// The game list is as wide as its longest game name ("Null Ouvert Hand")
// with the list's button, so that no name is cut in any size class.
static void WidenGameList(HWND dialog) {
  HWND list = GetDlgItem(dialog, kItemSpielList);
  if (list == nullptr) return;
  HDC dc = GetDC(list);
  if (dc == nullptr) return;
  HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageA(list, WM_GETFONT, 0, 0)));
  LONG widest = 0;
  for (uint16_t id = 1611; id <= 1619; ++id) {
    char name[64] = "";
    LoadProgramString(id, name, sizeof name);
    SIZE size{};
    if (GetTextExtentPoint32A(dc, name, static_cast<int>(std::strlen(name)), &size) && size.cx > widest) widest = size.cx;
  }
  SelectObject(dc, old);
  ReleaseDC(list, dc);
  RECT r;
  GetWindowRect(list, &r);
  const LONG want = widest + GetSystemMetrics(SM_CXVSCROLL) + 12;
  if (want > r.right - r.left)
    SetWindowPos(list, nullptr, 0, 0, want, r.bottom - r.top, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

bool AskForSaveChanged(bool* save) {
  *save = false;
  TObject* view = gSkatWndViews[0];
  if (view == nullptr || gTableHooks.shouldSave == nullptr || !gTableHooks.shouldSave(view)) return true;
  char text[kIndStringSize + 2];
  LoadProgramString(kStrSaveGameQuestion, text, kIndStringSize);
  MessageBoxRequest r;
  r.owner = ghWndMain;
  r.caption = gIsReroAbout ? "Doppelkopf" : gIsSchaffAbout ? "Schafkopf" : "Skat";
  r.text = text;
  r.buttons = BoxButtons::YesNoCancel;
  r.icon = BoxIcon::Question;
  int answer = CurrentMessageSink().ShowBox(r);
  *save = answer == IDYES;
  return answer != IDCANCEL;
}

namespace {
// The Skat table's game runs (dealing, bidding, the skat or trick play).
bool TableGameRunning() {
  if (gAktKartenspiel != kSkat || gSkatWndViews[0] == nullptr) return false;
  const ViewModus mode = static_cast<SkatOwnCardView*>(gSkatWndViews[0])->modus;
  return mode == kModReizen || mode == kModSkat || mode == kModPlay || mode == kModDealing;
}
}  // namespace

bool DoCloseWnd(HWND window, int32_t) {
  if (CloseIsRefused()) return false;
  if (window != nullptr && window == gSkatWnd[0]) {
    StopAllClips();
    if (gOpenGame && gDokIsChanged) {
      bool save = false;
      if (!AskForSaveChanged(&save)) return false;
      if (save && !DoMenuSaveGame()) return false;
    }
    // A club's table: the player is warned during a game, and the club
    // server hears of the quit so that the others are not left waiting.
    // Past this point the table closes.
    if (gServer != nullptr && !gServer->LeaveClubTable(TableGameRunning())) return false;
    if (gPlayModul != nullptr) gPlayModul->ClearClubSeatNames();
    if (gOpenGame) {
      // The next game asks for its file name again.
      if (gFile != nullptr) gFile->CloseFile();
      gOpenGame = 0;
    }
    for (int slot = 15; slot >= 0; --slot) {
      HWND w = gSkatWnd[slot];
      if (w == nullptr) continue;
      // The table's own destroy message stores every position and frees the views.
      if (slot == 0) {
        DestroyWindow(w);
      } else {
        SaveWindowPosition(w, static_cast<int16_t>(slot));
        gSkatWnd[slot] = nullptr;
        DestroyWindow(w);
        FreeView(slot);
      }
    }
    gSkatWnd[0] = nullptr;
    if (gPlayModul != nullptr) gPlayModul->ClearPlayResult();
    if (gServer != nullptr) gServer->SetClientView(nullptr, false);
    gClientModus = 0;
    gServerConExists = 0;
  } else {
    for (int slot = 15; slot >= 0; --slot) {
      if (gSkatWnd[slot] != window || window == nullptr) continue;
      CloseOffenManualWnd(window);
      DestroyWindow(window);
      gSkatWnd[slot] = nullptr;
      FreeView(slot);
      break;
    }
  }
  HWND front = GetActiveWindow();
  if (front != nullptr) SetPortA(front);
  return true;
}

bool DoCloseAllWnd(bool all) {
  if (!all && gSkatWnd[0] != nullptr && GetActiveWindow() != ghWndMain) {
    return DoCloseWnd(GetActiveWindow(), 0);
  }
  for (int slot = 15; slot >= 1; --slot)
    if (gSkatWnd[slot] != nullptr && !DoCloseWnd(gSkatWnd[slot], 0)) return false;
  if (gSkatWnd[0] != nullptr && !DoCloseWnd(gSkatWnd[0], 0)) return false;
  return true;
}

void ForceRedrawAllWnd(bool results, bool tables) {
  HWND port = nullptr;
  GetPort(&port);
  for (int slot = 1; slot < kSkatWndCount; ++slot) {
    if (gSkatWnd[slot] == nullptr || slot == 16) continue;
    if ((slot == 3 || slot == 6) && !results) continue;
    if ((slot == 7 || slot == 8) && !tables) continue;
    if (!InvalidateRect(gSkatWnd[slot], nullptr, FALSE)) SysBeep(1);
  }
  SetPortA(port);
}

void DoChgPreference(bool size, bool tiny, bool layout, bool mode) {
  HWND port = nullptr;
  GetPort(&port);
  gDokIsChanged = 1;
  if (gSkatWndViews[0] != nullptr) {
    static_cast<SkatView*>(gSkatWndViews[0])->ChgPreference();
    if (size || tiny || layout) DoChgCardSize(tiny, layout, size);
    // In the game with open hands the open-cards windows stay and take the
    // seats' names; otherwise they close.
    if (gSkatPref->playMode == kPlayModeLearn)
      RenameOffenWnd();
    else
      ForceCloseOffenWnd();
    if (gSkatWnd[0] != nullptr) InvalidateRect(gSkatWnd[0], nullptr, FALSE);
    ForceRedrawAllWnd(true, true);
  } else if (size || tiny || layout) {
    gSkatPref->ResetCards();
  }
  SetWndOffenTitle();
  gChgPref = 1;
  SetPortA(port);
  if (mode) {
    if (!DoCloseAllWnd(true)) {
      if (gSkatPref->serverMode != 0) {
        if (gSkatWnd[0] != nullptr) InvalidateRect(gSkatWnd[0], nullptr, FALSE);
        gSkatPref->serverMode = 0;
        return;
      }
    } else {
      if (gServerIsOn && gServer != nullptr) gServer->QuitServerMode();
      gServerIsOn = gSkatPref->playMode == kPlayModeLiga || gSkatPref->playMode == kPlayModePokal ||
                    gSkatPref->serverMode != 0;
      if (gSkatPref->serverMode != 0) {
        // Opening the table starts the server's play as well; a second start
        // would build the series again under the running pairing and tell the
        // seated player that there is no pairing for it.
        DoMenuNewGame(true, true);
      } else if (gServer != nullptr) {
        gServer->NewStruct();
      }
    }
  } else {
    gServerIsOn = gSkatPref->playMode == kPlayModeLiga || gSkatPref->playMode == kPlayModePokal ||
                  gSkatPref->serverMode != 0;
  }
  SavePreference();
}

namespace {
constexpr UINT_PTR kRedrawAfterDialogTimer = 0x5A17;
void CALLBACK RedrawAfterDialog(HWND window, UINT, UINT_PTR id, DWORD) {
  if (gModalDepth > 0) return;  // the dialog is still open: later
  KillTimer(window, id);
  RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}
}  // namespace

void DoChgCardSize(bool tiny, bool layout, bool size) {
  HWND port = nullptr;
  GetPort(&port);
  if (tiny || layout || size) gSkatPref->ResetCards();
  HWND table = gSkatWnd[0];
  OwnCardBasisView* view = dynamic_cast<OwnCardBasisView*>(gSkatWndViews[0]);
  if (table != nullptr && view != nullptr && !(tiny && !layout)) {
    if (size) view->ReloadSpielTisch();
    SkatOwnCardView* skat = dynamic_cast<SkatOwnCardView*>(view);
    if (skat != nullptr && skat->modus == kModSkat) skat->ClearSkatChoose(true);
    SetPortA(table);
    FitTableToView(table, view, view->RoomSize() == 0);
    // The anteroom's pictures, its board and the board's items take the new size too.
    if (size && gTownVorraum != nullptr) gTownVorraum->LoadPicture();
    SizeMainAroundTable(table);
    // The main window and the table are drawn whole again in their new size,
    // once the dialog that changed it has closed (what it covered included).
    RedrawWindow(ghWndMain, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    SetTimer(ghWndMain, kRedrawAfterDialogTimer, 100, RedrawAfterDialog);
  }
  // The last-trick and open-cards windows show the cards at their new size.
  ResizeCardWindows(size);
  SetPortA(port);
}

void FitTableToView(HWND table, OwnCardBasisView* view, bool mediumClass) {
  tagRECT wish;
  view->GetWishRect(wish);
  SetWindowPos(table, nullptr, 0, 0, wish.right - wish.left, wish.bottom - wish.top + 1,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  // The card places, the info line and the items follow the size the table has now.
  view->InitCardRect(mediumClass);
  InvalidateRect(table, nullptr, FALSE);
}

void SizeMainAroundTable(HWND dialog) {
  RECT table;
  GetWindowRect(dialog, &table);
  const LONG wantW = table.right - table.left, wantH = table.bottom - table.top;
  RECT frame{0, 0, wantW, wantH};
  AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongPtrA(ghWndMain, GWL_STYLE)), GetMenu(ghWndMain) != nullptr,
                     static_cast<DWORD>(GetWindowLongPtrA(ghWndMain, GWL_EXSTYLE)));
  LONG width = frame.right - frame.left, height = frame.bottom - frame.top;
  SetWindowPos(ghWndMain, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  // A menu bar that wraps (or a frame the system draws otherwise) changes
  // the client area: the difference is made up once.
  RECT got;
  GetClientRect(ghWndMain, &got);
  if (got.right != wantW || got.bottom != wantH)
    SetWindowPos(ghWndMain, nullptr, 0, 0, width + wantW - got.right, height + wantH - got.bottom,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void FillBelowView(HDC dc, HWND table, OwnCardBasisView* view) {
  if (dc == nullptr || view == nullptr) return;
  tagRECT wish;
  view->GetWishRect(wish);
  RECT client;
  GetClientRect(table, &client);
  const LONG drawn = wish.bottom - wish.top;
  if (drawn <= 0 || drawn >= client.bottom) return;
  for (LONG y = drawn; y < client.bottom; ++y) BitBlt(dc, 0, y, client.right, 1, dc, 0, drawn - 1, SRCCOPY);
}

void SaveWindowPosition(HWND window, int16_t slot) {
  if (window == nullptr || slot < 0 || slot >= kSkatWndCount) return;
  RECT r;
  if (!GetWindowRect(window, &r)) return;
  tagRECT stored{r.left, r.top, r.right, r.bottom};
  if (slot == 0) stored = tagRECT{0, 0, r.right - r.left, r.bottom - r.top};
  gSkatPref->windowRect[slot] = stored;
}

void SetWindowPosition(HWND window, int16_t slot) {
  if (window == nullptr || slot < 0 || slot >= kSkatWndCount) return;
  const tagRECT& stored = gSkatPref->windowRect[slot];
  tagRECT screen{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  Point place;
  if (!StoredWindowPlace(stored, screen, &place)) return;
  // Only the place: the window keeps its size (its frame and caption
  // included), however often it is opened.
  SetWindowPos(window, nullptr, place.h, place.v, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}
