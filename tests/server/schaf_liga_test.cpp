// A Schafkopf league with a human seat: the server deals the human's pairing
// from a Schafkopf module of its own, the table plays each deal with the
// pairing's computer users and books it, and the server books the pairing
// into its row, the league table and the match day after its last game; the
// computer pairings of the day are simulated beside it.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/MessageSink.h"
#include "platform/ProgramState.h"
#include "schafkopf/PlaySchafModul.h"
#include "schafkopf/SchafRules.h"
#include "schafkopf/SchafSimDriver.h"
#include "server/LigaSchedule.h"
#include "server/ServerClientPort.h"
#include "server/SimuPaarung.h"
#include "server/SkatServer.h"
#include "skat/base/FourPlayerPref.h"
#include "skat/base/SkatDisplayPref.h"
#include "tests/server/LeagueServerTest.h"
#include "tests/server/LeagueTablePort.h"

namespace {

class QuietSink : public MessageSink {
 public:
  int ShowBox(const MessageBoxRequest&) override {
    ++boxes;
    return IDOK;
  }
  void Beep() override {}
  int boxes = 0;
};

// The table's module plays the deal it was given.
class ServerDealSchaf : public PlaySchafModul {
 public:
  void NewSpiel(bool) override { PlaySchafModul::NewSpiel(true); }
};

// The human's Schafkopf table as the server's port sees it.
class SchafTable : public LeagueTable<PlaySchafModul, SchafSimDriver, SchafGameRecord> {
 public:
  // Plays the waiting deal with four computer seats; false when every seat
  // passed and no row was booked, else the booked row in `row`.
  bool PlayDeal(SkatDisplayPref* pref, One4erResult& row) {
    if (m == nullptr) {
      m = new ServerDealSchaf();
      m->InitSchafModul(pref, SchPref(), DopPref(), false);
      m->SetSimuState(true, true, true, true);
    }
    const int32_t before = PlayWaiting();
    if (m->ResultCount() == before) return false;
    EXPECT_EQ(before + 1, m->ResultCount());
    return m->ResultRow(m->ResultCount() - 1, &row);
  }
};

class SchafLiga : public LeagueServerTest<SchafTable> {
 protected:
  void SetUp() override {
    SetMessageSink(&sink);
    SetRandomSeed(17);
    MakeServerPref();
    ASSERT_TRUE(InitMgmtSpiele(kSpielDoppelkopf));
    defaults.assign(gSchPrefHan, gSchPrefHan + kSchafkopfPrefSize);
    InitGameServer(nullptr, pref, gDopPrefHan, gSchPrefHan);
    TakeServer(2);
  }
  void TearDown() override {
    CloseServer();
    std::memcpy(gSchPrefHan, defaults.data(), defaults.size());
    pref->Free();
    SetMessageSink(nullptr);
  }
  void StartLeague(int16_t users, int16_t games) {
    PrepareLeague(users, games);
    ASSERT_TRUE(s->SetClientView(&view, false));
    s->SetPlayBegin(true);
  }

