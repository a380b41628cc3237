/*
 * Plays any of the three seats of 1000 by fixed rules, acting only through the engine's own
 * operations. PlayFullTurn looks at the phase, asks the matching decision method and hands the
 * answer to Bid, Pass, DiscardCard or PlayCard, so an illegal choice comes back as the engine's
 * error. Decisions keep no state between calls; random numbers are used only for picking names.
 */
#include "thousand/thousand_bot.h"

#include <cstdint>

#include "core/lang.h"
#include "cards/bot_names.h"

namespace kb {

const std::vector<std::string> thousandNamePool = {"Виктор", "Роман", "Максим", "Артём",
                                                   "Кирилл", "Егор",  "Денис",  "Павел"};
const std::vector<std::string> thousandNamePoolEN = {"Victor", "Roman", "Max",    "Arthur",
                                                     "Cyril",  "Eric",  "Dennis", "Paul"};

// The language is read on each call, so a later switch affects only names picked after it.
const std::vector<std::string>& activeThousandNamePool() {
    return currentLang() == LangEN ? thousandNamePoolEN : thousandNamePool;
}

std::string pickThousandBotName(const std::set<std::string>& used, Rng& rng) {
    return pickNameFrom(activeThousandNamePool(), used, rng);
}

std::vector<std::string> newThousandBotNames(int n, Rng& rng) { return namesFrom(activeThousandNamePool(), n, rng); }

// The King and Queen of a marriage also count as cards: ace, King and Queen of hearts give 11 + 4
// + 3 + 100 = 118.
int64_t estimateHandStrength(const Hand& hand) {
    int64_t sum = 0;
    for (const Card& c : hand) sum += thousandCardValue(c);
    return sum + bestMarriageValue(hand);
}

Card weakestByThousandRank(const Hand& cards) {
    if (cards.empty()) return Card{};
    Card best = cards.front();
    for (const Card& c : cards)
        if (thousandRankOrder(c.rank) < thousandRankOrder(best.rank)) best = c;
    return best;
}

std::pair<int64_t, bool> ThousandBot::DecideBid(const ThousandGameState& g) const {
    const int64_t seat = g.CurrentBidderIdx;
    const int64_t estimate = estimateHandStrength(g.Players[size_t(seat)].Hand);
    const int64_t max = g.maxBidFor(seat);
    // Pass refuses the opener's first turn, so the bot must bid 100 there even with a weak hand.
    const bool mandatory = g.bidsMade == 0 && seat == g.firstBidderIdx;
    const int64_t target = mandatory ? thousandMinOpeningBid : g.HighBid + thousandBidStep;
    if (target > max) return {0, false};
    // With an estimate of 95 the bot still bids 105 (95 + 10), but passes when the target is 110.
    if (estimate + 10 >= target || mandatory) return {target, true};
    return {0, false};
}

std::pair<Card, Card> ThousandBot::DecideDiscards(const Hand& hand) const {
    struct Costed {
        Card card;
        int64_t cost;
    };
    std::vector<Costed> list;
    for (const Card& c : hand) {
        int64_t cost = thousandCardValue(c);
        // A marriage Queen costs 1003 and its King 1004, against 11 for a plain ace. Four
        // marriages take at most 8 of the declarer's 10 cards, so there are two others to give
        // away.
        if ((c.rank == King || c.rank == Queen) && hasMarriage(hand, c.suit)) cost += 1000;
        list.push_back({c, cost});
    }
    for (size_t i = 0; i < list.size(); ++i)
        for (size_t j = i + 1; j < list.size(); ++j)
            if (list[j].cost < list[i].cost) std::swap(list[i], list[j]);
    if (list.size() < 2) return {list.empty() ? Card{} : list[0].card, Card{}};
    return {list[0].card, list[1].card};
}

Card ThousandBot::DecidePlay(const ThousandGameState& g) const {
    const Hand& hand = g.Players[size_t(g.currentTrickActor())].Hand;
    const bool leading = g.CurrentTrick.empty();
    if (leading && g.TricksPlayed > 0) {
        int64_t bestValue = 0;
        Suit bestSuit = Suit::Clubs;
        for (Suit s : allSuits)
            if (hasMarriage(hand, s) && thousandMarriageValue(s) > bestValue) {
                bestValue = thousandMarriageValue(s);
                bestSuit = s;
            }
        // Leading the King is enough: PlayCard declares the marriage itself.
        if (bestValue > 0) return Card{bestSuit, King};
    }
    Hand legal;
    for (const Card& c : hand)
        if (g.isValidPlay(hand, c)) legal.push_back(c);
    if (!leading) {
        Card best = g.CurrentTrick.front().Card;
        for (const thousandTrickPlay& t : g.CurrentTrick)
            if (g.beats(t.Card, best)) best = t.Card;
        Hand winners;
        for (const Card& c : legal)
            if (g.beats(c, best)) winners.push_back(c);
        // Legal winners share one suit, either the led suit or trump, so comparing rank alone
        // finds the cheapest.
        if (!winners.empty()) return weakestByThousandRank(winners);
    }
    return weakestByThousandRank(legal);
}

Error ThousandBot::PlayFullTurn(ThousandGameState& g) const {
    switch (g.Phase) {
        case ThousandPhaseBidding: {
            const auto [amount, bid] = DecideBid(g);
            return bid ? g.Bid(amount) : g.Pass();
        }
        case ThousandPhaseDiscard: {
            const auto [first, second] = DecideDiscards(g.Players[size_t(g.DeclarerIdx)].Hand);
            if (Error err = g.DiscardCard(first)) return err;
            if (g.Phase == ThousandPhaseDiscard) return g.DiscardCard(second);
            return nullptr;
        }
        case ThousandPhaseTrick: return g.PlayCard(DecidePlay(g));
        case ThousandPhaseHandOver: return nullptr;
    }
    return nullptr;
}

}  // namespace kb
