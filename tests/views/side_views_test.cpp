// The side views of the table in their tool windows: the last trick, the open
// hand of a computer seat and the grid of every card played, each drawn from
// a real game at the table.
#include <algorithm>
#include <utility>
#include <string>
#include <vector>

#include "tests/views/TableFixture.h"
#include "views/PlayModulWithFile.h"
#include "views/SkatFile.h"
#include "views/SkatSideViews.h"

namespace {
// Seat 0 holds both black Buben and all Kreuz: it wins the bidding and plays Kreuz.
const SkatKarten kDeal[32] = {KrB, PiB, KrA, Kr10, KrK, KrD, Kr9, Kr8, Kr7, HeA,
                              HeB, Pi7, Pi8, Pi9, He7, He8, He9, Ka9, KaD, KaK,
                              KaB, PiA, Pi10, PiK, PiD, He10, HeK, HeD, KaA, Ka10,
                              Ka7, Ka8};

struct DrawnCard {
  int16_t card;
  tagRECT r;
  bool icon;
};

// Records the cards a view draws instead of drawing pictures.
template <class View>
class Recording : public View {
 public:
  void DrawCard(int16_t card, const tagRECT& r) override { drawn.push_back({card, r, false}); }
  void DrawIconCard(int16_t card, const tagRECT& r) override { drawn.push_back({card, r, true}); }
  std::vector<DrawnCard> drawn;
};

// A text written with its base line at y (the log holds the top of the text,
// which lies a font height less 3 above the base line).
bool TextAt(const std::string& text, int32_t x, int32_t y) {
  for (auto& t : headless::Drawing().allTexts)
    if (t.text == text && t.x == x && y - t.y >= FontHeightForSize(9) - 3 && y - t.y <= FontHeightForSize(12) - 3)
      return true;
  return false;
}
bool Drawn(const std::string& text) {
  for (auto& t : headless::Drawing().allTexts)
    if (t.text == text) return true;
  return false;
}
}  // namespace

class SideViewFixture : public TableFixture {
 protected:
  void SetUp() override {
    TableFixture::SetUp();
    // The table plays a module that records into a game record, as the program's does.
    view->Free();
    m->Free();
    file = new SkatFile();
    auto* recorded = new PlayModulWithFile();
    m = recorded;
    ASSERT_TRUE(recorded->InitModulWithFile(pref, file));
    file->SInitFile(m, nullptr, nullptr, pref);
    file->SetActGame(0);
    view = new SkatOwnCardView();
    view->InitOwnCard(m, pref, wnd, nullptr, false, nullptr, true);
    tool = headless::NewWindow("Werkzeug", {0, 0, 400, 300}, 0, 0);
  }
  void TearDown() override {
    TableFixture::TearDown();
    file->Free();
  }
  void DeclareKreuz() {
    Deal(kDeal, 2);
    HumanBidsOn();
    ASSERT_EQ(view->espResult, 0);
    view->DoDlogItemClick(kItemAufnehmen);
    SetControlValue(kItemSpielList, 5);  // Kreuz
    DoubleClickCard(Ka7);
    DoubleClickCard(Ka8);
    view->DoDlogItemClick(kItemDruecken);
    ASSERT_EQ(view->modus, kModPlay);
  }
  // Plays `tricks` complete tricks ("Weiter" after each).
  void PlayTricks(int tricks) {
    for (int guard = 0; guard < 60 && tricks > 0 && view->modus == kModPlay; ++guard) {
      if (view->weiterOn) {
        view->DoDlogItemClick(kItemWeiter);
        --tricks;
        continue;
      }
      DoubleClickCard(FirstLegal());
    }
  }
  void Draw(SkatView& v) {
    headless::Drawing() = headless::DrawLog{};
    SetPortA(tool);
    tagRECT r;
    GetWndPortRect(tool, r);
    v.Draw(r);
  }

  SkatFile* file = nullptr;
  HWND tool = nullptr;
};

