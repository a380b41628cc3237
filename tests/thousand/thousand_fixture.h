#pragma once
// Fixed deals for 1000 tests.
#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "../cards/card_parse.h"
#include "thousand/thousand_game.h"
#include "base/random.h"

namespace kb::test {

// A shuffler that lays the deck so that, with dealer 0, seats 1, 2, 0 get their seven cards in
// that order and the kitty the last three. The cards must be the whole 24-card deck.
inline ThousandShuffler Arranged(const std::string& seat0, const std::string& seat1, const std::string& seat2,
                                 const std::string& kitty) {
    Hand order = H(seat1);
    for (const std::string* s : {&seat2, &seat0, &kitty}) {
        Hand part = H(*s);
        order.insert(order.end(), part.begin(), part.end());
    }
    return [order](Deck& d) {
        Hand a = order, b = d.cards;
        auto less = [](const Card& x, const Card& y) {
            return std::pair(x.suit, x.rank) < std::pair(y.suit, y.rank);
        };
        std::sort(a.begin(), a.end(), less);
        std::sort(b.begin(), b.end(), less);
        if (a != b) throw std::invalid_argument("arranged deal is not the whole deck");
        d.cards = order;
    };
}

// A shuffle drawn from a seeded generator, so every run plays the same deals.
inline ThousandShuffler Seeded(Rng& rng) {
    return [&rng](Deck& d) {
        for (int64_t i = d.Len() - 1; i > 0; --i) std::swap(d.cards[size_t(i)], d.cards[size_t(rng.Intn(i + 1))]);
    };
}

// Leaves the deck in building order: seat 1 gets 9♣ J♣ Q♣ K♣ 10♣ A♣ 9♦, and so on.
inline void Unshuffled(Deck&) {}

inline ThousandGameState ArrangedGame(const std::string& seat0, const std::string& seat1,
                                      const std::string& seat2, const std::string& kitty) {
    return NewThousandGame({"A", "B", "C"}, 0, Arranged(seat0, seat1, seat2, kitty));
}

// A game put straight into trick play with the given hands (and no kitty).
inline ThousandGameState TrickGame(const std::string& seat0, const std::string& seat1, const std::string& seat2,
                                   int64_t leader, int64_t tricksPlayed) {
    ThousandGameState g = NewThousandGame({"A", "B", "C"}, 0, Unshuffled);
    g.Players[0].Hand = H(seat0);
    g.Players[1].Hand = H(seat1);
    g.Players[2].Hand = H(seat2);
    g.Phase = ThousandPhaseTrick;
    g.DeclarerIdx = 0;
    g.FinalBid = 100;
    g.LeaderIdx = leader;
    g.TricksPlayed = tricksPlayed;
    return g;
}

}  // namespace kb::test
