// The four-player side views, score sheet, hint view and the recording
// Doppelkopf module, each checked against a Doppelkopf game from a fixed random start played by
// four computer seats: the views show what the module holds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "doppelkopf/DokoSimDriver.h"
#include "schafkopf/SchafSimDriver.h"
#include "platform/DrawPort.h"
#include "platform/MACDEFPC.h"
#include "platform/MessageSink.h"
#include "platform/headless/HeadlessUI.h"
#include "skat/base/FourPlayerPref.h"
#include "skat/base/SkatDisplayPref.h"
#include "views/DopHinweistextView.h"
#include "views/DopOwnInfosView.h"
#include "views/DopSideViews.h"
#include "views/DoppelOwnCardView.h"
#include "views/PlayDopModulWithFile.h"
#include "views/ReroBlattEditorView.h"
#include "tests/support/TempDir.h"
#include "views/SkatFile.h"
#include "views/SkatFilePlayer.h"
#include "views/SkatViewHost.h"

namespace {
// Stands in for the real host and fills the headless combo boxes, so tests can count the entries a
// view offers.
class ComboHost : public SkatViewHost {
 public:
  void SetComboEntries(HWND window, int16_t item, const char (*texts)[33], int16_t count) override {
    headless::Item* it = headless::ItemOf(window, item);
    // A view may ask for an item the test window does not have; that request is dropped.
    if (it == nullptr) return;
    it->entries.clear();
    for (int16_t i = 0; i < count; ++i) it->entries.push_back(texts[i]);
    it->selection = count > 0 ? 0 : -1;
  }
};

struct DrawnCard {
  int16_t card;
  tagRECT r;
};
// Searching by the exact left edge ties a text to its column, which matters where the same text
// can appear elsewhere, such as the number 10 and the head of the tens.
std::vector<headless::DrawnText> TextsAtX(const std::string& text, int32_t x) {
  std::vector<headless::DrawnText> out;
  for (auto& t : headless::Drawing().allTexts)
    if (t.text == text && t.x == x) out.push_back(t);
  return out;
}
bool Drawn(const std::string& text) {
  for (auto& t : headless::Drawing().allTexts)
    if (t.text == text) return true;
  return false;
}
}  // namespace

// Each test gets a fresh headless screen, a window with the items the hint view uses, and a module
// with four simulated seats. The module and the record file know each other, so a deal in the
// module shows up in the file's record. Global state, such as the view host, is put back
// afterwards.
class DopViewsFixture : public testing::Test {
 protected:
  void SetUp() override {
    headless::Reset();
    ResetPortTable();
    // The same deal comes up in each run, and some tests depend on how this game ends.
    SetRandomSeed(4711);
    previousHost = SetSkatViewHost(&host);
    wnd = headless::NewWindow("Werkzeug", {0, 0, 700, 400}, 0, 0);
    // The boxes stand one below the other by number: 201 starts at y 20, 203 at y 60.
    for (int16_t id : {201, 203})
      headless::AddItem(wnd, id, headless::ItemKind::ComboBox, {10, 20 * (id - 200), 100, 20 * (id - 200) + 18});
    headless::AddItem(wnd, 204, headless::ItemKind::Static, {10, 100, 400, 120});
    headless::AddItem(wnd, 205, headless::ItemKind::Static, {10, 130, 110, 280});
    SetPortA(wnd);
    pref = new SkatDisplayPref();
    pref->InitSkatPref();
    pref->keepStatistics = 0;
    // Clears the block first, so that bytes the initialisation does not touch have a known value.
    std::memset(&block, 0, sizeof block);
    InitReroStructPref(&block);
    file = new SkatFile();
    m = new PlayDopModulWithFile();
    m->InitModulWithFile(pref, &block, file);
    file->SInitFile(nullptr, m, nullptr, pref);
    file->SetActGame(1);
    m->SetSimuState(true, true, true, true);
    // The playing styles come from the initialised block, so this has to follow
    // InitReroStructPref.
    for (int16_t s = 0; s < 4; ++s) m->SetSpielart(block.reroSeatStyle[s], s);
  }
  void TearDown() override {
    // The module goes first, while the file and the preferences it was given still exist.
    m->Free();
    delete m;
    file->Free();
    pref->Free();
    SetSkatViewHost(previousHost);
    ResetPortTable();
    headless::Reset();
  }
  // Plays one whole game; the module keeps its tricks until the next deal.
  void PlayGame() {
    DokoSimDriver driver(m);
    // A failed ASSERT here leaves this helper but not the calling test, which goes on with an
    // unfinished record.
    ASSERT_TRUE(driver.PlayGame(rec));
    ASSERT_TRUE(rec.played) << "the game was thrown in";
    ASSERT_EQ(rec.trickCount, 12);
  }
  // Empties the log, so that later searches find just what is drawn from here on.
  void Clear() { headless::Drawing() = headless::DrawLog{}; }

  ComboHost host;
  SkatViewHost* previousHost = nullptr;
  HWND wnd = nullptr;
  SkatDisplayPref* pref = nullptr;
  DoppelkopfPref block;
  SkatFile* file = nullptr;
  PlayDopModulWithFile* m = nullptr;
  DokoGameRecord rec;
  ScopedRecordingSink sink;
};

