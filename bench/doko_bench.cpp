// Whole Doppelkopf games per second with the computer player in all four
// seats, by playing style, under the default rules and under a set of house
// rules (no nines, Sau, poverty, compulsory solos, every solo).
#include <benchmark/benchmark.h>

#include <cstring>

#include "doppelkopf/DokoSimDriver.h"
#include "platform/MACDEFPC.h"
#include "skat/base/FourPlayerPref.h"
#include "skat/base/SkatDisplayPref.h"

namespace {

void WholeGames(benchmark::State& state) {
  const int16_t style = static_cast<int16_t>(state.range(0));
  const bool house = state.range(1) != 0;
  SkatDisplayPref* pref = new SkatDisplayPref();
  pref->InitSkatPref();
  pref->keepStatistics = 0;
  DoppelkopfPref block;
  std::memset(&block, 0, sizeof block);
  InitReroStructPref(&block);
  if (house) {
    block.reroOhne9 = 1;
    block.reroSau = 1;
    block.reroKartentausch = 1;
    block.reroPflichtsoli = 1;
    block.reroSoloLimit = 0x1FFF;
    block.reroTrickRule = kDopBockAfterSchwarz | kDopBockAfterLostSolo | kDopBockAfterKontra | kDopBockAfterHerzTrick;
  }
  SetRandomSeed(4711);
  PlayDoppelModul* m = new PlayDoppelModul();
  m->InitDoppelModul(pref, &block, false, true);
  m->SetSimuState(true, true, true, true);
  for (int16_t s = 0; s < 4; ++s) m->SetSpielart(style, s);
  DokoSimDriver driver(m);
  DokoGameRecord rec;
  int64_t games = 0, cards = 0;
  for (auto _ : state) {
    rec.n = static_cast<int32_t>(games);
    driver.PlayGame(rec);
    cards += rec.trickCount * 4;
    ++games;
    if (m->ResultCount() >= 1000) m->ClearPlayResult();
  }
  state.SetItemsProcessed(games);
  state.counters["games/s"] = benchmark::Counter(static_cast<double>(games), benchmark::Counter::kIsRate);
  state.counters["cards/game"] = games ? static_cast<double>(cards) / static_cast<double>(games) : 0.0;
  m->Free();
  delete m;
  pref->Free();
}

}  // namespace

BENCHMARK(WholeGames)->ArgsProduct({{7, 12, 17, 22}, {0, 1}})->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
