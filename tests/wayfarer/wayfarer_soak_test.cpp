/*
 * Stresses the game from two sides: random key presses drive careers through the screens, and
 * randomly damaged save texts go to the decoder. The ship is held to one set of invariants after
 * each random key, so a broken rule surfaces at the step that caused it. The generators have fixed
 * seeds, so a failure comes back on the next run.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "support/screen.h"
#include "wayfarer/wayfarer_quest_state.h"
#include "wayfarer/wayfarer_save.h"
#include "wayfarer/wayfarer_tui.h"

namespace kb {
namespace {

// A failed ASSERT only returns from this function; the caller needs ASSERT_NO_FATAL_FAILURE to
// stop as well.
void checkShip(const WayfarerShip& s) {
    ASSERT_GE(s.Credits, 0);
    ASSERT_GE(s.Fuel, 0);
    // Fuel is fractional, so its upper bound gets slack for rounding; hull and shield are compared
    // exactly.
    ASSERT_LE(s.Fuel, s.FuelCapacity + 1e-9);
    ASSERT_GE(s.Hull, 0);
    ASSERT_LE(s.Hull, s.MaxHull);
    ASSERT_GE(s.Shield, 0);
    ASSERT_LE(s.Shield, s.MaxShield);
    ASSERT_EQ(s.Cargo.size(), size_t(wayfarerCommodityCount));
    for (int64_t c : s.Cargo) ASSERT_GE(c, 0);
    ASSERT_LE(s.CargoUsed(), s.CargoCapacity);
    ASSERT_GE(s.CurrentSystem.Galaxy, 0);
    ASSERT_LT(s.CurrentSystem.Galaxy, WayfarerGalaxyCount);
    // The start system is accepted even when Visited does not hold it.
    ASSERT_TRUE(s.Visited.count(s.CurrentSystem) || s.CurrentSystem == wayfarerStartSystem);
    if (s.ActiveQuest) {
        ASSERT_NE(FindWayfarerQuest(s.ActiveQuest->Key), nullptr);
    }
}

// Random keys through every view; the career stays valid and every save reads back.
// Forty games in blocks of five, one case per block so a sharded run spreads them; each block
// draws its keys from its own stream.
class WayfarerKeySoak : public ::testing::TestWithParam<uint64_t> {};

TEST_P(WayfarerKeySoak, RandomKeys) {
    char tmpl[] = "/tmp/wayfarer_soak_XXXXXX";
    // mkdtemp fills in the X's in place, so tmpl must be a writable array and dir can be copied
    // only afterwards.
    ASSERT_NE(::mkdtemp(tmpl), nullptr);
    const std::string dir = tmpl;
    const char* keys[] = {"1", "2", "3", "4", "5", "9", "b", "B", "s", "S", "n", "q", "esc",
                          "enter", " ", "up", "down", "k", "j", "x", "left", "tab"};
    // Block 3 plays games 15 to 19; the eight blocks together cover 0 to 39.
    const uint64_t first = GetParam() * 5;
    Rng pick(99 + GetParam());
    for (uint64_t game = first; game < first + 5; ++game) {
        WayfarerModel m(wayfarerOptions{wayfarerSavePathIn(dir), game});
        m.ship().Credits = 20000;
        for (int step = 0; step < 600; ++step) {
            const char* k = keys[pick.Intn(std::size(keys))];
            // "q" from the hub leaves; stay in the game instead.
            if (std::string(k) == "q" && (m.view() == wfViewHub || m.view() == wfViewGameOver)) continue;
            m.Update(Msg::Key(k));
            ASSERT_NO_FATAL_FAILURE(checkShip(m.ship())) << "game " << game << " step " << step;
            ASSERT_FALSE(m.View().empty());
            if (m.view() == wfViewCombat) {
                ASSERT_TRUE(m.combat());
            }
        }
        // Esc does nothing on the hub, so the extra presses do no harm there.
        test::Press(m, {"esc", "esc", "q"});
    }
    std::filesystem::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Blocks, WayfarerKeySoak, ::testing::Range<uint64_t>(0, 8));

// Mutated saves never crash the reader; what it accepts encodes again.
TEST(WayfarerSoak, SaveReaderFuzz) {
    WayfarerShip s = NewWayfarerShip(wayfarerStartSystem);
    s.Cargo[4] = 3;
    s.CargoCostBasis[4] = 201.5;
    s.ActiveQuest = WayfarerQuestState{"quest.derelict", 1};
    s.Equipment[EquipCargoExpansion] = true;
    const std::string good = EncodeWayfarerShip(s);
    Rng rng(5);
    const char junk[] = "{}[]\":,0123456789-.eE truexyz\\";
    for (int i = 0; i < 3000; ++i) {
        std::string t = good;
        const int edits = 1 + int(rng.Intn(4));
        // An erase can empty the text, and then no valid position is left to draw.
        for (int e = 0; e < edits && !t.empty(); ++e) {
            const size_t at = size_t(rng.Intn(int64_t(t.size())));
            switch (rng.Intn(3)) {
                // The subtraction keeps the terminating NUL out of the draw.
                case 0: t[at] = junk[rng.Intn(sizeof junk - 1)]; break;
                case 1: t.erase(at, size_t(1 + rng.Intn(8))); break;
                default: t.insert(at, 1, junk[rng.Intn(sizeof junk - 1)]); break;
            }
        }
        const wayfarerLoadResult r = DecodeWayfarerShip(t);
        if (!r.err) {
            ASSERT_EQ(r.ship.Cargo.size(), size_t(wayfarerCommodityCount));
            ASSERT_EQ(DecodeWayfarerShip(EncodeWayfarerShip(r.ship)).err, nullptr);
        }
    }
}

}  // namespace
}  // namespace kb
