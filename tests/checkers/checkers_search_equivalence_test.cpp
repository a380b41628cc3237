// The fast search against the reference one: same steps, same children, and the same choice,
// score and node count at every depth.
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "checkers/checkers_fast_search.h"
#include "checkers_fixture.h"
#include "base/random.h"

namespace kb {
namespace {

// chains and kings tell how many mid-chain positions and kings the set holds; the first test
// checks them, so that a change of seed or generator cannot quietly leave these cases out.
struct Positions {
    std::vector<CheckersGameState> all;
    int chains = 0;
    int kings = 0;
};

// Random legal play from the start (both sides, every jump of a chain recorded), then random
// endings with several kings a side.
const Positions& TestPositions() {
    // Built on the first call and shared by later ones. The fixed seed gives the same positions in
    // each run; adding, dropping or reordering a draw from rng changes those that follow.
    static const Positions p = [] {
        Positions out;
        Rng rng(20240607);
        // The size is checked between games, so the last game may run past 240; the endings below
        // fill what is left up to 300.
        while (out.all.size() < 240) {
            CheckersGameState g = NewCheckersGame();
            for (int ply = 0; ply < 200 && !g.Result; ++ply) {
                const auto steps = legalStepsForColor(g, g.Turn);
                if (steps.empty()) break;
                // Taken before the move, so a recorded position has a legal step and no result.
                // Mid-chain positions are all kept, the others about one time in three.
                if (rng.Intn(3) == 0 || g.ChainPos) out.all.push_back(g);
                const auto& st = steps[rng.Intn(int64_t(steps.size()))];
                EXPECT_EQ(g.Move(st.From, st.To), nullptr);
            }
        }
        while (out.all.size() < 300) {
            CheckersGameState g;
            auto place = [&](CheckersColor c, bool king) {
                for (;;) {
                    const int64_t r = rng.Intn(8), col = rng.Intn(8);
                    // Squares with an even row + column sum are light and not used in play; a1 is
                    // {7, 0}, sum 7, so dark. The next check keeps a man off its promotion row,
                    // where it would already have been crowned.
                    if ((r + col) % 2 == 0 || g.Board[r][col]) continue;
                    if (!king && isPromotionRow(c, r)) continue;
                    g.Board[r][col] = CheckersPiece{c, king};
                    return;
                }
            };
            for (CheckersColor c : {CheckersWhite, CheckersBlack}) {
                for (int64_t i = 1 + rng.Intn(3); i > 0; --i) place(c, true);
                for (int64_t i = rng.Intn(3); i > 0; --i) place(c, false);
            }
            g.Turn = rng.Intn(2) ? CheckersWhite : CheckersBlack;
            g.MovesSinceCapture = rng.Intn(61);
            out.all.push_back(g);
        }
        for (const auto& g : out.all) {
            out.chains += g.ChainPos.has_value();
            for (const auto& row : g.Board)
                for (const auto& pc : row) out.kings += pc && pc->King;
        }
        return out;
    }();
    return p;
}

TEST(CheckersFastSearch, GeneratesAndAppliesStepsAsTheRulesDo) {
    const auto& positions = TestPositions();
    EXPECT_GT(positions.chains, 10);
    EXPECT_GT(positions.kings, 100);
    for (size_t i = 0; i < positions.all.size(); ++i) {
        const CheckersGameState& g = positions.all[i];
        const CheckersFastBoard b = toFastBoard(g);
        const auto plain = legalStepsForColor(g, g.Turn);
        CheckersFastStep fast[checkersMaxSteps];
        const int n = fastLegalSteps(b, fast);
        // Checked first, so that the loop can index both lists by the same k. The order has to
        // match too, not just the set of steps: a search that tries moves in another order may
        // prune differently or choose another of equal moves.
        ASSERT_EQ(size_t(n), plain.size()) << "position " << i;
        for (int k = 0; k < n; ++k) {
            // A fast square is row * 8 + column: c3 is {5, 2}, so 42, and back again 42 / 8 = 5
            // and 42 % 8 = 2.
            ASSERT_EQ(plain[k].From, (CheckersPos{fast[k].from / 8, fast[k].from % 8})) << i << "/" << k;
            ASSERT_EQ(plain[k].To, (CheckersPos{fast[k].to / 8, fast[k].to % 8})) << i << "/" << k;
            // Both boards are copied for each step, so the next one starts from the same position.
            CheckersGameState next = cloneCheckers(g);
            ASSERT_EQ(next.Move(plain[k].From, plain[k].To), nullptr);
            CheckersFastBoard c = b;
            fastApply(c, fast[k]);
            ASSERT_EQ(c, toFastBoard(next)) << "position " << i << " step " << k;
        }
    }
}

TEST(CheckersFastSearch, ChoosesScoresAndCountsAsTheReferenceSearch) {
    const auto& positions = TestPositions();
    for (size_t i = 0; i < positions.all.size(); ++i) {
        const CheckersGameState& g = positions.all[i];
        // Every position at the shallow depths, a share of them deeper (the reference search is
        // slow under the sanitizers).
        const bool deep[7] = {true, true, true, true, i % 2 == 0, i % 6 == 1, i % 10 == 3};
        for (int64_t depth = 1; depth <= 6; ++depth) {
            // Skips rather than stops, because the shares are independent: position 13 is left out
            // at depth 4 (it is odd) but searched at 5 (13 % 6 == 1) and at 6 (13 % 10 == 3).
            if (!deep[depth]) continue;
            const CheckersBot bot{depth};
            const CheckersDecision plain = DecideMovePlain(bot, g);
            const CheckersDecision fast = bot.DecideMove(g);
            ASSERT_EQ(fast.found, plain.found) << "position " << i << " depth " << depth;
            ASSERT_EQ(fast.step, plain.step) << "position " << i << " depth " << depth;
            ASSERT_EQ(fast.score, plain.score) << "position " << i << " depth " << depth;
            // The node count catches a difference in pruning that happens to leave the step and
            // the score intact.
            ASSERT_EQ(fast.nodes, plain.nodes) << "position " << i << " depth " << depth;
        }
    }
}

// Fresh positions beyond the fixed set: random games stopped anywhere, sparse endings of men
// (where a side is often shut in) and of kings, and quiet-step counters close to the draw, so the
// shortcuts for stuck sides, draws and settled children all get their turn.
std::vector<CheckersGameState> RandomPositions(uint64_t seed, size_t count) {
    Rng rng(seed);
    std::vector<CheckersGameState> out;
    // Intn(n) gives 0 to n - 1, so a side gets 0 to maxKings kings and 1 to maxMen men; maxMen has
    // to be at least 1. No result is worked out here, so the side to move may have no step at all.
    auto sparse = [&](int64_t maxKings, int64_t maxMen) {
        CheckersGameState g;
        auto place = [&](CheckersColor c, bool king) {
            for (;;) {
                const int64_t r = rng.Intn(8), col = rng.Intn(8);
                if ((r + col) % 2 == 0 || g.Board[r][col] || (!king && isPromotionRow(c, r))) continue;
                g.Board[r][col] = CheckersPiece{c, king};
                return;
            }
        };
        for (CheckersColor c : {CheckersWhite, CheckersBlack}) {
            for (int64_t i = rng.Intn(maxKings + 1); i > 0; --i) place(c, true);
            for (int64_t i = 1 + rng.Intn(maxMen); i > 0; --i) place(c, false);
        }
        g.Turn = rng.Intn(2) ? CheckersWhite : CheckersBlack;
        return g;
    };
    while (out.size() < count) {
        CheckersGameState g;
        // Cycles through the three kinds, so 450 positions hold 150 of each: played games, men
        // alone, and up to four kings with one or two men a side.
        switch (out.size() % 3) {
            case 0: {
                g = NewCheckersGame();
                for (int64_t ply = rng.Intn(100); ply > 0 && !g.Result; --ply) {
                    const auto steps = legalStepsForColor(g, g.Turn);
                    if (steps.empty()) break;
                    const auto& st = steps[rng.Intn(int64_t(steps.size()))];
                    EXPECT_EQ(g.Move(st.From, st.To), nullptr);
                }
                break;
            }
            case 1: g = sparse(0, 4); break;
            default: g = sparse(4, 2); break;
        }
        // Replaces the counter the position arrived with: about a third get 52 to 59, the rest 0
        // to 49. Finished games keep theirs.
        if (!g.Result) g.MovesSinceCapture = rng.Intn(3) == 0 ? 52 + rng.Intn(8) : rng.Intn(50);
        out.push_back(g);
    }
    return out;
}

std::string Drawn(const CheckersGameState& g) {
    std::string s;
    for (const auto& row : g.Board) {
        // Capitals are kings; the first row printed is rank 8.
        for (const auto& pc : row) s += !pc ? '.' : pc->Color == CheckersWhite ? (pc->King ? 'W' : 'w') : (pc->King ? 'B' : 'b');
        s += '\n';
    }
    return s + (g.Turn == CheckersWhite ? "White" : "Black") + " to move, " + std::to_string(g.MovesSinceCapture) +
           " quiet steps" + (g.ChainPos ? ", in a chain" : "");
}

// Steps, their effect and (for some) perft as the rules give them; then each position is searched
// ever deeper while the reference search stays small, up to the strong level's depth. The first
// disagreement in step, score or node count fails.
TEST(CheckersFastSearch, AgreesWithTheReferenceOnRandomPositions) {
    const auto positions = RandomPositions(777, 450);
    int64_t deepest = 0;
    for (size_t i = 0; i < positions.size(); ++i) {
        const CheckersGameState& g = positions[i];
        const CheckersFastBoard b = toFastBoard(g);
        CheckersFastStep fast[checkersMaxSteps];
        const int n = fastLegalSteps(b, fast);
        const auto plainSteps = legalStepsForColor(g, g.Turn);
        ASSERT_EQ(size_t(n), plainSteps.size()) << Drawn(g);
        for (int k = 0; k < n; ++k) {
            CheckersGameState next = cloneCheckers(g);
            ASSERT_EQ(next.Move(plainSteps[k].From, plainSteps[k].To), nullptr);
            CheckersFastBoard c = b;
            fastApply(c, fast[k]);
            // Fast step k is checked against rule step k by the board it leaves, so a difference
            // in order between steps fails here as well.
            ASSERT_EQ(c, toFastBoard(next)) << Drawn(g) << "\nstep " << k;
        }
        if (i % 10 == 0) {
            ASSERT_EQ(fastPerft(b, 3), test::PlainPerft(g, 3)) << Drawn(g);
        }
        for (int64_t depth = 1; depth <= CheckersDifficultyHard; ++depth) {
            const CheckersBot bot{depth};
            const CheckersDecision plain = DecideMovePlain(bot, g);
            const CheckersDecision got = bot.DecideMove(g);
            ASSERT_EQ(got.found, plain.found) << Drawn(g) << "\ndepth " << depth;
            ASSERT_EQ(got.step, plain.step) << Drawn(g) << "\ndepth " << depth;
            ASSERT_EQ(got.score, plain.score) << Drawn(g) << "\ndepth " << depth;
            ASSERT_EQ(got.nodes, plain.nodes) << Drawn(g) << "\ndepth " << depth;
            deepest = std::max(deepest, depth);
            // Stops after comparing the first depth whose reference search took more than 400
            // nodes. With 350 nodes at depth 4, depth 5 is still compared, whatever its size.
            if (plain.nodes > 400) break;
        }
    }
    // Guards the early stop above: at least one position must stay small enough to be compared at
    // the strong level's depth.
    EXPECT_EQ(deepest, CheckersDifficultyHard);
}

}  // namespace
}  // namespace kb
