// The headless backend's drawing, window, dialog-item and menu calls. Drawing
// only moves the pen and counts; items and menus keep their state.
#include <cstring>

#include "platform/Backend.h"
#include "platform/DialogItems.h"
#include "platform/DrawPort.h"
#include "platform/MACDEFPC.h"
#include "platform/ShellGlobals.h"
#include "platform/headless/HeadlessUI.h"

using namespace headless;

namespace {

// Keeps windows, dialog items and menus as records in memory, so the program can run without a
// display. WindowOf, ItemOf and MenuOf turn handles and ids into these records, and where one is
// not found most calls do nothing. Drawing calls add to the log returned by Drawing and move the
// pen in gCurrentX and gCurrentY. Item rectangles are relative to the window's client area and
// window rectangles to the screen, so conversions add or subtract an origin. A modal dialog lives
// entirely inside DisplayDialogBox, from building its items to returning its end code.
constexpr int kSizeFrame = 4;
// Fixed sizes in pixels in place of the system's metrics, so the size and offset calls below give
// the same answer on every machine.
constexpr int kCaption = 19;
constexpr int kDlgFrame = 3;
constexpr int kBorder = 1;
constexpr int kCaptionButton = 18;
constexpr int kMenuBar = 19;
constexpr int kScrollBar = 17;

int32_t CurrentFontHeight() {
  if (gFontsPtr == nullptr) return 16;
  int32_t h = gFontsPtr->current.lfHeight;
  // A LOGFONT height is negative when it means the character height; only the amount matters here,
  // so -16 and 16 both give 16.
  return h < 0 ? -h : h;
}

void CountText(const char* text, int length, int32_t x, int32_t y) {
  DrawLog& log = Drawing();
  ++log.texts;
  // The length decides, not a terminator: DrawChar passes a single byte without one.
  log.lastText.assign(text, static_cast<size_t>(length));
  log.lastTextX = x;
  log.lastTextY = y;
  log.allTexts.push_back({log.lastText, x, y});
}

tagRECT ScreenRectOf(Window* w, const Item& item) {
  // With the client area at 100 and an item at 20, the item's left edge is at 120 on the screen.
  return {w->client.left + item.rect.left, w->client.top + item.rect.top, w->client.left + item.rect.right,
          w->client.top + item.rect.bottom};
}

}  // namespace

// ---------------------------------------------------------------------------
// Ports and shapes

void InvalWndRect(HWND, const tagRECT* r) {
  // The window argument is ignored; the request goes to the window in gCurrentWnd. A null
  // rectangle is recorded as a flag with an empty rectangle beside it.
  Window* w = WindowOf(gCurrentWnd);
  if (w == nullptr) return;
  w->invalid.push_back({r == nullptr, r != nullptr ? *r : tagRECT{}, true});
}

void ValidWndRect(HWND, const tagRECT* r) {
  // Nothing is recorded while gIsUpdateWnd is set.
  if (gIsUpdateWnd) return;
  Window* w = WindowOf(gCurrentWnd);
  if (w == nullptr) return;
  w->validated.push_back({r == nullptr, r != nullptr ? *r : tagRECT{}, false});
}

void ClipRect(const tagRECT* r) {
  if (gCurrentDC != nullptr && r != nullptr) Drawing().clip = *r;
}

void MoveTo(int16_t h, int16_t v) {
  gCurrentX = h;
  gCurrentY = v;
}

void LineTo(int16_t h, int16_t v) {
  // Without a device context the line is not counted, but the pen still moves, so what follows
  // starts at the right place.
  if (gCurrentDC != nullptr) ++Drawing().lines;
  gCurrentX = h;
  gCurrentY = v;
}

void LineToWithForeColor(int16_t h, int16_t v) {
  gCurrentX = h;
  gCurrentY = v;
  if (gCurrentDC != nullptr) ++Drawing().lines;
}

void PaintRectBlack(const tagRECT*) {
  if (gCurrentDC != nullptr) ++Drawing().fills;
}
void EraseRect(const tagRECT*) {
  if (gCurrentDC != nullptr) ++Drawing().fills;
}
void EraseRectWithGrau(const tagRECT*) {
  if (gCurrentDC != nullptr) ++Drawing().fills;
}
void FrameRect(const tagRECT* r) {
  if (gCurrentDC == nullptr) return;
  ++Drawing().frames;
  // A frame drawn with a pen wider than 1 counts in both frames and wideFrames, and the last such
  // rectangle is kept.
  if (gPenSize > 1 && r != nullptr) {
    ++Drawing().wideFrames;
    Drawing().lastWideFrame = *r;
  }
}
void InitCursor() {}

