// A Doppelkopf league with a human seat: the server deals the human's
// pairing game by game through the table's port, the table plays each deal
// and books it, the server turns the row to the schedule's seats and, after
// the pairing's last game, books it into its row, the league table and the
// match day; the computer pairings of the day are simulated beside it.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "doppelkopf/DokoSimDriver.h"
#include "doppelkopf/PlayDoppelModul.h"
#include "platform/MessageSink.h"
#include "platform/ProgramState.h"
#include "server/LigaSchedule.h"
#include "server/ServerClientPort.h"
#include "server/SimuPaarung.h"
#include "server/SkatServer.h"
#include "server/Turn4erResult.h"
#include "skat/base/FourPlayerPref.h"
#include "skat/base/SkatDisplayPref.h"
#include "tests/server/LeagueServerTest.h"
#include "tests/server/LeagueTablePort.h"

namespace {

class CountingSink : public MessageSink {
 public:
  int ShowBox(const MessageBoxRequest& r) override {
    ++boxes;
    last = r.text;
    return IDOK;
  }
  void Beep() override {}
  int boxes = 0;
  std::string last;
};

// The table's module plays the deal it was given (not a shuffle of its own).
class ServerDealModul : public PlayDoppelModul {
 public:
  void NewSpiel(bool) override { PlayDoppelModul::NewSpiel(true); }
};

// The human's Doppelkopf table as the server's port sees it: it keeps what
// the server sent and plays each deal in a module of its own.
class DokoTable : public LeagueTable<PlayDoppelModul, DokoSimDriver, DokoGameRecord> {
 public:
  // Plays the waiting deal as the table would (the computer choosing for
  // the human too) and books it; the booked row.
  One4erResult PlayDeal(SkatDisplayPref* pref) {
    if (m == nullptr) {
      m = new ServerDealModul();
      m->InitDoppelModul(pref, DopPref(), false, true);
      m->SetSimuState(true, true, true, true);
    }
    PlayWaiting();
    One4erResult row{};
    EXPECT_TRUE(m->ResultRow(m->ResultCount() - 1, &row));
    return row;
  }
};

// The human at the table: answers healthy, plays the suggested card, and in
// trick `trick` accepts a computer's claim of the remaining tricks, which
// gives the game up.
class ClaimAcceptingHuman : public DokoHumanSeat {
 public:
  explicit ClaimAcceptingHuman(int16_t trick) : trick_(trick) {}
  DopKarten ChooseCard(PlayDoppelModul& m) override {
    int16_t code = 0;
    bool a = false, b = false;
    return m.VorschlagCard(&code, &a, &b);
  }
  // In trick `trick`, or as soon as the seats' party lists name a second Re
  // seat beside the human, who plays alone (the state in which a given-up
  // silent solo was once booked as a normal game).
  bool GivesUp(PlayDoppelModul& m) override {
    const DoppelMitProfiTaktik* ai = m.Ai();
    const bool listedPartner = (ai->rePerson[0] >= 1 && ai->rePerson[0] <= 3) || (ai->rePerson[1] >= 1 && ai->rePerson[1] <= 3);
    return ai->stichNr == trick_ || (listedPartner && ai->place[0].istRe && ai->solistPerson < 0);
  }