TEST_F(DopViewsFixture, RecordHoldsTheDealAndTheSeriesEnd) {
  char name[300];
  m->GetFileName(name);
  EXPECT_STREQ(name, "...");  // no record file open yet: the module's own name
  PlayGame();
  const SkatGameRecord& r = file->Record();
  // The deal is 48 bytes, twelve cards for each of the four seats in turn.
  EXPECT_EQ(std::memcmp(r.cards, rec.deal, 48), 0);
  EXPECT_EQ(r.gameKind, 1);
  EXPECT_EQ(r.finishMode, 0);
  for (int t = 0; t < 12; ++t)
    for (int s = 0; s < 3; ++s) EXPECT_EQ(r.stiche[t][s], 0);  // the four-player tricks are not recorded
  m->ServerSendPaarungsEnde();
  // The end of the series marks the record as finished; the deal below has to set the mark back to
  // 0.
  EXPECT_EQ(file->Record().finishMode, 1);
  // The next deal replaces the cards and opens the record again.
  DokoGameRecord next;
  // A new driver on the same module continues the series, since the state lies in the module.
  DokoSimDriver(m).PlayGame(next);
  EXPECT_EQ(std::memcmp(file->Record().cards, next.deal, 48), 0);
  EXPECT_EQ(file->Record().finishMode, 0);
}

TEST(DopPlayPos, FourSeatsFromTheLeader) {
  // Rows are leaders and columns seats. With seat 1 leading, seat 0 plays last, so row 1 begins
  // with "4.".
  const char* expected[4][4] = {{"1.", "2.", "3.", "4."},
                                {"4.", "1.", "2.", "3."},
                                {"3.", "4.", "1.", "2."},
                                {"2.", "3.", "4.", "1."}};
  for (int16_t leader = 0; leader < 4; ++leader)
    for (int16_t seat = 0; seat < 4; ++seat) EXPECT_STREQ(PlayPos4Text(seat, leader), expected[leader][seat]);
  // With no leader known there is no position, and the answer is an empty text rather than a null
  // pointer.
  EXPECT_STREQ(PlayPos4Text(0, -1), "");
}

// Replaces both ways of drawing a card by a note of card and rectangle, in the order of the calls,
// so the tests can compare pictures without reading pixels.
class LastTrickPictures : public LastCard4PlayerView {
 public:
  void DrawCard(int16_t card, const tagRECT& r) override { drawn.push_back({card, r}); }
  void DrawIconCard(int16_t card, const tagRECT& r) override { drawn.push_back({card, r}); }
  std::vector<DrawnCard> drawn;
};

TEST_F(DopViewsFixture, LastTrickShowsTheTwelfthTrickWithPositionsAndTaker) {
  PlayGame();
  LastTrickPictures view;
  view.InitSkatView(m, pref, wnd, nullptr);
  int16_t cards[4];
  view.GetLastCards(cards);
  // Tricks are counted from 0, so the twelfth is index 11.
  const DokoTrick& last = rec.tricks[11];
  for (int s = 0; s < 4; ++s) EXPECT_EQ(cards[s], last.cards[s]) << s;
  EXPECT_EQ(view.GetLastStichAusspieler(), last.leader);
  EXPECT_EQ(view.GetLastStichPerson(), last.winner);
  Clear();
  view.Draw(MakeRect(0, 0, 700, 400));
  ASSERT_EQ(view.drawn.size(), 4u);
  // Left to right: seats 2, 1, 0, 3.
  const int16_t order[4] = {2, 1, 0, 3};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(view.drawn[i].card, last.cards[order[i]]) << i;
    if (i > 0) {
      // Strictly beyond the right edge of the picture before it: the cards neither overlap nor
      // touch.
      EXPECT_GT(view.drawn[i].r.left, view.drawn[i - 1].r.right);
    }
  }
  for (const char* pos : {"1.", "2.", "3.", "4."}) EXPECT_TRUE(Drawn(pos)) << pos;
}

TEST_F(DopViewsFixture, OpenHandShowsTheSeatsCardsInPictureCode) {
  m->NewSpiel(false);
  // The recording class is local because the overridden calls are those of Offen4PlayerView, not
  // of the last trick view.
  class Open : public Offen4PlayerView {
   public:
    void DrawCard(int16_t card, const tagRECT& r) override { drawn.push_back({card, r}); }
    void DrawIconCard(int16_t card, const tagRECT& r) override { drawn.push_back({card, r}); }
    std::vector<DrawnCard> drawn;
  } view;
  view.InitOffen4(m, 2, pref, wnd);
  EXPECT_EQ(view.offenCount, 12);
  view.Draw(MakeRect(0, 0, 700, 400));
  ASSERT_EQ(view.drawn.size(), 12u);
  // Seat 2 owns entries 24 to 35 of the hands, 12 * 2 onwards, and they are drawn in that order.
  for (int i = 0; i < 12; ++i) EXPECT_EQ(view.drawn[i].card, m->hands[24 + i]) << i;
}

