// The draughts screen with colours off (NO_COLOR) and with no styles at all (TERM=dumb): the
// cursor, the pick and the legal targets are found by attribute and in the plain text.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "checkers/checkers_tui.h"
#include "checkers_fixture.h"
#include "core/i18n.h"
#include "support/color_mode.h"
#include "support/screen.h"

namespace kb {
namespace {

using test::Count;
using test::PlainLines;
using test::Press;
using test::ScopedColorMode;
using test::Sgr;
using test::Sq;
using test::Width;

// A board row as "%d  " and its eight cells of three columns.
std::string Row(int rank, const std::vector<std::string>& cells) {
    std::string out = std::to_string(rank) + "  ";
    for (const auto& c : cells) out += c;
    return out;
}
const std::string E = "   ";  // an empty square

// From the start: the cursor goes to c3, picks the man there (b4 and d4 become targets).
std::unique_ptr<CheckersModel> PickC3() {
    auto m = NewCheckersModel(3);
    Press(*m, {"right", "right", "enter"});
    EXPECT_EQ(m->selected(), Sq("c3"));
    EXPECT_EQ(m->cursor(), Sq("c3"));
    return m;
}

class CheckersColorModes : public ::testing::Test {
protected:
    void SetUp() override { SetLanguage(LangRU); }
    void TearDown() override { SetLanguage(LangRU); }
};

TEST_F(CheckersColorModes, NoStylesShowsCursorPickAndTargetsByCharacters) {
    ScopedColorMode mode(ColorMode::None);
    auto m = NewCheckersModel(3);
    EXPECT_EQ(m->View().find('\x1b'), std::string::npos) << "no escapes at all";
    std::vector<std::string> lines = PlainLines(*m);
    ASSERT_GE(lines.size(), 13u);
    EXPECT_EQ(lines[3], Row(8, {E, " x ", E, " x ", E, " x ", E, " x "})) << "Black's men are x";
    EXPECT_EQ(lines[8], Row(3, {"[o]", E, " o ", E, " o ", E, " o ", E})) << "the cursor on a3";
    EXPECT_EQ(lines[12], "(o — ваша белая шашка, O — ваша дамка; x — чёрная шашка бота, X — его дамка)");

    // Picked under the cursor: braces; the two targets in parentheses with a dot.
    m = PickC3();
    lines = PlainLines(*m);
    EXPECT_EQ(lines[7], Row(4, {E, "(·)", E, "(·)", E, E, E, E}));
    EXPECT_EQ(lines[8], Row(3, {" o ", E, "{o}", E, " o ", E, " o ", E}));
    // The cursor on a target; the pick stays marked.
    Press(*m, {"up", "right"});
    lines = PlainLines(*m);
    EXPECT_EQ(lines[7], Row(4, {E, "(·)", E, "[·]", E, E, E, E}));
    EXPECT_EQ(lines[8], Row(3, {" o ", E, "<o>", E, " o ", E, " o ", E}));
    for (size_t i = 3; i <= 10; ++i) EXPECT_EQ(Width(lines[i]), 27u) << "cells keep their width: " << lines[i];

    // Kings: O for White, X for Black.
    Press(*m, "esc");
    m->setGame(test::Position({"........", "........", "........", "........", "........", ".......B", "........", "W......."}));
    lines = PlainLines(*m);
    EXPECT_EQ(lines[10], Row(1, {" O ", E, E, E, E, E, E, E}));
    EXPECT_EQ(lines[8], Row(3, {E, E, E, E, E, E, E, " X "}));
    EXPECT_EQ(lines[7], Row(4, {E, E, E, "[ ]", E, E, E, E}));
    SetLanguage(LangEN);
    lines = PlainLines(*m);
    EXPECT_EQ(lines[12], "(o — your white man, O — your king; x — the bot's black man, X — its king)");
}

TEST_F(CheckersColorModes, ColoursOffShowsCursorPickAndTargetsByAttribute) {
    ScopedColorMode mode(ColorMode::NoColor);
    auto m = NewCheckersModel(3);
    std::string v = m->View();
    EXPECT_EQ(v.find("38;5;"), std::string::npos) << "no foreground colour";
    EXPECT_EQ(v.find("48;5;"), std::string::npos) << "no background colour";
    EXPECT_EQ(Count(v, Sgr(test::sgrBoldReverse, " o ")), 1) << "the cursor in reverse video";
    EXPECT_EQ(Count(v, "\x1b[1m x \x1b[0m"), 12) << "Black's men are x, bold";
    EXPECT_EQ(Count(v, "\x1b[1m o \x1b[0m"), 11);
    EXPECT_EQ(PlainLines(*m)[12], "(o — ваша белая шашка, O — ваша дамка; x — чёрная шашка бота, X — его дамка)");

    m = PickC3();
    v = m->View();
    EXPECT_EQ(Count(v, Sgr(test::sgrBoldUnderlineReverse, " o ")), 1) << "the cursor on the pick: both";
    EXPECT_EQ(Count(v, Sgr(test::sgrBoldUnderline, " · ")), 2) << "b4 and d4 underlined";
    Press(*m, {"up", "right"});
    v = m->View();
    EXPECT_EQ(Count(v, Sgr(test::sgrBoldUnderline, " o ")), 1) << "the pick underlined";
    EXPECT_EQ(Count(v, Sgr(test::sgrBoldUnderline, " · ")), 1) << "b4";
    EXPECT_EQ(Count(v, Sgr(test::sgrBoldUnderlineReverse, " · ")), 1) << "the cursor on d4, a target";
    EXPECT_EQ(Count(v, "\x1b[7m"), 0);
    EXPECT_EQ(Count(v, ";7m"), 1) << "one cursor";
}

TEST_F(CheckersColorModes, ColoursOnKeepTheUsualGlyphsAndLegend) {
    ScopedColorMode mode(ColorMode::Full);
    auto m = PickC3();
    const auto lines = PlainLines(*m);
    EXPECT_EQ(lines[3], "8      o     o     o     o ");
    EXPECT_EQ(lines[7], "4  " + std::string(24, ' '));
    EXPECT_EQ(lines[12], "(o — простая шашка, O — дамка; светлые буквы — ваши белые, тёмные — чёрные бота)");
    EXPECT_EQ(m->View().find("·"), std::string::npos);
}

TEST(ScopedColorModeGuard, PutsTheModeBack) {
    ASSERT_EQ(GetColorMode(), ColorMode::Full);
    {
        ScopedColorMode a(ColorMode::NoColor);
        EXPECT_EQ(GetColorMode(), ColorMode::NoColor);
        {
            ScopedColorMode b(ColorMode::None);
            EXPECT_EQ(GetColorMode(), ColorMode::None);
        }
        EXPECT_EQ(GetColorMode(), ColorMode::NoColor);
    }
    EXPECT_EQ(GetColorMode(), ColorMode::Full);
}

// A capture chain marks its start, the square it passed through and its end; the cursor wins.
TEST_F(CheckersColorModes, TheLastMoveMarksTheWholeCaptureChain) {
    auto m = NewCheckersModel(3);
    m->setGame(test::Position({".b......", "........", ".....b..", "........", "...b....", "..w.....", "........", "........"}));
    Press(*m, {"right", "right", "enter", "up", "up", "right", "right", "enter"});
    ASSERT_EQ(m->selected(), Sq("e5")) << "the chain goes on";
    Press(*m, {"up", "up", "right", "right", "enter"});
    ASSERT_EQ(m->lastMove(), (std::vector<CheckersPos>{Sq("c3"), Sq("e5"), Sq("g7")}));
    {
        ScopedColorMode mode(ColorMode::None);
        const auto lines = PlainLines(*m);
        EXPECT_EQ(lines[4], Row(7, {E, E, E, E, E, E, "[o]", E}));
        EXPECT_EQ(lines[6], Row(5, {E, E, E, E, "* *", E, E, E}));
        EXPECT_EQ(lines[8], Row(3, {E, E, "* *", E, E, E, E, E}));
    }
    {
        ScopedColorMode mode(ColorMode::NoColor);
        EXPECT_EQ(Count(m->View(), Sgr("\x1b[4m", " ")), 4);
    }
    {
        ScopedColorMode mode(ColorMode::Full);
        EXPECT_EQ(Count(m->View(), Sgr("\x1b[48;5;142m", "   ")), 2);
    }
    // The bot's reply replaces the mark with its own step.
    m->Update(m->botMove());
    ASSERT_EQ(m->lastMove().size(), 2u);
    EXPECT_EQ(m->game().At(m->lastMove()[1])->Color, CheckersBlack);
}
}  // namespace
}  // namespace kb
