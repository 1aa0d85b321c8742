#include <gtest/gtest.h>

#include <cairo.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <set>
#include <string>
#include <utility>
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
                          3095, 3096, 3097, 3098, 3210, 3211, 3212, 3006, 3026, 3027, 100, 101, 3014, 3030, 11419,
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
  for (int id : {900, 902, 903, 905, 906, 908, 1309, 1312, 1315, 1500, 1501, 1502, 1503, 1504, 1505, 1508})
    EXPECT_TRUE(HasId(v, 10000 + id)) << id;
}

// The four-player library: the same pictures, the rooms drawn with a player
// across the table and that player's hand in four states.
TEST(TownPictures, FourPlayerRoomsSeatThePlayerAcross) {
  const std::vector<Picture> skat = TownPictures(), four = TownPictures(true);
  std::set<int> seen, skatIds;
  for (const Picture& p : skat) skatIds.insert(p.id);
  for (const Picture& p : four) {
    EXPECT_TRUE(seen.insert(p.id).second) << p.id;
    if (p.kind == kRoom) {
      EXPECT_TRUE(p.arg2 & 8) << p.id;
    }
  }
  for (int id : skatIds) EXPECT_TRUE(seen.count(id)) << id;
  for (int l : {20, 40, 60})
    for (int k : {1506, 1509, 1512}) {
      const Picture* p = nullptr;
      for (const Picture& q : four)
        if (q.id == 10000 + k + l) p = &q;
      ASSERT_NE(p, nullptr) << k + l;
      EXPECT_EQ(p->kind, kSeatHand);
      EXPECT_EQ(p->arg, 3);
    }
  for (int id : {901, 904, 907}) EXPECT_TRUE(seen.count(10000 + id)) << id;
  EXPECT_EQ(four.size(), skat.size() + 12);
}

const Picture* Find(const std::vector<Picture>& v, int id) {
  for (const Picture& p : v)
    if (p.id == id) return &p;
  return nullptr;
}

// The story's pictures, as the town library holds them (number + 10000, the
// English variants + 20000), in full colour.
TEST(TownPictures, StoryPicturesAndTheirSizes) {
  const std::vector<Picture> v = TownPictures();
  const struct {
    int id, width, height;
  } want[] = {
      {11400, 120, 100}, {11401, 120, 100}, {11405, 24, 150},  {11406, 200, 150}, {11407, 200, 150},
      {11409, 460, 300}, {11410, 120, 130}, {11411, 184, 132}, {11480, 160, 120}, {11481, 160, 120},
      {11482, 280, 200}, {11483, 280, 200}, {11484, 84, 36},   {11485, 200, 150}, {21485, 200, 150},
      {11497, 200, 100}, {21497, 200, 100},
  };
  for (const auto& w : want) {
    const Picture* p = Find(v, w.id);
    ASSERT_NE(p, nullptr) << w.id;
    EXPECT_EQ(p->width, w.width) << w.id;
    EXPECT_EQ(p->height, w.height) << w.id;
    EXPECT_FALSE(p->eightBit) << w.id;
  }
  // The places at which the dialogs paint them.
  EXPECT_EQ(kGravestoneAt.x, 227);
  EXPECT_EQ(kGravestoneAt.y, 136);
  EXPECT_EQ(kGravestoneAtEnglish.x, 195);
  EXPECT_EQ(kGravestoneAtEnglish.y, 135);
  EXPECT_EQ(kBubbleAt.x, 190);
  EXPECT_EQ(kBubbleAt.y, 40);
  // The gravestone lies inside the cemetery at both places; the bubble and
  // the fist fit the door picture they are painted over.
  const Picture* yard = Find(v, 11409);
  for (const auto& [id, at] : {std::pair{11410, kGravestoneAt}, std::pair{11411, kGravestoneAtEnglish}}) {
    const Picture* stone = Find(v, id);
    EXPECT_LE(at.x + stone->width, yard->width) << id;
    EXPECT_LE(at.y + stone->height, yard->height) << id;
  }
  const Picture* door = Find(v, 11482);
  EXPECT_LE(kBubbleAt.x + Find(v, 11484)->width, door->width);
  EXPECT_LE(kBubbleAt.y + Find(v, 11484)->height, door->height);
  EXPECT_LE(Find(v, 11485)->width, door->width);
  EXPECT_LE(Find(v, 11485)->height, door->height);
  // The intro of the program.
  const std::vector<Picture> program = ProgramPictures();
  const Picture* intro = Find(program, 11419);
  ASSERT_NE(intro, nullptr);
  EXPECT_EQ(intro->width, 480);
  EXPECT_EQ(intro->height, 320);
}