TEST_F(SideViewFixture, LastTrickShowsTheThreeCardsWithPositionsAndTheTaker) {
  DeclareKreuz();
  // The human's name is wider than a card: its place grows with it.
  m->SetPlayerName("Annabella Weberknecht", 0);
  Recording<PCLastCard3PlayerView> last;
  last.InitSkatView(m, pref, tool, nullptr);
  // No trick completed yet: no cards and no position labels.
  Draw(last);
  EXPECT_TRUE(last.drawn.empty());
  EXPECT_FALSE(Drawn("1.") || Drawn("2.") || Drawn("3."));

  PlayTricks(2);
  last.drawn.clear();
  Draw(last);
  ASSERT_EQ(last.drawn.size(), 3u);
  // Left to right seats 1, 0, 2, each the card it played to the last trick.
  const int16_t order[3] = {1, 0, 2};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(last.drawn[i].card, m->lastTrick[order[i]]) << i;
    EXPECT_EQ(last.drawn[i].card, m->playedTricks[1][order[i]]) << i;
  }
  EXPECT_LT(last.drawn[0].r.right, last.drawn[1].r.left);
  EXPECT_LT(last.drawn[1].r.right, last.drawn[2].r.left);
  int16_t leader = m->lastTrickLeader;
  ASSERT_GE(leader, 0);
  // Under each card its play position, then the seat's name; no two texts overlap.
  std::vector<std::pair<int32_t, int32_t>> spans;
  for (int i = 0; i < 3; ++i) {
    char name[256];
    m->GetPlayerName(name, order[i]);
    bool pos = false, named = false;
    for (auto& t : headless::Drawing().allTexts) {
      if (t.text == PlayPosText(order[i], leader) && t.x <= last.cells[i].left && TextAt(t.text, t.x, last.cells[i].bottom + 16)) {
        pos = true;
        spans.push_back({t.x, t.x + StringWidth(t.text.c_str())});
      }
      if (t.text == name && TextAt(t.text, t.x, last.cells[i].bottom + 16)) {
        named = true;
        spans.push_back({t.x, t.x + StringWidth(name)});
      }
    }
    EXPECT_TRUE(pos && named) << i;
  }
  std::sort(spans.begin(), spans.end());
  for (size_t i = 1; i < spans.size(); ++i) EXPECT_LE(spans[i - 1].second, spans[i].first) << i;
  // A name ends well before the next place's position (position, name, ...).
  ASSERT_EQ(spans.size(), 6u);
  for (size_t i = 2; i < spans.size(); i += 2)
    EXPECT_GE(spans[i].first - spans[i - 1].second, StringWidth("3.") + 4) << i;
  // The whole view fits the window it asks for (without the dialog frame).
  tagRECT wish;
  last.SkatLastCardView::GetWishRect(wish);
  EXPECT_LE(last.drawn[2].r.right + 5, wish.right);
  EXPECT_LE(last.cells[0].bottom + 16, wish.bottom);
}

TEST(PlayPosTextTest, LeaderFirstSuccessorOfTheLeaderSecond) {
  EXPECT_STREQ(PlayPosText(0, 0), "1.");
  EXPECT_STREQ(PlayPosText(1, 0), "2.");
  EXPECT_STREQ(PlayPosText(2, 0), "3.");
  EXPECT_STREQ(PlayPosText(0, 2), "2.");
  EXPECT_STREQ(PlayPosText(1, 2), "3.");
  EXPECT_STREQ(PlayPosText(1, -1), "");
}

TEST_F(SideViewFixture, LastTrickWishRectWithAndWithoutTinyCards) {
  SkatLastCardView last;
  last.InitSkatView(m, pref, tool, nullptr);
  tagRECT card, icon, wish;
  pref->GetCardRect(card);
  pref->GetIconCardRect(icon);
  pref->smallCardsInWindows = 0;
  last.GetWishRect(wish);
  EXPECT_GE(wish.right, 3 * (card.right - card.left) + 20);
  EXPECT_EQ(wish.bottom, (card.bottom - card.top) + 30);
  pref->smallCardsInWindows = 1;
  last.GetWishRect(wish);
  EXPECT_EQ(wish.bottom, (icon.bottom - icon.top) + 21);
}

