// The Minesweeper screen with colours off (NO_COLOR) and with no styles at all (TERM=dumb): the
// cursor by attribute, and in plain text between brackets inside its three columns.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/i18n.h"
#include "minesweeper/minesweeper_tui.h"
#include "support/color_mode.h"
#include "support/screen.h"

namespace kb {
namespace {

using test::PlainLines;
using test::Press;
using test::ScopedColorMode;

// The cells of a plain field row, three columns each.
std::vector<std::string> Cells(const std::string& row) {
    std::vector<std::string> out;
    std::string cell;
    int cols = 0;
    for (size_t i = 0; i < row.size(); ++i) {
        cell += row[i];
        const bool last = i + 1 == row.size() || (static_cast<unsigned char>(row[i + 1]) & 0xC0) != 0x80;
        if (last && ++cols == 3) {
            out.push_back(cell);
            cell.clear();
            cols = 0;
        }
    }
    return out;
}

class MinesweeperColorModes : public ::testing::Test {
protected:
    void SetUp() override { SetLanguage(LangEN); }
    void TearDown() override { SetLanguage(LangRU); }
    MinesweeperModel m{5, 5, 3, 42};
    std::string FieldRow(int r) const { return PlainLines(m)[size_t(4 + r)]; }
};

TEST_F(MinesweeperColorModes, NoStylesPutTheCursorBetweenBrackets) {
    ScopedColorMode mode(ColorMode::None);
    EXPECT_EQ(m.View().find('\x1b'), std::string::npos);
    EXPECT_EQ(FieldRow(2), " ▒  ▒ [▒] ▒  ▒ ");
    EXPECT_EQ(FieldRow(1), " ▒  ▒  ▒  ▒  ▒ ");
    Press(m, "f");
    EXPECT_EQ(FieldRow(2), " ▒  ▒ [⚑] ▒  ▒ ");
    Press(m, "h");
    EXPECT_EQ(FieldRow(2), " ▒ [▒] ⚑  ▒  ▒ ");
    // An opened cell under the cursor: its number or its blank between brackets.
    Press(m, "enter");
    ASSERT_FALSE(m.game().Result) << "the first reveal is safe";
    const auto cells = Cells(FieldRow(2));
    ASSERT_EQ(cells.size(), 5u);
    EXPECT_EQ(cells[1].front(), '[');
    EXPECT_EQ(cells[1].back(), ']');
    EXPECT_NE(cells[1], "[▒]");
    for (int r = 0; r < 5; ++r) {
        const auto row = Cells(FieldRow(r));
        EXPECT_EQ(row.size(), 5u) << "cells keep their width";
        for (size_t c = 0; c < row.size(); ++c)
            if (!(r == 2 && c == 1)) { EXPECT_NE(row[c].front(), '[') << r << "," << c; }
    }
}

TEST_F(MinesweeperColorModes, ColoursOffShowTheCursorInReverseVideo) {
    ScopedColorMode mode(ColorMode::NoColor);
    std::string v = m.View();
    EXPECT_EQ(v.find("38;5;"), std::string::npos);
    EXPECT_EQ(v.find("48;5;"), std::string::npos);
    EXPECT_NE(v.find(std::string(test::sgrBoldReverse) + " ▒ \x1b[0m"), std::string::npos);
    Press(m, "f");
    v = m.View();
    EXPECT_NE(v.find(std::string(test::sgrBoldReverse) + " ⚑ \x1b[0m"), std::string::npos);
    EXPECT_EQ(FieldRow(2), " ▒  ▒  ⚑  ▒  ▒ ") << "no brackets while attributes show";
}

}  // namespace
}  // namespace kb
