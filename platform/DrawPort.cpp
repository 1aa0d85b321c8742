// The port table, the pen and the font state of the drawing port.
#include "platform/DrawPort.h"

#include <cstdlib>
#include <cstring>

#include "platform/Backend.h"
#include "platform/Clock.h"
#include "platform/MACDEFPC.h"
#include "platform/Resources.h"

// Keeps the drawing state that stands in for a Mac port: a current window, its device context,
// pen, colour and font. SetPortA switches windows through a table that holds one context per
// window, saving the outgoing font on the way. BeginUpdateHDC and EndUpdateHDC bracket a paint,
// during which SetPortA does nothing and drawing goes to the paint context. Font calls only edit
// the logical font and raise gChgFont; SetPCFont later turns it into a real font object.
// InitMacBasis has to run first, since it sets the first port and builds the font record.
QDGlobals qd = {};
AllAktPCFonts* gFontsPtr = nullptr;
// Raised when the logical font or the context changes; SetPCFont creates a font object only while
// it is set, and clears it.
unsigned char gChgFont = 0;

HWND gCurrentWnd = nullptr;
HDC gCurrentDC = nullptr;
unsigned char gIsUpdateWnd = 0;
HWND gWndBuf[kMaxPorts] = {};
HDC gDCBuf[kMaxPorts] = {};
LOGFONTA gWndFontBuf[kMaxPorts] = {};
// Counts the table entries ever taken, not those in use: FreeWndPort leaves a null hole below it,
// which SetPortA fills again.
int16_t gWndBufStack = 0;

int16_t gCurrentX = 0;
int16_t gCurrentY = 0;
int16_t gPenSize = 1;
COLORREF gColBlack = 0;
COLORREF gAktPCColor = 0;
HBRUSH gMyBrauBrush = nullptr;

namespace {

// Whether an entry's saved font has been stored (an entry that never saved one
// keeps the font in effect).
bool gWndFontSaved[kMaxPorts] = {};
// The device context fetched for a window that found no free entry; released at
// the next change of port.
HWND gOrphanWnd = nullptr;
HDC gOrphanDC = nullptr;
// The port that was current when a paint began, put back when it ends.
HWND gPaintSavedWnd = nullptr;
HDC gPaintSavedDC = nullptr;
LOGFONTA gPaintSavedFont = {};

LOGFONTA& CurrentFont() {
  static LOGFONTA fallback = {};
  return gFontsPtr != nullptr ? gFontsPtr->current : fallback;
}

// Null is refused first because freed entries hold null and would match.
int FindEntry(HWND window) {
  if (window == nullptr) return -1;
  for (int i = 0; i < gWndBufStack; ++i)
    if (gWndBuf[i] == window) return i;
  return -1;
}

void ReleaseOrphan() {
  if (gOrphanDC != nullptr) {
    // The current context is dropped before the release, so that nothing draws on a released one.
    if (gCurrentDC == gOrphanDC) gCurrentDC = nullptr;
    backend::ReleaseDCOf(gOrphanWnd, gOrphanDC);
  }
  gOrphanDC = nullptr;
  gOrphanWnd = nullptr;
}

void LoadFont(const LOGFONTA& saved) {
  LOGFONTA& current = CurrentFont();
  // Compares every byte, including those behind the face name's terminator; a difference there
  // costs only one more font creation.
  if (std::memcmp(&current, &saved, sizeof current) != 0) {
    current = saved;
    gChgFont = 1;
  }
}

struct FontScan {
  AllAktPCFonts* record;
  int capacity;
  bool courier;
  bool arial;
};

// Does nothing per face: the first enumeration is run for its return value, the number of faces.
void CountFace(const LOGFONTA&, void*) {}

void StoreFace(const LOGFONTA& font, void* context) {
  FontScan* scan = static_cast<FontScan*>(context);
  AllAktPCFonts* r = scan->record;
  // A full name list does not end the scan, so the two wanted faces are still found behind it.
  if (r->count < scan->capacity) {
    std::memcpy(r->names[r->count], font.lfFaceName, 32);
    r->names[r->count][31] = '\0';
    ++r->count;
  }
  if (std::strcmp(font.lfFaceName, "Courier New") == 0) {
    r->courier = font;
    scan->courier = true;
  } else if (std::strcmp(font.lfFaceName, "Arial") == 0) {
    r->arial = font;
    scan->arial = true;
  }
}

// A face that is not installed: a request by name, which the system's font
// mapper answers with its nearest face.
void DefaultFace(LOGFONTA* font, const char* face) {
  std::memset(font, 0, sizeof *font);
  font->lfHeight = 16;
  font->lfWeight = 400;
  std::strncpy(font->lfFaceName, face, sizeof font->lfFaceName - 1);
}

// Enumerates twice: once to size the record, once to fill it. The record already contains one
// name, so three faces give 96 extra bytes and room for four names, which is why the capacity is
// count + 1.
void InitFonts() {
  HDC dc = gCurrentDC;
  int count = backend::EnumFontFaces(dc, CountFace, nullptr);
  if (count < 0) count = 0;
  size_t bytes = sizeof(AllAktPCFonts) + static_cast<size_t>(count) * 32;
  AllAktPCFonts* record = static_cast<AllAktPCFonts*>(std::calloc(1, bytes));
  if (record == nullptr) return;
  gFontsPtr = record;
  record->count = 0;
  record->currentFont = nullptr;
  FontScan scan{record, count + 1, false, false};
  backend::EnumFontFaces(dc, StoreFace, &scan);
  if (!scan.courier) DefaultFace(&record->courier, "Courier New");
  if (!scan.arial) DefaultFace(&record->arial, "Arial");
  record->current = record->courier;
  gChgFont = 1;
}

}  // namespace

