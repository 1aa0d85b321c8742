// Resource routing, bitmap checks, the program palette and bitmap drawing.
#include "platform/Resources.h"

#include <cstring>
#include <map>
#include <mutex>
#include <string>

#include "platform/Backend.h"
#include "platform/DrawPort.h"
#include "platform/MACDEFPC.h"
#include "platform/ShellGlobals.h"

// Finds resources by type and number, turns bitmap blocks into device bitmaps and draws them with
// the program palette. GetResource picks module and number, and DataBlock fetches the raw bytes
// and records their size by address. ParseDib later checks the block against that size before
// ConvertDib makes a bitmap of it, so a block that did not come through DataBlock counts as size 0
// and is refused. gPal is shared: InitPalettenColorFromBMP builds it, and the loading and drawing
// functions use it when it is set.
HINSTANCE hCardLibrary = nullptr;
HINSTANCE hTownPictLib = nullptr;
HPALETTE gPal = nullptr;
int16_t gNtePalColor = 0;

namespace {

// Sizes of the data blocks handed out, by address. Blocks belong to loaded
// modules and stay where they are, so the table only grows with distinct resources.
std::map<const char*, uint32_t>& BlockSizes() {
  static std::map<const char*, uint32_t> sizes;
  return sizes;
}
// Held around each use of BlockSizes(), in DataBlock and in GetResourceSize, because the map has
// no locking of its own.
std::mutex gSizesLock;

char* DataBlock(HINSTANCE module, backend::ResKind kind, int32_t id) {
  const unsigned char* data = nullptr;
  uint32_t size = 0;
  if (!backend::FindResourceBlock(module, kind, id, &data, &size) || data == nullptr) return nullptr;
  char* block = const_cast<char*>(reinterpret_cast<const char*>(data));
  std::lock_guard<std::mutex> lock(gSizesLock);
  BlockSizes()[block] = size;
  return block;
}

// Reading byte by byte makes the result independent of alignment and host byte order: 28 00 00 00
// in hex gives 40.
uint32_t Le32(const unsigned char* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
         static_cast<uint32_t>(p[3]) << 24;
}
uint16_t Le16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

bool DibOf(const char* block, DibView* dib) {
  if (block == nullptr) return false;
  return ParseDib(reinterpret_cast<const unsigned char*>(block), GetResourceSize(block), dib);
}

HBITMAP ConvertDib(HDC dc, const char* block, unsigned char realize) {
  DibView dib;
  if (!DibOf(block, &dib)) return nullptr;
  // The bitmap is made for dc, so the palette has to be selected there before the conversion.
  if (realize) SetPaletteToSystem(dc);
  return backend::CreateBitmapFromDib(dc, dib);
}

}  // namespace

uint32_t DibColorCount(uint16_t bitCount, uint32_t usedColors) {
  if (usedColors != 0) return usedColors;
  switch (bitCount) {
    case 1: return 2;
    case 4: return 16;
    case 8: return 256;
    default: return 0;
  }
}

bool ParseDib(const unsigned char* data, size_t size, DibView* out) {
  if (data == nullptr || size < 40) return false;
  uint32_t headerSize = Le32(data);
  // A larger header is accepted, and the colour table is then expected after headerSize bytes, not
  // after 40.
  if (headerSize < 40 || headerSize > size) return false;
  int32_t width = static_cast<int32_t>(Le32(data + 4));
  int32_t height = static_cast<int32_t>(Le32(data + 8));
  uint16_t bitCount = Le16(data + 14);
  uint32_t compression = Le32(data + 16);
  uint32_t sizeImage = Le32(data + 20);
  uint32_t used = Le32(data + 32);
  // A negative height is valid and marks rows stored from the top down. INT32_MIN is refused
  // because it has no positive counterpart in 32 bits.
  if (width <= 0 || height == 0 || height == INT32_MIN) return false;
  switch (bitCount) {
    case 1: case 4: case 8: case 16: case 24: case 32: break;
    default: return false;
  }
  uint32_t colors = DibColorCount(bitCount, used);
  // This limit keeps PaletteFromDib inside its 256-entry output array.
  if (colors > 256) return false;
  // Computed in 64 bits, so a large headerSize cannot wrap the sum past the check below.
  uint64_t offset = static_cast<uint64_t>(headerSize) + static_cast<uint64_t>(colors) * 4;
  if (offset > size) return false;
  uint64_t rows = static_cast<uint64_t>(height < 0 ? -static_cast<int64_t>(height) : height);
  uint64_t needed;
  if (compression == 0) {  // uncompressed: every row padded to 4 bytes
    // A row of 10 pixels at 24 bits has 240 bits; (240 + 31) / 32 = 8 words, so it takes 32 bytes
    // and not 30.
    needed = ((static_cast<uint64_t>(width) * bitCount + 31) / 32) * 4 * rows;
  } else {
    needed = sizeImage;
  }
  if (offset + needed > size) return false;
  // out is filled only after all the checks have passed. header and bits point into data, so the
  // view is valid only as long as the block is.
  out->header = data;
  out->bits = data + offset;
  out->headerSize = headerSize;
  out->width = width;
  out->height = height;
  out->bitCount = bitCount;
  out->compression = compression;
  out->colorCount = colors;
  return true;
}

