// What the Skat table shows: the hand and every card of the trick at each
// step, the layout of places and items in each size class, the settlement
// panel of a game given up before the declaration, the clock, the room.
#include <functional>

#include "tests/views/TableFixture.h"
#include "views/PictManager.h"

namespace {
// The same cards as the table tests: seat 1 holds the strong hand.
const SkatKarten kDealSeat1Strong[32] = {Kr8, Kr7, PiA, Pi10, PiK, PiD, Pi9, Pi8, Pi7, He10,
                                         KrB, PiB, HeB, KaB, KrA, Kr10, KrK, KrD, Kr9, HeA,
                                         HeK, HeD, He9, He8, He7, KaA, Ka10, KaK, KaD, Ka9,
                                         Ka7, Ka8};
// Seat 0 holds all four Buben and the Kreuz; the skat is Karo 7 and 8.
const SkatKarten kDealBuben[32] = {KrB, PiB, HeB, KaB, KrA, Kr10, KrK, KrD, Kr9, HeA,
                                   Kr8, Kr7, PiA, Pi10, PiK, PiD, Pi9, Pi8, Pi7, He10,
                                   HeK, HeD, He9, He8, He7, KaA, Ka10, KaK, KaD, Ka9,
                                   Ka7, Ka8};

bool Overlap(const tagRECT& a, const tagRECT& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}
bool Inside(const tagRECT& inner, const tagRECT& outer) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom;
}
std::string Str(const tagRECT& r) {
  return std::to_string(r.left) + "," + std::to_string(r.top) + "-" + std::to_string(r.right) + "," +
         std::to_string(r.bottom);
}

// A host whose pumping wait lets a paint arrive, as the shell's wait does.
class PaintingHost : public RecordingHost {
 public:
  void DelayServer(uint32_t ticks) override {
    ++gDelayDepth;
    if (onWait) onWait();
    --gDelayDepth;
    waited += ticks;
  }
  std::function<void()> onWait;
};
}  // namespace

