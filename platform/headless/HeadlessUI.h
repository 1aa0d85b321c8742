// The headless backend's window, dialog, menu and resource model. There are no
// resource templates natively: a test (or a native driver) builds its windows
// with their items here, fills the resource modules, then drives the platform
// calls and reads back what they did. Drawing calls draw nothing; they are counted.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/PCTypes.h"

namespace headless {

enum class ItemKind { Button, CheckBox, RadioButton, ComboBox, Static, Edit, OwnerDraw, ScrollBar };

struct Item {
  int32_t id = 0;
  ItemKind kind = ItemKind::Button;
  bool enabled = true;
  bool visible = true;
  int checked = 0;
  std::string text;
  std::vector<std::string> entries;  // combo boxes
  int selection = -1;                // combo boxes: -1 none
  tagRECT rect{};                    // client coordinates of the owning window
  int repaints = 0;                  // immediate repaints (DrawXDItem)
  int invalidations = 0;             // UpdateItem
};

struct ScrollBar {
  int position = 0;
  int maximum = 0;
  int redraws = 0;
};

struct Invalidation {
  bool all;
  tagRECT rect;
  bool erase;
};

typedef INT_PTR (*Procedure)(HWND, UINT, WPARAM, LPARAM);

struct Window {
  HWND handle = nullptr;
  std::string title;
  tagRECT frame{};   // screen rectangle of the window
  tagRECT client{};  // screen rectangle of the client area
  bool visible = true;
  HINSTANCE module = nullptr;
  std::vector<Item> items;
  ScrollBar horizontal, vertical;
  std::vector<Invalidation> invalid;
  std::vector<Invalidation> validated;
  Procedure procedure = nullptr;
  int endCode = 0;
  bool ended = false;
};

// Windows. The client area starts `caption` pixels below and `border` pixels
// right of the frame's top-left corner.
HWND NewWindow(const char* title, tagRECT frame, int border = 4, int caption = 23);
Item& AddItem(HWND window, int32_t id, ItemKind kind, tagRECT rect, const char* text = "");
Window* WindowOf(HWND window);
Item* ItemOf(HWND window, int32_t id);
void DestroyWindow(HWND window);
// Removes every window, menu, module, dialog template and counter.
void Reset();

// Modal dialogs: DisplayDialogBox builds the window with the template's builder,
// sends WM_INITDIALOG to the procedure, then runs the installed driver (which
// plays the user) until EndDialog was called; the window is then destroyed.
void RegisterDialogTemplate(const char* name, std::function<void(HWND)> build);
void RegisterDialogTemplate(int id, std::function<void(HWND)> build);
void SetDialogDriver(std::function<void(HWND)> driver);
void EndDialog(HWND dialog, int code);
// What DisplayDialogBox uses: builds the items of template `key` ("#id" for a
// number) into the dialog (false: no such template); runs the driver.
bool BuildDialog(const std::string& key, HWND dialog);
void DriveDialog(HWND dialog);
// Calls the window's procedure (0 when it has none).
INT_PTR Send(HWND window, UINT msg, WPARAM wParam, LPARAM lParam);

// Menus.
struct MenuEntry {
  int32_t id;
  std::string text;
  bool checked;
  bool enabled;
};
HMENU NewMenu();
std::vector<MenuEntry>* MenuOf(HMENU menu);
void AppendMenuEntry(HMENU menu, int32_t id, const char* text);

// Resources: modules with bitmaps and data blocks. The null module is the program.
HINSTANCE NewModule();
enum class Resource { Bitmap, RcData };
void AddResource(HINSTANCE module, Resource kind, int32_t id, std::vector<unsigned char> bytes);
void AddString(HINSTANCE module, uint16_t id, const char* text);

// Device contexts handed out and not yet released, and the bitmaps alive.
int LiveDCCount();
// Device contexts handed out so far, released or not.
int AcquiredDCCount();
bool IsLiveDC(HDC dc);
int LiveBitmapCount();
int LiveFontCount();
// Whether a palette device is simulated (default: no).
void SetPaletteDevice(bool on);
// The installed font families (default: "Arial", "Courier New", "Liberation Sans").
void SetInstalledFonts(std::vector<std::string> faces);
// Keys held down (for Shift, Ctrl and F1..F10).
void SetKeyDown(int virtualKey, bool down);
void SetActiveWindow(HWND window);

// What the drawing calls did.
struct DrawnText {
  std::string text;
  int32_t x = 0;
  int32_t y = 0;
};
struct DrawnBitmap {
  HBITMAP bitmap = nullptr;
  int32_t x = 0;
  int32_t y = 0;
  HWND window = nullptr;  // the window of the context drawn into (null: a paint or memory context)
};
struct DrawLog {
  int lines = 0;
  int fills = 0;
  int frames = 0;
  int wideFrames = 0;  // frames drawn with a pen wider than 1 (the selection)
  tagRECT lastWideFrame{};
  int texts = 0;
  int bitmaps = 0;
  std::string lastText;
  std::vector<DrawnText> allTexts;  // every text drawn, in order
  std::vector<DrawnBitmap> allBitmaps;  // every bitmap drawn, in order
  int32_t lastTextX = 0;
  int32_t lastTextY = 0;
  int32_t lastBitmapX = 0;
  int32_t lastBitmapY = 0;
  tagRECT clip{};
  bool colorOnColor = false;
  int paletteRealized = 0;
};
DrawLog& Drawing();
// The width one character measures in a font of the given height.
int32_t CharWidth(int32_t fontHeight);

// System services.
void SetRegistryValue(const char* key, const char* name, const char* value);  // null value: remove
bool RegistryValue(const char* key, const char* name, std::string* value);
void SetDesktopFolder(const char* path);
struct Shortcut {
  std::string file;
  std::string target;
  std::string workingDirectory;
};
std::vector<Shortcut>& Shortcuts();
std::vector<std::string>& OpenedDocuments();
// The shell result for opening a missing file (2) or anything else (42).
void SetShellOpenFails(bool fails);

}  // namespace headless
