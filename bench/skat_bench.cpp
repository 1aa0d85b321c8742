// Whole Skat games per second, by engine (the style of all three seats).
#include <benchmark/benchmark.h>

#include "platform/MACDEFPC.h"
#include "skat/base/SkatDisplayPref.h"
#include "skat/module/PlayModul.h"
#include "skat/module/SimuDriver.h"

namespace {

void WholeGames(benchmark::State& state) {
  const int16_t style = static_cast<int16_t>(state.range(0));
  SkatDisplayPref* pref = new SkatDisplayPref();
  pref->InitSkatPref();
  pref->keepStatistics = 0;
  SetRandomSeed(4711);
  PlayModul* m = new PlayModul();
  m->InitModul(pref, false);
  SkatSimuDriver driver(m);
  driver.SetStyles(style, style, style);
  SimuGameRecord rec;
  int64_t games = 0, cards = 0;
  for (auto _ : state) {
    rec.n = static_cast<int32_t>(games);
    driver.PlayGame(rec);
    cards += rec.trickCount * 3;
    ++games;
    // Keep the score sheet from growing without end.
    if (m->Sheet()->count >= 1000) m->ResetSheetRows();
  }
  state.SetItemsProcessed(games);
  state.counters["games/s"] = benchmark::Counter(static_cast<double>(games), benchmark::Counter::kIsRate);
  state.counters["cards/game"] = games ? static_cast<double>(cards) / static_cast<double>(games) : 0.0;
  m->Free();
  pref->Free();
}

// One deal with its bidding valuation (the shuffle's 1,200 draws, every
// seat's maximum bid, the automatic redeals), without play.
void DealsWithBidding(benchmark::State& state) {
  const int16_t style = static_cast<int16_t>(state.range(0));
  SkatDisplayPref* pref = new SkatDisplayPref();
  pref->InitSkatPref();
  pref->keepStatistics = 0;
  SetRandomSeed(4711);
  PlayModul* m = new PlayModul();
  m->InitModul(pref, false);
  SkatSimuDriver driver(m);
  driver.SetStyles(style, style, style);
  int64_t deals = 0;
  for (auto _ : state) {
    m->NewSpiel(false);
    deals += 1 + m->redeals;
    benchmark::DoNotOptimize(m->maxBid);
  }
  state.counters["deals/s"] = benchmark::Counter(static_cast<double>(deals), benchmark::Counter::kIsRate);
  m->Free();
  pref->Free();
}

}  // namespace

// 10 "Normal(Heim)" and 15 "Normal(Fort)": the rule-based engine; 20 and 25:
// the object player in all three seats.
BENCHMARK(WholeGames)->Arg(10)->Arg(15)->Arg(20)->Arg(25)->Unit(benchmark::kMicrosecond);
BENCHMARK(DealsWithBidding)->Arg(10)->Arg(25)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
