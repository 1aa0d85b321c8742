// The table plays its pairing of a league through the server object in the
// same program: the server deals, plays the computer seats and books the
// results; the table shows the deal, takes the player's bids and cards and
// sends them to the server.
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/ProgramState.h"
#include "server/LigaSchedule.h"
#include "server/SimuPaarung.h"
#include "server/SkatServer.h"
#include "tests/views/TableFixture.h"
#include "views/TableServerPort.h"

namespace {

// The table's requests go to the server object.
class ServerHost : public RecordingHost {
 public:
  int16_t ServerMode() override { return gServer != nullptr ? gServer->serverMode : 1; }
  bool ServerPlayBegun() override { return gServer != nullptr && gServer->playBegun != 0; }
  void ToServerNewCards() override { gServer->ToServerNewCards(); }
  void ToServerPlayCard(int16_t card) override { gServer->ToServerPlayCard(card); }
  void ToServerStichWeglegen() override { gServer->ToServerStichWeglegen(); }
  void ToServerAufgabe(bool flag) override { gServer->ToServerAufgabe(flag); }
  void ToServerPlaySpielart(int16_t spielart, int16_t card1, int16_t card2) override {
    gServer->ToServerPlaySpielart(spielart, card1, card2);
  }
  void ToServerSayRzw(int16_t seat, int16_t value) override { gServer->ToServerSayRzw(seat, value); }
  void ToServerIHave(int16_t seat) override { gServer->ToServerIHave(seat); }
  void ToServerSayPasse(int16_t seat, bool answering) override { gServer->ToServerSayPasse(seat, answering); }
  void ToServerMessage(int16_t kind, const void* data) override {
    int32_t value = 0;
    if (data != nullptr) std::memcpy(&value, data, kind == 1 ? 1 : 4);
    gServer->ToServerMessage(kind, value);
  }
};

class ViewPort : public TableServerPort {
 public:
  SkatOwnCardView* Table() override { return view; }
  void SeriesWinnerKnown(int16_t text) override { winnerText = text; }
  SkatOwnCardView* view = nullptr;
  int16_t winnerText = 0;
};

// The port of a table at a remote server: the deal shows the table its own
// cards only, and the declarer's cards in the skat are not told (as the
// server sends them to a remote table).
class RemoteViewPort : public ViewPort {
 public:
  void NewCards(const unsigned char cards[32], int16_t dealerWord, const char* name1, const char* name2,
                int16_t matchDay, int16_t games) override {
    unsigned char own[32] = {};
    std::memcpy(own, cards, 10);
    ViewPort::NewCards(own, dealerWord, name1, name2, matchDay, games);
  }
  void Spielart(int16_t spielart, int16_t card1, int16_t card2, int16_t declarer) override {
    ViewPort::Spielart(spielart, card1 < 0 ? card1 : 0, card2 < 0 ? card2 : 0, declarer);
  }
};

class LeagueTable : public TableFixture {
 protected:
  void SetUp() override {
    TableFixture::SetUp();
    serverHost.menu = host.menu;
    SetSkatViewHost(&serverHost);
    pref->serverMode = 1;
    pref->playMode = kServerLiga;
    pref->ligaPlayers = 6;
    pref->ligaGamesPerPairing = 4;
    pref->netClientFlag = 0;  // no automatic save
    gServerIsOn = 1;
    gOpenGame = 1;
    if (randomStart != 0) SetRandomSeed(randomStart);
    InitGameServer(m, pref, nullptr, nullptr);
    port.view = view;
    gServer->SetClientPort(&port);
    ASSERT_TRUE(gServer->SetClientView(view, false));
    ASSERT_EQ(gServer->localUserKey, 0);
    gServer->NewStruct();
    gServer->SetPlayBegin(true);
  }
  void TearDown() override {
    gServer->Free();
    gServer = nullptr;
    gServerIsOn = 0;
    gOpenGame = 0;
    TableFixture::TearDown();
  }
  // Idle steps of the program, and the player at the table: it passes when
  // it may bid, plays its first legal card, collects the trick and asks for
  // the next deal.
  bool PlayPairingAtTheTable() {
    for (int guard = 0; guard < 4000 && !view->paarungEnded; ++guard) {
      gServer->DoIdleAction();
      if (view->modus == kModReizen && On(kItemPasse) && !view->passed[0])
        view->DoDlogItemClick(kItemPasse);
      else
        PlayOrGoOn();
    }
    return view->paarungEnded != 0;
  }
  // The player's step in the tricks and at the game's end.
  void PlayOrGoOn() {
    const bool full = m->trick[0] != 0 && m->trick[1] != 0 && m->trick[2] != 0;
    if (view->modus == kModPlay && full && view->weiterOn && On(kItemWeiter) && collected != m->work->trickNo) {
      collected = m->work->trickNo;
      view->DoDlogItemClick(kItemWeiter);
    } else if (view->modus == kModPlay && view->canPlay && HumansTurn()) {
      const SkatKarten c = FirstLegal();
      if (c != 0) DoubleClickCard(c);
    } else if (view->modus == kModEnd && On(kItemNeuausteilen)) {
      CheckSettlementPanel();
      view->DoDlogItemClick(kItemNeuausteilen);
    }
  }

