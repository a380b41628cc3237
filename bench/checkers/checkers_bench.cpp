// Think time of the bot at the strong depth, and the speed of the step generator.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <optional>
#include <random>
#include <vector>

#include "checkers/checkers_fast_search.h"

namespace kb {
namespace {

// Raw generator output (not a distribution) so the positions are the same everywhere.
int64_t Pick(std::mt19937_64& rng, int64_t n) { return int64_t(rng() % uint64_t(n)); }

// Plays random legal steps from the opening, so one seed and ply count give one position. The loop
// ends early when the game gets a result, which is why PositionSet tests Result before it keeps
// the position.
CheckersGameState Midgame(uint64_t seed, int plies) {
    std::mt19937_64 rng(seed);
    CheckersGameState g = NewCheckersGame();
    for (int i = 0; i < plies && !g.Result; ++i) {
        const auto steps = legalStepsForColor(g, g.Turn);
        // Pick takes a remainder by the list size, so the list must not be empty. The loop relies
        // on a game without a result having at least one step for the side to move.
        const auto& st = steps[Pick(rng, int64_t(steps.size()))];
        g.Move(st.From, st.To);
    }
    return g;
}

// Three kings a side (or as many as asked) and up to two men each: the slowest kind of position
// for a full-width search.
CheckersGameState KingEnding(uint64_t seed, int kings = 3) {
    // Builds positions by trial: pieces are dropped at random and the whole board is thrown away
    // if the side to move is stuck. The generator lives outside the loop, so a retry continues its
    // sequence instead of repeating the same board, and the outcome still depends only on the seed
    // and the king count.
    std::mt19937_64 rng(seed);
    for (;;) {
        CheckersGameState g;
        auto place = [&](CheckersColor c, bool king) {
            for (;;) {
                // Two separate initialisers fix the order of the draws, row before column.
                const int64_t r = Pick(rng, 8), col = Pick(rng, 8);
                // Draws again for a square whose row and column add up to an even number, for an
                // occupied square, and for a man on its own promotion row. Row 2, column 3 (sum 5)
                // can be used; row 2, column 4 (sum 6) cannot.
                if ((r + col) % 2 == 0 || g.Board[r][col] || (!king && isPromotionRow(c, r))) continue;
                g.Board[r][col] = CheckersPiece{c, king};
                return;
            }
        };
        for (CheckersColor c : {CheckersWhite, CheckersBlack}) {
            for (int i = 0; i < kings; ++i) place(c, true);
            // The draw gives 0, 1 or 2 men, taken anew for each colour.
            for (int64_t i = Pick(rng, 3); i > 0; --i) place(c, false);
        }
        g.Turn = Pick(rng, 2) ? CheckersWhite : CheckersBlack;
        if (g.hasAnyLegalMove(g.Turn)) return g;
    }
}

// Holds 22 positions, 12 midgames and 10 king endings, built on the first call and kept for the
// rest of the run.
const std::vector<CheckersGameState>& PositionSet() {
    static const std::vector<CheckersGameState> set = [] {
        std::vector<CheckersGameState> out;
        for (uint64_t s = 1; out.size() < 12; ++s) {
            // The ply count cycles with the seed: seeds 1 to 5 play 20, 26, 32, 38 and 14 plies.
            // Finished games are dropped, so the seed may run past 12 before the twelve midgames
            // are found.
            CheckersGameState g = Midgame(s, 14 + int(s % 5) * 6);
            if (!g.Result) out.push_back(g);
        }
        for (uint64_t s = 1; s <= 10; ++s) out.push_back(KingEnding(1000 + s));
        return out;
    }();
    return set;
}

void BM_Depth8Start(benchmark::State& state) {
    const CheckersGameState g = NewCheckersGame();
    int64_t nodes = 0;
    for (auto _ : state) nodes += CheckersBot{8}.DecideMove(g).nodes;
    // The node total covers all iterations; kIsRate divides it by the measured time.
    state.counters["nodes/s"] = benchmark::Counter(double(nodes), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Depth8Start)->Unit(benchmark::kMillisecond);

void BM_Depth8Midgame(benchmark::State& state) {
    const CheckersGameState g = Midgame(7, 24);
    int64_t nodes = 0;
    for (auto _ : state) nodes += CheckersBot{8}.DecideMove(g).nodes;
    state.counters["nodes/s"] = benchmark::Counter(double(nodes), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Depth8Midgame)->Unit(benchmark::kMillisecond);

// The whole set once per iteration; the median and worst single think time are reported.
void ThinkTimes(benchmark::State& state, const std::vector<CheckersGameState>& set) {
    // One slot per position keeps its slowest decision over all iterations. The median below is
    // therefore taken over these per-position maxima, not over every single decision. The set must
    // not be empty, because the last element is read after sorting.
    std::vector<double> worst(set.size(), 0.0);
    int64_t nodes = 0;
    for (auto _ : state) {
        for (size_t i = 0; i < set.size(); ++i) {
            const auto t0 = std::chrono::steady_clock::now();
            const CheckersDecision d = CheckersBot{8}.DecideMove(set[i]);
            const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
            benchmark::DoNotOptimize(d);
            nodes += d.nodes;
            worst[i] = std::max(worst[i], ms);
        }
    }
    std::vector<double> sorted = worst;
    std::sort(sorted.begin(), sorted.end());
    state.counters["positions"] = double(set.size());
    // With an even count this is the upper of the two middle values: index 11 of 22 for
    // PositionSet, index 5 of 10 for the four-king set.
    state.counters["median_ms"] = sorted[sorted.size() / 2];
    state.counters["worst_ms"] = sorted.back();
    state.counters["nodes/s"] = benchmark::Counter(double(nodes), benchmark::Counter::kIsRate);
}

void BM_Depth8PositionSet(benchmark::State& state) { ThinkTimes(state, PositionSet()); }
BENCHMARK(BM_Depth8PositionSet)->Unit(benchmark::kMillisecond);

// Four kings against four, with up to two men a side.
void BM_Depth8FourKings(benchmark::State& state) {
    static const std::vector<CheckersGameState> set = [] {
        std::vector<CheckersGameState> out;
        for (uint64_t s = 1; s <= 10; ++s) out.push_back(KingEnding(2000 + s, 4));
        return out;
    }();
    ThinkTimes(state, set);
}
BENCHMARK(BM_Depth8FourKings)->Unit(benchmark::kMillisecond);

// The reference search on the slowest king ending of the set, for comparison.
void BM_Depth8KingEndingPlain(benchmark::State& state) {
    // Seed 1006 is the sixth king ending of PositionSet. BM_Depth8KingEndingFast uses the same
    // seed, so change both together or their times no longer compare.
    const CheckersGameState g = KingEnding(1006);
    int64_t nodes = 0;
    for (auto _ : state) nodes += DecideMovePlain(CheckersBot{8}, g).nodes;
    state.counters["nodes/s"] = benchmark::Counter(double(nodes), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Depth8KingEndingPlain)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_Depth8KingEndingFast(benchmark::State& state) {
    const CheckersGameState g = KingEnding(1006);
    int64_t nodes = 0;
    for (auto _ : state) nodes += CheckersBot{8}.DecideMove(g).nodes;
    state.counters["nodes/s"] = benchmark::Counter(double(nodes), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Depth8KingEndingFast)->Unit(benchmark::kMillisecond);

void BM_Perft(benchmark::State& state) {
    // The conversion to the fast board happens before the loop, so only the step generation and
    // counting are timed.
    const CheckersFastBoard b = toFastBoard(NewCheckersGame());
    const int depth = int(state.range(0));
    int64_t leaves = 0;
    for (auto _ : state) leaves += fastPerft(b, depth);
    state.counters["leaves/s"] = benchmark::Counter(double(leaves), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Perft)->Arg(8)->Arg(10)->Unit(benchmark::kMillisecond);

void BM_PerftKings(benchmark::State& state) {
    const CheckersFastBoard b = toFastBoard(KingEnding(1002));
    int64_t leaves = 0;
    for (auto _ : state) leaves += fastPerft(b, 5);
    state.counters["leaves/s"] = benchmark::Counter(double(leaves), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PerftKings)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kb
