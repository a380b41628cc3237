/*
 * Plays bouts of Durak move by move and checks the state after the steps that matter. A deal or a
 * hand-built position starts in the attack phase; a lead opens defence, a beaten card opens
 * throwing in, and a throw-in goes back to defence. A bout ends by a take, by every thrower
 * passing in a row, or by a full beaten table. Then hands are refilled from the talon, empty seats
 * leave, and the next attacker is found or the match ends. Moves return null on success and an
 * error constant on refusal, so the steps of a sequence are asserted one by one.
 */
#include "durak/durak_game.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <utility>

#include "durak_fixture.h"

namespace kb {
namespace {

using test::C;
using test::Cs;
using test::Position;

TEST(DurakDeal, TalonAndHandSizesForEverySeatCount) {
    struct Case {
        int seats;
        size_t talon;
    };
    // Six cards per seat leave 36 minus six times the seats, which gives 24 for two. Six seats
    // would leave no talon, so the trump card is held back and the last seat gets five cards.
    for (Case tc : {Case{2, 24}, Case{3, 18}, Case{4, 12}, Case{5, 6}, Case{6, 1}}) {
        SCOPED_TRACE(tc.seats);
        Deck deck = test::SeededDeck(uint64_t(tc.seats));
        const Hand order = deck.cards;
        DurakGameState g = NewDurakGameFromDeck(test::SeatNames(tc.seats), 0, deck);
        EXPECT_EQ(g.Talon.size(), tc.talon);
        EXPECT_EQ(g.TrumpCard, order.back());
        EXPECT_EQ(g.TrumpSuit, order.back().suit);
        EXPECT_EQ(g.Talon.back(), g.TrumpCard);
        for (int s = 0; s < tc.seats; ++s) {
            const bool shortSeat = tc.seats == 6 && s == 5;
            ASSERT_EQ(g.Players[size_t(s)].Hand.size(), shortSeat ? 5u : 6u) << "seat " << s;
            // Dealt in passes: seat s gets every seats-th card from position s.
            for (size_t k = 0; k < g.Players[size_t(s)].Hand.size(); ++k)
                EXPECT_EQ(g.Players[size_t(s)].Hand[k], order[size_t(s) + k * size_t(tc.seats)]);
        }
        EXPECT_TRUE(g.Players[0].IsHuman);
        EXPECT_FALSE(g.Players[1].IsHuman);
        EXPECT_EQ(g.Phase, DurakPhaseAttack);
        EXPECT_TRUE(g.Table.empty());
    }
}

TEST(DurakDeal, LowestTrumpLeadsAndSeatZeroWithoutTrumps) {
    // Unshuffled, two seats take the twelve lowest clubs and diamonds; the trump is spades.
    DurakGameState none = NewDurakGameFromDeck(test::SeatNames(2), -1, NewDurakDeck());
    EXPECT_EQ(none.TrumpSuit, Suit::Spades);
    EXPECT_EQ(none.AttackerIdx, 0);
    EXPECT_EQ(none.DefenderIdx, 1);

    // Three seats, trump hearts: the lowest trumps are seat 0's 8, seat 1's 9 and seat 2's 7,
    // so seat 2 leads against seat 0.
    Deck d;
    // Each group of three is one pass round the seats, so seat 0 takes the first card of every
    // group: 6c, 7c, 8h, 10c, Jh, Kc.
    d.cards = Cs("6c 9h 7h  7c Qh 8c  8h Kh 9c  10c Ah Jc  Jh 6d Qc  Kc 7d Ac");
    d.cards.insert(d.cards.end(), {C("8d"), C("9d"), C("10h")});
    d.cards.push_back(C("6h"));  // the trump card stays in the talon
    DurakGameState g = NewDurakGameFromDeck(test::SeatNames(3), 0, d);
    EXPECT_EQ(g.TrumpSuit, Suit::Hearts);
    EXPECT_EQ(g.AttackerIdx, 2);
    EXPECT_EQ(g.DefenderIdx, 0);
    // The throw order starts with the attacker and goes round, leaving out the defender, seat 0.
    EXPECT_EQ(g.ThrowOrder, (std::vector<int>{2, 1}));
    EXPECT_EQ(g.Talon, Cs("8d 9d 10h 6h"));
}

TEST(DurakRules, BeatsTable) {
    struct Case {
        const char* attack;
        const char* defence;
        bool beats;
    };
    // Spades are trumps. A card wins by a higher rank in the same suit or as a trump against a
    // plain suit; an equal card does not win, and even the ace of hearts fails against the lowest
    // trump.
    for (Case tc : {Case{"7h", "9h", true}, Case{"7h", "6s", true}, Case{"7h", "9c", false},
                    Case{"7h", "6h", false}, Case{"7h", "7h", false}, Case{"Kh", "Ah", true},
                    Case{"6s", "7s", true}, Case{"7s", "6s", false}, Case{"6s", "Ah", false},
                    Case{"10d", "Jd", true}}) {
        EXPECT_EQ(durakBeats(C(tc.attack), C(tc.defence), Suit::Spades), tc.beats)
            << tc.attack << " by " << tc.defence;
    }
    EXPECT_EQ(durakRankOrder(6), 0);
    EXPECT_EQ(durakRankOrder(King), 7);
    EXPECT_EQ(durakRankOrder(Ace), 8);
}

TEST(DurakBout, AttackCapIsTheDefendersHandAtTheStart) {
    // Three cards in defence: the third beaten card ends the bout at once.
    DurakGameState g = Position({"6c 6d 6h Kd", "7c 7d 7h", "9s"}, "", Suit::Spades, 0);
    EXPECT_EQ(g.attackCap, 3);
    ASSERT_EQ(g.ThrowIn(C("6c")), nullptr);
    ASSERT_EQ(g.Defend(C("7c")), nullptr);
    ASSERT_EQ(g.ThrowIn(C("6d")), nullptr);
    ASSERT_EQ(g.Defend(C("7d")), nullptr);
    // The turn moved on from seat 0 when it threw in 6d, so seat 2 has to pass before seat 0 can
    // add 6h.
    ASSERT_EQ(g.Pass(), nullptr);  // seat 2
    ASSERT_EQ(g.ThrowIn(C("6h")), nullptr);
    // This third pair reaches the cap, so the bout closes inside Defend with no passes.
    ASSERT_EQ(g.Defend(C("7h")), nullptr);
    EXPECT_TRUE(g.Table.empty());
    EXPECT_EQ(g.takesSinceBito, 0);
    // The defender is out of cards with an empty talon; seat 2 attacks seat 0.
    EXPECT_TRUE(g.Players[1].Out);
    EXPECT_EQ(g.AttackerIdx, 2);
    EXPECT_EQ(g.DefenderIdx, 0);

    // The cap is the defender's hand size but at most six: eight cards give 6, one card gives 1.
    DurakGameState big = Position({"6c", "7c 7d 7h 8c 8d 8h 9c 9d", "9s"}, "", Suit::Spades, 0);
    EXPECT_EQ(big.attackCap, 6);
    DurakGameState small = Position({"6c", "7c", "9s"}, "", Suit::Spades, 0);
    EXPECT_EQ(small.attackCap, 1);
}

TEST(DurakBout, ThrowInNeedsARankOnTheTable) {
    DurakGameState g = Position({"6c 9d 7h", "7c Ks", "8h"}, "", Suit::Spades, 0);
    ASSERT_EQ(g.ThrowIn(C("6c")), nullptr);
    ASSERT_EQ(g.Defend(C("7c")), nullptr);
    ASSERT_EQ(g.Phase, DurakPhaseThrowIn);
    ASSERT_EQ(g.CurrentThrower(), 0);
    // A refused throw-in must leave even the turn as it was, since seat 0 tries again straight
    // after.
    const DurakGameState before = g;
    EXPECT_EQ(g.ThrowIn(C("9d")), ErrDurakInvalidThrowIn);
    EXPECT_EQ(g, before);
    // The defence card's rank counts too.
    EXPECT_EQ(g.ThrowIn(C("7h")), nullptr);
    EXPECT_EQ(g.Phase, DurakPhaseDefend);
}

// Attacker 0 leads, defender 1 beats, the attacker throws in and it is beaten again; then every
// thrower passes. The pass after the first thrower's throw-in has to wrap round the order.
TEST(DurakBout, PassesWrapRoundTheThrowOrder) {
    for (int seats = 3; seats <= 6; ++seats) {
        SCOPED_TRACE(seats);
        std::vector<std::string> hands(size_t(seats), "Jd");
        hands[0] = "6c 6h Qd";
        // The defender starts with three cards and two pairs are played, so the cap of three is
        // not reached and the bout has to end by passes.
        hands[1] = "7c 7h Kd";
        DurakGameState g = Position(hands, "", Suit::Spades, 0);
        std::vector<int> order{0};
        for (int s = 2; s < seats; ++s) order.push_back(s);
        ASSERT_EQ(g.ThrowOrder, order);

        ASSERT_EQ(g.ThrowIn(C("6c")), nullptr);
        ASSERT_EQ(g.Defend(C("7c")), nullptr);
        ASSERT_EQ(g.CurrentThrower(), 0);
        ASSERT_EQ(g.ThrowIn(C("6h")), nullptr);
        ASSERT_EQ(g.Defend(C("7h")), nullptr);

        // Passes from position 1 to the end, then round to position 0.
        const int len = int(order.size());
        // With four seats the order is 0, 2, 3, so k from 1 to 3 expects seats 2, 3 and then 0.
        for (int k = 1; k <= len; ++k) {
            ASSERT_EQ(g.Phase, DurakPhaseThrowIn) << "pass " << k;
            ASSERT_GE(g.ThrowTurnPos, 0);
            ASSERT_LT(g.ThrowTurnPos, len);
            EXPECT_EQ(g.CurrentThrower(), order[size_t(k % len)]);
            ASSERT_EQ(g.Pass(), nullptr);
        }
        EXPECT_TRUE(g.Table.empty()) << "the last pass beats the table off";
        EXPECT_EQ(g.AttackerIdx, 2);
    }
}

TEST(DurakBout, AThrowInRestartsThePassCount) {
    // Four seats, throwers 0, 2, 3.
    DurakGameState g = Position({"6c Qd", "7c 8h Kd", "7h Jd", "9h"}, "", Suit::Spades, 0);
    ASSERT_EQ(g.ThrowIn(C("6c")), nullptr);
    ASSERT_EQ(g.Defend(C("7c")), nullptr);
    ASSERT_EQ(g.Pass(), nullptr);  // seat 0
    EXPECT_EQ(g.passedSinceThrow, 1);
    ASSERT_EQ(g.CurrentThrower(), 2);
    // Seat 2's throw-in cancels the earlier pass of seat 0, which must be asked again because the
    // table has changed.
    ASSERT_EQ(g.ThrowIn(C("7h")), nullptr);
    EXPECT_EQ(g.passedSinceThrow, 0);
    ASSERT_EQ(g.Defend(C("8h")), nullptr);
    ASSERT_EQ(g.CurrentThrower(), 3);
    ASSERT_EQ(g.Pass(), nullptr);  // seat 3
    ASSERT_EQ(g.CurrentThrower(), 0);
    ASSERT_EQ(g.Pass(), nullptr);  // seat 0
    ASSERT_EQ(g.CurrentThrower(), 2);
    ASSERT_EQ(g.Phase, DurakPhaseThrowIn);
    ASSERT_EQ(g.Pass(), nullptr);  // seat 2: third pass in a row
    EXPECT_TRUE(g.Table.empty());
    EXPECT_EQ(g.Players[1].Hand, Cs("Kd"));
}

TEST(DurakBout, TakeMovesTheTableAndTheTakerDrawsNothing) {
    // The talon is drawn from the front, so its last card, the trump card, goes out last. Seat 0
    // plays both its cards and needs six; the two that remain go to seat 2.
    DurakGameState g = Position({"6c 6h", "7c 9d", "Jd"}, "8s 9s 10s Js Qs Ks As 6s", Suit::Spades, 0);
    ASSERT_EQ(g.ThrowIn(C("6c")), nullptr);
    ASSERT_EQ(g.Defend(C("7c")), nullptr);
    // This second attack stays unbeaten, so the take covers both a full pair and an open one.
    ASSERT_EQ(g.ThrowIn(C("6h")), nullptr);
    ASSERT_EQ(g.Take(), nullptr);
    // Pair by pair, attack then defence, appended to the hand.
    EXPECT_EQ(g.Players[1].Hand, Cs("9d 6c 7c 6h"));
    // The attacker draws first, then seat 2; the taker draws nothing.
    EXPECT_EQ(g.Players[0].Hand, Cs("8s 9s 10s Js Qs Ks"));
    EXPECT_EQ(g.Players[2].Hand, Cs("Jd As 6s"));
    EXPECT_TRUE(g.Talon.empty());
    EXPECT_EQ(g.takesSinceBito, 1);
    // The seat after the taker attacks.
    EXPECT_EQ(g.AttackerIdx, 2);
    EXPECT_EQ(g.DefenderIdx, 0);
    EXPECT_EQ(g.Phase, DurakPhaseAttack);
    EXPECT_EQ(g.ThrowOrder, (std::vector<int>{2, 1}));
}

TEST(DurakBout, BeatenOffRefillsAttackerThenThrowersThenDefender) {
    // Four seats: attacker 1, defender 2, throwers 1, 3, 0. Needs: seat 1 five, seat 3 one,
    // seat 0 two, seat 2 one; the talon holds exactly nine.
    DurakGameState g = Position({"9c 9d 9h 10c", "6c Jd", "8c Qd Qh Qc Kd Kh", "10d 10h Jc Jh Kc"},
                                "6d 7d 8d 6h 7h 8h 9s 10s Ks", Suit::Spades, 1);
    ASSERT_EQ(g.DefenderIdx, 2);
    ASSERT_EQ(g.ThrowOrder, (std::vector<int>{1, 3, 0}));
    g.takesSinceBito = 5;
    ASSERT_EQ(g.ThrowIn(C("6c")), nullptr);
    ASSERT_EQ(g.Defend(C("8c")), nullptr);
    for (int i = 0; i < 3; ++i) ASSERT_EQ(g.Pass(), nullptr);
    EXPECT_EQ(g.takesSinceBito, 0);
    EXPECT_EQ(g.Players[1].Hand, Cs("Jd 6d 7d 8d 6h 7h"));
    EXPECT_EQ(g.Players[3].Hand, Cs("10d 10h Jc Jh Kc 8h"));
    EXPECT_EQ(g.Players[0].Hand, Cs("9c 9d 9h 10c 9s 10s"));
    // The defender draws last and so gets Ks, the trump card at the end of the talon.
    EXPECT_EQ(g.Players[2].Hand, Cs("Qd Qh Qc Kd Kh Ks"));
    // The defender does not attack next: the seat after them does.
    EXPECT_EQ(g.AttackerIdx, 3);
    EXPECT_EQ(g.DefenderIdx, 0);
}

TEST(DurakBout, SeatsThatEmptyTheirHandLeaveAndAreSkipped) {
    DurakGameState g = Position({"6c", "7c 8d", "9h 10h", "Jh"}, "", Suit::Spades, 0);
    ASSERT_EQ(g.ThrowIn(C("6c")), nullptr);
    ASSERT_EQ(g.Defend(C("7c")), nullptr);
    // Seat 0 has played its last card but still uses up one of the three passes; seats leave when
    // the bout is over.
    for (int i = 0; i < 3; ++i) ASSERT_EQ(g.Pass(), nullptr);
    EXPECT_TRUE(g.Players[0].Out);
    EXPECT_FALSE(g.Players[1].Out);
    EXPECT_EQ(g.AttackerIdx, 2);
    EXPECT_EQ(g.DefenderIdx, 3);
    // Going round from seat 2, the defender is 3 and seat 0 is out, which leaves seat 1.
    EXPECT_EQ(g.ThrowOrder, (std::vector<int>{2, 1}));
    EXPECT_EQ(g.nextActive(3), 1);

    // While the talon still has cards, an empty hand refills instead of leaving.
    DurakGameState t = Position({"6c", "7c 8d", "9h"}, "Js", Suit::Spades, 0);
    ASSERT_EQ(t.ThrowIn(C("6c")), nullptr);
    ASSERT_EQ(t.Defend(C("7c")), nullptr);
    ASSERT_EQ(t.Pass(), nullptr);
    ASSERT_EQ(t.Pass(), nullptr);
    EXPECT_FALSE(t.Players[0].Out);
    EXPECT_EQ(t.Players[0].Hand, Cs("Js"));
}

TEST(DurakMatchEnd, TheLastSeatWithCardsIsTheFool) {
    DurakGameState g = Position({"6c", "7c 8d"}, "", Suit::Spades, 0);
    ASSERT_EQ(g.ThrowIn(C("6c")), nullptr);
    ASSERT_EQ(g.Defend(C("7c")), nullptr);
    // Two seats mean one thrower, so a single pass ends the bout; seat 0 leaves and 8d makes seat
    // 1 the loser.
    ASSERT_EQ(g.Pass(), nullptr);
    EXPECT_EQ(g.Phase, DurakPhaseGameOver);
    ASSERT_TRUE(g.Result);
    EXPECT_EQ(*g.Result, (DurakResult{1, false, false}));
}

TEST(DurakMatchEnd, EmptyingTheLastHandsTogetherLeavesNoFool) {
    // The defender beats with their last card; the bout is beaten off at the cap.
    DurakGameState g = Position({"Jd", "6c", "7c"}, "", Suit::Spades, 1);
    ASSERT_EQ(g.DefenderIdx, 2);
    // Position started the bout with seat 0 still in. Marking it out afterwards calls for another
    // startNewBout, which drops it from the throw order.
    g.Players[0].Out = true;
    g.Players[0].Hand.clear();
    g.startNewBout();
    ASSERT_EQ(g.ThrowIn(C("6c")), nullptr);
    ASSERT_EQ(g.Defend(C("7c")), nullptr);
    EXPECT_EQ(g.Phase, DurakPhaseGameOver);
    ASSERT_TRUE(g.Result);
    // A loser of -1 means no seat lost, and the first flag marks the draw apart from a stalemate.
    EXPECT_EQ(*g.Result, (DurakResult{-1, true, false}));
}

TEST(DurakMatchEnd, TwoHundredTakesInARowAreAStalemate) {
    for (int before : {198, 199}) {
        SCOPED_TRACE(before);
        DurakGameState g = Position({"6c 9d", "Kd"}, "Ks As", Suit::Spades, 0);
        // The counter is set by hand to spare long play. One more take makes 199, which goes on,
        // or 200, which is the limit.
        g.takesSinceBito = before;
        ASSERT_EQ(g.ThrowIn(C("6c")), nullptr);
        ASSERT_EQ(g.Take(), nullptr);
        EXPECT_EQ(g.Players[1].Hand, Cs("Kd 6c"));
        if (before == 199) {
            EXPECT_EQ(g.Phase, DurakPhaseGameOver);
            ASSERT_TRUE(g.Result);
            EXPECT_TRUE(g.Result->Stalemate);
            // Nothing else: no refill, no new bout.
            EXPECT_EQ(g.Players[0].Hand, Cs("9d"));
            EXPECT_EQ(g.AttackerIdx, 0);
            const DurakGameState over = g;
            EXPECT_EQ(g.ThrowIn(C("9d")), ErrDurakWrongPhase);
            EXPECT_EQ(g.Defend(C("Kd")), ErrDurakWrongPhase);
            EXPECT_EQ(g.Take(), ErrDurakWrongPhase);
            EXPECT_EQ(g.Pass(), ErrDurakWrongPhase);
            EXPECT_EQ(g, over);
        } else {
            EXPECT_EQ(g.Phase, DurakPhaseAttack);
            EXPECT_EQ(g.takesSinceBito, 199);
            EXPECT_EQ(g.Players[0].Hand, Cs("9d Ks As"));
        }
    }
}

TEST(DurakErrors, RefusalsChangeNothing) {
    using Setup = std::function<void(DurakGameState&)>;
    using Op = std::function<Error(DurakGameState&)>;
    struct Case {
        const char* name;
        Setup setup;
        Op op;
        Error want;
    };
    // The ASSERT macros leave the enclosing function with a plain return, so these helpers must
    // return void, and a failure in one ends just the helper.
    auto lead = [](DurakGameState& g) { ASSERT_EQ(g.ThrowIn(C("6c")), nullptr); };
    auto leadAndBeat = [&](DurakGameState& g) {
        lead(g);
        ASSERT_EQ(g.Defend(C("7c")), nullptr);
    };
    // A null setup leaves seat 0 to lead in the opening position. The lead helper brings the state
    // to defence and leadAndBeat to throwing in, while the remaining setups also change fields by
    // hand.
    const std::vector<Case> cases = {
        {"lead a card not held", nullptr, [](auto& g) { return g.ThrowIn(C("Ah")); }, ErrDurakCardNotInHand},
        {"defend before the lead", nullptr, [](auto& g) { return g.Defend(C("7c")); }, ErrDurakWrongPhase},
        {"take before the lead", nullptr, [](auto& g) { return g.Take(); }, ErrDurakWrongPhase},
        {"pass before the lead", nullptr, [](auto& g) { return g.Pass(); }, ErrDurakWrongPhase},
        {"throw in while defending", lead, [](auto& g) { return g.ThrowIn(C("6h")); }, ErrDurakWrongPhase},
        {"pass while defending", lead, [](auto& g) { return g.Pass(); }, ErrDurakWrongPhase},
        {"defend with a card not held", lead, [](auto& g) { return g.Defend(C("Ac")); }, ErrDurakCardNotInHand},
        {"defend too low", lead, [](auto& g) { return g.Defend(C("9d")); }, ErrDurakInvalidDefend},
        {"take while throwing in", leadAndBeat, [](auto& g) { return g.Take(); }, ErrDurakWrongPhase},
        {"defend while throwing in", leadAndBeat, [](auto& g) { return g.Defend(C("9d")); }, ErrDurakWrongPhase},
        {"throw in a card not held", leadAndBeat, [](auto& g) { return g.ThrowIn(C("7h")); }, ErrDurakCardNotInHand},
        {"defend a beaten pair",
         [&](DurakGameState& g) {
             leadAndBeat(g);
             // Beating the pair moved play to throwing in, so the phase is forced back to get past
             // the phase check and meet the one for an unbeaten pair.
             g.Phase = DurakPhaseDefend;
         },
         [](auto& g) { return g.Defend(C("9d")); }, ErrDurakNothingToDefend},
        {"take an empty table", [](DurakGameState& g) { g.Phase = DurakPhaseDefend; },
         [](auto& g) { return g.Take(); }, ErrDurakEmptyTable},
        {"defend an empty table", [](DurakGameState& g) { g.Phase = DurakPhaseDefend; },
         [](auto& g) { return g.Defend(C("7c")); }, ErrDurakNothingToDefend},
        {"throw in with no throwers",
         [&](DurakGameState& g) {
             leadAndBeat(g);
             // 6h is held and its rank lies on the table, so the empty order is the reason left
             // for refusal.
             g.ThrowOrder.clear();
         },
         [](auto& g) { return g.ThrowIn(C("6h")); }, ErrDurakWrongPhase},
    };
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.name);
        DurakGameState g = Position({"6c 6h 9h", "7c 9d 10c", "Jd"}, "Qs", Suit::Spades, 0);
        if (tc.setup) tc.setup(g);
        // Taken after the setup, so the comparison covers the refused move alone and the state as
        // a whole.
        const DurakGameState before = g;
        EXPECT_EQ(tc.op(g), tc.want);
        EXPECT_EQ(g, before);
    }
}

