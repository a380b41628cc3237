#pragma once
// Small builders for Durak test positions.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "core/i18n.h"
#include "durak/durak_game.h"
#include "base/random.h"

namespace kb::test {

// Switches the language for one scope; the tests start and end in Russian.
struct LangGuard {
    explicit LangGuard(Lang l) { SetLanguage(l); }
    ~LangGuard() { SetLanguage(LangRU); }
};

// "7h" "10s" "Qd" "Ac": rank then suit letter.
inline Card C(const std::string& s) {
    const char suit = s.back();
    const std::string r = s.substr(0, s.size() - 1);
    Rank rank = r == "A" ? Ace : r == "J" ? Jack : r == "Q" ? Queen : r == "K" ? King : Rank(std::stoi(r));
    Suit st = suit == 'c' ? Suit::Clubs : suit == 'd' ? Suit::Diamonds : suit == 'h' ? Suit::Hearts : Suit::Spades;
    return Card{st, rank};
}

// "7h 9c Qs" -> cards in that order; "" -> none.
inline Hand Cs(const std::string& list) {
    Hand out;
    std::istringstream in(list);
    for (std::string w; in >> w;) out.push_back(C(w));
    return out;
}

// A bout about to start: hands per seat, the talon (its last card names the trump when
// trump is not given), the attacker; the defender is the next active seat.
inline DurakGameState Position(const std::vector<std::string>& hands, const std::string& talon, Suit trump,
                               int attacker, int humanIdx = -1) {
    DurakGameState g;
    for (size_t i = 0; i < hands.size(); ++i)
        g.Players.push_back({"P" + std::to_string(i), Cs(hands[i]), int(i) == humanIdx, false});
    g.Talon = Cs(talon);
    g.TrumpSuit = trump;
    g.TrumpCard = g.Talon.empty() ? Card{trump, 6} : g.Talon.back();
    g.AttackerIdx = attacker;
    g.DefenderIdx = g.nextActive(attacker);
    g.startNewBout();
    return g;
}

// A 36-card deck in an order fixed by the seed.
inline Deck SeededDeck(uint64_t seed) {
    Deck d = NewDurakDeck();
    Rng rng(seed);
    std::shuffle(d.cards.begin(), d.cards.end(), rng.engine());
    return d;
}

inline std::vector<std::string> SeatNames(int n) {
    std::vector<std::string> names;
    for (int i = 0; i < n; ++i) names.push_back("P" + std::to_string(i));
    return names;
}

// Every card in play: hands, talon and table.
inline Hand VisibleCards(const DurakGameState& g) {
    Hand all;
    for (const auto& p : g.Players) all.insert(all.end(), p.Hand.begin(), p.Hand.end());
    all.insert(all.end(), g.Talon.begin(), g.Talon.end());
    for (const auto& pr : g.Table) {
        all.push_back(pr.Attack);
        if (pr.Defend) all.push_back(*pr.Defend);
    }
    return all;
}

}  // namespace kb::test
