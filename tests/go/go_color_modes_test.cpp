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

class GoColorModes : public ::testing::Test {
protected:
    void SetUp() override { SetLanguage(LangRU); }
    void TearDown() override { SetLanguage(LangRU); }
    static GoModel Model() { return GoModel(9, GoDifficultyMedium, Rng(99)); }
};

TEST_F(GoColorModes, NoStylesPutTheCursorBetweenBrackets) {
    ScopedColorMode mode(ColorMode::None);
    GoModel m = Model();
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
        if (l.size() > 1 && (l[1] >= '1' && l[1] <= '9')) { EXPECT_EQ(Width(l), 21u) << "nothing shifts: " << l; }
    }
}

TEST_F(GoColorModes, ColoursOffShowTheCursorInReverseVideo) {
    ScopedColorMode mode(ColorMode::NoColor);
    GoModel m = Model();
    const std::string v = m.View();
    EXPECT_EQ(v.find("38;5;"), std::string::npos);
    EXPECT_NE(v.find(std::string(test::kSgrBoldReverse) + "·\x1b[0m"), std::string::npos);
    EXPECT_EQ(PlainLines(m)[9], " 5 · · · · · · · · · ") << "no brackets while attributes show";
}

}  // namespace
}  // namespace kb