TEST(DurakRules, PassWithNoThrowersBeatsTheTableOff) {
    DurakGameState g = Position({"6c 9h", "7c 9d"}, "", Suit::Spades, 0);
    ASSERT_EQ(g.ThrowIn(C("6c")), nullptr);
    ASSERT_EQ(g.Defend(C("7c")), nullptr);
    // With no one to ask, ThrowIn is refused but Pass must still close the bout, or play could not
    // go on from here.
    g.ThrowOrder.clear();
    EXPECT_EQ(g.CurrentThrower(), -1);
    EXPECT_EQ(g.Pass(), nullptr);
    EXPECT_TRUE(g.Table.empty());
}

TEST(DurakDeal, TooFewSeatsEndAtOnce) {
    // One seat has no opponent, so it is the loser straight away, and no seats at all also end the
    // match.
    DurakGameState one = NewDurakGameFromDeck({"solo"}, 0, NewDurakDeck());
    EXPECT_EQ(one.Phase, DurakPhaseGameOver);
    ASSERT_TRUE(one.Result);
    EXPECT_EQ(one.Result->Loser, 0);
    DurakGameState none = NewDurakGameFromDeck({}, -1, NewDurakDeck());
    EXPECT_EQ(none.Phase, DurakPhaseGameOver);
    // There is no attacker to look up here, so the refusal has to come from the phase.
    EXPECT_EQ(none.ThrowIn(C("6c")), ErrDurakWrongPhase);
}

TEST(DurakDeal, SecureShuffleDealsEveryCardOnce) {
    DurakGameState g = NewDurakGame(test::SeatNames(4), 0);
    Hand all = test::VisibleCards(g);
    std::set<std::pair<int64_t, int64_t>> seen;
    for (const Card& c : all) seen.insert({int64_t(c.suit), c.rank});
    // No seed is passed, so the order is unknown and the contents are checked instead: 36 cards in
    // total and 36 different pairs leave room for neither a gap nor a duplicate.
    EXPECT_EQ(all.size(), 36u);
    EXPECT_EQ(seen.size(), 36u);
}

}  // namespace
}  // namespace kb
