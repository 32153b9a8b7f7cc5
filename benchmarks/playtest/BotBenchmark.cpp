// How much faster than real time the bot plays: the counter "realTimes" is the seconds of play
// under virtual time per second of measuring, on one core.

#include <benchmark/benchmark.h>

#include "playtest/Bot.h"

namespace {

void randomPlays(benchmark::State& state) {
    std::uint64_t seed = 1;
    double played = 0;
    for (auto _ : state) {
        const playtest::Play play = playtest::playRandom(seed++, 12);
        benchmark::DoNotOptimize(play.moves);
        played += static_cast<double>(play.virtualMs) / 1000;
    }
    state.counters["realTimes"] = benchmark::Counter(played, benchmark::Counter::kIsRate);
}
BENCHMARK(randomPlays)->Unit(benchmark::kMillisecond)->MinTime(5);

} // namespace

BENCHMARK_MAIN();