class DrawingFixture : public TableFixture {
 protected:
  void TearDown() override {
    SetSkatViewHost(&host);
    TableFixture::TearDown();
  }
  // The index of the last picture drawn at the window's corner (the table), -1 none.
  static int LastTableDraw() {
    const auto& all = headless::Drawing().allBitmaps;
    for (int i = static_cast<int>(all.size()) - 1; i >= 0; --i)
      if (all[i].x == 0 && all[i].y == 0) return i;
    return -1;
  }
  // Whether a picture was drawn at the rectangle's corner after picture `from`.
  static bool DrawnAfter(int from, const tagRECT& r) {
    const auto& all = headless::Drawing().allBitmaps;
    for (size_t i = static_cast<size_t>(from + 1); i < all.size(); ++i)
      if (all[i].x == r.left && all[i].y == r.top) return true;
    return false;
  }
  void PassUntilPlay() {
    for (int guard = 0; guard < 20 && view->modus == kModReizen; ++guard) {
      if (!On(kItemPasse)) break;
      view->DoDlogItemClick(kItemPasse);
    }
  }
  // The pictures of the delivered sets at their sizes, items of the template's
  // sizes, and a table window of the wanted size of `cls`.
  void UseRealSizes(int16_t cls) {
    for (int id = 1000; id <= 1040; ++id) headless::AddResource(nullptr, headless::Resource::Bitmap, id, MakeDib(40, 60, 24));
    for (int id = 2000; id <= 2040; ++id) headless::AddResource(nullptr, headless::Resource::Bitmap, id, MakeDib(40, 60, 24));
    for (int id = 1100; id <= 1140; ++id) headless::AddResource(nullptr, headless::Resource::Bitmap, id, MakeDib(32, 48, 24));
    headless::AddResource(nullptr, headless::Resource::Bitmap, 3095, MakeDib(64, 18, 24));
    headless::AddResource(nullptr, headless::Resource::Bitmap, 3096, MakeDib(636, 20, 24));
    headless::AddResource(nullptr, headless::Resource::Bitmap, 3097, MakeDib(792, 20, 24));
    headless::AddResource(nullptr, headless::Resource::Bitmap, 3098, MakeDib(1272, 22, 24));
    headless::AddResource(nullptr, headless::Resource::Bitmap, 3007, MakeDib(180, 170, 24));
    headless::AddResource(town, headless::Resource::Bitmap, 11504, MakeDib(560, 230, 24));
    headless::AddResource(town, headless::Resource::Bitmap, 11508, MakeDib(250, 190, 24));
    for (int id : {1538, 1558, 1578}) headless::AddResource(nullptr, headless::Resource::Bitmap, id, MakeDib(48, 15, 24));
    for (int16_t id = 201; id <= 215; ++id) {
      int32_t w = 90, h = 23;
      if (id == kItemRzwList || id == kItemSpielList) w = 75, h = 21;
      if (id >= kItemHand && id <= kItemSchwarz) h = 16;
      if (id == kItemNeuausteilen || id == kItemWeiter) w = 105;
      // Where the template (520 x 360 units) puts them.
      Item(id).rect = tagRECT{200 + 10 * (id - 200), 400, 200 + 10 * (id - 200) + w, 400 + h};
    }
    pref->cardSize = cls;
    ASSERT_TRUE(pref->LoadCardPicts());
    // The table opens at the template's size and takes its wanted size afterwards.
    SetClient(780, 585);
    view->Free();
    view = new SkatOwnCardView();
    view->InitOwnCard(m, pref, wnd, nullptr, false, nullptr, true);
    tagRECT wish;
    view->GetWishRect(wish);
    SetClient(wish.right, wish.bottom + 1);
    view->InitCardRect(cls == 0);
  }
  void SetClient(int32_t w, int32_t h) {
    headless::Window* win = headless::WindowOf(wnd);
    win->client.right = win->client.left + w;
    win->client.bottom = win->client.top + h;
  }
  tagRECT ItemRect(int16_t id) { return Item(id).rect; }
};

// After "Weiter" the table picture is drawn over the whole window: the hand
// is drawn again after it, and every card still in the hand is on screen.
TEST_F(DrawingFixture, HandIsDrawnAgainAfterWeiter) {
  Deal(kDealSeat1Strong, 1);
  PassUntilPlay();
  ASSERT_EQ(view->modus, kModPlay);
  DoubleClickCard(FirstLegal());
  ASSERT_TRUE(view->weiterOn);
  headless::Drawing() = headless::DrawLog{};
  view->DoDlogItemClick(kItemWeiter);
  ASSERT_EQ(view->modus, kModPlay);
  int table = LastTableDraw();
  ASSERT_GE(table, 0) << "the table was not drawn";
  int cards = 0;
  for (int16_t p = 1; p <= 10; ++p) {
    if (view->CardAtPlace(p) == 0) continue;
    ++cards;
    EXPECT_TRUE(DrawnAfter(table, view->cardRects[p])) << "hand place " << p << " left blank";
  }
  EXPECT_EQ(9, cards);
}