  // At the end of a suit or Grand game that the server settled: the panel's
  // matadors, Schneider and Schwarz rows are the server's, and its last factor
  // times the game's base value is the booked value (no "ueberreizt" row
  // raises a game whose bid the hand covered).
  void CheckSettlementPanel() {
    if (m->Sheet() == nullptr || checkedGame == m->Sheet()->count || gServer->ActPaarungCount() < 1) return;
    checkedGame = m->Sheet()->count;
    const PlaySkatType* w = gServer->ActPaarung(0)->modul->work;
    const int16_t cls = m->work->gameClass;
    if ((cls != kClassSuit && cls != kClassGrand) || view->gaveUp || view->panelOuvert || view->panelUndeclared) return;
    const std::vector<CalcRow> rows = Calculation();
    ASSERT_FALSE(rows.empty());
    char first[64];
    std::snprintf(first, sizeof first, "%s %d Spiel", w->hasKreuzBube ? "mit" : "ohne", static_cast<int>(w->spitzen));
    EXPECT_EQ(first, rows[0].label);
    const uint8_t announced = m->work->espPlace.gameByte;
    EXPECT_EQ(HasRow(rows, "Schneider"), w->schneiderReached != 0 || (announced & kGbSchneider) != 0);
    EXPECT_EQ(HasRow(rows, "Schwarz"), w->schwarzReached != 0 || (announced & kGbSchwarz) != 0);
    const int base = cls == kClassSuit ? 9 + view->panelTrump : (pref->grandValue24 ? 24 : 20);
    std::string all;
    for (auto& r : rows) all += r.label + "=" + std::to_string(r.factor) + " ";
    EXPECT_EQ(m->GetLastPlayPoints(), rows.back().factor * base) << all;
    ++panelsChecked;
  }

  // The table's module says the player is next in the trick.
  bool HumansTurn() {
    const bool full = m->trick[0] != 0 && m->trick[1] != 0 && m->trick[2] != 0;
    if (full) return m->work->leader == 0;
    if (m->trick[0] != 0) return false;
    for (int k = 0; k < 3; ++k) {
      const int s = (m->trickLeader + k) % 3;
      if (m->trick[s] == 0) return s == 0;
    }
    return false;
  }

