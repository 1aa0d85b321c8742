// What each platform backend supplies to the portable layer. Only the platform
// layer includes this header.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/PCTypes.h"

class Clock;
class MessageSink;
class RegistryStore;
struct DibView;
struct PaletteColor;
struct tagShellLinkInfo;

namespace backend {

// Memory blocks: token is the backend's own handle of the block.
void* MemAlloc(size_t size, char** address);
// Resizes; on failure returns null and leaves the old block as it was.
void* MemRealloc(void* token, size_t oldSize, size_t newSize, char** address);
void MemFree(void* token);

Clock& SystemClock();
MessageSink& SystemMessageSink();

// The text of a program string id, Windows-1252; false when missing.
bool ProgramString(uint16_t id, std::string* text);

// The system's text for an error code, and the calling thread's last error.
std::string SystemErrorText(uint32_t code);
uint32_t LastSystemError();

// Files. A null handle is invalid.
enum class Disposition { CreateAlways, OpenExisting, OpenAlways };
enum FileAccess : int { kRead = 1, kWrite = 2 };
void* FileOpen(const char* name, int access, Disposition disposition, bool shareRead);
bool FileClose(void* handle);
bool FileRead(void* handle, void* buffer, int32_t count, int32_t* done);
bool FileWrite(void* handle, const void* buffer, int32_t count, int32_t* done);
bool FileSeek(void* handle, int method, int32_t position);
bool FileSetEnd(void* handle);
bool FileDelete(const char* name);

// Resources. A null module is the program's own. The block stays valid for the
// life of the module.
enum class ResKind { Bitmap, RcData };
bool FindResourceBlock(HINSTANCE module, ResKind kind, int32_t id, const unsigned char** data,
                       uint32_t* size);

// The string `id` of a resource library, Windows-1252; false when missing.
bool ModuleString(HINSTANCE module, uint16_t id, std::string* text);

// Bitmaps and the palette. A null device context means the screen's.
HBITMAP CreateBitmapFromDib(HDC dc, const DibView& dib);
bool DeleteBitmapObject(HBITMAP bitmap);
bool BitmapSize(HBITMAP bitmap, int32_t* width, int32_t* height);
// Copies the whole bitmap 1:1 to (x, y) through a compatible memory context, with
// `palette` (when not null) realised in it.
void BlitBitmap(HDC dc, HBITMAP bitmap, int x, int y, HPALETTE palette);
// Switches `dc` to the colour-on-colour stretch mode when it is in another mode.
void UseColorOnColorStretch(HDC dc);
HPALETTE CreatePaletteFrom(const PaletteColor* colors, int count);
void DeletePaletteObject(HPALETTE palette);
bool IsPaletteDevice(HDC dc);
void SelectRealizePalette(HDC dc, HPALETTE palette);

// Windows and device contexts of the port table.
HDC AcquireDC(HWND window);
void ReleaseDCOf(HWND window, HDC dc);
HWND ActiveWindow();
void ActivateWindow(HWND window);
void ScreenSize(int32_t* width, int32_t* height);

// Fonts. EnumFontFaces calls `each` once per installed family and returns their number.
int EnumFontFaces(HDC dc, void (*each)(const LOGFONTA& font, void* context), void* context);
HFONT CreateFontObject(const LOGFONTA& font);
HGDIOBJ SelectGdiObject(HDC dc, HGDIOBJ object);
void DeleteGdiObject(HGDIOBJ object);
// Transparent background mode and the background colour RGB (239, 239, 239).
void SetTextBackdrop(HDC dc);
bool MeasureText(HDC dc, const char* text, int length, int32_t* width, int32_t* height);
HBRUSH CreateGreyBrush();

// Controls the control-value calls reach.
int ComboSelection(HWND window, int32_t id);  // -1: none or error
int ComboCount(HWND window, int32_t id);      // -1: error
void ComboSelect(HWND window, int32_t id, int index);
int ScrollPosition(HWND window, bool horizontal);
void SetScrollPosition(HWND window, bool horizontal, int position);
int ScrollMaximum(HWND window, bool horizontal);
void SetScrollMaximum(HWND window, bool horizontal, int maximum);
bool KeyIsDown(int virtualKey);

// System services.
bool WindowsVersion(uint32_t* platform, uint32_t* major, uint32_t* minor);
uint32_t MaxFileNameLengthOfDriveC();
void ModuleFileName(char* out, size_t capacity);
RegistryStore& SystemRegistry();
bool FileExists(const char* path);
bool FolderExists(const char* path);
// Opens a file or address with the shell's "open" verb; the shell's result (above
// 32: success; 2: file not found).
intptr_t ShellOpen(HWND owner, const char* target);
bool DesktopFolder(char* out, size_t capacity);
int16_t SaveShortcut(const char* folder, const tagShellLinkInfo* info);
// 0 or the system error (183: already exists; 5: access denied).
uint32_t MakeFolder(const char* path);
uint32_t CopyOneFile(const char* from, const char* to);

}  // namespace backend
