/*
 * Checks how cards are recognised as sets and sequences, how runs are pulled out of a hand and how
 * a hand is valued. Hands are written as text and parsed by H, and the melds found are turned back
 * into text so that tables can compare them. The run tests build on each other: extractRuns scans
 * a range of ranks, findRunsInSuit covers one suit with the ace at either end, and
 * FindAllSequences takes a mixed hand.
 */
#include "cards/meld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "card_parse.h"

namespace kb {
namespace {

using test::H;
using test::Str;

TEST(MeldTests, SetsAndSequences) {
    struct Case {
        const char* cards;
        bool set, sequence;
    };
    const Case cases[] = {
        {"7c 7d 7h", true, false},
        {"7c 7d 7h 7s", true, false},
        {"7c 7d", false, false},          // too short
        {"7c 7c 7d", false, false},       // suit twice
        {"7c 7d 8h", false, false},
        {"", false, false},
        {"3h 4h 5h", false, true},
        {"5h 3h 4h", false, true},        // any order
        {"As 2s 3s", false, true},        // ace low
        {"Qs Ks As", false, true},        // ace high
        {"As Qs Ks", false, true},
        {"10s Js Qs Ks As", false, true},
        {"Ks As 2s", false, false},       // no wrapping
        {"As 2s Ks", false, false},
        {"4h 5h 5h", false, false},       // repeated rank
        {"4h 5h 6d", false, false},       // two suits
        {"4h 6h 7h", false, false},       // gap
        {"3h 4h", false, false},
        {"Ac 2c 3c 4c 5c 6c 7c 8c 9c 10c Jc Qc Kc", false, true},
    };
    // Both predicates run on each hand, so a set must also be refused as a sequence and the other
    // way round.
    for (const Case& c : cases) {
        const Hand h = H(c.cards);
        EXPECT_EQ(IsSet(h), c.set) << c.cards;
        EXPECT_EQ(IsSequence(h), c.sequence) << c.cards;
    }
}

// Keeps the order of the melds, so a test that compares the result directly also pins that order.
std::vector<std::string> strs(const std::vector<Meld>& melds) {
    std::vector<std::string> out;
    for (const Meld& m : melds) out.push_back(Str(m));
    return out;
}

TEST(MeldTests, RunsInOneSuit) {
    struct Case {
        const char* cards;
        std::vector<std::string> runs;  // in order
    };
    // Without an ace a run is listed once. An ace brings in a second pass that ranks it above the
    // king, and its runs follow those of the first: J Q K A 2 3 gives A-2-3 and J-Q-K, then
    // J-Q-K-A.
    const Case cases[] = {
        {"As 2s 3s 4s Qs Ks", {"A♠ 2♠ 3♠ 4♠", "2♠ 3♠ 4♠", "Q♠ K♠ A♠"}},
        {"5h 6h 7h Ah", {"5♥ 6♥ 7♥", "5♥ 6♥ 7♥"}},  // once from each pass
        {"9d 5d 7d 6d 8d", {"5♦ 6♦ 7♦ 8♦ 9♦"}},        // one maximal run, ascending
        {"2c 3c 5c 6c 7c", {"5♣ 6♣ 7♣"}},
        {"Kc Ac 2c", {}},                               // no wrap, too short either side
        {"Ac 2c 3c", {"A♣ 2♣ 3♣"}},                     // 2-3 alone is too short for the high pass
        {"Jh Qh Kh Ah 2h 3h", {"A♥ 2♥ 3♥", "J♥ Q♥ K♥", "J♥ Q♥ K♥ A♥"}},
        {"", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(strs(findRunsInSuit(H(c.cards))), c.runs) << c.cards;
}

TEST(MeldTests, ExtractRunsBounds) {
    CardsByRank byRank{};
    // A card's slot is its rank, so the order of the hand is lost and Ks before Qs makes no
    // difference.
    for (const Card& c : H("As 2s 3s Ks Qs")) byRank[size_t(c.rank)] = c;
    EXPECT_EQ(strs(extractRuns(byRank, 1, 13, false)), (std::vector<std::string>{"A♠ 2♠ 3♠"}));
    // With the last argument true, position 14 stands for the ace. Starting at 2 leaves only 2-3
    // at the low end, which is too short.
    EXPECT_EQ(strs(extractRuns(byRank, 2, 14, true)), (std::vector<std::string>{"Q♠ K♠ A♠"}));
    EXPECT_TRUE(extractRuns(byRank, 4, 11, false).empty());
}

TEST(MeldTests, FindAllSetsKeepsGroupsWhole) {
    auto sets = strs(FindAllSets(H("Kc 5h Kd 2s Kh 5c Ks 5d 9c 9d")));
    // The order of the groups is left open; only the order of cards inside a group is compared.
    std::sort(sets.begin(), sets.end());
    EXPECT_EQ(sets, (std::vector<std::string>{"5♥ 5♣ 5♦", "K♣ K♦ K♥ K♠"}));  // hand order within a group
    EXPECT_TRUE(FindAllSets(H("7c 7d 8h 8s")).empty());
}

TEST(MeldTests, FindAllSequencesSuitBySuit) {
    auto runs = strs(FindAllSequences(H("4h 9c 5h Jc 6h 10c Qc 2d")));
    std::sort(runs.begin(), runs.end());
    // There is no ace in this hand, so each run turns up once.
    EXPECT_EQ(runs, (std::vector<std::string>{"4♥ 5♥ 6♥", "9♣ 10♣ J♣ Q♣"}));
    EXPECT_TRUE(FindAllSequences(H("4h 5d 6h")).empty());
}

TEST(MeldTests, HandValueAndVeskThreshold) {
    EXPECT_EQ(HandValue(H("Ac 3d")), 4);
    EXPECT_EQ(HandValue(H("Kc 10d")), 20);
    // Face cards count 10 and the ace 1, even beside a king: 10 + 10 + 10 + 1 = 31.
    EXPECT_EQ(HandValue(H("Jc Qd Kh As")), 31);
    EXPECT_EQ(HandValue({}), 0);
    // The threshold is inclusive: 2 + 3 = 5 passes a limit of 5, while 2 + 4 = 6 does not.
    EXPECT_TRUE(CanDeclareVesk(H("2c 3d"), 5));
    EXPECT_FALSE(CanDeclareVesk(H("2c 4d"), 5));
    EXPECT_TRUE(CanDeclareVesk({}, 0));
}

}  // namespace
}  // namespace kb