void InitMacBasis(HWND mainWindow) {
  int32_t w = 0, h = 0;
  backend::ScreenSize(&w, &h);
  qd.screenBits.bounds = {0, 0, w, h};
  gPenSize = 1;
  gColBlack = 0;
  gCurrentDC = nullptr;
  // Must come before InitFonts, which enumerates the faces on the context fetched here.
  SetPortA(mainWindow);
  InitFonts();
  hCardLibrary = nullptr;
  hTownPictLib = nullptr;
  SetRandomSeed(static_cast<uint32_t>(CurrentClock().NowMs()));
  if (gMyBrauBrush == nullptr) gMyBrauBrush = backend::CreateGreyBrush();
}

void FreeMacBasis() {
  if (gFontsPtr == nullptr) return;
  if (gFontsPtr->currentFont != nullptr) backend::DeleteGdiObject(gFontsPtr->currentFont);
  std::free(gFontsPtr);
  gFontsPtr = nullptr;
}

// Ignored for null and during a paint. Otherwise the window is activated if needed and its context
// becomes the drawing target, fetched on first use and then kept in the table.
void SetPortA(HWND window) {
  if (gIsUpdateWnd || window == nullptr) return;
  if (window == gCurrentWnd) {
    int i = FindEntry(window);
    // The current window can lack an entry when the table was full; it then goes on with the
    // context it has.
    if (i < 0) return;
    gCurrentDC = gDCBuf[i];
    // Setting the current window again returns to its saved font, so font changes made since that
    // save are dropped.
    if (gWndFontSaved[i]) LoadFont(gWndFontBuf[i]);
    if (backend::ActiveWindow() != window) {
      backend::ActivateWindow(window);
      backend::ReleaseDCOf(window, gDCBuf[i]);
      gDCBuf[i] = backend::AcquireDC(window);
      gCurrentDC = gDCBuf[i];
      // The newly fetched context has none of our fonts selected.
      gChgFont = 1;
    }
    return;
  }
  backend::ActivateWindow(window);
  // The outgoing font is saved while gCurrentWnd still names the old window; a window without an
  // entry has nowhere to save it.
  int current = FindEntry(gCurrentWnd);
  if (current >= 0) {
    gWndFontBuf[current] = CurrentFont();
    gWndFontSaved[current] = true;
  }
  // Has to happen before a new orphan may be noted below, or the old context would be lost without
  // a release.
  ReleaseOrphan();
  gCurrentWnd = window;
  gChgFont = 1;
  int i = FindEntry(window);
  if (i >= 0) {
    gCurrentDC = gDCBuf[i];
    // Entry 0 takes over the font in effect on a switch; the others get back their own.
    if (i > 0 && gWndFontSaved[i]) CurrentFont() = gWndFontBuf[i];
    return;
  }
  gCurrentDC = backend::AcquireDC(window);
  // Holes left by FreeWndPort are used before the table grows.
  int slot = -1;
  for (int k = 0; k < gWndBufStack; ++k)
    if (gWndBuf[k] == nullptr) {
      slot = k;
      break;
    }
  if (slot < 0 && gWndBufStack < kMaxPorts) slot = gWndBufStack++;
  // All 40 entries are taken: the window still gets its context, but only until another window
  // becomes current.
  if (slot < 0) {
    SysBeep(1);
    SysBeep(1);
    gOrphanWnd = window;
    gOrphanDC = gCurrentDC;
    return;
  }
  gWndBuf[slot] = window;
  gDCBuf[slot] = gCurrentDC;
  gWndFontSaved[slot] = false;
  // The first entry is normally taken before InitFonts has built the record, so there is no font
  // worth saving yet.
  if (slot > 0) {
    gWndFontBuf[slot] = CurrentFont();
    gWndFontSaved[slot] = true;
  }
}