TEST_F(DopViewsFixture, GridWritesEveryTrickNumberAndTheSecondCopyFurtherRight) {
  PlayGame();
  DopIsPlayOutView view;
  view.InitShowPlayCard4(m, wnd, pref);
  const tagRECT frame = MakeRect(0, 0, 320, 100);
  Clear();
  view.Draw(frame);
  // The heads stand over their rank columns: 9, B, D, K, 10, As.
  const char* heads[6] = {" 9", " B", " D", " K", "10", "As"};
  // The columns are 40 pixels apart: the nines stand at x 65, the tens at 225, the aces at 265.
  // Exactly one hit also rules out a head drawn twice.
  for (int16_t c = 1; c <= 6; ++c) EXPECT_EQ(TextsAtX(heads[c - 1], 25 + 40 * c).size(), 1u) << heads[c - 1];
  // Every card was played twice: the earlier trick at the first place, the
  // later one 17 pixels right of it, in the card's suit row.
  int copies[64] = {};
  int written = 0;
  // Must run by rising trick number, because the first sight of a card here is taken as its
  // earlier copy.
  for (int16_t t = 0; t < 12; ++t)
    for (int16_t s = 0; s < 4; ++s) {
      int16_t card = rec.tricks[t].cards[s];
      ASSERT_GT(card, 0);
      EXPECT_EQ(view.GetStichCard(s, t), card);
      // The counter is tested before it is raised, so the first copy asks for the plain cell and
      // the second for the shifted one.
      Point p = DopIsPlayOutView::CellOf(card, copies[card]++ > 0, frame);
      auto at = TextsAtX(std::to_string(t + 1), p.h);
      bool found = false;
      // The text has to lie less than 20 pixels above the cell's point, which tells the card's
      // suit row from the others in the same column.
      for (auto& x : at) found = found || (x.y < p.v && x.y > p.v - 20);
      EXPECT_TRUE(found) << "trick " << t + 1 << " card " << card;
      ++written;
    }
  EXPECT_EQ(written, 48);
  // Two copies of each card played, none of a code that is not in the deck.
  for (int c = 0; c < 64; ++c) EXPECT_TRUE(copies[c] == 0 || copies[c] == 2) << c;
  EXPECT_EQ(view.GetAusspieler(0), rec.tricks[0].leader);
}

TEST_F(DopViewsFixture, GridStaysEmptyBeforeTrickPlay) {
  m->NewSpiel(false);
  DopIsPlayOutView view;
  view.InitShowPlayCard4(m, wnd, pref);
  Clear();
  view.Draw(MakeRect(0, 0, 320, 100));
  // No trick number; "10" stands only as the column head.
  int numbers = 0;
  for (auto& t : headless::Drawing().allTexts)
    for (int n = 1; n <= 12; ++n)
      if (t.text == std::to_string(n) && !(n == 10 && t.x == 225)) ++numbers;
  EXPECT_EQ(numbers, 0);
}

namespace {
void NormalText(const DopTrumpfInfo& game, char* out, size_t size) {
  std::snprintf(out, size, "%s", game.spielart == dopNormal ? "Normalspiel" : "Solo");
}
}  // namespace

TEST_F(DopViewsFixture, ScoreSheetShowsTheResultListRows) {
  PlayGame();
  ASSERT_EQ(m->ResultCount(), 1);
  // The text function is global, so the former one is kept and installed again at the end of the
  // test.
  DopSpielartTextFn old = SetDopSpielartText(NormalText);
  DopSpielstand sheet;
  sheet.InitSpielstand(m, wnd, pref, CtlHandleOf(0x403), CtlHandleOf(0x803), nullptr);
  EXPECT_EQ(sheet.GetRowCount(), 1);
  One4erResult row;
  // The row is copied into a local variable; the changes made to it below leave the module's list
  // alone.
  ASSERT_TRUE(m->ResultRow(0, &row));
  Clear();
  sheet.Draw(MakeRect(0, 0, 700, 400));
  char text[256];
  // The expected text comes from the sheet's own formatter, so this part shows that the row is
  // drawn; the fixed texts further down test the format itself.
  sheet.GameColumnText(row, text, sizeof text);
  EXPECT_TRUE(Drawn(text)) << text;
  for (int16_t s = 0; s < 4; ++s) {
    DopSpielstand::AugenText(row, s, text, sizeof text);
    EXPECT_TRUE(Drawn(text)) << text;
    EXPECT_TRUE(Drawn(std::to_string(row.points[s])));
    // Compares the booked Augen with the driver's record, a source independent of the sheet.
    EXPECT_EQ(row.augen[s], rec.augen[s]);
  }
  // Bock games and winners of a game with a clear winner.
  row.game = {0, dopNormal};
  // The Bock mark is appended to the game's name.
  row.bock = 1;
  sheet.GameColumnText(row, text, sizeof text);
  EXPECT_STREQ(text, "Normalspiel (B)");
  row.clearWinner = 1;
  row.winners[0] = 2;
  row.winners[1] = 3;
  row.winners[2] = -1;
  row.augen[2] = 121;
  row.augen[0] = 60;
  // Seat 2 is among the winners, which adds the star before its Augen; seat 0 is not and shows the
  // bare number in brackets.
  DopSpielstand::AugenText(row, 2, text, sizeof text);
  EXPECT_STREQ(text, "*, (121)");
  DopSpielstand::AugenText(row, 0, text, sizeof text);
  EXPECT_STREQ(text, "(60)");
  row.stockFlag = 1;
  // With -1 the stock amount counts for each seat asked, here seat 3. With a seat number just that
  // seat gets it, so seat 3 then reads 0.
  row.stockSeat = -1;
  row.stockAmount = 7;
  EXPECT_EQ(DopSpielstand::StockFor(row, 3), 7);
  row.stockSeat = 1;
  EXPECT_EQ(DopSpielstand::StockFor(row, 3), 0);
  EXPECT_EQ(DopSpielstand::StockFor(row, 1), 7);
  SetDopSpielartText(nullptr);
  // Without an installed text the Doppelkopf table names the game.
  auto* table = new DoppelOwnCardView();
  // Needed once no text function is installed, because the sheet then takes the name from this
  // view.
  sheet.tableView = table;
  char expected[256] = "";
  table->GetSpielartPText(expected, sizeof expected, dopNormal, 0);
  // Guards the comparison below, which two empty texts would also pass.
  EXPECT_STRNE(expected, "");
  row.bock = 0;
  sheet.GameColumnText(row, text, sizeof text);
  EXPECT_STREQ(text, expected);
  // The link is cut before the table is freed, so the sheet is not left pointing at it.
  sheet.tableView = nullptr;
  table->Free();
  SetDopSpielartText(old);
  // Playing alone, a refresh keeps the series played so far.
  sheet.ForceClientUpdate();
  // The one booked game is still in the list.
  EXPECT_EQ(m->ResultCount(), 1);
}

