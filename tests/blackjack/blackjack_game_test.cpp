/*
 * Checks the blackjack rules from the deal to the payout, and the bot that plays by them. Stacked
 * decks fix the players' hands, the dealer's hand and the cards drawn afterwards, so a round has
 * one known result. A round takes the bets while dealing, lets the seats act in order, then plays
 * the dealer and fills Result; NextRound carries the balances on. Deltas are net of the bet, while
 * Balance has already lost the bet during play.
 */
#include <string_view>
#include <utility>

#include "blackjack/blackjack_game.h"

#include <gtest/gtest.h>

#include "blackjack/blackjack_bot.h"
#include "stacked_deck.h"

namespace kb {
namespace {

using test::C;
using test::H;
using test::Deal;
using S = BlackjackStatus;

// Seat 0 acts on `actions` ("h", "s", "d"); any other seats stand at once.
BlackjackGameState Play(BlackjackGameState g, const std::string& actions) {
    // Stops early once the turn has left seat 0, so leftover letters are not played by another
    // seat. A letter other than 'h' or 'd' stands. The loop below also stands for seat 0 if its
    // actions run out while it is still playing.
    for (char a : actions) {
        if (g.roundOver() || g.CurrentPlayerIdx != 0) break;
        Error err = a == 'h' ? g.Hit() : a == 'd' ? g.DoubleDown() : g.Stand();
        EXPECT_EQ(err, nullptr) << "action " << a;
    }
    while (!g.roundOver()) EXPECT_EQ(g.Stand(), nullptr);
    return g;
}

TEST(BlackjackHand, Totals) {
    struct Case {
        Hand hand;
        int64_t total;
        bool natural;
    };
    // An Ace counts 11 until the total would pass 21, then 1. Four Aces make 11 + 1 + 1 + 1 = 14;
    // adding 7 and 10 turns the last one hard too, 4 + 17 = 21. A natural needs 21 on exactly two
    // cards.
    const Case cases[] = {
        {H("As Kd"), 21, true},
        {H("Ac Ad"), 12, false},           // one Ace soft, one hard
        {H("Ac Ad 9s"), 21, false},     // 21 on three cards is no natural
        {H("Kc Qd 5s"), 25, false},     // bust
        {H("As 6d"), 17, false},           // soft 17
        {H("As 6d 10c"), 17, false},    // the same Ace turned hard
        {H("As Ad Ah Ac"), 14, false},
        {H("As Ad Ah Ac 7s 10d"), 21, false},
        {H("10s Jd"), 20, false},
        {H("5s 5d Ah"), 21, false},
        {H("Qs Kd Ah Ac"), 22, false},  // every Ace already hard
        {{}, 0, false},
    };
    for (const Case& c : cases) {
        // Spells out the cards so that a failed check names its hand.
        std::string name;
        for (const Card& card : c.hand) name += card.String() + " ";
        EXPECT_EQ(handTotal(c.hand), c.total) << name;
        EXPECT_EQ(isNaturalBlackjack(c.hand), c.natural) << name;
    }
    EXPECT_EQ(blackjackCardValue(C("Ah")), 11);
    EXPECT_EQ(blackjackCardValue(C("7h")), 7);
    EXPECT_EQ(blackjackCardValue(C("10h")), 10);
    EXPECT_EQ(blackjackCardValue(C("Kh")), 10);
}

TEST(BlackjackDeal, BetsTakenAndCardsDealtInPasses) {
    auto g = NewBlackjackGame({"a", "b"}, 0, 100, 10,
                              Deal({H("2c 3c"), H("4c 5c")}, H("6c 7c")));
    ASSERT_EQ(g.Players.size(), 2u);
    EXPECT_EQ(g.Players[0].Hand, H("2c 3c"));
    EXPECT_EQ(g.Players[1].Hand, H("4c 5c"));
    EXPECT_EQ(g.Dealer, H("6c 7c"));
    // Two cards for each of two seats and two for the dealer leave 46.
    EXPECT_EQ(g.Deck.Len(), 52 - 6);
    for (const auto& p : g.Players) {
        EXPECT_EQ(p.Balance, 90);
        EXPECT_EQ(p.Bet, 10);
    }
    // The balances before the bets are kept apart: 100 here against the 90 now held by the seats.
    EXPECT_EQ(g.preRoundBalance, (std::vector<int64_t>{100, 100}));
    EXPECT_TRUE(g.Players[0].IsHuman);
    EXPECT_FALSE(g.Players[1].IsHuman);
    EXPECT_EQ(g.CurrentPlayerIdx, 0);
    EXPECT_EQ(g.Phase, BJPhase::BJPhasePlayerTurn);
}

TEST(BlackjackDeal, NaturalsDoNotAct) {
    // Seat 0 holds a natural, so seat 1 acts first.
    auto g = NewBlackjackGame({"a", "b"}, -1, 100, 10,
                              Deal({H("As Kd"), H("4c 5c")}, H("6c 7c")));
    // The status is set by the deal itself, which is why the turn can begin at seat 1.
    EXPECT_EQ(g.Players[0].Status, S::BJStatusBlackjack);
    EXPECT_EQ(g.CurrentPlayerIdx, 1);

    // Everyone natural: the round is settled by the deal itself.
    auto all = NewBlackjackGame({"a", "b"}, -1, 100, 10,
                                Deal({H("As Kd"), H("10c Ah")}, H("6c 7c"), H("9d")));
    ASSERT_TRUE(all.roundOver());
    ASSERT_TRUE(all.Result);
    EXPECT_EQ(all.Result->DealerTotal, 22);  // 13 draws to 22 because naturals count as standing seats
    EXPECT_TRUE(all.Result->DealerBusted);
    EXPECT_EQ(all.Result->PlayerResults[0].Outcome, "blackjack");
    // 3:2 on a bet of 10 gives 15. The dealer's play does not alter it.
    EXPECT_EQ(all.Result->PlayerResults[1].Delta, 15);
}

// The player stands on 18, so the dealer has to play. Draw cards are supplied even where none
// should be taken: one card too many would change both the total and the card count.
TEST(BlackjackDealer, StandsOnEvery17) {
    struct Case {
        const char* name;
        Hand dealer, draws;
        int64_t total;
        size_t cards;
    };
    // Worked totals: 2 + 3 + 4 + 5 is 14, and the 3 makes 17 on five cards with the 9 left over.
    // Ace and 5 are a soft 16; the second Ace counts 1 and makes 17.
    const Case cases[] = {
        {"soft 17 stands", H("Ah 6c"), H("5d"), 17, 2},
        {"hard 17 stands", H("10h 7c"), H("5d"), 17, 2},
        {"16 draws", H("10h 6c"), H("5d"), 21, 3},
        {"draws until 17", H("2h 3c"), H("4d 5s 3h 9c"), 17, 5},
        {"soft 16 draws to soft 17", H("Ah 5c"), H("Ad 9c"), 17, 3},
        {"busts", H("10h 6c"), H("Kd"), 26, 3},
        {"natural", H("Ah Kc"), H("5d"), 21, 2},
    };
    for (const Case& c : cases) {
        auto g = Play(NewBlackjackGame({"a"}, 0, 100, 10, Deal({H("10s 8s")}, c.dealer, c.draws)), "s");
        ASSERT_TRUE(g.Result) << c.name;
        EXPECT_EQ(g.Result->DealerTotal, c.total) << c.name;
        EXPECT_EQ(g.Dealer.size(), c.cards) << c.name;
        EXPECT_EQ(g.Result->DealerBusted, c.total > 21) << c.name;
    }
}

// A dealer hand of 12 would normally draw, but with no seat left to beat it stays as dealt. The 3d
// remains in the deck, and the result still reports the 12.
TEST(BlackjackDealer, DrawsNothingWhenEverySeatBusted) {
    auto g = NewBlackjackGame({"a", "b"}, 0, 100, 10,
                              Deal({H("10s 8s"), H("10d 9d")}, H("10h 2c"),
                                   H("Kc Qc 3d")));
    ASSERT_EQ(g.Hit(), nullptr);  // seat 0 busts on K
    ASSERT_EQ(g.Hit(), nullptr);  // seat 1 busts on Q
    ASSERT_TRUE(g.roundOver());
    EXPECT_EQ(g.Dealer, H("10h 2c"));
    EXPECT_EQ(g.Result->DealerTotal, 12);
    EXPECT_FALSE(g.Result->DealerBusted);
    EXPECT_EQ(g.Result->PlayerResults[0].Outcome, "bust");
    EXPECT_EQ(g.Result->PlayerResults[1].Delta, -10);
}

// Actions are empty where the deal already settles the round, since a lone natural has nothing to
// decide.
TEST(BlackjackPayout, EveryLine) {
    struct Case {
        const char* name;
        int64_t bet;
        Hand player, dealer, draws;
        std::string actions;
        const char* outcome;
        int64_t delta;
    };
    // Odd bets round the 3:2 payout down: 5 gives 7 instead of 7.5, and 1 gives 1. A dealer
    // natural has no special rank over a 21 on three cards, so that case is a push. A natural does
    // beat a dealer's three-card 21. A double doubles the delta both ways, a bust included.
    const Case cases[] = {
        {"natural pays 3:2", 10, H("As Kd"), H("10h 7c"), {}, "", "blackjack", 15},
        {"natural, odd bet rounds down", 5, H("As Kd"), H("10h 7c"), {}, "", "blackjack", 7},
        {"natural, bet 1", 1, H("As Kd"), H("10h 7c"), {}, "", "blackjack", 1},
        {"natural against natural", 10, H("As Kd"), H("Ah Qc"), {}, "", "push", 0},
        {"natural against dealer 21 on three", 10, H("As Kd"), H("6h 5c"), H("Kh"), "",
         "blackjack", 15},
        {"dealer busts", 10, H("10s 2s"), H("10h 6c"), H("Kd"), "s", "win", 10},
        {"higher total", 10, H("10s 9s"), H("10h 8c"), {}, "s", "win", 10},
        {"equal totals push", 10, H("10s 8s"), H("10h 8c"), {}, "s", "push", 0},
        {"lower total", 10, H("10s 7s"), H("10h 8c"), {}, "s", "lose", -10},
        {"bust", 10, H("10s 6s"), H("10h 8c"), H("Kd"), "h", "bust", -10},
        {"21 on three cards pushes a dealer natural", 10, H("10s 6s"), H("Ah Kc"), H("5d"), "hs",
         "push", 0},
        {"double wins twice the bet", 10, H("6c 5d"), H("10h 7c"), H("9s"), "d", "win", 20},
        {"double loses twice the bet", 10, H("6c 5d"), H("10h 7c"), H("2s"), "d", "lose", -20},
        {"double busts", 10, H("10c 2d"), H("10h 7c"), H("Ks"), "d", "bust", -20},
    };
    for (const Case& c : cases) {
        auto g = Play(NewBlackjackGame({"a"}, 0, 100, c.bet, Deal({c.player}, c.dealer, c.draws)), c.actions);
        ASSERT_TRUE(g.Result) << c.name;
        ASSERT_EQ(g.Result->PlayerResults.size(), 1u);
        EXPECT_EQ(g.Result->PlayerResults[0].Outcome, c.outcome) << c.name;
        EXPECT_EQ(g.Result->PlayerResults[0].Delta, c.delta) << c.name;
        // The bet left the balance at the deal, so a win must return it with the gain: 100 - 10 +
        // 20 = 110, which is 100 plus a delta of 10.
        EXPECT_EQ(g.Players[0].Balance, 100 + c.delta) << c.name;
    }
}

TEST(BlackjackPayout, BustLosesEvenWhenTheDealerBusts) {
    // Seat 1 stands, so the dealer plays and busts; seat 0's bust still loses.
    auto g = NewBlackjackGame({"a", "b"}, 0, 100, 10,
                              Deal({H("10s 6s"), H("10d 9d")}, H("10h 6c"),
                                   H("Kc Qc")));
    // K takes seat 0 from 16 to 26. The next card, Q, goes to the dealer after seat 1 has stood
    // and makes 26 as well.
    ASSERT_EQ(g.Hit(), nullptr);
    ASSERT_EQ(g.Stand(), nullptr);
    ASSERT_TRUE(g.Result);
    EXPECT_TRUE(g.Result->DealerBusted);
    EXPECT_EQ(g.Result->PlayerResults[0].Outcome, "bust");
    EXPECT_EQ(g.Result->PlayerResults[0].Delta, -10);
    EXPECT_EQ(g.Result->PlayerResults[1].Outcome, "win");
}

// 16 and 5 make 21, but the seat is not stood automatically. The caller still has to end the turn
// with Stand.
TEST(BlackjackTurn, HitOn21KeepsTheTurn) {
    auto g = NewBlackjackGame({"a"}, 0, 100, 10, Deal({H("10s 6s")}, H("10h 7c"), H("5d")));
    ASSERT_EQ(g.Hit(), nullptr);
    EXPECT_EQ(handTotal(g.Players[0].Hand), 21);
    EXPECT_EQ(g.Players[0].Status, S::BJStatusPlaying);
    EXPECT_EQ(g.CurrentPlayerIdx, 0);
    EXPECT_FALSE(g.roundOver());
}

TEST(BlackjackTurn, RoundOverRefusesEveryAction) {
    auto g = Play(NewBlackjackGame({"a"}, 0, 100, 10, Deal({H("10s 6s")}, H("10h 7c"))), "s");
    ASSERT_TRUE(g.roundOver());
    // A copy, not a reference, so that the checks after the refused calls compare against the
    // earlier state.
    const auto before = g.Players[0];
    EXPECT_EQ(g.Hit(), ErrBJWrongPhase);
    EXPECT_EQ(g.Stand(), ErrBJWrongPhase);
    EXPECT_EQ(g.DoubleDown(), ErrBJWrongPhase);
    EXPECT_EQ(g.Players[0].Hand, before.Hand);
    EXPECT_EQ(g.Players[0].Balance, before.Balance);
}

TEST(BlackjackDouble, RefusalsInCheckOrder) {
    struct Case {
        const char* name;
        // The bet is taken at the deal, so 19 leaves 9, one short of the second bet, and 0 leaves
        // -10.
        int64_t start;  // balance before the bet of 10
        std::string before;
        Error err;
    };
    // The checks run in the order phase, card count, funds. After "hss" seat 0 has three cards and
    // a balance of -5, yet the finished round is what gets reported.
    const Case cases[] = {
        // Each refusal also meets every later condition: the earlier check wins.
        {"round over", 5, "hss", ErrBJWrongPhase},
        {"three cards, no money", 5, "h", ErrBJCannotDouble},
        {"three cards", 100, "h", ErrBJCannotDouble},
        {"two cards, balance below the bet", 19, "", ErrBJNotEnoughFunds},
        {"bankrupt seat", 0, "", ErrBJNotEnoughFunds},
    };
    for (const Case& c : cases) {
        auto g = NewBlackjackRound({"a", "b"}, 0, 100, 10, std::vector<int64_t>{c.start, 100},
                                   Deal({H("2s 3s"), H("2d 3d")}, H("10h 7c"),
                                        H("4h")));
        // Here the letters act for whichever seat has the turn: in "hss" seat 0 hits and stands,
        // then seat 1 stands and the round ends.
        for (char a : c.before) ASSERT_EQ(a == 'h' ? g.Hit() : g.Stand(), nullptr) << c.name;
        // Hand, balance, bet, deck and turn are compared afterwards, because a refused double must
        // not take money or a card before it fails.
        const auto player = g.Players[0];
        const auto deckLen = g.Deck.Len();
        const int currentIdx = g.CurrentPlayerIdx;
        EXPECT_EQ(g.DoubleDown(), c.err) << c.name;
        EXPECT_EQ(g.Players[0].Hand, player.Hand) << c.name;
        EXPECT_EQ(g.Players[0].Balance, player.Balance) << c.name;
        EXPECT_EQ(g.Players[0].Bet, 10) << c.name;
        EXPECT_EQ(g.Deck.Len(), deckLen) << c.name;
        EXPECT_EQ(g.CurrentPlayerIdx, currentIdx) << c.name;
    }
}

TEST(BlackjackDouble, TakesTheBetAgainDrawsOneCardAndPasses) {
    // Balance after the bet exactly equals the bet: allowed.
    auto g = NewBlackjackRound({"a", "b"}, 0, 100, 10, std::vector<int64_t>{20, 100},
                               Deal({H("6c 5d"), H("2d 3d")}, H("10h 7c"), H("4h")));
    ASSERT_EQ(g.DoubleDown(), nullptr);
    // p refers into g, so its checks have to come before g is moved and assigned again below.
    const auto& p = g.Players[0];
    // From 20 the deal takes 10 and the double takes the other 10, which leaves 0 and a bet of 20.
    // The hand of 15 then stands by itself and the turn passes to seat 1.
    EXPECT_EQ(p.Bet, 20);
    EXPECT_EQ(p.Balance, 0);
    EXPECT_EQ(p.Hand, H("6c 5d 4h"));
    EXPECT_EQ(p.Status, S::BJStatusStood);
    EXPECT_EQ(g.CurrentPlayerIdx, 1);
    // The next round is dealt at the table's base bet again.
    g = Play(std::move(g), "");
    auto next = g.NextRound();
    // The doubled 20 belonged to the seat for that round; the table's own bet stayed 10.
    EXPECT_EQ(next.Players[0].Bet, 10);
    EXPECT_EQ(next.Bet, 10);
}

TEST(BlackjackBankroll, BankruptSeatIsStillDealtAndGoesNegative) {
    auto g = NewBlackjackRound({"Вы", "b"}, 0, 100, 10, std::vector<int64_t>{0, 100},
                               Deal({H("10s 7s"), H("10d 9d")}, H("10h 8c")));
    // No funds check guards the deal: a seat with 0 pays the bet of 10 and goes to -10. Only
    // doubling is refused for lack of money in these tests.
    EXPECT_EQ(g.Players[0].Balance, -10);
    g = Play(std::move(g), "s");
    EXPECT_EQ(g.Result->PlayerResults[0].Outcome, "lose");
    EXPECT_EQ(g.Result->PlayerResults[0].Delta, -10);
    // The loss is not taken twice: the delta says -10, but that bet was already paid at the deal.
    EXPECT_EQ(g.Players[0].Balance, -10);

    auto next = g.NextRound();
    // The debt is carried over: the next round begins at -10 and its bet makes -20. Seat 1 won
    // with 19 against 18, so it begins at 110. Name, human seat and starting capital stay the
    // same.
    EXPECT_EQ(next.preRoundBalance[0], -10);
    EXPECT_EQ(next.Players[0].Balance, -20);
    EXPECT_EQ(next.Players[0].Name, "Вы");
    EXPECT_TRUE(next.Players[0].IsHuman);
    EXPECT_EQ(next.preRoundBalance[1], 110);
    EXPECT_EQ(next.StartingCapital, 100);
    EXPECT_FALSE(next.Result);
    EXPECT_EQ(next.Players[0].Hand.size(), 2u);
}

TEST(BlackjackDeck, EmptyDeckIsReplacedByAFreshOne) {
    auto g = NewBlackjackGame({"a"}, 0, 100, 10, Deal({H("2s 3s")}, H("10h 7c")));
    // Emptying the deck by hand forces the refill inside Hit. A fresh 52 minus the drawn card
    // leaves 51.
    g.Deck.cards.clear();
    ASSERT_EQ(g.Hit(), nullptr);
    EXPECT_EQ(g.Deck.Len(), 51);
    EXPECT_EQ(g.Players[0].Hand.back(), C("2s"));  // the stacked order starts again
}

TEST(BlackjackBot, Decisions) {
    struct Case {
        const char* name;
        Hand hand;
        int64_t start;
        std::string_view action;
    };
    // The bot doubles on 11, hits below 17 and stands from 17 on, soft or hard. The start of 15
    // leaves 5 after the bet, less than a double costs, so that 11 falls back to a hit.
    const Case cases[] = {
        {"11 doubles", H("6c 5d"), 100, "double"},
        {"11 without the money hits", H("6c 5d"), 15, "hit"},
        {"10 hits", H("6c 4d"), 100, "hit"},
        {"9 hits", H("5c 4d"), 100, "hit"},
        {"16 hits", H("10c 6d"), 100, "hit"},
        {"17 stands", H("10c 7d"), 100, "stand"},
        {"soft 17 stands", H("As 6d"), 100, "stand"},
        {"soft 12 hits", H("As Ad"), 100, "hit"},
    };
    const BlackjackBot bot;
    for (const Case& c : cases) {
        auto g = NewBlackjackRound({"a"}, -1, 100, 10, std::vector<int64_t>{c.start},
                                   Deal({c.hand}, H("10h 7c")));
        EXPECT_EQ(bot.DecideAction(g), c.action) << c.name;
    }
    // Three cards totalling 11 hit: doubling is only for the first two.
    auto g = NewBlackjackGame({"a"}, -1, 100, 10, Deal({H("2c 3d")}, H("10h 7c"), H("6s")));
    // 2, 3 and 6 make 11 again and the balance of 90 would pay for a double, so the card count
    // alone decides here.
    ASSERT_EQ(g.Hit(), nullptr);
    EXPECT_EQ(bot.DecideAction(g), "hit");
}

TEST(BlackjackBot, PlayFullTurnTakesOneActionAndNothingAfterTheRound) {
    const BlackjackBot bot;
    auto g = NewBlackjackGame({"a"}, -1, 100, 10, Deal({H("2c 3d")}, H("10h 7c"), H("4s")));
    // One call makes one decision, so a caller has to repeat it until the round is over. Here 2
    // and 3 become 9 with the 4, and the bot still has the turn.
    ASSERT_EQ(bot.PlayFullTurn(g), nullptr);
    EXPECT_EQ(g.Players[0].Hand.size(), 3u);  // one hit, the turn goes on
    EXPECT_FALSE(g.roundOver());
    while (!g.roundOver()) ASSERT_EQ(bot.PlayFullTurn(g), nullptr);
    const auto hand = g.Players[0].Hand;
    // After the round the bot returns no error and draws nothing, unlike Hit and Stand, which
    // answer ErrBJWrongPhase.
    EXPECT_EQ(bot.PlayFullTurn(g), nullptr);
    EXPECT_EQ(g.Players[0].Hand, hand);
}

}  // namespace
}  // namespace kb
