// The game log: its entries, its own screen behind the log key, and the log beside a game on a
// wide terminal, hosted by the shell.
#include <gtest/gtest.h>

#include "app/app_model.h"
#include "core/game_log.h"
#include "go/go_tui.h"
#include "klondike/klondike_tui.h"
#include "minesweeper/minesweeper_tui.h"
#include "support/screen.h"
#include "tui/text.h"
#include "core/i18n.h"

namespace kb {
namespace {

using test::Plain;
using test::PlainLines;
using test::Press;

// SplitLines yields an empty last element when the text ends with a newline. Dropping that one
// element makes rows.size() the number of rows shown; a blank row before it still counts.
std::vector<std::string> Split(const std::string& plain) {
    std::vector<std::string> rows = SplitLines(plain);
    if (!rows.empty() && rows.back().empty()) rows.pop_back();
    return rows;
}

// Copies the text without its escape sequences, so that the tests can compare rows and offsets
// exactly. ScanEscape gives the index just past a sequence, which is why that branch continues
// without stepping i itself.
std::string StripStyles(const std::string& s) {
    std::string out;
    for (size_t i = 0; i < s.size();) {
        if (s[i] == '\x1b') {
            i = ScanEscape(s, i).end;
            continue;
        }
        out += s[i++];
    }
    return out;
}

// An entry keeps its key and arguments, and the text is built on reading: the same first entry
// reads in English, then in Russian after SetLanguage. The two equal "50%s of it" entries come out
// as one line with ×2, their own %s left as it is.
TEST(GameLog, EntriesAreTranslatedWhenShownAndRepeatsCollapse) {
    GameLog log;
    log.add("go.log.pass", {LogArg::Key("go.log.bot")});
    log.add("%s", {"50%s of it"});  // arguments are never formats
    log.add("%s", {"50%s of it"});
    SetLanguage(LangEN);
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"Bot (white): pass", "50%s of it ×2"}));
    SetLanguage(LangRU);
    EXPECT_EQ(log.lines()[0], "Бот (белые): пас");
    // The numbers all differ, so none of them collapse and the log has to drop old entries to stay
    // at maxEntries. The last number added is maxEntries + 4, and it must still be at the back.
    for (size_t i = 0; i < GameLog::maxEntries + 5; ++i) log.add("%s", {std::to_string(i)});
    EXPECT_EQ(log.size(), GameLog::maxEntries);
    EXPECT_EQ(log.back().text(), std::to_string(GameLog::maxEntries + 4));
}

// Builds a log of "entry 1" to "entry n". The texts differ on purpose: equal neighbours would
// collapse, and the row counts in the tests below would no longer hold.
GameLog Numbered(int n) {
    GameLog log;
    for (int i = 1; i <= n; ++i) log.add("%s", {"entry " + std::to_string(i)});
    return log;
}

// With 24 rows, 20 of the 50 entries are visible, so the scroll runs from 0 to 30. Opening at the
// end gives scroll 30, which shows entries 31 to 50.
TEST(LogScreen, OpensAtTheEndAndScrollsLikeTheRulesViewer) {
    SetLanguage(LangEN);
    const GameLog log = Numbered(50);
    LogScreen s;
    s.open(log, 80, 24);
    EXPECT_TRUE(s.isOpen());
    auto rows = Split(StripStyles(s.view(log, 80, 24)));
    // Title, blank, 20 entries, the hint with its scroll note on two rows.
    ASSERT_EQ(rows.size(), 24u);
    EXPECT_EQ(rows[0], "=== GAME LOG ===");
    EXPECT_EQ(rows[2], "entry 31");
    EXPECT_EQ(rows[21], "entry 50");
    // The hint and its scroll note are too long for one row of 80 columns, so the two rows are
    // joined before they are compared and the place of the break does not matter.
    EXPECT_EQ(test::Flowing(rows[22] + "\n" + rows[23]), test::CollapseSpaces(T("log.hint") + "  (lines 31-50 of 50) "));
    // The steps form one chain, each starting from the scroll the previous one left, so their
    // order matters. From 30, "up" and "k" give 28, "pgup" takes off 20 for 8, and "b" would pass
    // the top and stops at 0. Later "f" goes from 22 to the limit of 30 instead of 42.
    struct Step {
        const char* key;
        int scroll;
    } steps[] = {{"up", 29}, {"k", 28}, {"pgup", 8}, {"b", 0}, {"up", 0},  {"down", 1},
                 {"j", 2},   {"pgdown", 22}, {"f", 30}, {" ", 30}, {"home", 0}, {"end", 30},
                 {"g", 0},   {"G", 30}};
    for (const Step& st : steps) {
        s.key(st.key, log, 80, 24);
        EXPECT_EQ(s.scroll(), st.scroll) << st.key;
        EXPECT_TRUE(s.isOpen()) << st.key;
    }
    for (const char* other : {"q", "esc", "enter", "x", "L"}) {
        // The log is opened again for each key because the previous key has closed it; without
        // this the later keys would prove nothing.
        s.open(log, 80, 24);
        s.key(other, log, 80, 24);
        EXPECT_FALSE(s.isOpen()) << other;
    }
    SetLanguage(LangRU);
}

