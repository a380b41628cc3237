#pragma once
// Melds of rummy-style games: sets of one rank and sequences in one suit, and the hand weight.
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "cards/card.h"

namespace kb {

// A meld is an ordered list of cards.
using Meld = Hand;

// At least 3 cards of the first card's rank, no suit twice.
bool IsSet(const Hand& cards);
// At least 3 cards of one suit with distinct ranks in an unbroken chain; the Ace is low (A-2-3)
// or high (Q-K-A), never both and never wrapping (K-A-2 is no sequence).
bool IsSequence(const Hand& cards);

// Every rank group of the hand that is a set, whole (four of a kind is one set), by ascending rank.
std::vector<Meld> FindAllSets(const Hand& hand);
// findRunsInSuit for each suit of the hand, suits in order.
std::vector<Meld> FindAllSequences(const Hand& hand);

// Cards of one suit indexed by rank 1..13 (index 0 unused).
using CardsByRank = std::array<std::optional<Card>, 14>;

// Maximal runs of one suit: Ace low first, then (when the Ace is held) Ace high. The second pass
// finds again the runs that do not need the Ace, so repeats are expected.
std::vector<Meld> findRunsInSuit(const Hand& suitCards);
// Maximal runs of 3+ over ranks lo..hi, ascending; with aceHigh, rank 14 looks up the Ace.
std::vector<Meld> extractRuns(const CardsByRank& byRank, Rank lo, Rank hi, bool aceHigh);

// Sum of the card values (A 1, 2..10 face, J/Q/K 10).
int64_t HandValue(const Hand& cards);
// The hand weight is at most the threshold.
bool CanDeclareVesk(const Hand& hand, int64_t threshold);

}  // namespace kb
