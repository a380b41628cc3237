// Bot-only rounds and a random "human" through the engine, with the cards and money checked
// after every step.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "fixtures.h"
#include "vesk/bot.h"
#include "vesk/game.h"

namespace kb {
namespace {

// Checks the settlement of a finished round. `before` must hold the balances from before the ante,
// since the deltas count from there: 100 before, 95 after the ante and a delta of +15 give 115.
// The pot must be empty, whether it was won or returned.
void checkRoundEnd(const GameState& g, const std::vector<int64_t>& before) {
    ASSERT_TRUE(g.Result);
    ASSERT_EQ(g.Pot, 0);
    int64_t sum = 0;
    for (size_t i = 0; i < g.Players.size(); ++i) {
        sum += g.Result->BalanceDeltas[i];
        ASSERT_EQ(g.Players[i].Balance, before[i] + g.Result->BalanceDeltas[i]);
    }
    ASSERT_EQ(sum, 0);
}

// Every meld on the table, however it grew, is still a set or a run of its kind.
void expectValidMelds(const GameState& g) {
    // ASSERT_TRUE needs a function returning void and leaves only this one on failure; callers
    // wrap the call in ASSERT_NO_FATAL_FAILURE so that the test stops too.
    for (const TableMeld& m : g.Table)
        ASSERT_TRUE(m.Kind == MeldKind::KindSet ? IsSet(m.Cards) : IsSequence(m.Cards)) << test::Str(m.Cards);
}

TEST(VeskSoak, BotOnlyRounds) {
    Rng rng(20240601);
    int ended[4] = {0, 0, 0, 0};  // dead, vesk, drop, empty hand
    for (int game = 0; game < 80; ++game) {  // 2000 rounds
        // Tables of 2 to 6 seats in turn.
        const int seats = 2 + game % 5;
        std::vector<std::string> names;
        std::vector<std::unique_ptr<BotStrategy>> bots;
        for (int i = 0; i < seats; ++i) {
            names.push_back("B" + std::to_string(i));
            bots.push_back(randomBotStrategy(rng).first);
        }
        // Seat -1 means that no player is human. The multiplier runs through 2, 3 and 4, and the
        // game number seeds the shuffler, so a failing game can be replayed.
        auto [g, err] = NewGameWithStakes(names, -1, 100, 5, 2 + game % 3, test::SeededShuffler(uint64_t(game)));
        ASSERT_EQ(err, nullptr);
        for (int round = 0; round < 25; ++round) {
            // Copied now, because g is changed by play and then replaced by the next round.
            const std::vector<int64_t> before = g.preRoundBalance;
            ASSERT_TRUE(test::HoldsFullDeck(g));
            // The limit turns a round that never ends into a failure of the ASSERT below instead
            // of a hanging test.
            for (int turn = 0; turn < 20000 && !g.over(); ++turn) {
                // Read before the move, since PlayTurn hands the turn on.
                const int64_t seat = g.CurrentPlayer;
                Error e = bots[size_t(seat)]->PlayTurn(g, rng);
                // An exhausted deck is a regular way for a round to end, not a bot's mistake.
                ASSERT_TRUE(e == nullptr || e == ErrDeckExhausted) << e;
                ASSERT_TRUE(test::HoldsFullDeck(g)) << g.String();
                ASSERT_EQ(g.Result.has_value(), g.over());
                ASSERT_NO_FATAL_FAILURE(expectValidMelds(g));
                if (!g.over()) {
                    ASSERT_EQ(g.CurrentPlayer, (seat + 1) % seats) << "a bot turn ends with a discard";
                }
            }
            ASSERT_TRUE(g.over());
            checkRoundEnd(g, before);
            const RoundResult& r = *g.Result;
            // The order of the tests matches the slots of `ended`; a round with none of the three
            // marks was won by emptying the hand. r refers into g, so it must be used before g is
            // replaced below.
            ++ended[r.DeadRound ? 0 : r.VeskCall ? 1 : r.DropCall ? 2 : 3];
            g = g.NextRound();
        }
    }
    // The deals are seeded, so these simply show that every ending was reached.
    EXPECT_GT(ended[1], 0);
    EXPECT_GT(ended[2], 0);
    EXPECT_GT(ended[3], 0);
}

// A careless player trying random operations, valid or not, between bot turns.
TEST(VeskSoak, RandomOperationsKeepTheState) {
    Rng rng(99);
    for (int game = 0; game < 100; ++game) {
        auto [g, err] = NewGameWithStakes({"H", "B1", "B2", "B3"}, 0, 50, 10, 3, test::SeededShuffler(uint64_t(game) + 1000));
        ASSERT_EQ(err, nullptr);
        std::vector<std::unique_ptr<BotStrategy>> bots;
        for (int i = 0; i < 4; ++i) bots.push_back(randomBotStrategy(rng).first);
        const std::vector<int64_t> before = g.preRoundBalance;
        for (int step = 0; step < 3000 && !g.over(); ++step) {
            if (g.CurrentPlayer != 0) {
                Error e = bots[size_t(g.CurrentPlayer)]->PlayTurn(g, rng);
                ASSERT_TRUE(e == nullptr || e == ErrDeckExhausted) << e;
            } else {
                const Hand& hand = g.current().Hand;
                auto anyCard = [&] {
                    // Three picks in four come from the hand, the rest are made up, so cards the
                    // player does not hold are tried as well. The test for an empty hand comes
                    // first and keeps Intn from being called with 0.
                    if (!hand.empty() && rng.Intn(4) != 0) return hand[size_t(rng.Intn(int64_t(hand.size())))];
                    return Card{Suit(rng.Intn(5)), rng.Intn(15)};
                };
                // Taken before the operation, to prove that a refused one changes nothing.
                const std::string snap = test::Snapshot(g);
                Error e = nullptr;
                // Values 6 and 7 both fall to the default, so a discard is tried twice as often as
                // any other operation and turns keep passing.
                switch (rng.Intn(8)) {
                    case 0: e = g.DrawFromDeck().second; break;
                    case 1: e = g.DrawFromDiscard().second; break;
                    // A real drop comes about once in 160 steps, as it would end the round;
                    // otherwise this step does nothing.
                    case 2: e = rng.Intn(20) == 0 ? g.Drop().second : nullptr; break;
                    case 3: e = g.DeclareVesk().second; break;
                    case 4: {
                        Hand pick;
                        // One to four cards. A picked card is not set aside, so the same one may
                        // appear twice in a meld.
                        for (int k = 0, n = 1 + int(rng.Intn(4)); k < n; ++k) pick.push_back(anyCard());
                        e = g.LayNewMeld(pick);
                        break;
                    }
                    // Covers one index beyond each end: with three melds the values run from -1 to
                    // 3, of which 0 to 2 exist.
                    case 5: e = g.AddToMeld(rng.Intn(int64_t(g.Table.size()) + 2) - 1, anyCard()); break;
                    default: e = g.Discard(anyCard()); break;
                }
                // Exhaustion is left out because it ends the round and so does change the state.
                if (e != nullptr && e != ErrDeckExhausted) {
                    ASSERT_EQ(test::Snapshot(g), snap) << e;
                }
            }
            ASSERT_TRUE(test::HoldsFullDeck(g));
            ASSERT_EQ(g.Result.has_value(), g.over());
            ASSERT_NO_FATAL_FAILURE(expectValidMelds(g));
        }
        // The step limit may be reached first, and an unfinished round has no settlement to check.
        if (g.over()) checkRoundEnd(g, before);
    }
}

}  // namespace
}  // namespace kb
