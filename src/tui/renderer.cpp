#include "tui/renderer.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <utility>

#include "tui/style.h"
#include "tui/text.h"

namespace kb {

std::string ClipLine(std::string_view line, int width, int* visible) {
    std::string out;
    out.reserve(line.size() + 4);
    int n = 0;
    bool styled = false, cut = false;
    ForEachPiece(line, [&](const StyledPiece& p) {
        if (p.escape) {
            // Only colour and attribute changes pass: anything that moves the cursor or
            // stays unfinished would put the screen out of step with what we think is there.
            if (p.sgr) {
                out += p.bytes;
                styled = true;
            }
            return true;
        }
        const unsigned char c = p.bytes[0];
        if (c < 0x20 || c == 0x7f) return true;  // tabs, CRs and the like would move the cursor
        const int cols = CharColumns(p.bytes);
        if (width > 0 && n + cols > width) {
            cut = true;
            return false;
        }
        out += p.bytes;
        n += cols;
        return true;
    });
    if (cut && styled) out += "\x1b[0m";
    if (visible) *visible = n;
    return out;
}

namespace {

using render::Cell;
using render::CellStyle;
using render::Line;

// SGR codes of the attributes, in the order of their bits in CellStyle::attrs.
constexpr int attrOn[] = {1, 2, 3, 4, 5, 7, 8, 9};
constexpr int attrOff[] = {22, 22, 23, 24, 25, 27, 28, 29};
constexpr uint8_t boldFaint = 0x03;
enum ColorKind : uint32_t { basicColor = 1, brightColor = 2, paletteColor = 3, rgbColor = 4 };

uint32_t color(ColorKind kind, uint32_t value) { return kind << 24 | value; }

// Applies the parameters of one SGR sequence; false for anything not understood.
bool applySgr(std::string_view params, CellStyle& st) {
    int p[16];
    size_t count = 0, i = 0;
    while (true) {
        int v = 0, digits = 0;
        for (; i < params.size() && params[i] >= '0' && params[i] <= '9' && digits < 4; ++i, ++digits)
            v = v * 10 + (params[i] - '0');
        if (count == std::size(p)) return false;
        p[count++] = v;
        if (i == params.size()) break;
        if (params[i] != ';') return false;  // sub-parameters, private markers, huge numbers
        ++i;
    }
    for (size_t k = 0; k < count; ++k) {
        const int c = p[k];
        if (c == 0) {
            st = CellStyle{};
        } else if (const auto on = std::find(std::begin(attrOn), std::end(attrOn), c); on != std::end(attrOn)) {
            st.attrs |= uint8_t(1u << (on - std::begin(attrOn)));
        } else if (c == 22) {
            st.attrs &= uint8_t(~boldFaint);
        } else if (c >= 23 && c <= 29 && c != 26) {
            const auto off = std::find(std::begin(attrOff), std::end(attrOff), c);
            st.attrs &= uint8_t(~(1u << (off - std::begin(attrOff))));
        } else if ((c >= 30 && c <= 37) || (c >= 40 && c <= 47)) {
            (c < 40 ? st.fg : st.bg) = color(basicColor, uint32_t(c % 10));
        } else if ((c >= 90 && c <= 97) || (c >= 100 && c <= 107)) {
            (c < 100 ? st.fg : st.bg) = color(brightColor, uint32_t(c % 10));
        } else if (c == 39 || c == 49) {
            (c == 39 ? st.fg : st.bg) = 0;
        } else if (c == 38 || c == 48) {
            uint32_t& target = c == 38 ? st.fg : st.bg;
            if (k + 2 < count && p[k + 1] == 5 && p[k + 2] <= 255) {
                target = color(paletteColor, uint32_t(p[k + 2]));
                k += 2;
            } else if (k + 4 < count && p[k + 1] == 2 && p[k + 2] <= 255 && p[k + 3] <= 255 && p[k + 4] <= 255) {
                target = color(rgbColor, uint32_t(p[k + 2] << 16 | p[k + 3] << 8 | p[k + 4]));
                k += 4;
            } else {
                return false;
            }
        } else {
            return false;
        }
    }
    return true;
}

void colorCodes(std::string& out, uint32_t c, bool fg) {
    const uint32_t v = c & 0xffffff;
    switch (c >> 24) {
        case basicColor: out += std::to_string((fg ? 30 : 40) + v); break;
        case brightColor: out += std::to_string((fg ? 90 : 100) + v); break;
        case paletteColor: out += (fg ? "38;5;" : "48;5;") + std::to_string(v); break;
        case rgbColor:
            out += (fg ? "38;2;" : "48;2;") + std::to_string(v >> 16) + ';' + std::to_string(v >> 8 & 0xff) + ';' +
                   std::to_string(v & 0xff);
            break;
        default: out += fg ? "39" : "49";
    }
}

void addCode(std::string& codes, int code) {
    if (!codes.empty()) codes += ';';
    codes += std::to_string(code);
}

void addColor(std::string& codes, uint32_t c, bool fg) {
    if (!codes.empty()) codes += ';';
    colorCodes(codes, c, fg);
}

// The parameters that set the style `to`, starting from the terminal's default.
std::string setCodes(const CellStyle& to) {
    std::string codes;
    for (int b = 0; b < 8; ++b)
        if (to.attrs >> b & 1) addCode(codes, attrOn[b]);
    if (to.fg) addColor(codes, to.fg, true);
    if (to.bg) addColor(codes, to.bg, false);
    return codes;
}

// The parameters that change `from` into `to` without a reset.
std::string changeCodes(const CellStyle& from, const CellStyle& to) {
    std::string codes;
    uint8_t on = to.attrs & ~from.attrs;
    const uint8_t off = from.attrs & ~to.attrs;
    if (off & boldFaint) {  // one code clears both, so the one that stays is set again
        addCode(codes, 22);
        on |= to.attrs & boldFaint;
    }
    for (int b = 2; b < 8; ++b)
        if (off >> b & 1) addCode(codes, attrOff[b]);
    for (int b = 0; b < 8; ++b)
        if (on >> b & 1) addCode(codes, attrOn[b]);
    if (from.fg != to.fg) addColor(codes, to.fg, true);
    if (from.bg != to.bg) addColor(codes, to.bg, false);
    return codes;
}

// The shortest sequence that turns the terminal's style from `from` into `to`.
void changeStyle(std::string& out, const CellStyle& from, const CellStyle& to) {
    if (from == to) return;
    if (to == CellStyle{}) {
        out += "\x1b[m";
        return;
    }
    const std::string fresh = (from == CellStyle{} ? "" : "0;") + setCodes(to);
    const std::string change = changeCodes(from, to);
    out += "\x1b[";
    out += change.size() < fresh.size() ? change : fresh;
    out += 'm';
}

// Characters that take no column of their own or that a terminal may act on (C1 controls):
// a line holding one is written whole, as given.
bool isZeroWidthOrControl(uint32_t cp) {
    return (cp >= 0x80 && cp <= 0x9f) || cp == 0xad || (cp >= 0x300 && cp <= 0x36f) || (cp >= 0x483 && cp <= 0x489) ||
           (cp >= 0x591 && cp <= 0x5c7) || (cp >= 0x610 && cp <= 0x61a) || (cp >= 0x64b && cp <= 0x65f) ||
           (cp >= 0x1ab0 && cp <= 0x1aff) || (cp >= 0x1dc0 && cp <= 0x1dff) || (cp >= 0x200b && cp <= 0x200f) ||
           (cp >= 0x2028 && cp <= 0x202e) || (cp >= 0x2060 && cp <= 0x206f) || (cp >= 0x20d0 && cp <= 0x20ff) ||
           (cp >= 0x302a && cp <= 0x302f) || (cp >= 0x3099 && cp <= 0x309a) || (cp >= 0xfe00 && cp <= 0xfe0f) ||
           (cp >= 0xfe20 && cp <= 0xfe2f) || cp == 0xfeff || cp >= 0xe0000;
}

// The cells of a frame line, clipped as ClipLine clips it.
Line parseLine(std::string_view line, int width) {
    Line out;
    out.cells.reserve(line.size());
    CellStyle st;
    auto raw = [&] {
        Line r;
        r.raw = true;
        r.text = ClipLine(line, width, &r.width);
        return r;
    };
    bool asRaw = false;
    ForEachPiece(line, [&](const StyledPiece& p) {
        if (p.escape) {
            if (p.sgr && !applySgr(p.bytes.substr(2, p.bytes.size() - 3), st)) return !(asRaw = true);
            return true;
        }
        const unsigned char c = p.bytes[0];
        if (c < 0x20 || c == 0x7f) return true;
        const std::string_view ch = p.bytes;
        uint32_t cp = 0;
        if (!DecodeUtf8(ch, cp) || isZeroWidthOrControl(cp)) return !(asRaw = true);
        const int cols = CharColumns(ch);
        if (width > 0 && out.width + cols > width) return false;
        Cell cell;
        std::copy(ch.begin(), ch.end(), cell.bytes);
        cell.size = uint8_t(ch.size());
        cell.cols = uint8_t(cols);
        cell.style = st;
        out.cells.push_back(cell);
        if (cols == 2) out.cells.push_back(Cell{{}, 0, 0, st});
        out.width += cols;
        return true;
    });
    if (asRaw) return raw();
    return out;
}

// Writes the characters of cells [from, to) with as few style changes as there are runs,
// starting and ending in the default style.
void writeCells(std::string& out, const std::vector<Cell>& cells, size_t from, size_t to) {
    CellStyle st;
    for (size_t i = from; i < to && i < cells.size(); ++i) {
        const Cell& c = cells[i];
        if (c.cols == 0) continue;
        changeStyle(out, st, c.style);
        st = c.style;
        out.append(c.bytes, c.size);
    }
    changeStyle(out, st, CellStyle{});
}

void csi(std::string& out, size_t n, char final) {
    out += "\x1b[";
    out += std::to_string(n);
    out += final;
}

// The cursor while a frame is written. Rows count from the frame's first row.
struct Cursor {
    std::string& out;
    size_t row;
    size_t reached;  // rows up to this one exist on screen; further ones need a line feed
    int col = 0;     // -1: unknown (after a line feed, whose column depends on the tty's settings)

