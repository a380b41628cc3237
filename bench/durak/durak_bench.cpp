// A whole bot-only match, from the shuffle and deal to the result.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "durak/durak_bot.h"

namespace kb {
namespace {

void BM_DurakBotMatch(benchmark::State& state) {
    const int seats = int(state.range(0));
    std::vector<std::string> names;
    for (int i = 0; i < seats; ++i) names.push_back("bot" + std::to_string(i));
    const DurakBot bot;
    int64_t steps = 0;
    for (auto _ : state) {
        DurakGameState g = NewDurakGame(names, -1);
        // The limit of 10000 turns ends a match that would otherwise not finish. Both counters
        // advance after each turn, so steps adds up over all matches.
        for (int i = 0; i < 10000 && !g.isOver(); ++i, ++steps) bot.PlayFullTurn(g);
        benchmark::DoNotOptimize(g.Result);
    }
    // Average per match: 300 turns over 3 matches report 100.
    state.counters["steps/match"] = benchmark::Counter(double(steps) / double(state.iterations()));
}
BENCHMARK(BM_DurakBotMatch)->DenseRange(2, 6)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kb
