/*
 * Checks how cards, hands and the waiting line are drawn on screen. Expected strings are built
 * from the same styles the screen uses, so a change of colour does not break them. Colour mode and
 * language are shared settings, so tests set what they need.
 */
#include "cards/card_screen.h"

#include <gtest/gtest.h>

#include "core/i18n.h"
#include "core/styles.h"
#include "card_parse.h"

namespace kb {
namespace {

using test::H;

TEST(CardScreen, CardsJoinedOrNoCards) {
    SetColorMode(ColorMode::Full);
    SetLanguage(LangRU);
    EXPECT_EQ(renderCards(H("Ah 10s")), renderCard(test::C("Ah")) + " " + renderCard(test::C("10s")));
    EXPECT_EQ(renderCards({}), dimStyle.Render("(нет карт)"));
    SetLanguage(LangEN);
    EXPECT_EQ(StripAnsi(renderCards({})), "(no cards)");
    SetLanguage(LangRU);
}

TEST(CardScreen, CursorAndMarkedCards) {
    SetColorMode(ColorMode::Full);
    const Hand hand = H("Ah 10s 3d");
    const std::string out = renderHandWithCursor(hand, 1, [](int i) { return i == 2; });
    // 3♦ is red, so the mark must add bold and underline to the red style and not replace it.
    Style marked = redCardStyle;
    marked.Bold().Underline();
    EXPECT_EQ(out, renderCard(hand[0]) + " " + cursorStyle.Render("10♠") + " " + marked.Render("3♦"));
    // Index 5 is past the three cards, so none is highlighted.
    EXPECT_EQ(StripAnsi(renderHandWithCursor(hand, 5)), "A♥ 10♠ 3♦");  // cursor off the hand
}

// A marked (staged) card under the cursor shows both, in colour too: marking it shows at once.
TEST(CardScreen, AMarkedCardUnderTheCursorShowsBoth) {
    SetColorMode(ColorMode::Full);
    const Hand hand = H("Ah 10s");
    // The cursor style replaces the suit colour, and the mark adds only the underline.
    Style both = cursorStyle;
    both.Underline();
    const std::string marked = renderHandWithCursor(hand, 1, [](int i) { return i == 1; });
    EXPECT_EQ(marked, renderCard(hand[0]) + " " + both.Render("10♠"));
    EXPECT_NE(marked, renderHandWithCursor(hand, 1));
    EXPECT_EQ(handCells(hand, 1, [](int i) { return i == 1; })[1], both.Render("10♠"));
}

TEST(CardScreen, ThinkingLine) {
    SetLanguage(LangRU);
    EXPECT_EQ(thinkingLine("Иван"), "Иван думает...\n");
    SetLanguage(LangEN);
    EXPECT_EQ(thinkingLine("Raven"), "Raven is thinking...\n");
    SetLanguage(LangRU);
}

}  // namespace
}  // namespace kb
