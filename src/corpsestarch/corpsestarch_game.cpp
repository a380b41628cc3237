/*
 * Holds the rules of the idle economy as operations on one plain state value. Gains go through
 * earn, which raises both the spendable stock and the lifetime total; purchases and losses touch
 * only the stock, so an unlocked section stays open. The caller supplies the time and the random
 * rolls, which makes each operation repeatable. Production is credited only when Tick or TickFor
 * is called, at the rate owned at that moment, so a tick should come before a purchase that
 * changes the rate.
 */
#include "corpsestarch/corpsestarch_game.h"

#include <cmath>

namespace kb {

namespace {
// base × scale^n by repeated multiplication; stops once the price is beyond any stock, so a
// huge count read from a save file cannot hang the game.
double scaledPrice(double base, double scale, int64_t n) {
    // Two skulls owned make the next cost 10 × 1.15 × 1.15 = 13.225. From base 10 at 1.15 the
    // product reaches infinity after about five thousand steps, which ends the loop.
    double cost = base;
    for (int64_t i = 0; i < n && std::isfinite(cost); ++i) cost *= scale;
    return cost;
}
}  // namespace

CorpseStarchGameState NewCorpseStarchGame(CorpseStarchTime now) {
    CorpseStarchGameState s;
    s.ClickYield = 1;
    // BonusUntil stays at the epoch, so no bonus is running in a new game.
    s.BonusMultiplier = 1;
    s.ServitorCounts.assign(corpseStarchServitorDefs.size(), 0);
    s.LastTick = now;
    return s;
}

bool CorpseStarchGameState::ServitorUnlocked(size_t index) const {
    // The index test comes first, so an index past the table means locked rather than a read out
    // of bounds.
    return index < corpseStarchServitorDefs.size() && TotalEarned >= corpseStarchServitorDefs[index].UnlockAt;
}

bool CorpseStarchGameState::MissionUnlocked(size_t index) const {
    return index < corpseStarchMissionDefs.size() && TotalEarned >= corpseStarchMissionDefs[index].UnlockAt;
}

double CorpseStarchGameState::currentClickYield(CorpseStarchTime now) const {
    return now < BonusUntil ? ClickYield * BonusMultiplier : ClickYield;
}

void CorpseStarchGameState::earn(double amount) {
    // Written as a negated comparison so that NaN is refused along with zero and negative amounts.
    if (!(amount > 0)) return;
    Starch += amount;
    TotalEarned += amount;
}

void CorpseStarchGameState::addLog(const std::string& key) {
    Log.push_back(key);
    // Drops the oldest keys in one step, so even a much longer list is cut to the limit.
    if (Log.size() > corpseStarchLogLimit) Log.erase(Log.begin(), Log.end() - corpseStarchLogLimit);
}

void CorpseStarchGameState::Requisition(CorpseStarchTime now) { earn(currentClickYield(now)); }

double CorpseStarchGameState::perSecond() const {
    double perSec = 0;
    // Both bounds are needed because the count list can be shorter or longer than the table. Two
    // skulls and one menial give 2 × 0.5 + 3 = 4 per second.
    for (size_t i = 0; i < corpseStarchServitorDefs.size() && i < ServitorCounts.size(); ++i)
        perSec += double(ServitorCounts[i]) * corpseStarchServitorDefs[i].YieldPerSec;
    return perSec;
}

void CorpseStarchGameState::Tick(CorpseStarchTime now) { TickFor(now - LastTick, now); }

void CorpseStarchGameState::TickFor(CorpseStarchSpan span, CorpseStarchTime now) {
    // Must be read before LastTick is overwritten below.
    const bool never = LastTick == CorpseStarchTime{};
    const double elapsed = std::chrono::duration<double>(span).count();
    LastTick = now;
    // After the clock went back, times saved "in the future" would hold a purge or a
    // blessing far longer than its length; pull them back to now.
    if (ActiveMission && ActiveMission->StartedAt > now) ActiveMission->StartedAt = now;
    if (BonusUntil > now + corpseStarchBlessingLength) BonusUntil = now + corpseStarchBlessingLength;
    // A state that never ticked (a save without a tick time) has no absence to credit.
    if (never || elapsed <= 0) return;
    // The whole span is paid at the present rate: 4 per second over 10 seconds adds 40.
    earn(perSecond() * elapsed);
}

double CorpseStarchGameState::servitorCost(size_t index) const {
    // An infinite price makes an unknown index unaffordable.
    if (index >= corpseStarchServitorDefs.size()) return INFINITY;
    const auto& def = corpseStarchServitorDefs[index];
    return scaledPrice(def.BaseCost, def.CostScale, index < ServitorCounts.size() ? ServitorCounts[index] : 0);
}

bool CorpseStarchGameState::BuyServitor(size_t index) {
    if (!ServitorUnlocked(index)) return false;
    const double cost = servitorCost(index);
    if (cost > Starch) return false;
    // A list too short for this index is extended first, so the increment below stays inside it.
    if (ServitorCounts.size() <= index) ServitorCounts.resize(corpseStarchServitorDefs.size(), 0);
    Starch -= cost;
    ServitorCounts[index] += 1;
    return true;
}

double CorpseStarchGameState::clickUpgradeCost() const {
    // The prices run 25, 40, 64 and so on.
    return scaledPrice(corpseStarchClickUpgradeBaseCost, corpseStarchClickUpgradeScale, ClickUpgrades);
}

bool CorpseStarchGameState::BuyClickUpgrade() {
    const double cost = clickUpgradeCost();
    if (cost > Starch) return false;
    Starch -= cost;
    ClickUpgrades += 1;
    ClickYield += corpseStarchClickUpgradeGain;
    return true;
}

const char* corpseStarchDipKey(CorpseStarchDipOutcome outcome) {
    switch (outcome) {
        case CorpseStarchDipOutcome::DipBonusStarch: return "corpsestarch.log.dip_bonus";
        case CorpseStarchDipOutcome::DipMachineSpiritBlessing: return "corpsestarch.log.dip_blessing";
        case CorpseStarchDipOutcome::DipNothing: return "corpsestarch.log.dip_nothing";
        case CorpseStarchDipOutcome::DipCorruption: return "corpsestarch.log.dip_corruption";
    }
    return "corpsestarch.log.dip_nothing";
}

CorpseStarchDipOutcome CorpseStarchGameState::DipChainsword(CorpseStarchTime now, double roll) {
    CorpseStarchDipOutcome out;
    // With a uniform roll from 0 up to 1 the outcomes take 50, 25, 15 and 10 percent.
    if (roll < 0.5) {
        out = CorpseStarchDipOutcome::DipBonusStarch;
        // The same roll sets the amount, from 5 to just under 40; a roll of 0.2 gives 19.
        earn(5 + 70 * roll);
    } else if (roll < 0.75) {
        out = CorpseStarchDipOutcome::DipMachineSpiritBlessing;
        BonusMultiplier = 2;
        // A second blessing restarts the 30 seconds and neither adds time nor multiplies further.
        BonusUntil = now + corpseStarchBlessingLength;
    } else if (roll < 0.9) {
        out = CorpseStarchDipOutcome::DipNothing;
    } else {
        out = CorpseStarchDipOutcome::DipCorruption;
        Corruption += 1;
        // A tenth of the current stock is lost while TotalEarned stays, so nothing locks again.
        Starch -= 0.1 * Starch;
    }
    addLog(corpseStarchDipKey(out));
    return out;
}

bool CorpseStarchGameState::StartMission(CorpseStarchTime now, size_t index) {
    if (ActiveMission || !MissionUnlocked(index)) return false;
    ActiveMission = corpseStarchMission{int64_t(index), now};
    return true;
}

CorpseStarchSpan CorpseStarchGameState::MissionRemaining(CorpseStarchTime now) const {
    // Zero stands for no mission as well as for a finished one, so callers must look at
    // ActiveMission to tell them apart.
    if (!ActiveMission) return CorpseStarchSpan::zero();
    const auto idx = ActiveMission->DefIdx;
    if (idx < 0 || size_t(idx) >= corpseStarchMissionDefs.size()) return CorpseStarchSpan::zero();
    const CorpseStarchSpan left =
        CorpseStarchSpan(corpseStarchMissionDefs[size_t(idx)].Duration) - (now - ActiveMission->StartedAt);
    return left > CorpseStarchSpan::zero() ? left : CorpseStarchSpan::zero();
}

std::pair<double, bool> CorpseStarchGameState::CollectMission(CorpseStarchTime now, double roll) {
    // The second value tells a refused call from a collected mission whose reward is zero.
    if (!ActiveMission || MissionRemaining(now) > CorpseStarchSpan::zero()) return {0, false};
    const auto idx = ActiveMission->DefIdx;
    double reward = 0;
    // A mission with an unknown index pays nothing but is still cleared below, so it cannot block
    // new ones.
    if (idx >= 0 && size_t(idx) < corpseStarchMissionDefs.size()) {
        const auto& def = corpseStarchMissionDefs[size_t(idx)];
        // A roll of 0.5 on the first mission gives 30 + 0.5 × 30 = 45.
        reward = def.RewardMin + roll * (def.RewardMax - def.RewardMin);
    }
    earn(reward);
    MissionsDone += 1;
    ActiveMission.reset();
    addLog("corpsestarch.log.mission_done");
    return {reward, true};
}

}  // namespace kb