// The table draws a trick outside a paint in its own window whatever port the
// last message left behind: a paint of another window ends with no port, and
// a tool window (the open-cards window of an ouvert game) makes itself the
// port when it opens. "Weiter" then draws the table and the next trick's
// cards, and the human's card goes onto the trick place on the table.
TEST_F(DrawingFixture, TrickIsDrawnOnTheTableWhateverPortWasLeft) {
  HWND other = headless::NewWindow("Offen", {0, 0, 300, 200}, 0, 0);
  HDC paint = reinterpret_cast<HDC>(0x1234);  // a paint context of the system
  const std::pair<const char*, std::function<void()>> kLeftBehind[] = {
      {"a paint of another window", [&] { BeginUpdateHDC(paint); EndUpdateHDC(); }},
      {"a tool window that opened", [&] { SetPortA(other); }},
      {"a tool window and its paint", [&] { SetPortA(other); BeginUpdateHDC(paint); EndUpdateHDC(); }},
  };
  // The index of the last picture drawn into the table at the rectangle's corner.
  auto lastOnTable = [&](const tagRECT& r) {
    const auto& all = headless::Drawing().allBitmaps;
    for (int i = static_cast<int>(all.size()) - 1; i >= 0; --i)
      if (all[i].window == wnd && all[i].x == r.left && all[i].y == r.top) return i;
    return -1;
  };
  // The first picture drawn into the table at the rectangle's corner (the
  // room, which an empty place also shows again, clipped to it).
  auto firstOnTable = [&](const tagRECT& r) {
    const auto& all = headless::Drawing().allBitmaps;
    for (int i = 0; i < static_cast<int>(all.size()); ++i)
      if (all[i].window == wnd && all[i].x == r.left && all[i].y == r.top) return i;
    return -1;
  };
  auto drawnElsewhere = [&] {
    for (const auto& b : headless::Drawing().allBitmaps)
      if (b.window != wnd) return true;
    return false;
  };
  Deal(kDealSeat1Strong, 1);
  PassUntilPlay();
  ASSERT_EQ(view->modus, kModPlay);
  for (const auto& [what, leave] : kLeftBehind) {
    SCOPED_TRACE(what);
    ASSERT_EQ(view->modus, kModPlay);
    ASSERT_FALSE(view->weiterOn);
    SkatKarten card = FirstLegal();
    ASSERT_NE(card, 0);
    int16_t place = PlaceOf(card);
    ASSERT_GT(place, 0);
    // The human's card, played by a double click.
    leave();
    headless::Drawing() = headless::DrawLog{};
    view->DoMouseDown(Center(view->cardRects[place]), true);
    view->DoMouseDown(Center(view->cardRects[place]), true);
    ASSERT_EQ(m->trick[0], card);
    tagRECT own;
    view->GetPlayerPlace(own, 0);
    EXPECT_GE(lastOnTable(own), 0) << "the human's card is not on the trick place";
    EXPECT_FALSE(drawnElsewhere()) << "the trick was drawn into another window";
    ASSERT_TRUE(view->weiterOn);
    // "Weiter" (its button or the idle step's collecting pause).
    leave();
    headless::Drawing() = headless::DrawLog{};
    view->DoDlogItemClick(kItemWeiter);
    ASSERT_EQ(view->modus, kModPlay);
    tagRECT all = MakeRect(0, 0, 0, 0);
    int table = firstOnTable(all);
    ASSERT_GE(table, 0) << "the table was not drawn again";
    for (int16_t s = 1; s <= 2; ++s) {
      if (m->trick[s] == 0) continue;
      tagRECT r;
      view->GetPlayerPlace(r, s);
      EXPECT_GT(lastOnTable(r), table) << "the card of seat " << s << " is not on the table";
    }
    for (int16_t p = 1; p <= 10; ++p) {
      if (view->CardAtPlace(p) == 0) continue;
      EXPECT_GT(lastOnTable(view->cardRects[p]), table) << "hand place " << p;
    }
    EXPECT_FALSE(drawnElsewhere()) << "the table was drawn into another window";
  }
}

