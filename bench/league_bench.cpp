// One match day of an all-computer league of 50 users, simulated: its 16
// pairings, each in a module of its own, 15 games each with the shortened
// bidding, their result records, places and league-table rows. And one match
// day of a Doppelkopf league and of a Schafkopf league of 28 users: 7 tables
// of four, 15 games each.
#include <benchmark/benchmark.h>

#include "doppelkopf/DokoSimDriver.h"
#include "platform/MACDEFPC.h"
#include "schafkopf/SchafSimDriver.h"
#include "server/LigaSchedule.h"
#include "server/SkatServer.h"
#include "skat/base/FourPlayerPref.h"
#include "skat/base/SkatDisplayPref.h"
#include "skat/module/SimuDriver.h"

namespace {

void CountGame(void* ctx, const SimuGameRecord&) { ++*static_cast<int64_t*>(ctx); }
void CountGame4(void* ctx, const DokoGameRecord&) { ++*static_cast<int64_t*>(ctx); }
void CountGameSchaf(void* ctx, const SchafGameRecord&) { ++*static_cast<int64_t*>(ctx); }

// kind: 0 Skat, 1 Doppelkopf, 2 Schafkopf.
void MatchDay(benchmark::State& state, int32_t kind) {
  const int16_t users = static_cast<int16_t>(state.range(0));
  SkatDisplayPref* pref = new SkatDisplayPref();
  pref->InitSkatPref();
  pref->keepStatistics = 0;
  pref->netClientFlag = 0;
  pref->playMode = kPlayModeLiga;
  pref->ligaPlayers = users;
  pref->ligaGamesPerPairing = 15;
  SetRandomSeed(4711);
  if (kind != 0 && !InitMgmtSpiele(kind == 1 ? kSpielDoppelkopf : kSpielSchafkopf)) {
    state.SkipWithError("no memory");
    return;
  }
  InitGameServer(nullptr, pref, kind != 0 ? gDopPrefHan : nullptr, kind == 2 ? gSchPrefHan : nullptr);
  Game4ServerCl* s = gServer;
  if (kind != 0) s->SetServerSpielart(kind);
  s->NewStruct();
  s->SetPlayBegin(true);
  int64_t games = 0;
  s->simuGameHook = &CountGame;
  s->simuGameHookCtx = &games;
  s->simu4GameHook = &CountGame4;
  s->simu4GameHookCtx = &games;
  s->simuSchafGameHook = &CountGameSchaf;
  s->simuSchafGameHookCtx = &games;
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

void LeagueMatchDay(benchmark::State& state) { MatchDay(state, 0); }
void DokoLeagueMatchDay(benchmark::State& state) { MatchDay(state, 1); }
void SchafLeagueMatchDay(benchmark::State& state) { MatchDay(state, 2); }

}  // namespace

BENCHMARK(LeagueMatchDay)->Arg(50)->Unit(benchmark::kMillisecond);
BENCHMARK(DokoLeagueMatchDay)->Arg(28)->Unit(benchmark::kMillisecond);
BENCHMARK(SchafLeagueMatchDay)->Arg(28)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
