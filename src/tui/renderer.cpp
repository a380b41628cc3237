#include "tui/renderer.h"

#include <algorithm>
#include <cstdint>

#include "tui/text.h"

namespace kb {

namespace {

void moveCursor(std::string& out, size_t rows, char dir) {
    if (rows == 0) return;
    out += "\x1b[";
    out += std::to_string(rows);
    out += dir;
}

// Characters a terminal draws two columns wide (CJK, Hangul, fullwidth forms, emoji).
bool isWide(uint32_t cp) {
    return (cp >= 0x1100 && cp <= 0x115f) || (cp >= 0x2e80 && cp <= 0xa4cf && cp != 0x303f) ||
           (cp >= 0xac00 && cp <= 0xd7a3) || (cp >= 0xf900 && cp <= 0xfaff) || (cp >= 0xfe30 && cp <= 0xfe4f) ||
           (cp >= 0xff00 && cp <= 0xff60) || (cp >= 0xffe0 && cp <= 0xffe6) || (cp >= 0x1f300 && cp <= 0x1f64f) ||
           (cp >= 0x1f680 && cp <= 0x1f6ff) || (cp >= 0x1f900 && cp <= 0x1f9ff) || (cp >= 0x20000 && cp <= 0x3fffd);
}

int columns(std::string_view ch) {
    const auto lead = static_cast<unsigned char>(ch[0]);
    if (lead < 0xe0 || ch.size() < 3) return 1;
    uint32_t cp = lead & (lead < 0xf0 ? 0x0f : 0x07);
    for (size_t k = 1; k < ch.size(); ++k) cp = (cp << 6) | (static_cast<unsigned char>(ch[k]) & 0x3f);
    return isWide(cp) ? 2 : 1;
}

}  // namespace

std::string ClipLine(std::string_view line, int width, int* visible) {
    std::string out;
    out.reserve(line.size() + 4);
    int n = 0;
    bool styled = false, cut = false;
    for (size_t i = 0; i < line.size();) {
        const unsigned char c = line[i];
        if (c == 0x1b) {
            // Only colour and attribute changes pass: anything that moves the cursor or
            // stays unfinished would put the screen out of step with what we think is there.
            size_t j = i + 1;
            if (j < line.size() && line[j] == '[') {
                ++j;
                while (j < line.size() && line[j] >= 0x20 && line[j] <= 0x3f) ++j;
                if (j < line.size() && line[j] == 'm') {
                    out.append(line, i, j + 1 - i);
                    styled = true;
                }
                if (j < line.size() && line[j] >= 0x40 && line[j] <= 0x7e) ++j;
            }
            i = j;
            continue;
        }
        if (c < 0x20 || c == 0x7f) {  // tabs, CRs and the like would move the cursor
            ++i;
            continue;
        }
        size_t j = i + 1;
        while (j < line.size() && (static_cast<unsigned char>(line[j]) & 0xc0) == 0x80) ++j;
        const int cols = columns(line.substr(i, j - i));
        if (width > 0 && n + cols > width) {
            cut = true;
            break;
        }
        out.append(line, i, j - i);
        n += cols;
        i = j;
    }
    if (cut && styled) out += "\x1b[0m";
    if (visible) *visible = n;
    return out;
}

std::string Renderer::Render(std::string_view frame, int width, int height) {
    std::vector<std::string> pieces = SplitLines(frame);
    if (!pieces.empty() && pieces.back().empty()) pieces.pop_back();
    // Every row of the terminal is used; a frame that fills them all keeps the cursor on its
    // last row, as a newline there would scroll the first row away.
    const size_t rows = height > 0 ? size_t(height) : pieces.size();
    if (pieces.size() > rows) pieces.resize(rows);

    std::vector<std::string> next;
    std::vector<int> widths;
    next.reserve(pieces.size());
    widths.reserve(pieces.size());
    for (const std::string& p : pieces) {
        int w = 0;
        next.push_back(ClipLine(p, width, &w));
        widths.push_back(w);
    }

    std::string out;
    size_t first = 0;  // first row that may need writing
    if (drawn_ && (width != width_ || height != height_)) {
        // The terminal may have reflowed the old frame, so its rows are unknown: start over.
        out += "\x1b[H\x1b[J";
        lines_.clear();
        cursorRow_ = 0;
    } else if (drawn_) {
        const size_t common = std::min(lines_.size(), next.size());
        while (first < common && lines_[first] == next[first]) ++first;
        if (first == lines_.size() && first == next.size()) return out;
        moveCursor(out, cursorRow_ - std::min(first, cursorRow_), 'A');
        cursorRow_ = std::min(first, cursorRow_);
    }

    const bool fills = height > 0 && next.size() == size_t(height);
    size_t skip = cursorRow_ < first ? first - cursorRow_ : 0;  // unchanged rows passed over
    for (size_t i = first; i < next.size(); ++i) {
        if (i < lines_.size() && lines_[i] == next[i]) {
            ++skip;
            continue;
        }
        moveCursor(out, skip, 'B');
        skip = 0;
        out += next[i];
        if (width <= 0 || widths[i] < width) out += "\x1b[K";
        out += fills && i + 1 == next.size() ? "\r" : "\r\n";
    }
    if (fills && skip > 0) --skip;  // rest on the last row, not below it
    moveCursor(out, skip, 'B');
    if (next.size() < lines_.size()) out += "\x1b[J";

    cursorRow_ = fills ? next.size() - 1 : next.size();
    lines_ = std::move(next);
    width_ = width;
    height_ = height;
    drawn_ = true;
    return out;
}

std::string Renderer::Finish() const {
    return drawn_ && cursorRow_ < lines_.size() ? "\r\n" : "";
}

}  // namespace kb