 private:
  int16_t trick_;
};

// The table with a human at seat 0 who is dealt both Kreuz-Damen (the
// server's deal with one card swapped), answers healthy (a silent solo) and
// accepts a claim in trick `trick`; the booked row.
class ClaimTable : public DokoTable {
 public:
  One4erResult PlayDealAcceptingClaim(SkatDisplayPref* pref, int16_t trick) {
    if (m == nullptr) {
      m = new ServerDealModul();
      m->InitDoppelModul(pref, DopPref(), false, true);
      m->SetSimuState(false, true, true, true);
    }
    if (word & 0x20) m->ClearPlayResult();
    unsigned char cards[48];
    std::memcpy(cards, deal, 48);
    for (int i = 12; i < 48; ++i) {
      if (cards[i] != kKreuzDame) continue;
      for (int j = 0; j < 12; ++j)
        if (cards[j] != kKreuzDame) {
          std::swap(cards[i], cards[j]);
          break;
        }
    }
    std::memcpy(m->savedDeal, cards, 48);
    m->dealer = static_cast<int16_t>(word & 3);
    for (int16_t k = 0; k < 3; ++k) m->SetSpielart(styles[k], static_cast<int16_t>(k + 1));
    DokoSimDriver driver(m);
    ClaimAcceptingHuman human(trick);
    driver.SetHuman(&human);
    DokoGameRecord rec;
    EXPECT_TRUE(driver.PlayGame(rec));
    EXPECT_TRUE(rec.givenUp);
    pending = false;
    One4erResult row{};
    EXPECT_TRUE(m->ResultRow(m->ResultCount() - 1, &row));
    return row;
  }
};

class DokoLiga : public LeagueServerTest<ClaimTable> {
 protected:
  void SetUp() override {
    SetMessageSink(&sink);
    SetRandomSeed(11);
    MakeServerPref();
    ASSERT_TRUE(InitMgmtSpiele(kSpielDoppelkopf));
    InitGameServer(nullptr, pref, gDopPrefHan, nullptr);
    TakeServer(1);
  }
  void TearDown() override {
    CloseServer();
    pref->Free();
    SetMessageSink(nullptr);
  }
  void StartLeague(int16_t users, int16_t games) {
    PrepareLeague(users, games);
    ASSERT_TRUE(s->SetClientView(&view, false));
    ASSERT_EQ(0, s->localUserKey);
    s->SetPlayBegin(true);
  }
  int16_t OwnSeat(const OnePaarungResult* row) {
    for (int16_t k = 0; k < 4; ++k)
      if (row->userKey[k] == 0) return k;
    return -1;
  }
  // Plays and books the human's deals until the pairing has ended, with idle
  // steps between; the rows as the table booked them.
  std::vector<One4erResult> PlayPairing() {
    std::vector<One4erResult> rows;
    for (int step = 0; step < 200 && table.ends == 0; ++step) {
      if (table.pending) {
        rows.push_back(table.PlayDeal(pref));
        EXPECT_TRUE(s->ClientGame4Result(0, rows.back()));
        // One result per deal.
        EXPECT_FALSE(s->ClientGame4Result(0, rows.back()));
        s->ToServerNewCards();
      }
      s->DoIdleAction();
    }
    return rows;
  }

