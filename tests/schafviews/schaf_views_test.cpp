// The Schafkopf side views, score sheet, statistics, hint view, deal editor
// and the recording Schafkopf module, each checked against Schafkopf games
// from a fixed random start played by four computer seats.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/DialogItems.h"
#include "platform/DrawPort.h"
#include "platform/MACDEFPC.h"
#include "platform/MessageSink.h"
#include "platform/headless/HeadlessUI.h"
#include "doppelkopf/PlayDoppelModul.h"
#include "schafkopf/SchafSimDriver.h"
#include "skat/base/FourPlayerPref.h"
#include "skat/base/SkatDisplayPref.h"
#include "tests/support/TempDir.h"
#include "views/DopSideViews.h"
#include "views/FourPlayerCardWindows.h"
#include "views/PlaySchModulWithFile.h"
#include "views/SchBlattEditorView.h"
#include "views/SchafOwnCardView.h"
#include "views/SchafSideViews.h"
#include "views/SkatFile.h"
#include "views/SkatViewHost.h"

namespace {
// Stands in for the program's view host while a test runs. It copies combo box texts into the
// headless items, so a test can count the entries a view has offered.
class ComboHost : public SkatViewHost {
 public:
  // Replaces the whole list on each call, so filling a box twice leaves no old entries. The first
  // entry is selected, or -1 when the list is empty. An item the window doesn't have is passed
  // over.
  void SetComboEntries(HWND window, int16_t item, const char (*texts)[33], int16_t count) override {
    headless::Item* it = headless::ItemOf(window, item);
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
// Looks for an exact match of the whole text in everything logged since the drawing log was last
// emptied. Call Clear() before the drawing under test, or an earlier one can satisfy it.
bool Drawn(const std::string& text) {
  for (auto& t : headless::Drawing().allTexts)
    if (t.text == text) return true;
  return false;
}
// Writes two bytes at a byte offset into the block, by memcpy so that alignment doesn't matter.
// Nothing checks the offset or the width: a field of four bytes needs SetLong, or its upper half
// keeps the old value.
void SetWord(SchafkopfPref& b, int offset, int16_t v) { std::memcpy(reinterpret_cast<char*>(&b) + offset, &v, 2); }
void SetLong(SchafkopfPref& b, int offset, int32_t v) { std::memcpy(reinterpret_cast<char*>(&b) + offset, &v, 4); }

// Plays the running game of the module to its end and books it.
void FinishGame(PlaySchafModul& m) {
  // Works from whatever point the game has reached. The ASSERT macros leave only this helper, so a
  // caller carries on after a failure here.
  SchaffCalcBestCard& ai = *m.Ai();
  // The long deck needs at most 32 cards, so 64 rounds are reached only by a game that doesn't
  // end; the assertion after the loop then reports it.
  for (int guard = 0; guard < 64 && !m.FinishGame(); ++guard) {
    ASSERT_TRUE(m.PlayOneCard(ai.NextSeat(), nullptr, nullptr, nullptr));
    // A full trick has to be closed before the next seat is asked for, since its winner leads the
    // next one.
    if (ai.TrickFull()) {
      bool over = false;
      m.EndStich(&over);
    }
  }
  ASSERT_TRUE(m.FinishGame());
  m.GameEnd(false, false);
}
}  // namespace

// A module bound to a record file, with the long or the short deck.
class SchafFixture : public testing::Test {
 protected:
  void SetUp() override { Make(false); }
  // Builds the whole environment anew. A test that wants the short deck calls TearDown() and then
  // Make(true); the framework's own TearDown() later releases that second set.
  void Make(bool shortDeck) {
    headless::Reset();
    ResetPortTable();
    // A fixed start makes the deals, and so the expected results, repeat from run to run.
    SetRandomSeed(4711);
    // The host is global, so the previous one is kept and put back in TearDown(); otherwise later
    // tests would call into a destroyed fixture.
    previousHost = SetSkatViewHost(&host);
    wnd = headless::NewWindow("Werkzeug", {0, 0, 700, 400}, 0, 0);
    SetPortA(wnd);
    pref = new SkatDisplayPref();
    pref->InitSkatPref();
    pref->keepStatistics = 0;
    // Zeroed before the defaults go in, so that a byte the initialiser leaves alone has a known
    // value.
    std::memset(&block, 0, sizeof block);
    InitSchaffStructPref(&block);
    if (shortDeck) SetWord(block, sch_pref::kShortDeck, 1);
    file = new SkatFile();
    m = new PlaySchModulWithFile();
    // The module works on this very block, not on a copy: tests change the block later and expect
    // the views to follow. The block must therefore outlive the module.
    m->InitModulWithFile(pref, &block, nullptr, file);
    file->SInitFile(nullptr, nullptr, m, pref);
    file->SetActGame(2);
    m->SetSimuState(true, true, true, true);
  }
  // The module goes first, because it was given the file and the preferences that are released
  // after it.
  void TearDown() override {
    m->Free();
    delete m;
    file->Free();
    pref->Free();
    SetSkatViewHost(previousHost);
    ResetPortTable();
    headless::Reset();
  }
  // Plays games until one is played (not thrown in).
  void PlayGame() {
    // A deal can be thrown in without being played, so up to 20 are tried. The record is emptied
    // before the loop too; otherwise the played flag of an earlier call would end the loop at once
    // and no new game would be played.
    SchafSimDriver driver(m);
    rec = SchafGameRecord{};
    for (int i = 0; i < 20 && !rec.played; ++i) {
      rec = SchafGameRecord{};
      ASSERT_TRUE(driver.PlayGame(rec));
    }
    ASSERT_TRUE(rec.played);
  }
  void Clear() { headless::Drawing() = headless::DrawLog{}; }

