// Think time of the bot at the strong level, and the speed of the move generator.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <iterator>
#include <optional>
#include <vector>

#include "chess/chess_bot.h"
#include "chess/chess_fast.h"
#include "chess_positions.h"

namespace kb {
namespace {

// Text that does not parse yields the starting position instead of an error, so a mistyped entry
// would still run, but on another position.
ChessGameState Position(const char* fen) { return ChessFromFEN(fen).value_or(NewChessGame()); }

// Shared body of the search benchmarks; plain picks the reference search, otherwise the fast one
// runs with the same bot settings. The two can be compared only at equal depth and position.
void searchBench(benchmark::State& state, const ChessGameState& s, int64_t depth, bool plain) {
    int64_t nodes = 0;
    for (auto _ : state) {
        const auto res = plain ? plainChessSearch(ChessBot{depth}, s) : fastChessSearch(ChessBot{depth}, s);
        benchmark::DoNotOptimize(res.Step);
        nodes += res.Nodes;
    }
    // Nodes are averaged per search here, while the next counter is a rate over the whole run.
    // Three searches of 1000 nodes each report 1000 here.
    state.counters["nodes"] = benchmark::Counter(double(nodes) / double(state.iterations()));
    state.counters["nodes/s"] = benchmark::Counter(double(nodes), benchmark::Counter::kIsRate);
}

void BM_Depth4Start(benchmark::State& state) { searchBench(state, NewChessGame(), 4, false); }
BENCHMARK(BM_Depth4Start)->Unit(benchmark::kMillisecond);

void BM_Depth4Middlegame(benchmark::State& state) {
    // The benchmark argument is the index into the table.
    searchBench(state, Position(chessbench::middlegames[state.range(0)]), 4, false);
}
// DenseRange includes both ends, hence the minus one: the 24 entries give arguments 0 to 23. A
// position added to the table gets its own run without a change here.
BENCHMARK(BM_Depth4Middlegame)
    ->DenseRange(0, int(std::size(chessbench::middlegames)) - 1)
    ->Unit(benchmark::kMillisecond);

// One pass over every middlegame per iteration: the median and the worst think time.
void BM_Depth4ThinkTime(benchmark::State& state) {
    // Parsing is done before the loop and stays out of the timing.
    std::vector<ChessGameState> positions;
    for (const char* fen : chessbench::middlegames) positions.push_back(Position(fen));
    // Every decision is kept as its own sample, so three iterations over 24 positions give 72
    // values and the median is the one at index 36 after sorting.
    std::vector<double> ms;
    int64_t nodes = 0;
    for (auto _ : state) {
        for (const auto& s : positions) {
            const auto t0 = std::chrono::steady_clock::now();
            const auto res = fastChessSearch(ChessBot{4}, s);
            // The clock is read before the bookkeeping, so growth of the sample vector does not
            // count as think time.
            const auto t1 = std::chrono::steady_clock::now();
            benchmark::DoNotOptimize(res.Step);
            nodes += res.Nodes;
            ms.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
        }
    }
    std::sort(ms.begin(), ms.end());
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["worst_ms"] = ms.back();
    state.counters["positions"] = double(positions.size());
    state.counters["nodes/s"] = benchmark::Counter(double(nodes), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Depth4ThinkTime)->Unit(benchmark::kMillisecond)->Iterations(3);

// The reference search, for comparison (one position, few runs: it is slow by design); its
// nodes/s stand beside those of BM_Depth4Middlegame/1, the fast search on the same position.
void BM_PlainDepth3Middlegame(benchmark::State& state) {
    searchBench(state, Position(chessbench::middlegames[1]), 3, true);
}
BENCHMARK(BM_PlainDepth3Middlegame)->Unit(benchmark::kMillisecond);
void BM_PlainDepth4Middlegame(benchmark::State& state) {
    searchBench(state, Position(chessbench::middlegames[1]), 4, true);
}
BENCHMARK(BM_PlainDepth4Middlegame)->Unit(benchmark::kMillisecond)->Iterations(1);

// Counts with chessPerft, so no bot or evaluation takes part; the rate shows move generation
// alone.
void perftBench(benchmark::State& state, const ChessGameState& s, int depth) {
    uint64_t nodes = 0;
    for (auto _ : state) nodes += chessPerft(s, depth);
    state.counters["nodes/s"] = benchmark::Counter(double(nodes), benchmark::Counter::kIsRate);
}
void BM_PerftStart5(benchmark::State& state) { perftBench(state, NewChessGame(), 5); }
BENCHMARK(BM_PerftStart5)->Unit(benchmark::kMillisecond);
// Entry 0 must remain the Kiwipete position, or the name of this benchmark no longer fits what it
// runs.
void BM_PerftKiwipete4(benchmark::State& state) { perftBench(state, Position(chessbench::middlegames[0]), 4); }
BENCHMARK(BM_PerftKiwipete4)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kb
