#pragma once
// Turn-based fights against pirates and raiders.
#include <cstdint>
#include <string>

#include "base/random.h"
#include "wayfarer/wayfarer_ship.h"

namespace kb {

enum WayfarerCombatOutcome : int {
    CombatOngoing = 0,
    CombatWon = 1,
    CombatLost = 2,
    CombatFled = 3,
    CombatNegotiated = 4,
};

struct WayfarerCombatState {
    std::string EnemyNameKey;
    int64_t EnemyLaser = 0;
    int64_t EnemyHull = 0;
    int64_t EnemyMaxHull = 0;
    int64_t PlayerLaser = 0;
    int64_t PlayerHull = 0;
    int64_t PlayerMaxHull = 0;
    int64_t PlayerShield = 0;
    int64_t PlayerMaxShield = 0;
    bool Negotiable = false;
    int64_t Round = 0;
    WayfarerCombatOutcome Outcome = CombatOngoing;
    int64_t LastPlayerDamage = 0;
    int64_t LastEnemyDamage = 0;
};

WayfarerCombatState NewWayfarerCombat(const std::string& enemyNameKey, int64_t enemyHull, int64_t enemyLaser,
                                      int64_t playerHull, int64_t playerMaxHull, int64_t playerShield,
                                      int64_t playerMaxShield, int64_t playerLaser, bool negotiable);

int64_t rollDamage(int64_t laser, Rng& rng);
struct wayfarerShieldHull {
    int64_t shield;
    int64_t hull;
};
wayfarerShieldHull applyDamage(int64_t shield, int64_t hull, int64_t dmg);

void Attack(WayfarerCombatState& c, Rng& rng);
bool Flee(WayfarerCombatState& c, Rng& rng);
bool Negotiate(WayfarerCombatState& c, Rng& rng);

// What the end of a fight leaves on screen.
struct wayfarerCombatEnd {
    bool careerOver = false;
    std::string messageKey;  // empty when the career is over
    bool withCredits = false;  // the message takes the reward as "%.0f"
};
// Applies a finished fight to the ship (nothing while it is ongoing).
wayfarerCombatEnd ApplyCombatEnd(WayfarerShip& ship, const WayfarerCombatState& c, double reward);

}  // namespace kb
