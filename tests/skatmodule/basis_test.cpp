/*
 * Checks the module base class on a fresh preferences record: player names, the open-end rule,
 * neutral defaults and play time. The fixture hands the record to the base before each test; the
 * tests then set its fields directly or look at what the base read from it or stored there. The
 * active card game is a global that one test switches, so it is put back to Skat around every
 * test.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "platform/Clock.h"
#include "platform/MessageSink.h"
#include "skat/base/PlayModulBasis.h"
#include "skat/base/SkatDisplayPref.h"

namespace {
struct PrefFixture : ::testing::Test {
  void SetUp() override {
    pref = new SkatDisplayPref();
    pref->InitSkatPref();
    basis = new PlayModulBasis();
    basis->InitBasis(pref);
    gAktKartenspiel = kSkat;
  }
  void TearDown() override {
    delete basis;
    pref->Free();
    gAktKartenspiel = kSkat;
  }
  SkatDisplayPref* pref = nullptr;
  PlayModulBasis* basis = nullptr;
};
}  // namespace

TEST_F(PrefFixture, SeatTwoShowsTheThirdComputerNameInSkatOnly) {
  std::strcpy(pref->playerName[2], "Zwei");
  std::strcpy(pref->playerName[3], "Drei");
  char out[256] = {};
  // In Skat seats 2 and 3 read each other's slot; Doppelkopf reads the slot of the same number.
  basis->GetPlayerName(out, 2);
  EXPECT_STREQ("Drei", out);
  basis->GetPlayerName(out, 3);
  EXPECT_STREQ("Zwei", out);
  gAktKartenspiel = kDoppelkopf;
  basis->GetPlayerName(out, 2);
  EXPECT_STREQ("Zwei", out);
}

TEST_F(PrefFixture, NameSlotsRejectBadSeatsAndLeaveTheBufferAlone) {
  ScopedRecordingSink sink;
  char out[8] = "keep";
  basis->GetCPlayerName(out, 6);
  basis->GetPlayerName(out, -1);
  basis->SetPlayerName("x", -1);
  basis->SetPlayerName("x", 6);
  EXPECT_STREQ("keep", out);
  // One box for each refused call; -1 and 6 lie just outside the seats.
  ASSERT_EQ(4u, sink.boxes.size());
  EXPECT_NE(std::string::npos, sink.boxes[0].text.find("Play 1"));
}

TEST_F(PrefFixture, NamesAreCopiedUpToTheTerminatorAndAlwaysTerminated) {
  // A first byte that is a long character code must not make the copy run on.
  char shortName[4] = {static_cast<char>(0xE4), 'b', 0, 'X'};
  basis->SetPlayerName(shortName, 1);
  char out[256];
  // The filler makes a missing terminator show up as a length above 2.
  std::memset(out, 'Z', sizeof out);
  basis->GetPlayerName(out, 1);
  EXPECT_EQ(2u, std::strlen(out));
  // An overlong text is cut to the field and terminated.
  char longName[400];
  std::memset(longName, 'a', sizeof longName - 1);
  longName[399] = 0;
  basis->SetCPlayerName(longName, 5);
  // Of 399 characters 255 stay, followed by the terminator.
  EXPECT_EQ(255u, std::strlen(pref->playerName[5]));
}

TEST_F(PrefFixture, OpenEndGameOnlyAtTheTableWithNoEndRule) {
  pref->seriesEndRule = 1;
  pref->playMode = 1;
  EXPECT_TRUE(basis->IsOpenEndGame());
  pref->playMode = 2;
  EXPECT_FALSE(basis->IsOpenEndGame());
  pref->playMode = 8;
  EXPECT_FALSE(basis->IsOpenEndGame());
  pref->playMode = 1;
  pref->seriesEndRule = 2;
  EXPECT_FALSE(basis->IsOpenEndGame());
}

TEST_F(PrefFixture, DefaultsAreNeutral) {
  // Starts at 9 so that the reset to 0 is visible.
  unsigned char card = 9;
  int16_t seat = 0;
  EXPECT_TRUE(basis->BeginStich(card, seat));
  EXPECT_EQ(0, card);
  EXPECT_EQ(-1, basis->GetActStich());
  EXPECT_EQ(kNoKartenspiel, basis->GetPersonen());
  EXPECT_EQ(-1, basis->VorschlagCard(card));
  char name[8];
  basis->GetFileName(name);
  EXPECT_STREQ("...", name);
}

TEST_F(PrefFixture, PlayTimeAddsWholeSecondsSinceTheLastMark) {
  ScopedFakeClock clock(1000000);
  basis->InitAnfTime();
  int32_t counter = 5;
  clock.Advance(3000);
  basis->AddToPlayTime(counter);
  EXPECT_EQ(8, counter);
  clock.Advance(200);
  // The 3000 ms gave 5 + 3 = 8; another 200 ms is less than a whole second and adds nothing.
  basis->AddToPlayTime(counter);
  EXPECT_EQ(8, counter);
}
