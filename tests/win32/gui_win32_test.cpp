// The drawing port, resources, dialog items and menus on real windows (wine64
// under Xvfb): a dialog from the test program's template, pictures from the
// program and from a resource library. A screenshot of the dialog is saved
// beside the test results.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "platform/MACDEFPC.h"
#include "platform/MessageSink.h"

namespace {

// Counts WM_DRAWITEM messages over the whole suite. Windows can send more of them at any repaint,
// so a test compares against a value it read just before.
int gDrawItemCalls = 0;
HBITMAP gOwnerPicture = nullptr;

// CheckMouseAndKeyState sees each message before the switch, also those answered with FALSE, so
// the input test can feed it through SendMessageA. The WPARAM is not passed on; it gets 0.
INT_PTR CALLBACK TestDialogProc(HWND dialog, UINT msg, WPARAM, LPARAM lParam) {
  CheckMouseAndKeyState(dialog, msg, 0, lParam);
  switch (msg) {
    case WM_INITDIALOG:
      return TRUE;
    case WM_DRAWITEM:
      ++gDrawItemCalls;
      DrawBitmap(dialog, gOwnerPicture, reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
      return TRUE;
    default:
      return FALSE;
  }
}

// Empties the thread's message queue without waiting. Outstanding WM_PAINT messages are handled
// here too, so the windows are painted on return.
void Pump() {
  MSG m;
  while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&m);
    DispatchMessageA(&m);
  }
}

// Gives -1 for a missing picture, so a failed lookup shows up as a wrong width. The right edge
// counts as the width, which holds for frames starting at 0. The picture is released here, so the
// caller must not use the pointer again.
int32_t PictWidth(char* picture) {
  if (picture == nullptr) return -1;
  tagRECT r;
  GetPictFrame(picture, &r);
  ReleaseResource(picture, 2);
  return r.right;
}

// One dialog and one library serve the whole suite, while the sink is new for each test. What a
// test changes in the dialog or in the globals therefore stays for the next one unless it is put
// back.
class Win32Gui : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    ghInst = GetModuleHandleA(nullptr);
    dialog_ = CreateDialogParamA(ghInst, MAKEINTRESOURCEA(500), nullptr, TestDialogProc, 0);
    ASSERT_NE(dialog_, nullptr);
    ShowWindow(dialog_, SW_SHOW);
    UpdateWindow(dialog_);
    ghWndMain = dialog_;
    InitMacBasis(dialog_);
    // A failed load is not noticed here; the tests that need the library check the handle
    // themselves.
    library_ = LoadLibraryA("ktestreslib.dll");
  }
  static void TearDownTestSuite() {
    // The port is freed while its window still exists; DestroyWindow comes afterwards.
    FreeWndPort(dialog_);
    FreeMacBasis();
    FreePalette();
    DestroyWindow(dialog_);
    if (library_ != nullptr) FreeLibrary(library_);
    // These globals may still hold the handle of the library just unloaded, so they are cleared
    // together.
    hCardLibrary = hTownPictLib = gPaarwerkDll = gSoundDll = nullptr;
  }
  // Repaints left over from the previous test are handled now, so they neither paint over the
  // pixels a test reads nor disturb its count of draw calls.
  void SetUp() override { Pump(); }

  static HWND dialog_;
  static HMODULE library_;
  ScopedRecordingSink sink;
};
HWND Win32Gui::dialog_ = nullptr;
HMODULE Win32Gui::library_ = nullptr;

TEST_F(Win32Gui, BothFacesAreInstalled) {
  ASSERT_NE(gFontsPtr, nullptr);
  EXPECT_GT(gFontsPtr->count, 0);
  EXPECT_STREQ(gFontsPtr->courier.lfFaceName, "Courier New");
  EXPECT_STREQ(gFontsPtr->arial.lfFaceName, "Arial");
  // The list is searched to its end, so the faces may stand at any place in it.
  bool courier = false, arial = false;
  for (int i = 0; i < gFontsPtr->count; ++i) {
    courier = courier || std::strcmp(gFontsPtr->names[i], "Courier New") == 0;
    arial = arial || std::strcmp(gFontsPtr->names[i], "Arial") == 0;
  }
  EXPECT_TRUE(courier);
  EXPECT_TRUE(arial);
}

