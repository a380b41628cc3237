/*
 * Runs whole bot-only rounds and checks the text they print. Seeded random deals are checked for
 * their structure: an optional error line, one outcome line and four balance lines whose changes
 * add up to zero. Fixed tables, with every card chosen, are then used to compare the exact wording
 * of each ending. The helpers at the top split the output and take a balance line apart, reporting
 * malformed text as test failures on the way. A bot that never acts covers the limit on turns.
 */
#include "vesk/simulation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <set>
#include <sstream>
#include <string>

#include "core/i18n.h"
#include "cards/bot_names.h"
#include "fixtures.h"
#include "support/widths.h"

namespace kb {
namespace {

using test::Table;

// Splitting text that ends in a newline leaves one empty piece at the end; it is checked and then
// dropped, so the size of the result is the number of printed lines. The failed check does not
// stop the function, hence the second test for an empty vector.
std::vector<std::string> lines(const std::string& s) {
    std::vector<std::string> out = SplitLines(s);
    EXPECT_TRUE(!out.empty() && out.back().empty()) << "output must end with a newline";
    if (!out.empty()) out.pop_back();
    return out;
}

// "  <name padded to 20> изменение капитала: %+d (итого: %d)"; returns the delta.
int64_t parseBalanceLine(const std::string& line, std::string* name) {
    // The leading space belongs to the separator, so what stands before it is the two-space indent
    // and the padded name alone.
    const std::string mid = " изменение капитала: ";
    EXPECT_EQ(line.rfind("  ", 0), 0u) << line;
    const size_t at = line.find(mid);
    EXPECT_NE(at, std::string::npos) << line;
    // EXPECT_NE lets the function run on, and the substr calls below need a real position. In this
    // case *name is left as it was.
    if (at == std::string::npos) return 0;
    // Positions are in bytes while the padding is checked in code points: a five-letter Cyrillic
    // name takes ten bytes but still needs fifteen spaces to reach 20.
    const std::string padded = line.substr(2, at - 2);
    EXPECT_EQ(test::CodePoints(padded), 20) << line;
    *name = padded.substr(0, padded.find_last_not_of(' ') + 1);
    const std::string rest = line.substr(at + mid.size());
    EXPECT_TRUE(rest[0] == '+' || rest[0] == '-') << line;  // sign always shown
    long long delta = 0, total = 0;
    char tail = 0;
    // For "+15 (итого: 115)" the three conversions give 15, 115 and ')'. The final %c is what
    // shows that something follows the total, since sscanf would return 2 if the line stopped at
    // the number.
    EXPECT_EQ(std::sscanf(rest.c_str(), "%lld (итого: %lld%c", &delta, &total, &tail), 3) << line;
    EXPECT_EQ(tail, ')') << line;
    return delta;
}

// Recognises an outcome by its ending, because the line starts with a player's name in most
// outcomes. The dead round names nobody and is matched by its opening words.
bool isOutcomeLine(const std::string& l) {
    const char* endings[] = {"(банк 20 возвращён игрокам)", "забрал(а) банк ×2 (40)!", "забрал(а) банк (20)!",
                             "забрал(а) банк с штрафом!"};
    if (l.rfind("раунд закончился вничью: колода и сброс исчерпаны", 0) == 0) return true;
    // The length is compared first: the sizes are unsigned, so subtracting a longer ending from a
    // shorter line would wrap round to a huge position.
    for (const char* e : endings)
        if (l.size() >= std::string(e).size() && l.compare(l.size() - std::string(e).size(), std::string::npos, e) == 0)
            return true;
    return false;
}

TEST(VeskSimulation, LineStructureOverManyDeals) {
    SetLanguage(LangRU);
    const std::set<std::string> pool(botNamePool.begin(), botNamePool.end());
    std::set<std::string> firstWords;
    for (uint64_t seed = 1; seed <= 60; ++seed) {
        SCOPED_TRACE(seed);
        Rng rng(seed);
        std::ostringstream out;
        runSimulation(out, rng, test::SeededShuffler(seed));
        std::vector<std::string> ls = lines(out.str());
        // Index of the outcome line: 1 when an error line comes before it, otherwise 0.
        size_t i = 0;
        if (!ls.empty() && ls[0].rfind("ошибка на ходу ", 0) == 0) i = 1;
        ASSERT_EQ(ls.size(), i + 5) << out.str();
        EXPECT_TRUE(isOutcomeLine(ls[i])) << ls[i];
        firstWords.insert(ls[i].substr(0, ls[i].find(' ')));
        int64_t sum = 0;
        std::set<std::string> names;
        for (size_t k = i + 1; k < ls.size(); ++k) {
            std::string name;
            sum += parseBalanceLine(ls[k], &name);
            EXPECT_TRUE(pool.count(name)) << name;
            names.insert(name);
        }
        // Money only moves between the seats, so gains and losses must cancel out in every ending.
        EXPECT_EQ(sum, 0);
        EXPECT_EQ(names.size(), 4u);
    }
}

TEST(VeskSimulation, RussianWhateverTheLanguage) {
    // English is set on purpose: the output expected below is Russian all the same.
    SetLanguage(LangEN);
    std::vector<std::unique_ptr<BotStrategy>> bots;
    for (int i = 0; i < 4; ++i) bots.push_back(std::make_unique<SimpleBot>());
    GameState g = Table({"Ac Ad", "Kc Qc", "Kd Qd", "Ks Qs"}, "9h", "Jh");
    g.Players[0].Name = "Ворон";
    Rng rng(1);
    std::ostringstream out;
    playSimulation(out, g, bots, rng);
    SetLanguage(LangRU);
    // The change is measured from the capital before the ante. The winner goes from 95 to 115 with
    // the pot of 20, which is +15 against 100, and the others are down their ante of 5.
    EXPECT_EQ(out.str(),
              "Ворон рискнул(а) дропом и выиграл(а) — забрал(а) банк (20)!\n"
              "  Ворон                изменение капитала: +15 (итого: 115)\n"
              "  P1                   изменение капитала: -5 (итого: 95)\n"
              "  P2                   изменение капитала: -5 (итого: 95)\n"
              "  P3                   изменение капитала: -5 (итого: 95)\n");
}

TEST(VeskSimulation, EachOutcomeLine) {
    SetLanguage(LangRU);
    struct Case {
        const char* name;
        std::vector<std::string> hands;
        const char* stock;
        const char* discard;
        std::string first;
    };
    // The hands force each ending on the first turn. In the caught drop P0 and P1 both hold 3
    // points, so a tie is enough to catch the dropper. For Vesk, 4 points and a drawn ace make 5.
    // In the last case the drawn 7s completes 5s 6s 7s and leaves nothing in hand.
    const Case cases[] = {
        {"caught drop", {"Ac Ad Ah", "As 2s", "Kd Qd", "Ks Qs"}, "9h", "Jh",
         "Дроп не удался! P1 оказался(лась) реально ниже всех и забрал(а) банк с штрафом!"},
        {"vesk", {"Ac 3d", "Kc Qc", "Kd Qd", "Ks Qs"}, "Ah", "Jh", "P0 объявил(а) Веск и забрал(а) банк ×2 (40)!"},
        {"empty hand", {"5s 6s", "Kc Qc", "Kd Qd", "Ks Qs"}, "7s", "Jh",
         "P0 избавился(лась) от всех карт и забрал(а) банк (20)!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::unique_ptr<BotStrategy>> bots;
        for (int i = 0; i < 4; ++i) bots.push_back(std::make_unique<SimpleBot>());
        GameState g = Table(c.hands, c.stock, c.discard);
        Rng rng(1);
        std::ostringstream out;
        playSimulation(out, g, bots, rng);
        EXPECT_EQ(lines(out.str()).at(0), c.first);
        EXPECT_EQ(lines(out.str()).size(), 5u);
    }
}

TEST(VeskSimulation, DeadRoundPrintsTheErrorFirst) {
    SetLanguage(LangRU);
    std::vector<std::unique_ptr<BotStrategy>> bots;
    for (int i = 0; i < 4; ++i) bots.push_back(std::make_unique<MediumBot>());
    // The stock is empty and the discard pile holds a single card, which is not enough to go on
    // drawing. The antes go back, so every change is +0, with the sign still printed.
    GameState g = Table({"Kc Qc Jd", "Kh", "Kd", "Ks"}, "", "2d");
    Rng rng(1);
    std::ostringstream out;
    playSimulation(out, g, bots, rng);
    EXPECT_EQ(out.str(),
              "ошибка на ходу P0: колода и сброс исчерпаны — раунд закончен вничью\n"
              "раунд закончился вничью: колода и сброс исчерпаны (банк 20 возвращён игрокам)\n"
              "  P0                   изменение капитала: +0 (итого: 100)\n"
              "  P1                   изменение капитала: +0 (итого: 100)\n"
              "  P2                   изменение капитала: +0 (итого: 100)\n"
              "  P3                   изменение капитала: +0 (итого: 100)\n");
}

// Passes every turn without acting, so the round can never end.
class IdleBot : public BotStrategy {
public:
    // Returning nullptr reports success, so the simulation sees no error to stop at, and the turn
    // stays with the same seat.
    Error PlayTurn(GameState&, Rng&) override {
        ++calls;
        return nullptr;
    }
    int calls = 0;
};

TEST(VeskSimulation, GivesUpAfter500Turns) {
    // One bot is enough for two seats, because the turn never passes on from the first.
    std::vector<std::unique_ptr<BotStrategy>> bots;
    bots.push_back(std::make_unique<IdleBot>());
    GameState g = Table({"Kc", "Kd"}, "2s");
    Rng rng(1);
    std::ostringstream out;
    playSimulation(out, g, bots, rng);
    EXPECT_EQ(out.str(), "партия не завершилась за отведённое число ходов\n");
    EXPECT_EQ(static_cast<IdleBot*>(bots[0].get())->calls, 500);
}

TEST(VeskSimulation, DefaultEntryPointRuns) {
    SetLanguage(LangRU);
    std::ostringstream out;
    // No seed is handed in, so only the shape of the output can be checked: five lines, or more
    // when an error line comes first.
    runSimulation(out);
    const auto ls = lines(out.str());
    ASSERT_GE(ls.size(), 5u);
    EXPECT_EQ(std::count_if(ls.begin(), ls.end(), [](const std::string& l) { return l.find(" изменение капитала: ") != std::string::npos; }), 4);
}

}  // namespace
}  // namespace kb
