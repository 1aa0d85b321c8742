#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "platform/MACDEFPC.h"
#include "platform/MessageSink.h"
#include "server/LigaSchedule.h"
#include "server/NetObj.h"
#include "tests/server/BookedGames.h"
#include "tests/server/ModuleSeat.h"
#include "tests/server/StandInPlayer.h"
#include "server/ServerClientPort.h"
#include "server/SimuPaarung.h"
#include "server/SkatServer.h"
#include "platform/ProgramState.h"
#include "skat/base/SkatDisplayPref.h"
#include "skat/module/PlayModul.h"

namespace {

// A server that speaks to the club's account database.
class ClubServer : public Game4ServerCl {
 public:
  int16_t NetTyp() const override { return 2; }
};

class ClientOps : public ::testing::Test {
 protected:
  void SetUp() override {
    // The deals follow from the shared generator: the same in every order
    // the tests run in.
    SetRandomSeed(1);
    pref = new SkatDisplayPref();
    pref->InitSkatPref();
    pref->keepStatistics = 0;
    pref->netClientFlag = 0;  // no automatic save
    pref->withRamsch = 0;
    pref->serverMode = 1;
    InitGameServer(nullptr, pref, nullptr, nullptr);
    s = gServer;
    gServerIsOn = 1;
    gOpenGame = 1;
  }
  void TearDown() override {
    s->Free();
    gServer = nullptr;
    gServerIsOn = 0;
    gOpenGame = 0;
    pref->Free();
  }
  // A league of `users` users with the local player as its one human.
  void StartLeague(int16_t users, int16_t games) {
    pref->playMode = kServerLiga;
    pref->ligaPlayers = users;
    pref->ligaGamesPerPairing = games;
    s->NewStruct();
    s->SetClientPort(&player);
    ASSERT_TRUE(s->SetClientView(&view, false));
    ASSERT_EQ(s->localUserKey, 0);
    s->SetPlayBegin(true);
  }
  // Idle steps and the player's answers until its pairing has ended.
  void PlayOwnPairing() { ASSERT_TRUE(::PlayOwnPairing(*s, player)) << "the pairing did not end"; }
  int16_t OwnRow() {
    const int16_t i = s->SeekPaarung(s->localUserKey);
    return i >= 0 ? s->ActPaarung(i)->scheduleRow : -1;
  }

