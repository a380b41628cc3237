/*
 * Exercises the fight rules and the events that can meet a ship after a jump, mixing exact
 * expectations with seeded runs checked against ranges. A fight is one state object that Attack,
 * Flee and Negotiate change in place until its Outcome leaves CombatOngoing; ApplyCombatEnd then
 * carries the result over to the ship. The encounter tests start one stage earlier, where draws
 * choose the kind of meeting and may produce such a fight. Randomness comes in as an argument, so
 * a seed, or a scripted pair of draws, fixes the whole course.
 */
#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "wayfarer/wayfarer_combat.h"
#include "wayfarer/wayfarer_encounters.h"
#include "wayfarer/wayfarer_quest_state.h"

namespace kb {
namespace {

// Only the enemy's hull, laser and willingness to talk vary between tests; the player's side is
// constant and begins with hull 100.
WayfarerCombatState fight(int64_t enemyHull, int64_t enemyLaser = 10, bool negotiable = true) {
    return NewWayfarerCombat("wf.enemy.pirate", enemyHull, enemyLaser, 100, 100, 50, 50, 12, negotiable);
}

WayfarerSystem withGovernment(WayfarerGovernment g) {
    WayfarerSystem s;
    s.Government = g;
    return s;
}

TEST(WayfarerCombat, DamageRollsAndShields) {
    Rng rng(3);
    for (int i = 0; i < 500; ++i) {
        const int64_t d = rollDamage(12, rng);
        ASSERT_GE(d, 8);
        ASSERT_LE(d, 15);
        // Even zero strength does exactly 1 damage, so every shot makes progress and a fight
        // cannot stall on empty rolls.
        ASSERT_EQ(rollDamage(0, rng), 1);
    }
    const struct {
        int64_t shield, hull, dmg, wantShield, wantHull;
    } cases[] = {
        {3, 100, 10, 0, 93},  // the rest of the shot comes off the hull
        {50, 100, 10, 40, 100},
        {0, 100, 10, 0, 90},
        {0, 5, 10, 0, 0},  // never below 0
    };
    for (const auto& c : cases) {
        const wayfarerShieldHull r = applyDamage(c.shield, c.hull, c.dmg);
        EXPECT_EQ(r.shield, c.wantShield);
        EXPECT_EQ(r.hull, c.wantHull);
    }
}

TEST(WayfarerCombat, FirstShotWinsAndPaysFourTimesTheHull) {
    Rng rng(1);
    WayfarerCombatState c = fight(1);
    // With an enemy hull of 1 the smallest possible roll already wins. The enemy must not shoot
    // back after dying, hence LastEnemyDamage 0 and an untouched player hull.
    Attack(c, rng);
    EXPECT_EQ(c.Outcome, CombatWon);
    EXPECT_EQ(c.LastEnemyDamage, 0);
    EXPECT_EQ(c.EnemyHull, 0);
    EXPECT_EQ(c.PlayerHull, 100);
    WayfarerShip ship = NewWayfarerShip(wayfarerStartSystem);
    // The reward is worked out by the caller and handed in: 4 × 1 hull = 4, added to the starting
    // 1000 credits gives 1004.
    const wayfarerCombatEnd end = ApplyCombatEnd(ship, c, 4.0 * double(c.EnemyMaxHull));
    EXPECT_EQ(end.messageKey, "wf.msg.combat_won");
    EXPECT_EQ(ship.Credits, 1004);
    EXPECT_EQ(ship.Kills, 1);
}

TEST(WayfarerCombat, OverFightsIgnoreFurtherActions) {
    Rng rng(1);
    WayfarerCombatState c = fight(1);
    Attack(c, rng);
    // Snapshot of the finished fight; the calls below must neither advance Round nor replace the
    // outcome.
    const WayfarerCombatState done = c;
    Attack(c, rng);
    EXPECT_FALSE(Flee(c, rng));
    EXPECT_FALSE(Negotiate(c, rng));
    EXPECT_EQ(c.Round, done.Round);
    EXPECT_EQ(c.Outcome, CombatWon);
    WayfarerCombatState closed = fight(50, 10, false);
    EXPECT_FALSE(Negotiate(closed, rng));
    EXPECT_EQ(closed.Round, 0) << "no negotiation with an enemy who will not talk";
}

TEST(WayfarerCombat, FailedFlightKeepsTheLastAttackDamage) {
    for (uint64_t seed = 0; seed < 50; ++seed) {
        Rng rng(seed);
        // The large hull lets the enemy outlast the opening attack, so the flight is tried in a
        // fight that is still going on.
        WayfarerCombatState c = fight(1000);
        Attack(c, rng);
        const int64_t hit = c.LastPlayerDamage;
        // Seeds where the flight succeeds are skipped. The first failed one settles the test: the
        // enemy gets its shot, the attempt counts as round 2 after the attack, and the player's
        // damage from round 1 stays on record.
        if (Flee(c, rng)) continue;
        EXPECT_EQ(c.LastPlayerDamage, hit);
        EXPECT_GT(c.LastEnemyDamage, 0);
        EXPECT_EQ(c.Round, 2);
        return;
    }
    FAIL() << "no seed gave a failed flight";
}

TEST(WayfarerCombat, SeededFightsEndAndAccountDamage) {
    // Indexed by the Outcome value, so adding an outcome to the enum means enlarging this array.
    int outcomes[5] = {};
    for (uint64_t seed = 0; seed < 300; ++seed) {
        Rng rng(seed);
        WayfarerCombatState c = fight(60, 12);
        // The cap of 200 rounds turns a fight that never ends into a failed assertion below
        // instead of a hanging test.
        for (int round = 0; c.Outcome == CombatOngoing && round < 200; ++round) {
            // Taken before the action. Only the sum is needed, because damage left over from the
            // shield passes to the hull: 3 + 100 less 10 is 93, however it is split. The
            // comparison also requires LastEnemyDamage to be 0 in a round where the enemy does no
            // harm, not a leftover from the round before.
            const int64_t shieldHull = c.PlayerShield + c.PlayerHull;
            switch (rng.Intn(3)) {
                case 0: Attack(c, rng); break;
                case 1: Flee(c, rng); break;
                default: Negotiate(c, rng); break;
            }
            // Whatever the enemy rolled came off shield and hull (down to 0).
            ASSERT_EQ(std::max<int64_t>(0, shieldHull - c.LastEnemyDamage), c.PlayerShield + c.PlayerHull);
        }
        ASSERT_NE(c.Outcome, CombatOngoing);
        outcomes[c.Outcome]++;
    }
    EXPECT_GT(outcomes[CombatWon] + outcomes[CombatFled] + outcomes[CombatNegotiated], 0);
}

TEST(WayfarerCombat, LossWithAndWithoutEscapePod) {
    WayfarerShip ship = NewWayfarerShip(wayfarerStartSystem);
    // An odd amount shows that the pod costs half the credits without rounding: 1001 becomes
    // 500.5.
    ship.Credits = 1001;
    ship.Cargo[3] = 4;
    ship.Equipment[EquipEscapePod] = true;
    WayfarerCombatState lost = fight(50);
    // The loss is set by hand, since ApplyCombatEnd works from the final state and needs no rounds
    // played.
    lost.Outcome = CombatLost;
    lost.PlayerHull = 0;
    wayfarerCombatEnd end = ApplyCombatEnd(ship, lost, 200);
    EXPECT_FALSE(end.careerOver);
    EXPECT_EQ(end.messageKey, "wf.msg.escape_pod_used");
    EXPECT_EQ(ship.Credits, 500.5);
    EXPECT_EQ(ship.Hull, 25);
    EXPECT_EQ(ship.Shield, 0);
    EXPECT_EQ(ship.CargoUsed(), 0);
    EXPECT_FALSE(ship.HasEquipment(EquipEscapePod));
    // The first loss used up the pod, so the same lost fight now ends the career and leaves the
    // hull at 0.
    end = ApplyCombatEnd(ship, lost, 200);
    EXPECT_TRUE(end.careerOver);
    EXPECT_EQ(ship.Hull, 0);
}

TEST(WayfarerEncounters, RatesFollowTheGovernment) {
    // Chance of any encounter: 0.18 × danger (0.396 under anarchy, 0.108 under a corporate state).
    for (auto [gov, want] : {std::pair{GovAnarchy, 0.396}, std::pair{GovCorporateState, 0.108}}) {
        Rng rng(11);
        int hits = 0;
        const int n = 20000;
        for (int i = 0; i < n; ++i) hits += RollEncounter(withGovernment(gov), rng) != EncounterNone;
        // With 20000 rolls the standard deviation of the rate is about 0.0035 at 0.396, so a
        // tolerance of 0.02 leaves ample room for chance yet still tells the two governments
        // apart.
        EXPECT_NEAR(double(hits) / n, want, 0.02) << gov;
    }
}

TEST(WayfarerEncounters, ChosenDrawsSplitAtTheThresholds) {
    struct Case {
        WayfarerGovernment gov;
        double first, second;  // the chance draw, then the kind draw
        WayfarerEncounterType want;
    };
    // The second draw splits at 0.45, 0.65 and 0.85, giving shares of 45, 20, 20 and 15 percent.
    // Values just below and exactly on each threshold show that a threshold belongs to the kind
    // above it.
    const Case cases[] = {
        {GovAnarchy, 0.40, 0.0, EncounterNone},  // above 0.396: nothing, and no second draw
        {GovAnarchy, 0.39, 0.0, EncounterPirate},
        {GovCorporateState, 0.11, 0.0, EncounterNone},
        {GovCorporateState, 0.10, 0.0, EncounterPirate},
        {GovAnarchy, 0.0, 0.4499, EncounterPirate},
        {GovAnarchy, 0.0, 0.45, EncounterPoliceScan},
        {GovAnarchy, 0.0, 0.6499, EncounterPoliceScan},
        {GovAnarchy, 0.0, 0.65, EncounterDistress},
        {GovAnarchy, 0.0, 0.8499, EncounterDistress},
        {GovAnarchy, 0.0, 0.85, EncounterDerelict},
        {GovAnarchy, 0.0, 0.9999, EncounterDerelict},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.gov << " " << c.first << " " << c.second);
        int draws = 0;
        // The scripted source returns the chance draw first and the kind draw afterwards, counting
        // calls. The count matters as well as the result: an extra draw on a quiet jump would
        // shift everything a seeded generator yields later.
        const WayfarerEncounterType got =
            RollEncounter(withGovernment(c.gov), [&] { return ++draws == 1 ? c.first : c.second; });
        EXPECT_EQ(got, c.want);
        EXPECT_EQ(draws, c.want == EncounterNone ? 1 : 2);
    }
}

TEST(WayfarerEncounters, PirateStatsByGovernment) {
    Rng rng(5);
    for (int i = 0; i < 500; ++i) {
        // The bounds agree with a hull of 15 to 34 and a laser of 4 to 9, scaled by the danger
        // factor and cut to whole numbers: 34 × 2.2 = 74.8 gives 74, and 34 × 0.6 = 20.4 gives 20.
        const wayfarerPirateStats a = GeneratePirateStats(withGovernment(GovAnarchy), rng);
        ASSERT_GE(a.hull, 33);
        ASSERT_LE(a.hull, 74);
        ASSERT_GE(a.laser, 8);
        ASSERT_LE(a.laser, 19);
        const wayfarerPirateStats c = GeneratePirateStats(withGovernment(GovCorporateState), rng);
        ASSERT_GE(c.hull, 9);
        ASSERT_LE(c.hull, 20);
        ASSERT_GE(c.laser, 2);
        ASSERT_LE(c.laser, 5);
    }
}

TEST(WayfarerEncounters, FindsAndDistress) {
    Rng rng(9);
    WayfarerShip ship = NewWayfarerShip(wayfarerStartSystem);
    // The find is credited to the ship inside the call and also returned, so a caller must not add
    // it again.
    const double found = DerelictFind(ship, rng);
    EXPECT_GE(found, 50);
    EXPECT_LT(found, 250);
    EXPECT_DOUBLE_EQ(ship.Credits, 1000 + found);
    int traps = 0;
    for (int i = 0; i < 400; ++i) {
        const double before = ship.Credits;
        const wayfarerDistressResult d = HelpDistressed(ship, rng);
        if (d.wasTrap) {
            ++traps;
            EXPECT_EQ(ship.Credits, before);
        } else {
            EXPECT_GE(d.reward, 100);
            EXPECT_LT(d.reward, 400);
            EXPECT_DOUBLE_EQ(ship.Credits, before + d.reward);
        }
    }
    // The band is centred on 100 traps in 400 calls, one in four, and reaches more than four
    // standard deviations to either side.
    EXPECT_GT(traps, 60);
    EXPECT_LT(traps, 140);
}

TEST(WayfarerEncounters, QuestOffers) {
    WayfarerShip ship = NewWayfarerShip(wayfarerStartSystem);
    Rng rng(2);
    int offers = 0;
    for (int i = 0; i < 400; ++i) {
        const auto key = RollQuestOffer(ship, rng);
        if (key) {
            ++offers;
            EXPECT_NE(FindWayfarerQuest(*key), nullptr);
        }
    }
    EXPECT_GT(offers, 60);
    EXPECT_LT(offers, 140);
    // A quest under way must block offers completely. At roughly one offer in four rolls, 50 empty
    // rolls by luck would be less than one in a million.
    ship.ActiveQuest = WayfarerQuestState{"quest.escort", 0};
    for (int i = 0; i < 50; ++i) EXPECT_FALSE(RollQuestOffer(ship, rng));
    // Cleared first, otherwise the active quest would go on blocking offers and hide what the
    // finished quests do.
    ship.ActiveQuest.reset();
    // Even positions go to the failed quests and odd ones to the completed, so both records have
    // to be consulted for offers to stop.
    for (size_t i = 0; i < WayfarerQuestDefs().size(); ++i)
        (i % 2 ? ship.CompletedQuests : ship.FailedQuests)[WayfarerQuestDefs()[i].Key] = true;
    for (int i = 0; i < 50; ++i) EXPECT_FALSE(RollQuestOffer(ship, rng)) << "every quest is done";
}

TEST(WayfarerEncounters, ArrivalPoliceScanAndQuiet) {
    // Seeded arrivals cover every kind; each leaves a message or an offer, and fights
    // carry the ship's current state.
    bool seen[5] = {};
    for (uint64_t seed = 0; seed < 400; ++seed) {
        Rng rng(seed);
        WayfarerShip ship = NewWayfarerShip({0, 3});
        ship.Cargo[8] = 2;
        ship.Cargo[9] = 1;
        // Differs from the hull of a new ship, so a fight built from default values would be
        // noticed.
        ship.Hull = 77;
        const wayfarerArrival a = ArriveAfterJump(ship, rng);
        seen[a.encounter] = true;
        EXPECT_TRUE(a.questOffer || !a.messageKey.empty());
        // Keyed on the presence of a fight rather than on the encounter kind, so the checks hold
        // for whatever kind brings one.
        if (a.combat) {
            EXPECT_EQ(a.combat->PlayerHull, 77);
            EXPECT_EQ(a.reward, 4.0 * double(a.combat->EnemyMaxHull));
            EXPECT_TRUE(a.combat->Negotiable);
        }
        if (a.encounter == EncounterPoliceScan) {
            EXPECT_EQ(a.messageKey, "wf.msg.cargo_confiscated");
            EXPECT_EQ(a.amount, 700);
            EXPECT_FALSE(ship.HasIllegalCargo());
        }
    }
    // Across 400 seeds each encounter value has to occur at least once, or the checks above might
    // never have run for it.
    for (int k = 0; k < 5; ++k) EXPECT_TRUE(seen[k]) << k;
}

}  // namespace
}  // namespace kb
