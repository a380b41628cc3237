// The chess screen with colours off (NO_COLOR) and with no styles at all (TERM=dumb): the
// cursor, the pick and the legal targets (a capture among them) by attribute and in plain text.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "chess/chess_tui.h"
#include "chess_test_util.h"
#include "core/i18n.h"
#include "support/color_mode.h"
#include "support/screen.h"

namespace kb {
namespace {

using chesstest::Fen;
using chesstest::Sq;
using test::Count;
using test::PlainLines;
using test::Press;
using test::ScopedColorMode;
using test::Sgr;

// Builds the board line of one rank: the digit, two blanks, then eight cells three characters
// wide. The cell of column c therefore starts at character 3 + 3 * c, which the last-move test
// relies on when it cuts out single cells.
std::string Row(int rank, const std::vector<std::string>& cells) {
    std::string out = std::to_string(rank) + "  ";
    for (const auto& c : cells) out += c;
    return out;
}
const std::string E = "   ";

// After 1.e4 d5, the cursor goes from e1 to e4 and picks the pawn: e5 is a step, d5 a capture.
std::unique_ptr<ChessModel> PickE4() {
    auto m = std::make_unique<ChessModel>(2, Fen("rnbqkbnr/ppp1pppp/8/3p4/4P3/8/PPPP1PPP/RNBQKBNR w KQkq d6 0 2"));
    Press(*m, {"up", "up", "up", "enter"});
    // EXPECT and not ASSERT, because ASSERT_* returns without a value and so does not compile in a
    // function that returns the model.
    EXPECT_EQ(m->selected(), Sq("e4"));
    return m;
}

class ChessColorModes : public ::testing::Test {
protected:
    // The language is not part of the model, so each test sets it before drawing and leaves the
    // same one behind for whatever runs next in the process.
    void SetUp() override { SetLanguage(LangRU); }
    void TearDown() override { SetLanguage(LangRU); }
};

TEST_F(ChessColorModes, NoStylesShowsCursorPickAndTargetsByCharacters) {
    ScopedColorMode mode(ColorMode::None);
    auto m = std::make_unique<ChessModel>(2, NewChessGame());
    EXPECT_EQ(m->View().find('\x1b'), std::string::npos);
    EXPECT_EQ(PlainLines(*m)[10], Row(1, {" R ", " N ", " B ", " Q ", "[K]", " B ", " N ", " R "}));

    m = PickE4();
    auto lines = PlainLines(*m);
    EXPECT_EQ(lines[6], Row(5, {E, E, E, "(p)", "(·)", E, E, E})) << "a capture and a step";
    EXPECT_EQ(lines[7], Row(4, {E, E, E, E, "{P}", E, E, E})) << "picked under the cursor";
    Press(*m, {"up", "left"});
    lines = PlainLines(*m);
    // The cursor went from e4 over e5 to d5. Its square brackets replace the round ones of the
    // capture, and the pick it left behind changes from braces to angle brackets.
    EXPECT_EQ(lines[6], Row(5, {E, E, E, "[p]", "(·)", E, E, E}));
    EXPECT_EQ(lines[7], Row(4, {E, E, E, E, "<P>", E, E, E}));
}

TEST_F(ChessColorModes, ColoursOffShowsCursorPickAndTargetsByAttribute) {
    ScopedColorMode mode(ColorMode::NoColor);
    auto m = std::make_unique<ChessModel>(2, NewChessGame());
    std::string v = m->View();
    // 38;5 and 48;5 open the 256-colour foreground and background codes. Neither may appear here,
    // while bold, underline and reverse still may.
    EXPECT_EQ(v.find("38;5;"), std::string::npos);
    EXPECT_EQ(v.find("48;5;"), std::string::npos);
    EXPECT_EQ(Count(v, Sgr(test::sgrBoldReverse, " K ")), 1) << "the cursor on e1 in reverse video";

    m = PickE4();
    Press(*m, {"up", "left"});
    v = m->View();
    EXPECT_EQ(Count(v, Sgr(test::sgrBoldUnderline, " P ")), 1) << "the pick underlined";
    EXPECT_EQ(Count(v, Sgr(test::sgrBoldUnderline, " · ")), 1) << "e5 underlined";
    // In this mode the marks add up: d5 is underlined as a target and reversed as the cursor's
    // square, where plain text shows the cursor's mark alone.
    EXPECT_EQ(Count(v, Sgr(test::sgrBoldUnderlineReverse, " p ")), 1) << "the cursor on the capture d5";
    EXPECT_EQ(Count(v, ";7m"), 1) << "one cursor";
}

TEST_F(ChessColorModes, ColoursOnDrawTheBoardAsBefore) {
    ScopedColorMode mode(ColorMode::Full);
    auto m = PickE4();
    const auto lines = PlainLines(*m);
    // With colours on, the marks live in the styles that PlainLines leaves out, so d5 has no
    // brackets and e5 is blank.
    EXPECT_EQ(lines[6], Row(5, {E, E, E, " p ", E, E, E, E}));
    EXPECT_EQ(m->View().find("·"), std::string::npos);
}

// The last move, by either side, marks its start and end in every mode, apart from the cursor.
TEST_F(ChessColorModes, TheLastMoveIsMarkedInEveryMode) {
    auto m = std::make_unique<ChessModel>(2, NewChessGame());
    Press(*m, {"up", "enter", "up", "up", "enter"});  // e2-e4
    ASSERT_EQ(m->lastMove(), (std::vector<ChessPos>{Sq("e2"), Sq("e4")}));
    {
        ScopedColorMode mode(ColorMode::None);
        const auto lines = PlainLines(*m);
        EXPECT_EQ(lines[9], Row(2, {" P ", " P ", " P ", " P ", "* *", " P ", " P ", " P "}));
        EXPECT_EQ(lines[7], Row(4, {E, E, E, E, "[P]", E, E, E})) << "the cursor wins on e4";
    }
    m->Update(m->botMove());
    // The squares are read back from the model, so the checks hold whichever reply the bot
    // chooses.
    const std::vector<ChessPos> bot = m->lastMove();
    ASSERT_EQ(bot.size(), 2u);
    ASSERT_TRUE(m->game().at(bot[1]) && m->game().at(bot[1])->Color == ChessBlack);
    ASSERT_FALSE(m->game().at(bot[0]));
    {
        ScopedColorMode mode(ColorMode::None);
        const auto lines = PlainLines(*m);
        const std::string glyph(1, chessGlyphChar(*m->game().at(bot[1])));
        EXPECT_EQ(lines[size_t(3 + bot[0].Row)].substr(size_t(3 + 3 * bot[0].Col), 3), "* *");
        EXPECT_EQ(lines[size_t(3 + bot[1].Row)].substr(size_t(3 + 3 * bot[1].Col), 3), "*" + glyph + "*");
        EXPECT_EQ(lines[7], Row(4, {E, E, E, E, "[P]", E, E, E})) << "the white pawn no longer marked";
    }
    {
        ScopedColorMode mode(ColorMode::NoColor);
        const std::string v = m->View();
        EXPECT_EQ(v.find("48;5;"), std::string::npos);
        // Blanks underlined, the glyph not: the empty start, the bold piece at the end.
        EXPECT_EQ(Count(v, Sgr("\x1b[4m", " ")), 2);
        EXPECT_EQ(Count(v, Sgr(test::sgrBoldUnderline, " ")), 2);
        EXPECT_EQ(Count(v, ";7m"), 1) << "one cursor";
    }
    {
        ScopedColorMode mode(ColorMode::Full);
        const std::string v = m->View();
        // Two squares, the start and end of Black's move; a higher count would mean that White's
        // e2 or e4 had kept its mark.
        EXPECT_EQ(Count(v, "48;5;142m"), 2);
        EXPECT_EQ(Count(v, Sgr("\x1b[48;5;142m", "   ")), 1) << "the empty start square";
    }
}
}  // namespace
}  // namespace kb
