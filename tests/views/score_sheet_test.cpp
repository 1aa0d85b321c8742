// The score sheet's scroll and page arithmetic and its contents against the
// module's rows; the statistics window's performance value.
#include <cmath>
#include <cstdlib>
#include <vector>
#include <string>

#include "tests/views/TableFixture.h"
#include "views/SkatOwnInfosView.h"
#include "views/SkatSpielstand.h"

namespace {
// A text written with its base line at y (the log holds the top of the text,
// which lies a font height less 3 above the base line).
bool TextAt(const std::string& text, int32_t x, int32_t y) {
  for (auto& t : headless::Drawing().allTexts)
    if (t.text == text && t.x == x && y - t.y >= FontHeightForSize(9) - 3 && y - t.y <= FontHeightForSize(12) - 3)
      return true;
  return false;
}
// The x where a right-aligned number ending at `right` starts.
int32_t RightAligned(long value, int32_t right) {
  std::string s = std::to_string(value);
  return right - StringWidth(s.c_str());
}
}  // namespace

TEST(SpielstandArithmetic, BarsAndPages) {
  struct Case {
    int32_t rows, height, footer, vertMax;
  } cases[] = {
      {0, 300, 16, 0},    // nothing to scroll
      {10, 300, 16, 0},   // (300-16)/15 = 18 rows fit, minus the two header rows
      {16, 300, 16, 0},
      {17, 300, 16, 1},
      {40, 300, 29, 24},  // (300-29)/15 = 18
      {40, 20, 16, 42},   // a window lower than a row
  };
  for (auto& c : cases) EXPECT_EQ(SpielstandVertMax(c.rows, c.height, c.footer), c.vertMax) << c.rows << "/" << c.height;
  EXPECT_EQ(SpielstandHoriMax(570, 600), 0);
  EXPECT_EQ(SpielstandHoriMax(570, 400), 42);
  EXPECT_EQ(SpielstandRowsPerPage(1000, 16), 64);
  EXPECT_EQ(SpielstandRowsPerPage(40, 16), 0);
  EXPECT_LT(SpielstandRowsPerPage(20, 29), 0);
}

TEST(SpielstandGameTextTest, NamesModifiersAndAnnouncements) {
  struct Case {
    int16_t word, flags;
    bool altDeutsch;
    const char* text;
  } cases[] = {
      {8, 0, false, "Kreuz"},
      {8 | 0x20 | 0x40, kRowRe | kRowKontra1, false, "Kreuz, Hand, Schneider, Re, Kontra"},
      {1 | 0x20, kRowBock, true, "Schellen, Hand, Bockrunde"},
      {0x10, kRowKontra2, false, "Grand, Kontra"},
      {0x800, 0, false, "Null Ouvert"},
      {0x4000, 0, false, "Ramsch"},
      {0x2000, kRowBock, false, "Alle passen, Bockrunde"},
      {0x20, kRowRe, false, ""},  // no game name: the whole column stays empty
  };
  for (auto& c : cases) {
    OneResult row{};
    row.spielart = c.word;
    row.flags = c.flags;
    char text[256];
    SpielstandGameText(row, c.altDeutsch, text, sizeof text);
    EXPECT_STREQ(text, c.text) << c.word;
  }
  EXPECT_STREQ(SpielstandStyleMarker(19), " (E)");
  EXPECT_STREQ(SpielstandStyleMarker(32), " (P)");
  EXPECT_STREQ(SpielstandStyleMarker(13), "");
}

class SheetFixture : public TableFixture {
 protected:
  void SetUp() override {
    TableFixture::SetUp();
    sheetWnd = headless::NewWindow("Spielergebnisse", {0, 0, 620, 300}, 0, 0);
    gSkatWnd[3] = sheetWnd;
    m->ClearPlayResult();
  }
  void TearDown() override {
    gSkatWnd[3] = nullptr;
    TableFixture::TearDown();
  }
  // Books `n` games for alternating declarers.
  void AddRows(int n) {
    for (int i = 0; i < n; ++i) {
      m->spielart = i % 2 ? 0x10 : 2;
      m->seatStyle[1] = static_cast<uint8_t>(i < 3 ? 13 : 19);
      m->AddPlayResult(static_cast<int16_t>(i % 3), static_cast<int16_t>(i % 4 == 3 ? -48 : 24 + i), false);
    }
  }
  void Open(SkatSpielstand& sheet) {
    SetPortA(sheetWnd);
    sheet.InitSpielstand(m, sheetWnd, pref, CtlHandleOf(0x403), CtlHandleOf(0x803), view);
  }
  void Draw(SkatSpielstand& sheet) {
    headless::Drawing() = headless::DrawLog{};
    SetPortA(sheetWnd);
    tagRECT r;
    GetWndPortRect(sheetWnd, r);
    sheet.Draw(r);
  }
  HWND sheetWnd = nullptr;
};

