// The menu command that prints the score sheet: the print dialog, then the
// sheet on the printer the player chose.
#include <windows.h>

#include "platform/MACDEFPC.h"
#include "platform/ProgramState.h"
#include "shell/SpielstandPrint.h"
#include "shell/ToolWindows.h"
#include "views/SkatSpielstand.h"

void DoMenuPrintSpielstand(HWND owner) {
  if (gSkatWndViews[kWndResults] == nullptr) DoMenuWndResults();
  SkatSpielstand* sheet = static_cast<SkatSpielstand*>(gSkatWndViews[kWndResults]);
  if (sheet == nullptr) return;
  PRINTDLGA dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = owner;
  dialog.Flags = PD_RETURNDC | PD_NOPAGENUMS | PD_NOSELECTION | PD_HIDEPRINTTOFILE;
  // Cancelled, or no printer: the dialog has told the user.
  if (!PrintDlgA(&dialog) || dialog.hDC == nullptr) return;
  if (PrintSpielstandOnDC(dialog.hDC, *sheet, nullptr) < 0) ShowPCSystemError();
  DeleteDC(dialog.hDC);
  if (dialog.hDevMode != nullptr) GlobalFree(dialog.hDevMode);
  if (dialog.hDevNames != nullptr) GlobalFree(dialog.hDevNames);
}
