// The table at a remote club server: its seats and score sheet carry the
// players' club names, leaving it during a game warns and tells the server,
// and a refused login shows its text.
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "server/NetObj.h"
#include "server/SimuPaarung.h"
#include "tests/server/BookedGames.h"
#include "tests/views/TableFixture.h"
#include "views/SkatSpielstand.h"
#include "views/TableServerPort.h"

namespace {

// The club's transport as the table's server object sees it: the quit is
// recorded.
class ClubTransport : public VirtualNetObj {
 public:
  int32_t NetTyp() override { return 2; }
  int32_t SendClientQuit(int32_t user) override {
    quits.push_back(user);
    return 0;
  }
  int32_t SendClientNewCards(int32_t user) override {
    newCards.push_back(user);
    return 0;
  }
  int32_t SendClientMessage(int32_t user, int32_t kind, const char* text) override {
    messages.push_back({kind, text != nullptr ? std::atoi(text) : 0});
    (void)user;
    return 0;
  }
  std::vector<int32_t> quits, newCards;
  std::vector<std::pair<int32_t, int32_t>> messages;  // kind, datum
};

// The table's requests go to the club's server object of this program.
class ClubHost : public RecordingHost {
 public:
  void ToServerNewCards() override { gServer->ToServerNewCards(); }
  // (The start of the bidding's mark, 2, is no word: the server drops it.)
  void ToServerSayRzw(int16_t, int16_t value) override { bidWords += value >= 14 ? 1 : 0; }
  void ToServerIHave(int16_t) override { ++bidWords; }
  void ToServerSayPasse(int16_t, bool) override { ++bidWords; }
  int bidWords = 0;  // the player's bidding words sent
  void ToServerMessage(int16_t kind, const void* data) override {
    int32_t value = 0;
    if (data != nullptr) std::memcpy(&value, data, 4);
    gServer->ToServerMessage(kind, value);
  }
};

class ClubPort : public TableServerPort {
 public:
  SkatOwnCardView* Table() override { return view; }
  SkatOwnCardView* view = nullptr;
};

class ClubTable : public TableFixture {
 protected:
  void SetUp() override {
    TableFixture::SetUp();
    clubHost.menu = host.menu;
    SetSkatViewHost(&clubHost);
    std::snprintf(pref->playerName[0], sizeof pref->playerName[0], "Ich");
    std::snprintf(pref->playerName[1], sizeof pref->playerName[1], "Rechts");
    pref->serverMode = 0;
    InitGameServer(m, pref, nullptr, nullptr);
    gServer->netObj = &transport;
    gServer->localUserKey = 4;
    std::snprintf(gServer->clubNickname, sizeof gServer->clubNickname, "Anna");
    gServerIsOn = 0;
    gClientModus = 1;
    gOpenGame = 1;
    port.view = view;
  }
  void TearDown() override {
    gServer->netObj = nullptr;
    gServer->Free();
    gServer = nullptr;
    gClientModus = 0;
    gOpenGame = 0;
    gServerConExists = 0;
    TableFixture::TearDown();
  }
  // The club's deal: the own ten cards only.
  void ClubDeal() {
    unsigned char cards[32] = {};
    for (int i = 0; i < 10; ++i) cards[i] = static_cast<unsigned char>(i + 1);
    port.NewCards(cards, 0x20, "Bernd", "J\xE4ger", 1, 0);
  }
  bool Drawn(const std::string& text) {
    for (auto& t : headless::Drawing().allTexts)
      if (t.text.find(text) != std::string::npos) return true;
    return false;
  }
  // The deal's game ends: seat 1 declared Kreuz and the server settles it.
  void GameOfSeat1Settled() {
    port.SayRzw(1, 18);
    port.Spielart(kSpKreuz, 0, 0, 1);
    view->SetViewModus(kModEnd, false);
    const int16_t result[8] = {1, 24, 1, 0, 0, 1, 0, 0};
    port.Winner(result);
  }
  bool MenuOn(int id) {
    view->DoSetupMenus();
    for (auto& e : *headless::MenuOf(host.menu))
      if (e.id == id) return e.enabled;
    return false;
  }
  ClubTransport transport;
  ClubPort port;
  ClubHost clubHost;
};

TEST_F(ClubTable, SeatsAndScoreSheetCarryTheClubNamesAndNoComputerStrengths) {
  ClubDeal();
  ASSERT_EQ(view->modus, kModReizen);
  const char* want[3] = {"Anna", "Bernd", "J\xE4ger"};
  for (int16_t s = 0; s < 3; ++s) {
    char name[256];
    m->GetPlayerName(name, s);
    EXPECT_STREQ(name, want[s]) << s;
  }
  // The player's own names stay in the preferences.
  EXPECT_STREQ(pref->playerName[0], "Ich");
  EXPECT_STREQ(pref->playerName[1], "Rechts");
  char style[256];
  EXPECT_STREQ(view->GetSpielweiseText(style, 25), "");

  // A booked game: the score sheet's columns are the club's names.
  m->spielart = 2;
  m->seatStyle[1] = m->seatStyle[2] = 25;  // "Normal(P-S)" at a table of its own
  m->AddPlayResult(1, 24, false);
  HWND sheetWnd = headless::NewWindow("Spielergebnisse", {0, 0, 620, 300}, 0, 0);
  gSkatWnd[3] = sheetWnd;
  SetPortA(sheetWnd);
  SkatSpielstand sheet;
  sheet.InitSpielstand(m, sheetWnd, pref, CtlHandleOf(0x403), CtlHandleOf(0x803), view);
  headless::Drawing() = headless::DrawLog{};
  tagRECT r;
  GetWndPortRect(sheetWnd, r);
  sheet.Draw(r);
  for (const char* n : want) EXPECT_TRUE(Drawn(n)) << n;
  EXPECT_FALSE(Drawn("Ich"));
  EXPECT_FALSE(Drawn("(P-S)"));
  gSkatWnd[3] = nullptr;

  // Away from the club the table takes the preference names again.
  gClientModus = 0;
  unsigned char cards[32] = {};
  for (int i = 0; i < 32; ++i) cards[i] = static_cast<unsigned char>(i + 1);
  view->SetViewModus(kModWait, true);
  port.NewCards(cards, 0x20, "Rechts", "Links", 1, 0);
  char name[256];
  m->GetPlayerName(name, 0);
  EXPECT_STREQ(name, "Ich");
}

TEST_F(ClubTable, LeavingDuringAGameWarnsAndTellsTheServer) {
  ClubDeal();
  // The player stays: nothing is sent.
  sink.Answer(IDCANCEL);
  EXPECT_FALSE(gServer->LeaveClubTable(true));
  ASSERT_EQ(sink.boxes.size(), 1u);
  EXPECT_NE(sink.boxes[0].text.find("Clubtisch"), std::string::npos);
  EXPECT_TRUE(transport.quits.empty());
  EXPECT_EQ(gServer->localUserKey, 4);
  // The player goes: the server hears the quit of the club's user key.
  sink.Clear();
  sink.Answer(IDOK);
  EXPECT_TRUE(gServer->LeaveClubTable(true));
  EXPECT_EQ(sink.boxes.size(), 1u);
  EXPECT_EQ(transport.quits, std::vector<int32_t>{4});
  EXPECT_EQ(gServer->localUserKey, -1);
  // Once left, closing the table sends nothing more.
  gServer->SetClientView(nullptr, false);
  EXPECT_EQ(transport.quits.size(), 1u);

  // Between games there is no warning, but the quit goes out.
  sink.Clear();
  gServer->localUserKey = 5;
  EXPECT_TRUE(gServer->LeaveClubTable(false));
  EXPECT_TRUE(sink.boxes.empty());
  EXPECT_EQ(transport.quits, (std::vector<int32_t>{4, 5}));
  // A table of its own (no club) closes without either.
  gClientModus = 0;
  gServer->localUserKey = 6;
  EXPECT_TRUE(gServer->LeaveClubTable(true));
  EXPECT_TRUE(sink.boxes.empty());
  EXPECT_EQ(transport.quits.size(), 2u);
}

TEST_F(ClubTable, AReturningTableBooksTheFinishedGamesItIsToldAgainAsTheServerHasThem) {
  // The club's server in this process, with this table at its running
  // pairing: it tells the table what it tells a returning remote table.
  pref->withKontraRe = 1;
  pref->playMode = kServerLiga;
  pref->ligaPlayers = 6;
  pref->ligaGamesPerPairing = 12;
  Game4ServerCl* club = new Game4ServerCl;
  club->Init4Server(nullptr, pref, nullptr, nullptr, nullptr);
  club->NewStruct();
  club->SetClientPort(&port);
  gServerIsOn = 1;
  ASSERT_TRUE(club->SetClientView(view, true));
  const int16_t key = club->localUserKey;
  ASSERT_GE(key, 0);
  club->SetPlayBegin(true);
  OneActivePaarung* p = club->ActPaarung(club->SeekPaarung(key));
  PlayModul* sm = p->modul;
  const int16_t a = club->UserKeyToPlayMgmtInd(key), b = int16_t((a + 1) % 3), c = int16_t((a + 2) % 3);
  // Finished games: the table's own Kreuz with Kontra and Re, a lost Grand
  // in Bock, a Ramsch, a deal all passed, a Null Hand.
  BookGames(sm,
            {{kSpKreuz, a, c, 96, b, true, 0},
             {kSpGrand, b, a, -96, -1, false, 2},
             {kSpRamsch, c, b, -35, -1, false, 1},
             {kSpAllePassen, 0, c, 0, -1, false, 0},
             {kSpNullHand, c, a, 35, -1, false, 0}},
            0);
  sink.Clear();
  club->ClubResumeSeat(key);
  // No box asks the player anything on the way.
  EXPECT_TRUE(sink.boxes.empty());
  char* h = nullptr;
  club->ClientGetPlayTab(key, &h);
  ASSERT_NE(h, nullptr);
  const SpielerResult* want = reinterpret_cast<const SpielerResult*>(h);
  const SpielerResult* got = m->Sheet();
  ASSERT_EQ(got->count, 5);
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(got->points[k], want->points[k]) << k;
    EXPECT_EQ(got->leistung[k], want->leistung[k]) << k;
  }
  for (int r = 0; r < 5; ++r) {
    const OneResult* w = reinterpret_cast<const OneResult*>(h + sizeof(SpielerResult)) + r;
    const OneResult* g = m->SheetRow(r);
    EXPECT_EQ(g->spielart, w->spielart) << r;
    EXPECT_EQ(g->declarer, w->declarer) << r;
    EXPECT_EQ(g->dealer, w->dealer) << r;
    for (int k = 0; k < 3; ++k) EXPECT_EQ(g->points[k], w->points[k]) << r << " " << k;
    EXPECT_EQ(g->flags & (kRowRe | kRowBock), w->flags & (kRowRe | kRowBock)) << r;
  }
  DisposeHandle(h);
  // The table is at the running deal again.
  EXPECT_EQ(view->modus, kModReizen);
  club->SetClientPort(nullptr);
  club->SetClientView(nullptr, false);
  club->Free();
  gServerIsOn = 0;
}

