// The strength of every rank, and that each one beats exactly the ranks below it.
#include <gtest/gtest.h>

#include "durak/durak_game.h"
#include "durak_fixture.h"

namespace kb {
namespace {

using test::C;

TEST(DurakTables, EveryRankStrength) {
    const char* ranks[] = {"6", "7", "8", "9", "10", "J", "Q", "K", "A"};
    for (int i = 0; i < 9; ++i) {
        const Card c = C(std::string(ranks[i]) + "h");
        EXPECT_EQ(durakRankOrder(c.rank), i) << ranks[i];
        for (int j = 0; j < 9; ++j) {
            const Card d = C(std::string(ranks[j]) + "h");
            // Same suit, no trump in it: only a higher rank beats.
            EXPECT_EQ(durakBeats(c, d, Suit::Spades), j > i) << ranks[j] << " on " << ranks[i];
            // As trumps the same order holds, and any trump beats any plain card.
            EXPECT_EQ(durakBeats(c, d, Suit::Hearts), j > i) << ranks[j] << " on trump " << ranks[i];
            EXPECT_TRUE(durakBeats(C(std::string(ranks[i]) + "c"), d, Suit::Hearts));
            EXPECT_FALSE(durakBeats(c, C(std::string(ranks[j]) + "c"), Suit::Hearts));
        }
    }
}

}  // namespace
}  // namespace kb
