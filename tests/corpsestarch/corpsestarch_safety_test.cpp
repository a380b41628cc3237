// Saves that survive hostile files, odd numbers, kills, a second copy of the program and a
// wall clock that jumps.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "core/i18n.h"
#include "corpsestarch/corpsestarch_save.h"
#include "corpsestarch/corpsestarch_tui.h"
#include "corpsestarch_fixture.h"
#include "support/hostile_files.h"
#include "support/screen.h"
#include "support/texts.h"

namespace kb {
namespace {

using namespace std::chrono_literals;
using test::posted;
using test::Press;

// 1,800,000,000 seconds past the clock's zero is 2027-01-15T08:00:00Z, the same instant the JSON
// in the clamping test spells out as LastTick.
const CorpseStarchTime t0 = CorpseStarchTime{} + std::chrono::seconds(1'800'000'000);

// lstat looks at the entry itself, so a link that points to a regular file counts as a link and
// not as a file.
bool isRegularFile(const std::string& p) {
    struct stat st {};
    return ::lstat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Drives a model with two clocks that the tests move by hand: now_ is the wall time written into
// saves, mono_ counts the time that passes within a session. Moving one without the other shows
// which of them a credit came from.
class SafetyTest : public test::CorpseStarchModelTest {
protected:
    // The lambdas read the fixture's members at each call, so a later change to now_ or mono_
    // reaches a model that is already open. Each call builds a separate model on the same path_,
    // which is how the tests play a second visit.
    std::unique_ptr<CorpseStarchModel> open() {
        CorpseStarchEnv env;
        env.now = [this] { return now_; };
        env.roll = [] { return 0.0; };
        env.mono = [this] { return mono_; };
        env.savePath = path_;
        return std::make_unique<CorpseStarchModel>(env);
    }
    // LastTick is now_, so a model opened at the same moment has no absence to credit and starts
    // with exactly this stock.
    void saveWith(double stock, std::vector<int64_t> servitors) {
        CorpseStarchGameState g = NewCorpseStarchGame(now_);
        g.TotalEarned = g.Starch = stock;
        g.ServitorCounts = std::move(servitors);
        ASSERT_EQ(SaveCorpseStarchGameTo(path_, g), nullptr);
    }
    // The message has to come from this model's own Init(), because a model drops timer messages
    // that belong to another one.
    void autosave(CorpseStarchModel& m) { m.Update(*posted(m.Init(), corpseStarchAutosaveMsg)); }
    void tick(CorpseStarchModel& m) { m.Update(*posted(m.Init(), corpseStarchTickMsg)); }
    CorpseStarchTime now_ = t0;
    CorpseStarchSpan mono_ = 1000s;
};

TEST_F(SafetyTest, HostileFilesAreSetAsideWithoutBlocking) {
    for (test::HostileKind kind : test::allHostileKinds()) {
        SCOPED_TRACE(test::hostileName(kind));
        // Clears the .bad left by the previous kind; with that name taken, the file would be kept
        // under another one and the expected message would not match.
        std::filesystem::remove_all(dir_ / "kestrelbox");
        ASSERT_TRUE(test::makeHostile(kind, path_));
        EXPECT_EQ(LoadCorpseStarchGameFrom(path_).err, ErrCorpseStarchDamaged);
        auto m = open();
        EXPECT_EQ(m->message(), "Warning: the save file is damaged; it was kept as " + path_ +
                                    ".bad and a new game has begun.");
        EXPECT_EQ(m->game().Starch, 0);
        // The sparse giant is the one kind that is a regular file itself. For the others a regular
        // .bad would mean that content had been copied out of the odd file.
        EXPECT_FALSE(isRegularFile(path_ + ".bad") && kind != test::HostileKind::SparseGiant)
            << "the odd file itself was moved, not copied";
        // With the odd file moved away, the path is free again: one requisition and a save on
        // leaving must put a plain file with a stock of 1 there.
        Press(*m, {"1", "q"});
        EXPECT_TRUE(isRegularFile(path_));
        EXPECT_EQ(LoadCorpseStarchGameFrom(path_).state.Starch, 1);
    }
}

TEST_F(SafetyTest, HostileFileThatCannotBeMovedSwitchesSavingOff) {
    ASSERT_TRUE(test::makeHostile(test::HostileKind::Fifo, path_));
    // Takes .bad and .bad.1 up to .bad.99, a hundred names in all, so that no free name is left to
    // move the pipe to.
    for (int i = 0; i < 100; ++i) std::ofstream(path_ + ".bad" + (i ? "." + std::to_string(i) : "")) << "older";
    auto m = open();
    EXPECT_FALSE(m->savesEnabled());
    EXPECT_NE(m->message().find("the save file is damaged and it could not be set aside"), std::string::npos)
        << m->message();
    EXPECT_NE(test::Plain(*m).find("[q] menu (game is not saved)"), std::string::npos);
    // Tries both an autosave and the save on leaving, with a changed game, before looking at the
    // path again.
    Press(*m, "1");
    autosave(*m);
    Press(*m, "q");
    struct stat st {};
    // lstat reads the type without opening the pipe; opening a pipe for reading could wait for a
    // writer.
    ASSERT_EQ(::lstat(path_.c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode)) << "never replaced";
}

TEST_F(SafetyTest, NonFiniteNumbersAreDamaged) {
    // The exponents lie beyond the largest double, about 1.8e308, and NaN and Infinity are not
    // JSON at all. Both sorts count as damage and are not clamped, unlike the merely huge values
    // in the next test.
    for (const char* text : {R"({"Starch": 1e400})", R"({"TotalEarned": -1e999})", R"({"ClickYield": 1e309})",
                             R"({"BonusMultiplier": NaN})", R"({"Starch": Infinity})"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(DecodeCorpseStarchGame(text).err, ErrCorpseStarchDamaged);
    }
}

TEST_F(SafetyTest, HugeAmountsAndCountsAreClampedSoNothingOverflows) {
    // 1e308 still fits a double and 9223372036854775807 is the largest int64_t, so the document
    // parses. The limits then apply: 1e30 for amounts, 1e6 for the multiplier, 1e12 for counts,
    // and 0 for the count of -5.
    const auto r = DecodeCorpseStarchGame(
        R"({"Starch": 1e308, "TotalEarned": 1e308, "ClickYield": 1e308, "BonusMultiplier": 1e300,
            "ClickUpgrades": 9223372036854775807, "ServitorCounts": [9223372036854775807, 9223372036854775807, -5],
            "Corruption": 9223372036854775807, "MissionsDone": 9223372036854775807,
            "LastTick": "2027-01-15T08:00:00Z"})");
    ASSERT_EQ(r.err, nullptr);
    CorpseStarchGameState g = r.state;
    EXPECT_EQ(g.Starch, 1e30);
    EXPECT_EQ(g.ClickYield, 1e30);
    EXPECT_EQ(g.BonusMultiplier, 1e6);
    EXPECT_EQ(g.ClickUpgrades, 1'000'000'000'000);
    EXPECT_EQ(g.ServitorCounts, (std::vector<int64_t>{1'000'000'000'000, 1'000'000'000'000, 0}));
    EXPECT_EQ(g.Corruption, 1'000'000'000'000);
    // A price beyond every stock is refused instead of bought.
    const CorpseStarchGameState before = g;
    EXPECT_FALSE(g.BuyServitor(0));
    EXPECT_FALSE(g.BuyClickUpgrade());
    // Comparing the whole state shows that a refused purchase leaves no trace, neither in the
    // stock nor in the counts.
    EXPECT_EQ(g, before);
    // A year of production, a blessed click and a corruption stay finite numbers.
    g.Tick(g.LastTick + std::chrono::hours(24 * 365));
    // Puts the click that follows inside the bonus period. A yield of 1e30 times a multiplier of
    // 1e6 is 1e36, far below the limit of a double.
    g.BonusUntil = g.LastTick + 10s;
    g.Requisition(g.LastTick);
    // A roll of 0.95 selects the corruption outcome.
    g.DipChainsword(g.LastTick, 0.95);
    EXPECT_TRUE(std::isfinite(g.Starch) && std::isfinite(g.TotalEarned));
    EXPECT_GT(g.Starch, 0);
    // Written as numbers (no null), so the next load keeps the stock.
    const auto again = DecodeCorpseStarchGame(EncodeCorpseStarchGame(g));
    ASSERT_EQ(again.err, nullptr);
    // A year of production has lifted the stock above 1e30, so decoding brings it back to exactly
    // that limit.
    EXPECT_EQ(again.state.Starch, 1e30) << "clamped again, not zeroed";
}

TEST_F(SafetyTest, StaleTemporariesOfThisSaveGoAtTheNextSave) {
    // Also creates the save directory, without which the streams below could not open their files.
    write("{}");
    const std::string dir = std::filesystem::path(path_).parent_path().string();
    // A temporary of this save is its full name, then .tmp- and six characters.
    const std::vector<std::string> stale{path_ + ".tmp-AbC123", path_ + ".tmp-zzzzzz"};
    // Each differs in one respect: a suffix of eight characters, the name of another game's save,
    // and a damaged file that was set aside. A broader match would delete things that are not this
    // save's leftovers.
    const std::vector<std::string> kept{path_ + ".tmp-toolong1", dir + "/wayfarer_save.json.tmp-AbC123",
                                        path_ + ".bad"};
    for (const auto& p : stale) std::ofstream(p) << "half";
    for (const auto& p : kept) std::ofstream(p) << "other";
    ASSERT_EQ(SaveCorpseStarchGameTo(path_, NewCorpseStarchGame(t0)), nullptr);
    for (const auto& p : stale) EXPECT_FALSE(std::filesystem::exists(p)) << p;
    for (const auto& p : kept) EXPECT_TRUE(std::filesystem::exists(p)) << p;
}

TEST_F(SafetyTest, ASuccessfulSaveClearsTheFailure) {
    // The save directory is first a regular file (which defeats root as well), then fixed.
    const std::filesystem::path blocker = dir_ / "kestrelbox";
    // Occupies the name of the save directory with a file, so the directory cannot be created
    // whatever the user's rights are.
    std::ofstream(blocker) << "x";
    auto m = open();
    autosave(*m);
    EXPECT_EQ(m->message(), "The game could not be saved: the save file could not be written.");
    std::filesystem::remove(blocker);
    autosave(*m);
    // The successful save removes the failure text that the earlier autosave had put up.
    EXPECT_EQ(m->message(), "");
    EXPECT_TRUE(isRegularFile(path_));
    // Another message is not the save's to clear.
    Press(*m, "1");
    autosave(*m);
    EXPECT_EQ(m->message(), "Requisition approved by the Munitorum.");
}

TEST_F(SafetyTest, TerminatingSavesWhatTheSessionGained) {
    saveWith(100, {2, 0, 0});
    auto m = open();
    Press(*m, {"1", "1", "1"});
    // No tick message is delivered after this, so Terminating() itself has to credit the ten
    // seconds before it writes.
    mono_ += 10s;  // ten seconds of two servo-skulls since the last tick
    now_ += 10s;
    m->Terminating();
    const auto r = LoadCorpseStarchGameFrom(path_);
    ASSERT_EQ(r.err, nullptr);
    // The 100 in stock, three clicks of 1, and two servo-skulls at 0.5 per second for ten seconds,
    // which is 10.
    EXPECT_EQ(r.state.Starch, 100 + 3 + 10);
    EXPECT_EQ(r.state.LastTick, now_);
}

TEST_F(SafetyTest, ASecondCopyWhileTheFirstHoldsTheSaveIsReadOnly) {
    saveWith(50, {0, 0, 0});
    const std::string before = read(path_);
    {
        // The lock lives until the end of this block, so the model opened after the block finds
        // the save free.
        test::OtherProcessLock other(path_);
        ASSERT_TRUE(other.held());
        auto m = open();
        EXPECT_EQ(m->message(),
                  "Warning: the save file is in use by another running copy of the game; this game will not be saved.");
        EXPECT_EQ(m->game().Starch, 50) << "the save is still read";
        EXPECT_NE(test::Plain(*m).find("[q] menu (game is not saved)"), std::string::npos) << test::Plain(*m);
        // Goes through each occasion for saving in turn: autosave, termination and leaving. The
        // bytes on disk must be the same after all of them.
        Press(*m, "1");
        autosave(*m);
        m->Terminating();
        Press(*m, "q");
        EXPECT_TRUE(m->backToMenu());
        EXPECT_EQ(read(path_), before);
        // A damaged file of the other copy is not moved either.
        write("{ broken");
        // A read-only copy has to start a game here without renaming the file, because the copy
        // that holds the lock still works with that path.
        auto d = open();
        EXPECT_FALSE(std::filesystem::exists(path_ + ".bad"));
        Press(*d, {"1", "q"});
        EXPECT_EQ(read(path_), "{ broken");
    }
    // Puts back the save with 50 in stock, so the one requisition below must give 51.
    write(before);
    auto m = open();  // the other copy is gone: this one saves
    EXPECT_EQ(m->message(), "");
    Press(*m, {"1", "q"});
    EXPECT_EQ(LoadCorpseStarchGameFrom(path_).state.Starch, 51);
}

TEST_F(SafetyTest, InSessionTicksCountMonotonicTime) {
    saveWith(100, {0, 0, 1});  // one cogitator: 20 per second
    auto m = open();
    // The wall clock is set back six hours and corrected, while seven seconds pass.
    for (int s = 1; s <= 7; ++s) {
        mono_ += 1s;
        // From t0 the wall clock reads +1s and +2s, drops six hours, goes on by two seconds,
        // returns to t0+7s and ends at t0+8s. The monotonic clock has counted seven seconds by
        // then.
        now_ = s == 3 ? now_ - 6h : s == 6 ? now_ + 6h + 3s : now_ + 1s;
        tick(*m);
    }
    // Seven seconds at 20 each make 140. Wall time would have given eight seconds, or lost hours
    // in between.
    EXPECT_EQ(m->game().Starch, 100 + 20 * 7);
    EXPECT_EQ(m->game().LastTick, now_) << "the wall time is kept for the next visit's catch-up";
    // Between visits the stored wall time still counts.
    Press(*m, "q");
    // mono_ stands still here, so the 1200 credited on reopening can only come from the stored
    // LastTick.
    now_ += 60s;
    auto again = open();
    EXPECT_EQ(again->game().Starch, 100 + 20 * 7 + 20 * 60);
}

// Root writes into a read-only directory, but no one writes past the file size limit.
TEST_F(SafetyTest, AWriteThatFailsMidwayKeepsTheOldSave) {
    CorpseStarchGameState big = NewCorpseStarchGame(t0);
    // Makes the old save differ plainly from the new one, so a partly replaced file would show in
    // the comparison.
    for (int i = 0; i < 6; ++i) big.addLog("corpsestarch.log.dip_bonus");
    ASSERT_EQ(SaveCorpseStarchGameTo(path_, big), nullptr);
    const std::string before = read(path_);
    rlimit old{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    // By default SIGXFSZ ends the process when a write passes the size limit. Ignored, it lets the
    // write fail with an error that the save can report.
    auto* oldHandler = ::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    // Sixteen bytes end inside the first lines of any save. The hard limit is kept, so a process
    // without privileges may raise the soft one again afterwards.
    small.rlim_cur = 16;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    // The result is kept and checked after the limit is lifted, since the test's own output may go
    // to a file as well.
    const Error err = SaveCorpseStarchGameTo(path_, NewCorpseStarchGame(t0 + 1s));
    ::setrlimit(RLIMIT_FSIZE, &old);
    ::signal(SIGXFSZ, oldHandler);
    EXPECT_EQ(err, ErrCorpseStarchWriteFailed);
    EXPECT_EQ(read(path_), before);
    for (const auto& e : std::filesystem::directory_iterator(std::filesystem::path(path_).parent_path()))
        EXPECT_EQ(e.path().string().find(".tmp-"), std::string::npos) << e.path();
}

// A child saves as fast as it can and is killed at random moments; every time, the file on
// disk is a whole save: the last one finished before the kill or the one after it.
TEST_F(SafetyTest, KilledMidSaveTheFileIsAlwaysAWholeSave) {
    // Derives every varying field from n, so a loaded file can be compared with the state its
    // MissionsDone claims. For n = 10 that is a stock of 10, a total of 20 and three log entries;
    // a mix of two saves would not match.
    auto stateOf = [](int64_t n) {
        CorpseStarchGameState g = NewCorpseStarchGame(t0 + std::chrono::seconds(n));
        g.Starch = double(n);
        g.TotalEarned = double(2 * n);
        g.MissionsDone = n;
        for (int64_t i = 0; i < n % 7; ++i) g.addLog("corpsestarch.log.dip_nothing");
        return g;
    };
    ASSERT_EQ(SaveCorpseStarchGameTo(path_, stateOf(0)), nullptr);
    // The fixed seed repeats the delays, but where in a save each kill lands still depends on the
    // scheduler.
    std::mt19937 rng(12345);
    int64_t last = 0;
    for (int kill = 0; kill < 200; ++kill) {
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            // The loop has no exit, so the child cannot fall through into the parent's checks; the
            // kill below ends it. It starts at last + 1, which keeps the numbers on disk rising.
            for (int64_t n = last + 1;; ++n) SaveCorpseStarchGameTo(path_, stateOf(n));
        }
        ::usleep(useconds_t(std::uniform_int_distribution<int>(0, 4000)(rng)));
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        // The child has been reaped by now, so nothing writes while the file is read.
        const auto r = LoadCorpseStarchGameFrom(path_);
        ASSERT_EQ(r.err, nullptr) << "kill " << kill;
        const int64_t n = r.state.MissionsDone;
        // Equality is allowed: a child killed before its first save was complete leaves the
        // previous file in place.
        ASSERT_GE(n, last) << "kill " << kill;
        ASSERT_EQ(r.state, stateOf(n)) << "kill " << kill;
        last = n;
    }
    // Whatever temporaries the kills left go with the next save.
    ASSERT_EQ(SaveCorpseStarchGameTo(path_, stateOf(last + 1)), nullptr);
    for (const auto& e : std::filesystem::directory_iterator(std::filesystem::path(path_).parent_path()))
        EXPECT_EQ(e.path().string().find(".tmp-"), std::string::npos) << e.path();
}

TEST(SaveSafetyTexts, NewTextsHaveBothLanguages) {
    // ErrSaveLocked stands among the text keys because an error value is itself the key of its
    // message.
    test::ExpectBothLanguages({"corpsestarch.msg.read_only", "corpsestarch.hint_unsaved", ErrSaveLocked});
}

}  // namespace
}  // namespace kb