  ScopedRecordingSink sink;
  SkatDisplayPref* pref = nullptr;
  SkatServerCl* s = nullptr;
  StandIn player;
  TObject view;
};

TEST_F(ClientOps, LoginCodesAndTheirTexts) {
  pref->playMode = kServerLiga;
  pref->ligaPlayers = 4;
  s->NewStruct();
  int16_t key = -1;
  struct Step {
    const char* name;
    bool begin;
    int16_t code;
  } steps[] = {{"Anna", false, 0}, {"Anna", false, 6}, {"Bernd", false, 0}, {"Carla", false, 0},
               {"Dora", false, 0}, {"Emil", false, 2}};
  for (const Step& st : steps) EXPECT_EQ(s->ClientLogin(0, st.name, &key, 0, 7, false), st.code) << st.name;
  EXPECT_EQ(s->HumanCount(), 4);
  s->DeleteActUser(3);
  s->playBegun = 1;
  EXPECT_EQ(s->ClientLogin(0, "Emil", &key, 0, 7, false), 4);
  // A user known to the series comes back after play has begun.
  EXPECT_EQ(s->ClientLogin(0, "Dora", &key, 0, 7, false), 0);
  EXPECT_EQ(key, 3);
  s->DeleteActUser(3);
  pref->serverMode = 0;
  gServerIsOn = 0;
  EXPECT_EQ(s->ClientLogin(0, "Fritz", &key, 0, 7, false), 3);
  // This server's texts.
  struct Text {
    int16_t code;
    int16_t answer;
    const char* text;
  } texts[] = {{0, 1, nullptr},
               {2, 2, "Skatspieler sind im Server erreicht!"},
               {3, 2, "Programm befindet sich nicht im Servermodus!"},
               {4, 2, "Tut mir leid, diese Spiel l"},
               {6, 2, "Sie sind bereits am Server angemeldet."},
               {5, 0, nullptr},
               {8, 0, nullptr}};
  for (const Text& t : texts) {
    sink.Clear();
    EXPECT_EQ(s->ShowLoginError(t.code), t.answer) << t.code;
    ASSERT_EQ(sink.boxes.size(), t.text ? 1u : 0u) << t.code;
    if (t.text) {
      EXPECT_NE(sink.boxes[0].text.find(t.text), std::string::npos) << sink.boxes[0].text;
    }
  }
}

TEST_F(ClientOps, ClubLoginsAnswerWithTheDatabaseTextsAndReconnectToTheirOwnRecord) {
  ClubServer* club = new ClubServer;
  club->Init4Server(nullptr, pref, nullptr, nullptr, nullptr);
  club->serverMode = kServerClub;
  club->maxUsers = 10;
  int16_t key = -1;
  ASSERT_EQ(club->ClientLogin(0, "Gustav", &key, 0, 101, false), 0);
  EXPECT_EQ(key, -1);  // waits for the account database
  EXPECT_EQ(int32_t{club->ActUser(0)->loginState}, 1);
  int16_t code = 3;
  EXPECT_EQ(club->Client4DLoginAnswer(&code, 101, 4711, false, 50), 0);
  EXPECT_EQ(club->HumanCount(), 1);
  EXPECT_EQ(int32_t{club->User(0)->dbUserId}, 4711);
  // The connection is lost; the same account logs in from elsewhere.
  club->MutableActUser(0)->loginState = 0x4000;
  ASSERT_EQ(club->ClientLogin(0, "Gustav", &key, 0, 202, false), 0);
  code = 3;
  EXPECT_EQ(club->Client4DLoginAnswer(&code, 202, 4711, true, 50), 0);
  EXPECT_EQ(club->HumanCount(), 1);
  EXPECT_EQ(club->TotalCount(), 1);
  ASSERT_EQ(club->ActUserCount(), 1);
  EXPECT_EQ(int32_t{club->ActUser(0)->endpoint}, 202);
  EXPECT_EQ(int32_t{club->ActUser(0)->loginState}, 0x2000);
  // While it is logged in, a second login of the account is refused (7);
  // the first stays.
  ASSERT_EQ(club->ClientLogin(0, "Gustav", &key, 0, 505, false), 0);
  code = 3;
  EXPECT_EQ(club->Client4DLoginAnswer(&code, 505, 4711, false, 50), -1);
  EXPECT_EQ(code, 7);
  ASSERT_EQ(club->ActUserCount(), 1);
  EXPECT_EQ(int32_t{club->ActUser(0)->endpoint}, 202);
  // A refused login is dropped; an unknown endpoint answers 8.
  ASSERT_EQ(club->ClientLogin(0, "Hanna", &key, 0, 303, false), 0);
  code = 5;
  EXPECT_EQ(club->Client4DLoginAnswer(&code, 303, 99, false, 0), -1);
  EXPECT_EQ(club->ActUserCount(), 1);
  code = 3;
  EXPECT_EQ(club->Client4DLoginAnswer(&code, 999, 99, false, 0), -1);
  EXPECT_EQ(code, 8);
  // The texts follow the path of the login, whatever the network's type.
  struct Text {
    int16_t code;
    int16_t answer;
    const char* text;
  } texts[] = {{3, 1, nullptr},
               {4, 2, "Ihre Account wurde auf unserem Serfer gesperrt."},
               {5, 2, "Ihr eingegebenes Passwort ist falsch."},
               {7, 2, "Der Nickname ist bereits eingelogged. Mehrmals ist nicht erlaubt."},
               {8, 2, "Sie sind nicht mehr im Spieleserver eingetragen."},
               // The club server's own refusals show this server's texts.
               {1, 2, "Der Server lehnt den Verbindungsaufbau ab!"},
               {2, 2, "Die maximal m"},
               {9, 0, nullptr}};
  for (const Text& t : texts) {
    sink.Clear();
    EXPECT_EQ(club->ShowLoginError(t.code), t.answer) << t.code;
    ASSERT_EQ(sink.boxes.size(), t.text ? 1u : 0u) << t.code;
    if (t.text) {
      EXPECT_NE(sink.boxes[0].text.find(t.text), std::string::npos) << sink.boxes[0].text;
    }
  }
  // A remote server's answer shows the texts of the path the login took.
  sink.Clear();
  club->ServerLoginAnswer(4, 5, true);
  club->ServerLoginAnswer(5, 2, false);
  EXPECT_EQ(club->localUserKey, 5);
  ASSERT_EQ(sink.boxes.size(), 2u);
  EXPECT_NE(sink.boxes[0].text.find("Passwort ist falsch"), std::string::npos);
  EXPECT_NE(sink.boxes[1].text.find("Skatspieler sind im Server erreicht!"), std::string::npos);
  // Once play has begun the login is this server's own, and so are its texts.
  club->playBegun = 1;
  EXPECT_EQ(club->ClientLogin(0, "Ida", &key, 0, 404, true), 4);
  sink.Clear();
  EXPECT_EQ(club->ShowLoginError(4), 2);
  ASSERT_EQ(sink.boxes.size(), 1u);
  EXPECT_NE(sink.boxes[0].text.find("diese Spiel l"), std::string::npos);
  club->Free();
}

TEST_F(ClientOps, QuitRestoresOnlyTheParametersThatWereKept) {
  gServerIsOn = 0;
  pref->serverMode = 0;
  pref->playMode = kServerLiga;
  pref->withRamsch = 1;
  pref->ligaGamesPerPairing = 12;
  s->ToServerQuit();
  EXPECT_EQ(pref->playMode, kServerLiga);
  EXPECT_EQ(pref->withRamsch, 1);
  EXPECT_EQ(pref->ligaGamesPerPairing, 12);
  // Kept parameters come back once.
  s->SaveOnePref();
  pref->playMode = kServerPokal;
  pref->withRamsch = 0;
  pref->ligaGamesPerPairing = 3;
  s->ToServerQuit();
  EXPECT_EQ(pref->playMode, kServerLiga);
  EXPECT_EQ(pref->withRamsch, 1);
  EXPECT_EQ(pref->ligaGamesPerPairing, 12);
  pref->playMode = 1;
  s->ToServerQuit();
  EXPECT_EQ(pref->playMode, 1);
}

TEST_F(ClientOps, TheLocalPlayerPlaysItsPairingAndTheMatchDayMovesOn) {
  StartLeague(6, 3);
  ASSERT_EQ(s->countSpieltage, 10);
  ASSERT_EQ(s->ActPaarungCount(), 1);  // computer pairings are simulated at the change
  const int16_t row = OwnRow();
  ASSERT_GE(row, 0);
  EXPECT_EQ(PaarungRow(s->schedule, row)->spieltag, 1);
  EXPECT_EQ(player.deals, 1);
  EXPECT_TRUE(player.firstDeal);
  EXPECT_TRUE(player.single);
  EXPECT_EQ(player.day, 1);
  EXPECT_FALSE(player.names[0].empty());

  // The match day cannot change while the player's pairing runs.
  s->ToServerMessage(kMsgKindMatchDay, 0);
  EXPECT_EQ(s->aktSpieltag, 1);
  ASSERT_EQ(player.messages.size(), 1u);
  EXPECT_EQ(player.messages[0], std::make_pair(int16_t{2}, int32_t{105}));

  PlayOwnPairing();
  EXPECT_LE(player.winners + player.passedDeals, player.deals);  // every deal was settled and told once
  EXPECT_GE(player.deals, 3);
  EXPECT_GT(player.cardsPlayed, 0);
  const OnePaarungResult* r = PaarungRow(s->schedule, row);
  EXPECT_TRUE(r->flags & kPaarFinished);
  const SpielerResult* rec = reinterpret_cast<const SpielerResult*>(s->RowResult(SkatServerCl::kScheduleRows, row));
  ASSERT_NE(rec, nullptr);
  EXPECT_EQ(rec->count, 3);
  // The league table holds the pairing's three users, each with one pairing.
  int16_t booked = 0;
  for (int16_t i = 0; i < LigaTabelleCount(s->ligaTab); ++i) {
    const LigaTabelleZeile* z = LigaTabelleRow(s->ligaTab, i);
    for (int k = 0; k < 3; ++k)
      if (z->userKey == r->userKey[k]) {
        EXPECT_EQ(z->games, 1);
        ++booked;
      }
  }
  EXPECT_EQ(booked, 3);
  // The player's score sheet turned to its own seat.
  char* sheet = s->ToServerGetPlayTab();
  ASSERT_NE(sheet, nullptr);
  const int16_t seat = s->UserKeyToPlayMgmtInd(0);
  EXPECT_EQ(reinterpret_cast<SpielerResult*>(sheet)->points[0], rec->points[seat]);
  DisposeHandle(sheet);
  // The match-day table shows the finished row.
  char* tag = s->ToServerGetLigaSpTag(1);
  ASSERT_NE(tag, nullptr);
  int16_t entries = 0;
  std::memcpy(&entries, tag, 2);
  EXPECT_EQ(entries, 2);
  DisposeHandle(tag);

  // The change simulates the computers' pairings of the day.
  s->ToServerMessage(kMsgKindMatchDay, 0);
  EXPECT_EQ(s->aktSpieltag, 2);
  for (int16_t i = 0; i < PaarungCount(s->schedule); ++i)
    if (PaarungRow(s->schedule, i)->spieltag == 1) {
      EXPECT_TRUE(PaarungRow(s->schedule, i)->flags & kPaarFinished);
    }
  EXPECT_EQ(s->ActPaarungCount(), 0);

  // The next pairing is one of the new match day, dealt to the player.
  const int dealsBefore = player.deals;
  s->ToServerMessage(kMsgKindNextPairing, 1);
  ASSERT_EQ(s->ActPaarungCount(), 1);
  EXPECT_EQ(PaarungRow(s->schedule, OwnRow())->spieltag, 2);
  EXPECT_EQ(player.deals, dealsBefore + 1);
  EXPECT_EQ(player.day, 2);
  EXPECT_TRUE(sink.boxes.empty());
}

// Saved after the pairing's last game, before the player asked for the next
// deal: the row is not booked yet. After the load the pairing ends at once
// (no game too many) and is booked into the league table.
TEST_F(ClientOps, APairingSavedAfterItsLastGameIsBookedAfterTheLoad) {
  StartLeague(6, 3);
  const int16_t row = OwnRow();
  ASSERT_GE(row, 0);
  bool atEnd = false;
  for (int step = 0; step < 20000 && !atEnd; ++step) {
    s->DoIdleAction();
    const int16_t i = s->SeekPaarung(0);
    const SpielerResult* sh = i >= 0 ? s->ActPaarung(i)->modul->Sheet() : nullptr;
    atEnd = player.ready && sh != nullptr && sh->count >= 3;
    if (!atEnd) player.Act(*s);
  }
  ASSERT_TRUE(atEnd);
  s->UpdateErgForSave();
  EXPECT_FALSE(PaarungRow(s->schedule, row)->flags & kPaarFinished);
  // The load: the running pairings and logins go; the player logs in again.
  s->DeleteAllPaarung();
  s->DeleteAllActUser();
  s->localUserKey = -1;
  s->clientView = nullptr;
  player.ready = false;
  const int deals = player.deals, ends = player.ends;
  ASSERT_TRUE(s->SetClientView(&view, false));
  s->SetPlayBegin(true);
  for (int step = 0; step < 10 && player.ends == ends; ++step) s->DoIdleAction();
  EXPECT_EQ(player.ends, ends + 1);
  EXPECT_EQ(player.deals, deals);
  const OnePaarungResult* r = PaarungRow(s->schedule, row);
  EXPECT_TRUE(r->flags & kPaarFinished);
  EXPECT_EQ(reinterpret_cast<const SpielerResult*>(s->RowResult(SkatServerCl::kScheduleRows, row))->count, 3);
  int16_t booked = 0;
  for (int16_t i = 0; i < LigaTabelleCount(s->ligaTab); ++i) {
    LigaTabelleZeile z;  // the rows are packed: a copy
    std::memcpy(&z, LigaTabelleRow(s->ligaTab, i), sizeof z);
    for (int k = 0; k < 3; ++k)
      if (z.userKey == r->userKey[k]) {
        EXPECT_EQ(z.games, 1);
        ++booked;
      }
  }
  EXPECT_EQ(booked, 3);
}

TEST_F(ClientOps, ABidMessageOfTheLocalPlayerReachesTheComputerSeat) {
  StartLeague(6, 1);
  OneActivePaarung* p = s->ActPaarung(0);
  const int16_t own = s->UserKeyToPlayMgmtInd(0);
  PlayModul* m = p->modul;
  const int16_t t = SkatServerCl::IndToServerInd(own, 1);
  m->bidValue = 17;
  m->maxBid[t] = 20;
  // A bid the computer seat can hold: it answers 14.
  player.messages.clear();
  const int before = player.bidMessages;
  s->ToServerSayRzw(1, 18);
  EXPECT_EQ(m->bidValue, 18);
  EXPECT_FALSE(p->seatPassed[t]);
  EXPECT_EQ(player.bidMessages, before + 1);
  // A bid above its maximum: it passes.
  s->ToServerSayRzw(1, 22);
  EXPECT_TRUE(p->seatPassed[t]);
  // The player's own pass marks only the player.
  s->ToServerSayRzw(2, 17);
  EXPECT_TRUE(p->seatPassed[own]);
}

TEST_F(ClientOps, RequestsOutOfTurnOrHandOrOffTheBidTableAreRefused) {
  StartLeague(6, 1);
  OneActivePaarung* p = s->ActPaarung(0);
  const int16_t own = s->UserKeyToPlayMgmtInd(0);
  PlayModul* m = p->modul;
  ASSERT_EQ(p->paarState, kPaarBidding);
  m->bidValue = 18;
  const int before = player.bidMessages;
  // Bids off the table, not above the current bid, or to the own seat.
  struct Bid {
    int16_t seat, value;
  } bids[] = {{1, 19}, {1, 18}, {1, 15}, {0, 20}, {1, 265}};
  for (const Bid& b : bids) {
    s->ClientSayRzw(0, b.seat, b.value);
    EXPECT_EQ(m->bidValue, 18) << b.value;
  }
  EXPECT_EQ(player.bidMessages, before);
  // No game is declared and no card played while the table bids.
  s->ClientPlaySpielart(0, kSpGrand | 0x20, 0, 0);
  EXPECT_EQ(p->paarState, kPaarBidding);
  EXPECT_EQ(m->gameRunning, 0);
  unsigned char hand[10];
  std::memcpy(hand, player.hand, 10);
  s->ClientPlayCard(0, hand[0]);
  EXPECT_EQ(m->trick[own], 0);
  // Once the player passed, its further bids are ignored.
  s->ClientSayRzw(0, 1, 17);
  ASSERT_TRUE(p->seatPassed[own]);
  const int16_t t = SkatServerCl::IndToServerInd(own, 1);
  m->maxBid[t] = 30;
  s->ClientSayRzw(0, 1, 20);
  EXPECT_EQ(m->bidValue, 18);
  // In trick play a card that is not the player's is refused and told to
  // nobody.
  for (int16_t seat = 0; seat < 3; ++seat) p->seatPassed[seat] = seat != own;
  p->paarState = kPaarSkat;
  s->ClientPlaySpielart(0, kSpGrand | 0x20, 0, 0);
  ASSERT_EQ(p->paarState, kPaarTricks);
  int16_t foreign = 0;
  for (int16_t c = 1; c <= 32 && foreign == 0; ++c)
    if (!m->HoldsCard(own, SkatKarten(c))) foreign = c;
  const int16_t rejected = m->rejectedInputs;
  s->ClientPlayCard(0, foreign);
  EXPECT_EQ(m->rejectedInputs, rejected + 1);
  EXPECT_EQ(m->trick[own], 0);
}

TEST_F(ClientOps, TheDaysComputerPairingsAreSimulatedBesideTheRunningPairingWithoutTouchingIt) {
  StartLeague(6, 3);
  PlayOwnPairing();
  // The next pairing comes from the next match day while this one is still
  // to be changed.
  s->ToServerMessage(kMsgKindNextPairing, 1);
  ASSERT_EQ(s->ActPaarungCount(), 2);  // the ended pairing stays until it is cleared
  const int16_t i = s->SeekPaarung(0);
  const int16_t row = OwnRow();
  ASSERT_EQ(PaarungRow(s->schedule, row)->spieltag, 2);
  // Into its first game's tricks (past any deal that all passed).
  const int played = player.cardsPlayed, games = player.winners;
  for (int step = 0; step < 2000 && player.cardsPlayed == played; ++step) {
    s->DoIdleAction();
    player.Act(*s);
  }
  ASSERT_GT(player.cardsPlayed, played);
  ASSERT_EQ(player.winners, games);
  ASSERT_EQ(player.ends, 1);
  const OneActivePaarung before = *s->ActPaarung(s->SeekPaarung(0));
  PlayModul* m = before.modul;
  const std::vector<char> work(reinterpret_cast<char*>(m->work), reinterpret_cast<char*>(m->work) + 250);
  const std::vector<unsigned char> deck(m->deck, m->deck + 32);
  const std::vector<unsigned char> trick(m->trick, m->trick + 3);
  const std::vector<char> sheet(m->scoreSheet, m->scoreSheet + GetHandleSize(m->scoreSheet));
  PlayModulBasis* active = gPlayModul;
  (void)i;

  s->ToServerMessage(kMsgKindMatchDay, 0);
  ASSERT_EQ(s->aktSpieltag, 2);
  for (int16_t r = 0; r < PaarungCount(s->schedule); ++r)
    if (PaarungRow(s->schedule, r)->spieltag == 1) {
      EXPECT_TRUE(PaarungRow(s->schedule, r)->flags & kPaarFinished);
    }
  const int16_t now = s->SeekPaarung(0);
  ASSERT_GE(now, 0);
  const OneActivePaarung& after = *s->ActPaarung(now);
  EXPECT_EQ(after.modul, m);
  EXPECT_EQ(after.randomState, before.randomState);
  EXPECT_EQ(after.paarState, before.paarState);
  EXPECT_EQ(std::vector<char>(reinterpret_cast<char*>(m->work), reinterpret_cast<char*>(m->work) + 250), work);
  EXPECT_EQ(std::vector<unsigned char>(m->deck, m->deck + 32), deck);
  EXPECT_EQ(std::vector<unsigned char>(m->trick, m->trick + 3), trick);
  EXPECT_EQ(std::vector<char>(m->scoreSheet, m->scoreSheet + GetHandleSize(m->scoreSheet)), sheet);
  EXPECT_EQ(gPlayModul, active);
  // The pairing plays on to its end and is booked on its own day.
  PlayOwnPairing();
  EXPECT_TRUE(PaarungRow(s->schedule, row)->flags & kPaarFinished);
  EXPECT_EQ(reinterpret_cast<const SpielerResult*>(s->RowResult(SkatServerCl::kScheduleRows, row))->count, 3);
}

// A table that shows the computer seats' cards and the trick's end with a
// pause in which its own messages run: the player's card, or its collecting
// of the trick, reaches the server inside the idle step that told it.
class PumpingStandIn : public StandIn {
 public:
  void PlayCard(int16_t player, int16_t card) override {
    StandIn::PlayCard(player, card);
    if (server != nullptr) Act(*server);
  }
  void NewAusspieler(int16_t seat) override {
    StandIn::NewAusspieler(seat);
    if (server != nullptr) Act(*server);
  }
  SkatServerCl* server = nullptr;
};

TEST_F(ClientOps, RequestsThatArriveInsideTheIdleStepThatToldThemAreNotLost) {
  PumpingStandIn pumping;
  pumping.server = s;
  pref->playMode = kServerLiga;
  pref->ligaPlayers = 6;
  pref->ligaGamesPerPairing = 4;
  s->NewStruct();
  s->SetClientPort(&pumping);
  ASSERT_TRUE(s->SetClientView(&view, false));
  s->SetPlayBegin(true);
  ASSERT_TRUE(::PlayOwnPairing(*s, pumping)) << "the pairing did not end";
  EXPECT_GT(pumping.cardsPlayed, 0);
  EXPECT_EQ(pumping.winners + pumping.passedDeals, 4);
}

TEST_F(ClientOps, ADeclarationBeforeTheServerClosedTheWonBiddingStartsTheGame) {
  StartLeague(6, 1);
  OneActivePaarung* p = s->ActPaarung(0);
  const int16_t own = s->UserKeyToPlayMgmtInd(0);
  PlayModul* m = p->modul;
  // The others passed to the player's 18; no idle step has run since.
  for (int16_t seat = 0; seat < 3; ++seat) p->seatPassed[seat] = seat != own;
  m->bidValue = 18;
  m->maxBid[own] = 18;
  ASSERT_EQ(p->paarState, kPaarBidding);
  player.passed = true;
  s->ToServerPlaySpielart(kSpGrand | 0x20, 0, 0);
  EXPECT_EQ(m->GetWhoIsEsp(), own);
  EXPECT_EQ(p->paarState, kPaarTricks);
  EXPECT_EQ(p->waitForHuman, 0);
  PlayOwnPairing();
  EXPECT_EQ(player.winners, 1);
  EXPECT_EQ(player.lastWinner[0], 0);
}

TEST_F(ClientOps, OnlyTheDeclarerClaimsTheRestAndOnlyDuringTheTricks) {
  StartLeague(6, 1);
  OneActivePaarung* p = s->ActPaarung(0);
  const int16_t own = s->UserKeyToPlayMgmtInd(0);
  const int16_t defender = static_cast<int16_t>((own + 1) % 3);
  PlayModul* m = p->modul;
  // In the bidding nobody's claim ends the deal.
  ASSERT_EQ(p->paarState, kPaarBidding);
  s->ToServerMessage(kMsgKindClaim, 0);
  EXPECT_EQ(p->paarState, kPaarBidding);
  for (int16_t seat = 0; seat < 3; ++seat) p->seatPassed[seat] = seat != own;
  m->bidValue = 18;
  m->maxBid[own] = 18;
  player.passed = true;
  s->ToServerPlaySpielart(kSpGrand | 0x20, 0, 0);
  ASSERT_EQ(p->paarState, kPaarTricks);
  // A defender's claim is not taken; the declarer's is.
  s->SayRestCardSure(p->seatKey[defender], 0, false);
  EXPECT_EQ(p->paarState, kPaarTricks);
  s->ToServerMessage(kMsgKindClaim, 0);
  EXPECT_EQ(p->paarState, kPaarGameEnd);
}

// A returning table whose player tries to play after every game it is told
// while the table's games are told again (as between two reads of them).
class EagerReturningSeat : public ModuleSeat {
 public:
  using ModuleSeat::ModuleSeat;
  void Spielart(int16_t spielart, int16_t card1, int16_t card2, int16_t declarer) override {
    ModuleSeat::Spielart(spielart, card1, card2, declarer);
    if (server != nullptr) Act(*server);
  }
  SkatServerCl* server = nullptr;
};

TEST_F(ClientOps, AReturningSeatIsToldTheFinishedGamesAndItsScoreSheetBooksThemAsTheServers) {
  pref->withKontraRe = 1;
  StartLeague(6, 12);
  OneActivePaarung* p = s->ActPaarung(s->SeekPaarung(0));
  PlayModul* m = p->modul;
  const int16_t a = s->UserKeyToPlayMgmtInd(0), b = int16_t((a + 1) % 3), c = int16_t((a + 2) % 3);
  // The table's finished games as the server booked them: a won game of the
  // returning seat with Kontra and Re, lost games of the others (one in
  // Bock), a Ramsch, a deal all passed and a Null.
  BookGames(m,
            {{kSpKreuz, a, c, 96, b, true, 0},
             {kSpGrand, b, a, -96, -1, false, 2},
             {kSpRamsch, c, b, -35, -1, false, 1},
             {kSpAllePassen, 0, c, 0, -1, false, 0},
             {kSpNullHand, c, a, 35, -1, false, 0},
             {kSpHerz | kSpHand, a, b, -60, -1, false, 0}},
            3);
  // The returning seat's Grand Hand is running.
  for (int16_t seat = 0; seat < 3; ++seat) p->seatPassed[seat] = seat != a;
  m->bidValue = 18;
  m->maxBid[a] = 18;
  player.passed = true;
  s->ToServerPlaySpielart(kSpGrand | kSpHand, 0, 0);
  ASSERT_EQ(p->paarState, kPaarTricks);

  // Its table comes back with a sheet of an earlier table.
  EagerReturningSeat table(pref);
  table.server = s;
  table.m->AddResultToList(0, 48, false);
  s->SetClientPort(&table);
  const int16_t refusedBefore = m->rejectedInputs;
  s->ClubResumeSeat(0);
  EXPECT_EQ(table.faults, 0);
  // The six finished games come as games told again, then the running one:
  // the player plays no card before the server says it may.
  EXPECT_EQ(table.dealsToldAgain, 6);
  EXPECT_EQ(table.cardsPlayed, 0);
  EXPECT_EQ(m->rejectedInputs, refusedBefore);
  char* h = nullptr;
  s->ClientGetPlayTab(0, &h);
  ASSERT_NE(h, nullptr);
  const SpielerResult* want = reinterpret_cast<const SpielerResult*>(h);
  const SpielerResult* got = table.m->Sheet();
  ASSERT_EQ(got->count, 6);
  ASSERT_EQ(want->count, 6);
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(got->points[k], want->points[k]) << k;
    EXPECT_EQ(got->won[k], want->won[k]) << k;
    EXPECT_EQ(got->lost[k], want->lost[k]) << k;
    EXPECT_EQ(got->leistung[k], want->leistung[k]) << k;
  }
  for (int r = 0; r < 6; ++r) {
    SCOPED_TRACE(r);
    const OneResult* w = reinterpret_cast<const OneResult*>(h + sizeof(SpielerResult)) + r;
    const OneResult* g = table.m->SheetRow(r);
    EXPECT_EQ(g->spielart, w->spielart);
    EXPECT_EQ(g->won, w->won);
    EXPECT_EQ(g->declarer, w->declarer);
    EXPECT_EQ(g->dealer, w->dealer);
    for (int k = 0; k < 3; ++k) EXPECT_EQ(g->points[k], w->points[k]) << k;
    EXPECT_EQ(g->flags & (kRowRe | kRowBock), w->flags & (kRowRe | kRowBock));
    EXPECT_EQ((g->flags & 7) != 0, (w->flags & 7) != 0);
  }
  DisposeHandle(h);
  // Then its game goes on where it stands: its own cards, its declared game.
  EXPECT_TRUE(table.m->gameRunning);
  EXPECT_EQ(table.m->GetWhoIsEsp(), 0);
  for (int k = 0; k < 10; ++k) EXPECT_TRUE(table.m->HoldsCard(0, m->deck[10 * a + k])) << k;
  // The results told again do not make it ready for the next deal while its
  // game runs.
  table.Act(*s);
  EXPECT_EQ(p->seatReadyNext[a], 0);
  s->SetClientPort(nullptr);
}

