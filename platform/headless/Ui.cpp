// The headless backend's windows, dialog items, menus, device contexts, fonts,
// bitmaps, resources and system services: state kept in memory, nothing drawn.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <set>

#include "platform/Backend.h"
#include "platform/DialogItems.h"
#include "platform/DrawPort.h"
#include "platform/MACDEFPC.h"
#include "platform/Resources.h"
#include "platform/SystemVars.h"
#include "platform/headless/HeadlessUI.h"

namespace headless {
namespace {

// An HDC is the address of one of these. The font is a plain pointer that the context does not
// own.
struct DC {
  HWND window;
  HGDIOBJ font;
};
struct Font {
  LOGFONTA logical;
};
// Only the size is kept, as nothing is ever drawn from the pixels.
struct Bitmap {
  int32_t width, height;
};
// Resources are keyed by kind and id together, so a bitmap and a data block may share an id.
struct Module {
  std::map<std::pair<int, int32_t>, std::vector<unsigned char>> resources;
  std::map<uint16_t, std::string> strings;
};
struct Palette {
  int count;
};

// Handles are the addresses of the objects held here, and a handle is valid only while its object
// is registered. Windows, menus and modules are owned by their maps; contexts, fonts, bitmaps and
// palettes are raw pointers, which must be deleted whenever they leave their set.
struct State {
  std::map<HWND, std::unique_ptr<Window>> windows;
  std::map<HMENU, std::unique_ptr<std::vector<MenuEntry>>> menus;
  std::map<HINSTANCE, std::unique_ptr<Module>> modules;
  Module program;
  std::set<DC*> dcs;
  int acquired = 0;
  std::set<Font*> fonts;
  std::set<Bitmap*> bitmaps;
  std::set<Palette*> palettes;
  std::map<std::string, std::function<void(HWND)>> templates;
  std::function<void(HWND)> driver;
  HWND active = nullptr;
  bool paletteDevice = false;
  std::vector<std::string> faces{"Arial", "Courier New", "Liberation Sans"};
  std::set<int> keys;
  DrawLog log;
  std::map<std::string, std::map<std::string, std::string>> registry;
  std::string desktop;
  std::vector<Shortcut> shortcuts;
  std::vector<std::string> opened;
  bool shellFails = false;
};

// Built on first use, so the state is ready even when called from another static object's
// constructor.
State& S() {
  static State state;
  return state;
}

// The module token of every headless window (the program).
char gProgramModuleToken;

// Compares the address with the registered contexts before anything reads through it, so a
// released or foreign handle gives null.
DC* DcOf(HDC dc) {
  DC* d = reinterpret_cast<DC*>(dc);
  return S().dcs.count(d) ? d : nullptr;
}

// A negative lfHeight is a character height, so -13 gives 13. Without a registered font the height
// is 16. The set lookup comes before the dereference because SelectGdiObject stores whatever
// object it is given.
int32_t HeightOf(HDC dc) {
  DC* d = DcOf(dc);
  if (d != nullptr && d->font != nullptr) {
    Font* f = static_cast<Font*>(d->font);
    if (S().fonts.count(f)) return f->logical.lfHeight < 0 ? -f->logical.lfHeight : f->logical.lfHeight;
  }
  return 16;
}

}  // namespace

// With the default border 4 and caption 23, a frame of (0, 0, 100, 100) gets the client area (4,
// 23, 96, 96). The handle is the address of the heap object, which stays put when the map changes.
HWND NewWindow(const char* title, tagRECT frame, int border, int caption) {
  std::unique_ptr<Window> w(new Window);
  HWND h = reinterpret_cast<HWND>(w.get());
  w->handle = h;
  w->title = title != nullptr ? title : "";
  w->frame = frame;
  w->client = {frame.left + border, frame.top + caption, frame.right - border, frame.bottom - border};
  w->module = reinterpret_cast<HINSTANCE>(&gProgramModuleToken);
  S().windows[h] = std::move(w);
  return h;
}

// The window must be registered. The returned reference points into the window's item vector, so
// adding another item may invalidate it; finish filling in one item before adding the next.
Item& AddItem(HWND window, int32_t id, ItemKind kind, tagRECT rect, const char* text) {
  Window* w = WindowOf(window);
  Item item;
  item.id = id;
  item.kind = kind;
  item.rect = rect;
  item.text = text != nullptr ? text : "";
  w->items.push_back(item);
  return w->items.back();
}

Window* WindowOf(HWND window) {
  auto it = S().windows.find(window);
  return it == S().windows.end() ? nullptr : it->second.get();
}

// With duplicate ids the item added first wins. The pointer lasts only until the window's item
// vector changes.
Item* ItemOf(HWND window, int32_t id) {
  Window* w = WindowOf(window);
  if (w == nullptr) return nullptr;
  for (Item& item : w->items)
    if (item.id == id) return &item;
  return nullptr;
}

void DestroyWindow(HWND window) {
  // Keeps ActiveWindow from handing out a dead handle. Contexts acquired for the window stay
  // registered until ReleaseDCOf.
  if (S().active == window) S().active = nullptr;
  S().windows.erase(window);
}

// The raw-pointer sets are deleted by hand before they are cleared; clearing the maps frees
// windows, menus and modules through their unique_ptr. Handles and pointers obtained earlier are
// invalid afterwards.
void Reset() {
  State& s = S();
  for (DC* d : s.dcs) delete d;
  s.dcs.clear();
  for (Font* f : s.fonts) delete f;
  s.fonts.clear();
  for (Bitmap* b : s.bitmaps) delete b;
  s.bitmaps.clear();
  for (Palette* p : s.palettes) delete p;
  s.palettes.clear();
  s.windows.clear();
  s.menus.clear();
  s.modules.clear();
  s.program.resources.clear();
  s.templates.clear();
  s.driver = nullptr;
  s.active = nullptr;
  s.paletteDevice = false;
  s.faces = {"Arial", "Courier New", "Liberation Sans"};
  s.keys.clear();
  s.log = DrawLog();
  s.registry.clear();
  s.desktop.clear();
  s.shortcuts.clear();
  s.opened.clear();
  s.shellFails = false;
}

void RegisterDialogTemplate(const char* name, std::function<void(HWND)> build) { S().templates[name] = build; }
void RegisterDialogTemplate(int id, std::function<void(HWND)> build) {
  // Numbers share the map with names through the "#" prefix: id 101 is stored as "#101", the key
  // BuildDialog must be given.
  S().templates["#" + std::to_string(id)] = build;
}
void SetDialogDriver(std::function<void(HWND)> driver) { S().driver = driver; }

// Only records the result. The window stays registered, so the procedure or driver that called
// this can go on using it.
void EndDialog(HWND dialog, int code) {
  Window* w = WindowOf(dialog);
  if (w == nullptr) return;
  w->ended = true;
  w->endCode = code;
}

bool BuildDialog(const std::string& key, HWND dialog) {
  auto it = S().templates.find(key);
  if (it == S().templates.end()) return false;
  it->second(dialog);
  return true;
}

void DriveDialog(HWND dialog) {
  if (S().driver) S().driver(dialog);
}

// The window is not touched after the procedure returns, so a procedure may destroy its own
// window.
INT_PTR Send(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
  Window* w = WindowOf(window);
  if (w == nullptr || w->procedure == nullptr) return 0;
  return w->procedure(window, msg, wParam, lParam);
}

HMENU NewMenu() {
  std::unique_ptr<std::vector<MenuEntry>> m(new std::vector<MenuEntry>);
  HMENU h = reinterpret_cast<HMENU>(m.get());
  S().menus[h] = std::move(m);
  return h;
}

std::vector<MenuEntry>* MenuOf(HMENU menu) {
  auto it = S().menus.find(menu);
  return it == S().menus.end() ? nullptr : it->second.get();
}

// New entries start unchecked and enabled; an unknown menu is ignored. The text must not be null.
void AppendMenuEntry(HMENU menu, int32_t id, const char* text) {
  if (auto* m = MenuOf(menu)) m->push_back({id, text, false, true});
}

HINSTANCE NewModule() {
  std::unique_ptr<Module> m(new Module);
  HINSTANCE h = reinterpret_cast<HINSTANCE>(m.get());
  S().modules[h] = std::move(m);
  return h;
}

// Adding the same kind and id again replaces the bytes, which ends the validity of a pointer
// FindResourceBlock returned for them. An unknown module is ignored.
void AddResource(HINSTANCE module, Resource kind, int32_t id, std::vector<unsigned char> bytes) {
  Module* m = &S().program;
  if (module != nullptr) {
    auto it = S().modules.find(module);
    if (it == S().modules.end()) return;
    m = it->second.get();
  }
  m->resources[{static_cast<int>(kind), id}] = std::move(bytes);
}

void AddString(HINSTANCE module, uint16_t id, const char* text) {
  auto it = S().modules.find(module);
  if (it != S().modules.end()) it->second->strings[id] = text;
}

int LiveDCCount() { return static_cast<int>(S().dcs.size()); }
int AcquiredDCCount() { return S().acquired; }
bool IsLiveDC(HDC dc) { return DcOf(dc) != nullptr; }
int LiveBitmapCount() { return static_cast<int>(S().bitmaps.size()); }
int LiveFontCount() { return static_cast<int>(S().fonts.size()); }
void SetPaletteDevice(bool on) { S().paletteDevice = on; }
void SetInstalledFonts(std::vector<std::string> faces) { S().faces = std::move(faces); }
void SetKeyDown(int virtualKey, bool down) {
  if (down)
    S().keys.insert(virtualKey);
  else
    S().keys.erase(virtualKey);
}
void SetActiveWindow(HWND window) { S().active = window; }
DrawLog& Drawing() { return S().log; }
// Half the absolute height plus 1, in integer arithmetic: 16 gives 9 and -13 gives 7. MeasureText
// builds on this, so the two agree.
int32_t CharWidth(int32_t fontHeight) { return (fontHeight < 0 ? -fontHeight : fontHeight) / 2 + 1; }

void SetRegistryValue(const char* key, const char* name, const char* value) {
  // Indexing creates the key when it is absent, even if the call only removes a value.
  if (value == nullptr)
    S().registry[key].erase(name);
  else
    S().registry[key][name] = value;
}

// Looks up with find so that a query never creates a key. The output is left unchanged when the
// result is false.
bool RegistryValue(const char* key, const char* name, std::string* value) {
  auto k = S().registry.find(key);
  if (k == S().registry.end()) return false;
  auto v = k->second.find(name);
  if (v == k->second.end()) return false;
  *value = v->second;
  return true;
}

void SetDesktopFolder(const char* path) { S().desktop = path != nullptr ? path : ""; }
std::vector<Shortcut>& Shortcuts() { return S().shortcuts; }
std::vector<std::string>& OpenedDocuments() { return S().opened; }
void SetShellOpenFails(bool fails) { S().shellFails = fails; }

namespace {

// Adapts the in-memory registry to the store interface. WriteString relies on the key remembered
// by OpenForWrite, so the order is open, write, close; reads name their key themselves and need no
// open.
class MemoryRegistry : public RegistryStore {
 public:
  uint32_t ReadString(const char* key, const char* name, char* out, size_t capacity) override {
    std::string value;
    // 2 is the Windows code for a missing file, used here for a missing key and a missing value
    // alike.
    if (!RegistryValue(key, name, &value)) return 2;
    // The terminator counts: "abc" needs a capacity of 4. Nothing is copied when the value does
    // not fit.
    if (value.size() + 1 > capacity) return 234;  // more data than the buffer holds
    std::memcpy(out, value.c_str(), value.size() + 1);
    return 0;
  }
  uint32_t OpenForWrite(const char* key) override {
    key_ = key;
    // The bare index expression creates the key, so it exists even if no value is written.
    S().registry[key_];
    return 0;
  }
  uint32_t WriteString(const char* name, const char* value) override {
    SetRegistryValue(key_.c_str(), name, value);
    return 0;
  }
  uint32_t Flush() override { return 0; }
  void Close() override { key_.clear(); }

