// The platform's portable logic: resource routing, bitmap checks and palettes,
// control ids, font heights, clip regions, shortcut names and the film plan.
// Runs natively and under Wine.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "platform/MACDEFPC.h"
#include "tests/support/DibBuilder.h"

namespace {

// Program pictures keep their id. Town pictures are looked up at id + 10000, so 1300 is found as
// 11300 but still shown as 1300. Those with an English version use id + 20000 and show id + 10000
// in English: 1403 gives 21403 and 11403, while 1404 stays with the common picture. The neighbours
// 899/900, 2299/2300 and 2600/2601 pin the range limits.
TEST(PictRouting, RangesAndLanguages) {
  struct Case {
    int16_t id;
    bool english;
    PictSource source;
    int32_t lookup;
    int32_t shown;
  } cases[] = {
      {1035, false, PictSource::Program, 1035, 1035},      {1037, false, PictSource::Program, 1037, 1037},
      {2040, false, PictSource::Program, 2040, 2040},      {1000, false, PictSource::CardLibrary, 1000, 1000},
      {1100, false, PictSource::CardLibrary, 1100, 1100},  {2299, false, PictSource::CardLibrary, 2299, 2299},
      {1300, false, PictSource::TownLibrary, 11300, 1300}, {900, false, PictSource::TownLibrary, 10900, 900},
      {1403, false, PictSource::TownLibrary, 11403, 1403}, {1403, true, PictSource::TownLibrary, 21403, 11403},
      {1497, true, PictSource::TownLibrary, 21497, 11497}, {1404, true, PictSource::TownLibrary, 11404, 1404},
      {2300, false, PictSource::TownLibrary, 12300, 2300}, {2600, false, PictSource::TownLibrary, 12600, 2600},
      {2601, false, PictSource::Program, 2601, 2601},      {899, false, PictSource::Program, 899, 899},
      {-5, false, PictSource::Program, -5, -5},
  };
  for (const Case& c : cases) {
    PictRoute r = RoutePict(c.id, c.english);
    EXPECT_EQ(r.source, c.source) << c.id;
    EXPECT_EQ(r.lookupId, c.lookup) << c.id;
    EXPECT_EQ(r.shownId, c.shown) << c.id;
  }
}

TEST(PictRouting, EnglishIdsOnlyInTheEnglishBuild) {
  // There is no fixture here to reset this global, so the test sets it itself and puts it back at
  // the end.
  gEnglischVers = 0;
  EXPECT_EQ(TransIDtoenglID(1443), 1443);
  gEnglischVers = 1;
  EXPECT_EQ(TransIDtoenglID(1443), 11443);
  EXPECT_EQ(TransIDtoenglID(1485), 11485);
  EXPECT_EQ(TransIDtoenglID(1444), 1444);
  gEnglischVers = 0;
}

// The second argument is the count stated in the bitmap. Zero means the full table for the depth,
// 2, 16 or 256 entries, and none at 24 bits. A stated count wins even at 24 bits.
TEST(Dib, ColourCounts) {
  EXPECT_EQ(DibColorCount(1, 0), 2u);
  EXPECT_EQ(DibColorCount(4, 0), 16u);
  EXPECT_EQ(DibColorCount(8, 0), 256u);
  EXPECT_EQ(DibColorCount(24, 0), 0u);
  EXPECT_EQ(DibColorCount(8, 20), 20u);
  EXPECT_EQ(DibColorCount(24, 3), 3u);
}

TEST(Dib, AcceptsBitmapsThatFitAndFindsThePixels) {
  std::vector<unsigned char> b = MakeDib(5, 3, 8, 20);
  DibView dib;
  ASSERT_TRUE(ParseDib(b.data(), b.size(), &dib));
  EXPECT_EQ(dib.colorCount, 20u);
  // The pixels follow the 40 header bytes and 20 colours of 4 bytes, at offset 120. The pointer
  // leads into the caller's block, so the view is of no use once b is reassigned.
  EXPECT_EQ(dib.bits, b.data() + 40 + 20 * 4);
  EXPECT_EQ(dib.width, 5);
  b = MakeDib(3, -2, 24);  // top-down
  ASSERT_TRUE(ParseDib(b.data(), b.size(), &dib));
  EXPECT_EQ(dib.colorCount, 0u);
}

TEST(Dib, RefusesBitmapsThatDoNotFitTheirBlock) {
  std::vector<unsigned char> good = MakeDib(4, 4, 8);
  DibView dib;
  EXPECT_FALSE(ParseDib(good.data(), good.size() - 1, &dib));  // pixels cut short
  EXPECT_FALSE(ParseDib(good.data(), 39, &dib));               // header cut short
  EXPECT_FALSE(ParseDib(nullptr, 100, &dib));

  std::vector<unsigned char> many = MakeDib(4, 4, 8, 300);  // more than 256 colours
  EXPECT_FALSE(ParseDib(many.data(), many.size(), &dib));

  std::vector<unsigned char> table = MakeDib(2, 2, 8);
  // An 8-bit bitmap without a stated count needs 256 x 4 = 1024 bytes of colours; here 100 are
  // left after the header.
  table.resize(40 + 100);  // colour table runs past the block
  EXPECT_FALSE(ParseDib(table.data(), table.size(), &dib));

  std::vector<unsigned char> header = MakeDib(2, 2, 24);
  // Offset 0 holds the size of the header itself, which is also where the colour table starts, so
  // a false value would misplace what follows.
  PutLe32(header, 0, 5000);  // header larger than the block
  EXPECT_FALSE(ParseDib(header.data(), header.size(), &dib));
  PutLe32(header, 0, 12);  // an old core header
  EXPECT_FALSE(ParseDib(header.data(), header.size(), &dib));

  std::vector<unsigned char> depth = MakeDib(2, 2, 24);
  // Offset 14 holds the bits per pixel, and 7 is not a depth that bitmaps have.
  PutLe16(depth, 14, 7);
  EXPECT_FALSE(ParseDib(depth.data(), depth.size(), &dib));
}

TEST(Dib, PaletteEntries) {
  std::vector<unsigned char> b = MakeDib(2, 2, 4);
  DibView dib;
  ASSERT_TRUE(ParseDib(b.data(), b.size(), &dib));
  PaletteColor colors[256];
  ASSERT_EQ(PaletteFromDib(dib, colors), 16);
  // Bitmap colours are stored blue first and palette entries red first, so the unequal 10 and 5
  // would expose a missing swap.
  EXPECT_EQ(colors[10].red, 10);
  EXPECT_EQ(colors[10].green, 245);
  EXPECT_EQ(colors[10].blue, 5);
  EXPECT_EQ(colors[10].flags, kPcReserved);
  b = MakeDib(2, 2, 24);
  ASSERT_TRUE(ParseDib(b.data(), b.size(), &dib));
  EXPECT_EQ(PaletteFromDib(dib, colors), 0);
}

// Ids below 1000 are combo boxes. 0x800 + n and 0x400 + n are scroll bars for n from 0 to 17, so
// 0x811 is window 17 and 0x812 is already outside. For the other kinds the window must still be
// written, as -1, because n starts uninitialised.
TEST(ControlIds, Classification) {
  struct Case {
    int32_t id;
    ControlKind kind;
    int window;
  } cases[] = {
      {3, ControlKind::ComboBox, -1},      {999, ControlKind::ComboBox, -1},  {1000, ControlKind::Other, -1},
      {0x803, ControlKind::HorzScroll, 3}, {0x403, ControlKind::VertScroll, 3}, {0x811, ControlKind::HorzScroll, 17},
      {0x812, ControlKind::Other, -1},     {0x412, ControlKind::Other, -1},   {0xC00, ControlKind::Other, -1},
      {0x1000, ControlKind::Other, -1},
  };
  for (const Case& c : cases) {
    int n;
    EXPECT_EQ(ClassifyControl(c.id, &n), c.kind) << c.id;
    EXPECT_EQ(n, c.window) << c.id;
  }
}

TEST(Fonts, HeightForSize) {
  EXPECT_EQ(FontHeightForSize(9), 14);
  EXPECT_EQ(FontHeightForSize(10), 14);
  EXPECT_EQ(FontHeightForSize(12), 16);
}

bool SameRect(const QTRect& a, const QTRect& b) {
  return a.top == b.top && a.left == b.left && a.bottom == b.bottom && a.right == b.right;
}

// The bottom and right edges do not belong to the rectangle, so two that share an edge have no
// pixel in common.
bool Inside(const QTRect& r, int32_t y, int32_t x) { return y >= r.top && y < r.bottom && x >= r.left && x < r.right; }

// The blocks of the movie box a scene of this kind leaves out, so that the
// table under them stays visible: the upper left block for the table scenes
// (narrower in the small room), a strip on the left of the upper half, the
// name line of the small Skat room, the upper right block of the reception
// clips (by room size). No entry: the kind sets no clip region.
QTRect Q(int32_t top, int32_t left, int32_t bottom, int32_t right) {
  return {static_cast<int16_t>(top), static_cast<int16_t>(left), static_cast<int16_t>(bottom),
          static_cast<int16_t>(right)};
}

// Works out the expected gaps separately from ClipRegionFor, which returns what remains visible.
// Keep the two independent, or the comparison below proves nothing. set tells whether the kind has
// a region at all.
std::vector<QTRect> LeftOut(const QTRect& box, int32_t kind, int32_t game, int32_t size, bool* set) {
  const int32_t T = box.top, L = box.left, B = box.bottom, R = box.right, W = R - L, H = B - T;
  *set = true;
  switch (kind) {
    case 2:
      // The casts drop fractions: a height of 301 gives 210 rows, and a width of 400 gives 100
      // columns in the small room or 180 otherwise.
      return {Q(T, L, T + static_cast<int32_t>(H * 0.7), L + static_cast<int32_t>(W * (size == 1 ? 0.25 : 0.45)))};
    case 14:
      return {Q(T, L, T + H / 2, L + 5)};
    case 15:
      // Two blocks: the right half plus 3 columns of the first 12 rows, and row 12 across the full
      // width. With another game or size the kind has no region.
      if (game == 0 && size == 1) return {Q(T, R - (W / 2 + 3), T + 12, R), Q(T + 12, L, T + 13, R)};
      break;
    case 24:
    case 29:
    case 34:
    case 39: {
      const int32_t d = size == 0 ? 100 : size == 1 ? 55 : 80;
      return {Q(T, R - d, T + H / 2 + 10, R)};
    }
  }
  *set = false;
  return {};
}

// Every pixel of the box is shown by exactly one of the two rectangles of the
// region, or lies in a block the kind leaves out and is shown by none: the
// rectangles stay in the box, never overlap, and leave out nothing else.
TEST(ClipRegions, TheSceneLeavesOutOnlyItsKindsBlock) {
  // The second and third boxes start away from the origin, so a result that forgets the box's
  // offset fails. Odd heights and widths exercise the rounding.
  const QTRect boxes[] = {{0, 0, 301, 400}, {10, 20, 111, 220}, {37, 5, 250, 333}};
  for (const QTRect& box : boxes)
    for (int32_t kind = 0; kind <= 45; ++kind)
      for (int32_t game = 0; game <= 2; ++game)
        for (int32_t size = 0; size <= 2; ++size) {
          SCOPED_TRACE(::testing::Message() << "box " << box.top << "," << box.left << " kind " << kind
                                            << " game " << game << " size " << size);
          bool set = false;
          const std::vector<QTRect> out = LeftOut(box, kind, game, size, &set);
          QTRect region[2] = {};
          ASSERT_EQ(ClipRegionFor(box, kind, game, size, region), set);
          if (!set) continue;
          int32_t wrong = 0;
          for (int32_t y = box.top; y < box.bottom; ++y)
            for (int32_t x = box.left; x < box.right; ++x) {
              bool left = false;
              for (const QTRect& r : out) left = left || Inside(r, y, x);
              // Counts how many of the two rectangles show the pixel. Two would mean an overlap
              // and zero a gap; zero is right just where a left-out block lies.
              const int shown = Inside(region[0], y, x) + Inside(region[1], y, x);
              if (shown != (left ? 0 : 1)) ++wrong;
            }
          for (const QTRect& r : region) {
            EXPECT_TRUE(r.top >= box.top && r.left >= box.left && r.bottom <= box.bottom && r.right <= box.right);
          }
          EXPECT_EQ(wrong, 0);
        }
  // The table scene of the small room, as the movie box of a 400 x 301 window.
  QTRect region[2] = {};
  // The gap is 210 rows by 100 columns. The first rectangle takes the full height right of column
  // 100, the second the rest of the left strip from row 210 down.
  ASSERT_TRUE(ClipRegionFor({0, 0, 301, 400}, 2, 0, 1, region));
  EXPECT_TRUE(SameRect(region[0], QTRect{0, 100, 301, 400}));
  EXPECT_TRUE(SameRect(region[1], QTRect{210, 0, 301, 100}));
}

TEST(ClipRegions, MovieCallsAreSafeWithoutAMovie) {
  EXPECT_FALSE(InitQuicktime());
  ExitQuicktime();
  EXPECT_TRUE(IsMovieDonePC(nullptr));
  StartMoviePC(nullptr);
  MoviesTaskPC(nullptr, 10);
  SetMovieRatePC(nullptr, 0x10000);
  tagRECT r = {1, 2, 3, 4};
  SetMovieBoxPC(nullptr, &r);
  GetMovieBoxPC(nullptr, &r);
  EXPECT_EQ(r.right, 0);
  EXPECT_EQ(GetMovieTimePC(nullptr, nullptr), 0);
  CheckAndSetClipRgnPC(nullptr, 2, 0, 1);
  DisposeMoviePC(nullptr);
  // A made-up address, not to be followed. Being non-null, it shows that the failing call itself
  // clears the caller's pointer.
  MovieRecord* movie = reinterpret_cast<MovieRecord*>(1);
  EXPECT_NE(NewMovieFromFilePC(&movie, 0, nullptr, nullptr, 0, nullptr), 0);
  EXPECT_EQ(movie, nullptr);
}

TEST(ClipRegions, MovieBoxRoundTripAndInstalledRegion) {
  MovieRecord movie = {};
  // tagRECT lists left before top and QTRect top before left. The unequal 400 and 301 would reveal
  // swapped sides.
  tagRECT box = {0, 0, 400, 301};  // left, top, right, bottom
  SetMovieBoxPC(&movie, &box);
  EXPECT_EQ(movie.box.bottom, 301);
  EXPECT_EQ(movie.box.right, 400);
  tagRECT back;
  GetMovieBoxPC(&movie, &back);
  EXPECT_EQ(std::memcmp(&back, &box, sizeof box), 0);
  CheckAndSetClipRgnPC(&movie, 2, 0, 1);
  ASSERT_TRUE(movie.hasClip);
  EXPECT_TRUE(SameRect(movie.clip[0], QTRect{0, 100, 301, 400}));
  MovieRecord untouched = movie;
  // Kind 15 has no region at size 0. The earlier clip must then stay in place, not be cleared, so
  // the whole record is compared.
  CheckAndSetClipRgnPC(&movie, 15, 0, 0);
  EXPECT_EQ(std::memcmp(&movie, &untouched, sizeof movie), 0);
}

TEST(Shortcut, FileName) {
  // Trailing separators of the folder are dropped, both of them here, and one native separator is
  // put in. The program's name is what follows its last slash of either sort, and .lnk is added
  // after .exe.
  std::string sep(1, kPathSep);
  EXPECT_EQ(ShortcutFileName("C:\\Users\\x\\Desktop\\\\", "C:\\Spiele\\Kartolan.exe"),
            "C:\\Users\\x\\Desktop" + sep + "Kartolan.exe.lnk");
  EXPECT_EQ(ShortcutFileName("/home/d", "/opt/k/Kartolan.exe"), "/home/d" + sep + "Kartolan.exe.lnk");
  EXPECT_EQ(ShortcutFileName("D", "prog"), "D" + sep + "prog.lnk");
}

TEST(FilmPlan, SkatCopiesTheThreePlayerScenes) {
  std::vector<FilmPart> plan = FilmCopyPlan(true);
  ASSERT_EQ(plan.size(), 13u);
  const char* parts[13] = {"Beide", "Beide", "Beide", "Person3", "Person3", "Person3", "",
                           "Beide", "Beide", "Beide", "Person3", "Person3", "Person3"};
  const char* sizes[13] = {"G636", "G792", "G1016", "G636", "G792", "G1016", "",
                           "G636", "G792", "G1016", "G636", "G792", "G1016"};
  // The later counts fit five rooms, R2 to R6: 5 x 14 = 70 and 5 x 8 = 40. So index 14 of plan[7]
  // is the first name of R3, and so is index 8 of plan[10].
  const size_t counts[13] = {14, 14, 14, 10, 10, 10, 27, 70, 70, 70, 40, 40, 40};
  std::set<std::string> all;
  for (size_t i = 0; i < plan.size(); ++i) {
    EXPECT_STREQ(plan[i].part, parts[i]) << i;
    EXPECT_STREQ(plan[i].size, sizes[i]) << i;
    EXPECT_EQ(plan[i].names.size(), counts[i]) << i;
    for (const std::string& n : plan[i].names) {
      // Keeps each name within 32 characters, the .sor ending included.
      EXPECT_LT(n.size(), 33u) << n;
      EXPECT_EQ(n.substr(n.size() - 4), ".sor") << n;
      if (i < 3) all.insert(n);
    }
  }
  EXPECT_EQ(plan[0].names.front(), "R1:AsS3P1R1.sor");
  EXPECT_EQ(plan[0].names.back(), "R1:Red3PeR1.sor");
  EXPECT_EQ(plan[3].names[1], "R1:AuIchRUV.sor");
  EXPECT_EQ(plan[3].names[9], "R1:VeIchRUV.sor");
  // The byte FC is the u umlaut in the Windows Latin character set. The escape ends there because
  // t is not a hex digit.
  EXPECT_EQ(plan[6].names[9], "Kopfsch\xFCtteln.sor");
  EXPECT_EQ(plan[6].names[12], "Vorraum:G1016:Katze.sor");
  EXPECT_EQ(plan[6].names[26], "Vorraum:G792:Skelett.sor");
  EXPECT_EQ(plan[7].names[14], "R3:AsS3P1R3.sor");
  EXPECT_EQ(plan[10].names[8], "R3:Au1PeR3S.sor");
  EXPECT_EQ(plan[10].names[39], "R6:Ve2PeR6S.sor");
}

// The parts stay in the same order as for Skat, but the per-player ones are named Person4 and hold
// more scenes: 19 instead of 10, and 85 instead of 40.
TEST(FilmPlan, FourPlayerGamesCopyTheirOwnScenes) {
  std::vector<FilmPart> plan = FilmCopyPlan(false);
  ASSERT_EQ(plan.size(), 13u);
  EXPECT_STREQ(plan[3].part, "Person4");
  ASSERT_EQ(plan[3].names.size(), 19u);
  EXPECT_EQ(plan[3].names[2], "R1:AuIchRA.sor");
  EXPECT_EQ(plan[3].names[18], "R1:VeIchRAD.sor");
  EXPECT_EQ(plan[12].names.size(), 85u);
  EXPECT_EQ(plan[12].names[11], "R2:MiLDaR2.sor");
}

}  // namespace