// The human in Hinterhand: a paint that arrives while the table waits to
// show Mittelhand's card still shows Vorhand's lead and the hand.
TEST_F(DrawingFixture, PaintDuringTheRevealPauseKeepsTheLead) {
  PaintingHost painting;
  SetSkatViewHost(&painting);
  bool checked = false;
  painting.onWait = [&] {
    if (view->modus != kModPlay || checked || m->trick[1] == 0 || !view->trickDirty[2]) return;
    checked = true;
    headless::Drawing() = headless::DrawLog{};
    view->Draw(tagRECT{0, 0, 800, 600});
    int table = LastTableDraw();
    ASSERT_GE(table, 0);
    tagRECT lead;
    view->GetPlayerPlace(lead, 1);
    EXPECT_TRUE(DrawnAfter(table, lead)) << "Vorhand's card vanished under the table";
    tagRECT next;
    view->GetPlayerPlace(next, 2);
    EXPECT_FALSE(DrawnAfter(table, next)) << "Mittelhand's card shown before its pause";
    EXPECT_TRUE(DrawnAfter(table, view->cardRects[1])) << "the hand vanished";
  };
  Deal(kDealSeat1Strong, 0);  // the human deals: seat 1 leads, seat 2 follows
  PassUntilPlay();
  ASSERT_EQ(view->modus, kModPlay);
  EXPECT_TRUE(checked) << "no pause before Mittelhand's card";
  EXPECT_NE(m->trick[1], 0);
  EXPECT_NE(m->trick[2], 0);
  EXPECT_FALSE(view->trickDirty[1] || view->trickDirty[2]);
}

// Every place and every item lies inside the table of each size class, off
// the info line and clear of each other where they show together.
TEST_F(DrawingFixture, LayoutFitsTheTableInEverySizeClass) {
  for (int16_t cls : {int16_t(1), int16_t(0), int16_t(2), int16_t(3)}) {
    SCOPED_TRACE("size class " + std::to_string(cls));
    UseRealSizes(cls);
    tagRECT client;
    GetWndPortRect(wnd, client);
    tagRECT wish;
    view->GetWishRect(wish);
    ASSERT_EQ(wish.right, client.right);
    tagRECT info = view->GetInfoZeileRect();
    tagRECT c;
    pref->GetCardRect(c);
    // The info line sits on the hand of the real window, not of the template.
    EXPECT_EQ(client.bottom - 2 * (c.bottom - c.top) - 2, info.bottom);
    std::vector<std::pair<std::string, tagRECT>> places;
    for (int16_t p = 1; p <= 12; ++p) places.push_back({"place " + std::to_string(p), view->cardRects[p]});
    for (int16_t s = 0; s < 3; ++s) {
      tagRECT r;
      view->GetPlayerPlace(r, s);
      places.push_back({"trick " + std::to_string(s), r});
    }
    for (auto& [name, r] : places) {
      EXPECT_TRUE(Inside(r, client)) << name << " " << Str(r);
      EXPECT_FALSE(Overlap(r, info)) << name << " on the info line";
    }
    // The picked-up skat lies on the table above the info line.
    EXPECT_LE(view->cardRects[11].bottom, info.top);
    EXPECT_GE(view->cardRects[11].top, 0);
    // The turn indicator is not covered by a trick card.
    tagRECT who = view->WhoPlaysRect();
    for (int16_t s = 0; s < 3; ++s) {
      tagRECT r;
      view->GetPlayerPlace(r, s);
      EXPECT_FALSE(Overlap(who, r)) << "indicator " << Str(who) << " under the card of seat " << s;
    }
    // The trick piles lie on the table, not in the hand.
    for (int16_t part : {int16_t(0), int16_t(1), int16_t(3)}) {
      tagRECT r;
      view->GetAreaFromRoomPart(part, r);
      EXPECT_LE(r.bottom, info.top) << "trick pile " << part;
    }
    // The items of each step: inside, off the info line, clear of each
    // other, of the hand and of what that step shows.
    const std::vector<std::vector<int16_t>> steps = {
        {kItemHoeher, kItemPasse, kItemRzwList, kItemAufnehmen, kItemLiegen},
        {kItemHabeIch, kItemPasse, kItemRzwList, kItemAufnehmen, kItemLiegen},
        {kItemSpielList, kItemHand, kItemOffen, kItemSchneider, kItemSchwarz, kItemDruecken},
        {kItemSpielList, kItemHand, kItemOffen, kItemSchneider, kItemSchwarz, kItemBeginn},
        {kItemWeiter},
        {kItemNeuausteilen}};
    for (size_t k = 0; k < steps.size(); ++k) {
      for (size_t i = 0; i < steps[k].size(); ++i) {
        int16_t id = steps[k][i];
        tagRECT r = ItemRect(id);
        EXPECT_TRUE(Inside(r, client)) << "item " << id << " " << Str(r);
        EXPECT_FALSE(Overlap(r, info)) << "item " << id << " " << Str(r) << " on the info line " << Str(info);
        for (size_t j = i + 1; j < steps[k].size(); ++j)
          EXPECT_FALSE(Overlap(r, ItemRect(steps[k][j]))) << "items " << id << " and " << steps[k][j];
        if (id != kItemNeuausteilen) {
          for (int16_t p = 1; p <= 10; ++p) EXPECT_FALSE(Overlap(r, view->cardRects[p])) << "item " << id << " on place " << p;
        }
        if (k == 2 || k == 3) {
          for (int16_t p = 11; p <= 12; ++p) EXPECT_FALSE(Overlap(r, view->cardRects[p])) << "item " << id << " on the skat";
        }
        if (k == 4)
          for (int16_t s = 0; s < 3; ++s) {
            tagRECT t;
            view->GetPlayerPlace(t, s);
            EXPECT_FALSE(Overlap(r, t)) << "Weiter on the trick";
          }
      }
    }
    // The settlement's calculation picture stays inside its panel.
    tagRECT panel = view->GetRectGameEndWnd(view->gameEndPict);
    EXPECT_TRUE(Inside(panel, client)) << Str(panel);
  }
}

