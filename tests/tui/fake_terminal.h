#pragma once
// A small terminal for tests: understands what the renderer and the run time write and
// fails the test on anything else.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kb::test {

// The colours and attributes a terminal draws a cell with, as SGR codes that set them.
struct Pen {
    std::vector<bool> attrs = std::vector<bool>(10, false);  // indexed by the SGR code that sets it
    std::string fg, bg;                                      // empty: the default colour
    bool operator==(const Pen&) const = default;
    std::string Codes() const {
        std::string c;
        for (int a = 1; a < 10; ++a)
            if (attrs[a]) c += std::to_string(a) + ";";
        if (!fg.empty()) c += fg + ";";
        if (!bg.empty()) c += bg + ";";
        return c;
    }
};

// One cell: a character ("" for the right half of a wide one) and its pen.
struct FakeCell {
    std::string ch = " ";
    Pen pen;
};

class FakeTerminal {
public:
    FakeTerminal(int width, int height) { Resize(width, height, false); }

    // A new size. With scramble every cell is filled and the cursor put elsewhere: the worst
    // a terminal that reflows its lines can do to what was on screen.
    void Resize(int width, int height, bool scramble) {
        width_ = width;
        height_ = height;
        grid_.assign(height, std::vector<FakeCell>(width, FakeCell{scramble ? "#" : " ", Pen{}}));
        pen_ = Pen{};
        row_ = scramble ? height / 2 : 0;
        col_ = scramble ? width / 3 : 0;
        pending_ = false;
    }

    void Write(std::string_view s) {
        for (size_t i = 0; i < s.size();) {
            const unsigned char c = s[i];
            if (c == 0x1b) {
                ASSERT_LT(i + 1, s.size());
                ASSERT_EQ(s[i + 1], '[') << "only CSI sequences expected";
                size_t j = i + 2;
                while (j < s.size() && s[j] >= 0x20 && s[j] <= 0x3f) ++j;
                ASSERT_LT(j, s.size()) << "unfinished sequence";
                csi(std::string(s.substr(i + 2, j - i - 2)), s[j]);
                i = j + 1;
            } else if (c == '\r') {
                col_ = 0;
                pending_ = false;
                ++i;
            } else if (c == '\n') {
                lineFeed();
                ++i;
            } else {
                ASSERT_GE(c, 0x20) << "control byte " << int(c);
                size_t j = i + 1;
                while (j < s.size() && (static_cast<unsigned char>(s[j]) & 0xc0) == 0x80) ++j;
                put(std::string(s.substr(i, j - i)));
                i = j;
            }
        }
    }