TEST_F(SheetFixture, RowsAndSumsEqualTheModulesAndTheNewestRowIsInView) {
  AddRows(40);
  SkatSpielstand sheet;
  Open(sheet);
  int32_t rows = m->Sheet()->count;
  ASSERT_EQ(rows, 40);
  // Opened scrolled to the end: the newest row is drawn.
  EXPECT_EQ(GetControlValue(0x403), SpielstandVertMax(rows, 300, 16));
  Draw(sheet);
  ASSERT_GT(sheet.drawnRows, 0);
  EXPECT_EQ(sheet.firstDrawnRow + sheet.drawnRows, rows);
  TextFont(3);
  TextSize(10);
  // A seat's column holds the seat's running total after each game booked
  // to it, as a Skat list reads; the other seats' places stay empty. The rows
  // keep each game's own value.
  long running[3] = {0, 0, 0};
  for (int32_t i = 0; i < rows; ++i) {
    const OneResult& row = *m->SheetRow(i);
    EXPECT_EQ(row.points[i % 3], i % 4 == 3 ? -48 : 24 + i) << i;
    for (int p = 0; p < 3; ++p) running[p] += row.points[p];
    if (i < sheet.firstDrawnRow) continue;
    int32_t y = 30 + 15 * (i - sheet.firstDrawnRow);
    EXPECT_TRUE(TextAt(std::to_string(i + 1), 5, y)) << i;
    for (int p = 0; p < 3; ++p) {
      const int32_t right = 340 + 110 * p;
      bool numberInPlace = false;
      for (auto& t : headless::Drawing().allTexts)
        if (t.x > right - 60 && t.x < right && y - t.y >= FontHeightForSize(9) - 3 &&
            y - t.y <= FontHeightForSize(12) - 3 && t.text.find_first_not_of("-0123456789") == std::string::npos)
          numberInPlace = true;
      if (row.points[p] != 0)
        EXPECT_TRUE(TextAt(std::to_string(running[p]), RightAligned(running[p], right), y)) << i << "/" << p;
      else
        EXPECT_FALSE(numberInPlace) << "row " << i << " seat " << p << " shows a number for a game not its own";
    }
  }
  int32_t footerY = 300 - 16 + 13;
  for (int p = 0; p < 3; ++p) {
    long sum = m->Sheet()->points[p];
    EXPECT_TRUE(TextAt(std::to_string(sum), RightAligned(sum, 340 + 110 * p), footerY)) << p;
  }
  // Seat 1's style is written in the first row drawn and where it changes.
  int changes = 0;
  for (auto& t : headless::Drawing().allTexts)
    if (t.x == 358) ++changes;
  EXPECT_EQ(changes, sheet.firstDrawnRow < 3 ? 2 : 1);
}

TEST_F(SheetFixture, ALongNameStaysWithinItsColumn) {
  AddRows(2);
  m->SetPlayerName(("Nathanael Sebastian" + std::string(60, 'n')).c_str(), 1);
  SkatSpielstand sheet;
  Open(sheet);
  Draw(sheet);
  TextFont(3);
  TextSize(10);
  int named = 0;
  for (auto& t : headless::Drawing().allTexts) {
    if (t.text.compare(0, 4, "Nath") != 0) continue;
    ++named;
    EXPECT_EQ(t.text.substr(t.text.size() - 3), "...");
    // Seat 1's column lies between the rules at 350 and 460.
    EXPECT_GT(t.x, 350);
    EXPECT_LT(t.x + StringWidth(t.text.c_str()), 460);
  }
  EXPECT_EQ(named, 1);
}

