#include "minesweeper/minesweeper_game.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "minesweeper_fixture.h"

namespace kb {
namespace {

using test::Field;
using test::Picture;
using Pic = std::vector<std::string>;

struct Preset {
    int w, h, mines;
};
const Preset kPresets[] = {{9, 9, 10}, {16, 16, 40}, {30, 16, 99}};

// Mines counted by hand, independently of the engine's own neighbour walk.
int CountAround(const MinesweeperGameState& g, int r, int c) {
    int n = 0;
    for (int rr = r - 1; rr <= r + 1; ++rr)
        for (int cc = c - 1; cc <= c + 1; ++cc)
            if ((rr != r || cc != c) && rr >= 0 && rr < g.Height && cc >= 0 && cc < g.Width)
                n += g.At({rr, cc}).IsMine;
    return n;
}

TEST(MinesweeperNew, EmptyFieldAndMineCountCap) {
    MinesweeperGameState g = NewMinesweeperGame(9, 9, 10);
    EXPECT_EQ(g.Width, 9);
    EXPECT_EQ(g.Height, 9);
    EXPECT_EQ(g.MineCount, 10);
    EXPECT_FALSE(g.minesPlaced);
    EXPECT_FALSE(g.Result);
    for (const auto& c : g.Board) EXPECT_FALSE(c.IsMine || c.Revealed || c.Flagged);
    EXPECT_EQ(NewMinesweeperGame(3, 3, 50).MineCount, 8);
}

TEST(MinesweeperFirstReveal, NeverAMineNorANeighbourOfIt) {
    for (const Preset& p : kPresets) {
        // Corners, edge middles, the centre and a cell one step in from a corner.
        const MinesweeperPos spots[] = {{0, 0}, {0, p.w - 1}, {p.h - 1, 0}, {p.h - 1, p.w - 1}, {0, p.w / 2},
                                        {p.h - 1, p.w / 2}, {p.h / 2, 0}, {p.h / 2, p.w - 1}, {p.h / 2, p.w / 2},
                                        {1, 1}};
        for (uint64_t seed = 1; seed <= 40; ++seed) {
            for (MinesweeperPos first : spots) {
                SCOPED_TRACE(testing::Message() << p.w << "x" << p.h << " seed " << seed << " at " << first.Row
                                                << "," << first.Col);
                MinesweeperGameState g = NewMinesweeperGame(p.w, p.h, p.mines, Rng(seed));
                ASSERT_EQ(g.Reveal(first), nullptr);
                ASSERT_TRUE(g.minesPlaced);
                ASSERT_FALSE(g.Result && !g.Result->Won);
                int mines = 0;
                for (int r = 0; r < g.Height; ++r)
                    for (int c = 0; c < g.Width; ++c) {
                        const minesweeperCell& cell = g.At({r, c});
                        mines += cell.IsMine;
                        if (std::abs(r - first.Row) <= 1 && std::abs(c - first.Col) <= 1) {
                            ASSERT_FALSE(cell.IsMine) << r << "," << c;
                        }
                        ASSERT_EQ(cell.AdjacentMines, CountAround(g, r, c));
                    }
                ASSERT_EQ(mines, p.mines);
                // With its whole neighbourhood free the first cell is a zero and opens an area.
                EXPECT_EQ(g.At(first).AdjacentMines, 0);
                EXPECT_GT(g.RevealedCount, 3);
            }
        }
    }
}

TEST(MinesweeperFirstReveal, SeedsGiveDifferentFieldsAndTheSameSeedTheSame) {
    auto layout = [](uint64_t seed) {
        MinesweeperGameState g = NewMinesweeperGame(16, 16, 40, Rng(seed));
        g.Reveal({8, 8});
        std::string s;
        for (const auto& c : g.Board) s += c.IsMine ? '*' : '.';
        return s;
    };
    EXPECT_EQ(layout(5), layout(5));
    EXPECT_NE(layout(5), layout(6));
}

TEST(MinesweeperFirstReveal, CornerKeepsOnlyFourCellsFree) {
    // 3x3 with a corner start: the five cells outside the corner's block all become mines,
    // and opening the four free ones wins at once.
    MinesweeperGameState g = NewMinesweeperGame(3, 3, 5, Rng(9));
    ASSERT_EQ(g.Reveal({0, 0}), nullptr);
    EXPECT_EQ(Picture(g), (Pic{"oo#", "oo#", "###"}));
    for (MinesweeperPos p : {MinesweeperPos{0, 2}, {1, 2}, {2, 0}, {2, 1}, {2, 2}}) EXPECT_TRUE(g.At(p).IsMine);
    ASSERT_TRUE(g.Result);
    EXPECT_TRUE(g.Result->Won);
}

TEST(MinesweeperFirstReveal, MoreMinesThanFreeCellsAreCutToWhatFits) {
    MinesweeperGameState g = NewMinesweeperGame(3, 3, 8, Rng(2));
    ASSERT_EQ(g.Reveal({1, 1}), nullptr);  // the whole field is the centre's neighbourhood
    EXPECT_EQ(g.MineCount, 0);
    ASSERT_TRUE(g.Result);
    EXPECT_TRUE(g.Result->Won);
}

TEST(MinesweeperFlood, OpensZerosAndTheirBorderButNotBeyond) {
    MinesweeperGameState g = Field({
        ".....",
        ".....",
        "...*.",
        ".....",
    });
    ASSERT_EQ(g.Reveal({0, 0}), nullptr);
    EXPECT_EQ(Picture(g), (Pic{
                              "ooooo",
                              "ooooo",
                              "ooo##",
                              "ooo##",
                          }));
    EXPECT_EQ(g.RevealedCount, 16);
    EXPECT_FALSE(g.Result);
}

TEST(MinesweeperFlood, NumberedCellOpensAlone) {
    MinesweeperGameState g = Field({
        "*....",
        ".....",
    });
    ASSERT_EQ(g.Reveal({1, 1}), nullptr);
    EXPECT_EQ(Picture(g), (Pic{"#####", "#o###"}));
    EXPECT_EQ(g.RevealedCount, 1);
}

TEST(MinesweeperFlood, FlagsStopIt) {
    MinesweeperGameState g = Field({
        "...#...",
        "...#...",
        "...#..*",
    });
    // '#' here is just a free cell; flag that column so the flood can't cross it.
    for (int r = 0; r < 3; ++r) ASSERT_EQ(g.ToggleFlag({r, 3}), nullptr);
    ASSERT_EQ(g.Reveal({0, 0}), nullptr);
    EXPECT_EQ(Picture(g), (Pic{"oooF###", "oooF###", "oooF###"}));
}

TEST(MinesweeperReveal, WinsOnTheLastSafeCellWithoutFlags) {
    // Every free cell touches a mine, so each reveal opens exactly one cell.
    MinesweeperGameState g = Field({
        "*.*",
        "...",
        "*.*",
    });
    const MinesweeperPos safe[] = {{0, 1}, {1, 0}, {1, 1}, {1, 2}, {2, 1}};
    for (MinesweeperPos p : safe) {
        EXPECT_FALSE(g.Result);
        ASSERT_EQ(g.Reveal(p), nullptr);
    }
    ASSERT_TRUE(g.Result);
    EXPECT_TRUE(g.Result->Won);
    EXPECT_EQ(g.RevealedCount, 5);
    EXPECT_EQ(g.FlagCount, 0);
    EXPECT_FALSE(g.At({0, 0}).Revealed);  // a win leaves the mines closed
    EXPECT_STREQ(g.Reveal({0, 0}), ErrMinesweeperGameOver);
}

TEST(MinesweeperReveal, MineLosesAndShowsEveryMine) {
    MinesweeperGameState g = Field({
        "*..",
        "...",
        "*.*",
    });
    ASSERT_EQ(g.Reveal({0, 1}), nullptr);
    ASSERT_EQ(g.ToggleFlag({2, 2}), nullptr);
    ASSERT_EQ(g.Reveal({0, 0}), nullptr);  // a loss is no error
    ASSERT_TRUE(g.Result);
    EXPECT_FALSE(g.Result->Won);
    EXPECT_EQ(Picture(g), (Pic{"*o#", "###", "*#*"}));
    EXPECT_EQ(g.RevealedCount, 1);  // opened mines are not counted
    // A finished game is reported before an off-field cell.
    for (Error err : {g.Reveal({1, 1}), g.Chord({0, 1}), g.ToggleFlag({1, 1}), g.Reveal({-1, 0}), g.Chord({3, 3})})
        EXPECT_STREQ(err, ErrMinesweeperGameOver);
}

TEST(MinesweeperErrors, ChecksInOrder) {
    MinesweeperGameState g = Field({"*..", "..."});
    ASSERT_EQ(g.Reveal({1, 2}), nullptr);
    struct Case {
        const char* name;
        Error got;
        Error want;
    };
    const Case cases[] = {
        {"reveal off the field", g.Reveal({-1, 0}), ErrMinesweeperOutOfBounds},
        {"reveal past the right edge", g.Reveal({0, 3}), ErrMinesweeperOutOfBounds},
        {"chord off the field", g.Chord({2, 0}), ErrMinesweeperOutOfBounds},
        {"flag off the field", g.ToggleFlag({0, -1}), ErrMinesweeperOutOfBounds},
        {"reveal an open cell", g.Reveal({1, 2}), ErrMinesweeperAlreadyOpen},
        {"flag an open cell", g.ToggleFlag({1, 2}), ErrMinesweeperAlreadyOpen},
        {"chord a closed cell", g.Chord({0, 0}), ErrMinesweeperNotRevealed},
    };
    for (const Case& c : cases) EXPECT_STREQ(c.got, c.want) << c.name;
    EXPECT_EQ(g.FlagCount, 0);
    EXPECT_FALSE(g.Result);
}

TEST(MinesweeperFlags, ToggleCountsAndBlocksReveal) {
    MinesweeperGameState g = NewMinesweeperGame(9, 9, 10, Rng(4));
    // Flags before the mines exist are fine; a first reveal on a flag places the mines and fails.
    ASSERT_EQ(g.ToggleFlag({4, 4}), nullptr);
    EXPECT_STREQ(g.Reveal({4, 4}), ErrMinesweeperFlagged);
    EXPECT_TRUE(g.minesPlaced);
    for (int r = -1; r <= 1; ++r)
        for (int c = -1; c <= 1; ++c) EXPECT_FALSE(g.At({4 + r, 4 + c}).IsMine);
    EXPECT_FALSE(g.At({4, 4}).Revealed);
    ASSERT_EQ(g.ToggleFlag({4, 4}), nullptr);  // unflag, then it opens
    EXPECT_FALSE(g.At({4, 4}).Flagged);
    EXPECT_EQ(g.FlagCount, 0);
    ASSERT_EQ(g.Reveal({4, 4}), nullptr);
    EXPECT_TRUE(g.At({4, 4}).Revealed);

    MinesweeperGameState f = NewMinesweeperGame(9, 9, 10, Rng(4));
    for (int c = 0; c < 9; ++c) ASSERT_EQ(f.ToggleFlag({0, c}), nullptr);
    ASSERT_EQ(f.ToggleFlag({1, 0}), nullptr);
    EXPECT_EQ(f.MinesRemaining(), 0);
    ASSERT_EQ(f.ToggleFlag({1, 1}), nullptr);
    EXPECT_EQ(f.MinesRemaining(), -1);
}

// A 2 at (1,1) with its mines at (0,0) and (2,2).
const std::vector<std::string> chordField = {
    "*...",
    "....",
    "..*.",
    "....",
};

// The chord field with the 2 open and flags on the given cells.
MinesweeperGameState ChordReady(std::initializer_list<MinesweeperPos> flags) {
    MinesweeperGameState g = Field(chordField);
    EXPECT_EQ(g.Reveal({1, 1}), nullptr);
    for (MinesweeperPos p : flags) EXPECT_EQ(g.ToggleFlag(p), nullptr);
    return g;
}

TEST(MinesweeperChord, WithTooFewFlagsDoesNothing) {
    MinesweeperGameState g = ChordReady({{0, 0}});
    const Pic before = Picture(g);
    EXPECT_EQ(g.Chord({1, 1}), nullptr);
    EXPECT_EQ(Picture(g), before);
    EXPECT_FALSE(g.Result);
}

TEST(MinesweeperChord, WithTheRightFlagsOpensTheRest) {
    MinesweeperGameState g = ChordReady({{0, 0}, {2, 2}});
    EXPECT_EQ(g.Chord({1, 1}), nullptr);
    // The zero neighbours (0,2) and (2,0) flood on; the 1s beside the lower mine stay closed.
    EXPECT_EQ(Picture(g), (Pic{
                              "Fooo",
                              "oooo",
                              "ooF#",
                              "oo##",
                          }));
    EXPECT_FALSE(g.Result);
}

TEST(MinesweeperChord, WithAWrongFlagLoses) {
    MinesweeperGameState g = ChordReady({{0, 0}, {2, 1}});  // wrong: the mine is at (2,2)
    EXPECT_EQ(g.Chord({1, 1}), nullptr);
    ASSERT_TRUE(g.Result);
    EXPECT_FALSE(g.Result->Won);
    EXPECT_TRUE(g.At({0, 0}).Revealed);
    EXPECT_TRUE(g.At({2, 2}).Revealed);

    // The unflagged mine at (0,0) is the first neighbour visited: nothing opens after it.
    MinesweeperGameState first = ChordReady({{2, 1}, {2, 2}});
    EXPECT_EQ(first.Chord({1, 1}), nullptr);
    ASSERT_TRUE(first.Result);
    EXPECT_FALSE(first.Result->Won);
    EXPECT_EQ(Picture(first), (Pic{
                                  "*###",
                                  "#o##",
                                  "#F*#",
                                  "####",
                              }));
    EXPECT_EQ(first.RevealedCount, 1);
}

TEST(MinesweeperChord, OnAZeroOpensClosedUnflaggedNeighboursAndCanWin) {
    MinesweeperGameState g = Field({
        "....",
        "....",
        "...*",
    });
    ASSERT_EQ(g.ToggleFlag({0, 1}), nullptr);
    ASSERT_EQ(g.Reveal({0, 0}), nullptr);
    ASSERT_EQ(g.ToggleFlag({0, 1}), nullptr);  // unflag: now a closed neighbour of an open zero
    EXPECT_FALSE(g.At({0, 1}).Revealed);
    ASSERT_EQ(g.Chord({1, 0}), nullptr);  // (1,0) is a zero with no flags around
    EXPECT_TRUE(g.At({0, 1}).Revealed);
    ASSERT_TRUE(g.Result);  // that was the last closed safe cell
    EXPECT_TRUE(g.Result->Won);
}

}  // namespace
}  // namespace kb