// What the club's tables were told, by their connections.
class ToldTables : public VirtualNetObj {
 public:
  int32_t NetTyp() override { return 2; }
  int32_t SendServerNewCards(uint32_t to, const unsigned char cards[32], int16_t, const char*, const char*, int16_t,
                             int16_t) override {
    deals[to].push_back(std::vector<unsigned char>(cards, cards + 10));
    return 0;
  }
  int32_t SendServerSayRzw(uint32_t to, int16_t seat, int16_t value) override {
    words[to].push_back({seat, value});
    return 0;
  }
  std::map<uint32_t, std::vector<std::vector<unsigned char>>> deals;
  std::map<uint32_t, std::vector<std::pair<int16_t, int16_t>>> words;
};

TEST_F(ClientOps, APlayerBackDuringTheBiddingIsToldItsDealAndTheBidsWhileTheOthersKeepTheirGame) {
  ClubServer* club = new ClubServer;
  club->Init4Server(nullptr, pref, nullptr, nullptr, nullptr);
  club->serverMode = kServerClub;
  club->maxUsers = 10;
  ToldTables* told = new ToldTables;
  club->netObj = told;
  const char* names[3] = {"Anna", "Bernd", "Carl"};
  int16_t keys[3] = {-1, -1, -1};
  for (int u = 0; u < 3; ++u) {
    int16_t key = -1, code = 3;
    ASSERT_EQ(club->ClientLogin(0, names[u], &key, 0, 101 + u, false), 0);
    club->Client4DLoginAnswer(&code, 101 + u, 4711 + u, false, 50);
    ASSERT_EQ(code, 3);
    for (int16_t i = 0; i < club->ActUserCount(); ++i)
      if (club->ActUser(i)->endpoint == 101 + u) keys[u] = club->ActUser(i)->userKey;
    ASSERT_GE(keys[u], 0);
  }
  for (int u = 0; u < 3; ++u) club->ClubAskForTable(keys[u], true);
  ASSERT_EQ(club->ActPaarungCount(), 1);
  OneActivePaarung* p = club->ActPaarung(0);
  PlayModul* m = p->modul;
  const int16_t d = m->dealer, vorhand = int16_t((d + 1) % 3), mittelhand = int16_t((d + 2) % 3);
  auto endpointOf = [&](int16_t seat) { return uint32_t(club->ActUser(club->SeekActUser(p->seatKey[seat]))->endpoint); };
  // Mittelhand bids 18 to Vorhand; then Vorhand's connection is lost.
  club->ClientSayRzw(p->seatKey[mittelhand], 2, 18);
  ASSERT_EQ(m->bidValue, 18);
  const int16_t back = p->seatKey[vorhand];
  const uint32_t backAt = endpointOf(vorhand);
  ASSERT_EQ(told->words[backAt], (std::vector<std::pair<int16_t, int16_t>>{{1, 18}}));
  club->MutableActUser(club->SeekActUser(back))->loginState |= 0x4000;
  std::map<uint32_t, std::vector<std::vector<unsigned char>>> dealsBefore = told->deals;
  std::map<uint32_t, std::vector<std::pair<int16_t, int16_t>>> wordsBefore = told->words;
  unsigned char hands[3][10];
  for (int s = 0; s < 3; ++s) std::memcpy(hands[s], m->deck + 10 * s, 10);

  // Vorhand comes back within the hold.
  club->MutableActUser(club->SeekActUser(back))->loginState &= ~0x4000;
  club->ClubResumeSeat(back);
  for (int16_t s = 0; s < 3; ++s) {
    SCOPED_TRACE(s);
    EXPECT_EQ(0, std::memcmp(hands[s], m->deck + 10 * s, 10));
    if (s == vorhand) continue;
    // The two who stayed: no new deal, their bidding as it was.
    EXPECT_EQ(told->deals[endpointOf(s)], dealsBefore[endpointOf(s)]);
    EXPECT_EQ(told->words[endpointOf(s)], wordsBefore[endpointOf(s)]);
  }
  EXPECT_EQ(m->bidValue, 18);
  // The returning table: its own cards again, then Mittelhand's 18.
  ASSERT_EQ(told->deals[backAt].size(), 2u);
  EXPECT_EQ(told->deals[backAt][1], told->deals[backAt][0]);
  EXPECT_EQ(told->words[backAt], (std::vector<std::pair<int16_t, int16_t>>{{1, 18}, {1, 18}}));
  // Its answer goes on with the same bidding: Mittelhand hears the hold.
  club->ClientSayRzw(back, 1, 14);
  EXPECT_EQ(told->words[endpointOf(mittelhand)].back(), (std::pair<int16_t, int16_t>{2, 14}));
  EXPECT_EQ(m->bidValue, 18);
  club->netObj = nullptr;
  club->Free();
  told->Free();
}