// With no entries the view is four rows: title, blank, the empty-log text and the hint. The hint
// must match exactly, so a scroll note added when there is nothing to scroll fails here.
TEST(LogScreen, AnEmptyLogAndAShortOneInBothLanguages) {
    for (Lang lang : {LangRU, LangEN}) {
        SetLanguage(lang);
        LogScreen s;
        const GameLog none;
        s.open(none, 80, 24);
        auto rows = Split(StripStyles(s.view(none, 80, 24)));
        ASSERT_EQ(rows.size(), 4u);
        EXPECT_EQ(rows[0], T("log.title"));
        EXPECT_EQ(rows[2], T("log.empty"));
        EXPECT_EQ(rows[3], T("log.hint")) << "no scroll note when all fits";
    }
    SetLanguage(LangRU);
}

// The log column starts three columns past the screen's 80, at 83, and needs 28 columns of its
// own. A terminal of 110 columns is therefore one short, and the view comes back unchanged, styles
// included.
TEST(LogBeside, OnlyRightOfTheScreensColumnsAndOnlyTheNewestThatFit) {
    SetLanguage(LangEN);
    // The bold style is opened and never closed, and the rows have different lengths, one of them
    // empty. Padding has to count visible columns, not bytes, for the log to line up.
    const std::string view = "\x1b[1mTITLE\n\nshort line\n";
    const GameLog log = Numbered(60);
    LogBeside beside;
    // A reference, so it follows beside through the calls below. Assigning a new LogBeside
    // replaces the value in the same object, and the reference stays valid.
    const int& left = beside.left;
    // 80 columns belong to the screen: nothing beside it below 80 + 3 + 28.
    EXPECT_EQ(WithLogBeside(view, log, 80, 24, beside), view);
    // LogBeside carries the column from one call to the next, so it is reset here to keep one
    // width from influencing the next.
    beside = LogBeside{};
    EXPECT_EQ(WithLogBeside(view, log, 110, 24, beside), view);
    beside = LogBeside{};
    // Ten rows hold the heading and nine entries, so the newest nine of 60 are shown, 52 to 60.
    // "TITLE" has 5 columns and gets 78 spaces, "short line" has 10 and gets 73; both reach 83.
    // Rows below the end of the game's view are filled with spaces as far as the log.
    const auto rows = Split(StripStyles(WithLogBeside(view, log, 160, 10, beside)));
    ASSERT_EQ(rows.size(), 10u);
    EXPECT_EQ(left, 83);
    EXPECT_EQ(rows[0], "TITLE" + std::string(78, ' ') + "Log [L]");
    EXPECT_EQ(rows[1], std::string(83, ' ') + "entry 52");
    EXPECT_EQ(rows[2], "short line" + std::string(73, ' ') + "entry 53");
    EXPECT_EQ(rows[9], std::string(83, ' ') + "entry 60");
    // A line wider than 80 columns pushes the log right; the column then stays.
    const std::string wide = std::string(100, 'w') + "\n";
    // The same beside is passed on, not reset: 100 columns and the gap of three move the log to
    // 103.
    const auto pushed = Split(WithLogBeside(wide, log, 160, 10, beside));
    EXPECT_EQ(left, 103);
    EXPECT_EQ(pushed[0].substr(0, 100), std::string(100, 'w'));
    // Called for its effect on beside alone. The narrow view would fit at 83 again, but the column
    // must not jump back while the game's lines change in width.
    WithLogBeside(view, log, 160, 10, beside);
    EXPECT_EQ(left, 103);
    SetLanguage(LangRU);
}

