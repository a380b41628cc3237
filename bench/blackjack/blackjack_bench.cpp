// One full bot-only round: the deal with its secure shuffle, every seat's actions, the dealer and
// the settlement.
#include <algorithm>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "blackjack/blackjack_bot.h"
#include "blackjack/blackjack_game.h"

namespace kb {
namespace {

void BM_BlackjackBotRound(benchmark::State& state) {
    std::vector<std::string> names;
    for (int i = 0; i < state.range(0); ++i) names.push_back("bot" + std::to_string(i));
    const BlackjackBot bot;
    for (auto _ : state) {
        BlackjackGameState g = NewBlackjackGame(names, -1, 1000, 10);
        while (!g.roundOver()) bot.PlayFullTurn(g);
        benchmark::DoNotOptimize(g.Result);
    }
}
BENCHMARK(BM_BlackjackBotRound)->Arg(1)->Arg(3)->Arg(6);

// The next round from a settled one, as the screen's "n" and the simulation do.
void BM_BlackjackNextRound(benchmark::State& state) {
    const std::vector<std::string> names{"bot0", "bot1", "bot2"};
    const BlackjackBot bot;
    BlackjackGameState g = NewBlackjackGame(names, -1, 1000, 10);
    while (!g.roundOver()) bot.PlayFullTurn(g);
    for (auto _ : state) {
        BlackjackGameState next = g.NextRound();
        while (!next.roundOver()) bot.PlayFullTurn(next);
        benchmark::DoNotOptimize(next.Result);
    }
}
BENCHMARK(BM_BlackjackNextRound);

}  // namespace
}  // namespace kb