  int collected = -1;
  int32_t checkedGame = -1;
  int panelsChecked = 0;
  uint32_t randomStart = 0;  // 0: the fixture's own
  ServerHost serverHost;
  ViewPort port;
  RemoteViewPort remotePort;
};

TEST_F(LeagueTable, ThePlayersPairingIsPlayedAtTheTableAndBookedByTheServer) {
  ASSERT_EQ(gServer->ActPaarungCount(), 1);
  const int16_t row = gServer->ActPaarung(0)->scheduleRow;
  const OneActivePaarung& p = *gServer->ActPaarung(0);
  const int16_t seat = gServer->UserKeyToPlayMgmtInd(0);
  // The table holds the server's deal, its own hand first.
  EXPECT_EQ(view->modus, kModReizen);
  for (int k = 0; k < 3; ++k)
    EXPECT_EQ(0, std::memcmp(m->savedDeal + 10 * k, p.modul->deck + 10 * ((seat + k) % 3), 10)) << k;
  EXPECT_EQ(view->spieltag, 1);
  // The other two seats carry their users' names.
  for (int16_t k = 1; k < 3; ++k) {
    char name[256] = {};
    m->GetCPlayerName(name, k);
    const int16_t at = gServer->SeekUser(p.seatKey[(seat + k) % 3]);
    ASSERT_GE(at, 0);
    EXPECT_STREQ(name, gServer->User(at)->nickname) << k;
  }

  ASSERT_TRUE(PlayPairingAtTheTable());
  const OnePaarungResult* r = PaarungRow(gServer->schedule, row);
  EXPECT_TRUE(r->flags & kPaarFinished);
  const SpielerResult* rec =
      reinterpret_cast<const SpielerResult*>(gServer->RowResult(SkatServerCl::kScheduleRows, row));
  ASSERT_NE(rec, nullptr);
  EXPECT_EQ(rec->count, 4);
  EXPECT_EQ(m->rejectedInputs, 0);
  // The table's score sheet holds the server's results, seen from its seat.
  char* sheet = gServer->ToServerGetPlayTab();
  ASSERT_NE(sheet, nullptr);
  const SpielerResult* own = reinterpret_cast<const SpielerResult*>(sheet);
  // Every deal stays in the table's sheet, a deal that all passed too.
  EXPECT_EQ(m->Sheet()->count, own->count);
  for (int32_t i = 0; i < own->count; ++i)
    EXPECT_EQ(m->SheetRow(i)->spielart, reinterpret_cast<const OneResult*>(sheet + sizeof(SpielerResult))[i].spielart)
        << i;
  EXPECT_EQ(m->Sheet()->points[0], own->points[0]);
  EXPECT_EQ(own->points[0], rec->points[seat]);
  DisposeHandle(sheet);

  // The match day changes and the next pairing is dealt to the table.
  gServer->ToServerMessage(kMsgKindMatchDay, 0);
  EXPECT_EQ(gServer->aktSpieltag, 2);
  gServer->ToServerMessage(kMsgKindNextPairing, 1);
  ASSERT_EQ(gServer->ActPaarungCount(), 1);
  EXPECT_EQ(view->modus, kModReizen);
  EXPECT_EQ(PaarungRow(gServer->schedule, gServer->ActPaarung(0)->scheduleRow)->spieltag, 2);
}

TEST_F(LeagueTable, ADealThatAllPassedIsBookedInTheTablesSheetToo) {
  ASSERT_EQ(gServer->ActPaarungCount(), 1);
  PlayModul* deal = gServer->ActPaarung(0)->modul;
  // Nobody reaches 18 in this deal; the player passes.
  for (int16_t s = 0; s < 3; ++s) deal->maxBid[s] = 17;
  for (int guard = 0; guard < 400 && deal->Sheet()->count < 1; ++guard) {
    gServer->DoIdleAction();
    if (view->modus == kModReizen && On(kItemPasse) && !view->passed[0]) view->DoDlogItemClick(kItemPasse);
  }
  ASSERT_EQ(deal->Sheet()->count, 1);
  ASSERT_EQ(deal->SheetRow(0)->spielart, kSpAllePassen);
  ASSERT_EQ(m->Sheet()->count, 1);
  EXPECT_EQ(m->SheetRow(0)->spielart, kSpAllePassen);
}

TEST_F(LeagueTable, ATableThatKnowsOnlyItsOwnCardsPlaysThePairingAsTheServerDoes) {
  // The deal comes again, its other hands unknown to the table.
  remotePort.view = view;
  gServer->SetClientPort(&remotePort);
  gServer->DeleteAllPaarung();
  gServer->MakeAllActivPaarung(-1);
  gServer->DoStartAllGames(0);
  ASSERT_EQ(gServer->ActPaarungCount(), 1);
  const int16_t row = gServer->ActPaarung(0)->scheduleRow;
  const OneActivePaarung& p = *gServer->ActPaarung(0);
  const int16_t seat = gServer->UserKeyToPlayMgmtInd(0);
  // Its own hand is the server's; the other places hold the missing cards
  // in ascending order, not the other seats' hands.
  EXPECT_EQ(0, std::memcmp(m->savedDeal, p.modul->deck + 10 * seat, 10));
  for (int i = 11; i < 32; ++i)
    if (i != 20 && i != 30) {
      EXPECT_LT(m->savedDeal[i - 1], m->savedDeal[i]) << i;
    }
  EXPECT_EQ(view->skatFromServer, 1);

  ASSERT_TRUE(PlayPairingAtTheTable()) << "mode " << int(view->modus) << " rejected " << m->rejectedInputs
                                       << " state " << int(gServer->ActPaarung(gServer->SeekPaarung(0))->paarState)
                                       << " trick " << int(m->work->trickNo) << " games " << m->Sheet()->count
                                       << " errs " << (sink.boxes.empty() ? std::string() : sink.boxes[0].text);
  // Every card the server told was one the seat could play at the table.
  EXPECT_EQ(m->rejectedInputs, 0);
  const SpielerResult* rec =
      reinterpret_cast<const SpielerResult*>(gServer->RowResult(SkatServerCl::kScheduleRows, row));
  ASSERT_NE(rec, nullptr);
  EXPECT_EQ(rec->count, 4);
  EXPECT_EQ(m->Sheet()->count, rec->count);
  EXPECT_EQ(m->Sheet()->points[0], rec->points[seat]);
}

TEST_F(LeagueTable, ADefendersPanelShowsTheServersSkatAndTheDeclarersCardPoints) {
  // The table knows only its own cards: the skat the declarer put away and
  // the declarer's card points come from the server at the game's end.
  remotePort.view = view;
  gServer->SetClientPort(&remotePort);
  gServer->DeleteAllPaarung();
  gServer->MakeAllActivPaarung(-1);
  gServer->DoStartAllGames(0);
  ASSERT_EQ(gServer->ActPaarungCount(), 1);
  const int16_t seat = gServer->UserKeyToPlayMgmtInd(0);
  int panels = 0;
  int32_t checked = -1;
  for (int guard = 0; guard < 4000 && !view->paarungEnded; ++guard) {
    gServer->DoIdleAction();
    const int16_t i = gServer->SeekPaarung(0);
    if (view->modus == kModEnd && On(kItemNeuausteilen) && i >= 0 && checked != m->Sheet()->count) {
      checked = m->Sheet()->count;
      PlayModul* sm = gServer->ActPaarung(i)->modul;
      const int16_t d = sm->GetWhoIsEsp();
      const int16_t cls = m->work->gameClass;
      if (d != seat && (cls == kClassSuit || cls == kClassGrand) && !view->panelUndeclared) {
        SCOPED_TRACE(checked);
        int16_t s1 = 0, s2 = 0;
        m->GetSkatCards(&s1, &s2);
        EXPECT_EQ(s1, sm->deck[30]);
        EXPECT_EQ(s2, sm->deck[31]);
        headless::Drawing() = headless::DrawLog{};
        view->DrawOneGameEnd();
        char want[32];
        std::snprintf(want, sizeof want, " mit %d Augen.", static_cast<int>(sm->work->augen[0]));
        bool shown = false;
        for (auto& t : headless::Drawing().allTexts) shown = shown || t.text.find(want) != std::string::npos;
        EXPECT_TRUE(shown) << want;
        ++panels;
      }
    }
    if (view->modus == kModReizen && On(kItemPasse) && !view->passed[0])
      view->DoDlogItemClick(kItemPasse);
    else
      PlayOrGoOn();
  }
  ASSERT_TRUE(view->paarungEnded);
  EXPECT_GT(panels, 0);
}

}  // namespace