  CountingSink sink;
};

// The human's pairing: every deal goes to the table turned to its seat,
// with the other three users' names and styles; the booked rows come back
// turned to the schedule's seats; the last one books the row, the league
// table and the match day. The rest of the day is simulated at the change.
TEST_F(DokoLiga, HumanPairingIsDealtPlayedAndBooked) {
  StartLeague(8, 3);
  ASSERT_EQ(70, PaarungCount(s->schedule));
  const OneActivePaarung* own = Own();
  ASSERT_NE(nullptr, own);
  ASSERT_NE(nullptr, own->modul4);
  EXPECT_EQ(nullptr, own->modul);
  const int16_t r = own->scheduleRow;
  OnePaarungResult row;
  std::memcpy(&row, PaarungRow(s->schedule, r), sizeof row);
  EXPECT_EQ(1, row.spieltag);
  const int16_t seat = OwnSeat(&row);
  ASSERT_GE(seat, 0);
  // The first deal: the table's hand first, then the hands after it; the
  // pairing's first deal, the only human, the dealer as the table sees it.
  ASSERT_EQ(1, table.deals);
  EXPECT_EQ(0, table.skatDeals);
  for (int k = 0; k < 4; ++k)
    EXPECT_EQ(0, std::memcmp(table.deal + 12 * k, own->modul4->hands + 12 * ((seat + k) & 3), 12)) << k;
  EXPECT_EQ(0x20 | 0x80, table.word & 0xF0);
  EXPECT_EQ((own->modul4->dealer - seat + 4) & 3, table.word & 0x0F);
  EXPECT_EQ(1, table.day);
  EXPECT_EQ(0, table.gamesBefore);
  for (int k = 1; k < 4; ++k) {
    const OneUserRec* u = s->User(s->SeekUser(row.userKey[(seat + k) & 3]));
    ASSERT_NE(nullptr, u);
    EXPECT_STREQ(u->nickname, table.names[k - 1]);
    EXPECT_EQ(u->style, table.styles[k - 1]);
  }

  // Two games, then a save: the running pairing's list goes into its row.
  std::vector<One4erResult> rows;
  for (int g = 0; g < 2; ++g) {
    ASSERT_TRUE(table.pending);
    rows.push_back(table.PlayDeal(pref));
    ASSERT_TRUE(s->ClientGame4Result(0, rows.back()));
    // The score sheet the table fetches is its own result list.
    char* sheet = s->ToServerGetPlayTab();
    ASSERT_NE(nullptr, sheet);
    ASSERT_EQ(GetHandleSize(table.m->resultList), GetHandleSize(sheet));
    EXPECT_EQ(0, std::memcmp(table.m->resultList, sheet, static_cast<size_t>(GetHandleSize(sheet))));
    DisposeHandle(sheet);
    s->ToServerNewCards();
    for (int step = 0; step < 4; ++step) s->DoIdleAction();
    EXPECT_EQ(g + 2, table.deals);
    EXPECT_EQ(0, table.word & 0x20);
    EXPECT_EQ(g + 1, table.gamesBefore);
  }
  s->UpdateErgForSave();
  ASSERT_EQ(kResultInitialSize + 2 * kResultRowSize, s->RowResultSize(SkatServerCl::kScheduleRows, r));
  EXPECT_FALSE(PaarungRow(s->schedule, r)->flags & kPaarFinished);

  // The last game books the pairing.
  rows.push_back(table.PlayDeal(pref));
  ASSERT_TRUE(s->ClientGame4Result(0, rows.back()));
  std::memcpy(&row, PaarungRow(s->schedule, r), sizeof row);
  ASSERT_TRUE(row.flags & kPaarFinished);
  const char* rec = s->RowResult(SkatServerCl::kScheduleRows, r);
  ASSERT_EQ(kResultInitialSize + 3 * kResultRowSize, s->RowResultSize(SkatServerCl::kScheduleRows, r));
  One4erResultHeader h;
  std::memcpy(&h, rec, sizeof h);
  EXPECT_EQ(3, h.count);
  // The schedule's seats: the table's seat t is seat (t + seat) mod 4.
  const One4erResultHeader mine = table.m->ResultHeader();
  for (int t = 0; t < 4; ++t) {
    EXPECT_EQ(mine.sum[t], h.sum[(t + seat) & 3]) << t;
    EXPECT_EQ(mine.won[t], h.won[(t + seat) & 3]) << t;
  }
  for (int g = 0; g < 3; ++g) {
    One4erResult stored;
    std::memcpy(&stored, rec + kResultHeaderSize + kResultRowSize * g, sizeof stored);
    for (int t = 0; t < 4; ++t) EXPECT_EQ(rows[g].points[t], stored.points[(t + seat) & 3]) << g << " " << t;
    if (rows[g].dealer >= 0) {
      EXPECT_EQ((rows[g].dealer + seat) & 3, stored.dealer);
    }
  }
  int16_t places[4];
  s->GetPaarPoint(h.sum, places);
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(places[k], row.placePoints[k]);
    EXPECT_EQ(places[k], row.placeLeistung[k]);
  }
  // Each of the four users has one table of points in the league table.
  ExpectBookedInLeagueTable(row, places, h.sum);
  // The pairing's end reaches the table when it asks for the next deal.
  s->ToServerNewCards();
  for (int step = 0; step < 4 && table.ends == 0; ++step) s->DoIdleAction();
  EXPECT_EQ(1, table.ends);
  EXPECT_EQ(3, table.deals);
  EXPECT_EQ(-1, s->SeekPaarung(0));
  EXPECT_FALSE(s->ClientGame4Result(0, rows.back()));

