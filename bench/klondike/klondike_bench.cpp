// One move through the screen plus the redraw that follows it.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <random>
#include <vector>

#include "klondike/klondike_tui.h"

namespace kb {
namespace {

KlondikeGameState SeededDeal(uint64_t seed) {
    Deck d = NewDeck();
    std::mt19937_64 eng(seed);
    std::shuffle(d.cards.begin(), d.cards.end(), eng);
    return NewKlondikeGameFromDeck(d);
}

// Drawing never runs out (the waste is redealt), and the history stays full at 200 steps.
void BM_DrawAndRedraw(benchmark::State& state) {
    KlondikeModel m{SeededDeal(1)};
    for (int i = 0; i < 300; ++i) m.Update(Msg::Key("d"));
    for (auto _ : state) {
        m.Update(Msg::Key("d"));
        benchmark::DoNotOptimize(m.View());
    }
}
BENCHMARK(BM_DrawAndRedraw);

// A three-card run onto an empty column (two keys) and its redraw, then the undo and its redraw.
void BM_RunMoveUndoAndRedraw(benchmark::State& state) {
    KlondikeGameState g = SeededDeal(2);
    g.Tableau[0] = {{{Suit::Hearts, 5}, false}, {{Suit::Spades, King}, true},
                    {{Suit::Hearts, Queen}, true}, {{Suit::Clubs, Jack}, true}};
    g.Tableau[3].clear();
    KlondikeModel m{g};
    for (int i = 0; i < 200; ++i) m.Update(Msg::Key("d"));  // a full history, as in a long game
    for (auto _ : state) {
        m.Update(Msg::Key("1"));
        m.Update(Msg::Key("4"));
        benchmark::DoNotOptimize(m.View());
        m.Update(Msg::Key("u"));
        benchmark::DoNotOptimize(m.View());
    }
    state.SetItemsProcessed(state.iterations() * 2);  // two changes (move, undo) per iteration
}
BENCHMARK(BM_RunMoveUndoAndRedraw);

void BM_RedrawOnly(benchmark::State& state) {
    KlondikeModel m{SeededDeal(3)};
    for (auto _ : state) benchmark::DoNotOptimize(m.View());
}
BENCHMARK(BM_RedrawOnly);

}  // namespace
}  // namespace kb
