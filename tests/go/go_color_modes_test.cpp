// The Go screen with colours off (NO_COLOR) and with no styles at all (TERM=dumb): the cursor
// by attribute and, in plain text, between brackets that take the blanks beside the point.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/i18n.h"
#include "go/go_tui.h"
#include "support/color_mode.h"
#include "support/screen.h"

namespace kb {
namespace {

using test::PlainLines;
using test::Press;
using test::ScopedColorMode;
using test::Width;

// The language is set both before and after each test, so a test starts from Russian and leaves
// Russian to the next one.
class GoColorModes : public ::testing::Test {
protected:
    void SetUp() override { SetLanguage(LangRU); }
    void TearDown() override { SetLanguage(LangRU); }
    // The cursor of a new 9x9 model starts on the centre, (4,4), and the tests count their key
    // presses from there.
    static GoModel Model() { return GoModel(9, GoDifficultyMedium, Rng(99)); }
};

TEST_F(GoColorModes, NoStylesPutTheCursorBetweenBrackets) {
    ScopedColorMode mode(ColorMode::None);
    GoModel m = Model();
    // Stones go straight onto the board, which leaves the turn with the human and the cursor where
    // it was.
    m.game().Board.set({4, 3}, GoWhite);
    m.game().Board.set({0, 0}, GoBlack);
    EXPECT_EQ(m.View().find('\x1b'), std::string::npos);
    auto lines = PlainLines(m);
    EXPECT_EQ(lines[5], " 9 ● · · · · · · · · ");
    EXPECT_EQ(lines[9], " 5 · · · ○[·]· · · · ") << "the cursor on E5";
    Press(m, "left");
    EXPECT_EQ(PlainLines(m)[9], " 5 · · ·[○]· · · · · ");
    for (int i = 0; i < 3; ++i) Press(m, "left");
    EXPECT_EQ(PlainLines(m)[9], " 5[·]· · ○ · · · · · ") << "the row label's blank";
    for (int i = 0; i < 8; ++i) Press(m, "right");
    EXPECT_EQ(PlainLines(m)[9], " 5 · · · ○ · · · ·[·]") << "the last point's own blank";
    for (int i = 0; i < 4; ++i) Press(m, "up");
    Press(m, "left");
    for (int i = 0; i < 7; ++i) Press(m, "left");
    EXPECT_EQ(PlainLines(m)[5], " 9[●]· · · · · · · · ");
    for (const auto& l : PlainLines(m)) {
        // A digit in the second byte picks out the board rows. Width is compared, not size(),
        // because stones and dots take several bytes each: 3 columns of label plus 9 * 2 for the
        // points make 21.
        if (l.size() > 1 && (l[1] >= '1' && l[1] <= '9')) { EXPECT_EQ(Width(l), 21u) << "nothing shifts: " << l; }
    }
}

TEST_F(GoColorModes, ColoursOffShowTheCursorInReverseVideo) {
    ScopedColorMode mode(ColorMode::NoColor);
    GoModel m = Model();
    const std::string v = m.View();
    // This is the start of a 256-colour foreground sequence, so finding none shows that text
    // colours are off while attributes remain.
    EXPECT_EQ(v.find("38;5;"), std::string::npos);
    EXPECT_NE(v.find(std::string(test::sgrBoldReverse) + "·\x1b[0m"), std::string::npos);
    EXPECT_EQ(PlainLines(m)[9], " 5 · · · · · · · · · ") << "no brackets while attributes show";
}

// The last stone placed, by either side, is marked in the blanks beside it in every mode.
TEST_F(GoColorModes, TheLastStoneIsMarkedInEveryMode) {
    GoModel m = Model();
    Press(m, "enter");
    ASSERT_EQ(m.lastStone(), (GoPos{4, 4}));
    // The bot's move is fed to Update by hand, so the test needs no timer.
    m.Update(m.botMove());
    ASSERT_TRUE(m.lastStone());
    const GoPos p = *m.lastStone();
    ASSERT_EQ(m.game().Board.at(p), GoWhite);
    {
        ScopedColorMode mode(ColorMode::None);
        const auto lines = PlainLines(m);
        EXPECT_NE(lines[size_t(5 + p.Row)].find("*○*"), std::string::npos) << lines[size_t(5 + p.Row)];
        // Exactly two stars on the whole screen: the human's earlier stone must have lost its
        // mark.
        EXPECT_EQ(test::Count(test::Plain(m), "*"), 2);
        EXPECT_NE(lines[9].find("[●]"), std::string::npos) << "the cursor on the black stone";
        for (int r = 5; r < 14; ++r) EXPECT_EQ(Width(lines[size_t(r)]), 21u) << "nothing shifts: " << lines[size_t(r)];
    }
    {
        ScopedColorMode mode(ColorMode::NoColor);
        // Here the mark is an underlined blank on each side of the stone.
        EXPECT_EQ(test::Count(m.View(), test::Sgr("\x1b[4m", " ")), 2);
    }
    {
        ScopedColorMode mode(ColorMode::Full);
        // The background code appears three times, once more than the two marked blanks of the
        // other modes.
        EXPECT_EQ(test::Count(m.View(), "48;5;142m"), 3);
    }
}
}  // namespace
}  // namespace kb
