/*
 * Fits styled text to a terminal of a given width and height. Text is cut into visible characters
 * with their escapes attached, so that it can be wrapped or split without losing its colours.
 * Boards, lists and hands that are too large are shown through a window around the cursor, with
 * arrow marks where something is hidden; a FitMemory slot keeps the window's start between frames.
 * Frame collects the blocks of a screen, and its str() decides which lines to give up and how far
 * to shrink the rest before the fitting functions draw them.
 */
#include "tui/fit.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "tui/style.h"
#include "tui/text.h"

namespace kb {

namespace {

// One visible character with the escapes just before it.
struct Unit {
    std::string pre;
    std::string ch;
    int cols = 0;
    bool space = false;
};

struct Parsed {
    std::vector<Unit> units;
    std::string tail;  // escapes after the last character
};

// Ties each escape to the character after it, so a cut between two units leaves the escape with
// the text it colours. "\x1b[31mab\x1b[0m" becomes "a" carrying the red escape, "b" carrying none,
// and the reset in tail.
Parsed parse(std::string_view s) {
    Parsed p;
    std::string pending;
    ForEachPiece(s, [&](const StyledPiece& piece) {
        if (piece.escape) {
            pending += piece.bytes;
            return true;
        }
        Unit u;
        u.pre = std::move(pending);
        // A moved-from string has no specified content, so it is emptied before it collects the
        // next escapes.
        pending.clear();
        u.ch = std::string(piece.bytes);
        u.cols = CharColumns(u.ch);
        u.space = u.ch == " ";
        p.units.push_back(std::move(u));
        return true;
    });
    p.tail = std::move(pending);
    return p;
}

// Lays the colour escapes of `pre` over `active`, the styles in force: a reset clears them.
void applyEscapes(std::string& active, std::string_view pre) {
    ForEachPiece(pre, [&](const StyledPiece& p) {
        if (!p.escape) return true;
        // Only a bare reset empties the list. Another colour escape is appended, even if it
        // replaces an earlier one: replaying them in order gives the same final style. Escapes
        // that aren't colours are left out, so they aren't repeated on later rows.
        if (p.bytes == "\x1b[0m" || p.bytes == "\x1b[m") active.clear();
        else if (p.sgr) active += p.bytes;
        return true;
    });
}

const Style& markStyle() {
    static const Style s = Style().Faint();
    return s;
}

std::string mark(const char* glyph) { return markStyle().Render(glyph); }
// Blanks, then a mark. Appended rather than prepended: GCC 12 at -O3 warns (wrongly) about
// "literal" + std::string&&.
std::string mark(const char* blanks, const char* glyph) {
    std::string s = blanks;
    s += mark(glyph);
    return s;
}

std::string joinCells(const std::vector<std::string>& cells, int from, int to) {
    std::string out;
    for (int c = from; c < to; ++c) out += cells[size_t(c)];
    return out;
}

}  // namespace

// Counts terminal columns, not bytes or characters: escapes add nothing and a wide character adds
// two.
int Columns(std::string_view line) {
    int n = 0;
    ForEachPiece(line, [&](const StyledPiece& p) {
        if (!p.escape) n += CharColumns(p.bytes);
        return true;
    });
    return n;
}

// Breaks one line into rows of at most width columns, preferring a wide gap, then the last space,
// then a cut inside a word. A line that fits, or a width of 0 or less, gives the line back
// unchanged. Each row closes its styles and the next opens them again, so a row can be printed by
// itself.
std::vector<std::string> WrapLine(std::string_view line, int width) {
    if (width <= 0 || Columns(line) <= width) return {std::string(line)};
    const Parsed p = parse(line);
    const auto& u = p.units;
    const int n = int(u.size());
    // Continued rows hang under the text: a row's own indent, or the list cursor "> " that
    // stands where its neighbours have two blanks.
    int indent = n > 1 && u[0].ch == ">" && u[1].space ? 1 : 0;
    while (indent < n && u[size_t(indent)].space) ++indent;
    // An indent that takes half the width or more is given up, or the continued rows would have
    // little room for text. For "> abc" the indent is 2, which is kept from width 5 up.
    const int hang = indent * 2 < width ? indent : 0;

    std::vector<std::string> out;
    std::string active;  // the styles in force where the current row starts
    int pos = 0;
    bool first = true;
    while (pos < n) {
        const int lead = first ? 0 : hang;
        // At least one column, so that the loop can move on even in a very narrow window.
        const int avail = std::max(1, width - lead);
        int cols = 0, i = pos;
        int lastGap = -1, gapCols = 0, lastSpace = -1;
        for (; i < n; ++i) {
            // Looks only at the first space of a run. A run of three or more is also noted as a
            // gap, along with the columns used before it.
            if (u[size_t(i)].space && i > pos && !u[size_t(i - 1)].space) {
                int run = i;
                while (run < n && u[size_t(run)].space) ++run;
                if (run - i >= 3) {
                    lastGap = i;
                    gapCols = cols;
                }
                lastSpace = i;
            }
            // Tested after the space has been noted, so a word that fills the row exactly can
            // still break at the space that follows it.
            if (cols + u[size_t(i)].cols > avail) break;
            cols += u[size_t(i)].cols;
        }
        std::string row = first ? std::string() : std::string(size_t(hang), ' ');
        row += active;
        if (i >= n) {  // the rest fits
            for (int k = pos; k < n; ++k) row += u[size_t(k)].pre + u[size_t(k)].ch;
            row += p.tail;
            out.push_back(std::move(row));
            break;
        }
        // A key hint's gap is the best break when the rest then fits on the next row, or when
        // it leaves this row at least half full; a gap right at the start (a name's padding in
        // a result line) would leave a row with little more than the name, so it is no break.
        auto restFits = [&](int from) {
            while (from < n && u[size_t(from)].space) ++from;
            int rest = 0;
            for (int k = from; k < n; ++k) rest += u[size_t(k)].cols;
            return rest <= std::max(1, width - hang);
        };
        int end;
        // With 40 columns available, a gap at column 20 or later is taken at once; one from column
        // 8 to 19 is taken only if all that follows it fits on the next row; an earlier one is
        // ignored in favour of the last space.
        if (lastGap > pos && (gapCols * 2 >= avail || (gapCols * 5 >= avail && restFits(lastGap)))) end = lastGap;
        else if (lastSpace > pos) end = lastSpace;
        else end = std::max(i, pos + 1);  // a word longer than the width is cut
        for (int k = pos; k < end; ++k) {
            row += u[size_t(k)].pre + u[size_t(k)].ch;
            applyEscapes(active, u[size_t(k)].pre);
        }
        if (!active.empty()) row += "\x1b[0m";
        out.push_back(std::move(row));
        pos = end;
        while (pos < n && u[size_t(pos)].space) applyEscapes(active, u[size_t(pos++)].pre);
        first = false;
    }
    if (out.empty()) out.push_back(std::string(line));
    return out;
}

// Wraps each line separately and keeps the newlines, so empty lines and a final newline survive.
// The styles that WrapLine carries from row to row start afresh at each newline.
std::string WrapText(std::string_view text, int width) {
    std::string out;
    size_t start = 0;
    while (true) {
        const size_t nl = text.find('\n', start);
        const std::string_view line = text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
        const auto rows = WrapLine(line, width);
        for (size_t r = 0; r < rows.size(); ++r) {
            if (r) out += '\n';
            out += rows[r];
        }
        if (nl == std::string_view::npos) break;
        out += '\n';
        start = nl + 1;
    }
    return out;
}

// Centres the window on the cursor as far as the ends allow. With cursor 5, total 10 and 4
// visible, first is 5 - 3 / 2 = 4, so items 4 to 7 show. At least one item is shown if there is
// one, and an empty list gives a count of 0.
FitWindow WindowAround(int cursor, int total, int visible) {
    FitWindow w;
    w.total = std::max(total, 0);
    w.count = std::clamp(visible, std::min(1, w.total), w.total);
    const int c = std::clamp(cursor, 0, std::max(w.total - 1, 0));
    w.first = std::clamp(c - (w.count - 1) / 2, 0, w.total - w.count);
    return w;
}

// Moves the window no further than the cursor requires. Starting at 2 with 4 visible, a cursor at
// 7 moves the start to 7 - 4 + 1 = 4. A negative first means there is no earlier position, and the
// window is centred.
FitWindow KeepInView(int first, int cursor, int total, int visible) {
    if (first < 0) return WindowAround(cursor, total, visible);
    FitWindow w;
    w.total = std::max(total, 0);
    w.count = std::clamp(visible, std::min(1, w.total), w.total);
    const int c = std::clamp(cursor, 0, std::max(w.total - 1, 0));
    if (c < first) first = c;
    if (c >= first + w.count) first = c - w.count + 1;
    // Pulls the window back when the list has become shorter: a start of 6 with 8 items and 4
    // visible becomes 4, so no place is left empty at the end.
    w.first = std::clamp(first, 0, w.total - w.count);
    return w;
}

namespace {
// A window placed by the slot's last position (kept up to date), or centred without one.
FitWindow place(int* first, int cursor, int total, int visible) {
    if (!first) return WindowAround(cursor, total, visible);
    const FitWindow w = KeepInView(*first, cursor, total, visible);
    *first = w.first;
    return w;
}
}  // namespace

// Puts the default style with an empty escape at index 0; line() relies on this, treating 0 as no
// style in force. styles_ and opens_ grow together and share their indices.
CellGrid::CellGrid(int rows, int cols)
    : rows_(std::max(rows, 0)), cols_(std::max(cols, 0)), cells_(size_t(rows_) * size_t(cols_)) {
    styles_.push_back(Style());
    opens_.push_back(std::string());
}

uint16_t CellGrid::styleIndex(const Style& s) {
    // A board's cells take turns between a few styles (a cell's blanks, its glyph): try the
    // last two first.
    for (uint16_t& recent : recentStyles_)
        if (recent < styles_.size() && styles_[recent] == s) return recent;
    uint16_t found = uint16_t(styles_.size());
    for (size_t i = 0; i < styles_.size(); ++i)
        if (styles_[i] == s) found = uint16_t(i);
    // A new style stores its opening escape once, so that drawing a row needs only a lookup.
    if (found == styles_.size()) {
        styles_.push_back(s);
        opens_.push_back(s.Open());
    }
    // Keeps the two latest indices, newest first, so two styles that alternate are both found
    // without a search.
    recentStyles_[1] = recentStyles_[0];
    return recentStyles_[0] = found;
}

void CellGrid::set(int row, int col, std::string_view glyph, const Style& style) {
    // Glyphs outside the grid are ignored, so callers can draw across its edge. A glyph longer
    // than four bytes is ignored too, since it is copied straight into the cell's bytes.
    if (row < 0 || row >= rows_ || col < 0 || col >= cols_ || glyph.empty() || glyph.size() > 4) return;
    Cell& c = cells_[size_t(row) * size_t(cols_) + size_t(col)];
    std::copy(glyph.begin(), glyph.end(), c.bytes);
    c.size = uint8_t(glyph.size());
    c.cols = uint8_t(std::max(1, CharColumns(glyph)));
    c.set = true;
    c.style = styleIndex(style);
    // A wide glyph takes over the cell to its right as an empty half of 0 columns, which line()
    // passes over. Without it the rest of the row would shift by one column.
    if (c.cols == 2 && col + 1 < cols_) {
        Cell& half = cells_[size_t(row) * size_t(cols_) + size_t(col) + 1];
        half.size = 0;
        half.cols = 0;
        half.set = true;
        half.style = c.style;
    }
}

// Returns the column after the text. The column advances even for characters that fall outside the
// grid, so a clipped text still gives the position where its full length would end.
int CellGrid::text(int row, int col, std::string_view s, const Style& style) {
    ForEachPiece(s, [&](const StyledPiece& p) {
        if (p.escape) return true;
        set(row, col, p.bytes, style);
        col += std::max(1, CharColumns(p.bytes));
        return true;
    });
    return col;
}

void CellGrid::line(std::string& out, int row, int from, int to, int at, int every) const {
    if (row < 0 || row >= rows_) return;
    from = std::clamp(from, 0, cols_);
    to = std::clamp(to, from, cols_);
    const Cell* cells = cells_.data() + size_t(row) * size_t(cols_);
    // Unset cells at the end are trimmed only when the full row is asked for. A part of a row
    // keeps them, because other parts are placed after it and must stay aligned.
    if (from == 0 && to == cols_)
        while (to > 0 && !cells[to - 1].set) --to;
    int open = 0;  // the style whose escape is in force; 0 is none
    out.reserve(out.size() + size_t(to - from) * 8);  // a glyph and part of an escape per cell
    for (int c = from; c < to; ++c) {
        const Cell& cell = cells[c];
        // With at 3 and every 2, cells start at columns 3, 5, 7 and so on. There a style in force
        // is closed and opened again even if it doesn't change, so each board cell carries its own
        // escapes.
        const bool cellStart = every > 0 && c >= at && (c - at) % every == 0;
        if (cell.style != open || (cellStart && open != 0)) {
            if (!opens_[size_t(open)].empty()) out += "\x1b[0m";
            out += opens_[cell.style];
            open = cell.style;
        }
        if (cell.cols == 0) {
            // One blank stands for the half that can be seen, which keeps the width right; halves
            // further along were already covered by their glyph.
            if (c == from) out += ' ';  // a window that starts on the right half of a wide character
            continue;
        }
        if (cell.cols == 2 && c + 1 >= to) {
            out += ' ';  // a wide character cut at the window's end
            continue;
        }
        out.append(cell.bytes, cell.size);
    }
    if (!opens_[size_t(open)].empty()) out += "\x1b[0m";
}

std::string CellGrid::line(int row, int from, int to, int at, int every) const {
    std::string out;
    line(out, row, from, to, at, every);
    return out;
}

std::string BoardText(const GridBoard& b) {
    std::string out;
    for (int r = 0; r < b.grid.rows(); ++r) {
        b.grid.line(out, r, 0, b.grid.cols(), b.leftCols, b.cellCols);
        out += '\n';
    }
    return out;
}

// Draws the grid in at most maxRows rows below its head lines, cutting columns as well if it is
// too wide. The left and right margins and the head stay in view; only the cells between them
// scroll.
std::vector<std::string> FitGrid(const GridBoard& b, int width, int maxRows, FitMemory::Slot* slot) {
    const CellGrid& g = b.grid;
    const int head = std::clamp(b.headLines, 0, g.rows());
    const int nrows = g.rows() - head;
    const int cellW = std::max(1, b.cellCols);
    const int ncols = std::max(0, b.columns);
    const int cellsEnd = std::min(g.cols(), b.leftCols + ncols * cellW);
    const int rightW = g.cols() - cellsEnd;
    const FitWindow down = place(slot ? &slot->rowFirst : nullptr, b.cursorRow, nrows, std::max(1, maxRows));
    const bool vwin = down.count < nrows;
    const int rowMarkW = vwin ? 2 : 0;
    FitWindow across{0, ncols, ncols};
    bool hwin = false;
    if (g.cols() + rowMarkW > width) {
        hwin = true;
        // Two columns are set aside for the side marks. A 20-column grid with margins of 2 and 2
        // and eight cells of 2, shown in 16 columns with all its rows, leaves 16 - 2 - 2 - 2 = 10,
        // so 5 cells: 2 + 1 + 10 + 1 + 2 fills the 16 exactly.
        const int avail = width - b.leftCols - rightW - rowMarkW - 2;
        across = place(slot ? &slot->colFirst : nullptr, b.cursorCol, ncols, std::max(1, avail / cellW));
    } else if (slot) {
        // Everything fits, so the remembered start goes back to the left edge.
        slot->colFirst = 0;
    }
    std::vector<std::string> out;
    out.reserve(size_t(head + down.count));
    auto emit = [&](int r, bool isRow) {
        std::string line;
        line.reserve(size_t(g.cols()) * 4);
        if (!hwin && !vwin) {
            g.line(line, r, 0, g.cols(), b.leftCols, cellW);
            out.push_back(std::move(line));
            return;
        }
        g.line(line, r, 0, b.leftCols);
        const int from = b.leftCols + across.first * cellW, to = b.leftCols + (across.first + across.count) * cellW;
        // Head lines get a blank where board rows may get a mark, so that the columns stay lined
        // up.
        if (hwin) line += isRow && across.hidesBefore() ? mark("◀") : " ";
        g.line(line, r, from, to, b.leftCols, cellW);
        if (hwin) line += isRow && across.hidesAfter() ? mark("▶") : " ";
        g.line(line, r, cellsEnd, g.cols());
        if (vwin) {
            const int i = r - head;
            const bool top = isRow && i == down.first && down.hidesBefore();
            const bool bottom = isRow && i == down.first + down.count - 1 && down.hidesAfter();
            // Both marks fall on the same line when just one row is visible between hidden ones.
            // Each branch adds two columns, the amount set aside in rowMarkW.
            if (top && bottom) line += mark("▲▼");
            else if (top) line += mark(" ", "▲");
            else if (bottom) line += mark(" ", "▼");
            else line += "  ";
        }
        out.push_back(std::move(line));
    };
    for (int r = 0; r < head; ++r) emit(r, false);
    for (int r = down.first; r < down.first + down.count; ++r) emit(head + r, true);
    return out;
}

// Cuts a line into pieces of the given column widths, plus one piece for what is left, if
// anything. Widths 3 and 2 turn "abcdefg" into "abc", "de" and "fg". Each piece starts with the
// styles in force and closes them at its end, so pieces can be left out or moved without spilling
// colour.
std::vector<std::string> SplitCells(std::string_view line, const std::vector<int>& widths) {
    const Parsed p = parse(line);
    std::vector<std::string> out;
    std::string active;
    size_t k = 0;
    for (size_t w = 0; w <= widths.size(); ++w) {
        const bool rest = w == widths.size();
        if (rest && k >= p.units.size()) break;
        std::string chunk = active;
        int cols = 0;
        // A wide character that would cross the limit goes to the next piece, which leaves this
        // one a column short.
        while (k < p.units.size() && (rest || cols + p.units[k].cols <= widths[w])) {
            chunk += p.units[k].pre + p.units[k].ch;
            applyEscapes(active, p.units[k].pre);
            cols += p.units[k].cols;
            ++k;
            if (!rest && cols == widths[w]) break;
        }
        if (rest) chunk += p.tail;
        else if (!active.empty()) chunk += "\x1b[0m";
        out.push_back(std::move(chunk));
    }
    return out;
}

// Splits a drawn board back into margins and cells, so that FitBoard can scroll it. Every line is
// cut at the same columns, head lines included.
TextBoard SplitBoard(std::string_view text, int headLines, int leftCols, int columns, int cursorRow, int cursorCol) {
    std::vector<std::string_view> lines = SplitLineViews(text);
    if (lines.back().empty()) lines.pop_back();  // the final newline
    TextBoard b;
    b.cursorRow = cursorRow;
    b.cursorCol = cursorCol;
    int cellCols = 1;
    // The cell width comes from the first row below the head: 19 columns with a left margin of 3
    // and 8 cells give (19 - 3) / 8 = 2. Columns left over by the division end up in the right
    // margin.
    if (int(lines.size()) > headLines && columns > 0)
        cellCols = std::max(1, (Columns(lines[size_t(headLines)]) - leftCols) / columns);
    std::vector<int> widths{leftCols};
    widths.resize(size_t(columns) + 1, cellCols);
    for (size_t li = 0; li < lines.size(); ++li) {
        auto pieces = SplitCells(lines[li], widths);
        TextBoardLine line;
        // The untouched line is kept beside its pieces, so a board that fits is printed as it was
        // drawn.
        line.whole = std::string(lines[li]);
        line.left = pieces.empty() ? std::string() : pieces[0];
        for (size_t c = 1; c < pieces.size() && c <= size_t(columns); ++c) line.cells.push_back(pieces[c]);
        if (pieces.size() > size_t(columns) + 1) line.right = pieces.back();
        (int(li) < headLines ? b.head : b.rows).push_back(std::move(line));
    }
    return b;
}

std::vector<std::string> FitBoard(const TextBoard& b, int width, int maxRows) { return FitBoard(b, width, maxRows, nullptr); }

// Does for a board of text pieces what FitGrid does for a grid. Here the column widths have to be
// measured, over head, rows and foot together, since cells may differ in width. The head and foot
// stay in view while the rows between them scroll.
std::vector<std::string> FitBoard(const TextBoard& b, int width, int maxRows, FitMemory::Slot* slot) {
    size_t ncols = 0;
    int leftW = 0, rightW = 0;
    auto scan = [&](const std::vector<TextBoardLine>& lines) {
        for (const auto& l : lines) {
            ncols = std::max(ncols, l.cells.size());
            leftW = std::max(leftW, Columns(l.left));
            rightW = std::max(rightW, Columns(l.right));
        }
    };
    scan(b.head);
    scan(b.rows);
    scan(b.foot);
    std::vector<int> colW(ncols, 0);
    auto widths = [&](const std::vector<TextBoardLine>& lines) {
        for (const auto& l : lines)
            for (size_t c = 0; c < l.cells.size(); ++c) colW[c] = std::max(colW[c], Columns(l.cells[c]));
    };
    widths(b.head);
    widths(b.rows);
    widths(b.foot);
    int full = 0;
    for (int w : colW) full += w;

    const int nrows = int(b.rows.size());
    const FitWindow down = place(slot ? &slot->rowFirst : nullptr, b.cursorRow, nrows, std::max(1, maxRows));
    const bool vwin = down.count < nrows;
    const int rowMarkW = vwin ? 2 : 0;
    FitWindow across{0, int(ncols), int(ncols)};
    bool hwin = false;
    if (leftW + full + rightW + rowMarkW > width) {
        hwin = true;
        const int maxW = std::max(1, *std::max_element(colW.begin(), colW.end()));
        const int avail = width - leftW - rightW - rowMarkW - 2;
        // Divides by the widest column, so the count still fits when the window moves over wider
        // cells. With 31 columns to spare and a widest cell of 4 it shows 7, even if narrower
        // cells would leave room for more.
        across = place(slot ? &slot->colFirst : nullptr, b.cursorCol, int(ncols), std::max(1, avail / maxW));
    } else if (slot) {
        slot->colFirst = 0;
    }
    auto cellsOf = [&](const TextBoardLine& l) {
        std::string out;
        for (int c = across.first; c < across.first + across.count && c < int(l.cells.size()); ++c)
            out += l.cells[size_t(c)];
        // A short line keeps the columns of the others aligned.
        int have = 0, want = 0;
        for (int c = across.first; c < across.first + across.count; ++c) {
            want += colW[size_t(c)];
            if (c < int(l.cells.size())) have += Columns(l.cells[size_t(c)]);
        }
        // Padding matters only when marks are drawn: without it the right mark and margin of a
        // short line would slide to the left.
        if (hwin && have < want) out += std::string(size_t(want - have), ' ');
        return out;
    };
    // Draws head and foot lines with blanks in the places where board rows carry marks.
    auto plain = [&](const TextBoardLine& l) {
        std::string out = l.left;
        if (hwin) out += ' ';
        out += cellsOf(l);
        if (hwin) out += ' ';
        out += l.right;
        if (vwin) out += "  ";
        return out;
    };
    std::vector<std::string> out;
    auto asDrawn = [](const TextBoardLine& l) {
        return l.whole.empty() ? l.left + joinCells(l.cells, 0, int(l.cells.size())) + l.right : l.whole;
    };
    for (const auto& l : b.head) out.push_back(hwin || vwin ? plain(l) : asDrawn(l));
    for (int r = down.first; r < down.first + down.count; ++r) {
        const TextBoardLine& l = b.rows[size_t(r)];
        if (!hwin && !vwin) {
            out.push_back(asDrawn(l));
            continue;
        }
        std::string line = l.left;
        if (hwin) line += across.hidesBefore() ? mark("◀") : " ";
        line += cellsOf(l);
        if (hwin) line += across.hidesAfter() ? mark("▶") : " ";
        line += l.right;
        if (vwin) {
            const bool top = r == down.first && down.hidesBefore();
            const bool bottom = r == down.first + down.count - 1 && down.hidesAfter();
            if (top && bottom) line += mark("▲▼");
            else if (top) line += mark(" ", "▲");
            else if (bottom) line += mark(" ", "▼");
            else line += "  ";
        }
        out.push_back(std::move(line));
    }
    for (const auto& l : b.foot) out.push_back(hwin || vwin ? plain(l) : asDrawn(l));
    return out;
}

// Puts a row of cells on one line, with as many neighbours of the cursor's cell as the width
// allows. The cursor's cell is kept even if it is too wide by itself.
std::string FitRow(const std::vector<std::string>& cells, int cursor, int width, std::string_view sep,
                   FitMemory::Slot* slot) {
    const int n = int(cells.size());
    std::vector<int> w(static_cast<size_t>(n));
    int full = 0;
    for (int i = 0; i < n; ++i) {
        w[size_t(i)] = Columns(cells[size_t(i)]);
        full += w[size_t(i)];
    }
    const int sepW = Columns(sep);
    full += std::max(0, n - 1) * sepW;
    auto joined = [&](int from, int to) {
        std::string out;
        for (int i = from; i < to; ++i) {
            if (i > from) out += sep;
            out += cells[size_t(i)];
        }
        return out;
    };
    if (n == 0 || full <= width) {
        if (slot) slot->colFirst = 0;
        return joined(0, n);
    }
    const int c = std::clamp(cursor, 0, n - 1);
    // "◀ " and " ▶" take two columns each, only on a side where cards are hidden.
    auto fits = [&](int from, int to, int cols) { return cols + (from > 0 ? 2 : 0) + (to < n ? 2 : 0) <= width; };
    auto span = [&](int from, int to) {
        int cols = 0;
        for (int i = from; i < to; ++i) cols += w[size_t(i)] + (i > from ? sepW : 0);
        return cols;
    };
    // The window is the half-open range from a to b, and used is its width without marks. It
    // starts with the cursor's cell alone.
    int a = c, b = c + 1, used = w[size_t(c)];
    if (slot && slot->colFirst >= 0) {
        // The window starts where it did; it moves only as far as the cursor needs, and pulls
        // back from the end when cards are gone or the terminal grew.
        a = std::clamp(slot->colFirst, 0, c);
        while (a < c && !fits(a, c + 1, span(a, c + 1))) ++a;
        b = c + 1;
        used = span(a, b);
        while (b < n && fits(a, b + 1, used + sepW + w[size_t(b)])) used += sepW + w[size_t(b++)];
        while (b == n && a > 0 && fits(a - 1, b, used + sepW + w[size_t(a - 1)])) used += sepW + w[size_t(--a)];
    } else {
        // Grows to the right and the left in turn, so the cursor stays near the middle.
        for (bool right = true;; right = !right) {
            const bool canRight = b < n && fits(a, b + 1, used + sepW + w[size_t(b)]);
            const bool canLeft = a > 0 && fits(a - 1, b, used + sepW + w[size_t(a - 1)]);
            if (!canRight && !canLeft) break;
            if ((right && canRight) || !canLeft) used += sepW + w[size_t(b++)];
            else used += sepW + w[size_t(--a)];
        }
    }
    if (slot) slot->colFirst = a;
    std::string out = a > 0 ? mark("◀") + " " : std::string();
    out += joined(a, b);
    if (b < n) out += mark(" ", "▶");
    return out;
}

std::string NeededSizeLine(int width, int height) {
    // Short, so that it stays one line on the narrowest windows too.
    return "нужно / need " + std::to_string(width) + "×" + std::to_string(height);
}

// Makes one item per line, since lines are dropped one at a time. A final newline adds no item, so
// "a\n\n" gives "a" and one blank line.
Frame& Frame::add(Kind kind, std::string_view block) {
    size_t start = 0;
    while (start < block.size()) {
        size_t nl = block.find('\n', start);
        if (nl == std::string_view::npos) nl = block.size();
        std::string line(block.substr(start, nl - start));
        // A line with nothing visible becomes Blank whatever kind was asked for, so even a blank
        // line added as needed can be dropped.
        const bool blank = Columns(line) == 0 || StripAnsi(line).find_first_not_of(' ') == std::string::npos;
        items_.push_back(Item{blank ? Kind::Blank : kind, std::move(line), {}, {}, 0, -1});
        start = nl + 1;
    }
    return *this;
}

Frame& Frame::board(TextBoard b) {
    boards_.push_back(std::move(b));
    // The item holds an index into boards_ and a separate slot number. Both kinds of board count
    // their slots with boardCount_, so blocks must be added in the same order in each frame for a
    // remembered window to return to its own board.
    items_.push_back(Item{Kind::BoardRows, {}, {}, {}, 0, int(boards_.size()) - 1, boardCount_++});
    return *this;
}

Frame& Frame::board(GridBoard b) {
    grids_.push_back(std::move(b));
    items_.push_back(Item{Kind::Grid, {}, {}, {}, 0, int(grids_.size()) - 1, boardCount_++});
    return *this;
}

Frame& Frame::list(std::vector<std::string> rows, int cursor) {
    items_.push_back(Item{Kind::List, {}, std::move(rows), {}, cursor, -1, listCount_++});
    return *this;
}

Frame& Frame::hand(std::vector<std::string> cells, int cursor, std::string sep) {
    items_.push_back(Item{Kind::HandCells, {}, std::move(cells), std::move(sep), cursor, -1, handCount_++});
    return *this;
}

// Finds the remembered window of an item, or null when there is no memory or the item has no slot.
// The pointer goes into a vector that may grow on a later call, so use it before asking for
// another.
FitMemory::Slot* Frame::slotOf(const Item& it) const {
    if (!memory_ || it.slot < 0) return nullptr;
    std::vector<FitMemory::Slot>* slots = nullptr;
    switch (it.kind) {
        case Kind::BoardRows:
        case Kind::Grid: slots = &memory_->boards; break;
        case Kind::HandCells: slots = &memory_->hands; break;
        case Kind::List: slots = &memory_->lists; break;
        default: return nullptr;
    }
    if (slots->size() <= size_t(it.slot)) slots->resize(size_t(it.slot) + 1);
    return &(*slots)[size_t(it.slot)];
}

namespace {
// The rows of a list shown in at most `budget` lines: whole rows around the cursor, from where
// the last window started (slot) when there was one, with a line "  ▲"/"  ▼" where rows are hidden.
std::vector<std::string> fitList(const std::vector<std::vector<std::string>>& rows, int cursor, int budget,
                                 FitMemory::Slot* slot) {
    const int n = int(rows.size());
    int all = 0;
    for (const auto& r : rows) all += int(r.size());
    std::vector<std::string> out;
    auto push = [&](int from, int to) {
        if (from > 0) out.push_back(mark("  ", "▲"));
        for (int i = from; i < to; ++i)
            for (const auto& line : rows[size_t(i)]) out.push_back(line);
        if (to < n) out.push_back(mark("  ", "▼"));
    };
    if (n == 0 || all <= budget) {
        if (slot) slot->rowFirst = 0;
        push(0, n);
        return out;
    }
    const int c = std::clamp(cursor, 0, n - 1);
    auto height = [&](int from, int to) {
        int h = (from > 0 ? 1 : 0) + (to < n ? 1 : 0);
        for (int i = from; i < to; ++i) h += int(rows[size_t(i)].size());
        return h;
    };
    int a = c, b = c + 1;
    if (slot && slot->rowFirst >= 0) {
        a = std::clamp(slot->rowFirst, 0, c);
        while (a < c && height(a, c + 1) > budget) ++a;
        while (b < n && height(a, b + 1) <= budget) ++b;
        while (b == n && a > 0 && height(a - 1, b) <= budget) --a;
    } else {
        // Ten one-line rows, budget 5 and the cursor at 5: row 6 is added (4 lines with both
        // marks), then row 4 (5 lines), and the next would make 6. So rows 4 to 6 show between two
        // marks.
        for (bool down = true;; down = !down) {
            const bool canDown = b < n && height(a, b + 1) <= budget;
            const bool canUp = a > 0 && height(a - 1, b) <= budget;
            if (!canDown && !canUp) break;
            if ((down && canDown) || !canUp) ++b;
            else --a;
        }
    }
    if (slot) slot->rowFirst = a;
    push(a, b);
    return out;
}
}  // namespace

// The header travels in the item's sep field, which str() reads back as the log's heading.
Frame& Frame::log(std::string_view header, std::vector<std::string> entries) {
    items_.push_back(Item{Kind::Log, {}, std::move(entries), std::string(header), 0, -1});
    return *this;
}

// Lays the items out at the full width, gives up lines until the height fits, then draws. The
// order of loss is old log entries, blank lines, title lines, text lines, and last the rows of
// boards and lists. If that isn't enough, it asks for a larger window instead.
std::string Frame::str() const {
    if (width_ < fitMinWidth || height_ < fitMinHeight)
        return WrapText(NeededSizeLine(std::max(width_, fitMinWidth), std::max(height_, fitMinHeight)), width_) + "\n";
    struct Laid {
        std::vector<std::string> lines;                 // wrapped text lines; a log's header
        std::vector<std::vector<std::string>> entries;  // a log's entries, wrapped
        bool alive = true;
        int shown = 0;  // board rows or log entries shown
    };
    std::vector<Laid> laid(items_.size());
    for (size_t i = 0; i < items_.size(); ++i) {
        const Item& it = items_[i];
        switch (it.kind) {
            case Kind::BoardRows: laid[i].shown = int(boards_[size_t(it.board)].rows.size()); break;
            case Kind::Grid: {
                const GridBoard& g = grids_[size_t(it.board)];
                laid[i].shown = g.grid.rows() - std::clamp(g.headLines, 0, g.grid.rows());
                break;
            }
            case Kind::List:
                for (const auto& r : it.cells) {
                    laid[i].entries.push_back(WrapLine(r, width_));
                    // For a list, shown counts wrapped lines, which is the budget that fitList
                    // expects; for boards it counts rows and for a log entries.
                    laid[i].shown += int(laid[i].entries.back().size());
                }
                break;
            case Kind::Log:
                laid[i].lines = WrapLine(it.sep, width_);
                for (const auto& e : it.cells) laid[i].entries.push_back(WrapLine(e, width_));
                laid[i].shown = int(it.cells.size());
                break;
            case Kind::HandCells: break;
            default: laid[i].lines = WrapLine(it.line, width_); break;
        }
    }
    // The height an item will take as things stand. It must agree with what the drawing loop below
    // prints, or the frame would miss the height it was fitted to.
    auto heightOf = [&](size_t i) {
        const Item& it = items_[i];
        const Laid& l = laid[i];
        if (!l.alive) return 0;
        switch (it.kind) {
            case Kind::BoardRows: {
                const TextBoard& b = boards_[size_t(it.board)];
                return int(b.head.size() + b.foot.size()) + l.shown;
            }
            case Kind::Grid: {
                const GridBoard& g = grids_[size_t(it.board)];
                return std::clamp(g.headLines, 0, g.grid.rows()) + l.shown;
            }
            case Kind::List: return l.shown;
            case Kind::Log: {
                // A log with no entries shown loses its header too.
                if (l.shown == 0) return 0;
                int h = int(l.lines.size());
                for (size_t e = l.entries.size() - size_t(l.shown); e < l.entries.size(); ++e) h += int(l.entries[e].size());
                return h;
            }
            case Kind::HandCells: return 1;
            default: return int(l.lines.size());
        }
    };
    auto total = [&] {
        int t = 0;
        for (size_t i = 0; i < items_.size(); ++i) t += heightOf(i);
        return t;
    };
    auto drop = [&](Kind kind, bool fromBottom) {
        // The height is measured again before each step, so dropping stops as soon as the frame
        // fits.
        for (size_t n = 0; n < items_.size() && total() > height_; ++n) {
            const size_t i = fromBottom ? items_.size() - 1 - n : n;
            if (items_[i].kind == kind) laid[i].alive = false;
        }
    };
    // Boards and lists shrink to their floor: one row, or a list's cursor row and its marks.
    auto shrink = [&] {
        for (size_t i = 0; i < items_.size(); ++i) {
            const Item& it = items_[i];
            int floor = 1;
            if (it.kind == Kind::List && !laid[i].entries.empty())
                floor = int(laid[i].entries[size_t(std::clamp(it.cursor, 0, int(laid[i].entries.size()) - 1))].size()) + 2;
            else if (it.kind != Kind::BoardRows && it.kind != Kind::Grid)
                continue;
            const int excess = total() - height_;
            if (excess <= 0) return;
            // A block already smaller than its floor keeps its size. A board with 8 rows and an
            // excess of 3 goes to 5; an excess of 9 takes it to 1 and leaves 2 for the next board
            // or list.
            const int keep = std::min(floor, laid[i].shown);
            laid[i].shown -= std::min(excess, laid[i].shown - keep);
        }
    };
    for (size_t i = 0; i < items_.size(); ++i)
        while (items_[i].kind == Kind::Log && laid[i].shown > 0 && total() > height_) --laid[i].shown;
    // Blank lines go from the bottom up, so what is above (the board) stays where it was
    // when a message comes and goes; text lines go from the top.
    drop(Kind::Blank, true);
    drop(Kind::Title, false);
    drop(Kind::Text, false);
    shrink();
    // The height asked for is what remains after all the cuts, the least that this content can do
    // with at this width.
    if (total() > height_) return WrapText(NeededSizeLine(width_, total()), width_) + "\n";

    std::string out;
    for (size_t i = 0; i < items_.size(); ++i) {
        const Item& it = items_[i];
        const Laid& l = laid[i];
        if (!l.alive) continue;
        switch (it.kind) {
            case Kind::BoardRows:
                // The rows to show were settled above; the fitting call now places the window and
                // stores its start in the slot, so drawing updates the memory although str() is
                // const.
                for (const auto& line : FitBoard(boards_[size_t(it.board)], width_, l.shown, slotOf(it))) out += line + "\n";
                break;
            case Kind::Grid:
                for (const auto& line : FitGrid(grids_[size_t(it.board)], width_, l.shown, slotOf(it))) {
                    out += line;
                    out += '\n';
                }
                break;
            case Kind::List:
                for (const auto& line : fitList(l.entries, it.cursor, l.shown, slotOf(it))) out += line + "\n";
                break;
            case Kind::HandCells: out += FitRow(it.cells, it.cursor, width_, it.sep, slotOf(it)) + "\n"; break;
            case Kind::Log:
                if (l.shown == 0) break;
                for (const auto& line : l.lines) out += line + "\n";
                for (size_t e = l.entries.size() - size_t(l.shown); e < l.entries.size(); ++e)
                    for (const auto& line : l.entries[e]) out += line + "\n";
                break;
            default:
                for (const auto& line : l.lines) out += line + "\n";
                break;
        }
    }
    return out;
}

}  // namespace kb