  // The match day shows the row finished with the four totals.
  char* dayTable = s->ToServerGetLigaSpTag(1);
  ASSERT_NE(nullptr, dayTable);
  bool shown = false;
  int16_t entries = 0;
  std::memcpy(&entries, dayTable, 2);
  for (int16_t e = 0; e < entries; ++e) {
    OneMatchForPlayday entry;
    std::memcpy(&entry, dayTable + kSpieltagHead + e * sizeof entry, sizeof entry);
    const OneMatchForPlayday* m = &entry;
    if (m->status != 1) continue;
    shown = true;
    for (int k = 0; k < 4; ++k) EXPECT_EQ(h.sum[k], m->points[k]);
  }
  EXPECT_TRUE(shown);
  DisposeHandle(dayTable);

  // The match-day change simulates the other pairings of the day; the
  // human's booked row stays as it was.
  const std::vector<char> booked(rec, rec + s->RowResultSize(SkatServerCl::kScheduleRows, r));
  const std::vector<char> tableList(table.m->resultList, table.m->resultList + GetHandleSize(table.m->resultList));
  s->ToServerMessage(kMsgKindMatchDay, 0);
  EXPECT_EQ(2, s->aktSpieltag);
  for (int16_t k = 0; k < PaarungCount(s->schedule); ++k) {
    const OnePaarungResult* other = PaarungRow(s->schedule, k);
    if (other->spieltag != 1) continue;
    EXPECT_TRUE(other->flags & kPaarFinished) << k;
    if (k != r) {
      EXPECT_EQ(kSimu4ResultSize, s->RowResultSize(SkatServerCl::kScheduleRows, k));
    }
  }
  const char* after = s->RowResult(SkatServerCl::kScheduleRows, r);
  ASSERT_EQ(booked.size(), static_cast<size_t>(s->RowResultSize(SkatServerCl::kScheduleRows, r)));
  EXPECT_EQ(0, std::memcmp(booked.data(), after, booked.size()));
  EXPECT_EQ(0, std::memcmp(tableList.data(), table.m->resultList, tableList.size()));
  // The next pairing of day 2 starts with a first deal.
  s->ToServerMessage(kMsgKindNextPairing, 1);
  EXPECT_EQ(4, table.deals);
  EXPECT_EQ(0x20, table.word & 0x20);
  EXPECT_EQ(2, table.day);
  EXPECT_EQ(0, sink.boxes);
}