TEST_F(SideViewFixture, OpenCardsShowTheSeatsHandInBothLayouts) {
  DeclareKreuz();
  PlayTricks(3);
  for (int fanned = 0; fanned < 2; ++fanned) {
    pref->fullSizeOwnCards = static_cast<int16_t>(fanned);
    Recording<PCOffen3PlayerView> offen;
    offen.InitOffen(m, 1, pref, view, 10, tool);
    Draw(offen);
    SkatKarten hand[12] = {};
    m->GetPlayerCard(hand, 1);
    std::vector<int16_t> expected;
    for (int i = 0; i < 10; ++i)
      if (hand[i] != 0) expected.push_back(hand[i]);
    ASSERT_EQ(expected.size(), 7u);
    std::vector<int16_t> shown;
    for (auto& d : offen.drawn) shown.push_back(d.card);
    if (fanned) {
      // Seven cards closed up from the left, each a fixed step right of the last.
      EXPECT_EQ(shown, expected);
      for (size_t i = 1; i < offen.drawn.size(); ++i)
        EXPECT_EQ(offen.drawn[i].r.left - offen.drawn[i - 1].r.left,
                  (offen.drawn[0].r.right - offen.drawn[0].r.left) * 8 / 18 + 1);
    } else {
      // The grid keeps the places: played cards leave empty cells.
      shown.erase(std::remove(shown.begin(), shown.end(), 0), shown.end());
      EXPECT_EQ(shown, expected);
      EXPECT_EQ(offen.drawn.size(), 7u);
    }
    tagRECT wish;
    offen.SkatOffenView::GetWishRect(wish);
    for (auto& d : offen.drawn) {
      EXPECT_LE(d.r.right, wish.right);
      EXPECT_LE(d.r.bottom, wish.bottom);
    }
  }
}

TEST_F(SideViewFixture, PlayedCardsGridNumbersEveryTrickAtItsCard) {
  DeclareKreuz();
  PlayToEnd();
  SkatIsPlayOutView grid;
  grid.InitShowPlayCard(m, tool, pref);
  ASSERT_EQ(grid.gameRecord, file);
  Draw(grid);
  tagRECT r;
  GetWndPortRect(tool, r);
  int found = 0;
  for (int t = 0; t < 10; ++t) {
    for (int s = 0; s < 3; ++s) {
      SkatKarten c = m->playedTricks[t][s];
      ASSERT_NE(c, 0);
      Point p = IsPlayOutView::CellOf(ToolGetGrandCode(c), r);
      EXPECT_TRUE(TextAt(std::to_string(t + 1), p.h, p.v)) << "trick " << t + 1 << " seat " << s;
      ++found;
    }
  }
  EXPECT_EQ(found, 30);
  // The human declared and took the skat: its two cards are marked "0".
  for (SkatKarten c : {Ka7, Ka8}) {
    Point p = IsPlayOutView::CellOf(ToolGetGrandCode(c), r);
    EXPECT_TRUE(TextAt("0", p.h, p.v));
  }
  // Suit-order heads: the Bube first.
  EXPECT_TRUE(TextAt(" B", r.left + 65, r.top + 10));
  EXPECT_TRUE(TextAt("Schellen", r.left + 5, r.top + 28));
}

TEST_F(SideViewFixture, PlayedCardsGridWithoutAGameShowsOnlyTheFrame) {
  SkatIsPlayOutView grid;
  grid.InitShowPlayCard(m, tool, pref);
  Draw(grid);
  // Four row labels and eight column heads, no numbers.
  EXPECT_EQ(headless::Drawing().texts, 12);
  // Null heads put the Ass first and the Bube after the 10.
  headless::Drawing() = headless::DrawLog{};
  tagRECT r = MakeRect(0, 0, 297, 95);
  grid.DrawRahmen(r, true);
  EXPECT_TRUE(TextAt("As", 65, 10));
  EXPECT_TRUE(TextAt(" B", 215, 10));
  EXPECT_EQ(grid.GetDXPos(1), 65);
  EXPECT_EQ(grid.GetDXPos(9), 0);
}
