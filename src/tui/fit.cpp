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

Parsed parse(std::string_view s) {
    Parsed p;
    std::string pending;
    for (size_t i = 0; i < s.size();) {
        if (s[i] == '\x1b') {
            const size_t j = ScanEscape(s, i).end;
            pending.append(s, i, j - i);
            i = j;
            continue;
        }
        size_t j = i + 1;
        while (j < s.size() && (static_cast<unsigned char>(s[j]) & 0xc0) == 0x80) ++j;
        Unit u;
        u.pre = std::move(pending);
        pending.clear();
        u.ch = std::string(s.substr(i, j - i));
        u.cols = CharColumns(u.ch);
        u.space = u.ch == " ";
        p.units.push_back(std::move(u));
        i = j;
    }
    p.tail = std::move(pending);
    return p;
}

// Lays the colour escapes of `pre` over `active`, the styles in force: a reset clears them.
void applyEscapes(std::string& active, std::string_view pre) {
    for (size_t i = 0; i < pre.size();) {
        if (pre[i] != '\x1b') {
            ++i;
            continue;
        }
        const EscapeSpan e = ScanEscape(pre, i);
        const std::string_view esc = pre.substr(i, e.end - i);
        if (esc == "\x1b[0m" || esc == "\x1b[m") active.clear();
        else if (e.sgr) active += esc;
        i = e.end;
    }
}

const Style& markStyle() {
    static const Style s = Style().Faint();
    return s;
}

std::string mark(const char* glyph) { return markStyle().Render(glyph); }

std::string joinCells(const std::vector<std::string>& cells, int from, int to) {
    std::string out;
    for (int c = from; c < to; ++c) out += cells[size_t(c)];
    return out;
}

}  // namespace

int Columns(std::string_view line) {
    int n = 0;
    for (size_t i = 0; i < line.size();) {
        if (line[i] == '\x1b') {
            i = ScanEscape(line, i).end;
            continue;
        }
        size_t j = i + 1;
        while (j < line.size() && (static_cast<unsigned char>(line[j]) & 0xc0) == 0x80) ++j;
        n += CharColumns(line.substr(i, j - i));
        i = j;
    }
    return n;
}

