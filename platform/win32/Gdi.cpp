// The Windows backend's drawing, window, dialog-item and menu calls.
#include <windows.h>
#include <commdlg.h>

#include <cstring>

#include "platform/Backend.h"
#include "platform/DialogItems.h"
#include "platform/DrawPort.h"
#include "platform/MACDEFPC.h"
#include "platform/ShellGlobals.h"

namespace {

// Carries the program's drawing, window, dialog-item and menu calls over to GDI and USER. Drawing
// goes to the shared gCurrentDC and invalidation to gCurrentWnd; both do nothing while these are
// null, so a port must be current first. gCurrentX and gCurrentY hold the pen position: moves and
// lines set it, and most text calls advance it, using the font height taken here as a positive
// number whatever its sign in lfHeight. Dialog-item calls look the item up by window and id and
// convert between screen and client coordinates where they move it. Modal dialogs pass through a
// placing procedure that centers them.
int32_t CurrentFontHeight() {
  if (gFontsPtr == nullptr) return 0;
  int32_t h = gFontsPtr->current.lfHeight;
  return h < 0 ? -h : h;
}

// Stock brushes belong to the system, so none is deleted after use. The right and bottom edges of
// the rectangle are not painted.
void Fill(const tagRECT* r, int stock) {
  if (gCurrentDC == nullptr || r == nullptr) return;
  ::FillRect(gCurrentDC, r, static_cast<HBRUSH>(GetStockObject(stock)));
}

}  // namespace

// ---------------------------------------------------------------------------
// Ports and shapes

void InvalWndRect(HWND, const tagRECT* r) {
  // The window argument is ignored in favour of gCurrentWnd. A null rectangle marks the whole
  // client area, and TRUE has the background erased before the next paint.
  if (gCurrentWnd != nullptr) InvalidateRect(gCurrentWnd, r, TRUE);
}

void ValidWndRect(HWND, const tagRECT* r) {
  // While gIsUpdateWnd is set the update region is left as it is.
  if (gIsUpdateWnd || gCurrentWnd == nullptr) return;
  ValidateRect(gCurrentWnd, r);
}

void ClipRect(const tagRECT* r) {
  if (gCurrentDC == nullptr || r == nullptr) return;
  HRGN region = CreateRectRgn(r->left, r->top, r->right, r->bottom);
  SelectClipRgn(gCurrentDC, region);
  // SelectClipRgn works with a copy of the region, so this one can be deleted at once.
  DeleteObject(region);
}

void MoveTo(int16_t h, int16_t v) {
  // The position is remembered even without a device context, because the text calls read it from
  // these globals and not from the context.
  gCurrentX = h;
  gCurrentY = v;
  if (gCurrentDC != nullptr) MoveToEx(gCurrentDC, h, v, nullptr);
}

void LineTo(int16_t h, int16_t v) {
  // GDI draws from the context's own position and leaves out the end point itself, then moves its
  // position there, which keeps it in step with the globals.
  if (gCurrentDC != nullptr) ::LineTo(gCurrentDC, h, v);
  gCurrentX = h;
  gCurrentY = v;
}

void LineToWithForeColor(int16_t h, int16_t v) {
  gCurrentX = h;
  gCurrentY = v;
  if (gCurrentDC == nullptr) return;
  // The line starts where the last MoveTo or LineTo left the context. The pen is made for this one
  // line from the current size and color.
  HPEN pen = CreatePen(PS_INSIDEFRAME, gPenSize, gAktPCColor);
  HGDIOBJ oldPen = SelectObject(gCurrentDC, pen);
  int oldRop = SetROP2(gCurrentDC, R2_COPYPEN);
  ::LineTo(gCurrentDC, h, v);
  // The old mode and pen go back before the new pen is deleted, since GDI does not properly delete
  // an object that is still selected.
  SetROP2(gCurrentDC, oldRop);
  SelectObject(gCurrentDC, oldPen);
  DeleteObject(pen);
}

void PaintRectBlack(const tagRECT* r) { Fill(r, BLACK_BRUSH); }
void EraseRect(const tagRECT* r) { Fill(r, WHITE_BRUSH); }

