/*
 * Pins down what the 1000 bot decides: its name, its bid, the two cards it gives away and the card
 * it plays. Positions are largely made by writing hands, bids or trump straight into a game state,
 * so a hand may hold ten aces of one suit if that isolates a choice. The Decide calls only return
 * an answer, while PlayFullTurn acts on the state and is checked by what it leaves there.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "thousand/thousand_bot.h"
#include "thousand_fixture.h"
#include "core/i18n.h"

namespace kb {
namespace {

using test::C;
using test::H;
using test::TrickGame;

TEST(ThousandBotNames, DistinctFromTheActivePool) {
    Rng rng(7);
    auto names = newThousandBotNames(8, rng);
    std::set<std::string> seen(names.begin(), names.end());
    EXPECT_EQ(seen.size(), 8u);
    for (const auto& n : names) EXPECT_NE(std::find(thousandNamePool.begin(), thousandNamePool.end(), n), thousandNamePool.end());
    SetLanguage(LangEN);
    // Seven names are passed as taken and the one left over is expected. The language is global,
    // so it goes back to Russian right after the call.
    const std::string en = pickThousandBotName({"Victor", "Roman", "Max", "Arthur", "Cyril", "Eric", "Dennis"}, rng);
    SetLanguage(LangRU);
    EXPECT_EQ(en, "Paul");
    Rng a(42), b(42);
    EXPECT_EQ(newThousandBotNames(3, a), newThousandBotNames(3, b));
}

TEST(ThousandBotEstimate, PointsPlusBestMarriage) {
    EXPECT_EQ(estimateHandStrength(H("As 10s 9s")), 21);
    // Both marriages are complete, but only the better one is added: hearts for 100, without the
    // 40 for spades.
    EXPECT_EQ(estimateHandStrength(H("Kh Qh Ks Qs")), 14 + 100);
}

// A bidding position: seat 1 is first to bid; `bids` are made before the bot decides.
TEST(ThousandBotBid, MinimumRaiseWhileTheEstimateHolds) {
    struct Case {
        const char* name;
        const char* hand;  // of the bidder deciding
        std::vector<int64_t> bids;
        bool bid;
        int64_t amount;
    };
    // Over 115 the next bid is 120: an estimate of 110 takes it and 109 does not, so the bot goes
    // at most 10 above its estimate. Over 120 the next bid would be 125, past the limit of a hand
    // without a marriage.
    const Case cases[] = {
        {"first bidder always opens", "9c 9d 9h 9s Jc Jd Jh", {}, true, 100},
        // Hands built only for their estimate (100 and 110).
        {"estimate 100 against 115 passes", "10s 10s 10s 10s 10s 10s 10s 10s 10s 10s", {115}, false, 0},
        {"estimate 110 against 115 bids 120", "As As As As As As As As As As", {115}, true, 120},
        {"estimate 109 against 115 passes", "As As As As As As As As As 10s", {115}, false, 0},
        {"raises by 5 only", "As As As As As As As As As As", {100}, true, 105},
        {"never above 120 without a marriage", "As As As As As As As As As As", {120}, false, 0},
    };
    for (const Case& tc : cases) {
        ThousandGameState g = NewThousandGame({"A", "B", "C"}, -1, test::Unshuffled);
        g.HighBid = 0;
        for (int64_t b : tc.bids) {
            // The bids skip Bid() and its checks. bidsMade has to rise with them, or the position
            // would still look like an opening.
            g.HighBid = b;
            g.HighBidderIdx = 2;
            ++g.bidsMade;
        }
        g.Players[1].Hand = H(tc.hand);
        const auto [amount, bid] = ThousandBot{}.DecideBid(g);
        EXPECT_EQ(bid, tc.bid) << tc.name;
        if (bid) {
            EXPECT_EQ(amount, tc.amount) << tc.name;
        }
    }
}

TEST(ThousandBotBid, MarriageRaisesTheCeiling) {
    ThousandGameState g = NewThousandGame({"A", "B", "C"}, -1, test::Unshuffled);
    g.Players[1].Hand = H("Kh Qh Ah 10h As 10s Ac");  // 63 + 100
    g.HighBid = 150;
    g.HighBidderIdx = 2;
    g.bidsMade = 1;
    const auto [amount, bid] = ThousandBot{}.DecideBid(g);
    EXPECT_TRUE(bid);
    // The hearts marriage lifts the limit to 120 + 100 = 220, so the next step of 5 over 150 is
    // open.
    EXPECT_EQ(amount, 155);
}

TEST(ThousandBotDiscard, CheapestCardsMarriagesKept) {
    const ThousandBot bot;
    auto [a, b] = bot.DecideDiscards(H("Kh Qh Ks Qs Kc Qc Kd Qd 9h Ad"));
    EXPECT_EQ(a, C("9h"));
    EXPECT_EQ(b, C("Ad"));  // the only other card outside a marriage
    // A king or queen whose partner is also in the hand costs 1000 more than its points; Qc has no
    // king beside it and stays at 3.
    std::tie(a, b) = bot.DecideDiscards(H("As Jc 9d Kh Qh 10c 9s Ac Jd Qc"));
    // Costs: 11 2 0 1004 1003 10 0 11 2 3; the exchange order gives 9d then 9s.
    EXPECT_EQ(a, C("9d"));
    EXPECT_EQ(b, C("9s"));
}

TEST(ThousandBotDiscard, PlayFullTurnGivesBothCards) {
    ThousandGameState g = test::ArrangedGame("Kh Qh Ks Qs Ah 9c 9d", "Ac 10c Jc Ad 10d Jd 9s",
                                             "Kc Qc 10h Jh 9h As 10s", "Kd Qd Js");
    ASSERT_EQ(g.Bid(100), nullptr);
    ASSERT_EQ(g.Pass(), nullptr);
    ASSERT_EQ(g.Bid(105), nullptr);
    ASSERT_EQ(g.Pass(), nullptr);  // seat 0 declares
    // A single call gives both cards, so the phase moves on to trick play. The diamonds marriage
    // checked below came from the kitty and must survive the choice.
    ASSERT_EQ(ThousandBot{}.PlayFullTurn(g), nullptr);
    EXPECT_EQ(g.Phase, ThousandPhaseTrick);
    EXPECT_EQ(g.Players[1].Hand.back(), C("9c"));
    EXPECT_EQ(g.Players[2].Hand.back(), C("9d"));
    EXPECT_TRUE(hasMarriage(g.Players[0].Hand, Suit::Hearts));
    EXPECT_TRUE(hasMarriage(g.Players[0].Hand, Suit::Diamonds));
}

TEST(ThousandBotPlay, Choices) {
    struct Case {
        const char* name;
        const char* seat0, *seat1, *seat2;
        int64_t leader, tricks;
        std::vector<const char*> before;  // cards played into the trick first
        bool heartsTrump;
        const char* want;
    };
    // Hearts are led before clubs because they are worth 100 against 60. In the first trick a lead
    // declares no marriage, so the same kind of hand gives up its weakest card instead.
    const Case cases[] = {
        {"leads the best marriage's king", "Qc Kc Qh Kh 9s", "9d", "Jd", 0, 2, {}, false, "Kh"},
        {"first trick: no marriage, weakest", "Qc Kc Ah 9s", "9d", "Jd", 0, 0, {}, false, "9s"},
        {"beats a king with the ten, not the ace", "9c", "Ks 9d", "As 10s Jd", 1, 1, {"Ks"}, false, "10s"},
        {"cannot win: lowest of the suit", "9c", "As 9d", "Js Qs Ad", 1, 1, {"As"}, false, "Js"},
        {"void with trumps: lowest trump", "9c", "As 9d", "Ah 9h Kd", 1, 1, {"As"}, true, "9h"},
        {"void without trumps: weakest", "9c", "As 9d", "Ad Jc Kd", 1, 1, {"As"}, false, "Jc"},
    };
    for (const Case& tc : cases) {
        ThousandGameState g = TrickGame(tc.seat0, tc.seat1, tc.seat2, tc.leader, tc.tricks);
        if (tc.heartsTrump) {
            g.TrumpSet = true;
            g.TrumpSuit = Suit::Hearts;
        }
        // Going through PlayCard keeps the trick and the turn in step: seat 1 leads and seat 2 is
        // then the one to decide.
        for (const char* c : tc.before) ASSERT_EQ(g.PlayCard(C(c)), nullptr) << tc.name;
        EXPECT_EQ(ThousandBot{}.DecidePlay(g), C(tc.want)) << tc.name;
    }
}

TEST(ThousandBotPlay, HandOverIsNothingToDo) {
    // Seven tricks are done and each seat has one card, so three turns finish the eighth trick and
    // the hand.
    ThousandGameState g = TrickGame("9s", "9c", "9d", 0, 7);
    for (int i = 0; i < 3; ++i) ASSERT_EQ(ThousandBot{}.PlayFullTurn(g), nullptr);
    ASSERT_EQ(g.Phase, ThousandPhaseHandOver);
    const ThousandGameState before = g;
    EXPECT_EQ(ThousandBot{}.PlayFullTurn(g), nullptr);
    EXPECT_TRUE(g == before);
}

TEST(ThousandBotWeakest, LowestRankFirstOnTies) {
    EXPECT_EQ(weakestByThousandRank(H("Ah 10s Jc Jd")), C("Jc"));
    // In this game a king ranks below a ten, so face order would give the wrong card here.
    EXPECT_EQ(weakestByThousandRank(H("Ks 10h")), C("Ks"));
}

}  // namespace
}  // namespace kb
