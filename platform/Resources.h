// Resources by four-character type and number, the resource libraries they come
// from, device-dependent bitmaps and the program palette.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/PCTypes.h"

constexpr uint32_t kTypePICT = FourCC('P', 'I', 'C', 'T');
constexpr uint32_t kTypePAAR = FourCC('P', 'A', 'A', 'R');
constexpr uint32_t kTypePAR4 = FourCC('P', 'A', 'R', '4');
constexpr uint32_t kTypeSND = FourCC('S', 'N', 'D', ' ');
constexpr uint32_t kTypePREF = FourCC('P', 'R', 'E', 'F');

// The current card-set and town-picture libraries (null: the program's own resources).
extern HINSTANCE hCardLibrary;
extern HINSTANCE hTownPictLib;
// The program palette and its number of colours.
extern HPALETTE gPal;
extern int16_t gNtePalColor;

char* GetResource(uint32_t type, int16_t id);
char* Get1Resource(uint32_t type, int16_t id);
void ReleaseResource(char* resource, int16_t kind);
inline int16_t ResError() { return 0; }
// The size in bytes of a data block returned by GetResource / Get1Resource
// ('PAAR', 'PAR4', 'SND ', 'PREF'); 0 for anything else.
uint32_t GetResourceSize(const char* resource);

// The raw bitmap resource `id` of `module` (not converted), null when absent.
char* GetCardHandle(HINSTANCE module, int16_t id);
// The size of a block returned by GetCardHandle (0 when unknown).
inline uint32_t GetCardHandleSize(const char* resource) { return GetResourceSize(resource); }
// The text of string `id` of a resource library (null: the program) in
// Windows-1252, at most size - 1 characters; false (and "") when it has none.
bool GetLibraryString(HINSTANCE module, uint16_t id, char* buffer, size_t size);
// Opens the resource library at the full path `path` as data: its resources
// can be read, no code of it runs. Null when it cannot (always in native
// builds). PCFreeResourceLibrary closes one (null: nothing).
HINSTANCE PCLoadResourceLibrary(const char* path);
void PCFreeResourceLibrary(HINSTANCE library);
int16_t TransIDtoenglID(int16_t id);
void PCSetCardLib(void* module);
void PCSetTownPictLib(void* module);

unsigned char InitPalettenColor(int16_t id, HDC dc);
unsigned char InitPalettenColorFromBMP(const char* bitmapResource);
void SetPaletteToSystem(HDC dc);
void FreePalette();
HBITMAP LoadBitmapWithPal(HDC dc, int16_t id, unsigned char realize);
HBITMAP LoadBitmapWithPalFromDll(HDC dc, const char* bitmapResource, unsigned char realize);
void DrawBitmapTo(HWND window, HBITMAP bitmap, int16_t x, int16_t y);
void DrawBitmapToHDC(HDC dc, HBITMAP bitmap, int16_t x, int16_t y);
void DrawPicture(HBITMAP bitmap, const tagRECT* r);
void GetPictFrame(HBITMAP bitmap, tagRECT* r);
void DrawBitmap(HWND, HBITMAP bitmap, const DRAWITEMSTRUCT* item);
inline void DrawPicture(char* picture, const tagRECT* r) { DrawPicture(reinterpret_cast<HBITMAP>(picture), r); }
inline void GetPictFrame(char* picture, tagRECT* r) { GetPictFrame(reinterpret_cast<HBITMAP>(picture), r); }

// ---------------------------------------------------------------------------
// Portable pieces, exposed for tests.

// Where a 'PICT' request is looked up.
enum class PictSource : uint8_t {
  Program,      // the program's own bitmap
  CardLibrary,  // the card-set library, then the program's own bitmap
  TownLibrary,  // the town-picture library only, silently null when absent
};
struct PictRoute {
  PictSource source;
  int32_t lookupId;  // the resource number asked for
  int32_t shownId;   // the number "Pict fehlt: " shows
};
PictRoute RoutePict(int16_t id, bool english);

// A bitmap resource checked against its size: a BITMAPINFOHEADER (or larger
// header), at most 256 colours, and colour table and pixels inside the block.
struct DibView {
  const unsigned char* header;  // start of the block
  const unsigned char* bits;    // the pixels
  uint32_t headerSize;
  int32_t width;
  int32_t height;
  uint16_t bitCount;
  uint32_t compression;
  uint32_t colorCount;  // entries of the colour table
};
// False when the block does not hold a bitmap that fits it.
bool ParseDib(const unsigned char* data, size_t size, DibView* out);
// The colour-table size rule: used colours when non-zero, else 2, 16 or 256 for
// 1, 4 or 8 bits per pixel and 0 for any other depth.
uint32_t DibColorCount(uint16_t bitCount, uint32_t usedColors);

struct PaletteColor {
  uint8_t red, green, blue, flags;
};
constexpr uint8_t kPcReserved = 1;
// The palette entries of a bitmap (red, green, blue from the colour table, flags
// PC_RESERVED); returns their number (0: no palette).
int PaletteFromDib(const DibView& dib, PaletteColor out[256]);
