/*
 * Checks single cards and plain hands: their text, value, colour and the two list helpers. The
 * text cases include ranks and suits outside the real deck, because printing must cope with them
 * as well.
 */
#include <utility>

#include "cards/card.h"

#include <gtest/gtest.h>

#include "cards/card_screen.h"
#include "core/styles.h"
#include "tui/style.h"
#include "tui/text.h"
#include "support/widths.h"

namespace kb {
namespace {

TEST(CardText, RanksSuitsAndWidths) {
    struct Case {
        Card card;
        std::string text;
    };
    // Ranks without a letter print as numbers, even 0 and 14, and an unknown suit prints as a
    // question mark.
    const Case cases[] = {
        {{Suit::Spades, Ace}, "A♠"},       {{Suit::Hearts, 10}, "10♥"},     {{Suit::Diamonds, Queen}, "Q♦"},
        {{Suit::Clubs, Jack}, "J♣"},       {{Suit::Spades, King}, "K♠"},    {{Suit::Clubs, 7}, "7♣"},
        {{Suit::Clubs, 0}, "0♣"},          {{Suit(7), 5}, "5?"},            {{Suit::Hearts, 14}, "14♥"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.card.String(), c.text);
        // Counts code points, not bytes, as a suit symbol takes several bytes: 10♥ is 3 and A♠ is
        // 2.
        EXPECT_EQ(test::CodePoints(c.card.String()), c.card.rank == 10 || c.card.rank == 14 ? 3 : 2) << c.text;
    }
}

// The ace is worth 1 here, while blackjack counts it as 11 through its own function.
TEST(CardValue, AceLowFacesTen) {
    const std::pair<Rank, int64_t> cases[] = {{Ace, 1}, {2, 2}, {7, 7}, {10, 10}, {Jack, 10}, {Queen, 10}, {King, 10}};
    for (auto [rank, value] : cases) {
        EXPECT_EQ(RankValue(rank), value) << rank;
        EXPECT_EQ((Card{Suit::Hearts, rank}.Value()), value);
    }
}

TEST(CardLists, HasAndRemoveFirstOnly) {
    const Card a{Suit::Clubs, 5}, b{Suit::Hearts, 5}, c{Suit::Spades, King};
    const Hand hand = {a, b, a, c};
    EXPECT_TRUE(hasCard(hand, c));
    EXPECT_FALSE(hasCard(hand, Card{Suit::Diamonds, 5}));
    // Only the first of the two equal cards goes, and the others keep their order.
    EXPECT_EQ(removeCard(hand, a), (Hand{b, a, c}));
    EXPECT_EQ(removeCard(hand, Card{Suit::Diamonds, 5}), hand);
    EXPECT_TRUE(removeCard({}, a).empty());
}

TEST(CardRender, RedAndBlackSuits) {
    // Full colour is needed for the check below that styled text differs from plain.
    SetColorMode(ColorMode::Full);
    EXPECT_TRUE(isRed(Suit::Diamonds));
    EXPECT_TRUE(isRed(Suit::Hearts));
    EXPECT_FALSE(isRed(Suit::Clubs));
    EXPECT_FALSE(isRed(Suit::Spades));
    const Card red{Suit::Hearts, Queen}, black{Suit::Clubs, 3};
    EXPECT_EQ(renderCard(red), redCardStyle.Render("Q♥"));
    EXPECT_EQ(renderCard(black), blackCardStyle.Render("3♣"));
    EXPECT_NE(renderCard(red), "Q♥");  // styled
    EXPECT_EQ(StripAnsi(renderCard(red)), "Q♥");
}

}  // namespace
}  // namespace kb