TEST_F(Win32Gui, PicturesFromTheProgramAndTheLibrary) {
  ASSERT_NE(library_, nullptr);
  SetPortA(dialog_);
  // Card set and town pictures come from the same library here, so the picture's number has to
  // decide where it is looked up.
  PCSetCardLib(library_);
  PCSetTownPictLib(library_);
  EXPECT_EQ(PictWidth(GetResource(kTypePICT, 1037)), 10);  // the program's, even with a card set
  EXPECT_EQ(PictWidth(GetResource(kTypePICT, 2299)), 22);
  EXPECT_EQ(PictWidth(GetResource(kTypePICT, 1100)), 12);  // not in the card set
  EXPECT_EQ(PictWidth(GetResource(kTypePICT, 2601)), 40);
  EXPECT_EQ(PictWidth(GetResource(kTypePICT, 1403)), 33);
  // The same number 1403 now yields another picture, 44 wide instead of 33. The switch is global
  // and has to be set back.
  gEnglischVers = 1;
  EXPECT_EQ(PictWidth(GetResource(kTypePICT, 1403)), 44);
  gEnglischVers = 0;
  EXPECT_TRUE(sink.boxes.empty());
  EXPECT_EQ(GetResource(kTypePICT, 1423), nullptr);  // town picture: silent
  EXPECT_TRUE(sink.boxes.empty());
  EXPECT_EQ(GetResource(kTypePICT, 2602), nullptr);
  // Exactly one box: the missing town picture before it added none.
  ASSERT_EQ(sink.boxes.size(), 1u);
  EXPECT_EQ(sink.boxes[0].text, "Pict fehlt:  2602");
  PCSetCardLib(nullptr);
  PCSetTownPictLib(nullptr);
  EXPECT_EQ(sink.beeps, 0);
}

TEST_F(Win32Gui, DataBlocksAndStringsOfALibrary) {
  ASSERT_NE(library_, nullptr);
  gPaarwerkDll = library_;
  gSoundDll = library_;
  char* paar = GetResource(kTypePAAR, 7);
  char* par4 = GetResource(kTypePAR4, 7);
  char* pref = Get1Resource(kTypePREF, 1280);
  ASSERT_NE(paar, nullptr);
  ASSERT_NE(par4, nullptr);
  ASSERT_NE(pref, nullptr);
  // Both blocks have the number 7; the sizes 3 and 5 show that the type takes part in the lookup.
  EXPECT_EQ(GetResourceSize(paar), 3u);
  EXPECT_EQ(GetResourceSize(par4), 5u);
  EXPECT_EQ(par4[0], 'd');
  EXPECT_EQ(GetResourceSize(pref), 12u);
  EXPECT_EQ(GetResource(kTypeSND, 99), nullptr);
  char text[64];
  EXPECT_TRUE(GetLibraryString(library_, 2620, text, sizeof text));
  EXPECT_STREQ(text, "Testkarten");
  EXPECT_FALSE(GetLibraryString(library_, 2622, text, sizeof text));
  char* raw = GetCardHandle(library_, 2299);
  ASSERT_NE(raw, nullptr);
  // A row has 22 * 3 = 66 bytes, rounded up to 68. Ten rows and the 40 bytes of the header make
  // 720.
  EXPECT_EQ(GetCardHandleSize(raw), 40u + 68u * 10u);  // 22 pixels of 3 bytes, rows of 4-byte words
  gPaarwerkDll = gSoundDll = nullptr;
}

TEST_F(Win32Gui, PaletteFromBitmap1050) {
  char* raw = GetCardHandle(nullptr, 1050);
  ASSERT_NE(raw, nullptr);
  EXPECT_TRUE(InitPalettenColorFromBMP(raw));
  ASSERT_NE(gPal, nullptr);
  EXPECT_EQ(gNtePalColor, 16);
  PALETTEENTRY e[16];
  ASSERT_EQ(GetPaletteEntries(gPal, 0, 16, e), 16u);
  // Entry 3 should be red 24, green 207, blue 48. The three differ, so exchanged colour channels
  // would be noticed.
  EXPECT_EQ(e[3].peRed, 3 * 8);
  EXPECT_EQ(e[3].peGreen, 255 - 3 * 16);
  EXPECT_EQ(e[3].peBlue, 3 * 16);
  EXPECT_EQ(e[3].peFlags, PC_RESERVED);
  EXPECT_TRUE(InitPalettenColor(1050, GetAktHDC()));  // true colour display: nothing to do
  // The suite's teardown calls FreePalette once more, then without a palette from this test.
  FreePalette();
  EXPECT_EQ(gPal, nullptr);
}

