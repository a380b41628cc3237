// Every entry of the rank, card-point and marriage tables, and the bid limits exactly at
// and one step past.
#include <gtest/gtest.h>

#include "thousand_fixture.h"

namespace kb {
namespace {

using test::ArrangedGame;
using test::C;
using test::H;

// Strength and points are separate scales: strength orders the ranks, while points are what a card
// is worth in a trick. The 10 outranks the king, so a sort by face value would be wrong. The
// points add up to 30 a suit (0+2+3+4+10+11), 120 for the deck.
TEST(ThousandTableEntries, RankStrengthAndCardPoints) {
    const struct {
        const char* rank;
        int64_t strength, points;
    } rows[] = {{"9", 0, 0}, {"J", 1, 2}, {"Q", 2, 3}, {"K", 3, 4}, {"10", 4, 10}, {"A", 5, 11}};
    for (const auto& r : rows)
        for (const char* suit : {"s", "c", "d", "h"}) {
            const Card c = C(std::string(r.rank) + suit);
            EXPECT_EQ(thousandRankOrder(c.rank), r.strength) << r.rank;
            EXPECT_EQ(thousandCardValue(c), r.points) << r.rank << suit;
        }
}

// A marriage is the king and queen of one suit, and its value depends on the suit alone. The odd
// nine in each hand must add nothing.
TEST(ThousandTableEntries, MarriageValuePerSuit) {
    const struct {
        Suit suit;
        const char* hand;
        int64_t value;
    } rows[] = {
        {Suit::Spades, "Ks Qs 9h", 40},
        {Suit::Clubs, "Kc Qc 9h", 60},
        {Suit::Diamonds, "Kd Qd 9h", 80},
        {Suit::Hearts, "Kh Qh 9s", 100},
    };
    for (const auto& r : rows) {
        EXPECT_EQ(thousandMarriageValue(r.suit), r.value) << r.hand;
        EXPECT_EQ(bestMarriageValue(H(r.hand)), r.value) << r.hand;
    }
    // The best of several counts, not their sum.
    EXPECT_EQ(bestMarriageValue(H("Ks Qs Kc Qc Kd Qd")), 80);
    // The clubs count alone: 60, where a sum with the spades would give 100.
    EXPECT_EQ(bestMarriageValue(H("Ks Qs Kc Qc")), 60);
}

// Seat 1 opens and holds no marriage (120), seat 2 clubs (180), seat 0 hearts and spades (220).
ThousandGameState standard() {
    // The arguments are the hands of seats 0, 1 and 2, then the three kitty cards; 7+7+7+3 uses
    // all 24 cards.
    return ArrangedGame("Kh Qh Ks Qs Ah 9c 9d", "Ac 10c Jc Ad 10d Jd 9s", "Kc Qc 10h Jh 9h As 10s", "Kd Qd Js");
}

// A ceiling is 120 plus the best marriage in the bidder's own hand: 120+0, 120+60 and 120+100. A
// refused bid keeps the turn, so the same seat can then bid the exact limit.
TEST(ThousandTableEntries, BidCeilingsExactlyAtAndOneStepPast) {
    ThousandGameState g = standard();
    ASSERT_EQ(g.CurrentBidderIdx, 1);
    EXPECT_EQ(g.Bid(125), ErrThousandBidTooHigh);
    ASSERT_EQ(g.Bid(120), nullptr);
    ASSERT_EQ(g.CurrentBidderIdx, 2);
    EXPECT_EQ(g.Bid(185), ErrThousandBidTooHigh);
    ASSERT_EQ(g.Bid(180), nullptr);
    ASSERT_EQ(g.CurrentBidderIdx, 0);
    EXPECT_EQ(g.Bid(225), ErrThousandBidTooHigh);
    ASSERT_EQ(g.Bid(220), nullptr);
    EXPECT_EQ(g.HighBid, 220);
}

// The opening bid must be at least 100 and each later one at least 5 above the high bid. All
// amounts here stay below every seat's ceiling, so only the floor can refuse them.
TEST(ThousandTableEntries, BidFloorsExactlyAtAndOneStepShort) {
    ThousandGameState g = standard();
    EXPECT_EQ(g.Bid(95), ErrThousandBidTooLow);
    EXPECT_EQ(g.Bid(99), ErrThousandBidTooLow);
    ASSERT_EQ(g.Bid(100), nullptr);
    EXPECT_EQ(g.Bid(100), ErrThousandBidTooLow);
    EXPECT_EQ(g.Bid(104), ErrThousandBidTooLow);
    ASSERT_EQ(g.Bid(105), nullptr);
    EXPECT_EQ(g.Bid(105), ErrThousandBidTooLow);
    EXPECT_EQ(g.Bid(109), ErrThousandBidTooLow);
    ASSERT_EQ(g.Bid(110), nullptr);
}

}  // namespace
}  // namespace kb
