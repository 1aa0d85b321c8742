// Resources from the program and the resource libraries, bitmaps and the palette
// (headless backend with in-memory modules).
#include <gtest/gtest.h>

#include "platform/MACDEFPC.h"
#include "tests/platform/headless_fixture.h"
#include "tests/support/DibBuilder.h"

namespace {

using headless::AddResource;
using headless::Resource;

// Builds test pictures that differ only in width, so a width read back through GetResource tells
// which module supplied the picture. PictWidth gives -1 when nothing was found and releases what
// it got, so a test can end with no live bitmaps.
class Resources : public HeadlessPlatform {
 protected:
  void Picture(HINSTANCE module, int32_t id, int32_t width) {
    AddResource(module, Resource::Bitmap, id, MakeDib(width, 2, 24));
  }
  // The width of the picture GetResource gives (it tells which resource was found).
  int32_t PictWidth(int16_t id) {
    char* p = GetResource(kTypePICT, id);
    if (p == nullptr) return -1;
    tagRECT r;
    GetPictFrame(p, &r);
    ReleaseResource(p, 2);
    return r.right;
  }
};

// Width 1 marks the program, 2 the card set, 3 and 4 the town library. An id stored in two places,
// such as 1037 or 2299, shows which one is searched first.
TEST_F(Resources, PicturesComeFromTheRightModule) {
  HINSTANCE cards = headless::NewModule(), town = headless::NewModule();
  PCSetCardLib(cards);
  PCSetTownPictLib(town);
  for (int32_t id : {1037, 1100, 2299, 2601, 899}) Picture(nullptr, id, 1);
  for (int32_t id : {1037, 1036, 2299, 1000}) Picture(cards, id, 2);
  // Town pictures are stored under a translated number: 1403 is looked up as 11403, or as 21403
  // once gEnglischVers is 1. Hence width 3 first and width 4 after the switch. 2300 and 2600 are
  // still translated, while 2601 is not.
  for (int32_t id : {11403, 21403, 12300, 12600}) Picture(town, id, id == 21403 ? 4 : 3);
  Picture(nullptr, 11404, 1);

  EXPECT_EQ(PictWidth(1037), 1);  // always the program's
  EXPECT_EQ(PictWidth(2299), 2);  // the card set first
  EXPECT_EQ(PictWidth(1000), 2);
  EXPECT_EQ(PictWidth(1100), 1);  // not in the card set: the program's
  EXPECT_EQ(PictWidth(1403), 3);
  EXPECT_EQ(PictWidth(2300), 3);
  EXPECT_EQ(PictWidth(2600), 3);
  EXPECT_EQ(PictWidth(2601), 1);
  EXPECT_EQ(PictWidth(899), 1);
  gEnglischVers = 1;
  EXPECT_EQ(PictWidth(1403), 4);
  EXPECT_TRUE(sink.boxes.empty());
  EXPECT_EQ(headless::LiveBitmapCount(), 0);
}

// A missing ordinary picture gives null and one message box, a missing town picture gives null
// alone. The box count therefore stays at 1 after the second lookup.
TEST_F(Resources, MissingPictures) {
  HINSTANCE town = headless::NewModule();
  PCSetTownPictLib(town);
  EXPECT_EQ(GetResource(kTypePICT, 1036), nullptr);  // not looked up in a card set
  ASSERT_EQ(sink.boxes.size(), 1u);
  EXPECT_EQ(sink.boxes[0].text, "Pict fehlt:  1036");
  EXPECT_EQ(GetResource(kTypePICT, 1403), nullptr);  // a missing town picture is silent
  EXPECT_EQ(sink.boxes.size(), 1u);

  // A town picture that cannot be converted shows its translated number.
  gEnglischVers = 1;
  // Three bytes are no bitmap, so the resource is found but its conversion fails. The box names
  // 11403, which is 1403 plus 10000, although the bytes were found under 21403.
  AddResource(town, Resource::Bitmap, 21403, {1, 2, 3});
  EXPECT_EQ(GetResource(kTypePICT, 1403), nullptr);
  ASSERT_EQ(sink.boxes.size(), 2u);
  EXPECT_EQ(sink.boxes[1].text, "Pict fehlt:  11403");
}

// Without a town library the number is still translated, so 1403 finds the program's own 11403.
TEST_F(Resources, WithoutLibrariesTheProgramIsSearched) {
  Picture(nullptr, 1100, 5);
  Picture(nullptr, 11403, 6);
  EXPECT_EQ(PictWidth(1100), 5);
  EXPECT_EQ(PictWidth(1403), 6);
}

TEST_F(Resources, BadBitmapsAreRefused) {
  std::vector<unsigned char> cut = MakeDib(8, 8, 8);
  // The 8 x 8 picture at 8 bits needs 64 bytes of pixels, so the cut leaves the last rows
  // incomplete.
  cut.resize(cut.size() - 10);
  AddResource(nullptr, Resource::Bitmap, 1100, cut);
  // An 8-bit bitmap can have at most 256 colours, so a header that claims 1000 must be refused.
  AddResource(nullptr, Resource::Bitmap, 1101, MakeDib(2, 2, 8, 1000));
  EXPECT_EQ(GetResource(kTypePICT, 1100), nullptr);
  EXPECT_EQ(LoadBitmapWithPal(nullptr, 1101, 0), nullptr);
  // Just one box for two failures: GetResource reports the bad bitmap, LoadBitmapWithPal only
  // returns null.
  EXPECT_EQ(sink.boxes.size(), 1u);
  EXPECT_EQ(headless::LiveBitmapCount(), 0);
}

// Both pair types read gPaarwerkDll, but kTypePAR4 adds 1000 to the id: 7 finds block 1007, which
// starts with 4 and has 5 bytes. The preference block 1280 comes from gSoundDll through
// Get1Resource.
TEST_F(Resources, DataBlocksKeepTheirSize) {
  HINSTANCE pairs = headless::NewModule(), sounds = headless::NewModule();
  gPaarwerkDll = pairs;
  gSoundDll = sounds;
  AddResource(pairs, Resource::RcData, 7, {1, 2, 3});
  AddResource(pairs, Resource::RcData, 1007, {4, 5, 6, 7, 8});
  AddResource(sounds, Resource::RcData, 30, std::vector<unsigned char>(300, 9));
  AddResource(sounds, Resource::RcData, 1280, std::vector<unsigned char>(12, 1));

  char* paar = GetResource(kTypePAAR, 7);
  char* par4 = GetResource(kTypePAR4, 7);
  char* snd = GetResource(kTypeSND, 30);
  char* pref = Get1Resource(kTypePREF, 1280);
  ASSERT_NE(paar, nullptr);
  ASSERT_NE(par4, nullptr);
  EXPECT_EQ(par4[0], 4);
  EXPECT_EQ(GetResourceSize(paar), 3u);
  EXPECT_EQ(GetResourceSize(par4), 5u);
  EXPECT_EQ(GetResourceSize(snd), 300u);
  EXPECT_EQ(GetResourceSize(pref), 12u);
  EXPECT_EQ(GetResourceSize(nullptr), 0u);

  // Missing blocks, an unknown type and a type that Get1Resource does not serve all give null
  // without a box, unlike missing ordinary pictures. Sound 30 exists here, yet only GetResource
  // finds it.
  EXPECT_EQ(GetResource(kTypePAAR, 8), nullptr);
  EXPECT_EQ(Get1Resource(kTypePREF, 1281), nullptr);
  EXPECT_EQ(GetResource(FourCC('T', 'E', 'X', 'T'), 7), nullptr);
  EXPECT_EQ(Get1Resource(kTypeSND, 30), nullptr);
  EXPECT_TRUE(sink.boxes.empty());
}

TEST_F(Resources, LibraryStrings) {
  HINSTANCE cards = headless::NewModule();
  headless::AddString(cards, 2620, "Franz\xF6sisch");
  // Eight bytes hold seven characters and the closing zero. A cut text still counts as found,
  // while a missing id returns false and empties the buffer.
  char text[8];
  EXPECT_TRUE(GetLibraryString(cards, 2620, text, sizeof text));
  EXPECT_STREQ(text, "Franz\xF6s");  // cut to the buffer
  EXPECT_FALSE(GetLibraryString(cards, 2622, text, sizeof text));
  EXPECT_STREQ(text, "");
  char program[64];
  EXPECT_TRUE(GetLibraryString(nullptr, 904, program, sizeof program));
  EXPECT_STREQ(program, "Programierungsfehler: ^1");
}

// Without a palette device the call succeeds but makes no palette, so callers must expect gPal to
// be null after a true result.
TEST_F(Resources, PaletteFromBitmap1050OnlyOnPaletteDevices) {
  AddResource(nullptr, Resource::Bitmap, 1050, MakeDib(4, 4, 8, 200));
  EXPECT_TRUE(InitPalettenColor(1050, nullptr));
  EXPECT_EQ(gPal, nullptr);

  headless::SetPaletteDevice(true);
  EXPECT_TRUE(InitPalettenColor(1050, nullptr));
  EXPECT_NE(gPal, nullptr);
  EXPECT_EQ(gNtePalColor, 200);
  EXPECT_FALSE(InitPalettenColor(1051, nullptr));  // missing resource
  // A failed call must leave the earlier palette in place, both for a missing resource and for a
  // damaged one.
  HPALETTE kept = gPal;
  std::vector<unsigned char> cut = MakeDib(4, 4, 8);
  cut.resize(100);  // colour table cut short
  AddResource(nullptr, Resource::Bitmap, 1052, cut);
  EXPECT_FALSE(InitPalettenColor(1052, nullptr));
  EXPECT_EQ(gPal, kept);
  FreePalette();
  EXPECT_EQ(gPal, nullptr);
}

TEST_F(Resources, ReleasingAndDrawing) {
  Picture(nullptr, 2601, 7);
  HWND w = Window();
  // DrawPicture takes no window, so the port has to be set before it is called.
  SetPortA(w);
  char* p = GetResource(kTypePICT, 2601);
  ASSERT_NE(p, nullptr);
  // Left and top alone place the picture. The zero right and bottom edges do not keep it from
  // being drawn.
  tagRECT at = {30, 40, 0, 0};
  DrawPicture(p, &at);
  EXPECT_EQ(headless::Drawing().bitmaps, 1);
  EXPECT_EQ(headless::Drawing().lastBitmapX, 30);
  EXPECT_EQ(headless::Drawing().lastBitmapY, 40);
  EXPECT_TRUE(headless::Drawing().colorOnColor);
  ReleaseResource(p, 2);
  EXPECT_EQ(sink.beeps, 0);
  ReleaseResource(p, 2);  // already gone: one beep
  EXPECT_EQ(sink.beeps, 1);
  ReleaseResource(p, 1);  // other kinds: nothing
  EXPECT_EQ(sink.beeps, 1);
}

}  // namespace
