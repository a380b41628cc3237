/*
 * Checks the rules of CorpseStarchGameState directly, with no screen, file or real clock. Moments
 * and dice rolls go in as arguments, so each result can be worked out by hand. A test builds a
 * state, often through withEarned, calls its methods in order and compares the fields afterwards.
 * The first suite follows behaviours such as ticking, refusals and the purge cycle; the second
 * walks tables of figures and tries values at their limits and just short of them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "corpsestarch/corpsestarch_game.h"

namespace kb {
namespace {

using namespace std::chrono_literals;

// Must lie well after CorpseStarchTime{}, because that zero value means "not set" in LastTick and
// BonusUntil.
const CorpseStarchTime t0 = CorpseStarchTime{} + std::chrono::seconds(1'800'000'000);

// Sets the two amounts independently, since the total opens sections and the stock pays for
// things. The pair need not be reachable in play: a total of 199 with a stock of 500 is a useful
// case below.
CorpseStarchGameState withEarned(double total, double stock) {
    CorpseStarchGameState g = NewCorpseStarchGame(t0);
    g.TotalEarned = total;
    g.Starch = stock;
    return g;
}

TEST(CorpseStarchGame, NewGameAndRequisition) {
    CorpseStarchGameState g = NewCorpseStarchGame(t0);
    EXPECT_EQ(g.Starch, 0);
    EXPECT_EQ(g.ClickYield, 1);
    EXPECT_EQ(g.BonusMultiplier, 1);
    EXPECT_EQ(g.ServitorCounts, (std::vector<int64_t>{0, 0, 0}));
    EXPECT_EQ(g.LastTick, t0);
    EXPECT_EQ(g.BonusUntil, CorpseStarchTime{});
    g.Requisition(t0);
    EXPECT_EQ(g.Starch, 1);
    EXPECT_EQ(g.TotalEarned, 1);
    EXPECT_TRUE(g.Log.empty());
}

TEST(CorpseStarchGame, UnlockThresholds) {
    struct Case {
        double total;
        bool servitors, shop, sump, missions, menial, cogitator;
    };
    // The stock is 0 in all these rows, so only the total can open anything. The pairs 19.9/20 and
    // 79.9/80 show that a threshold itself counts as reached.
    for (Case c : {Case{19.9, false, false, false, false, false, false}, Case{20, true, false, false, false, false, false},
                   Case{79.9, true, false, false, false, false, false}, Case{80, true, true, false, false, false, false},
                   Case{200, true, true, false, false, true, false}, Case{300, true, true, true, false, true, false},
                   Case{800, true, true, true, true, true, false}, Case{2000, true, true, true, true, true, true}}) {
        SCOPED_TRACE(c.total);
        CorpseStarchGameState g = withEarned(c.total, 0);
        EXPECT_EQ(g.ServitorsUnlocked(), c.servitors);
        EXPECT_EQ(g.ShopUnlocked(), c.shop);
        EXPECT_EQ(g.SumpUnlocked(), c.sump);
        EXPECT_EQ(g.MissionsUnlocked(), c.missions);
        EXPECT_TRUE(g.ServitorUnlocked(0));
        EXPECT_EQ(g.ServitorUnlocked(1), c.menial);
        EXPECT_EQ(g.ServitorUnlocked(2), c.cogitator);
        EXPECT_EQ(g.MissionUnlocked(0), c.missions);
        // Index 3 is one past the last of the three kinds; it must answer "locked" however large
        // the total is.
        EXPECT_FALSE(g.ServitorUnlocked(3));
        EXPECT_FALSE(g.MissionUnlocked(3));
    }
}

TEST(CorpseStarchGame, ServitorPricesRiseAndSpendingKeepsTotal) {
    CorpseStarchGameState g = withEarned(1000, 1000);
    // Each unit owned multiplies the price by 1.15: 10, then 11.5, 13.225 and 15.20875.
    const double expected[] = {10, 11.5, 13.225, 15.20875};
    for (double price : expected) {
        EXPECT_DOUBLE_EQ(g.servitorCost(0), price);
        const double before = g.Starch;
        ASSERT_TRUE(g.BuyServitor(0));
        EXPECT_DOUBLE_EQ(g.Starch, before - price);
    }
    EXPECT_EQ(g.ServitorCounts[0], 4);
    // Unlocks go by this total, so if spending lowered it, a purchase could close a section again.
    EXPECT_EQ(g.TotalEarned, 1000);
}

TEST(CorpseStarchGame, RefusedPurchasesChangeNothing) {
    struct Case {
        const char* name;
        double total, stock;
        size_t index;
    };
    // Each row fails for one reason only: 9.99 against a price of 10; a stock that covers the
    // price of 100 but a total one short of 200; an index past the table with plenty of both.
    for (Case c : {Case{"too poor", 100, 9.99, 0}, Case{"kind still locked", 199, 500, 1},
                   Case{"no such kind", 5000, 5000, 3}}) {
        SCOPED_TRACE(c.name);
        CorpseStarchGameState g = withEarned(c.total, c.stock);
        // Comparing with a copy of the whole state also catches a stray change to the log, the
        // counts or the times.
        const CorpseStarchGameState before = g;
        EXPECT_FALSE(g.BuyServitor(c.index));
        EXPECT_EQ(g, before);
    }
    // A total of 100 is past the shop's threshold of 80, so only the stock, 0.1 short of 25, can
    // be the cause of the refusal.
    CorpseStarchGameState g = withEarned(100, 24.9);
    const CorpseStarchGameState before = g;
    EXPECT_FALSE(g.BuyClickUpgrade());
    EXPECT_EQ(g, before);
}

TEST(CorpseStarchGame, ClickUpgradesRaiseYieldAndPrice) {
    CorpseStarchGameState g = withEarned(1000, 1000);
    // The factor here is 1.6 per upgrade: 25, 40, 64, 102.4.
    for (double price : {25.0, 40.0, 64.0, 102.4}) {
        EXPECT_DOUBLE_EQ(g.clickUpgradeCost(), price);
        ASSERT_TRUE(g.BuyClickUpgrade());
    }
    EXPECT_EQ(g.ClickUpgrades, 4);
    EXPECT_EQ(g.ClickYield, 5);
    EXPECT_DOUBLE_EQ(g.Starch, 1000 - 25 - 40 - 64 - 102.4);
}

// At 1.15 per unit a price outgrows a double after some five thousand units, so walking through
// INT64_MAX of them would be endless work for nothing. The result must be infinity, promptly, and
// an infinite price is one that no finite stock can pay.
TEST(CorpseStarchGame, HugeCountsFromAFileDoNotHangThePriceLoop) {
    CorpseStarchGameState g = withEarned(10, 10);
    g.ServitorCounts[0] = INT64_MAX;
    g.ClickUpgrades = INT64_MAX;
    EXPECT_TRUE(std::isinf(g.servitorCost(0)));
    EXPECT_TRUE(std::isinf(g.clickUpgradeCost()));
    EXPECT_FALSE(g.BuyServitor(0));
}

TEST(CorpseStarchGame, TickCreditsElapsedTimeOnly) {
    CorpseStarchGameState g = withEarned(0, 0);
    g.ServitorCounts = {2, 1, 1};  // 1 + 3 + 20 per second
    g.Tick(t0 + 1500ms);
    EXPECT_DOUBLE_EQ(g.Starch, 24 * 1.5);
    EXPECT_DOUBLE_EQ(g.TotalEarned, 24 * 1.5);
    g.Tick(t0 + 1500ms);  // a second tick at the same moment adds nothing
    EXPECT_DOUBLE_EQ(g.Starch, 36);
    // A clock that went back credits nothing but moves LastTick.
    g.Tick(t0);
    EXPECT_DOUBLE_EQ(g.Starch, 36);
    EXPECT_EQ(g.LastTick, t0);
    // LastTick went back to t0 in the step before, so the full 600 seconds count: 36 + 14,400. Had
    // it stayed at t0 + 1.5 s, only 598.5 seconds would be credited.
    g.Tick(t0 + 600s);  // a long absence is credited at once
    EXPECT_DOUBLE_EQ(g.Starch, 36 + 24 * 600);
}

TEST(CorpseStarchGame, TickIgnoresTheBlessingAndAStateThatNeverTicked) {
    CorpseStarchGameState g = withEarned(0, 0);
    g.ServitorCounts = {2, 0, 0};
    g.BonusMultiplier = 2;
    g.BonusUntil = t0 + 30s;
    // Two skulls make 1 per second, so ten seconds give 10; the running blessing would make it 20
    // if it applied to servitors.
    g.Tick(t0 + 10s);
    EXPECT_DOUBLE_EQ(g.Starch, 10);
    g.LastTick = CorpseStarchTime{};  // as from a save without a tick time
    // With no earlier tick there is no span to credit. Counting from the zero time would pay out
    // about 1.8 billion seconds of work, so this tick only sets LastTick.
    g.Tick(t0 + 20s);
    EXPECT_DOUBLE_EQ(g.Starch, 10);
    EXPECT_EQ(g.LastTick, t0 + 20s);
}

TEST(CorpseStarchGame, ClockGoingBackPullsFutureTimesIn) {
    CorpseStarchGameState g = withEarned(1000, 0);
    // Starts the purge a day ahead of the clock, as if the clock had been set back afterwards.
    // Left alone, it would stay uncollectable for more than a day.
    ASSERT_TRUE(g.StartMission(t0 + 24h, 0));
    g.BonusMultiplier = 2;
    g.BonusUntil = t0 + 24h + 30s;
    g.Tick(t0);
    EXPECT_EQ(g.ActiveMission->StartedAt, t0);
    // A blessing lasts 30 seconds, so its end can never rightly lie further ahead than that; the
    // tick cuts it to now + 30 s.
    EXPECT_EQ(g.BonusUntil, t0 + 30s);
    EXPECT_EQ(g.MissionRemaining(t0 + 5s), std::chrono::seconds(15));
}

TEST(CorpseStarchGame, DipOutcomes) {
    struct Case {
        double roll;
        CorpseStarchDipOutcome outcome;
        double starch;
        int64_t corruption;
        const char* log;
    };
    using O = CorpseStarchDipOutcome;
    // One roll picks the outcome and also sets the size of the bonus, which grows from 5 at roll 0
    // towards 40 at roll 0.5. For 0.49 that is 5 + 0.49 * 70 = 39.3. Corruption takes a tenth of
    // the stock, here 10.
    for (Case c : {Case{0.0, O::DipBonusStarch, 105, 0, "corpsestarch.log.dip_bonus"},
                   Case{0.49, O::DipBonusStarch, 139.3, 0, "corpsestarch.log.dip_bonus"},
                   Case{0.5, O::DipMachineSpiritBlessing, 100, 0, "corpsestarch.log.dip_blessing"},
                   Case{0.7499, O::DipMachineSpiritBlessing, 100, 0, "corpsestarch.log.dip_blessing"},
                   Case{0.75, O::DipNothing, 100, 0, "corpsestarch.log.dip_nothing"},
                   Case{0.9, O::DipCorruption, 90, 1, "corpsestarch.log.dip_corruption"},
                   Case{0.999, O::DipCorruption, 90, 1, "corpsestarch.log.dip_corruption"}}) {
        SCOPED_TRACE(c.roll);
        CorpseStarchGameState g = withEarned(500, 100);
        EXPECT_EQ(g.DipChainsword(t0, c.roll), c.outcome);
        EXPECT_NEAR(g.Starch, c.starch, 1e-9);
        EXPECT_NEAR(g.TotalEarned, 500 + std::max(0.0, c.starch - 100), 1e-9) << "losses never lower the total";
        EXPECT_EQ(g.Corruption, c.corruption);
        EXPECT_EQ(g.Log, std::vector<std::string>{c.log});
        const bool blessed = c.outcome == O::DipMachineSpiritBlessing;
        EXPECT_EQ(g.BonusUntil, blessed ? t0 + 30s : CorpseStarchTime{});
    }
}

TEST(CorpseStarchGame, BlessingDoublesRequisitionUntilItEnds) {
    CorpseStarchGameState g = withEarned(500, 0);
    g.ClickYield = 3;
    ASSERT_EQ(g.DipChainsword(t0, 0.6), CorpseStarchDipOutcome::DipMachineSpiritBlessing);
    EXPECT_EQ(g.currentClickYield(t0 + 29s), 6);
    EXPECT_EQ(g.currentClickYield(t0 + 30s), 3);
    // A second blessing replaces the first rather than extending it.
    g.DipChainsword(t0 + 10s, 0.6);
    // Counted from the second dip: 10 + 30 = 40 seconds, where adding to the first blessing would
    // give 60.
    EXPECT_EQ(g.BonusUntil, t0 + 40s);
    g.Requisition(t0 + 39s);
    EXPECT_EQ(g.Starch, 6);
}

TEST(CorpseStarchGame, LogKeepsTheLastSix) {
    CorpseStarchGameState g = NewCorpseStarchGame(t0);
    for (int i = 1; i <= 7; ++i) g.addLog("k" + std::to_string(i));
    // The oldest entry, k1, is dropped and the rest keep their order, newest last.
    EXPECT_EQ(g.Log, (std::vector<std::string>{"k2", "k3", "k4", "k5", "k6", "k7"}));
}

TEST(CorpseStarchGame, MissionCycle) {
    CorpseStarchGameState g = withEarned(799, 0);
    EXPECT_FALSE(g.StartMission(t0, 0)) << "locked below 800";
    g.TotalEarned = 800;
    EXPECT_FALSE(g.StartMission(t0, 3));
    ASSERT_TRUE(g.StartMission(t0, 1));
    EXPECT_FALSE(g.StartMission(t0, 0)) << "one purge at a time";
    EXPECT_EQ(g.MissionRemaining(t0 + 15s), std::chrono::seconds(45));

    const CorpseStarchGameState running = g;
    EXPECT_EQ(g.CollectMission(t0 + 59s, 0.5), std::make_pair(0.0, false));
    // Collecting too early must leave the purge running, not use it up.
    EXPECT_EQ(g, running);

    EXPECT_EQ(g.MissionRemaining(t0 + 60s), CorpseStarchSpan::zero());
    // Long after the end the remaining time stays at zero and does not turn negative.
    EXPECT_EQ(g.MissionRemaining(t0 + 1h), CorpseStarchSpan::zero());
    auto [reward, ok] = g.CollectMission(t0 + 60s, 0.5);
    EXPECT_TRUE(ok);
    // A roll of 0.5 lands halfway between 150 and 250.
    EXPECT_DOUBLE_EQ(reward, 200);
    EXPECT_DOUBLE_EQ(g.Starch, 200);
    EXPECT_DOUBLE_EQ(g.TotalEarned, 1000);
    EXPECT_EQ(g.MissionsDone, 1);
    EXPECT_FALSE(g.ActiveMission);
    EXPECT_EQ(g.Log, std::vector<std::string>{"corpsestarch.log.mission_done"});
    EXPECT_EQ(g.CollectMission(t0 + 61s, 0.5), std::make_pair(0.0, false)) << "nothing left to collect";
}

TEST(CorpseStarchGame, SeededRollsStayInTheRewardRange) {
    // The fixed seed repeats the same rolls on each run, so a failure can be reproduced.
    std::mt19937_64 eng(42);
    std::uniform_real_distribution<double> u(0, 1);
    for (int i = 0; i < 200; ++i) {
        CorpseStarchGameState g = withEarned(1000, 0);
        ASSERT_TRUE(g.StartMission(t0, 2));
        auto [reward, ok] = g.CollectMission(t0 + 150s, u(eng));
        ASSERT_TRUE(ok);
        EXPECT_GE(reward, 500);
        // The upper end is excluded because the rolls are below 1.
        EXPECT_LT(reward, 800);
    }
}

// Every row of the servitor and purge tables and every threshold, each exactly at its value
// and one step short. The figures are written out here.
struct ServitorRow {
    // Compared with the game's table by position, so these rows must stay in the same order as the
    // game's.
    const char* key;
    double unlockAt, baseCost, yieldPerSec;
};
const ServitorRow kServitors[] = {
    {"corpsestarch.servitor.skull", 0, 10, 0.5},
    {"corpsestarch.servitor.menial", 200, 100, 3},
    {"corpsestarch.servitor.cogitator", 2000, 1000, 20},
};

TEST(CorpseStarchTables, ServitorUnlockPriceAndYieldPerRow) {
    for (size_t i = 0; i < std::size(kServitors); ++i) {
        const ServitorRow& r = kServitors[i];
        SCOPED_TRACE(r.key);
        EXPECT_STREQ(corpseStarchServitorDefs[i].NameKey, r.key);
        // The first kind is open from a total of 0, so it has no "just below" to test.
        if (r.unlockAt > 0) {
            // The huge stock rules out the price as the reason for the refusal. The underscore is
            // there because "short" is a keyword.
            CorpseStarchGameState short_ = withEarned(r.unlockAt - 0.01, 1e12);
            EXPECT_FALSE(short_.ServitorUnlocked(i));
            EXPECT_FALSE(short_.BuyServitor(i));
        }
        // Exactly at the threshold, buying at exactly the price: 1.15 per unit already owned.
        CorpseStarchGameState g = withEarned(r.unlockAt, 0);
        EXPECT_TRUE(g.ServitorUnlocked(i));
        double price = r.baseCost;
        for (int owned = 0; owned < 6; ++owned) {
            EXPECT_NEAR(g.servitorCost(i), price, 1e-9 * price) << owned;
            // The gap of one part in a billion is far wider than the rounding error in the price,
            // so this is a real shortfall.
            g.Starch = price - price * 1e-9;
            EXPECT_FALSE(g.BuyServitor(i)) << "a hair short at " << owned;
            g.Starch = price;
            ASSERT_TRUE(g.BuyServitor(i));
            EXPECT_NEAR(g.Starch, 0, 1e-9 * price);
            // Multiplied step by step because the purchase above pays exactly this amount: if the
            // game's own figure came out even one rounding step higher, it would be refused.
            price *= 1.15;
        }
        EXPECT_NEAR(g.servitorCost(i), r.baseCost * std::pow(1.15, 6), 1e-9 * price);
        // Six of this kind alone, over three days away.
        g.Starch = 0;
        // Yield does not depend on the unlock: the cogitators work here with a total of 0.
        // Starting both amounts at 0 also lets the total be compared with the stock.
        g.TotalEarned = 0;
        g.LastTick = t0;
        // 72 hours are 259,200 seconds, so six skulls at 0.5 each bring in 777,600.
        g.Tick(t0 + 72h);
        EXPECT_NEAR(g.Starch, 6 * r.yieldPerSec * 72 * 3600, 1e-6);
        EXPECT_NEAR(g.TotalEarned, g.Starch, 1e-6);
    }
}

struct MissionRow {
    const char* key;
    std::chrono::seconds duration;
    double rewardMin, rewardMax;
};
const MissionRow kMissions[] = {
    {"corpsestarch.mission.vermin", 20s, 30, 60},
    {"corpsestarch.mission.chapel", 60s, 150, 250},
    {"corpsestarch.mission.waaagh", 150s, 500, 800},
};

TEST(CorpseStarchTables, MissionUnlockDurationAndRewardPerRow) {
    for (size_t i = 0; i < std::size(kMissions); ++i) {
        const MissionRow& r = kMissions[i];
        SCOPED_TRACE(r.key);
        EXPECT_STREQ(corpseStarchMissionDefs[i].NameKey, r.key);
        CorpseStarchGameState locked = withEarned(799.99, 0);
        EXPECT_FALSE(locked.MissionUnlocked(i));
        EXPECT_FALSE(locked.StartMission(t0, i));
        // Each roll gets a fresh game, since collecting ends the purge and raises the total.
        for (double roll : {0.0, 0.25, 0.999999}) {
            CorpseStarchGameState g = withEarned(800, 0);
            ASSERT_TRUE(g.MissionUnlocked(i));
            ASSERT_TRUE(g.StartMission(t0, i));
            EXPECT_EQ(g.MissionRemaining(t0), r.duration);
            EXPECT_EQ(g.MissionRemaining(t0 + r.duration - 1s), 1s);
            EXPECT_EQ(g.CollectMission(t0 + r.duration - 1ms, roll), std::make_pair(0.0, false));
            const auto [reward, ok] = g.CollectMission(t0 + r.duration, roll);
            ASSERT_TRUE(ok);
            // The reward runs linearly between its ends: the chapel at 0.25 pays 150 + 0.25 * 100
            // = 175.
            const double want = r.rewardMin + roll * (r.rewardMax - r.rewardMin);
            EXPECT_NEAR(reward, want, 1e-9) << roll;
            EXPECT_NEAR(g.Starch, want, 1e-9);
            EXPECT_NEAR(g.TotalEarned, 800 + want, 1e-9);
        }
    }
}

TEST(CorpseStarchTables, SectionThresholdsAtAndJustBelow) {
    struct Row {
        double at;
        // A pointer to a member function lets one loop put the same two questions to four
        // different methods.
        bool (CorpseStarchGameState::*open)() const;
    };
    const Row rows[] = {
        {20, &CorpseStarchGameState::ServitorsUnlocked},
        {80, &CorpseStarchGameState::ShopUnlocked},
        {300, &CorpseStarchGameState::SumpUnlocked},
        {800, &CorpseStarchGameState::MissionsUnlocked},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.at);
        EXPECT_TRUE((withEarned(r.at, 0).*r.open)());
        // nextafter gives the largest double below the threshold, so not even a rounding step of
        // slack is left.
        EXPECT_FALSE((withEarned(std::nextafter(r.at, 0.0), 0).*r.open)());
    }
}

TEST(CorpseStarchTables, ClickUpgradePricesAndGainFarUp) {
    // The total stays at 0, below the shop's 80, and the purchases still succeed: BuyClickUpgrade
    // looks at the price and not at the unlock.
    CorpseStarchGameState g = withEarned(0, 0);
    double price = 25;
    for (int bought = 0; bought < 20; ++bought) {
        SCOPED_TRACE(bought);
        EXPECT_NEAR(g.clickUpgradeCost(), price, 1e-9 * price);
        g.Starch = price * (1 - 1e-12);
        EXPECT_FALSE(g.BuyClickUpgrade());
        g.Starch = price;
        ASSERT_TRUE(g.BuyClickUpgrade());
        // The yield starts at 1, so it is 2 after the first purchase and 21 after the twentieth.
        EXPECT_EQ(g.ClickYield, 2 + bought);
        EXPECT_EQ(g.ClickUpgrades, 1 + bought);
        price *= 1.6;
    }
    // With a yield of 21 and a blessing the requisition is doubled, exactly until it ends.
    g.BonusMultiplier = 2;
    g.BonusUntil = t0 + 30s;
    g.Starch = 0;
    // The last nanosecond still counts as blessed and adds 42; the end itself does not, so the
    // next requisition adds a plain 21 and makes 63.
    g.Requisition(t0 + 30s - 1ns);
    EXPECT_EQ(g.Starch, 42);
    g.Requisition(t0 + 30s);
    EXPECT_EQ(g.Starch, 63);
}

TEST(CorpseStarchTables, DipBoundariesAndAmounts) {
    using O = CorpseStarchDipOutcome;
    // Each limit belongs to the outcome above it: 0.5 is already a blessing, and the double just
    // below it still a bonus, of practically 40. At 0.25 the bonus is 5 + 0.25 * 70 = 22.5.
    const struct {
        double roll;
        O outcome;
        double starch;  // from a stock of 1000
    } rows[] = {
        {0.0, O::DipBonusStarch, 1005},
        {0.25, O::DipBonusStarch, 1022.5},
        {std::nextafter(0.5, 0.0), O::DipBonusStarch, 1040},
        {0.5, O::DipMachineSpiritBlessing, 1000},
        {std::nextafter(0.75, 0.0), O::DipMachineSpiritBlessing, 1000},
        {0.75, O::DipNothing, 1000},
        {std::nextafter(0.9, 0.0), O::DipNothing, 1000},
        {0.9, O::DipCorruption, 900},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.roll);
        CorpseStarchGameState g = withEarned(5000, 1000);
        EXPECT_EQ(g.DipChainsword(t0, r.roll), r.outcome);
        EXPECT_NEAR(g.Starch, r.starch, 1e-9);
        EXPECT_EQ(g.Corruption, r.outcome == O::DipCorruption ? 1 : 0);
        const bool blessed = r.outcome == O::DipMachineSpiritBlessing;
        EXPECT_EQ(g.BonusMultiplier, blessed ? 2 : 1);
        EXPECT_EQ(g.BonusUntil, blessed ? t0 + 30s : CorpseStarchTime{});
    }
    // The corruption loss is a tenth of a large stock too.
    CorpseStarchGameState rich = withEarned(1e9, 1e9);
    rich.DipChainsword(t0, 0.95);
    // The tolerance is wider here because doubles near 9e8 lie about 1e-7 apart, too coarse for
    // the 1e-9 used above.
    EXPECT_NEAR(rich.Starch, 9e8, 1e-3);
    EXPECT_EQ(rich.TotalEarned, 1e9);
}

}  // namespace
}  // namespace kb