void ResetPortTable() {
  for (int i = 0; i < kMaxPorts; ++i) {
    gWndBuf[i] = nullptr;
    gDCBuf[i] = nullptr;
    gWndFontSaved[i] = false;
  }
  gWndBufStack = 0;
  gCurrentWnd = nullptr;
  gCurrentDC = nullptr;
  gIsUpdateWnd = 0;
  gOrphanWnd = nullptr;
  gOrphanDC = nullptr;
  gPaintSavedWnd = nullptr;
  gPaintSavedDC = nullptr;
}

void GetPort(HWND* out) { *out = gCurrentWnd; }
HDC GetAktHDC() { return gCurrentDC; }

void BeginUpdateHDC(HDC paintContext) {
  // A nested begin only beeps and swaps the context; the port saved by the outer paint is kept, so
  // EndUpdateHDC returns to that one.
  if (gIsUpdateWnd) {
    SysBeep(1);
  } else {
    gPaintSavedWnd = gCurrentWnd;
    gPaintSavedDC = gCurrentDC;
    gPaintSavedFont = CurrentFont();
  }
  gIsUpdateWnd = 1;
  gCurrentDC = paintContext;
  gChgFont = 1;  // the paint context has none of our fonts selected
}

void EndUpdateHDC() {
  gIsUpdateWnd = 0;
  gCurrentWnd = nullptr;
  gCurrentDC = nullptr;
  // A paint can arrive in the middle of a drawing that waits (a box, a pumping
  // wait): the port that was current before it is current again, with its
  // context and font, so that the drawing goes on in its own window. A port
  // released during the paint stays released.
  HWND window = gPaintSavedWnd;
  HDC dc = gPaintSavedDC;
  gPaintSavedWnd = nullptr;
  gPaintSavedDC = nullptr;
  if (window == nullptr || dc == nullptr) return;
  int i = FindEntry(window);
  // The saved context counts only if the table or the orphan pair still links it to the same
  // window; FreeWndPort breaks that link.
  bool alive = (i >= 0 && gDCBuf[i] == dc) || (window == gOrphanWnd && dc == gOrphanDC);
  if (!alive) return;
  // Set directly instead of through SetPortA, which would activate the window.
  gCurrentWnd = window;
  gCurrentDC = dc;
  LoadFont(gPaintSavedFont);
  gChgFont = 1;  // the paint context held the font last selected
}

// Call it when a window goes away. The entry becomes a hole for reuse, and the current port is
// cleared if it was this window.
void FreeWndPort(HWND window) {
  if (window == nullptr) return;
  if (window == gOrphanWnd) ReleaseOrphan();
  int i = FindEntry(window);
  if (i < 0) {
    if (window == gCurrentWnd && !gIsUpdateWnd) gCurrentWnd = nullptr;
    return;
  }
  HDC dc = gDCBuf[i];
  backend::ReleaseDCOf(window, dc);
  gWndBuf[i] = nullptr;
  gDCBuf[i] = nullptr;
  gWndFontSaved[i] = false;
  // The released context must not stay the drawing target.
  if (gCurrentDC == dc) gCurrentDC = nullptr;
  if (gCurrentWnd == window) {
    gCurrentWnd = nullptr;
    // During a paint gCurrentDC is the paint context and has to stay.
    if (!gIsUpdateWnd) gCurrentDC = nullptr;
  }
}

void PenSize(int16_t width, int16_t) { gPenSize = width; }

// Uses the low byte of each component, red lowest: (255, 128, 0) gives 0x0080FF, while a component
// of 0xFF00 counts as 0.
void RGBForeColor(const RGBColor* color) {
  gAktPCColor = static_cast<COLORREF>(color->red & 0xFF) | static_cast<COLORREF>(color->green & 0xFF) << 8 |
                static_cast<COLORREF>(color->blue & 0xFF) << 16;
}

