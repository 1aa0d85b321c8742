// Recorded input, control values, dialog items and menus (headless backend).
#include <gtest/gtest.h>

#include <cstring>

#include "platform/MACDEFPC.h"
#include "tests/platform/headless_fixture.h"

namespace {

using headless::ItemKind;

class Dialogs : public HeadlessPlatform {};

// Packs a position the way mouse messages carry it: h in the low 16 bits, v in the high 16. The
// uint16_t cast keeps the sign bits of a negative h out of v, so At(-5, 600) gives 0x0258FFFB.
LPARAM At(int h, int v) { return static_cast<LPARAM>((static_cast<uint32_t>(v) << 16) | static_cast<uint16_t>(h)); }

TEST_F(Dialogs, MouseButtonsAndPosition) {
  CheckMouseAndKeyState(nullptr, WM_LBUTTONDOWN, 0, At(30, 40));
  Point p;
  GetMouse(&p);
  EXPECT_EQ(p.h, 30);
  EXPECT_EQ(p.v, 40);
  // StillDown uses up the recorded press: the first call answers true, the second false, although
  // no message came in between.
  EXPECT_TRUE(StillDown());
  EXPECT_FALSE(StillDown());

  CheckMouseAndKeyState(nullptr, WM_LBUTTONDOWN, 0, At(1, 1));
  CheckMouseAndKeyState(nullptr, WM_LBUTTONDBLCLK, 0, At(1, 1));
  EXPECT_EQ(gIsLastLDblClick, 1);
  EXPECT_EQ(gIsLMouseDown, 1);  // the double click keeps the down flag
  // The release clears the double-click flag and also withdraws the press that was not queried
  // yet. That is why StillDown is false below although gIsLMouseDown was 1.
  CheckMouseAndKeyState(nullptr, WM_LBUTTONUP, 0, At(2, 2));
  EXPECT_EQ(gIsLastLDblClick, 0);
  EXPECT_TRUE(StillUp());
  EXPECT_FALSE(StillUp());
  EXPECT_FALSE(StillDown());

  CheckMouseAndKeyState(nullptr, WM_RBUTTONDOWN, 0, At(3, 3));
  EXPECT_EQ(gIsRMouseDown, 1);
  CheckMouseAndKeyState(nullptr, WM_RBUTTONDBLCLK, 0, At(3, 3));
  EXPECT_EQ(gIsLastRDblClick, 1);
  CheckMouseAndKeyState(nullptr, WM_MOUSEMOVE, 0, At(-5, 600));
  GetMouse(&p);
  EXPECT_EQ(p.h, -5);
  EXPECT_EQ(p.v, 600);

  // Leaves an unread up flag for WM_INITDIALOG to meet. That message clears the right button's
  // down and double-click flags and the stored position, but not this flag.
  CheckMouseAndKeyState(nullptr, WM_LBUTTONUP, 0, At(3, 3));
  EXPECT_EQ(CheckMouseAndKeyState(nullptr, WM_INITDIALOG, 0, 0), 1);
  EXPECT_EQ(gIsRMouseDown, 0);
  EXPECT_EQ(gIsLastRDblClick, 0);
  EXPECT_EQ(gIsLMouseUp, 1);  // up flags stay
  GetMouse(&p);
  EXPECT_EQ(p.h, 0);
  EXPECT_EQ(CheckMouseAndKeyState(nullptr, WM_CHAR, 'a', 0), 0);
  EXPECT_TRUE(WaitMouseUp());
}

// Shift and Control are taken from the keyboard state when a key message arrives, for key-up as
// well as key-down. The F key flags come from the key code in the message; VK_F1 + 2 is F3.
TEST_F(Dialogs, KeysAndModifiers) {
  headless::SetKeyDown(VK_SHIFT, true);
  EXPECT_EQ(CheckMouseAndKeyState(nullptr, WM_KEYDOWN, VK_F1 + 2, 0), 0);
  EXPECT_EQ(gShiftKeyDown, 1);
  EXPECT_EQ(gControlKeyDown, 0);
  EXPECT_EQ(gPressF3, 1);
  EXPECT_EQ(gPressF1, 0);
  headless::SetKeyDown(VK_SHIFT, false);
  headless::SetKeyDown(VK_CONTROL, true);
  CheckMouseAndKeyState(nullptr, WM_KEYUP, VK_F1 + 2, 0);
  EXPECT_EQ(gShiftKeyDown, 0);
  EXPECT_EQ(gControlKeyDown, 1);
  EXPECT_EQ(gPressF3, 1);  // only key-down messages change the F keys
  CheckMouseAndKeyState(nullptr, WM_KEYDOWN, 'A', 0);
  EXPECT_EQ(gPressF3, 0);
}

// A combo box is addressed by its id alone and looked up in the current port, so SetPortA has to
// come before the control calls.
TEST_F(Dialogs, ComboBoxValuesOfTheCurrentPort) {
  HWND w = Window();
  headless::Item& combo = headless::AddItem(w, 3, ItemKind::ComboBox, {0, 0, 80, 20});
  combo.entries = {"a", "b", "c", "d", "e"};
  SetPortA(w);
  struct Case {
    int selection;
    // Control values count from 1 and selections from 0, so selection 4 reads as 5. No selection
    // (-1) reads as 1, which a caller can't tell from the first entry being selected.
    int16_t value;
  } cases[] = {{-1, 1}, {0, 1}, {4, 5}, {2, 3}};
  for (const Case& c : cases) {
    headless::ItemOf(w, 3)->selection = c.selection;
    EXPECT_EQ(GetControlValue(3), c.value) << c.selection;
  }
  SetControlValue(CtlHandleOf(3), 2);
  EXPECT_EQ(headless::ItemOf(w, 3)->selection, 1);
  EXPECT_EQ(GetControlMaximum(3), 5);
  // The maximum of a combo box is its number of entries and can't be set: the call beeps and the 5
  // stays.
  SetControlMaximum(3, 9);
  EXPECT_EQ(sink.beeps, 1);
  EXPECT_EQ(GetControlMaximum(3), 5);
  DeleteAllComboBoxItem(w, 3);
  EXPECT_EQ(GetControlMaximum(3), 0);
  EXPECT_EQ(GetControlValue(3), 1);
  EXPECT_EQ(GetControlValue(4), 1);  // no such combo box: the error answer
}

// The ids 0x800 + n and 0x400 + n mean the horizontal and the vertical scroll bar of the window in
// gSkatWnd[n]. The two bars get different numbers so that a mix-up would show.
TEST_F(Dialogs, ScrollBarsOfToolWindows) {
  HWND tool = Window("tool");
  gSkatWnd[3] = tool;
  SetControlMaximum(0x803, 50);
  SetControlMaximum(0x403, 10);
  SetControlValue(0x803, 20);
  SetControlValue(0x403, 7);
  EXPECT_EQ(GetControlValue(0x803), 20);
  EXPECT_EQ(GetControlValue(0x403), 7);
  EXPECT_EQ(GetControlMaximum(0x803), 50);
  EXPECT_EQ(GetControlMaximum(CtlHandleOf(0x403)), 10);
  EXPECT_EQ(headless::WindowOf(tool)->horizontal.redraws, 1);
  EXPECT_TRUE(sink.boxes.empty());
}

TEST_F(Dialogs, OtherIdsAreProgrammingErrors) {
  EXPECT_EQ(GetControlValue(1500), -1);
  EXPECT_EQ(GetControlMaximum(0x900), -1);  // beyond the 18 tool windows
  ASSERT_EQ(sink.boxes.size(), 2u);
  EXPECT_EQ(sink.boxes[0].text, "wrong ctl: 1500");
  EXPECT_EQ(sink.boxes[1].text, "wrong max ctl: 2304");
  SetControlValue(1500, 3);
  SetControlMaximum(1500, 3);
  EXPECT_EQ(sink.beeps, 1);
}

TEST_F(Dialogs, ItemStates) {
  HWND w = Window();
  headless::AddItem(w, 10, ItemKind::CheckBox, {0, 0, 10, 10});
  headless::AddItem(w, 11, ItemKind::RadioButton, {0, 20, 10, 30});
  headless::AddItem(w, 12, ItemKind::Static, {0, 40, 100, 60}, "alt");

  DisableControlMac(w, 10);
  EXPECT_FALSE(IsOnlyXEnableControlMac(w, 10));
  SetEditText(w, 10);
  EXPECT_TRUE(IsXEnableControlMac(w, 10));
  SetStatText(w, 10);
  EXPECT_FALSE(headless::ItemOf(w, 10)->enabled);
  SetX3DControl(w, 10, 1);
  // Hiding leaves the item enabled. IsOnlyXEnableControlMac ignores visibility, while
  // IsX3DEnableControl wants the item both enabled and visible.
  HideX3DItem(w, 10);
  EXPECT_FALSE(IsX3DEnableControl(w, 10));
  EXPECT_TRUE(IsOnlyXEnableControlMac(w, 10));
  ShowX3DItem(w, 10);
  EXPECT_TRUE(IsX3DEnableControl(w, 10));

  SetSchalter(w, 10, 1);
  SetX3DSchalter(w, 11, 1);
  EXPECT_TRUE(Schalter(w, 10));
  EXPECT_TRUE(XSchalter(w, 11));
  SetXSchalter(w, 10, 0);
  EXPECT_FALSE(X3DSchalter(w, 10));

  char text[256];
  EXPECT_STREQ(Get_TabEle(w, text, 12), "alt");
  // Get_TabEle cuts long text to 255 characters and a terminator, so the 300 set here come back as
  // 255. The reader's buffer needs 256 bytes.
  Set_TabEle(w, std::string(300, 'x').c_str(), 12);
  Get_TabEle(w, text, 12);
  EXPECT_EQ(std::strlen(text), 255u);
  SetX3DControlText(w, 12, 192, 4);
  EXPECT_STREQ(Get_TabEle(w, text, 12), "Programierungsfehler: ^1");
}

// GetCtlRect answers in screen coordinates, GetCtlItemRect in those of the client area. With the
// client area at (14, 43), left 100 reads as 114 and top 50 as 93.
TEST_F(Dialogs, ItemRectanglesAndMoves) {
  HWND w = Window();  // frame (10, 20); client at (14, 43)
  headless::AddItem(w, 20, ItemKind::Button, {100, 50, 180, 70});
  tagRECT r;
  GetCtlRect(w, 20, r);
  EXPECT_EQ(r.left, 114);
  EXPECT_EQ(r.top, 93);
  // GetCtlRectWithOffsCalc takes these offsets off the screen rectangle: 114 - 14 = 100. They are
  // globals and would stay in force, hence the reset below.
  gOffsetCtlOwnView[0] = 14;
  gOffsetCtlOwnView[1] = 43;
  EXPECT_EQ(GetCtlRectWithOffsCalc(w, 20, r), 1);
  EXPECT_EQ(r.left, 100);
  EXPECT_EQ(r.bottom, 70);
  gOffsetCtlOwnView[0] = gOffsetCtlOwnView[1] = 0;
  EXPECT_EQ(GetCtlItemRect(w, 20, &r), 1);
  EXPECT_EQ(r.left, 100);
  EXPECT_EQ(r.top, 50);

  MoveDItem(w, 20, 5, -10);
  GetCtlItemRect(w, 20, &r);
  EXPECT_EQ(r.left, 105);
  EXPECT_EQ(r.top, 40);
  EXPECT_EQ(r.right, 185);  // size kept
  MoveX3DItem(w, 20, -5, 10);
  MoveToX3DItem(w, 20, 0, 0);
  GetCtlItemRect(w, 20, &r);
  EXPECT_EQ(r.left, 0);
  EXPECT_EQ(r.bottom, 20);
  EXPECT_EQ(sink.beeps, 0);
  MoveToX3DItem(w, 99, 0, 0);
  MoveX3DItem(w, 99, 1, 1);
  GetCtlRect(w, 99, r);
  EXPECT_EQ(sink.beeps, 3);
}

TEST_F(Dialogs, DrawXDItemRepaintsVisibleItemsWithAMargin) {
  HWND w = Window();
  headless::AddItem(w, 30, ItemKind::OwnerDraw, {10, 20, 50, 40});
  DrawXDItem(w, 30);
  headless::Window* win = headless::WindowOf(w);
  ASSERT_EQ(win->invalid.size(), 1u);
  EXPECT_FALSE(win->invalid[0].erase);
  EXPECT_EQ(win->invalid[0].rect.left, 5);
  EXPECT_EQ(win->invalid[0].rect.bottom, 45);
  EXPECT_EQ(headless::ItemOf(w, 30)->repaints, 1);
  HideX3DItem(w, 30);
  DrawXDItem(w, 30);
  EXPECT_EQ(win->invalid.size(), 1u);
  UpdateItem(w, 30);
  EXPECT_EQ(headless::ItemOf(w, 30)->invalidations, 1);
}

TEST_F(Dialogs, Menus) {
  HMENU m = headless::NewMenu();
  headless::AppendMenuEntry(m, 99, "Neu");
  headless::AppendMenuEntry(m, 101, "Sichern");
  headless::AppendMenuEntry(m, 102, "Ende");
  enable(m, 99, 0);  // ids below 100 are left alone
  enable(m, 101, 0);
  CheckItem(m, 102, 1);
  // Refers to the menu's live list, so later changes show through it. Inserting and deleting
  // shifts the entries, so an index may mean another item afterwards.
  std::vector<headless::MenuEntry>& e = *headless::MenuOf(m);
  EXPECT_TRUE(e[0].enabled);
  EXPECT_FALSE(e[1].enabled);
  EXPECT_TRUE(e[2].checked);
  enable(m, 101, 1);
  CheckItem(m, 102, 0);
  EXPECT_TRUE(e[1].enabled);
  EXPECT_FALSE(e[2].checked);

  // The new item gets the id after the given one, 101 + 1 = 102. Two items then share 102, and the
  // new one comes first, at index 2.
  InsertMenuItemA(m, "Laden", 101);  // in front of the item with id 102
  ASSERT_EQ(CountMenuItems(m), 4);
  EXPECT_EQ(e[2].text, "Laden");
  EXPECT_EQ(e[2].id, 102);
  DeleteMenuItem(m, 99);
  EXPECT_EQ(CountMenuItems(m), 3);
  EXPECT_EQ(e[0].id, 101);
}

INT_PTR TestDialogProc(HWND dialog, UINT msg, WPARAM, LPARAM parameter) {
  if (msg == WM_INITDIALOG) Set_TabEle(dialog, "init", 5);
  (void)parameter;
  return 1;
}

// The registered builder creates the items, the procedure handles WM_INITDIALOG, and then the
// driver acts in place of the user. The 77 it passes to EndDialog becomes the result of
// DisplayDialogBox.
TEST_F(Dialogs, ModalDialogFromATemplate) {
  HWND owner = Window("owner");
  headless::RegisterDialogTemplate(1005, [](HWND d) { headless::AddItem(d, 5, ItemKind::Static, {0, 0, 10, 10}); });
  std::string seen;
  headless::SetDialogDriver([&](HWND d) {
    char text[256];
    seen = Get_TabEle(d, text, 5);
    headless::EndDialog(d, 77);
  });
  EXPECT_EQ(DisplayDialogBox(owner, reinterpret_cast<const char*>(1005), TestDialogProc, 0), 77);
  EXPECT_EQ(seen, "init");
  EXPECT_EQ(DisplayDialogBox(nullptr, reinterpret_cast<const char*>(1005), TestDialogProc, 0), -1);
  EXPECT_EQ(DisplayDialogBox(owner, reinterpret_cast<const char*>(1005), nullptr, 0), -1);
}

TEST_F(Dialogs, WindowsAndSizes) {
  HWND w = Window();
  InitMacBasis(w);
  SetWTitle(w, "Skat");
  char title[256];
  GetWTitle(w, title);
  EXPECT_STREQ(title, "Skat");
  SizeWindow(w, 200, 100, 0);
  tagRECT r;
  GetWndPortRect(w, r);
  // SizeWindow sets the outer size. The frame takes 4 at the left, right and bottom and 23 at the
  // top, which leaves a port of 192 x 73.
  EXPECT_EQ(r.right, 200 - 8);
  EXPECT_EQ(r.bottom, 100 - 27);
  CenterWindow(w);
  EXPECT_EQ(headless::WindowOf(w)->frame.left, 640 - 100);
  EXPECT_EQ(headless::WindowOf(w)->frame.top, 512 - 50);
  SelectWindow(w);
  EXPECT_EQ(FrontWindow(), w);
  HideWindow(w);
  EXPECT_FALSE(headless::WindowOf(w)->visible);
  EXPECT_GT(GetDlogZusHoriSize(1), GetDlogZusHoriSize(0));
  EXPECT_GT(GetDlogZusVertSize(0, 1), GetDlogZusVertSize(0, 0));
  EXPECT_EQ(IsCWControl(w, Point{0, 0}, nullptr), nullptr);
}

}  // namespace