TEST(DopVorschlag, ShowsTheSuggestedGame) {
  ScopedRecordingSink sink;
  DoppelVorschlag("Damensolo");
  ASSERT_EQ(sink.boxes.size(), 1u);
  EXPECT_EQ(sink.boxes[0].caption, "Vorschlag");
  EXPECT_EQ(sink.boxes[0].text, "Spielart: Damensolo");
  EXPECT_EQ(sink.boxes[0].icon, BoxIcon::Information);
}

TEST(DopLigaTexts, StrengthCodesAndPairings) {
  struct Case {
    // Codes outside 1 to 29 and the gaps between them give -1. The indices do not simply follow
    // the codes: 6 gives 148, but 14 gives 155 and not 156.
    int16_t code, index;
  } cases[] = {{1, 144}, {4, 147}, {5, -1}, {6, 148}, {14, 155}, {26, 164}, {29, 167}, {0, -1}, {30, -1}, {-3, -1}};
  for (auto& c : cases) EXPECT_EQ(GetMsgIndReroSpielweise(c.code), c.index) << c.code;
  DopLigaTabelle table;
  char text[256];
  EXPECT_STREQ(table.GetSpielweiseText(text, 1), "Leicht.");
  EXPECT_STREQ(table.GetSpielweiseText(text, 29), "Sehr V.(P)");
  // Code 10 lies in a gap and must clear the buffer, which still holds the text of the call
  // before.
  EXPECT_STREQ(table.GetSpielweiseText(text, 10), "");
  OneMatchForPlayday p;
  std::memset(&p, 0, sizeof p);
  const char* names[4] = {"Anna", "Bert", "Carl", "Dora"};
  for (int i = 0; i < 4; ++i) {
    std::strcpy(p.nickname[i], names[i]);
    // Gives -15, -5, 5 and 15, so the pairing text is tested with both signs.
    p.points[i] = 10 * (i + 1) - 25;
  }
  uint8_t won[4] = {3, 0, 12, 1};
  // Four raw bytes, one per player. The 12 shows that they are written as numbers and may have two
  // digits.
  std::memcpy(p.placePoints, won, 4);
  DopPairingText(p, text, sizeof text);
  EXPECT_STREQ(text, "Anna (-15) - Bert (-5) - Carl (5) - Dora (15)");
  DopGamesWonText(p, text, sizeof text);
  EXPECT_STREQ(text, "3:0:12:1");
}

TEST_F(DopViewsFixture, HintViewShowsTheComputersCardAndReasonPerTrick) {
  // Before any play: no trick to choose, an empty text and no card.
  m->NewSpiel(false);
  // A separate view, set up before any card is played, so that its empty state is not influenced
  // by the game below.
  DopHinweistextView fresh;
  fresh.InitOwnInfos(m, pref, 0, wnd);
  EXPECT_EQ(fresh.trickEntries, 0);
  EXPECT_EQ(fresh.shownCard, 0);
  EXPECT_STREQ(fresh.reasonText, "");

  PlayGame();
  DopHinweistextView view;
  view.InitOwnInfos(m, pref, 0, wnd);
  // These entries arrive through ComboHost.
  EXPECT_EQ(headless::ItemOf(wnd, 201)->entries.size(), 4u);
  for (int16_t seat = 0; seat < 4; ++seat) {
    // The control counts its entries from 1, seats count from 0. Setting the value changes nothing
    // in the view until the click is reported.
    SetControlValue(CtlHandleOf(201), static_cast<int16_t>(seat + 1));
    view.DoDlogItemClick(DopHinweistextView::kItemPlayer);
    EXPECT_EQ(view.trickEntries, 12);
    EXPECT_EQ(headless::ItemOf(wnd, 203)->entries.size(), 12u);
    for (int16_t t = 1; t <= 12; ++t) {
      SetControlValue(CtlHandleOf(203), t);
      view.DoDlogItemClick(DopHinweistextView::kItemTrick);
      EXPECT_EQ(view.shownCard, rec.tricks[t - 1].cards[seat]) << "seat " << seat << " trick " << t;
      int16_t card = 0, reason = 0;
      // DopReasonOf counts tricks from 1 like the control, while the record's array starts at 0.
      ASSERT_TRUE(DopReasonOf(m, seat, t, &card, &reason));
      char expected[256] = "";
      // The reason number is an offset into the program strings: reason 5 would load string 3005.
      LoadProgramString(static_cast<uint16_t>(3000 + reason), expected, sizeof expected);
      EXPECT_STREQ(view.reasonText, expected);
      // If the string were missing, the view and the expectation would both be empty and still
      // agree.
      EXPECT_STRNE(view.reasonText, "") << "reason " << reason;
      EXPECT_EQ(headless::ItemOf(wnd, 204)->text, view.reasonText);
    }
  }
  // The trick choice stays when the player changes and the trick is in range.
  SetControlValue(CtlHandleOf(203), 7);
  // Entry 2 is seat 1. The player's click alone must refresh the view for trick 7, which is index
  // 6 of the record.
  SetControlValue(CtlHandleOf(201), 2);
  view.DoDlogItemClick(DopHinweistextView::kItemPlayer);
  EXPECT_EQ(view.ChosenTrick(), 7);
  EXPECT_EQ(view.shownCard, rec.tricks[6].cards[1]);
}

