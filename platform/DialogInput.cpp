// The recorded mouse and key state and the control values of combo boxes and
// tool-window scroll bars.
#include <cstdint>

#include "platform/Backend.h"
#include "platform/DialogItems.h"
#include "platform/DrawPort.h"
#include "platform/MACDEFPC.h"
#include "platform/ShellGlobals.h"

// Keeps the latest mouse and key state in globals and gives dialogs one numeric interface to combo
// boxes and tool-window scroll bars. CheckMouseAndKeyState writes the state from window messages;
// StillDown, StillUp and GetMouse read it later, and the first two also clear what they read. The
// control calls pass their id through ClassifyControl, which decides between a combo box in
// gCurrentWnd and a scroll bar of a window in gSkatWnd.
unsigned char gShiftKeyDown = 0;
unsigned char gControlKeyDown = 0;
unsigned char gPressF1 = 0, gPressF2 = 0, gPressF3 = 0, gPressF4 = 0, gPressF5 = 0, gPressF6 = 0,
              gPressF7 = 0, gPressF8 = 0, gPressF9 = 0, gPressF10 = 0;
unsigned char gIsLMouseDown = 0;
unsigned char gIsLMouseUp = 0;
unsigned char gIsRMouseDown = 0;
unsigned char gIsRMouseUp = 0;
unsigned char gIsLastLDblClick = 0;
unsigned char gIsLastRDblClick = 0;
int32_t gAktMousePos[2] = {0, 0};

namespace {

// The order must follow the virtual key codes, since entry k is matched with VK_F1 + k.
unsigned char* const kFunctionKeys[10] = {&gPressF1, &gPressF2, &gPressF3, &gPressF4, &gPressF5,
                                          &gPressF6, &gPressF7, &gPressF8, &gPressF9, &gPressF10};

// The low word is x and the high word y, both signed, because client coordinates can be negative:
// 0x0032FFFB gives x = -5 and y = 50.
void RecordPosition(LPARAM lParam) {
  uint32_t v = static_cast<uint32_t>(lParam);
  gAktMousePos[0] = static_cast<int16_t>(v & 0xFFFF);
  gAktMousePos[1] = static_cast<int16_t>((v >> 16) & 0xFFFF);
}

}  // namespace

int32_t CheckMouseAndKeyState(HWND, UINT msg, WPARAM wParam, LPARAM lParam) {
  // Shift and Control are polled on every message, before the switch, so they are also current for
  // messages that are otherwise ignored.
  gShiftKeyDown = backend::KeyIsDown(VK_SHIFT) ? 1 : 0;
  gControlKeyDown = backend::KeyIsDown(VK_CONTROL) ? 1 : 0;
  switch (msg) {
    case WM_KEYDOWN:
      // Each keydown refreshes all ten flags: a key counts as pressed if it caused this message or
      // is held now, otherwise its flag is cleared.
      for (int k = 0; k < 10; ++k)
        *kFunctionKeys[k] = (static_cast<int>(wParam) == VK_F1 + k || backend::KeyIsDown(VK_F1 + k)) ? 1 : 0;
      return 0;
    case WM_INITDIALOG:
      gIsLMouseDown = 0;
      gIsRMouseDown = 0;
      gIsLastLDblClick = 0;
      gIsLastRDblClick = 0;
      gAktMousePos[0] = 0;
      gAktMousePos[1] = 0;
      return 1;
    case WM_MOUSEMOVE:
      RecordPosition(lParam);
      return 1;
    // The position is not recorded here, since Windows sends this message with screen coordinates,
    // not client ones.
    case WM_NCMOUSEMOVE:
      return 1;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_RBUTTONDBLCLK:
      // Any button message ends an earlier double click, so the flag lasts only until the next
      // one, usually the release of that same double click.
      gIsLastLDblClick = 0;
      gIsLastRDblClick = 0;
      RecordPosition(lParam);
      switch (msg) {
        case WM_LBUTTONDOWN: gIsLMouseDown = 1; gIsLMouseUp = 0; break;
        case WM_LBUTTONUP: gIsLMouseDown = 0; gIsLMouseUp = 1; break;
        // A double click leaves gIsLMouseDown unchanged, so StillDown does not report the second
        // press.
        case WM_LBUTTONDBLCLK: gIsLastLDblClick = 1; break;
        case WM_RBUTTONDOWN: gIsRMouseDown = 1; gIsRMouseUp = 0; break;
        case WM_RBUTTONUP: gIsRMouseDown = 0; gIsRMouseUp = 1; break;
        case WM_RBUTTONDBLCLK: gIsLastRDblClick = 1; break;
      }
      return 1;
    default:
      return 0;
  }
}

