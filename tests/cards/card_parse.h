/*
 * Builds cards and hands from short text and turns hands back into text. H gives each word to C,
 * so one bad word throws out of the whole hand. Str prints suit symbols, which C does not accept.
 */
#pragma once
// Short card notation for tests: "7c", "10h", "Qd", "As" (suits c d h s).
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "cards/card.h"

namespace kb::test {

// The text must not be empty. "10h" splits into rank "10" and suit 'h'; numeric ranks are not
// range-checked.
inline Card C(const std::string& s) {
    const char suit = s.back();
    const std::string rank = s.substr(0, s.size() - 1);
    Card c;
    switch (suit) {
        case 'c': c.suit = Suit::Clubs; break;
        case 'd': c.suit = Suit::Diamonds; break;
        case 'h': c.suit = Suit::Hearts; break;
        case 's': c.suit = Suit::Spades; break;
        default: throw std::invalid_argument(s);
    }
    if (rank == "A") c.rank = Ace;
    else if (rank == "J") c.rank = Jack;
    else if (rank == "Q") c.rank = Queen;
    else if (rank == "K") c.rank = King;
    else c.rank = std::stoll(rank);
    return c;
}

// "7c 7d 7h" -> cards.
inline Hand H(const std::string& s) {
    Hand h;
    std::istringstream in(s);
    std::string tok;
    while (in >> tok) h.push_back(C(tok));
    return h;
}

inline std::string Str(const Hand& h) {
    std::string out;
    for (const Card& c : h) out += (out.empty() ? "" : " ") + c.String();
    return out;
}

}  // namespace kb::test
