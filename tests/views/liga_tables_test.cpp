// The match-day, league and cup tables against the server object: a league of
// six computer users after some match days, a cup of twelve in its
// consolation round.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "server/LigaSchedule.h"
#include "server/PokalDraw.h"
#include "server/SimuPaarung.h"
#include "server/SkatServer.h"
#include "skat/base/FourPlayerPref.h"
#include "tests/views/TableFixture.h"
#include "views/SkatLigaTables.h"

namespace {
// The x position must match exactly, while y is the reference of a row that the recorded text has
// to lie above by a font height less 3. The accepted band runs from size 9 to size 12, so a caller
// needs no knowledge of the size used for a line. The result points into the drawing log and is
// dead once the log is replaced.
const headless::DrawnText* TextAtLine(const std::string& text, int32_t x, int32_t y) {
  for (auto& t : headless::Drawing().allTexts)
    if (t.text == text && t.x == x && y - t.y >= FontHeightForSize(9) - 3 && y - t.y <= FontHeightForSize(12) - 3)
      return &t;
  return nullptr;
}
// Compares whole strings, so "1" does not match "10." or "Runde: 1". It serves where only the
// presence of a text matters, not its place.
bool Drawn(const std::string& text) {
  for (auto& t : headless::Drawing().allTexts)
    if (t.text == text) return true;
  return false;
}
// StringWidth measures in the current font, so a caller has to set the font of the view before
// asking for the x of a right-aligned number.
int32_t RightAligned(const std::string& s, int32_t right) { return right - StringWidth(s.c_str()); }

class LigaTablesFixture : public TableFixture {
 protected:
  // The server was started with m and pref of the base fixture, so it is freed before the base
  // tears them down. Clearing gServer and gServerIsOn lets the next test begin without a server.
  void TearDown() override {
    if (gServer != nullptr) {
      gServer->Free();
      gServer = nullptr;
    }
    gServerIsOn = 0;
    // These are the slots that Window fills; a handle left here would outlive its window.
    for (int n : {6, 7, 8}) gSkatWnd[n] = nullptr;
    TableFixture::TearDown();
  }
  // A server of `users` computer users in league or cup mode, after `days`
  // match-day changes.
  void StartServer(int16_t mode, int16_t users, int days) {
    // The league settings go into pref before InitGameServer receives it and before NewStruct sets
    // the league up.
    pref->playMode = mode;
    pref->ligaPlayers = users;
    pref->ligaGamesPerPairing = 4;
    // A league passes 0 and so fixes no length: six users then come to the ten match days that the
    // combo box test expects.
    pref->ligaMatchDays = mode == kPlayModePokal ? 3 : 0;
    pref->netClientFlag = 0;
    InitGameServer(m, pref, nullptr, nullptr);
    gServer->NewStruct();
    gServer->SetPlayBegin(true);
    // A fatal assertion leaves only this helper, not the test that called it, so the lines below
    // are skipped while the test goes on.
    ASSERT_EQ(gServer->TotalCount(), users);
    gServerIsOn = 1;
    // Each change closes one match day: starting from day 1, days = 3 leaves the server on day 4
    // with three days of results.
    for (int i = 0; i < days; ++i) gServer->DoSpieltagWechsel(-1, true);
  }
  // Registers the window under its view number, which TearDown clears again. Item 200 is the combo
  // box of match days, so only the match-day view asks for it.
  HWND Window(int number, const char* title, bool combo) {
    HWND w = headless::NewWindow(title, {0, 0, 640, 400}, 0, 0);
    if (combo) headless::AddItem(w, 200, headless::ItemKind::ComboBox, {70, 0, 140, 20});
    gSkatWnd[number] = w;
    return w;
  }
  // The two control ids are derived from the view number, 0x407 and 0x807 for view 7, so views of
  // different numbers do not share ids.
  void Init(SkatSpielstand& v, int number, HWND w) {
    SetPortA(w);
    v.InitSpielstand(m, w, pref, CtlHandleOf(0x400 + number), CtlHandleOf(0x800 + number), view);
  }
  void Draw(SkatSpielstand& v, HWND w) {
    // With a fresh log, each text found afterwards comes from this one draw. Pointers returned by
    // TextAtLine for an earlier draw become invalid here.
    headless::Drawing() = headless::DrawLog{};
    SetPortA(w);
    tagRECT r;
    GetWndPortRect(w, r);
    v.Draw(r);
  }
};
}  // namespace

