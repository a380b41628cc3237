#include <gtest/gtest.h>

#include <cstdlib>

#include "checkers/checkers_fast_search.h"
#include "checkers_fixture.h"

namespace kb {
namespace {

// Every man and king of either colour on every dark square it may stand on, left still while
// a lone man of the other side moves once: the fast search scores that square as the reference.
TEST(CheckersFastSearch, ScoresEveryPieceOnEverySquareAsTheReference) {
    const CheckersBot bot{1};
    int compared = 0;
    for (CheckersColor still : {CheckersWhite, CheckersBlack}) {
        const CheckersColor mover = still == CheckersWhite ? CheckersBlack : CheckersWhite;
        const CheckersPos movers[] = {still == CheckersWhite ? CheckersPos{0, 7} : CheckersPos{7, 0},
                                      still == CheckersWhite ? CheckersPos{0, 1} : CheckersPos{7, 6}};
        for (bool king : {false, true}) {
            for (int64_t r = 0; r < 8; ++r) {
                for (int64_t c = (r + 1) % 2; c < 8; c += 2) {
                    if (!king && isPromotionRow(still, r)) continue;
                    for (const CheckersPos& m : movers) {
                        // Away from the piece, so it is neither taken nor in the way.
                        if (std::abs(m.Row - r) <= 1 && std::abs(m.Col - c) <= 1) continue;
                        CheckersGameState g;
                        g.Board[r][c] = CheckersPiece{still, king};
                        g.Board[m.Row][m.Col] = CheckersPiece{mover, false};
                        g.Turn = mover;
                        const CheckersDecision plain = DecideMovePlain(bot, g);
                        const CheckersDecision fast = bot.DecideMove(g);
                        ASSERT_EQ(fast.score, plain.score) << "piece on " << r << "," << c << " king " << king;
                        ASSERT_EQ(fast.step, plain.step) << "piece on " << r << "," << c << " king " << king;
                        ++compared;
                        break;
                    }
                }
            }
        }
    }
    EXPECT_GT(compared, 100);
}

}  // namespace
}  // namespace kb
