/*
 * Gives the shared shell state its storage, with null handles and zeroes as starting values.
 */
#include "platform/ShellGlobals.h"

HINSTANCE gSoundDll = nullptr;
HINSTANCE gPaarwerkDll = nullptr;
HWND gSkatWnd[kSkatWndCount] = {};
int32_t gOffsetCtlOwnView[2] = {0, 0};
int16_t gAktKartenspiel = 0;
unsigned char gIsSkatAbout = 0;
unsigned char gIsReroAbout = 0;
unsigned char gIsSchaffAbout = 0;
