/*
 * Checks that the galaxy is a pure function of the process-wide seed and a system identifier, with
 * nothing stored between calls. Each test that generates systems sets that seed and then compares
 * them with frozen rows, with allowed ranges, or with the distances the nearby search should
 * respect. Because the seed is shared state, a guard object puts it back when such a test ends.
 * The last tests cover the danger and distance arithmetic and the text form of identifiers.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <string>
#include <vector>

#include "wayfarer/wayfarer_env.h"
#include "wayfarer/wayfarer_galaxy.h"

namespace kb {
namespace {

// Restores the process-wide seed so tests do not leak into each other.
struct seedGuard {
    // Read when the guard is constructed, so the guard must be declared before a test assigns the
    // seed. The destructor also runs when a failed ASSERT returns early.
    uint64_t saved = wayfarerGalaxySeed;
    ~seedGuard() { wayfarerGalaxySeed = saved; }
};

TEST(WayfarerGalaxy, SameSystemEveryTimeForASeed) {
    seedGuard g;
    wayfarerGalaxySeed = 0;
    const WayfarerSystem a = GenerateSystem({0, 0});
    const WayfarerSystem b = GenerateSystem({0, 0});
    EXPECT_EQ(a.Name, b.Name);
    EXPECT_EQ(a.Government, b.Government);
    EXPECT_EQ(a.TechLevel, b.TechLevel);
    EXPECT_EQ(a.X, b.X);
    EXPECT_EQ(a.Y, b.Y);
    // Pinned: saves keep only identifiers, so a change of generator would move every career.
    EXPECT_EQ(systemSeed({0, 0}), 0xE220A8397B1DCDAFull);
    // Generated once more after the other calls, to show that none of them left state behind that
    // alters the result.
    EXPECT_EQ(a.Name, GenerateSystem({0, 0}).Name);

    wayfarerGalaxySeed = 42;
    const WayfarerSystem c = GenerateSystem({0, 0});
    // The fields are compared together, since one of them may agree by coincidence between two
    // galaxies.
    EXPECT_FALSE(c.Name == a.Name && c.X == a.X && c.Y == a.Y) << "another seed gives another galaxy";
}

// Frozen from the generator as it stands: saves keep only identifiers, so any change here
// moves every stored career to other systems.
TEST(WayfarerGalaxy, FrozenSystems) {
    struct Row {
        uint64_t seed;
        WayfarerSystemID id;
        const char* name;
        WayfarerGovernment government;
        int64_t tech;
        double x, y;
    };
    // For both seeds each of the four galaxies is sampled at its first, a middle and its last
    // index (0, 64, 127).
    const Row rows[] = {
        {0, {0, 0}, "Usqueneth", GovDemocracy, 2, 187.6199, 284.3386},
        {0, {0, 64}, "Ansoax", GovAnarchy, 7, 493.5002, 156.3705},
        {0, {0, 127}, "Enusuor", GovCommunist, 5, 39.5389, 50.2034},
        {0, {1, 0}, "Eltor", GovFeudal, 8, 480.2018, 373.4434},
        {0, {1, 64}, "Lavbi", GovDictatorship, 13, 177.9456, 336.5562},
        {0, {1, 127}, "Veel", GovAnarchy, 13, 267.5030, 387.6008},
        {0, {2, 0}, "Anordi", GovAnarchy, 2, 10.4245, 190.9958},
        {0, {2, 64}, "Vebi", GovDictatorship, 14, 473.7871, 372.3598},
        {0, {2, 127}, "Elusu", GovFeudal, 14, 35.7015, 65.7650},
        {0, {3, 0}, "Ingallei", GovCommunist, 7, 408.4813, 325.6507},
        {0, {3, 64}, "Zonzon", GovCommunist, 3, 340.5353, 59.1505},
        {0, {3, 127}, "Oszonari", GovConfederacy, 15, 407.4794, 359.5869},
        {42, {0, 0}, "Anphi", GovAnarchy, 10, 367.3602, 55.6916},
        {42, {0, 64}, "Dieth", GovConfederacy, 14, 474.9896, 472.4090},
        {42, {0, 127}, "Orgal", GovAnarchy, 13, 307.4782, 91.4405},
        {42, {1, 0}, "Ulso", GovCorporateState, 13, 292.3560, 137.6847},
        {42, {1, 64}, "Dinexon", GovCorporateState, 3, 116.7806, 454.1083},
        {42, {1, 127}, "Nexzon", GovCorporateState, 7, 494.9077, 308.4426},
        {42, {2, 0}, "Nexnexos", GovDictatorship, 3, 448.0142, 332.3694},
        {42, {2, 64}, "Quenzon", GovDemocracy, 6, 431.0696, 180.2703},
        {42, {2, 127}, "Raphi", GovConfederacy, 15, 372.4924, 278.1437},
        {42, {3, 0}, "Usgalan", GovConfederacy, 6, 213.0525, 471.3723},
        {42, {3, 64}, "Osyrim", GovAnarchy, 0, 15.5814, 305.1923},
        {42, {3, 127}, "Axethlav", GovFeudal, 3, 388.9141, 382.5441},
    };
    seedGuard g;
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << "seed " << r.seed << " system " << r.id.MarshalText());
        wayfarerGalaxySeed = r.seed;
        const WayfarerSystem s = GenerateSystem(r.id);
        EXPECT_EQ(s.ID, r.id);
        EXPECT_EQ(s.Name, r.name);
        EXPECT_EQ(s.Government, r.government);
        EXPECT_EQ(s.TechLevel, r.tech);
        // The rows hold four decimals, so rounding alone accounts for up to 0.00005 of difference.
        EXPECT_NEAR(s.X, r.x, 1e-4);
        EXPECT_NEAR(s.Y, r.y, 1e-4);
    }
}

TEST(WayfarerGalaxy, EverySystemIsInRange) {
    seedGuard g;
    // uint64_t(-7) wraps to 2^64 − 7, which tries a seed near the top of the range.
    for (uint64_t seed : {uint64_t(0), uint64_t(42), uint64_t(-7)}) {
        wayfarerGalaxySeed = seed;
        for (int64_t gal = 0; gal < WayfarerGalaxyCount; ++gal) {
            for (int64_t i = 0; i < WayfarerSystemsPerGalaxy; ++i) {
                const WayfarerSystem s = GenerateSystem({gal, i});
                ASSERT_GE(s.Name.size(), 4u) << s.Name;
                ASSERT_LE(s.Name.size(), 12u) << s.Name;
                // The cast is required: passing a negative char to the character functions is
                // undefined behaviour.
                ASSERT_TRUE(std::isupper(static_cast<unsigned char>(s.Name[0]))) << s.Name;
                ASSERT_TRUE(std::all_of(s.Name.begin(), s.Name.end(), [](char ch) { return std::isalpha(static_cast<unsigned char>(ch)); }));
                ASSERT_GE(int(s.Government), 0);
                ASSERT_LT(int(s.Government), wayfarerGovernmentCount);
                ASSERT_GE(s.TechLevel, 0);
                ASSERT_LT(s.TechLevel, 16);
                ASSERT_GE(s.Industrial, 0.0);
                ASSERT_LT(s.Industrial, 1.0);
                ASSERT_GE(s.X, 0.0);
                // Coordinates are half-open, 0 up to but not including 500, so two systems are
                // never more than about 707 apart.
                ASSERT_LT(s.X, 500.0);
                ASSERT_GE(s.Y, 0.0);
                ASSERT_LT(s.Y, 500.0);
            }
        }
    }
}

TEST(WayfarerGalaxy, NearbySearch) {
    seedGuard g;
    wayfarerGalaxySeed = 0;
    for (int64_t i = 0; i < WayfarerSystemsPerGalaxy; i += 7) {
        const WayfarerSystemID here{1, i};
        // A range of 1000 exceeds the map's diagonal of about 707, so distance excludes nothing
        // and the 9 results show the cap on the list's length.
        const auto all = wayfarerNearbySystems(here, 1000);
        ASSERT_EQ(all.size(), 9u);
        double last = 0;
        for (const auto& id : all) {
            EXPECT_NE(id, here);
            EXPECT_EQ(id.Galaxy, 1);
            const double d = Distance(GenerateSystem(here), GenerateSystem(id));
            // Nearest first; equal distances are allowed.
            EXPECT_GE(d, last);
            last = d;
        }
        EXPECT_TRUE(wayfarerNearbySystems(here, 0).empty()) << "an empty tank reaches nothing";
    }
    // The range is inclusive: the nearest system at exactly its distance is found.
    const WayfarerSystemID here{0, 0};
    const WayfarerSystemID nearest = wayfarerNearbySystems(here, 1000)[0];
    // The search has to arrive at this very value for the inclusive comparison to hold, so its
    // distance must be computed the same way as here.
    const double d = Distance(GenerateSystem(here), GenerateSystem(nearest));
    const auto exact = wayfarerNearbySystems(here, d);
    ASSERT_FALSE(exact.empty());
    EXPECT_EQ(exact[0], nearest);
}

TEST(WayfarerGalaxy, DangerAndDistance) {
    WayfarerSystem a, b;
    a.Government = GovAnarchy;
    // These factors drive the encounter rates: 0.18 × 2.2 = 0.396 and 0.18 × 0.6 = 0.108.
    EXPECT_DOUBLE_EQ(DangerFactor(a), 2.2);
    a.Government = GovCorporateState;
    EXPECT_DOUBLE_EQ(DangerFactor(a), 0.6);
    // A 3-4-5 triangle: the root of 9 + 16 is 5.
    a.X = 0, a.Y = 0, b.X = 3, b.Y = 4;
    EXPECT_DOUBLE_EQ(Distance(a, b), 5);
}

TEST(WayfarerGalaxy, SystemIDText) {
    WayfarerSystemID id;
    ASSERT_TRUE(id.UnmarshalText("3:127"));
    // The extra parentheses keep the macro from splitting its arguments at the comma inside the
    // braces.
    EXPECT_EQ(id, (WayfarerSystemID{3, 127}));
    EXPECT_EQ(id.MarshalText(), "3:127");
    for (const char* bad : {"abc", "1:x", "", ":", "1:", ":2", "1:2:3", "1;2", " 1:2"}) {
        // Starts from a recognisable value, because a rejected text must leave the identifier
        // whole. In "1:" and "1:2:3" the beginning parses, so writing the galaxy before checking
        // the rest would show up here.
        WayfarerSystemID keep{2, 5};
        EXPECT_FALSE(keep.UnmarshalText(bad)) << bad;
        EXPECT_EQ(keep, (WayfarerSystemID{2, 5})) << bad;
    }
}

}  // namespace
}  // namespace kb