  ComboHost host;
  SkatViewHost* previousHost = nullptr;
  HWND wnd = nullptr;
  SkatDisplayPref* pref = nullptr;
  SchafkopfPref block;
  SkatFile* file = nullptr;
  PlaySchModulWithFile* m = nullptr;
  SchafGameRecord rec;
  ScopedRecordingSink sink;
};

// ---------------------------------------------------------------------------
// Open hand and grid

class OpenHand : public SchafOffenView {
 public:
  // Both drawing hooks are caught, so the list holds the cards in drawing order whether the view
  // draws them full size or as icons.
  void DrawCard(int16_t card, const tagRECT& r) override { drawn.push_back({card, r}); }
  void DrawIconCard(int16_t card, const tagRECT& r) override { drawn.push_back({card, r}); }
  std::vector<DrawnCard> drawn;
};

TEST_F(SchafFixture, OpenHandShowsTheSeatsEightOrSixCards) {
  for (bool shortDeck : {false, true}) {
    if (shortDeck) {
      TearDown();
      Make(true);
    }
    m->NewSpiel(false);
    OpenHand view;
    view.InitOffenSchaf(m, 1, pref, wnd);
    // A quarter of the deck: 24 / 4 = 6 cards in the short deck, 32 / 4 = 8 in the long one.
    const int16_t n = shortDeck ? 6 : 8;
    EXPECT_EQ(view.offenCount, n);
    // Two rows of half the hand each.
    tagRECT card, wish;
    bool fanned = false;
    view.CardLayout(card, fanned);
    view.GetWishRect(wish);
    if (!fanned) {
      // A row takes n / 2 cards of card.right + 1 pixels each, plus one closing pixel. With 8
      // cards of width w that is 4 * (w + 1) + 1. A fanned hand overlaps, so the sum doesn't hold
      // there.
      EXPECT_EQ(wish.right - wish.left, (n / 2) * (card.right + 1) + 1);
    }
    view.Draw(MakeRect(0, 0, 700, 400));
    ASSERT_EQ(view.drawn.size(), static_cast<size_t>(n)) << shortDeck;
    // The seat's cards, sorted for showing; the module's hand keeps its order.
    unsigned char before[12];
    // A seat has 12 bytes in the hands array in either deck, so seat 1 starts at byte 12; places
    // beyond the hand hold 0.
    std::memcpy(before, m->hands + 12, 12);
    unsigned char sorted[12];
    std::memcpy(sorted, m->hands + 12, 12);
    // No game has been declared yet, so the expected order is that of a Rufspiel with the block's
    // own trump suit.
    SortSchafHand(sorted, n, {m->Ai()->RufTrumpf(), schRufspiel});
    for (int i = 0; i < n; ++i) EXPECT_EQ(view.drawn[i].card, sorted[i]) << i;
    EXPECT_EQ(std::memcmp(before, m->hands + 12, 12), 0);
  }
}

// The card tool windows over each four-player table show that table's game:
// its module, the seat asked for and the game's own views.
TEST_F(SchafFixture, CardWindowsShowTheGameOfTheirTable) {
  DoppelkopfPref dokoBlock;
  std::memset(&dokoBlock, 0, sizeof dokoBlock);
  InitReroStructPref(&dokoBlock);
  PlayDoppelModul doko;
  doko.InitDoppelModul(pref, &dokoBlock, false, true);
  doko.NewSpiel(false);
  m->NewSpiel(false);
  SchafOwnCardView schafTable;
  // The table reaches its module through two pointers, one of the game's own type and one of the
  // common four-player type. Both are set to the same module, as on a real table.
  schafTable.schaf = m;
  schafTable.module4 = m;
  DoppelOwnCardView dokoTable;
  dokoTable.doko = &doko;
  dokoTable.module4 = &doko;
  struct Case {
    OwnCardBasisView* table;
    Modul4Player* module;
    int16_t handSize;
    bool schaf;
  } cases[] = {{&schafTable, m, 8, true}, {&dokoTable, &doko, 12, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.schaf ? "Schafkopf" : "Doppelkopf");
    SkatView* last = MakeFourPlayerCardView(c.table, CardWindowKind::kLastTrick, 0, pref, wnd);
    ASSERT_NE(dynamic_cast<LastCard4PlayerView*>(last), nullptr);
    // The pointer is converted to the view's base type before comparing, since a conversion
    // between base and derived class may change the address.
    EXPECT_EQ(last->modul, static_cast<PlayModulBasis*>(c.module));
    last->Free();
    SkatView* played = MakeFourPlayerCardView(c.table, CardWindowKind::kPlayedCards, 0, pref, wnd);
    // This line and the next form a pair: exactly one of the two casts may succeed, so a view of
    // the wrong game fails both checks.
    EXPECT_EQ(dynamic_cast<SchafIsPlayOutView*>(played) != nullptr, c.schaf);
    EXPECT_EQ(dynamic_cast<DopIsPlayOutView*>(played) != nullptr, !c.schaf);
    played->Free();
    for (int16_t seat = 1; seat <= 3; ++seat) {
      auto* open = dynamic_cast<Offen4PlayerView*>(MakeFourPlayerCardView(c.table, CardWindowKind::kOpenCards, seat,
                                                                          pref, wnd));
      ASSERT_NE(open, nullptr);
      EXPECT_EQ(dynamic_cast<SchafOffenView*>(open) != nullptr, c.schaf);
      EXPECT_EQ(open->modul, static_cast<PlayModulBasis*>(c.module));
      EXPECT_EQ(open->offenPlayer, seat);
      // Seat and hand size must come from the table's module: 8 cards for the Schafkopf long deck,
      // 12 for Doppelkopf.
      EXPECT_EQ(open->offenCount, c.handSize);
      open->Free();
    }
  }
  // Another table has no four-player card windows.
  OwnCardBasisView other;
  // This table has no four-player module, and the next call has no table at all. Both must answer
  // null instead of making a view.
  EXPECT_EQ(MakeFourPlayerCardView(&other, CardWindowKind::kOpenCards, 1, pref, wnd), nullptr);
  EXPECT_EQ(MakeFourPlayerCardView(nullptr, CardWindowKind::kLastTrick, 1, pref, wnd), nullptr);
  doko.Free();
}

// A card is suit * 8 + rank, with suits 0 Schellen, 1 Herz, 2 Gras, 3 Eichel and ranks 1 to 8 for
// 7, 8, 9, Unter, Ober, Koenig, 10, Ass. So 29 = 3 * 8 + 5 is the Eichel-Ober and 16 = 1 * 8 + 8
// the Herz-Ass.
TEST(SchafHandOrder, TrumpsFirstThenTheSuitsFromTheHighest) {
  // Eichel-Ober, Herz-Ass, Herz-7, Gras-Unter, Schellen-10, Eichel-Ass,
  // Gras-Koenig and an empty place.
  const unsigned char hand[8] = {29, 16, 9, 20, 7, 32, 22, 0};
  // The first number of a game is its trump suit, the second the kind of game. The Wenz case names
  // Herz as well, yet 16 and 9 must stand among the side suits: only the Unter are trumps there.
  struct Case {
    DopTrumpfInfo game;
    unsigned char expected[8];
  } cases[] = {
      // Rufspiel (Herz trumps): Ober, Unter, Herz; then Eichel, Gras, Schellen.
      {{1, schRufspiel}, {29, 20, 16, 9, 32, 22, 7, 0}},
      // Wenz: the Unter alone; the Ober is a side card below the Koenig.
      {{1, schWenz}, {20, 32, 29, 22, 16, 9, 7, 0}},
  };
  for (const Case& c : cases) {
    // Sorting works in place, so every case starts from a fresh copy. The 0 of the empty place
    // must end up last, behind the real cards.
    unsigned char h[8];
    std::memcpy(h, hand, 8);
    SortSchafHand(h, 8, c.game);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(h[i], c.expected[i]) << c.game.spielart << " place " << i;
  }
}

TEST_F(SchafFixture, ShortDeckGridLeavesTheSevenAndEightColumnsEmpty) {
  TearDown();
  Make(true);
  PlayGame();
  // Six tricks mean the game ran to its end, which the count of 24 below relies on.
  ASSERT_EQ(rec.trickCount, 6);
  SchafIsPlayOutView view;
  view.InitShowPlayCardSchaf(m, wnd, pref);
  const tagRECT frame = MakeRect(0, 0, 320, 100);
  Clear();
  view.Draw(frame);
  int numbers = 0;
  for (auto& t : headless::Drawing().allTexts) {
    if (t.y < 5) continue;  // the heads above the rows
    // atoi answers 0 for a text that doesn't begin with a number, so the range check drops words
    // as well as numbers above 6 and leaves the trick numbers.
    const int n = std::atoi(t.text.c_str());
    if (n < 1 || n > 6) continue;
    ++numbers;
    // Columns 0 (7) and 1 (8) start at 62 and 92.
    EXPECT_GE(t.x, 62 + 2 * 30) << t.text;
  }
  // Six tricks of four cards give one number for each of the 24 cards. Without this count an empty
  // grid would pass the position check.
  EXPECT_EQ(numbers, 24);
}

// ---------------------------------------------------------------------------
// Score sheet and league texts

namespace {
// A game namer with a predictable result: game word 8 with suit 1 becomes "Spiel 8/1". It shows
// that the sheet passes the row's own game on to the namer.
void GameText(const DopTrumpfInfo& game, char* out, size_t size) {
  std::snprintf(out, size, "Spiel %u/%d", static_cast<unsigned>(game.spielart), static_cast<int>(game.trumpfFarbe));
}
}  // namespace

TEST_F(SchafFixture, ScoreSheetShowsTheSchafkopfGamesAndTheSumsInTheBlocksCurrency) {
  PlayGame();
  PlayGame();
  ASSERT_GE(m->ResultCount(), 2);
  // The namer is a global setting; the old one is kept and put back further down, where the column
  // without a namer is tested.
  SchSpielartTextFn old = SetSchSpielartText(GameText);
  SchSpielstand sheet;
  sheet.InitSpielstand(m, wnd, pref, CtlHandleOf(0x403), CtlHandleOf(0x803), nullptr);
  pref->storyMode = 1;  // at the plain table
  // The sheet is drawn once into an empty log, and the row text and the four sums are all looked
  // up in that one drawing.
  Clear();
  sheet.Draw(MakeRect(0, 0, 700, 400));
  One4erResult row;
  ASSERT_TRUE(m->ResultRow(0, &row));
  char text[300];
  sheet.GameColumnText(row, text, sizeof text);
  EXPECT_TRUE(Drawn(text)) << text;
  const One4erResultHeader head = m->ResultHeader();
  for (int16_t s = 0; s < 4; ++s) {
    EXPECT_TRUE(Drawn(std::to_string(head.sum[s]) + " Pfennig")) << s;
    sheet.GetSumText(s, text, sizeof text);
    EXPECT_EQ(text, std::to_string(head.sum[s]) + " Pfennig");
  }
  // Another currency; in the story mode the sums stand alone.
  std::memset(block.schCurrency, 0, sizeof block.schCurrency);
  // The field was zeroed first, so the shorter word ends properly. The sheet is not set up again:
  // it has to read the currency from the block at each call.
  std::strcpy(block.schCurrency, "Cent");
  sheet.GetSumText(2, text, sizeof text);
  EXPECT_EQ(text, std::to_string(head.sum[2]) + " Cent");
  for (int16_t story : {2, 0}) {  // 0 is read as the story mode
    pref->storyMode = story;
    sheet.GetSumText(2, text, sizeof text);
    EXPECT_EQ(text, std::to_string(head.sum[2])) << story;
  }
  pref->storyMode = 1;
  // A word that fills its whole field has no terminating zero: it is cut
  // at the field's end.
  std::memset(block.schCurrency, 'x', sizeof block.schCurrency);
  // The word here is exactly as long as its field, so the expected text has all of its characters
  // and nothing from the memory behind it.
  sheet.GetSumText(0, text, sizeof text);
  EXPECT_EQ(std::string(text), std::to_string(head.sum[0]) + " " + std::string(sizeof block.schCurrency, 'x'));
  SetSchSpielartText(old);
  // Without a game namer the game column stays empty, the Bock mark stays.
  row.bock = 1;
  sheet.GameColumnText(row, text, sizeof text);
  // The leading blank belongs to the mark, not to the game's name, so it stays when the name is
  // empty.
  EXPECT_STREQ(text, " (B)");
}

// The codes come in groups of four with a gap after each: 1 to 4 start at 144, 6 to 9 at 148, 11
// to 14 at 160, 16 to 19 at 164. Both ends of each group, the gaps and values outside the range
// are checked; those without a text give -1.
TEST(SchLigaTexts, StrengthCodes) {
  struct Case {
    int16_t code, index;
  } cases[] = {{1, 144}, {4, 147}, {5, -1}, {6, 148}, {9, 151}, {10, -1}, {11, 160},
               {14, 163}, {15, -1}, {16, 164}, {19, 167}, {20, -1}, {0, -1}, {-1, -1}, {21, -1}};
  for (auto& c : cases) EXPECT_EQ(GetMsgIndSchafSpielweise(c.code), c.index) << c.code;
  SchLigaTabelle table;
  char text[256];
  EXPECT_STREQ(table.GetSpielweiseText(text, 1), "Leicht.");
  char expected[256];
  // The string number is 1000 plus the index: code 11 has index 160, hence string 1160. A code
  // without an index gives an empty text.
  LoadProgramString(1160, expected, sizeof expected);
  EXPECT_STREQ(table.GetSpielweiseText(text, 11), expected);
  EXPECT_STREQ(table.GetSpielweiseText(text, 22), "");
}

// ---------------------------------------------------------------------------
// Statistics

TEST(SchLeistung, PerformanceOfTheBlocksCounters) {
  SchafkopfPref b;
  std::memset(&b, 0, sizeof b);
  InitSchaffStructPref(&b);
  // With all counters at zero the quotients have no divisor, so a fixed 100 is expected instead of
  // a calculation.
  EXPECT_FLOAT_EQ(CalcSchLeistung(b), 100.0f);  // no games yet
  // Two kinds: e = 1.2 * 0.8 = 0.96, h = 1 - 0.04 / 8 = 0.995; S0 = 20, S1 = 12:
  // m = 12 / 10 * 10 = 12, + 50 without stakes; + 6 + 14 + 20 for the places.
  SetLong(b, 672, 10);
  SetLong(b, 412, 12);
  SetLong(b, 680, 10);
  SetLong(b, 420, 8);
  SetLong(b, 384, 20);
  SetLong(b, 388, 12);
  // The four counters give 12 / 10 = 1.2 and 8 / 10 = 0.8. The total is 0.995 * (12 + 50) + 40 =
  // 101.69.
  EXPECT_NEAR(CalcSchLeistung(b), 0.995f * 62.0f + 40.0f, 1e-3);
  // Solos: t = S3 / (S2 * 0.25) = 2 / (4 * 0.25) = 2, t' = 1 + 1 / 3.
  SetLong(b, 392, 4);
  SetLong(b, 396, 2);
  const float m = 12.0f * (4.0f / 3.0f);
  // The solo factor 4/3 raises m from 12 to 16, so the result is 0.995 * 66 + 40 = 105.67.
  EXPECT_NEAR(CalcSchLeistung(b), 0.995f * (m + 50.0f) + 40.0f, 1e-3);
  // Stakes in units of the Rufspiel tariff (z = 10, K = 200): Q' = 405 / 10 = 40.
  SetWord(b, 358, 10);
  SetLong(b, 688, 405);
  // The division drops the fraction, 405 / 10 = 40, and (200 + 40) / 200 = 1.2 turns the 50 into
  // 60. With m = 16 that is 0.995 * 76 + 40 = 115.62; unrounded stakes would miss the tolerance.
  EXPECT_NEAR(CalcSchLeistung(b), 0.995f * (m + (240.0f / 200.0f) * 50.0f) + 40.0f, 1e-3);
  // A tariff of 0 gives no unit: the stake counts as none, no division by zero.
  SetWord(b, 358, 0);
  float x = CalcSchLeistung(b);
  EXPECT_TRUE(std::isfinite(x));
  EXPECT_NEAR(x, 0.995f * (m + 50.0f) + 40.0f, 1e-3);
  // League places: x + (c2 * 6 + c1 * 9 + c3 * 3 + c4 * 1.5 + c6 * 0.5) / (c0 * 0.2).
  SetLong(b, 468, 5);
  SetLong(b, 472, 1);
  SetLong(b, 476, 2);
  // Here c0 = 5, c1 = 1 and c2 = 2, so the places give (2 * 6 + 1 * 9) / (5 * 0.2) = 21. They
  // replace 20 of the 40 points that stood there without league games; the other 20 remain.
  EXPECT_NEAR(CalcSchLeistung(b), 0.995f * (m + 50.0f) + 20.0f + 21.0f, 1e-3);
}

TEST_F(SchafFixture, StatisticsWindowFillsItsItemsAndClearsOnlyAfterAsking) {
  for (int16_t id = 200; id <= 231; ++id)
    headless::AddItem(wnd, id, headless::ItemKind::Static, {10, 10 * (id - 200), 100, 10 * (id - 200) + 9});
  // Every counter gets a value of its own, 100 to 125, so a value shown in the wrong item is
  // noticed.
  for (int i = 0; i < 26; ++i) SetLong(block, 384 + 4 * i, 100 + i);
  // The last value shown, index 26, doesn't follow the others at 384 + 4 * 26 = 488 but lies at
  // 688. It is negative to test the sign as well.
  SetLong(block, 688, -77);
  for (int i = 0; i < 4; ++i) SetLong(block, 672 + 4 * i, 40 + i);
  PCSchOwnInfosView view;
  view.InitSchOwnInfos(m, pref, wnd, &block);
  for (int16_t i = 0; i < 26; ++i)
    EXPECT_EQ(headless::ItemOf(wnd, SchStatItem(i))->text, std::to_string(100 + i)) << i;
  EXPECT_EQ(headless::ItemOf(wnd, SchStatItem(26))->text, "-77");
  EXPECT_EQ(SchStatItem(10), 210);
  // Item 211 is taken by the performance figure, so the numbering skips it: index 10 is item 210,
  // index 11 is item 212.
  EXPECT_EQ(SchStatItem(11), 212);
  EXPECT_EQ(SchStatItem(26), 227);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(headless::ItemOf(wnd, 228 + i)->text, "(" + std::to_string(40 + i) + ")");
  // The performance is cut to a whole number for display, not rounded.
  EXPECT_EQ(headless::ItemOf(wnd, 211)->text, std::to_string(static_cast<long>(CalcSchLeistung(block))));

  // Cancel keeps the counters; OK clears them through the module.
  sink.Answer(IDCANCEL);
  view.DoDlogItemClick(2);
  ASSERT_EQ(sink.boxes.size(), 1u);
  EXPECT_EQ(block.schStatistics[0], 100);
  view.DoDlogItemClick(2);
  EXPECT_EQ(block.schStatistics[0], 0);
  // The array starts at 672 and holds four-byte values, so element 4 lies at 672 + 16 = 688. It is
  // apart from the other statistics and would be missed if only those were cleared.
  EXPECT_EQ(block.reserved672[4], 0);  // the stakes at 688
  EXPECT_FLOAT_EQ(view.CalcLeistung(), 100.0f);
}

// ---------------------------------------------------------------------------
// Hints

namespace {
// One of the computer player's reason texts (3001-3059), not the human's.
bool IsReasonText(const std::string& text) {
  // Compares the text with every reason string in turn. String 3032 is left out because it is the
  // human's text, and a missing string leaves the buffer empty, so an empty text row doesn't count
  // as a reason.
  for (uint16_t code = 1; code <= 59; ++code) {
    char buf[256] = "";
    LoadProgramString(static_cast<uint16_t>(3000 + code), buf, sizeof buf);
    if (code != 32 && buf[0] != 0 && text == buf) return true;
  }
  return false;
}
}  // namespace

TEST_F(SchafFixture, HintViewShowsEachSeatsCardPerTrick) {
  // Item 201 chooses the seat and 203 the trick; 204 takes the reason text and 205 is the place of
  // the card. They must exist before the view is initialised, as it fills them then.
  for (int16_t id : {201, 203})
    headless::AddItem(wnd, id, headless::ItemKind::ComboBox, {10, 20 * (id - 200), 100, 20 * (id - 200) + 18});
  headless::AddItem(wnd, 204, headless::ItemKind::Static, {10, 100, 400, 120});
  headless::AddItem(wnd, 205, headless::ItemKind::Static, {10, 130, 110, 280});
  // Before any play: no trick to choose, no text and no card.
  m->NewSpiel(false);
  SchHinweistextView fresh;
  fresh.InitSchHinweise(m, pref, wnd);
  // A dealt but unplayed game is the empty case: both numbers must be 0 rather than left from
  // memory.
  EXPECT_EQ(fresh.trickEntries, 0);
  EXPECT_EQ(fresh.shownCard, 0);

  PlayGame();
  SchHinweistextView view;
  view.InitSchHinweise(m, pref, wnd);
  EXPECT_EQ(headless::ItemOf(wnd, 201)->entries.size(), 4u);
  for (int16_t seat = 0; seat < 4; ++seat) {
    // Combo values count from 1 and seats from 0. Setting the value alone does nothing to the
    // view; the click on the item makes it read the new choice.
    SetControlValue(CtlHandleOf(201), static_cast<int16_t>(seat + 1));
    view.DoDlogItemClick(DopHinweistextView::kItemPlayer);
    EXPECT_EQ(view.trickEntries, 8);
    for (int16_t t = 1; t <= 8; ++t) {
      SetControlValue(CtlHandleOf(203), t);
      view.DoDlogItemClick(DopHinweistextView::kItemTrick);
      // The trick box counts from 1 too, so choice t belongs to entry t - 1 of the driver's
      // record, which serves as the independent source.
      EXPECT_EQ(view.shownCard, rec.tricks[t - 1].cards[seat]) << seat << "/" << t;
      // Every computer card carries its reason, in the window's text row.
      EXPECT_TRUE(IsReasonText(headless::ItemOf(wnd, 204)->text)) << seat << "/" << t << ": "
                                                                  << headless::ItemOf(wnd, 204)->text;
      EXPECT_EQ(headless::ItemOf(wnd, 204)->text, view.reasonText);
    }
  }
  // The human's card is its own choice.
  m->computerSeat[0] = 0;
  SetControlValue(CtlHandleOf(201), 1);
  view.DoDlogItemClick(DopHinweistextView::kItemPlayer);
  EXPECT_STREQ(view.reasonText, "Der Mensch spielte diese Karte.");
  EXPECT_EQ(headless::ItemOf(wnd, 204)->text, view.reasonText);
}

// ---------------------------------------------------------------------------
// Deal editor

namespace {
int gReplays = 0;
// Takes the place of the program's replay so that the test can count the calls. It has to start
// the game itself, because the checks after OK look at the hands dealt from the editor's cards.
void CountReplay(Modul4Player* module) {
  ++gReplays;
  module->NewSpiel(true);
}
}  // namespace

TEST_F(SchafFixture, DealEditorOffersEachCardOnceAndTakesOnlyAWholeDeal) {
  for (bool shortDeck : {false, true}) {
    if (shortDeck) {
      TearDown();
      Make(true);
    }
    // Both decks run in one test, so the boxes of the first round are removed before the number of
    // boxes is checked again.
    sink.Clear();
    for (int16_t id = 200; id <= 208; ++id)
      headless::AddItem(wnd, id, id == 207 ? headless::ItemKind::ComboBox : headless::ItemKind::Button,
                        {500, 20 * (id - 200), 600, 20 * (id - 200) + 18});
    m->NewSpiel(false);
    const int16_t n = shortDeck ? 24 : 32, perHand = n / 4;
    const int16_t dealer = m->dealer;
    auto* editor = new SchBlattEditorView();
    editor->InitSchBlattEditor(m, pref, wnd);
    ASSERT_EQ(editor->CardCount(), n);
    int count[33] = {};
    // Counts how often each card number is offered; an empty place would be counted under 0 and so
    // show up as a missing card.
    for (int16_t i = 0; i < n; ++i) ++count[editor->AuswahlCard(i)];
    // The remainder is 0 for a 7 and 1 for an 8. Card 9, the Herz-7, gives 8 % 8 = 0 and must be
    // missing from the short deck; card 11, the Herz-9, gives 2 and must be there.
    for (int c = 1; c <= 32; ++c) EXPECT_EQ(count[c], shortDeck && (c - 1) % 8 < 2 ? 0 : 1) << c;
    // The selection starts 115 pixels from the left, 5 pixels between cards.
    const tagRECT a = editor->AuswahlRect(0), b = editor->AuswahlRect(1);
    EXPECT_EQ(a.left, 115);
    EXPECT_EQ(b.left - a.right, 5);
    // The window holds every place.
    tagRECT single, full;
    editor->GetMaxUseRect(single, full);
    const tagRECT used = editor->UsedArea();
    EXPECT_LE(used.right, full.right);
    EXPECT_LE(used.bottom, full.bottom);

    // Some cards left in the selection: refused, nothing taken.
    editor->DoDlogItemClick(kEdItemOk);
    ASSERT_EQ(sink.boxes.size(), 1u);
    // The text is compared as single bytes, in which 0xFC is the u umlaut.
    EXPECT_NE(sink.boxes[0].text.find("Sie m\xfc" "ssen erst alle Karten verteilen"), std::string::npos);
    EXPECT_FALSE(editor->Accepted());

    // The hands rotated by one seat: each seat gets the next seat's cards.
    unsigned char deal[48] = {};
    // The mask wraps seat 3 round to seat 0. Whole groups of 12 bytes are copied, so the empty
    // places move along and the result is again a complete deal.
    for (int s = 0; s < 4; ++s) std::memcpy(deal + 12 * s, m->hands + 12 * ((s + 1) & 3), 12);
    editor->SetCardsVerteilung(deal);
    // Once every card has been given to a seat, the selection has only empty places, which is what
    // OK demands.
    for (int16_t i = 0; i < n; ++i) EXPECT_EQ(editor->AuswahlCard(i), 0) << i;
    gReplays = 0;
    const int beeps = sink.beeps;
    // The replay function is global as well; it is replaced just for this click and put back
    // before the checks.
    ReroReplayFn old = SetReroReplay(CountReplay);
    editor->DoDlogItemClick(kEdItemOk);
    SetReroReplay(old);
    EXPECT_TRUE(editor->Accepted());
    EXPECT_EQ(gReplays, 1);
    EXPECT_EQ(sink.beeps - beeps, 2);
    // The deal must be stored exactly as edited, and the replay then deals from it.
    EXPECT_EQ(std::memcmp(m->savedDeal, deal, 48), 0);
    for (int s = 0; s < 4; ++s)
      for (int i = 0; i < 12; ++i) EXPECT_EQ(m->hands[12 * s + i] != 0, i < perHand) << s << "/" << i;
    EXPECT_EQ(m->dealer, dealer);
    editor->Free();
  }
}

TEST_F(SchafFixture, DealEditorMidGameKeepsTheDealer) {
  for (int16_t id = 200; id <= 208; ++id)
    headless::AddItem(wnd, id, id == 207 ? headless::ItemKind::ComboBox : headless::ItemKind::Button,
                      {500, 20 * (id - 200), 600, 20 * (id - 200) + 18});
  // A game in play whose running trick another seat leads.
  for (int i = 0; i < 20; ++i) {
    m->NewSpiel(false);
    if (m->DeclarationRound()) break;
  }
  SchaffCalcBestCard& ai = *m->Ai();
  // Plays on until the running trick is led by another seat than the one that led the game. Only
  // then would a dealer worked out from the trick's leader differ from the true one.
  while (ai.ausspieler == m->Leader() && !m->FinishGame()) {
    ASSERT_TRUE(m->PlayOneCard(ai.NextSeat(), nullptr, nullptr, nullptr));
    if (ai.TrickFull()) {
      bool over = false;
      m->EndStich(&over);
    }
  }
  // The loop may also stop because the game ended with the same seat leading throughout; the test
  // would then prove nothing, so it fails here.
  ASSERT_NE(ai.ausspieler, m->Leader());
  const int16_t dealer = m->dealer;
  auto* editor = new SchBlattEditorView();
  editor->InitSchBlattEditor(m, pref, wnd);
  editor->SetCardsVerteilung(m->savedDeal);
  editor->DoDlogItemClick(kEdItemOk);
  EXPECT_TRUE(editor->Accepted());
  EXPECT_EQ(m->dealer, dealer);
  editor->Free();
}

// ---------------------------------------------------------------------------
// Record file

namespace {
std::string gSavePath;
// Answers the file's question for a save name without a dialog. It is a plain function pointer
// with no context, so the path comes from a global that SetUp fills in.
bool SaveAs(const char*, const char*, char* out, size_t capacity) {
  std::snprintf(out, capacity, "%s", gSavePath.c_str());
  return true;
}
// Read in binary mode, because the tests compare and change bytes at fixed offsets. A file that
// can't be opened gives an empty vector.
std::vector<uint8_t> ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Everything the file holds of the module, as bytes.
std::vector<uint8_t> Snapshot(const PlaySchafModul& m) {
  // Two modules are compared through these images because the objects themselves hold pointers,
  // such as the one to their own block, that must differ.
  std::vector<uint8_t> out;
  auto add = [&](const void* p, size_t n) {
    const uint8_t* b = static_cast<const uint8_t*>(p);
    out.insert(out.end(), b, b + n);
  };
  int32_t n = m.resultList != nullptr ? GetHandleSize(m.resultList) : 0;
  // The list's length goes in front of its bytes, so lists of different length can't look alike,
  // and a missing list is recorded as length 0.
  add(&n, 4);
  if (n > 0) add(m.resultList, static_cast<size_t>(n));
  uint8_t modul[kRecordDopModulSize];
  DopModulImage(m, modul);
  add(modul, sizeof modul);
  uint8_t play[kRecordDopPlaySize];
  SchPlayImage(m, play);
  add(play, sizeof play);
  uint8_t state[kRecordPlayerStateSize];
  SchComputerPlayerImage(*m.Ai(), state);
  add(state, sizeof state);
  uint8_t block[kSchafkopfPrefSize];
  WriteSchafkopfPrefImage(*m.Block(), block);
  add(block, sizeof block);
  uint8_t fields[kRecordSchFieldsSize];
  SchFieldsImage(m, fields);
  add(fields, sizeof fields);
  return out;
}
}  // namespace

// A series saved in the middle of a game; a second module loads the file.
class SchafRecordFile : public testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    headless::Reset();
    SetRandomSeed(4711);
    gSavePath = dir.File("Schaf.dat");
    previous = PCSkatFile::SetSaveNameAsker(SaveAs);
    pref = new SkatDisplayPref();
    pref->InitSkatPref();
    pref->keepStatistics = 0;
    for (SchafkopfPref* b : {&blockA, &blockB}) {
      std::memset(b, 0, sizeof *b);
      InitSchaffStructPref(b);
    }
    // Only the saving module gets the short deck. The loading one keeps the defaults, so it can
    // know the deck size only from the file.
    if (GetParam()) SetWord(blockA, sch_pref::kShortDeck, 1);
    fileA = new PCSkatFile();
    a = new PlaySchModulWithFile();
    fileA->SInitFile(nullptr, nullptr, a, pref);
    a->InitModulWithFile(pref, &blockA, nullptr, fileA);
    fileA->SetActGame(2);
    a->SetSimuState(true, true, true, true);
    b = new PlaySchModulWithFile();
    // The second module has no file of its own; it gets its state from the bytes handed to the
    // reader.
    b->InitModulWithFile(pref, &blockB, nullptr, nullptr);
    b->SetSimuState(true, true, true, true);
  }
  void TearDown() override {
    PCSkatFile::SetSaveNameAsker(previous);
    for (PlaySchModulWithFile* x : {a, b}) {
      x->Free();
      delete x;
    }
    fileA->Free();
    pref->Free();
    headless::Reset();
  }
  // Three games, then a fourth dealt, declared and played for ten cards;
  // saved there.
  void PlayAndSave() {
    // The saved state has finished rows as well as a game in play. Ten cards are two full tricks
    // and two cards of a third, so tricks, hands and an open trick must all survive the file.
    SchafSimDriver driver(a);
    for (int g = 0; g < 3; ++g) {
      SchafGameRecord r;
      ASSERT_TRUE(driver.PlayGame(r));
    }
    bool played = false;
    for (int i = 0; i < 20 && !played; ++i) {
      a->NewSpiel(false);
      played = a->DeclarationRound();
    }
    ASSERT_TRUE(played);
    SchaffCalcBestCard& ai = *a->Ai();
    for (int k = 0; k < 10 && !a->FinishGame(); ++k) {
      ASSERT_TRUE(a->PlayOneCard(ai.NextSeat(), nullptr, nullptr, nullptr));
      if (ai.TrickFull()) {
        bool over = false;
        a->EndStich(&over);
      }
    }
    ASSERT_TRUE(fileA->SCreateFile(3));
    bytes = ReadAll(gSavePath);
    // Makes sure a real file was written before the tests use offsets into it. The test with
    // changed bytes also subtracts 2000 from this size.
    ASSERT_GT(bytes.size(), 4000u);
  }

