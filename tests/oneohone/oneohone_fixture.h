#pragma once
// Builders for 101 test positions and a check that no card is lost or duplicated.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/i18n.h"
#include "cards/card_parse.h"
#include "oneohone/oneohone_game.h"
#include "base/random.h"

namespace kb::test {

struct LangGuard {
    explicit LangGuard(Lang l) { SetLanguage(l); }
    ~LangGuard() { SetLanguage(LangRU); }
};

// Leaves the deck in building order, so deals and refills are known in advance.
inline void keepOrder(Deck&) {}

// A deck order from the generator: repeatable shuffles for soaks.
inline OneOhOneShuffler seededShuffler(uint64_t seed) {
    auto rng = std::make_shared<Rng>(seed);
    return [rng](Deck& d) {
        for (int64_t i = d.Len() - 1; i > 0; --i) std::swap(d.cards[size_t(i)], d.cards[size_t(rng->Intn(i + 1))]);
    };
}

// A round in play: one hand per seat (names P0, P1, ...), the discard pile (last = top) and the stock.
inline OneOhOneGameState Position(const std::vector<std::string>& hands, const std::string& discard,
                                  const std::string& stock, int current = 0) {
    OneOhOneGameState g;
    g.shuffler = keepOrder;
    for (size_t i = 0; i < hands.size(); ++i) {
        OneOhOnePlayer p;
        p.Name = "P" + std::to_string(i);
        p.Hand = H(hands[i]);
        g.Players.push_back(p);
    }
    g.Discard = H(discard);
    g.Stock = H(stock);
    g.CurrentPlayerIdx = current;
    g.Phase = OneOhOnePhasePlay;
    return g;
}

// Everything a refused move must leave alone.
inline std::string Snapshot(const OneOhOneGameState& g) {
    std::string s;
    for (const auto& p : g.Players)
        s += p.Name + ":" + Str(p.Hand) + ":" + std::to_string(p.Score) + (p.Out ? "x" : "") + "|";
    s += "S" + Str(g.Stock) + "|D" + Str(g.Discard) + "|" + std::to_string(g.CurrentPlayerIdx) + "/" +
         std::to_string(g.DealerIdx) + "/" + std::to_string(int(g.Phase)) + "/" + std::to_string(g.turnsSinceStart()) +
         (g.Result ? "R" : "");
    return s;
}

// All 36 cards are somewhere, each once.
inline ::testing::AssertionResult CardsConserved(const OneOhOneGameState& g) {
    bool seen[4][14] = {};
    size_t count = 0;
    auto mark = [&](const Hand& h) -> const Card* {
        for (const Card& c : h) {
            ++count;
            bool& s = seen[size_t(c.suit) & 3][size_t(c.rank) % 14];
            if (s) return &c;
            s = true;
        }
        return nullptr;
    };
    const Card* twice = mark(g.Stock);
    if (!twice) twice = mark(g.Discard);
    for (const auto& p : g.Players)
        if (!twice) twice = mark(p.Hand);
    if (twice) return ::testing::AssertionFailure() << "twice: " << twice->String();
    if (count != 36) return ::testing::AssertionFailure() << count << " cards";
    return ::testing::AssertionSuccess();
}

}  // namespace kb::test
