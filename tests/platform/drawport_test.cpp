// The port table, the font state and text measuring (headless backend).
#include <gtest/gtest.h>

#include <cstring>

#include "platform/MACDEFPC.h"
#include "tests/platform/headless_fixture.h"

namespace {


class DrawPort : public HeadlessPlatform {
 protected:
  // The base SetUp has to run first: it resets the headless windows and the port table, and would
  // otherwise discard main_ and its entry. Tests therefore start with main_ as port 0.
  void SetUp() override {
    HeadlessPlatform::SetUp();
    main_ = Window("main");
    InitMacBasis(main_);
  }
  HWND main_ = nullptr;
};

TEST_F(DrawPort, InitTakesTheMainWindowAndFindsBothFaces) {
  EXPECT_EQ(gCurrentWnd, main_);
  EXPECT_EQ(gWndBuf[0], main_);
  EXPECT_EQ(gWndBufStack, 1);
  EXPECT_EQ(qd.screenBits.bounds.right, 1280);
  ASSERT_NE(gFontsPtr, nullptr);
  EXPECT_EQ(gFontsPtr->count, 3);
  EXPECT_STREQ(gFontsPtr->names[1], "Courier New");
  EXPECT_STREQ(gFontsPtr->courier.lfFaceName, "Courier New");
  EXPECT_STREQ(gFontsPtr->arial.lfFaceName, "Arial");
  EXPECT_STREQ(gFontsPtr->current.lfFaceName, "Courier New");
  EXPECT_EQ(GetRandomState(), 5000u);  // started from the millisecond counter
  EXPECT_NE(gMyBrauBrush, nullptr);
}

// SetUp has already built the font state, so it is freed and built again with neither face
// installed. The descriptions still carry the wanted names.
TEST_F(DrawPort, MissingFacesStillNameTheFace) {
  FreeMacBasis();
  headless::SetInstalledFonts({"Liberation Sans"});
  InitMacBasis(main_);
  EXPECT_STREQ(gFontsPtr->courier.lfFaceName, "Courier New");
  EXPECT_STREQ(gFontsPtr->arial.lfFaceName, "Arial");
  TextFont(3);
  EXPECT_STREQ(gFontsPtr->current.lfFaceName, "Arial");
}

TEST_F(DrawPort, SizeFaceAndFont) {
  // The pairs agree with rounding an odd size up to the next even one and adding 4: 9 becomes 10
  // and then 14, and 1 becomes 2 and then 6.
  struct SizeCase {
    int16_t size;
    int32_t height;
  } sizes[] = {{9, 14}, {10, 14}, {12, 16}, {1, 6}};
  for (const SizeCase& c : sizes) {
    TextSize(c.size);
    EXPECT_EQ(gFontsPtr->current.lfHeight, c.height) << c.size;
    EXPECT_EQ(gFontsPtr->current.lfWidth, 0);
  }
  // The face number is a set of bits: 3 is bold and italic, 12 is underline and strikeout. A call
  // replaces the whole style, so 12 also takes the weight back to 0.
  TextFace(3);
  EXPECT_EQ(gFontsPtr->current.lfWeight, 700);
  EXPECT_EQ(gFontsPtr->current.lfItalic, 1);
  EXPECT_EQ(gFontsPtr->current.lfUnderline, 0);
  TextFace(12);
  EXPECT_EQ(gFontsPtr->current.lfWeight, 0);
  EXPECT_EQ(gFontsPtr->current.lfUnderline, 1);
  EXPECT_EQ(gFontsPtr->current.lfStrikeOut, 1);
  TextFace(16);
  EXPECT_EQ(gFontsPtr->current.lfUnderline, 0);
  EXPECT_EQ(gFontsPtr->current.lfStrikeOut, 0);

  // The face changes, height and style stay.
  TextSize(12);
  TextFace(1);
  TextFont(3);
  EXPECT_STREQ(gFontsPtr->current.lfFaceName, "Arial");
  EXPECT_EQ(gFontsPtr->current.lfHeight, 16);
  EXPECT_EQ(gFontsPtr->current.lfWeight, 700);
  // Cleared by hand so that the check below can tell whether the refused font number marked the
  // font as changed.
  gChgFont = 0;
  TextFont(1);
  ASSERT_EQ(sink.boxes.size(), 1u);
  EXPECT_EQ(sink.boxes[0].text, "Font ist unbekannt!  1");
  EXPECT_STREQ(gFontsPtr->current.lfFaceName, "Arial");
  EXPECT_EQ(gChgFont, 0);
}

TEST_F(DrawPort, FontObjectIsBuiltOnlyWhenChanged) {
  TextSize(12);
  EXPECT_EQ(StringWidth("abcd"), 4 * headless::CharWidth(16));
  HFONT first = gFontsPtr->currentFont;
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(StringWidth("ab"), 2 * headless::CharWidth(16));
  EXPECT_EQ(gFontsPtr->currentFont, first);
  TextSize(20);
  EXPECT_EQ(StringWidth("ab"), 2 * headless::CharWidth(24));
  EXPECT_EQ(headless::LiveFontCount(), 1);  // the old one was deleted
  // A leading lower-case p adds nothing to the width, whereas a capital P is measured like other
  // characters.
  EXPECT_EQ(StringWidth("pab"), StringWidth("ab"));
  EXPECT_EQ(StringWidth("Pab"), StringWidth("abc"));
}

TEST_F(DrawPort, TextAdvancesThePen) {
  TextSize(12);
  MoveTo(10, 50);
  DRAWString("abc", 0);
  EXPECT_EQ(headless::Drawing().lastText, "abc");
  // The pen stands near the baseline while text is placed by its top, so y is 50 less the height
  // 16 plus 3, which is 37.
  EXPECT_EQ(headless::Drawing().lastTextY, 50 - 16 + 3);
  EXPECT_EQ(gCurrentX, 10 + 3 * headless::CharWidth(16));
  // With 1 as second argument the first byte is the length. The 2 therefore ends the text after
  // "xy", before the terminator is reached.
  const unsigned char counted[] = {2, 'x', 'y', 'z', 0};
  DRAWString(counted, 1);
  EXPECT_EQ(headless::Drawing().lastText, "xy");
  MoveTo(0, 0);
  tagRECT r = {5, 5, 105, 30};
  DrawStringInRect("t", &r);
  // DrawStringInRect moves the pen by the width of the rectangle, 105 - 5 = 100, not by that of
  // the text. DrawStringInBox leaves the pen alone.
  EXPECT_EQ(gCurrentX, 100);
  DrawStringInBox("long text", &r);
  EXPECT_EQ(gCurrentX, 100);
}

TEST_F(DrawPort, PortsKeepTheirFontsAndReuseFreedEntries) {
  HWND a = Window("a"), b = Window("b");
  SetPortA(a);
  TextSize(20);
  SetPortA(b);
  TextSize(9);
  SetPortA(a);
  EXPECT_EQ(gFontsPtr->current.lfHeight, 24);
  SetPortA(b);
  EXPECT_EQ(gFontsPtr->current.lfHeight, 14);
  EXPECT_EQ(gWndBufStack, 3);

  FreeWndPort(a);
  EXPECT_EQ(gWndBufStack, 3);  // the count does not shrink
  // gWndBufStack marks how far the table has been used. The new window takes the freed entry 1
  // instead of extending the table.
  HWND c = Window("c");
  SetPortA(c);
  EXPECT_EQ(gWndBuf[1], c);
}

TEST_F(DrawPort, FreeingTheCurrentPortLeavesNoReleasedContextInUse) {
  HWND a = Window("a");
  SetPortA(a);
  HDC dc = gCurrentDC;
  ASSERT_TRUE(headless::IsLiveDC(dc));
  FreeWndPort(a);
  EXPECT_FALSE(headless::IsLiveDC(dc));
  EXPECT_EQ(gCurrentDC, nullptr);
  HWND port;
  GetPort(&port);
  EXPECT_EQ(port, nullptr);
  LineTo(5, 5);  // nothing to draw into, and no crash
  EXPECT_EQ(headless::Drawing().lines, 0);
}

TEST_F(DrawPort, FortyPortsThenTwoBeeps) {
  // Starts at 1 because main_ already holds entry 0.
  for (int i = 1; i < kMaxPorts; ++i) SetPortA(Window());
  EXPECT_EQ(gWndBufStack, kMaxPorts);
  EXPECT_EQ(sink.beeps, 0);
  int dcs = headless::LiveDCCount();
  // A window that finds the table full still becomes current and gets a context, but no entry. The
  // next port change must release that context, which the count taken above verifies.
  HWND extra = Window("41");
  SetPortA(extra);
  EXPECT_EQ(sink.beeps, 2);
  EXPECT_EQ(gCurrentWnd, extra);
  ASSERT_NE(gCurrentDC, nullptr);  // drawable until the next port change
  LineTo(1, 1);
  EXPECT_EQ(headless::Drawing().lines, 1);
  SetPortA(main_);
  EXPECT_EQ(headless::LiveDCCount(), dcs);  // its context was given back
  for (int i = 0; i < kMaxPorts; ++i) EXPECT_NE(gWndBuf[i], extra);
}

TEST_F(DrawPort, PaintBracket) {
  HWND a = Window("a");
  SetPortA(a);
  HDC own = GetAktHDC();
  HDC paint = reinterpret_cast<HDC>(0x1234);  // a paint context of the system
  BeginUpdateHDC(paint);
  EXPECT_EQ(GetAktHDC(), paint);
  SetPortA(main_);  // ignored while painting
  EXPECT_EQ(gCurrentWnd, a);
  // A second begin inside an open bracket beeps and does not nest: the single EndUpdateHDC below
  // is enough to restore the window's own context.
  BeginUpdateHDC(paint);
  EXPECT_EQ(sink.beeps, 1);
  EndUpdateHDC();
  // A drawing that a paint interrupted goes on in its own window.
  HWND port = nullptr;
  GetPort(&port);
  EXPECT_EQ(port, a);
  EXPECT_EQ(GetAktHDC(), own);
  LineTo(1, 1);
  EXPECT_EQ(headless::Drawing().lines, 1);
}

TEST_F(DrawPort, PaintDoesNotBringBackAFreedPort) {
  HWND a = Window("a");
  SetPortA(a);
  BeginUpdateHDC(reinterpret_cast<HDC>(0x1234));
  FreeWndPort(a);
  EndUpdateHDC();
  // Preset to the freed window, so a null port afterwards must have been written by GetPort.
  HWND port = a;
  GetPort(&port);
  EXPECT_EQ(port, nullptr);
  EXPECT_EQ(GetAktHDC(), nullptr);
}

TEST_F(DrawPort, ReactivatingTheCurrentWindowFetchesAFreshContext) {
  HWND a = Window("a");
  SetPortA(a);
  // One count is the contexts held now, the other all those ever fetched. Together they tell a
  // replaced context (fetched + 1, held unchanged) from a leaked one.
  int live = headless::LiveDCCount(), acquired = headless::AcquiredDCCount();
  SetPortA(a);  // active already: the same context
  EXPECT_EQ(headless::AcquiredDCCount(), acquired);
  headless::SetActiveWindow(main_);
  SetPortA(a);
  EXPECT_EQ(headless::AcquiredDCCount(), acquired + 1);
  EXPECT_EQ(headless::LiveDCCount(), live);  // the old one was released
  EXPECT_EQ(FrontWindow(), a);
  EXPECT_TRUE(headless::IsLiveDC(gCurrentDC));
  // main_ is entry 0, so this window is entry 1. The table must hold the new context too, since
  // the old one has been released.
  EXPECT_EQ(gDCBuf[1], gCurrentDC);
}

TEST_F(DrawPort, ColoursAndGeometry) {
  RGBColor c;
  // Components are cut to 8 bits, so 0x1FF becomes 255. The packed colour has blue in the high
  // byte: 30, 20, 255 gives 0x1E14FF.
  SetColor(&c, 0x1FF, 20, 30);
  RGBForeColor(&c);
  EXPECT_EQ(gAktPCColor, 0x1E14FFu);
  RGBColor back;
  EXPECT_EQ(GetPortForeColor(nullptr, &back), &back);
  EXPECT_EQ(back.red, 255);
  EXPECT_EQ(back.blue, 30);

  Point p;
  SetPt(&p, 5, 7);
  tagRECT r = {0, 0, 10, 8};
  EXPECT_TRUE(PTInRect(p, &r));
  SetPt(&p, 10, 7);
  EXPECT_FALSE(PTInRect(p, &r));
  tagRECT a = {0, 0, 10, 10}, b = {5, 5, 20, 20}, out;
  EXPECT_TRUE(SectRect(&a, &b, &out));
  EXPECT_EQ(out.left, 5);
  EXPECT_EQ(out.right, 10);
  tagRECT far = {30, 30, 40, 40};
  EXPECT_FALSE(SectRect(&a, &far, &out));
}

}  // namespace
