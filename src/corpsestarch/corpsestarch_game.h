#pragma once
// The idle economy: one resource, sections that open as more is gathered, servitors that
// produce in real time, the sump's random outcomes and timed purges.
#include <array>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kb {

// Wall-clock instants. The default value (the epoch) stands for "never"; the save file
// writes it as year 1, January 1.
using CorpseStarchTime = std::chrono::system_clock::time_point;
using CorpseStarchSpan = std::chrono::nanoseconds;

struct corpseStarchServitorDef {
    const char* NameKey;
    double UnlockAt;
    double BaseCost;
    double CostScale;
    double YieldPerSec;
};

inline constexpr std::array<corpseStarchServitorDef, 3> corpseStarchServitorDefs{{
    {"corpsestarch.servitor.skull", 0, 10, 1.15, 0.5},
    {"corpsestarch.servitor.menial", 200, 100, 1.15, 3},
    {"corpsestarch.servitor.cogitator", 2000, 1000, 1.15, 20},
}};

struct corpseStarchMissionDef {
    const char* NameKey;
    double UnlockAt;
    std::chrono::seconds Duration;
    double RewardMin;
    double RewardMax;
};

inline constexpr std::array<corpseStarchMissionDef, 3> corpseStarchMissionDefs{{
    {"corpsestarch.mission.vermin", 800, std::chrono::seconds(20), 30, 60},
    {"corpsestarch.mission.chapel", 800, std::chrono::seconds(60), 150, 250},
    {"corpsestarch.mission.waaagh", 800, std::chrono::seconds(150), 500, 800},
}};

inline constexpr double corpseStarchUnlockServitors = 20;
inline constexpr double corpseStarchUnlockShop = 80;
inline constexpr double corpseStarchUnlockSump = 300;
inline constexpr double corpseStarchUnlockMissions = 800;
inline constexpr double corpseStarchClickUpgradeBaseCost = 25;
inline constexpr double corpseStarchClickUpgradeScale = 1.6;
inline constexpr double corpseStarchClickUpgradeGain = 1;
inline constexpr size_t corpseStarchLogLimit = 6;
inline constexpr std::chrono::seconds corpseStarchBlessingLength{30};
inline constexpr std::chrono::seconds corpseStarchTickInterval{1};
inline constexpr std::chrono::seconds corpseStarchAutosaveInterval{15};

enum class CorpseStarchDipOutcome : int {
    DipBonusStarch = 0,
    DipMachineSpiritBlessing = 1,
    DipNothing = 2,
    DipCorruption = 3,
};

struct corpseStarchMission {
    int64_t DefIdx = 0;
    CorpseStarchTime StartedAt{};
    bool operator==(const corpseStarchMission&) const = default;
};

struct CorpseStarchGameState {
    double Starch = 0;
    double TotalEarned = 0;
    double ClickYield = 0;
    int64_t ClickUpgrades = 0;
    std::vector<int64_t> ServitorCounts;
    int64_t Corruption = 0;
    std::optional<corpseStarchMission> ActiveMission;
    int64_t MissionsDone = 0;
    double BonusMultiplier = 0;
    CorpseStarchTime BonusUntil{};
    CorpseStarchTime LastTick{};
    std::vector<std::string> Log;

    bool operator==(const CorpseStarchGameState&) const = default;

    bool ServitorsUnlocked() const { return TotalEarned >= corpseStarchUnlockServitors; }
    bool ShopUnlocked() const { return TotalEarned >= corpseStarchUnlockShop; }
    bool SumpUnlocked() const { return TotalEarned >= corpseStarchUnlockSump; }
    bool MissionsUnlocked() const { return TotalEarned >= corpseStarchUnlockMissions; }
    bool ServitorUnlocked(size_t index) const;
    bool MissionUnlocked(size_t index) const;

    double currentClickYield(CorpseStarchTime now) const;
    void earn(double amount);
    void addLog(const std::string& key);
    void Requisition(CorpseStarchTime now);
    void Tick(CorpseStarchTime now);
    // Passive production for elapsed (measured on another clock, such as the monotonic one);
    // LastTick still becomes now, the wall time kept for the catch-up of the next visit.
    void TickFor(CorpseStarchSpan elapsed, CorpseStarchTime now);
    // Starch per second of all servitors owned.
    double perSecond() const;

    double servitorCost(size_t index) const;
    bool BuyServitor(size_t index);
    double clickUpgradeCost() const;
    bool BuyClickUpgrade();

    CorpseStarchDipOutcome DipChainsword(CorpseStarchTime now, double roll);

    bool StartMission(CorpseStarchTime now, size_t index);
    CorpseStarchSpan MissionRemaining(CorpseStarchTime now) const;
    std::pair<double, bool> CollectMission(CorpseStarchTime now, double roll);
};

CorpseStarchGameState NewCorpseStarchGame(CorpseStarchTime now);

// The log key (and screen message) of a dip outcome.
const char* corpseStarchDipKey(CorpseStarchDipOutcome outcome);

}  // namespace kb
