// Bot-only matches with every step checked, and a meddler that tries random moves of its own:
// a refused move must leave the state exactly as it was.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "thousand/thousand_bot.h"
#include "thousand_fixture.h"

namespace kb {
namespace {

using test::Seeded;

// Every card of the deck is in exactly one place: a hand, the kitty (before the auction ends),
// the trick, or the tricks already taken.
void CheckCards(const ThousandGameState& g, int64_t& takenSoFar) {
    std::set<std::pair<int64_t, int64_t>> seen;
    int64_t count = 0;
    auto add = [&](const Card& c) {
        ASSERT_TRUE(seen.insert({int64_t(c.suit), c.rank}).second) << "twice: " << c.String();
        ASSERT_GE(thousandRankOrder(c.rank), 0) << c.String();
        ++count;
    };
    for (const auto& p : g.Players)
        for (const Card& c : p.Hand) ASSERT_NO_FATAL_FAILURE(add(c));
    if (g.Phase == ThousandPhaseBidding) {
        for (const Card& c : g.Kitty) ASSERT_NO_FATAL_FAILURE(add(c));
    }
    for (const auto& t : g.CurrentTrick) ASSERT_NO_FATAL_FAILURE(add(t.Card));
    ASSERT_EQ(count + 3 * g.TricksPlayed, 24);
    ASSERT_GE(g.TricksPlayed, takenSoFar);
    takenSoFar = g.TricksPlayed;
    ASSERT_EQ(g.Result.has_value(), g.Phase == ThousandPhaseHandOver);
    if (g.Phase == ThousandPhaseTrick) {
        // Hands shrink together: the actor and those after it hold one card more than those who played.
        for (const auto& p : g.Players) ASSERT_LE(p.Hand.size(), size_t(8 - g.TricksPlayed));
    }
}

// Tries a random move for whoever is to act; a refusal must change nothing.
void Meddle(ThousandGameState& g, Rng& rng) {
    const ThousandGameState before = g;
    Error err = nullptr;
    const Hand& any = g.Players[size_t(rng.Intn(3))].Hand;
    const Card card = any.empty() ? Card{Suit::Hearts, Ace} : any[size_t(rng.Intn(int64_t(any.size())))];
    switch (rng.Intn(4)) {
        case 0: err = g.Bid(95 + rng.Intn(40) * 3); break;
        case 1: err = g.Pass(); break;
        case 2: err = g.DiscardCard(card); break;
        default: err = g.PlayCard(card); break;
    }
    if (err) {
        ASSERT_TRUE(g == before) << err;
    }
}

TEST(ThousandSoak, BotMatchesKeepEveryCard) {
    Rng rng(20261220);
    const ThousandBot bot;
    int matches = 0, meddled = 0;
    for (int m = 0; m < 60; ++m) {
        ThousandGameState g = NewThousandGame(newThousandBotNames(3, rng), -1, Seeded(rng));
        bool over = false;
        for (int hand = 0; hand < 200 && !over; ++hand) {
            int64_t taken = 0;
            int64_t scoresBefore[3] = {g.Players[0].Score, g.Players[1].Score, g.Players[2].Score};
            ASSERT_NO_FATAL_FAILURE(CheckCards(g, taken));
            for (int step = 0; step < 100 && g.Phase != ThousandPhaseHandOver; ++step) {
                if (rng.Intn(4) == 0) {
                    ASSERT_NO_FATAL_FAILURE(Meddle(g, rng));
                    ++meddled;
                } else {
                    ASSERT_EQ(bot.PlayFullTurn(g), nullptr) << "match " << m << " hand " << hand;
                }
                ASSERT_NO_FATAL_FAILURE(CheckCards(g, taken));
            }
            ASSERT_EQ(g.Phase, ThousandPhaseHandOver);
            const ThousandHandResult& r = *g.Result;
            for (size_t i = 0; i < 3; ++i) ASSERT_EQ(g.Players[i].Score, scoresBefore[i] + r.ScoreDeltas[i]);
            ASSERT_EQ(r.ScoreDeltas[size_t(r.DeclarerIdx)], r.Made ? r.FinalBid : -r.FinalBid);
            ASSERT_GE(r.FinalBid, 100);
            over = r.MatchOver;
            if (!over) g.NextHand();
        }
        ASSERT_TRUE(over) << "match " << m << " did not end";
        ++matches;
    }
    EXPECT_EQ(matches, 60);
    EXPECT_GT(meddled, 0);
}

}  // namespace
}  // namespace kb
