// A Schafkopf module with its computer player on fresh preferences and a
// fresh Schafkopf block (Bavarian rules), every seat a computer seat, with a
// recording message sink; and helpers that set up finished games.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <utility>
#include <vector>

#include "platform/MACDEFPC.h"
#include "platform/MessageSink.h"
#include "schafkopf/SchafSimDriver.h"
#include "skat/base/FourPlayerPref.h"
#include "skat/base/SkatDisplayPref.h"

inline void SetWord(SchafkopfPref& p, int offset, int16_t v) { std::memcpy(reinterpret_cast<char*>(&p) + offset, &v, 2); }
inline void SetLong(SchafkopfPref& p, int offset, int32_t v) { std::memcpy(reinterpret_cast<char*>(&p) + offset, &v, 4); }

struct SchafFixture : ::testing::Test {
  void SetUp() override {
    SetRandomSeed(4711);
    pref = new SkatDisplayPref();
    pref->InitSkatPref();
    pref->keepStatistics = 0;
    std::memset(&block, 0, sizeof block);
    InitSchaffStructPref(&block);
    SetWord(block, sch_pref::kRuleSet, 2);
    m = new PlaySchafModul();
    m->InitSchafModul(pref, &block, nullptr, false);
    m->SetSimuState(true, true, true, true);
    ai = m->Ai();
  }
  void TearDown() override {
    m->Free();
    delete m;
    pref->Free();
  }

  // A finished game without play: the word, the declarer and partner (-1
  // none), the Augen per seat and which seats took a trick (by default every
  // seat with Augen).
  void Finished(uint32_t word, int16_t declarer, int16_t partner, const int16_t (&augen)[4],
                std::vector<int16_t> took = {}, int16_t laufende = 0) {
    ai->InitForNewGame(nullptr, 0);
    ai->trumpfInfo = {1, word};
    ai->declarer = declarer;
    ai->partner = partner;
    int k = 0;
    for (int16_t s = 0; s < 4; ++s) {
      ai->augen[s] = augen[s];
      ai->tookTrick[s] = augen[s] > 0 ? 1 : 0;
      if (declarer >= 0 && s != declarer && s != partner) ai->gegner[k++] = s;
    }
    if (!took.empty())
      for (int16_t s = 0; s < 4; ++s) ai->tookTrick[s] = took[s];
    ai->laufende = laufende;
    ai->stichNr = 8;
  }
  DopPointTable Score() {
    DopPointTable t = {};
    ai->EndGame(t);
    return t;
  }
  static std::vector<std::pair<int, int>> RowsOf(const DopPointTable& t) {
    std::vector<std::pair<int, int>> out;
    for (int i = 0; i < t.count; ++i) out.push_back({t.rows[i].type, t.rows[i].value});
    return out;
  }
  // Books a finished game through the module and answers the row.
  One4erResult Book() {
    m->GameEnd(false, false);
    return m->LastRow();
  }

  SkatDisplayPref* pref = nullptr;
  SchafkopfPref block;
  PlaySchafModul* m = nullptr;
  SchaffCalcBestCard* ai = nullptr;
  ScopedRecordingSink sink;
};