// A game given up before the declaration is shown as the game that was
// booked: its base value and rows multiply to the booked points.
TEST_F(DrawingFixture, GiveUpBeforeDeclaringShowsTheBookedGame) {
  UseRealSizes(0);
  Deal(kDealBuben, 2);
  HumanBidsOn();
  ASSERT_EQ(view->espResult, 0);
  view->DoDlogItemClick(kItemAufnehmen);
  ASSERT_EQ(view->modus, kModSkat);
  sink.Answer(IDOK);
  view->SpielAufgabe(0, false, false);
  ASSERT_EQ(view->modus, kModEnd);
  const OneResult* row = m->SheetRow(m->Sheet()->count - 1);
  const int booked = m->GetLastPlayPoints();
  ASSERT_LT(booked, 0);
  headless::Drawing() = headless::DrawLog{};
  view->Draw(tagRECT{0, 0, 800, 600});
  std::vector<std::string> texts;
  for (auto& t : headless::Drawing().allTexts) texts.push_back(t.text);
  auto has = [&](const std::string& s) {
    for (auto& t : texts)
      if (t == s) return true;
    return false;
  };
  EXPECT_TRUE(has("Punkte: " + std::to_string(booked)));
  // The calculation's picture lies inside the panel.
  tagRECT panel = view->GetRectGameEndWnd(view->gameEndPict);
  int pictures = 0;
  for (auto& b : headless::Drawing().allBitmaps) {
    if (b.bitmap != reinterpret_cast<HBITMAP>(view->pict3007)) continue;
    ++pictures;
    EXPECT_TRUE(Inside(MakeRect(b.x, b.y, b.x + 180, b.y + 170), panel)) << b.x << "," << b.y << " in " << Str(panel);
  }
  if (row->spielart & 0x1F) {
    EXPECT_EQ(1, pictures);
  }
  // The base value's line lies below the skat's pictures, which start 7
  // pixels below the "Skat:" label's line, with room for its letters.
  const headless::DrawnText* skatLabel = nullptr;
  const headless::DrawnText* baseLine = nullptr;
  for (auto& t : headless::Drawing().allTexts) {
    if (t.text == "Skat:") skatLabel = &t;
    if (t.text.rfind("Grundwert: ", 0) == 0) baseLine = &t;
  }
  tagRECT icon;
  pref->GetIconCardRect(icon);
  ASSERT_NE(skatLabel, nullptr);
  if (baseLine != nullptr) {
    EXPECT_GE(baseLine->y - 13, skatLabel->y + 7 + (icon.bottom - icon.top)) << baseLine->y << " " << skatLabel->y;
  }
  const int16_t g = row->spielart;
  int base = 0;
  if (g & 0x0F) {
    static const char* kSuit[4] = {"Karo", "Herz", "Pik", "Kreuz"};
    int t = (g & 1) ? 0 : (g & 2) ? 1 : (g & 4) ? 2 : 3;
    base = 9 + t;
    EXPECT_TRUE(has("Grundwert: " + std::to_string(base) + " (" + kSuit[t] + ")")) << "game word " << g;
  } else if (g & 0x10) {
    base = pref->grandValue24 ? 24 : 20;
    EXPECT_TRUE(has("Grundwert: " + std::to_string(base) + " (Grand)"));
  }
  if (base > 0) {
    // The last factor of the calculation times the base value is the booking.
    size_t i = 0;
    while (i < texts.size() && texts[i] != "verloren:") ++i;
    ASSERT_LT(i + 1, texts.size()) << "no row for the lost game";
    EXPECT_EQ(booked, std::atoi(texts[i + 1].c_str()) * base);
    EXPECT_TRUE(has("Sie haben verloren mit 0 Augen."));
  } else {
    EXPECT_TRUE(has("Sie haben verloren."));
  }
}