  TempDir dir;
  ScopedRecordingSink sink;
  SaveNameAsker previous = nullptr;
  SkatDisplayPref* pref = nullptr;
  SchafkopfPref blockA, blockB;
  PCSkatFile* fileA = nullptr;
  PlaySchModulWithFile* a = nullptr;
  PlaySchModulWithFile* b = nullptr;
  std::vector<uint8_t> bytes;
};

TEST_P(SchafRecordFile, ALoadedSeriesPlaysOnToTheSameResultRows) {
  PlayAndSave();
  char name[300];
  a->GetFileName(name);
  EXPECT_EQ(gSavePath, name);
  // The game record is left as it was: no cards of a Schafkopf deal.
  for (int i = 0; i < 48; ++i) EXPECT_EQ(bytes[4 + i], 0) << i;
  // The tag follows the first 4 bytes and the 138 bytes of the game record. All 8 bytes are
  // compared, with the closing zero.
  EXPECT_EQ(std::memcmp(bytes.data() + 4 + 138, "3Schaf \0", 8), 0);

  ASSERT_TRUE(ReadSchafRecordFile(bytes.data(), static_cast<int32_t>(bytes.size()), b));
  EXPECT_EQ(Snapshot(*b), Snapshot(*a));
  // The loader must fill the block the module already has. A player reading any other block would
  // miss later changes to the settings.
  EXPECT_EQ(b->Ai()->Pref(), b->Block());  // the player reads the module's own block
  EXPECT_EQ(b->Ai()->CardsPerHand(), GetParam() ? 6 : 8);

  // The game in play ends alike, and so do the next games from the same
  // random start.
  FinishGame(*a);
  FinishGame(*b);
  for (int g = 0; g < 3; ++g) {
    SetRandomSeed(100 + g);
    SchafGameRecord ra, rb;
    ASSERT_TRUE(SchafSimDriver(a).PlayGame(ra));
    // Both modules draw from the one global generator, and the game of the first has moved it on.
    // Without setting it back the second would be dealt other cards.
    SetRandomSeed(100 + g);
    ASSERT_TRUE(SchafSimDriver(b).PlayGame(rb));
  }
  ASSERT_EQ(a->ResultCount(), b->ResultCount());
  // Guards against two equally empty lists. Seven games were started in all, and the bound leaves
  // room for deals that were thrown in.
  EXPECT_GE(a->ResultCount(), 5);
  for (int32_t k = 0; k < a->ResultCount(); ++k) {
    One4erResult ra, rb;
    ASSERT_TRUE(a->ResultRow(k, &ra));
    ASSERT_TRUE(b->ResultRow(k, &rb));
    EXPECT_EQ(std::memcmp(&ra, &rb, sizeof ra), 0) << "row " << k;
  }
  const One4erResultHeader ha = a->ResultHeader(), hb = b->ResultHeader();
  EXPECT_EQ(std::memcmp(&ha, &hb, sizeof ha), 0);
}