  QuietSink sink;
  std::vector<char> defaults;
};

// Cards dealt to a seat of the 12-card slots (the rest of the slots empty).
int CardsOfSeat(const unsigned char* deal, int k) {
  int n = 0;
  for (int c = 0; c < 12; ++c) n += deal[12 * k + c] != 0 ? 1 : 0;
  return n;
}

// The human's pairing: Schafkopf hands turned to the table's seat; each
// booked row comes back turned to the schedule's seats; the last game books
// the row, its places, the league table and the match day; the change of
// day simulates the rest and leaves the human's row as it was booked.
class SchafLigaDeck : public SchafLiga, public ::testing::WithParamInterface<int16_t> {};

TEST_P(SchafLigaDeck, HumanPairingIsDealtPlayedAndBooked) {
  {
    const int16_t shortDeck = GetParam();
    std::memcpy(reinterpret_cast<char*>(SchPref()) + sch_pref::kShortDeck, &shortDeck, 2);
    StartLeague(8, 3);
    const OneActivePaarung* own = Own();
    ASSERT_NE(nullptr, own);
    ASSERT_NE(nullptr, own->modul4);
    ASSERT_NE(nullptr, dynamic_cast<PlaySchafModul*>(own->modul4));
    const int16_t r = own->scheduleRow;
    OnePaarungResult row;
    std::memcpy(&row, PaarungRow(s->schedule, r), sizeof row);
    int16_t seat = -1;
    for (int16_t k = 0; k < 4; ++k)
      if (row.userKey[k] == 0) seat = k;
    ASSERT_GE(seat, 0);
    ASSERT_EQ(1, table.deals);
    EXPECT_EQ(0, table.skatDeals);
    EXPECT_EQ(0x20 | 0x80, table.word & 0xF0);
    for (int k = 0; k < 4; ++k) {
      EXPECT_EQ(0, std::memcmp(table.deal + 12 * k, own->modul4->hands + 12 * ((seat + k) & 3), 12)) << k;
      EXPECT_EQ(shortDeck ? 6 : 8, CardsOfSeat(table.deal, k)) << k;
    }
    for (int k = 1; k < 4; ++k) EXPECT_EQ(s->User(s->SeekUser(row.userKey[(seat + k) & 3]))->style, table.styles[k - 1]);

    std::vector<One4erResult> rows;
    int thrown = 0;
    for (int step = 0; step < 400 && table.ends == 0; ++step) {
      if (table.pending) {
        const int16_t gamesBefore = table.gamesBefore;
        One4erResult booked{};
        if (table.PlayDeal(pref, booked)) {
          rows.push_back(booked);
          ASSERT_TRUE(s->ClientGame4Result(0, booked));
          EXPECT_FALSE(s->ClientGame4Result(0, booked));  // one result per deal
          EXPECT_FALSE(s->ClientGame4Thrown(0));
        } else {
          // A deal without a game: dealt anew, no game counted.
          ++thrown;
          ASSERT_TRUE(s->ClientGame4Thrown(0));
          EXPECT_FALSE(s->ClientGame4Thrown(0));
          s->ToServerNewCards();
          for (int idle = 0; idle < 4 && !table.pending; ++idle) s->DoIdleAction();
          ASSERT_TRUE(table.pending);
          EXPECT_EQ(gamesBefore, table.gamesBefore);
          continue;
        }
        s->ToServerNewCards();
      }
      s->DoIdleAction();
    }
    ASSERT_EQ(3u, rows.size());
    EXPECT_EQ(3 + thrown, table.deals);
    EXPECT_EQ(1, table.ends);
    EXPECT_EQ(-1, s->SeekPaarung(0));
    std::memcpy(&row, PaarungRow(s->schedule, r), sizeof row);
    ASSERT_TRUE(row.flags & kPaarFinished);
    ASSERT_EQ(kResultInitialSize + 3 * kResultRowSize, s->RowResultSize(SkatServerCl::kScheduleRows, r));
    const char* rec = s->RowResult(SkatServerCl::kScheduleRows, r);
    One4erResultHeader h;
    std::memcpy(&h, rec, sizeof h);
    EXPECT_EQ(3, h.count);
    const One4erResultHeader mine = table.m->ResultHeader();
    for (int t = 0; t < 4; ++t) EXPECT_EQ(mine.sum[t], h.sum[(t + seat) & 3]) << t;
    for (int g = 0; g < 3; ++g) {
      One4erResult stored;
      std::memcpy(&stored, rec + kResultHeaderSize + kResultRowSize * g, sizeof stored);
      for (int t = 0; t < 4; ++t) EXPECT_EQ(rows[g].points[t], stored.points[(t + seat) & 3]) << g << " " << t;
    }
    int16_t places[4];
    s->GetPaarPoint(h.sum, places);
    for (int k = 0; k < 4; ++k) EXPECT_EQ(places[k], row.placePoints[k]);
    ExpectBookedInLeagueTable(row, places, h.sum);
    // The match day shows the finished row with its totals.
    char* dayTable = s->ToServerGetLigaSpTag(1);
    ASSERT_NE(nullptr, dayTable);
    int16_t entries = 0, shown = 0;
    std::memcpy(&entries, dayTable, 2);
    for (int16_t e = 0; e < entries; ++e) {
      OneMatchForPlayday entry;
      std::memcpy(&entry, dayTable + kSpieltagHead + e * sizeof entry, sizeof entry);
      if (entry.status != 1) continue;
      ++shown;
      for (int k = 0; k < 4; ++k) EXPECT_EQ(h.sum[k], entry.points[k]);
    }
    EXPECT_EQ(1, shown);
    DisposeHandle(dayTable);

    // The day's change simulates the computer pairings; the human's row stays.
    const std::vector<char> booked(rec, rec + s->RowResultSize(SkatServerCl::kScheduleRows, r));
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
    ASSERT_EQ(booked.size(), static_cast<size_t>(s->RowResultSize(SkatServerCl::kScheduleRows, r)));
    EXPECT_EQ(0, std::memcmp(booked.data(), s->RowResult(SkatServerCl::kScheduleRows, r), booked.size()));
    // Day 2 begins with a Schafkopf deal of the next pairing.
    s->ToServerMessage(kMsgKindNextPairing, 1);
    EXPECT_EQ(4 + thrown, table.deals);
    EXPECT_EQ(0x20, table.word & 0x20);
    EXPECT_EQ(2, table.day);
    EXPECT_EQ(0, sink.boxes);
  }
}

INSTANTIATE_TEST_SUITE_P(Decks, SchafLigaDeck, ::testing::Values(int16_t{0}, int16_t{1}));

}  // namespace