// The town room of the card manager chooses the table's room.
TEST_F(DrawingFixture, RoomFollowsTheTownRoom) {
  TestCardManagerOf<PictManager> town;
  gCardMgmt = &town;
  struct Case {
    int16_t part, motif, room;
  };
  const Case cases[] = {{1, 3, 1}, {2, 3, 2}, {3, 3, 3}, {3, 7, 5}, {4, 3, 7},
                        {5, 3, 5}, {5, 8, 3}, {6, 3, 8}};
  for (const Case& c : cases) {
    town.actTownPart = c.part;
    pref->roomMotif = c.motif;
    view->SetPlayRoom(0);
    view->ResetRoomFromPref();
    EXPECT_EQ(c.room, view->GetPlayRoom()) << "town room " << c.part << ", motif " << c.motif;
  }
  gCardMgmt = &cards;
}

// The table shows the room it stands in, also a room the story enters once
// the table is open: each real room has its own picture (here of its own width).
TEST_F(DrawingFixture, TableShowsThePictureOfTheRoomItStandsIn) {
  const int16_t kPictures[6] = {1540, 1640, 1740, 1840, 1940, 1340};  // real rooms 0..5, class 0
  for (int r = 0; r < 6; ++r)
    headless::AddResource(town, headless::Resource::Bitmap, kPictures[r] + 10000, MakeDib(50 + r, 30, 24));
  struct Case {
    int16_t room, realRoom;
  };
  // The story's rooms 2..8, the town's room 1, and back to the first room.
  const Case cases[] = {{2, 0}, {3, 3}, {5, 1}, {7, 2}, {8, 4}, {1, 5}, {4, 0}, {6, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.room);
    view->SetPlayRoom(c.room);
    ASSERT_EQ(view->GetPlayRoomPictID(0), kPictures[c.realRoom]);
    ASSERT_NE(view->tablePict, nullptr);
    tagRECT frame;
    GetPictFrame(view->tablePict, &frame);
    EXPECT_EQ(50 + c.realRoom, frame.right - frame.left);
    // Drawn at the table's corner while it waits for a deal.
    headless::Drawing() = headless::DrawLog{};
    view->Draw(tagRECT{0, 0, 800, 600});
    int table = LastTableDraw();
    ASSERT_GE(table, 0);
    EXPECT_EQ(headless::Drawing().allBitmaps[table].bitmap, reinterpret_cast<HBITMAP>(view->tablePict));
  }
}

