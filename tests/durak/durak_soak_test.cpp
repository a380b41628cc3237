// Bot-only matches for every seat count, with every step checked, and a random meddler that
// tries moves of its own: a refused move must leave the state exactly as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "durak/durak_bot.h"
#include "durak_fixture.h"

namespace kb {
namespace {

// Cards as bits: suit * 9 + strength.
using Cards = uint64_t;
Cards Bit(const Card& c) { return Cards(1) << (int(c.suit) * 9 + durakRankOrder(c.rank)); }
constexpr Cards fullDeck = (Cards(1) << 36) - 1;

// Written out here rather than taken from the engine: same suit and higher (the ace highest),
// or a trump on a non-trump.
bool Beats(const Card& attack, const Card& defence, Suit trump) {
    auto strength = [](Rank r) { return r == Ace ? 14 : int(r); };
    if (defence.suit == attack.suit) return strength(defence.rank) > strength(attack.rank);
    return defence.suit == trump;
}

bool RankOnTable(const std::vector<durakTablePair>& table, Rank r) {
    for (const auto& p : table)
        if (p.Attack.rank == r || (p.Defend && p.Defend->rank == r)) return true;
    return false;
}

class Checker {
public:
    explicit Checker(const DurakGameState& g) : pairs_(g.Table) { snapshot(g); }

    // After one step: no card twice, none invented, and the cards beaten off were on the table
    // or are the one card just played (a defence that ends the bout at once). A defence beats
    // its attack card, and a card added to a bout has a rank already on the table.
    void Step(const DurakGameState& g) {
        const Cards prevTable = table_, prevGone = gone_, prevHands = hands_;
        const std::vector<durakTablePair> prevPairs = pairs_;
        pairs_ = g.Table;
        ASSERT_NO_FATAL_FAILURE(snapshot(g));
        ASSERT_EQ(prevGone & ~gone_, 0u) << "a beaten-off card came back";
        const Cards fresh = gone_ & ~prevGone & ~prevTable;
        ASSERT_EQ(fresh & ~prevHands, 0u) << "a card left play from the talon";
        ASSERT_LE(std::popcount(fresh), 1) << "more than the played card went straight from a hand";
        if (fresh) {
            ASSERT_FALSE(prevPairs.empty());
            ASSERT_FALSE(prevPairs.back().Defend);
            ASSERT_TRUE(Beats(prevPairs.back().Attack, CardOf(fresh), g.TrumpSuit)) << CardOf(fresh).String();
        }
        for (size_t i = 0; i < std::min(prevPairs.size(), pairs_.size()); ++i) {
            if (!prevPairs[i].Defend && pairs_[i].Defend) {
                ASSERT_TRUE(Beats(pairs_[i].Attack, *pairs_[i].Defend, g.TrumpSuit))
                    << pairs_[i].Defend->String() << " on " << pairs_[i].Attack.String();
            }
        }
        if (!prevPairs.empty() && pairs_.size() == prevPairs.size() + 1) {
            ASSERT_TRUE(RankOnTable(prevPairs, pairs_.back().Attack.rank)) << pairs_.back().Attack.String();
        }
        State(g);
    }

    static void State(const DurakGameState& g) {
        const int n = int(g.Players.size());
        for (const auto& p : g.Players) {
            if (p.Out) {
                ASSERT_TRUE(p.Hand.empty());
            }
        }
        if (!g.Talon.empty()) {
            ASSERT_EQ(g.Talon.back(), g.TrumpCard);
        }
        if (g.isOver()) {
            ASSERT_TRUE(g.Result);
            if (!g.Result->Stalemate && !g.Result->NoLoser) {
                ASSERT_GE(g.Result->Loser, 0);
                ASSERT_LT(g.Result->Loser, n);
                ASSERT_FALSE(g.Players[size_t(g.Result->Loser)].Hand.empty());
            }
            return;
        }
        ASSERT_FALSE(g.Result);
        ASSERT_NE(g.AttackerIdx, g.DefenderIdx);
        ASSERT_FALSE(g.attacker().Out);
        ASSERT_FALSE(g.defender().Out);
        ASSERT_LE(g.attackCap, durakMaxAttack);
        ASSERT_LE(int(g.Table.size()), g.attackCap);
        ASSERT_FALSE(g.ThrowOrder.empty());
        ASSERT_EQ(g.ThrowOrder.front(), g.AttackerIdx);
        ASSERT_GE(g.ThrowTurnPos, 0);
        ASSERT_LT(g.ThrowTurnPos, int(g.ThrowOrder.size()));
        for (int s : g.ThrowOrder) ASSERT_NE(s, g.DefenderIdx);
        if (g.Phase == DurakPhaseAttack) {
            ASSERT_TRUE(g.Table.empty());
        } else {
            ASSERT_FALSE(g.Table.empty());
            ASSERT_EQ(g.Table.back().Defend.has_value(), g.Phase == DurakPhaseThrowIn);
        }
    }

private:
    // Adds c to set, failing when it is there already.
    static void add(Cards& set, Cards& all, const Card& c) {
        const Cards b = Bit(c);
        ASSERT_EQ(all & b, 0u) << c.String() << " is in play twice";
        set |= b;
        all |= b;
    }

