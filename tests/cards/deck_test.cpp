/*
 * Checks how decks are built, shuffled and drawn from. The front of the card list is the top of
 * the deck, and draws take from there. Shuffling is tested in two ways: ShuffleWith takes scripted
 * draws, so the exact order can be predicted, while Shuffle is random and is judged by counts with
 * wide limits.
 */
#include "cards/deck.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace kb {
namespace {

// Drops order and duplicates, so two decks compare equal when they hold the same cards in any
// order.
std::set<std::pair<int64_t, Rank>> distinct(const Hand& cards) {
    std::set<std::pair<int64_t, Rank>> s;
    for (const Card& c : cards) s.insert({int64_t(c.suit), c.rank});
    return s;
}

TEST(DeckBuilders, SizesRanksAndOrder) {
    struct Case {
        const char* name;
        Deck deck;
        std::set<Rank> ranks;
        Card first, last;
    };
    const Case cases[] = {
        {"52", NewDeck(), {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}, {Suit::Clubs, Ace}, {Suit::Spades, King}},
        {"36", NewDurakDeck(), {6, 7, 8, 9, 10, 11, 12, 13, 1}, {Suit::Clubs, 6}, {Suit::Spades, Ace}},
        {"24", NewThousandDeck(), {9, 10, 11, 12, 13, 1}, {Suit::Clubs, 9}, {Suit::Spades, Ace}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Four suits of each rank: nine ranks make 36 cards.
        EXPECT_EQ(c.deck.Len(), int64_t(4 * c.ranks.size()));
        // Together with the size above, this shows that no card occurs twice.
        EXPECT_EQ(distinct(c.deck.cards).size(), c.deck.cards.size());
        for (const Card& card : c.deck.cards) EXPECT_TRUE(c.ranks.count(card.rank)) << card.String();
        EXPECT_EQ(c.deck.cards.front(), c.first);
        EXPECT_EQ(c.deck.cards.back(), c.last);
    }
    // Suit-major: the second suit starts right after the first suit's ranks.
    EXPECT_EQ(NewThousandDeck().cards[4], (Card{Suit::Clubs, 10}));
    // Six ranks per suit, so index 6 is the first diamond.
    EXPECT_EQ(NewThousandDeck().cards[6], (Card{Suit::Diamonds, 9}));
}

TEST(DeckShuffle, KeepsTheCardsAndMovesThem) {
    Deck d = NewDeck();
    const auto before = distinct(d.cards);
    int samePlace = 0;
    for (int round = 0; round < 20; ++round) {
        const Hand old = d.cards;
        d.Shuffle();
        ASSERT_EQ(distinct(d.cards), before);
        // Adds 1 for each card that kept its place. A shuffle that did nothing would reach 1040
        // over the 20 rounds.
        for (size_t i = 0; i < old.size(); ++i) samePlace += old[i] == d.cards[i];
    }
    // About one card in 52 stays put per shuffle; all 52 staying in 20 shuffles would mean no shuffle.
    EXPECT_LT(samePlace, 200);

    // With no card or one card there is nothing to swap, and both must come through unchanged.
    Deck empty, one;
    one.cards = {Card{Suit::Hearts, 4}};
    empty.Shuffle();
    one.Shuffle();
    EXPECT_EQ(empty.Len(), 0);
    EXPECT_EQ(one.cards, (Hand{Card{Suit::Hearts, 4}}));
}

TEST(DeckShuffle, WalksFromTheBackSwappingWithTheDrawnIndex) {
    // Card i (from the last down to the second) swaps with the draw from [0, i].
    struct Case {
        const char* name;
        int cards;
        std::function<uint64_t(uint64_t bound, size_t step)> draw;
        std::vector<Rank> want;  // clubs of these ranks, top first
    };
    // One draw for each of the four steps on five cards. From 1 2 3 4 5, swapping places 4 and 1
    // gives 1 5 3 4 2, place 3 stays, swapping 2 and 0 gives 3 5 1 4 2, and place 1 stays.
    const uint64_t script[] = {1, 3, 0, 1};
    std::vector<Rank> rotated;
    for (Rank r = 2; r <= 13; ++r) rotated.push_back(r);
    rotated.push_back(1);
    std::vector<Rank> unchanged;
    for (Rank r = 1; r <= 13; ++r) unchanged.push_back(r);
    const Case cases[] = {
        {"chosen draws", 5, [&](uint64_t, size_t k) { return script[k]; }, {3, 5, 1, 4, 2}},
        {"always 0 moves the top card to the bottom", 13, [](uint64_t, size_t) { return uint64_t(0); }, rotated},
        {"always the card itself keeps the order", 13, [](uint64_t bound, size_t) { return bound - 1; }, unchanged},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Deck d;
        for (Rank r = 1; r <= c.cards; ++r) d.cards.push_back(Card{Suit::Clubs, r});
        std::vector<uint64_t> bounds;
        d.ShuffleWith([&](uint64_t bound) {
            bounds.push_back(bound);
            // The bound was recorded just before, so the step number is one less than the size.
            return c.draw(bound, bounds.size() - 1);
        });
        std::vector<uint64_t> wantBounds;
        // For five cards the bounds are 5, 4, 3, 2. The bound shrinks with the unsettled part of
        // the deck; a constant bound would make some orders likelier than others.
        for (uint64_t b = uint64_t(c.cards); b >= 2; --b) wantBounds.push_back(b);
        EXPECT_EQ(bounds, wantBounds) << "one draw per card but the first, each over the cards left";
        std::vector<Rank> got;
        for (const Card& card : d.cards) got.push_back(card.rank);
        EXPECT_EQ(got, c.want);
    }
}

TEST(DeckShuffle, EveryCardReachesTheTop) {
    // Over many shuffles each of a few cards should be on top about equally often.
    std::map<Rank, int> top;
    // Each rank is expected on top 1000 times with a standard deviation of about 27, so limits 200
    // away practically never fail by chance.
    for (int i = 0; i < 4000; ++i) {
        Deck d;
        for (Rank r = 1; r <= 4; ++r) d.cards.push_back(Card{Suit::Clubs, r});
        d.Shuffle();
        ++top[d.cards.front().rank];
    }
    for (Rank r = 1; r <= 4; ++r) {
        EXPECT_GT(top[r], 800) << r;
        EXPECT_LT(top[r], 1200) << r;
    }
}

TEST(SecureUniform, StaysInRange) {
    // An empty range gives 0 rather than an error.
    EXPECT_EQ(SecureUniform(0), 0u);
    EXPECT_EQ(SecureUniform(1), 0u);
    std::set<uint64_t> seen;
    for (int i = 0; i < 1000; ++i) {
        uint64_t x = SecureUniform(7);
        ASSERT_LT(x, 7u);
        seen.insert(x);
    }
    // Missing one of seven values in 1000 even draws is practically impossible, so all must have
    // been seen.
    EXPECT_EQ(seen.size(), 7u);
}

TEST(DeckDraw, FromTheFrontAndShortDecks) {
    Deck d;
    d.cards = {Card{Suit::Clubs, 2}, Card{Suit::Hearts, 3}, Card{Suit::Spades, 4}};
    auto [c, ok] = d.Draw();
    EXPECT_TRUE(ok);
    EXPECT_EQ(c, (Card{Suit::Clubs, 2}));
    EXPECT_EQ(d.Len(), 2);

    // Asking for five with two cards left returns those two, in deck order.
    Hand got = d.DrawN(5);
    EXPECT_EQ(got, (Hand{Card{Suit::Hearts, 3}, Card{Suit::Spades, 4}}));
    EXPECT_EQ(d.Len(), 0);

    auto [zero, none] = d.Draw();
    // On an empty deck only the flag tells that nothing was drawn; the card with it has rank 0,
    // which no real card has.
    EXPECT_FALSE(none);
    EXPECT_EQ(zero, (Card{Suit::Clubs, 0}));
    EXPECT_TRUE(d.DrawN(3).empty());
    // A negative count draws nothing, even from a full deck.
    EXPECT_TRUE(NewDeck().DrawN(-1).empty());
}

}  // namespace
}  // namespace kb