TEST_F(Win32Gui, ControlValues) {
  for (const char* e : {"Karo", "Herz", "Pik", "Kreuz", "Grand"})
    SendDlgItemMessageA(dialog_, 3, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(e));
  SetPortA(dialog_);
  // Values count from 1 while the combo box counts from 0: index 4 reads as 5, and setting 2
  // selects index 1. An empty selection reads like the first entry.
  EXPECT_EQ(GetControlValue(3), 1);  // nothing selected
  SendDlgItemMessageA(dialog_, 3, CB_SETCURSEL, 4, 0);
  EXPECT_EQ(GetControlValue(3), 5);
  SetControlValue(3, 2);
  EXPECT_EQ(SendDlgItemMessageA(dialog_, 3, CB_GETCURSEL, 0, 0), 1);
  EXPECT_EQ(GetControlMaximum(3), 5);
  // For a combo box the maximum is its number of entries; trying to set it only gives a beep.
  SetControlMaximum(3, 9);
  EXPECT_EQ(sink.beeps, 1);
  DeleteAllComboBoxItem(dialog_, 3);
  EXPECT_EQ(GetControlMaximum(3), 0);

  // Both scroll bar numbers end in 3, the slot filled here. Different ranges and values show that
  // the two bars are kept apart, and GetScrollPos shows that 0x803 is the horizontal one.
  gSkatWnd[3] = dialog_;
  SetControlMaximum(0x803, 50);
  SetControlMaximum(0x403, 30);
  SetControlValue(0x803, 20);
  SetControlValue(0x403, 7);
  EXPECT_EQ(GetControlValue(0x803), 20);
  EXPECT_EQ(GetControlValue(0x403), 7);
  EXPECT_EQ(GetControlMaximum(0x803), 50);
  EXPECT_EQ(GetScrollPos(dialog_, SB_HORZ), 20);
  gSkatWnd[3] = nullptr;
  // An unknown number gives -1 and one message box, the only one of the whole test.
  EXPECT_EQ(GetControlValue(2000), -1);
  EXPECT_EQ(sink.boxes.size(), 1u);
}

TEST_F(Win32Gui, ItemCalls) {
  SetSchalter(dialog_, 10, 1);
  EXPECT_TRUE(Schalter(dialog_, 10));
  EXPECT_EQ(IsDlgButtonChecked(dialog_, 10), BST_CHECKED);
  SetX3DSchalter(dialog_, 12, 1);
  EXPECT_TRUE(X3DSchalter(dialog_, 12));
  // Set through SetSchalter above and cleared through SetXSchalter here: both work on the same
  // check state.
  SetXSchalter(dialog_, 10, 0);
  EXPECT_FALSE(XSchalter(dialog_, 10));

  DisableControlMac(dialog_, 11);
  EXPECT_FALSE(IsOnlyXEnableControlMac(dialog_, 11));
  EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog_, 11)));
  SetControl(dialog_, 11, 1);
  EXPECT_TRUE(IsXEnableControlMac(dialog_, 11));
  // Hiding leaves the item enabled. IsX3DEnableControl also demands that it is visible,
  // IsOnlyXEnableControlMac looks at the enabled state alone.
  HideX3DItem(dialog_, 11);
  EXPECT_FALSE(IsX3DEnableControl(dialog_, 11));
  EXPECT_TRUE(IsOnlyXEnableControlMac(dialog_, 11));
  ShowX3DItem(dialog_, 11);
  EXPECT_TRUE(IsX3DEnableControl(dialog_, 11));

  char text[256];
  Set_TabEle(dialog_, "Spiel 3", 40);
  EXPECT_STREQ(Get_TabEle(dialog_, text, 40), "Spiel 3");
  // The text comes from a string list, and its placeholder ^1 arrives unreplaced.
  SetX3DControlText(dialog_, 40, 192, 4);
  EXPECT_STREQ(Get_TabEle(dialog_, text, 40), "Programierungsfehler: ^1");

  tagRECT before, after;
  // Only differences are compared, so the item's starting place in the template does not matter.
  GetCtlRect(dialog_, 40, before);
  MoveDItem(dialog_, 40, 7, -3);
  GetCtlRect(dialog_, 40, after);
  EXPECT_EQ(after.left - before.left, 7);
  EXPECT_EQ(after.top - before.top, -3);
  EXPECT_EQ(after.right - after.left, before.right - before.left);
  MoveX3DItem(dialog_, 40, -7, 3);
  GetCtlRect(dialog_, 40, after);
  EXPECT_EQ(after.left, before.left);
  MoveToX3DItem(dialog_, 40, 5, 6);
  // GetBoxX3DItem answers in screen coordinates; subtracting the client origin gives back the 5
  // and 6 passed in.
  POINT origin = {0, 0};
  ClientToScreen(dialog_, &origin);
  GetBoxX3DItem(dialog_, 40, &after);
  EXPECT_EQ(after.left - origin.x, 5);
  EXPECT_EQ(after.top - origin.y, 6);
  EXPECT_EQ(sink.beeps, 0);
  // Item 999 does not exist: the move and the query beep once each, after none before.
  MoveToX3DItem(dialog_, 999, 0, 0);
  GetCtlRect(dialog_, 999, after);
  EXPECT_EQ(sink.beeps, 2);
}

