// The fast search against the reference one: same steps, same children, and the same choice,
// score and node count at every depth.
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "checkers/checkers_fast_search.h"
#include "checkers_fixture.h"
#include "tui/random.h"

namespace kb {
namespace {

struct Positions {
    std::vector<CheckersGameState> all;
    int chains = 0;
    int kings = 0;
};

// Random legal play from the start (both sides, every jump of a chain recorded), then random
// endings with several kings a side.
const Positions& TestPositions() {
    static const Positions p = [] {
        Positions out;
        Rng rng(20240607);
        while (out.all.size() < 240) {
            CheckersGameState g = NewCheckersGame();
            for (int ply = 0; ply < 200 && !g.Result; ++ply) {
                const auto steps = legalStepsForColor(g, g.Turn);
                if (steps.empty()) break;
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
        ASSERT_EQ(size_t(n), plain.size()) << "position " << i;
        for (int k = 0; k < n; ++k) {
            ASSERT_EQ(plain[k].From, (CheckersPos{fast[k].from / 8, fast[k].from % 8})) << i << "/" << k;
            ASSERT_EQ(plain[k].To, (CheckersPos{fast[k].to / 8, fast[k].to % 8})) << i << "/" << k;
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
            if (!deep[depth]) continue;
            const CheckersBot bot{depth};
            const CheckersDecision plain = DecideMovePlain(bot, g);
            const CheckersDecision fast = bot.DecideMove(g);
            ASSERT_EQ(fast.found, plain.found) << "position " << i << " depth " << depth;
            ASSERT_EQ(fast.step, plain.step) << "position " << i << " depth " << depth;
            ASSERT_EQ(fast.score, plain.score) << "position " << i << " depth " << depth;
            ASSERT_EQ(fast.nodes, plain.nodes) << "position " << i << " depth " << depth;
        }
    }
}

}  // namespace
}  // namespace kb
