// The fitting code every screen shares: wrapping, board and hand windows, the frame.
#include "tui/fit.h"

#include <gtest/gtest.h>

#include "fake_terminal.h"
#include "tui/style.h"
#include "base/format.h"
#include "tui/text.h"

namespace kb {
namespace {

std::vector<std::string> plainRows(const std::vector<std::string>& rows) {
    std::vector<std::string> out;
    for (const auto& r : rows) out.push_back(StripAnsi(r));
    return out;
}

using Rows = std::vector<std::string>;

TEST(Columns, CountsTerminalColumns) {
    struct Case {
        std::string text;
        int cols;
    } cases[] = {
        {"", 0},
        {"abc", 3},
        {"Ваша рука:", 10},
        {"10♥ A♠", 6},
        {"\x1b[1;38;5;196mK♦\x1b[0m", 2},
        {"💣", 2},
        {"日本", 4},
        {"a\tb", 2},
    };
    // Columns, not bytes or characters: the styled K♦ counts 2 because the escape codes take no
    // room, 日本 counts 4 at two columns each, and a tab counts 0.
    for (const auto& c : cases) EXPECT_EQ(Columns(c.text), c.cols) << c.text;
}

TEST(WrapLine, Table) {
    struct Case {
        const char* name;
        std::string line;
        int width;
        Rows rows;
    } cases[] = {
        {"fits: unchanged, spaces kept", "[a] one   [b] two  ", 19, {"[a] one   [b] two  "}},
        {"fits exactly", "abcde", 5, {"abcde"}},
        {"wraps at a word", "one two three", 8, {"one two", "three"}},
        {"prefers a key hint's gap", "[←→] move   [enter] play card   [q] menu", 30,
         {"[←→] move   [enter] play card", "[q] menu"}},
        {"a gap too early gives way to a word", "ab   cd ef gh ij kl", 12, {"ab   cd ef", "gh ij kl"}},
        {"a name's padding is no break even when the rest would fit",
         "  Вы                   ничья, ставка возвращена изменение: +0 (итого: 100)", 60,
         {"  Вы                   ничья, ставка возвращена изменение:", "  +0 (итого: 100)"}},
        {"word longer than the width is cut", "abcdefghij xy", 4, {"abcd", "efgh", "ij", "xy"}},
        {"Cyrillic by columns", "Ваша рука пуста", 9, {"Ваша рука", "пуста"}},
        {"wide characters by columns", "日本語 日本", 6, {"日本語", "日本"}},
        {"a wide character is never split", "日本語", 3, {"日", "本", "語"}},
        {"indent kept on continuation", "    alpha beta gamma", 14, {"    alpha beta", "    gamma"}},
        {"a list cursor hangs like its neighbours", "> Cargo bay expansion   cost: 1200", 24,
         {"> Cargo bay expansion", "  cost: 1200"}},
        {"a '>' in the text is no cursor", ">> alpha beta", 9, {">> alpha", "beta"}},
        {"runs of spaces at a break go", "alpha     beta", 7, {"alpha", "beta"}},
    };
    for (const auto& c : cases) EXPECT_EQ(WrapLine(c.line, c.width), c.rows) << c.name;
}

TEST(WrapLine, StylesKeptAcrossTheWrap) {
    // Full colour is set first, since the expected rows below contain the exact codes for colour
    // 196.
    SetColorMode(ColorMode::Full);
    const Style red = Style().Fg(196);
    const std::string line = "! " + red.Render("the point is occupied") + " ok";
    const auto rows = WrapLine(line, 12);
    // Stops the test unless there are three rows, as the lines below index them. At width 12 the
    // first row ends at 11 columns, since the next word would make it 14.
    ASSERT_EQ(plainRows(rows), (Rows{"! the point", "is occupied", "ok"}));
    // Every row that is inside the red run opens it again and closes it at its end.
    EXPECT_EQ(rows[0], "! \x1b[38;5;196mthe point\x1b[0m");
    EXPECT_EQ(rows[1], "\x1b[38;5;196mis occupied\x1b[0m");
    EXPECT_EQ(rows[2], "ok");
    for (const auto& r : rows) EXPECT_LE(Columns(r), 12);
}

TEST(WrapText, EveryLineAndTheFinalNewline) {
    EXPECT_EQ(WrapText("aa bb\ncc\n", 2), "aa\nbb\ncc\n");
    EXPECT_EQ(WrapText("x  y", 80), "x  y");
}

TEST(WindowAround, KeepsTheCursorInsideTheList) {
    struct Case {
        int cursor, total, visible, first, count;
    } cases[] = {
        {0, 19, 5, 0, 5},    // top edge
        {18, 19, 5, 14, 5},  // bottom edge
        {9, 19, 5, 7, 5},    // centred
        {3, 4, 10, 0, 4},    // everything fits
        {0, 0, 3, 0, 0},     // nothing to show
        {5, 10, 0, 5, 1},    // never fewer than one
    };
    for (const auto& c : cases) {
        // The window is centred on the cursor, then held inside the list. For cursor 9 and 5
        // visible it starts at 9 − 2 = 7; for cursor 18 the centred start 16 would run past the
        // end, so it is 19 − 5 = 14.
        const FitWindow w = WindowAround(c.cursor, c.total, c.visible);
        EXPECT_EQ(w.first, c.first) << c.cursor << "/" << c.total;
        EXPECT_EQ(w.count, c.count) << c.cursor << "/" << c.total;
    }
}

// A 10×10 board of "x " cells with row labels and a column-label head line.
TextBoard sampleBoard(int row, int col) {
    TextBoard b;
    TextBoardLine head{"   ", {}, "", ""};
    for (int c = 0; c < 10; ++c) head.cells.push_back(std::string(1, char('a' + c)) + " ");
    b.head.push_back(head);
    for (int r = 0; r < 10; ++r) {
        TextBoardLine l{Sprintf("%2d ", 10 - r), {}, "", ""};
        for (int c = 0; c < 10; ++c) l.cells.push_back(r == row && c == col ? "@ " : "x ");
        b.rows.push_back(l);
    }
    b.cursorRow = row;
    b.cursorCol = col;
    return b;
}

TEST(FitBoard, UnchangedWhenItFits) {
    // 23 columns is an exact fit: 3 for the label and 10 cells of 2. The height of 10 covers the
    // rows alone; the head line comes on top, giving 11.
    const auto rows = plainRows(FitBoard(sampleBoard(0, 0), 23, 10));
    ASSERT_EQ(rows.size(), 11u);
    EXPECT_EQ(rows[0], "   a b c d e f g h i j ");
    EXPECT_EQ(rows[1], "10 @ x x x x x x x x x ");
}

TEST(FitBoard, WindowAtEdgesAndCorners) {
    struct Case {
        const char* name;
        int row, col;
        Rows rows;
    } cases[] = {
        {"top left corner", 0, 0, {"    a b c d    ", "10  @ x x x ▶  ", " 9  x x x x ▶ ▼"}},
        {"bottom right corner", 9, 9, {"    g h i j    ", " 2 ◀x x x x   ▲", " 1 ◀x x x @    "}},
        {"middle", 5, 5, {"    e f g h    ", " 5 ◀x @ x x ▶ ▲", " 4 ◀x x x x ▶ ▼"}},
        {"left edge, middle row", 4, 0, {"    a b c d    ", " 6  @ x x x ▶ ▲", " 5  x x x x ▶ ▼"}},
    };
    for (const auto& c : cases) {
        // At 15 columns the label takes 3, four cells take 8, and the side and up-down marks take
        // the other 4 with their spacing. With the cursor on column 5 the four cells are e to h,
        // one before it and two after.
        const auto rows = plainRows(FitBoard(sampleBoard(c.row, c.col), 15, 2));
        EXPECT_EQ(rows, c.rows) << c.name;
        for (const auto& r : rows) EXPECT_LE(Columns(r), 15) << c.name;
    }
}

TEST(FitBoard, OneRowShowsBothMarks) {
    const auto rows = plainRows(FitBoard(sampleBoard(5, 0), 40, 1));
    EXPECT_EQ(rows, (Rows{"   a b c d e f g h i j   ", " 5 @ x x x x x x x x x ▲▼"}));
}

TEST(FitRow, HandWindowKeepsTheCursorCardInView) {
    std::vector<std::string> cards;
    for (int i = 1; i <= 27; ++i) cards.push_back(std::to_string(i % 10) + "♥");
    struct Case {
        const char* name;
        int cursor;
        std::string row;
    } cases[] = {
        {"cursor on the first card", 0, "1♥ 2♥ 3♥ 4♥ 5♥ 6♥ ▶"},
        {"cursor on the last card", 26, "◀ 2♥ 3♥ 4♥ 5♥ 6♥ 7♥"},
        {"cursor in the middle", 13, "◀ 2♥ 3♥ 4♥ 5♥ 6♥ ▶"},
    };
    for (const auto& c : cases) {
        // Each card takes 2 columns plus a space. With both arrows, five cards make 18 columns and
        // a sixth would make 21, so cursor 13 shows the 12th to 16th cards; at either end one
        // arrow is enough and six cards fit in 19.
        const std::string row = FitRow(cards, c.cursor, 20);
        EXPECT_EQ(StripAnsi(row), c.row) << c.name;
        EXPECT_LE(Columns(row), 20) << c.name;
    }
    EXPECT_EQ(FitRow({"A♠", "K♦"}, 1, 20), "A♠ K♦");
}

// The scrolling rule of every board, hand and list window: it stays where it was while the
// cursor is inside, and moves only as far as the cursor needs.
TEST(KeepInView, TheWindowMovesOnlyWhenTheCursorWouldLeaveIt) {
    struct Case {
        const char* name;
        int first, cursor, total, visible;
        int want;
    } cases[] = {
        {"no window yet: centred", -1, 15, 30, 10, 11},
        {"inside", 5, 9, 30, 10, 5},
        {"at the top edge", 5, 5, 30, 10, 5},
        {"at the bottom edge", 5, 14, 30, 10, 5},
        {"one past the bottom edge", 5, 15, 30, 10, 6},
        {"one past the top edge", 5, 4, 30, 10, 4},
        {"jump far down: the cursor ends the window", 0, 27, 30, 10, 18},
        {"jump far up: the cursor starts it", 18, 2, 30, 10, 2},
        {"a taller terminal: kept inside the list", 18, 25, 30, 15, 15},
        {"a shorter terminal: the cursor stays in view", 5, 14, 30, 5, 10},
        {"everything fits", 7, 3, 8, 10, 0},
    };
    for (const auto& c : cases) {
        const FitWindow w = KeepInView(c.first, c.cursor, c.total, c.visible);
        EXPECT_EQ(w.first, c.want) << c.name;
        EXPECT_LE(w.first, c.cursor) << c.name;
        EXPECT_LT(c.cursor, w.first + w.count) << c.name;
    }
}

// The same rule through a frame for a board drawn as cells and for a hand: key by key the
// first column (board) or card (hand) shown.
TEST(KeepInView, BoardAndHandWindowsStayPutInAFrame) {
    auto board = [](int col) {
        GridBoard b{CellGrid(2, 3 + 20 * 3), 1, 3, 3, 20, 0, col};
        for (int c = 0; c < 20; ++c) {
            b.grid.text(0, 3 + 3 * c, Sprintf("%2d ", c));
            b.grid.text(1, 3 + 3 * c, c == col ? "[x]" : " x ");
        }
        return b;
    };
    std::vector<std::string> cards;
    for (int i = 0; i < 20; ++i) cards.push_back(Sprintf("%02d", i));
    // Cursor positions one key after another; the window's first cell after each. At 40
    // columns the board shows 11 cells, the hand 12 cards (both with marks on either side).
    struct Step {
        int cursor;
        int boardFirst, handFirst;
    } steps[] = {
        {10, 5, 5},  // the first frame centres
        {11, 5, 5},  // inside: nothing moves
        {8, 5, 5},   // inside, back the other way
        {5, 5, 5},   // at the left edge
        {4, 4, 4},   // one past it: one step
        {14, 4, 4},  // the board's right edge
        {15, 5, 4},  // one past the board's, the hand's edge
        {16, 6, 5},  // one past both
        {19, 9, 7},  // a jump to the end: the hand shows 13 there, with no mark on the right
        {0, 0, 0},   // a jump to the start
    };
    FitMemory memory;
    for (const auto& st : steps) {
        Frame f(40, 12, &memory);
        f.board(board(st.cursor));
        f.hand(cards, st.cursor);
        const auto lines = SplitLines(StripAnsi(f.str()));
        ASSERT_GE(lines.size(), 3u);
        EXPECT_EQ(memory.boards.at(0).colFirst, st.boardFirst) << "cursor " << st.cursor;
        EXPECT_EQ(memory.hands.at(0).colFirst, st.handFirst) << "cursor " << st.cursor;
        EXPECT_NE(lines[1].find("[x]"), std::string::npos) << "cursor " << st.cursor << ": " << lines[1];
        EXPECT_NE(lines[2].find(Sprintf("%02d", st.cursor)), std::string::npos) << lines[2];
    }
    // A resize keeps the window where it can and the cursor in view.
    Frame wide(100, 12, &memory);
    wide.board(board(0)).hand(cards, 0);
    wide.str();
    EXPECT_EQ(memory.boards[0].colFirst, 0);
    EXPECT_EQ(memory.hands[0].colFirst, 0);
}

TEST(KeepInView, ListRowsAreWindowedAroundTheCursor) {
    std::vector<std::string> rows;
    for (int i = 0; i < 12; ++i) rows.push_back(Sprintf("row %d", i));
    FitMemory memory;
    auto show = [&](int cursor) {
        Frame f(30, 10, &memory);
        f.title("Title\n\n").text("status\n\n").list(rows, cursor).need("\nhint\n");
        return SplitLines(StripAnsi(f.str()));
    };
    // The title and the status give way first; the list keeps the rest of the ten rows.
    EXPECT_EQ(show(0), (Rows{"row 0", "row 1", "row 2", "row 3", "row 4", "row 5", "row 6", "row 7", "  ▼", "hint", ""}));
    EXPECT_EQ(show(7)[0], "row 0");  // inside: nothing moves
    // One past the bottom: the rows move as little as they can, the marks included.
    EXPECT_EQ(show(8), (Rows{"  ▲", "row 2", "row 3", "row 4", "row 5", "row 6", "row 7", "row 8", "  ▼", "hint", ""}));
    EXPECT_EQ(show(5)[1], "row 2");
    EXPECT_EQ(show(1), (Rows{"  ▲", "row 1", "row 2", "row 3", "row 4", "row 5", "row 6", "row 7", "  ▼", "hint", ""}));
}

// A board drawn as cells comes out as the same text as the board drawn as text and cut up.
TEST(CellGrid, DrawsAsTheSameBoardDrawnAsText) {
    const Style dark = Style().Bg(236), cur = Style().Fg(16).Bg(82).Bold();
    GridBoard g{CellGrid(4, 3 + 5 * 3), 1, 3, 3, 5, 2, 3};
    std::string text = "   a  b  c  d  e\n";
    g.grid.text(0, 0, "   a  b  c  d  e");
    for (int r = 0; r < 3; ++r) {
        const std::string label = Sprintf("%d  ", 3 - r);
        text += label;
        g.grid.text(r + 1, 0, label);
        for (int c = 0; c < 5; ++c) {
            const Style& st = r == 2 && c == 3 ? cur : (r + c) % 2 ? dark : Style();
            const std::string cell = c == 1 ? " ● " : " x ";
            text += st.Render(cell);
            g.grid.text(r + 1, 3 + 3 * c, cell, st);
        }
        text += "\n";
    }
    text.pop_back();
    // Compared as a terminal shows them: characters and styles, cell by cell.
    auto shown = [](const std::vector<std::string>& lines, int w) {
        test::FakeTerminal t(w, 8);
        for (size_t i = 0; i < lines.size(); ++i) t.Write((i ? "\r\n" : "") + lines[i] + "\x1b[0m");
        return t.StyledRows();
    };
    for (const auto& [w, h] : std::vector<std::pair<int, int>>{{40, 3}, {14, 3}, {14, 1}, {40, 2}})
        EXPECT_EQ(shown(FitGrid(g, w, h), w), shown(FitBoard(SplitBoard(text, 1, 3, 5, 2, 3), w, h), w)) << w << "x" << h;
    // Unwritten cells at the end of a row are no blanks of it.
    EXPECT_EQ(g.grid.line(0, 0, g.grid.cols()), "   a  b  c  d  e");
    // A wide character cut by a window becomes a blank, so the columns stay.
    CellGrid wide(1, 4);
    wide.text(0, 0, "日本");
    EXPECT_EQ(wide.line(0, 1, 4), " 本");
    EXPECT_EQ(wide.line(0, 0, 3), "日 ");
}

// What the player plays on gives way last: at 40×15 a board of eight ranks keeps them all and
// the four-line legend goes.
TEST(Frame, BoardRowsGoAfterLegendsAndTitles) {
    Frame f(40, 15);
    TextBoard b;
    b.head.push_back({"   ", {"a  ", "b  "}, "", ""});
    for (int r = 0; r < 8; ++r) b.rows.push_back({Sprintf("%d  ", 8 - r), {" x ", " x "}, "", ""});
    f.title("=== CHESS ===\n\n").board(b).text("\nlegend 1\nlegend 2\nlegend 3\nlegend 4\n\n");
    f.need("Your turn\n\nhint, first row\nhint, second row\n\n! message\n");
    const std::string out = f.str();
    for (int r = 1; r <= 8; ++r) EXPECT_NE(out.find(Sprintf("%d   x  x ", r)), std::string::npos) << out;
    EXPECT_EQ(out.find("legend 1"), std::string::npos) << out;
    EXPECT_EQ(out.find("CHESS"), std::string::npos) << out;
    EXPECT_NE(out.find("legend 4"), std::string::npos) << out;
    EXPECT_NE(out.find("! message"), std::string::npos);
}

TEST(Frame, UnchangedWhenItFits) {
    Frame f(80, 24);
    f.title("Title\n\n").text("header   with  spaces\n").need("hint\n");
    EXPECT_EQ(f.str(), "Title\n\nheader   with  spaces\nhint\n");
}

TEST(Frame, ShortTerminalKeepsTheNeededLines) {
    Frame f(40, 10);
    f.title("Title\n\n");
    f.text("players 1\nplayers 2\n\n");
    f.board(sampleBoard(9, 9));
    f.text("\n");
    // The hint is 50 columns wide and wraps to two rows at 40, so the needed lines take 5 of the
    // 10 rows and the title, players and board compete for the rest.
    f.need("your turn\n\n[enter] play   [p] pass   [q] menu   [x] something\n");
    f.need("! refused\n");
    const std::string out = StripAnsi(f.str());
    const auto lines = SplitLines(out);
    EXPECT_EQ(lines.size(), 11u);  // ten rows and the piece after the last newline
    EXPECT_NE(out.find("your turn"), std::string::npos);
    EXPECT_NE(out.find("[q] menu"), std::string::npos);
    EXPECT_NE(out.find("! refused"), std::string::npos);
    EXPECT_NE(out.find(" 1 x x x x x x x x x @"), std::string::npos);  // the cursor row stays
    EXPECT_EQ(out.find("Title"), std::string::npos);
}

TEST(Frame, LogGivesWayFirstOldestEntriesGo) {
    Frame f(40, 12);
    f.title("T\n\n").text("a\nb\n\n");
    // With nothing dropped there would be 14 rows: 5 above the log, 7 in it and 2 below. The
    // terminal has 12, so the two oldest entries go.
    f.log("Log:", {"one", "two", "three", "four", "five", "six"});
    f.need("\nhint\n");
    const auto lines = SplitLines(f.str());
    EXPECT_EQ(lines, (Rows{"T", "", "a", "b", "", "Log:", "three", "four", "five", "six", "", "hint", ""}));
}

TEST(Frame, BelowTheMinimumShowsTheNeededSize) {
    // Width and height are judged separately against a minimum of 30×10: the message raises 29 to
    // 30 but leaves 20, and further down it raises 5 to 10.
    Frame f(29, 20);
    f.need("hint\n");
    EXPECT_EQ(f.str(), "нужно / need 30×20\n");
    Frame narrow(12, 20);  // narrower than the line itself: it wraps, nothing is lost
    narrow.need("hint\n");
    EXPECT_EQ(narrow.str(), "нужно / need\n30×20\n");
    Frame g(60, 5);
    g.need("hint\n");
    EXPECT_EQ(g.str(), "нужно / need 60×10\n");
}

TEST(Frame, NeededLinesTallerThanTheTerminal) {
    Frame f(30, 10);
    // The terminal meets the minimum size, but twelve needed lines don't fit in ten rows, so the
    // frame asks for 12 instead of showing part of them.
    for (int i = 0; i < 12; ++i) f.need("line " + std::to_string(i) + "\n");
    EXPECT_EQ(f.str(), "нужно / need 30×12\n");
}

}  // namespace
}  // namespace kb
