// The manual deal editor on the headless backend: card moves by double click
// and by drop, the hand commands (rows that do not exist included), OK with a
// missing card, and a laid-out deal played by the card table.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/Backend.h"
#include "platform/DrawPort.h"
#include "tests/views/TableFixture.h"
#include "views/SkatBlattEditorView.h"

namespace {

class BlattEditorTest : public TableFixture {
 protected:
  void SetUp() override {
    TableFixture::SetUp();
    if (HasFatalFailure()) return;
    // The editor's icon cards at 40 x 60.
    for (int id = 1100; id <= 1132; ++id)
      headless::AddResource(nullptr, headless::Resource::Bitmap, id, MakeDib(40, 60, 24));
    editWnd = headless::NewWindow("Manuelle Kartenverteilung", {0, 0, 700, 800}, 0, 0);
    for (int16_t id = kEdItemKaro; id <= kEdItemCancel; ++id)
      headless::AddItem(editWnd, id, headless::ItemKind::Button, {0, 0, 75, 23});
    headless::AddItem(editWnd, kEdItemVorhand, headless::ItemKind::ComboBox, {300, 2, 375, 23});
    headless::AddItem(editWnd, kEdItemVorhandLabel, headless::ItemKind::Button, {300, 30, 400, 44});
    OpenEditor(true);
  }
  void TearDown() override {
    if (editor != nullptr) editor->Free();
    TableFixture::TearDown();
  }
  // A fresh editor; `tall` gives a screen on which all four suits fit.
  void OpenEditor(bool tall) {
    if (editor != nullptr) editor->Free();
    qd.screenBits.bounds = {0, 0, 1280, tall ? 1024 : 500};
    editor = new SkatBlattEditorView();
    editor->InitBlattEditor(m, pref, editWnd, 32, 3);
    editor->SetTable(view);
  }
  Point At(const tagRECT& r) { return Center(r); }
  int16_t SelPart(SkatKarten card) { return static_cast<int16_t>(card); }  // each card on its own place
  int16_t DistPart(int place) { return static_cast<int16_t>(kEdDistPart + 1 + place); }
  // Double clicks the cards in this order into the distribution.
  void DealByDoubleClicks(const SkatKarten* cards, int count) {
    for (int i = 0; i < count; ++i) {
      int16_t part = 0;
      for (int16_t p = 0; p < 32; ++p)
        if (editor->AuswahlCard(p) == cards[i]) part = static_cast<int16_t>(p + 1);
      ASSERT_GT(part, 0);
      editor->DoDoubleClick(At(editor->AuswahlRect(part - 1)), part, 0, true);
    }
  }
  void SetCardsVerteilungFrom(const std::vector<int>& d) {
    unsigned char cards[32];
    for (int i = 0; i < 32; ++i) cards[i] = static_cast<unsigned char>(d[i]);
    editor->SetCardsVerteilung(cards);
  }
  std::vector<int> Dist() {
    std::vector<int> v;
    for (int16_t i = 0; i < 32; ++i) v.push_back(editor->VerteilungCard(i));
    return v;
  }