namespace {

// The player as the end-to-end driver plays: it takes the skat when the
// bidding leaves it to the player, else passes (or, every other league,
// holds up to 30 and raises up to 27); it puts the skat back and declares a suit or
// Grand; it plays its first legal card, collects and asks for the next deal.
class LeagueTableSoak : public LeagueTable, public ::testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    randomStart = 7919u * static_cast<uint32_t>(GetParam());
    LeagueTable::SetUp();
    // The table's own module judges the other seats' hands with styles of
    // its own, bolder or more careful than the server's users.
    static const int16_t kStyles[] = {5, 10, 13, 20, 25};
    for (int16_t s = 1; s < 3; ++s) m->SetSpielart(kStyles[(GetParam() + s) % 5], s);
  }
  // Idle steps and the player's answers until the pairing has ended; false
  // when it stalls.
  bool PlayAsTheDriver(bool bids, int16_t game) {
    for (int guard = 0; guard < 6000 && !view->paarungEnded; ++guard) {
      gServer->DoIdleAction();
      if (view->modus == kModReizen) {
        if (On(kItemAufnehmen)) {
          view->DoDlogItemClick(kItemAufnehmen);
        } else if (bids && m->bidValue < 30 && On(kItemHabeIch)) {
          view->DoDlogItemClick(kItemHabeIch);
        } else if (bids && m->bidValue < 27 && On(kItemHoeher)) {
          view->DoDlogItemClick(kItemHoeher);
        } else if (On(kItemPasse) && !view->passed[0]) {
          view->DoDlogItemClick(kItemPasse);
        }
      } else if (view->modus == kModSkat && On(kItemDruecken)) {
        // The skat goes back as it came; the game: a suit, or Grand when the
        // module refuses it.
        if (view->skatChoice[0] == 0) DoubleClickCard(view->CardAtPlace(11));
        if (view->skatChoice[1] == 0) DoubleClickCard(view->CardAtPlace(12));
        view->SetSpielArt(game);
        view->DoDlogItemClick(kItemDruecken);
        if (view->modus == kModSkat) {
          view->SetSpielArt(kSpGrand);
          view->DoDlogItemClick(kItemDruecken);
        }
      } else if (view->modus == kModSkat && On(kItemBeginn)) {
        view->SetSpielArt(kSpGrand | kSpHand);
        view->DoDlogItemClick(kItemBeginn);
      } else {
        PlayOrGoOn();
      }
    }
    return view->paarungEnded != 0;
  }
};