TEST(LigaTablesArithmetic, MatchDayComboLists) {
  // The whole league is listed when day >= days - 30; otherwise a window of 30 or 20 days is
  // listed and more asks for the "..." entry. Day 30 of 80 starts at 30 - 10 = 20 and ends at 39.
  struct Case {
    int16_t day, days, first, count;
    bool more;
  } cases[] = {
      {1, 10, 1, 10, false},   // a short league lists every day
      {5, 35, 1, 35, false},   // 5 >= 35 - 30
      {4, 40, 1, 30, true},    // early days: 1 .. 30 and "..."
      {11, 80, 1, 20, true},   // around the day: 11 - 10 .. 11 + 9
      {30, 80, 20, 20, true},
  };
  for (auto& c : cases) {
    // No case expects 0 as the first day, so a call that left the output unset would be noticed.
    int16_t first = 0;
    bool more = false;
    EXPECT_EQ(SpieltagComboDays(c.day, c.days, &first, &more), c.count) << c.day << "/" << c.days;
    EXPECT_EQ(first, c.first) << c.day << "/" << c.days;
    EXPECT_EQ(more, c.more) << c.day << "/" << c.days;
  }
}

TEST(LigaTablesArithmetic, CupLinesAre13PixelsApart) {
  // Lines from y 32, 13 apart: a client of 215 pixels shows 15 of them.
  EXPECT_EQ(PokalVertMax(13, 215), 0);
  // The fifteenth line stands at 32 + 14 * 13 = 214, just inside 215. A sixteenth would stand at
  // 227, which is why 16 lines need one scroll step.
  EXPECT_EQ(PokalVertMax(15, 215), 0);
  EXPECT_EQ(PokalVertMax(16, 215), 1);
  // A client of 20 pixels ends above the first line at 32, so no line counts as visible and the
  // scroll range is all 40 lines.
  EXPECT_EQ(PokalVertMax(40, 20), 40);
}

TEST_F(LigaTablesFixture, LeagueTableShowsTheServersRowsAndNumbers) {
  StartServer(kPlayModeLiga, 6, 3);
  ASSERT_EQ(gServer->aktSpieltag, 4);
  HWND w = Window(7, "Spielergebnisse", false);
  auto& table = *new SkatLigaTabelle;
  Init(table, 7, w);
  ASSERT_EQ(table.GetRowCount(), 6);
  Draw(table, w);
  EXPECT_EQ(table.drawnRows, 6);
  // The number columns start after the name column, so their positions move with nameWidth. With a
  // width of 60, q is 75 and the games column ends at 75 + 139 = 214.
  int32_t q = table.nameWidth + 15;
  ASSERT_GT(table.nameWidth, 0);
  // RightAligned measures below with this font; with another one the expected x of the numbers
  // would miss the drawn ones.
  TextFont(3);
  TextSize(10);
  EXPECT_NE(TextAtLine("Pos.", 3, 15), nullptr);
  EXPECT_NE(TextAtLine("Spielpkt.", q + 150, 15), nullptr);
  int32_t games = 0;
  for (int16_t i = 0; i < 6; ++i) {
    // Row i of the server's table is expected at y 30 + 15 * i, so the view has to keep the
    // server's order: the sixth row stands at 105.
    const LigaTabelleZeile* z = LigaTabelleRow(gServer->ligaTab, i);
    int32_t y = 30 + 15 * i;
    // The nickname is looked up through the user key of the row, which ties the drawn name to the
    // same user as the numbers beside it.
    const OneUserRec* u = nullptr;
    for (int16_t k = 0; k < gServer->TotalCount(); ++k)
      if (gServer->User(k)->userKey == z->userKey) u = gServer->User(k);
    ASSERT_NE(u, nullptr);
    EXPECT_NE(TextAtLine(std::to_string(z->rank), 5, y), nullptr) << i;
    EXPECT_NE(TextAtLine(u->nickname, 30, y), nullptr) << i;
    std::string g = std::to_string(z->games), s = std::to_string(z->sumPoints), t = std::to_string(z->tabPoints);
    EXPECT_NE(TextAtLine(g, RightAligned(g, q + 139), y), nullptr) << i;
    EXPECT_NE(TextAtLine(s, RightAligned(s, q + 205), y), nullptr) << i;
    EXPECT_NE(TextAtLine(t, RightAligned(t, q + 255), y), nullptr) << i;
    // The games column counts pairings and not single deals: four games are set per pairing, yet a
    // user gains one per match day.
    games += z->games;
  }
  // Three match days of two pairings of three users each.
  EXPECT_EQ(games, 3 * 2 * 3);
  // The view owns copies: the server's table is untouched by the view's release.
  table.Free();
  EXPECT_EQ(LigaTabelleCount(gServer->ligaTab), 6);
}

