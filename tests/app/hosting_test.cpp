/*
 * Drives the shell with key, size and timer messages and checks what it keeps for itself, what it
 * forwards to the running game and what it does with the commands the game returns. The first
 * fixture uses recording fake games, whose log shows exactly what got through. The second runs a
 * real game against a temporary directory, to see what is on disk after the shell quits. Both
 * begin by pressing enter on the language screen, since the menu comes after it.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/app_model.h"
#include "corpsestarch/corpsestarch_save.h"
#include "corpsestarch/corpsestarch_tui.h"
#include "fake_games.h"
#include "support/screen.h"
#include "core/i18n.h"

namespace kb {
namespace {

using test::Plain;
using test::Press;

// The order of the members matters: games holds a pointer to log and app one to games, so each
// must be built before, and destroyed after, the one that uses it.
class Hosting : public ::testing::Test {
protected:
    std::vector<Msg> log;
    std::vector<GameEntry> games = test::fakeRegistry(&log);
    AppModel app{&games};

    void SetUp() override {
        SetLanguage(LangRU);
        Press(app, {"enter"});
        for (int i = 0; i < 5; ++i) Press(app, {"down"});  // Game5 starts directly
    }
};

TEST_F(Hosting, EnterStartsADirectGameAndReturnsItsInitCommand) {
    Cmd c = Press(app, {"enter"});
    EXPECT_EQ(app.state, statePlaying);
    EXPECT_TRUE(test::PostsTimer(c, "fakeInit"));
    EXPECT_EQ(Plain(app), "FAKE GAME direct 5\n");
    EXPECT_TRUE(log.empty()) << "a game gets no size message at its start";
}

TEST_F(Hosting, TheGameKnowsTheRealSizeFromItsStartAndOnEveryResize) {
    app.Update(Msg::Size(160, 50));
    Press(app, {"enter"});
    ASSERT_NE(app.activeGame, nullptr);
    EXPECT_EQ(app.activeGame->termWidth(), 160) << "its first frame is laid out for the real window";
    EXPECT_EQ(app.activeGame->termHeight(), 50);
    EXPECT_TRUE(log.empty()) << "and still no size message is needed to start";
    // With a game running, a resize reaches the screen's own size as well as the shell's.
    app.Update(Msg::Size(40, 15));
    EXPECT_EQ(app.activeGame->termWidth(), 40);
    EXPECT_EQ(app.activeGame->termHeight(), 15);
}

TEST_F(Hosting, MessagesAreForwardedAndTheGameCommandReturned) {
    Press(app, {"enter"});
    Cmd c = Press(app, {"x"});
    EXPECT_TRUE(test::PostsTimer(c, "fakeTick"));
    app.Update(Msg::Timer("fakeTick"));
    app.Update(Msg::Size(100, 40));
    // The enter that started the game is not among the three, as the shell used it up itself.
    ASSERT_EQ(log.size(), 3u);
    EXPECT_TRUE(log[0].isKey("x"));
    EXPECT_TRUE(log[1].isTimer("fakeTick"));
    EXPECT_TRUE(log[2].isSize());
    EXPECT_EQ(app.termHeight, 40);
}

TEST_F(Hosting, CtrlCNeverReachesTheGameAndQuits) {
    Press(app, {"enter"});
    Cmd c = Press(app, {"ctrl+c"});
    EXPECT_TRUE(test::IsQuit(c));
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(app.View(), "До встречи!\n");
}

TEST_F(Hosting, BackToMenuDropsTheGameAndItsCommand) {
    Press(app, {"enter"});
    Cmd c = Press(app, {"q"});
    // FakeGame did return an "afterLeave" timer with this key; the shell discards it along with
    // the game.
    EXPECT_TRUE(c.isNone());
    EXPECT_EQ(app.state, stateMenu);
    EXPECT_EQ(app.activeGame, nullptr);
    EXPECT_EQ(app.cursor, 5);
    EXPECT_NE(Plain(app).find("> Game5"), std::string::npos);
}

TEST_F(Hosting, StaleTimerAtTheMenuIsIgnored) {
    Press(app, {"enter", "q"});
    log.clear();
    std::string before = app.View();
    Cmd c = app.Update(Msg::Timer("afterLeave"));
    EXPECT_TRUE(c.isNone());
    EXPECT_EQ(app.View(), before);
    EXPECT_EQ(app.state, stateMenu);
}

// A timer goes to whichever game is active, even if an earlier one asked for it, so a game can
// receive a tag it did not just schedule.
TEST_F(Hosting, StaleTimerReachesTheNextGame) {
    Press(app, {"enter", "q", "enter"});
    log.clear();
    app.Update(Msg::Timer("afterLeave"));
    ASSERT_EQ(log.size(), 1u);
    EXPECT_TRUE(log[0].isTimer("afterLeave"));
}

// The timer message a command posts (the first one with this tag).
const Msg* posted(const Cmd& c, const char* tag) {
    // Batches are searched depth first. The result points into the command, so the caller must
    // keep that command alive while using it.
    if (c.kind == Cmd::Kind::After && c.post && c.post->isTimer(tag)) return c.post.get();
    for (const Cmd& x : c.batch)
        if (const Msg* m = posted(x, tag)) return m;
    return nullptr;
}

// The real Corpse Starch screen as the only game, saving into a directory of its own.
class HostedCorpseStarch : public ::testing::Test {
protected:
    void SetUp() override {
        SetLanguage(LangEN);
        // mkdtemp writes the final name over the X characters, so this has to be a writable array.
        char tmpl[] = "/tmp/kbhostXXXXXX";
        ASSERT_NE(::mkdtemp(tmpl), nullptr);
        dir_ = tmpl;
        CorpseStarchEnv env;
        // A fixed clock and a constant roll keep time and chance from changing the state the test
        // compares.
        env.now = [] { return CorpseStarchTime{} + std::chrono::seconds(1'800'000'000); };
        env.roll = [] { return 0.0; };
        env.savePath = path();
        games_[0].Name = [] { return std::string("Corpse"); };
        games_[0].Description = [] { return std::string(); };
        games_[0].Rules = [] { return std::string(); };
        games_[0].New = [env]() -> ScreenPtr { return std::make_unique<CorpseStarchModel>(env); };
    }
    void TearDown() override {
        SetLanguage(LangRU);
        std::filesystem::remove_all(dir_);
    }
    std::string path() const { return dir_ + "/corpsestarch_save.json"; }
    std::string dir_;
    std::vector<GameEntry> games_ = std::vector<GameEntry>(1);
};

// Corpse Starch saves on its own "q", but ctrl+c is the shell's: the program ends at once with
// the goodbye, and the file keeps the last autosave.
TEST_F(HostedCorpseStarch, CtrlCQuitsWithTheGoodbyeAndKeepsTheLastAutosave) {
    AppModel app{&games_};
    Press(app, {"enter"});  // the language
    const Cmd init = Press(app, {"enter"});
    ASSERT_EQ(app.state, statePlaying);
    const Msg* autosave = posted(init, corpseStarchAutosaveMsg);
    ASSERT_NE(autosave, nullptr);
    // Delivering the timer message by hand makes the autosave happen now, without waiting for its
    // delay.
    app.Update(*autosave);
    const auto saved = LoadCorpseStarchGameFrom(path());
    ASSERT_EQ(saved.err, nullptr);
    EXPECT_EQ(saved.state.TotalEarned, 0);

    // These come after the autosave, so the game in memory stands at 3 while the file still says
    // 0; a save on quitting would make the two loaded states differ.
    Press(app, {"1", "1", "1"});
    ASSERT_NE(Plain(app).find("(total gathered: 3)"), std::string::npos) << Plain(app);
    EXPECT_TRUE(test::IsQuit(Press(app, {"ctrl+c"})));
    EXPECT_EQ(Plain(app), "See you!\n");
    const auto after = LoadCorpseStarchGameFrom(path());
    ASSERT_EQ(after.err, nullptr);
    EXPECT_EQ(after.state, saved.state) << "nothing is saved on the way out";
}

}  // namespace
}  // namespace kb
