/*
 * Checks the rules of 101 on the game state itself: dealing, matching, punishments, drawing, and
 * the scoring that ends rounds and matches. Tests build a position, make moves with PlayCard or
 * Draw, and read hands, piles and the seat to move; both calls return nullptr on success and an
 * error when refused. A finished round leaves its outcome in Result, and NextRound deals again
 * from there. Cards are compared as text in order, which works because keepOrder replaces
 * shuffling.
 */
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "oneohone/oneohone_game.h"
#include "oneohone_fixture.h"

namespace kb {
namespace {

using test::C;
using test::H;
using test::Position;
using test::Snapshot;
using test::Str;

// Parses and prints the expected cards the same way as the real hands, so only the cards and their
// order can differ.
std::string S(const char* cards) { return Str(H(cards)); }

std::vector<std::string> Names(int n) {
    std::vector<std::string> v;
    for (int i = 0; i < n; ++i) v.push_back("P" + std::to_string(i));
    return v;
}

TEST(OneOhOneDeal, DealerGetsFourOthersFiveAndTheNextSeatStarts) {
    for (int n = 2; n <= 6; ++n) {
        // The second argument is the human's seat; -1, used further down, makes every seat a bot.
        OneOhOneGameState g = NewOneOhOneGame(Names(n), 0, test::keepOrder);
        SCOPED_TRACE(n);
        EXPECT_EQ(g.Players[0].Hand.size(), 4u);
        for (int i = 1; i < n; ++i) EXPECT_EQ(g.Players[size_t(i)].Hand.size(), 5u);
        EXPECT_EQ(g.Discard.size(), 1u);
        // One card is turned up, four go to the dealer and five to each other seat: 26 remain with
        // two players, 6 with six.
        EXPECT_EQ(g.Stock.size(), size_t(36 - 1 - 4 - 5 * (n - 1)));
        EXPECT_EQ(g.CurrentPlayerIdx, 1);
        EXPECT_EQ(g.Phase, OneOhOnePhasePlay);
        EXPECT_FALSE(g.Result);
        EXPECT_TRUE(g.Players[0].IsHuman);
        EXPECT_FALSE(g.Players[1].IsHuman);
        EXPECT_TRUE(test::CardsConserved(g));
    }
    // Each seat takes its cards in one run from the top of the deck.
    OneOhOneGameState g = NewOneOhOneGame(Names(2), -1, test::keepOrder);
    // The unshuffled deck runs through the clubs from six to ace, then the diamonds. Seat 0 takes
    // four, seat 1 the next five, 6d is turned up and 7d is the next card to draw.
    EXPECT_EQ(Str(g.Players[0].Hand), S("6c 7c 8c 9c"));
    EXPECT_EQ(Str(g.Players[1].Hand), S("10c Jc Qc Kc Ac"));
    EXPECT_EQ(Str(g.Discard), S("6d"));
    EXPECT_EQ(g.Stock.front(), C("7d"));
    EXPECT_FALSE(g.Players[0].IsHuman);
}

TEST(OneOhOneRules, CardTables) {
    struct Case {
        const char* card;
        int draws;
        bool skip;
        int64_t value;
    };
    // The king of spades is the only king with an effect, yet all kings cost 4 points. The ace
    // makes the next player miss a turn without drawing.
    for (Case tc : {Case{"Ah", 0, true, 11}, Case{"6c", 1, true, 6}, Case{"7d", 2, true, 7}, Case{"Ks", 4, true, 4},
                    Case{"Kh", 0, false, 4}, Case{"Qh", 0, false, 3}, Case{"Jc", 0, false, 2},
                    Case{"10s", 0, false, 10}, Case{"9d", 0, false, 0}, Case{"8h", 0, false, 8}}) {
        const OneOhOneEffect e = oneOhOneCardEffect(C(tc.card));
        EXPECT_EQ(e.draws, tc.draws) << tc.card;
        EXPECT_EQ(e.skip, tc.skip) << tc.card;
        EXPECT_EQ(oneOhOneCardValue(C(tc.card)), tc.value) << tc.card;
    }
}

TEST(OneOhOnePlay, RefusedMovesLeaveTheStateUnchanged) {
    struct Case {
        const char* card;
        Error want;
    };
    OneOhOneGameState g = Position({"9h Qc 7s", "8h 8d", "10d Jd"}, "6c 9c", "Kd Ad");
    // Jh does not match 9c either, so its error shows that the hand is checked before the match.
    for (Case tc : {Case{"Jh", ErrOOOCardNotInHand}, Case{"7s", ErrOOOInvalidPlay}}) {
        const std::string before = Snapshot(g);
        EXPECT_EQ(g.PlayCard(C(tc.card)), tc.want) << tc.card;
        EXPECT_EQ(Snapshot(g), before);
    }
    const std::string before = Snapshot(g);
    // Drawing is refused here because 9h and Qc can be played on 9c.
    EXPECT_EQ(g.Draw(), ErrOOOMustPlay);
    EXPECT_EQ(Snapshot(g), before);

    g.Phase = OneOhOnePhaseRoundOver;
    const std::string over = Snapshot(g);
    // By its cards this move is legal, as 9h matches 9c by rank; only the phase refuses it.
    EXPECT_EQ(g.PlayCard(C("9h")), ErrOOOWrongPhase);
    EXPECT_EQ(g.Draw(), ErrOOOWrongPhase);
    EXPECT_EQ(Snapshot(g), over);
}

TEST(OneOhOnePlay, MatchingBySuitOrRankAndThePlainTurn) {
    OneOhOneGameState g = Position({"9h Qc 7s", "8h 8d", "10d Jd"}, "6c 9c", "Kd Ad");
    EXPECT_TRUE(g.canPlay(C("9h")));   // rank
    EXPECT_TRUE(g.canPlay(C("Qc")));   // suit
    EXPECT_FALSE(g.canPlay(C("7s")));  // neither, and nothing is wild
    EXPECT_EQ(g.PlayCard(C("9h")), nullptr);
    EXPECT_EQ(Str(g.Players[0].Hand), S("Qc 7s"));
    EXPECT_EQ(g.topDiscard(), C("9h"));
    EXPECT_EQ(g.CurrentPlayerIdx, 1);
    EXPECT_EQ(g.Stock.size(), 2u);
    EXPECT_EQ(g.turnsSinceStart(), 1);
}

TEST(OneOhOnePlay, SpecialCardsPunishTheNextActivePlayer) {
    struct Case {
        const char* card;
        size_t victimGets;
        int next;
    };
    // Seat 1 is out, so the victim is seat 2 and the turn then goes to seat 3 (or back round).
    for (Case tc : {Case{"Ac", 0, 3}, Case{"6c", 1, 3}, Case{"7c", 2, 3}, Case{"Kc", 0, 2}, Case{"Qc", 0, 2},
                    Case{"10c", 0, 2}}) {
        // The spare 9d keeps the hand from running empty, which would end the round. Every tested
        // card is a club and so fits on 9c.
        OneOhOneGameState g = Position({std::string(tc.card) + " 9d", "", "8h", "8d"}, "9c", "Jh Qh Kh Ah 10h");
        g.Players[1].Out = true;
        ASSERT_EQ(g.PlayCard(C(tc.card)), nullptr) << tc.card;
        // The victim starts with one card, so 7c leaves it with 1 + 2 = 3.
        EXPECT_EQ(g.Players[2].Hand.size(), 1 + tc.victimGets) << tc.card;
        EXPECT_EQ(g.CurrentPlayerIdx, tc.next) << tc.card;
        EXPECT_TRUE(g.Players[1].Hand.empty());
    }
    OneOhOneGameState g = Position({"Ks 9d", "8h", "8d"}, "9s", "Jh Qh Kh Ah 10h");
    ASSERT_EQ(g.PlayCard(C("Ks")), nullptr);
    // Takes four of the five stock cards in order, leaving 10h.
    EXPECT_EQ(Str(g.Players[1].Hand), S("8h Jh Qh Kh Ah"));
    EXPECT_EQ(g.CurrentPlayerIdx, 2);
}

TEST(OneOhOnePlay, WithTwoPlayersASkipGivesTheTurnBack) {
    OneOhOneGameState g = Position({"Ah 7h 9d", "8c"}, "10h", "Jc Qc");
    ASSERT_EQ(g.PlayCard(C("Ah")), nullptr);
    EXPECT_EQ(g.CurrentPlayerIdx, 0);
    // 7h fits on the ace by suit. The only opponent draws Jc and Qc and is skipped again, so seat
    // 0 keeps the turn.
    ASSERT_EQ(g.PlayCard(C("7h")), nullptr);
    EXPECT_EQ(g.CurrentPlayerIdx, 0);
    EXPECT_EQ(Str(g.Players[1].Hand), S("8c Jc Qc"));
}

TEST(OneOhOnePlay, KingOfSpadesOnANearlyEmptyPileDrawsWhatIsThere) {
    OneOhOneGameState g = Position({"Ks 9d", "8h", "8d"}, "10c 9s", "");
    // The stock is empty, so the two cards under the king become the new stock. The victim gets
    // those two instead of four, and running short is no error.
    ASSERT_EQ(g.PlayCard(C("Ks")), nullptr);
    EXPECT_EQ(Str(g.Players[1].Hand), S("8h 10c 9s"));  // the refill under the king, then nothing left
    EXPECT_EQ(Str(g.Discard), S("Ks"));
    EXPECT_TRUE(g.Stock.empty());
    EXPECT_EQ(g.CurrentPlayerIdx, 2);  // still loses the turn
}

TEST(OneOhOneDraw, NonMatchingCardKeepsTheTurnAndAMatchIsPlayedAtOnce) {
    OneOhOneGameState g = Position({"8d 10s", "Jc Jd", "Kd"}, "9h", "Qs 7h Ad Qd");
    ASSERT_EQ(g.Draw(), nullptr);
    EXPECT_EQ(Str(g.Players[0].Hand), S("8d 10s Qs"));
    EXPECT_EQ(g.CurrentPlayerIdx, 0);
    ASSERT_EQ(g.Draw(), nullptr);  // 7h matches: played, the next seat draws two and is skipped
    EXPECT_EQ(Str(g.Players[0].Hand), S("8d 10s Qs"));
    EXPECT_EQ(g.topDiscard(), C("7h"));
    EXPECT_EQ(Str(g.Players[1].Hand), S("Jc Jd Ad Qd"));
    EXPECT_EQ(g.CurrentPlayerIdx, 2);
    // Two draws but one turn: a drawn card that does not match keeps the turn and is not counted.
    EXPECT_EQ(g.turnsSinceStart(), 1);
}

TEST(OneOhOneDraw, EmptyStockIsRefilledFromUnderTheTopDiscard) {
    OneOhOneGameState g = Position({"8d", "Jc"}, "Qs 10d Kh 9h", "");
    // The three cards below 9h become the stock in their old order, so Qs is drawn first; it does
    // not match and stays in the hand.
    ASSERT_EQ(g.Draw(), nullptr);
    EXPECT_EQ(Str(g.Discard), S("9h"));
    EXPECT_EQ(Str(g.Stock), S("10d Kh"));
    EXPECT_EQ(Str(g.Players[0].Hand), S("8d Qs"));
    // Uses a fresh deal because the position above holds only six cards, while the check wants all
    // 36.
    EXPECT_TRUE(test::CardsConserved(NewOneOhOneGame(Names(3), 0)));
}

TEST(OneOhOneDraw, ExhaustedStockPassesAndTooManyPassesEndInAStalemate) {
    OneOhOneGameState g = Position({"8d 10s", "Jc", "Kd"}, "9h", "");
    g.Players[1].IsHuman = true;  // with a human in the round only the limit ends the passing
    g.Players[0].Score = 40;
    g.DealerIdx = 2;
    ASSERT_EQ(g.Draw(), nullptr);
    EXPECT_EQ(g.CurrentPlayerIdx, 1);
    EXPECT_EQ(g.turnsSinceStart(), 1);
    EXPECT_EQ(Str(g.Players[0].Hand), S("8d 10s"));
    // Adds 4998 passes to the first one, so 4999 are counted and the round is still in play; the
    // next Draw is the 5000th.
    for (int i = 1; i < 5000 - 1; ++i) ASSERT_EQ(g.Draw(), nullptr);  // the 5000th play or pass ends it
    EXPECT_EQ(g.Phase, OneOhOnePhasePlay);
    ASSERT_EQ(g.Draw(), nullptr);
    ASSERT_EQ(g.Phase, OneOhOnePhaseRoundOver);
    ASSERT_TRUE(g.Result);
    EXPECT_TRUE(g.Result->Stalemate);
    EXPECT_EQ(g.Result->ScoreDeltas, (std::vector<int64_t>{0, 0, 0}));
    EXPECT_EQ(g.Players[0].Score, 40);
    g.NextRound();
    EXPECT_EQ(g.DealerIdx, 2);  // same dealer again
    EXPECT_EQ(g.Players[2].Hand.size(), 4u);
    // Seat 2 deals again and the seat after it starts, wrapping round to 0.
    EXPECT_EQ(g.CurrentPlayerIdx, 0);
}

TEST(OneOhOneRoundEnd, QueenBonusesAndPenalties) {
    struct Case {
        const char* last;
        int64_t winnerDelta;
        bool bonus;
    };
    for (Case tc : {Case{"Qh", -40, true}, Case{"Qc", -20, true}, Case{"9h", 0, false}, Case{"Kh", 0, false}}) {
        OneOhOneGameState g = Position({tc.last, "Ac 10c 9c 8c 7c 6c Kc Qs Jd", "", "6d"}, "9s", "");
        // Puts a jack of the same suit on top, so every tested card can legally be played.
        g.Discard.push_back(Card{C(tc.last).suit, Jack});
        // A seat already out with more than 101 points gets no new points but appears in
        // Eliminated again.
        g.Players[2].Out = true;
        g.Players[2].Score = 120;
        g.Players[2].Hand = H("As");  // an out player's cards never count
        ASSERT_EQ(g.PlayCard(C(tc.last)), nullptr) << tc.last;
        ASSERT_TRUE(g.Result);
        const OneOhOneRoundResult& r = *g.Result;
        EXPECT_EQ(r.Winner, 0);
        EXPECT_EQ(r.QueenBonus, tc.bonus) << tc.last;
        // Seat 1 pays 11 + 10 + 0 + 8 + 7 + 6 + 4 + 3 + 2 = 51 and seat 3 pays 6 for its six.
        // Going out on the queen of hearts earns -40, on the queen of clubs -20, and on other
        // cards nothing.
        EXPECT_EQ(r.ScoreDeltas, (std::vector<int64_t>{tc.winnerDelta, 51, 0, 6})) << tc.last;
        EXPECT_EQ(g.Players[0].Score, tc.winnerDelta);
        EXPECT_EQ(r.Eliminated, std::vector<int>{2});  // listed again
        EXPECT_FALSE(r.MatchOver);
        EXPECT_EQ(g.Phase, OneOhOnePhaseRoundOver);
        EXPECT_EQ(g.DealerIdx, 0);
    }
}

TEST(OneOhOneRoundEnd, ExactlyOneHundredOneResetsAndMoreEliminates) {
    OneOhOneGameState g = Position({"9h", "Ac", "Ad", "9c"}, "9s", "");
    g.Players[1].Score = 90;  // +11 -> 101 -> 0
    g.Players[2].Score = 91;  // +11 -> 102 -> out
    g.Players[3].Score = 101;  // a nine adds nothing, yet a score of exactly 101 is reset too
    ASSERT_EQ(g.PlayCard(C("9h")), nullptr);
    const OneOhOneRoundResult& r = *g.Result;
    EXPECT_EQ(r.Reset, (std::vector<int>{1, 3}));
    EXPECT_EQ(r.Eliminated, std::vector<int>{2});
    EXPECT_EQ(g.Players[1].Score, 0);
    EXPECT_EQ(g.Players[2].Score, 102);
    EXPECT_TRUE(g.Players[2].Out);
    EXPECT_FALSE(g.Players[1].Out);
    EXPECT_FALSE(r.MatchOver);

    // The winner deals the next round and the out seat is skipped.
    g.NextRound();
    EXPECT_EQ(g.DealerIdx, 0);
    EXPECT_EQ(g.Players[0].Hand.size(), 4u);
    EXPECT_TRUE(g.Players[2].Hand.empty());
    // Three seats are still in: 36 - 1 - 4 - 5 - 5 = 21 cards stay in the stock.
    EXPECT_EQ(g.Stock.size(), size_t(36 - 1 - 4 - 5 - 5));
    EXPECT_EQ(g.CurrentPlayerIdx, 1);
    EXPECT_TRUE(test::CardsConserved(g));
}

TEST(OneOhOneRoundEnd, TheLastPlayerLeftWinsTheMatchForGood) {
    OneOhOneGameState g = Position({"9h", "Ac 10c", "Ad"}, "9s", "8c");
    // Seat 1 reaches 81 + 21 = 102 and seat 2 reaches 95 + 11 = 106. Both pass 101 in the same
    // round, which leaves seat 0 alone.
    g.Players[1].Score = 81;
    g.Players[2].Score = 95;
    g.DealerIdx = 2;
    ASSERT_EQ(g.PlayCard(C("9h")), nullptr);
    const OneOhOneRoundResult& r = *g.Result;
    EXPECT_EQ(r.Eliminated, (std::vector<int>{1, 2}));
    EXPECT_TRUE(r.MatchOver);
    EXPECT_FALSE(r.NoWinner);
    EXPECT_EQ(r.MatchWinner, 0);
    EXPECT_TRUE(g.matchOver());
    EXPECT_EQ(g.DealerIdx, 2);  // no next round to deal
    const std::string before = Snapshot(g);
    // Once the match is over, NextRound must leave everything alone: no deal, no new dealer, and
    // the result still there to read.
    g.NextRound();
    EXPECT_EQ(Snapshot(g), before);
}

}  // namespace
}  // namespace kb
