#include "shell/Shell.h"

#include "platform/ProgramState.h"
#include "platform/QuickTimePC.h"
#include "platform/SystemVars.h"
#include "server/ClubServer.h"
#include "server/NetTransport.h"
#include "server/SkatServer.h"
#include "skat/base/PlayModulBasis.h"
#include "skat/base/SkatDisplayPref.h"
#include "StringIds.h"

#ifdef _WIN32
#include <windows.h>
#endif

HMENU gMenu = nullptr;
HWND ghDesktop = nullptr;
HWND ghTaskBar = nullptr;
TableHooks gTableHooks;

bool StartMovieEngine(const char* caption) {
  gHaveQuicktime = InitQuicktime();
  if (gHaveQuicktime || !MovieEngineBuiltIn()) return false;
  char text[kIndStringSize + 2];
  LoadProgramString(kStrQuicktimeQuestion, text, kIndStringSize);
  MessageBoxRequest r;
  r.caption = caption;
  r.text = text;
  r.buttons = BoxButtons::OkCancel;
  return CurrentMessageSink().ShowBox(r) == IDOK;
}

Kartenspiele KartenspielChooseDlog(int16_t) {
  if (gIsSkatAbout) return kSkat;
  if (gIsReroAbout) return kDoppelkopf;
  return kSchafkopf;
}

namespace {
// Saves through `hook` (the save or the save as); while a wait pumps the save
// is deferred to the idle step, `deferred` telling which.
bool SaveThroughHook(bool (*hook)(TObject*), unsigned char deferred) {
  TObject* view = gSkatWndViews[0];
  if (view == nullptr) return false;
  gPleaseSave = 0;
  if (gDelayDepth != 0) {
    gPleaseSave = deferred;
    return false;
  }
  if (hook == nullptr) return false;
  bool ok = hook(view);
  if (ok) gDokIsChanged = 0;
  return ok;
}
}  // namespace

bool DoMenuSaveGame() { return SaveThroughHook(gTableHooks.saveGame, 1); }

bool DoMenuSaveGameAs() { return SaveThroughHook(gTableHooks.saveGameAs, 2); }

int32_t DoIdleEvent(void*) {
  int32_t result = 0;
  if (gTableHooks.serviceClips != nullptr) gTableHooks.serviceClips();
  // While a box is open the table waits for the user's answer: no trick is
  // collected and no reminder sounds behind it.
  TObject* view = gModalDepth == 0 ? gSkatWndViews[0] : nullptr;
  if (view != nullptr) {
    unsigned char update = gIsUpdateWnd;
    gIsUpdateWnd = 0;
    if (gTableHooks.idle != nullptr) gTableHooks.idle(view, TickCount());
    gIsUpdateWnd = update;
  }
  if (gServer != nullptr) result = gServer->DoIdleAction();
  // The club server's messages (besides the pump the network thread wakes).
  if (IsClubServerOn()) NetworkHandleMessage();
  if (gPleaseSave == 2) result = DoMenuSaveGameAs();
  else if (gPleaseSave) result = DoMenuSaveGame();
  return result;
}

int32_t gWndProcDepth = 0;
unsigned char gMessageLoopRuns = 0;
unsigned char gQuitDeferred = 0;

int ModalCountingSink::ShowBox(const MessageBoxRequest& request) {
  ++gModalDepth;
  int answer = inner_.ShowBox(request);
  --gModalDepth;
  return answer;
}

namespace {
// Window messages of user input (not all of them have names on every build).
constexpr uint32_t kMsgKeyFirst = 0x0100;   // key down .. system dead character
constexpr uint32_t kMsgKeyLast = 0x0109;
constexpr uint32_t kMsgCommand = 0x0111;
constexpr uint32_t kMsgMouseFirst = 0x0200;  // mouse move .. middle double click
constexpr uint32_t kMsgMouseLast = 0x0209;
}  // namespace

bool DropsStaleInput(uint32_t message, uintptr_t wParam) {
  if (gModalDepth <= 0) return false;
  if (message == kMsgCommand) return (wParam & 0xFFFF) != static_cast<uintptr_t>(kCmdQuit);
  return (message >= kMsgKeyFirst && message <= kMsgKeyLast) ||
         (message >= kMsgMouseFirst && message <= kMsgMouseLast);
}

bool QuitMayRunNow() {
  return gMessageLoopRuns && gWndProcDepth <= 1 && gModalDepth == 0 && gDelayDepth == 0 && gDelayPlayInd == 0 &&
         gDoNoCloseWnd <= 0;
}

bool QuitNowOrLater() {
  if (QuitMayRunNow()) return true;
  gQuitDeferred = 1;
  return false;
}

bool TakeDeferredQuit() {
  if (!gQuitDeferred || gBinInExit || !QuitMayRunNow()) return false;
  gQuitDeferred = 0;
  return true;
}

bool PendingQuitMayRun() { return gExitToShell && !gBinInExit && QuitMayRunNow(); }

bool TakePendingQuit() {
  if (!PendingQuitMayRun()) return false;
  gExitToShell = 0;
  gBinInExit = 1;
  return true;
}

// ---------------------------------------------------------------------------

namespace {
void Enable(int16_t id, bool on) { enable(gMenu, id, on ? 1 : 0); }
void Check(int16_t id, bool on) { CheckItem(gMenu, id, on ? 1 : 0); }
bool GameServerOn() { return gSkatPref != nullptr && gSkatPref->serverMode != 0; }
bool NetClientOn() { return gSkatPref != nullptr && gSkatPref->netPlayFlag != 0; }
}  // namespace

