// The fixture of a four-player league server with the human's table on its
// port: the display preferences, the server switched on for its game, the
// league's start and the human's own pairing.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "platform/ProgramState.h"
#include "server/LigaSchedule.h"
#include "server/SkatServer.h"
#include "skat/base/SkatDisplayPref.h"

template <class Table>
class LeagueServerTest : public ::testing::Test {
 protected:
  // The display preferences of a server that saves nothing by itself.
  void MakeServerPref() {
    pref = new SkatDisplayPref();
    pref->InitSkatPref();
    pref->keepStatistics = 0;
    pref->netClientFlag = 0;  // no automatic save
    pref->serverMode = 1;
  }
  // The server InitGameServer made, set to the game `spielart`, switched on.
  void TakeServer(int16_t spielart) {
    s = gServer;
    s->SetServerSpielart(spielart);
    gServerIsOn = 1;
    gOpenGame = 1;
  }
  void CloseServer() {
    s->Free();
    gServer = nullptr;
    gServerIsOn = 0;
    gOpenGame = 0;
  }
  // A league of `users` with `games` a pairing, the table on the port.
  void PrepareLeague(int16_t users, int16_t games) {
    pref->playMode = kServerLiga;
    pref->ligaPlayers = users;
    pref->ligaGamesPerPairing = games;
    s->NewStruct();
    s->SetClientPort(&table);
  }
  const OneActivePaarung* Own() {
    const int16_t i = s->SeekPaarung(0);
    return i >= 0 ? s->ActPaarung(i) : nullptr;
  }

  // Each of the pairing's four users in `row` has one pairing in the league
  // table, with its place's table points and its total.
  void ExpectBookedInLeagueTable(const OnePaarungResult& row, const int16_t places[4], const int32_t sums[4]) {
    for (int k = 0; k < 4; ++k) {
      bool found = false;
      for (int16_t i = 0; i < LigaTabelleCount(s->ligaTab); ++i) {
        LigaTabelleZeile z;
        std::memcpy(&z, LigaTabelleRow(s->ligaTab, i), sizeof z);
        if (z.userKey != row.userKey[k]) continue;
        found = true;
        EXPECT_EQ(1, int(z.games));
        EXPECT_EQ(places[k], int(z.tabPoints));
        EXPECT_EQ(sums[k], int32_t(z.sumPoints));
      }
      EXPECT_TRUE(found) << k;
    }
  }

  SkatDisplayPref* pref = nullptr;
  Game4ServerCl* s = nullptr;
  Table table;
  TObject view;
};
