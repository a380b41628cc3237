#pragma once
// Fitting a screen to the terminal it runs in: the one piece of code every screen uses to
// wrap its text lines, to window its board or hand around the cursor, and to keep the lines
// the player needs on a short terminal.
//
// A line that fits is always returned as it was given, spaces and styles included, so on a
// terminal large enough for a screen nothing changes.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tui/style.h"

namespace kb {

// Below this size no screen can be laid out; Frame shows the needed-size line instead.
inline constexpr int fitMinWidth = 30;
inline constexpr int fitMinHeight = 10;

// Columns a (possibly styled) line takes: escapes none, a CJK character or emoji two, any
// other character one (Cyrillic, card suits, box drawing).
int Columns(std::string_view line);

// One line (no newline) wrapped at word boundaries so that no piece is wider than width
// columns. A line that fits comes back unchanged. Where the line has gaps of three or more
// spaces (a key hint's groups) it breaks at those first, keeping each group whole, when that
// leaves the row at least half full or the rest fits on the next row; a word longer than the
// width is cut. The spaces at a break are dropped, continuation rows get the
// line's own indentation (when it is less than half the width), and a style open at a break
// is closed at the end of the row and opened again on the next.
std::vector<std::string> WrapLine(std::string_view line, int width);
// Every line of a block wrapped; newlines are kept (a final one too).
std::string WrapText(std::string_view text, int width);

// A window of `count` items out of `total`, starting at `first`.
struct FitWindow {
    int first = 0;
    int count = 0;
    int total = 0;
    bool hidesBefore() const { return first > 0; }
    bool hidesAfter() const { return first + count < total; }
};
// The window of at most `visible` of `total` items that keeps `cursor` in view: centred on it
// and kept inside the list (so it stops at the edges).
FitWindow WindowAround(int cursor, int total, int visible);
// The window that starts where the last one did (`first`) and moves only as far as it must to
// keep `cursor` in view, in either direction, staying inside the list; with no last window
// (first < 0) it is WindowAround's.
FitWindow KeepInView(int first, int cursor, int total, int visible);

// Where a screen's windows stood in its last frame, so that the next frame moves them only
// when the cursor would leave them. A screen keeps one and hands it to every Frame it builds;
// the frame's boards, hands and lists take its slots in the order they are added.
struct FitMemory {
    struct Slot {
        int rowFirst = -1;  // -1: no window yet
        int colFirst = -1;
    };
    std::vector<Slot> boards, hands, lists;
};

// A board as a grid of terminal columns, each one character in a style, for a screen to fill
// directly; the fitting windows it by columns without parsing styled text, and each row
// comes out as the same bytes as long as its cells are the same, so a renderer comparing rows
// finds the unchanged ones at once. Characters of two columns take their cell and the next.
class CellGrid {
public:
    CellGrid(int rows, int cols);
    int rows() const { return rows_; }
    int cols() const { return cols_; }
    // One character (its UTF-8 bytes) at (row, col) in a style; outside the grid it is dropped.
    void set(int row, int col, std::string_view glyph, const Style& style = Style());
    // The characters of an unstyled or styled text from (row, col) on, one per column; the
    // column after the last one.
    int text(int row, int col, std::string_view s, const Style& style = Style());
    // Columns [from, to) of a row as styled text: one escape per run of a style, closed at its
    // end. With `every` > 0 a run also ends at each column `at` + k × `every` (k ≥ 0), so each
    // board cell is drawn on its own, as a cell rendered by itself would be. A whole row
    // (from 0 to cols()) ends at its last cell written.
    std::string line(int row, int from, int to, int at = 0, int every = 0) const;
    void line(std::string& out, int row, int from, int to, int at = 0, int every = 0) const;

private:
    struct Cell {
        char bytes[4] = {' ', 0, 0, 0};
        uint8_t size = 1;
        uint8_t cols = 1;  // 0: the right half of a wide character
        bool set = false;  // never written: a row drawn whole ends before its last such cells
        uint16_t style = 0;
    };
    uint16_t styleIndex(const Style& s);
    int rows_, cols_;
    std::vector<Cell> cells_;
    std::vector<Style> styles_;
    std::vector<std::string> opens_;  // the escape that starts each style
    uint16_t recentStyles_[2] = {};   // the styles the last cells took
};

// A board as lines of cells. Every line has the same columns: the cells of the head lines
// (column labels) are windowed across like the rows, but never down.
struct TextBoardLine {
    std::string left;                // row label (or the blank before the column labels)
    std::vector<std::string> cells;  // one per column, its separator included
    std::string right;               // anything after the last column
    std::string whole;               // optional: the line as drawn when nothing is hidden
};
struct TextBoard {
    std::vector<TextBoardLine> head;  // above the rows, always shown
    std::vector<TextBoardLine> rows;  // windowed down and across around the cursor
    std::vector<TextBoardLine> foot;  // below the rows, always shown
    int cursorRow = 0;
    int cursorCol = 0;
};
// A styled line cut into pieces of the given widths in columns, then the rest (when there is
// any). A style open at a cut is closed there and opened again in the next piece.
std::vector<std::string> SplitCells(std::string_view line, const std::vector<int>& widths);

// A board drawn as text (lines joined by newlines) cut into a Board: its first `headLines`
// lines are the head, the rest the rows; each line is its first `leftCols` columns (the
// label), then `columns` cells of equal width (the rows' width less the label, over
// `columns`), then whatever is left over. Styles open at a cut are closed and opened again,
// and each line keeps its text as drawn for when nothing is hidden.
TextBoard SplitBoard(std::string_view text, int headLines, int leftCols, int columns, int cursorRow, int cursorCol);

// The board's lines in at most `width` columns with at most `maxRows` of its rows (at least
// one). A board that fits is its lines unchanged. A hidden side is marked dim: "◀"/"▶" before
// and after the columns, "▲" after the first row shown and "▼" after the last.
std::vector<std::string> FitBoard(const TextBoard& board, int width, int maxRows);

// A board drawn as cells: the grid's first `headLines` rows are the head (column labels), the
// rest the rows; each row is its first `leftCols` columns (the label), then `columns` cells of
// `cellCols` columns, then whatever is left.
struct GridBoard {
    CellGrid grid{0, 0};
    int headLines = 0;
    int leftCols = 0;
    int cellCols = 1;
    int columns = 0;
    int cursorRow = 0;
    int cursorCol = 0;
};
// The whole board as text, every row ended by a newline (what the screen draws when it fits).
std::string BoardText(const GridBoard& board);
// As FitBoard, for a board drawn as cells; `slot`, when given, keeps the window where it was.
std::vector<std::string> FitGrid(const GridBoard& board, int width, int maxRows, FitMemory::Slot* slot = nullptr);

// The board's lines as FitBoard draws them, the window kept where `slot` had it.
std::vector<std::string> FitBoard(const TextBoard& board, int width, int maxRows, FitMemory::Slot* slot);

// A row of cells (a hand of cards) joined by sep in at most `width` columns: unchanged when it
// fits, otherwise the cells around the cursor with a dim "◀" and "▶" where cards are hidden.
// With `slot`, the window starts where it last did and moves only to keep the cursor in view.
std::string FitRow(const std::vector<std::string>& cells, int cursor, int width, std::string_view sep = " ",
                   FitMemory::Slot* slot = nullptr);

// The one-line note, in both languages, shown when the terminal is below the needed size.
std::string NeededSizeLine(int width, int height);

// A screen assembled from its parts, top to bottom, then fitted to the terminal by str().
// Text blocks are split at newlines (a final newline ends the last line and adds none); an
// empty line in any block is a blank that a short terminal gives away first.
//
// When the whole frame is taller than the terminal, in this order until it fits: the log's
// oldest entries go, the blank lines go (from the bottom), the titles go, the text lines go
// (from the top), then the boards and lists shrink, down to one row around the cursor: what
// the player plays on gives way last, the same on every board. The needed lines and hands
// always stay; when even they do not fit (or the terminal is below fitMinWidth ×
// fitMinHeight) the frame is the needed-size line.
//
// With a FitMemory, the windows of boards, hands and lists start where they stood in the
// last frame and move only when the cursor would leave them.
class Frame {
public:
    Frame(int width, int height, FitMemory* memory = nullptr) : width_(width), height_(height), memory_(memory) {}