TEST_F(Win32Gui, DrawXDItemRepaintsTheOwnerDrawnItemAtOnce) {
  gOwnerPicture = reinterpret_cast<HBITMAP>(GetResource(kTypePICT, 1037));
  ASSERT_NE(gOwnerPicture, nullptr);
  // Clears repaints already waiting, which would otherwise be counted as well.
  Pump();
  int before = gDrawItemCalls;
  DrawXDItem(dialog_, 30);
  // No Pump() in between: the item must have been drawn before DrawXDItem returns.
  EXPECT_EQ(gDrawItemCalls, before + 1);
  HideX3DItem(dialog_, 30);
  DrawXDItem(dialog_, 30);
  EXPECT_EQ(gDrawItemCalls, before + 1);
  // Shown again and repainted, because later tests use the same dialog.
  ShowX3DItem(dialog_, 30);
  Pump();
}

TEST_F(Win32Gui, Menus) {
  HMENU menu = CreateMenu();
  AppendMenuA(menu, MF_STRING, 99, "Neu");
  AppendMenuA(menu, MF_STRING, 101, "Sichern");
  AppendMenuA(menu, MF_STRING, 102, "Ende");
  // Item 99 stays enabled even when told 0, unlike 101 below.
  enable(menu, 99, 0);
  EXPECT_EQ(GetMenuState(menu, 99, MF_BYCOMMAND) & MF_GRAYED, 0u);
  enable(menu, 101, 0);
  EXPECT_NE(GetMenuState(menu, 101, MF_BYCOMMAND) & MF_GRAYED, 0u);
  enable(menu, 101, 1);
  EXPECT_EQ(GetMenuState(menu, 101, MF_BYCOMMAND) & MF_GRAYED, 0u);
  CheckItem(menu, 102, 1);
  EXPECT_NE(GetMenuState(menu, 102, MF_BYCOMMAND) & MF_CHECKED, 0u);
  CheckItem(menu, 102, 0);
  EXPECT_EQ(GetMenuState(menu, 102, MF_BYCOMMAND) & MF_CHECKED, 0u);
  // The new item goes behind the one with number 101: Neu, Sichern, Laden, Ende, so Laden is at
  // position 2.
  InsertMenuItemA(menu, "Laden", 101);
  EXPECT_EQ(CountMenuItems(menu), 4);
  char text[32];
  GetMenuStringA(menu, 2, text, sizeof text, MF_BYPOSITION);
  EXPECT_STREQ(text, "Laden");
  DeleteMenuItem(menu, 99);
  EXPECT_EQ(CountMenuItems(menu), 3);
  // No window owns this menu, so nothing else would free it.
  DestroyMenu(menu);
}