// The same windows over a Schafkopf game from a fixed random start.
class SchafViewsFixture : public testing::Test {
 protected:
  // Plays its game during the setup, so each test starts from finished tricks. A failed ASSERT in
  // here keeps the test body from running, but the teardown still takes place.
  void SetUp() override {
    headless::Reset();
    ResetPortTable();
    SetRandomSeed(4711);
    wnd = headless::NewWindow("Werkzeug", {0, 0, 700, 400}, 0, 0);
    SetPortA(wnd);
    pref = new SkatDisplayPref();
    pref->InitSkatPref();
    pref->keepStatistics = 0;
    std::memset(&block, 0, sizeof block);
    InitSchaffStructPref(&block);
    m = new PlaySchafModul();
    m->InitSchafModul(pref, &block, nullptr, false);
    m->SetSimuState(true, true, true, true);
    SchafSimDriver driver(m);
    // The first game that is played (not passed by all).
    for (int i = 0; i < 20 && !rec.played; ++i) {
      // Starts from an empty record, so that nothing of a game passed by all is carried into the
      // next try. After 20 such games the check below gives up.
      rec = SchafGameRecord{};
      ASSERT_TRUE(driver.PlayGame(rec));
    }
    ASSERT_TRUE(rec.played);
    // 32 cards among four seats make eight tricks.
    ASSERT_EQ(rec.trickCount, 8);
  }
  void TearDown() override {
    // The module is released before the preferences it was set up with.
    m->Free();
    delete m;
    pref->Free();
    ResetPortTable();
    headless::Reset();
  }
  HWND wnd = nullptr;
  SkatDisplayPref* pref = nullptr;
  SchafkopfPref block;
  PlaySchafModul* m = nullptr;
  SchafGameRecord rec;
};

TEST_F(SchafViewsFixture, GridHeadsFollowTheRanksOfTheirCells) {
  SchafIsPlayOutView view;
  view.InitShowPlayCardSchaf(m, wnd, pref);
  const tagRECT frame = MakeRect(0, 0, 320, 100);
  headless::Drawing() = headless::DrawLog{};
  view.Draw(frame);
  // Each rank's cell lies under its own head: 7, 8, 9, B, D, K, 10, As.
  const char* heads[8] = {" 7", " 8", " 9", " B", " D", " K", "10", "As"};
  const int ranks[8] = {1, 2, 3, 4, 5, 6, 7, 8};  // rank code of the suit's cards
  for (int c = 0; c < 8; ++c) {
    // Columns are 30 pixels apart here, from x 65 for the sevens to 275 for the aces.
    EXPECT_EQ(TextsAtX(heads[c], 35 + 30 * (c + 1)).size(), 1u) << heads[c];
    // Uses suit 2, so the codes run from 17 to 24. The ace, 24, is a multiple of 8 and would slip
    // into the next suit if the column were taken from a plain division.
    EXPECT_EQ(SchafIsPlayOutView::ColumnOf(static_cast<int16_t>(8 * 2 + ranks[c])), c) << heads[c];
  }
  // Every card of the game at its cell, once.
  int written = 0;
  for (int16_t t = 0; t < 8; ++t)
    for (int16_t s = 0; s < 4; ++s) {
      int16_t card = rec.tricks[t].cards[s];
      EXPECT_EQ(view.GetStichCard(s, t), card);
      // Each card exists once in this deck, so there is no second place as in the Doppelkopf grid.
      Point p = SchafIsPlayOutView::CellOf(card, frame);
      bool found = false;
      for (auto& x : TextsAtX(std::to_string(t + 1), p.h)) found = found || (x.y < p.v && x.y > p.v - 20);
      EXPECT_TRUE(found) << "trick " << t + 1 << " card " << card;
      ++written;
    }
  EXPECT_EQ(written, 32);
  EXPECT_EQ(view.GetAusspieler(0), rec.tricks[0].leader);
}

TEST_F(SchafViewsFixture, LastTrickWindowServesSchafkopf) {
  // The view is the same class that the Doppelkopf test uses. It is given another kind of module
  // here and must find the last trick at index 7 instead of 11.
  LastCard4PlayerView view;
  view.InitSkatView(m, pref, wnd, nullptr);
  int16_t cards[4];
  view.GetLastCards(cards);
  for (int s = 0; s < 4; ++s) EXPECT_EQ(cards[s], rec.tricks[7].cards[s]) << s;
  EXPECT_EQ(view.GetLastStichAusspieler(), rec.tricks[7].leader);
  EXPECT_EQ(view.GetLastStichPerson(), rec.tricks[7].winner);
}

namespace {
std::string gSavePath;
// Answers the question for a file name without a dialog. The path comes from a global because the
// arguments do not carry it, so the test has to set that first.
bool SaveAs(const char*, const char*, char* out, size_t capacity) {
  std::snprintf(out, capacity, "%s", gSavePath.c_str());
  return true;
}
// A file that cannot be opened gives an empty vector, which the size check in the test then
// reports.
std::vector<uint8_t> ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
// Puts the bytes together with the lowest first, whatever the machine's own order. The top byte is
// made unsigned before the shift, because 0x80 or more would otherwise run into the sign bit of an
// int. Reading past the end throws instead of returning garbage.
int32_t I32(const std::vector<uint8_t>& b, size_t at) {
  return static_cast<int32_t>(b.at(at) | (b.at(at + 1) << 8) | (b.at(at + 2) << 16) |
                              (static_cast<uint32_t>(b.at(at + 3)) << 24));
}
// The narrowing brings back the sign: the bytes FF FF give -1.
int16_t I16(const std::vector<uint8_t>& b, size_t at) { return static_cast<int16_t>(b.at(at) | (b.at(at + 1) << 8)); }
}  // namespace

