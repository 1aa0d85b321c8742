// The Windows backend's resources, bitmaps, palette, device contexts, fonts,
// controls and system services (registry, shell, shortcut, folders).
#include <windows.h>
#include <objbase.h>
#include <shlobj.h>
#include <shellapi.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/Backend.h"
#include "platform/DrawPort.h"
#include "platform/MACDEFPC.h"
#include "platform/Resources.h"
#include "platform/SystemVars.h"

namespace backend {

// Wraps Win32 resource, GDI, control, registry, shell and file calls in small functions that
// mostly keep no state between calls. Failure comes back as false, null, -1 or a Win32 error code,
// depending on the function. Module handles from PCLoadResourceLibrary feed the resource and
// string readers until PCFreeResourceLibrary unmaps them. Two objects do hold state: the registry
// store keeps one key open from OpenForWrite to Close, and CShellLink keeps COM and its link
// interface from construction to destruction, with SaveShortcut creating and deleting one per
// shortcut.
bool FindResourceBlock(HINSTANCE module, ResKind kind, int32_t id, const unsigned char** data, uint32_t* size) {
  // Integer resource ids are 16 bits wide. Without this check MAKEINTRESOURCEA would cut 0x10001
  // down to 1 and a different resource would be found.
  if (id < 0 || id > 0xFFFF) return false;
  // A null module means ghInst, or the running executable while ghInst is still null.
  HMODULE m = module != nullptr ? module : (ghInst != nullptr ? ghInst : GetModuleHandleA(nullptr));
  HRSRC r = FindResourceA(m, MAKEINTRESOURCEA(id), kind == ResKind::Bitmap ? RT_BITMAP : RT_RCDATA);
  if (r == nullptr) return false;
  HGLOBAL g = LoadResource(m, r);
  if (g == nullptr) return false;
  // LockResource just gives a pointer into the mapped module. There is nothing to unlock or free,
  // and the block stays valid only while that module is loaded.
  const void* p = LockResource(g);
  if (p == nullptr) return false;
  *data = static_cast<const unsigned char*>(p);
  *size = SizeofResource(m, r);
  return true;
}

bool ModuleString(HINSTANCE module, uint16_t id, std::string* text) {
  const wchar_t* p = nullptr;
  // With a buffer length of 0, LoadStringW stores a read-only pointer to the resource text itself
  // in p and returns its length. That text need not end in a zero, so n has to go with it into
  // both conversions.
  int n = LoadStringW(module, id, reinterpret_cast<LPWSTR>(&p), 0);
  if (n <= 0 || p == nullptr) return false;
  // The first call measures and the second fills. Because n is passed instead of -1, len counts no
  // terminator and the string gets no stray zero at its end.
  int len = WideCharToMultiByte(1252, 0, p, n, nullptr, 0, nullptr, nullptr);
  text->assign(static_cast<size_t>(len), '\0');
  WideCharToMultiByte(1252, 0, p, n, &(*text)[0], len, nullptr, nullptr);
  return true;
}

HBITMAP CreateBitmapFromDib(HDC dc, const DibView& dib) {
  HDC use = dc != nullptr ? dc : GetDC(nullptr);
  // The header pointer is used twice, as the format of the new bitmap and, with the colour table
  // behind it, as the description of the bits. CBM_INIT copies the pixels, so the bitmap does not
  // depend on dib afterwards; the caller owns it and frees it with DeleteBitmapObject.
  HBITMAP b = CreateDIBitmap(use, reinterpret_cast<const BITMAPINFOHEADER*>(dib.header), CBM_INIT, dib.bits,
                             reinterpret_cast<const BITMAPINFO*>(dib.header), DIB_RGB_COLORS);
  // Only the screen context borrowed here is given back; a context passed in stays with the
  // caller.
  if (dc == nullptr) ReleaseDC(nullptr, use);
  return b;
}

bool DeleteBitmapObject(HBITMAP bitmap) { return DeleteObject(bitmap) != 0; }

bool BitmapSize(HBITMAP bitmap, int32_t* width, int32_t* height) {
  BITMAP info;
  // GetObjectA gives 0 for a handle that is no bitmap; width and height then keep their old
  // values.
  if (GetObjectA(bitmap, sizeof info, &info) == 0) return false;
  *width = info.bmWidth;
  *height = info.bmHeight;
  return true;
}

// Copies the whole bitmap unscaled by selecting it into a temporary memory context. The palette is
// selected into that context only, so the target must already have its own, for instance through
// SelectRealizePalette.
void BlitBitmap(HDC dc, HBITMAP bitmap, int x, int y, HPALETTE palette) {
  BITMAP info;
  if (dc == nullptr || GetObjectA(bitmap, sizeof info, &info) == 0) return;
  HDC memory = CreateCompatibleDC(dc);
  if (memory == nullptr) return;
  HPALETTE oldPalette = nullptr;
  if (palette != nullptr) {
    oldPalette = SelectPalette(memory, palette, FALSE);
    RealizePalette(memory);
  }
  HGDIOBJ old = SelectObject(memory, bitmap);
  BitBlt(dc, x, y, info.bmWidth, info.bmHeight, memory, 0, 0, SRCCOPY);
  // The old bitmap goes back before the context is deleted. GDI cannot delete a bitmap that is
  // still selected, nor select it into a second context.
  SelectObject(memory, old);
  if (oldPalette != nullptr) SelectPalette(memory, oldPalette, FALSE);
  DeleteDC(memory);
}

void UseColorOnColorStretch(HDC dc) {
  // COLORONCOLOR drops surplus rows and columns when shrinking instead of combining them, so no
  // pixel colours are mixed.
  if (GetStretchBltMode(dc) != COLORONCOLOR) SetStretchBltMode(dc, COLORONCOLOR);
}

HPALETTE CreatePaletteFrom(const PaletteColor* colors, int count) {
  // LOGPALETTE already contains one entry, so the buffer is one entry larger than needed: 256
  // colours need 4 + 1024 bytes and get 8 + 1024.
  std::vector<unsigned char> bytes(sizeof(LOGPALETTE) + sizeof(PALETTEENTRY) * static_cast<size_t>(count));
  LOGPALETTE* lp = reinterpret_cast<LOGPALETTE*>(bytes.data());
  lp->palVersion = 0x300;
  // The entry count is a 16-bit field, so count must fit into a WORD.
  lp->palNumEntries = static_cast<WORD>(count);
  for (int i = 0; i < count; ++i) {
    lp->palPalEntry[i].peRed = colors[i].red;
    lp->palPalEntry[i].peGreen = colors[i].green;
    lp->palPalEntry[i].peBlue = colors[i].blue;
    lp->palPalEntry[i].peFlags = colors[i].flags;
  }
  return CreatePalette(lp);
}

void DeletePaletteObject(HPALETTE palette) { DeleteObject(palette); }

// True for displays that work with a system palette, such as 256-colour modes; true-colour
// displays need no palette to be realized.
bool IsPaletteDevice(HDC dc) { return dc != nullptr && (GetDeviceCaps(dc, RASTERCAPS) & RC_PALETTE) != 0; }

// The palette stays selected after the call and the previous one is not returned, so it must be
// selected out again before DeletePaletteObject can free it.
void SelectRealizePalette(HDC dc, HPALETTE palette) {
  if (dc == nullptr) return;
  SelectPalette(dc, palette, FALSE);
  RealizePalette(dc);
}

HDC AcquireDC(HWND window) { return GetDC(window); }
// The window must be the one given to AcquireDC, because GetDC and ReleaseDC work as a pair.
void ReleaseDCOf(HWND window, HDC dc) {
  if (dc != nullptr) ReleaseDC(window, dc);
}
HWND ActiveWindow() { return GetActiveWindow(); }
void ActivateWindow(HWND window) { SetActiveWindow(window); }

void ScreenSize(int32_t* width, int32_t* height) {
  *width = GetSystemMetrics(SM_CXSCREEN);
  *height = GetSystemMetrics(SM_CYSCREEN);
}

namespace {
// Carries the caller's callback and the running count through the single LPARAM that GDI hands to
// EnumFace.
struct EnumContext {
  void (*each)(const LOGFONTA&, void*);
  void* context;
  int count;
};
int CALLBACK EnumFace(const LOGFONTA* font, const TEXTMETRICA*, DWORD, LPARAM lParam) {
  EnumContext* c = reinterpret_cast<EnumContext*>(lParam);
  c->each(*font, c->context);
  ++c->count;
  // A nonzero result asks GDI for the next font; 0 would end the enumeration.
  return 1;
}
}  // namespace

int EnumFontFaces(HDC dc, void (*each)(const LOGFONTA&, void*), void* context) {
  HDC use = dc != nullptr ? dc : GetDC(nullptr);
  // The context can live on the stack because EnumFontFamiliesA makes its callbacks before it
  // returns.
  EnumContext c{each, context, 0};
  EnumFontFamiliesA(use, nullptr, reinterpret_cast<FONTENUMPROCA>(EnumFace), reinterpret_cast<LPARAM>(&c));
  if (dc == nullptr) ReleaseDC(nullptr, use);
  return c.count;
}

HFONT CreateFontObject(const LOGFONTA& font) { return CreateFontIndirectA(&font); }
HGDIOBJ SelectGdiObject(HDC dc, HGDIOBJ object) { return SelectObject(dc, object); }
void DeleteGdiObject(HGDIOBJ object) { DeleteObject(object); }

void SetTextBackdrop(HDC dc) {
  SetBkMode(dc, TRANSPARENT);
  // This is the grey of CreateGreyBrush, so the two must be changed together. In transparent mode
  // text does not paint it behind the letters.
  SetBkColor(dc, RGB(239, 239, 239));
}

// The length is counted in bytes and the text need not be terminated. On failure width and height
// are left alone.
bool MeasureText(HDC dc, const char* text, int length, int32_t* width, int32_t* height) {
  SIZE size;
  if (dc == nullptr || !GetTextExtentPoint32A(dc, text, length, &size)) return false;
  *width = size.cx;
  *height = size.cy;
  return true;
}

HBRUSH CreateGreyBrush() { return CreateSolidBrush(RGB(239, 239, 239)); }

// Returns the zero-based index of the chosen entry, or -1 when nothing is selected.
int ComboSelection(HWND window, int32_t id) {
  LRESULT r = SendDlgItemMessageA(window, id, CB_GETCURSEL, 0, 0);
  return r == CB_ERR ? -1 : static_cast<int>(r);
}

int ComboCount(HWND window, int32_t id) {
  LRESULT r = SendDlgItemMessageA(window, id, CB_GETCOUNT, 0, 0);
  return r == CB_ERR ? -1 : static_cast<int>(r);
}

// An index of -1 clears the selection. Windows sends no selection-change notification for this
// message, so the caller has to update whatever depends on the choice.
void ComboSelect(HWND window, int32_t id, int index) { SendDlgItemMessageA(window, id, CB_SETCURSEL, index, 0); }

int ScrollPosition(HWND window, bool horizontal) { return GetScrollPos(window, horizontal ? SB_HORZ : SB_VERT); }

void SetScrollPosition(HWND window, bool horizontal, int position) {
  SetScrollPos(window, horizontal ? SB_HORZ : SB_VERT, position, TRUE);
}

int ScrollMaximum(HWND window, bool horizontal) {
  int low = 0, high = 0;
  GetScrollRange(window, horizontal ? SB_HORZ : SB_VERT, &low, &high);
  return high;
}

void SetScrollMaximum(HWND window, bool horizontal, int maximum) {
  // The lower end is fixed at 0. FALSE leaves the bar undrawn, so a new range shows with the next
  // redraw, such as the one SetScrollPosition asks for.
  SetScrollRange(window, horizontal ? SB_HORZ : SB_VERT, 0, maximum, FALSE);
}

// The high bit of the 16-bit state means pressed, which makes the value negative. The state is the
// one at the last message this thread took from its queue, not the live keyboard.
bool KeyIsDown(int virtualKey) { return GetKeyState(virtualKey) < 0; }

// ---------------------------------------------------------------------------
// System services

bool WindowsVersion(uint32_t* platform, uint32_t* major, uint32_t* minor) {
  OSVERSIONINFOA info;
  std::memset(&info, 0, sizeof info);
  // GetVersionExA refuses the structure unless its size field is filled in first.
  info.dwOSVersionInfoSize = sizeof info;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
  if (!GetVersionExA(&info)) return false;
#pragma GCC diagnostic pop
  *platform = info.dwPlatformId;
  *major = info.dwMajorVersion;
  *minor = info.dwMinorVersion;
  return true;
}

// Gives the longest allowed name of one path component, for example 255 on NTFS, or 0 when the
// volume cannot be queried.
uint32_t MaxFileNameLengthOfDriveC() {
  DWORD maxLength = 0, flags = 0;
  if (!GetVolumeInformationA("c:\\", nullptr, 0, nullptr, &maxLength, &flags, nullptr, 0)) return 0;
  return maxLength;
}

void ModuleFileName(char* out, size_t capacity) {
  // At most 255 characters are requested, and always one fewer than the buffer holds. With a
  // capacity of 100 the call gets 99, so n is at most 99 and the terminator below still fits.
  DWORD n = GetModuleFileNameA(nullptr, out, static_cast<DWORD>(capacity > 256 ? 255 : capacity - 1));
  out[n] = '\0';
}

namespace {

// The machine's registry. Reading asks only for query rights and writing only
// for set-value rights, so a standard user can read the data folder.
class WinRegistry : public RegistryStore {
 public:
  // Returns 0 on success, otherwise a Win32 error code. A value larger than the buffer fails with
  // the query's own error, and one that is not plain text gives ERROR_INVALID_DATA.
  uint32_t ReadString(const char* key, const char* name, char* out, size_t capacity) override {
    HKEY k = nullptr;
    LONG e = RegOpenKeyExA(HKEY_LOCAL_MACHINE, key, 0, KEY_QUERY_VALUE, &k);
    if (e != ERROR_SUCCESS) return static_cast<uint32_t>(e);
    DWORD type = 0, size = static_cast<DWORD>(capacity);
    e = RegQueryValueExA(k, name, nullptr, &type, reinterpret_cast<BYTE*>(out), &size);
    RegCloseKey(k);
    if (e != ERROR_SUCCESS) return static_cast<uint32_t>(e);
    if (type != REG_SZ) return ERROR_INVALID_DATA;
    // A value that exactly fills the buffer leaves no room for the terminator, so its last byte is
    // given up: with capacity 64 and size 64 the zero goes to index 63.
    if (size >= capacity) size = static_cast<DWORD>(capacity - 1);
    out[size] = '\0';  // the stored value need not be terminated
    return 0;
  }
  uint32_t OpenForWrite(const char* key) override {
    // One store holds one write key. Closing the earlier one first keeps its handle from leaking
    // when OpenForWrite is called twice.
    Close();
    DWORD disposition = 0;
    LONG e = RegCreateKeyExA(HKEY_LOCAL_MACHINE, key, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_SET_VALUE, nullptr,
                             &key_, &disposition);
    // A null key makes WriteString and Flush answer ERROR_INVALID_HANDLE after a failed open.
    if (e != ERROR_SUCCESS) key_ = nullptr;
    return static_cast<uint32_t>(e);
  }
  uint32_t WriteString(const char* name, const char* value) override {
    if (key_ == nullptr) return ERROR_INVALID_HANDLE;
    // The byte count of a REG_SZ value includes its terminating zero, hence the + 1.
    return static_cast<uint32_t>(RegSetValueExA(key_, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value),
                                                static_cast<DWORD>(std::strlen(value) + 1)));
  }
  uint32_t Flush() override {
    if (key_ == nullptr) return ERROR_INVALID_HANDLE;
    return static_cast<uint32_t>(RegFlushKey(key_));
  }
  // May be called repeatedly, since the handle is cleared after closing.
  void Close() override {
    if (key_ != nullptr) RegCloseKey(key_);
    key_ = nullptr;
  }

