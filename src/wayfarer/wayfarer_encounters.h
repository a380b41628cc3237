#pragma once
// What may happen on arrival after a jump: encounters and quest offers.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "base/random.h"
#include "wayfarer/wayfarer_combat.h"
#include "wayfarer/wayfarer_ship.h"

namespace kb {

enum WayfarerEncounterType : int {
    EncounterNone = 0,
    EncounterPirate = 1,
    EncounterPoliceScan = 2,
    EncounterDistress = 3,
    EncounterDerelict = 4,
};

WayfarerEncounterType RollEncounter(const WayfarerSystem& destination, Rng& rng);
// The same with each draw in [0, 1) taken from draw(), so tests can choose them.
WayfarerEncounterType RollEncounter(const WayfarerSystem& destination, const std::function<double()>& draw);
struct wayfarerPirateStats {
    int64_t hull;
    int64_t laser;
};
wayfarerPirateStats GeneratePirateStats(const WayfarerSystem& destination, Rng& rng);
double DerelictFind(WayfarerShip& ship, Rng& rng);
struct wayfarerDistressResult {
    double reward;
    bool wasTrap;
};
wayfarerDistressResult HelpDistressed(WayfarerShip& ship, Rng& rng);
// The key of the quest offered, if any.
std::optional<std::string> RollQuestOffer(const WayfarerShip& ship, Rng& rng);

// The outcome of arriving at the ship's current system.
struct wayfarerArrival {
    WayfarerEncounterType encounter = EncounterNone;
    std::optional<std::string> questOffer;
    std::optional<WayfarerCombatState> combat;
    double reward = 0;        // of the fight
    std::string messageKey;   // empty with a quest offer
    bool withAmount = false;  // the message takes amount as "%.0f"
    double amount = 0;
};
wayfarerArrival ArriveAfterJump(WayfarerShip& ship, Rng& rng);

}  // namespace kb
