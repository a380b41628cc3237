// Thousands of bot-only rounds with the invariants checked after each.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "blackjack/blackjack_bot.h"
#include "blackjack/blackjack_game.h"
#include "stacked_deck.h"

namespace kb {
namespace {

// Every card drawn since the deal plus the deck is a whole number of 52-card decks, and no card
// appears more often than the number of decks opened.
void ExpectCardsConserved(const BlackjackGameState& g) {
    // Keyed by suit and rank, so equal cards from different decks add up under one key.
    std::map<std::pair<int64_t, int64_t>, int> count;
    size_t total = 0;
    auto add = [&](const Hand& h) {
        for (const Card& c : h) {
            ++count[{int64_t(c.suit), c.rank}];
            ++total;
        }
    };
    for (const auto& p : g.Players) add(p.Hand);
    add(g.Dealer);
    add(g.Deck.cards);
    ASSERT_EQ(total % 52, 0u);
    // With two decks opened the total is 104 and no card may appear more than twice. As all 52
    // cards must be present, each one then appears exactly twice.
    const int decks = int(total / 52);
    ASSERT_EQ(count.size(), 52u);
    for (const auto& [card, n] : count) ASSERT_LE(n, decks);
}

void ExpectSettledConsistently(const BlackjackGameState& g) {
    ASSERT_TRUE(g.roundOver());
    ASSERT_TRUE(g.Result);
    ASSERT_EQ(g.Result->PlayerResults.size(), g.Players.size());
    const int64_t d = handTotal(g.Dealer);
    EXPECT_EQ(g.Result->DealerTotal, d);
    EXPECT_EQ(g.Result->DealerBusted, d > 21);
    bool anyStanding = false;
    for (size_t i = 0; i < g.Players.size(); ++i) {
        const auto& p = g.Players[i];
        const auto& r = g.Result->PlayerResults[i];
        ASSERT_NE(p.Status, BlackjackStatus::BJStatusPlaying);
        // A natural counts as standing too; only a bust takes a seat out of the contest with the
        // dealer.
        anyStanding |= p.Status != BlackjackStatus::BJStatusBusted;
        // The delta is measured from the balance before the bet was taken, so a push gives 0.
        EXPECT_EQ(r.Delta, p.Balance - g.preRoundBalance[i]);
        EXPECT_TRUE(p.Bet == g.Bet || p.Bet == 2 * g.Bet);
        const int64_t t = handTotal(p.Hand);
        if (r.Outcome == "win") {
            EXPECT_EQ(r.Delta, p.Bet);
            EXPECT_TRUE(t <= 21 && (d > 21 || t > d));
        } else if (r.Outcome == "push") {
            EXPECT_EQ(r.Delta, 0);
        } else if (r.Outcome == "lose") {
            EXPECT_EQ(r.Delta, -p.Bet);
            EXPECT_TRUE(d <= 21 && t < d);
        } else if (r.Outcome == "bust") {
            EXPECT_EQ(r.Delta, -p.Bet);
            EXPECT_GT(t, 21);
        } else {
            ASSERT_EQ(r.Outcome, "blackjack");
            EXPECT_TRUE(isNaturalBlackjack(p.Hand));
            // Integer division rounds the 3:2 payout down: a bet of 25 pays 37.
            EXPECT_EQ(r.Delta, (3 * p.Bet) / 2);
        }
    }
    // The dealer draws up to at least 17 only if a seat is still in; when all have busted, the two
    // dealt cards stay as they are.
    if (anyStanding)
        EXPECT_GE(d, 17);
    else
        EXPECT_EQ(g.Dealer.size(), 2u);
}

TEST(BlackjackSoak, BotOnlyRoundsKeepCardsAndBankrolls) {
    Rng rng(20240517);
    // The shuffler holds a reference to rng, so the decks and the table settings below come from
    // one stream. An added or reordered draw changes all tables after it.
    const BlackjackShuffler shuffle = test::Seeded(rng);
    for (int table = 0; table < 300; ++table) {
        const int seats = 1 + int(rng.Intn(6));
        const int64_t bet = 1 + rng.Intn(100);
        std::vector<std::string> names;
        std::vector<int64_t> start;
        for (int i = 0; i < seats; ++i) {
            names.push_back("bot" + std::to_string(i));
            // For a bet of 10 this ranges from -10 to 19.
            start.push_back(rng.Intn(3 * bet) - bet);  // low, zero and negative bankrolls too
        }
        std::vector<int64_t> deltaSum(size_t(seats), 0);
        // Index -1 seats no human. The start list sets the bankrolls, not the 500.
        BlackjackGameState g = NewBlackjackRound(names, -1, 500, bet, start, shuffle);
        const BlackjackBot bot;
        for (int round = 0; round < 10; ++round) {
            ExpectCardsConserved(g);
            // The step limit turns a round that never ends into a failed roundOver check instead
            // of a hang.
            for (int step = 0; step < 200 && !g.roundOver(); ++step) ASSERT_EQ(bot.PlayFullTurn(g), nullptr);
            ExpectSettledConsistently(g);
            ExpectCardsConserved(g);
            for (int i = 0; i < seats; ++i) {
                deltaSum[size_t(i)] += g.Result->PlayerResults[size_t(i)].Delta;
                // This holds only between settling and the next deal, because NextRound takes the
                // new bets out of the balances.
                ASSERT_EQ(g.Players[size_t(i)].Balance, start[size_t(i)] + deltaSum[size_t(i)]);
            }
            g = g.NextRound();
        }
    }
}

}  // namespace
}  // namespace kb
