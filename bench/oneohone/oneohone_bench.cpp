// A whole bot-only match, from the first shuffle and deal to the last round.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "oneohone/oneohone_bot.h"

namespace kb {
namespace {

void BM_OneOhOneBotMatch(benchmark::State& state) {
    const int seats = int(state.range(0));
    std::vector<std::string> names;
    for (int i = 0; i < seats; ++i) names.push_back("bot" + std::to_string(i));
    const OneOhOneBot bot;
    int64_t rounds = 0;
    for (auto _ : state) {
        OneOhOneGameState g = NewOneOhOneGame(names, -1);
        // Both loops are bounded, 200 rounds a match and 6000 turns a round, so a match that does
        // not finish cannot hang the benchmark.
        for (int r = 0; r < 200 && !g.matchOver(); ++r, ++rounds) {
            for (int i = 0; i < 6000 && g.Phase == OneOhOnePhasePlay; ++i) bot.PlayFullTurn(g);
            // Called once the play phase has ended or the turn limit is reached; matchOver is
            // tested again only after it. The rounds counter advances after this call, so the last
            // round is counted too.
            g.NextRound();
        }
        benchmark::DoNotOptimize(g.Result);
    }
    state.counters["rounds/match"] = benchmark::Counter(double(rounds) / double(state.iterations()));
}
BENCHMARK(BM_OneOhOneBotMatch)->DenseRange(2, 6)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kb
