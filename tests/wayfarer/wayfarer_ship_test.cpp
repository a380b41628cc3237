/*
 * Checks the wayfarer ship's trading, equipment, jump and rating rules, the market price formula,
 * and the reading and writing of a career file. The rule tests build a ship with fresh() and work
 * on it in memory, changing fields directly to set up each case. The save tests take their paths
 * from a fixture that makes a new temporary directory for each test and deletes it afterwards. One
 * further test loads a stored career and regenerates its systems, which ties the save format to
 * the galaxy generator. The last one changes environment variables shared by the whole process and
 * puts them back.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "wayfarer/wayfarer_env.h"
#include "wayfarer/wayfarer_galaxy.h"
#include "wayfarer/wayfarer_save.h"
#include "wayfarer/wayfarer_ship.h"

namespace kb {
namespace {

WayfarerShip fresh() { return NewWayfarerShip(wayfarerStartSystem); }

TEST(WayfarerShip, StartValues) {
    const WayfarerShip s = fresh();
    EXPECT_EQ(s.Credits, 1000);
    // A new ship uses 1/30 unit of fuel per light year, so 7 units reach 7 × 30 = 210.
    EXPECT_EQ(s.FuelRange(), 210);
    EXPECT_EQ(s.CargoFree(), 20);
    EXPECT_EQ(s.Cargo.size(), 10u);
    EXPECT_TRUE(s.Visited.at(wayfarerStartSystem));
    EXPECT_STREQ(s.PilotRating(), "rating.harmless");
}

TEST(WayfarerShip, BuyAveragesCostAndSellResetsIt) {
    WayfarerShip s = fresh();
    ASSERT_EQ(s.BuyCommodity(2, 3, 50), nullptr);
    ASSERT_EQ(s.BuyCommodity(2, 1, 70), nullptr);
    // The basis is the average weighted by units: (3 × 50 + 1 × 70) / 4 = 55. The price of the
    // sale plays no part in it.
    EXPECT_DOUBLE_EQ(s.CargoCostBasis[2], 55);
    EXPECT_DOUBLE_EQ(s.Credits, 1000 - 150 - 70);
    ASSERT_EQ(s.SellCommodity(2, 4, 60), nullptr);
    EXPECT_EQ(s.Cargo[2], 0);
    EXPECT_EQ(s.CargoCostBasis[2], 0);
    EXPECT_DOUBLE_EQ(s.Credits, 780 + 240);
}

TEST(WayfarerShip, TradeErrorsLeaveTheShipAlone) {
    WayfarerShip s = fresh();
    s.Cargo[0] = 20;
    s.Credits = 5;
    const WayfarerShip before = s;
    // Both refusals apply here, with 20 of 20 units used and 5 credits against a price of 100, so
    // the result shows which check runs first.
    EXPECT_EQ(s.BuyCommodity(1, 1, 100), errWayfarerCargoFull) << "a full hold is reported before money";
    s.Cargo[0] = 0;
    EXPECT_EQ(s.BuyCommodity(1, 1, 100), errWayfarerInsufficientFunds);
    EXPECT_EQ(s.SellCommodity(3, 1, 10), errWayfarerNoCargo);
    EXPECT_EQ(s.Credits, before.Credits);
    EXPECT_EQ(s.Cargo[1], 0);
    // Zero quantities (buy max with no money, sell all of nothing) succeed and do nothing.
    EXPECT_EQ(s.BuyCommodity(1, 0, 100), nullptr);
    EXPECT_EQ(s.SellCommodity(3, 0, 10), nullptr);
    EXPECT_EQ(s.Credits, 5);
}

TEST(WayfarerShip, RefuelRepairEquipment) {
    WayfarerShip s = fresh();
    EXPECT_EQ(s.Refuel(0, wayfarerFuelPrice), nullptr);
    EXPECT_EQ(s.Credits, 1000);
    s.Fuel = 2;
    // Five units cost 20 credits, which is 4 per unit, and bring the tank exactly to its capacity
    // of 7.
    ASSERT_EQ(s.Refuel(5, wayfarerFuelPrice), nullptr);
    EXPECT_EQ(s.Fuel, 7);
    EXPECT_EQ(s.Credits, 980);
    s.Hull = 40;
    s.Credits = 100;
    // Repair is all or nothing: when the money does not cover the 60 points asked for, the hull
    // stays at 40 instead of being mended in part.
    EXPECT_EQ(s.Repair(60, wayfarerRepairPrice), errWayfarerInsufficientFunds);
    EXPECT_EQ(s.Hull, 40);
    s.Credits = 10000;
    ASSERT_EQ(s.BuyEquipment(EquipFuelScoop), nullptr);
    EXPECT_EQ(s.FuelCapacity, 10);
    EXPECT_EQ(s.FuelRange(), 300);
    // A second purchase is refused before any charge, so the balance shows one scoop paid for:
    // 10000 - 800 = 9200.
    EXPECT_EQ(s.BuyEquipment(EquipFuelScoop), errWayfarerAlreadyOwned);
    EXPECT_EQ(s.Credits, 9200);
    // The booster raises the maximum and also fills the shield to it, so both read 90 straight
    // after the purchase.
    ASSERT_EQ(s.BuyEquipment(EquipShieldBooster), nullptr);
    EXPECT_EQ(s.Shield, 90);
    EXPECT_EQ(s.MaxShield, 90);
    s.Credits = 100;
    EXPECT_EQ(s.BuyEquipment(EquipBetterLaser), errWayfarerInsufficientFunds);
    EXPECT_EQ(s.LaserPower, 12);
}

TEST(WayfarerShip, Confiscation) {
    WayfarerShip s = fresh();
    EXPECT_FALSE(s.HasIllegalCargo());
    s.Cargo[8] = 2;
    s.Cargo[9] = 1;
    s.Cargo[0] = 5;
    EXPECT_TRUE(s.HasIllegalCargo());
    // Slots 8 and 9 are emptied together by one call, while the legal goods in slot 0 stay aboard.
    EXPECT_EQ(s.ConfiscateIllegalCargo(), 700);
    EXPECT_EQ(s.Cargo[8] + s.Cargo[9], 0);
    EXPECT_EQ(s.Cargo[0], 5);
}

TEST(WayfarerShip, Jumps) {
    WayfarerShip s = fresh();
    EXPECT_EQ(s.JumpTo(wayfarerStartSystem), errWayfarerSameSystem);
    const WayfarerSystemID target{0, 1};
    const double dist = Distance(GenerateSystem(wayfarerStartSystem), GenerateSystem(target));
    // Leaves no margin at all. For the tank to read exactly 0 afterwards, the jump has to charge
    // the same product of distance and consumption, without a rounding remainder.
    s.Fuel = dist * s.FuelPerLY;
    ASSERT_EQ(s.JumpTo(target), nullptr) << "exactly the fuel range is enough";
    EXPECT_EQ(s.Fuel, 0);
    EXPECT_EQ(s.CurrentSystem, target);
    EXPECT_TRUE(s.Visited.at(target));
    // The tank is empty after the first jump, so the way back is refused and the ship must stay
    // where it is.
    EXPECT_EQ(s.JumpTo(wayfarerStartSystem), errWayfarerOutOfRange);
    EXPECT_EQ(s.CurrentSystem, target);

    Rng rng(1);
    // Despite the error's name, nine tenths of a tank is enough. With a capacity of 7, 6.23 units
    // are refused and 6.3 accepted, and the jump then uses up whatever is there.
    s.Fuel = 0.89 * s.FuelCapacity;
    EXPECT_EQ(s.GalacticJump(rng), errWayfarerNeedFullTank);
    s.Fuel = 0.9 * s.FuelCapacity;
    ASSERT_EQ(s.GalacticJump(rng), nullptr);
    EXPECT_EQ(s.CurrentSystem.Galaxy, 1);
    EXPECT_EQ(s.Fuel, 0);
    // Galaxy 3 is the last one, so the next jump wraps round to 0. The arrival index comes from
    // the generator, so only its range, 0 to 127, is checked.
    s.CurrentSystem = {3, 5};
    s.Fuel = s.FuelCapacity;
    ASSERT_EQ(s.GalacticJump(rng), nullptr);
    EXPECT_EQ(s.CurrentSystem.Galaxy, 0);
    EXPECT_GE(s.CurrentSystem.Index, 0);
    EXPECT_LT(s.CurrentSystem.Index, 128);
}

TEST(WayfarerShip, PilotRating) {
    // The pairs 3/4, 11/12 and 799/800 stand on either side of a threshold, so a comparison that
    // is off by one fails. 5000 shows that the top rating has no upper end.
    const std::pair<int64_t, const char*> cases[] = {
        {0, "rating.harmless"},  {3, "rating.harmless"},  {4, "rating.mostly_harmless"},
        {11, "rating.mostly_harmless"}, {12, "rating.poor"}, {799, "rating.deadly"},
        {800, "rating.wayfarer_elite"}, {5000, "rating.wayfarer_elite"},
    };
    WayfarerShip s = fresh();
    for (const auto& [kills, key] : cases) {
        s.Kills = kills;
        EXPECT_STREQ(s.PilotRating(), key) << kills;
    }
}

TEST(WayfarerMarket, PriceFollowsEconomyWithNoise) {
    WayfarerSystem agri, indus;
    agri.Industrial = 0, agri.Wealth = 0.5;
    indus.Industrial = 0.75, indus.Wealth = 0.5;
    Rng rng(7);
    for (int i = 0; i < 200; ++i) {
        // The noise is 15% either way around 55.25, giving about 46.96 to 63.54. In the
        // agricultural system the lowest price is 65 × 1.3 × 0.85, about 71.83, so the two ranges
        // never meet whatever the generator draws.
        const double p = CommodityPrice(2, indus, rng);  // machinery: base 65 × 0.85
        EXPECT_GE(p, 65 * 0.85 * 0.85 - 0.01);
        EXPECT_LE(p, 65 * 0.85 * 1.15 + 0.01);
        EXPECT_GT(CommodityPrice(2, agri, rng), 65 * 1.3 * 0.85 - 0.01);
    }
    EXPECT_DOUBLE_EQ(SellPrice(100), 90);
}

// A save directory of its own, removed afterwards.
class WayfarerSaveTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the chosen name over the X characters, so this must be a writable array
        // and not a pointer to a literal.
        char tmpl[] = "/tmp/wayfarer_save_test_XXXXXX";
        ASSERT_NE(::mkdtemp(tmpl), nullptr);
        dir_ = tmpl;
        path_ = wayfarerSavePathIn(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    void write(const std::string& text) {
        // A test may call this before anything has been saved, when the parent directory need not
        // exist; the stream would then fail to open without a word.
        std::filesystem::create_directories(std::filesystem::path(path_).parent_path());
        // The temporary stream is closed at the end of the statement, so the text is in the file
        // before the next load reads it.
        std::ofstream(path_) << text;
    }
    std::string read(const std::string& p) {
        std::ifstream in(p);
        std::stringstream b;
        b << in.rdbuf();
        return b.str();
    }
    std::string dir_, path_;
};

TEST_F(WayfarerSaveTest, RoundTrip) {
    WayfarerShip s = fresh();
    s.Credits = 1234.5678;
    s.Fuel = 3.14159;
    s.Cargo[8] = 3;
    // Long fractions are used on purpose: the checks below compare doubles exactly, so the writer
    // must put out enough digits to read back the same value.
    s.CargoCostBasis[8] = 251.123456789;
    s.Equipment[EquipEscapePod] = true;
    s.Equipment[EquipFuelScoop] = false;
    s.Visited[{2, 117}] = true;
    s.Visited[{0, 10}] = true;
    s.CurrentSystem = {2, 117};
    s.ActiveQuest = WayfarerQuestState{"quest.plague", 2};
    s.CompletedQuests["quest.escort"] = true;
    s.FailedQuests["quest.bounty"] = true;
    s.Kills = 17;
    ASSERT_EQ(SaveWayfarerShipTo(path_, s), nullptr);
    struct stat st{};
    ASSERT_EQ(::stat(path_.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0644u);

    const wayfarerLoadResult r = LoadWayfarerShipFrom(path_);
    ASSERT_EQ(r.err, nullptr);
    // Comparing the encoded texts covers everything the encoder writes. A field it dropped or
    // rounded would look equal on both sides, which is why single fields are compared as well.
    EXPECT_EQ(EncodeWayfarerShip(r.ship), EncodeWayfarerShip(s));
    EXPECT_EQ(r.ship.Credits, s.Credits);
    EXPECT_EQ(r.ship.FuelPerLY, 1.0 / 30);
    EXPECT_EQ(r.ship.CargoCostBasis[8], s.CargoCostBasis[8]);
    EXPECT_EQ(r.ship.CurrentSystem, (WayfarerSystemID{2, 117}));
    EXPECT_EQ(r.ship.Visited.size(), 3u);
    ASSERT_TRUE(r.ship.ActiveQuest);
    EXPECT_EQ(*r.ship.ActiveQuest, (WayfarerQuestState{"quest.plague", 2}));

    const std::string text = read(path_);
    EXPECT_NE(text.back(), '\n');
    EXPECT_NE(text.find("\"CurrentSystem\": \"2:117\""), std::string::npos) << text;
    // Keys in the documented order; map keys sorted as text.
    EXPECT_LT(text.find("\"Credits\""), text.find("\"FuelCapacity\""));
    EXPECT_LT(text.find("\"Kills\""), text.find("\"CurrentSystem\""));
    const size_t visited = text.find("\"Visited\"");
    // The search starts at the Visited key because "2:117" is also the value of CurrentSystem and
    // could be found there instead.
    EXPECT_LT(text.find("\"0:0\"", visited), text.find("\"0:10\"", visited));
    EXPECT_LT(text.find("\"0:10\"", visited), text.find("\"2:117\"", visited));
    EXPECT_NE(text.find("\"ActiveQuest\": {\n    \"Key\": \"quest.plague\",\n    \"Step\": 2\n  }"), std::string::npos);
}

TEST_F(WayfarerSaveTest, MissingOldAndDamagedFiles) {
    // A missing file has an error of its own, distinct from a damaged one, so a caller can tell a
    // first start from a lost career.
    EXPECT_EQ(LoadWayfarerShipFrom(path_).err, ErrWayfarerNoSave);
    EXPECT_EQ(DeleteWayfarerSaveAt(path_), nullptr) << "deleting nothing succeeds";

    // Written before cost bases existed, with a shorter cargo list and no maps.
    write(R"({"Credits": 50, "Fuel": 1.5, "Cargo": [1, 2], "CurrentSystem": "1:4", "ActiveQuest": null})");
    wayfarerLoadResult r = LoadWayfarerShipFrom(path_);
    ASSERT_EQ(r.err, nullptr);
    EXPECT_EQ(r.ship.Credits, 50);
    // Lists shorter than the ten commodities are filled up with zeros, so code that indexes by
    // commodity stays in bounds.
    EXPECT_EQ(r.ship.Cargo, (std::vector<int64_t>{1, 2, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(r.ship.CargoCostBasis, std::vector<double>(10, 0));
    EXPECT_TRUE(r.ship.Equipment.empty());
    EXPECT_FALSE(r.ship.ActiveQuest);

    // In turn: a malformed system id, cut-off JSON, a wrong top-level type, a wrong field type, a
    // malformed map key, a well-formed id outside the galaxies, and an empty file.
    for (const char* bad : {R"({"CurrentSystem": "1:x"})", "{\"Credits\": ", "[]", R"({"Credits": "lots"})",
                            R"({"Visited": {"abc": true}})", R"({"CurrentSystem": "9:999"})", ""}) {
        write(bad);
        EXPECT_EQ(LoadWayfarerShipFrom(path_).err, errWayfarerSaveDamaged) << bad;
    }
    // A damaged save is moved aside, never lost.
    const std::string moved = setAsideWayfarerSave(path_);
    EXPECT_EQ(moved, path_ + ".bad");
    EXPECT_FALSE(std::filesystem::exists(path_));
    write("x");
    EXPECT_EQ(setAsideWayfarerSave(path_), path_ + ".bad.1");
}

TEST_F(WayfarerSaveTest, SaveReplacesAtomicallyAndDeletes) {
    WayfarerShip s = fresh();
    ASSERT_EQ(SaveWayfarerShipTo(path_, s), nullptr);
    s.Credits = 7;
    ASSERT_EQ(SaveWayfarerShipTo(path_, s), nullptr);
    EXPECT_EQ(LoadWayfarerShipFrom(path_).ship.Credits, 7);
    // No temporary files are left behind.
    int files = 0;
    // Counts every entry beside the save, so anything else left there after two saves would fail
    // the test too.
    for (const auto& e : std::filesystem::directory_iterator(std::filesystem::path(path_).parent_path())) {
        (void)e;
        ++files;
    }
    EXPECT_EQ(files, 1);
    ASSERT_EQ(DeleteWayfarerSaveAt(path_), nullptr);
    EXPECT_FALSE(std::filesystem::exists(path_));
}

// A career saved by an earlier build: it must come back at the same place, among the same
// systems, under the default galaxy.
TEST(WayfarerStoredSave, LoadsOntoTheSameSystems) {
    // Systems are generated, not stored in the save, so the names and positions below hold only
    // for seed 0. Stop here if another test or build has changed it.
    ASSERT_EQ(wayfarerGalaxySeed, 0u);
    const wayfarerLoadResult r = LoadWayfarerShipFrom(WAYFARER_TEST_DATA "/stored_career.json");
    ASSERT_EQ(r.err, nullptr);
    EXPECT_EQ(r.ship.Credits, 2345.75);
    EXPECT_EQ(r.ship.Cargo[5], 3);
    EXPECT_EQ(r.ship.Kills, 4);
    ASSERT_TRUE(r.ship.ActiveQuest);
    EXPECT_EQ(*r.ship.ActiveQuest, (WayfarerQuestState{"quest.plague", 1}));

    const WayfarerSystem here = GenerateSystem(r.ship.CurrentSystem);
    EXPECT_EQ(r.ship.CurrentSystem, (WayfarerSystemID{2, 64}));
    EXPECT_EQ(here.Name, "Vebi");
    EXPECT_EQ(here.TechLevel, 14);
    EXPECT_NEAR(here.X, 473.7871, 1e-4);
    EXPECT_NEAR(here.Y, 372.3598, 1e-4);
    std::vector<std::string> visited;
    // The names come out in the iteration order of Visited, so the expected list checks that order
    // along with the generator.
    for (const auto& [id, yes] : r.ship.Visited) visited.push_back(GenerateSystem(id).Name);
    EXPECT_EQ(visited, (std::vector<std::string>{"Usqueneth", "Anso", "Ansoax", "Veel", "Vebi"}));
}

// Uses EXPECT throughout, so a failed check still reaches the lines that restore the environment
// for later tests.
TEST_F(WayfarerSaveTest, PathFollowsTheConfigDirectory) {
    const char* oldX = std::getenv("XDG_CONFIG_HOME");
    const char* oldH = std::getenv("HOME");
    // The values are copied because setenv may invalidate what getenv returned. Afterwards the old
    // pointers are only tested for null, which tells an unset variable from an empty one.
    const std::string sx = oldX ? oldX : "", sh = oldH ? oldH : "";
    ::setenv("XDG_CONFIG_HOME", dir_.c_str(), 1);
    EXPECT_EQ(wayfarerSavePath().path, dir_ + "/kestrelbox/wayfarer_save.json");
    ::setenv("XDG_CONFIG_HOME", "relative", 1);
    ::setenv("HOME", dir_.c_str(), 1);
    // A relative XDG_CONFIG_HOME is ignored, and the path falls back to .config under HOME.
    EXPECT_EQ(wayfarerSavePath().path, dir_ + "/.config/kestrelbox/wayfarer_save.json");
    oldX ? ::setenv("XDG_CONFIG_HOME", sx.c_str(), 1) : ::unsetenv("XDG_CONFIG_HOME");
    oldH ? ::setenv("HOME", sh.c_str(), 1) : ::unsetenv("HOME");
}

}  // namespace
}  // namespace kb
