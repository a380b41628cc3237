// The Klondike screen with colours off (NO_COLOR) and with no styles at all (TERM=dumb): the
// picked pile (column number, its movable run, or the waste) by attribute and in plain text.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/i18n.h"
#include "klondike/klondike_tui.h"
#include "klondike_screen_fixture.h"
#include "support/color_mode.h"
#include "support/screen.h"

namespace kb {
namespace {

using test::PlainLines;
using test::Press;
using test::ScopedColorMode;
using test::Width;

class KlondikeColorModes : public test::KlondikeScreenTest {};

TEST_F(KlondikeColorModes, NoStylesMarkThePickWithCharacters) {
    ScopedColorMode mode(ColorMode::None);
    EXPECT_EQ(m.View().find('\x1b'), std::string::npos);
    auto lines = PlainLines(m);
    const std::string gap4(4 * 3 + 5 * 2, ' ');
    EXPECT_EQ(lines[3], "Stock: (2)   Waste:  8♥ ");
    EXPECT_EQ(lines[6], " 1    2    3    4    5    6    7 ");
    EXPECT_EQ(lines[8], "K♠" + gap4 + "2♥" + std::string(5, ' '));

    // Column 1: its number between angle brackets, each card of its run pointed at by "<" in the
    // first blank after it.
    Press(m, "1");
    lines = PlainLines(m);
    EXPECT_EQ(lines[6], "<1>   2    3    4    5    6    7 ");
    EXPECT_EQ(lines[7], "[?]  [?]  Q♦       9♠  [?]  10♦");
    EXPECT_EQ(lines[8], "K♠<" + gap4.substr(1) + "2♥" + std::string(5, ' '));
    EXPECT_EQ(lines[9], "Q♥<" + gap4.substr(1) + "A♣" + std::string(5, ' '));
    EXPECT_EQ(lines[10], "J♣<" + std::string(6 * 5 - 1, ' '));
    for (int r = 8; r <= 9; ++r) EXPECT_EQ(Width(lines[size_t(r)]), Width("K♠" + gap4 + "2♥" + std::string(5, ' ')));
    EXPECT_EQ(Width(lines[10]), Width("J♣" + std::string(6 * 5, ' '))) << "nothing shifts";

    // The last column: the mark follows at the end of the line.
    Press(m, {"esc", "7"});
    lines = PlainLines(m);
    EXPECT_EQ(lines[6], " 1    2    3    4    5    6   <7>");
    EXPECT_EQ(lines[7], "[?]  [?]  Q♦       9♠  [?]  10♦<");

    // The waste.
    Press(m, {"esc", "0"});
    EXPECT_EQ(PlainLines(m)[3], "Stock: (2)   Waste: <8♥>");
}

TEST_F(KlondikeColorModes, ColoursOffShowThePickByAttribute) {
    ScopedColorMode mode(ColorMode::NoColor);
    Press(m, "1");
    std::string v = m.View();
    EXPECT_EQ(v.find("38;5;"), std::string::npos);
    const std::string pick = test::sgrBoldUnderlineReverse;
    EXPECT_NE(v.find(pick + " 1 \x1b[0m"), std::string::npos);
    for (const char* card : {"K♠", "Q♥", "J♣"}) EXPECT_NE(v.find(pick + card + "\x1b[0m"), std::string::npos) << card;
    EXPECT_TRUE(PlainLines(m)[8].starts_with("K♠  ")) << "no characters added while attributes show";
    Press(m, {"esc", "0"});
    v = m.View();
    EXPECT_NE(v.find(pick + "8♥\x1b[0m"), std::string::npos);
    EXPECT_EQ(PlainLines(m)[3], "Stock: (2)   Waste: 8♥");
}

}  // namespace
}  // namespace kb
