#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

#include "wayfarer/wayfarer_env.h"
#include "wayfarer/wayfarer_galaxy.h"

namespace kb {
namespace {

// Restores the process-wide seed so tests do not leak into each other.
struct seedGuard {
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
    EXPECT_EQ(a.Name, GenerateSystem({0, 0}).Name);

    wayfarerGalaxySeed = 42;
    const WayfarerSystem c = GenerateSystem({0, 0});
    EXPECT_FALSE(c.Name == a.Name && c.X == a.X && c.Y == a.Y) << "another seed gives another galaxy";
}

TEST(WayfarerGalaxy, EverySystemIsInRange) {
    seedGuard g;
    for (uint64_t seed : {uint64_t(0), uint64_t(42), uint64_t(-7)}) {
        wayfarerGalaxySeed = seed;
        for (int64_t gal = 0; gal < WayfarerGalaxyCount; ++gal) {
            for (int64_t i = 0; i < WayfarerSystemsPerGalaxy; ++i) {
                const WayfarerSystem s = GenerateSystem({gal, i});
                ASSERT_GE(s.Name.size(), 4u) << s.Name;
                ASSERT_LE(s.Name.size(), 12u) << s.Name;
                ASSERT_TRUE(std::isupper(static_cast<unsigned char>(s.Name[0]))) << s.Name;
                ASSERT_TRUE(std::all_of(s.Name.begin(), s.Name.end(), [](char ch) { return std::isalpha(static_cast<unsigned char>(ch)); }));
                ASSERT_GE(int(s.Government), 0);
                ASSERT_LT(int(s.Government), wayfarerGovernmentCount);
                ASSERT_GE(s.TechLevel, 0);
                ASSERT_LT(s.TechLevel, 16);
                ASSERT_GE(s.Industrial, 0.0);
                ASSERT_LT(s.Industrial, 1.0);
                ASSERT_GE(s.X, 0.0);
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
        const auto all = wayfarerNearbySystems(here, 1000);
        ASSERT_EQ(all.size(), 9u);
        double last = 0;
        for (const auto& id : all) {
            EXPECT_NE(id, here);
            EXPECT_EQ(id.Galaxy, 1);
            const double d = Distance(GenerateSystem(here), GenerateSystem(id));
            EXPECT_GE(d, last);
            last = d;
        }
        EXPECT_TRUE(wayfarerNearbySystems(here, 0).empty()) << "an empty tank reaches nothing";
    }
    // The range is inclusive: the nearest system at exactly its distance is found.
    const WayfarerSystemID here{0, 0};
    const WayfarerSystemID nearest = wayfarerNearbySystems(here, 1000)[0];
    const double d = Distance(GenerateSystem(here), GenerateSystem(nearest));
    const auto exact = wayfarerNearbySystems(here, d);
    ASSERT_FALSE(exact.empty());
    EXPECT_EQ(exact[0], nearest);
}

TEST(WayfarerGalaxy, DangerAndDistance) {
    WayfarerSystem a, b;
    a.Government = GovAnarchy;
    EXPECT_DOUBLE_EQ(DangerFactor(a), 2.2);
    a.Government = GovCorporateState;
    EXPECT_DOUBLE_EQ(DangerFactor(a), 0.6);
    a.X = 0, a.Y = 0, b.X = 3, b.Y = 4;
    EXPECT_DOUBLE_EQ(Distance(a, b), 5);
}

TEST(WayfarerGalaxy, SystemIDText) {
    WayfarerSystemID id;
    ASSERT_TRUE(id.UnmarshalText("3:127"));
    EXPECT_EQ(id, (WayfarerSystemID{3, 127}));
    EXPECT_EQ(id.MarshalText(), "3:127");
    for (const char* bad : {"abc", "1:x", "", ":", "1:", ":2", "1:2:3", "1;2", " 1:2"}) {
        WayfarerSystemID keep{2, 5};
        EXPECT_FALSE(keep.UnmarshalText(bad)) << bad;
        EXPECT_EQ(keep, (WayfarerSystemID{2, 5})) << bad;
    }
}

}  // namespace
}  // namespace kb