// ---------------------------------------------------------------------------
// Text

void DRAWString(const unsigned char* text, unsigned char counted) {
  SetPCFont(gCurrentDC);
  if (text == nullptr) return;
  const char* s = reinterpret_cast<const char*>(counted ? text + 1 : text);
  // A counted string holds its length in the first byte and its characters after it, so it reaches
  // 255 at most; otherwise the text must end with a zero byte.
  int n = counted ? text[0] : static_cast<int>(std::strlen(s));
  // The pen stands near the baseline, while the log takes the top edge: at pen height 100 with a
  // font height of 16 the text is logged at 87.
  int32_t y = gCurrentY - CurrentFontHeight() + 3;
  CountText(s, n, gCurrentX, y);
  int32_t w = 0, h = 0;
  // The text is already logged here; if measuring fails, only the pen stays where it was.
  if (backend::MeasureText(gCurrentDC, s, n, &w, &h)) gCurrentX = static_cast<int16_t>(gCurrentX + w);
}

void DrawChar(int16_t c) {
  SetPCFont(gCurrentDC);
  char s[1] = {static_cast<char>(c)};
  int32_t w = 0, h = 0;
  // Unlike DRAWString, a character that cannot be measured is not logged either.
  if (!backend::MeasureText(gCurrentDC, s, 1, &w, &h)) return;
  CountText(s, 1, gCurrentX, gCurrentY - CurrentFontHeight() + 3);
  gCurrentX = static_cast<int16_t>(gCurrentX + w);
}

void DrawStringInRect(const char* text, const tagRECT* r) {
  SetPCFont(gCurrentDC);
  if (text == nullptr || r == nullptr) return;
  CountText(text, static_cast<int>(std::strlen(text)), r->left, r->top);
  // The pen advances by the width of the rectangle, not of the text: a rectangle from 10 to 110
  // moves it by 100. DrawStringInBox leaves the pen alone.
  gCurrentX = static_cast<int16_t>(gCurrentX + (r->right - r->left));
}

void DrawStringInBox(const char* text, const tagRECT* r) {
  SetPCFont(gCurrentDC);
  if (text == nullptr || r == nullptr) return;
  CountText(text, static_cast<int>(std::strlen(text)), r->left, r->top);
}

// ---------------------------------------------------------------------------
// Windows

void HideWindow(HWND window) {
  if (Window* w = WindowOf(window)) w->visible = false;
}

HWND FrontWindow() { return backend::ActiveWindow(); }

void SelectWindow(HWND window) { backend::ActivateWindow(window); }

void GetWTitle(HWND window, unsigned char* title) {
  Window* w = WindowOf(window);
  // Cut to 255 characters, so with the terminator a buffer of 256 bytes is enough. An unknown
  // window gives an empty title.
  std::string t = w != nullptr ? w->title.substr(0, 255) : std::string();
  std::memcpy(title, t.c_str(), t.size() + 1);
}

void SetWTitle(HWND window, const unsigned char* title) {
  if (Window* w = WindowOf(window)) w->title = reinterpret_cast<const char*>(title);
}

void SizeWindow(HWND window, int16_t width, int16_t height, unsigned char) {
  Window* w = WindowOf(window);
  if (w == nullptr) return;
  // The wanted size is that of the outer frame. Its change is applied to the client area as well,
  // which keeps the borders: going from 400 to 450 moves both right edges by 50, and the top left
  // corner stays.
  int32_t dw = width - (w->frame.right - w->frame.left), dh = height - (w->frame.bottom - w->frame.top);
  w->frame.right += dw;
  w->frame.bottom += dh;
  w->client.right += dw;
  w->client.bottom += dh;
}

void GetWndPortRect(HWND window, tagRECT& r) {
  Window* w = WindowOf(window);
  if (w == nullptr) {
    SysBeep(1);
    return;
  }
  // Local coordinates: the origin is 0, 0 and only the size comes from the client area. For an
  // unknown window r keeps its old content.
  r = {0, 0, w->client.right - w->client.left, w->client.bottom - w->client.top};
}

tagRECT* TakeMaxClip(HWND window, tagRECT* r) {
  if (Window* w = WindowOf(window)) *r = {0, 0, w->client.right - w->client.left, w->client.bottom - w->client.top};
  return r;
}

// ---------------------------------------------------------------------------
// Dialog items