void DoSetupMenusWnd() {
  if (gMenu == nullptr) return;
  bool open = gOpenGame != 0;
  bool playing = open && !gServerConExists;
  // After the story's end (the player died in the town) "Neu" starts anew.
  const bool storyEnded = gPlayMitStory && gStoryEnded;
  Enable(kCmdNew, (!playing || storyEnded) && !gClientModus);
  if (KartenspielChooseDlog() == kSkat) {
    // The server object's window is never opened in this program.
    Enable(811, false);
    Check(811, false);
    Enable(812, true);
    Enable(706, false);
    Enable(806, false);
    Enable(807, false);
    Enable(802, true);
    Enable(813, GameServerOn() || gClientModus);
  } else {
    Enable(1406, false);
  }
  Check(kCmdTinyCards, gSkatPref != nullptr && gSkatPref->smallCardsInWindows != 0);
  Check(708, GameServerOn());
  Enable(708, false);
  // Clips can be installed only from a clip folder; a package without one
  // offers nothing to install.
  Enable(kCmdInstallFilms, FilmSourceExists());
  if (KartenspielChooseDlog() == kSkat)
    DoSetupMenusWndSkat(open);
  else
    DoSetupMenusWnd4Personen(open);
  // The score sheet is printed from the table it belongs to.
  Enable(kCmdPrint, gSkatWndViews[0] != nullptr);
  // The club server's commands belong to the Skat program; in the
  // four-player programs these ids are the table's sort-as commands, which
  // the table enables itself.
  if (!gIsSkatAbout) return;
  Enable(1601, true);
  Enable(1602, false);
  for (int16_t id : {1603, 1604, 1606, 1607}) Enable(id, false);
}

void DoSetupMenusWndSkat(bool open) {
  if (!open && !gServerConExists) return;
  if (gSkatWndViews[0] != nullptr && gTableHooks.setupMenus != nullptr) {
    gTableHooks.setupMenus(gSkatWndViews[0]);
  } else {
    Enable(kCmdNew, (gServerIsOn || gClientModus) && !NetClientOn());
    for (int16_t id : {801, 803, 804, 805, 814, 815}) Enable(id, false);
  }
  if (gWaitForUser) {
    for (int16_t id : {710, 808, 809, 810}) Enable(id, false);
    return;
  }
  int32_t mode = 0;
  if (gServerIsOn && gServer != nullptr)
    mode = gServer->serverMode;
  else if (gSkatPref != nullptr)
    mode = gSkatPref->playMode;
  Enable(710, mode == 2 || mode == 8);
  Enable(808, mode == 2);
  Enable(809, mode == 2);
  Enable(810, mode == 8);
}

void DoSetupMenusWnd4Personen(bool open) {
  if (!open && !gServerConExists) return;
  if (gSkatWndViews[0] != nullptr && gTableHooks.setupMenus != nullptr) {
    gTableHooks.setupMenus(gSkatWndViews[0]);
    return;
  }
  Enable(kCmdNew, (gServerIsOn || gClientModus) && !NetClientOn());
  Enable(1401, false);
  Enable(1402, true);
  for (int16_t id : {1403, 1404, 1405, 1412, 1413, 1414}) Enable(id, false);
}

// ---------------------------------------------------------------------------

void CheckChgMode(SkatDisplayPref* prefs, bool* switchedOn, int16_t playMode) {
  *switchedOn = false;
  if ((playMode == kPlayModeLiga || playMode == kPlayModePokal) && prefs->serverMode == 0 && !gPlayMitStory) {
    prefs->serverMode = 1;
    *switchedOn = true;
    Mac_Note(1501, 97, "");
  } else if (playMode == kPlayModeLearn && prefs->serverMode != 0) {
    prefs->serverMode = 0;
    Mac_Note(1501, 99, "");
  }
  prefs->playMode = playMode;
}

bool StoredWindowPlace(const tagRECT& stored, const tagRECT& screen, Point* place) {
  if (stored.top == 0) return false;
  tagRECT area{screen.left - 5, screen.top - 5, screen.right + 5, screen.bottom + 5 - 25};
  bool inside = stored.left >= area.left && stored.left < area.right && stored.top >= area.top &&
                stored.top < area.bottom;
  place->h = inside ? stored.left : 10;
  place->v = inside ? stored.top : 40;
  return true;
}

// ---------------------------------------------------------------------------

#ifdef _WIN32
namespace {
HWND FindTaskBar() { return FindWindowA("Shell_TrayWnd", nullptr); }
}  // namespace

void HideTaskBar() {
  HWND bar = FindTaskBar();
  if (bar == nullptr || !IsWindowVisible(bar)) return;
  ShowWindow(bar, SW_HIDE);
  gTaskBarHiddenByUs = 1;
}

void RestoreTaskBar() {
  if (!gTaskBarHiddenByUs) return;
  gTaskBarHiddenByUs = 0;
  HWND bar = FindTaskBar();
  if (bar != nullptr && !IsWindowVisible(bar)) ShowWindow(bar, SW_SHOW);
}
#else
void HideTaskBar() { gTaskBarHiddenByUs = 1; }
void RestoreTaskBar() { gTaskBarHiddenByUs = 0; }
#endif