// A running pairing saved after two games (its list in the row) and picked
// up again, as after loading: it goes on with its third game and books all
// three.
TEST_F(DokoLiga, SavedPairingGoesOnAfterTheLoad) {
  StartLeague(5, 3);
  const int16_t r = Own()->scheduleRow;
  for (int g = 0; g < 2; ++g) {
    ASSERT_TRUE(table.pending);
    ASSERT_TRUE(s->ClientGame4Result(0, table.PlayDeal(pref)));
    s->ToServerNewCards();
    for (int step = 0; step < 4; ++step) s->DoIdleAction();
  }
  s->UpdateErgForSave();
  const std::vector<char> saved(s->RowResult(SkatServerCl::kScheduleRows, r),
                                s->RowResult(SkatServerCl::kScheduleRows, r) +
                                    s->RowResultSize(SkatServerCl::kScheduleRows, r));
  // The load drops the running pairings and the logins.
  s->DeleteAllPaarung();
  s->DeleteAllActUser();
  s->localUserKey = -1;
  s->clientView = nullptr;
  table.pending = false;
  ASSERT_TRUE(s->SetClientView(&view, false));
  s->SetPlayBegin(true);
  ASSERT_TRUE(table.pending);
  EXPECT_EQ(2, table.gamesBefore);
  EXPECT_EQ(r, Own()->scheduleRow);
  // The table's list is the server's (its own seat first).
  char* sheet = s->ToServerGetPlayTab();
  ASSERT_NE(nullptr, sheet);
  table.m->SetResultHan(sheet);
  const std::vector<One4erResult> rows = PlayPairing();
  ASSERT_EQ(1u, rows.size());
  ASSERT_EQ(static_cast<int32_t>(saved.size()) + kResultRowSize, s->RowResultSize(SkatServerCl::kScheduleRows, r));
  // The two saved games stay as they were.
  EXPECT_EQ(0, std::memcmp(saved.data() + kResultHeaderSize,
                           s->RowResult(SkatServerCl::kScheduleRows, r) + kResultHeaderSize, 2 * kResultRowSize));
  One4erResultHeader h;
  std::memcpy(&h, s->RowResult(SkatServerCl::kScheduleRows, r), sizeof h);
  EXPECT_EQ(3, h.count);
  EXPECT_TRUE(PaarungRow(s->schedule, r)->flags & kPaarFinished);
  EXPECT_EQ(0, sink.boxes);
}

// A person who leaves the pairing part-way (next pairing): the running
// pairing goes with its games kept in the row, the person gets another
// pairing, and is seated at the left one again later, which goes on.
TEST_F(DokoLiga, LeftPairingKeepsItsGames) {
  StartLeague(5, 4);
  const int16_t first = Own()->scheduleRow;
  ASSERT_TRUE(table.pending);
  ASSERT_TRUE(s->ClientGame4Result(0, table.PlayDeal(pref)));
  s->ToServerMessage(kMsgKindNextPairing, 1);
  // Not the same row twice.
  int running = 0;
  for (int16_t a = 0; a < s->ActPaarungCount(); ++a) running += s->ActPaarung(a)->scheduleRow == first ? 1 : 0;
  EXPECT_EQ(1, running);
  for (int step = 0; step < 4; ++step) s->DoIdleAction();
  ASSERT_NE(nullptr, Own());
  EXPECT_NE(first, Own()->scheduleRow);
  EXPECT_EQ(0, table.gamesBefore);
  One4erResultHeader h;
  ASSERT_GE(s->RowResultSize(SkatServerCl::kScheduleRows, first), kResultHeaderSize);
  std::memcpy(&h, s->RowResult(SkatServerCl::kScheduleRows, first), sizeof h);
  EXPECT_EQ(1, h.count);
  EXPECT_FALSE(PaarungRow(s->schedule, first)->flags & kPaarFinished);
}

// A cup at tables of four: the human's table is played and gets its places,
// the league table stays empty, and the change of round goes on from it.
TEST_F(DokoLiga, CupTableWithTheHuman) {
  pref->playMode = kServerPokal;
  pref->ligaPlayers = 16;
  pref->ligaGamesPerPairing = 2;
  s->NewStruct();
  s->SetClientPort(&table);
  ASSERT_TRUE(s->SetClientView(&view, false));
  s->SetPlayBegin(true);
  ASSERT_NE(nullptr, Own());
  const int16_t r = Own()->scheduleRow;
  EXPECT_EQ(2u, PlayPairing().size());
  EXPECT_EQ(1, table.ends);
  OnePaarungResult row;
  std::memcpy(&row, PaarungRow(s->schedule, r), sizeof row);
  ASSERT_TRUE(row.flags & kPaarFinished);
  std::set<int> places;
  for (int k = 0; k < 4; ++k) places.insert(row.placePoints[k]);
  EXPECT_EQ((std::set<int>{0, 1, 2, 3}), places);
  const int16_t round = s->aktSpieltag;
  s->ToServerMessage(kMsgKindMatchDay, 0);
  EXPECT_TRUE(s->hoffnungsLauf || s->aktSpieltag != round);
  // The human plays on in the next round, or hears that it has no table
  // there (text 174).
  if (table.deals == 2) {
    EXPECT_EQ(1, sink.boxes);
    EXPECT_NE(std::string::npos, sink.last.find("eine neue Paarung habe ich f"));
  } else {
    EXPECT_EQ(0, sink.boxes) << sink.last;
    EXPECT_EQ(0x20, table.word & 0x20);
  }
}

