// The shell's run-time state that the table views, the sound code and the
// server read: the nested-wait guards, the pending-quit state, the open game
// and the window registry. Header-only so that any library can include it.
#pragma once

#include <cstdint>

#include "platform/MACDEFPC.h"

class PlayModul;

// The active Skat game module.
inline PlayModul* gPlayModul = nullptr;

// Number of DelayServer waits currently pumping messages.
inline int32_t gDelayDepth = 0;
// A save was asked for while a wait pumped; the next idle step saves.
inline unsigned char gPleaseSave = 0;
// Above 0 while windows may not be closed.
inline int16_t gDoNoCloseWnd = 0;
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
// The views of the window slots (slot 0 the card table, 16 the town view).
inline TObject* gSkatWndViews[kSkatWndCount] = {};

// Waits `ticks` sixtieths of a second. Below 30 ticks, or while a server
// connection exists, a busy wait; otherwise the message queue is pumped until
// 25 ticks before the end (at the first message after that point).
void DelayServer(uint32_t ticks);