// A Doppelkopf game saved after its last trick: the game record with the
// deal, then the Doppelkopf part in its stored layout, read back field by field.
TEST(DopRecordFile, SavedGameReadsBackFieldByField) {
  TempDir dir;
  ScopedRecordingSink sink;
  SetRandomSeed(4711);
  gSavePath = dir.File("Vierer3.dat");
  SaveNameAsker previous = PCSkatFile::SetSaveNameAsker(SaveAs);
  auto* pref = new SkatDisplayPref();
  pref->InitSkatPref();
  pref->keepStatistics = 0;
  DoppelkopfPref block;
  std::memset(&block, 0, sizeof block);
  InitReroStructPref(&block);
  auto* file = new PCSkatFile();
  auto* m = new PlayDopModulWithFile();
  // Both objects have to know each other before a game is played: the file saves the module's
  // part, and the module hands its deal to the file.
  file->SInitFile(nullptr, m, nullptr, pref);
  m->InitModulWithFile(pref, &block, file);
  file->SetActGame(1);
  m->SetSimuState(true, true, true, true);
  for (int16_t s = 0; s < 4; ++s) m->SetSpielart(block.reroSeatStyle[s], s);
  DokoGameRecord rec;
  // The game has to be finished first, since the checks below expect one booked row and filled
  // reason logs.
  ASSERT_TRUE(DokoSimDriver(m).PlayGame(rec));
  ASSERT_TRUE(file->SCreateFile(3));
  char name[300];
  m->GetFileName(name);
  EXPECT_EQ(gSavePath, name);  // once saved, the module names its record file

  std::vector<uint8_t> b = ReadAll(gSavePath);
  // The fixed game record ends at byte 142, so anything to be read after it needs a longer file.
  ASSERT_GT(b.size(), 142u);
  EXPECT_EQ(I32(b, 0), 114);
  EXPECT_EQ(std::memcmp(b.data() + 4, rec.deal, 48), 0);
  // The last field of the record: 4 + 136 is byte 140, and its two bytes end at 142, where the
  // Doppelkopf part begins.
  EXPECT_EQ(I16(b, 4 + 136), 1);
  size_t at = 142;
  // Seven letters and the closing zero make up the eight bytes; from here on the variable walks
  // through the parts one after another.
  EXPECT_EQ(std::memcmp(b.data() + at, "2Doppel\0", 8), 0);
  at += 8;
  // The result list as a block: its length, then its bytes (one row booked).
  const int32_t listSize = GetHandleSize(m->resultList);
  EXPECT_EQ(m->ResultCount(), 1);
  // One row gives 224 + 188 = 412 bytes. The length is stored in front of them, so the step to the
  // next part is 416.
  EXPECT_EQ(listSize, 224 + 188 * m->ResultCount());
  ASSERT_EQ(I32(b, at), listSize);
  EXPECT_EQ(std::memcmp(b.data() + at + 4, m->resultList, static_cast<size_t>(listSize)), 0);
  at += 4 + listSize;
  uint8_t image[kDoppelkopfPrefSize];
  // The file is compared with the image writer's bytes, not with the structure in memory, whose
  // padding may differ from the stored layout.
  WriteDoppelkopfPrefImage(block, image);
  EXPECT_EQ(std::memcmp(b.data() + at, image, kDoppelkopfPrefSize), 0);
  at += kDoppelkopfPrefSize;
  // The module's fields: the deal, the hands, the play time, ... the cards per hand.
  EXPECT_EQ(std::memcmp(b.data() + at, m->savedDeal, 48), 0);
  // Deal and hands are 48 bytes each, so the first single field stands at 96.
  EXPECT_EQ(std::memcmp(b.data() + at + 48, m->hands, 48), 0);
  EXPECT_EQ(I32(b, at + 96), m->playTime);
  EXPECT_EQ(I16(b, at + 108), m->dealer);
  EXPECT_EQ(I16(b, at + 116), m->lastWinner);
  EXPECT_EQ(I16(b, at + 118), m->lastLeader);
  // The last field of this group; its two bytes close the 204 that are skipped next.
  EXPECT_EQ(I16(b, at + 202), 12);
  at += 204;
  EXPECT_EQ(I16(b, at), m->phase);
  EXPECT_EQ(std::memcmp(b.data() + at + 2, &m->pointTable, sizeof(DopPointTable)), 0);
  // Offsets start anew in this group, with the phase in the first two bytes and the point table
  // right after it.
  EXPECT_EQ(I16(b, at + 102), m->answers[0]);
  at += 164;
  // The computer player: its state, then the four seats' reason logs.
  uint8_t state[kRecordPlayerStateSize];
  const char* tables[kRecordPlayerTables] = {};
  DopComputerPlayerImages(m->Ai(), state, tables);
  EXPECT_EQ(std::memcmp(b.data() + at, state, kRecordPlayerStateSize), 0);
  // The comparison above would also hold if both sides were nothing but zeros, so the image must
  // contain something.
  EXPECT_FALSE(std::all_of(state, state + kRecordPlayerStateSize, [](uint8_t v) { return v == 0; }))
      << "the player's layout did not match: an empty image was written";
  at += kRecordPlayerStateSize;
  for (int s = 0; s < 4; ++s) {
    // Each log carries its own length. An ASSERT is used because a wrong length would put the
    // later offsets out of step.
    ASSERT_EQ(I32(b, at), kReasonLogSize) << s;
    EXPECT_EQ(std::memcmp(b.data() + at + 4, m->Ai()->logHandle[s], kReasonLogSize), 0) << s;
    at += 4 + kReasonLogSize;
  }
  // The server part and the preferences follow.
  EXPECT_GT(b.size(), at + kSkatPrefImageSize);

  // The asker is shared by all record files and would otherwise go on writing to this test's path.
  PCSkatFile::SetSaveNameAsker(previous);
  m->Free();
  delete m;
  file->Free();
  pref->Free();
}

