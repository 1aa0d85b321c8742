// Dialog items, control values, menus and the recorded mouse and key state, in
// the Mac manner: items by number, check boxes as switches, menu items by command.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/PCTypes.h"

// A Mac control handle: the control id stored in the pointer value.
typedef char** ControlHandle;
inline ControlHandle CtlHandleOf(int32_t id) { return reinterpret_cast<ControlHandle>(static_cast<intptr_t>(id)); }
inline int32_t CtlIdOf(ControlHandle h) { return static_cast<int32_t>(reinterpret_cast<intptr_t>(h)); }

// Input state written by CheckMouseAndKeyState.
extern unsigned char gShiftKeyDown;
extern unsigned char gControlKeyDown;
extern unsigned char gPressF1, gPressF2, gPressF3, gPressF4, gPressF5, gPressF6, gPressF7, gPressF8,
    gPressF9, gPressF10;
extern unsigned char gIsLMouseDown;
extern unsigned char gIsLMouseUp;
extern unsigned char gIsRMouseDown;
extern unsigned char gIsRMouseUp;
extern unsigned char gIsLastLDblClick;
extern unsigned char gIsLastRDblClick;
extern int32_t gAktMousePos[2];  // h, v

int32_t CheckMouseAndKeyState(HWND window, UINT msg, WPARAM wParam, LPARAM lParam);
unsigned char StillDown();
unsigned char StillUp();
inline unsigned char WaitMouseUp() { return 1; }
void GetMouse(Point* p);

// Control values: ids below 1000 are combo boxes of the current port's window,
// 0x800 + n / 0x400 + n the horizontal / vertical scroll bar of tool window n.
enum class ControlKind : uint8_t { ComboBox, HorzScroll, VertScroll, Other };
ControlKind ClassifyControl(int32_t id, int* window);

int16_t GetControlValue(int32_t id);
void SetControlValue(int32_t id, int16_t value);
int16_t GetControlMaximum(int32_t id);
void SetControlMaximum(int32_t id, int16_t maximum);
inline int16_t GetControlValue(ControlHandle h) { return GetControlValue(CtlIdOf(h)); }
inline void SetControlValue(ControlHandle h, int16_t value) { SetControlValue(CtlIdOf(h), value); }
inline int16_t GetControlMaximum(ControlHandle h) { return GetControlMaximum(CtlIdOf(h)); }
inline void SetControlMaximum(ControlHandle h, int16_t maximum) { SetControlMaximum(CtlIdOf(h), maximum); }

