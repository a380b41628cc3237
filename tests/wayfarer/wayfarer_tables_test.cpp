// Every number of the market, shipyard, rating and encounter tables, each at values that
// make its term count. The expected figures are written out here, not read from the code.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "wayfarer/wayfarer_combat.h"
#include "wayfarer/wayfarer_economy.h"
#include "wayfarer/wayfarer_encounters.h"
#include "wayfarer/wayfarer_ship.h"

namespace kb {
namespace {

// A positive bias makes the good cheaper as that side of the economy rises, a negative one dearer.
struct CommodityRow {
    const char* key;
    double base, industrialBias, wealthBias;
    bool illegal;
};
// The position is the commodity's index, shared with WayfarerCommodities and the ship's Cargo, so
// the order matters as much as the values.
const CommodityRow commodities[] = {
    {"commodity.food", 12, -0.5, 0, false},         {"commodity.textiles", 18, -0.3, -0.1, false},
    {"commodity.machinery", 65, 0.6, 0.1, false},   {"commodity.computers", 140, 0.5, 0.3, false},
    {"commodity.luxuries", 220, 0, -0.6, false},    {"commodity.medicine", 90, 0.2, 0.2, false},
    {"commodity.minerals", 35, 0.4, 0, false},      {"commodity.rare_metals", 310, 0.3, 0.4, false},
    {"commodity.contraband", 260, 0, -0.4, true},   {"commodity.firearms", 180, 0.3, 0, true},
};

WayfarerSystem economy(double industrial, double wealth) {
    WayfarerSystem s;
    s.Industrial = industrial;
    s.Wealth = wealth;
    return s;
}

// Each pass uses a new ship carrying one kind of good, so the legality answer can come from that
// good alone. Three units of contraband count as a loss of 3 × 260 = 780 and leave the hold; three
// of food count as 0 and stay.
TEST(WayfarerTables, CommodityKeysAndLegality) {
    for (int i = 0; i < wayfarerCommodityCount; ++i) {
        SCOPED_TRACE(commodities[i].key);
        EXPECT_STREQ(WayfarerCommodities[i].Key, commodities[i].key);
        WayfarerShip s = NewWayfarerShip(wayfarerStartSystem);
        s.Cargo[size_t(i)] = 3;
        EXPECT_EQ(s.HasIllegalCargo(), commodities[i].illegal);
        // The loss is counted at the base price, whatever was paid.
        s.CargoCostBasis[size_t(i)] = 1;
        EXPECT_DOUBLE_EQ(s.ConfiscateIllegalCargo(), commodities[i].illegal ? 3 * commodities[i].base : 0);
        EXPECT_EQ(s.Cargo[size_t(i)], commodities[i].illegal ? 0 : 3);
    }
}

// Every commodity in the four corners of the economy plane and its middle: there each
// bias moves the price by up to a quarter in its own direction, and the noise draw is
// replayed from a copy of the generator so the exact figure is known.
TEST(WayfarerTables, PriceFormulaEveryTerm) {
    // 0.999999 stands in for the top of the range. The last pair lies off centre on both axes by
    // different amounts, so swapping the two biases would change the result.
    const std::pair<double, double> corners[] = {
        {0, 0}, {0, 0.999999}, {0.999999, 0}, {0.999999, 0.999999}, {0.5, 0.5}, {0.25, 0.8},
    };
    Rng rng(2027);
    for (int i = 0; i < wayfarerCommodityCount; ++i) {
        const CommodityRow& c = commodities[i];
        for (const auto& [ind, wealth] : corners) {
            SCOPED_TRACE(testing::Message() << c.key << " industrial " << ind << " wealth " << wealth);
            for (int draw = 0; draw < 3; ++draw) {
                // The copy is taken afresh before each call: it reveals the draw CommodityPrice is
                // about to use without advancing the real generator.
                Rng replay = rng;
                const double u = replay.Float64();
                // For computers at (0.25, 0.8) the industrial factor is 1 + 0.5 × 0.5 × 0.5 =
                // 1.125 and the wealth factor 1 − 0.6 × 0.3 × 0.5 = 0.91, so 140 becomes 143.325
                // before noise. The noise then scales it by 0.85 to 1.15.
                const double want = c.base * (1 - (2 * ind - 1) * c.industrialBias * 0.5) *
                                    (1 - (2 * wealth - 1) * c.wealthBias * 0.5) * (1 + 0.15 * (2 * u - 1));
                EXPECT_NEAR(CommodityPrice(i, economy(ind, wealth), rng), want, 1e-9 * want);
            }
        }
    }
}

TEST(WayfarerTables, PriceDirectionsAtTheExtremes) {
    // Without noise's help: the cheapest dear-side draw stays above the dearest cheap-side one
    // only if the sign of each bias is right. Machinery (+0.6) is dear in farm worlds,
    // food (−0.5) dear in industrial ones, luxuries (−0.6 wealth) dear in rich ones.
    Rng rng(5);
    for (int n = 0; n < 200; ++n) {
        // Machinery at industrial 0 costs at least 65 × 1.3 × 0.85 = 71.825, while the industrial
        // end tops out near 65 × 0.7 × 1.15 = 52.325. The ranges do not meet, so a flipped sign
        // fails on the first draw.
        EXPECT_GT(CommodityPrice(2, economy(0, 0.5), rng), 65 * 1.3 * 0.85 - 1e-9);
        EXPECT_LT(CommodityPrice(2, economy(0.999999, 0.5), rng), 65 * 0.7 * 1.15 + 1e-6);
        // For food the gap is narrower: about 12.75 at the least on the dear side against 10.35 at
        // the most on the cheap one.
        EXPECT_GT(CommodityPrice(0, economy(0.999999, 0.5), rng), 12 * 1.25 * 0.85 - 1e-6);
        EXPECT_LT(CommodityPrice(0, economy(0, 0.5), rng), 12 * 0.75 * 1.15 + 1e-9);
        EXPECT_GT(CommodityPrice(4, economy(0.5, 0.999999), rng), 220 * 1.3 * 0.85 - 1e-6);
        EXPECT_LT(CommodityPrice(4, economy(0.5, 0), rng), 220 * 0.7 * 1.15 + 1e-9);
        // Tech level does not enter.
        WayfarerSystem lo = economy(0.3, 0.3), hi = economy(0.3, 0.3);
        lo.TechLevel = 0, hi.TechLevel = 15;
        // Equal seeds give both calls the same noise, which leaves the tech level as the only
        // difference.
        Rng a(n), b(n);
        EXPECT_EQ(CommodityPrice(3, lo, a), CommodityPrice(3, hi, b));
    }
    // A price that would fall below 1 is 1 (only an economy off the map gets there).
    EXPECT_EQ(CommodityPrice(2, economy(5, 0.5), rng), 1);
    // Selling pays nine tenths of the price.
    EXPECT_DOUBLE_EQ(SellPrice(250), 225);
}

// Every row starts from a new ship, so effects do not add up across purchases. The other
// statistics are checked too, which catches an upgrade that touches something it should leave
// alone.
TEST(WayfarerTables, EquipmentCostsAndEffects) {
    struct Row {
        WayfarerEquipment e;
        const char* key;
        double cost;
        double fuelCap, fuel;
        int64_t cargoCap, maxShield, shield, laser;
    };
    // Start: fuel 7/7, hold 20, shield 50/50, laser 12; fuel is half spent to show it rises by 3.
    const Row rows[] = {
        {EquipFuelScoop, "wf.equip.fuelscoop", 800, 10, 6.5, 20, 50, 30, 12},
        {EquipCargoExpansion, "wf.equip.cargoexp", 1200, 7, 3.5, 35, 50, 30, 12},
        {EquipShieldBooster, "wf.equip.shieldbooster", 1500, 7, 3.5, 20, 90, 70, 12},
        {EquipEscapePod, "wf.equip.escapepod", 2000, 7, 3.5, 20, 50, 30, 12},
        {EquipBetterLaser, "wf.equip.betterlaser", 1800, 7, 3.5, 20, 50, 30, 20},
    };
    // The order is pinned separately because it is an array of its own, and the loop below would
    // pass with the entries shuffled.
    for (int i = 0; i < wayfarerEquipmentCount; ++i) EXPECT_EQ(wayfarerEquipmentOrder[i], rows[i].e);
    for (const Row& r : rows) {
        SCOPED_TRACE(r.key);
        EXPECT_STREQ(wayfarerEquipmentNameKey(r.e), r.key);
        EXPECT_EQ(wayfarerEquipmentCost(r.e), r.cost);
        WayfarerShip s = NewWayfarerShip(wayfarerStartSystem);
        s.Fuel = 3.5;
        s.Shield = 30;
        // One credit short, then exactly enough.
        s.Credits = r.cost - 1;
        // A refused purchase must not install the item; the exact price right after shows that the
        // limit is inclusive.
        EXPECT_EQ(s.BuyEquipment(r.e), errWayfarerInsufficientFunds);
        EXPECT_FALSE(s.HasEquipment(r.e));
        s.Credits = r.cost;
        ASSERT_EQ(s.BuyEquipment(r.e), nullptr);
        EXPECT_EQ(s.Credits, 0);
        EXPECT_TRUE(s.HasEquipment(r.e));
        EXPECT_DOUBLE_EQ(s.FuelCapacity, r.fuelCap);
        // Capacity and current level rise by the same amount: the scoop takes 3.5 of 7 to 6.5 of
        // 10, and the booster takes shields from 30 of 50 to 70 of 90. The upgrade does not fill
        // them up.
        EXPECT_DOUBLE_EQ(s.Fuel, r.fuel);
        EXPECT_EQ(s.CargoCapacity, r.cargoCap);
        EXPECT_EQ(s.MaxShield, r.maxShield);
        EXPECT_EQ(s.Shield, r.shield);
        EXPECT_EQ(s.LaserPower, r.laser);
        EXPECT_EQ(s.MaxHull, 100);
    }
}

TEST(WayfarerTables, ShipyardFuelAndRepairPrices) {
    EXPECT_EQ(wayfarerFuelPrice, 4);
    EXPECT_EQ(wayfarerRepairPrice, 6);
    WayfarerShip s = NewWayfarerShip(wayfarerStartSystem);
    s.Hull = 1;
    s.Credits = 99 * 6;  // exactly the whole missing hull
    ASSERT_EQ(s.Repair(99, wayfarerRepairPrice), nullptr);
    EXPECT_EQ(s.Hull, 100);
    EXPECT_EQ(s.Credits, 0);
    s.Fuel = 0;
    s.Credits = 7 * 4 - 0.01;  // a hair short of a full tank
    // A full tank costs 28 and 27.99 is on hand. The order is refused whole, not filled as far as
    // the money goes, so the fuel stays at 0.
    EXPECT_EQ(s.Refuel(7, wayfarerFuelPrice), errWayfarerInsufficientFunds);
    EXPECT_EQ(s.Fuel, 0);
    s.Credits = 28;
    ASSERT_EQ(s.Refuel(7, wayfarerFuelPrice), nullptr);
    EXPECT_EQ(s.Credits, 0);
    EXPECT_EQ(s.Fuel, 7);
}

// The steps share one ship and depend on each other: the ten units of food from the first purchase
// take half of the 20-unit hold, so ten of textiles fill it exactly.
TEST(WayfarerTables, TradeLimitsExactlyAtAndOnePast) {
    WayfarerShip s = NewWayfarerShip(wayfarerStartSystem);
    s.Credits = 100;
    ASSERT_EQ(s.BuyCommodity(0, 10, 10), nullptr) << "exactly all the money";
    EXPECT_EQ(s.Credits, 0);
    EXPECT_EQ(s.BuyCommodity(0, 1, 0.01), errWayfarerInsufficientFunds);
    // Plenty of money makes the hold the only limit the next purchases can run into.
    s.Credits = 1e9;
    ASSERT_EQ(s.BuyCommodity(1, 10, 1), nullptr) << "exactly the free hold";
    EXPECT_EQ(s.CargoFree(), 0);
    EXPECT_EQ(s.BuyCommodity(1, 1, 1), errWayfarerCargoFull);
    ASSERT_EQ(s.SellCommodity(1, 10, 2), nullptr) << "exactly what is held";
    EXPECT_EQ(s.SellCommodity(1, 1, 2), errWayfarerNoCargo);
    // Ten units are held, so asking for eleven fails as a whole, and the check below shows that
    // none were sold.
    EXPECT_EQ(s.SellCommodity(0, 11, 2), errWayfarerNoCargo);
    EXPECT_EQ(s.Cargo[0], 10);
}

// Thresholds are inclusive: 4 kills rate as mostly harmless, 3 still as harmless. The table is
// checked entry by entry as well as through PilotRating, so a wrong number and a wrong comparison
// fail separately.
TEST(WayfarerTables, RatingEveryThresholdAtAndOneBelow) {
    const std::pair<int64_t, const char*> rows[] = {
        {0, "rating.harmless"},      {4, "rating.mostly_harmless"}, {12, "rating.poor"},
        {28, "rating.average"},      {50, "rating.above_average"},  {100, "rating.competent"},
        {200, "rating.dangerous"},   {400, "rating.deadly"},        {800, "rating.wayfarer_elite"},
    };
    WayfarerShip s = NewWayfarerShip(wayfarerStartSystem);
    for (size_t i = 0; i < std::size(rows); ++i) {
        EXPECT_EQ(wayfarerRatingThresholds[i].Kills, rows[i].first);
        EXPECT_STREQ(wayfarerRatingThresholds[i].Key, rows[i].second);
        s.Kills = rows[i].first;
        EXPECT_STREQ(s.PilotRating(), rows[i].second) << s.Kills;
        // The first row starts at 0 kills and has no rating below it.
        if (i == 0) continue;
        s.Kills = rows[i].first - 1;
        EXPECT_STREQ(s.PilotRating(), rows[i - 1].second) << s.Kills;
    }
}

// The chance of an encounter per government (0.18 × danger): a draw just under it brings one,
// just over it brings none.
TEST(WayfarerTables, EncounterChanceEveryGovernment) {
    const std::pair<WayfarerGovernment, double> rows[] = {
        {GovAnarchy, 2.2},     {GovFeudal, 1.5},    {GovDictatorship, 1.3},   {GovCommunist, 1.1},
        {GovConfederacy, 0.9}, {GovDemocracy, 0.8}, {GovCorporateState, 0.6},
    };
    // The products are spelled out, for instance 0.18 × 2.2 = 0.396 for anarchy, so an error in
    // the base chance shows even when the danger factors are right.
    const double chances[] = {0.396, 0.27, 0.234, 0.198, 0.162, 0.144, 0.108};
    for (size_t i = 0; i < std::size(rows); ++i) {
        SCOPED_TRACE(rows[i].first);
        WayfarerSystem s;
        s.Government = rows[i].first;
        EXPECT_DOUBLE_EQ(DangerFactor(s), rows[i].second);
        // Only the first draw is under test: it decides whether anything happens at all. Later
        // draws return 0, which selects the pirate. The counter is local, so each call of roll
        // starts again at the first draw.
        const auto roll = [&](double first) {
            int n = 0;
            return RollEncounter(s, [&] { return ++n == 1 ? first : 0.0; });
        };
        EXPECT_EQ(roll(chances[i] - 1e-9), EncounterPirate);
        EXPECT_EQ(roll(chances[i] + 1e-9), EncounterNone);
    }
}

// Pirate hull and laser: the draws replayed, scaled by the danger factor and truncated.
TEST(WayfarerTables, PirateStatsFormula) {
    const std::pair<WayfarerGovernment, double> govs[] = {
        {GovAnarchy, 2.2}, {GovFeudal, 1.5}, {GovCommunist, 1.1}, {GovDemocracy, 0.8}, {GovCorporateState, 0.6},
    };
    Rng rng(31);
    for (const auto& [gov, danger] : govs) {
        WayfarerSystem s;
        s.Government = gov;
        for (int n = 0; n < 100; ++n) {
            Rng replay = rng;
            // The hull must be drawn before the laser, as GeneratePirateStats does; the other
            // order would give different numbers from the same generator. The bases run from 15 to
            // 34 and from 4 to 9, so a hull of 34 under anarchy gives 74.8, truncated to 74.
            const int64_t baseHull = 15 + replay.Intn(20);
            const int64_t baseLaser = 4 + replay.Intn(6);
            const wayfarerPirateStats p = GeneratePirateStats(s, rng);
            ASSERT_EQ(p.hull, std::max<int64_t>(5, int64_t(double(baseHull) * danger))) << gov;
            ASSERT_EQ(p.laser, std::max<int64_t>(1, int64_t(double(baseLaser) * danger))) << gov;
        }
    }
}

// Damage, salvage, rewards and the odds of flight, talks, traps and offers, each replayed.
TEST(WayfarerTables, RollsAndTheirOdds) {
    // One generator runs through all the blocks of a seed, and each block copies it just before
    // its call. A function that consumes more or fewer draws therefore does not upset the
    // expectations of the next block.
    for (uint64_t seed = 0; seed < 400; ++seed) {
        SCOPED_TRACE(seed);
        Rng rng(seed);
        {
            // A laser of 1 yields 0.7 to 1.3, which truncates to 0 or 1, so it exercises the
            // minimum of one. At 1000 the result is fine enough to show small errors in the
            // factor.
            for (int64_t laser : {1, 12, 20, 1000}) {
                Rng replay = rng;
                const int64_t want = std::max<int64_t>(1, int64_t(double(laser) * (0.7 + 0.6 * replay.Float64())));
                ASSERT_EQ(rollDamage(laser, rng), want) << laser;
            }
        }
        WayfarerShip ship = NewWayfarerShip(wayfarerStartSystem);
        {
            Rng replay = rng;
            const double want = 50 + 200 * replay.Float64();
            ASSERT_DOUBLE_EQ(DerelictFind(ship, rng), want);
        }
        {
            Rng replay = rng;
            const double u = replay.Float64();
            // Read only now, after DerelictFind has had the ship, so the comparison covers the
            // reward alone.
            const double before = ship.Credits;
            const wayfarerDistressResult d = HelpDistressed(ship, rng);
            ASSERT_EQ(d.wasTrap, u < 0.25);
            if (!d.wasTrap) {
                // The reward is the second draw from the same copy, after the one that decided on
                // the trap.
                const double want = 100 + 300 * replay.Float64();
                ASSERT_DOUBLE_EQ(d.reward, want);
                ASSERT_DOUBLE_EQ(ship.Credits, before + want);
            }
        }
        {
            Rng replay = rng;
            const bool offered = replay.Float64() <= 0.25;
            // The ship is new to quests, so the draw alone decides whether an offer comes. Which
            // quest it is stays unchecked.
            ASSERT_EQ(RollQuestOffer(ship, rng).has_value(), offered);
        }
        {
            // Flight and talks each need a new combat, because success ends the one it is used on.
            // Failure leaves the outcome ongoing.
            WayfarerCombatState c = NewWayfarerCombat("wf.enemy.pirate", 500, 1, 100, 100, 50, 50, 12, true);
            Rng replay = rng;
            const bool fled = replay.Float64() < 0.45;
            ASSERT_EQ(Flee(c, rng), fled);
            ASSERT_EQ(c.Outcome, fled ? CombatFled : CombatOngoing);
        }
        {
            WayfarerCombatState c = NewWayfarerCombat("wf.enemy.pirate", 500, 1, 100, 100, 50, 50, 12, true);
            Rng replay = rng;
            const bool agreed = replay.Float64() < 0.35;
            ASSERT_EQ(Negotiate(c, rng), agreed);
            ASSERT_EQ(c.Outcome, agreed ? CombatNegotiated : CombatOngoing);
        }
    }
}

TEST(WayfarerTables, EscapePodLeavesAQuarterOfTheHull) {
    // The quarter is truncated: 90 gives 22.5 and so 22, and 3 gives 0.75 and so 0.
    for (auto [maxHull, want] : {std::pair<int64_t, int64_t>{100, 25}, {90, 22}, {3, 0}}) {
        WayfarerShip ship = NewWayfarerShip(wayfarerStartSystem);
        ship.MaxHull = maxHull;
        ship.Equipment[EquipEscapePod] = true;
        ship.Credits = 3;
        WayfarerCombatState lost = NewWayfarerCombat("wf.enemy.raider", 10, 5, 0, maxHull, 0, 50, 12, true);
        // The outcome is set by hand, so only the settlement is tested. Half of the 3 credits
        // remain, which also shows that the 40 passed as the reward is not paid for a lost fight.
        lost.Outcome = CombatLost;
        ApplyCombatEnd(ship, lost, 40);
        EXPECT_EQ(ship.Hull, want) << maxHull;
        EXPECT_DOUBLE_EQ(ship.Credits, 1.5);
    }
}

}  // namespace
}  // namespace kb
