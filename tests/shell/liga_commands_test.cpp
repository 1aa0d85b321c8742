// The questions of the next pairing and the next match day, and the requests
// they send to the server object of this process.
#include <gtest/gtest.h>

#include "server/LigaSchedule.h"
#include "server/SkatServer.h"
#include "shell/LigaCommands.h"
#include "skat/base/PlayModulBasis.h"
#include "skat/base/SkatDisplayPref.h"
#include "tests/shell/ShellFixture.h"

namespace {
// Puts a game server beside the shared shell state, so a league can be played inside the test
// process.
class LigaCommands : public ShellTest {
 protected:
  void TearDown() override {
    // The server goes first: InitGameServer was given gSkatPref, which the base class frees at the
    // end.
    if (gServer != nullptr) gServer->Free();
    gServer = nullptr;
    gServerIsOn = 0;
    ShellTest::TearDown();
  }
  // Mode, player number and games per pairing are set before InitGameServer receives the
  // preferences; NewStruct and SetPlayBegin then work on the gServer it leaves behind.
  void StartLeague(int16_t users) {
    gSkatPref = new PCSkatDisplayPref();
    gSkatPref->InitSkatPref();
    gSkatPref->keepStatistics = 0;
    gSkatPref->netClientFlag = 0;
    gSkatPref->playMode = kPlayModeLiga;
    gSkatPref->ligaPlayers = users;
    gSkatPref->ligaGamesPerPairing = 4;
    InitGameServer(nullptr, gSkatPref, nullptr, nullptr);
    gServer->NewStruct();
    gServer->SetPlayBegin(true);
  }
};
}  // namespace

TEST_F(LigaCommands, TheNextPairingQuestionTellsYesNoAndCancel) {
  struct Case {
    int answer;
    bool result, immediately;
  } cases[] = {{IDYES, true, true}, {IDNO, true, false}, {IDCANCEL, false, false}};
  for (const Case& c : cases) {
    sink.Clear();
    sink.answers.push_back(c.answer);
    // Starts as the opposite of the expected value, so the check passes only if the flag is really
    // written, after Cancel too.
    bool immediately = !c.immediately;
    EXPECT_EQ(AskForNextPaar(&immediately), c.result) << c.answer;
    EXPECT_EQ(immediately, c.immediately) << c.answer;
    ASSERT_EQ(sink.boxes.size(), 1u);
    EXPECT_EQ(sink.boxes[0].buttons, BoxButtons::YesNoCancel);
    EXPECT_EQ(sink.boxes[0].text, "Wollen Sie sofort eine neue Paarung (ja) oder wollen Sie noch warten (Nein)?");
  }
  for (int answer : {IDOK, IDCANCEL}) {
    sink.Clear();
    sink.answers.push_back(answer);
    EXPECT_EQ(SkatNextPlayDayDlog(), answer == IDOK);
    ASSERT_EQ(sink.boxes.size(), 1u);
    EXPECT_EQ(sink.boxes[0].buttons, BoxButtons::OkCancel);
    EXPECT_EQ(sink.boxes[0].text, "Soll der Spieltag wirklich gewechselt werden?");
  }
}

TEST_F(LigaCommands, TheMatchDayRequestPlaysTheDayAndMovesOn) {
  StartLeague(6);
  ASSERT_EQ(gServer->aktSpieltag, 1);
  // Without the server running here nothing is sent.
  gServer->ToServerMessage(kMsgKindMatchDay, 0);
  // Still day 1 because gServerIsOn is 0; the same message moves to day 2 once the flag is set.
  EXPECT_EQ(gServer->aktSpieltag, 1);
  gServerIsOn = 1;
  gServer->ToServerMessage(kMsgKindMatchDay, 0);
  EXPECT_EQ(gServer->aktSpieltag, 2);
  int finished = 0;
  for (int16_t r = 0; r < PaarungCount(gServer->schedule); ++r)
    if (PaarungRow(gServer->schedule, r)->flags & kPaarFinished) ++finished;
  // Six players fill two tables of three, so one day played leaves two finished pairings.
  EXPECT_EQ(finished, 2);
  char day[16], days[16];
  SpieltagNoteArguments(day, days, sizeof day);
  EXPECT_STREQ(day, "2");
  // Six players form 20 different trios, and two trios play a day, which makes 10 match days.
  EXPECT_STREQ(days, "10");
  // The next-pairing request with nobody to pair starts no pairing.
  gServer->ToServerMessage(kMsgKindNextPairing, 0);
  gServer->ToServerMessage(kMsgKindNextPairing, 1);
  EXPECT_EQ(gServer->ActPaarungCount(), 0);
  EXPECT_EQ(gServer->aktSpieltag, 2);
}