// A league from each of 120 random starts; the player bids in every other one.
TEST_P(LeagueTableSoak, ThePlayersPairingEndsWhateverThePlayerBidsAndDeclares) {
  static const int16_t kGames[] = {kSpKaro, kSpHerz, kSpPik, kSpKreuz, kSpGrand};
  const uint32_t start = static_cast<uint32_t>(GetParam());
  ASSERT_EQ(gServer->ActPaarungCount(), 1);
  const int16_t row = gServer->ActPaarung(0)->scheduleRow;
  if (!PlayAsTheDriver(start % 2 == 0, kGames[start % 5])) {
    const OneActivePaarung* p = gServer->ActPaarung(0);
    FAIL() << "stalled: the table in mode " << int(view->modus) << " (bid " << m->bidValue << ", passed "
           << int(view->passed[0]) << int(view->passed[1]) << int(view->passed[2]) << "), the server in state "
           << int(p->paarState) << " (bid " << p->modul->bidValue << ", passed " << int(p->seatPassed[0])
           << int(p->seatPassed[1]) << int(p->seatPassed[2]) << ", waiting " << int(p->waitForHuman) << ")";
  }
  const SpielerResult* rec =
      reinterpret_cast<const SpielerResult*>(gServer->RowResult(SkatServerCl::kScheduleRows, row));
  ASSERT_NE(rec, nullptr);
  EXPECT_EQ(rec->count, 4);
  EXPECT_EQ(m->Sheet()->count, rec->count);
  EXPECT_EQ(m->rejectedInputs, 0);
}

INSTANTIATE_TEST_SUITE_P(Starts, LeagueTableSoak, ::testing::Range(1, 121));
// A start where the dealer, the last to bid, passes below 18 to the player in
// forehand while this table's module would have it bid.
INSTANTIATE_TEST_SUITE_P(DealerPassesLast, LeagueTableSoak, ::testing::Values(812));

}  // namespace
