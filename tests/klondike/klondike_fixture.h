#pragma once
// Hand-made Klondike positions: cards as "Ks", "10h", "Ad" (test::C, test::H); a leading
// '#' marks a face-down card in a column.
#include <algorithm>
#include <array>
#include <cstdint>
#include <random>
#include <sstream>
#include <string>

#include "cards/card_parse.h"
#include "klondike/klondike_game.h"

namespace kb::test {

inline KlondikeColumn Col(const std::string& layout) {
    KlondikeColumn col;
    std::istringstream in(layout);
    std::string w;
    while (in >> w) {
        const bool down = w[0] == '#';
        col.push_back(KlondikeCard{C(down ? w.substr(1) : w), !down});
    }
    return col;
}

// A reproducible deal: the 52-card deck in a seeded order.
inline KlondikeGameState SeededDeal(uint64_t seed) {
    Deck d = NewDeck();
    std::mt19937_64 eng(seed);
    std::shuffle(d.cards.begin(), d.cards.end(), eng);
    return NewKlondikeGameFromDeck(d);
}

// A position one card short of the win: every foundation at King except spades at Queen.
inline KlondikeGameState OneFromWin() {
    KlondikeGameState g;
    g.Foundations = {13, 13, 13, 12};
    g.Waste = H("Ks");
    g.Moves = 99;
    return g;
}

}  // namespace kb::test
