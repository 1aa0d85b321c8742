// The program's shell: the globals set at start-up, the idle step, the
// pending quit, the menu set-up and the window housekeeping that does not
// depend on Windows. The Windows entry point and window procedures (Kartolan
// program) build on these.
#pragma once

#include <cstdint>

#include "platform/MACDEFPC.h"
#include "platform/MenuCommands.h"
#include "platform/MessageSink.h"
#include "platform/ProgramState.h"
#include "skat/base/PlayModulBasis.h"
#include "skat/base/SkatDisplayPref.h"



extern HMENU gMenu;
extern HWND ghDesktop;
extern HWND ghTaskBar;

// The hooks through which the shell reaches the table view of slot 0 and the
// game record file; null while they do not exist.
struct TableHooks {
  // The clip service of the idle step.
  void (*serviceClips)() = nullptr;
  // The view's idle step: now in ticks.
  void (*idle)(TObject* view, uint32_t now) = nullptr;
  // The view's own menu set-up.
  void (*setupMenus)(TObject* view) = nullptr;
  // Writes the running game; the file's result.
  bool (*saveGame)(TObject* view) = nullptr;
  // Writes the running game under a name asked for now (save as).
  bool (*saveGameAs)(TObject* view) = nullptr;
  // The view's ShouldSave: the game changed in a way worth saving.
  bool (*shouldSave)(TObject* view) = nullptr;
};
extern TableHooks gTableHooks;

// The last step of start-up: starts the clip engine (gHaveQuicktime). Only when
// this build carries a movie engine and it does not start, asks (string 1262,
// the box captioned `caption`) whether to open the engine's download page:
// true when the user wants it. A build without an engine asks nothing.
bool StartMovieEngine(const char* caption);

// The game of this program run (0 Skat with gIsSkatAbout).
Kartenspiele KartenspielChooseDlog(int16_t ignored = 0);

// ---------------------------------------------------------------------------
// Idle step and nested waits

// The idle step of the 400 ms timer.
int32_t DoIdleEvent(void* event = nullptr);
// Saves the running game, or defers the save while a wait pumps.
bool DoMenuSaveGame();
// Save as: asks for a new name and saves the running game under it; deferred
// like the save while a wait pumps.
bool DoMenuSaveGameAs();

// ---------------------------------------------------------------------------
// Modal boxes, nested handlers and the quit

// How deep the program's own window procedures are nested: 1 while a message
// taken from the queue is handled, more when a handler's wait, box or sent
// message runs another. The main window counts every message it gets.
extern int32_t gWndProcDepth;
// The message loop of the entry point runs (start-up is over).
extern unsigned char gMessageLoopRuns;
// The user asked to quit while the program could not close its windows; the
// quit follows at the next main-window message that allows it.
extern unsigned char gQuitDeferred;

// Counts the boxes shown through it in gModalDepth and passes them on.
class ModalCountingSink : public MessageSink {
 public:
  explicit ModalCountingSink(MessageSink& inner) : inner_(inner) {}
  int ShowBox(const MessageBoxRequest& request) override;
  void Beep() override { inner_.Beep(); }

 private:
  MessageSink& inner_;
};

// Marks a message in the hands of one of the program's window procedures.
class WndProcScope {
 public:
  WndProcScope() { ++gWndProcDepth; }
  ~WndProcScope() { --gWndProcDepth; }
  WndProcScope(const WndProcScope&) = delete;
  WndProcScope& operator=(const WndProcScope&) = delete;
};

// Keys, characters, commands and mouse input that reach the main window or
// the table while a box of the program is open were given before the box came
// up (the box itself takes the user's input): they are dropped, so that they
// cannot start game steps, and further boxes, inside the box. The quit
// command is not dropped; it waits (QuitNowOrLater).
bool DropsStaleInput(uint32_t message, uintptr_t wParam);

// The quit may be carried out now: the message loop runs, no handler of the
// program is under way below this message, and no box, wait, synchronous
// sound or close guard holds the windows.
bool QuitMayRunNow();
// The user's quit (command 1008, closing the main window): true when it runs
// now; otherwise it is kept (gQuitDeferred) and TakeDeferredQuit hands it out.
bool QuitNowOrLater();
// A kept quit may run now: clears it and answers true.
bool TakeDeferredQuit();

// A pending quit request may be carried out now: it is set, not under way and
// QuitMayRunNow allows it.
bool PendingQuitMayRun();
// When PendingQuitMayRun: clears the request, marks the quit under way and
// answers true (the caller then runs command 1008).
bool TakePendingQuit();

// ---------------------------------------------------------------------------
// Menus

void DoSetupMenusWnd();
void DoSetupMenusWndSkat(bool open);
void DoSetupMenusWnd4Personen(bool open);

// The rules dialog changes the play mode: league and cup need the server mode
// (switched on with note 1697 outside the story mode), learning mode does not
// run in it (switched off with note 1699); then the mode is stored.
void CheckChgMode(SkatDisplayPref* prefs, bool* switchedOn, int16_t playMode);

// ---------------------------------------------------------------------------
// Window housekeeping

// Closing a window is refused while a wait is nested or windows may not be closed.
inline bool CloseIsRefused() { return gDoNoCloseWnd > 0 || gDelayDepth > 0; }
// Where a window with a stored rectangle goes: false when the stored top is 0
// (nothing to restore); (10, 40) when the stored top-left corner lies outside
// the screen grown by 5 pixels on every side with its bottom raised by 25.
bool StoredWindowPlace(const tagRECT& stored, const tagRECT& screen, Point* place);

// ---------------------------------------------------------------------------
// The task bar: hidden by the table in its largest size, shown again at exit
// only when this program hid it.

// Hides the task bar (found by its class) and remembers that it did.
void HideTaskBar();
// Shows the task bar again when HideTaskBar hid it.
void RestoreTaskBar();
