/*
 * Recognises and collects melds in a hand. IsSet and IsSequence judge a given group of cards,
 * while the FindAll functions gather candidates: sets by grouping on rank, sequences by laying
 * each suit out by rank and scanning for unbroken runs. The melds found may share cards, so they
 * do not divide up the hand.
 */
#include "cards/meld.h"

#include <algorithm>
#include <map>
#include <set>
#include <utility>

namespace kb {

namespace {

bool ascendingByOne(const std::vector<Rank>& ranks) {
    for (size_t i = 1; i < ranks.size(); ++i)
        if (ranks[i] != ranks[i - 1] + 1) return false;
    return true;
}

}  // namespace

bool IsSet(const Hand& cards) {
    if (cards.size() < 3) return false;
    std::set<Suit> suits;
    for (const Card& c : cards) {
        if (c.rank != cards.front().rank) return false;
        if (!suits.insert(c.suit).second) return false;
    }
    return true;
}

bool IsSequence(const Hand& cards) {
    if (cards.size() < 3) return false;
    std::vector<Rank> ranks;
    ranks.reserve(cards.size());
    for (const Card& c : cards) {
        if (c.suit != cards.front().suit) return false;
        ranks.push_back(c.rank);
    }
    std::sort(ranks.begin(), ranks.end());
    if (std::adjacent_find(ranks.begin(), ranks.end()) != ranks.end()) return false;
    if (ascendingByOne(ranks)) return true;
    if (ranks.front() != Ace) return false;
    // Try the Ace above the King instead.
    ranks.erase(ranks.begin());
    // With 14 for the Ace, Q-K-A goes from 1, 12, 13 to 12, 13, 14 and passes, while K-A-2 becomes
    // 2, 13, 14 and fails.
    ranks.push_back(14);
    std::sort(ranks.begin(), ranks.end());
    return ascendingByOne(ranks);
}

std::vector<Meld> FindAllSets(const Hand& hand) {
    std::map<Rank, Hand> byRank;
    for (const Card& c : hand) byRank[c.rank].push_back(c);
    std::vector<Meld> out;
    // IsSet judges the whole group, so a group with one suit twice yields nothing, even if three
    // of its suits differ.
    for (auto& [rank, group] : byRank)
        if (IsSet(group)) out.push_back(std::move(group));
    return out;
}

std::vector<Meld> FindAllSequences(const Hand& hand) {
    std::vector<Meld> out;
    for (Suit s : allSuits) {
        Hand suitCards;
        for (const Card& c : hand)
            if (c.suit == s) suitCards.push_back(c);
        if (suitCards.empty()) continue;
        for (Meld& run : findRunsInSuit(suitCards)) out.push_back(std::move(run));
    }
    return out;
}

std::vector<Meld> findRunsInSuit(const Hand& suitCards) {
    CardsByRank byRank{};
    // The range check keeps the index inside the array; of two cards with one rank, the later
    // replaces the earlier.
    for (const Card& c : suitCards)
        if (c.rank >= Ace && c.rank <= King) byRank[size_t(c.rank)] = c;
    std::vector<Meld> out = extractRuns(byRank, Ace, King, false);
    if (byRank[Ace]) {
        // Starting at 2 keeps the Ace at the top end only. From A, 2, 3, Q, K the first pass gives
        // A-2-3 and this one Q-K-A.
        for (Meld& run : extractRuns(byRank, 2, 14, true)) out.push_back(std::move(run));
    }
    return out;
}

std::vector<Meld> extractRuns(const CardsByRank& byRank, Rank lo, Rank hi, bool aceHigh) {
    std::vector<Meld> out;
    Meld current;
    auto emit = [&] {
        if (current.size() >= 3) out.push_back(current);
        current.clear();
    };
    for (Rank r = lo; r <= hi; ++r) {
        Rank look = (aceHigh && r == 14) ? Ace : r;
        const std::optional<Card>* slot = (look >= 1 && look <= King) ? &byRank[size_t(look)] : nullptr;
        if (slot && slot->has_value()) {
            current.push_back(**slot);
        } else {
            emit();
        }
    }
    // A run that reaches hi meets no gap to close it, so it is emitted here.
    emit();
    return out;
}

int64_t HandValue(const Hand& cards) {
    int64_t sum = 0;
    for (const Card& c : cards) sum += c.Value();
    return sum;
}

bool CanDeclareVesk(const Hand& hand, int64_t threshold) { return HandValue(hand) <= threshold; }

}  // namespace kb