TEST_F(ClubTable, NoCardIsTakenFromThePlayerWhileTheServerTellsTheTablesGamesAgain) {
  // The table leads (the dealer sits before it) in a Kreuz of seat 1: in a
  // finished game told again it plays no card; in the running game told
  // again only once the server says it may; in a plain deal at once.
  unsigned char cards[32] = {};
  for (int i = 0; i < 10; ++i) cards[i] = static_cast<unsigned char>(i + 1);
  for (const int16_t mark : {kDealToldAgain, kDealResumed, int16_t(0)}) {
    SCOPED_TRACE(mark);
    port.NewCards(cards, static_cast<int16_t>(0x22 | mark), "Bernd", "Carl", 1, 0);
    port.SayRzw(1, 18);
    port.Spielart(kSpKreuz, 0, 0, 1);
    ASSERT_TRUE(m->gameRunning);
    const SkatKarten card = m->deck[9];
    bool goOn = true;
    EXPECT_EQ(view->DoPlayOneCard(card, goOn), mark == 0);
    EXPECT_EQ(m->HoldsCard(0, card), mark != 0);
    if (mark == kDealResumed) {
      port.CanPlayCard();
      EXPECT_TRUE(view->DoPlayOneCard(card, goOn));
    }
    const int16_t noWinner[8] = {-1, 0, 0, 0, 0, 0, 0, 0};
    if (mark == kDealToldAgain) port.Winner(noWinner);
  }
}

