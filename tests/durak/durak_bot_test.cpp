/*
 * Checks the computer player on small hand-built positions, then its name picking, then whole
 * matches it plays against itself. Position lays out a bout, and ThrowIn and Defend bring it to
 * the phase in question before the bot is asked. The Decide calls choose a card, or give an empty
 * optional for none, while PlayFullTurn also plays the choice. Simulation reports are compared
 * word for word where the start is fixed, and by shape where the deal is random.
 */
#include "durak/durak_bot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <set>
#include <sstream>
#include <utility>

#include "durak/durak_sim.h"
#include "durak_fixture.h"
#include "tui/text.h"
#include "support/widths.h"

namespace kb {
namespace {

using test::C;
using test::LangGuard;
using test::Cs;
using test::Position;

TEST(DurakBot, LeadsTheWeakestNonTrumpOrTheLowestTrump) {
    const DurakBot bot;
    // Both diamonds have lower ranks than 9c, yet a trump is led just when nothing else is held,
    // so the choice is between 9c and Qs.
    DurakGameState g = Position({"7d 9c Qs 6d", "Ah"}, "", Suit::Diamonds, 0);
    EXPECT_EQ(bot.DecideAttack(g), C("9c"));
    DurakGameState trumps = Position({"Jd 7d Ad", "Ah"}, "", Suit::Diamonds, 0);
    EXPECT_EQ(bot.DecideAttack(trumps), C("7d"));
    // Equal strength: the earlier card stays.
    DurakGameState tie = Position({"Kh 9c 9h", "Ah"}, "", Suit::Diamonds, 0);
    EXPECT_EQ(bot.DecideAttack(tie), C("9c"));
    DurakGameState empty = Position({"", "Ah"}, "", Suit::Diamonds, 0);
    EXPECT_FALSE(bot.DecideAttack(empty));
}

TEST(DurakBot, DefendsAsCheaplyAsPossible) {
    const DurakBot bot;
    struct Case {
        const char* attack;
        const char* hand;
        std::optional<Card> want;
    };
    // With spades as trump, 8h is beaten by 10h although 6s has the lower rank, since trumps are
    // kept back. Against 8s a trump has to be higher: 6s is too low, so 9s is picked before As,
    // and without 9s there is no answer.
    for (const Case& tc : {Case{"8h", "10h 6s", C("10h")}, Case{"8h", "6s Jh 9h", C("9h")},
                           Case{"8s", "10h 6s 9s As", C("9s")}, Case{"8s", "10h 6s", std::nullopt},
                           Case{"8h", "7h 8c", std::nullopt}}) {
        SCOPED_TRACE(std::string(tc.attack) + " against " + tc.hand);
        DurakGameState g = Position({std::string(tc.attack) + " Kc", tc.hand}, "", Suit::Spades, 0);
        ASSERT_EQ(g.ThrowIn(C(tc.attack)), nullptr);
        EXPECT_EQ(bot.DecideDefend(g), tc.want);
    }
    // A ten stands four ranks above a six and costs 4, while even the lowest trump costs 100. That
    // gap makes 10h the cheaper card in the first case above.
    EXPECT_EQ(durakDefendCost(C("10h"), Suit::Spades), 4);
    EXPECT_EQ(durakDefendCost(C("6s"), Suit::Spades), 100);
}

TEST(DurakBot, ThrowsInWheneverItCan) {
    const DurakBot bot;
    // Only a trump of a rank on the table: thrown in.
    DurakGameState g = Position({"6c 8s Kd", "7c Ah Ad"}, "", Suit::Spades, 0);
    ASSERT_EQ(g.ThrowIn(C("6c")), nullptr);
    ASSERT_EQ(g.Defend(C("7c")), nullptr);
    // Overwriting the hand leaves the table at 6c beaten by 7c, so ranks 6 and 7 are the ones that
    // fit in this and the following checks.
    g.Players[0].Hand = Cs("Kd 7s");
    EXPECT_EQ(bot.DecideThrowOrPass(g), C("7s"));
    // A non-trump of a table rank is preferred to a weaker trump.
    g.Players[0].Hand = Cs("6s 7h");
    EXPECT_EQ(bot.DecideThrowOrPass(g), C("7h"));
    g.Players[0].Hand = Cs("Kd 9h");
    EXPECT_FALSE(bot.DecideThrowOrPass(g));
    // A full table means a pass even with a fitting card.
    g.Players[0].Hand = Cs("6h");
    // One pair lies on the table, so a cap of 1 leaves no room although 6h matches the six.
    g.attackCap = int(g.Table.size());
    EXPECT_FALSE(bot.DecideThrowOrPass(g));
}

TEST(DurakBot, PlayFullTurnActsForWhoeverIsToMove) {
    const DurakBot bot;
    DurakGameState g = Position({"6c 9d", "7c 8d", "Jh"}, "", Suit::Spades, 0);
    ASSERT_EQ(bot.PlayFullTurn(g), nullptr);  // lead 6c
    EXPECT_EQ(g.Table.size(), 1u);
    ASSERT_EQ(bot.PlayFullTurn(g), nullptr);  // beat with 7c
    ASSERT_EQ(g.Phase, DurakPhaseThrowIn);
    ASSERT_EQ(bot.PlayFullTurn(g), nullptr);  // seat 0: nothing fits, pass
    ASSERT_EQ(bot.PlayFullTurn(g), nullptr);  // seat 2: pass, beaten off
    EXPECT_TRUE(g.Table.empty());
    EXPECT_EQ(g.AttackerIdx, 2);

    DurakGameState take = Position({"6c 9d", "8d", "Jh"}, "", Suit::Spades, 0);
    ASSERT_EQ(bot.PlayFullTurn(take), nullptr);
    ASSERT_EQ(bot.PlayFullTurn(take), nullptr);
    EXPECT_EQ(take.Players[1].Hand, Cs("8d 6c"));

    // A finished match is not an error: the call returns null and must leave the state equal to
    // the copy.
    DurakGameState over = take;
    over.Phase = DurakPhaseGameOver;
    const DurakGameState before = over;
    EXPECT_EQ(bot.PlayFullTurn(over), nullptr);
    EXPECT_EQ(over, before);
}

TEST(DurakBotNames, DistinctWhileThePoolLasts) {
    Rng rng(7);
    auto names = newDurakBotNames(5, rng);
    std::set<std::string> distinct(names.begin(), names.end());
    EXPECT_EQ(distinct.size(), 5u);
    for (const auto& n : names)
        EXPECT_NE(std::find(durakNamePool.begin(), durakNamePool.end(), n), durakNamePool.end()) << n;

    // Nine names from a pool of eight: the first eight are the whole pool.
    auto nine = newDurakBotNames(9, rng);
    EXPECT_EQ(std::set<std::string>(nine.begin(), nine.begin() + 8).size(), 8u);
    // The ninth name therefore has to repeat one of them; running out of names is not a failure.
    EXPECT_NE(std::find(durakNamePool.begin(), durakNamePool.end(), nine[8]), durakNamePool.end());

    // The guard holds English until the test ends and then restores Russian, which the simulation
    // tests need for their expected text.
    LangGuard en(LangEN);
    for (const auto& n : newDurakBotNames(3, rng))
        EXPECT_NE(std::find(durakNamePoolEN.begin(), durakNamePoolEN.end(), n), durakNamePoolEN.end()) << n;
}

TEST(DurakBotNames, SeededGeneratorRepeatsItsChoices) {
    Rng a(42), b(42);
    EXPECT_EQ(newDurakBotNames(5, a), newDurakBotNames(5, b));
}

// A four-seat position; seats listed in `out` have left with empty hands.
DurakGameState SimPosition(const std::vector<std::string>& hands, std::set<int> out, int attacker) {
    DurakGameState g = Position(hands, "", Suit::Spades, attacker);
    const std::vector<std::string> names = {"Иван", "Пётр", "Алексей", "Дмитрий"};
    for (size_t i = 0; i < g.Players.size(); ++i) {
        g.Players[i].Name = names[i];
        g.Players[i].Out = out.count(int(i)) > 0;
    }
    // Position chose the defender and started the bout while every seat still counted as in. Both
    // steps are repeated now that the Out flags are set, so that seats which have left neither
    // defend nor throw in.
    g.DefenderIdx = g.nextActive(attacker);
    g.startNewBout();
    return g;
}

std::string Simulate(DurakGameState g) {
    std::ostringstream out;
    runDurakSimulationOn(std::move(g), out);
    return out.str();
}

TEST(DurakSimulation, PrintsTheFoolAndEverySeat) {
    // Seat 0 leads 6c, seat 1 beats it with 7c, and seat 0 passes. With no talon seat 0 leaves,
    // and 8d makes seat 1 the fool.
    EXPECT_EQ(Simulate(SimPosition({"6c", "7c 8d", "", ""}, {2, 3}, 0)),
              "Пётр остался(лась) с картами на руках — дурак!\n"
              "  Иван       карт: 0  (отбился)\n"
              "  Пётр       карт: 1  (в игре)\n"
              "  Алексей    карт: 0  (отбился)\n"
              "  Дмитрий    карт: 0  (отбился)\n");
}

TEST(DurakSimulation, PrintsTheDrawWithNoFool) {
    // The defender's single card caps the bout at one pair, so 7c on 6c ends it at once and both
    // hands are empty together.
    EXPECT_EQ(Simulate(SimPosition({"", "6c", "7c", ""}, {0, 3}, 1)),
              "ничья: все избавились от карт одновременно\n"
              "  Иван       карт: 0  (отбился)\n"
              "  Пётр       карт: 0  (отбился)\n"
              "  Алексей    карт: 0  (отбился)\n"
              "  Дмитрий    карт: 0  (отбился)\n");
}

TEST(DurakSimulation, PrintsTheStalemateAndTheFourSeats) {
    DurakGameState g = SimPosition({"6c 9d", "Kd", "Jd Qd 10c 10d 10h 10s 9s 8s 7s 6s As Ks", "Qs"}, {}, 0);
    // One short of the limit: Kd cannot beat the lead of 6c, so the first take ends the match,
    // with 9d left at seat 0 and two cards at seat 1.
    g.takesSinceBito = maxTakesWithoutBito - 1;
    EXPECT_EQ(Simulate(g),
              "партия зашла в тупик и принудительно завершена вничью\n"
              "  Иван       карт: 1  (в игре)\n"
              "  Пётр       карт: 2  (в игре)\n"
              "  Алексей    карт: 12 (в игре)\n"
              "  Дмитрий    карт: 1  (в игре)\n");
}

TEST(DurakSimulation, StopsAtTheFirstErrorOrTheStepLimit) {
    DurakGameState broken = SimPosition({"6c", "7c", "8c", "9c"}, {}, 0);
    // The bot has nothing to beat and tries to take, and the refusal stops the run at its first
    // step.
    broken.Phase = DurakPhaseDefend;  // nothing on the table to take
    EXPECT_EQ(Simulate(broken), "ошибка на шаге 0: на столе нет карт\n");

    // With no card to lead, the turn neither fails nor makes progress, so the step limit has to
    // end the loop.
    DurakGameState stuck = SimPosition({"", "7c", "8c", "9c"}, {}, 0);  // an attacker with nothing to lead
    EXPECT_EQ(Simulate(stuck), "партия не завершилась за отведённое число шагов\n");
}

TEST(DurakSimulation, AFullMatchPrintsAnOutcomeAndFourSeatLines) {
    const std::regex seat(R"(^  (\S+) +карт: (\d+) +\((отбился|в игре)\)$)");
    for (int run = 0; run < 5; ++run) {
        std::ostringstream out;
        runDurakSimulation(out);
        auto lines = SplitLines(out.str());
        // Five printed lines and the empty piece after the last newline make six.
        ASSERT_EQ(lines.size(), 6u) << out.str();
        EXPECT_EQ(lines.back(), "");
        const std::string& outcome = lines[0];
        EXPECT_TRUE(outcome.ends_with(" остался(лась) с картами на руках — дурак!") ||
                    outcome == "ничья: все избавились от карт одновременно" ||
                    outcome == "партия зашла в тупик и принудительно завершена вничью")
            << outcome;
        std::set<std::string> names;
        for (size_t i = 1; i <= 4; ++i) {
            std::smatch m;
            ASSERT_TRUE(std::regex_match(lines[i], m, seat)) << lines[i];
            names.insert(m[1]);
            EXPECT_NE(std::find(durakNamePool.begin(), durakNamePool.end(), m[1].str()), durakNamePool.end());
            // Every name is padded to ten characters before " карт".
            EXPECT_EQ(test::CodePoints(lines[i].substr(0, lines[i].find(" карт:"))), 12);
        }
        EXPECT_EQ(names.size(), 4u);
    }
}

}  // namespace
}  // namespace kb