TEST_F(SheetFixture, ScrollingMovesByRowsAndPagesWithinTheRange) {
  AddRows(30);
  SkatSpielstand sheet;
  Open(sheet);
  int16_t max = GetControlMaximum(0x403);
  ASSERT_GT(max, 5);
  bool changed = true;
  Scroll(CtlHandleOf(0x403), 3, &changed);  // page down at the end
  EXPECT_FALSE(changed);
  Scroll(CtlHandleOf(0x403), 2, &changed);
  EXPECT_TRUE(changed);
  EXPECT_EQ(GetControlValue(0x403), max - 5);
  Scroll(CtlHandleOf(0x403), 0, &changed);
  EXPECT_EQ(GetControlValue(0x403), max - 6);
  Scroll(CtlHandleOf(0x403), 7, &changed);
  EXPECT_FALSE(changed);
  Draw(sheet);
  EXPECT_EQ(sheet.firstDrawnRow, max - 6);
  EXPECT_TRUE(TextAt(std::to_string(max - 5), 5, 30));
  // The horizontal bar shifts every column 4 pixels per step.
  SetControlMaximum(0x803, 10);
  SetControlValue(0x803, 2);
  Draw(sheet);
  EXPECT_TRUE(TextAt(std::to_string(max - 5), 5 - 8, 30));
}

TEST_F(SheetFixture, RatingFooterAndAnEmptySheet) {
  SkatSpielstand sheet;
  pref->withLeistung = 1;
  Open(sheet);
  EXPECT_EQ(sheet.GetFooderHigh(), 29);
  Draw(sheet);
  EXPECT_EQ(sheet.drawnRows, 0);
  // No rows: names centred in 105 pixels, no style marker.
  char name[256];
  m->GetPlayerName(name, 1);
  EXPECT_TRUE(TextAt(name, 350 + (105 - StringWidth(name)) / 2, 13));
  AddRows(4);
  Draw(sheet);
  for (int p = 0; p < 3; ++p) {
    long won = m->Sheet()->won[p], lost = m->Sheet()->lost[p];
    EXPECT_TRUE(TextAt(std::to_string(won), RightAligned(won, 270 + 110 * p), 297)) << p;
    EXPECT_TRUE(TextAt(std::to_string(lost), RightAligned(lost, 295 + 110 * p), 297)) << p;
  }
}

namespace {
// Counts the pages and keeps the numbers printed in the "Nr." column per page.
class CountingJob : public SpielstandPrintJob {
 public:
  bool BeginPage() override {
    headless::Drawing() = headless::DrawLog{};
    ++begun;
    return begun <= refuseFrom;
  }
  bool EndPage() override {
    std::vector<int> numbers;
    for (auto& t : headless::Drawing().allTexts)
      if ((t.x == 5 || t.x == 2) && !t.text.empty() && t.text[0] >= '0' && t.text[0] <= '9')
        numbers.push_back(std::atoi(t.text.c_str()));
    pages.push_back(numbers);
    return true;
  }
  int begun = 0;
  int refuseFrom = 1000;
  std::vector<std::vector<int>> pages;
};
}  // namespace

TEST_F(SheetFixture, PrintingPutsEveryRowOnExactlyOnePage) {
  AddRows(25);
  SkatSpielstand sheet;
  Open(sheet);
  int16_t value = GetControlValue(0x403);
  struct Case {
    int32_t height;  // page height
    int pages;
  } cases[] = {
      {34 + 15 * 10, 3},      // ten rows per page
      {34 + 15 * 10 - 2, 3},  // nine rows, yet room for the base line of a tenth
      {34 + 15 * 25, 1},      // exactly all rows
      {34 + 15 * 24, 2},      // one row over
      {34 + 15, 25},          // one row per page
  };
  for (auto& c : cases) {
    CountingJob job;
    ScopedRecordingSink sink;
    EXPECT_EQ(PrintSpielstand(sheet, MakeRect(0, 0, 600, c.height), job), c.pages) << c.height;
    ASSERT_EQ(static_cast<int>(job.pages.size()), c.pages) << c.height;
    std::vector<int> printed;
    for (auto& numbers : job.pages) {
      // Every page is headed ("Nr.") and its rows follow in order.
      printed.insert(printed.end(), numbers.begin(), numbers.end());
    }
    std::vector<int> expected;
    for (int i = 1; i <= 25; ++i) expected.push_back(i);
    EXPECT_EQ(printed, expected) << c.height;
    EXPECT_TRUE(sink.boxes.empty());
    EXPECT_EQ(GetControlValue(0x403), value);  // the window's scroll state is kept
  }
  // The printer refusing a page ends the printing.
  CountingJob refusing;
  refusing.refuseFrom = 1;
  EXPECT_EQ(PrintSpielstand(sheet, MakeRect(0, 0, 600, 34 + 15 * 10), refusing), 1);
  EXPECT_EQ(refusing.begun, 2);
}