TEST_F(ClientOps, TheLocalPlayerDeclaresAHandGameAndPlaysItThroughTheServer) {
  StartLeague(6, 1);
  OneActivePaarung* p = s->ActPaarung(0);
  const int16_t own = s->UserKeyToPlayMgmtInd(0);
  PlayModul* m = p->modul;
  // The bidding ended with the player as declarer at 18.
  for (int16_t seat = 0; seat < 3; ++seat) p->seatPassed[seat] = seat != own;
  m->bidValue = 18;
  p->paarState = kPaarSkat;
  p->waitForHuman = 1;
  player.passed = true;
  s->ToServerPlaySpielart(kSpGrand | 0x20, 0, 0);
  EXPECT_EQ(m->GetWhoIsEsp(), own);
  EXPECT_TRUE(m->IsHandSpiel());
  EXPECT_EQ(p->paarState, kPaarTricks);
  EXPECT_EQ(p->waitForHuman, 0);
  PlayOwnPairing();
  ASSERT_EQ(player.winners, 1);
  EXPECT_EQ(player.lastWinner[0], 0);  // the declarer as the player sees it
  const SpielerResult* rec = reinterpret_cast<const SpielerResult*>(
      s->RowResult(SkatServerCl::kScheduleRows, s->ActPaarung(0)->scheduleRow));
  ASSERT_NE(rec, nullptr);
  EXPECT_EQ(rec->count, 1);
  EXPECT_NE(rec->points[own], 0);  // the declarer's game was booked
  EXPECT_EQ(rec->points[(own + 1) % 3], 0);
}