namespace {

void SetEnabled(HWND window, int32_t id, bool on) {
  if (Item* item = ItemOf(window, id)) item->enabled = on;
}

void SetChecked(HWND window, int32_t id, bool on) {
  if (Item* item = ItemOf(window, id)) item->checked = on ? 1 : 0;
}

unsigned char IsChecked(HWND window, int32_t id) {
  Item* item = ItemOf(window, id);
  return item != nullptr && item->checked != 0;
}

// Leaves *r untouched when it returns false; GetCtlRect and GetCtlItemRect rely on the result to
// notice a missing window or item.
bool ItemScreenRect(HWND window, int32_t id, tagRECT* r) {
  Window* w = WindowOf(window);
  Item* item = ItemOf(window, id);
  if (w == nullptr || item == nullptr) return false;
  *r = ScreenRectOf(w, *item);
  return true;
}

// Places the item at (x, y) of the window's client area, keeping its size.
bool PlaceItem(HWND window, int32_t id, int32_t x, int32_t y) {
  Item* item = ItemOf(window, id);
  if (item == nullptr) return false;
  // The size must be taken before the rectangle is overwritten. An item from 10 to 60 placed at x
  // = 15 ends at 65.
  int32_t w = item->rect.right - item->rect.left, h = item->rect.bottom - item->rect.top;
  item->rect = {x, y, x + w, y + h};
  return true;
}

}  // namespace

void DisableControlMac(HWND window, int16_t id) { SetEnabled(window, id, false); }
void EnableControlMac(HWND window, int16_t id) { SetEnabled(window, id, true); }
void SetControl(HWND window, int16_t id, unsigned char on) { SetEnabled(window, id, on != 0); }
void SetX3DControl(HWND window, uint32_t id, unsigned char on) { SetEnabled(window, static_cast<int32_t>(id), on != 0); }
void SetSchalter(HWND window, int16_t id, unsigned char on) { SetChecked(window, id, on != 0); }
void SetX3DSchalter(HWND window, uint32_t id, unsigned char on) { SetChecked(window, static_cast<int32_t>(id), on != 0); }
unsigned char Schalter(HWND window, int16_t id) { return IsChecked(window, id); }
unsigned char X3DSchalter(HWND window, uint32_t id) { return IsChecked(window, static_cast<int32_t>(id)); }

void Set_TabEle(HWND window, const char* text, int16_t id) {
  // A null text empties the item.
  if (Item* item = ItemOf(window, id)) item->text = text != nullptr ? text : "";
}

char* Get_TabEle(HWND window, char* text, int16_t id) {
  Item* item = ItemOf(window, id);
  // The caller's buffer needs 256 bytes: up to 255 characters and the terminator. A missing item
  // gives an empty string.
  std::string t = item != nullptr ? item->text.substr(0, 255) : std::string();
  std::memcpy(text, t.c_str(), t.size() + 1);
  return text;
}

void SetX3DControlText(HWND window, uint32_t id, int16_t list, int16_t index) {
  char text[kIndStringSize];
  GetIndString(text, list, index);
  if (Item* item = ItemOf(window, static_cast<int32_t>(id))) item->text = text;
}

void HideX3DItem(HWND window, uint32_t id) {
  if (Item* item = ItemOf(window, static_cast<int32_t>(id))) item->visible = false;
}

void ShowX3DItem(HWND window, uint32_t id) {
  if (Item* item = ItemOf(window, static_cast<int32_t>(id))) item->visible = true;
}

// Gives screen coordinates; a missing item leaves *r as it was, without the beep of GetCtlRect.
void GetBoxX3DItem(HWND window, uint32_t id, tagRECT* r) { ItemScreenRect(window, static_cast<int32_t>(id), r); }

void GetCtlRect(HWND window, int16_t id, tagRECT& r) {
  if (!ItemScreenRect(window, id, &r)) SysBeep(1);
}

int GetCtlRectWithOffsCalc(HWND window, int16_t id, tagRECT& r) {
  GetCtlRect(window, id, r);
  // Element 0 of the offset is horizontal and element 1 vertical. They turn the screen rectangle
  // into one relative to that origin.
  r.left -= gOffsetCtlOwnView[0];
  r.right -= gOffsetCtlOwnView[0];
  r.top -= gOffsetCtlOwnView[1];
  r.bottom -= gOffsetCtlOwnView[1];
  return 1;
}

int GetCtlItemRect(HWND window, int16_t id, tagRECT* r) {
  Window* w = WindowOf(window);
  if (w == nullptr || !ItemScreenRect(window, id, r)) return 1;
  // Measures from inside the frame and caption, using the fixed sizes and not the client
  // rectangle: a frame at 100, 100 gives dx = 104 and dy = 100 + 4 + 19 = 123.
  int32_t dx = w->frame.left + kSizeFrame, dy = w->frame.top + kSizeFrame + kCaption;
  r->left -= dx;
  r->right -= dx;
  r->top -= dy;
  r->bottom -= dy;
  return 1;
}

