#pragma once
// Stacked and seeded decks, so that Blackjack rounds in tests are reproducible.
#include <algorithm>
#include <vector>

#include "blackjack/blackjack_game.h"
#include "cards/card_parse.h"
#include "base/random.h"

namespace kb::test {

// Puts `top` first, then the rest of the unshuffled deck; every refill repeats the same order.
inline BlackjackShuffler Stacked(Hand top) {
    return [top](Deck& d) {
        Hand rest;
        for (const Card& c : d.cards)
            if (std::find(top.begin(), top.end(), c) == top.end()) rest.push_back(c);
        d.cards = top;
        d.cards.insert(d.cards.end(), rest.begin(), rest.end());
    };
}

// The deck order that deals hands[i] to seat i and `dealer` to the dealer, then `extra` in order.
inline BlackjackShuffler Deal(const std::vector<Hand>& hands, const Hand& dealer, const Hand& extra = {}) {
    Hand order;
    for (size_t pass = 0; pass < 2; ++pass) {
        for (const Hand& h : hands) order.push_back(h[pass]);
        order.push_back(dealer[pass]);
    }
    order.insert(order.end(), extra.begin(), extra.end());
    return Stacked(order);
}

// A seeded shuffle (the real one is secure and cannot be seeded).
inline BlackjackShuffler Seeded(Rng& rng) {
    return [&rng](Deck& d) { std::shuffle(d.cards.begin(), d.cards.end(), rng.engine()); };
}

}  // namespace kb::test