    void snapshot(const DurakGameState& g) {
        Cards all = 0, talon = 0;
        hands_ = table_ = 0;
        for (const auto& p : g.Players)
            for (const Card& c : p.Hand) ASSERT_NO_FATAL_FAILURE(add(hands_, all, c));
        for (const Card& c : g.Talon) ASSERT_NO_FATAL_FAILURE(add(talon, all, c));
        for (const auto& p : g.Table) {
            ASSERT_NO_FATAL_FAILURE(add(table_, all, p.Attack));
            if (p.Defend) {
                ASSERT_NO_FATAL_FAILURE(add(table_, all, *p.Defend));
            }
        }
        gone_ = fullDeck & ~all;
        // Hands + talon + table + beaten off = 36.
        ASSERT_EQ(std::popcount(all) + std::popcount(gone_), 36);
    }

    static Card CardOf(Cards one) {
        const int bit = std::countr_zero(one);
        for (const Card& c : NewDurakDeck().cards)
            if (Bit(c) == Cards(1) << bit) return c;
        return Card{};
    }

    Cards hands_ = 0, table_ = 0, gone_ = 0;
    std::vector<durakTablePair> pairs_;
};

// One random operation with a random card; on a refusal nothing may have changed.
void Meddle(DurakGameState& g, Rng& rng) {
    static const Hand deck = NewDurakDeck().cards;
    const Card card = deck[size_t(rng.Intn(int64_t(deck.size())))];
    const DurakGameState before = g;
    Error err = nullptr;
    switch (rng.Intn(4)) {
        case 0: err = g.ThrowIn(card); break;
        case 1: err = g.Defend(card); break;
        case 2: err = g.Take(); break;
        default: err = g.Pass(); break;
    }
    if (err) {
        ASSERT_EQ(g, before) << "refused with \"" << err << "\" but changed the state";
    }
}

void PlayMatch(int seats, uint64_t seed, bool meddle, int& stalemates) {
    Rng rng(seed);
    DurakGameState g = NewDurakGameFromDeck(test::SeatNames(seats), -1, test::SeededDeck(seed));
    const DurakBot bot;
    Checker check(g);
    ASSERT_NO_FATAL_FAILURE(Checker::State(g));
    int steps = 0;
    for (; !g.isOver(); ++steps) {
        ASSERT_LT(steps, 10000) << "match did not end";
        if (meddle && rng.Intn(4) == 0) {
            ASSERT_NO_FATAL_FAILURE(Meddle(g, rng));
        } else {
            ASSERT_EQ(bot.PlayFullTurn(g), nullptr);
        }
        ASSERT_NO_FATAL_FAILURE(check.Step(g));
    }
    stalemates += g.Result->Stalemate;
}

TEST(DurakSoak, BotMatchesKeepEveryCardForEverySeatCount) {
    constexpr int kMatches = 600;
    for (int seats = 2; seats <= 6; ++seats) {
        int stalemates = 0;
        for (int m = 0; m < kMatches; ++m) {
            SCOPED_TRACE(testing::Message() << seats << " seats, match " << m);
            ASSERT_NO_FATAL_FAILURE(PlayMatch(seats, uint64_t(seats * 100000 + m), m % 2 == 1, stalemates));
        }
        // Bots that beat whatever they can never take the table 200 times without a beaten-off bout.
        EXPECT_EQ(stalemates, 0);
    }
}

}  // namespace
}  // namespace kb
