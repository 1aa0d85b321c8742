/*
 * Runs the main window and its menu. MainWndProc handles the window's creation, closing, timer and
 * network messages itself, sends commands to CommandProc and passes keys, menu opening and
 * activation to the table. CommandProc carries out the general commands and leaves the rest to the
 * table as well; both reach it through GameTableProc, which picks the procedure of the current
 * card game. The ways to quit meet in RunQuit, at once or at a later message. The seat names in
 * the menu are set separately by SetWndOffenTitle.
 */
#include <windowsx.h>

#include <cstring>

#include "platform/QuickTimePC.h"
#include "platform/Resources.h"
#include "platform/SystemVars.h"
#include "server/NetTransport.h"
#include "server/SkatServer.h"
#include "views/SkatOwnCardView.h"
#include "shell/Podium.h"
#include "shell/PrefDialogs.h"
#include "shell/PCDoppelOwnCardView.h"
#include "shell/PCSchafOwnCardView.h"
#include "shell/Program.h"
#include "shell/SpielstandPrint.h"
#include "shell/ToolWindows.h"
#include "skat/base/SkatDisplayPref.h"
#include "skat/module/PlayModul.h"

namespace {

constexpr const char* kUpdatePage[2] = {"https://www.varoraz.de/skat/update.html",
                                        "https://www.varoraz.de/en/skat/update.html"};
constexpr const char* kHomePage[2] = {"https://www.varoraz.de/", "https://www.varoraz.de/en/"};
constexpr const char* kClubPage[2] = {"https://club.varoraz.de/", "https://club.varoraz.de/en/"};
constexpr const char* kQuicktimePage[2] = {"https://www.apple.com/de/quicktime/download/",
                                           "https://www.apple.com/quicktime/download/"};

// `pages` must hold the German address first and the English one second.
void OpenPage(HWND owner, const char* const pages[2]) {
  ShellExecuteA(owner, "open", pages[gEnglischVers ? 1 : 0], nullptr, nullptr, SW_SHOWNORMAL);
}

}  // namespace

INT_PTR GameTableProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
  // The card game is asked for anew with each message, so a change takes effect with the next one.
  switch (KartenspielChooseDlog()) {
    case kSkat:
      return OwnSkatDlgCntlProc(window, msg, wParam, lParam);
    case kDoppelkopf:
      return OwnReroDlgCntlProc(window, msg, wParam, lParam);
    case kSchafkopf:
      return OwnSchafDlgCntlProc(window, msg, wParam, lParam);
    default:
      // The four-player tables are not part of this program.
      return 0;
  }
}

namespace {
// Command 1008: closes everything; the main window goes when every window
// closed, or in any case when a pending quit request is carried out.
void RunQuit(HWND window) {
  // QuitMainWindow runs in every case; gBinInExit is read only after it has returned false.
  if (QuitMainWindow(window) || gBinInExit) DestroyWindow(ghWndMain);
}
}  // namespace

LRESULT CALLBACK MainWndProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
  WndProcScope scope;
  // A quit that had to wait is carried out at the start of a later message, and the message itself
  // is still handled afterwards. The second request is not taken when the first is there, so it
  // stays for another message.
  if (TakePendingQuit() || TakeDeferredQuit()) RunQuit(window);
  if (DropsStaleInput(msg, wParam)) return 0;
  switch (msg) {
    case WM_CREATE: {
      InitMacBasis(window);
      HDC dc = GetDC(window);
      InitPalettenColor(1050, dc);
      gVersBMP = LoadBitmapWithPal(dc, 1006, 0);
      ReleaseDC(window, dc);
      CreateProc(window);
      return 0;
    }
    case WM_DESTROY:
      // The timer is stopped before anything is torn down, so no new ticks are started that would
      // call DoIdleEvent.
      KillTimer(window, 0);
      // The table goes first, while the platform layer it draws with still exists.
      if (gSkatWnd[0] != nullptr) DestroyWindow(gSkatWnd[0]);
      FreePalette();
      FreeMacBasis();
      DestroyProc(window);
      return 0;
    case WM_MOVE:
      // The coordinates are signed: a window 8 pixels left of the main screen sends 65528, which
      // the cast turns back into -8.
      gOffsetCtlOwnView[0] = static_cast<int16_t>(LOWORD(lParam));
      gOffsetCtlOwnView[1] = static_cast<int16_t>(HIWORD(lParam));
      return 0;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      // Nothing is drawn, but the pair marks the area as painted; without it Windows would keep
      // sending WM_PAINT.
      BeginPaint(window, &ps);
      EndPaint(window, &ps);
      return 0;
    }
    case WM_CLOSE:
      // The 0 is returned even when the quit is put off, because DefWindowProcA would destroy the
      // window at once.
      if (QuitNowOrLater()) RunQuit(window);
      return 0;
    case WM_ACTIVATEAPP:
      // While the program is exiting, activation is no longer passed to the table; the timer below
      // stops its idle work in the same way.
      if (gBinInExit) return 0;
      return GameTableProc(window, msg, wParam, lParam);
    case WM_KEYDOWN:
    case WM_CHAR:
    case WM_DEADCHAR:
    case WM_INITMENU:
      return GameTableProc(window, msg, wParam, lParam);
    case WM_COMMAND:
      return CommandProc(window, wParam, lParam);
    case WM_TIMER:
      if (!gBinInExit) DoIdleEvent(nullptr);
      return 0;
    case kWmNetPump:
      NetworkHandleMessage();
      return 0;
    default:
      return DefWindowProcA(window, msg, wParam, lParam);
  }
}