// Dialog items.
void DisableControlMac(HWND window, int16_t id);
void EnableControlMac(HWND window, int16_t id);
inline void SetStatText(HWND window, int16_t id) { DisableControlMac(window, id); }
inline void SetEditText(HWND window, int16_t id) { EnableControlMac(window, id); }
void SetControl(HWND window, int16_t id, unsigned char on);
inline void SetXControl(HWND window, int16_t id, unsigned char on) { SetControl(window, id, on); }
void SetX3DControl(HWND window, uint32_t id, unsigned char on);
void SetSchalter(HWND window, int16_t id, unsigned char on);
inline void SetXSchalter(HWND window, int16_t id, unsigned char on) { SetSchalter(window, id, on); }
void SetX3DSchalter(HWND window, uint32_t id, unsigned char on);
unsigned char Schalter(HWND window, int16_t id);
inline unsigned char XSchalter(HWND window, int16_t id) { return Schalter(window, id); }
unsigned char X3DSchalter(HWND window, uint32_t id);
void Set_TabEle(HWND window, const char* text, int16_t id);
char* Get_TabEle(HWND window, char* text, int16_t id);
void SetX3DControlText(HWND window, uint32_t id, int16_t list, int16_t index);
void HideX3DItem(HWND window, uint32_t id);
void ShowX3DItem(HWND window, uint32_t id);
void GetBoxX3DItem(HWND window, uint32_t id, tagRECT* r);
void GetCtlRect(HWND window, int16_t id, tagRECT& r);
int GetCtlRectWithOffsCalc(HWND window, int16_t id, tagRECT& r);
int GetCtlItemRect(HWND window, int16_t id, tagRECT* r);
void MoveDItem(HWND window, int16_t id, int16_t dx, int16_t dy);
void MoveX3DItem(HWND window, uint32_t id, int16_t dx, int16_t dy);
void MoveToX3DItem(HWND window, uint32_t id, int16_t x, int16_t y);
void UpdateItem(HWND window, int16_t id);
// Repaints a visible item: its rectangle grown by 5 pixels on each side is
// invalidated without erasing and the item is repainted at once.
void DrawXDItem(HWND window, int16_t id);
unsigned char IsX3DEnableControl(HWND window, uint32_t id);
inline unsigned char IsXEnableControlMac(HWND window, int16_t id) { return IsX3DEnableControl(window, static_cast<uint32_t>(id)); }
unsigned char IsOnlyXEnableControlMac(HWND window, int16_t id);
void DeleteAllComboBoxItem(HWND window, int16_t id);
// A dialog's combo box: adds a text at the end; selects the entry at a
// position (none when out of range); the selected position, -1 none.
void ComboAdd(HWND window, int16_t id, const char* text);
void ComboSelect(HWND window, int16_t id, int position);
int ComboSelected(HWND window, int16_t id);
inline char** IsCWControl(HWND, Point, uint32_t*) { return nullptr; }

// Windows and dialogs.
int DisplayDialogBox(HWND owner, const char* templateName, DLGPROC procedure, LPARAM parameter);
void CenterWindow(HWND window);
int32_t GetDlogZusHoriSize(unsigned char withScroll);
int32_t GetDlogZusVertSize(unsigned char withScroll, unsigned char withMenu);
// Where the client area of a dialog window lies within its frame (vertical
// first): the dialog frame across; border, dialog frame and caption buttons down.
Point GetDlogClientOffset();
// The screen position of a window's client area (vertical first); (0, 0) for
// no window.
Point GetWndScreenOrigin(HWND window);
// The system's save dialog owned by `owner`: `filter` holds pairs of
// zero-terminated texts (shown name, pattern) ended by an empty text, the first
// pair chosen; `name` (capacity bytes) holds the proposed file name and receives
// the chosen one. It asks before overwriting and wants an existing folder; a
// name without extension gets `defaultExt`. False when cancelled (always in
// native builds). The owner is redrawn afterwards.
bool PCAskSaveFileName(HWND owner, const char* title, const char* filter, const char* defaultExt, char* name,
                       size_t capacity);

// Menus, by command id.
void InsertMenuItemA(HMENU menu, const unsigned char* text, int16_t after);
inline void InsertMenuItemA(HMENU menu, const char* text, int16_t after) {
  InsertMenuItemA(menu, reinterpret_cast<const unsigned char*>(text), after);
}
void DeleteMenuItem(HMENU menu, int16_t id);
int16_t CountMenuItems(HMENU menu);
void CheckItem(HMENU menu, int16_t id, unsigned char on);
void enable(HMENU menu, int16_t id, int16_t on);

// Mac calls without a role on this platform.
struct EventRecord;
inline unsigned char WaitNextEvent(int16_t, EventRecord*, uint32_t, void*) { return 0; }
inline void SFPPutFile() {}
inline void SFPGetFile() {}
inline void CustomPutFile() {}
inline void CustomGetFile() {}
inline int16_t SndNewChannel(void*, int16_t, int32_t, void*) { return 0; }
inline int16_t SndDisposeChannel(void*, unsigned char) { return 0; }
inline int16_t SndDoImmediate(void*, void*) { return 0; }
inline int16_t SndStopFilePlay(void*, unsigned char) { return 0; }
