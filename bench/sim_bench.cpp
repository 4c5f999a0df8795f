// Games per second of the simulator, one shard on one thread, for every player.
// `cmake --build build --target bench_sim && build/bench/bench_sim`
#include <benchmark/benchmark.h>

#include "sim/Sim.h"

namespace {

void PlayGames(benchmark::State& state, const vn::sim::Strategy* s) {
    vn::sim::ShardSpec spec;
    spec.assetDir = VARNOCK_ASSET_DIR;
    spec.games = state.range(0);
    uint64_t seed = 1;
    int64_t games = 0;
    for (auto _ : state) {
        spec.seed = seed++;
        games += vn::sim::PlayShard(*s, spec).tally.games;
    }
    state.counters["games_per_s"] = benchmark::Counter(double(games), benchmark::Counter::kIsRate);
}

}  // namespace

int main(int argc, char** argv) {
    for (const vn::sim::Strategy& s : vn::sim::Strategies())
        benchmark::RegisterBenchmark((std::string("Games/") + s.name).c_str(), PlayGames, &s)
            ->Arg(5000)
            ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