TEST_F(Win32Gui, InputStateFromMessages) {
  // SendMessageA runs the dialog procedure before it returns, so the state can be read without
  // pumping.
  SendMessageA(dialog_, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(12, 34));
  Point p;
  GetMouse(&p);
  EXPECT_EQ(p.h, 12);
  EXPECT_EQ(p.v, 34);
  EXPECT_TRUE(StillDown());
  // One press answers true only once; the second query finds no new message that the button is
  // still held.
  EXPECT_FALSE(StillDown());
  SendMessageA(dialog_, WM_LBUTTONUP, 0, MAKELPARAM(12, 34));
  EXPECT_TRUE(StillUp());
}

}  // namespace

// Writes the window's client area as a bitmap file (also used by the settings
// dialog test).
void SaveScreenshot(HWND window, const char* path) {
  RECT r;
  GetClientRect(window, &r);
  int w = r.right, h = r.bottom;
  HDC dc = GetDC(window);
  HDC memory = CreateCompatibleDC(dc);
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = w;
  // A positive height stores the rows from bottom to top, the usual order in a bitmap file, so the
  // bits can be written unchanged.
  info.bmiHeader.biHeight = h;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  void* bits = nullptr;
  HBITMAP shot = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(memory, shot);
  BitBlt(memory, 0, 0, w, h, dc, 0, 0, SRCCOPY);
  // GDI may still hold back the copy; it must be finished before the bits are read directly.
  GdiFlush();
  // Rows are padded to 4 bytes: a width of 390 needs 1170 bytes and takes 1172.
  DWORD stride = ((static_cast<DWORD>(w) * 24 + 31) / 32) * 4, size = stride * static_cast<DWORD>(h);
  BITMAPFILEHEADER file = {};
  file.bfType = 0x4D42;
  // At 24 bits there is no colour table, so the pixels follow both headers directly, at 14 + 40 =
  // 54.
  file.bfOffBits = sizeof file + sizeof info.bmiHeader;
  file.bfSize = file.bfOffBits + size;
  // The result is ignored, since the call also fails when the directory already exists.
  CreateDirectoryA(KARTOLAN_RESULTS_DIR, nullptr);
  if (FILE* f = std::fopen(path, "wb")) {
    std::fwrite(&file, sizeof file, 1, f);
    std::fwrite(&info.bmiHeader, sizeof info.bmiHeader, 1, f);
    std::fwrite(bits, size, 1, f);
    std::fclose(f);
  }
  // A bitmap must not be deleted while selected into a DC. Deleting it also frees the bits, so
  // this comes after writing.
  SelectObject(memory, old);
  DeleteObject(shot);
  DeleteDC(memory);
  ReleaseDC(window, dc);
}

