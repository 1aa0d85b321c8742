// Whole Schafkopf games per second with the computer player in all four
// seats, by playing style, under the Bavarian defaults and under a set of
// house rules (Ramsch with the Stock, every game, Laufende, Bock, Tout).
#include <benchmark/benchmark.h>

#include <cstring>

#include "platform/MACDEFPC.h"
#include "schafkopf/SchafSimDriver.h"
#include "skat/base/FourPlayerPref.h"
#include "skat/base/SkatDisplayPref.h"

namespace {

// The offset is a byte position in the preference block and is not range-checked. The copy is
// always two bytes wide, so it suits 16-bit fields; a 32-bit field needs SetLong, or half of it
// would keep its old value.
void SetWord(SchafkopfPref& p, int offset, int16_t v) { std::memcpy(reinterpret_cast<char*>(&p) + offset, &v, 2); }
void SetLong(SchafkopfPref& p, int offset, int32_t v) { std::memcpy(reinterpret_cast<char*>(&p) + offset, &v, 4); }

void WholeGames(benchmark::State& state) {
  const int16_t style = static_cast<int16_t>(state.range(0));
  const bool house = state.range(1) != 0;
  SkatDisplayPref* pref = new SkatDisplayPref();
  pref->InitSkatPref();
  pref->keepStatistics = 0;
  SchafkopfPref block;
  // Clearing first means that a byte InitSchaffStructPref does not set is zero instead of leftover
  // stack content.
  std::memset(&block, 0, sizeof block);
  InitSchaffStructPref(&block);
  SetWord(block, sch_pref::kRuleSet, 2);
  if (house) {
    SetWord(block, sch_pref::kAllPassRule, 2);
    SetWord(block, sch_pref::kWithStock, 1);
    SetWord(block, sch_pref::kCountLaufende, 1);
    SetWord(block, sch_pref::kBockGames, 4);
    SetLong(block, sch_pref::kBockBits,
            kSchBockAfterSchwarz | kSchBockAfterLostSolo | kSchBockAfterKontraWon | kSchBockAfterKontraRe);
    SetLong(block, sch_pref::kAllowedGames, 0x1FFF);
  }
  // Reseeding on each call starts every style and rule combination from the same random state.
  SetRandomSeed(4711);
  PlaySchafModul* m = new PlaySchafModul();
  m->InitSchafModul(pref, &block, nullptr, false);
  m->SetSimuState(true, true, true, true);
  for (int16_t s = 0; s < 4; ++s) m->SetSpielart(style, s);
  SchafSimDriver driver(m);
  SchafGameRecord rec;
  int64_t games = 0, cards = 0;
  for (auto _ : state) {
    rec.n = static_cast<int32_t>(games);
    driver.PlayGame(rec);
    cards += rec.trickCount * 4;
    ++games;
    // Emptying the list at 1000 results bounds its growth however many iterations the library
    // chooses; the clearing itself is timed.
    if (m->ResultCount() >= 1000) m->ClearPlayResult();
  }
  state.SetItemsProcessed(games);
  state.counters["games/s"] = benchmark::Counter(static_cast<double>(games), benchmark::Counter::kIsRate);
  // With no games the counter is 0, which avoids a division by zero.
  state.counters["cards/game"] = games ? static_cast<double>(cards) / static_cast<double>(games) : 0.0;
  m->Free();
  delete m;
  pref->Free();
}

}  // namespace

// The product gives eight runs; the pair {7, 1}, for example, is style 7 with house rules.
BENCHMARK(WholeGames)->ArgsProduct({{2, 7, 12, 17}, {0, 1}})->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