RGBColor* GetPortForeColor(HWND, RGBColor* out) {
  out->red = static_cast<uint16_t>(gAktPCColor & 0xFF);
  out->green = static_cast<uint16_t>((gAktPCColor >> 8) & 0xFF);
  out->blue = static_cast<uint16_t>((gAktPCColor >> 16) & 0xFF);
  return out;
}

void SetColor(RGBColor* color, int16_t red, int16_t green, int16_t blue) {
  color->red = static_cast<uint16_t>(red);
  color->green = static_cast<uint16_t>(green);
  color->blue = static_cast<uint16_t>(blue);
}

void TextFont(int16_t font) {
  if (font != 0 && font != 3) {
    TestStr("Font ist unbekannt! ", font);
    return;
  }
  if (gFontsPtr == nullptr) return;
  LOGFONTA& current = gFontsPtr->current;
  LOGFONTA chosen = font == 0 ? gFontsPtr->courier : gFontsPtr->arial;
  // Size and style are carried over, so that only the face changes.
  chosen.lfHeight = current.lfHeight;
  chosen.lfWidth = current.lfWidth;
  chosen.lfWeight = current.lfWeight;
  chosen.lfItalic = current.lfItalic;
  chosen.lfUnderline = current.lfUnderline;
  chosen.lfStrikeOut = current.lfStrikeOut;
  current = chosen;
  gChgFont = 1;
}

void TextSize(int16_t size) {
  LOGFONTA& current = CurrentFont();
  // Sizes 9 and 10 both give height 14, and 12 gives 16; width 0 lets the system choose the
  // matching width.
  current.lfHeight = FontHeightForSize(size);
  current.lfWidth = 0;
  gChgFont = 1;
}

// Style is a bit set: 1 bold, 2 italic, 4 underline, 8 strikeout. Style 5 gives weight 700 with
// underline.
void TextFace(int16_t style) {
  LOGFONTA& current = CurrentFont();
  current.lfWeight = (style & 1) ? 700 : 0;
  current.lfItalic = (style & 2) ? 1 : 0;
  current.lfUnderline = (style & 4) ? 1 : 0;
  current.lfStrikeOut = (style & 8) ? 1 : 0;
  gChgFont = 1;
}

void SetPCFont(HDC dc) {
  if (!gChgFont || gFontsPtr == nullptr || dc == nullptr) return;
  // Cleared before the creation, so a failed one is not tried again until the next font change.
  gChgFont = 0;
  HFONT font = backend::CreateFontObject(gFontsPtr->current);
  if (font == nullptr) return;
  HGDIOBJ before = backend::SelectGdiObject(dc, font);
  if (before != nullptr) backend::DeleteGdiObject(before);
  // The context often held currentFont itself, already deleted above; the comparison prevents a
  // second delete.
  if (gFontsPtr->currentFont != nullptr && gFontsPtr->currentFont != before)
    backend::DeleteGdiObject(gFontsPtr->currentFont);
  gFontsPtr->currentFont = font;
  backend::SetTextBackdrop(dc);
}

int16_t StringWidth(const unsigned char* text) {
  // The font must be in the context before measuring, or the width would belong to the previous
  // font.
  SetPCFont(gCurrentDC);
  if (text == nullptr) return 0;
  const char* s = reinterpret_cast<const char*>(text);
  if (s[0] == 'p') ++s;
  int32_t w = 0, h = 0;
  if (!backend::MeasureText(gCurrentDC, s, static_cast<int>(std::strlen(s)), &w, &h)) return 0;
  return static_cast<int16_t>(w);
}

void SetPt(Point* p, int16_t h, int16_t v) {
  p->h = h;
  p->v = v;
}

// Left and top belong to the rectangle, right and bottom do not: from 10 to 20 the positions 10 to
// 19 are inside.
unsigned char PTInRect(Point p, const tagRECT* r) {
  return p.h >= r->left && p.h < r->right && p.v >= r->top && p.v < r->bottom;
}

unsigned char SectRect(const tagRECT* a, const tagRECT* b, tagRECT* out) {
  // Built in a local so that out may be the same rectangle as a or b. Rectangles that only touch,
  // one ending at 10 and the other starting at 10, give 0 and an empty result.
  tagRECT s;
  s.left = a->left > b->left ? a->left : b->left;
  s.top = a->top > b->top ? a->top : b->top;
  s.right = a->right < b->right ? a->right : b->right;
  s.bottom = a->bottom < b->bottom ? a->bottom : b->bottom;
  if (s.left >= s.right || s.top >= s.bottom) {
    *out = {0, 0, 0, 0};
    return 0;
  }
  *out = s;
  return 1;
}