    // The screen's title lines: given up early on a short terminal.
    Frame& title(std::string_view block) { return add(Kind::Title, block); }
    // Ordinary text (headers, status, player lists, legends): wrapped; given up from the top
    // when nothing else makes the frame fit.
    Frame& text(std::string_view block) { return add(Kind::Text, block); }
    // The lines the player needs (turn line, hint, message, results): wrapped, never given up.
    Frame& need(std::string_view block) { return add(Kind::Need, block); }
    // A board windowed around its cursor.
    Frame& board(TextBoard b);
    Frame& board(GridBoard b);
    // Rows of a list with a cursor (a market, a shipyard): each wrapped to the width, and when
    // they are too many, a window of them kept around the cursor, a dim "▲"/"▼" where rows are
    // hidden; gives way with the boards.
    Frame& list(std::vector<std::string> rows, int cursor);
    // A hand: one row, scrolled across to keep the cursor's cell in view; never given up.
    Frame& hand(std::vector<std::string> cells, int cursor, std::string sep = " ");
    // A log under a header line: the newest entries are kept, the oldest give way first; the
    // header goes with the last entry.
    Frame& log(std::string_view header, std::vector<std::string> entries);

    // The fitted frame, every line ending in a newline.
    std::string str() const;

    int width() const { return width_; }
    int height() const { return height_; }

private:
    enum class Kind { Blank, Title, Text, Need, BoardRows, Grid, List, HandCells, Log };
    struct Item {
        Kind kind;
        std::string line;                // Blank, Title, Text, Need
        std::vector<std::string> cells;  // Hand cells; Log entries
        std::string sep;                 // Hand separator; Log header
        int cursor = 0;                  // Hand
        int board = -1;                  // index into boards_ or grids_
        int slot = -1;                   // index into the memory's slots of its kind
    };
    Frame& add(Kind kind, std::string_view block);

    FitMemory::Slot* slotOf(const Item& it) const;

    int width_, height_;
    FitMemory* memory_ = nullptr;
    std::vector<Item> items_;
    std::vector<TextBoard> boards_;
    std::vector<GridBoard> grids_;
    int boardCount_ = 0, handCount_ = 0, listCount_ = 0;
};

}  // namespace kb