// Reading consumes the press: a second call returns 0 until another WM_LBUTTONDOWN arrives.
unsigned char StillDown() {
  unsigned char was = gIsLMouseDown;
  gIsLMouseDown = 0;
  return was;
}

unsigned char StillUp() {
  unsigned char was = gIsLMouseUp;
  gIsLMouseUp = 0;
  return was;
}

void GetMouse(Point* p) {
  p->h = gAktMousePos[0];
  p->v = gAktMousePos[1];
}

// Ids 0 to 999 are combo boxes. Above that, bit 0x800 marks a horizontal and 0x400 a vertical
// scroll bar, and the rest is the window index: 0x803 is the horizontal bar of window 3. Negative
// ids can carry these bits too, hence the n < 0 test. The window index stays -1 for everything but
// a valid scroll bar.
ControlKind ClassifyControl(int32_t id, int* window) {
  *window = -1;
  if (id >= 0 && id < 1000) return ControlKind::ComboBox;
  int n = -1;
  ControlKind kind = ControlKind::Other;
  if (id & 0x800) {
    n = id - 0x800;
    kind = ControlKind::HorzScroll;
  } else if (id & 0x400) {
    n = id - 0x400;
    kind = ControlKind::VertScroll;
  }
  // Only the shell's tool windows have such scroll bars.
  if (kind == ControlKind::Other || n < 0 || n >= kSkatWndCount) return ControlKind::Other;
  *window = n;
  return kind;
}

int16_t GetControlValue(int32_t id) {
  int n;
  switch (ClassifyControl(id, &n)) {
    case ControlKind::ComboBox: {
      int sel = backend::ComboSelection(gCurrentWnd, id);
      // Combo values count from 1, so index 0 becomes 1. No selection and an error also give 1 and
      // cannot be told apart from the first entry.
      return static_cast<int16_t>(sel < 0 ? 1 : sel + 1);
    }
    case ControlKind::HorzScroll:
      return static_cast<int16_t>(backend::ScrollPosition(gSkatWnd[n], true));
    case ControlKind::VertScroll:
      return static_cast<int16_t>(backend::ScrollPosition(gSkatWnd[n], false));
    case ControlKind::Other:
      break;
  }
  TestStr("wrong ctl:", id);
  return -1;
}

void SetControlValue(int32_t id, int16_t value) {
  int n;
  switch (ClassifyControl(id, &n)) {
    case ControlKind::ComboBox:
      // Reverses the 1-based value of GetControlValue; a value of 0 is passed on as index -1.
      backend::ComboSelect(gCurrentWnd, id, value - 1);
      break;
    case ControlKind::HorzScroll:
      backend::SetScrollPosition(gSkatWnd[n], true, value);
      break;
    case ControlKind::VertScroll:
      backend::SetScrollPosition(gSkatWnd[n], false, value);
      break;
    case ControlKind::Other:
      break;
  }
}

int16_t GetControlMaximum(int32_t id) {
  int n;
  switch (ClassifyControl(id, &n)) {
    case ControlKind::ComboBox: {
      int count = backend::ComboCount(gCurrentWnd, id);
      // The entry count is also the highest 1-based value; an error gives 0.
      return static_cast<int16_t>(count < 0 ? 0 : count);
    }
    case ControlKind::HorzScroll:
      return static_cast<int16_t>(backend::ScrollMaximum(gSkatWnd[n], true));
    case ControlKind::VertScroll:
      return static_cast<int16_t>(backend::ScrollMaximum(gSkatWnd[n], false));
    case ControlKind::Other:
      break;
  }
  TestStr("wrong max ctl:", id);
  return -1;
}

void SetControlMaximum(int32_t id, int16_t maximum) {
  int n;
  switch (ClassifyControl(id, &n)) {
    case ControlKind::HorzScroll:
      backend::SetScrollMaximum(gSkatWnd[n], true, maximum);
      return;
    case ControlKind::VertScroll:
      backend::SetScrollMaximum(gSkatWnd[n], false, maximum);
      return;
    // A combo box lands here as well: its maximum follows from its entries and cannot be set, so
    // the call only beeps.
    default:
      SysBeep(1);
      return;
  }
}
