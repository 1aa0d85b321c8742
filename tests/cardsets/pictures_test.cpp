#include <gtest/gtest.h>

#include <cairo.h>

#include <cstring>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "tests/support/TempDir.h"
#include "tools/cardgen/Catalogue.h"
#include "tools/cardgen/Draw.h"
#include "views/SkatView.h"

using namespace cardgen;

namespace {

TEST(CardPictures, PictureNShowsCardNPlusOneInDeckOrder) {
  // Card c: suit (c - 1) / 8 (Karo, Herz, Pik, Kreuz), place 7, 8, 9, 10, Bube, Dame, Koenig, Ass.
  for (int n = 0; n < 32; ++n) {
    const CardFace f = PictureFace(n);
    const int card = n + 1;
    EXPECT_EQ(f.kind, CardFace::kCard);
    EXPECT_EQ(f.suit, (card - 1) / 8) << n;
    EXPECT_EQ(f.rank, (card - 1) % 8) << n;
    EXPECT_EQ(PictureCard(n), card);
  }
  EXPECT_EQ(PictureFace(0).rank, kSeven);   // Karo 7
  EXPECT_EQ(PictureFace(28).suit, 3);       // Kreuz Bube = card 29
  EXPECT_EQ(PictureFace(28).rank, kBube);
  EXPECT_EQ(PictureFace(31).rank, kAss);    // Kreuz Ass = card 32
  EXPECT_EQ(PictureFace(32).kind, CardFace::kBack);
  EXPECT_EQ(PictureCard(32), 0);
  for (int n = 33; n < 54; ++n) EXPECT_NE(PictureFace(n).kind, CardFace::kCard) << n;
}

TEST(CardPictures, TheTableDrawsEveryCardWithItsOwnPicture) {
  for (int16_t card = 1; card <= 32; ++card) EXPECT_EQ(PictureCard(SkatView::PictureSlot(card)), card) << card;
  EXPECT_EQ(PictureFace(SkatView::PictureSlot(33)).kind, CardFace::kBack);  // an empty place
  EXPECT_EQ(SkatView::PictureSlot(0), -1);
  EXPECT_EQ(SkatView::PictureSlot(34), -1);
}

TEST(CardPictures, TheThreeSets) {
  ASSERT_EQ(Decks().size(), 3u);
  struct Expected {
    const char* file;
    int number;
    bool bavarian;
    int pictures;
  } expected[3] = {{"Lunedeck.dll", 16, false, 33}, {"Sorrudeck.dll", 17, false, 54}, {"Tolvadeck.dll", 18, true, 54}};
  for (int i = 0; i < 3; ++i) {
    const Deck& d = Decks()[i];
    EXPECT_STREQ(d.fileName, expected[i].file);
    EXPECT_EQ(d.deckNumber, expected[i].number);
    EXPECT_EQ(d.bavarian, expected[i].bavarian);
    EXPECT_EQ(d.pictures, expected[i].pictures);
    EXPECT_LE(std::strlen(d.displayName), 33u);  // the card manager's name field
  }
}

// The table layouts: the hand's five columns of (width + 1) end before the
// skat places (hand left 25 / 1 / 131, skat x 236 / 207 / 340 in classes 0, 1, 2);
// large cards are drawn as large only from 100 (class 1) or 112 pixels on and
// must be more than 40 pixels taller than wide; ten overlapped large cards fit
// the window; icons on the trick places of class 1 stay above the seat's edge.
TEST(CardPictures, SizesFitTheTableLayouts) {
  const Series* normal = FindSeries(1000);
  const Series* small = FindSeries(1100);
  const Series* full1 = FindSeries(1200);
  const Series* normal0 = FindSeries(2000);
  const Series* full0 = FindSeries(2200);
  ASSERT_TRUE(normal && small && full1 && normal0 && full0);
  for (const Series* s : {normal, small, normal0}) {
    EXPECT_LE(25 + 5 * (s->width + 1), 236);
    EXPECT_LE(1 + 5 * (s->width + 1), 207);
    EXPECT_LE(131 + 5 * (s->width + 1), 340);
    EXPECT_LE(s->height - s->width, 40);  // not taken for a large card
  }
  EXPECT_GE(full1->width, 100);
  EXPECT_GE(full0->width, 112);
  EXPECT_GT(full1->height - full1->width, 40);
  EXPECT_GT(full0->height - full0->width, 40);
  // Ten large cards at FullOffset + 1 from x = 3: (W - 60) / 10 in classes 0 and 1, (W - 30) / 10 in class 2.
  EXPECT_LE(3 + 9 * ((636 - 60) / 10 + 1) + full1->width, 636);
  EXPECT_LE(3 + 9 * ((792 - 60) / 10 + 1) + full0->width, 792);
  EXPECT_LE(3 + 9 * ((1016 - 30) / 10 + 1) + full0->width, 1016);
  // Class 1 trick: seat 0's icon ends above the human's seat area (top 241).
  EXPECT_LE(129 + 129 / 8 + 2 * small->height, 241);
}

bool HasId(const std::vector<Picture>& v, int id) {
  for (const Picture& p : v)
    if (p.id == id) return true;
  return false;
}

TEST(ProgramPictures, EveryNumberThePartsName) {
  const std::vector<Picture> v = ProgramPictures();
  std::vector<int> ids = {1006, 1050, 3007, 3010, 3011, 3012, 3013, 3020, 3021, 3022, 3023, 3040, 3041, 3042,
                          3095, 3096, 3097, 3098, 3210, 3211, 3006, 3026, 3027, 100, 101, 3014, 3030, 11419,
                          1450, 1451, 1452, 3060};
  for (int i = 0; i < 6; ++i) {
    ids.push_back(1035 + i);
    ids.push_back(2035 + i);
  }
  for (int id : ids) EXPECT_TRUE(HasId(v, id)) << id;
  std::set<int> seen;
  for (const Picture& p : v) EXPECT_TRUE(seen.insert(p.id).second) << p.id;
}

TEST(TownPictures, BackgroundsRoomPartsAndPanels) {
  const std::vector<Picture> v = TownPictures();
  std::set<int> seen;
  for (const Picture& p : v) {
    EXPECT_TRUE(seen.insert(p.id).second) << p.id;
    // Stored at picture number + 10000 (English variants + 20000) for the
    // numbers the platform routes to the town library.
    const int n = p.id >= 20000 ? p.id - 20000 : p.id - 10000;
    EXPECT_TRUE((n >= 900 && n <= 999) || (n >= 1300 && n <= 1999) || (n >= 2300 && n <= 2600)) << p.id;
  }
  const int L[3] = {20, 40, 60};
  for (int l : L) {
    for (int r = 0; r <= 4; ++r) {  // rooms 0..4: 1500 + L + 100 r, and N + 3 during a game
      EXPECT_TRUE(HasId(v, 10000 + 1500 + l + 100 * r)) << r << " " << l;
      EXPECT_TRUE(HasId(v, 10000 + 1503 + l + 100 * r)) << r << " " << l;
    }
    EXPECT_TRUE(HasId(v, 10000 + 1300 + l));  // room 5
    EXPECT_TRUE(HasId(v, 10000 + 1303 + l));
    for (int k = 1505; k <= 1518; ++k) {
      if (k == 1506 || k == 1509 || k == 1512) continue;  // the four-player seat across
      EXPECT_TRUE(HasId(v, 10000 + k + l)) << k + l;
    }
    EXPECT_TRUE(HasId(v, 10000 + 1310 + l));  // room 5, left seat, states 3..1
    EXPECT_TRUE(HasId(v, 10000 + 1312 + l));
  }
  for (int id : {900, 902, 903, 905, 906, 908, 1309, 1312, 1315, 1500, 1501, 1502, 1503, 1504, 1505, 1508,
                 1402, 1403, 1404, 1422, 1423, 1424, 1442, 1443, 1444, 1462, 1463, 1464, 1400, 1401, 1405, 1406,
                 1407, 1409, 1410, 1411, 1480, 1481, 1482, 1483, 1484, 1485, 1497})
    EXPECT_TRUE(HasId(v, 10000 + id)) << id;
  for (int id : {1403, 1423, 1443, 1485, 1497}) EXPECT_TRUE(HasId(v, 20000 + id)) << id;
}

// Reads the width, height and depth of a written bitmap.
bool ReadBmp(const std::string& path, int* w, int* h, int* bpp, std::vector<unsigned char>* bytes) {
  std::ifstream f(path, std::ios::binary);
  bytes->assign(std::istreambuf_iterator<char>(f), {});
  if (bytes->size() < 54 || (*bytes)[0] != 'B' || (*bytes)[1] != 'M') return false;
  auto u32 = [&](size_t at) {
    return int((*bytes)[at] | ((*bytes)[at + 1] << 8) | ((*bytes)[at + 2] << 16) | ((*bytes)[at + 3] << 24));
  };
  *w = u32(18);
  *h = u32(22);
  *bpp = (*bytes)[28] | ((*bytes)[29] << 8);
  return u32(2) == int(bytes->size());
}

// Every picture of a series is a distinct image, and the same card differs
// between the three sets.
TEST(CardPictures, EveryCardLooksDifferent) {
  TempDir dir;
  for (const Series& s : {*FindSeries(1100), *FindSeries(2200)}) {
    std::set<std::vector<unsigned char>> all;
    int count = 0;
    for (const Deck& d : Decks())
      for (int n = 0; n < d.pictures; ++n) {
        cairo_surface_t* img = NewImage(s.width, s.height);
        cairo_t* cr = cairo_create(img);
        DrawCardPicture(cr, s.width, s.height, d, n);
        cairo_destroy(cr);
        const std::string path = dir.File("c.bmp");
        ASSERT_TRUE(WriteBmp(path, img, false));
        cairo_surface_destroy(img);
        int w = 0, h = 0, bpp = 0;
        std::vector<unsigned char> bytes;
        ASSERT_TRUE(ReadBmp(path, &w, &h, &bpp, &bytes));
        EXPECT_EQ(w, s.width);
        EXPECT_EQ(h, s.height);
        EXPECT_EQ(bpp, 24);
        all.insert(bytes);
        ++count;
      }
    EXPECT_EQ(int(all.size()), count) << "series " << s.base;
  }
}

TEST(CardPictures, EightBitPicturesCarryTheProgramPalette) {
  TempDir dir;
  Picture p{3042, 64, 40, kFelt, 0, 0, true, ""};
  cairo_surface_t* img = NewImage(p.width, p.height);
  cairo_t* cr = cairo_create(img);
  DrawPicture(cr, p);
  cairo_destroy(cr);
  ASSERT_TRUE(WriteBmp(dir.File("f.bmp"), img, true));
  cairo_surface_destroy(img);
  int w = 0, h = 0, bpp = 0;
  std::vector<unsigned char> bytes;
  ASSERT_TRUE(ReadBmp(dir.File("f.bmp"), &w, &h, &bpp, &bytes));
  EXPECT_EQ(bpp, 8);
  EXPECT_EQ(bytes.size(), 54u + 1024u + 64u * 40u);
  const uint32_t* pal = ProgramPalette();
  for (int i = 0; i < 256; ++i) {
    const uint32_t c = bytes[54 + 4 * i] | (bytes[55 + 4 * i] << 8) | (bytes[56 + 4 * i] << 16);
    ASSERT_EQ(c, pal[i]) << i;
  }
}

// Lets cairo and fontconfig give back their caches, so that the leak checker
// sees only this program's memory.
class ReleaseFontCaches : public testing::Environment {
 public:
  void TearDown() override { ReleaseDrawingCaches(); }
};
const testing::Environment* const kReleaseCaches = testing::AddGlobalTestEnvironment(new ReleaseFontCaches);

}  // namespace
