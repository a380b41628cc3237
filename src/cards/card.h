#pragma once
// The French-suited playing card shared by every card game.
#include <cstdint>
#include <string>
#include <vector>

namespace kb {

enum class Suit : int64_t { Clubs = 0, Diamonds = 1, Hearts = 2, Spades = 3 };
inline constexpr Suit allSuits[] = {Suit::Clubs, Suit::Diamonds, Suit::Hearts, Suit::Spades};

// 1 Ace, 2..10 pips, 11 Jack, 12 Queen, 13 King.
using Rank = int64_t;
inline constexpr Rank Ace = 1, Jack = 11, Queen = 12, King = 13;

std::string SuitString(Suit s);   // "♣" "♦" "♥" "♠", "?" otherwise
std::string RankString(Rank r);   // "A" "J" "Q" "K", else the number
int64_t RankValue(Rank r);        // A 1, 2..10 face, 11+ 10

struct Card {
    // Lower-case field names: a member named like its type would change the type's meaning here.
    Suit suit = Suit::Clubs;
    Rank rank = 0;

    bool operator==(const Card&) const = default;
    std::string String() const { return RankString(rank) + SuitString(suit); }
    int64_t Value() const { return RankValue(rank); }
};

using Hand = std::vector<Card>;

bool hasCard(const Hand& hand, const Card& card);
// The hand without the first card equal to card; unchanged if there is none.
Hand removeCard(const Hand& hand, const Card& card);

bool isRed(Suit s);

}  // namespace kb