namespace {

TEST_F(Win32Gui, DrawsLinesFramesTextAndPictures) {
  SetPortA(dialog_);
  HDC dc = GetAktHDC();
  ASSERT_NE(dc, nullptr);
  tagRECT all = {0, 0, 390, 300};
  // This grey is the ground for the inversion checks below: 255 - 239 = 16.
  EraseRectWithGrau(&all);
  EXPECT_EQ(GetPixel(dc, 5, 5), RGB(239, 239, 239));

  tagRECT black = {10, 10, 30, 20};
  PaintRectBlack(&black);
  EXPECT_EQ(GetPixel(dc, 15, 15), RGB(0, 0, 0));
  tagRECT white = {40, 10, 60, 20};
  EraseRect(&white);
  EXPECT_EQ(GetPixel(dc, 45, 15), RGB(255, 255, 255));

  PenSize(1, 1);
  tagRECT frame = {70, 10, 100, 30};
  FrameRect(&frame);
  EXPECT_EQ(GetPixel(dc, 70, 20), RGB(0, 0, 0));
  EXPECT_EQ(GetPixel(dc, 85, 20), RGB(239, 239, 239));
  PenSize(3, 3);
  tagRECT wide = {110, 10, 150, 40};
  FrameRect(&wide);  // inverts the grey under the wide outline
  EXPECT_EQ(GetPixel(dc, 111, 25), RGB(16, 16, 16));
  EXPECT_EQ(GetPixel(dc, 130, 25), RGB(239, 239, 239));
  // If two sides both inverted the corner, it would be grey 239 again. Right and bottom are
  // exclusive, so the opposite corner is 149, 39.
  EXPECT_EQ(GetPixel(dc, 110, 10), RGB(16, 16, 16));  // a corner inverted once
  EXPECT_EQ(GetPixel(dc, 149, 39), RGB(16, 16, 16));
  EXPECT_EQ(GetPixel(dc, 113, 25), RGB(239, 239, 239));  // three pixels wide
  FrameRect(&wide);  // and back
  EXPECT_EQ(GetPixel(dc, 111, 25), RGB(239, 239, 239));

  RGBColor red;
  SetColor(&red, 255, 0, 0);
  RGBForeColor(&red);
  MoveTo(10, 50);
  LineToWithForeColor(150, 50);
  EXPECT_EQ(GetPixel(dc, 80, 50), RGB(255, 0, 0));
  EXPECT_EQ(gCurrentX, 150);
  PenSize(1, 1);
  MoveTo(10, 60);
  // LineTo draws black although the red foreground colour is still set.
  LineTo(150, 60);
  EXPECT_EQ(GetPixel(dc, 80, 60), RGB(0, 0, 0));

  TextFont(0);
  TextSize(12);
  TextFace(0);
  int16_t courierWidth = StringWidth("Skat Kartolan");
  MoveTo(10, 90);
  DRAWString("Skat Kartolan", 0);
  EXPECT_EQ(gCurrentX, 10 + courierWidth);
  TextFont(3);
  TextFace(1);
  int16_t arialWidth = StringWidth("Skat Kartolan");
  EXPECT_GT(courierWidth, 0);
  EXPECT_GT(arialWidth, 0);
  EXPECT_NE(courierWidth, arialWidth);
  // A leading "p" is not counted in the width.
  EXPECT_EQ(StringWidth("pSkat"), StringWidth("Skat"));
  MoveTo(10, 115);
  DRAWString("Grand Hand", 0);
  TextFace(2);
  MoveTo(10, 140);
  DrawChar('K');
  tagRECT line = {10, 145, 180, 165};
  DrawStringInRect("Kontra und Re", &line);
  tagRECT box = {10, 170, 120, 230};
  DrawStringInBox("Ein langer Text, der in den Kasten umbrochen wird.", &box);

  char* picture = GetResource(kTypePICT, 2601);
  ASSERT_NE(picture, nullptr);
  // Only the upper left corner is given; the picture is still drawn, and the pixel checked lies 10
  // inside it.
  tagRECT at = {200, 160, 0, 0};
  DrawPicture(picture, &at);
  EXPECT_EQ(GetPixel(dc, 210, 170), RGB(0, 0, 255));
  EXPECT_EQ(GetStretchBltMode(dc), COLORONCOLOR);
  ReleaseResource(picture, 2);
  EXPECT_TRUE(sink.boxes.empty());
  EXPECT_EQ(sink.beeps, 0);
  GdiFlush();
  SaveScreenshot(dialog_, KARTOLAN_RESULTS_DIR "/win32_gui_tests.bmp");
  DWORD attributes = GetFileAttributesA(KARTOLAN_RESULTS_DIR "/win32_gui_tests.bmp");
  EXPECT_NE(attributes, INVALID_FILE_ATTRIBUTES);
}

TEST_F(Win32Gui, FreeingTheCurrentPortClearsIt) {
  HWND other = CreateWindowA("STATIC", "x", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr, nullptr, ghInst, nullptr);
  SetPortA(other);
  EXPECT_EQ(gCurrentWnd, other);
  // Freed while it is the current port, so window and DC must both be reset, not left pointing to
  // a window about to be destroyed.
  FreeWndPort(other);
  EXPECT_EQ(gCurrentWnd, nullptr);
  EXPECT_EQ(GetAktHDC(), nullptr);
  DestroyWindow(other);
  // Makes the shared dialog the current port again for whatever runs next.
  SetPortA(dialog_);
  EXPECT_EQ(gCurrentWnd, dialog_);
  EXPECT_NE(GetAktHDC(), nullptr);
}

}  // namespace
