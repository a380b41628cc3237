/*
 * Times single bot turns, the copying of a game state and a whole simulation run. The first two
 * share a pool of prepared positions and walk through it in a circle, so the figures average over
 * different hands and tables.
 */
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "vesk/bot.h"
#include "vesk/simulation.h"

namespace kb {
namespace {

// Mid-round positions: fresh deals played on for a few turns, so hands and tables vary.
std::vector<GameState> positions() {
    std::vector<GameState> out;
    Rng rng(17);
    SimpleBot warmup;
    for (int i = 0; i < 256; ++i) {
        auto [g, err] = NewGameWithStakes({"A", "B", "C", "D"}, -1, 100, 5, 2);
        // Game i plays i % 12 turns: none for 0 or 12, eleven for 11. Games that end on the way
        // are left out, so the pool may hold fewer than 256.
        for (int t = 0; t < i % 12 && !g.over(); ++t) warmup.PlayTurn(g, rng);
        if (!g.over()) out.push_back(g);
    }
    return out;
}

template <typename Bot>
void BM_BotTurn(benchmark::State& state) {
    const std::vector<GameState> start = positions();
    Bot bot;
    Rng rng(5);
    size_t i = 0;
    for (auto _ : state) {
        // The turn is played on a copy, so the pool stays unchanged and later passes meet the same
        // positions.
        GameState g = start[i++ % start.size()];  // the copy is part of the measured time
        benchmark::DoNotOptimize(bot.PlayTurn(g, rng));
    }
}
BENCHMARK(BM_BotTurn<SimpleBot>);
BENCHMARK(BM_BotTurn<MediumBot>);
BENCHMARK(BM_BotTurn<VeskBot>);

// Gives the share of BM_BotTurn that is spent on the copy alone.
void BM_GameCopy(benchmark::State& state) {
    const std::vector<GameState> start = positions();
    size_t i = 0;
    for (auto _ : state) {
        GameState g = start[i++ % start.size()];
        benchmark::DoNotOptimize(g);
    }
}
BENCHMARK(BM_GameCopy);

void BM_Simulation(benchmark::State& state) {
    for (auto _ : state) {
        // The report goes to memory, so no terminal or file output is timed.
        std::ostringstream out;
        runSimulation(out);
        benchmark::DoNotOptimize(out.str());
    }
}
BENCHMARK(BM_Simulation);

}  // namespace
}  // namespace kb