// Relies on a view filled by ParseDib, which has made sure that the table lies inside the block
// and has at most 256 entries.
int PaletteFromDib(const DibView& dib, PaletteColor out[256]) {
  int n = static_cast<int>(dib.colorCount);
  const unsigned char* table = dib.header + dib.headerSize;
  for (int i = 0; i < n; ++i) {
    // Colour entries are blue, green, red, reserved.
    out[i].blue = table[i * 4];
    out[i].green = table[i * 4 + 1];
    out[i].red = table[i * 4 + 2];
    out[i].flags = kPcReserved;
  }
  return n;
}

bool GetLibraryString(HINSTANCE module, uint16_t id, char* buffer, size_t size) {
  if (buffer == nullptr || size == 0) return false;
  // Set before the lookup, so a missing string leaves an empty text.
  buffer[0] = '\0';
  std::string text;
  bool found = module == nullptr ? backend::ProgramString(id, &text) : backend::ModuleString(module, id, &text);
  if (!found) return false;
  size_t n = text.size() < size - 1 ? text.size() : size - 1;
  std::memcpy(buffer, text.data(), n);
  buffer[n] = '\0';
  return true;
}

int16_t TransIDtoenglID(int16_t id) {
  if (!gEnglischVers) return id;
  switch (id) {
    case 1403: case 1423: case 1443: case 1485: case 1497:
      return static_cast<int16_t>(id + 10000);
    default:
      return id;
  }
}

PictRoute RoutePict(int16_t id, bool english) {
  // Tested first because these numbers also lie inside the card ranges of the next test.
  if ((id >= 1035 && id <= 1040) || (id >= 2035 && id <= 2040)) return {PictSource::Program, id, id};
  if ((id >= 1000 && id <= 1299) || (id >= 2000 && id <= 2299)) return {PictSource::CardLibrary, id, id};
  // Numbers 1000 to 1299 are already gone here, which leaves 900 to 999, 1300 to 1999 and 2300 to
  // 2600.
  if ((id >= 900 && id <= 1999) || (id >= 2300 && id <= 2600)) {
    int32_t translated = id;
    if (english && (id == 1403 || id == 1423 || id == 1443 || id == 1485 || id == 1497)) translated += 10000;
    // In English, 1403 becomes 11403 for display and 21403 for the lookup; in German it is 1403
    // and 11403.
    return {PictSource::TownLibrary, translated + 10000, translated};
  }
  return {PictSource::Program, id, id};
}

char* GetCardHandle(HINSTANCE module, int16_t id) { return DataBlock(module, backend::ResKind::Bitmap, id); }

uint32_t GetResourceSize(const char* resource) {
  if (resource == nullptr) return 0;
  std::lock_guard<std::mutex> lock(gSizesLock);
  auto it = BlockSizes().find(resource);
  return it == BlockSizes().end() ? 0 : it->second;
}

char* GetResource(uint32_t type, int16_t id) {
  if (type == kTypePAAR) return DataBlock(gPaarwerkDll, backend::ResKind::RcData, id);
  // Both types share one library, so 'PAR4' number 5 is stored as 1005.
  if (type == kTypePAR4) return DataBlock(gPaarwerkDll, backend::ResKind::RcData, id + 1000);
  if (type == kTypeSND) return DataBlock(gSoundDll, backend::ResKind::RcData, id);
  if (type != kTypePICT) return nullptr;

  PictRoute route = RoutePict(id, gEnglischVers != 0);
  char* block = nullptr;
  switch (route.source) {
    case PictSource::Program:
      block = GetCardHandle(nullptr, static_cast<int16_t>(route.lookupId));
      break;
    case PictSource::CardLibrary:
      block = GetCardHandle(hCardLibrary, static_cast<int16_t>(route.lookupId));
      if (block == nullptr) block = GetCardHandle(nullptr, static_cast<int16_t>(route.lookupId));
      break;
    case PictSource::TownLibrary:
      block = DataBlock(hTownPictLib, backend::ResKind::Bitmap, route.lookupId);
      if (block == nullptr) return nullptr;  // a missing town picture is silent
      break;
  }
  HBITMAP bitmap = block != nullptr ? LoadBitmapWithPalFromDll(gCurrentDC, block, 1) : nullptr;
  // Also reached when a block was found but could not be converted, which includes town pictures.
  if (bitmap == nullptr) {
    TestStr("Pict fehlt: ", route.shownId);
    return nullptr;
  }
  // For 'PICT' the result is a bitmap handle in a char*, not a data block. GetResourceSize does
  // not apply to it, and ReleaseResource with kind 2 deletes it.
  return reinterpret_cast<char*>(bitmap);
}

