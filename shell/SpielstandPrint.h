// Printing the score sheet on a Windows printer: the print dialog (or the
// printer the caller opened), a document of one page per sheet page.
#pragma once

#include <windows.h>

class SkatSpielstand;

// The sheet's pixels on paper: 96 to the inch, half an inch of margin.
constexpr int kSheetUnitsPerInch = 96;
constexpr int kSheetPrintMargin = 48;

// The page rectangle of a printer device context in the sheet's units.
RECT SheetPageRect(HDC printer);
// Prints every page of the sheet into the printer device context, into the
// file `output` when one is given. Returns the pages printed: 0 when the page
// holds no row (the user is told and no document is started), -1 when the
// printer failed (the document is abandoned).
int PrintSpielstandOnDC(HDC printer, SkatSpielstand& sheet, const char* output);
// Menu command: opens the score sheet window when it is closed, asks for the
// printer and prints the sheet.
void DoMenuPrintSpielstand(HWND owner);
