// One bot decision on 19x19 midgame positions (target for Strong: under 5 ms).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "go/go_bot.h"

namespace kb {
namespace {

// Positions after 60 to 200 turns of Strong against Easy from a fixed seed: a mix of
// large chains, captures and open areas.
const std::vector<GoGameState>& MidgamePositions() {
    static const std::vector<GoGameState> positions = [] {
        std::vector<GoGameState> out;
        Rng rnd(424242);
        for (int game = 0; game < 4; ++game) {
            GoGameState g = NewGoGame(19);
            const GoBot bots[] = {GoBot{GoDifficultyHard}, GoBot{GoDifficultyEasy}};
            for (int turn = 1; turn <= 200 && !g.over(); ++turn) {
                PlayFullTurn(bots[turn % 2], g, rnd);
                if (turn % 35 == 25 && !g.over()) out.push_back(g);
            }
        }
        return out;
    }();
    return positions;
}

void BM_GoBotMove19(benchmark::State& state) {
    const GoBot bot{static_cast<GoDifficulty>(state.range(0))};
    const std::vector<GoGameState>& positions = MidgamePositions();
    Rng rnd(1);
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(DecideMove(bot, positions[i], rnd));
        i = (i + 1) % positions.size();
    }
    state.counters["positions"] = double(positions.size());
}
BENCHMARK(BM_GoBotMove19)->Arg(2)->Arg(1)->Arg(0)->ArgName("level")->Unit(benchmark::kMicrosecond);

// The plain evaluation of every legal point, for comparison with the bot's single pass.
void BM_GoPlainEvaluation19(benchmark::State& state) {
    const std::vector<GoGameState>& positions = MidgamePositions();
    size_t i = 0;
    for (auto _ : state) {
        double best = 0;
        for (GoPos p : goLegalMoves(positions[i])) best = std::max(best, goEvaluateMove(positions[i], p, GoDifficultyHard));
        benchmark::DoNotOptimize(best);
        i = (i + 1) % positions.size();
    }
}
BENCHMARK(BM_GoPlainEvaluation19)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kb
