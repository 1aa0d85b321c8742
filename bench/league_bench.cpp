// One match day of an all-computer league of 50 users, simulated: its 16
// pairings, each in a module of its own, 15 games each with the shortened
// bidding, their result records, places and league-table rows.
#include <benchmark/benchmark.h>

#include "platform/MACDEFPC.h"
#include "server/LigaSchedule.h"
#include "server/SkatServer.h"
#include "skat/base/SkatDisplayPref.h"
#include "skat/module/SimuDriver.h"

namespace {

void CountGame(void* ctx, const SimuGameRecord&) { ++*static_cast<int64_t*>(ctx); }

void LeagueMatchDay(benchmark::State& state) {
  const int16_t users = static_cast<int16_t>(state.range(0));
  SkatDisplayPref* pref = new SkatDisplayPref();
  pref->InitSkatPref();
  pref->keepStatistics = 0;
  pref->netClientFlag = 0;
  pref->playMode = kPlayModeLiga;
  pref->ligaPlayers = users;
  pref->ligaGamesPerPairing = 15;
  SetRandomSeed(4711);
  InitGameServer(nullptr, pref, nullptr, nullptr);
  SkatServerCl* s = gServer;
  s->NewStruct();
  s->SetPlayBegin(true);
  int64_t games = 0;
  s->simuGameHook = &CountGame;
  s->simuGameHookCtx = &games;
  int16_t day = 1, days = 0;
  for (auto _ : state) {
    if (day > s->countSpieltage) {
      state.PauseTiming();
      for (int16_t r = 0; r < PaarungCount(s->schedule); ++r) PaarungRow(s->schedule, r)->flags &= ~kPaarFinished;
      day = 1;
      state.ResumeTiming();
    }
    s->SimulateSpieltag(day++, -1, true);
    ++days;
  }
  state.SetItemsProcessed(games);
  state.counters["games/s"] = benchmark::Counter(static_cast<double>(games), benchmark::Counter::kIsRate);
  state.counters["games/day"] = days ? static_cast<double>(games) / static_cast<double>(days) : 0.0;
  s->Free();
  gServer = nullptr;
  pref->Free();
}

}  // namespace

BENCHMARK(LeagueMatchDay)->Arg(50)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
