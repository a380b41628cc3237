/*
 * Checks the bytes that Renderer::Render returns when a new frame follows the one it drew last,
 * and how ClipLine cuts a styled line to a column count. A Renderer remembers its last frame, the
 * size and where it left the cursor, so the calls inside a test form a sequence and their order
 * matters. The first tests compare exact escape strings; the later ones play random frames into a
 * FakeTerminal and compare its screen with an expected one built separately. Random generators
 * have fixed seeds, so a failing step number can be reproduced.
 */
#include "tui/renderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "base/format.h"
#include "fake_terminal.h"
#include "tui/fit.h"
#include "tui/style.h"
#include "tui/text.h"

namespace kb {
namespace {

// Erases from the cursor to the end of the row; it follows a freshly written row that does not
// fill the width.
const std::string EL = "\x1b[K";
const std::string NL = "\r\n";

TEST(Renderer, FirstFrameWritesEveryLine) {
    Renderer r;
    // The empty second row leaves the cursor in column 0, so a bare line feed is enough to reach
    // "body", while "title" needs a carriage return too. Nothing follows the last row.
    EXPECT_EQ(r.Render("title\n\nbody\n", 20, 10), "title" + EL + NL + EL + "\n" + "body" + EL);
}

TEST(Renderer, UnchangedFrameWritesNothing) {
    Renderer r;
    r.Render("a\nb\n", 20, 10);
    EXPECT_EQ(r.Render("a\nb\n", 20, 10), "");
    EXPECT_EQ(r.Render("a\nb", 20, 10), "");  // a missing last newline changes nothing
}

TEST(Renderer, OneChangedLineIsTheOnlyOneWritten) {
    Renderer r;
    // This frame leaves the cursor on the "hint" row. The next one therefore climbs two rows to ">
    // one", blanks the marker in column 0 and steps down one row to write the new marker.
    r.Render("menu\n> one\n  two\nhint\n", 20, 10);
    // Of each changed line only its changed columns, from wherever the last change left the cursor.
    EXPECT_EQ(r.Render("menu\n  one\n> two\nhint\n", 20, 10), "\x1b[2A\r \r\n>");
    // The previous call stopped on the "> two" row, so one line break reaches the hint. The
    // expected bytes depend on that call having run first.
    EXPECT_EQ(r.Render("menu\n  one\n> two\nHINT\n", 20, 10), "\r\nHINT");
}

TEST(Renderer, ChangedSpanOrWholeLineWhicheverIsShorter) {
    struct Case {
        const char* name;
        std::string before, after, bytes;
    };
    // The column in an escape counts from 1: in "score: 10 of 99" the changed digit has index 8,
    // hence 9G. The span from the first to the last change is rewritten unless the whole row costs
    // no more. Cutting "abcdef" to "abc" takes 7 bytes either way and the whole row is sent;
    // cutting 16 letters to 10 takes 8 bytes by jumping against 14 for the row, so it jumps.
    const std::vector<Case> cases = {
        {"middle of a line", "score: 10 of 99", "score: 12 of 99", "\x1b[9G2"},
        {"longer line", "abc", "abcdef", "def"},  // the cursor is already there
        {"shorter line", "abcdef", "abc", "\rabc\x1b[K"},
        {"long line cut short", "abcdefghijklmnop", "abcdefghij", "\x1b[11G\x1b[K"},
        {"two changes far apart", "a.........b", "x.........y", "\rx.........y"},
        {"change at the start: whole line", "abcdef", "xbcdef", "\rx"},
        {"styled run kept open across unchanged cells", "\x1b[1mab\x1b[0m cd", "\x1b[1mab\x1b[0m ce",
         "\x1b[5Ge"},
        {"style of one cell changes", "ab" + Style().Fg(1).Render("c") + "d", "ab" + Style().Fg(2).Render("c") + "d",
         "\x1b[3G\x1b[38;5;2mc\x1b[m"},
        {"wide character replaced by narrow ones", "a漢b", "axyb", "\x1b[2Gxy"},
        {"narrow ones replaced by a wide character", "axyb", "a漢b", "\x1b[2G漢"},
    };
    // A new Renderer per case keeps the cursor position known: it stands after the second row. The
    // unchanged "top" row must add no bytes, and the changed row needs no vertical move.
    for (const Case& c : cases) {
        Renderer r;
        r.Render("top\n" + c.before + "\n", 40, 2);
        EXPECT_EQ(r.Render("top\n" + c.after + "\n", 40, 2), c.bytes) << c.name;
    }
}

TEST(Renderer, NeighbouringCellsOfOneStyleShareOneSequence) {
    // Both styles share background 94, so moving between them sends just the difference:
    // 1;38;5;231 adds bold and the foreground, 22;39 takes them away. The last square of one group
    // and the first of the next become two spaces in one run. The reset comes before the erase, so
    // the rest of the row is cleared in the default background.
    const Style square = Style().Bg(94), piece = Style().Fg(231).Bg(94).Bold();
    std::string line;
    for (int i = 0; i < 4; ++i) line += square.Render(" ") + piece.Render("K") + square.Render(" ");
    Renderer r;
    EXPECT_EQ(r.Render(line + "\n", 20, 5),
              "\x1b[48;5;94m \x1b[1;38;5;231mK\x1b[22;39m  \x1b[1;38;5;231mK\x1b[22;39m  \x1b[1;38;5;231mK"
              "\x1b[22;39m  \x1b[1;38;5;231mK\x1b[22;39m \x1b[m\x1b[K");
}

TEST(Renderer, LineWithUnknownEscapesOrZeroWidthCharactersIsWrittenAsGiven) {
    Renderer r;
    // Such rows are compared and rewritten whole instead of cell by cell. Adding one "!" therefore
    // resends the full text, and the row with escapes also gets a reset after its erase.
    r.Render("top\n\x1b[53mover\x1b[0m\ne\xcc\x81\n", 20, 5);  // overline; e and a combining accent
    EXPECT_EQ(r.Render("top\n\x1b[53mover\x1b[0m!\ne\xcc\x81!\n", 20, 5),
              "\x1b[1A\r\x1b[53mover\x1b[0m!\x1b[K\x1b[m\r\ne\xcc\x81!\x1b[K");
}

TEST(Renderer, ShorterFrameClearsBelow) {
    Renderer r;
    r.Render("a\nb\nc\n", 20, 10);
    // The cursor goes from the "c" row up to the "b" row, the first one no longer used, and erases
    // from there down. "a" is left untouched.
    EXPECT_EQ(r.Render("a\n", 20, 10), "\x1b[1A\r\x1b[J");
    // The cursor already stands in column 0 of the second row, so moving up once is enough, with
    // no carriage return. It ends at the top left, which is why the next frame starts with plain
    // text.
    EXPECT_EQ(r.Render("", 20, 10), "\x1b[1A\x1b[J");
    EXPECT_EQ(r.Render("x\n", 20, 10), "x" + EL);
}

TEST(Renderer, LongerFrameAppends) {
    Renderer r;
    r.Render("a\n", 20, 10);
    // The unchanged "a" is skipped, but the cursor is still on its row, so the line break comes
    // before the new text.
    EXPECT_EQ(r.Render("a\nb\n", 20, 10), NL + "b" + EL);
}

TEST(Renderer, TallFrameKeepsTheFirstRowsThatFit) {
    Renderer r;
    // Every row is used and no line feed follows the last one, so nothing scrolls.
    EXPECT_EQ(r.Render("1\n2\n3\n4\n5\n", 20, 4), "1" + EL + NL + "2" + EL + NL + "3" + EL + NL + "4" + EL);
    // The fifth line lies outside the four rows, so a change in it must not cause output.
    EXPECT_EQ(r.Render("1\n2\n3\n4\nchanged below the cut\n", 20, 4), "");
    EXPECT_EQ(r.Render("1\n2\n3\nfour\n", 20, 4), "\rfour");
    EXPECT_EQ(r.Render("one\n2\n3\nfour\n", 20, 4), "\x1b[3A\rone");
    // The last change left the cursor on the top row. Three line feeds reach the bottom row of
    // four and the fourth scrolls the screen by one, giving a free row. A second Finish has
    // nothing left to do.
    EXPECT_EQ(r.Finish(), "\r\n\n\n\n");  // whatever follows goes below the frame
    EXPECT_EQ(r.Finish(), "");
}

TEST(Renderer, WideLinesAreClippedAtTheWidth) {
    Renderer r;
    // The width is counted in columns, not bytes: "привет" is 12 bytes but fills exactly 6
    // columns.
    EXPECT_EQ(r.Render("abcdefgh\nпривет мир\nok\n", 6, 10),
              "abcdef" + NL + "привет" + NL + "ok" + EL);  // a full row needs no erase
    Renderer styled;
    // The cut falls inside the bold run, yet the style is still closed, so bold cannot leak into
    // later output.
    EXPECT_EQ(styled.Render("\x1b[1mbold text\x1b[0m\n", 4, 10), "\x1b[1mbold\x1b[m");
}

TEST(Renderer, ResizeRedrawsFromTheTop) {
    Renderer r;
    r.Render("a\nb\n", 20, 10);
    // After a size change the old cursor position is not relied on: the cursor goes home, the
    // screen is cleared and the frame is sent again although its text is the same. The next call
    // shows that a change of height alone is enough.
    EXPECT_EQ(r.Render("a\nb\n", 30, 10), "\x1b[H\x1b[J" + std::string("a") + EL + NL + "b" + EL);
    EXPECT_EQ(r.Render("a\nb\n", 30, 8), "\x1b[H\x1b[J" + std::string("a") + EL + NL + "b" + EL);
    Renderer empty;
    empty.Render("", 20, 10);
    // Even an empty frame clears the screen once after a resize.
    EXPECT_EQ(empty.Render("", 30, 10), "\x1b[H\x1b[J");
    EXPECT_EQ(empty.Render("", 30, 10), "");  // the new size is taken
}

TEST(Renderer, GoodbyeLeavesTheCursorBelowIt) {
    Renderer r;
    test::FakeTerminal t(20, 6);
    t.Write(r.Render("menu\n> one\n  two\n", 20, 6));
    // The three-row menu shrinks to one row here; Finish then puts the cursor on row 1, directly
    // under the text, not under the old menu.
    t.Write(r.Render("See you!\n", 20, 6));
    t.Write(r.Finish());
    EXPECT_EQ(t.Rows(), (std::vector<std::string>{"See you!", "", "", "", "", ""}));
    EXPECT_EQ(t.row(), 1);
    EXPECT_EQ(t.col(), 0);
}

// A terminal without escapes (TERM=dumb): every changed frame whole, below the last one, and not
// one escape, whatever styles or sizes the frames have.
TEST(Renderer, DumbTerminalGetsFramesBelowEachOtherWithoutEscapes) {
    // The colour mode is shared by the whole process. The outputs are collected first and the mode
    // is put back before they are compared, so later tests run in full colour.
    SetColorMode(ColorMode::None);
    Renderer r;
    const std::string first = r.Render("title\n\x1b[1mbody\x1b[0m\n", 20, 10);
    const std::string same = r.Render("title\n\x1b[1mbody\x1b[0m\n", 20, 10);
    // The width drops to 10 as well, which clips the second line to "other line" but sends no
    // clearing escape. A blank line separates this frame from the last, and each frame ends with
    // its own line break, so Finish returns nothing.
    const std::string next = r.Render("title\nother line that is long\n", 10, 10);
    const std::string finish = r.Finish();
    SetColorMode(ColorMode::Full);
    EXPECT_EQ(first, "title\r\nbody\r\n");
    EXPECT_EQ(same, "");
    EXPECT_EQ(next, "\r\ntitle\r\nother line\r\n");
    EXPECT_EQ(finish, "");
}

TEST(ClipLine, SkipsEscapesAndDropsWhatWouldMoveTheCursor) {
    // Starts at a value that is no valid width, so a call that failed to store its result would
    // show.
    int w = -1;
    EXPECT_EQ(ClipLine("a\tb\rc\x7f", 10, &w), "abc");
    EXPECT_EQ(w, 3);
    // Erase and cursor escapes are removed completely, while colour escapes, as in the cases
    // below, stay and take no columns.
    EXPECT_EQ(ClipLine("a\x1b[2Jb\x1b[5;5Hc", 10), "abc");
    EXPECT_EQ(ClipLine("ab\x1b[1;31", 10), "ab");  // unfinished escape
    EXPECT_EQ(ClipLine("\x1b[31mab\x1b[0m", 2), "\x1b[31mab\x1b[0m");  // fits: kept as is
    // The letter past the limit goes but the reset behind it is kept, so the clipped text still
    // closes its colour.
    EXPECT_EQ(ClipLine("\x1b[31mabc\x1b[0m", 2, &w), "\x1b[31mab\x1b[0m");
    EXPECT_EQ(w, 2);
    EXPECT_EQ(ClipLine("♠♥♦♣", 3), "♠♥♦");
    // "10 " takes 3 columns and two emoji 4 more, making 7. A third would need 9 of the 8 columns,
    // and a wide character is never split, so one column stays free.
    EXPECT_EQ(ClipLine("10 💣💣💣", 8, &w), "10 💣💣");  // emoji take two columns
    EXPECT_EQ(w, 7);
    EXPECT_EQ(ClipLine("漢字かな", 5, &w), "漢字");
    EXPECT_EQ(w, 4);
}

// What the program's last words do to a copy of the screen: the cursor goes to the start of the
// row below the frame, and the screen scrolls only when the frame fills it.
void expectFinishGoesBelow(const Renderer& r, const test::FakeTerminal& term, int shown, int height) {
    // Finish changes the renderer and its bytes change the screen, so both are copied and the
    // caller's random run goes on undisturbed.
    Renderer last = r;
    test::FakeTerminal after = term;
    after.Write(last.Finish());
    // With height 8, a frame of 3 rows ends on row 3; a full frame of 8 would need row 8, so it
    // scrolls once and ends on row 7.
    ASSERT_EQ(after.row(), std::min(shown, height - 1));
    ASSERT_EQ(after.col(), 0);
    ASSERT_EQ(after.scrolled() - term.scrolled(), shown == height ? 1 : 0);
}

// Random frames and sizes drawn on a fake terminal: after every frame the screen shows
// exactly the frame (cut and clipped) from the top row, nothing below it, and the screen
// never scrolled.
TEST(Renderer, ScreenAlwaysShowsExactlyTheFrame) {
    const std::vector<std::string> pieces = {
        "", "a", "ab cd", "Привет, мир", "♠♥♦♣", "0123456789012345678901234567890123456789",
        Style().Bold().Render("жирный текст"), Style().Fg(3).Bg(4).Render("цветной и длинный текст строки"),
        "x" + Style().Reverse().Render("[курсор]") + "y", "мины: 10 💣💣💣💣💣💣💣💣💣💣",
    };
    std::mt19937 rng(7);
    int width = 20, height = 8;
    test::FakeTerminal term(width, height);
    Renderer r;
    std::vector<std::string> lines;
    for (int step = 0; step < 1500; ++step) {
        if (rng() % 10 == 0) {
            const int w = 3 + int(rng() % 30), h = 1 + int(rng() % 12);
            // The assignments in the arguments update the size that Render and the checks use
            // below. The terminal is resized before the frame is drawn.
            if (w != width || h != height) term.Resize(width = w, height = h, true);
        }
        // An empty list always gets a new frame, which keeps pop_back and the modulo by
        // lines.size() valid in the other branches.
        if (rng() % 3 == 0 || lines.empty()) {
            // Gives 0 to height + 2 lines, so empty frames and frames too tall for the screen both
            // occur.
            lines.assign(rng() % (height + 3), "");
            for (auto& l : lines) l = pieces[rng() % pieces.size()];
        } else if (rng() % 4 == 0) {
            lines.pop_back();
        } else {
            lines[rng() % lines.size()] = pieces[rng() % pieces.size()];
        }
        std::string frame;
        for (const auto& l : lines) frame += l + "\n";
        term.Write(r.Render(frame, width, height));
        // A fatal assertion leaves only the function it is in, so one raised while writing would
        // not stop this loop without the check.
        ASSERT_FALSE(testing::Test::HasFatalFailure());

        const size_t shown = std::min(lines.size(), size_t(height));
        std::vector<std::string> want;
        for (size_t i = 0; i < shown; ++i) {
            // The expected row is clipped and stripped of escapes; trailing spaces are then
            // dropped, since a blank cell and a written space look alike here.
            std::string plain = StripAnsi(ClipLine(lines[i], width));
            while (!plain.empty() && plain.back() == ' ') plain.pop_back();
            want.push_back(plain);
        }
        // Pads with empty rows, so leftovers of an older, taller frame make the comparison fail.
        want.resize(height, "");
        ASSERT_EQ(term.Rows(), want) << "step " << step << " size " << width << "x" << height;
        ASSERT_EQ(term.scrolled(), 0) << "step " << step;
        ASSERT_NO_FATAL_FAILURE(expectFinishGoesBelow(r, term, int(shown), height)) << "step " << step;
    }
}


// What a terminal shows for a frame drawn whole on a clean screen: each line as clipped, in the
// default style at its start and after its end.
std::vector<std::string> drawnWhole(const std::vector<std::string>& lines, int width, int height) {
    test::FakeTerminal t(width, height);
    for (size_t i = 0; i < lines.size() && i < size_t(height); ++i) {
        if (i > 0) t.Write("\r\n");
        // The reset is needed because a line may leave a style open; without it the colour would
        // run into the next row. Line breaks go between rows only, so a full screen does not
        // scroll.
        t.Write(ClipLine(lines[i], width) + "\x1b[0m");
    }
    return t.StyledRows();
}

// Random frames built from styled pieces and changed a piece at a time, with resizes: after
// every frame each cell shows the frame's character in the frame's colours and attributes.
TEST(Renderer, ScreenShowsTheFrameWithItsStyles) {
    const Style sq = Style().Bg(94), dark = Style().Bg(58), cur = Style().Bg(33).Bold(), wp = Style().Fg(231).Bg(94).Bold();
    // Several pieces leave a style open or end it in part. 22 ends bold and faint together, so
    // "22;1" after faint must give bold alone. An open background also colours the pieces after
    // it, so replacing one piece can restyle the rest of its line.
    const std::vector<std::string> pieces = {
        "", " ", "ab", "Ход белых", "漢字かな", "💣", "  ", sq.Render(" "), sq.Render("  "), dark.Render(" . "),
        cur.Render("[ ]"), wp.Render("K"), sq.Render(" ") + wp.Render("Q") + sq.Render(" "),
        Style().Fg(212).Bold().Render("> Дурак"), Style().Faint().Italic().Render("подсказка"),
        Style().Reverse().Underline().Render("выбор"), "\x1b[1;31mab\x1b[22mcd\x1b[0m", "\x1b[2;4mx\x1b[22;1my\x1b[m",
        "\x1b[7m rev \x1b[27m-", "\x1b[38;2;10;20;30mrgb\x1b[39m.", "\x1b[44m bg left open ", "\x1b[95m♠\x1b[105m♥\x1b[0m",
        "\x1b[9;5;8mstrike\x1b[29;25;28m!", "\x1b[1;2;4mab\x1b[22;1mcd\x1b[0m", Style().Bold().Faint().Render("bf"), "\x1b[3m漢\x1b[23m字", Style().Bg(22).Render("💣 "),
    };
    std::mt19937 rng(11);
    auto randomLine = [&] {
        // A line holds 1 to 5 indices into pieces and is never empty, so picking a random part of
        // it below is always valid.
        std::vector<int> parts(1 + rng() % 5);
        for (int& p : parts) p = int(rng() % pieces.size());
        return parts;
    };
    int width = 24, height = 8;
    test::FakeTerminal term(width, height);
    Renderer r;
    std::vector<std::vector<int>> frame;
    for (int step = 0; step < 1500; ++step) {
        if (rng() % 25 == 0) {
            const int w = 2 + int(rng() % 40), h = 1 + int(rng() % 12);
            if (w != width || h != height) term.Resize(width = w, height = h, true);
        }
        if (frame.empty() || rng() % 8 == 0) {
            frame.assign(rng() % (height + 3), {});
            for (auto& l : frame) l = randomLine();
        } else if (rng() % 6 == 0) {
            frame.pop_back();
        } else if (rng() % 6 == 0) {
            frame.push_back(randomLine());
        } else {
            auto& l = frame[rng() % frame.size()];
            l[rng() % l.size()] = int(rng() % pieces.size());
        }
        std::vector<std::string> lines;
        std::string text;
        for (const auto& l : frame) {
            std::string line;
            for (int p : l) line += pieces[p];
            lines.push_back(line);
            text += line + "\n";
        }
        term.Write(r.Render(text, width, height));
        ASSERT_FALSE(testing::Test::HasFatalFailure()) << "step " << step;
        // Compares a screen updated step by step with one drawn from scratch, which shows any cell
        // or style that an update left stale.
        ASSERT_EQ(term.StyledRows(), drawnWhole(lines, width, height)) << "step " << step << " size " << width << "x"
                                                                        << height;
        // The default style must be back after every frame, even when its last piece leaves a
        // background open.
        ASSERT_EQ(term.pen(), test::Pen{}) << "step " << step;
        const int shown = int(std::min(lines.size(), size_t(height)));
        ASSERT_EQ(term.scrolled(), 0) << "step " << step;
        ASSERT_NO_FATAL_FAILURE(expectFinishGoesBelow(r, term, shown, height)) << "step " << step;
    }
}

// Boards drawn as cells, windowed with a memory of their windows, the cursor moving at random
// and the terminal resized: the screen always shows exactly the frame.
TEST(Renderer, CellBuiltBoardsReachTheScreen) {
    const Style light = Style().Bg(180), dark = Style().Bg(236), cur = Style().Fg(16).Bg(82).Bold();
    const Style piece = Style().Fg(124).Bold(), last = Style().Bg(142);
    std::mt19937 rng(5);
    int width = 40, height = 14, row = 3, col = 7;
    const char* glyphs[] = {" ", "o", "●", "○", "·", "▒", "⚑", "日"};
    std::vector<int> board(12 * 16, 0);
    for (int& g : board) g = int(rng() % 8);
    test::FakeTerminal term(width, height);
    Renderer r;
    // Lives outside the loop because each Frame gets a pointer to it, carrying the choice of
    // window from one step to the next.
    FitMemory memory;
    for (int step = 0; step < 600; ++step) {
        if (rng() % 30 == 0) {
            const int w = 30 + int(rng() % 60), h = 10 + int(rng() % 20);
            if (w != width || h != height) term.Resize(width = w, height = h, true);
        }
        // Steps are clamped to the 12 by 16 board; the default case jumps anywhere, which can move
        // the window far at once.
        switch (rng() % 6) {
            case 0: row = std::max(0, row - 1); break;
            case 1: row = std::min(11, row + 1); break;
            case 2: col = std::max(0, col - 1); break;
            case 3: col = std::min(15, col + 1); break;
            case 4: board[rng() % board.size()] = int(rng() % 8); break;
            default: row = int(rng() % 12), col = int(rng() % 16); break;
        }
        // One heading row plus 12 board rows, and 3 label columns plus 3 for each of 16 squares,
        // 51 in total. Square c covers columns 3 + 3c to 5 + 3c, so the last one covers 48 to 50.
        GridBoard b{CellGrid(13, 3 + 16 * 3), 1, 3, 3, 16, row, col};
        for (int c = 0; c < 16; ++c) b.grid.set(0, 4 + 3 * c, std::string(1, char('a' + c)));
        for (int rr = 0; rr < 12; ++rr) {
            b.grid.text(rr + 1, 0, Sprintf("%2d ", 12 - rr));
            for (int c = 0; c < 16; ++c) {
                Style st = rr == row && c == col ? cur : (rr + c) % 2 ? dark : light;
                // Overrides even the cursor's colours. Index 23, for example, is row 1, column 7.
                if ((rr * 16 + c) % 23 == 0) st = last;
                const int g = board[size_t(rr * 16 + c)];
                Style glyph = st;
                // Only the foreground and bold are taken over, so the glyph keeps the background
                // of its square.
                if (g == 1 || g == 2) glyph.fg = piece.fg, glyph.bold = true;
                b.grid.set(rr + 1, 3 + 3 * c, " ", st);
                b.grid.set(rr + 1, 4 + 3 * c, glyphs[g], glyph);
                // Glyph 7 is two columns wide and already covers this column; a space here would
                // overwrite its second half.
                if (g != 7) b.grid.set(rr + 1, 5 + 3 * c, " ", st);
            }
        }
        Frame f(width, height, &memory);
        f.title("=== BOARD ===\n\n").text("header\n\n").board(std::move(b)).need("\nhint\n\nmessage " + std::to_string(step % 3) + "\n");
        const std::string text = f.str();
        std::vector<std::string> lines = SplitLines(text);
        // The text ends in a line break, so splitting leaves an empty last piece that is not a row
        // of the frame.
        if (!lines.empty() && lines.back().empty()) lines.pop_back();
        term.Write(r.Render(text, width, height));
        ASSERT_FALSE(testing::Test::HasFatalFailure()) << "step " << step;
        ASSERT_EQ(term.StyledRows(), drawnWhole(lines, width, height)) << "step " << step << " size " << width << "x" << height;
        ASSERT_EQ(term.scrolled(), 0) << "step " << step;
    }
}

}  // namespace
}  // namespace kb
