/*
 * Resolves ship combat round by round on a WayfarerCombatState and then carries the outcome over
 * to the ship. Attack, Flee and Negotiate each spend a round, and the enemy fires back unless that
 * action ends the fight. They do nothing once Outcome is set, and ApplyCombatEnd turns that
 * outcome into changes to hull, cargo and credits.
 */
#include "wayfarer/wayfarer_combat.h"

#include <algorithm>
#include <map>
#include <vector>

namespace kb {

WayfarerCombatState NewWayfarerCombat(const std::string& enemyNameKey, int64_t enemyHull, int64_t enemyLaser,
                                      int64_t playerHull, int64_t playerMaxHull, int64_t playerShield,
                                      int64_t playerMaxShield, int64_t playerLaser, bool negotiable) {
    WayfarerCombatState c;
    c.EnemyNameKey = enemyNameKey;
    c.EnemyLaser = enemyLaser;
    c.EnemyHull = enemyHull;
    // The enemy starts at full hull, while the player may enter damaged and so has a separate
    // maximum.
    c.EnemyMaxHull = enemyHull;
    c.PlayerLaser = playerLaser;
    c.PlayerHull = playerHull;
    c.PlayerMaxHull = playerMaxHull;
    c.PlayerShield = playerShield;
    c.PlayerMaxShield = playerMaxShield;
    c.Negotiable = negotiable;
    return c;
}

int64_t rollDamage(int64_t laser, Rng& rng) {
    // The factor runs from 0.7 to just under 1.3 and the product is cut to a whole number: laser
    // 10 with a draw of 0.25 gives 8.5, so 8. A hit does at least 1, even with laser 0.
    const double factor = 0.7 + 0.6 * rng.Float64();
    const int64_t d = int64_t(double(laser) * factor);
    return d <= 0 ? 1 : d;
}

wayfarerShieldHull applyDamage(int64_t shield, int64_t hull, int64_t dmg) {
    // Shield takes damage first: shield 5, hull 20 and damage 8 leave 0 and 17. A negative shield
    // must skip this block, or it would add to the damage.
    if (shield >= 1) {
        const int64_t absorbed = std::min(shield, dmg);
        shield -= absorbed;
        dmg -= absorbed;
    }
    if (dmg > 0) hull = std::max<int64_t>(0, hull - dmg);
    return {shield, hull};
}

namespace {
void enemyShoots(WayfarerCombatState& c, Rng& rng) {
    const int64_t dmg = rollDamage(c.EnemyLaser, rng);
    const wayfarerShieldHull r = applyDamage(c.PlayerShield, c.PlayerHull, dmg);
    c.PlayerShield = r.shield;
    c.PlayerHull = r.hull;
    c.LastEnemyDamage = dmg;
    if (c.PlayerHull <= 0) c.Outcome = CombatLost;
}
}  // namespace

void Attack(WayfarerCombatState& c, Rng& rng) {
    if (c.Outcome != CombatOngoing) return;
    c.Round += 1;
    const int64_t dmg = rollDamage(c.PlayerLaser, rng);
    c.EnemyHull = std::max<int64_t>(0, c.EnemyHull - dmg);
    c.LastPlayerDamage = dmg;
    // Tested before the enemy fires, so a destroyed enemy deals no damage in that round.
    if (c.EnemyHull == 0) {
        c.Outcome = CombatWon;
        c.LastEnemyDamage = 0;
        return;
    }
    enemyShoots(c, rng);
}

bool Flee(WayfarerCombatState& c, Rng& rng) {
    if (c.Outcome != CombatOngoing) return false;
    c.Round += 1;
    if (rng.Float64() < 0.45) {
        c.Outcome = CombatFled;
        // Cleared so that a hit from an earlier round is not reported for this one.
        c.LastEnemyDamage = 0;
        return true;
    }
    enemyShoots(c, rng);
    return false;
}

bool Negotiate(WayfarerCombatState& c, Rng& rng) {
    // A refused attempt costs neither a round nor a random draw.
    if (c.Outcome != CombatOngoing || !c.Negotiable) return false;
    c.Round += 1;
    if (rng.Float64() < 0.35) {
        c.Outcome = CombatNegotiated;
        c.LastEnemyDamage = 0;
        return true;
    }
    enemyShoots(c, rng);
    return false;
}

// Call once per finished fight: a second call after a win would add the kill and the reward again.
wayfarerCombatEnd ApplyCombatEnd(WayfarerShip& ship, const WayfarerCombatState& c, double reward) {
    wayfarerCombatEnd end;
    switch (c.Outcome) {
        case CombatOngoing: break;
        case CombatWon:
            ship.Hull = c.PlayerHull;
            ship.Shield = c.PlayerShield;
            ship.Kills += 1;
            ship.Credits += reward;
            end.messageKey = "wf.msg.combat_won";
            end.withCredits = true;
            break;
        case CombatFled:
            ship.Hull = c.PlayerHull;
            ship.Shield = c.PlayerShield;
            end.messageKey = "wf.msg.combat_fled";
            break;
        case CombatNegotiated:
            ship.Hull = c.PlayerHull;
            ship.Shield = c.PlayerShield;
            end.messageKey = "wf.msg.combat_negotiated";
            break;
        case CombatLost:
            if (ship.HasEquipment(EquipEscapePod)) {
                // The pod is used up, and the ship survives with a quarter of its maximum hull,
                // rounded down (50 gives 12), half its credits and no cargo.
                ship.Equipment[EquipEscapePod] = false;
                ship.Hull = ship.MaxHull / 4;
                ship.Shield = 0;
                ship.Credits /= 2;
                for (auto& held : ship.Cargo) held = 0;
                end.messageKey = "wf.msg.escape_pod_used";
            } else {
                ship.Hull = 0;
                // No message key is set here; careerOver alone tells the caller.
                end.careerOver = true;
            }
            break;
    }
    return end;
}

}  // namespace kb
