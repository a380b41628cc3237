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

const CorpseStarchTime t0 = CorpseStarchTime{} + std::chrono::seconds(1'800'000'000);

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
        EXPECT_FALSE(g.ServitorUnlocked(3));
        EXPECT_FALSE(g.MissionUnlocked(3));
    }
}

TEST(CorpseStarchGame, ServitorPricesRiseAndSpendingKeepsTotal) {
    CorpseStarchGameState g = withEarned(1000, 1000);
    const double expected[] = {10, 11.5, 13.225, 15.20875};
    for (double price : expected) {
        EXPECT_DOUBLE_EQ(g.servitorCost(0), price);
        const double before = g.Starch;
        ASSERT_TRUE(g.BuyServitor(0));
        EXPECT_DOUBLE_EQ(g.Starch, before - price);
    }
    EXPECT_EQ(g.ServitorCounts[0], 4);
    EXPECT_EQ(g.TotalEarned, 1000);
}

TEST(CorpseStarchGame, RefusedPurchasesChangeNothing) {
    struct Case {
        const char* name;
        double total, stock;
        size_t index;
    };
    for (Case c : {Case{"too poor", 100, 9.99, 0}, Case{"kind still locked", 199, 500, 1},
                   Case{"no such kind", 5000, 5000, 3}}) {
        SCOPED_TRACE(c.name);
        CorpseStarchGameState g = withEarned(c.total, c.stock);
        const CorpseStarchGameState before = g;
        EXPECT_FALSE(g.BuyServitor(c.index));
        EXPECT_EQ(g, before);
    }
    CorpseStarchGameState g = withEarned(100, 24.9);
    const CorpseStarchGameState before = g;
    EXPECT_FALSE(g.BuyClickUpgrade());
    EXPECT_EQ(g, before);
}

TEST(CorpseStarchGame, ClickUpgradesRaiseYieldAndPrice) {
    CorpseStarchGameState g = withEarned(1000, 1000);
    for (double price : {25.0, 40.0, 64.0, 102.4}) {
        EXPECT_DOUBLE_EQ(g.clickUpgradeCost(), price);
        ASSERT_TRUE(g.BuyClickUpgrade());
    }
    EXPECT_EQ(g.ClickUpgrades, 4);
    EXPECT_EQ(g.ClickYield, 5);
    EXPECT_DOUBLE_EQ(g.Starch, 1000 - 25 - 40 - 64 - 102.4);
}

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
    g.Tick(t0 + 600s);  // a long absence is credited at once
    EXPECT_DOUBLE_EQ(g.Starch, 36 + 24 * 600);
}

TEST(CorpseStarchGame, TickIgnoresTheBlessingAndAStateThatNeverTicked) {
    CorpseStarchGameState g = withEarned(0, 0);
    g.ServitorCounts = {2, 0, 0};
    g.BonusMultiplier = 2;
    g.BonusUntil = t0 + 30s;
    g.Tick(t0 + 10s);
    EXPECT_DOUBLE_EQ(g.Starch, 10);
    g.LastTick = CorpseStarchTime{};  // as from a save without a tick time
    g.Tick(t0 + 20s);
    EXPECT_DOUBLE_EQ(g.Starch, 10);
    EXPECT_EQ(g.LastTick, t0 + 20s);
}

TEST(CorpseStarchGame, ClockGoingBackPullsFutureTimesIn) {
    CorpseStarchGameState g = withEarned(1000, 0);
    ASSERT_TRUE(g.StartMission(t0 + 24h, 0));
    g.BonusMultiplier = 2;
    g.BonusUntil = t0 + 24h + 30s;
    g.Tick(t0);
    EXPECT_EQ(g.ActiveMission->StartedAt, t0);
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
    EXPECT_EQ(g.BonusUntil, t0 + 40s);
    g.Requisition(t0 + 39s);
    EXPECT_EQ(g.Starch, 6);
}

TEST(CorpseStarchGame, LogKeepsTheLastSix) {
    CorpseStarchGameState g = NewCorpseStarchGame(t0);
    for (int i = 1; i <= 7; ++i) g.addLog("k" + std::to_string(i));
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
    EXPECT_EQ(g, running);

    EXPECT_EQ(g.MissionRemaining(t0 + 60s), CorpseStarchSpan::zero());
    EXPECT_EQ(g.MissionRemaining(t0 + 1h), CorpseStarchSpan::zero());
    auto [reward, ok] = g.CollectMission(t0 + 60s, 0.5);
    EXPECT_TRUE(ok);
    EXPECT_DOUBLE_EQ(reward, 200);
    EXPECT_DOUBLE_EQ(g.Starch, 200);
    EXPECT_DOUBLE_EQ(g.TotalEarned, 1000);
    EXPECT_EQ(g.MissionsDone, 1);
    EXPECT_FALSE(g.ActiveMission);
    EXPECT_EQ(g.Log, std::vector<std::string>{"corpsestarch.log.mission_done"});
    EXPECT_EQ(g.CollectMission(t0 + 61s, 0.5), std::make_pair(0.0, false)) << "nothing left to collect";
}

TEST(CorpseStarchGame, SeededRollsStayInTheRewardRange) {
    std::mt19937_64 eng(42);
    std::uniform_real_distribution<double> u(0, 1);
    for (int i = 0; i < 200; ++i) {
        CorpseStarchGameState g = withEarned(1000, 0);
        ASSERT_TRUE(g.StartMission(t0, 2));
        auto [reward, ok] = g.CollectMission(t0 + 150s, u(eng));
        ASSERT_TRUE(ok);
        EXPECT_GE(reward, 500);
        EXPECT_LT(reward, 800);
    }
}

}  // namespace
}  // namespace kb
