#pragma once
// Fixed tables and seeded deals for the Vesk tests.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "../cards/card_parse.h"
#include "base/random.h"
#include "base/format.h"
#include "tui/text.h"
#include "vesk/game.h"

namespace kb::test {

// Fisher-Yates from the back with a seeded generator, so deals repeat.
inline DeckShuffler SeededShuffler(uint64_t seed) {
    auto rng = std::make_shared<Rng>(seed);
    return [rng](Deck& d) {
        for (size_t i = d.cards.size(); i-- > 1;) std::swap(d.cards[i], d.cards[size_t(rng->Intn(int64_t(i) + 1))]);
    };
}

// A round in PhaseDraw for seat 0 with the given hands, stock and discard pile (bottom first).
// Balances are capital minus the ante already in the pot.
inline GameState Table(const std::vector<std::string>& hands, const std::string& stock = "",
                       const std::string& discard = "", int64_t ante = 5, int64_t capital = 100) {
    GameState g;
    for (size_t i = 0; i < hands.size(); ++i) {
        PlayerState p;
        p.Name = "P" + std::to_string(i);
        p.Hand = H(hands[i]);
        p.Balance = capital - ante;
        g.Players.push_back(p);
        g.preRoundBalance.push_back(capital);
        g.Pot += ante;
    }
    g.Deck.cards = H(stock);
    g.DiscardPile = H(discard);
    g.AnteAmount = ante;
    g.StartingCapital = capital;
    g.Phase = Phase::PhaseDraw;
    return g;
}

inline std::vector<int64_t> Balances(const GameState& g) {
    std::vector<int64_t> b;
    for (const PlayerState& p : g.Players) b.push_back(p.Balance);
    return b;
}

// Everything observable about a state, for "nothing changed" checks.
inline std::string Snapshot(const GameState& g) {
    std::string s = Sprintf("cur=%d phase=%d pot=%d np=%d thr=%d ante=%d mult=%d cap=%d\n", g.CurrentPlayer,
                            int64_t(g.Phase), g.Pot, g.noProgressTurns, g.VeskThreshold, g.AnteAmount,
                            g.VeskMultiplier, g.StartingCapital);
    for (const PlayerState& p : g.Players)
        s += Sprintf("%s h=%d bal=%d [%s]\n", p.Name, int(p.IsHuman), p.Balance, Str(p.Hand));
    s += "stock [" + Str(g.Deck.cards) + "] discard [" + Str(g.DiscardPile) + "]\n";
    for (const TableMeld& m : g.Table) s += Sprintf("meld %d %d [%s]\n", m.Owner, int64_t(m.Kind), Str(m.Cards));
    for (int64_t b : g.preRoundBalance) s += Sprintf("pre %d ", b);
    if (g.Result) {
        const RoundResult& r = *g.Result;
        s += Sprintf("\nresult dead=%d vesk=%d drop=%d caught=%d win=%d pot=%d", int(r.DeadRound), int(r.VeskCall),
                     int(r.DropCall), int(r.DropCaught), r.Winner, r.Pot);
        for (int64_t d : r.BalanceDeltas) s += Sprintf(" %d", d);
    }
    return s;
}

// All cards of a full round: stock, discard pile, hands and table, each of the 52 exactly once.
inline ::testing::AssertionResult HoldsFullDeck(const GameState& g) {
    std::vector<Card> all = g.Deck.cards;
    all.insert(all.end(), g.DiscardPile.begin(), g.DiscardPile.end());
    for (const PlayerState& p : g.Players) all.insert(all.end(), p.Hand.begin(), p.Hand.end());
    for (const TableMeld& m : g.Table) all.insert(all.end(), m.Cards.begin(), m.Cards.end());
    if (all.size() != 52) return ::testing::AssertionFailure() << all.size() << " cards";
    std::set<std::pair<int64_t, Rank>> seen;
    for (const Card& c : all) {
        if (c.rank < 1 || c.rank > 13 || int64_t(c.suit) < 0 || int64_t(c.suit) > 3)
            return ::testing::AssertionFailure() << "bad card " << c.String();
        if (!seen.insert({int64_t(c.suit), c.rank}).second)
            return ::testing::AssertionFailure() << "twice: " << c.String();
    }
    return ::testing::AssertionSuccess();
}

}  // namespace kb::test