TEST_P(SchafRecordFile, ADamagedFileIsRefusedAndChangesNothing) {
  PlayAndSave();
  // b holds a game of its own.
  SchafGameRecord r;
  ASSERT_TRUE(SchafSimDriver(b).PlayGame(r));
  // The loading module has a game of its own by now, so a refused file that overwrote even part of
  // it would change this image.
  const std::vector<uint8_t> before = Snapshot(*b);

  // The list block starts after 4 + 138 + 8 = 150 bytes. Its own length field says where the
  // module's part begins, so the later offsets have to be worked out for each file.
  const size_t list = 4 + 138 + 8;
  int32_t listSize = 0;
  std::memcpy(&listSize, bytes.data() + list, 4);
  const size_t modul = list + 4 + static_cast<size_t>(listSize);
  const size_t state = modul + kRecordDopModulSize + kRecordDopPlaySize;
  auto put16 = [](std::vector<uint8_t>& v, size_t at, int16_t x) { std::memcpy(v.data() + at, &x, 2); };
  struct Damage {
    const char* what;
    // The lambdas capture nothing, so they fit a plain function pointer; the offsets of the parts
    // are therefore passed in as arguments.
    void (*apply)(std::vector<uint8_t>&, size_t list, size_t modul, size_t state);
  };
  const Damage damages[] = {
      {"version", [](std::vector<uint8_t>& v, size_t, size_t, size_t) { v[0] = 113; }},
      {"Doppelkopf game kind", [](std::vector<uint8_t>& v, size_t, size_t, size_t) { v[4 + 136] = 1; }},
      {"tag", [](std::vector<uint8_t>& v, size_t, size_t, size_t) { v[4 + 138 + 1] = 'T'; }},
      {"rows beyond the list", [](std::vector<uint8_t>& v, size_t l, size_t, size_t) { v[l + 4 + 1] = 0x7F; }},
      {"list block one byte short", [](std::vector<uint8_t>& v, size_t l, size_t, size_t) { v[l] = static_cast<uint8_t>(v[l] - 1); }},
      {"card 40 in a hand", [](std::vector<uint8_t>& v, size_t, size_t m, size_t) { v[m + 48 + 2] = 40; }},
      {"a card dealt twice", [](std::vector<uint8_t>& v, size_t, size_t m, size_t) { v[m + 1] = v[m]; }},
      {"dealer 4", [](std::vector<uint8_t>& v, size_t, size_t m, size_t) { v[m + 108] = 4; }},
      {"declarer 7", [](std::vector<uint8_t>& v, size_t, size_t, size_t s) { v[s + 18] = 7; }},
      {"trick 9", [](std::vector<uint8_t>& v, size_t, size_t, size_t s) { v[s + 506] = 9; }},
      {"a played card twice", [](std::vector<uint8_t>& v, size_t, size_t, size_t s) {
         // A played card takes two bytes here, so both are copied to make the second entry equal
         // to the first.
         v[s + 414] = v[s + 412];
         v[s + 415] = v[s + 413];
       }},
      {"one byte more", [](std::vector<uint8_t>& v, size_t, size_t, size_t) { v.push_back(0); }},
  };
  (void)put16;
  for (const Damage& d : damages) {
    // Each damage is done to a fresh copy, so a refusal can be put down to that one change.
    std::vector<uint8_t> v = bytes;
    d.apply(v, list, modul, state);
    EXPECT_FALSE(ReadSchafRecordFile(v.data(), static_cast<int32_t>(v.size()), b)) << d.what;
    // Loading is all or nothing: the reader may not store anything until the whole file has passed
    // its checks.
    EXPECT_EQ(Snapshot(*b), before) << d.what;
  }
  // Cut short anywhere.
  for (size_t n = 0; n < bytes.size(); ++n) {
    // Every length from 0 to one byte less than the whole is tried. The first one accepted stops
    // the test.
    ASSERT_FALSE(ReadSchafRecordFile(bytes.data(), static_cast<int32_t>(n), b)) << n;
  }
  EXPECT_EQ(Snapshot(*b), before);
  // The whole file still loads.
  EXPECT_TRUE(ReadSchafRecordFile(bytes.data(), static_cast<int32_t>(bytes.size()), b));
  EXPECT_EQ(Snapshot(*b), Snapshot(*a));
}

