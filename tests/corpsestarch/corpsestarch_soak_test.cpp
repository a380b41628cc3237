/*
 * Runs random input through the save decoder and the game screen and checks rules that must hold
 * for any input, not single results. One test edits a valid document at random and decodes it; the
 * other plays a model with random keys and timer messages, then saves and reloads it. Both
 * generators have fixed seeds, so a failure can be repeated.
 */
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "corpsestarch/corpsestarch_save.h"
#include "corpsestarch/corpsestarch_tui.h"
#include "corpsestarch_test_dir.h"
#include "support/screen.h"

namespace kb {
namespace {

using namespace std::chrono_literals;
using SoakTest = test::CorpseStarchDirTest;

const CorpseStarchTime t0 = CorpseStarchTime{} + std::chrono::seconds(1'800'000'000);

// Damaged documents: every mutation either loads into a usable state or is reported.
TEST(CorpseStarchSaveFuzz, MutatedDocumentsNeverCrash) {
    CorpseStarchGameState g = NewCorpseStarchGame(t0);
    g.Starch = 12.5;
    g.ActiveMission = corpseStarchMission{1, t0};
    g.Log = {"corpsestarch.log.dip_bonus"};
    const std::string doc = EncodeCorpseStarchGame(g);
    std::mt19937_64 rng(7);
    const std::string alphabet = "{}[]\":,.-+eE0123456789 nulltruefalseZT";
    for (int i = 0; i < 3000; ++i) {
        std::string d = doc;
        // One to four edits leave much of the document intact, so that some results still parse
        // and reach the checks on the state.
        const int edits = 1 + int(rng() % 4);
        for (int e = 0; e < edits; ++e) {
            const size_t pos = rng() % d.size();
            switch (rng() % 3) {
                case 0: d[pos] = alphabet[rng() % alphabet.size()]; break;
                // erase stops at the end of the string when fewer characters remain than asked
                // for.
                case 1: d.erase(pos, 1 + rng() % 8); break;
                default: d.insert(pos, 1, alphabet[rng() % alphabet.size()]);
            }
            // Keeps the next rng() % d.size() from dividing by zero.
            if (d.empty()) d = "{";
        }
        auto r = DecodeCorpseStarchGame(d);
        if (r.err) {
            EXPECT_EQ(r.err, ErrCorpseStarchDamaged);
            continue;
        }
        EXPECT_GE(r.state.ServitorCounts.size(), 3u);
        EXPECT_NE(r.state.BonusMultiplier, 0);
        if (r.state.ActiveMission) {
            // The cast turns a negative index into a huge one, so a single comparison covers both
            // ends.
            EXPECT_LT(size_t(r.state.ActiveMission->DefIdx), corpseStarchMissionDefs.size());
        }
        // The results are not looked at; the calls just have to cope with whatever state was
        // decoded.
        r.state.Tick(t0 + 5s);
        r.state.MissionRemaining(t0);
    }
}

// Random keys and ticks over simulated hours: the invariants of the economy hold throughout.
TEST_F(SoakTest, RandomKeysKeepTheEconomySound) {
    CorpseStarchTime now = t0;
    std::mt19937_64 rng(11);
    CorpseStarchEnv env;
    env.now = [&] { return now; };
    env.roll = [&] { return std::uniform_real_distribution<double>(0, 1)(rng); };
    env.savePath = path_;
    CorpseStarchModel m(env);
    const Cmd init = m.Init();
    // The first command of the batch is the tick timer. Each handled tick returns the next
    // message, which replaces this one.
    Msg tick = *init.batch[0].post;
    // Repeating 1 favours income, so that the later sections unlock. 0 and x match no action, and
    // q is left out because it would leave the game.
    const char* keys[] = {"1", "1", "1", "1", "2", "3", "4", "5", "6", "7", "8", "9", "0", "x"};
    for (int i = 0; i < 2500; ++i) {
        now += std::chrono::milliseconds(rng() % 700);
        if (rng() % 5 == 0) {
            const Cmd next = m.Update(tick);
            ASSERT_EQ(next.kind, Cmd::Kind::After);
            tick = *next.post;
        } else {
            m.Update(Msg::Key(keys[rng() % std::size(keys)]));
        }
        const auto& g = m.game();
        ASSERT_GE(g.Starch, 0);
        // Stock and total are summed separately, so a tiny rounding difference is allowed.
        ASSERT_LE(g.Starch, g.TotalEarned + 1e-6);
        ASSERT_LE(g.Log.size(), corpseStarchLogLimit);
        // Actions are chosen with the keys 1 to 9, so a tenth could not be reached.
        ASSERT_LE(m.buildActions(now).size(), 9u);
        ASSERT_FALSE(m.View().empty());
    }
    EXPECT_TRUE(m.game().MissionsUnlocked()) << "the soak reached every section";
    test::Press(m, "q");
    auto saved = LoadCorpseStarchGameFrom(path_);
    ASSERT_EQ(saved.err, nullptr);
    EXPECT_EQ(saved.state, m.game());
}

}  // namespace
}  // namespace kb
