/*
 * Tests the 101 bot from the choice of one card up to whole matches, together with the bots' names
 * and the printed simulation. DecideAction only picks a card for the seat to move, while
 * PlayFullTurn changes the state, drawing until a card is played or the turn is passed. Most
 * rounds are laid out by Position, whose stock is drawn from the front, so each draw is known
 * beforehand. The simulation's expected lines are Russian, so they depend on the global language
 * being Russian when those tests run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "oneohone/oneohone_bot.h"
#include "oneohone/oneohone_sim.h"
#include "oneohone_fixture.h"

namespace kb {
namespace {

using test::C;
using test::H;
using test::Position;

TEST(OneOhOneBot, PriorityPrefersTheHarshestPunishmentThenQueensThenPoints) {
    struct Case {
        const char* card;
        int64_t prio;
    };
    // Skipping cards score 100 plus 10 for each card the victim draws: ace 100, six 110, seven
    // 120, king of spades 140. Queens follow at 90, and the rest count their points, so the king
    // of hearts gets just 4.
    for (Case tc : {Case{"Ah", 100}, Case{"6c", 110}, Case{"7d", 120}, Case{"Ks", 140}, Case{"Qh", 90},
                    Case{"Qs", 90}, Case{"Kh", 4}, Case{"10c", 10}, Case{"8d", 8}, Case{"Jh", 2}, Case{"9s", 0}})
        EXPECT_EQ(oneOhOnePlayPriority(C(tc.card)), tc.prio) << tc.card;
}

TEST(OneOhOneBot, DecideActionPicksTheBestMatchingCard) {
    struct Case {
        const char* hand;
        const char* top;
        const char* want;  // "" = nothing to play
    };
    // In the first case Ks has the highest priority but does not match 10h, so 7h (120) beats 6h
    // (110). In the third, 8h and 8d both match with priority 8, and the one earlier in the hand
    // wins.
    for (Case tc : {Case{"6h 7h Ks", "10h", "7h"}, Case{"10c Qc As", "9c", "Qc"}, Case{"9d 8h 8d", "8c", "8h"},
                    Case{"Ks 10h", "9s", "Ks"}, Case{"10h Jd", "9c", ""}}) {
        const OneOhOneGameState g = Position({tc.hand, "9h"}, tc.top, "");
        const auto got = OneOhOneBot{}.DecideAction(g);
        if (*tc.want == 0) {
            EXPECT_FALSE(got) << tc.hand;
        } else {
            ASSERT_TRUE(got) << tc.hand;
            EXPECT_EQ(*got, C(tc.want)) << tc.hand;
        }
    }
}

TEST(OneOhOneBot, FullTurnDrawsUntilAMatchIsPlayed) {
    // Kd and Qh match neither the suit nor the rank of 9c and stay in the hand; 8c matches by suit
    // and is played at once, leaving Ad in the stock.
    OneOhOneGameState g = Position({"10h Jd", "8s", "9s"}, "9c", "Kd Qh 8c Ad");
    ASSERT_EQ(OneOhOneBot{}.PlayFullTurn(g), nullptr);
    EXPECT_EQ(test::Str(g.Players[0].Hand), test::Str(H("10h Jd Kd Qh")));
    EXPECT_EQ(g.topDiscard(), C("8c"));
    EXPECT_EQ(g.CurrentPlayerIdx, 1);
}

TEST(OneOhOneBot, FullTurnPassesOnAnExhaustedStock) {
    OneOhOneGameState g = Position({"10h Jd", "8s"}, "9c", "");
    g.Players[1].IsHuman = true;  // with a human in the round only the limit ends the passing
    ASSERT_EQ(OneOhOneBot{}.PlayFullTurn(g), nullptr);
    EXPECT_EQ(g.CurrentPlayerIdx, 1);
    EXPECT_EQ(g.Players[0].Hand.size(), 2u);
    // At the limit the same call ends the round instead.
    g.CurrentPlayerIdx = 0;
    // One pass is already counted, and this loop adds maxOneOhOneTurns - 2 more, so the bot's next
    // pass is the one that reaches the limit.
    for (int i = 1; i < maxOneOhOneTurns - 1; ++i) ASSERT_EQ(g.Draw(), nullptr);
    g.CurrentPlayerIdx = 0;
    ASSERT_EQ(OneOhOneBot{}.PlayFullTurn(g), nullptr);
    ASSERT_TRUE(g.Result);
    EXPECT_TRUE(g.Result->Stalemate);
    // Nothing to do once the round is over.
    EXPECT_EQ(OneOhOneBot{}.PlayFullTurn(g), nullptr);
}

TEST(OneOhOneBot, APlayedSkipEndsTheCallEvenWhenTheTurnComesBack) {
    // With two seats the ace's skip gives the turn straight back. Ad would then match Ah, so a
    // hand of two cards shows that the call stopped after one play.
    OneOhOneGameState g = Position({"Ah Ad 9c", "8s"}, "10h", "Jc");
    ASSERT_EQ(OneOhOneBot{}.PlayFullTurn(g), nullptr);
    EXPECT_EQ(g.CurrentPlayerIdx, 0);
    EXPECT_EQ(g.Players[0].Hand.size(), 2u);
    EXPECT_EQ(g.topDiscard(), C("Ah"));
}

TEST(OneOhOneBotNames, DistinctWhileThePoolLastsAndSeeded) {
    test::LangGuard en(LangEN);
    Rng a(7), b(7);
    const auto names = newOneOhOneBotNames(8, a);
    EXPECT_EQ(names, newOneOhOneBotNames(8, b));
    const std::set<std::string> distinct(names.begin(), names.end());
    EXPECT_EQ(distinct.size(), 8u);
    for (const auto& n : names)
        EXPECT_NE(std::find(oneOhOneNamePoolEN.begin(), oneOhOneNamePoolEN.end(), n), oneOhOneNamePoolEN.end()) << n;
    // The pool has eight names, so ten seats must share: all eight are used and two come up again.
    const auto many = newOneOhOneBotNames(10, a);
    EXPECT_EQ(std::set<std::string>(many.begin(), many.end()).size(), 8u);
    // Seven of the eight names are taken, so the answer is certain whatever the generator gives.
    EXPECT_EQ(pickOneOhOneBotName({"Mary", "Anna", "Olivia", "Helen", "Natalie", "Sylvia", "Irene"}, a), "Diana");
    SetLanguage(LangRU);
    EXPECT_EQ(activeOneOhOneNamePool().front(), "Мария");
}

// Bot-only matches on repeatable decks: every step keeps all 36 cards, and every match ends.
TEST(OneOhOneSoak, BotMatchesConserveCardsAndFinish) {
    const OneOhOneBot bot;
    int finished = 0;
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        // Gives two to six seats: seed 5 makes 2, seed 4 makes 6.
        const int n = 2 + int(seed % 5);
        std::vector<std::string> names;
        for (int i = 0; i < n; ++i) names.push_back("B" + std::to_string(i));
        OneOhOneGameState g = NewOneOhOneGame(names, -1, test::seededShuffler(seed));
        for (int round = 0; round < 200 && !g.matchOver(); ++round) {
            // A round is cut off at 5000 plays or passes, so 6000 steps are enough for any round
            // to end; both loop bounds turn a hang into a failed assertion.
            for (int step = 0; step < 6000 && g.Phase == OneOhOnePhasePlay; ++step) {
                ASSERT_EQ(bot.PlayFullTurn(g), nullptr) << "seed " << seed;
                ASSERT_TRUE(test::CardsConserved(g)) << "seed " << seed;
                ASSERT_FALSE(g.Players[size_t(g.CurrentPlayerIdx)].Out) << "seed " << seed;
            }
            ASSERT_EQ(g.Phase, OneOhOnePhaseRoundOver) << "seed " << seed;
            // Also called after the last round, where it changes nothing, so Result can still be
            // read below.
            g.NextRound();
            ASSERT_TRUE(test::CardsConserved(g)) << "seed " << seed;
        }
        if (g.matchOver()) ++finished;
        ASSERT_TRUE(g.matchOver()) << "seed " << seed;
        const auto& r = *g.Result;
        // MatchWinner is used as a seat index only when there is a winner.
        if (!r.NoWinner) {
            EXPECT_FALSE(g.Players[size_t(r.MatchWinner)].Out);
        }
    }
    EXPECT_EQ(finished, 40);
}

TEST(OneOhOneSim, PrintsEachRoundAndTheOutcomeExactly) {
    // Qd matches 8d by suit and empties the hand: -20 for Мария. Анна holds 11 + 10 = 21, and 81 +
    // 21 = 102 puts her out, but two players remain and the match goes on.
    OneOhOneGameState g = Position({"Qd", "Ac 10c", "9d"}, "8d", "");
    g.Players[0].Name = "Мария";
    g.Players[1].Name = "Анна";
    g.Players[2].Name = "Ольга";
    g.Players[1].Score = 81;
    std::ostringstream out;
    runOneOhOneSimulationOn(g, out);
    // Round 1 ends at once on the queen; the rest is a real match, so only its first lines are fixed.
    const std::string text = out.str();
    const std::string head =
        "--- Раунд 1: Мария избавился(лась) от карт первым(ой) (бонус за даму!)\n"
        "  Мария      -20  очков за раунд (итого: -20)\n"
        "  Анна       +21  очков за раунд (итого: 102)\n"
        "  Ольга      +0   очков за раунд (итого: 0)\n";
    EXPECT_EQ(text.substr(0, head.size()), head);

    // Here 90 + 21 = 111 leaves one player, so the match ends with this round and the whole output
    // can be compared.
    OneOhOneGameState last = Position({"9h", "Ac 10c"}, "9s", "");
    last.Players[0].Name = "Мария";
    last.Players[1].Name = "Анна";
    last.Players[1].Score = 90;
    std::ostringstream out2;
    runOneOhOneSimulationOn(last, out2);
    EXPECT_EQ(out2.str(),
              "--- Раунд 1: Мария избавился(лась) от карт первым(ой)\n"
              "  Мария      +0   очков за раунд (итого: 0)\n"
              "  Анна       +21  очков за раунд (итого: 111)\n"
              "Партия окончена! Победитель: Мария\n");
}

TEST(OneOhOneSim, AFullMatchPrintsOnlyWellFormedLines) {
    std::ostringstream out;
    runOneOhOneSimulation(out);
    std::istringstream in(out.str());
    const std::regex round("--- Раунд \\d+: .+ избавился\\(лась\\) от карт первым\\(ой\\)( \\(бонус за даму!\\))?");
    const std::regex stalemate("--- Раунд \\d+: тупик, счёт не изменился ---");
    const std::regex delta("  .+ [+-]\\d+ +очков за раунд \\(итого: -?\\d+\\)");
    std::string line, lastLine;
    int rounds = 0;
    while (std::getline(in, line)) {
        lastLine = line;
        // The first line that is neither a round nor a score must be the outcome. Breaking there
        // keeps it in lastLine and leaves the stream just behind it, for the check that nothing
        // follows.
        if (std::regex_match(line, round) || std::regex_match(line, stalemate)) ++rounds;
        else if (!std::regex_match(line, delta)) break;
    }
    EXPECT_GE(rounds, 1);
    EXPECT_TRUE(lastLine.rfind("Партия окончена! Победитель: ", 0) == 0 ||
                lastLine == "Партия завершилась без победителя.")
        << lastLine;
    EXPECT_FALSE(std::getline(in, line)) << "nothing after the outcome";
}

}  // namespace
}  // namespace kb
