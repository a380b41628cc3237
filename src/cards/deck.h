#pragma once
// Decks: the three builders, the secure shuffle and draws from the front.
#include <cstdint>
#include <functional>
#include <utility>

#include "cards/card.h"

namespace kb {

struct Deck {
    Hand cards;  // index 0 is the top

    int64_t Len() const { return int64_t(cards.size()); }
    // Fisher-Yates from the back with integers from the OS's secure source.
    void Shuffle();
    // The same walk with uniform(bound) giving each index in [0, bound), so tests can pin it.
    void ShuffleWith(const std::function<uint64_t(uint64_t)>& uniform);
    // The front card and true; the zero card and false when empty.
    std::pair<Card, bool> Draw();
    // The first min(n, Len) cards in deck order.
    Hand DrawN(int64_t n);
};

Deck NewDeck();          // 52 cards, A..K per suit
Deck NewDurakDeck();     // 36 cards, 6..K then A per suit
Deck NewThousandDeck();  // 24 cards, 9 J Q K 10 A per suit

// Uniform integer in [0, bound) from getrandom(2), without modulo bias. Aborts if the source fails.
uint64_t SecureUniform(uint64_t bound);

}  // namespace kb