TEST_F(ClubTable, F2AsksTheServerForTheNextDealAndNeverDealsAtTheTable) {
  // Before the first deal: no deal of the table's own, by key or menu.
  view->SetViewModus(kModWait, false);
  EXPECT_FALSE(MenuOn(703));
  view->DealAnew();
  EXPECT_EQ(view->modus, kModWait);
  EXPECT_TRUE(transport.newCards.empty());

  ClubDeal();
  unsigned char hand[10];
  std::memcpy(hand, m->deck, 10);
  GameOfSeat1Settled();
  ASSERT_EQ(view->modus, kModEnd);
  ASSERT_EQ(m->Sheet()->count, 1);
  EXPECT_TRUE(MenuOn(703));
  // F2 while the others still read their panels: the server is asked once,
  // the table keeps its panel and its cards until the server deals.
  view->DealAnew();
  view->DealAnew();
  EXPECT_EQ(transport.newCards, std::vector<int32_t>{4});
  EXPECT_EQ(view->modus, kModEnd);
  EXPECT_EQ(0, std::memcmp(hand, m->deck, 10));
  EXPECT_EQ(m->Sheet()->count, 1);
  EXPECT_FALSE(MenuOn(703));
  EXPECT_FALSE(MenuOn(705));
  // The server's deal opens the bidding.
  ClubDeal();
  EXPECT_EQ(view->modus, kModReizen);
}