// Turning a row to another seat and back gives it again; seats that are
// no seat (-1, -2) stay.
TEST(Turn4erResult, TurnsEverySeatValue) {
  One4erResult row{};
  for (int s = 0; s < 4; ++s) {
    row.styles[s] = static_cast<uint8_t>(10 + s);
    row.points[s] = static_cast<int16_t>(100 * s - 150);
    row.augen[s] = static_cast<int16_t>(30 * s);
  }
  row.winners[0] = 1;
  row.winners[1] = 3;
  row.winners[2] = -1;
  row.dealer = 2;
  row.stockSeat = -2;
  row.sonder.count = 2;
  row.sonder.eintrag[0] = {3, 1};
  row.sonder.eintrag[1] = {0, 2};
  One4erResult t = row;
  Turn4erResult(t, 1);
  EXPECT_EQ(row.points[0], t.points[1]);
  EXPECT_EQ(row.points[3], t.points[0]);
  EXPECT_EQ(row.styles[2], t.styles[3]);
  EXPECT_EQ(row.augen[1], t.augen[2]);
  EXPECT_EQ(2, t.winners[0]);
  EXPECT_EQ(0, t.winners[1]);
  EXPECT_EQ(-1, t.winners[2]);
  EXPECT_EQ(3, t.dealer);
  EXPECT_EQ(-2, t.stockSeat);
  EXPECT_EQ(0, t.sonder.eintrag[0].person);
  EXPECT_EQ(1, t.sonder.eintrag[1].person);
  Turn4erResult(t, 3);
  EXPECT_EQ(0, std::memcmp(&row, &t, sizeof row));
}

}  // namespace

namespace {

// Every game of the human's pairing of twelve games ends with the human
// accepting a claim while it plays a silent solo (twice at a moment the
// seats take a Kontra seat for its partner): each booked row, and so the
// pairing's totals, sum to 0.
TEST_F(DokoLiga, AcceptedClaimsBookABalancedPairing) {
  constexpr int16_t kGames = 12;
  PrepareLeague(8, kGames);
  ASSERT_TRUE(s->SetClientView(&view, false));
  s->SetPlayBegin(true);
  const OneActivePaarung* own = Own();
  ASSERT_NE(nullptr, own);
  const int16_t r = own->scheduleRow;
  for (int16_t g = 0; g < kGames; ++g) {
    SCOPED_TRACE(g);
    ASSERT_TRUE(table.pending);
    const One4erResult row = table.PlayDealAcceptingClaim(pref, 11);
    EXPECT_EQ(0, row.points[0] + row.points[1] + row.points[2] + row.points[3]);
    ASSERT_TRUE(s->ClientGame4Result(0, row));
    s->ToServerNewCards();
    for (int step = 0; step < 4; ++step) s->DoIdleAction();
  }
  const OnePaarungResult* done = PaarungRow(s->schedule, r);
  ASSERT_TRUE(done->flags & kPaarFinished);
  One4erResultHeader h;
  std::memcpy(&h, s->RowResult(SkatServerCl::kScheduleRows, r), sizeof h);
  EXPECT_EQ(kGames, h.count);
  EXPECT_EQ(0, h.sum[0] + h.sum[1] + h.sum[2] + h.sum[3]);
}

}  // namespace
