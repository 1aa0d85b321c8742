// The system side of the town's dialogs: the end of a modal dialog, on
// Windows through the dialog manager, natively on the headless backend.
#ifdef _WIN32
#include <windows.h>
#else
#include "platform/headless/HeadlessUI.h"
#endif

#include "story/TarvikTownDlog.h"

void PCTownEndDialog(HWND d, int code) {
#ifdef _WIN32
  EndDialog(d, code);
#else
  headless::EndDialog(d, code);
#endif
}