namespace {
// Keeps the ranks printed on each page.
class RankPages : public SpielstandPrintJob {
 public:
  // Starting each page with an empty log keeps the ranks of the page before out of the count made
  // in EndPage.
  bool BeginPage() override {
    headless::Drawing() = headless::DrawLog{};
    return true;
  }
  bool EndPage() override {
    int n = 0;
    // Ranks are the texts at x 5 that begin with a digit. The heading "Pos." stands at x 3 and is
    // left out, and a rank such as 12 counts once because only its first character is looked at.
    for (auto& t : headless::Drawing().allTexts)
      if (t.x == 5 && !t.text.empty() && t.text[0] >= '0' && t.text[0] <= '9') ++n;
    rows.push_back(n);
    return true;
  }
  std::vector<int> rows;
};
}  // namespace

TEST_F(LigaTablesFixture, ThePrintedLeagueTableHoldsEveryRowOnce) {
  StartServer(kPlayModeLiga, 15, 1);
  HWND w = Window(7, "Spielergebnisse", false);
  auto& table = *new SkatLigaTabelle;
  Init(table, 7, w);
  ASSERT_EQ(table.GetRowCount(), 15);
  RankPages job;
  // (120 - 18) / 15 = 6 rows a page.
  EXPECT_EQ(PrintSpielstand(table, {0, 0, 500, 120}, job), 3);
  // The last page carries the remaining 15 - 12 = 3 rows, so a page that is only partly filled has
  // to be printed too.
  EXPECT_EQ(job.rows, (std::vector<int>{6, 6, 3}));
  table.Free();
}

// At tables of four the match day shows the four totals of each row's
// result list (the fourth seat's too).
TEST_F(LigaTablesFixture, FourPlayerMatchDayShowsFourTotals) {
  // StartServer does not fit here: the game kind has to be set on the server between
  // InitGameServer and NewStruct, and the Doppelkopf preferences are passed along.
  ASSERT_TRUE(InitMgmtSpiele(kSpielDoppelkopf));
  pref->playMode = kPlayModeLiga;
  pref->ligaPlayers = 8;
  pref->ligaGamesPerPairing = 4;
  pref->netClientFlag = 0;
  InitGameServer(m, pref, gDopPrefHan, nullptr);
  gServer->SetServerSpielart(1);
  gServer->NewStruct();
  gServer->SetPlayBegin(true);
  gServerIsOn = 1;
  gServer->DoSpieltagWechsel(-1, true);
  char* table = liga_fetch::SpieltagTable(gServer, 1);
  ASSERT_NE(table, nullptr);
  ASSERT_EQ(SpieltagCount(table), 2);
  // The table holds the pairings of the day in schedule order, so this index advances only for
  // schedule rows of day 1. Eight users at tables of four give two of them.
  int entry = 0;
  for (int16_t r = 0; r < PaarungCount(gServer->schedule); ++r) {
    if (PaarungRow(gServer->schedule, r)->spieltag != 1) continue;
    const char* rec = gServer->RowResult(SkatServerCl::kScheduleRows, r);
    ASSERT_NE(rec, nullptr);
    const OneMatchForPlayday* e = SpieltagEntry(table, entry++);
    // The status is 1 for a finished pairing; the other tests here meet 0 for an open one and 2
    // for one in play.
    EXPECT_EQ(e->status, 1);
    int32_t zero = 0;
    for (int s = 0; s < 4; ++s) {
      // The four totals follow the first 4 bytes of the result record, 4 bytes each: seat 3 is
      // read at offset 4 + 4 * 3 = 16.
      int32_t total = 0, points = 0, leistung = 0;  // the entries are packed: copies
      std::memcpy(&total, rec + 4 + 4 * s, 4);
      std::memcpy(&points, &e->points[s], 4);
      std::memcpy(&leistung, &e->leistung[s], 4);
      EXPECT_EQ(points, total) << s;
      EXPECT_EQ(leistung, total) << s;
      zero += points;
    }
    // What one seat wins the others lose, so the totals of the four seats cancel out. A fourth
    // seat left at zero would usually break the sum.
    EXPECT_EQ(zero, 0);
  }
  DisposeHandle(table);
}