std::vector<std::string> WrapLine(std::string_view line, int width) {
    if (width <= 0 || Columns(line) <= width) return {std::string(line)};
    const Parsed p = parse(line);
    const auto& u = p.units;
    const int n = int(u.size());
    int indent = 0;
    while (indent < n && u[size_t(indent)].space) ++indent;
    const int hang = indent * 2 < width ? indent : 0;

    std::vector<std::string> out;
    std::string active;  // the styles in force where the current row starts
    int pos = 0;
    bool first = true;
    while (pos < n) {
        const int lead = first ? 0 : hang;
        const int avail = std::max(1, width - lead);
        int cols = 0, i = pos;
        int lastGap = -1, gapCols = 0, lastSpace = -1;
        for (; i < n; ++i) {
            if (u[size_t(i)].space && i > pos && !u[size_t(i - 1)].space) {
                int run = i;
                while (run < n && u[size_t(run)].space) ++run;
                if (run - i >= 3) {
                    lastGap = i;
                    gapCols = cols;
                }
                lastSpace = i;
            }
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

FitWindow WindowAround(int cursor, int total, int visible) {
    FitWindow w;
    w.total = std::max(total, 0);
    w.count = std::clamp(visible, std::min(1, w.total), w.total);
    const int c = std::clamp(cursor, 0, std::max(w.total - 1, 0));
    w.first = std::clamp(c - (w.count - 1) / 2, 0, w.total - w.count);
    return w;
}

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

Board SplitBoard(std::string_view text, int headLines, int leftCols, int columns, int cursorRow, int cursorCol) {
    std::vector<std::string_view> lines;
    for (size_t start = 0; start < text.size();) {
        size_t nl = text.find('\n', start);
        if (nl == std::string_view::npos) nl = text.size();
        lines.push_back(text.substr(start, nl - start));
        start = nl + 1;
    }
    Board b;
    b.cursorRow = cursorRow;
    b.cursorCol = cursorCol;
    int cellCols = 1;
    if (int(lines.size()) > headLines && columns > 0)
        cellCols = std::max(1, (Columns(lines[size_t(headLines)]) - leftCols) / columns);
    std::vector<int> widths{leftCols};
    widths.resize(size_t(columns) + 1, cellCols);
    for (size_t li = 0; li < lines.size(); ++li) {
        auto pieces = SplitCells(lines[li], widths);
        BoardLine line;
        line.whole = std::string(lines[li]);
        line.left = pieces.empty() ? std::string() : pieces[0];
        for (size_t c = 1; c < pieces.size() && c <= size_t(columns); ++c) line.cells.push_back(pieces[c]);
        if (pieces.size() > size_t(columns) + 1) line.right = pieces.back();
        (int(li) < headLines ? b.head : b.rows).push_back(std::move(line));
    }
    return b;
}

std::vector<std::string> FitBoard(const Board& b, int width, int maxRows) {
    size_t ncols = 0;
    int leftW = 0, rightW = 0;
    auto scan = [&](const std::vector<BoardLine>& lines) {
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
    auto widths = [&](const std::vector<BoardLine>& lines) {
        for (const auto& l : lines)
            for (size_t c = 0; c < l.cells.size(); ++c) colW[c] = std::max(colW[c], Columns(l.cells[c]));
    };
    widths(b.head);
    widths(b.rows);
    widths(b.foot);
    int full = 0;
    for (int w : colW) full += w;

    const int nrows = int(b.rows.size());
    const FitWindow down = WindowAround(b.cursorRow, nrows, std::max(1, maxRows));
    const bool vwin = down.count < nrows;
    const int rowMarkW = vwin ? 2 : 0;
    FitWindow across{0, int(ncols), int(ncols)};
    bool hwin = false;
    if (leftW + full + rightW + rowMarkW > width) {
        hwin = true;
        const int maxW = std::max(1, *std::max_element(colW.begin(), colW.end()));
        const int avail = width - leftW - rightW - rowMarkW - 2;
        across = WindowAround(b.cursorCol, int(ncols), std::max(1, avail / maxW));
    }
    auto cellsOf = [&](const BoardLine& l) {
        std::string out;
        for (int c = across.first; c < across.first + across.count && c < int(l.cells.size()); ++c)
            out += l.cells[size_t(c)];
        // A short line keeps the columns of the others aligned.
        int have = 0, want = 0;
        for (int c = across.first; c < across.first + across.count; ++c) {
            want += colW[size_t(c)];
            if (c < int(l.cells.size())) have += Columns(l.cells[size_t(c)]);
        }
        if (hwin && have < want) out += std::string(size_t(want - have), ' ');
        return out;
    };
    auto plain = [&](const BoardLine& l) {
        std::string out = l.left;
        if (hwin) out += ' ';
        out += cellsOf(l);
        if (hwin) out += ' ';
        out += l.right;
        if (vwin) out += "  ";
        return out;
    };
    std::vector<std::string> out;
    auto asDrawn = [](const BoardLine& l) {
        return l.whole.empty() ? l.left + joinCells(l.cells, 0, int(l.cells.size())) + l.right : l.whole;
    };
    for (const auto& l : b.head) out.push_back(hwin || vwin ? plain(l) : asDrawn(l));
    for (int r = down.first; r < down.first + down.count; ++r) {
        const BoardLine& l = b.rows[size_t(r)];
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
            else if (top) line += " " + mark("▲");
            else if (bottom) line += " " + mark("▼");
            else line += "  ";
        }
        out.push_back(std::move(line));
    }
    for (const auto& l : b.foot) out.push_back(hwin || vwin ? plain(l) : asDrawn(l));
    return out;
}

std::string FitRow(const std::vector<std::string>& cells, int cursor, int width, std::string_view sep) {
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
    if (n == 0 || full <= width) return joined(0, n);
    const int c = std::clamp(cursor, 0, n - 1);
    int a = c, b = c + 1, used = w[size_t(c)];
    // "◀ " and " ▶" take two columns each, only on a side where cards are hidden.
    auto fits = [&](int from, int to, int cols) { return cols + (from > 0 ? 2 : 0) + (to < n ? 2 : 0) <= width; };
    // Grows to the right and the left in turn, so the cursor stays near the middle.
    for (bool right = true;; right = !right) {
        const bool canRight = b < n && fits(a, b + 1, used + sepW + w[size_t(b)]);
        const bool canLeft = a > 0 && fits(a - 1, b, used + sepW + w[size_t(a - 1)]);
        if (!canRight && !canLeft) break;
        if ((right && canRight) || !canLeft) used += sepW + w[size_t(b++)];
        else used += sepW + w[size_t(--a)];
    }
    std::string out = a > 0 ? mark("◀") + " " : std::string();
    out += joined(a, b);
    if (b < n) out += " " + mark("▶");
    return out;
}

std::string NeededSizeLine(int width, int height) {
    // Short, so that it stays one line on the narrowest windows too.
    return "нужно / need " + std::to_string(width) + "×" + std::to_string(height);
}

Frame& Frame::add(Kind kind, std::string_view block) {
    size_t start = 0;
    while (start < block.size()) {
        size_t nl = block.find('\n', start);
        if (nl == std::string_view::npos) nl = block.size();
        std::string line(block.substr(start, nl - start));
        const bool blank = Columns(line) == 0 || StripAnsi(line).find_first_not_of(' ') == std::string::npos;
        items_.push_back(Item{blank ? Kind::Blank : kind, std::move(line), {}, {}, 0, -1});
        start = nl + 1;
    }
    return *this;
}

Frame& Frame::board(Board b) {
    boards_.push_back(std::move(b));
    items_.push_back(Item{Kind::Board, {}, {}, {}, 0, int(boards_.size()) - 1});
    return *this;
}

Frame& Frame::hand(std::vector<std::string> cells, int cursor, std::string sep) {
    items_.push_back(Item{Kind::Hand, {}, std::move(cells), std::move(sep), cursor, -1});
    return *this;
}

Frame& Frame::log(std::string_view header, std::vector<std::string> entries) {
    items_.push_back(Item{Kind::Log, {}, std::move(entries), std::string(header), 0, -1});
    return *this;
}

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
            case Kind::Board: laid[i].shown = int(boards_[size_t(it.board)].rows.size()); break;
            case Kind::Log:
                laid[i].lines = WrapLine(it.sep, width_);
                for (const auto& e : it.cells) laid[i].entries.push_back(WrapLine(e, width_));
                laid[i].shown = int(it.cells.size());
                break;
            case Kind::Hand: break;
            default: laid[i].lines = WrapLine(it.line, width_); break;
        }
    }
    auto heightOf = [&](size_t i) {
        const Item& it = items_[i];
        const Laid& l = laid[i];
        if (!l.alive) return 0;
        switch (it.kind) {
            case Kind::Board: {
                const Board& b = boards_[size_t(it.board)];
                return int(b.head.size() + b.foot.size()) + l.shown;
            }
            case Kind::Log: {
                if (l.shown == 0) return 0;
                int h = int(l.lines.size());
                for (size_t e = l.entries.size() - size_t(l.shown); e < l.entries.size(); ++e) h += int(l.entries[e].size());
                return h;
            }
            case Kind::Hand: return 1;
            default: return int(l.lines.size());
        }
    };
    auto total = [&] {
        int t = 0;
        for (size_t i = 0; i < items_.size(); ++i) t += heightOf(i);
        return t;
    };
    auto drop = [&](Kind kind, bool fromBottom) {
        for (size_t n = 0; n < items_.size() && total() > height_; ++n) {
            const size_t i = fromBottom ? items_.size() - 1 - n : n;
            if (items_[i].kind == kind) laid[i].alive = false;
        }
    };
    auto shrink = [&](Kind kind, int floor) {
        for (size_t i = 0; i < items_.size(); ++i) {
            if (items_[i].kind != kind) continue;
            const int excess = total() - height_;
            if (excess <= 0) return;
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
    shrink(Kind::Board, 3);
    drop(Kind::Text, false);
    shrink(Kind::Board, 1);
    if (total() > height_) return WrapText(NeededSizeLine(width_, total()), width_) + "\n";

    std::string out;
    for (size_t i = 0; i < items_.size(); ++i) {
        const Item& it = items_[i];
        const Laid& l = laid[i];
        if (!l.alive) continue;
        switch (it.kind) {
            case Kind::Board:
                for (const auto& line : FitBoard(boards_[size_t(it.board)], width_, l.shown)) out += line + "\n";
                break;
            case Kind::Hand: out += FitRow(it.cells, it.cursor, width_, it.sep) + "\n"; break;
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
