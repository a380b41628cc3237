/*
 * Checks how a game state becomes a file and comes back: the exact JSON, the timestamps, the load
 * errors, and what remains on disk when a save fails. Most tests go through a temporary path from
 * the shared directory fixture, saving or writing raw text and then loading. Missing, damaged and
 * unreadable files must give different errors. A failed save must leave the old bytes whole and
 * nothing beside them. The last tests cover moving a file aside and deriving the path from the
 * environment.
 */
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "corpsestarch/corpsestarch_save.h"
#include "corpsestarch_test_dir.h"

namespace kb {
namespace {

using namespace std::chrono_literals;
using SaveTest = test::CorpseStarchDirTest;

// Printed as 2027-01-15T08:00:00Z in the documents below.
const CorpseStarchTime t0 = CorpseStarchTime{} + std::chrono::seconds(1'800'000'000);

// Gives the fields values that a new game does not have, so one lost on the way to disk cannot
// pass by falling back to its default.
CorpseStarchGameState busyState() {
    // The cast fits the nanoseconds to the clock's own tick, which may be coarser than a
    // nanosecond on some platforms.
    CorpseStarchGameState g = NewCorpseStarchGame(t0 + std::chrono::duration_cast<CorpseStarchTime::duration>(123456789ns));
    g.Starch = 13.225;
    g.TotalEarned = 1234.5678;
    g.ClickYield = 3;
    g.ClickUpgrades = 2;
    g.ServitorCounts = {4, 2, 1};
    g.Corruption = 5;
    // Starts at 07:59:50.5, which tests a fraction of a second in the nested object too.
    g.ActiveMission = corpseStarchMission{2, t0 - 10s + 500ms};
    g.MissionsDone = 7;
    g.BonusMultiplier = 2;
    g.BonusUntil = t0 + 30s;
    g.Log = {"corpsestarch.log.dip_bonus", "corpsestarch.log.mission_done"};
    return g;
}

TEST_F(SaveTest, RoundTripKeepsEveryField) {
    // The new game adds the other half: no active purge, an empty log and an unset BonusUntil must
    // survive as well.
    for (const CorpseStarchGameState& g : {busyState(), NewCorpseStarchGame(t0)}) {
        ASSERT_EQ(SaveCorpseStarchGameTo(path_, g), nullptr);
        auto r = LoadCorpseStarchGameFrom(path_);
        ASSERT_EQ(r.err, nullptr);
        EXPECT_EQ(r.state, g);
    }
    // Nothing but the save is left in the directory, and it is readable by others only.
    size_t files = 0;
    for (auto& e : std::filesystem::directory_iterator(std::filesystem::path(path_).parent_path())) {
        (void)e;
        ++files;
    }
    // A count of one also rules out a leftover temporary or lock file.
    EXPECT_EQ(files, 1u);
    struct stat st;
    ASSERT_EQ(::stat(path_.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0644u);
}

TEST_F(SaveTest, DocumentFormat) {
    // Fixes the key order, the two-space indent and the forms of empty values. A missing purge and
    // an empty log are null, whole amounts have no decimal point, and an unset time is written as
    // the first day of year 1.
    const std::string doc = EncodeCorpseStarchGame(NewCorpseStarchGame(t0));
    EXPECT_EQ(doc,
              "{\n"
              "  \"Starch\": 0,\n"
              "  \"TotalEarned\": 0,\n"
              "  \"ClickYield\": 1,\n"
              "  \"ClickUpgrades\": 0,\n"
              "  \"ServitorCounts\": [\n"
              "    0,\n"
              "    0,\n"
              "    0\n"
              "  ],\n"
              "  \"Corruption\": 0,\n"
              "  \"ActiveMission\": null,\n"
              "  \"MissionsDone\": 0,\n"
              "  \"BonusMultiplier\": 1,\n"
              "  \"BonusUntil\": \"0001-01-01T00:00:00Z\",\n"
              "  \"LastTick\": \"2027-01-15T08:00:00Z\",\n"
              "  \"Log\": null\n"
              "}");
    const std::string busy = EncodeCorpseStarchGame(busyState());
    EXPECT_NE(busy.find("\"Starch\": 13.225,"), std::string::npos) << busy;
    // Trailing zeros of the fraction are dropped, so half a second is .5, while LastTick keeps all
    // nine digits.
    EXPECT_NE(busy.find("\"StartedAt\": \"2027-01-15T07:59:50.5Z\""), std::string::npos) << busy;
    EXPECT_NE(busy.find("\"LastTick\": \"2027-01-15T08:00:00.123456789Z\""), std::string::npos) << busy;
}

TEST(CorpseStarchTime, ParsesWhatRfc3339Allows) {
    struct Case {
        const char* text;
        bool ok;
        CorpseStarchTime want;
    };
    // An offset is taken off to reach UTC: 11:00 at +03:00 and 07:30 at -00:30 are both 08:00Z. A
    // tenth fractional digit is cut, year 1 maps to the unset time, and 29 February passes in 2024
    // but not in 2023.
    for (Case c : {Case{"2027-01-15T08:00:00Z", true, t0}, Case{"2027-01-15T11:00:00+03:00", true, t0},
                   Case{"2027-01-15T07:30:00.25-00:30", true, t0 + 250ms},
                   Case{"2027-01-15T08:00:00.1234567891Z", true, t0 + std::chrono::duration_cast<CorpseStarchTime::duration>(123456789ns)},
                   Case{"0001-01-01T00:00:00Z", true, CorpseStarchTime{}},
                   Case{"2024-02-29T00:00:00Z", true, CorpseStarchTime{} + std::chrono::seconds(1709164800)},
                   Case{"2023-02-29T00:00:00Z", false, {}}, Case{"2027-01-15 08:00:00Z", false, {}},
                   Case{"2027-01-15T08:00:00", false, {}}, Case{"2027-13-01T00:00:00Z", false, {}},
                   Case{"2027-01-15T08:00:00.Z", false, {}}, Case{"1500-01-01T00:00:00Z", false, {}},
                   Case{"2027-01-15T08:00:00Zjunk", false, {}}, Case{"", false, {}}}) {
        SCOPED_TRACE(c.text);
        CorpseStarchTime got{};
        EXPECT_EQ(parseCorpseStarchTime(c.text, got), c.ok);
        // The value is compared on success alone, so these cases set no rule for what a failed
        // parse leaves in it.
        if (c.ok) {
            EXPECT_EQ(got, c.want);
        }
    }
}

TEST_F(SaveTest, MissingFileIsNoSave) {
    EXPECT_EQ(LoadCorpseStarchGameFrom(path_).err, ErrCorpseStarchNoSave);
}

TEST_F(SaveTest, DamagedFilesAreReported) {
    // Some of these are broken JSON, others are well formed with the wrong type: an array at the
    // top, a fraction where a count belongs, a number in the log. The last is 2^64 - 1, which does
    // not fit a signed 64-bit count.
    for (const char* text : {"", "{", "not json", "[1,2]", "{\"Starch\": \"lots\"}", "{\"ClickUpgrades\": 1.5}",
                             "{\"ServitorCounts\": [1, -0.5]}", "{\"LastTick\": \"yesterday\"}",
                             "{\"ActiveMission\": 3}", "{\"Log\": [1]}", "{\"Corruption\": 18446744073709551615}"}) {
        SCOPED_TRACE(text);
        write(text);
        EXPECT_EQ(LoadCorpseStarchGameFrom(path_).err, ErrCorpseStarchDamaged);
    }
    // The file has to go first, because a directory cannot be created over it.
    std::filesystem::remove(path_);
    std::filesystem::create_directory(path_);  // a directory where the file should be
    EXPECT_EQ(LoadCorpseStarchGameFrom(path_).err, ErrCorpseStarchUnreadable);
}

TEST_F(SaveTest, LoadRepairsOnlyCountsAndMultiplier) {
    // Two counts are padded to three and a multiplier of 0 becomes 1, since it would wipe out
    // whatever it multiplies. Unknown keys are ignored, and purge 9 lies outside the table of
    // purges.
    write(R"({"Starch": 5, "ServitorCounts": [3, 1], "BonusMultiplier": 0, "Extra": true, "Log": null,
              "ActiveMission": {"DefIdx": 9, "StartedAt": "2027-01-15T08:00:00Z"}})");
    auto r = LoadCorpseStarchGameFrom(path_);
    ASSERT_EQ(r.err, nullptr);
    EXPECT_EQ(r.state.Starch, 5);
    EXPECT_EQ(r.state.ServitorCounts, (std::vector<int64_t>{3, 1, 0}));
    EXPECT_EQ(r.state.BonusMultiplier, 1);
    // Loading does not start from a new game, whose ClickYield is 1; an absent key gives a plain
    // zero.
    EXPECT_EQ(r.state.ClickYield, 0) << "absent keys stay zero";
    EXPECT_EQ(r.state.LastTick, CorpseStarchTime{});
    EXPECT_FALSE(r.state.ActiveMission) << "a purge this game does not know is dropped";
}

TEST_F(SaveTest, FailedSaveKeepsTheOldFile) {
    ASSERT_EQ(SaveCorpseStarchGameTo(path_, busyState()), nullptr);
    const std::string before = read(path_);
    // A read-only directory stops every user but root; as root the save is tried by a child
    // that gives up root first, so the refusal is checked in CI too.
    const std::string saveDir = std::filesystem::path(path_).parent_path().string();
    ::chmod(saveDir.c_str(), 0555);
    ::chmod(dir_.c_str(), 0755);
    // The child drops its rights for good while the parent keeps them. The private directory was
    // opened to 0755 above because mkdtemp creates it for its owner alone, and the child's new
    // user must be able to pass through it.
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // The group goes first: once the user is no longer root, setgid would be refused. Exit
        // code 2 marks a failed drop, apart from 1 for a wrong save result.
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) _exit(2);
        const Error err = SaveCorpseStarchGameTo(path_, NewCorpseStarchGame(t0));
        // _exit leaves without running the parent's test clean-up in the child.
        _exit(err == ErrCorpseStarchWriteFailed ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ::chmod(saveDir.c_str(), 0755);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    EXPECT_EQ(read(path_), before);

    // A file size limit binds root too: the new save breaks off part-way through its writing.
    // The old save must stay whole, and the broken one must not be left lying beside it.
    ASSERT_EQ(SaveCorpseStarchGameTo(path_, busyState()), nullptr);
    const std::string kept = read(path_);
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Ignoring the signal turns the overrun into a failed write; its default action would end the
    // test program.
    void (*oldHandler)(int) = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // Even a new game's document is longer than 64 bytes, so the write starts and then breaks off.
    small.rlim_cur = 64;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const Error cut = SaveCorpseStarchGameTo(path_, NewCorpseStarchGame(t0));
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_EQ(cut, ErrCorpseStarchWriteFailed);
    EXPECT_EQ(read(path_), kept);
    size_t files = 0;
    for (auto& e : std::filesystem::directory_iterator(std::filesystem::path(path_).parent_path())) {
        (void)e;
        ++files;
    }
    EXPECT_EQ(files, 1u);

    // A parent that is a file cannot become a directory.
    EXPECT_EQ(SaveCorpseStarchGameTo(path_ + "/x.json", busyState()), ErrCorpseStarchWriteFailed);
}

// The return value is the new name, or an empty string when nothing was moved. A numbered suffix
// is used once plain .bad is taken.
TEST_F(SaveTest, SetAsideNeverOverwritesAnEarlierBadFile) {
    write("first");
    EXPECT_EQ(setAsideCorpseStarchSave(path_), path_ + ".bad");
    write("second");
    EXPECT_EQ(setAsideCorpseStarchSave(path_), path_ + ".bad.1");
    EXPECT_EQ(read(path_ + ".bad"), "first");
    EXPECT_EQ(read(path_ + ".bad.1"), "second");
    EXPECT_FALSE(std::filesystem::exists(path_));
    EXPECT_EQ(setAsideCorpseStarchSave(path_), "") << "nothing to move";
}

// The path depends on environment variables, which belong to the whole process, so their values
// are recorded before each test and put back after it.
class SavePathTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* v : {"HOME", "XDG_CONFIG_HOME"}) {
            const char* cur = std::getenv(v);
            // nullopt keeps "not set" apart from "set to an empty string"; the two must be
            // restored differently.
            saved_.push_back({v, cur ? std::optional<std::string>(cur) : std::nullopt});
        }
    }
    void TearDown() override {
        for (auto& [name, value] : saved_) {
            if (value) ::setenv(name.c_str(), value->c_str(), 1);
            else ::unsetenv(name.c_str());
        }
    }
    // A null value removes the variable, which lets the table below tell an absent setting from an
    // empty one.
    static void set(const char* name, const char* value) {
        if (value) ::setenv(name, value, 1);
        else ::unsetenv(name);
    }
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST_F(SavePathTest, ConfigurationDirectory) {
    struct Case {
        const char* home;
        const char* xdg;
        const char* want;
    };
    // An absolute XDG_CONFIG_HOME wins; an empty or relative one is passed over for .config under
    // HOME. With neither variable the path is empty and the error is set.
    for (Case c : {Case{"/h", "/x", "/x/kestrelbox/corpsestarch_save.json"},
                   Case{"/h", nullptr, "/h/.config/kestrelbox/corpsestarch_save.json"},
                   Case{"/h", "", "/h/.config/kestrelbox/corpsestarch_save.json"},
                   Case{"/h", "rel", "/h/.config/kestrelbox/corpsestarch_save.json"}, Case{nullptr, nullptr, ""}}) {
        set("HOME", c.home);
        set("XDG_CONFIG_HOME", c.xdg);
        auto p = corpseStarchSavePath();
        EXPECT_EQ(p.path, c.want);
        EXPECT_EQ(p.err, c.want[0] ? nullptr : ErrCorpseStarchNoConfigDir);
    }
}

}  // namespace
}  // namespace kb