void EraseRectWithGrau(const tagRECT* r) {
  if (gCurrentDC != nullptr && r != nullptr && gMyBrauBrush != nullptr) ::FillRect(gCurrentDC, r, gMyBrauBrush);
}

void FrameRect(const tagRECT* r) {
  if (gCurrentDC == nullptr || r == nullptr) return;
  if (gPenSize <= 1) {
    ::FrameRect(gCurrentDC, r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    return;
  }
  // A wider pen inverts what lies under its band inside the rectangle (the
  // selected card's frame): seen on any picture, and gone when drawn again.
  // The four strips do not overlap, so no corner is inverted twice.
  const LONG w = gPenSize, h = gPenSize;
  // Opposite strips would meet or overlap in so small a rectangle: with a pen of 3 and a width of
  // 6, the two sides fill it completely. Inverting it whole keeps the effect reversible.
  if (r->right - r->left <= 2 * w || r->bottom - r->top <= 2 * h) {
    ::InvertRect(gCurrentDC, r);
    return;
  }
  // For a rectangle from (0, 0) to (100, 50) and a pen of 3, the top strip covers rows 0 to 3, the
  // bottom one 47 to 50, and the sides run only from 3 to 47.
  const RECT strips[4] = {{r->left, r->top, r->right, r->top + h},
                          {r->left, r->bottom - h, r->right, r->bottom},
                          {r->left, r->top + h, r->left + w, r->bottom - h},
                          {r->right - w, r->top + h, r->right, r->bottom - h}};
  for (const RECT& s : strips) ::InvertRect(gCurrentDC, &s);
}

void InitCursor() { SetCursor(LoadCursor(nullptr, IDC_ARROW)); }

// ---------------------------------------------------------------------------
// Text

void DRAWString(const unsigned char* text, unsigned char counted) {
  // The font is selected before anything is measured or drawn, as both the extent and
  // CurrentFontHeight depend on it.
  SetPCFont(gCurrentDC);
  if (text == nullptr || gCurrentDC == nullptr) return;
  const char* s = reinterpret_cast<const char*>(counted ? text + 1 : text);
  // A counted string holds its length in the first byte, so it has at most 255 characters and
  // needs no terminator. Otherwise the text must end in a zero.
  int n = counted ? text[0] : static_cast<int>(std::strlen(s));
  // With default alignment TextOutA expects the top of the text, so the font height is taken off
  // the pen's y: a y of 100 and a height of 12 give 91.
  TextOutA(gCurrentDC, gCurrentX, gCurrentY - CurrentFontHeight() + 3, s, n);
  SIZE size;
  // Moving x by the measured width lets the next text call continue right behind this one.
  if (GetTextExtentPoint32A(gCurrentDC, s, n, &size)) gCurrentX = static_cast<int16_t>(gCurrentX + size.cx);
}

void DrawChar(int16_t c) {
  SetPCFont(gCurrentDC);
  if (gCurrentDC == nullptr) return;
  // There is no terminator here, so the length 1 is passed to each call.
  char s[1] = {static_cast<char>(c)};
  SIZE size;
  if (!GetTextExtentPoint32A(gCurrentDC, s, 1, &size)) return;
  int32_t top = gCurrentY - CurrentFontHeight() + 3;
  RECT cell = {gCurrentX, top, gCurrentX + size.cx, top + size.cy};
  // DT_NOPREFIX draws an ampersand as such instead of underlining the character after it.
  DrawTextA(gCurrentDC, s, 1, &cell, DT_SINGLELINE | DT_BOTTOM | DT_NOPREFIX);
  gCurrentX = static_cast<int16_t>(gCurrentX + size.cx);
}

void DrawStringInRect(const char* text, const tagRECT* r) {
  SetPCFont(gCurrentDC);
  if (text == nullptr || r == nullptr || gCurrentDC == nullptr) return;
  RECT box = *r;
  DrawTextA(gCurrentDC, text, -1, &box, DT_SINGLELINE | DT_BOTTOM | DT_NOPREFIX);
  // The position advances by the width of the rectangle, not of the text: a box from 10 to 60
  // moves x by 50 however short the text is.
  gCurrentX = static_cast<int16_t>(gCurrentX + (r->right - r->left));
}

void DrawStringInBox(const char* text, const tagRECT* r) {
  SetPCFont(gCurrentDC);
  if (text == nullptr || r == nullptr || gCurrentDC == nullptr) return;
  RECT box = *r;
  // Breaks the text into lines at word boundaries, and unlike DrawStringInRect leaves the pen
  // position alone.
  DrawTextA(gCurrentDC, text, -1, &box, DT_WORDBREAK | DT_NOPREFIX);
}

// ---------------------------------------------------------------------------
// Windows

void HideWindow(HWND window) { ShowWindow(window, SW_HIDE); }
// Only windows of the calling thread are considered; the result is null when none of them is
// active.
HWND FrontWindow() { return GetActiveWindow(); }
void SelectWindow(HWND window) { BringWindowToTop(window); }

void GetWTitle(HWND window, unsigned char* title) {
  // Ends the title first so that a failed query leaves an empty string. The caller's buffer must
  // hold 256 bytes.
  title[0] = '\0';
  GetWindowTextA(window, reinterpret_cast<char*>(title), 256);
}

void SetWTitle(HWND window, const unsigned char* title) { SetWindowTextA(window, reinterpret_cast<const char*>(title)); }

void SizeWindow(HWND window, int16_t width, int16_t height, unsigned char) {
  // The zeros for the position are ignored because of SWP_NOMOVE, but the window is also brought
  // to the top. Width and height are those of the whole window, frame included.
  SetWindowPos(window, HWND_TOP, 0, 0, width, height, SWP_NOMOVE);
}

void GetWndPortRect(HWND window, tagRECT& r) {
  if (!GetClientRect(window, &r)) SysBeep(1);
}

tagRECT* TakeMaxClip(HWND window, tagRECT* r) {
  GetClientRect(window, r);
  return r;
}

// ---------------------------------------------------------------------------
// Dialog items

namespace {

// Returns null for a missing window as well as a missing item, so callers have a single case to
// test.
HWND ItemOf(HWND window, int32_t id) { return window != nullptr ? GetDlgItem(window, id) : nullptr; }

void Enable(HWND window, int32_t id, bool on) {
  if (HWND item = ItemOf(window, id)) EnableWindow(item, on ? TRUE : FALSE);
}

// Places the item at (x, y) of the window's client area, keeping its size.
bool PlaceItem(HWND item, int32_t x, int32_t y) {
  RECT r;
  if (item == nullptr || !GetWindowRect(item, &r)) return false;
  // The size comes from screen coordinates, which is fine because only differences are used. For a
  // child window, x and y count from the parent's client area.
  return MoveWindow(item, x, y, r.right - r.left, r.bottom - r.top, TRUE) != 0;
}

// The item's top-left corner in the client coordinates of its parent.
bool ItemOrigin(HWND window, HWND item, POINT* p) {
  RECT r;
  if (item == nullptr || !GetWindowRect(item, &r)) return false;
  p->x = r.left;
  p->y = r.top;
  // GetWindowRect answers in screen coordinates, while PlaceItem needs client ones.
  return ScreenToClient(window, p) != 0;
}

}  // namespace

void DisableControlMac(HWND window, int16_t id) { Enable(window, id, false); }
void EnableControlMac(HWND window, int16_t id) { Enable(window, id, true); }
void SetControl(HWND window, int16_t id, unsigned char on) { Enable(window, id, on != 0); }
void SetX3DControl(HWND window, uint32_t id, unsigned char on) { Enable(window, static_cast<int32_t>(id), on != 0); }

void SetSchalter(HWND window, int16_t id, unsigned char on) {
  CheckDlgButton(window, id, on ? BST_CHECKED : BST_UNCHECKED);
}
void SetX3DSchalter(HWND window, uint32_t id, unsigned char on) {
  CheckDlgButton(window, static_cast<int>(id), on ? BST_CHECKED : BST_UNCHECKED);
}
// A three-state button in its undetermined state also counts as on.
unsigned char Schalter(HWND window, int16_t id) { return IsDlgButtonChecked(window, id) != BST_UNCHECKED; }
unsigned char X3DSchalter(HWND window, uint32_t id) {
  return IsDlgButtonChecked(window, static_cast<int>(id)) != BST_UNCHECKED;
}

void Set_TabEle(HWND window, const char* text, int16_t id) { SetDlgItemTextA(window, id, text); }

char* Get_TabEle(HWND window, char* text, int16_t id) {
  // The text is empty if the item cannot be read. The buffer must hold 256 bytes, as that size is
  // passed on.
  text[0] = '\0';
  GetDlgItemTextA(window, id, text, 256);
  return text;
}

void SetX3DControlText(HWND window, uint32_t id, int16_t list, int16_t index) {
  char text[kIndStringSize];
  GetIndString(text, list, index);
  SetDlgItemTextA(window, static_cast<int>(id), text);
}

void HideX3DItem(HWND window, uint32_t id) {
  if (HWND item = ItemOf(window, static_cast<int32_t>(id))) ShowWindow(item, SW_HIDE);
}

void ShowX3DItem(HWND window, uint32_t id) {
  if (HWND item = ItemOf(window, static_cast<int32_t>(id))) ShowWindow(item, SW_SHOW);
}

// The rectangle is in screen coordinates and stays untouched when the item does not exist.
void GetBoxX3DItem(HWND window, uint32_t id, tagRECT* r) {
  if (HWND item = ItemOf(window, static_cast<int32_t>(id))) GetWindowRect(item, r);
}

void GetCtlRect(HWND window, int16_t id, tagRECT& r) {
  HWND item = ItemOf(window, id);
  if (item == nullptr || !GetWindowRect(item, &r)) SysBeep(1);
}

int GetCtlRectWithOffsCalc(HWND window, int16_t id, tagRECT& r) {
  GetCtlRect(window, id, r);
  // Shifts the screen rectangle by the shared view offset, index 0 horizontally and 1 vertically:
  // a left edge of 300 with an offset of 100 becomes 200.
  OffsetRect(&r, -gOffsetCtlOwnView[0], -gOffsetCtlOwnView[1]);
  return 1;
}

int GetCtlItemRect(HWND window, int16_t id, tagRECT* r) {
  RECT outer;
  HWND item = ItemOf(window, id);
  if (item == nullptr || !GetWindowRect(item, r) || !GetWindowRect(window, &outer)) return 1;
  // Estimates the client origin from the outer window corner plus the system's frame and caption
  // sizes. With the window at 200, a frame of 4 and an item at 250, the left edge becomes 46.
  int dx = outer.left + GetSystemMetrics(SM_CXSIZEFRAME);
  int dy = outer.top + GetSystemMetrics(SM_CYSIZEFRAME) + GetSystemMetrics(SM_CYCAPTION);
  OffsetRect(r, -dx, -dy);
  return 1;
}

void MoveDItem(HWND window, int16_t id, int16_t dx, int16_t dy) {
  HWND item = ItemOf(window, id);
  POINT p;
  // The step is relative, so the present origin is fetched first. A missing item is passed over
  // silently, whereas MoveX3DItem beeps.
  if (ItemOrigin(window, item, &p)) PlaceItem(item, p.x + dx, p.y + dy);
}

void MoveX3DItem(HWND window, uint32_t id, int16_t dx, int16_t dy) {
  HWND item = ItemOf(window, static_cast<int32_t>(id));
  POINT p;
  if (!ItemOrigin(window, item, &p) || !PlaceItem(item, p.x + dx, p.y + dy)) SysBeep(1);
}

void MoveToX3DItem(HWND window, uint32_t id, int16_t x, int16_t y) {
  if (!PlaceItem(ItemOf(window, static_cast<int32_t>(id)), x, y)) SysBeep(1);
}

void UpdateItem(HWND window, int16_t id) {
  if (HWND item = ItemOf(window, id)) InvalidateRect(item, nullptr, FALSE);
}

void DrawXDItem(HWND window, int16_t id) {
  HWND item = ItemOf(window, id);
  if (item == nullptr || !IsWindowVisible(item)) return;
  RECT r;
  POINT p;
  if (GetWindowRect(item, &r) && ItemOrigin(window, item, &p)) {
    // The parent is also marked for repainting 5 pixels around the item: one at (20, 30) of 80 by
    // 25 gives (15, 25) to (105, 60).
    RECT grown = {p.x - 5, p.y - 5, p.x + (r.right - r.left) + 5, p.y + (r.bottom - r.top) + 5};
    InvalidateRect(window, &grown, FALSE);
  }
  InvalidateRect(item, nullptr, FALSE);
  // Repaints the item immediately; the parent's area waits for its own next paint message.
  UpdateWindow(item);
}

unsigned char IsX3DEnableControl(HWND window, uint32_t id) {
  HWND item = ItemOf(window, static_cast<int32_t>(id));
  // A visible item inside a hidden parent does not count, because IsWindowVisible looks at the
  // parents too. IsOnlyXEnableControlMac leaves visibility out.
  return item != nullptr && IsWindowVisible(item) && IsWindowEnabled(item);
}

unsigned char IsOnlyXEnableControlMac(HWND window, int16_t id) {
  HWND item = ItemOf(window, id);
  return item != nullptr && IsWindowEnabled(item);
}

void DeleteAllComboBoxItem(HWND window, int16_t id) { SendDlgItemMessageA(window, id, CB_RESETCONTENT, 0, 0); }

void ComboAdd(HWND window, int16_t id, const char* text) {
  SendDlgItemMessageA(window, id, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
}

void ComboSelect(HWND window, int16_t id, int position) {
  // A position of -1 clears the selection.
  SendDlgItemMessageA(window, id, CB_SETCURSEL, static_cast<WPARAM>(position), 0);
}

int ComboSelected(HWND window, int16_t id) {
  LRESULT r = SendDlgItemMessageA(window, id, CB_GETCURSEL, 0, 0);
  return r == CB_ERR ? -1 : static_cast<int>(r);
}

// ---------------------------------------------------------------------------
// Windows and dialogs

namespace {
// The procedure of the modal dialog being created: the placing procedure
// below stands in for it until its WM_INITDIALOG has been handled.
DLGPROC gPlacedProcedure = nullptr;

INT_PTR CALLBACK PlacingProcedure(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
  DLGPROC real = gPlacedProcedure;
  if (real == nullptr) return FALSE;
  // Some messages reach a dialog before WM_INITDIALOG; they are handed on unchanged.
  if (msg != WM_INITDIALOG) return real(dialog, msg, wParam, lParam);
  // The shared pointer is cleared and the real procedure installed before it runs, so its
  // WM_INITDIALOG code can itself open a dialog through DisplayDialogBox.
  gPlacedProcedure = nullptr;
  SetWindowLongPtrA(dialog, DWLP_DLGPROC, reinterpret_cast<LONG_PTR>(real));
  INT_PTR answer = real(dialog, msg, wParam, lParam);
  // Centering comes last because the real procedure may have resized the dialog, or destroyed it.
  if (IsWindow(dialog)) CenterWindow(dialog);
  return answer;
}
}  // namespace

int DisplayDialogBox(HWND owner, const char* templateName, DLGPROC procedure, LPARAM parameter) {
  HINSTANCE module =
      owner != nullptr ? reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(owner, GWLP_HINSTANCE)) : nullptr;
  // The template is loaded from the owner's module, so an owner is required. The -1 matches what
  // DialogBoxParamA returns when it fails.
  if (module == nullptr || procedure == nullptr) return -1;
  // Every dialog opens over the program's window, whole on the screen.
  gPlacedProcedure = procedure;
  INT_PTR code = DialogBoxParamA(module, templateName, owner, PlacingProcedure, parameter);
  // If the dialog could not be created, WM_INITDIALOG never cleared the pointer, so it is done
  // here.
  gPlacedProcedure = nullptr;
  return static_cast<int>(code);
}

void CenterWindow(HWND window) {
  RECT r;
  if (!GetWindowRect(window, &r)) return;
  int w = r.right - r.left, h = r.bottom - r.top;
  // Over the program's main window, kept inside the screen's work area.
  RECT area{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  // The full screen set above remains in force if the work area cannot be read.
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
  RECT over = area;
  // A minimized window reports a position off the screen, so a hidden or minimized main window is
  // not used and the work area is centered on instead.
  if (ghWndMain != nullptr && ghWndMain != window && IsWindowVisible(ghWndMain) && !IsIconic(ghWndMain))
    GetWindowRect(ghWndMain, &over);
  // With the main window from 100 to 900 and a width of 300, x is 500 - 150 = 350.
  int x = (over.left + over.right) / 2 - w / 2;
  int y = (over.top + over.bottom) / 2 - h / 2;
  if (x + w > area.right) x = area.right - w;
  if (y + h > area.bottom) y = area.bottom - h;
  // Left and top are checked last, so a window larger than the work area keeps its upper left
  // corner in view and runs out at the right and bottom.
  if (x < area.left) x = area.left;
  if (y < area.top) y = area.top;
  if (x == r.left && y == r.top) return;
  SetWindowPos(window, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

int32_t GetDlogZusHoriSize(unsigned char withScroll) {
  return 2 * GetSystemMetrics(SM_CXDLGFRAME) + (withScroll ? 2 * GetSystemMetrics(SM_CXVSCROLL) : 0);
}

int32_t GetDlogZusVertSize(unsigned char withScroll, unsigned char withMenu) {
  return 2 * GetSystemMetrics(SM_CYDLGFRAME) + GetSystemMetrics(SM_CYCAPTION) +
         (withMenu ? GetSystemMetrics(SM_CYMENU) : 0) + (withScroll ? GetSystemMetrics(SM_CYHSCROLL) : 0);
}

Point GetDlogClientOffset() {
  return Point{GetSystemMetrics(SM_CYBORDER) + GetSystemMetrics(SM_CYDLGFRAME) + GetSystemMetrics(SM_CYSIZE),
               GetSystemMetrics(SM_CXDLGFRAME)};
}

Point GetWndScreenOrigin(HWND window) {
  POINT o{0, 0};
  if (window == nullptr || !ClientToScreen(window, &o)) return Point{0, 0};
  // Point takes the vertical value first, the reverse of POINT.
  return Point{o.y, o.x};
}

bool PCAskSaveFileName(HWND owner, const char* title, const char* filter, const char* defaultExt, char* name,
                       size_t capacity) {
  if (name == nullptr || capacity == 0) return false;
  OPENFILENAMEA ofn;
  std::memset(&ofn, 0, sizeof ofn);
  ofn.lStructSize = sizeof ofn;
  ofn.hwndOwner = owner;
  ofn.lpstrFilter = filter;
  ofn.nFilterIndex = 1;
  // The buffer works both ways: it must hold a terminated string, possibly empty, as the suggested
  // name, and receives the chosen path.
  ofn.lpstrFile = name;
  ofn.nMaxFile = static_cast<DWORD>(capacity);
  ofn.lpstrTitle = title;
  ofn.lpstrDefExt = defaultExt;
  ofn.Flags = OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY;
  bool ok = GetSaveFileNameA(&ofn) != 0;
  if (owner != nullptr) {
    // The owner is repainted at once where the dialog covered it, also after a cancel.
    InvalidateRect(owner, nullptr, TRUE);
    UpdateWindow(owner);
  }
  // False covers both a cancel and an error.
  return ok;
}

// ---------------------------------------------------------------------------
// Menus

void InsertMenuItemA(HMENU menu, const unsigned char* text, int16_t after) {
  UINT id = static_cast<UINT>(after + 1);
  InsertMenuA(menu, id, MF_BYCOMMAND | MF_STRING, id, reinterpret_cast<const char*>(text));
}

void DeleteMenuItem(HMENU menu, int16_t id) { DeleteMenu(menu, static_cast<UINT>(id), MF_BYCOMMAND); }
int16_t CountMenuItems(HMENU menu) { return static_cast<int16_t>(GetMenuItemCount(menu)); }

void CheckItem(HMENU menu, int16_t id, unsigned char on) {
  CheckMenuItem(menu, static_cast<UINT>(id), MF_BYCOMMAND | (on ? MF_CHECKED : MF_UNCHECKED));
}

void enable(HMENU menu, int16_t id, int16_t on) {
  // Ids below 100 are passed over: 99 stays as it is, while 100 is switched.
  if (id < 100) return;
  EnableMenuItem(menu, static_cast<UINT>(id), MF_BYCOMMAND | (on ? MF_ENABLED : MF_GRAYED));
}
