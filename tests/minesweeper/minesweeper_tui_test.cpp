/*
 * Plays Minesweeper through key presses and checks the cursor, the message, the game state and the
 * drawn lines after them. The fixture's field is 5 by 5 with three mines, and the mines are laid
 * by the first reveal, so tests that need to know where they are press enter first and then read
 * the state from game(). Layout is compared on plain text, while colours are looked for in the raw
 * output of View(). Tests that open or flag particular cells walk there with MoveTo, as the model
 * is steered only by keys.
 */
#include <optional>
#include <random>
#include <vector>

#include "minesweeper/minesweeper_tui.h"

#include <gtest/gtest.h>

#include "core/styles.h"
#include "support/message_line.h"
#include "support/screen.h"
#include "tui/style.h"
#include "tui/text.h"
#include "support/widths.h"
#include "core/i18n.h"

namespace kb {
namespace {

using test::Plain;
using test::PlainLines;
using test::Press;

// Walks the cursor with the keys (bounded: a finished game no longer moves it).
void MoveTo(MinesweeperModel& m, MinesweeperPos to) {
    // Across a 5 by 5 field the longest walk is 8 steps, so 64 is ample; without the bound a
    // finished game would keep the loop turning for ever.
    for (int i = 0; i < 64 && !(m.cursor() == to); ++i) {
        const MinesweeperPos c = m.cursor();
        // Settles the row first, then the column. "h" needs no test of its own: the loop condition
        // has ruled out equality, so the column can only be too large here.
        Press(m, c.Row < to.Row ? "j" : c.Row > to.Row ? "k" : c.Col < to.Col ? "l" : "h");
    }
    // A fatal assertion in a helper returns from the helper alone: the calling test is marked as
    // failed but runs on with the cursor in the wrong place.
    ASSERT_EQ(m.cursor(), to);
}

bool Has(const std::string& haystack, const std::string& needle) { return haystack.find(needle) != std::string::npos; }

class MinesweeperScreen : public ::testing::Test {
protected:
    // The language is global and the expected texts are English, so it is set before each test;
    // TearDown puts Russian back even after a failed assertion or a switch inside the test.
    void SetUp() override { SetLanguage(LangEN); }
    void TearDown() override { SetLanguage(LangRU); }
    MinesweeperModel m{5, 5, 3, 42};  // seeded: the same field every run
};

TEST_F(MinesweeperScreen, StartLayout) {
    MinesweeperModel b{9, 9, 10, 1};
    EXPECT_EQ(b.cursor(), (MinesweeperPos{4, 4}));
    const auto lines = PlainLines(b);
    // Four header lines, nine rows, then two and two below make 17, so index 16 is the last one
    // read. It has to be an ASSERT, since a shorter screen would be indexed past its end.
    ASSERT_EQ(lines.size(), 4u + 9 + 2 + 2);
    EXPECT_EQ(lines[0], "=== MINESWEEPER ===");
    EXPECT_EQ(lines[1], "");
    EXPECT_EQ(lines[2], "Mines remaining: 10");
    EXPECT_EQ(lines[3], "");
    for (int r = 0; r < 9; ++r) {
        std::string row;
        for (int c = 0; c < 9; ++c) row += " ▒ ";
        EXPECT_EQ(lines[size_t(4 + r)], row);
    }
    EXPECT_EQ(lines[13], "");
    EXPECT_EQ(lines[14], "");
    EXPECT_EQ(lines[15], "[↑↓←→/hjkl] cursor   [enter] reveal/chord   [f] flag   [q] menu");
    EXPECT_EQ(lines[16], "");
    // Styles kept: hidden cells, and the cursor on the middle one.
    const std::string row4 = SplitLines(b.View())[8];
    EXPECT_EQ(row4, msHiddenStyle.Render(" ▒ ") + msHiddenStyle.Render(" ▒ ") + msHiddenStyle.Render(" ▒ ") +
                        msHiddenStyle.Render(" ▒ ") + msCursorStyle.Render(" ▒ ") + msHiddenStyle.Render(" ▒ ") +
                        msHiddenStyle.Render(" ▒ ") + msHiddenStyle.Render(" ▒ ") + msHiddenStyle.Render(" ▒ "));

    // The constructor takes width before height, while a position is row before column: 16 rows
    // and 30 columns put the centre at row 16/2 = 8, column 30/2 = 15.
    MinesweeperModel expert{30, 16, 99, 1};
    EXPECT_EQ(expert.cursor(), (MinesweeperPos{8, 15}));
}

TEST_F(MinesweeperScreen, CursorMovesAndStopsAtTheBorders) {
    // From (2,2) two steps reach the top row; the other two presses must do nothing, neither wrap
    // round nor leave the field. Arrow names and letters are mixed so that both are covered.
    Press(m, {"up", "k", "k", "k"});
    EXPECT_EQ(m.cursor(), (MinesweeperPos{0, 2}));
    Press(m, {"left", "h", "h"});
    EXPECT_EQ(m.cursor(), (MinesweeperPos{0, 0}));
    Press(m, {"down", "j", "j", "j", "j", "j"});
    Press(m, {"right", "l", "l", "l", "l", "l"});
    EXPECT_EQ(m.cursor(), (MinesweeperPos{4, 4}));
}

TEST_F(MinesweeperScreen, FlagsAndTheirMessages) {
    Press(m, "f");
    EXPECT_EQ(m.message(), "Flag placed.");
    EXPECT_FALSE(m.isError());
    EXPECT_TRUE(test::ShowsMessage(m, false));
    EXPECT_EQ(PlainLines(m)[2], "Mines remaining: 2");
    // Under the cursor the flag is drawn in the cursor style; its own style appears only once the
    // cursor has moved off, as the next check shows.
    EXPECT_TRUE(Has(m.View(), msCursorStyle.Render(" ⚑ ")));
    Press(m, "l");
    EXPECT_TRUE(Has(m.View(), msFlagStyle.Render(" ⚑ ")));
    Press(m, {"enter"});  // the cursor left the flag; this opens (2,3)
    Press(m, {"h", "enter"});
    EXPECT_EQ(m.message(), "remove the flag from that cell first");
    EXPECT_TRUE(m.isError());
    EXPECT_TRUE(test::ShowsMessage(m, true));
    // message() holds the bare text; the "! " in front of an error is added on the screen.
    EXPECT_EQ(PlainLines(m).back(), "! remove the flag from that cell first");
    Press(m, "f");
    EXPECT_EQ(m.message(), "Flag removed.");
    EXPECT_EQ(PlainLines(m)[2], "Mines remaining: 3");
    // More flags than mines drive the header below zero.
    MinesweeperModel fresh{5, 5, 3, 7};
    // Flags (2,2), (2,3), (2,4) and (3,4): four flags against three mines, so 3 - 4 = -1. No
    // reveal is needed before flagging.
    Press(fresh, {"f", "l", "f", "l", "f", "j", "f"});
    EXPECT_EQ(PlainLines(fresh)[2], "Mines remaining: -1");
}

TEST_F(MinesweeperScreen, RevealChordAndErrorsOnOpenCells) {
    Press(m, " ");  // space acts like enter
    EXPECT_EQ(m.message(), "Cell revealed.");
    EXPECT_TRUE(m.game().minesPlaced);
    EXPECT_TRUE(m.game().At({2, 2}).Revealed);
    Press(m, "enter");  // on an open cell: a chord, reported even when it changes nothing
    EXPECT_EQ(m.message(), "Neighboring cells revealed.");
    Press(m, "f");
    EXPECT_EQ(PlainLines(m).back(), "! that cell is already revealed");
    SetLanguage(LangRU);
    // Presses again after the switch, so the check holds whether the text is chosen at the key
    // press or while drawing.
    Press(m, "f");
    EXPECT_EQ(PlainLines(m).back(), "! клетка уже открыта");
    EXPECT_TRUE(Has(m.View(), errorStyle.Render("! клетка уже открыта")));
}

TEST_F(MinesweeperScreen, ChordOpensAroundACorrectlyFlaggedNumber) {
    Press(m, "enter");
    // Bound once and read after later presses: the test relies on game() giving the live state,
    // not a copy.
    const MinesweeperGameState& g = m.game();
    // Find an open number whose mines can all be flagged and which has a closed safe neighbour.
    for (int r = 0; r < g.Height; ++r)
        for (int c = 0; c < g.Width; ++c) {
            const minesweeperCell& cell = g.At({r, c});
            if (!cell.Revealed || cell.AdjacentMines == 0) continue;
            MinesweeperPos nb[8];
            const int n = msNeighbors(g, {r, c}, nb);
            bool closedSafe = false;
            // Without a closed safe neighbour the chord would have nothing to open, and the count
            // compared below could not grow.
            for (int i = 0; i < n; ++i) closedSafe |= !g.At(nb[i]).Revealed && !g.At(nb[i]).IsMine;
            if (!closedSafe) continue;
            // Flags exactly the mines around the number, so the flags match it and the chord opens
            // no mine.
            for (int i = 0; i < n; ++i)
                if (g.At(nb[i]).IsMine && !g.At(nb[i]).Flagged) {
                    MoveTo(m, nb[i]);
                    Press(m, "f");
                }
            MoveTo(m, {r, c});
            // Taken after the walking and flagging, so that any growth comes from the chord alone.
            const int before = g.RevealedCount;
            Press(m, "enter");
            EXPECT_EQ(m.message(), "Neighboring cells revealed.");
            EXPECT_GT(g.RevealedCount, before);
            return;
        }
    FAIL() << "seed 42 gave no field to chord on";
}

TEST_F(MinesweeperScreen, LosingShowsEveryMineAndNewGameStartsAfresh) {
    Press(m, "enter");
    const MinesweeperGameState& g = m.game();
    // Row -1 means not found yet. The break leaves only the inner loop; the outer one stops
    // because its condition sees a row of 0 or more.
    MinesweeperPos mine{-1, -1};
    for (int r = 0; r < g.Height && mine.Row < 0; ++r)
        for (int c = 0; c < g.Width; ++c)
            if (g.At({r, c}).IsMine) {
                mine = {r, c};
                break;
            }
    ASSERT_GE(mine.Row, 0);
    MoveTo(m, mine);
    Press(m, "enter");
    ASSERT_TRUE(g.Result);
    EXPECT_FALSE(g.Result->Won);
    const std::string view = m.View();
    const std::string plain = Plain(m);
    int stars = 0;
    // The star takes several bytes in UTF-8, so going on from at + 1 lands inside it and cannot
    // count the same star twice.
    for (size_t at = plain.find("✱"); at != std::string::npos; at = plain.find("✱", at + 1)) ++stars;
    EXPECT_EQ(stars, 3);
    EXPECT_FALSE(Has(view, "48;5;220"));  // no cursor once the game is over
    const auto lines = PlainLines(m);
    EXPECT_EQ(lines[lines.size() - 3], "You hit a mine. Game over.");
    EXPECT_EQ(lines.back(), "[n] new game   [q] menu");
    EXPECT_TRUE(Has(view, errorStyle.Render("You hit a mine. Game over.")));
    EXPECT_FALSE(Has(plain, "Cell revealed."));  // the message is not shown after the end

    const MinesweeperPos at = m.cursor();
    // After the end, moves, flags and reveals are all ignored; only the keys in the last line
    // still count.
    Press(m, {"j", "l", "f", "enter", " "});
    EXPECT_EQ(m.cursor(), at);
    EXPECT_FALSE(g.Result->Won);

    Press(m, "n");
    EXPECT_FALSE(m.game().Result);
    EXPECT_FALSE(m.game().minesPlaced);
    EXPECT_EQ(m.game().Width, 5);
    EXPECT_EQ(m.game().MineCount, 3);
    EXPECT_EQ(m.cursor(), (MinesweeperPos{2, 2}));
    EXPECT_TRUE(m.message().empty());
    EXPECT_EQ(PlainLines(m)[2], "Mines remaining: 3");
}

TEST_F(MinesweeperScreen, OpeningEverySafeCellWins) {
    Press(m, "enter");
    const MinesweeperGameState& g = m.game();
    // Cells opened along with others are skipped, since enter on an open cell would be a chord.
    // Walking over a mine is harmless because moving opens nothing.
    for (int r = 0; r < g.Height; ++r)
        for (int c = 0; c < g.Width; ++c)
            if (!g.At({r, c}).IsMine && !g.At({r, c}).Revealed) {
                MoveTo(m, {r, c});
                Press(m, "enter");
            }
    ASSERT_TRUE(g.Result);
    EXPECT_TRUE(g.Result->Won);
    const auto lines = PlainLines(m);
    EXPECT_EQ(lines[lines.size() - 3], "Congratulations! All safe cells revealed.");
    // Bold, colour 46, spelled out.
    EXPECT_TRUE(Has(m.View(), "\x1b[1;38;5;46mCongratulations! All safe cells revealed.\x1b[0m"));
    // A win leaves the mines unmarked; the stars belong to a lost game.
    EXPECT_FALSE(Has(Plain(m), "✱"));
    Press(m, "q");
    EXPECT_TRUE(m.backToMenu());
}

TEST_F(MinesweeperScreen, NumbersAreColoured) {
    Press(m, "enter");
    const MinesweeperGameState& g = m.game();
    const std::string view = m.View();
    for (int r = 0; r < g.Height; ++r)
        for (int c = 0; c < g.Width; ++c) {
            const minesweeperCell& cell = g.At({r, c});
            // The cursor's cell is left out because it is drawn in the cursor style, not in the
            // colour of its number.
            if (!cell.Revealed || cell.AdjacentMines == 0 || m.cursor() == MinesweeperPos{r, c}) continue;
            const Style s{msNumberColors[cell.AdjacentMines], -1, true};
            // Searches the whole screen, so it proves that the number occurs in its colour
            // somewhere, not that it stands in this cell.
            EXPECT_TRUE(Has(view, s.Render(" " + std::to_string(cell.AdjacentMines) + " ")));
        }
}

TEST_F(MinesweeperScreen, QuitKeysAndOtherMessages) {
    const std::string before = m.View();
    // "n" starts a new field only after the end, and "F" is not "f": none of these keys may change
    // the screen of a running game.
    for (const char* key : {"x", "n", "esc", "F", "0"}) Press(m, key);
    m.Update(Msg::Size(120, 50));
    m.Update(Msg::Timer("botMoveMsg"));
    EXPECT_EQ(m.View(), before);
    EXPECT_FALSE(m.game().minesPlaced);

    // ctrl+c asks the program to quit, while "q" only sets backToMenu(). The second check uses a
    // fresh model because this one has already said goodbye.
    EXPECT_TRUE(test::IsQuit(Press(m, "ctrl+c")));
    EXPECT_EQ(Plain(m), "See you!\n");
    MinesweeperModel k{9, 9, 10, 3};
    Press(k, "q");
    EXPECT_TRUE(k.backToMenu());
}

TEST_F(MinesweeperScreen, SameSeedSameFields) {
    MinesweeperModel a{9, 9, 10, 77}, b{9, 9, 10, 77};
    // The enter matters: until a cell is opened no mines are laid, and two fields would look alike
    // whatever their seeds.
    for (MinesweeperModel* x : {&a, &b}) Press(*x, {"enter", "k", "k", "k", "k"});
    EXPECT_EQ(a.View(), b.View());
}

TEST_F(MinesweeperScreen, ExpertFieldIsNinetyColumnsWide) {
    MinesweeperModel e{30, 16, 99, 5};
    e.setTerminalSize(100, 40);
    const auto lines = PlainLines(e);
    EXPECT_EQ(lines.size(), 4u + 16 + 2 + 2);
    // Thirty cells of three columns each make 90.
    for (int r = 0; r < 16; ++r) EXPECT_EQ(test::VisibleWidth(lines[size_t(4 + r)]), 90);
}

// The screen redraws only the cells that changed since its last frame. After every key of
// random games (moves, opens, chords, flags, losses, new fields) that frame must equal the
// field drawn whole, which a change of colour mode forces.
TEST_F(MinesweeperScreen, AFrameOfChangedCellsEqualsTheFieldDrawnWhole) {
    const char* keys[] = {"h", "j", "k", "l", "l", "j", "enter", " ", "f", "n"};
    // Seeded once for all three games, so each gets a different stretch of keys, yet the same ones
    // on every run.
    std::mt19937 rng(9);
    for (uint64_t seed : {1u, 2u, 3u}) {
        MinesweeperModel g{9, 9, 10, seed};
        g.setTerminalSize(80, 24);
        for (int step = 0; step < 400; ++step) {
            Press(g, keys[rng() % std::size(keys)]);
            const std::string changed = g.View();
            // Ends on Full so that the last frame is in the same colours as the one it is compared
            // with.
            for (ColorMode other : {ColorMode::NoColor, ColorMode::Full}) {
                SetColorMode(other);
                (void)g.View();
            }
            ASSERT_EQ(changed, g.View()) << "seed " << seed << " step " << step;
        }
    }
}

}  // namespace
}  // namespace kb