namespace {
// Writes a counter by its byte offset in the block. Copying the bytes avoids reading the structure
// through a pointer of another type.
void SetLong(DoppelkopfPref& b, int offset, int32_t v) { std::memcpy(reinterpret_cast<char*>(&b) + offset, &v, 4); }
}  // namespace

TEST(DopLeistung, PerformanceOfTheBlocksCounters) {
  DoppelkopfPref block;
  std::memset(&block, 0, sizeof block);
  InitReroStructPref(&block);
  EXPECT_FLOAT_EQ(CalcDopLeistung(block), 100.0f);  // no games yet
  // Two kinds played: e = 1.2 * 0.8, h = 1 - 0.04 / 10; m = 12 / (20 * 0.5) * 10 + 50;
  // then + 6 + 14 + 20 for the places terms without series.
  SetLong(block, 392, 10);
  // The ratios are 12 / 10 = 1.2 and 8 / 10 = 0.8, whose product 0.96 leaves the factor 1 - 0.04 /
  // 10 = 0.996.
  SetLong(block, 132, 12);
  SetLong(block, 400, 10);
  SetLong(block, 140, 8);
  SetLong(block, 104, 20);
  SetLong(block, 108, 12);
  // 0.996 * 62 + 40 = 101.752. The counters build on each other, and each later case changes a few
  // of them.
  EXPECT_NEAR(CalcDopLeistung(block), 0.996f * 62.0f + 40.0f, 1e-3);
  // A stake: m + ((Q + 2 S0) / (2 S0)) * 50 in place of + 50.
  SetLong(block, 608, 40);
  // With 40 at stake over 20 games the new term is (40 + 40) / 40 * 50 = 100, so the value rises
  // to 151.552.
  EXPECT_NEAR(CalcDopLeistung(block), 0.996f * (12.0f + 100.0f) + 40.0f, 1e-3);
  // League places: x + (c2 * 6 + c1 * 9 + c3 * 3 + c4 * 1.5 + c6 * 0.5) / (c0 * 0.2).
  SetLong(block, 188, 5);
  SetLong(block, 192, 1);
  SetLong(block, 196, 2);
  // One first and two second places in five games give (9 + 12) / (5 * 0.2) = 21. This replaces 20
  // of the former 40, for a total of 152.552.
  EXPECT_NEAR(CalcDopLeistung(block), 0.996f * 112.0f + 20.0f + (12.0f + 9.0f) / 1.0f, 1e-3);
  // A stake without games of the S0 kind does not divide by zero.
  SetLong(block, 104, 0);
  float x = CalcDopLeistung(block);
  EXPECT_TRUE(std::isfinite(x));
  // The stake's term drops out and the base becomes 60: 59.76 + 41 = 100.76.
  EXPECT_NEAR(x, 0.996f * 60.0f + 20.0f + 21.0f, 1e-3);
}

TEST(DopLeistung, TheViewCachesTheValueUntilRecalculation) {
  DoppelkopfPref block;
  std::memset(&block, 0, sizeof block);
  InitReroStructPref(&block);
  DopOwnInfosView view;
  view.InitDopOwnInfos(nullptr, nullptr, nullptr, &block);
  // The first call computes the value for an empty block and keeps it.
  EXPECT_FLOAT_EQ(view.CalcLeistung(), 100.0f);
  SetLong(block, 392, 10);
  SetLong(block, 132, 20);
  EXPECT_FLOAT_EQ(view.CalcLeistung(), 100.0f);  // cached
  // A change of the counters does not reach the view by itself; whoever changes them has to set
  // this flag.
  view.recalc = true;
  EXPECT_GT(view.CalcLeistung(), 100.0f);
}

// The window writes the Doppelkopf block's counters in the order the
// Schafkopf window reads its block: games from 104, the points at 608, the
// simulated values from 392.
TEST_F(DopViewsFixture, StatisticsWindowWritesTheBlocksCountersIntoItsItems) {
  for (int16_t id = 200; id <= 231; ++id)
    headless::AddItem(wnd, id, headless::ItemKind::Static, {10, 10 * (id - 200), 100, 10 * (id - 200) + 9});
  // Each counter gets its own number, 100 to 125, so two items that were swapped would be noticed.
  // They fill the offsets 104 to 204.
  for (int i = 0; i < 26; ++i) SetLong(block, 104 + 4 * i, 100 + i);
  SetLong(block, 608, -77);
  for (int i = 0; i < 4; ++i) SetLong(block, 392 + 4 * i, 40 + i);
  PCDopOwnInfosView view;
  view.InitDopOwnInfos(nullptr, nullptr, wnd, &block);
  for (int16_t i = 0; i < 26; ++i)
    EXPECT_EQ(headless::ItemOf(wnd, FourStatItem(i))->text, std::to_string(100 + i)) << i;
  // The points follow as entry 26, although they are stored far behind the other counters; the
  // negative number tests the sign.
  EXPECT_EQ(headless::ItemOf(wnd, FourStatItem(26))->text, "-77");
  for (int i = 0; i < 4; ++i) EXPECT_EQ(headless::ItemOf(wnd, 228 + i)->text, "(" + std::to_string(40 + i) + ")");
  // The cast cuts off the fraction, so the window must not round up.
  EXPECT_EQ(headless::ItemOf(wnd, 211)->text, std::to_string(static_cast<long>(CalcDopLeistung(block))));
}