TEST_F(LigaTablesFixture, MatchDayShowsThePairingsOfTheChosenDay) {
  StartServer(kPlayModeLiga, 6, 2);
  HWND w = Window(6, "Spielergebnisse", true);
  auto& day = *new SkatLigaSpieltag;
  Init(day, 6, w);
  // Opens at the current match day, which nobody has played yet.
  EXPECT_EQ(day.spieltag, 3);
  ASSERT_EQ(day.GetRowCount(), 2);
  headless::Item* combo = headless::ItemOf(w, 200);
  // Ten days are few enough to be listed in full, so there is no "..." entry. The selection counts
  // from 0, hence 2 for day 3.
  ASSERT_EQ(combo->entries.size(), 10u);
  EXPECT_EQ(combo->entries[9], "10.");
  EXPECT_EQ(combo->selection, 2);
  Draw(day, w);
  EXPECT_TRUE(Drawn("offen"));
  EXPECT_FALSE(Drawn("gespielt"));
  // Choosing day 1 shows its finished pairings with the server's totals.
  combo->selection = 0;
  // The selection is set first because the view reads it when the click arrives. The click carries
  // item number 1, although the combo box was added with id 200.
  day.DoDlogItemClick(1);
  EXPECT_EQ(day.spieltag, 1);
  Draw(day, w);
  TextFont(3);
  TextSize(10);
  int entry = 0;
  for (int16_t r = 0; r < PaarungCount(gServer->schedule); ++r) {
    const OnePaarungResult* row = PaarungRow(gServer->schedule, r);
    if (row->spieltag != 1) continue;
    const auto* sheet = reinterpret_cast<const SpielerResult*>(gServer->RowResult(SkatServerCl::kScheduleRows, r));
    ASSERT_NE(sheet, nullptr);
    // Names are collected in the seat order of the schedule row, the order in which the points and
    // place points are stored as well.
    std::string names[3];
    for (int s = 0; s < 3; ++s)
      for (int16_t k = 0; k < gServer->TotalCount(); ++k)
        if (gServer->User(k)->userKey == row->userKey[s]) names[s] = gServer->User(k)->nickname;
    std::string text = names[0] + " (" + std::to_string(sheet->points[0]) + ") - " + names[1] + " (" +
                       std::to_string(sheet->points[1]) + ") - " + names[2] + " (" + std::to_string(sheet->points[2]) +
                       ")";
    int32_t y = 49 + 15 * entry;
    EXPECT_NE(TextAtLine(text, 30, y), nullptr) << text;
    EXPECT_NE(TextAtLine("gespielt", 355, y), nullptr);
    std::string places = std::to_string(row->placePoints[0]) + ":" + std::to_string(row->placePoints[1]) + ":" +
                         std::to_string(row->placePoints[2]);
    EXPECT_NE(TextAtLine(places, 405, y), nullptr) << places;
    ++entry;
  }
  // Without this count the loop could pass by finding no row of day 1 at all.
  EXPECT_EQ(entry, 2);
  // The same day again changes nothing; a printed page is headed by the day.
  day.DoDlogItemClick(1);
  EXPECT_EQ(day.spieltag, 1);
  // PrintDraw is called directly and not through Draw, so the log has to be emptied here for the
  // texts of the printed page to stand alone.
  headless::Drawing() = headless::DrawLog{};
  EXPECT_FALSE(day.PrintDraw({0, 0, 500, 700}, 1));
  EXPECT_TRUE(Drawn("Spieltag:"));
  EXPECT_TRUE(Drawn("1"));
  day.Free();
}

