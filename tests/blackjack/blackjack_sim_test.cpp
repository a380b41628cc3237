/*
 * Runs the bot-only blackjack simulation into a string stream and checks the Russian text it
 * prints. One test stacks the deck so that each round is identical and compares the whole output.
 * The other shuffles with twenty fixed seeds and checks the line format and the running balances.
 * The simulation takes one generator and a separate deck shuffler, so a test controls the names
 * and the cards independently.
 */
#include "blackjack/blackjack_sim.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "cards/bot_names.h"
#include "stacked_deck.h"
#include "tui/text.h"
#include "core/i18n.h"
#include "support/widths.h"

namespace kb {
namespace {

using test::H;

class BlackjackSim : public ::testing::Test {
protected:
    void SetUp() override { SetLanguage(LangRU); }
};

TEST_F(BlackjackSim, PrintsFiveRoundsExactly) {
    // Every round deals the same: a natural, a double on 11 that wins, a hit that busts, and a
    // dealer who draws from 16 and busts.
    const auto shuffle = test::Deal({H("As Kd"), H("6c 5d"), H("10c 6h")},
                                    H("10d 6s"), H("9h 8c Kh"));
    // Both generators start from the same seed, so copy yields the names that the simulation draws
    // from names.
    Rng names(7), copy(7);
    const auto expectedNames = newBotNames(3, copy);
    std::ostringstream out;
    runBlackjackSimulation(out, names, shuffle);

    std::string want;
    for (int r = 1; r <= 5; ++r) {
        // The bet is 10: the natural pays 15, the doubled win 20 and the bust costs 10, so after
        // round 2 the totals are 1030, 1040 and 980.
        want += "--- Раунд " + std::to_string(r) + " --- дилер: 26 (перебор)\n";
        want += "  " + test::PadRight(expectedNames[0], 10) + " blackjack  изменение капитала: +15 (итого: " +
                std::to_string(1000 + 15 * r) + ")\n";
        want += "  " + test::PadRight(expectedNames[1], 10) + " win        изменение капитала: +20 (итого: " +
                std::to_string(1000 + 20 * r) + ")\n";
        want += "  " + test::PadRight(expectedNames[2], 10) + " bust       изменение капитала: -10 (итого: " +
                std::to_string(1000 - 10 * r) + ")\n";
    }
    EXPECT_EQ(out.str(), want);
}

TEST_F(BlackjackSim, ShuffledRunsKeepTheFormatAndTheBalances) {
    const std::regex header("--- Раунд ([1-5]) --- дилер: ([0-9]+)( \\(перебор\\))?");
    // The greedy name group also takes the padding that follows a short name.
    const std::regex seat("  (.+) (win|push|lose|bust|blackjack) +изменение капитала: ([+-][0-9]+) \\(итого: (-?[0-9]+)\\)");
    for (uint64_t seed = 1; seed <= 20; ++seed) {
        Rng rng(seed), deckRng(seed * 31);
        std::ostringstream out;
        runBlackjackSimulation(out, rng, test::Seeded(deckRng));
        const auto lines = SplitLines(out.str());
        ASSERT_EQ(lines.size(), 21u) << out.str();  // 5 × (header + 3 seats) and the empty piece
        std::vector<int64_t> balance(3, 1000);
        for (int r = 0; r < 5; ++r) {
            std::smatch m;
            ASSERT_TRUE(std::regex_match(lines[size_t(r * 4)], m, header)) << lines[size_t(r * 4)];
            EXPECT_EQ(m[1], std::to_string(r + 1));
            EXPECT_EQ(m[3].matched, std::stoi(m[2]) > 21);
            for (int s = 0; s < 3; ++s) {
                const std::string& line = lines[size_t(r * 4 + 1 + s)];
                ASSERT_TRUE(std::regex_match(line, m, seat)) << line;
                // stoll accepts a leading plus sign, so "+15" adds 15 to the balance that the
                // printed total must equal.
                balance[size_t(s)] += std::stoll(m[3]);
                EXPECT_EQ(std::stoll(m[4]), balance[size_t(s)]) << line;
            }
        }
    }
}

}  // namespace
}  // namespace kb