namespace {
int gReplays = 0;
// Takes the place of the program's replay. The call with true makes the module deal the stored
// cards, which lets the tests look for the edited deal in the hands.
void CountReplay(Modul4Player* m) {
  ++gReplays;
  m->NewSpiel(true);
}
}  // namespace

TEST_F(DopViewsFixture, DealEditorRefusesAnIncompleteDealAndReplaysAFullOneFromTheSameLeader) {
  for (int16_t id = 200; id <= 208; ++id)
    if (id != 201 && id != 203 && id != 204 && id != 205)
      headless::AddItem(wnd, id, id == 207 ? headless::ItemKind::ComboBox : headless::ItemKind::Button,
                        {500, 20 * (id - 200), 600, 20 * (id - 200) + 18});
  m->NewSpiel(false);
  // Read before the editor exists, to be compared after the replay.
  const int16_t leader = m->GetAusspieler();
  auto* editor = new ReroBlattEditorView();
  editor->InitReroBlattEditor(m, pref, wnd);
  ASSERT_EQ(editor->CardCount(), 48);
  // The selection: ranks 9..A of each suit, each twice.
  int count[64] = {};
  // The selection starts out with the whole deck, two copies of each of the 24 cards.
  for (int16_t i = 0; i < 48; ++i) ++count[editor->AuswahlCard(i)];
  for (int suit = 0; suit < 4; ++suit)
    for (int rank = 3; rank <= 8; ++rank) EXPECT_EQ(count[suit * 8 + rank], 2) << suit << "/" << rank;

  // Nothing has been distributed yet, so the click must end in one message and leave the deal as
  // it is.
  editor->DoDlogItemClick(kEdItemOk);
  ASSERT_EQ(sink.boxes.size(), 1u);
  EXPECT_NE(std::string(sink.boxes[0].text).find("Sie m\xfc" "ssen erst alle Karten verteilen"), std::string::npos);
  EXPECT_FALSE(editor->Accepted());

  // A deal laid out whole: the hands of seats 1, 2, 3, 0 in turn.
  unsigned char deal[48];
  // Seat 0 receives the hand of seat 1, and seat 3 that of seat 0. The deck stays complete, but
  // each seat's hand comes from its neighbour, so a replay of the old deal would show.
  for (int s = 0; s < 4; ++s) std::memcpy(deal + 12 * s, m->hands + 12 * ((s + 1) & 3), 12);
  editor->SetCardsVerteilung(deal);
  for (int16_t i = 0; i < 48; ++i) {
    EXPECT_EQ(editor->VerteilungCard(i), deal[i]) << i;
    // A card laid out for a seat leaves its place in the selection, and 0 marks that place as
    // empty.
    EXPECT_EQ(editor->AuswahlCard(i), 0) << i;
  }
  gReplays = 0;
  // Installed just for the click and taken out before the checks, so a failure cannot leave it in
  // place.
  ReroReplayFn old = SetReroReplay(CountReplay);
  editor->DoDlogItemClick(kEdItemOk);
  SetReroReplay(old);
  EXPECT_TRUE(editor->Accepted());
  EXPECT_EQ(gReplays, 1);
  // The stored deal keeps the editor's order byte for byte.
  EXPECT_EQ(std::memcmp(m->savedDeal, deal, 48), 0);
  EXPECT_EQ(m->GetAusspieler(), leader);
  for (int s = 0; s < 4; ++s) {
    // The hands are compared by counts, because the module may hold a seat's cards in another
    // order than they were laid out.
    int a[64] = {}, b[64] = {};
    for (int i = 0; i < 12; ++i) {
      ++a[m->hands[12 * s + i]];
      ++b[deal[12 * s + i]];
    }
    EXPECT_EQ(std::memcmp(a, b, sizeof a), 0) << "seat " << s;
  }
  editor->Free();
}

TEST_F(DopViewsFixture, DealEditorAfterAGameKeepsTheDealersTurn) {
  for (int16_t id = 200; id <= 208; ++id)
    if (id != 201 && id != 203 && id != 204 && id != 205)
      headless::AddItem(wnd, id, id == 207 ? headless::ItemKind::ComboBox : headless::ItemKind::Button,
                        {500, 20 * (id - 200), 600, 20 * (id - 200) + 18});
  // After the game the computer player's leader is the last trick's winner,
  // not the seat after the dealer.
  PlayGame();
  const int16_t dealer = m->dealer;
  // Makes sure the two candidates differ in this game. If they were the same seat, the last check
  // could not tell a right leader from a wrong one.
  ASSERT_NE(m->GetAusspieler(), (dealer + 1) & 3);
  auto* editor = new ReroBlattEditorView();
  editor->InitReroBlattEditor(m, pref, wnd);
  // Lays out the deal just played, so that the replay differs from the game in nothing but the
  // turn.
  editor->SetCardsVerteilung(m->savedDeal);
  gReplays = 0;
  ReroReplayFn old = SetReroReplay(CountReplay);
  editor->DoDlogItemClick(kEdItemOk);
  SetReroReplay(old);
  EXPECT_EQ(gReplays, 1);
  // The replay repeats a deal, so the dealer must not move on, and the lead goes back to the next
  // seat: dealer 3 gives (3 + 1) & 3 = 0.
  EXPECT_EQ(m->dealer, dealer);
  EXPECT_EQ(m->GetAusspieler(), (dealer + 1) & 3);
  editor->Free();
}
