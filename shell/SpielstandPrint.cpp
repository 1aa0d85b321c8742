/*
 * Prints the score sheet on a printer device context the caller already holds. PrintSpielstandOnDC
 * works out the page rectangle in the sheet's units and gives it to PrintSpielstand together with
 * a PrinterJob, whose BeginPage and EndPage bracket one page's drawing. The first BeginPage also
 * starts the document. A failed start or end of a page is remembered in failed_, and Finish,
 * called once after the pages, turns that into EndDoc or AbortDoc.
 */
#include "shell/SpielstandPrint.h"

#include "platform/DrawPort.h"
#include "views/SkatSpielstand.h"

namespace {
// A page starts with the device's own mapping: the sheet draws in its units.
void SetSheetMapping(HDC dc) {
  SetMapMode(dc, MM_ANISOTROPIC);
  SetWindowExtEx(dc, kSheetUnitsPerInch, kSheetUnitsPerInch, nullptr);
  SetViewportExtEx(dc, GetDeviceCaps(dc, LOGPIXELSX), GetDeviceCaps(dc, LOGPIXELSY), nullptr);
}

// The document is started with its first page, so that a sheet that prints
// nothing leaves no empty document behind.
class PrinterJob : public SpielstandPrintJob {
 public:
  // Only the pointers are kept, so both strings must outlive the job. A null output sends the
  // document to the device itself.
  PrinterJob(HDC dc, const char* name, const char* output) : dc_(dc) {
    info_.cbSize = sizeof info_;
    info_.lpszDocName = name;
    info_.lpszOutput = output;
  }
  bool BeginPage() override {
    if (!started_) {
      if (StartDocA(dc_, &info_) <= 0) return Fail();
      started_ = true;
    }
    if (StartPage(dc_) <= 0) return Fail();
    SetSheetMapping(dc_);
    // The current port is remembered before drawing is redirected to the printer; EndPage puts it
    // back.
    GetPort(&saved_);
    BeginUpdateHDC(dc_);
    return true;
  }
  bool EndPage() override {
    EndUpdateHDC();
    if (saved_ != nullptr) SetPortA(saved_);
    // The :: picks the Windows function; without it the method would call itself.
    if (::EndPage(dc_) <= 0) return Fail();
    return true;
  }
  // Ends the document; false when the printer failed.
  bool Finish() {
    // With no document open there is nothing to end or abort: true if no page was asked for, false
    // if StartDocA failed.
    if (!started_) return !failed_;
    started_ = false;
    if (failed_) {
      AbortDoc(dc_);
      return false;
    }
    return EndDoc(dc_) > 0;
  }

 private:
  bool Fail() {
    failed_ = true;
    return false;
  }
  HDC dc_;
  DOCINFOA info_{};
  HWND saved_ = nullptr;
  bool started_ = false;
  bool failed_ = false;
};
}  // namespace

RECT SheetPageRect(HDC printer) {
  int dpiX = GetDeviceCaps(printer, LOGPIXELSX), dpiY = GetDeviceCaps(printer, LOGPIXELSY);
  RECT page{0, 0, 0, 0};
  if (dpiX <= 0 || dpiY <= 0) return page;
  // For example, 4800 pixels at 600 dpi give 4800 * 96 / 600 = 768 units, so the right edge lies
  // at 768 - 48 = 720.
  int width = MulDiv(GetDeviceCaps(printer, HORZRES), kSheetUnitsPerInch, dpiX);
  int height = MulDiv(GetDeviceCaps(printer, VERTRES), kSheetUnitsPerInch, dpiY);
  page.left = kSheetPrintMargin;
  page.top = kSheetPrintMargin;
  page.right = width - kSheetPrintMargin;
  page.bottom = height - kSheetPrintMargin;
  // Paper narrower than both margins gives an empty rectangle, not an inverted one.
  if (page.right < page.left) page.right = page.left;
  if (page.bottom < page.top) page.bottom = page.top;
  return page;
}

int PrintSpielstandOnDC(HDC printer, SkatSpielstand& sheet, const char* output) {
  char name[256] = "Spielergebnisse";
  if (sheet.wnd != nullptr) GetWindowTextA(sheet.wnd, name, sizeof name);
  PrinterJob job(printer, name, output);
  RECT page = SheetPageRect(printer);
  int pages = PrintSpielstand(sheet, page, job);
  if (!job.Finish()) return -1;
  return pages;
}