// Games whose messages are what they have to tell keep each one, so none is lost when the
// next replaces it; errors (refusals, which change nothing) are not logged.
TEST(MessageLog, KlondikeAndMinesweeperKeepTheirMessages) {
    SetLanguage(LangEN);
    auto k = NewKlondikeModel();
    // Two draws in a row give the same message and collapse into one line with ×2; the undo then
    // gets a line of its own.
    Press(*k, {"d", "d", "u"});
    EXPECT_EQ(k->log().lines(), (std::vector<std::string>{T("klondike.msg.drew") + " ×2", T("klondike.msg.undone")}));
    auto m = NewMinesweeperModel(9, 9, 10);
    Press(*m, {"f", "enter", "f", "enter"});
    // A lower bound, since the test fixes the first two messages and leaves room for more after
    // them. It is an ASSERT because the indexing below needs both entries.
    ASSERT_GE(m->log().size(), 2u);
    EXPECT_EQ(m->log()[0].text(), T("minesweeper.msg.flagged"));
    EXPECT_EQ(m->log()[1].text(), T("minesweeper.msg.unflagged"));
    SetLanguage(LangRU);
}

// A game whose log the test writes, and which records what reaches it.
class LoggingGame : public GameScreen {
public:
    // Not owned. The vector belongs to the fixture, so the test can still count the messages after
    // the shell has dropped the game.
    std::vector<Msg>* seen;
    explicit LoggingGame(std::vector<Msg>* s) : seen(s) {}
    Cmd Init() override { return Cmd::None(); }
    // The message is recorded before it is handled, so the number in a log entry includes the
    // current message: the first tick writes "tick 1".
    Cmd Update(const Msg& m) override {
        seen->push_back(m);
        if (m.isTimer("tick")) log_.add("%s", {"tick " + std::to_string(seen->size())});
        if (m.isKey("q")) leaveToMenu();
        return Cmd::None();
    }
    // The text changes with each message received, which lets a test tell from the screen alone
    // whether the game got something.
    std::string View() const override { return "GAME " + std::to_string(seen->size()) + "\n"; }
};

// Runs a real AppModel over a registry of one LoggingGame. The members are built in this order and
// destroyed in reverse, so seen and games outlive the app that points to them.
class HostedLog : public ::testing::Test {
protected:
    std::vector<Msg> seen;
    std::vector<GameEntry> games = std::vector<GameEntry>(1);
    AppModel app{&games};
    void SetUp() override {
        SetLanguage(LangEN);
        games[0].Name = [] { return std::string("G"); };
        games[0].Description = [] { return std::string(); };
        games[0].Rules = [] { return std::string(); };
        games[0].New = [this]() -> ScreenPtr { return std::make_unique<LoggingGame>(&seen); };
        // The shell takes its language from its first screen, so English has to be chosen there as
        // well. The first "enter" below confirms it and the second starts the game on the menu's
        // first row.
        app.Update(Msg::Key("down"));  // English
        Press(app, {"enter", "enter"});
        ASSERT_EQ(app.state, statePlaying);
    }
    void TearDown() override { SetLanguage(LangRU); }
};

// Timers and keys take different ways while the log is open: a timer still reaches the game, a key
// goes to the log. The size of seen shows which way a message went.
TEST_F(HostedLog, TheKeyOpensTheLogTimersGoOnAndAnyOtherKeyReturns) {
    app.Update(Msg::Timer("tick"));
    const std::string before = app.View();
    Press(app, logKey);
    EXPECT_TRUE(app.logOpen());
    EXPECT_EQ(seen.size(), 1u) << "the game never sees the log key";
    EXPECT_NE(Plain(app).find("tick 1"), std::string::npos);
    app.Update(Msg::Timer("tick"));  // the game goes on behind the log
    EXPECT_EQ(seen.size(), 2u);
    EXPECT_NE(Plain(app).find("tick 2"), std::string::npos) << "a move made meanwhile is in the log";
    Press(app, {"up", "pgdown", "home"});
    EXPECT_TRUE(app.logOpen());
    // LoggingGame leaves to the menu on "q". The state is still statePlaying afterwards, so this
    // key closed the log and did not reach the game; the second "q" below does.
    Press(app, "q");
    EXPECT_FALSE(app.logOpen());
    EXPECT_EQ(app.state, statePlaying) << "the closing key goes no further";
    EXPECT_EQ(seen.size(), 2u);
    EXPECT_EQ(Plain(app), "GAME 2\n");
    EXPECT_NE(before, app.View());
    Press(app, "q");
    EXPECT_EQ(app.state, stateMenu);
}