 private:
  std::string key_;
};

}  // namespace
}  // namespace headless

using namespace headless;

// ---------------------------------------------------------------------------
// Backend calls of the portable layer.

namespace backend {

// The null module means the program. The data pointer refers to the stored vector and is not a
// copy, so it holds only until that resource is replaced or Reset runs.
bool FindResourceBlock(HINSTANCE module, ResKind kind, int32_t id, const unsigned char** data, uint32_t* size) {
  Module* m = &S().program;
  if (module != nullptr) {
    auto it = S().modules.find(module);
    if (it == S().modules.end()) return false;
    m = it->second.get();
  }
  // Translates the portable kind to this backend's own enum, which AddResource used for the key; a
  // kind other than Bitmap is looked up as RcData.
  auto r = m->resources.find({kind == ResKind::Bitmap ? static_cast<int>(Resource::Bitmap)
                                                      : static_cast<int>(Resource::RcData),
                              id});
  if (r == m->resources.end()) return false;
  *data = r->second.data();
  *size = static_cast<uint32_t>(r->second.size());
  return true;
}

bool ModuleString(HINSTANCE module, uint16_t id, std::string* text) {
  auto it = S().modules.find(module);
  if (it == S().modules.end()) return false;
  auto s = it->second->strings.find(id);
  if (s == it->second->strings.end()) return false;
  *text = s->second;
  return true;
}

HBITMAP CreateBitmapFromDib(HDC, const DibView& dib) {
  // A DIB with a negative height is stored top-down, so -32 is recorded as 32.
  Bitmap* b = new Bitmap{dib.width, dib.height < 0 ? -dib.height : dib.height};
  S().bitmaps.insert(b);
  return reinterpret_cast<HBITMAP>(b);
}

bool DeleteBitmapObject(HBITMAP bitmap) {
  Bitmap* b = reinterpret_cast<Bitmap*>(bitmap);
  // Erasing from the set doubles as the validity check, so deleting a handle twice returns false
  // instead of freeing it again.
  if (!S().bitmaps.erase(b)) return false;
  delete b;
  return true;
}

bool BitmapSize(HBITMAP bitmap, int32_t* width, int32_t* height) {
  Bitmap* b = reinterpret_cast<Bitmap*>(bitmap);
  if (!S().bitmaps.count(b)) return false;
  *width = b->width;
  *height = b->height;
  return true;
}

// An unknown bitmap leaves no trace in the log. An unknown context is still logged, with a null
// window, which covers paint and memory contexts.
void BlitBitmap(HDC dc, HBITMAP bitmap, int x, int y, HPALETTE palette) {
  if (!S().bitmaps.count(reinterpret_cast<Bitmap*>(bitmap))) return;
  ++S().log.bitmaps;
  S().log.lastBitmapX = x;
  S().log.lastBitmapY = y;
  DC* d = DcOf(dc);
  S().log.allBitmaps.push_back({bitmap, x, y, d != nullptr ? d->window : nullptr});
  // Drawing with a palette counts as realizing it, in the same counter that SelectRealizePalette
  // raises.
  if (palette != nullptr) ++S().log.paletteRealized;
}

void UseColorOnColorStretch(HDC) { S().log.colorOnColor = true; }

HPALETTE CreatePaletteFrom(const PaletteColor*, int count) {
  Palette* p = new Palette{count};
  S().palettes.insert(p);
  return reinterpret_cast<HPALETTE>(p);
}

void DeletePaletteObject(HPALETTE palette) {
  Palette* p = reinterpret_cast<Palette*>(palette);
  if (S().palettes.erase(p)) delete p;
}

bool IsPaletteDevice(HDC) { return S().paletteDevice; }
void SelectRealizePalette(HDC, HPALETTE) { ++S().log.paletteRealized; }

HDC AcquireDC(HWND window) {
  // Null is accepted as a context without a window; a non-null handle must belong to a registered
  // window.
  if (window != nullptr && WindowOf(window) == nullptr) return nullptr;
  DC* d = new DC{window, nullptr};
  S().dcs.insert(d);
  // Never lowered on release, unlike the size of the set, so a test can tell "none acquired" from
  // "all released".
  ++S().acquired;
  return reinterpret_cast<HDC>(d);
}

// The window argument is ignored since the context knows its own. A second release finds nothing
// and does nothing.
void ReleaseDCOf(HWND, HDC dc) {
  DC* d = DcOf(dc);
  if (d == nullptr) return;
  S().dcs.erase(d);
  delete d;
}

HWND ActiveWindow() { return S().active; }
void ActivateWindow(HWND window) {
  if (WindowOf(window) != nullptr) S().active = window;
}

void ScreenSize(int32_t* width, int32_t* height) {
  *width = 1280;
  *height = 1024;
}

int EnumFontFaces(HDC, void (*each)(const LOGFONTA&, void*), void* context) {
  int n = 0;
  for (const std::string& face : S().faces) {
    LOGFONTA f = {};
    f.lfHeight = 16;
    f.lfWeight = 400;
    f.lfCharSet = 0;
    // The structure was zeroed and at most size - 1 bytes are copied, so a long face name is cut
    // but still terminated.
    std::strncpy(f.lfFaceName, face.c_str(), sizeof f.lfFaceName - 1);
    // The structure lives only for this call, so the callback must copy what it keeps. It must not
    // change the installed fonts, as that would disturb the running loop.
    each(f, context);
    ++n;
  }
  return n;
}

HFONT CreateFontObject(const LOGFONTA& font) {
  Font* f = new Font{font};
  S().fonts.insert(f);
  return reinterpret_cast<HFONT>(f);
}

// Returns the previous object so the caller can restore it. A new context has none, so its first
// selection returns null.
HGDIOBJ SelectGdiObject(HDC dc, HGDIOBJ object) {
  DC* d = DcOf(dc);
  if (d == nullptr) return nullptr;
  HGDIOBJ before = d->font;
  d->font = object;
  return before;
}

// Only registered fonts are freed; other objects, such as the grey brush, are left alone.
void DeleteGdiObject(HGDIOBJ object) {
  Font* f = static_cast<Font*>(object);
  if (!S().fonts.erase(f)) return;
  // Deselects the font from the live contexts before it is freed, so they fall back to the default
  // height rather than keep a dangling pointer.
  for (DC* d : S().dcs)
    if (d->font == object) d->font = nullptr;
  delete f;
}

void SetTextBackdrop(HDC) {}

// Every character has the same width and the text itself is not looked at: 5 characters in the
// default height 16 measure 45 by 16. The outputs are set only for a live context.
bool MeasureText(HDC dc, const char*, int length, int32_t* width, int32_t* height) {
  if (DcOf(dc) == nullptr) return false;
  int32_t h = HeightOf(dc);
  *width = length * CharWidth(h);
  *height = h;
  return true;
}

// The address of a static byte serves as a non-null handle that is the same on each call and needs
// no freeing.
HBRUSH CreateGreyBrush() {
  static char token;
  return reinterpret_cast<HBRUSH>(&token);
}

int ComboSelection(HWND window, int32_t id) {
  Item* item = ItemOf(window, id);
  if (item == nullptr || item->kind != ItemKind::ComboBox) return -1;
  return item->selection;
}

// -1 means there is no such combo box, which keeps it apart from an empty one, with 0.
int ComboCount(HWND window, int32_t id) {
  Item* item = ItemOf(window, id);
  if (item == nullptr || item->kind != ItemKind::ComboBox) return -1;
  return static_cast<int>(item->entries.size());
}

void ComboSelect(HWND window, int32_t id, int index) {
  Item* item = ItemOf(window, id);
  if (item == nullptr || item->kind != ItemKind::ComboBox) return;
  // An index outside the entries clears the selection: with 3 entries, 2 is selected but 3 gives
  // -1.
  item->selection = index >= 0 && index < static_cast<int>(item->entries.size()) ? index : -1;
}

int ScrollPosition(HWND window, bool horizontal) {
  Window* w = WindowOf(window);
  if (w == nullptr) return 0;
  return horizontal ? w->horizontal.position : w->vertical.position;
}

void SetScrollPosition(HWND window, bool horizontal, int position) {
  Window* w = WindowOf(window);
  if (w == nullptr) return;
  ScrollBar& bar = horizontal ? w->horizontal : w->vertical;
  // Clamps to 0..maximum, so with maximum 10 a position of 15 becomes 10. A new bar has maximum 0,
  // so SetScrollMaximum has to come first or every position ends up as 0.
  bar.position = position < 0 ? 0 : position > bar.maximum ? bar.maximum : position;
  // Counted even when the position did not change.
  ++bar.redraws;
}

int ScrollMaximum(HWND window, bool horizontal) {
  Window* w = WindowOf(window);
  if (w == nullptr) return 0;
  return horizontal ? w->horizontal.maximum : w->vertical.maximum;
}

void SetScrollMaximum(HWND window, bool horizontal, int maximum) {
  Window* w = WindowOf(window);
  if (w == nullptr) return;
  ScrollBar& bar = horizontal ? w->horizontal : w->vertical;
  bar.maximum = maximum < 0 ? 0 : maximum;
  // Keeps the position within the new range: lowering the maximum from 10 to 4 moves position 7 to
  // 4. This does not count as a redraw.
  if (bar.position > bar.maximum) bar.position = bar.maximum;
}

bool KeyIsDown(int virtualKey) { return S().keys.count(virtualKey) != 0; }

bool WindowsVersion(uint32_t* platform, uint32_t* major, uint32_t* minor) {
  *platform = 2;  // behave as a current NT system
  *major = 10;
  *minor = 0;
  return true;
}

uint32_t MaxFileNameLengthOfDriveC() { return 255; }

void ModuleFileName(char* out, size_t capacity) {
  // readlink does not terminate its result, so one byte is held back for the terminator. On
  // failure the name is empty.
  ssize_t n = readlink("/proc/self/exe", out, capacity > 0 ? capacity - 1 : 0);
  out[n > 0 ? n : 0] = '\0';
}

RegistryStore& SystemRegistry() {
  static MemoryRegistry registry;
  return registry;
}

// Follows symbolic links and accepts regular files only; a folder gives false.
bool FileExists(const char* path) {
  struct stat st;
  return ::stat(path, &st) == 0 && S_ISREG(st.st_mode);
}

bool FolderExists(const char* path) {
  struct stat st;
  return ::stat(path, &st) == 0 && S_ISDIR(st.st_mode);
}

intptr_t ShellOpen(HWND, const char* target) {
  // Recorded before the checks, so failed attempts show up in OpenedDocuments too.
  S().opened.push_back(target);
  if (S().shellFails) return 2;
  // Targets starting with "http" skip the file test; anything else must be an existing regular
  // file, so a folder gives 2.
  bool address = std::strncmp(target, "http", 4) == 0;
  if (!address && !FileExists(target)) return 2;
  return 42;
}

bool DesktopFolder(char* out, size_t capacity) {
  std::string folder = S().desktop;
  // With no folder set, the result is "Desktop" under the HOME directory, and the call fails if
  // HOME is unset. The folder's existence is not checked.
  if (folder.empty()) {
    const char* home = std::getenv("HOME");
    if (home == nullptr) return false;
    folder = std::string(home) + "/Desktop";
  }
  // The terminator must fit as well: "/tmp/d" needs a capacity of 7.
  if (folder.size() + 1 > capacity) return false;
  std::memcpy(out, folder.c_str(), folder.size() + 1);
  return true;
}

// Only records the shortcut for Shortcuts() to return; no file is written, so it reports 1 each
// time.
int16_t SaveShortcut(const char* folder, const tagShellLinkInfo* info) {
  S().shortcuts.push_back({ShortcutFileName(folder, info->targetPath), info->targetPath, info->workingDirectory});
  return 1;
}

// Creates just the last path component. The common errors become Windows codes, 183 for an
// existing name (even if it is a file) and 5 for denied access; other errors pass through as errno
// values.
uint32_t MakeFolder(const char* path) {
  if (::mkdir(path, 0755) == 0) return 0;
  if (errno == EEXIST) return 183;
  if (errno == EACCES) return 5;
  return static_cast<uint32_t>(errno);
}

uint32_t CopyOneFile(const char* from, const char* to) {
  std::ifstream in(from, std::ios::binary);
  if (!in) return 2;
  // An existing destination is emptied here, so a copy that fails later does not leave the old
  // contents.
  std::ofstream out(to, std::ios::binary | std::ios::trunc);
  if (!out) return errno == EACCES ? 5 : 3;
  char buffer[65536];
  // The last read usually comes up short and fails, yet its bytes still count, hence the gcount
  // test. A file of 70000 bytes is copied as 65536 and then 4464, and the next read gets 0 and
  // ends the loop.
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
    out.write(buffer, in.gcount());
    if (!out) return 29;  // write fault
  }
  return 0;
}

}  // namespace backend

// Native builds have no libraries: nothing loads.
HINSTANCE PCLoadResourceLibrary(const char*) { return nullptr; }
// Has nothing to release, since PCLoadResourceLibrary returns null for every name.
void PCFreeResourceLibrary(HINSTANCE) {}
