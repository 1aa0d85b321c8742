// Basic types shared by the whole program. The platform layer's Windows backend,
// the PC classes and the shell take them from the system headers; all other code
// (and the whole native build) gets the few Windows-shaped types and constants
// the game code names from here, with the same sizes, values and, on Windows,
// the same underlying types, so that both kinds of code link together. Code
// built with KARTOLAN_NO_WIN32 cannot include the system headers at all (the
// build puts a windows.h in front that refuses).
#pragma once

#include <cstddef>
#include <cstdint>

#if defined(_WIN32) && !defined(KARTOLAN_NO_WIN32)
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#else
#ifdef _WIN32
// As the system headers declare them (LLP64: long is 32 bits).
typedef unsigned long COLORREF;
typedef unsigned int UINT;
#ifdef _WIN64
typedef unsigned long long WPARAM;
typedef long long LPARAM;
typedef long long LRESULT;
typedef long long INT_PTR;
typedef unsigned long long PCUlongPtr;
#else
typedef unsigned int WPARAM;
typedef long LPARAM;
typedef long LRESULT;
typedef int INT_PTR;
typedef unsigned long PCUlongPtr;
#endif
typedef long PCLong;
#define CALLBACK __stdcall
#define WINAPI __stdcall
#else
typedef uint32_t COLORREF;
typedef unsigned int UINT;
typedef uintptr_t WPARAM;
typedef intptr_t LPARAM;
typedef intptr_t LRESULT;
typedef intptr_t INT_PTR;
typedef uintptr_t PCUlongPtr;
typedef int32_t PCLong;
#define CALLBACK
#define WINAPI
#endif
struct HWND__;
typedef HWND__* HWND;
struct HINSTANCE__;
typedef HINSTANCE__* HINSTANCE;
typedef HINSTANCE HMODULE;
struct HDC__;
typedef HDC__* HDC;
struct HBITMAP__;
typedef HBITMAP__* HBITMAP;
struct HMENU__;
typedef HMENU__* HMENU;
typedef void* HANDLE;
struct HPALETTE__;
typedef HPALETTE__* HPALETTE;
struct HFONT__;
typedef HFONT__* HFONT;
struct HBRUSH__;
typedef HBRUSH__* HBRUSH;
typedef void* HGDIOBJ;
typedef INT_PTR(CALLBACK* DLGPROC)(HWND, UINT, WPARAM, LPARAM);

// Small macros of the Windows headers.
#define MAKEINTRESOURCEA(i) (reinterpret_cast<const char*>(static_cast<uintptr_t>(static_cast<uint16_t>(i))))
#define LOWORD(l) (static_cast<uint16_t>(static_cast<uintptr_t>(l) & 0xFFFF))
#define HIWORD(l) (static_cast<uint16_t>((static_cast<uintptr_t>(l) >> 16) & 0xFFFF))
#define MAKELPARAM(l, h) \
  (static_cast<LPARAM>(static_cast<uint32_t>(static_cast<uint16_t>(l)) | (static_cast<uint32_t>(static_cast<uint16_t>(h)) << 16)))
#define RGB(r, g, b)                                                                                      \
  (static_cast<COLORREF>(static_cast<uint8_t>(r)) | (static_cast<COLORREF>(static_cast<uint8_t>(g)) << 8) | \
   (static_cast<COLORREF>(static_cast<uint8_t>(b)) << 16))

// The logical font, as the Windows LOGFONTA.
struct tagLOGFONTA {
  PCLong lfHeight;
  PCLong lfWidth;
  PCLong lfEscapement;
  PCLong lfOrientation;
  PCLong lfWeight;
  uint8_t lfItalic;
  uint8_t lfUnderline;
  uint8_t lfStrikeOut;
  uint8_t lfCharSet;
  uint8_t lfOutPrecision;
  uint8_t lfClipPrecision;
  uint8_t lfQuality;
  uint8_t lfPitchAndFamily;
  char lfFaceName[32];
};
typedef tagLOGFONTA LOGFONTA;

struct tagRECT {
  PCLong left;
  PCLong top;
  PCLong right;
  PCLong bottom;
};
typedef tagRECT RECT;

// Message-box answers, as the Windows message box gives them.
enum : int {
  IDOK = 1,
  IDCANCEL = 2,
  IDABORT = 3,
  IDRETRY = 4,
  IDIGNORE = 5,
  IDYES = 6,
  IDNO = 7,
};

// The file calls' access, sharing, creation and attribute values and the
// invalid handle (PCCreateFile and its siblings, platform/FSTTOOLS.h).
enum : uint32_t {
  GENERIC_READ = 0x80000000u,
  GENERIC_WRITE = 0x40000000u,
  FILE_SHARE_READ = 1,
  FILE_SHARE_WRITE = 2,
  CREATE_NEW = 1,
  CREATE_ALWAYS = 2,
  OPEN_EXISTING = 3,
  OPEN_ALWAYS = 4,
  TRUNCATE_EXISTING = 5,
  FILE_ATTRIBUTE_NORMAL = 0x80,
};
#define INVALID_HANDLE_VALUE (reinterpret_cast<HANDLE>(static_cast<intptr_t>(-1)))

// The owner-draw record an owner-drawn dialog item receives.
struct tagDRAWITEMSTRUCT {
  UINT CtlType;
  UINT CtlID;
  UINT itemID;
  UINT itemAction;
  UINT itemState;
  HWND hwndItem;
  HDC hDC;
  tagRECT rcItem;
  PCUlongPtr itemData;
};
typedef tagDRAWITEMSTRUCT DRAWITEMSTRUCT;

// Window messages and keys the platform layer looks at.
enum : UINT {
  WM_KEYDOWN = 0x0100,
  WM_KEYUP = 0x0101,
  WM_CHAR = 0x0102,
  WM_SYSKEYDOWN = 0x0104,
  WM_SYSKEYUP = 0x0105,
  WM_SYSCHAR = 0x0106,
  WM_INITDIALOG = 0x0110,
  WM_COMMAND = 0x0111,
  WM_NCMOUSEMOVE = 0x00A0,
  WM_MOUSEMOVE = 0x0200,
  WM_LBUTTONDOWN = 0x0201,
  WM_LBUTTONUP = 0x0202,
  WM_LBUTTONDBLCLK = 0x0203,
  WM_RBUTTONDOWN = 0x0204,
  WM_RBUTTONUP = 0x0205,
  WM_RBUTTONDBLCLK = 0x0206,
};
enum : int {
  VK_SHIFT = 0x10,
  VK_CONTROL = 0x11,
  VK_F1 = 0x70,
  VK_F10 = 0x79,
};
#endif

static_assert(sizeof(tagRECT) == 16, "rectangle is four 32-bit values");

// A point in the Mac order: vertical first, then horizontal.
struct Point {
  int32_t v;
  int32_t h;
};
static_assert(sizeof(Point) == 8, "point is two 32-bit values");

// Four-character resource type codes ('PICT', 'PREF', ...).
constexpr uint32_t FourCC(char a, char b, char c, char d) {
  return (static_cast<uint32_t>(static_cast<unsigned char>(a)) << 24) |
         (static_cast<uint32_t>(static_cast<unsigned char>(b)) << 16) |
         (static_cast<uint32_t>(static_cast<unsigned char>(c)) << 8) |
         static_cast<uint32_t>(static_cast<unsigned char>(d));
}