TEST_F(ClientOps, ACupWithTheLocalPlayerRunsThroughItsRoundsToTheWinner) {
  pref->playMode = kServerPokal;
  pref->ligaPlayers = 12;
  pref->ligaGamesPerPairing = 2;
  s->NewStruct();
  s->SetClientPort(&player);
  ASSERT_TRUE(s->SetClientView(&view, false));
  s->SetPlayBegin(true);
  int pairings = 0;
  for (int round = 0; round < 12 && s->lastMessageData != 133; ++round) {
    if (s->SeekPaarung(0) >= 0 && s->ActPaarung(s->SeekPaarung(0))->paarState != kPaarEnd) {
      PlayOwnPairing();
      ++pairings;
    }
    s->ToServerMessage(kMsgKindMatchDay, 0);
  }
  EXPECT_EQ(s->lastMessageData, 133);
  EXPECT_GE(pairings, 1);
  EXPECT_EQ(player.ends, pairings);
  EXPECT_GT(player.winners + player.passedDeals, 0);  // the deals' results reached the table
}

TEST_F(ClientOps, TheMatchDayTableFollowsTheScheduleOfEachNewSeries) {
  struct Case {
    int16_t users;
    int16_t entries;
  } cases[] = {{6, 2}, {9, 3}, {12, 4}, {6, 2}};
  for (const Case& c : cases) {
    pref->playMode = kServerLiga;
    pref->ligaPlayers = c.users;
    s->NewStruct();
    char* day = s->ToServerGetLigaSpTag(1);
    ASSERT_NE(day, nullptr) << c.users;
    int16_t head[3];
    std::memcpy(head, day, sizeof head);
    EXPECT_EQ(head[0], c.entries) << c.users;
    EXPECT_EQ(head[1], 1);
    EXPECT_EQ(head[2], s->countSpieltage);
    EXPECT_GE(GetHandleSize(day), 6 + 173 * c.entries);
    EXPECT_EQ(day[6 + 172], 0);  // open
    DisposeHandle(day);
  }
  EXPECT_TRUE(sink.boxes.empty());
}

}  // namespace