// The anteroom in each of its four sizes tiles the wanted window of its class:
// the hall at the top left, the counter below it, the reception board right
// of both over the whole height, with room on the board for the bars (from 12
// pixels) and a column of buttons 90 pixels wide (from 73 pixels).
TEST(TownPictures, TheAnteroomTilesTheWindowInEverySize) {
  const std::vector<Picture> v = TownPictures();
  const int classes[4] = {1, 0, 2, 3};
  for (int k = 0; k < 4; ++k) {
    const int off = 20 * k;
    const Picture* hall = Find(v, 11402 + off);
    const Picture* board = Find(v, 11403 + off);
    const Picture* counter = Find(v, 11404 + off);
    ASSERT_TRUE(hall && board && counter) << k;
    EXPECT_EQ(AnteroomOfSize(k).sizeClass, classes[k]);
    const ClassSize win = WindowOfClass(classes[k]);
    EXPECT_EQ(hall->width + board->width, win.width) << k;
    EXPECT_EQ(board->height, win.height) << k;
    EXPECT_EQ(hall->height + counter->height, win.height) << k;
    EXPECT_EQ(counter->width, hall->width) << k;
    EXPECT_GE(board->width, 73 + 90 + 6) << k;
    EXPECT_LT(12 + Find(v, 11405)->width, 73) << k;
    EXPECT_GE(board->height, Find(v, 11405)->height + 60) << k;
    // The English build reads the boards of sizes 0..2 at a further + 10000.
    const Picture* english = Find(v, 21403 + off);
    if (k < 3) {
      ASSERT_NE(english, nullptr) << k;
      EXPECT_EQ(english->width, board->width);
      EXPECT_EQ(english->height, board->height);
      EXPECT_STRNE(english->text, board->text);
    } else {
      EXPECT_EQ(english, nullptr);
      EXPECT_STREQ(board->text, "");  // shown in both languages: no words
    }
  }
}

// Draws a picture into a new image.
cairo_surface_t* Render(const Picture& p) {
  cairo_surface_t* img = NewImage(p.width, p.height);
  cairo_t* cr = cairo_create(img);
  DrawPicture(cr, p);
  cairo_destroy(cr);
  cairo_surface_flush(img);
  return img;
}
uint32_t Pixel(cairo_surface_t* img, int x, int y) {
  const unsigned char* row = cairo_image_surface_get_data(img) + size_t(y) * cairo_image_surface_get_stride(img);
  return reinterpret_cast<const uint32_t*>(row)[x] & 0xFFFFFF;
}
int Diff(uint32_t a, uint32_t b) {
  int d = 0;
  for (int s = 0; s < 24; s += 8) d = std::max(d, std::abs(int((a >> s) & 0xFF) - int((b >> s) & 0xFF)));
  return d;
}

// A picture painted over a larger one at a given place shows, along its
// edges, what the larger one shows there, so that no seam appears; inside it
// shows something of its own.
void ExpectSeamless(int bigId, int smallId, Spot at) {
  const std::vector<Picture> v = TownPictures();
  cairo_surface_t* big = Render(*Find(v, bigId));
  const Picture& sp = *Find(v, smallId);
  cairo_surface_t* small = Render(sp);
  int worst = 0, changed = 0;
  for (int y = 0; y < sp.height; ++y)
    for (int x = 0; x < sp.width; ++x) {
      const int d = Diff(Pixel(small, x, y), Pixel(big, at.x + x, at.y + y));
      if (x == 0 || y == 0 || x == sp.width - 1 || y == sp.height - 1) worst = std::max(worst, d);
      else if (d > 40) ++changed;
    }
  EXPECT_LE(worst, 8) << smallId;
  EXPECT_GT(changed, sp.width * sp.height / 10) << smallId;
  cairo_surface_destroy(big);
  cairo_surface_destroy(small);
}

TEST(TownPictures, GravestoneAndBubbleFitTheirPlacesWithoutSeams) {
  ExpectSeamless(11409, 11410, kGravestoneAt);
  ExpectSeamless(11409, 11411, kGravestoneAtEnglish);
  ExpectSeamless(11482, 11484, kBubbleAt);
}

// The bars are drawn as lines in the pixel columns 6..10 (food) and 14..18
// (liquid), from 7 pixels above the bottom up to 7 below the top: the frame's
// slots lie there, and the frame shows around them.
TEST(TownPictures, TheBarFrameHasItsSlotsWhereTheBarsGo) {
  const std::vector<Picture> v = TownPictures();
  const Picture& p = *Find(v, 11405);
  cairo_surface_t* img = Render(p);
  auto dark = [&](int x, int y) {
    const uint32_t c = Pixel(img, x, y);
    return ((c >> 16) & 0xFF) < 60 && ((c >> 8) & 0xFF) < 60 && (c & 0xFF) < 60;
  };
  for (int y = 7; y <= p.height - 8; ++y) {
    for (int x = 6; x <= 10; ++x) EXPECT_TRUE(dark(x, y)) << x << "," << y;
    for (int x = 14; x <= 18; ++x) EXPECT_TRUE(dark(x, y)) << x << "," << y;
    EXPECT_FALSE(dark(3, y)) << y;
    EXPECT_FALSE(dark(12, y)) << y;
  }
  EXPECT_FALSE(dark(8, 2));
  EXPECT_FALSE(dark(8, p.height - 3));
  cairo_surface_destroy(img);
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
