// Every way out keeps the progress or says why not: a "q" whose save fails, copies of the
// program without a working lock, saves behind symbolic links, a relative HOME, a log too long
// to hold, and a copy killed while the other one saves.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>

#include "core/i18n.h"
#include "core/save_file.h"
#include "corpsestarch/corpsestarch_save.h"
#include "corpsestarch/corpsestarch_tui.h"
#include "corpsestarch_fixture.h"
#include "support/screen.h"
#include "support/texts.h"

namespace {
// A file system without locks (NFS without its lock daemon): while set, flock fails as there.
bool g_locksFail = false;
}  // namespace

// Stands in for the C library's flock in this test program, so the save lock meets ENOLCK.
extern "C" int flock(int fd, int op) {
    if (g_locksFail) {
        errno = ENOLCK;
        return -1;
    }
    return int(::syscall(SYS_flock, fd, op));
}

namespace kb {
namespace {

using namespace std::chrono_literals;
using test::Plain;
using test::posted;
using test::Press;

const CorpseStarchTime t0 = CorpseStarchTime{} + std::chrono::seconds(1'800'000'000);

bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

class ExitTest : public test::CorpseStarchModelTest {
protected:
    void TearDown() override {
        g_locksFail = false;
        test::CorpseStarchModelTest::TearDown();
    }
    std::unique_ptr<CorpseStarchModel> open(const std::string& path) {
        CorpseStarchEnv env;
        env.now = [] { return t0; };
        env.roll = [] { return 0.0; };
        env.mono = [] { return CorpseStarchSpan(0); };
        env.savePath = path;
        return std::make_unique<CorpseStarchModel>(env);
    }
    std::unique_ptr<CorpseStarchModel> open() { return open(path_); }
    static void autosave(CorpseStarchModel& m) { m.Update(*posted(m.Init(), corpseStarchAutosaveMsg)); }
    double savedStarch(const std::string& p) {
        const auto r = LoadCorpseStarchGameFrom(p);
        EXPECT_EQ(r.err, nullptr) << p;
        return r.state.Starch;
    }
    std::vector<std::string> filesIn(const std::filesystem::path& d) {
        std::vector<std::string> out;
        for (const auto& e : std::filesystem::directory_iterator(d)) out.push_back(e.path().filename().string());
        std::sort(out.begin(), out.end());
        return out;
    }
};

// As in Wayfarer: the first "q" whose save fails keeps the player here with the reason and says
// what a second one does; a "q" straight after it leaves unsaved; anything in between and the
// next "q" tries again.
TEST_F(ExitTest, AQWhoseSaveFailsKeepsThePlayerAndSaysSo) {
    const std::filesystem::path blocker = dir_ / "kestrelbox";
    std::ofstream(blocker) << "a file where the directory belongs";  // no one, root included, writes there
    auto m = open();
    Press(*m, {"1", "1"});
    EXPECT_TRUE(has(Plain(*m), "[q] menu (game is autosaved)"));
    Press(*m, "q");
    EXPECT_FALSE(m->backToMenu());
    EXPECT_EQ(m->message(),
              "The game could not be saved: the save file could not be written. Press q again to leave without saving.");
    EXPECT_TRUE(has(Plain(*m), "[1-9] choose an action   [q] again — menu without saving")) << Plain(*m);
    Press(*m, {"1", "q"});
    EXPECT_FALSE(m->backToMenu()) << "another key in between: the next q tries again";
    // Fixed: the very next "q" saves and leaves.
    std::filesystem::remove(blocker);
    Press(*m, {"1", "q"});
    EXPECT_TRUE(m->backToMenu());
    EXPECT_EQ(savedStarch(path_), 4);
    // Broken again: "q", "q" leaves without the save.
    std::filesystem::remove_all(blocker);
    std::ofstream(blocker) << "x";
    auto d = open();
    Press(*d, {"q", "q"});
    EXPECT_TRUE(d->backToMenu());
    SetLanguage(LangRU);
    auto r = open();
    Press(*r, "q");
    EXPECT_TRUE(has(Plain(*r), "[q] ещё раз — в меню без сохранения"));
    EXPECT_EQ(r->message(), "Не удалось сохранить игру: не удалось записать файл сохранения. Нажмите q ещё раз, "
                            "чтобы выйти без сохранения.");
}

// Copies of the program where no lock can be had (ENOLCK from the file system): the one that
// finds the file changed since it read it writes nothing and says so, in both languages.
TEST_F(ExitTest, WithoutLocksAChangedSaveIsNeverOverwritten) {
    g_locksFail = true;
    EXPECT_EQ(SaveLock(path_).status(), SaveLock::Status::Unavailable);
    auto a = open();
    auto b = open();
    EXPECT_EQ(b->message(), "");
    Press(*a, {"1", "1", "1"});
    autosave(*a);
    EXPECT_EQ(savedStarch(path_), 3);
    Press(*b, "1");
    autosave(*b);
    EXPECT_EQ(b->message(),
              "Warning: the save file was changed by another running copy of the game; this game will not be saved.");
    EXPECT_TRUE(has(Plain(*b), "[q] menu (game is not saved)"));
    EXPECT_EQ(savedStarch(path_), 3);
    b->Terminating();
    Press(*b, "q");
    EXPECT_TRUE(b->backToMenu()) << "told already: it leaves at once";
    EXPECT_EQ(savedStarch(path_), 3);
    // The copy that wrote goes on saving over its own file.
    Press(*a, "1");
    autosave(*a);
    EXPECT_EQ(a->message(), "Requisition approved by the Munitorum.");
    EXPECT_EQ(savedStarch(path_), 4);
    // A "q" that meets a changed file stops once to say so.
    auto c = open();
    Press(*a, {"1", "q"});
    ASSERT_TRUE(a->backToMenu());
    Press(*c, "q");
    EXPECT_FALSE(c->backToMenu());
    EXPECT_EQ(c->message(), "The game could not be saved: the save file was changed by another running copy of the "
                            "game. Press q again to leave without saving.");
    EXPECT_EQ(savedStarch(path_), 5);
    SetLanguage(LangRU);
    EXPECT_EQ(T(ErrSaveChanged), "файл сохранения изменён другой запущенной копией игры");
}

// A directory in the lock file's place, or a dangling link there: no lock, nothing created where
// the link points, and the save still works (guarded as above).
TEST_F(ExitTest, AnOddLockFileIsNoLockAndIsNeverFollowed) {
    std::filesystem::create_directories(std::filesystem::path(path_).parent_path());
    std::filesystem::create_directories(path_ + ".lock");
    {
        auto m = open();
        EXPECT_EQ(SaveLock(path_).status(), SaveLock::Status::Unavailable);
        Press(*m, {"1", "q"});
        EXPECT_TRUE(m->backToMenu());
        EXPECT_EQ(savedStarch(path_), 1);
    }
    std::filesystem::remove(path_ + ".lock");
    const std::string elsewhere = (dir_ / "elsewhere.txt").string();
    std::filesystem::create_symlink(elsewhere, path_ + ".lock");
    SaveLock lock(path_);
    EXPECT_EQ(lock.status(), SaveLock::Status::Unavailable);
    EXPECT_FALSE(std::filesystem::exists(elsewhere)) << "the link was followed";
    EXPECT_TRUE(std::filesystem::is_symlink(path_ + ".lock"));
    auto m = open();
    Press(*m, {"1", "q"});
    EXPECT_TRUE(m->backToMenu());
    EXPECT_EQ(savedStarch(path_), 2);
    EXPECT_FALSE(std::filesystem::exists(elsewhere));
}

// A save that is a symbolic link (a dotfile manager, a synced folder) is written through it:
// the temporary goes beside the target and is renamed over it; the link stays a link.
TEST_F(ExitTest, ASymlinkedSaveStaysALink) {
    const std::filesystem::path synced = dir_ / "synced";
    std::filesystem::create_directories(synced);
    std::filesystem::create_directories(std::filesystem::path(path_).parent_path());
    const std::string target = (synced / "cs.json").string();
    ASSERT_EQ(SaveCorpseStarchGameTo(target, NewCorpseStarchGame(t0)), nullptr);
    std::filesystem::create_symlink("../synced/cs.json", path_);  // relative, as dotfile managers make them
    auto m = open();
    Press(*m, {"1", "1"});
    autosave(*m);
    Press(*m, {"1", "q"});
    ASSERT_TRUE(m->backToMenu());
    EXPECT_TRUE(std::filesystem::is_symlink(path_));
    EXPECT_EQ(savedStarch(target), 3);
    EXPECT_EQ(filesIn(synced), std::vector<std::string>{"cs.json"}) << "no temporary left beside the target";
    EXPECT_EQ(filesIn(std::filesystem::path(path_).parent_path()),
              (std::vector<std::string>{"corpsestarch_save.json", "corpsestarch_save.json.lock"}));
    // A chain of links, and one that loops, which cannot be written through.
    const std::string second = (dir_ / "second.json").string();
    std::filesystem::create_symlink(path_, second);
    ASSERT_EQ(SaveCorpseStarchGameTo(second, NewCorpseStarchGame(t0 + 1s)), nullptr);
    EXPECT_TRUE(std::filesystem::is_symlink(second) && std::filesystem::is_symlink(path_));
    EXPECT_EQ(LoadCorpseStarchGameFrom(target).state.LastTick, t0 + 1s);
    const std::string loop = (dir_ / "loop.json").string();
    std::filesystem::create_symlink(loop, loop);
    EXPECT_EQ(SaveCorpseStarchGameTo(loop, NewCorpseStarchGame(t0)), ErrCorpseStarchWriteFailed);
}

// A relative HOME (or XDG_CONFIG_HOME) would put the save under whatever directory the game was
// started in; it counts as unknown.
TEST_F(ExitTest, ARelativeHomeIsNoConfigurationDirectory) {
    struct Env {
        std::optional<std::string> home, xdg;
    };
    auto get = [](const char* n) -> std::optional<std::string> {
        const char* v = std::getenv(n);
        return v ? std::optional<std::string>(v) : std::nullopt;
    };
    auto set = [](const char* n, const std::optional<std::string>& v) {
        if (v) ::setenv(n, v->c_str(), 1);
        else ::unsetenv(n);
    };
    const Env saved{get("HOME"), get("XDG_CONFIG_HOME")};
    struct Case {
        std::optional<std::string> home, xdg;
        std::string path;  // "" when unknown
    };
    for (const Case& c : {Case{"relative/home", std::nullopt, ""}, Case{"relative/home", "also/relative", ""},
                          Case{".", std::nullopt, ""}, Case{"", std::nullopt, ""}, Case{std::nullopt, std::nullopt, ""},
                          Case{"/abs/home", "rel", "/abs/home/.config/kestrelbox/corpsestarch_save.json"},
                          Case{"relative", "/abs/xdg", "/abs/xdg/kestrelbox/corpsestarch_save.json"}}) {
        SCOPED_TRACE(c.home.value_or("(unset)") + " " + c.xdg.value_or("(unset)"));
        set("HOME", c.home);
        set("XDG_CONFIG_HOME", c.xdg);
        const savePathResult p = corpseStarchSavePath();
        EXPECT_EQ(p.path, c.path);
        EXPECT_EQ(p.err, c.path.empty() ? ErrSaveNoConfigDir : nullptr);
    }
    set("HOME", saved.home);
    set("XDG_CONFIG_HOME", saved.xdg);
}

// A valid save with a log of 118,000 entries (or 100,000 servitor counts): only what the game
// holds is loaded, keys stay quick, and the file written back is small and reads again.
TEST_F(ExitTest, AHugeSaveIsCutToWhatTheGameHolds) {
    std::string text = R"({"Starch": 7, "TotalEarned": 400, "ClickYield": 1, "ServitorCounts": [0, 2, 0)";
    for (int i = 0; i < 100000; ++i) text += ",1";
    text += R"(], "LastTick": "2027-01-15T08:00:00Z", "Log": [)";
    for (int i = 0; i < 118000; ++i) text += "\"x\",";
    text += R"("corpsestarch.log.dip_bonus", "not.a.key", "corpsestarch.log.mission_done"]})";
    ASSERT_LT(text.size(), maxSaveFileBytes);
    write(text);
    auto m = open();
    EXPECT_EQ(m->game().Log,
              (std::vector<std::string>{"corpsestarch.log.dip_bonus", "corpsestarch.log.mission_done"}));
    EXPECT_EQ(m->game().ServitorCounts, (std::vector<int64_t>{0, 2, 0}));
    Press(*m, {"1", "q"});
    ASSERT_TRUE(m->backToMenu());
    EXPECT_LT(read(path_).size(), 2048u);
    EXPECT_EQ(LoadCorpseStarchGameFrom(path_).err, nullptr);

    // By construction: the largest state this game can hold is written far below the read bound.
    CorpseStarchGameState big = NewCorpseStarchGame(t0);
    big.Starch = big.TotalEarned = big.ClickYield = 1e30 / 3;
    big.ClickUpgrades = big.Corruption = big.MissionsDone = 1'000'000'000'000;
    big.ServitorCounts.assign(corpseStarchServitorDefs.size(), 1'000'000'000'000);
    big.ActiveMission = corpseStarchMission{2, t0 + 1ns};
    big.BonusMultiplier = 1e6 / 3;
    big.BonusUntil = t0 + 1ns;
    for (size_t i = 0; i < corpseStarchLogLimit; ++i) big.addLog("corpsestarch.log.dip_corruption");
    EXPECT_LT(EncodeCorpseStarchGame(big).size(), 4096u);
}

// In-session time counts on the clock that runs through a system suspend.
TEST_F(ExitTest, SessionTimeRunsThroughASuspend) {
    auto boot = [] {
        timespec ts{};
        EXPECT_EQ(::clock_gettime(CLOCK_BOOTTIME, &ts), 0);
        return std::chrono::seconds(ts.tv_sec) + std::chrono::nanoseconds(ts.tv_nsec);
    };
    const auto before = boot();
    const CorpseStarchSpan got = corpseStarchDefaultEnv().mono();
    const auto after = boot();
    EXPECT_GE(got, before);
    EXPECT_LE(got, after);
}

// A second copy, saving all the time, is killed at random moments while this one opens and
// saves (with a working lock, and with none): every time, this copy's progress is either on
// disk or it was told why not, the file is always a whole save, and once the other copy is gone
// the next copy saves again. With a lock the kill also comes after this copy's save; without
// one, a copy killed in the instant between swapping its file in and finding it must swap it
// back would take the other's save with it, a window no stamp can close.
class KillWhileTheOtherSaves : public ExitTest, public testing::WithParamInterface<bool> {};

TEST_P(KillWhileTheOtherSaves, NoSaveIsLostWithoutAMessage) {
    g_locksFail = !GetParam();
    std::mt19937 rng(4242);
    int saved = 0, told = 0;
    for (int round = 0; round < 100; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(ready[0]);
            auto other = open();
            (void)!::write(ready[1], "r", 1);
            for (int n = 0;; ++n) {
                other->game().Starch = 100000 + n;
                autosave(*other);
            }
        }
        ::close(ready[1]);
        char c;
        (void)!::read(ready[0], &c, 1);  // the other copy is open (and holds the lock if it could)
        ::close(ready[0]);
        auto mine = open();
        const bool readOnlyAtStart = !mine->message().empty();
        ::usleep(useconds_t(std::uniform_int_distribution<int>(0, 3000)(rng)));
        const bool killFirst = (round % 2) || !GetParam();
        if (killFirst) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
        mine->game().Starch = round;
        autosave(*mine);
        if (mine->message().empty()) {
            EXPECT_FALSE(readOnlyAtStart);
            if (killFirst) {
                EXPECT_EQ(savedStarch(path_), round) << "saved without a word, so it must be on disk";
            }
            ++saved;
        } else {
            EXPECT_TRUE(has(mine->message(), "another running copy of the game")) << mine->message();
            EXPECT_TRUE(has(Plain(*mine), "[q] menu (game is not saved)"));
            ++told;
        }
        if (!killFirst) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
            // Killed after this copy saved: the other copy never wrote over that save.
            if (mine->message().empty()) {
                EXPECT_EQ(savedStarch(path_), round);
            }
        }
        if (std::filesystem::exists(path_)) {
            EXPECT_EQ(LoadCorpseStarchGameFrom(path_).err, nullptr) << "a whole save";
        }
        mine.reset();
        // The killed copy leaves no lock and no half file behind: the next copy saves.
        auto next = open();
        EXPECT_EQ(next->message(), "");
        next->game().Starch = 7;
        Press(*next, "q");
        EXPECT_TRUE(next->backToMenu());
        EXPECT_EQ(savedStarch(path_), 7);
    }
    EXPECT_GT(told, 0) << "the other copy really got in the way (" << saved << " rounds saved)";
}

INSTANTIATE_TEST_SUITE_P(Locks, KillWhileTheOtherSaves, testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "WithLock" : "WithoutLock"); });

}  // namespace
}  // namespace kb