TEST_F(ClubTable, APartnerWhoLeftEndsTheGameAndTheEmptyTableAsksForANewOne) {
  headless::AppendMenuEntry(host.menu, 1001, "Neu");
  gServerConExists = 1;
  ClubDeal();
  port.SayRzw(1, 18);
  ASSERT_EQ(view->modus, kModReizen);
  view->ClubTableLeft();
  // The game is over; the table stays, empty, with no deal of its own.
  EXPECT_EQ(view->modus, kModWait);
  EXPECT_TRUE(sink.boxes.empty());
  EXPECT_FALSE(MenuOn(703));
  EXPECT_TRUE(MenuOn(1001));  // "Neu" asks the club for a new table
  view->DealAnew();
  EXPECT_EQ(view->modus, kModWait);
  EXPECT_TRUE(transport.newCards.empty());
  // The new table's first deal opens the bidding with a fresh score sheet.
  ClubDeal();
  EXPECT_EQ(view->modus, kModReizen);
  EXPECT_EQ(m->Sheet()->count, 0);
  EXPECT_FALSE(MenuOn(1001));
}

TEST_F(ClubTable, ATableToldItsOwnBidsAgainStandsWhereItStoodInTheBidding) {
  // Back after a lost connection during the bidding, a table is told its
  // deal and the words so far, its own as seat 0: it must stand where it
  // stood when it said them itself.
  struct Step {
    int16_t seat;  // a word of that seat (-1: the player presses `value`)
    int16_t value;
  };
  struct Case {
    const char* what;
    int16_t dealer;
    std::vector<Step> live, told;
  } cases[] = {
      {"Mittelhand bid 18, Vorhand holds", 1, {{-1, kItemHoeher}, {2, 14}}, {{0, 18}, {2, 14}}},
      {"Vorhand hears 18 and passes", 2, {{1, 18}, {-1, kItemPasse}}, {{1, 18}, {0, 16}}},
      {"Vorhand hears 18 and holds", 2, {{1, 18}, {-1, kItemHabeIch}}, {{1, 18}, {0, 14}}},
      {"Hinterhand waits while the others bid", 0, {{2, 18}, {1, 14}}, {{2, 18}, {1, 14}}},
  };
  unsigned char cards[32] = {};
  for (int i = 0; i < 10; ++i) cards[i] = static_cast<unsigned char>(i + 1);
  auto stand = [&] {
    std::string s = std::to_string(m->bidValue) + " passed";
    for (int k = 0; k < 3; ++k) s += view->passed[k] ? "1" : "0";
    s += " items";
    for (int16_t id : {kItemHoeher, kItemPasse, kItemHabeIch}) {
      headless::Item* it = headless::ItemOf(view->wnd, id);
      s += it != nullptr && it->visible && it->enabled ? "1" : "0";
    }
    return s;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    port.NewCards(cards, static_cast<int16_t>(0x20 | c.dealer), "Bernd", "Carl", 1, 0);
    for (const Step& st : c.live) {
      if (st.seat >= 0) {
        port.SayRzw(st.seat, st.value);
      } else {
        ASSERT_TRUE(On(st.value)) << st.value;
        view->DoDlogItemClick(st.value);
      }
    }
    const std::string live = stand();
    const int sent = clubHost.bidWords;
    port.NewCards(cards, static_cast<int16_t>(0x20 | c.dealer), "Bernd", "Carl", 1, 0);
    for (const Step& st : c.told) port.SayRzw(st.seat, st.value);
    EXPECT_EQ(stand(), live);
    EXPECT_EQ(clubHost.bidWords, sent);  // nothing said twice
  }
}

TEST_F(ClubTable, ARefusedOrDoubledLoginShowsItsText) {
  struct Case {
    int16_t code;
    const char* text;  // null: no box
  } cases[] = {
      {3, nullptr},
      {7, "Der Nickname ist bereits eingelogged"},
      {5, "Passwort ist falsch"},
      {4, "gesperrt"},
      {1, "Der Server lehnt den Verbindungsaufbau ab!"},
      {2, "Die maximal m"},
  };
  for (const Case& c : cases) {
    sink.Clear();
    gServer->ServerLoginAnswer(c.code == 3 ? 2 : -1, c.code, true);
    if (c.text == nullptr) {
      EXPECT_TRUE(sink.boxes.empty()) << c.code;
      EXPECT_EQ(gServer->localUserKey, 2);
    } else {
      ASSERT_EQ(sink.boxes.size(), 1u) << c.code;
      EXPECT_NE(sink.boxes[0].text.find(c.text), std::string::npos) << c.code << ": " << sink.boxes[0].text;
    }
  }
}

}  // namespace
