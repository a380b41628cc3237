/*
 * Checks the rules of a Vesk round: the deal, the turn cycle of draw, meld and discard, and how
 * money moves when the round ends. Apart from the deals, the rounds are small fixed tables that
 * start in the draw phase for seat 0, and a test that needs a later moment sets Phase or
 * CurrentPlayer by hand. In those tables the antes are already in the pot, while balance deltas
 * are measured from the balance before the ante, so a seat that only loses its ante of 5 shows -5.
 * A refused operation must leave the state as it was, which is checked by comparing text
 * snapshots.
 */
#include "vesk/game.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "fixtures.h"

namespace kb {
namespace {

using test::Balances;
using test::C;
using test::H;
using test::Snapshot;
using test::Table;

std::vector<std::string> names(int n) {
    std::vector<std::string> v;
    for (int i = 0; i < n; ++i) v.push_back("N" + std::to_string(i));
    return v;
}

// Five cards a seat plus one face-up discard use 51 cards at ten seats, leaving a stock of 1.
// Eleven seats would need 56 cards, more than the pack has.
TEST(VeskDeal, EverySeatCountFrom2To10) {
    for (int seats = 2; seats <= 10; ++seats) {
        SCOPED_TRACE(seats);
        auto [g, err] = NewGameWithStakes(names(seats), 1, 200, 10, 3, test::SeededShuffler(seats));
        ASSERT_EQ(err, nullptr);
        EXPECT_TRUE(test::HoldsFullDeck(g));
        EXPECT_EQ(g.Deck.Len(), 52 - 5 * seats - 1);
        EXPECT_EQ(g.DiscardPile.size(), 1u);
        for (const PlayerState& p : g.Players) {
            EXPECT_EQ(p.Hand.size(), 5u);
            EXPECT_EQ(p.Balance, 190);
            // Comparing addresses identifies the seat itself, so this demands that seat 1 is human
            // and that no other seat is.
            EXPECT_EQ(p.IsHuman, &p == &g.Players[1]);
        }
        EXPECT_EQ(g.Pot, 10 * seats);
        // Holds the 200 from before the ante, not the 190 left after it, because settlement
        // computes its deltas from this figure.
        EXPECT_EQ(g.preRoundBalance, std::vector<int64_t>(size_t(seats), 200));
        EXPECT_EQ(g.CurrentPlayer, 0);
        EXPECT_EQ(g.Phase, Phase::PhaseDraw);
        EXPECT_FALSE(g.Result.has_value());
        EXPECT_EQ(g.VeskThreshold, DefaultVeskThreshold);
        EXPECT_EQ(g.VeskMultiplier, 3);
    }
}

TEST(VeskDeal, RefusesOtherSeatCounts) {
    for (int seats : {0, 1, 11, 12}) {
        auto [g, err] = NewGameWithStakes(names(seats), 0, 100, 5, 2);
        EXPECT_EQ(err, ErrBadSeatCount) << seats;
        // The empty state refuses everything instead of dividing by zero or indexing nothing.
        EXPECT_EQ(g.DrawFromDeck().second, ErrWrongPhase);
        EXPECT_EQ(g.Drop().second, ErrWrongPhase);
        EXPECT_EQ(g.Discard(C("Ac")), ErrWrongPhase);
        EXPECT_TRUE(g.NextRound().Players.empty());
    }
}

TEST(VeskDeal, DefaultsNoHumanAndNextRound) {
    // A human index of -1 matches no seat, which gives a table of bots only.
    auto [g, err] = NewGame(names(4), -1);
    ASSERT_EQ(err, nullptr);
    for (const PlayerState& p : g.Players) EXPECT_FALSE(p.IsHuman);
    EXPECT_EQ(g.Pot, 4 * DefaultAnte);
    EXPECT_EQ(g.Players[0].Balance, DefaultStartingCapital - DefaultAnte);
    // The defaults themselves: capital 100, ante 5, multiplier 2, threshold 5.
    EXPECT_EQ(g.Pot, 20);
    EXPECT_EQ(g.Players[0].Balance, 95);
    EXPECT_EQ(g.AnteAmount, 5);
    EXPECT_EQ(g.StartingCapital, 100);
    EXPECT_EQ(g.VeskMultiplier, 2);
    EXPECT_EQ(g.VeskThreshold, 5);

    auto [h, err2] = NewGameWithStakes(names(3), 2, 50, 5, 4, test::SeededShuffler(1));
    ASSERT_EQ(err2, nullptr);
    h.DrawFromDeck();
    h.Discard(h.current().Hand[0]);
    // The turn has to have left seat 0 first, otherwise the check that the next round starts at
    // seat 0 would prove nothing.
    ASSERT_EQ(h.CurrentPlayer, 1);
    // A debt carries over and still pays the ante: -7 becomes the balance before the round and -12
    // after it. The other seats go from 45 to 40, so balances continue from where they stood and
    // are not reset to the capital of 50.
    h.Players[1].Balance = -7;
    GameState next = h.NextRound();
    EXPECT_EQ(next.CurrentPlayer, 0);
    EXPECT_EQ(Balances(next), (std::vector<int64_t>{40, -12, 40}));
    EXPECT_EQ(next.preRoundBalance, (std::vector<int64_t>{45, -7, 45}));
    EXPECT_TRUE(next.Players[2].IsHuman);
    EXPECT_EQ(next.Players[1].Name, "N1");
    EXPECT_EQ(next.VeskMultiplier, 4);
    EXPECT_EQ(next.StartingCapital, 50);
    EXPECT_TRUE(next.Table.empty());
    EXPECT_EQ(next.noProgressTurns, 0);
    // Cards that were in hands or on the discard pile are back in play, so the new deal again
    // accounts for all 52.
    EXPECT_TRUE(test::HoldsFullDeck(next));
}

TEST(VeskSettlement, VeskWorkedExample) {
    GameState g = Table({"Ac 2c", "Kd Qd", "Kh Qh", "Ks Qs"}, "2d");
    ASSERT_EQ(g.DrawFromDeck().second, nullptr);  // weight 5, at the threshold
    auto [r, err] = g.DeclareVesk();
    ASSERT_EQ(err, nullptr);
    EXPECT_TRUE(r.VeskCall);
    EXPECT_EQ(r.Winner, 0);
    EXPECT_EQ(r.Pot, 20);
    // The pot is 20 and the multiplier of 2 adds another 20, which the three losers pay as 7, 7
    // and 6. With the ante of 5 they end at -12, -12 and -11, and the declarer gains 20 + 20 - 5 =
    // 35.
    EXPECT_EQ(r.BalanceDeltas, (std::vector<int64_t>{35, -12, -12, -11}));
    EXPECT_EQ(Balances(g), (std::vector<int64_t>{135, 88, 88, 89}));
    EXPECT_EQ(g.Pot, 0);
    EXPECT_EQ(g.Phase, Phase::PhaseGameOver);
    ASSERT_TRUE(g.Result);
    EXPECT_EQ(g.Result->BalanceDeltas, r.BalanceDeltas);
}

// In these rows P is the pot and E the extra the losers pay, P times the multiplier less one.
// Units that don't divide evenly go to the earliest losing seats, passing over the declarer. In
// the third row E is 4, so seats 0, 1 and 3 pay 2, 1 and 1 on top of an ante of 1. Each row sums
// to zero.
TEST(VeskSettlement, VeskSplitsTheExtraWithRemainders) {
    struct Case {
        int seats, declarer;
        int64_t ante, mult;
        std::vector<int64_t> deltas;
    };
    const Case cases[] = {
        {2, 1, 5, 2, {-15, 15}},           // P 10, E 10, one loser
        {3, 1, 5, 3, {-20, 40, -20}},      // P 15, E 30: 15 each
        {4, 2, 1, 2, {-3, -2, 7, -2}},     // P 4, E 4: 2, 1, 1 in seat order
        {4, 0, 5, 3, {55, -19, -18, -18}}, // P 20, E 40: 14, 13, 13
    };
    for (const Case& c : cases) {
        // Seats share the same K♣ here because settlement needs only a light hand for the
        // declarer. The ace weighs 1 and passes the threshold.
        std::vector<std::string> hands(size_t(c.seats), "Kc");
        hands[size_t(c.declarer)] = "Ad";
        GameState g = Table(hands, "", "", c.ante);
        g.CurrentPlayer = c.declarer;
        g.VeskMultiplier = c.mult;
        // A declaration is accepted only after drawing, so the test moves straight to that phase.
        g.Phase = Phase::PhaseAction;
        auto [r, err] = g.DeclareVesk();
        ASSERT_EQ(err, nullptr);
        EXPECT_EQ(r.BalanceDeltas, c.deltas);
        EXPECT_EQ(r.Pot, c.ante * c.seats);
    }
}

// The dropper wins only with a strictly lower weight than all the others. When caught, it loses
// its ante and pays a penalty of 5 more, and the seats with the lowest weight share pot and
// penalty. The two are split separately, with odd units to the earlier seat: two catchers get 10 +
// 3 and 10 + 2, which less the ante is 8 and 7. Winner then names the first catcher in seat order.
TEST(VeskSettlement, Drops) {
    struct Case {
        const char* name;
        std::vector<std::string> hands;  // seat 0 drops
        bool caught;
        int64_t winner;
        std::vector<int64_t> deltas;
    };
    const Case cases[] = {
        {"strictly lowest", {"3c", "4c", "9c", "Qc 2d"}, false, 0, {15, -5, -5, -5}},
        {"a tie is caught", {"3c", "9d", "3h", "Kc"}, true, 2, {-10, -5, 20, -5}},
        {"one lower", {"Ac 2c 3c", "4c", "Kd", "2h"}, true, 3, {-10, -5, -5, 20}},
        {"two catchers share pot and penalty", {"4c", "2d", "Kd", "2h"}, true, 1, {-10, 8, -5, 7}},
        {"dropper ties with two", {"2c", "2d", "Kd", "2h"}, true, 1, {-10, 8, -5, 7}},
        {"three catchers", {"Kc", "Ad", "Ah", "As"}, true, 1, {-10, 4, 4, 2}},  // 7+2, 7+2, 6+1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameState g = Table(c.hands);
        // Dropping is legal only before drawing, the phase in which the table starts.
        auto [r, err] = g.Drop();
        ASSERT_EQ(err, nullptr);
        EXPECT_TRUE(r.DropCall);
        EXPECT_EQ(r.DropCaught, c.caught);
        EXPECT_EQ(r.Winner, c.winner);
        EXPECT_EQ(r.Pot, 20);
        EXPECT_EQ(r.BalanceDeltas, c.deltas);
        EXPECT_EQ(g.Pot, 0);
        EXPECT_EQ(g.Phase, Phase::PhaseGameOver);
    }
}

TEST(VeskSettlement, EmptyHandTakesThePot) {
    GameState g = Table({"5s 6s", "Kd", "Kh"}, "7s");
    ASSERT_EQ(g.DrawFromDeck().second, nullptr);
    ASSERT_EQ(g.LayNewMeld(H("5s 6s 7s")), nullptr);  // no discard needed
    ASSERT_TRUE(g.Result);
    EXPECT_FALSE(g.Result->DropCall || g.Result->VeskCall || g.Result->DeadRound);
    EXPECT_EQ(g.Result->Winner, 0);
    // Three antes make a pot of 15, less the winner's own 5.
    EXPECT_EQ(g.Result->BalanceDeltas, (std::vector<int64_t>{10, -5, -5}));
    EXPECT_EQ(g.DiscardPile.size(), 0u);

    // Adding the last card wins too, also for a card of someone else's meld.
    GameState h = Table({"Kd", "8s 2c", "Kh"}, "9c");
    h.Table.push_back(TableMeld{0, MeldKind::KindSequence, H("5s 6s 7s")});
    h.CurrentPlayer = 1;
    h.Phase = Phase::PhaseAction;
    ASSERT_EQ(h.Discard(C("2c")), nullptr);
    EXPECT_EQ(h.CurrentPlayer, 2);  // turn passed; hand of one is left
    // The discard has passed the turn to seat 2, so the turn is put back by hand to let seat 1
    // play its last card.
    h.CurrentPlayer = 1;
    h.Phase = Phase::PhaseAction;
    ASSERT_EQ(h.AddToMeld(0, C("8s")), nullptr);
    EXPECT_EQ(h.Result->Winner, 1);
    EXPECT_EQ(h.Table[0].Owner, 0);  // the layer keeps the meld

    // Discarding the last card wins.
    GameState d = Table({"Kd", "Kh"});
    d.Phase = Phase::PhaseAction;
    ASSERT_EQ(d.Discard(C("Kd")), nullptr);
    EXPECT_EQ(d.Result->Winner, 0);
    // The winning card still goes onto the pile before the round ends.
    EXPECT_EQ(d.DiscardPile, H("Kd"));
}

TEST(VeskDeadRound, ReshuffleFailure) {
    // The stock is empty and the pile holds only its top card, which is not reshuffled, so there
    // is nothing left to draw.
    GameState g = Table({"Kc Qc", "Kd Qd", "Kh Qh", "Ks Qs"}, "", "9h");
    auto [card, err] = g.DrawFromDeck();
    EXPECT_EQ(err, ErrDeckExhausted);
    // The card returned with an error has rank 0, which no real card has, so callers must look at
    // the error first.
    EXPECT_EQ(card, (Card{Suit::Clubs, 0}));
    ASSERT_TRUE(g.Result);
    EXPECT_TRUE(g.Result->DeadRound);
    // Winner is 0 here although nobody wins, so DeadRound has to be tested before Winner is read.
    EXPECT_EQ(g.Result->Winner, 0);
    EXPECT_EQ(g.Result->Pot, 20);
    EXPECT_EQ(g.Result->BalanceDeltas, (std::vector<int64_t>{0, 0, 0, 0}));
    // The antes are refunded, from 95 back to 100, while the result still records the pot of 20
    // that was at stake.
    EXPECT_EQ(Balances(g), (std::vector<int64_t>{100, 100, 100, 100}));
    EXPECT_EQ(g.Pot, 0);
    EXPECT_EQ(g.Players[0].Hand, H("Kc Qc"));
    EXPECT_EQ(g.DrawFromDeck().second, ErrWrongPhase);  // over for good
}

TEST(VeskDeadRound, ReshuffleKeepsTheTopDiscard) {
    GameState g = Table({"Kc", "Kd"}, "", "2h 3h 4h 5h");
    // A shuffler that reverses: an unshuffled stock would hand out 2♥ first.
    Hand handed;
    // The lambda keeps a reference to handed, which must therefore outlive the draw that calls it.
    g.shuffler = [&handed](Deck& d) {
        handed = d.cards;
        std::reverse(d.cards.begin(), d.cards.end());
    };
    auto [card, err] = g.DrawFromDeck();
    ASSERT_EQ(err, nullptr);
    EXPECT_EQ(g.DiscardPile, H("5h"));
    EXPECT_EQ(handed, H("2h 3h 4h")) << "all but the top, bottom first, go to the shuffle";
    EXPECT_EQ(card, C("4h"));
    // The reversed stock is 4♥ 3♥ 2♥. Drawing takes from the front, so 4♥ goes to the hand and 3♥
    // 2♥ remain.
    EXPECT_EQ(g.Deck.cards, H("3h 2h"));
    EXPECT_EQ(g.Deck.Len(), 2);
    EXPECT_TRUE(hasCard(H("2h 3h 4h"), card));
    EXPECT_EQ(g.Players[0].Hand.back(), card);
    EXPECT_EQ(g.Phase, Phase::PhaseAction);
}

TEST(VeskDeadRound, FourHundredthDiscard) {
    // Taking the discard and throwing it back never resets the count.
    GameState g = Table({"Kc Qc", "Kd Qd"}, "2s 3s", "9h");
    // Runs 399 full turns, one short of the limit. With two seats the turn after discard i belongs
    // to seat i % 2, which shows that each discard passed the turn.
    for (int i = 1; i < maxNoProgressTurns; ++i) {
        auto [card, err] = g.DrawFromDiscard();
        ASSERT_EQ(err, nullptr);
        ASSERT_EQ(g.Discard(card), nullptr);
        ASSERT_FALSE(g.over()) << i;
        ASSERT_EQ(g.CurrentPlayer, i % 2);
    }
    // The literal pins the limit itself, since the loop alone would follow a changed constant.
    EXPECT_EQ(g.noProgressTurns, 399);
    auto [card, err] = g.DrawFromDiscard();
    ASSERT_EQ(err, nullptr);
    ASSERT_EQ(g.Discard(card), nullptr);
    ASSERT_TRUE(g.Result);
    EXPECT_TRUE(g.Result->DeadRound);
    EXPECT_EQ(g.Result->BalanceDeltas, (std::vector<int64_t>{0, 0}));
    EXPECT_EQ(g.Result->Pot, 10);
}

TEST(VeskDeadRound, LayingOrAddingResetsTheCount) {
    GameState g = Table({"5s 6s 7s 8s Kc", "Kd"});
    g.Phase = Phase::PhaseAction;
    // One discard short of a dead round, so a count that was not cleared shows up at once.
    g.noProgressTurns = 399;
    ASSERT_EQ(g.LayNewMeld(H("5s 6s 7s")), nullptr);
    EXPECT_EQ(g.noProgressTurns, 0);
    g.noProgressTurns = 399;
    ASSERT_EQ(g.AddToMeld(0, C("8s")), nullptr);
    EXPECT_EQ(g.noProgressTurns, 0);
    ASSERT_EQ(g.Discard(C("Kc")), nullptr);  // the last card: a win, not a count
    EXPECT_FALSE(g.Result->DeadRound);
}

TEST(VeskMelds, KindsAndExtensions) {
    GameState g = Table({"7c 7d 7h 5s 6s 7s 8s 8h 4s Kd", "Kc"});
    g.Phase = Phase::PhaseAction;
    ASSERT_EQ(g.LayNewMeld(H("7c 7d 7h")), nullptr);
    // The cards are given out of order and still count as a run, so the check can't depend on the
    // order in which they are passed.
    ASSERT_EQ(g.LayNewMeld(H("6s 7s 5s")), nullptr);
    EXPECT_EQ(g.Table[0].Kind, MeldKind::KindSet);
    EXPECT_EQ(g.Table[1].Kind, MeldKind::KindSequence);
    EXPECT_EQ(g.Table[1].Cards, H("6s 7s 5s"));  // as laid, never sorted
    EXPECT_EQ(g.Table[1].Owner, 0);

    const std::string before = Snapshot(g);
    // 8♥ has the right rank for the run but the wrong suit, and 8♠ below has the wrong rank for
    // the set. Both cards are in hand, so the refusal comes from the fit alone.
    EXPECT_EQ(g.AddToMeld(1, C("8h")), ErrCannotExtend);
    EXPECT_EQ(g.AddToMeld(0, C("8s")), ErrCannotExtend);
    EXPECT_EQ(Snapshot(g), before);

    ASSERT_EQ(g.AddToMeld(1, C("8s")), nullptr);
    // After 8♠ the stored order is 6 7 5 8, so the low end of the run has to be worked out from
    // all the cards, not read from the first one.
    ASSERT_EQ(g.AddToMeld(1, C("4s")), nullptr);  // below the run, stored at the end
    EXPECT_EQ(g.Table[1].Cards, H("6s 7s 5s 8s 4s"));
    // 7♠ would complete the set of sevens, but holding the card is checked before whether it fits.
    ASSERT_EQ(g.AddToMeld(0, C("7s")), ErrCardNotInHand);  // 7♠ is already on the table
    EXPECT_EQ(g.Players[0].Hand, H("8h Kd"));
    EXPECT_EQ(g.Phase, Phase::PhaseAction);
    EXPECT_EQ(g.LayNewMeld(H("8h Kd")), ErrInvalidMeld);
}

TEST(VeskMelds, AddingToASet) {
    GameState g = Table({"7s Kd", "Kc"});
    g.Table.push_back(TableMeld{1, MeldKind::KindSet, H("7c 7d 7h")});
    g.Phase = Phase::PhaseAction;
    ASSERT_EQ(g.AddToMeld(0, C("7s")), nullptr);
    EXPECT_EQ(g.Table[0].Cards, H("7c 7d 7h 7s"));
    // Ownership stays with the seat that laid the meld, not the one that extended it.
    EXPECT_EQ(g.Table[0].Owner, 1);
}

// One refused operation: the expected error and no change at all.
struct Refusal {
    const char* name;
    // Runs before the snapshot is taken, so its own changes don't count as changes made by the
    // refused operation.
    std::function<void(GameState&)> setup;
    std::function<Error(GameState&)> op;
    Error want;
};

// Several cases break two rules at once to pin which error comes first: the phase, then the meld
// index, then whether the card is held, then whether the cards are valid or fit. K♣ Q♣ 2♦, for
// example, is both missing a card and no meld, and reports the missing card. Asking for K♣ twice
// reports an invalid meld, though only one is held.
TEST(VeskChecks, RefusalsInOrderAndNothingChanges) {
    auto action = [](GameState& g) { g.Phase = Phase::PhaseAction; };
    auto draw = [](GameState&) {};
    // A drop ends the round whether or not it is caught, which makes it the shortest way to a
    // finished state.
    auto over = [](GameState& g) { g.Drop(); };
    auto withMeld = [](GameState& g) {
        g.Phase = Phase::PhaseAction;
        g.Table.push_back(TableMeld{1, MeldKind::KindSequence, H("5s 6s 7s")});
    };
    const Refusal cases[] = {
        {"draw in action", action, [](GameState& g) { return g.DrawFromDeck().second; }, ErrWrongPhase},
        {"discard draw in action", action, [](GameState& g) { return g.DrawFromDiscard().second; }, ErrWrongPhase},
        {"discard draw, empty pile, action", [](GameState& g) { g.DiscardPile.clear(); g.Phase = Phase::PhaseAction; },
         [](GameState& g) { return g.DrawFromDiscard().second; }, ErrWrongPhase},
        {"discard draw, empty pile", [](GameState& g) { g.DiscardPile.clear(); },
         [](GameState& g) { return g.DrawFromDiscard().second; }, ErrDiscardPileEmpty},
        {"drop after drawing", action, [](GameState& g) { return g.Drop().second; }, ErrWrongPhase},
        {"vesk before drawing", draw, [](GameState& g) { return g.DeclareVesk().second; }, ErrWrongPhase},
        {"vesk too heavy", action, [](GameState& g) { return g.DeclareVesk().second; }, ErrVeskNotAllowed},
        {"lay in draw phase, bad cards", draw, [](GameState& g) { return g.LayNewMeld(H("2d 9h")); }, ErrWrongPhase},
        {"lay missing card before validity", action, [](GameState& g) { return g.LayNewMeld(H("Kc Qc 2d")); },
         ErrCardNotInHand},
        {"lay invalid", action, [](GameState& g) { return g.LayNewMeld(H("Kc Qc 9h")); }, ErrInvalidMeld},
        {"lay too short", action, [](GameState& g) { return g.LayNewMeld(H("Kc Qc")); }, ErrInvalidMeld},
        {"lay one card twice", action, [](GameState& g) { return g.LayNewMeld(H("Kc Kc Qc")); }, ErrInvalidMeld},
        {"add in draw phase", draw, [](GameState& g) { return g.AddToMeld(0, C("2d")); }, ErrWrongPhase},
        {"add, no meld, card missing", action, [](GameState& g) { return g.AddToMeld(0, C("2d")); }, ErrMeldNotFound},
        {"add, negative index", withMeld, [](GameState& g) { return g.AddToMeld(-1, C("8s")); }, ErrMeldNotFound},
        {"add, index past the end", withMeld, [](GameState& g) { return g.AddToMeld(1, C("8s")); }, ErrMeldNotFound},
        {"add, card missing before fit", withMeld, [](GameState& g) { return g.AddToMeld(0, C("Ah")); },
         ErrCardNotInHand},
        {"add, does not fit", withMeld, [](GameState& g) { return g.AddToMeld(0, C("Kc")); }, ErrCannotExtend},
        {"discard in draw phase", draw, [](GameState& g) { return g.Discard(C("Kc")); }, ErrWrongPhase},
        {"discard missing card", action, [](GameState& g) { return g.Discard(C("2d")); }, ErrCardNotInHand},
        {"discard after the end", over, [](GameState& g) { return g.Discard(C("Kc")); }, ErrWrongPhase},
        {"draw after the end", over, [](GameState& g) { return g.DrawFromDeck().second; }, ErrWrongPhase},
        {"lay after the end", over, [](GameState& g) { return g.LayNewMeld(H("Kc Qc Jc")); }, ErrWrongPhase},
        {"vesk after the end", over, [](GameState& g) { return g.DeclareVesk().second; }, ErrWrongPhase},
        {"drop after the end", over, [](GameState& g) { return g.Drop().second; }, ErrWrongPhase},
    };
    // Seat 0 holds a valid run, K♣ Q♣ J♣, so laying it after the end can fail only because of the
    // phase. The hand weighs 39, far above the declaration threshold.
    for (const Refusal& c : cases) {
        SCOPED_TRACE(c.name);
        GameState g = Table({"Kc Qc Jc 9h", "8s 2c"}, "3d 4d", "Ah");
        c.setup(g);
        const std::string before = Snapshot(g);
        EXPECT_EQ(c.op(g), c.want);
        EXPECT_EQ(Snapshot(g), before);
    }
}

TEST(VeskTurns, DrawsDiscardAndPassing) {
    GameState g = Table({"Kc", "Kd", "Kh"}, "2s 3s", "Ah 9h");
    auto [c1, e1] = g.DrawFromDeck();
    ASSERT_EQ(e1, nullptr);
    // The stock is drawn from the front and a drawn card joins the end of the hand, while the top
    // of the discard pile is its last card.
    EXPECT_EQ(c1, C("2s"));
    EXPECT_EQ(g.Players[0].Hand, H("Kc 2s"));
    ASSERT_EQ(g.Discard(C("Kc")), nullptr);
    EXPECT_EQ(g.CurrentPlayer, 1);
    EXPECT_EQ(g.Phase, Phase::PhaseDraw);
    EXPECT_EQ(g.PeekDiscard(), std::make_pair(C("Kc"), true));
    // The count goes up with the discard that closes a turn.
    EXPECT_EQ(g.noProgressTurns, 1);

    auto [c2, e2] = g.DrawFromDiscard();
    ASSERT_EQ(e2, nullptr);
    EXPECT_EQ(c2, C("Kc"));
    EXPECT_EQ(g.Players[1].Hand, H("Kd Kc"));
    // Taking K♣ uncovers the pile as it was before seat 0's discard.
    EXPECT_EQ(g.DiscardPile, H("Ah 9h"));
    ASSERT_EQ(g.Discard(C("Kd")), nullptr);
    ASSERT_EQ(g.DrawFromDeck().second, nullptr);
    ASSERT_EQ(g.Discard(C("3s")), nullptr);
    EXPECT_EQ(g.CurrentPlayer, 0);  // wraps round

    GameState e = Table({"Kc", "Kd"});
    // An empty pile is reported by the false flag, paired with the same rank 0 card that a failed
    // draw returns.
    EXPECT_EQ(e.PeekDiscard(), std::make_pair(Card{Suit::Clubs, 0}, false));
}

TEST(VeskTurns, VeskAtTheThresholdOnly) {
    GameState g = Table({"Ac 2c", "Kd"}, "2d 3d");
    ASSERT_EQ(g.DrawFromDeck().second, nullptr);  // weight 5
    // The copy is made after the draw, so both states are in the action phase and differ only in
    // the hand. The refusal on one can't affect the declaration on the other.
    GameState heavy = g;
    heavy.Players[0].Hand = H("Ac 2c 3d");  // weight 6
    const std::string before = Snapshot(heavy);
    EXPECT_EQ(heavy.DeclareVesk().second, ErrVeskNotAllowed);
    EXPECT_EQ(Snapshot(heavy), before);
    EXPECT_EQ(heavy.Phase, Phase::PhaseAction);
    EXPECT_EQ(g.DeclareVesk().second, nullptr);
}

TEST(VeskPlayer, RemoveCardsAllOrNothing) {
    PlayerState p;
    p.Hand = H("Ac 2c 3c 2c");
    EXPECT_FALSE(p.RemoveCards(H("Ac 9h")));
    EXPECT_EQ(p.Hand, H("Ac 2c 3c 2c"));
    // One ace can't satisfy a request for two, so repeated cards are counted. The removals below
    // also rely on this refusal having left the hand whole.
    EXPECT_FALSE(p.RemoveCards(H("Ac Ac")));
    EXPECT_TRUE(p.RemoveCards(H("2c 3c")));
    // Only one of the two 2♣ goes for each one requested, so the other is still there.
    EXPECT_EQ(p.Hand, H("Ac 2c"));
    EXPECT_TRUE(p.RemoveCard(C("2c")));
    EXPECT_FALSE(p.RemoveCard(C("2c")));
    EXPECT_EQ(p.HandValue(), 1);
}

// The phase prints as its number, 0 for draw and 1 for action, and an empty pile prints the rank 0
// card as 0♣.
TEST(VeskState, DebugString) {
    GameState g = Table({"Kc", "Kd"}, "2s 3s 4s", "Ah 9h");
    EXPECT_EQ(g.String(), "ход: P0 | фаза: 0 | сброс сверху: 9♥ | колода: 3 карт");
    g.DiscardPile.clear();
    g.Phase = Phase::PhaseAction;
    EXPECT_EQ(g.String(), "ход: P0 | фаза: 1 | сброс сверху: 0♣ | колода: 3 карт");
}

}  // namespace
}  // namespace kb
