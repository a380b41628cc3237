/*
 * Gives cards their text and point value and looks them up in a hand, where two cards match only
 * if both suit and rank agree.
 */
#include "cards/card.h"

namespace kb {

std::string SuitString(Suit s) {
    switch (s) {
        case Suit::Clubs: return "♣";
        case Suit::Diamonds: return "♦";
        case Suit::Hearts: return "♥";
        case Suit::Spades: return "♠";
    }
    return "?";
}

std::string RankString(Rank r) {
    switch (r) {
        case Ace: return "A";
        case Jack: return "J";
        case Queen: return "Q";
        case King: return "K";
        default: return std::to_string(r);
    }
}

// Only the upper end is capped: 12 gives 10, 7 gives 7, and the zero card's rank 0 gives 0.
int64_t RankValue(Rank r) { return r >= 11 ? 10 : r; }

bool hasCard(const Hand& hand, const Card& card) {
    for (const Card& c : hand)
        if (c == card) return true;
    return false;
}

Hand removeCard(const Hand& hand, const Card& card) {
    Hand out = hand;
    for (size_t i = 0; i < out.size(); ++i) {
        if (out[i] == card) {
            // Erasing shifts the later cards down, so the loop stops here; a second equal card
            // stays.
            out.erase(out.begin() + long(i));
            break;
        }
    }
    return out;
}

bool isRed(Suit s) { return s == Suit::Diamonds || s == Suit::Hearts; }

}  // namespace kb
