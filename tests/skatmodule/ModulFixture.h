// A Skat module on a fresh preferences record, with a recording message sink.
#pragma once

#include <gtest/gtest.h>

#include <cstring>

#include "platform/MACDEFPC.h"
#include "platform/MessageSink.h"
#include "skat/base/SkatDisplayPref.h"
#include "skat/module/PlayModul.h"

// Cards in deck order.
enum : SkatKarten {
  Ka7 = 1, Ka8, Ka9, Ka10, KaB, KaD, KaK, KaA,
  He7, He8, He9, He10, HeB, HeD, HeK, HeA,
  Pi7, Pi8, Pi9, Pi10, PiB, PiD, PiK, PiA,
  Kr7, Kr8, Kr9, Kr10, KrB, KrD, KrK, KrA,
};

struct ModulFixture : ::testing::Test {
  void SetUp() override {
    SetRandomSeed(12345);
    pref = new SkatDisplayPref();
    pref->InitSkatPref();
    pref->keepStatistics = 0;
    m = new PlayModul();
    ASSERT_TRUE(m->InitModul(pref, false));
  }
  void TearDown() override {
    m->Free();
    pref->Free();
  }

  // Deals the given 32 cards (seat 0, 1, 2, skat) without shuffling.
  void Deal(const SkatKarten* cards) {
    m->NewSpiel(false);
    std::memcpy(m->savedDeal, cards, 32);
    m->NewSpiel(true);
  }

  // Seat 0 (the human) declares `word` after a bid, pushing c1 and c2 (or
  // playing Hand when the word says so).
  bool HumanDeclares(int16_t bid, SpielArtAll word, SkatKarten c1, SkatKarten c2) {
    m->bidValue = bid;
    m->InitAfterReizen(0, (word & (kSpHand | kSpNullHand | kSpNullOuvertHand)) != 0);
    return m->InitSpielart(c1, c2, static_cast<int16_t>(word));
  }

  SkatDisplayPref* pref = nullptr;
  PlayModul* m = nullptr;
  ScopedRecordingSink sink;
};

// A deal: seat 0 holds all four Buben and the Kreuz; the skat is Karo 7, 8.
static const SkatKarten kDealBuben[32] = {
    KrB, PiB, HeB, KaB, KrA, Kr10, KrK, KrD, Kr9, HeA,   // seat 0
    Kr8, Kr7, PiA, Pi10, PiK, PiD, Pi9, Pi8, Pi7, He10,  // seat 1
    HeK, HeD, He9, He8, He7, KaA, Ka10, KaK, KaD, Ka9,   // seat 2
    Ka7, Ka8};
