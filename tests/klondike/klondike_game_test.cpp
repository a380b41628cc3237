/*
 * Checks the Klondike rules on the game state alone: the deal, the movable run, refused moves,
 * accepted moves, undo, the history limit and the win. A move returns nullptr when it is done and
 * an error text when it is refused. A move that is done adds one history entry, which Undo takes
 * off again, while a refusal must leave both the position and the history as they were. The tables
 * of cases rely on this by taking a snapshot after preparing the board and comparing it after the
 * refusal or the undo. Columns count from 0 to 6, and the foundations are in the order clubs,
 * diamonds, hearts, spades.
 */
#include "klondike/klondike_game.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <utility>

#include "klondike_fixture.h"

namespace kb {
namespace {

using test::C;
using test::H;
using test::Col;

// Pins the order of the deal: each column is filled completely before the next, so column 0 gets
// the first card, column 1 the next two, and so on. Only the last card of a column is face up.
TEST(KlondikeDeal, ColumnsStockAndDeckOrder) {
    Deck d = NewDeck();  // unshuffled, so where each card lands is known
    KlondikeGameState g = NewKlondikeGameFromDeck(d);
    size_t next = 0;
    for (int c = 0; c < klondikeColumns; ++c) {
        const KlondikeColumn& col = g.Tableau[size_t(c)];
        ASSERT_EQ(col.size(), size_t(c + 1));
        for (size_t r = 0; r < col.size(); ++r) {
            EXPECT_EQ(col[r].card, d.cards[next++]);
            EXPECT_EQ(col[r].FaceUp, r == col.size() - 1) << "column " << c << " row " << r;
        }
    }
    // The columns take 1 + 2 + ... + 7 = 28 cards, which leaves 24 of the 52.
    ASSERT_EQ(g.Stock.size(), 24u);
    EXPECT_EQ(g.Stock.back(), d.cards.back());  // the deck's last card is drawn first
    EXPECT_TRUE(g.Waste.empty());
    EXPECT_EQ(g.Foundations, (std::array<int, 4>{0, 0, 0, 0}));
    EXPECT_EQ(g.Moves, 0);
    EXPECT_FALSE(g.Won);
    EXPECT_TRUE(g.history.empty());
}

TEST(KlondikeDeal, ShuffledDealHoldsAll52Cards) {
    KlondikeGameState g = NewKlondikeGame();
    // The set drops duplicates, so a card dealt twice in place of another would leave fewer than
    // 52 pairs.
    std::set<std::pair<int64_t, int64_t>> seen;
    for (const auto& col : g.Tableau)
        for (const auto& kc : col) seen.insert({int64_t(kc.card.suit), kc.card.rank});
    for (const Card& c : g.Stock) seen.insert({int64_t(c.suit), c.rank});
    EXPECT_EQ(seen.size(), 52u);
}

// The run is counted from the top card downwards and ends at the first face-down card, equal
// colour or wrong rank. An empty column and one with a face-down top both give 0.
TEST(KlondikeMovableRun, CountsFaceUpAlternatingDescendingCards) {
    struct Case {
        const char* column;
        int run;
    };
    const Case cases[] = {
        {"", 0},
        {"#Ks", 0},
        {"#5h Ks Qh Jc", 3},
        {"Ks Qh Jc", 3},
        {"Ks Qs", 1},       // same colour breaks the run
        {"Ks Jh", 1},       // a gap in rank breaks it
        {"#Qh Jc 10d", 2},  // stops at the face-down card
        {"10d Jc", 1},      // ascending is no run
    };
    for (const Case& c : cases) {
        KlondikeGameState g;
        g.Tableau[2] = Col(c.column);
        EXPECT_EQ(g.movableRun(2), c.run) << c.column;
    }
    KlondikeGameState g;
    // An index on either side of 0 to 6 gives 0 and must not reach into the tableau.
    EXPECT_EQ(g.movableRun(-1), 0);
    EXPECT_EQ(g.movableRun(7), 0);
}

// A position with something to refuse for every kind of move.
KlondikeGameState RefusalBoard() {
    // Column 0 holds a run of three over a hidden card, column 1 only a hidden card, and column 3
    // is empty. The waste 8c has the colour of the 9s, the wrong rank for the Qd, and no ace below
    // it on the clubs foundation. Diamonds already stand at the ace, so a 2d can go up in the
    // accepted moves.
    KlondikeGameState g;
    g.Tableau[0] = Col("#5h Ks Qh Jc");
    g.Tableau[1] = Col("#2c");
    g.Tableau[2] = Col("Qd");
    g.Tableau[3] = Col("");
    g.Tableau[4] = Col("9s");
    g.Tableau[5] = Col("3h");
    g.Stock = H("4c");
    g.Waste = H("8c");
    g.Foundations = {0, 1, 0, 0};
    return g;
}

TEST(KlondikeRefusals, EveryKindReturnsItsErrorAndChangesNothing) {
    using Op = std::function<Error(KlondikeGameState&)>;
    // Each case changes a fresh board with prepare, then runs one operation that must be refused
    // with the given error.
    struct Case {
        const char* name;
        std::function<void(KlondikeGameState&)> prepare;
        Op op;
        Error want;
    };
    auto none = [](KlondikeGameState&) {};
    auto emptyWaste = [](KlondikeGameState& g) { g.Waste.clear(); };
    // The error depends on the role of the column. A bad target index is an invalid tableau move,
    // while a bad source index counts as an empty source. A face-down top is not movable when sent
    // to a foundation but an empty source when sent to another column, as its run is 0. The Ah
    // would fit on the 2c by rank and colour, so in that case only the hidden card is the reason
    // to refuse.
    const Case cases[] = {
        {"draw with stock and waste empty", [](KlondikeGameState& g) { g.Stock.clear(); g.Waste.clear(); },
         [](KlondikeGameState& g) { return g.DrawStock(); }, ErrKlondikeEmptySource},
        {"waste to column, empty waste", emptyWaste, [](KlondikeGameState& g) { return g.MoveWasteToTableau(4); },
         ErrKlondikeEmptySource},
        {"waste to column, same colour", none, [](KlondikeGameState& g) { return g.MoveWasteToTableau(4); },
         ErrKlondikeInvalidTableau},
        {"waste to column, wrong rank", none, [](KlondikeGameState& g) { return g.MoveWasteToTableau(2); },
         ErrKlondikeInvalidTableau},
        {"waste to empty column, not a King", none, [](KlondikeGameState& g) { return g.MoveWasteToTableau(3); },
         ErrKlondikeInvalidTableau},
        {"waste to a face-down top", [](KlondikeGameState& g) { g.Waste = H("Ah"); },
         [](KlondikeGameState& g) { return g.MoveWasteToTableau(1); }, ErrKlondikeInvalidTableau},
        {"waste to column out of range", none, [](KlondikeGameState& g) { return g.MoveWasteToTableau(7); },
         ErrKlondikeInvalidTableau},
        {"waste to foundation, empty waste", emptyWaste,
         [](KlondikeGameState& g) { return g.MoveWasteToFoundation(); }, ErrKlondikeEmptySource},
        {"waste to foundation, wrong rank", none, [](KlondikeGameState& g) { return g.MoveWasteToFoundation(); },
         ErrKlondikeInvalidFoundation},
        {"2d onto an empty diamonds foundation",
         [](KlondikeGameState& g) { g.Waste = H("2d"); g.Foundations = {0, 0, 0, 0}; },
         [](KlondikeGameState& g) { return g.MoveWasteToFoundation(); }, ErrKlondikeInvalidFoundation},
        {"column to foundation, empty column", none,
         [](KlondikeGameState& g) { return g.MoveTableauToFoundation(3); }, ErrKlondikeEmptySource},
        {"column to foundation, face-down top", none,
         [](KlondikeGameState& g) { return g.MoveTableauToFoundation(1); }, ErrKlondikeNotMovable},
        {"column to foundation, wrong rank", none,
         [](KlondikeGameState& g) { return g.MoveTableauToFoundation(5); }, ErrKlondikeInvalidFoundation},
        {"column to foundation out of range", none,
         [](KlondikeGameState& g) { return g.MoveTableauToFoundation(-1); }, ErrKlondikeEmptySource},
        {"column onto itself", none, [](KlondikeGameState& g) { return g.MoveTableauToTableau(0, 0); },
         ErrKlondikeInvalidTableau},
        {"column from an empty column", none, [](KlondikeGameState& g) { return g.MoveTableauToTableau(3, 2); },
         ErrKlondikeEmptySource},
        {"column from a face-down top", none, [](KlondikeGameState& g) { return g.MoveTableauToTableau(1, 3); },
         ErrKlondikeEmptySource},
        {"column to column, wrong rank", none, [](KlondikeGameState& g) { return g.MoveTableauToTableau(5, 4); },
         ErrKlondikeInvalidTableau},
        // J♣ would fit on the Q♦, but the run K♠ Q♥ J♣ moves only as a whole.
        {"part of a run", none, [](KlondikeGameState& g) { return g.MoveTableauToTableau(0, 2); },
         ErrKlondikeInvalidTableau},
        {"column to column out of range", none, [](KlondikeGameState& g) { return g.MoveTableauToTableau(4, 9); },
         ErrKlondikeInvalidTableau},
        {"undo with no history", none, [](KlondikeGameState& g) { return g.Undo(); }, ErrKlondikeNoUndo},
    };
    for (const Case& c : cases) {
        KlondikeGameState g = RefusalBoard();
        c.prepare(g);
        // Taken after prepare, so the case's own setup does not count as a change.
        const klondikeSnapshot before = g.snapshot();
        EXPECT_STREQ(c.op(g), c.want) << c.name;
        EXPECT_EQ(g.snapshot(), before) << c.name;
        EXPECT_TRUE(g.history.empty()) << c.name;
        EXPECT_FALSE(g.Won) << c.name;
    }
}

// Goes once through the whole stock, turns the waste over, and draws again to show that the second
// pass starts with the same card.
TEST(KlondikeStock, DrawsThenRedealsInTheSameOrder) {
    KlondikeGameState g = test::SeededDeal(7);
    const Hand stock = g.Stock;
    for (int i = 0; i < 24; ++i) {
        ASSERT_EQ(g.DrawStock(), nullptr);
        // The stock is drawn from its back: the first draw gives index 23, the last gives index 0.
        EXPECT_EQ(g.Waste.back(), stock[stock.size() - 1 - size_t(i)]);
    }
    EXPECT_TRUE(g.Stock.empty());
    EXPECT_EQ(g.Moves, 24);
    ASSERT_EQ(g.DrawStock(), nullptr);  // the redeal
    // Drawing reversed the cards into the waste, and the redeal reverses them again, so the stock
    // is back in its first order. The counter stays at 24, because a redeal is not a move.
    EXPECT_EQ(g.Stock, stock);
    EXPECT_TRUE(g.Waste.empty());
    EXPECT_EQ(g.Moves, 24);
    ASSERT_EQ(g.DrawStock(), nullptr);
    EXPECT_EQ(g.Waste.back(), stock.back());
    EXPECT_EQ(g.Moves, 25);
}

// Each successful kind of move: its effect, then an undo that gives back the exact position.
TEST(KlondikeMoves, EachKindAppliesAndUndoesExactly) {
    using State = KlondikeGameState;
    // Here check looks at the effect of the move before the shared loop undoes it.
    struct Case {
        const char* name;
        std::function<void(State&)> prepare;
        std::function<Error(State&)> op;
        std::function<void(const State&)> check;
    };
    const Case cases[] = {
        {"draw", [](State& g) { g.Stock = H("4c 9h"); },
         [](State& g) { return g.DrawStock(); },
         [](const State& g) {
             // The 9h at the back of the stock becomes the top of the waste, above the 8c.
             EXPECT_EQ(g.Waste, H("8c 9h"));
             EXPECT_EQ(g.Stock, H("4c"));
         }},
        {"redeal", [](State& g) { g.Stock.clear(); g.Waste = H("4c 9h 8c"); },
         [](State& g) { return g.DrawStock(); },
         [](const State& g) {
             // The waste is turned over: the 4c, drawn first, is at the back again and will be the
             // next card drawn.
             EXPECT_EQ(g.Stock, H("8c 9h 4c"));
             EXPECT_TRUE(g.Waste.empty());
             EXPECT_EQ(g.Moves, 5);
         }},
        {"waste to column", [](State& g) { g.Waste = H("Jc"); },
         [](State& g) { return g.MoveWasteToTableau(2); },
         [](const State& g) { EXPECT_EQ(g.Tableau[2], Col("Qd Jc")); EXPECT_TRUE(g.Waste.empty()); }},
        {"waste King to empty column", [](State& g) { g.Waste = H("Kd"); },
         [](State& g) { return g.MoveWasteToTableau(3); },
         [](const State& g) { EXPECT_EQ(g.Tableau[3], Col("Kd")); }},
        {"waste to foundation", [](State& g) { g.Waste = H("2d"); },
         [](State& g) { return g.MoveWasteToFoundation(); },
         [](const State& g) { EXPECT_EQ(g.Foundations[1], 2); EXPECT_TRUE(g.Waste.empty()); }},
        {"column to foundation turns the card below", [](State& g) { g.Tableau[1] = Col("#9d Ac"); },
         [](State& g) { return g.MoveTableauToFoundation(1); },
         [](const State& g) { EXPECT_EQ(g.Foundations[0], 1); EXPECT_EQ(g.Tableau[1], Col("9d")); }},
        {"whole run to empty column turns the card below", [](State&) {},
         [](State& g) { return g.MoveTableauToTableau(0, 3); },
         [](const State& g) {
             // The three cards keep their order in the new column, and the 5h they covered is
             // turned face up. The undo must turn it down again.
             EXPECT_EQ(g.Tableau[3], Col("Ks Qh Jc"));
             EXPECT_EQ(g.Tableau[0], Col("5h"));
         }},
        {"single card to column", [](State& g) { g.Tableau[5] = Col("#4s 8h"); },
         [](State& g) { return g.MoveTableauToTableau(5, 4); },
         [](const State& g) { EXPECT_EQ(g.Tableau[4], Col("9s 8h")); EXPECT_EQ(g.Tableau[5], Col("4s")); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        State g = RefusalBoard();
        // A count other than zero shows that undo brings back the earlier number and does not just
        // clear it.
        g.Moves = 5;
        c.prepare(g);
        const klondikeSnapshot before = g.snapshot();
        ASSERT_EQ(c.op(g), nullptr);
        c.check(g);
        // One entry per action, even when it also turned a card or was a redeal, so a single Undo
        // takes back all of it.
        EXPECT_EQ(g.history.size(), 1u);
        ASSERT_EQ(g.Undo(), nullptr);
        EXPECT_EQ(g.snapshot(), before);
        EXPECT_TRUE(g.history.empty());
    }
}

// The run's move and the draw of the only stock card make 2, and the redeal adds nothing. Undoing
// the redeal therefore leaves 2, and undoing the draw gives 1: undo restores the old count and
// does not subtract one per step.
TEST(KlondikeMoves, MoveCounterCountsMovesButNotRedeals) {
    KlondikeGameState g = RefusalBoard();
    ASSERT_EQ(g.MoveTableauToTableau(0, 3), nullptr);
    ASSERT_EQ(g.DrawStock(), nullptr);
    ASSERT_EQ(g.DrawStock(), nullptr);  // redeal
    EXPECT_EQ(g.Moves, 2);
    ASSERT_EQ(g.Undo(), nullptr);
    EXPECT_EQ(g.Moves, 2);
    ASSERT_EQ(g.Undo(), nullptr);
    EXPECT_EQ(g.Moves, 1);
}

TEST(KlondikeHistory, KeepsTheLast200Steps) {
    KlondikeGameState g = test::SeededDeal(3);
    // A stock of 24 takes 25 steps per round, 24 draws and a redeal, and redeals use up history as
    // well. The 201 steps are eight rounds and one more draw, one step over the limit, so the
    // oldest entry is lost.
    for (int i = 0; i < 201; ++i) ASSERT_EQ(g.DrawStock(), nullptr);
    EXPECT_EQ(g.history.size(), 200u);
    for (int i = 0; i < 200; ++i) ASSERT_EQ(g.Undo(), nullptr) << i;
    // With the entries used up, a further undo is refused, although the position is still one draw
    // away from the deal.
    EXPECT_STREQ(g.Undo(), ErrKlondikeNoUndo);
    EXPECT_EQ(g.Moves, 1);  // back to just after the first draw, whose snapshot was dropped
}

TEST(KlondikeWin, LastCardWinsAndUndoTakesItBack) {
    KlondikeGameState g = test::OneFromWin();
    // The Ks brings spades from 12 to 13, the last foundation to be filled, and raises the counter
    // from 99 to 100.
    ASSERT_EQ(g.MoveWasteToFoundation(), nullptr);
    EXPECT_TRUE(g.Won);
    EXPECT_EQ(g.Moves, 100);
    ASSERT_EQ(g.Undo(), nullptr);
    EXPECT_FALSE(g.Won);
    EXPECT_EQ(g.Waste, H("Ks"));

    // The win must also be noticed when the last card comes from a column: diamonds are at 12 and
    // the Kd is alone in column 6.
    KlondikeGameState t;
    t.Foundations = {13, 12, 13, 13};
    t.Tableau[6] = Col("Kd");
    ASSERT_EQ(t.MoveTableauToFoundation(6), nullptr);
    EXPECT_TRUE(t.Won);
}

TEST(KlondikeWin, NotWonWhileAFoundationIsShort) {
    KlondikeGameState g;
    // The Qh is accepted and brings hearts from 11 to 12, but hearts and spades each still lack
    // their King.
    g.Foundations = {13, 13, 11, 12};
    g.Waste = H("Qh");
    ASSERT_EQ(g.MoveWasteToFoundation(), nullptr);
    EXPECT_FALSE(g.Won);
}

}  // namespace
}  // namespace kb