TEST_P(SchafRecordFile, ATableSavedBeforeItsFirstDealLoads) {
  ASSERT_TRUE(fileA->SCreateFile(3));
  bytes = ReadAll(gSavePath);
  ASSERT_TRUE(ReadSchafRecordFile(bytes.data(), static_cast<int32_t>(bytes.size()), b));
  // No cards have been dealt yet, so the zeros in the hands must not be taken for a damaged deal.
  EXPECT_EQ(Snapshot(*b), Snapshot(*a));
  // A module without a result list saves an empty block, which loads as an
  // empty list.
  a->SetResultHan(nullptr);
  ASSERT_TRUE(fileA->SCreateFile(3));
  bytes = ReadAll(gSavePath);
  ASSERT_TRUE(ReadSchafRecordFile(bytes.data(), static_cast<int32_t>(bytes.size()), b));
  // The module that saved had no list, but the one that loads must still own one, so that later
  // games can add their rows.
  ASSERT_NE(b->ResultList(), nullptr);
  EXPECT_EQ(b->ResultCount(), 0);
}

TEST_P(SchafRecordFile, AGameGivenUpLoadsAsSaved) {
  bool played = false;
  for (int i = 0; i < 20 && !played; ++i) {
    a->NewSpiel(false);
    played = a->DeclarationRound();
  }
  ASSERT_TRUE(played);
  SchaffCalcBestCard& ai = *a->Ai();
  // Five cards are one closed trick and one card of the next, so the game is given up in the
  // middle of a trick.
  for (int k = 0; k < 5; ++k) {
    ASSERT_TRUE(a->PlayOneCard(ai.NextSeat(), nullptr, nullptr, nullptr));
    if (ai.TrickFull()) {
      bool over = false;
      a->EndStich(&over);
    }
  }
  ASSERT_TRUE(a->SpielAufgabe(ai.NextSeat(), true));
  ASSERT_TRUE(a->FinishGame());
  // The game is booked before saving. The file thus holds a finished game with cards still in the
  // hands, a state that play to the last card doesn't produce.
  a->GameEnd(false, false);
  ASSERT_TRUE(fileA->SCreateFile(3));
  bytes = ReadAll(gSavePath);
  ASSERT_TRUE(ReadSchafRecordFile(bytes.data(), static_cast<int32_t>(bytes.size()), b));
  EXPECT_EQ(Snapshot(*b), Snapshot(*a));
}