// Returns 1 for a command handled here, otherwise the table procedure's answer. Only the low word
// selects the command, but the table gets the whole value.
LRESULT CommandProc(HWND window, WPARAM command, LPARAM lParam) {
  switch (LOWORD(command)) {
    case kCmdNew:
      // At a remote club "Neu" asks the club for a new table: only while
      // the table has no game (its partner left); the next deal opens it.
      if (gClientModus && !gServerIsOn && gServerConExists) {
        // The cast gives null when no table is open or when it is no Skat table; both count as
        // having no game.
        auto* table = dynamic_cast<SkatOwnCardView*>(gSkatWndViews[0]);
        if (gServer != nullptr && (table == nullptr || table->modus == kModWait))
          gServer->ToServerMessage(kMsgKindNextPairing, 1);
        // Leaves even when no request was sent, so "Neu" never starts a local game at a remote
        // club.
        break;
      }
      DoMenuNewGame(true, true);
      break;
    case kCmdClose:
      DoCloseAllWnd(true);
      break;
    case kCmdSave:
      StopAllClips();
      DoMenuSaveGame();
      break;
    case kCmdSaveAs:
      StopAllClips();
      DoMenuSaveGameAs();
      break;
    case kCmdReserved:
      break;
    case kCmdPrint:
      StopAllClips();
      DoMenuPrintSpielstand(window);
      break;
    case kCmdQuit:
      // During a wait, a box or another step the windows cannot close yet:
      // the quit follows as soon as they can.
      if (QuitNowOrLater()) RunQuit(window);
      break;
    case kCmdScreenPref:
      StopAllClips();
      DoMenuScreenPref(window);
      break;
    case kCmdKeyPref:
      StopAllClips();
      DoMenuKeyPref(window);
      break;
    case kCmdRulesPref:
      StopAllClips();
      HandleSpielartMenu(window, KartenspielChooseDlog(), 0);
      break;
    case kCmdSoundPref:
      StopAllClips();
      DoMenuSoundPref(window);
      break;
    case kCmdAbout:
      StopAllClips();
      DoMenuAbout(window);
      break;
    case kCmdInstallFilms:
      CopyFilmFolderDLOG();
      break;
    case kCmdDesktopAlias:
      ApplAliasToDesktop();
      break;
    case kCmdRules:
      ShowHelpPage(window, 1, 1);
      break;
    case kCmdPanic:
      StopAllClips();
      ShowWindow(ghWndMain, SW_MINIMIZE);
      break;
    case kCmdUpdate:
      OpenPage(window, kUpdatePage);
      break;
    case kCmdHomepage:
      OpenPage(window, kHomePage);
      break;
    case kCmdClubpage:
      OpenPage(window, kClubPage);
      break;
    case kCmdQuicktime:
      OpenPage(window, kQuicktimePage);
      break;
    case kCmdStrength:
      SpVergleichDialog();
      break;
    case kCmdClubStart:
    case kCmdClubStop:
    case 1603:
    case 1604:
    case 1606:
    case 1607:
      // In the four-player programs these ids are the table's sort-as commands.
      if (!gIsSkatAbout) return GameTableProc(window, WM_COMMAND, command, lParam);
      break;
    case kCmdWndStatistics:
      DoMenuWndSpielerStati();
      break;
    default:
      return GameTableProc(window, WM_COMMAND, command, lParam);
  }
  return 1;
}

void SetWndOffenTitle() {
  // gPlayModul is needed in the four-player programs too, although the names then come from their
  // own module.
  if (gMenu == nullptr || gPlayModul == nullptr) return;
  static const char* const kKeys[3] = {"...\tCtrl+5", "...\tCtrl+6", "...\tCtrl+7"};
  static const UINT kItems[3] = {1412, 1413, 1414};
  for (int i = 0; i < 3; ++i) {
    // The third item keeps its text while gSpielartInMenu is 0.
    if (i == 2 && gSpielartInMenu == 0) break;
    char name[300] = "";
    // The four-player program names the seats of its own game.
    if (gIsReroAbout && gDokoModul != nullptr)
      gDokoModul->GetPlayerName(name, static_cast<int16_t>(i + 1));
    else if (gIsSchaffAbout && gSchafModul != nullptr)
      gSchafModul->GetPlayerName(name, static_cast<int16_t>(i + 1));
    else
      gPlayModul->GetPlayerName(name, static_cast<int16_t>(i + 1));
    // The limit leaves room for the terminating zero: after a name of 10 characters, 300 - 10 - 1
    // = 289 more may follow. The tab in the key text sets the shortcut apart in its own column.
    std::strncat(name, kKeys[i], sizeof name - std::strlen(name) - 1);
    // ModifyMenuA also replaces the item's id, so the old id is given again as the new one.
    ModifyMenuA(gMenu, kItems[i], MF_BYCOMMAND | MF_STRING, kItems[i], name);
  }
}
