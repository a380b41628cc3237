// Random play, legal and illegal: cards are conserved after every step, refusals change
// nothing, and undoing everything gives back the deal exactly.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <algorithm>
#include <array>
#include <deque>
#include <string>
#include <vector>

#include "klondike/klondike_game.h"
#include "klondike_fixture.h"

namespace kb {
namespace {

// Every card exactly once across tableau, stock, waste and foundations; face-down cards only
// under face-up ones; an uncovered card face up; the face-up cards of a column a run going
// down by one in alternating colours.
void ExpectConsistent(const KlondikeGameState& g) {
    std::array<int, 52> seen{};
    int count = 0;
    bool layered = true;
    auto add = [&](const Card& c) {
        const int64_t i = int64_t(c.suit) * 13 + c.rank - 1;
        if (i >= 0 && i < 52) ++seen[size_t(i)];
        ++count;
    };
    auto red = [](Suit s) { return s == Suit::Diamonds || s == Suit::Hearts; };
    for (const KlondikeColumn& col : g.Tableau) {
        bool faceUpSeen = false;
        for (size_t i = 0; i < col.size(); ++i) {
            const KlondikeCard& kc = col[i];
            add(kc.card);
            if (kc.FaceUp && faceUpSeen) {
                const Card& under = col[i - 1].card;
                ASSERT_TRUE(kc.card.rank == under.rank - 1 && red(kc.card.suit) != red(under.suit))
                    << kc.card.String() << " on " << under.String();
            }
            if (kc.FaceUp) faceUpSeen = true;
            else if (faceUpSeen) layered = false;
        }
        if (!col.empty() && !col.back().FaceUp) layered = false;
    }
    for (const Card& c : g.Stock) add(c);
    for (const Card& c : g.Waste) add(c);
    for (Suit s : allSuits) {
        const int top = g.Foundations[size_t(s)];
        ASSERT_TRUE(top >= 0 && top <= 13) << top;
        for (int r = 1; r <= top; ++r) add(Card{s, r});
    }
    ASSERT_EQ(count, 52);
    ASSERT_TRUE(std::all_of(seen.begin(), seen.end(), [](int n) { return n == 1; }));
    ASSERT_TRUE(layered);
    ASSERT_LE(g.history.size(), klondikeHistoryLimit);
}

// A player's step: the first move that works, tried in random order, else a draw.
Error SomeLegalMove(KlondikeGameState& g, std::mt19937_64& eng) {
    // Codes: 0 waste to foundation; 1..7 column to foundation; 8..14 waste to column;
    // 15.. column a to column b.
    static std::array<int, 15 + 49> codes = [] {
        std::array<int, 15 + 49> c{};
        for (size_t i = 0; i < c.size(); ++i) c[i] = int(i);
        return c;
    }();
    std::shuffle(codes.begin(), codes.end(), eng);
    for (int code : codes) {
        Error err;
        if (code == 0) err = g.MoveWasteToFoundation();
        else if (code < 8) err = g.MoveTableauToFoundation(code - 1);
        else if (code < 15) err = g.MoveWasteToTableau(code - 8);
        else err = g.MoveTableauToTableau((code - 15) / 7, (code - 15) % 7);
        if (err == nullptr) return nullptr;
    }
    return g.DrawStock();
}

// A hash of everything a move may change, cheap enough to take before every step; without the
// history, a hash of the position alone.
uint64_t Fingerprint(const KlondikeGameState& g, bool withHistory = true) {
    uint64_t h = 1469598103934665603ull;
    auto mix = [&h](uint64_t v) { h = (h ^ v) * 1099511628211ull; };
    auto card = [&](const Card& c) { mix(uint64_t(c.suit) * 16 + uint64_t(c.rank)); };
    for (const KlondikeColumn& col : g.Tableau) {
        for (const KlondikeCard& kc : col) {
            card(kc.card);
            mix(kc.FaceUp);
        }
        mix(0xff);
    }
    for (const Card& c : g.Stock) card(c);
    mix(0xfe);
    for (const Card& c : g.Waste) card(c);
    for (int f : g.Foundations) mix(uint64_t(f));
    mix(uint64_t(g.Moves));
    mix(g.Won);
    if (withHistory) mix(g.history.size());
    return h;
}

Error RandomOp(KlondikeGameState& g, std::mt19937_64& eng) {
    auto pick = [&](int n) { return int(std::uniform_int_distribution<int>(0, n - 1)(eng)); };
    // Columns from -1 to 7 so out-of-range input is exercised too.
    auto col = [&] { return pick(9) - 1; };
    switch (pick(9)) {
        case 0: return g.DrawStock();
        case 1: return g.MoveWasteToTableau(col());
        case 2: return g.MoveWasteToFoundation();
        case 3: return g.MoveTableauToFoundation(col());
        case 4: return g.MoveTableauToTableau(col(), col());
        case 5: return g.Undo();
        default: return SomeLegalMove(g, eng);
    }
}

TEST(KlondikeSoak, RandomPlayKeepsCardsAndUndoesBackToTheDeal) {
    constexpr int kGames = 1000;
    constexpr int kSteps = 400;
    std::mt19937_64 eng(20240611);
    int successes = 0, refusals = 0, overflowed = 0;
    for (int game = 0; game < kGames; ++game) {
        KlondikeGameState g = test::SeededDeal(uint64_t(game) * 7919 + 1);
        const klondikeSnapshot deal = g.snapshot();
        // Most games stop while the whole history is kept; every fourth plays on past the limit,
        // where each move drops the oldest entry, for 50 drops. Kept here: the positions an undo
        // should return to.
        const bool pastTheLimit = game % 4 == 3;
        std::deque<uint64_t> undoable;
        int drops = 0;
        const int steps = pastTheLimit ? 4 * kSteps : kSteps;
        for (int step = 0; step < steps && drops < 50 && (pastTheLimit || g.history.size() < klondikeHistoryLimit);
             ++step) {
            const uint64_t before = Fingerprint(g);
            const uint64_t was = Fingerprint(g, false);
            const size_t historyBefore = g.history.size();
            if (Error err = RandomOp(g, eng)) {
                ++refusals;
                ASSERT_EQ(Fingerprint(g), before) << "refusal changed the state: " << err;
            } else {
                ++successes;
                if (g.history.size() < historyBefore) {
                    ASSERT_FALSE(undoable.empty());
                    undoable.pop_back();  // an undo
                } else {
                    undoable.push_back(was);
                    if (undoable.size() > klondikeHistoryLimit) {
                        undoable.pop_front();
                        ++drops;
                    }
                }
            }
            ASSERT_EQ(g.history.size(), undoable.size()) << "game " << game << " step " << step;
            ASSERT_NO_FATAL_FAILURE(ExpectConsistent(g)) << "game " << game << " step " << step;
        }
        const bool dropped = drops > 0;
        overflowed += dropped;
        const uint64_t oldest = undoable.empty() ? Fingerprint(g, false) : undoable.front();
        while (g.Undo() == nullptr) {
        }
        ASSERT_EQ(Fingerprint(g, false), oldest) << "game " << game;
        if (!dropped) {
            ASSERT_EQ(g.snapshot(), deal) << "game " << game;
            ASSERT_FALSE(g.Won);
        }
    }
    // Both kinds of step, and the dropping of the oldest entry, must really have been exercised.
    EXPECT_GT(successes, kGames * 10);
    EXPECT_GT(refusals, kGames * 10);
    EXPECT_GT(overflowed, kGames / 5);
}

}  // namespace
}  // namespace kb
