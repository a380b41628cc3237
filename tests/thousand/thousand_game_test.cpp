/*
 * Walks the rules of 1000 through a whole hand: deal, auction, giving away two cards, tricks with
 * marriages and trump, and scoring. Auction tests start from one fixed deal and make real bids,
 * while trick and scoring tests jump to a prepared position with the counters written in directly.
 * Operations return nullptr on success or an error, and a refused one must leave the state equal
 * to a copy taken just before it. The order of calls matters throughout, because Bid, Pass,
 * DiscardCard and PlayCard act for whichever seat is due and take no seat argument.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "thousand_fixture.h"

namespace kb {
namespace {

using test::ArrangedGame;
using test::C;
using test::H;
using test::Str;
using test::TrickGame;

// Seat 0 holds the hearts and spades marriages, seat 1 none, seat 2 the clubs marriage.
ThousandGameState Standard() {
    // The dealer is seat 0, so seat 1 opens the auction. The kitty brings the declarer a diamonds
    // king and queen, but bids are limited by the seven cards held before it is taken.
    return ArrangedGame("Kh Qh Ks Qs Ah 9c 9d", "Ac 10c Jc Ad 10d Jd 9s", "Kc Qc 10h Jh 9h As 10s", "Kd Qd Js");
}

TEST(ThousandDeal, SevenEachAndThreeInTheKitty) {
    ThousandGameState g = Standard();
    EXPECT_EQ(Str(g.Players[1].Hand), "A♣ 10♣ J♣ A♦ 10♦ J♦ 9♠");
    EXPECT_EQ(g.Players[0].Hand.size(), 7u);
    EXPECT_EQ(g.Players[2].Hand.size(), 7u);
    EXPECT_EQ(Str(g.Kitty), "K♦ Q♦ J♠");
    EXPECT_EQ(g.Phase, ThousandPhaseBidding);
    // The seat after dealer 0 bids first; a high bidder of -1 means that nobody has bid yet.
    EXPECT_EQ(g.CurrentBidderIdx, 1);
    EXPECT_EQ(g.HighBidderIdx, -1);
    EXPECT_FALSE(g.Result);
    EXPECT_TRUE(g.Players[0].IsHuman);
    EXPECT_FALSE(g.Players[1].IsHuman);
}

TEST(ThousandDeal, NextHandMovesTheDealerAndKeepsScores) {
    // A human index of -1 makes all three seats bots, and that still holds after the next deal.
    ThousandGameState g = NewThousandGame({"A", "B", "C"}, -1, test::Unshuffled);
    g.Players[2].Score = 240;
    g.Players[2].HandPoints = 50;
    // The deal moves from seat 0 to seat 1, so seat 2 both receives the first cards and opens the
    // bidding. Match scores carry over, but the points of the finished hand are cleared.
    g.NextHand();
    EXPECT_EQ(g.DealerIdx, 1);
    EXPECT_EQ(g.CurrentBidderIdx, 2);
    EXPECT_EQ(g.Players[2].Score, 240);
    EXPECT_EQ(g.Players[2].HandPoints, 0);
    // The seat after the dealer takes the first seven cards of the deck.
    EXPECT_EQ(Str(g.Players[2].Hand), "9♣ J♣ Q♣ K♣ 10♣ A♣ 9♦");
    for (const auto& p : g.Players) EXPECT_FALSE(p.IsHuman);
}

TEST(ThousandDeal, TheSecureShuffleDealsTheWholeDeck) {
    // No shuffler is passed, so the game uses its own and the order of the cards is unknown; only
    // the set of cards can be checked.
    ThousandGameState g = NewThousandGame({"A", "B", "C"}, 0);
    Hand all = g.Kitty;
    for (const auto& p : g.Players) all.insert(all.end(), p.Hand.begin(), p.Hand.end());
    // With exactly 24 cards in total, finding each of the 24 different deck cards below also
    // proves that none was dealt twice.
    ASSERT_EQ(all.size(), 24u);
    for (const Card& c : NewThousandDeck().cards) EXPECT_TRUE(hasCard(all, c)) << c.String();
}

TEST(ThousandTables, RanksPointsAndMarriages) {
    EXPECT_GT(thousandRankOrder(10), thousandRankOrder(King));
    EXPECT_GT(thousandRankOrder(Ace), thousandRankOrder(10));
    int64_t total = 0;
    for (const Card& c : NewThousandDeck().cards) total += thousandCardValue(c);
    // Each suit holds 11 + 10 + 4 + 3 + 2 + 0 = 30 points, and there are four suits.
    EXPECT_EQ(total, 120);
    EXPECT_EQ(bestMarriageValue(H("Ks Qs 9c")), 40);
    // Two marriages give the larger value, 100, and not the sum of 140.
    EXPECT_EQ(bestMarriageValue(H("Ks Qs Kh Qh")), 100);
    // There are two kings and two queens here, but no pair shares a suit.
    EXPECT_EQ(bestMarriageValue(H("Ks Qh Kd Qc")), 0);
}

TEST(ThousandBidding, MaximumIs120PlusTheBestMarriage) {
    ThousandGameState g = Standard();
    EXPECT_EQ(g.maxBidFor(0), 220);  // hearts and spades: only hearts counts
    EXPECT_EQ(g.maxBidFor(1), 120);
    // Clubs are worth 60, so seat 2 may go up to 120 + 60.
    EXPECT_EQ(g.maxBidFor(2), 180);
}

TEST(ThousandBidding, RefusedBidsLeaveTheStateUnchanged) {
    struct Case {
        const char* name;
        std::vector<int64_t> before;  // accepted bids first
        int64_t amount;
        Error want;
    };
    // A bid must be a multiple of 5, at least 100 and at least 5 above the high bid. The last row
    // is seat 2's turn after the opening: 185 is one step over its limit of 180.
    const Case cases[] = {
        {"not a multiple of 5", {}, 103, ErrThousandBidTooLow},
        {"below the opening 100", {}, 95, ErrThousandBidTooLow},
        {"not 5 above the high bid", {100}, 100, ErrThousandBidTooLow},
        {"above 120 without a marriage", {}, 125, ErrThousandBidTooHigh},
        {"above 120 plus the clubs marriage", {100}, 185, ErrThousandBidTooHigh},
    };
    for (const Case& tc : cases) {
        ThousandGameState g = Standard();
        for (int64_t b : tc.before) ASSERT_EQ(g.Bid(b), nullptr) << tc.name;
        // The copy is taken after the accepted bids, so it covers only what the refused bid might
        // have changed.
        const ThousandGameState before = g;
        EXPECT_EQ(g.Bid(tc.amount), tc.want) << tc.name;
        EXPECT_TRUE(g == before) << tc.name;
    }
}

TEST(ThousandBidding, FirstBidderMustOpenThenAnyoneMayPass) {
    ThousandGameState g = Standard();
    const ThousandGameState before = g;
    // The opening bidder may not pass while no bid has been made; the same seat passes freely
    // later on.
    EXPECT_EQ(g.Pass(), ErrThousandMustBid);
    EXPECT_TRUE(g == before);
    ASSERT_EQ(g.Bid(100), nullptr);
    EXPECT_EQ(g.CurrentBidderIdx, 2);
    // A raise may jump by more than 5, here from 100 straight to the bidder's limit.
    ASSERT_EQ(g.Bid(180), nullptr);  // clubs marriage
    EXPECT_EQ(g.CurrentBidderIdx, 0);
    ASSERT_EQ(g.Bid(185), nullptr);
    EXPECT_EQ(g.CurrentBidderIdx, 1);
    ASSERT_EQ(g.Pass(), nullptr);  // the first bidder passes after the opening
    EXPECT_EQ(g.CurrentBidderIdx, 2);
    EXPECT_EQ(g.Phase, ThousandPhaseBidding);
    ASSERT_EQ(g.Pass(), nullptr);
    // The second pass leaves one bidder, which ends the auction at once: seat 0 takes the three
    // kitty cards into its seven.
    EXPECT_EQ(g.Phase, ThousandPhaseDiscard);
    EXPECT_EQ(g.DeclarerIdx, 0);
    EXPECT_EQ(g.FinalBid, 185);
    EXPECT_EQ(g.Players[0].Hand.size(), 10u);
    EXPECT_EQ(Str(g.Kitty), "K♦ Q♦ J♠");  // still listed
}

TEST(ThousandBidding, PassedPlayersAreSkipped) {
    ThousandGameState g = Standard();
    ASSERT_EQ(g.Bid(100), nullptr);
    ASSERT_EQ(g.Pass(), nullptr);  // seat 2 out
    ASSERT_EQ(g.Bid(105), nullptr);  // seat 0
    // The turn goes from seat 0 to seat 1 and then back to seat 0, as seat 2 is out for the rest
    // of the auction.
    EXPECT_EQ(g.CurrentBidderIdx, 1);
    ASSERT_EQ(g.Bid(110), nullptr);
    EXPECT_EQ(g.CurrentBidderIdx, 0);
    ASSERT_EQ(g.Pass(), nullptr);
    EXPECT_EQ(g.DeclarerIdx, 1);
    EXPECT_EQ(g.FinalBid, 110);
}

TEST(ThousandDiscard, OneCardToEachOpponentThenTheDeclarerLeads) {
    ThousandGameState g = Standard();
    ASSERT_EQ(g.Bid(100), nullptr);
    ASSERT_EQ(g.Pass(), nullptr);
    ASSERT_EQ(g.Pass(), nullptr);  // seat 1 declares with 100
    ASSERT_EQ(g.DeclarerIdx, 1);
    ThousandGameState before = g;
    // Kh belongs to seat 0, and only the declarer's own ten cards can be given away.
    EXPECT_EQ(g.DiscardCard(C("Kh")), ErrThousandCardNotInHand);
    EXPECT_TRUE(g == before);
    EXPECT_EQ(g.PlayCard(C("9s")), ErrThousandWrongPhase);
    EXPECT_EQ(g.Bid(105), ErrThousandWrongPhase);
    EXPECT_TRUE(g == before);

    // The first card goes to the seat after the declarer and the second to the one after that:
    // from seat 1 to seat 2, then to seat 0.
    ASSERT_EQ(g.DiscardCard(C("9s")), nullptr);
    EXPECT_EQ(g.Players[2].Hand.back(), C("9s"));
    EXPECT_EQ(g.Phase, ThousandPhaseDiscard);
    // Js came from the kitty and may be passed on like any other card.
    ASSERT_EQ(g.DiscardCard(C("Js")), nullptr);
    EXPECT_EQ(g.Players[0].Hand.back(), C("Js"));
    // The declarer goes from 10 to 8 cards and each opponent from 7 to 8, enough for eight tricks.
    for (const auto& p : g.Players) EXPECT_EQ(p.Hand.size(), 8u);
    EXPECT_EQ(g.Phase, ThousandPhaseTrick);
    EXPECT_EQ(g.LeaderIdx, 1);
    EXPECT_EQ(g.currentTrickActor(), 1);
    before = g;
    EXPECT_EQ(g.DiscardCard(C("Ac")), ErrThousandWrongPhase);
    EXPECT_TRUE(g == before);
}

TEST(ThousandDiscard, AThirdCardIsRefused) {
    ThousandGameState g = Standard();
    ASSERT_EQ(g.Bid(100), nullptr);
    ASSERT_EQ(g.Pass(), nullptr);
    ASSERT_EQ(g.Pass(), nullptr);
    // Giving the second card normally ends the phase, so the counter is set by hand to reach this
    // refusal. Ac is in the declarer's hand, so the card itself is not the reason.
    g.discardsGiven = 2;  // as if the phase had not moved on
    const ThousandGameState before = g;
    EXPECT_EQ(g.DiscardCard(C("Ac")), ErrThousandAlreadyDiscarded);
    EXPECT_TRUE(g == before);
}

TEST(ThousandTrick, FollowSuitThenTrumpThenAnything) {
    struct Case {
        const char* name;
        const char* follower;  // seat 1's hand
        bool trump;            // hearts trump set
        const char* card;
        bool ok;
    };
    // The led suit comes first, even before a trump in the hand; a void hand must trump if it can;
    // otherwise any card is allowed. Until a trump is set, a void hand is free to play what it
    // likes.
    const Case cases[] = {
        {"must follow suit", "Js Ah", true, "Ah", false},
        {"following suit", "Js 9d", true, "Js", true},
        {"void: trump required", "9h 9d", true, "9d", false},
        {"void: trump played", "9h 9d", true, "9h", true},
        {"void in both: anything", "9d As", true, "As", true},
        {"no trump yet: anything", "9h 9d", false, "9d", true},
    };
    for (const Case& tc : cases) {
        // Seat 0 leads Ks, seat 1 follows.
        ThousandGameState g = TrickGame("Ks 9s", tc.follower, "Qs 10s", 0, 1);
        if (tc.trump) {
            g.TrumpSet = true;
            g.TrumpSuit = Suit::Hearts;
        }
        // Seat 0 leads a spade, so spades are the suit that seat 1 has to follow.
        ASSERT_EQ(g.PlayCard(C("9s")), nullptr) << tc.name;
        const ThousandGameState before = g;
        Error err = g.PlayCard(C(tc.card));
        if (tc.ok) {
            EXPECT_EQ(err, nullptr) << tc.name;
        } else {
            EXPECT_EQ(err, ErrThousandInvalidFollow) << tc.name;
            EXPECT_TRUE(g == before) << tc.name;
        }
    }
}

TEST(ThousandTrick, RefusalsOfPlay) {
    ThousandGameState g = TrickGame("Ks 9s", "Js 9c", "Qs 10s", 0, 0);
    const ThousandGameState before = g;
    EXPECT_EQ(g.PlayCard(C("Ah")), ErrThousandCardNotInHand);
    // The card is looked up in the hand of the seat whose turn it is, so a card held by another
    // seat is refused as missing.
    EXPECT_EQ(g.PlayCard(C("Js")), ErrThousandCardNotInHand);  // seat 1's card, seat 0 to play
    EXPECT_EQ(g.Bid(100), ErrThousandWrongPhase);
    EXPECT_EQ(g.Pass(), ErrThousandWrongPhase);
    EXPECT_TRUE(g == before);
}

TEST(ThousandTrick, WinnerTakesThePointsAndLeads) {
    struct Case {
        const char* name;
        const char* cards;  // seats 0, 1, 2 in order; seat 0 leads
        bool heartsTrump;
        int64_t winner;
    };
    // In "As 9h 10s" the nine of trump beats the ace of the led suit and takes 11 + 0 + 10 = 21
    // points. Without a trump, even two aces lose to a led nine of another suit.
    const Case cases[] = {
        {"ten beats king", "Ks 10s 9s", false, 1},
        {"ace beats ten", "10s 9s As", false, 2},
        {"off suit never wins without trump", "9s Ah Ac", false, 0},
        {"any trump beats the led suit", "As 9h 10s", true, 1},
        {"higher trump wins", "As 9h Jh", true, 2},
    };
    for (const Case& tc : cases) {
        Hand cs = H(tc.cards);
        ThousandGameState g = TrickGame("", "", "", 0, 1);
        // One card per hand means the rules on following suit cannot refuse it, whatever its suit.
        g.Players[0].Hand = {cs[0]};
        g.Players[1].Hand = {cs[1]};
        g.Players[2].Hand = {cs[2]};
        if (tc.heartsTrump) {
            g.TrumpSet = true;
            g.TrumpSuit = Suit::Hearts;
        }
        g.TricksPlayed = 1;
        for (const Card& c : cs) ASSERT_EQ(g.PlayCard(c), nullptr) << tc.name;
        int64_t pts = 0;
        for (const Card& c : cs) pts += thousandCardValue(c);
        EXPECT_EQ(g.LeaderIdx, tc.winner) << tc.name;
        // None of the leads is half of a complete marriage, so the winner's points are just those
        // of the three cards.
        EXPECT_EQ(g.Players[size_t(tc.winner)].HandPoints, pts) << tc.name;
        EXPECT_TRUE(g.CurrentTrick.empty());
        EXPECT_EQ(g.TricksPlayed, 2);
    }
}

TEST(ThousandMarriage, DeclaredByLeadingFromTheSecondTrickOn) {
    // First trick: leading the king declares nothing.
    ThousandGameState g = TrickGame("Kh Qh", "9c 9d", "Jc Jd", 0, 0);
    ASSERT_EQ(g.PlayCard(C("Kh")), nullptr);
    EXPECT_FALSE(g.TrumpSet);
    EXPECT_EQ(g.Players[0].HandPoints, 0);

    // Later trick: the queen declares hearts for 100.
    g = TrickGame("Kh Qh Ks Qs", "9c 9d", "Jc Jd", 0, 3);
    // Either half of the pair declares it. The spades pair in the same hand adds nothing, since
    // only the suit led counts.
    ASSERT_EQ(g.PlayCard(C("Qh")), nullptr);
    EXPECT_TRUE(g.TrumpSet);
    EXPECT_EQ(g.TrumpSuit, Suit::Hearts);
    EXPECT_EQ(g.Players[0].HandPoints, 100);

    // A following king or queen declares nothing; a later marriage replaces the trump.
    g = TrickGame("Ks Qs 9h", "Kh Qh", "Jh Jd", 1, 2);
    ASSERT_EQ(g.PlayCard(C("Kh")), nullptr);  // seat 1 declares hearts
    ASSERT_EQ(g.PlayCard(C("Jh")), nullptr);
    ASSERT_EQ(g.PlayCard(C("9h")), nullptr);
    EXPECT_EQ(g.LeaderIdx, 1);
    // The marriage gives 100 at the lead, and the finished trick adds 4 for the king, 2 for the
    // jack and 0 for the nine.
    EXPECT_EQ(g.Players[1].HandPoints, 100 + 4 + 2);
    g.LeaderIdx = 0;  // hand seat 0 the lead
    ASSERT_EQ(g.PlayCard(C("Ks")), nullptr);
    EXPECT_EQ(g.TrumpSuit, Suit::Spades);
    // Only the marriage has been credited so far; the king's own 4 points wait until the trick is
    // complete.
    EXPECT_EQ(g.Players[0].HandPoints, 40);

    // A lone king declares nothing.
    g = TrickGame("Kd 9s", "9c 9d", "Jc Jd", 0, 1);
    ASSERT_EQ(g.PlayCard(C("Kd")), nullptr);
    EXPECT_FALSE(g.TrumpSet);
}

// Plays the last trick of a hand with seat 0 as declarer at the given points.
ThousandGameState LastTrick(int64_t bid, int64_t declarerPoints, int64_t otherPoints,
                            const std::vector<int64_t>& scores) {
    // Three nines are worth nothing, and seat 0 wins because the others are off suit with no
    // trump, so the points set below reach the scoring unchanged.
    ThousandGameState g = TrickGame("9s", "9c", "9d", 0, 7);
    g.FinalBid = bid;
    g.Players[0].HandPoints = declarerPoints;
    g.Players[1].HandPoints = otherPoints;
    for (size_t i = 0; i < 3; ++i) g.Players[i].Score = scores[i];
    // These are EXPECT and not ASSERT because a fatal assertion can only be used in a function
    // that returns void.
    EXPECT_EQ(g.PlayCard(C("9s")), nullptr);
    EXPECT_EQ(g.PlayCard(C("9c")), nullptr);
    EXPECT_EQ(g.PlayCard(C("9d")), nullptr);
    return g;
}

TEST(ThousandScoring, MadeAndFailedBids) {
    ThousandGameState g = LastTrick(120, 115, 37, {0, 0, 0});
    ASSERT_EQ(g.Phase, ThousandPhaseHandOver);
    ASSERT_TRUE(g.Result);
    EXPECT_FALSE(g.Result->Made);
    // A declarer who falls short loses the bid, 120, and not the 115 points taken; an opponent
    // gets its 37 points as they are, without rounding.
    EXPECT_EQ(g.Result->ScoreDeltas, (std::vector<int64_t>{-120, 37, 0}));
    EXPECT_EQ(g.Players[0].Score, -120);
    EXPECT_FALSE(g.Result->MatchOver);

    g = LastTrick(120, 120, 0, {10, 0, 0});
    // Taking exactly the amount of the bid is enough to make it.
    EXPECT_TRUE(g.Result->Made);
    EXPECT_EQ(g.Result->ScoreDeltas[0], 120);
    EXPECT_EQ(g.Players[0].Score, 130);
    const ThousandGameState before = g;
    EXPECT_EQ(g.PlayCard(C("9s")), ErrThousandWrongPhase);
    EXPECT_TRUE(g == before);
}

TEST(ThousandScoring, MatchEndsAt1000) {
    struct Case {
        const char* name;
        std::vector<int64_t> scores;
        int64_t declarerPts, otherPts;
        bool over;
        int64_t winner;
    };
    // The scores after the hand are 900 and 999, then 1000, then 1000 against 1010, and last 1010
    // each, where the lower seat wins the tie.
    const Case cases[] = {
        {"nobody there", {800, 900, 0}, 100, 99, false, -1},
        {"declarer reaches 1000", {900, 0, 0}, 100, 0, true, 0},
        {"two pass it, higher wins", {900, 950, 0}, 100, 60, true, 1},
        {"equal scores, lower seat", {910, 960, 0}, 100, 50, true, 0},
    };
    for (const Case& tc : cases) {
        ThousandGameState g = LastTrick(100, tc.declarerPts, tc.otherPts, tc.scores);
        EXPECT_EQ(g.Result->MatchOver, tc.over) << tc.name;
        // The winner is compared only when the match is over; the -1 in the first row is a filler.
        if (tc.over) {
            EXPECT_EQ(g.Result->MatchWinner, tc.winner) << tc.name;
        }
    }
}

// The statement runs in a child process and the pattern is matched against its stderr, so stdout
// has to be redirected there. With full buffering the text arrives only if it is flushed before
// the process ends.
TEST(ThousandGameDeath, NeedsThreeNames) {
    // The message goes to stdout; here stdout is sent where the check reads and fully buffered,
    // as it is when the program's output goes to a pipe or a file.
    EXPECT_DEATH(
        {
            std::fflush(stdout);
            ::dup2(STDERR_FILENO, STDOUT_FILENO);
            std::setvbuf(stdout, nullptr, _IOFBF, BUFSIZ);
            NewThousandGame({"A", "B"}, 0);
        },
        "1000 поддерживается только на троих игроков\n");
}

}  // namespace
}  // namespace kb
