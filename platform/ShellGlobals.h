// Globals that the shell, the card manager, the sound code and the story mode set
// and that the platform layer reads. They are defined here so that the platform
// builds on its own; their owners only assign them.
#pragma once

#include <cstdint>

#include "platform/PCTypes.h"

// Number of window slots of the shell's window table (0 the card table, 16 the
// town view on the card-table window).
constexpr int kSkatWndCount = 18;

// Module handle of the sound resource library; null before the sound code loads it.
extern HINSTANCE gSoundDll;
// Module handle of the league pairing-data library; null when it is absent.
extern HINSTANCE gPaarwerkDll;
// The shell's tool windows; entry n owns the scroll bars of controls 0x800 + n and 0x400 + n.
extern HWND gSkatWnd[kSkatWndCount];
// Screen offset (h, v) of the card-table window's controls.
extern int32_t gOffsetCtlOwnView[2];
// The card game of the current room: 0 Skat, 1 Doppelkopf, 2 Schafkopf.
extern int16_t gAktKartenspiel;
// Which game this program runs (registry key, help-page paths, film lists).
extern unsigned char gIsSkatAbout;
extern unsigned char gIsReroAbout;
extern unsigned char gIsSchaffAbout;
