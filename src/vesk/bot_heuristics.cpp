/*
 * Supplies the choices a bot's turn is made of: dropping, drawing, laying and extending melds, and
 * picking a discard. The drop and draw helpers need PhaseDraw and the meld helpers PhaseAction;
 * they act through GameState's own operations, so any of them can end the round. The discard
 * choosers only return a card and leave the hand as it is.
 */
#include "vesk/bot_heuristics.h"

#include <cstdlib>
#include <vector>

namespace kb {

int64_t cardPotential(const Hand& hand, const Card& card) {
    int64_t n = 0;
    for (const Card& c : hand) {
        // Lets a card already in the hand be rated without counting itself. The 7 of clubs beside
        // another 7 and the 8 and 9 of clubs scores 3.
        if (c == card) continue;
        if (c.rank == card.rank) ++n;
        if (c.suit == card.suit) {
            const int64_t d = std::llabs(c.rank - card.rank);
            if (d == 1 || d == 2) ++n;
        }
    }
    return n;
}

bool wouldFormMeld(const Hand& hand, const Card& candidate) {
    Hand with = hand;
    with.push_back(candidate);
    // Melds the hand already had do not count; only one that contains the candidate does.
    for (const Meld& m : FindAllSets(with))
        if (hasCard(m, candidate)) return true;
    for (const Meld& m : FindAllSequences(with))
        if (hasCard(m, candidate)) return true;
    return false;
}

std::pair<bool, Error> maybeBotDrop(GameState& g) {
    if (g.Phase != Phase::PhaseDraw || g.Players.empty()) return {false, nullptr};
    if (g.current().HandValue() > dropRiskThreshold) return {false, nullptr};
    // True means Drop was called, whatever error it returned; false means the turn still has to be
    // played.
    return {true, g.Drop().second};
}

Error simpleDrawDecision(GameState& g) {
    auto [top, ok] = g.PeekDiscard();
    if (ok && wouldFormMeld(g.current().Hand, top)) return g.DrawFromDiscard().second;
    return g.DrawFromDeck().second;
}

Error mediumDrawDecision(GameState& g) {
    auto [top, ok] = g.PeekDiscard();
    if (!ok) return g.DrawFromDeck().second;
    const Hand& hand = g.current().Hand;
    if (wouldFormMeld(hand, top) || cardPotential(hand, top) >= 2) return g.DrawFromDiscard().second;
    return g.DrawFromDeck().second;
}

Card chooseDiscardSimple(const Hand& hand) {
    Hand candidates;
    for (const Card& c : hand)
        if (cardPotential(hand, c) == 0) candidates.push_back(c);
    // Every card has some partner, so the choice falls back to the highest card of the whole hand.
    if (candidates.empty()) candidates = hand;
    Card best = candidates.empty() ? Card{} : candidates.front();
    for (const Card& c : candidates)
        if (c.Value() > best.Value()) best = c;
    return best;
}

Card deadestCard(const Hand& hand) {
    if (hand.empty()) return Card{};
    Card best = hand.front();
    int64_t bestPot = cardPotential(hand, best);
    for (const Card& c : hand) {
        const int64_t p = cardPotential(hand, c);
        if (p < bestPot || (p == bestPot && c.Value() > best.Value())) {
            best = c;
            bestPot = p;
        }
    }
    return best;
}

Card chooseDiscardWithNoise(const Hand& hand, Rng& rng) {
    if (hand.empty()) return Card{};
    // Returns before the random draw, so a hand of one card does not advance rng, and list[1]
    // below exists.
    if (hand.size() == 1) return hand.front();
    struct Entry {
        Card card;
        int64_t potential;
    };
    std::vector<Entry> list;
    for (const Card& c : hand) list.push_back({c, cardPotential(hand, c)});
    auto better = [](const Entry& a, const Entry& b) {
        return a.potential < b.potential || (a.potential == b.potential && a.card.Value() > b.card.Value());
    };
    // Exchange sort on purpose: it is not stable, and the order of equal entries decides the noisy pick.
    for (size_t i = 0; i < list.size(); ++i)
        for (size_t j = i + 1; j < list.size(); ++j)
            if (better(list[j], list[i])) std::swap(list[i], list[j]);
    return rng.Intn(100) < 15 ? list[1].card : list[0].card;
}

int layAllAvailableMelds(GameState& g) {
    int laid = 0;
    // Melds are searched again on each pass because laying one shrinks the hand, and laying the
    // last card ends the round.
    while (!g.over()) {
        const Hand& hand = g.current().Hand;
        const std::vector<Meld> sets = FindAllSets(hand);
        const std::vector<Meld> runs = FindAllSequences(hand);
        const Meld* pick = nullptr;
        for (const Meld& m : sets)
            if (!pick || m.size() > pick->size()) pick = &m;
        // The strict comparison keeps the earlier find, so a set beats a run of equal length.
        for (const Meld& m : runs)
            if (!pick || m.size() > pick->size()) pick = &m;
        // Stopping on a refusal matters: the unchanged hand would yield the same pick forever.
        if (!pick || g.LayNewMeld(*pick) != nullptr) break;
        ++laid;
    }
    return laid;
}

void tryExtendTableMelds(GameState& g) {
    bool added = true;
    while (added) {
        // Every success restarts the scan from the first meld, since one card can make room for
        // another: a 9 that a run 5-6-7 refuses may fit once the 8 is there. Each restart costs a
        // hand card, so the loop ends.
        added = false;
        for (size_t m = 0; m < g.Table.size() && !added; ++m) {
            const Hand hand = g.current().Hand;  // AddToMeld changes the hand
            for (const Card& c : hand) {
                if (g.AddToMeld(int64_t(m), c) == nullptr) {
                    added = true;
                    break;
                }
            }
            if (g.over()) return;
        }
    }
}

}  // namespace kb