  HWND editWnd = nullptr;
  SkatBlattEditorView* editor = nullptr;
};

// A deal in which every seat's cards are easy to tell apart.
const SkatKarten kDeal[32] = {KrB, PiB, HeB, KaB, KrA, Kr10, KrK, KrD, Kr9, Kr8,
                              HeA, He10, HeK, HeD, He9, He8, He7, Ka7, Ka8, Ka9,
                              PiA, Pi10, PiK, PiD, Pi9, Pi8, Pi7, KaA, Ka10, KaK,
                              Kr7, KaD};

TEST_F(BlattEditorTest, ALaidOutDealIsPlayedWithExactlyThatDistribution) {
  EXPECT_TRUE(editor->AllSuitsShown());
  DealByDoubleClicks(kDeal, 32);
  for (int i = 0; i < 32; ++i) {
    EXPECT_EQ(editor->VerteilungCard(static_cast<int16_t>(i)), kDeal[i]) << i;
    EXPECT_EQ(editor->AuswahlCard(static_cast<int16_t>(i)), 0) << i;
  }
  // Forehand: the seat chosen in the combo box (entry 3 = seat 2).
  backend::ComboSelect(editWnd, kEdItemVorhand, 2);
  editor->DoDlogItemClick(kEdItemOk);
  ASSERT_TRUE(editor->Accepted());
  EXPECT_EQ(m->dealer, 1);
  EXPECT_EQ(m->work->leader, 2);
  EXPECT_EQ(view->modus, kModReizen);
  EXPECT_EQ(0, std::memcmp(m->savedDeal, kDeal, 32));
  EXPECT_TRUE((m->deck[30] == Kr7 && m->deck[31] == KaD) || (m->deck[30] == KaD && m->deck[31] == Kr7));
  for (int s = 0; s < 3; ++s)
    for (int k = 0; k < 10; ++k) EXPECT_TRUE(m->HoldsCard(static_cast<int16_t>(s), kDeal[10 * s + k])) << s << " " << k;
}

TEST_F(BlattEditorTest, ADealLaidOutAfterAGameEndKeepsThatGameBooked) {
  // A game has ended and is booked on the score sheet.
  Deal(kDeal, 2);
  m->GameEndAllPassen();
  view->modus = kModEnd;
  ASSERT_EQ(m->Sheet()->count, 1);
  int32_t rows = m->Sheet()->count;
  DealByDoubleClicks(kDeal, 32);
  editor->DoDlogItemClick(kEdItemOk);
  ASSERT_TRUE(editor->Accepted());
  EXPECT_EQ(view->modus, kModReizen);
  // The laid-out deal is a new game, not the last one played again.
  EXPECT_EQ(m->Sheet()->count, rows);
  EXPECT_EQ(0, std::memcmp(m->savedDeal, kDeal, 32));
}

TEST_F(BlattEditorTest, OkWithACardLeftShowsTheNoteAndKeepsTheDeal) {
  DealByDoubleClicks(kDeal, 31);
  SkatKarten before[32];
  std::memcpy(before, m->savedDeal, 32);
  editor->DoDlogItemClick(kEdItemOk);
  EXPECT_FALSE(editor->Accepted());
  ASSERT_EQ(sink.boxes.size(), 1u);
  EXPECT_NE(std::string(sink.boxes[0].text).find("Sie m\xfc" "ssen erst alle Karten verteilen"), std::string::npos)
      << sink.boxes[0].text;
  EXPECT_EQ(0, std::memcmp(m->savedDeal, before, 32));
  EXPECT_EQ(view->modus, kModWait);
  // Return finishes once the last card is placed.
  DealByDoubleClicks(kDeal + 31, 1);
  editor->DoKeyDown(13);
  EXPECT_TRUE(editor->Accepted());
}

TEST_F(BlattEditorTest, DropsFollowThePlaceRules) {
  // A selection card dropped on a free distribution place lands there.
  editor->DoDoubleClick(At(editor->VerteilungRect(31)), SelPart(KrA), DistPart(31), false);
  EXPECT_EQ(editor->VerteilungCard(31), KrA);
  EXPECT_EQ(editor->AuswahlCard(KrA - 1), 0);
  // Dropped on a taken place: the next free one after it, round the end.
  editor->DoDoubleClick(At(editor->VerteilungRect(31)), SelPart(KrK), DistPart(31), false);
  EXPECT_EQ(editor->VerteilungCard(0), KrK);
  editor->DoDoubleClick(At(editor->VerteilungRect(31)), SelPart(KrD), DistPart(31), false);
  EXPECT_EQ(editor->VerteilungCard(1), KrD);
  // A drop on the same area changes nothing.
  std::vector<int> dist = Dist();
  editor->DoDoubleClick(At(editor->VerteilungRect(5)), DistPart(0), DistPart(5), false);
  editor->DoDoubleClick(At(editor->AuswahlRect(3)), SelPart(Ka7), SelPart(Ka10), false);
  EXPECT_EQ(Dist(), dist);
  EXPECT_EQ(editor->AuswahlCard(Ka7 - 1), Ka7);
  // A distribution card dropped on the selection area: the first free
  // selection place from the drop position on (round the end).
  editor->DoDoubleClick(At(editor->AuswahlRect(31)), DistPart(0), SelPart(KrA), false);
  EXPECT_EQ(editor->VerteilungCard(0), 0);
  EXPECT_EQ(editor->AuswahlCard(KrK - 1), 0);
  EXPECT_EQ(editor->AuswahlCard(KrD - 1), 0);
  EXPECT_EQ(editor->AuswahlCard(KrA - 1), KrK);
  editor->DoDoubleClick(At(editor->AuswahlRect(31)), DistPart(31), SelPart(KrA), false);
  EXPECT_EQ(editor->AuswahlCard(KrD - 1), KrA);
  // A double click sends a distribution card back to the first free place.
  editor->DoDoubleClick(At(editor->VerteilungRect(1)), DistPart(1), 0, true);
  EXPECT_EQ(editor->AuswahlCard(KrK - 1), KrD);
  EXPECT_EQ(sink.beeps, 0);
}

TEST_F(BlattEditorTest, MouseHitsOnlyShownPlacesAndEmptyPlacesGiveNoCard) {
  // One suit at a time on a low screen: the hearts' places share the row.
  OpenEditor(false);
  EXPECT_FALSE(editor->AllSuitsShown());
  editor->DoDlogItemClick(kEdItemHerz);
  EXPECT_EQ(editor->ShownSuit(), 1);
  Point first = At(editor->AuswahlRect(0));
  EXPECT_EQ(editor->FindHitPart(first, true), He7);
  // A double click on it moves it; pressing the now empty place beeps.
  editor->DoMouseDown(first, true);
  EXPECT_EQ(editor->VerteilungCard(0), He7);
  EXPECT_EQ(editor->FindHitPart(first, true), 0);
  EXPECT_EQ(editor->FindHitPart(first, false), He7);
  editor->DoMouseDown(first, true);
  EXPECT_EQ(sink.beeps, 1);
  // Reset brings every card back.
  editor->DoDlogItemClick(kEdItemReset);
  for (int16_t i = 0; i < 32; ++i) EXPECT_EQ(editor->AuswahlCard(i), i + 1);
  // No distribution place overlaps the selection, the skat lies right of row 3.
  tagRECT sel;
  editor->GetAuswahlArea(sel);
  EXPECT_GT(editor->VerteilungRect(0).top, sel.bottom);
  EXPECT_GT(editor->VerteilungRect(30).left, editor->VerteilungRect(29).right);
  EXPECT_EQ(editor->VerteilungRect(30).top, editor->VerteilungRect(20).top);
}

TEST_F(BlattEditorTest, ButtonsAndChoiceLieBesideTheCardsInBothLayouts) {
  auto overlap = [](const tagRECT& a, const tagRECT& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
  };
  for (bool tall : {true, false}) {
    OpenEditor(tall);
    tagRECT used = editor->UsedArea();
    tagRECT sel;
    editor->GetAuswahlArea(sel);
    std::vector<int16_t> ids = {kEdItemReset, kEdItemOk, kEdItemCancel, kEdItemVorhand, kEdItemVorhandLabel};
    if (!tall)
      for (int16_t id = kEdItemKaro; id <= kEdItemKreuz; ++id) ids.push_back(id);
    for (size_t i = 0; i < ids.size(); ++i) {
      const tagRECT& r = headless::ItemOf(editWnd, ids[i])->rect;
      EXPECT_TRUE(headless::ItemOf(editWnd, ids[i])->visible) << ids[i];
      EXPECT_GE(r.left, 0) << ids[i];
      EXPECT_LE(r.right, used.right) << ids[i];
      EXPECT_FALSE(overlap(r, sel)) << ids[i];
      for (int16_t p = 0; p < 32; ++p) EXPECT_FALSE(overlap(r, editor->VerteilungRect(p))) << ids[i] << " place " << p;
      for (size_t k = i + 1; k < ids.size(); ++k)
        EXPECT_FALSE(overlap(r, headless::ItemOf(editWnd, ids[k])->rect)) << ids[i] << " " << ids[k];
    }
    if (tall) {
      for (int16_t id = kEdItemKaro; id <= kEdItemKreuz; ++id) EXPECT_FALSE(headless::ItemOf(editWnd, id)->visible);
    }
  }
  // A long name above its row ends in "..." clear of the buttons.
  m->SetPlayerName(("Nathanael Sebastian" + std::string(60, 'n')).c_str(), 1);
  for (bool tall : {true, false}) {
    OpenEditor(tall);
    headless::Drawing() = headless::DrawLog{};
    SetPortA(editWnd);
    editor->Draw(editor->UsedArea());
    TextSize(10);
    TextFace(1);
    int named = 0;
    for (auto& t : headless::Drawing().allTexts) {
      if (t.text.compare(0, 4, "Nath") != 0) continue;
      ++named;
      EXPECT_EQ(t.text.substr(t.text.size() - 3), "...");
      tagRECT text = MakeRect(t.x, t.y - 12, t.x + StringWidth(t.text.c_str()), t.y);
      for (int16_t id : {kEdItemReset, kEdItemOk, kEdItemCancel, kEdItemVorhand, kEdItemVorhandLabel})
        EXPECT_FALSE(overlap(text, headless::ItemOf(editWnd, id)->rect)) << id << (tall ? " tall" : " low");
    }
    TextFace(0);
    TextSize(12);
    EXPECT_EQ(named, 1) << (tall ? "tall" : "low");
  }
}

TEST_F(BlattEditorTest, HandCommandsMoveRowsAndIgnoreRowsThatDoNotExist) {
  DealByDoubleClicks(kDeal, 32);
  const std::vector<int> dealt = Dist();
  auto row = [&](const std::vector<int>& d, int r) { return std::vector<int>(d.begin() + 10 * r, d.begin() + 10 * r + 10); };
  struct Case {
    int16_t command;
    int rows[3];  // which dealt row ends up in rows 0, 1, 2
  };
  const Case cases[] = {
      {kEdCmdRotateForward, {2, 0, 1}}, {kEdCmdRotateBackward, {1, 2, 0}}, {kEdCmdSwap01, {1, 0, 2}},
      {kEdCmdSwap02, {2, 1, 0}},        {kEdCmdSwap12, {0, 2, 1}},
      // Row 3 exists only in four-hand editors: nothing moves.
      {kEdCmdSwap03, {0, 1, 2}},        {kEdCmdSwap13, {0, 1, 2}},        {kEdCmdSwap23, {0, 1, 2}},
      {2009, {0, 1, 2}},
  };
  for (const Case& c : cases) {
    SetCardsVerteilungFrom(dealt);
    editor->DoChangeCardsHand(c.command);
    std::vector<int> now = Dist();
    for (int r = 0; r < 3; ++r) EXPECT_EQ(row(now, r), row(dealt, c.rows[r])) << c.command << " row " << r;
    EXPECT_EQ(now[30], dealt[30]) << c.command;
    EXPECT_EQ(now[31], dealt[31]) << c.command;
    bool applies = c.command >= kEdCmdRotateForward && c.command <= kEdCmdSwap12 && c.command != kEdCmdSwap03;
    EXPECT_EQ(editor->HandCommandApplies(c.command), applies) << c.command;
  }
  SetCardsVerteilungFrom(dealt);
  editor->DoChangeCardsHand(kEdCmdRotateForward);
  editor->DoChangeCardsHand(kEdCmdRotateBackward);
  EXPECT_EQ(Dist(), dealt);
}

}  // namespace
