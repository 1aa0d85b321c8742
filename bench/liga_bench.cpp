// League schedules: the generated distribution (the build tool's tables and
// the program's fallback) and the check of a library table, per league size.
#include <benchmark/benchmark.h>

#include "platform/MACDEFPC.h"
#include "server/LigaSchedule.h"

namespace {

void BM_BuildLigaVerteilung(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const int p = static_cast<int>(state.range(1));
  for (auto _ : state) benchmark::DoNotOptimize(BuildLigaVerteilung(n, p));
}
BENCHMARK(BM_BuildLigaVerteilung)->Args({15, 3})->Args({50, 3})->Args({31, 4})->Unit(benchmark::kMillisecond);

void BM_ReadPaarVerteilung(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const std::vector<unsigned char> bytes = PaarResourceBytes(BuildLigaVerteilung(n, 3), n, 3);
  char* schedule = NewPaarungResult(CountLigaPaare(n));
  for (auto _ : state)
    benchmark::DoNotOptimize(ReadPaarVerteilung(bytes.data(), static_cast<uint32_t>(bytes.size()), n, 3,
                                                CountLigaRunden(n, nullptr), schedule));
  DisposeHandle(schedule);
}
BENCHMARK(BM_ReadPaarVerteilung)->Arg(50)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