void MoveDItem(HWND window, int16_t id, int16_t dx, int16_t dy) {
  // dx and dy are added to the present position. A missing item is passed over silently, while
  // MoveX3DItem beeps.
  if (Item* item = ItemOf(window, id)) PlaceItem(window, id, item->rect.left + dx, item->rect.top + dy);
}

void MoveX3DItem(HWND window, uint32_t id, int16_t dx, int16_t dy) {
  Item* item = ItemOf(window, static_cast<int32_t>(id));
  if (item == nullptr) {
    SysBeep(1);
    return;
  }
  PlaceItem(window, static_cast<int32_t>(id), item->rect.left + dx, item->rect.top + dy);
}

void MoveToX3DItem(HWND window, uint32_t id, int16_t x, int16_t y) {
  // Here x and y are the new position in the client area, not a distance.
  if (!PlaceItem(window, static_cast<int32_t>(id), x, y)) SysBeep(1);
}

void UpdateItem(HWND window, int16_t id) {
  // Only counts the request; the window's list of invalid areas is left to DrawXDItem.
  if (Item* item = ItemOf(window, id)) ++item->invalidations;
}

void DrawXDItem(HWND window, int16_t id) {
  Window* w = WindowOf(window);
  Item* item = ItemOf(window, id);
  if (w == nullptr || item == nullptr || !item->visible || !w->visible) return;
  // The area reaches 5 pixels beyond the item on each side, so one from 20 to 80 invalidates 15 to
  // 85. A hidden item or window adds nothing and is not counted as a repaint.
  tagRECT r = {item->rect.left - 5, item->rect.top - 5, item->rect.right + 5, item->rect.bottom + 5};
  w->invalid.push_back({false, r, false});
  ++item->repaints;
}

unsigned char IsX3DEnableControl(HWND window, uint32_t id) {
  Item* item = ItemOf(window, static_cast<int32_t>(id));
  // A hidden item counts as not enabled here; IsOnlyXEnableControlMac looks at the enabled state
  // alone.
  return item != nullptr && item->visible && item->enabled;
}

unsigned char IsOnlyXEnableControlMac(HWND window, int16_t id) {
  Item* item = ItemOf(window, id);
  return item != nullptr && item->enabled;
}

void DeleteAllComboBoxItem(HWND window, int16_t id) {
  Item* item = ItemOf(window, id);
  if (item == nullptr || item->kind != ItemKind::ComboBox) return;
  item->entries.clear();
  // The old index would point into a list that is now empty; -1 stands for no selection.
  item->selection = -1;
}

void ComboAdd(HWND window, int16_t id, const char* text) {
  if (Item* item = ItemOf(window, id)) item->entries.push_back(text);
}

void ComboSelect(HWND window, int16_t id, int position) {
  // A position outside the list clears the selection: with three entries 0 to 2 are accepted, and
  // 3 or -1 gives -1.
  if (Item* item = ItemOf(window, id))
    item->selection = position >= 0 && position < static_cast<int>(item->entries.size()) ? position : -1;
}

int ComboSelected(HWND window, int16_t id) {
  Item* item = ItemOf(window, id);
  return item != nullptr ? item->selection : -1;
}

// ---------------------------------------------------------------------------
// Windows and dialogs

int DisplayDialogBox(HWND owner, const char* templateName, DLGPROC procedure, LPARAM parameter) {
  Window* o = WindowOf(owner);
  // The owner must be a known window with a module; otherwise no dialog is made and the result is
  // -1, as it is when building fails.
  if (o == nullptr || o->module == nullptr || procedure == nullptr) return -1;
  uintptr_t v = reinterpret_cast<uintptr_t>(templateName);
  // A Windows resource name may be a number carried in the pointer, always below 0x10000, and must
  // not be read as text: 105 becomes the key "#105".
  std::string key = v < 0x10000 ? "#" + std::to_string(v) : std::string(templateName);
  HWND dialog = NewWindow(key.c_str(), {100, 100, 500, 400});
  Window* d = WindowOf(dialog);
  d->procedure = procedure;
  if (!BuildDialog(key, dialog)) {
    DestroyWindow(dialog);
    return -1;
  }
  procedure(dialog, WM_INITDIALOG, 0, parameter);
  // The procedure may already have ended the dialog while handling WM_INITDIALOG; then there is
  // nothing left to drive.
  if (!d->ended) DriveDialog(dialog);
  // Read before DestroyWindow, since d belongs to the window. A dialog that DriveDialog leaves
  // without an end counts as cancelled.
  int code = d->ended ? d->endCode : IDCANCEL;
  DestroyWindow(dialog);
  return code;
}