TEST_F(SheetFixture, APageWithoutRoomForARowPrintsNothingAndSaysSo) {
  AddRows(5);
  SkatSpielstand sheet;
  Open(sheet);
  for (int32_t height : {0, 30, 34 + 14, -100}) {
    CountingJob job;
    ScopedRecordingSink sink;
    headless::Drawing() = headless::DrawLog{};
    EXPECT_EQ(PrintSpielstand(sheet, MakeRect(0, 0, 600, height), job), 0) << height;
    EXPECT_EQ(job.begun, 0) << height;  // not even a blank page
    EXPECT_LE(sheet.rowsPerPage, 0);
    EXPECT_EQ(headless::Drawing().texts, 0);
    ASSERT_EQ(sink.boxes.size(), 1u) << height;
    EXPECT_EQ(sink.boxes[0].text, "Die Seite ist zu klein f\xFC" "r eine Zeile des Spielstands. Es wird nichts gedruckt.");  // Windows-1252
  }
  // Asked for a page directly, the view says so as well and reports no more pages.
  ScopedRecordingSink sink;
  EXPECT_FALSE(sheet.PrintDraw(MakeRect(0, 0, 600, 30), 1));
  EXPECT_EQ(sink.boxes.size(), 1u);
}

TEST(StatisticsTest, PerformanceValue) {
  PCSkatDisplayPref* p = new PCSkatDisplayPref();
  p->InitSkatPref();
  p->ClearStatistik();
  EXPECT_FLOAT_EQ(CalcSkatLeistung(*p), 100.0f);
  p->statGames = 100;
  p->statGamesWon = 50;
  EXPECT_NEAR(CalcSkatLeistung(*p), 105.206f, 0.0005f);
  // One series and one cup series: no division by a zero divisor.
  p->statSeries3 = 1;
  p->statPlaces3[0] = 1;
  p->statSeriesCup = 2;
  p->statPlacesCup[1] = 1;
  float v = CalcSkatLeistung(*p);
  EXPECT_TRUE(std::isfinite(v));
  EXPECT_NEAR(v, 65.206f + 6.0f + 4.66f / (2.0f / 3.0f) + 20.0f, 0.001f);
  // The view caches the value until it is told to recalculate.
  SkatOwnInfosView view;
  view.InitOwnInfos(nullptr, p, nullptr);
  float first = view.CalcLeistung();
  p->statGamesWon = 0;
  EXPECT_EQ(view.CalcLeistung(), first);
  view.recalc = true;
  EXPECT_LT(view.CalcLeistung(), first);
  p->Free();
}

TEST_F(SheetFixture, StatisticsWindowItemsAndClearingAsksFirst) {
  HWND dlg = headless::NewWindow("Spielerstatistik", {0, 0, 400, 300}, 0, 0);
  for (int16_t id = 200; id <= 226; ++id) headless::AddItem(dlg, id, headless::ItemKind::Static, {0, 0, 10, 10});
  pref->ClearStatistik();
  pref->statGames = 100;
  pref->statGamesWon = 50;
  pref->statTricksDefender = 123;
  pref->statExpAugenDefender = 77;
  pref->statPlacesLeague[4] = 9;  // the fifth league place, the last item
  PCSkatOwnInfosView view;
  view.InitOwnInfos(m, pref, dlg);
  EXPECT_EQ(headless::ItemOf(dlg, 200)->text, "100");
  EXPECT_EQ(headless::ItemOf(dlg, 201)->text, "50");
  EXPECT_EQ(headless::ItemOf(dlg, 205)->text, "123");
  EXPECT_EQ(headless::ItemOf(dlg, 226)->text, "(77)");
  EXPECT_EQ(headless::ItemOf(dlg, 222)->text, "9");
  EXPECT_EQ(headless::ItemOf(dlg, 208)->text, "105");  // 105.206 truncated
  // Cancel keeps the statistics, OK clears them.
  sink.Answer(IDCANCEL);
  view.DoDlogItemClick(2);
  ASSERT_EQ(sink.boxes.size(), 1u);
  EXPECT_EQ(sink.boxes[0].text, "Soll Ihre Spielerstatistik wirklich gel\xF6scht werden?");  // Windows-1252
  EXPECT_EQ(pref->statGames, 100);
  sink.Answer(IDOK);
  view.DoDlogItemClick(2);
  EXPECT_EQ(pref->statGames, 0);
  view.Draw(MakeRect(0, 0, 0, 0));
  EXPECT_EQ(headless::ItemOf(dlg, 200)->text, "0");
  EXPECT_EQ(headless::ItemOf(dlg, 208)->text, "100");
}
