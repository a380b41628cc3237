// Seeded rounds with random human keys: a bot timer after exactly those keys and ticks that
// leave a bot seat to act (a stand, a double or a bust included), none otherwise.
#include <gtest/gtest.h>

#include "blackjack/blackjack_tui.h"
#include "stacked_deck.h"
#include "support/bot_timers.h"

namespace kb {
namespace {

TEST(BlackjackBotTimers, EveryActionThatHandsTheTurnOnPostsOne) {
    for (int seats : {1, 2, 6}) {
        for (uint64_t seed = 1; seed <= 4; ++seed) {
            SCOPED_TRACE(testing::Message() << seats << " seats, seed " << seed);
            Rng rng(seed);
            std::vector<std::string> names{"Вы"};
            for (int i = 1; i < seats; ++i) names.push_back("b" + std::to_string(i));
            BlackjackModel m(NewBlackjackGame(names, 0, 1000, 10, test::Seeded(rng)));
            const auto& g = [&]() -> const BlackjackGameState& { return m.game(); };
            const auto run = test::CheckBotTimers(
                m, seed, {"h", "s", "d", "x", "enter"},
                [&] {
                    return !g().roundOver() && g().CurrentPlayerIdx > 0 &&
                           g().CurrentPlayerIdx < int64_t(g().Players.size());
                },
                [&] { return g().roundOver(); }, 600);
            EXPECT_GT(run.humanActions, 0);
            EXPECT_GT(run.restarts, 0);
            if (seats > 1) {
                EXPECT_GT(run.botTicks, 0);
            }
        }
    }
}

}  // namespace
}  // namespace kb
