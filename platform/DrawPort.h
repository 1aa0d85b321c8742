// The drawing port: a current window and device context, a pen, a foreground
// colour and a current font, kept on top of the system's device contexts. One
// device context is held per window in a table of 40 ports.
#pragma once

#include <cstdint>

#include "platform/PCTypes.h"

constexpr int kMaxPorts = 40;

struct RGBColor {
  uint16_t red;
  uint16_t green;
  uint16_t blue;
};

struct BitMapPC {
  tagRECT bounds;
};
struct QDGlobals {
  BitMapPC screenBits;
};
extern QDGlobals qd;

// The font record: installed families, the current font object and logical
// font, the two faces the program uses, then the face names (32 bytes each).
struct AllAktPCFonts {
  int32_t count;
  HFONT currentFont;
  LOGFONTA current;
  LOGFONTA courier;
  LOGFONTA arial;
  char names[1][32];
};
extern AllAktPCFonts* gFontsPtr;
extern unsigned char gChgFont;

extern HWND gCurrentWnd;
extern HDC gCurrentDC;
extern unsigned char gIsUpdateWnd;
extern HWND gWndBuf[kMaxPorts];
extern HDC gDCBuf[kMaxPorts];
extern LOGFONTA gWndFontBuf[kMaxPorts];
extern int16_t gWndBufStack;

extern int16_t gCurrentX;
extern int16_t gCurrentY;
extern int16_t gPenSize;
extern COLORREF gColBlack;
extern COLORREF gAktPCColor;
extern HBRUSH gMyBrauBrush;

// Life cycle.
void InitMacBasis(HWND mainWindow);
void FreeMacBasis();

// Ports.
void SetPortA(HWND window);
void GetPort(HWND* out);
// Makes a window the current port for a scope and puts the previous one back.
class ScopedPort {
 public:
  explicit ScopedPort(HWND window) {
    GetPort(&saved_);
    SetPortA(window);
  }
  ~ScopedPort() {
    if (saved_) SetPortA(saved_);
  }
  ScopedPort(const ScopedPort&) = delete;
  ScopedPort& operator=(const ScopedPort&) = delete;

 private:
  HWND saved_ = nullptr;
};
HDC GetAktHDC();
void BeginUpdateHDC(HDC paintContext);
void EndUpdateHDC();
void FreeWndPort(HWND window);
void InvalWndRect(HWND, const tagRECT* r);
void ValidWndRect(HWND, const tagRECT* r);
void ClipRect(const tagRECT* r);

// Pen, colours, shapes.
void MoveTo(int16_t h, int16_t v);
void LineTo(int16_t h, int16_t v);
void LineToWithForeColor(int16_t h, int16_t v);
void PenSize(int16_t width, int16_t height);
void RGBForeColor(const RGBColor* color);
RGBColor* GetPortForeColor(HWND, RGBColor* out);
void SetColor(RGBColor* color, int16_t red, int16_t green, int16_t blue);
void PaintRectBlack(const tagRECT* r);
void EraseRect(const tagRECT* r);
void EraseRectWithGrau(const tagRECT* r);
void FrameRect(const tagRECT* r);
void InitCursor();

// Text.
void TextFont(int16_t font);
void TextSize(int16_t size);
void TextFace(int16_t style);
void SetPCFont(HDC dc);
int16_t StringWidth(const unsigned char* text);
inline int16_t StringWidth(const char* text) { return StringWidth(reinterpret_cast<const unsigned char*>(text)); }
void DRAWString(const unsigned char* text, unsigned char counted);
inline void DRAWString(const char* text, unsigned char counted) {
  DRAWString(reinterpret_cast<const unsigned char*>(text), counted);
}
void DrawChar(int16_t c);
void DrawStringInRect(const char* text, const tagRECT* r);
// Draws the text word-wrapped into the rectangle; the pen does not move.
void DrawStringInBox(const char* text, const tagRECT* r);

// Windows.
void HideWindow(HWND window);
HWND FrontWindow();
void SelectWindow(HWND window);
void GetWTitle(HWND window, unsigned char* title);
void SetWTitle(HWND window, const unsigned char* title);
inline void GetWTitle(HWND window, char* title) { GetWTitle(window, reinterpret_cast<unsigned char*>(title)); }
inline void SetWTitle(HWND window, const char* title) {
  SetWTitle(window, reinterpret_cast<const unsigned char*>(title));
}
void SizeWindow(HWND window, int16_t width, int16_t height, unsigned char);
void GetWndPortRect(HWND window, tagRECT& r);
tagRECT* TakeMaxClip(HWND window, tagRECT* r);

// Geometry.
void SetPt(Point* p, int16_t h, int16_t v);
unsigned char PTInRect(Point p, const tagRECT* r);
unsigned char SectRect(const tagRECT* a, const tagRECT* b, tagRECT* out);

// Test hook: forgets every port (without releasing their device contexts) and
// the current port.
void ResetPortTable();

// The logical-font height TextSize gives for a size.
inline int32_t FontHeightForSize(int16_t size) { return size < 10 ? size + 5 : size + 4; }