// The test further down belongs to this suite too and runs with both decks, as the framework
// combines tests and values only when all have been registered.
INSTANTIATE_TEST_SUITE_P(Decks, SchafRecordFile, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& i) { return i.param ? "Short" : "Long"; });

TEST_P(SchafRecordFile, ChangedBytesAreRefusedOrLoadAndPlayOn) {
  PlayAndSave();
  uint32_t x = 12345;
  auto next = [&]() {
    // The low bits of such a generator repeat after a short time, so the lowest eight are dropped.
    // It is separate from the program's generator, whose sequence stays untouched.
    x = x * 1103515245u + 12345u;
    return x >> 8;
  };
  int loaded = 0;
  for (int round = 0; round < 300; ++round) {
    std::vector<uint8_t> v = bytes;
    // A few bytes of the Schafkopf part changed (the part ends before the
    // server's part and the preferences).
    const size_t partEnd = v.size() - 2000;
    // The places run from 4 to partEnd - 1, so the first four bytes stay as they were and a
    // refusal is not simply due to the version.
    for (int k = 0; k < 3; ++k) v[4 + next() % (partEnd - 4)] = static_cast<uint8_t>(next());
    // Each round has a new module and block, so a state loaded from changed bytes can't affect the
    // next round.
    auto* c = new PlaySchModulWithFile();
    SchafkopfPref blockC;
    std::memset(&blockC, 0, sizeof blockC);
    InitSchaffStructPref(&blockC);
    c->InitModulWithFile(pref, &blockC, nullptr, nullptr);
    c->SetSimuState(true, true, true, true);
    const std::vector<uint8_t> before = Snapshot(*c);
    if (ReadSchafRecordFile(v.data(), static_cast<int32_t>(v.size()), c)) {
      ++loaded;
      // Whatever loaded plays on without harm.
      SchaffCalcBestCard& ai = *c->Ai();
      for (int guard = 0; guard < 64 && !c->FinishGame(); ++guard) {
        // A changed state may contain a position in which the card is refused. That ends the round
        // without a failure; what counts is that play stops in an orderly way.
        if (!c->PlayOneCard(ai.NextSeat(), nullptr, nullptr, nullptr)) break;
        if (ai.TrickFull()) {
          bool over = false;
          c->EndStich(&over);
        }
      }
    } else {
      EXPECT_EQ(Snapshot(*c), before) << round;
    }
    c->Free();
    delete c;
  }
  // At least one changed file has to be accepted, or the part that plays on would not have been
  // tested at all.
  EXPECT_GT(loaded, 0);
}