    // Down by line feeds where CUD could not go or costs more.
    bool feeds(size_t r) const { return r > row && (r > reached || r - row <= 3); }
    void moveTo(size_t r, int c) {
        if (r < row) {
            csi(out, row - r, 'A');
        } else if (feeds(r)) {
            if (c == 0 && col != 0) out += '\r';  // a line feed keeps the column where the tty does not add a CR
            out.append(r - row, '\n');
            col = c == 0 ? 0 : -1;
        } else if (r > row) {
            csi(out, r - row, 'B');
        }
        row = r;
        reached = std::max(reached, r);
        if (col != c) {
            if (c == 0)
                out += '\r';
            else
                csi(out, size_t(c) + 1, 'G');
        }
        col = c;
    }
    // What reaching column c costs once on row r.
    size_t cost(size_t r, int c) const {
        if (col == c && (c == 0 || !feeds(r))) return 0;
        return c == 0 ? 1 : c < 9 ? 4 : c < 99 ? 5 : 6;
    }
};

// A whole line: its characters, then an erase of the rest unless it fills the row.
std::string wholeLine(const Line& next, int width) {
    std::string s;
    if (next.raw) {
        s = next.text;
    } else {
        writeCells(s, next.cells, 0, next.cells.size());
    }
    if (width <= 0 || next.width < width) s += "\x1b[K";
    if (next.raw && next.text.find('\x1b') != std::string::npos) s += "\x1b[m";
    return s;
}

// Writes row i, known to show `old` (or nothing known when old is null), so that it shows `next`.
void writeLine(Cursor& cur, size_t i, const Line* old, const Line& next, int width) {
    const std::string whole = wholeLine(next, width);
    auto writeWhole = [&] {
        cur.moveTo(i, 0);
        cur.out += whole;
        cur.col = width > 0 && next.width >= width ? -1 : next.width;  // -1: a wrap may be pending
    };
    if (old == nullptr || old->raw || next.raw) return writeWhole();
    static const Cell noCell{};  // a column the line does not reach
    const auto& a = old->cells;
    const auto& b = next.cells;
    const size_t n = std::max(a.size(), b.size());
    auto at = [](const std::vector<Cell>& v, size_t k) -> const Cell& { return k < v.size() ? v[k] : noCell; };
    size_t first = 0, last = n;
    while (first < n && at(a, first) == at(b, first)) ++first;
    while (last > first && at(a, last - 1) == at(b, last - 1)) --last;
    if (first < b.size() && b[first].cols == 0) --first;  // never half a wide character
    std::string span;
    writeCells(span, b, first, last);
    if (last > b.size()) span += "\x1b[K";  // the old line was longer
    if (cur.cost(i, 0) + whole.size() <= cur.cost(i, int(first)) + span.size()) return writeWhole();
    cur.moveTo(i, int(first));
    cur.out += span;
    size_t end = std::min(last, b.size());
    if (end < b.size() && b[end].cols == 0) ++end;  // a wide character written at the span's end
    cur.col = width > 0 && int(end) >= width ? -1 : int(end);
}

}  // namespace

std::string Renderer::Render(std::string_view frame, int width, int height) {
    if (GetColorMode() == ColorMode::None) return renderPlain(frame, width, height);
    std::vector<std::string> pieces = SplitLines(frame);
    if (!pieces.empty() && pieces.back().empty()) pieces.pop_back();
    // Every row of the terminal is used; a frame that fills them all keeps the cursor on its
    // last row, as a newline there would scroll the first row away.
    const size_t rows = height > 0 ? size_t(height) : pieces.size();
    if (pieces.size() > rows) pieces.resize(rows);

    std::string out;
    if (drawn_ && (width != width_ || height != height_)) {
        // The terminal may have reflowed the old frame, so its rows are unknown: start over.
        out += "\x1b[H\x1b[J";
        lines_.clear();
        sources_.clear();
        cursorRow_ = reached_ = 0;
        cursorCol_ = 0;
    }
    // A line from the same source as before is the same line: taken over, never compared.
    std::vector<Line> next;
    next.reserve(pieces.size());
    std::vector<bool> kept(pieces.size());
    for (size_t i = 0; i < pieces.size(); ++i) {
        kept[i] = i < sources_.size() && sources_[i] == pieces[i];
        next.push_back(kept[i] ? std::move(lines_[i]) : parseLine(pieces[i], width));
    }

    Cursor cur{out, cursorRow_, reached_, cursorCol_};
    for (size_t i = 0; i < next.size(); ++i) {
        if (kept[i]) continue;
        const Line* old = i < lines_.size() ? &lines_[i] : nullptr;
        if (old && *old == next[i]) continue;
        writeLine(cur, i, old, next[i], width);
    }
    // The cursor stays where the last change left it: the next frame starts from there, and
    // only Finish takes it below the frame.
    if (next.size() < lines_.size()) {
        cur.moveTo(next.size(), 0);  // a row of the old frame, so it exists
        out += "\x1b[J";
    }

    cursorRow_ = cur.row;
    cursorCol_ = cur.col;
    reached_ = cur.reached;
    lines_ = std::move(next);
    sources_ = std::move(pieces);
    width_ = width;
    height_ = height;
    drawn_ = true;
    return out;
}

std::string Renderer::renderPlain(std::string_view frame, int width, int height) {
    std::vector<std::string> pieces = SplitLines(frame);
    if (!pieces.empty() && pieces.back().empty()) pieces.pop_back();
    if (height > 0 && pieces.size() > size_t(height)) pieces.resize(size_t(height));
    for (auto& p : pieces) p = StripAnsi(ClipLine(p, width));
    if (drawn_ && pieces == sources_ && width == width_ && height == height_) return {};
    // No cursor movement and no erase: each frame goes below the last, a blank line between.
    std::string out = drawn_ ? "\r\n" : "";
    for (const auto& p : pieces) {
        out += p;
        out += "\r\n";
    }
    sources_ = std::move(pieces);
    lines_.clear();
    cursorRow_ = reached_ = 0;
    cursorCol_ = 0;
    width_ = width;
    height_ = height;
    drawn_ = true;
    return out;
}

std::string Renderer::FinishBytes() const {
    if (GetColorMode() == ColorMode::None) return "";  // each plain frame ends below itself
    std::string out;
    if (!drawn_ || cursorRow_ >= lines_.size()) return out;
    Cursor cur{out, cursorRow_, reached_, cursorCol_};
    cur.moveTo(lines_.size() - 1, 0);
    out += '\n';  // may scroll: the frame can fill the terminal
    return out;
}

std::string Renderer::Finish() {
    std::string out = FinishBytes();
    if (out.empty()) return out;
    cursorRow_ = lines_.size();
    cursorCol_ = 0;
    reached_ = std::max(reached_, cursorRow_);
    return out;
}

}  // namespace kb
