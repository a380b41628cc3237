// The largest flood the expert field allows, the first reveal with its mine placement, and a redraw.
#include <cstdint>
#include <optional>
#include <vector>

#include <benchmark/benchmark.h>

#include "minesweeper/minesweeper_tui.h"

namespace kb {
namespace {

// 30x16 with its 99 mines packed into the bottom rows: one reveal in the top corner opens
// all 381 safe cells.
MinesweeperGameState PackedExpert() {
    MinesweeperGameState g = NewMinesweeperGame(30, 16, 99, Rng(1));
    for (int i = 0; i < 99; ++i) g.Board[g.Board.size() - 1 - size_t(i)].IsMine = true;
    g.countAdjacentMines();
    g.minesPlaced = true;
    return g;
}

void BM_ExpertLargestFlood(benchmark::State& state) {
    MinesweeperGameState g = PackedExpert();
    for (auto _ : state) {
        // Close the field again (480 cells); this is part of the measured time.
        for (minesweeperCell& c : g.Board) c.Revealed = false;
        g.RevealedCount = 0;
        g.Result.reset();
        benchmark::DoNotOptimize(g.Reveal({0, 0}));
        if (g.RevealedCount != 381) state.SkipWithError("flood did not open the whole field");
    }
}
BENCHMARK(BM_ExpertLargestFlood);

void BM_ExpertFirstRevealWithPlacement(benchmark::State& state) {
    uint64_t seed = 0;
    for (auto _ : state) {
        MinesweeperGameState g = NewMinesweeperGame(30, 16, 99, Rng(++seed));
        benchmark::DoNotOptimize(g.Reveal({8, 15}));
    }
}
BENCHMARK(BM_ExpertFirstRevealWithPlacement);

void BM_ExpertRedraw(benchmark::State& state) {
    MinesweeperModel m{30, 16, 99, 3};
    m.Update(Msg::Key("enter"));
    for (auto _ : state) benchmark::DoNotOptimize(m.View());
}
BENCHMARK(BM_ExpertRedraw);

}  // namespace
}  // namespace kb