// The exception to the rule that other keys merely close the log: "ctrl+c" must give a quit
// command from here too.
TEST_F(HostedLog, CtrlCQuitsFromTheLogToo) {
    Press(app, logKey);
    EXPECT_TRUE(test::IsQuit(Press(app, "ctrl+c")));
}

// The Go screen hosted: the log beside it at 160 × 50, nothing of it at 80 × 24, and its own
// screen at both sizes, in both languages.
class HostedGoLog : public ::testing::TestWithParam<Lang> {
protected:
    std::vector<GameEntry> games = std::vector<GameEntry>(1);
    AppModel app{&games};
    void SetUp() override {
        SetLanguage(LangRU);
        games[0].Name = [] { return std::string("Go"); };
        games[0].Description = [] { return std::string(); };
        games[0].Rules = [] { return std::string(); };
        // The fixed seed makes the bot's play repeatable from run to run.
        games[0].New = []() -> ScreenPtr { return std::make_unique<GoModel>(9, GoDifficultyMedium, Rng(11)); };
        if (GetParam() == LangEN) app.Update(Msg::Key("down"));
        Press(app, {"enter", "enter"});
        ASSERT_EQ(app.state, statePlaying);
        Press(app, "enter");  // E5
        // The bot's move is asked for directly and delivered as a message, so the test need not
        // wait for it. The log then holds exactly two entries, the player's move and the bot's
        // answer, and the tests below rely on that.
        app.Update(app.activeGame->botMove());
        ASSERT_EQ(app.activeGame->log().size(), 2u);
    }
    void TearDown() override { SetLanguage(LangRU); }
    std::string gameView() const { return StripStyles(app.activeGame->View()); }
};

TEST_P(HostedGoLog, At80x24TheScreenIsTheGamesOwn) {
    app.Update(Msg::Size(80, 24));
    // The raw views are compared, styles included, so at this size the shell may not add or change
    // a single byte.
    EXPECT_EQ(app.View(), app.activeGame->View());
}

TEST_P(HostedGoLog, At160x50TheLogStandsBesideAndTheGameIsUntouched) {
    app.Update(Msg::Size(160, 50));
    const auto game = Split(gameView());
    const auto shown = Split(Plain(app));
    ASSERT_GE(shown.size(), game.size());
    for (size_t i = 0; i < game.size(); ++i) {
        // The game's row must be a prefix of the shown row, byte for byte once styles are
        // stripped. The log may only add to its right.
        EXPECT_EQ(shown[i].substr(0, game[i].size()), game[i]) << "row " << i;
        EXPECT_LE(test::WidestRow(shown[i]), 160);
    }
    // substr counts bytes while the padding counts columns, because a row may hold characters of
    // several bytes. The heading starts at column 83 as long as the game's first row is no wider
    // than 80.
    EXPECT_EQ(shown[0].substr(game[0].size()), std::string(83 - size_t(Columns(game[0])), ' ') + Sprintf(T("log.beside"), "L"));
    EXPECT_NE(shown[1].find(GetParam() == LangEN ? "You (black): E5" : "Вы (чёрные): E5"), std::string::npos);
    EXPECT_NE(shown[2].find(GetParam() == LangEN ? "Bot (white): " : "Бот (белые): "), std::string::npos);
}

TEST_P(HostedGoLog, ItsOwnScreenAtBothSizes) {
    for (auto [w, h] : {std::pair{80, 24}, std::pair{160, 50}}) {
        app.Update(Msg::Size(w, h));
        // At 160 × 50 this view includes the log beside the game, so the last check of the loop
        // also covers that column's return after the log's own screen closes.
        const std::string game = app.View();
        Press(app, logKey);
        const auto rows = Split(Plain(app));
        // Title, blank, two entries and the hint. The hint fits in one row here because there is
        // no scroll note.
        ASSERT_EQ(rows.size(), 5u) << w;
        EXPECT_EQ(rows[0], T("log.title"));
        EXPECT_EQ(rows[2], GetParam() == LangEN ? "You (black): E5" : "Вы (чёрные): E5");
        EXPECT_EQ(rows[4], T("log.hint"));
        Press(app, "x");
        EXPECT_EQ(app.View(), game) << "back to the game as it was";
    }
}

// Runs the three tests above once in each language; GetParam() then picks the language row in
// SetUp and the expected texts.
INSTANTIATE_TEST_SUITE_P(BothLanguages, HostedGoLog, ::testing::Values(LangRU, LangEN));

}  // namespace
}  // namespace kb
