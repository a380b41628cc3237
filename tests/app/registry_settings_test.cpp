// What the setup values become in each real game: every settings constructor of the
// registry, called with values other than the defaults, builds its game with those values.
#include <gtest/gtest.h>

#include "app/registry.h"
#include "blackjack/blackjack_tui.h"
#include "checkers/checkers_tui.h"
#include "chess/chess_tui.h"
#include "durak/durak_tui.h"
#include "go/go_tui.h"
#include "minesweeper/minesweeper_tui.h"
#include "oneohone/oneohone_tui.h"
#include "vesk/tui.h"

namespace kb {
namespace {

// Gives the concrete screen behind a ScreenPtr. A different type or an empty pointer makes the
// cast yield null, and the exception fails the test instead of reading through it. The reference
// is valid only while the ScreenPtr lives.
template <typename T>
const T& as(const ScreenPtr& s) {
    const T* t = dynamic_cast<const T*>(s.get());
    if (!t) throw std::runtime_error("another kind of screen");
    return *t;
}

TEST(RegistrySettings, EveryConstructorTakesItsValues) {
    // Counts the settings blocks that ran. A game whose flag was lost would skip its block without
    // any failure, and the total at the end is what reveals it.
    int seen = 0;
    for (const GameEntry& e : gameRegistry()) {
        SCOPED_TRACE(e.Name());
        if (e.UsesStakes) {
            ++seen;
            // The screen is kept in a local because g refers into it.
            const auto s = e.NewWithStakes(500, 20, 3);
            const GameState& g = as<VeskModel>(s).game();
            EXPECT_EQ(g.StartingCapital, 500);
            EXPECT_EQ(g.AnteAmount, 20);
            EXPECT_EQ(g.VeskMultiplier, 3);
        }
        if (e.UsesPlayerCount) {
            ++seen;
            // Both ends of the range. The game is counted once above, not once per player count.
            for (int n : {2, 6}) {
                const auto s = e.NewWithPlayerCount(n);
                // Two games share this flag. A screen that is not Durak must be OneOhOne, or as()
                // throws.
                if (const auto* d = dynamic_cast<const DurakModel*>(s.get())) {
                    EXPECT_EQ(d->game().Players.size(), size_t(n));
                } else {
                    EXPECT_EQ(as<OneOhOneModel>(s).game().Players.size(), size_t(n));
                }
            }
        }
        if (e.UsesBlackjackSettings) {
            ++seen;
            const auto s = e.NewBlackjackWithSettings(3, 200, 25);
            const BlackjackGameState& g = as<BlackjackModel>(s).game();
            EXPECT_EQ(g.Players.size(), 3u);
            EXPECT_EQ(g.StartingCapital, 200);
            EXPECT_EQ(g.Bet, 25);
        }
        if (e.UsesCheckersSettings) {
            ++seen;
            // The temporary ScreenPtr lives to the end of the full expression, so reading Depth
            // from it is valid. Two different depths are tried so that a constructor ignoring its
            // argument cannot pass.
            EXPECT_EQ(as<CheckersModel>(e.NewCheckersWithDifficulty(8)).bot().Depth, 8);
            EXPECT_EQ(as<CheckersModel>(e.NewCheckersWithDifficulty(3)).bot().Depth, 3);
        }
        if (e.UsesChessSettings) {
            ++seen;
            EXPECT_EQ(as<ChessModel>(e.NewChessWithDifficulty(4)).bot().Depth, 4);
            EXPECT_EQ(as<ChessModel>(e.NewChessWithDifficulty(2)).bot().Depth, 2);
        }
        if (e.UsesGoSettings) {
            ++seen;
            EXPECT_EQ(as<GoModel>(e.NewGoWithSettings(13, 2)).game().Size, 13);
            EXPECT_EQ(as<GoModel>(e.NewGoWithSettings(19, 0)).game().Size, 19);
        }
        if (e.UsesMinesweeperSettings) {
            ++seen;
            // The three numbers differ, so exchanged arguments would show.
            const auto s = e.NewMinesweeperWithPreset(30, 16, 99);
            const MinesweeperGameState& g = as<MinesweeperModel>(s).game();
            EXPECT_EQ(g.Width, 30);
            EXPECT_EQ(g.Height, 16);
            EXPECT_EQ(g.MineCount, 99);
        }
    }
    // The player count flag accounts for two of the eight, the other six flags for one each.
    EXPECT_EQ(seen, 8) << "Vesk; Durak and 101; Blackjack; draughts; chess; Go; Minesweeper";
}

}  // namespace
}  // namespace kb