// The view's table is the server's own, and a pairing that starts after the
// server built it shows as in play.
TEST_F(LigaTablesFixture, MatchDayTableComesFromTheServerAndFollowsPairingsThatStart) {
  StartServer(kPlayModeLiga, 6, 1);
  for (int16_t day : {int16_t(1), int16_t(2)}) {
    char* fetched = liga_fetch::SpieltagTable(gServer, day);
    char* served = gServer->ToServerGetLigaSpTag(day);
    ASSERT_NE(fetched, nullptr);
    ASSERT_NE(served, nullptr);
    ASSERT_EQ(GetHandleSize(fetched), GetHandleSize(served));
    // The comparison covers the whole handle, header and entries alike, and both are separate
    // handles that are disposed of here.
    EXPECT_EQ(std::memcmp(fetched, served, static_cast<size_t>(GetHandleSize(served))), 0) << "day " << day;
    ASSERT_EQ(SpieltagCount(fetched), 2);
    // After one match-day change day 1 is finished, status 1, and day 2 is current but untouched,
    // status 0.
    EXPECT_EQ(SpieltagEntry(fetched, 0)->status, day == 1 ? 1 : 0);
    DisposeHandle(fetched);
    DisposeHandle(served);
  }
  // Takes the first schedule row of day 2. It corresponds to entry 0 of that day's table, so only
  // entry 0 may change once the pairing starts.
  int16_t row = -1;
  for (int16_t r = 0; r < PaarungCount(gServer->schedule) && row < 0; ++r)
    if (PaarungRow(gServer->schedule, r)->spieltag == 2) row = r;
  ASSERT_GE(row, 0);
  const OnePaarungResult* pr = PaarungRow(gServer->schedule, row);
  ASSERT_TRUE(gServer->AddActPaarung(pr->userKey[0], pr->userKey[1], pr->userKey[2], nullptr, row, gServer->schedule));
  char* table = liga_fetch::SpieltagTable(gServer, 2);
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(SpieltagEntry(table, 0)->status, 2);
  EXPECT_EQ(SpieltagEntry(table, 1)->status, 0);
  DisposeHandle(table);
  // Without a server the fetch gives no table, and the caller has nothing to dispose of.
  EXPECT_EQ(liga_fetch::SpieltagTable(nullptr, 1), nullptr);
}

TEST_F(LigaTablesFixture, ALongLeagueListsADayWindowAndDotsBeep) {
  StartServer(kPlayModeLiga, 15, 0);
  // With more than 40 days, day 1 lies below days - 30, so the list has to be cut to a window.
  ASSERT_GT(gServer->countSpieltage, 40);
  HWND w = Window(6, "Spielergebnisse", true);
  auto& day = *new SkatLigaSpieltag;
  Init(day, 6, w);
  headless::Item* combo = headless::ItemOf(w, 200);
  // Thirty days and the "..." entry. Index 30 is therefore the dots, which stand for no day, and
  // choosing them leaves day 1 and the list in place.
  ASSERT_EQ(combo->entries.size(), 31u);
  EXPECT_EQ(combo->entries.back(), "...");
  combo->selection = 30;
  day.DoDlogItemClick(1);
  EXPECT_EQ(day.spieltag, 1);
  EXPECT_EQ(combo->entries.size(), 31u);
  day.Free();
}

