#include "vesk/bot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <set>

#include "core/i18n.h"
#include "cards/bot_names.h"
#include "fixtures.h"
#include "vesk/bot_heuristics.h"

namespace kb {
namespace {

using test::C;
using test::H;
using test::Str;
using test::Table;

struct NamedBot {
    const char* name;
    std::function<std::unique_ptr<BotStrategy>()> make;
};
const NamedBot kBots[] = {
    {"simple", [] { return std::unique_ptr<BotStrategy>(new SimpleBot()); }},
    {"medium", [] { return std::unique_ptr<BotStrategy>(new MediumBot()); }},
    {"vesk", [] { return std::unique_ptr<BotStrategy>(new VeskBot()); }},
};

TEST(VeskBotHeuristics, CardPotential) {
    struct Case {
        const char* hand;
        const char* card;
        int64_t want;
    };
    const Case cases[] = {
        {"5h 6h 7h", "6h", 2},     // itself skipped, neighbours at 1
        {"4h 8h", "6h", 2},        // distance 2 counts
        {"3h 9h", "6h", 0},        // distance 3 does not
        {"6c 6d 6s", "6h", 3},     // same rank
        {"6c 7h 5d", "6h", 2},     // 5♦ is another suit
        {"Kh", "Ah", 0},           // no wrap for neighbours
        {"8c 10d", "10c", 2},
        {"", "Ac", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(cardPotential(H(c.hand), C(c.card)), c.want) << c.hand << " / " << c.card;
}

TEST(VeskBotHeuristics, WouldFormMeld) {
    struct Case {
        const char* hand;
        const char* card;
        bool want;
    };
    const Case cases[] = {
        {"4h 5h Kc", "6h", true},   {"9c 9d", "9s", true},  {"Qs Ks", "As", true}, {"Ks 2s", "As", false},
        {"8c 10d", "10c", false},   {"4h 6h", "5h", true},  {"4h 5h", "6d", false}, {"", "Ac", false},
        {"9c 9d 9h 2s", "3s", false},  // a meld in hand does not count for an unrelated card
    };
    for (const Case& c : cases) EXPECT_EQ(wouldFormMeld(H(c.hand), C(c.card)), c.want) << c.hand << " + " << c.card;
}

TEST(VeskBotHeuristics, DiscardChoices) {
    struct Case {
        const char* hand;
        const char* simple;
        const char* deadest;
    };
    const Case cases[] = {
        {"Ks 2d 7c", "Ks", "Ks"},
        {"5h 6h 9c", "9c", "9c"},
        {"5h 6h 7h", "7h", "7h"},     // nothing dead, all potential 2: the highest
        {"Kc Qd 3h", "Kc", "Kc"},     // equal value: the earliest
        {"Qd Kc 3h", "Qd", "Qd"},
        {"2c 3c 9d Jh 9s", "Jh", "Jh"},  // 9♦ 9♠ related; 2♣ 3♣ related
        {"4h 6h 8h 10c", "10c", "10c"},
        {"Jh Qh Kh 2c 2d", "Jh", "2c"},  // nothing dead: simple throws the highest, medium the least useful
    };
    for (const Case& c : cases) {
        EXPECT_EQ(chooseDiscardSimple(H(c.hand)), C(c.simple)) << c.hand;
        EXPECT_EQ(deadestCard(H(c.hand)), C(c.deadest)) << c.hand;
    }
}

TEST(VeskBotHeuristics, NoisyDiscardPrefersTheBestAndSometimesTheSecond) {
    Rng rng(7);
    EXPECT_EQ(chooseDiscardWithNoise(H("9d"), rng), C("9d"));
    // Potentials: 5♥ 1, 6♥ 1, K♣ 0, 2♦ 0 → best K♣, second 2♦.
    const Hand hand = H("5h 6h Kc 2d");
    std::map<std::string, int> picks;
    for (int i = 0; i < 2000; ++i) ++picks[chooseDiscardWithNoise(hand, rng).String()];
    EXPECT_EQ(picks.size(), 2u);
    EXPECT_GT(picks["K♣"], 1550);
    EXPECT_GT(picks["2♦"], 200);
    EXPECT_LT(picks["2♦"], 400);
}

TEST(VeskBotHeuristics, NoisyDiscardOrdersTiesByExchange) {
    // All potential 0 and value 10: no entry is better, so the hand order stands.
    Rng rng(1);
    std::set<std::string> picks;
    for (int i = 0; i < 300; ++i) picks.insert(chooseDiscardWithNoise(H("Qd Kc Js"), rng).String());
    EXPECT_EQ(picks, (std::set<std::string>{"Q♦", "K♣"}));

    // K♥ K♠ (potential 1) and 2♣ (0): swapping 2♣ to the front sends K♥ behind K♠, so the
    // second best is K♠, where a stable sort would keep K♥ there.
    picks.clear();
    for (int i = 0; i < 300; ++i) picks.insert(chooseDiscardWithNoise(H("Kh Ks 2c"), rng).String());
    EXPECT_EQ(picks, (std::set<std::string>{"2♣", "K♠"}));
}

TEST(VeskBotHeuristics, LayTheLongestMeldFirst) {
    struct Case {
        const char* hand;
        std::vector<std::string> table;
        int laid;
        const char* left;
    };
    const Case cases[] = {
        {"7c 7d 7h 5h 6h 8h", {"5♥ 6♥ 7♥ 8♥"}, 1, "7♣ 7♦"},   // the run of 4 beats the set
        {"7c 7d 7h 2s 3s 4s Kd", {"7♣ 7♦ 7♥", "2♠ 3♠ 4♠"}, 2, "K♦"},  // a tie goes to the set
        {"7c 7d 7h 5h 6h Kd", {"7♣ 7♦ 7♥"}, 1, "5♥ 6♥ K♦"},
        {"Qs Ks As 2s 3s", {"A♠ 2♠ 3♠"}, 1, "Q♠ K♠"},  // equal runs: the first found
        {"Kd Qc", {}, 0, "K♦ Q♣"},
    };
    for (const Case& c : cases) {
        GameState g = Table({c.hand, "Kh"});
        g.Phase = Phase::PhaseAction;
        EXPECT_EQ(layAllAvailableMelds(g), c.laid) << c.hand;
        std::vector<std::string> table;
        for (const TableMeld& m : g.Table) table.push_back(Str(m.Cards));
        EXPECT_EQ(table, c.table) << c.hand;
        EXPECT_EQ(Str(g.Players[0].Hand), c.left) << c.hand;
    }
}

TEST(VeskBotHeuristics, LayingEverythingWins) {
    GameState g = Table({"7c 7d 7h 2s 3s 4s", "Kh"});
    g.Phase = Phase::PhaseAction;
    EXPECT_EQ(layAllAvailableMelds(g), 2);
    ASSERT_TRUE(g.Result);
    EXPECT_EQ(g.Result->Winner, 0);
}

TEST(VeskBotHeuristics, ExtendTableMelds) {
    GameState g = Table({"9s Kh", "Kc"});
    g.Phase = Phase::PhaseAction;
    g.Table.push_back(TableMeld{1, MeldKind::KindSequence, H("5s 6s 7s")});
    g.Table.push_back(TableMeld{1, MeldKind::KindSet, H("9c 9d 9h")});
    tryExtendTableMelds(g);
    EXPECT_EQ(Str(g.Table[1].Cards), "9♣ 9♦ 9♥ 9♠");
    EXPECT_EQ(Str(g.Players[0].Hand), "K♥");
    EXPECT_FALSE(g.over());

    // Each success starts again from the first meld, so a run grows card by card, then the hand empties.
    GameState e = Table({"9s 4s 8s", "Kc"});
    e.Phase = Phase::PhaseAction;
    e.Table.push_back(TableMeld{1, MeldKind::KindSequence, H("5s 6s 7s")});
    tryExtendTableMelds(e);
    EXPECT_EQ(Str(e.Table[0].Cards), "5♠ 6♠ 7♠ 4♠ 8♠ 9♠");
    ASSERT_TRUE(e.Result);
    EXPECT_EQ(e.Result->Winner, 0);

    // After 8♠ joins the run, the next pass starts at the run again and 9♠ extends it;
    // going on to the set instead would put 9♠ there.
    GameState r = Table({"9s 8s", "Kc"});
    r.Phase = Phase::PhaseAction;
    r.Table.push_back(TableMeld{1, MeldKind::KindSequence, H("5s 6s 7s")});
    r.Table.push_back(TableMeld{1, MeldKind::KindSet, H("9c 9d 9h")});
    tryExtendTableMelds(r);
    EXPECT_EQ(Str(r.Table[0].Cards), "5♠ 6♠ 7♠ 8♠ 9♠");
    EXPECT_EQ(Str(r.Table[1].Cards), "9♣ 9♦ 9♥");
}

TEST(VeskBotTurn, DropOnlyWhenVeryLight) {
    for (const NamedBot& b : kBots) {
        SCOPED_TRACE(b.name);
        Rng rng(3);
        GameState g = Table({"Ac Ad Ah", "Kc Qc", "Kd Qd", "Ks Qs"}, "9h", "2s");
        ASSERT_EQ(b.make()->PlayTurn(g, rng), nullptr);
        ASSERT_TRUE(g.Result);
        EXPECT_TRUE(g.Result->DropCall);
        EXPECT_FALSE(g.Result->DropCaught);

        GameState h = Table({"Ac Ad 2s", "Kc Qc", "Kd Qd", "Ks Qs"}, "9h", "Jd");
        ASSERT_EQ(b.make()->PlayTurn(h, rng), nullptr);
        EXPECT_FALSE(h.over());
        EXPECT_EQ(h.CurrentPlayer, 1);  // drew and discarded
        EXPECT_TRUE(h.Deck.cards.empty());
    }
}

TEST(VeskBotTurn, DeclaresBeforeLaying) {
    // A♣ A♦ 2♠ weighs 4; the A♥ on the pile makes a set and a weight of 5.
    for (const NamedBot& b : kBots) {
        SCOPED_TRACE(b.name);
        Rng rng(3);
        GameState g = Table({"Ac Ad 2s", "Kc Qc", "Kd Qd", "Ks Qs"}, "9h", "Ah");
        ASSERT_EQ(b.make()->PlayTurn(g, rng), nullptr);
        ASSERT_TRUE(g.Result);
        EXPECT_TRUE(g.Result->VeskCall);
        EXPECT_TRUE(g.Table.empty());
    }
}

TEST(VeskBotTurn, OwnVeskLimit) {
    // A VeskBot with its own lower limit plays on where the game would allow a declaration.
    Rng rng(3);
    GameState g = Table({"Ac 3d", "Kc Qc", "Kd Qd", "Ks Qs"}, "Ah", "Jd");
    VeskBot cautious(4);
    ASSERT_EQ(cautious.PlayTurn(g, rng), nullptr);
    EXPECT_FALSE(g.over());
}

TEST(VeskBotTurn, TakesTheDiscardThatCompletesAMeld) {
    struct Case {
        const char* hand;
        const char* top;
    };
    const Case cases[] = {{"4h 5h Kc Qd 9s", "6h"}, {"9c 9d Kc Qd 2s", "9s"}};
    for (const Case& c : cases) {
        for (const NamedBot& b : kBots) {
            SCOPED_TRACE(std::string(b.name) + " " + c.hand);
            Rng rng(5);
            GameState g = Table({c.hand, "Kh Jh", "Ks Js", "Jc 10d"}, "3c", c.top);
            ASSERT_EQ(b.make()->PlayTurn(g, rng), nullptr);
            ASSERT_EQ(g.Table.size(), 1u);
            EXPECT_TRUE(hasCard(g.Table[0].Cards, C(c.top)));
            EXPECT_EQ(g.Deck.cards, H("3c"));  // the stock was not touched
            EXPECT_EQ(g.CurrentPlayer, 1);
        }
    }
}

TEST(VeskBotTurn, PotentialDecidesOnlyForTheStrongerBots) {
    // 8♣ and 10♦ make 10♣ worth 2 without forming a meld.
    const bool takes[] = {false, true, true};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(kBots[i].name);
        GameState g = Table({"8c 10d Ks 2h 4d", "Kh", "Kd", "Kc"}, "Qh", "10c");
        Error err = i == 0 ? simpleDrawDecision(g) : mediumDrawDecision(g);
        ASSERT_EQ(err, nullptr);
        EXPECT_EQ(hasCard(g.Players[0].Hand, C("10c")), takes[i]);
        EXPECT_EQ(hasCard(g.Players[0].Hand, C("Qh")), !takes[i]);
    }
    // With an empty pile the medium rule draws from the stock.
    GameState e = Table({"8c 10d", "Kh"}, "Qh");
    ASSERT_EQ(mediumDrawDecision(e), nullptr);
    EXPECT_EQ(e.Players[0].Hand.back(), C("Qh"));
    GameState s = Table({"8c 10d", "Kh"}, "Qh");
    ASSERT_EQ(simpleDrawDecision(s), nullptr);
    EXPECT_EQ(s.Players[0].Hand.back(), C("Qh"));
}

TEST(VeskBotTurn, DiscardRuleByLevel) {
    // After drawing 3♣ no card is dead: potentials J♥ 2, K♥ 1, J♦ 1, 2♣ 2, 2♦ 1, 3♣ 1.
    GameState base = Table({"Jh Kh Jd 2c 2d", "Kc", "Ks", "Qc"}, "3c", "9s");
    Rng rng(11);
    GameState simple = base;
    ASSERT_EQ(SimpleBot().PlayTurn(simple, rng), nullptr);
    EXPECT_EQ(simple.DiscardPile.back(), C("Jh"));  // the highest, earliest
    GameState medium = base;
    ASSERT_EQ(MediumBot().PlayTurn(medium, rng), nullptr);
    EXPECT_EQ(medium.DiscardPile.back(), C("Kh"));  // lowest potential, then highest value
    for (const GameState* g : {&simple, &medium}) {
        EXPECT_EQ(g->CurrentPlayer, 1);
        EXPECT_EQ(g->Players[0].Hand.size(), 5u);
    }
}

TEST(VeskBotTurn, DrawErrorsComeBack) {
    for (const NamedBot& b : kBots) {
        Rng rng(1);
        GameState g = Table({"Kc Qc Jd", "Kh"}, "", "2d");  // nothing to draw, the 2♦ forms nothing
        EXPECT_EQ(b.make()->PlayTurn(g, rng), ErrDeckExhausted) << b.name;
        EXPECT_TRUE(g.Result->DeadRound);
        GameState a = Table({"Kc Qc Jd", "Kh"}, "5d", "2d");
        a.Phase = Phase::PhaseAction;
        EXPECT_EQ(b.make()->PlayTurn(a, rng), ErrWrongPhase) << b.name;
    }
}

TEST(VeskBotRoster, LevelsAndNames) {
    SetLanguage(LangRU);
    ASSERT_EQ(botLevels.size(), 3u);
    EXPECT_EQ(botLevels[0].Suffix, "простой");
    EXPECT_EQ(botLevels[1].Suffix, "средний");
    EXPECT_EQ(botLevels[2].Suffix, "Веск");
    EXPECT_NE(dynamic_cast<SimpleBot*>(botLevels[0].New().get()), nullptr);
    EXPECT_NE(dynamic_cast<MediumBot*>(botLevels[1].New().get()), nullptr);
    auto vesk = botLevels[2].New();
    ASSERT_NE(dynamic_cast<VeskBot*>(vesk.get()), nullptr);
    EXPECT_EQ(dynamic_cast<VeskBot*>(vesk.get())->Threshold, 0);

    Rng rng(42);
    std::map<std::string, int> suffixes;
    for (int i = 0; i < 300; ++i) ++suffixes[randomBotStrategy(rng).second];
    EXPECT_EQ(suffixes.size(), 3u);
    for (auto& [s, n] : suffixes) EXPECT_GT(n, 60) << s;

    BotRoster r = newBotRoster(5, rng);
    ASSERT_EQ(r.names.size(), 5u);
    ASSERT_EQ(r.strategies.size(), 5u);
    EXPECT_EQ(std::set<std::string>(r.names.begin(), r.names.end()),
              std::set<std::string>(botNamePool.begin(), botNamePool.end()));
    BotRoster big = newBotRoster(7, rng);
    EXPECT_EQ(std::set<std::string>(big.names.begin(), big.names.begin() + 5).size(), 5u);
    EXPECT_TRUE(std::count(botNamePool.begin(), botNamePool.end(), big.names[6]));

    SetLanguage(LangEN);
    BotRoster en = newBotRoster(2, rng);
    for (const std::string& n : en.names) EXPECT_TRUE(std::count(botNamePoolEN.begin(), botNamePoolEN.end(), n)) << n;
    SetLanguage(LangRU);

    const std::set<std::string> all(botNamePool.begin(), botNamePool.end());
    for (int i = 0; i < 20; ++i) EXPECT_TRUE(all.count(pickBotName(all, rng)));
}

}  // namespace
}  // namespace kb
