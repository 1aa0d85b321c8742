// The program's run-time state that the shell, the table views, the sound and
// clip code, the server and the story mode share: the active game module, the
// nested-wait guards, the pending-quit state, the open game, the window
// registry and the wait that pumps messages. It sits below all of them, so
// that none of them needs the shell; the shell sets most of it. What the lower
// layers ask the shell to show goes through ShellServices, which the shell
// fills in at start-up.
#pragma once

#include <cstdint>

#include "platform/MACDEFPC.h"
#include "platform/ShellGlobals.h"

class PlayModul;

// The active Skat game module.
inline PlayModul* gPlayModul = nullptr;

// Number of DelayServer waits currently pumping messages.
inline int32_t gDelayDepth = 0;
// Message boxes and dialogs of the program open now. While one is open, its
// own message loop dispatches whatever is queued for the program's windows.
inline int32_t gModalDepth = 0;
// A save was asked for while a wait pumped; the next idle step saves.
inline unsigned char gPleaseSave = 0;
// Above 0 while windows may not be closed.
inline int16_t gDoNoCloseWnd = 0;
// The player died in the town (the story's end): a new game starts the story
// again with a new player. Set by the anteroom, cleared when one opens.
inline unsigned char gStoryEnded = 0;
// Non-zero while a sound plays synchronously; a pending quit waits for it.
inline int16_t gDelayPlayInd = 0;
// A connection to a remote server exists: every wait is a busy wait.
inline unsigned char gServerConExists = 0;
// The quit request is being carried out.
inline unsigned char gBinInExit = 0;
// A game is open at the table, and it changed since it was saved.
inline unsigned char gOpenGame = 0;
inline unsigned char gDokIsChanged = 0;
// The server waits for users to log in (league and cup items disabled).
inline unsigned char gWaitForUser = 0;
// OK or Cancel of the last preference dialog.
inline unsigned char gDlogReturn = 0;
// The program hid the task bar (the table in its largest size).
inline unsigned char gTaskBarHiddenByUs = 0;
// The clip engine started (set at the end of start-up).
inline unsigned char gHaveQuicktime = 0;
// The views of the window slots (slot 0 the card table, 16 the town view).
inline TObject* gSkatWndViews[kSkatWndCount] = {};

// Retrieves one message (blocking until one arrives) and dispatches it. False
// when that message was the quit message; it is then left for the outer loop.
class MessagePump {
 public:
  virtual ~MessagePump() = default;
  virtual bool PumpOne() = 0;
};
// Installs the pump DelayServer uses (null: waits never pump); returns the previous one.
MessagePump* SetMessagePump(MessagePump* pump);

// Waits `ticks` sixtieths of a second. Below 30 ticks, or while a server
// connection exists, a busy wait; otherwise the message queue is pumped until
// 25 ticks before the end (at the first message after that point).
void DelayServer(uint32_t ticks);

// The dialogs that the story mode opens but the shell owns. Null until the
// shell installs them; a call through a null entry does nothing.
struct ShellServices {
  // The rules dialog of a game (0 Skat, 1 Doppelkopf, 2 Schafkopf) over
  // `owner`, opened at `page` (-1 from a story room).
  void (*rulesDialog)(HWND owner, int16_t game, int16_t page) = nullptr;
};
inline ShellServices gShellServices;

// Opens the rules dialog through gShellServices.
inline void ShowRulesDialog(HWND owner, int16_t game, int16_t page) {
  if (gShellServices.rulesDialog != nullptr) gShellServices.rulesDialog(owner, game, page);
}