TEST_F(LigaTablesFixture, CupTableShowsMainAndConsolationRound) {
  // Set up by hand, because a human has to log in after NewStruct and before the first round is
  // played.
  pref->playMode = kPlayModePokal;
  pref->ligaPlayers = 12;
  pref->netClientFlag = 0;
  InitGameServer(m, pref, nullptr, nullptr);
  gServer->NewStruct();
  int16_t key = -1;
  ASSERT_EQ(0, gServer->ClientLogin(0, "Anna", &key, 1, 0, true));
  gServer->localUserKey = key;
  gServerIsOn = 1;
  // The first round played (every table simulated), then the consolation
  // round of the seconds and the best thirds is drawn.
  for (int16_t r = 0; r < PaarungCount(gServer->schedule); ++r) {
    // Every table of the round runs through a simulation of its own: begin, step until the step
    // reports the end, then EndSimuPaarung before the next row.
    SimuPaarung p;
    ASSERT_TRUE(gServer->BeginSimuPaarung(r, &p));
    while (!gServer->StepSimuPaarung(&p)) {
    }
    gServer->EndSimuPaarung(&p);
  }
  gServer->hoffnungsLauf = 1;
  // The schedule of the first round is kept as hauptRunde before the consolation round is begun,
  // since the cup table lists the pairings of both.
  gServer->hauptRunde = gServer->schedule;
  gServer->BeginPokalHoffnung();
  ASSERT_NE(gServer->hoffnungsLauf, 0);
  HWND w = Window(8, "Spielergebnisse", false);
  auto& cup = *new SkatPokalTabelle;
  // The kind is set before the view is initialised, and the same 5 is requested from the server
  // below, so view and test describe the same table.
  pref->pokalTabKind = 5;
  Init(cup, 8, w);
  char* table = nullptr;
  gServer->ClientGetPokalTab(gServer->localUserKey, &table, 5);
  ASSERT_NE(table, nullptr);
  OnePokalRundeHead head;
  // The table is one block of bytes: a head, then count entries of OnePokalMatch. The first
  // mainCount entries belong to the main round, the rest to the consolation round.
  std::memcpy(&head, table, sizeof head);
  ASSERT_GT(head.mainCount, 0);
  ASSERT_GT(head.count, head.mainCount);
  // Anna is listed when she won her table.
  const auto* annas = reinterpret_cast<const OnePokalMatch*>(table + sizeof head);
  int annaSeat = 0;
  while (annaSeat < 3 && annas->isComputer[annaSeat]) ++annaSeat;
  ASSERT_LT(annaSeat, 3);
  // Two place points mean that Anna won her table. The draw of cards decides this, so both
  // outcomes are allowed for.
  int16_t qualified = annas->placePoints[annaSeat] == 2 ? 1 : 0;
  EXPECT_EQ(cup.QualifiedCount(), qualified);
  // Ten fixed lines, one line for up to three qualified names and the entries: with Anna as the
  // only name 1 / 4 is 0, so the sum is count + 11 either way.
  EXPECT_EQ(cup.pokalRows, head.count + 10 + qualified / 4 + 1);
  Draw(cup, w);
  TextFont(3);
  TextSize(10);
  EXPECT_NE(TextAtLine("Runde: " + std::to_string(head.aktSpieltag), 3, 15), nullptr);
  EXPECT_NE(TextAtLine("Anzahl der Paarungen: " + std::to_string(head.countPaarungen), 90, 15), nullptr);
  EXPECT_NE(TextAtLine("Anzahl der Spielern: " + std::to_string(head.countUser), 240, 15), nullptr);
  EXPECT_NE(TextAtLine("Qualifiziert haben sich:", 20, 32), nullptr);
  if (qualified) {
    EXPECT_NE(TextAtLine("Anna", 10, 32 + 13 * 2), nullptr);
  }
  // Lines: 1 title, 2 gap, 3 (no names), 5 the results heading, 7.. the entries.
  EXPECT_NE(TextAtLine("Ergebnisse mit menschlicher Beteiligung", 20, 32 + 13 * 4), nullptr);
  auto entryText = [&](int i) {
    const auto* e = reinterpret_cast<const OnePokalMatch*>(table + sizeof head + i * sizeof(OnePokalMatch));
    return std::string(e->nickname[0]) + " (" + std::to_string(e->points[0]) + ") - " + e->nickname[1] + " (" +
           std::to_string(e->points[1]) + ") - " + e->nickname[2] + " (" + std::to_string(e->points[2]) + ")";
  };
  for (int i = 0; i < head.mainCount; ++i) {
    EXPECT_NE(TextAtLine(entryText(i), 30, 32 + 13 * (6 + i)), nullptr) << i;
    EXPECT_NE(TextAtLine("gespielt", 330, 32 + 13 * (6 + i)), nullptr) << i;
  }
  int32_t hl = 6 + head.mainCount + 1;
  EXPECT_NE(TextAtLine("Hoffnungslauf", 20, 32 + 13 * hl), nullptr);
  for (int i = head.mainCount; i < head.count; ++i) {
    int32_t line = hl + 2 + (i - head.mainCount);
    EXPECT_NE(TextAtLine(entryText(i), 30, 32 + 13 * line), nullptr) << i;
    EXPECT_NE(TextAtLine("offen", 300, 32 + 13 * line), nullptr) << i;
  }
  cup.Free();
}

TEST_F(LigaTablesFixture, WithoutAServerTheViewsDrawTheirHeadersOnly) {
  HWND w = Window(7, "Spielergebnisse", false);
  auto& table = *new SkatLigaTabelle;
  Init(table, 7, w);
  EXPECT_EQ(table.GetRowCount(), 0);
  Draw(table, w);
  EXPECT_TRUE(Drawn("Pos."));
  // The heading is drawn even though no row follows; the view has to manage without any table from
  // a server.
  EXPECT_EQ(table.drawnRows, 0);
  table.Free();
  HWND c = Window(8, "Spielergebnisse", false);
  auto& cup = *new SkatPokalTabelle;
  Init(cup, 8, c);
  Draw(cup, c);
  EXPECT_TRUE(Drawn("Runde: 0"));
  EXPECT_FALSE(Drawn("Hoffnungslauf"));
  cup.Free();
  // The match day lists no day; a choice in the empty combo box reads an empty
  // entry and keeps the day.
  HWND d = Window(6, "Spielergebnisse", true);
  auto& day = *new SkatLigaSpieltag;
  Init(day, 6, d);
  headless::Item* combo = headless::ItemOf(d, 200);
  EXPECT_TRUE(combo->entries.empty());
  day.DoDlogItemClick(1);
  EXPECT_EQ(day.spieltag, 1);
  EXPECT_TRUE(combo->entries.empty());
  day.Free();
}