 private:
  HKEY key_ = nullptr;
};

}  // namespace

RegistryStore& SystemRegistry() {
  static WinRegistry registry;
  return registry;
}

bool FileExists(const char* path) {
  DWORD a = GetFileAttributesA(path);
  // The first test matters because INVALID_FILE_ATTRIBUTES has every bit set, the directory bit
  // included; in FolderExists a missing path would otherwise count as a folder.
  return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

bool FolderExists(const char* path) {
  DWORD a = GetFileAttributesA(path);
  return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// ShellExecuteA reports success with a value above 32; smaller values are error codes.
intptr_t ShellOpen(HWND owner, const char* target) {
  return reinterpret_cast<intptr_t>(ShellExecuteA(owner, "open", target, nullptr, nullptr, SW_SHOWNORMAL));
}

bool DesktopFolder(char* out, size_t capacity) {
  char path[MAX_PATH];
  if (FAILED(SHGetFolderPathA(nullptr, CSIDL_DESKTOPDIRECTORY, nullptr, SHGFP_TYPE_CURRENT, path))) return false;
  size_t n = std::strlen(path);
  // The path is copied only if it fits with its terminator, so out is never filled with a
  // shortened path.
  if (n + 1 > capacity) return false;
  std::memcpy(out, path, n + 1);
  return true;
}

// Returns 1 when the shortcut was saved and -1 otherwise.
int16_t SaveShortcut(const char* folder, const tagShellLinkInfo* info) {
  CShellLink* link = new CShellLink();
  int result = link->CreateShortcut(folder, info);
  delete link;
  return static_cast<int16_t>(result);
}

// Creates the last path component only. An existing folder is reported as ERROR_ALREADY_EXISTS,
// which a caller may want to accept.
uint32_t MakeFolder(const char* path) {
  if (CreateDirectoryA(path, nullptr)) return 0;
  return GetLastError();
}

uint32_t CopyOneFile(const char* from, const char* to) {
  // FALSE lets the copy overwrite an existing target.
  if (CopyFileA(from, to, FALSE)) return 0;
  return GetLastError();
}

}  // namespace backend

HINSTANCE PCLoadResourceLibrary(const char* path) {
  if (path == nullptr) return nullptr;
  // As an image-resource data file: the loader maps the resources and runs no
  // entry code. Older systems lack the image-resource form; plain data then.
  HMODULE m = LoadLibraryExA(path, nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
  if (m == nullptr) m = LoadLibraryExA(path, nullptr, LOAD_LIBRARY_AS_DATAFILE);
  return m;
}

// Pointers obtained from this library through FindResourceBlock become invalid here.
void PCFreeResourceLibrary(HINSTANCE library) {
  if (library != nullptr) FreeLibrary(library);
}

// ---------------------------------------------------------------------------
// The shell-link object

CShellLink::CShellLink() : link_(nullptr), result_(0), comStarted_(false) {
  HRESULT hr = CoInitialize(nullptr);
  // CoInitialize also succeeds with S_FALSE when the thread already runs COM, and that call too
  // needs its CoUninitialize. When it fails nothing may be balanced, so the flag remembers which
  // case it was.
  comStarted_ = SUCCEEDED(hr);
  result_ = CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                             reinterpret_cast<void**>(&link_));
  if (FAILED(result_)) link_ = nullptr;
}

CShellLink::~CShellLink() {
  // The interface has to be released before COM is shut down for the thread.
  if (link_ != nullptr) link_->Release();
  if (comStarted_) CoUninitialize();
}

int CShellLink::CreateShortcut(const char* folder, const tagShellLinkInfo* info) {
  if (link_ == nullptr || info == nullptr) return -1;
  link_->SetPath(info->targetPath);
  link_->SetDescription(info->description);
  link_->SetArguments(info->arguments);
  link_->SetWorkingDirectory(info->workingDirectory);
  link_->SetIconLocation(info->iconPath, info->iconIndex);
  link_->SetHotkey(static_cast<WORD>(info->hotKey));
  // 0 would start the program hidden; the link's own default (normal window) stays then.
  if (info->showCommand != 0) link_->SetShowCmd(info->showCommand);
  IPersistFile* file = nullptr;
  // The link object writes itself to disk through its IPersistFile interface, which is a separate
  // reference and is released on its own after the save.
  result_ = link_->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file));
  if (FAILED(result_) || file == nullptr) return -1;
  std::string name = ShortcutFileName(folder, info->targetPath);
  // IPersistFile takes a wide path. The length -1 includes the terminator in the count, and the
  // vector keeps at least one zero element if the conversion gives nothing.
  int wide = MultiByteToWideChar(CP_ACP, 0, name.c_str(), -1, nullptr, 0);
  std::vector<wchar_t> w(static_cast<size_t>(wide > 0 ? wide : 1));
  MultiByteToWideChar(CP_ACP, 0, name.c_str(), -1, w.data(), wide);
  result_ = file->Save(w.data(), TRUE);
  file->Release();
  return SUCCEEDED(result_) ? 1 : -1;
}
