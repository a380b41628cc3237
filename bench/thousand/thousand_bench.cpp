// One whole bot-only hand: deal, auction, discard and eight tricks.
#include <cstdint>
#include <string>
#include <utility>

#include <benchmark/benchmark.h>

#include "thousand/thousand_bot.h"

namespace kb {
namespace {

void playHands(benchmark::State& state, ThousandShuffler shuffle) {
    ThousandGameState g = NewThousandGame({"A", "B", "C"}, -1, std::move(shuffle));
    const ThousandBot bot;
    for (auto _ : state) {
        while (g.Phase != ThousandPhaseHandOver)
            if (bot.PlayFullTurn(g)) state.SkipWithError("bot move refused");
        benchmark::DoNotOptimize(g.Result);
        g.NextHand();
    }
}

// Deals from a seeded generator, so every run plays the same hands.
void BM_ThousandBotHand(benchmark::State& state) {
    Rng rng(1);
    playHands(state, [&rng](Deck& d) {
        for (int64_t i = d.Len() - 1; i > 0; --i) std::swap(d.cards[size_t(i)], d.cards[size_t(rng.Intn(i + 1))]);
    });
}
BENCHMARK(BM_ThousandBotHand);

// The same with the secure shuffle of production.
void BM_ThousandBotHandSecureShuffle(benchmark::State& state) { playHands(state, {}); }
BENCHMARK(BM_ThousandBotHandSecureShuffle);

}  // namespace
}  // namespace kb
