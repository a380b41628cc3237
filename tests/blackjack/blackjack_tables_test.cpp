// The card values of every rank and the bot's doubling exactly at the money it needs.
#include <gtest/gtest.h>

#include "blackjack/blackjack_bot.h"
#include "blackjack/blackjack_game.h"
#include "stacked_deck.h"

namespace kb {
namespace {

using test::C;
using test::Deal;
using test::H;

TEST(BlackjackTables, EveryRankValue) {
    const std::pair<const char*, int64_t> ranks[] = {
        {"A", 11}, {"2", 2}, {"3", 3}, {"4", 4}, {"5", 5}, {"6", 6},  {"7", 7},
        {"8", 8},  {"9", 9}, {"10", 10}, {"J", 10}, {"Q", 10}, {"K", 10},
    };
    for (const auto& [rank, value] : ranks)
        for (const char* suit : {"s", "h", "d", "c"}) {
            const std::string card = std::string(rank) + suit;
            EXPECT_EQ(blackjackCardValue(C(card)), value) << card;
        }
}

TEST(BlackjackTables, BotDoublesElevenOnlyWithTheBetInHand) {
    const BlackjackBot bot;
    // Balance before the bet of 10: 20 leaves exactly 10, 19 leaves 9.
    for (auto [start, action] : {std::pair<int64_t, const char*>{20, "double"}, {19, "hit"}, {1000000, "double"}}) {
        auto g = NewBlackjackRound({"a"}, -1, 100, 10, std::vector<int64_t>{start}, Deal({H("6c 5d")}, H("10h 7c")));
        EXPECT_EQ(bot.DecideAction(g), action) << start;
    }
    // Two cards of 11 only: 10 and 12 hit.
    for (const char* hand : {"6c 4d", "6c 6d", "9c 2d", "Ac Kd"}) {
        auto g = NewBlackjackRound({"a"}, -1, 100, 10, std::vector<int64_t>{100}, Deal({H(hand)}, H("10h 7c")));
        if (g.roundOver()) continue;  // a natural does not act
        EXPECT_EQ(bot.DecideAction(g), std::string(hand) == "9c 2d" ? "double" : "hit") << hand;
    }
}

}  // namespace
}  // namespace kb