char* Get1Resource(uint32_t type, int16_t id) {
  if (type == kTypePREF && id == 1280) return DataBlock(gSoundDll, backend::ResKind::RcData, 1280);
  if (type == kTypePICT) return GetResource(type, id);
  return nullptr;
}

void ReleaseResource(char* resource, int16_t kind) {
  // Other kinds are left alone because data blocks belong to their module. Kind 2 must be passed
  // only with a bitmap handle.
  if (kind != 2 || resource == nullptr) return;
  if (!backend::DeleteBitmapObject(reinterpret_cast<HBITMAP>(resource))) SysBeep(1);
}

void PCSetCardLib(void* module) { hCardLibrary = static_cast<HINSTANCE>(module); }
void PCSetTownPictLib(void* module) { hTownPictLib = static_cast<HINSTANCE>(module); }

unsigned char InitPalettenColor(int16_t id, HDC dc) {
  // A device without a palette counts as success, and gPal stays as it is.
  if (!backend::IsPaletteDevice(dc)) return 1;
  char* block = GetCardHandle(nullptr, id);
  if (block == nullptr) return 0;
  return InitPalettenColorFromBMP(block);
}

unsigned char InitPalettenColorFromBMP(const char* bitmapResource) {
  DibView dib;
  if (!DibOf(bitmapResource, &dib)) return 0;  // not a bitmap that fits its block
  // The old palette goes only after the new block has been parsed, so an unusable bitmap leaves
  // the current one in place. A bitmap without a colour table leaves no palette, yet the result is
  // 1.
  FreePalette();
  PaletteColor colors[256];
  int n = PaletteFromDib(dib, colors);
  if (n > 0) {
    gPal = backend::CreatePaletteFrom(colors, n);
    gNtePalColor = gPal != nullptr ? static_cast<int16_t>(n) : 0;
  }
  return 1;
}

void SetPaletteToSystem(HDC dc) {
  if (gPal != nullptr) backend::SelectRealizePalette(dc, gPal);
}

void FreePalette() {
  if (gPal != nullptr) backend::DeletePaletteObject(gPal);
  gPal = nullptr;
  gNtePalColor = 0;
}

HBITMAP LoadBitmapWithPal(HDC dc, int16_t id, unsigned char realize) {
  if (realize) SetPaletteToSystem(dc);
  char* block = GetCardHandle(nullptr, id);
  // The palette was realized above if asked for, so 0 keeps ConvertDib from doing it again.
  return block != nullptr ? ConvertDib(dc, block, 0) : nullptr;
}

HBITMAP LoadBitmapWithPalFromDll(HDC dc, const char* bitmapResource, unsigned char realize) {
  if (bitmapResource == nullptr) return nullptr;
  return ConvertDib(dc, bitmapResource, realize);
}

void DrawBitmapTo(HWND window, HBITMAP bitmap, int16_t x, int16_t y) {
  // Without a window the current port is drawn on; its DC was not acquired here and so is not
  // released.
  if (window == nullptr) {
    DrawBitmapToHDC(gCurrentDC, bitmap, x, y);
    return;
  }
  HDC dc = backend::AcquireDC(window);
  if (dc == nullptr) return;
  DrawBitmapToHDC(dc, bitmap, x, y);
  backend::ReleaseDCOf(window, dc);
}

void DrawBitmapToHDC(HDC dc, HBITMAP bitmap, int16_t x, int16_t y) {
  if (dc == nullptr || bitmap == nullptr) return;
  backend::UseColorOnColorStretch(dc);
  backend::BlitBitmap(dc, bitmap, x, y, gPal);
}

void DrawPicture(HBITMAP bitmap, const tagRECT* r) {
  if (r == nullptr) return;
  DrawBitmapTo(nullptr, bitmap, static_cast<int16_t>(r->left), static_cast<int16_t>(r->top));
}

// A null bitmap gives an empty rectangle; r itself must not be null.
void GetPictFrame(HBITMAP bitmap, tagRECT* r) {
  int32_t w = 0, h = 0;
  if (bitmap != nullptr) backend::BitmapSize(bitmap, &w, &h);
  r->left = 0;
  r->top = 0;
  r->right = w;
  r->bottom = h;
}

void DrawBitmap(HWND, HBITMAP bitmap, const DRAWITEMSTRUCT* item) {
  if (item == nullptr || bitmap == nullptr) return;
  backend::BlitBitmap(item->hDC, bitmap, item->rcItem.left, item->rcItem.top, nullptr);
}