    // Each row's text without trailing blanks.
    std::vector<std::string> Rows() const {
        std::vector<std::string> rows;
        for (const auto& cells : grid_) {
            size_t end = cells.size();
            while (end > 0 && cells[end - 1].ch == " ") --end;
            std::string r;
            for (size_t i = 0; i < end; ++i) r += cells[i].ch;  // the right half of a wide one is ""
            rows.push_back(r);
        }
        return rows;
    }
    // Each row with its pens: "{codes}" before every cell whose pen differs from the one
    // before it, trailing blanks in the default pen left out.
    std::vector<std::string> StyledRows() const {
        std::vector<std::string> rows;
        for (const auto& cells : grid_) {
            size_t end = cells.size();
            while (end > 0 && cells[end - 1].ch == " " && cells[end - 1].pen == Pen{}) --end;
            std::string r;
            Pen last;
            for (size_t i = 0; i < end; ++i) {
                if (!(cells[i].pen == last)) r += "{" + cells[i].pen.Codes() + "}";
                last = cells[i].pen;
                r += cells[i].ch;
            }
            rows.push_back(r);
        }
        return rows;
    }
    const Pen& pen() const { return pen_; }
    int row() const { return row_; }
    int col() const { return col_; }
    int scrolled() const { return scrolled_; }

private:
    void csi(const std::string& params, char final) {
        const int n = params.empty() ? 1 : std::atoi(params.c_str());
        if (final == 'm') return sgr(params);  // keeps a pending wrap, as terminals do
        pending_ = false;
        switch (final) {
            case 'A': row_ = std::max(0, row_ - n); break;
            case 'B': row_ = std::min(height_ - 1, row_ + n); break;
            case 'H': ASSERT_TRUE(params.empty()); row_ = col_ = 0; break;
            case 'G': col_ = std::min(width_ - 1, std::max(0, n - 1)); break;
            case 'J':
                ASSERT_TRUE(params.empty());
                for (int r = row_; r < height_; ++r)
                    for (int c = r == row_ ? col_ : 0; c < width_; ++c) grid_[r][c] = blank();
                break;
            case 'K':
                ASSERT_TRUE(params.empty());
                for (int c = col_; c < width_; ++c) grid_[row_][c] = blank();
                break;
            case 'h': case 'l': ASSERT_EQ(params, "?25"); break;
            default: FAIL() << "unexpected sequence " << params << final;
        }
    }
    void lineFeed() {
        pending_ = false;
        if (row_ < height_ - 1) {
            ++row_;
            return;
        }
        grid_.erase(grid_.begin());
        grid_.emplace_back(width_, blank());
        ++scrolled_;
    }
    // Erased cells take the background in use, as in xterm and tmux.
    FakeCell blank() const {
        FakeCell c;
        c.pen.bg = pen_.bg;
        return c;
    }
    // Select Graphic Rendition: attributes 1-9 and their resets, 8, 16, 256 and RGB colours.
    void sgr(const std::string& params) {
        std::vector<int> p;
        size_t i = 0;
        do {
            const size_t semi = std::min(params.find(';', i), params.size());
            const std::string v = params.substr(i, semi - i);
            ASSERT_EQ(v.find_first_not_of("0123456789"), std::string::npos) << "SGR " << params;
            p.push_back(v.empty() ? 0 : std::atoi(v.c_str()));
            i = semi + 1;
        } while (i <= params.size());
        for (size_t k = 0; k < p.size(); ++k) {
            const int c = p[k];
            if (c == 0) pen_ = Pen{};
            else if (c >= 1 && c <= 9 && c != 6) pen_.attrs[c] = true;
            else if (c == 22) pen_.attrs[1] = pen_.attrs[2] = false;
            else if (c >= 23 && c <= 29 && c != 26) pen_.attrs[c - 20] = false;
            else if ((c >= 30 && c <= 37) || (c >= 90 && c <= 97)) pen_.fg = std::to_string(c);
            else if ((c >= 40 && c <= 47) || (c >= 100 && c <= 107)) pen_.bg = std::to_string(c);
            else if (c == 39) pen_.fg.clear();
            else if (c == 49) pen_.bg.clear();
            else if ((c == 38 || c == 48) && k + 2 < p.size() && p[k + 1] == 5) {
                (c == 38 ? pen_.fg : pen_.bg) = std::to_string(c) + ";5;" + std::to_string(p[k + 2]);
                k += 2;
            } else if ((c == 38 || c == 48) && k + 4 < p.size() && p[k + 1] == 2) {
                (c == 38 ? pen_.fg : pen_.bg) = std::to_string(c) + ";2;" + std::to_string(p[k + 2]) + ";" +
                                                std::to_string(p[k + 3]) + ";" + std::to_string(p[k + 4]);
                k += 4;
            } else {
                FAIL() << "unexpected SGR " << params;
            }
        }
    }
    // Characters outside the basic plane (emoji) and CJK (U+3000 to U+9FFF) take two columns.
    void put(std::string cell) {
        const auto lead = static_cast<unsigned char>(cell[0]);
        const int cols = cell.size() == 4 || (cell.size() == 3 && lead >= 0xe3 && lead <= 0xe9) ? 2 : 1;
        if (pending_ || col_ + cols > width_) {  // xterm: the wrap happens with the next character
            col_ = 0;
            lineFeed();
        }
        grid_[row_][col_] = FakeCell{std::move(cell), pen_};
        if (cols == 2) grid_[row_][col_ + 1] = FakeCell{"", pen_};
        col_ += cols;
        if (col_ == width_) {  // the cursor stays on the last column
            col_ = width_ - 1;
            pending_ = true;
        }
    }

    int width_ = 0, height_ = 0, row_ = 0, col_ = 0, scrolled_ = 0;
    bool pending_ = false;
    Pen pen_;
    std::vector<std::vector<FakeCell>> grid_;
};

}  // namespace kb::test
