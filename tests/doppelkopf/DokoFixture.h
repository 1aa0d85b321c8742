// A Doppelkopf module with its computer player on fresh preferences and a
// fresh Doppelkopf block, every seat a computer seat, with a recording
// message sink.
#pragma once

#include <gtest/gtest.h>

#include <cstring>

#include "doppelkopf/DokoSimDriver.h"
#include "platform/MACDEFPC.h"
#include "platform/MessageSink.h"
#include "skat/base/FourPlayerPref.h"
#include "skat/base/SkatDisplayPref.h"

struct DokoFixture : ::testing::Test {
  void SetUp() override {
    SetRandomSeed(4711);
    pref = new SkatDisplayPref();
    pref->InitSkatPref();
    pref->keepStatistics = 0;
    std::memset(&block, 0, sizeof block);
    InitReroStructPref(&block);
    m = new PlayDoppelModul();
    m->InitDoppelModul(pref, &block, false, true);
    m->SetSimuState(true, true, true, true);
    for (int16_t s = 0; s < 4; ++s) m->SetSpielart(block.reroSeatStyle[s], s);
    ai = m->Ai();
  }
  void TearDown() override {
    m->Free();
    delete m;
    pref->Free();
  }

  // A finished game without play: the Re seats, the card points per seat
  // (each seat also gets one trick when it has points) and the game word.
  void Finished(std::initializer_list<int16_t> reSeats, const int16_t (&augen)[4], uint32_t word = dopNormal,
                int16_t soloist = -1) {
    ai->InitForNewGame(0);
    ai->trumpfInfo = {kFarbeKaro, word};
    ai->solistPerson = soloist;
    for (int16_t s = 0; s < 4; ++s) {
      ai->place[s].istRe = 0;
      ai->augenAnzahl[s] = augen[s];
      ai->stichAnzahl[s] = augen[s] > 0 ? 1 : 0;
    }
    int k = 0;
    for (int16_t s : reSeats) {
      ai->place[s].istRe = 1;
      ai->rePerson[k++] = s;
    }
    ai->stichNr = 13;
    m->phase = kPhaseSpiel;
    m->pointTable.count = 0;
  }
  void Say(int16_t seat, int16_t kind) {
    DopSayPerson& e = ai->ansage[ai->ansageCount++];
    e = {kind, seat, 0, 1, 1};
  }
  // The rows of a table as (type, value) pairs.
  static std::vector<std::pair<int, int>> RowsOf(const DopPointTable& t) {
    std::vector<std::pair<int, int>> out;
    for (int i = 0; i < t.count; ++i) out.push_back({t.rows[i].type, t.rows[i].value});
    return out;
  }

  SkatDisplayPref* pref = nullptr;
  DoppelkopfPref block;
  PlayDoppelModul* m = nullptr;
  DoppelMitProfiTaktik* ai = nullptr;
  ScopedRecordingSink sink;
};
