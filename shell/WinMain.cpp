#include <cstdio>
#include <cstring>

#include "platform/MessageSink.h"
#include "platform/Resources.h"
#include "platform/SystemVars.h"
#include "server/ClubServer.h"
#include "server/NetServerLinkSkat.h"
#include "server/NetTransport.h"
#include "server/SkatServer.h"
#include "shell/Podium.h"
#include "shell/PrefFile.h"
#include "shell/Program.h"
#include "platform/ProgramState.h"
#include "skat/base/PlayModulBasis.h"
#include "skat/module/PlayModul.h"
#include "story/StoryFood.h"
#include "story/TownVorraum.h"
#include "shell/PCSkatOwnCardView.h"
#include "views/PCSkatCardManager.h"
#include "views/MovieMgmt.h"
#include "views/PlayModulWithFile.h"
#include "views/SoundMgmt.h"
#include "views/SkatFile.h"

HMODULE ghModule = nullptr;
HACCEL ghAccel = nullptr;
HBITMAP gVersBMP = nullptr;

namespace {

// The program starts as a club server ("/clubserver").
bool gClubServerStart = false;

#ifdef KARTOLAN_DOKO
// The Doppelkopf program: the same code with the product selector set.
constexpr const char* kMutexName = "Varoraz.Kartolan.Doppelkopf.1.0";
constexpr const char* kWindowTitle = "Kartolan Doppelkopf 1.0";
constexpr const char* kMenuName = "Reromenu";
constexpr int kAccelTable = 101;
#elif defined(KARTOLAN_SCHAF)
// The Schafkopf program: the same code with the product selector set.
constexpr const char* kMutexName = "Varoraz.Kartolan.Schafkopf.1.0";
constexpr const char* kWindowTitle = "Kartolan Schafkopf 1.0";
constexpr const char* kMenuName = "Schafmenu";
constexpr int kAccelTable = 102;
#else
constexpr const char* kMutexName = "Varoraz.Kartolan.Skat.1.0";
constexpr const char* kWindowTitle = "Kartolan Skat 1.0";
constexpr const char* kMenuName = "Dokomenu";
constexpr int kAccelTable = 100;
#endif
constexpr const char* kFamilyName = "Kartolan";
constexpr const char* kQuicktimePageDe = "https://www.apple.com/de/quicktime/download/";
constexpr const char* kQuicktimePageEn = "https://www.apple.com/quicktime/download/";

void ShowBox(HWND owner, const char* caption, const char* text, BoxButtons buttons, int* answer = nullptr) {
  MessageBoxRequest r;
  r.owner = owner;
  r.caption = caption;
  r.text = text;
  r.buttons = buttons;
  int a = CurrentMessageSink().ShowBox(r);
  if (answer != nullptr) *answer = a;
}

// DelayServer's pump: one message of the thread's queue; the quit message is
// posted again so that the message loop of the entry point receives it.
class ProgramPump : public MessagePump {
 public:
  bool PumpOne() override {
    MSG msg;
    BOOL got = GetMessageA(&msg, nullptr, 0, 0);
    if (got == 0 || got == -1) {
      PostQuitMessage(got == 0 ? static_cast<int>(msg.wParam) : 0);
      return false;
    }
    RouteTableKey(&msg);
    if (ghAccel == nullptr || !TranslateAcceleratorA(ghWndMain, ghAccel, &msg)) {
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
    return true;
  }
};
ProgramPump gPump;

// This program at a remote club server: once the club has accepted the
// login, the player asks to be seated at a table.
class ClubClientLink : public ServerNetLink<Game4ServerCl> {
 public:
  using ServerNetLink<Game4ServerCl>::ServerNetLink;
  void NetServerLoginAnswer(int32_t key, int32_t code) override {
    ServerNetLink<Game4ServerCl>::NetServerLoginAnswer(key, code);
    if (code == 3 && gServer != nullptr) gServer->ToServerMessage(kMsgKindNextPairing, 1);
  }
};

// The save dialog is modal like a box: it counts in gModalDepth.
SaveNameAsker gSystemAsker = nullptr;
bool AskCounted(const char* title, const char* defaultName, char* out, size_t capacity) {
  ++gModalDepth;
  bool ok = gSystemAsker != nullptr && gSystemAsker(title, defaultName, out, capacity);
  --gModalDepth;
  return ok;
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int) {
#ifdef KARTOLAN_DOKO
  gIsSkatAbout = 0;
  gIsReroAbout = 1;
#elif defined(KARTOLAN_SCHAF)
  gIsSkatAbout = 0;
  gIsSchaffAbout = 1;
#else
  gIsSkatAbout = 1;
#endif
  static ModalCountingSink boxes(CurrentMessageSink());
  SetMessageSink(&boxes);
  gSystemAsker = PCSkatFile::SetSaveNameAsker(AskCounted);
  HANDLE mutex = CreateMutexA(nullptr, TRUE, kMutexName);
  DWORD mutexError = GetLastError();
  if (mutex == nullptr || mutexError == ERROR_ALREADY_EXISTS) {
    if (mutex == nullptr && mutexError != ERROR_ALREADY_EXISTS) PCSys_Error(mutexError);
    if (mutex != nullptr) CloseHandle(mutex);
    return 1;
  }
  ghModule = GetModuleHandleA(nullptr);
  // "/clubserver" starts the club server (port "/clubport:<n>", else the
  // club parameters' game port; "/clubbind:<address>" listens on that address
  // only; the database password from the environment variable
  // KARTOLAN_CLUB_PASSWORD). Nobody sits at a club server's screen: its start
  // shows no start hints, intro or other window that waits for a click.
  InitServerClub();
  const bool clubServer = ParseClubSwitches(commandLine);
  gClubServerStart = clubServer;
  if (instance != nullptr) {
    ghInst = instance;
    if (!InitializeApp(kWindowTitle) || ShouldExitToShell()) {
      // The failed start is not a quit: nothing may be written or closed now.
      gBinInExit = 1;
      ShowBox(nullptr, "Error", "Skat: InitializeApp failure!", BoxButtons::Ok);
      ReleaseMutex(mutex);
      CloseHandle(mutex);
      // A start that failed says so to whoever started the program.
      return 1;
    }
  }
  if (clubServer) {
    gNetWakeHook = [] { PostMessageA(ghWndMain, kWmNetPump, 0, 0); };
    // The server object takes the club's logins and its players' requests.
    static ServerNetLink<Game4ServerCl>* link = nullptr;
    if (gServer != nullptr && link == nullptr) link = new ServerNetLink<Game4ServerCl>(gServer);
    gClubServerLink = link;
    ClubStartServer(gClubServerLink);
  } else {
    // "/clubconnect:<host>:<port>" with "/clubuser:<nickname>": a player at
    // a remote club server (the password from KARTOLAN_CLUB_USER_PASSWORD).
    ClubConnectRequest request;
    if (ParseClubConnect(commandLine, &request) && gServer != nullptr) {
      gNetWakeHook = [] { PostMessageA(ghWndMain, kWmNetPump, 0, 0); };
      static ClubClientLink* clientLink = new ClubClientLink(gServer);
      std::snprintf(gServer->clubNickname, sizeof gServer->clubNickname, "%s", request.nickname);
      gClientModus = 1;
      gServerIsOn = 0;
      gServerConExists = 1;
      if (ClubConnect(clientLink, &request) != 0) {
        gClientModus = 0;
        gServerConExists = 0;
      }
    }
  }
  ghAccel = LoadAcceleratorsA(ghModule, MAKEINTRESOURCEA(kAccelTable));
  if (ghAccel == nullptr) ShowBox(nullptr, "Error", "Game: Load Accel failure!", BoxButtons::Ok);
  SetMessagePump(&gPump);
  gMessageLoopRuns = 1;

  MSG msg;
  while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
    RouteTableKey(&msg);
    if (ghAccel == nullptr || !TranslateAcceleratorA(ghWndMain, ghAccel, &msg)) {
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
  }
  SetMessagePump(nullptr);
  if (gHaveQuicktime) ExitQuicktime();
  RestoreTaskBar();
  ReleaseMutex(mutex);
  CloseHandle(mutex);
  // A quit as the player asked for it is a success: the quit message's code (0).
  return static_cast<int>(msg.wParam);
}

BOOL InitializeApp(const char* title) {
  WNDCLASSA wc = {};
  wc.style = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS | CS_OWNDC | CS_PARENTDC | CS_BYTEALIGNWINDOW;
  wc.lpfnWndProc = MainWndProc;
  wc.cbWndExtra = 4;
  wc.hInstance = ghInst;
  wc.hIcon = LoadIconA(ghModule, MAKEINTRESOURCEA(100));
  wc.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  wc.lpszMenuName = kMenuName;
  wc.lpszClassName = "ReroClass";
  if (!RegisterClassA(&wc)) return FALSE;

  gPlayMitStory = 1;
  gMenu = LoadMenuA(ghModule, kMenuName);
  ghDesktop = GetDesktopWindow();
  ghTaskBar = GetTopWindow(ghDesktop);

  // The main window's white background is never painted over the table in it.
  ghWndMain = CreateWindowA("ReroClass", title,
                            WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX |
                                WS_MAXIMIZEBOX | WS_CLIPCHILDREN,
                            1, 1, 630, 480, nullptr, gMenu, ghInst, nullptr);
  if (ghWndMain == nullptr) return FALSE;

  SetPortA(ghWndMain);
  SetTimer(ghWndMain, 0, 400, nullptr);
  SetWindowLongA(ghWndMain, 0, 0);
  // The main window does not join the clipboard-viewer chain: nothing in the
  // program uses clipboard notices.
  SetFocus(ghWndMain);

  InitGlobalSystemVar();
  InitKartenWndMgmt();
  if (ShouldExitToShell()) return FALSE;

  DoSetupMenusWnd();
  // Only a build with a movie engine asks for the engine's download page.
  if (StartMovieEngine(kFamilyName) && !gClubServerStart)
    ShellExecuteA(nullptr, "open", gEnglischVers ? kQuicktimePageEn : kQuicktimePageDe, nullptr, nullptr,
                  SW_SHOWNORMAL);
  return TRUE;
}

unsigned char InitKartenWndMgmt() {
  if (!LoadPreference()) {
    ExitToShell();
    return ShouldExitToShell();
  }
  WandelDrinksAndNahrungInPCCode();
  gEnglischVers = FindResourceA(ghModule, MAKEINTRESOURCEA(999), reinterpret_cast<LPCSTR>(RT_RCDATA)) != nullptr;
  InitPaarwerkDLL();
  InitMovieMgmt();
  InitCardMgmt(gSkatPref, -1);
  if (ShouldExitToShell()) return 1;

  if (gSkatPref->storyMode == 0) gSkatPref->storyMode = 2;
  // The town has Skat rooms only: the Doppelkopf program opens at its table.
  gPlayMitStory = gSkatPref->storyMode == 2 && gIsSkatAbout ? 1 : 0;

  // The four-player modules are not built yet.
  gFile = new PCSkatFile;
  PlayModulWithFile* module = new PlayModulWithFile;
  gPlayModul = module;
  gFile->SInitFile(gPlayModul, nullptr, nullptr, gSkatPref);
  module->InitModulWithFile(gSkatPref, gFile);
  InstallShellViewHost();

  gSkatPref->CheckVariablen();
  gPlayModul->ChgPreference(gSkatPref);

  gSpielartInMenu = 1;
  ShowWindow(ghWndMain, SW_SHOW);
  SetForegroundWindow(ghWndMain);

  InitGameServer(gPlayModul, gSkatPref, gDopPrefHan, gSchPrefHan);
  gServer->SetClientPort(ShellServerPort());
  // The Doppelkopf and Schafkopf programs' leagues and cups are played at
  // four-player tables.
  if (gIsReroAbout) gServer->SetServerSpielart(1);
  if (gIsSchaffAbout) gServer->SetServerSpielart(2);
  InitSoundMgmt(gSkatPref);
  if (ShouldExitToShell()) return 1;

  gServerIsOn = gSkatPref->serverMode != 0;
  DoMenuNewGame(true, true);
  if (!gClubServerStart) {
    StartHinweisDialog(gSkatPref);
    if (gPlayMitStory) IntroDialog();
  }
  ShowWindow(ghWndMain, SW_SHOW);
  SetForegroundWindow(ghWndMain);
  if (gTownVorraum != nullptr) gTownVorraum->SetWelcome(false);

  SetWndOffenTitle();
  gChgPref = 0;
  return ShouldExitToShell();
}

BOOL CreateProc(HWND) { return TRUE; }

void DestroyProc(HWND) { PostQuitMessage(0); }

BOOL QuitMainWindow(HWND) {
  bool closed = DoCloseAllWnd(true);
  SavePreference();
  // Every connection and the host endpoint close before the window goes.
  if (IsClubServerOn()) ClubNetworkShutdown();
  // A player at a remote club server: its connection closes too (the table
  // has already left the server's client mode), unless the player stayed
  // at the club's table.
  else if (closed && gNetState._ourClientEndpoint != 0) NetworkShutdown();
  return closed ? TRUE : FALSE;
}
