#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "thousand/thousand_bot.h"
#include "thousand/thousand_sim.h"
#include "thousand_fixture.h"
#include "tui/text.h"
#include "support/widths.h"

namespace kb {
namespace {

std::vector<std::string> Lines(const std::string& s) {
    auto lines = SplitLines(s);
    if (!lines.empty() && lines.back().empty()) lines.pop_back();
    return lines;
}

TEST(ThousandSimulation, PrintsEveryHandAndTheWinner) {
    Rng rng(99);
    ThousandShuffler shuffle = test::Seeded(rng);
    std::ostringstream out;
    runThousandSimulationOn(NewThousandGame({"Виктор", "Роман", "Максим"}, -1, shuffle), out);
    const auto lines = Lines(out.str());
    ASSERT_GE(lines.size(), 5u);
    const std::regex head(R"(--- Раздача (\d+): (Виктор|Роман|Максим) (выполнил\(а\)|не выполнил\(а\)) ставку (\d+) ---)");
    const std::regex seat(R"(  (\S+) *([+-]\d+) *очков \(итого: (-?\d+)\))");
    int64_t totals[3] = {0, 0, 0};
    size_t i = 0;
    int hand = 0;
    for (; i + 3 < lines.size(); i += 4) {
        std::smatch m;
        ASSERT_TRUE(std::regex_match(lines[i], m, head)) << lines[i];
        EXPECT_EQ(std::stoi(m[1]), ++hand);
        for (size_t k = 0; k < 3; ++k) {
            const std::string& l = lines[i + 1 + k];
            std::smatch s;
            ASSERT_TRUE(std::regex_match(l, s, seat)) << l;
            // Name padded to 10 columns, the delta to 5.
            EXPECT_EQ(test::CodePoints(l.substr(0, l.find(s[2].str(), 2))), 2 + 10 + 1) << l;
            totals[k] += std::stoll(s[2]);
            EXPECT_EQ(std::stoll(s[3]), totals[k]) << l;
        }
    }
    ASSERT_EQ(i + 1, lines.size());
    const std::regex last(R"(Партия окончена! Победитель: (Виктор|Роман|Максим))");
    ASSERT_TRUE(std::regex_match(lines.back(), last)) << lines.back();
    int64_t best = std::max({totals[0], totals[1], totals[2]});
    EXPECT_GE(best, 1000);
}

TEST(ThousandSimulation, FirstAuctionOfAFixedDeal) {
    // Unshuffled: Роман (seat 1) 9c..Ac 9d, estimate 90; Максим Jd..Ad 9h Jh, 112; Виктор
    // Qh Kh 10h Ah 9s Js Qs, 133. Bids 100, 105, 110, pass, 115, 120, pass: Виктор declares 120.
    std::ostringstream out;
    runThousandSimulationOn(NewThousandGame({"Виктор", "Роман", "Максим"}, -1, test::Unshuffled), out);
    const auto lines = Lines(out.str());
    // With the kitty (K♠ 10♠ A♠) he holds both marriages and the aces and tens of both his
    // suits: he makes it, and the others score nothing.
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[0], "--- Раздача 1: Виктор выполнил(а) ставку 120 ---");
    EXPECT_EQ(lines[1], "  Виктор     +120  очков (итого: 120)");
    EXPECT_EQ(lines[2], "  Роман      +0    очков (итого: 0)");
    EXPECT_EQ(lines[3], "  Максим     +0    очков (итого: 0)");
}

TEST(ThousandSimulation, ProductionEntryRuns) {
    std::ostringstream out;
    runThousandSimulation(out);
    const auto lines = Lines(out.str());
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front().rfind("--- Раздача 1: ", 0), 0u) << lines.front();
    EXPECT_EQ(lines.back().rfind("Партия окончена! Победитель: ", 0), 0u) << lines.back();
}

}  // namespace
}  // namespace kb