// Whenever the clock's picture is drawn the playing time is written on it, in
// every mode of a game and on the settlement panel too.
TEST_F(DrawingFixture, ClockShowsThePlayingTimeInEveryMode) {
  m->playSeconds = 754;
  char time[32];
  FormatPlayTime(754, time, sizeof time);
  auto check = [&](const char* step) {
    SCOPED_TRACE(step);
    headless::Drawing() = headless::DrawLog{};
    view->Draw(tagRECT{0, 0, 800, 600});
    int pictures = 0, texts = 0;
    for (auto& b : headless::Drawing().allBitmaps)
      if (b.bitmap == reinterpret_cast<HBITMAP>(view->clockPict)) ++pictures;
    for (auto& t : headless::Drawing().allTexts)
      if (t.text == time) ++texts;
    EXPECT_GE(pictures, 1);
    EXPECT_EQ(pictures, texts);
  };
  check("waiting");
  Deal(kDealBuben, 2);
  m->playSeconds = 754;
  check("bidding");
  HumanBidsOn();
  ASSERT_EQ(view->espResult, 0);
  view->DoDlogItemClick(kItemAufnehmen);
  ASSERT_EQ(view->modus, kModSkat);
  check("skat");
  sink.Answer(IDOK);
  view->SpielAufgabe(0, false, false);
  ASSERT_EQ(view->modus, kModEnd);
  m->playSeconds = 754;
  check("settlement");
}

// Sound 1503 for a revealed card comes only when no clip spoke for the seat.
TEST_F(DrawingFixture, RevealSoundFollowsWhetherAClipRan) {
  for (bool clipRuns : {false, true}) {
    SCOPED_TRACE(clipRuns ? "clip ran" : "no clip");
    TearDown();
    SetUp();
    pref->animationOn = 1;
    host.clipsRun = clipRuns;
    Deal(kDealSeat1Strong, 0);
    PassUntilPlay();
    ASSERT_EQ(view->modus, kModPlay);
    int voiced = 0;
    for (auto& s : host.sounds)
      if (s.first == 1503 && (s.second == 1 || s.second == 2)) ++voiced;
    EXPECT_EQ(clipRuns ? 0 : 2, voiced);
  }
}

// In the declaration the label on a card put down stays inside the card, and
// the bid in the info line is drawn over a cleared field.
TEST_F(DrawingFixture, SkatLabelFitsTheCardAndTheBidClearsTheOldValue) {
  UseRealSizes(0);
  Deal(kDealBuben, 2);
  HumanBidsOn();
  view->DoDlogItemClick(kItemAufnehmen);
  ASSERT_EQ(view->modus, kModSkat);
  DoubleClickCard(Ka7);
  ASSERT_EQ(view->skatChoice[0], Ka7);
  int16_t place = PlaceOf(Ka7);
  headless::Drawing() = headless::DrawLog{};
  view->DrawCard(Ka7, view->cardRects[place]);
  tagRECT icon;
  pref->GetIconCardRect(icon);
  const tagRECT& r = view->cardRects[place];
  const auto& t = headless::Drawing().allTexts.back();
  EXPECT_EQ("Skat", t.text);
  EXPECT_GE(t.x, r.left);
  EXPECT_LE(t.x + StringWidth(t.text.c_str()), r.left + (icon.right - icon.left));
  headless::Drawing() = headless::DrawLog{};
  view->DrawHighRzw();
  tagRECT info = view->GetInfoZeileRect();
  ASSERT_FALSE(headless::Drawing().allBitmaps.empty());
  EXPECT_EQ(info.left, headless::Drawing().allBitmaps.front().x) << "the info line is not drawn under the bid";
  EXPECT_EQ(info.top, headless::Drawing().allBitmaps.front().y);
  EXPECT_EQ(0, headless::Drawing().allTexts.front().text.rfind("Reizwert: ", 0));
}