void CenterWindow(HWND window) {
  Window* w = WindowOf(window);
  if (w == nullptr) return;
  int32_t width = w->frame.right - w->frame.left, height = w->frame.bottom - w->frame.top;
  // Half the screen less half the window: with a screen 1024 wide and a window of 400, x is 512 -
  // 200 = 312.
  int32_t x = (qd.screenBits.bounds.right - qd.screenBits.bounds.left) / 2 - width / 2;
  int32_t y = (qd.screenBits.bounds.bottom - qd.screenBits.bounds.top) / 2 - height / 2;
  int32_t dx = x - w->frame.left, dy = y - w->frame.top;
  w->frame = {x, y, x + width, y + height};
  // The client area moves by the same distance as the frame, so the borders between them stay the
  // same.
  w->client = {w->client.left + dx, w->client.top + dy, w->client.right + dx, w->client.bottom + dy};
}

int32_t GetDlogZusHoriSize(unsigned char withScroll) {
  // 6 without scroll bars and 6 + 34 = 40 with them.
  return 2 * kDlgFrame + (withScroll ? 2 * kScrollBar : 0);
}

int32_t GetDlogZusVertSize(unsigned char withScroll, unsigned char withMenu) {
  // 6 + 19 = 25 for the bare dialog, 44 with a menu, and 61 with a menu and scroll bar.
  return 2 * kDlgFrame + kCaption + (withMenu ? kMenuBar : 0) + (withScroll ? kScrollBar : 0);
}

// Point takes the vertical part first, so this is 1 + 3 + 18 = 22 down and 3 across.
Point GetDlogClientOffset() { return Point{kBorder + kDlgFrame + kCaptionButton, kDlgFrame}; }

Point GetWndScreenOrigin(HWND window) {
  Window* w = WindowOf(window);
  return w != nullptr ? Point{w->client.top, w->client.left} : Point{0, 0};
}

// No save dialog here: every save is cancelled.
bool PCAskSaveFileName(HWND, const char*, const char*, const char*, char* name, size_t capacity) {
  // Leaves the caller an empty name instead of whatever the buffer held.
  if (name != nullptr && capacity > 0) name[0] = '\0';
  return false;
}

// ---------------------------------------------------------------------------
// Menus

namespace {

// Returns the first entry with this id. The pointer goes into the menu's vector, so it must not be
// kept across an insertion or deletion.
MenuEntry* EntryOf(HMENU menu, int32_t id) {
  auto* m = MenuOf(menu);
  if (m == nullptr) return nullptr;
  for (MenuEntry& e : *m)
    if (e.id == id) return &e;
  return nullptr;
}

}  // namespace

void InsertMenuItemA(HMENU menu, const unsigned char* text, int16_t after) {
  auto* m = MenuOf(menu);
  if (m == nullptr) return;
  // The new entry goes in front of the one with id after + 1 and takes that same id: after = 101
  // looks for 102. Later lookups of 102 then meet the new entry first. If no entry has the id,
  // nothing is inserted.
  int32_t id = after + 1;
  for (size_t i = 0; i < m->size(); ++i)
    if ((*m)[i].id == id) {
      m->insert(m->begin() + static_cast<long>(i), MenuEntry{id, reinterpret_cast<const char*>(text), false, true});
      return;
    }
}

void DeleteMenuItem(HMENU menu, int16_t id) {
  auto* m = MenuOf(menu);
  if (m == nullptr) return;
  for (size_t i = 0; i < m->size(); ++i)
    if ((*m)[i].id == id) {
      // Only the first match is removed, and the remaining entries keep their ids.
      m->erase(m->begin() + static_cast<long>(i));
      return;
    }
}

int16_t CountMenuItems(HMENU menu) {
  auto* m = MenuOf(menu);
  // An unknown menu gives -1, which tells it apart from an empty one with 0.
  return static_cast<int16_t>(m != nullptr ? m->size() : -1);
}

void CheckItem(HMENU menu, int16_t id, unsigned char on) {
  if (MenuEntry* e = EntryOf(menu, id)) e->checked = on != 0;
}

void enable(HMENU menu, int16_t id, int16_t on) {
  // Ids below 100 are ignored, so such entries keep their enabled state; CheckItem has no such
  // limit.
  if (id < 100) return;
  if (MenuEntry* e = EntryOf(menu, id)) e->enabled = on != 0;
}
