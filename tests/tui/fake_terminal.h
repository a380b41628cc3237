#pragma once
// A small terminal for tests: understands what the renderer and the run time write and
// fails the test on anything else.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace kb::test {

class FakeTerminal {
public:
    FakeTerminal(int width, int height) { Resize(width, height, false); }

    // A new size. With scramble every cell is filled and the cursor put elsewhere: the worst
    // a terminal that reflows its lines can do to what was on screen.
    void Resize(int width, int height, bool scramble) {
        width_ = width;
        height_ = height;
        grid_.assign(height, std::vector<std::string>(width, scramble ? "#" : " "));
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
            while (end > 0 && cells[end - 1] == " ") --end;
            std::string r;
            for (size_t i = 0; i < end; ++i) r += cells[i];  // the right half of a wide one is ""
            rows.push_back(r);
        }
        return rows;
    }
    int row() const { return row_; }
    int col() const { return col_; }
    int scrolled() const { return scrolled_; }

private:
    void csi(const std::string& params, char final) {
        const int n = params.empty() ? 1 : std::atoi(params.c_str());
        pending_ = false;
        switch (final) {
            case 'A': row_ = std::max(0, row_ - n); break;
            case 'B': row_ = std::min(height_ - 1, row_ + n); break;
            case 'H': ASSERT_TRUE(params.empty()); row_ = col_ = 0; break;
            case 'J':
                ASSERT_TRUE(params.empty());
                for (int r = row_; r < height_; ++r)
                    for (int c = r == row_ ? col_ : 0; c < width_; ++c) grid_[r][c] = " ";
                break;
            case 'K':
                ASSERT_TRUE(params.empty());
                for (int c = col_; c < width_; ++c) grid_[row_][c] = " ";
                break;
            case 'm': break;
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
        grid_.emplace_back(width_, " ");
        ++scrolled_;
    }
    // Characters outside the basic plane (emoji) are taken as two columns wide.
    void put(std::string cell) {
        const int cols = cell.size() == 4 ? 2 : 1;
        if (pending_ || col_ + cols > width_) {  // xterm: the wrap happens with the next character
            col_ = 0;
            lineFeed();
        }
        grid_[row_][col_] = std::move(cell);
        if (cols == 2) grid_[row_][col_ + 1] = "";
        col_ += cols;
        if (col_ == width_) {  // the cursor stays on the last column
            col_ = width_ - 1;
            pending_ = true;
        }
    }

    int width_ = 0, height_ = 0, row_ = 0, col_ = 0, scrolled_ = 0;
    bool pending_ = false;
    std::vector<std::vector<std::string>> grid_;
};

}  // namespace kb::test
