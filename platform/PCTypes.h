// Basic types shared by the whole program. On Windows they come from the system
// headers; the native (headless) build defines the few Windows-shaped types and
// constants the game code names, with the same sizes and values.
#pragma once

#include <cstddef>
#include <cstdint>

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#else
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

struct tagRECT {
  int32_t left;
  int32_t top;
  int32_t right;
  int32_t bottom;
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
