/*
 * Decides what a ship meets after a jump and gathers the result into one arrival record. The
 * destination's danger factor sets both the chance of an encounter and the strength of an enemy.
 * Credits and confiscated cargo change the ship at once, while a fight or a quest is only handed
 * back for the caller to carry on.
 */
#include "wayfarer/wayfarer_encounters.h"

#include <algorithm>
#include <vector>

#include "wayfarer/wayfarer_quest_state.h"

namespace kb {

WayfarerEncounterType RollEncounter(const WayfarerSystem& destination, Rng& rng) {
    return RollEncounter(destination, [&rng] { return rng.Float64(); });
}

// The second draw is taken only when something happens, so a supplied draw() sees one call for a
// quiet arrival and two otherwise. With factor 2.2 the chance is 0.396, with 0.6 it is 0.108.
WayfarerEncounterType RollEncounter(const WayfarerSystem& destination, const std::function<double()>& draw) {
    const double chance = std::min(0.9, 0.18 * DangerFactor(destination));
    if (draw() > chance) return EncounterNone;
    // The thresholds are cumulative: 45 % pirate, 20 % police scan, 20 % distress call and the
    // remaining 15 % derelict.
    const double u = draw();
    if (u < 0.45) return EncounterPirate;
    if (u < 0.65) return EncounterPoliceScan;
    if (u < 0.85) return EncounterDistress;
    return EncounterDerelict;
}

wayfarerPirateStats GeneratePirateStats(const WayfarerSystem& destination, Rng& rng) {
    const int64_t baseHull = 15 + rng.Intn(20);
    const int64_t baseLaser = 4 + rng.Intn(6);
    const double f = DangerFactor(destination);
    // The casts drop the fraction: a base laser of 4 at factor 0.6 gives 2.4, hence 2.
    return {std::max<int64_t>(5, int64_t(double(baseHull) * f)), std::max<int64_t>(1, int64_t(double(baseLaser) * f))};
}

double DerelictFind(WayfarerShip& ship, Rng& rng) {
    const double found = 50 + 200 * rng.Float64();
    ship.Credits += found;
    return found;
}

wayfarerDistressResult HelpDistressed(WayfarerShip& ship, Rng& rng) {
    if (rng.Float64() < 0.25) return {0, true};
    const double reward = 100 + 300 * rng.Float64();
    ship.Credits += reward;
    return {reward, false};
}

// Picks evenly among the unfinished quests, one time in four. It only names a quest; the ship has
// no active quest until StartQuest is called.
std::optional<std::string> RollQuestOffer(const WayfarerShip& ship, Rng& rng) {
    if (ship.ActiveQuest) return std::nullopt;
    const auto candidates = availableQuests(ship);
    if (candidates.empty()) return std::nullopt;
    if (rng.Float64() > 0.25) return std::nullopt;
    return candidates[size_t(rng.Intn(int64_t(candidates.size())))]->Key;
}

namespace {
void startFight(wayfarerArrival& a, const WayfarerShip& ship, const WayfarerSystem& dest, const char* enemy, Rng& rng) {
    const wayfarerPirateStats st = GeneratePirateStats(dest, rng);
    a.combat = NewWayfarerCombat(enemy, st.hull, st.laser, ship.Hull, ship.MaxHull, ship.Shield, ship.MaxShield,
                                 ship.LaserPower, true);
    // Fixed from the enemy's starting hull, so a hull of 33 is worth 132. Nothing is credited
    // here.
    a.reward = 4 * double(st.hull);
}
}  // namespace

// CurrentSystem must already be the destination, as the danger is taken from there.
wayfarerArrival ArriveAfterJump(WayfarerShip& ship, Rng& rng) {
    wayfarerArrival a;
    const WayfarerSystem dest = GenerateSystem(ship.CurrentSystem);
    a.encounter = RollEncounter(dest, rng);
    switch (a.encounter) {
        case EncounterNone:
            // Quests are offered only on otherwise quiet arrivals, so an offer never competes with
            // a fight or a message about money.
            a.questOffer = RollQuestOffer(ship, rng);
            if (!a.questOffer) a.messageKey = "wf.msg.jump_quiet";
            break;
        case EncounterPirate:
            startFight(a, ship, dest, "wf.enemy.pirate", rng);
            a.messageKey = "wf.msg.pirate_ambush";
            break;
        case EncounterPoliceScan:
            if (ship.HasIllegalCargo()) {
                a.amount = ship.ConfiscateIllegalCargo();
                a.withAmount = true;
                a.messageKey = "wf.msg.cargo_confiscated";
            } else {
                a.messageKey = "wf.msg.scan_clear";
            }
            break;
        case EncounterDistress: {
            const wayfarerDistressResult d = HelpDistressed(ship, rng);
            if (d.wasTrap) {
                startFight(a, ship, dest, "wf.enemy.raider", rng);
                a.messageKey = "wf.msg.distress_trap";
            } else {
                a.amount = d.reward;
                a.withAmount = true;
                a.messageKey = "wf.msg.distress_reward";
            }
            break;
        }
        case EncounterDerelict:
            a.amount = DerelictFind(ship, rng);
            a.withAmount = true;
            a.messageKey = "wf.msg.derelict_find";
            break;
    }
    return a;
}

}  // namespace kb
