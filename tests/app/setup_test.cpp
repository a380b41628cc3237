/*
 * Drives AppModel by key presses through the language choice, the game menu and a game's setup
 * screen, then checks the screen text or the settings fields. The menu holds fake games whose view
 * after the start prints the parameters they received, so a value lost between setup screen and
 * game shows up as a wrong line. The language is shared state outside the model, so the fixture
 * resets it around the tests.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/app_model.h"
#include "fake_games.h"
#include "support/screen.h"
#include "core/i18n.h"

namespace kb {
namespace {

using test::Plain;
using test::PlainLines;
using test::Press;

class Setup : public ::testing::Test {
protected:
    // The order of these three members matters: games is built from the address of log and app
    // from the address of games. Members are constructed from top to bottom and destroyed in
    // reverse.
    std::vector<Msg> log;
    std::vector<GameEntry> games = test::fakeRegistry(&log);
    AppModel app{&games};

    // open() with english set leaves the shared language in English; without a reset the Russian
    // texts expected by other tests would not match.
    void SetUp() override { SetLanguage(LangRU); }
    void TearDown() override { SetLanguage(LangRU); }
    // Opens the setup screen of game row idx.
    void open(int idx, bool english = false) {
        // The first keys answer the language screen: enter takes the preselected Russian, down and
        // enter take English. Both branches name the initializer_list type because a conditional
        // expression cannot take bare braces.
        Press(app, english ? std::initializer_list<const char*>{"down", "enter"}
                           : std::initializer_list<const char*>{"enter"});
        // The menu cursor begins on row 0, so idx presses of down land on row idx.
        for (int i = 0; i < idx; ++i) Press(app, {"down"});
        Press(app, {"enter"});
    }
    // Once a game runs, the app's screen is the fake game's own line, so this returns the
    // parameters handed to it.
    std::string started() { return Plain(app); }
};

// The pot line is derived from the fields above it: 4 players with an ante of 5 make 20, and ×2
// makes 40.
TEST_F(Setup, StakeScreenDefaultsAndLayout) {
    open(0);
    ASSERT_EQ(app.state, stateSettings);
    std::vector<std::string> expected = {
        "=== НАСТРОЙКА СТАВКИ: Game0 ===",
        "",
        "> Стартовый капитал             ← 100 →",
        "  Ставка (анте) за раунд        ← 5 →",
        "  Множитель банка при Веске     ← ×2 →",
        "",
        "Банк на 4 игроков: 20.  Победа Веском: ×2 = 40.",
        "",
        "[↑↓/kj] поле   [←→/hl] изменить значение   [enter] начать игру   [esc/q] назад",
    };
    EXPECT_EQ(PlainLines(app), expected);
}

TEST_F(Setup, StakeValuesClampWithoutWrapping) {
    open(0);
    // Three steps left from 100 stop at 50; the six steps right that follow stop at 1000.
    Press(app, {"left", "left", "left"});
    EXPECT_EQ(app.settings.capital(), 50);
    for (int i = 0; i < 6; ++i) Press(app, {"l"});
    EXPECT_EQ(app.settings.capital(), 1000);
    // The up on the top field must change nothing, and four downs then stop on the last field, 2.
    // With wrapping the cursor would go to 2 and then 0, 1, 2, 0, so the check would see 0.
    Press(app, {"up", "down", "down", "down", "down"});
    EXPECT_EQ(app.settings.fieldCursor, 2);
    Press(app, {"right", "right", "right"});
    EXPECT_EQ(app.settings.multiplier(), 4);
    // k moves from the multiplier up to the ante, where three steps left from 5 stop at 1. The pot
    // line follows: 4 × 1 = 4, and ×4 makes 16.
    Press(app, {"k", "h", "h", "h"});
    EXPECT_EQ(app.settings.ante(), 1);
    EXPECT_NE(Plain(app).find("Банк на 4 игроков: 4.  Победа Веском: ×4 = 16."), std::string::npos);
    // The start shows twice: enter returns the fake game's own first timer, and the state changes
    // to playing.
    EXPECT_TRUE(test::PostsTimer(Press(app, {"enter"}), "fakeInit"));
    EXPECT_EQ(app.state, statePlaying);
    EXPECT_EQ(started(), "FAKE GAME stakes 1000 1 4\n");
}

TEST_F(Setup, PlayerCountClampsAndStarts) {
    open(1);
    ASSERT_EQ(app.state, statePlayerCount);
    std::vector<std::string> expected = {
        "=== ЧИСЛО ИГРОКОВ: Game1 ===", "", "  ← 4 игроков (включая вас) →", "",
        "Вы + 3 бот(ов) со случайными именами.", "",
        "[←→/hl] изменить число игроков (2-6)   [enter] начать игру   [esc/q] назад"};
    EXPECT_EQ(PlainLines(app), expected);
    // Vertical keys change the number too. Four lowering steps from 4 stop at 2, and six raising
    // steps then stop at 6.
    Press(app, {"down", "j", "h", "left"});
    EXPECT_EQ(app.playerCount.count, 2);
    for (int i = 0; i < 6; ++i) Press(app, {"up"});
    EXPECT_EQ(app.playerCount.count, 6);
    EXPECT_NE(Plain(app).find("Вы + 5 бот(ов)"), std::string::npos);
    EXPECT_TRUE(test::PostsTimer(Press(app, {"enter"}), "fakeInit"));
    EXPECT_EQ(started(), "FAKE GAME players 6\n");
}

TEST_F(Setup, BlackjackSoloAndMulti) {
    open(2, true);
    ASSERT_EQ(app.state, stateBlackjackSettings);
    auto lines = PlainLines(app);
    EXPECT_EQ(lines[0], "=== SETUP: Game2 ===");
    EXPECT_EQ(lines[2], "> Number of players (including you)  ← 1 →");
    EXPECT_EQ(lines[3], "  Starting capital                ← 100 →");
    EXPECT_EQ(lines[4], "  Bet per round                   ← 10 →");
    EXPECT_EQ(lines[6], "You play solo against the dealer.");
    // The lower limit here is 1, a solo game, not the 2 of the player count screen.
    Press(app, {"left"});
    EXPECT_EQ(app.blackjack.playerCount, 1);
    for (int i = 0; i < 8; ++i) Press(app, {"right"});
    EXPECT_EQ(app.blackjack.playerCount, 6);
    EXPECT_EQ(PlainLines(app)[6], "You + 5 bot(s) with random names, each playing the dealer separately.");
    // Three presses of j stop on the last field, index 2, where two steps raise the bet from 10 to
    // 50. The game line then lists players, capital and bet.
    Press(app, {"j", "j", "j", "l", "l"});
    EXPECT_EQ(app.blackjack.fieldCursor, 2);
    EXPECT_EQ(app.blackjack.bet(), 50);
    EXPECT_TRUE(test::PostsTimer(Press(app, {"enter"}), "fakeInit"));
    EXPECT_EQ(started(), "FAKE GAME bj 6 100 50\n");
}

struct LevelCase {
    // Row in the game menu, counted from 0.
    int row;
    // Keys pressed on the setup screen before the closing enter; an empty list accepts the
    // defaults.
    std::vector<const char*> keys;
    std::string expected;
};

TEST_F(Setup, LevelAndPresetListsPassTheirRowToTheGame) {
    // Rows 6, 7 and 10 show one list, and vertical and horizontal keys both move along it. Row 9
    // has two fields: down goes to the second one, where two steps right give the last number in
    // "go 9 2".
    const std::vector<LevelCase> cases = {
        {6, {}, "FAKE GAME checkers 3\n"},
        {6, {"down"}, "FAKE GAME checkers 8\n"},
        {6, {"j", "j", "j"}, "FAKE GAME checkers 8\n"},
        {7, {"right"}, "FAKE GAME chess 4\n"},
        {7, {"right", "left", "up"}, "FAKE GAME chess 2\n"},
        {10, {"down", "down"}, "FAKE GAME ms 30 16 99\n"},
        {10, {"l"}, "FAKE GAME ms 16 16 40\n"},
        {9, {}, "FAKE GAME go 9 0\n"},
        {9, {"down", "right", "right"}, "FAKE GAME go 9 2\n"},
        {9, {"right", "right", "right", "j", "l"}, "FAKE GAME go 19 1\n"},
    };
    for (const auto& c : cases) {
        SetLanguage(LangRU);
        // A fresh model per case, because the previous one ends inside a started game.
        AppModel a{&games};
        Press(a, {"enter"});
        for (int i = 0; i < c.row; ++i) Press(a, {"down"});
        Press(a, {"enter"});
        // Moving through the choices must return no command; the start command is expected from
        // the enter below.
        for (const char* k : c.keys) EXPECT_TRUE(Press(a, k).isNone()) << k;
        // Starting hands on the game's own first command (a bot may move first).
        EXPECT_TRUE(test::PostsTimer(Press(a, {"enter"}), "fakeInit")) << "row " << c.row;
        EXPECT_EQ(Plain(a), c.expected) << "row " << c.row;
    }
}

TEST_F(Setup, LevelScreenLayoutPreselectsTheFirstRow) {
    open(6);
    std::vector<std::string> expected = {
        "=== УРОВЕНЬ СЛОЖНОСТИ: Game6 ===", "", "> Простой (быстрый, ощутимо слабее)",
        "  Сильный (заметно сильнее, чуть медленнее думает)", "",
        "[↑↓/←→] выбор уровня   [enter] начать игру   [esc/q] назад"};
    EXPECT_EQ(PlainLines(app), expected);
    Press(app, {"down", "esc"});
    EXPECT_EQ(app.state, stateMenu);
    // The menu cursor stayed on game 6, so one enter reopens the same screen. The move to the
    // second row must be forgotten.
    Press(app, {"enter"});
    EXPECT_EQ(app.checkers.levelIdx, 0);
}

TEST_F(Setup, MinesweeperAndGoLayouts) {
    open(10);
    auto lines = PlainLines(app);
    EXPECT_EQ(lines[0], "=== НАСТРОЙКА ПОЛЯ: Game10 ===");
    EXPECT_EQ(lines[2], "> Новичок — 9x9, 10 💣");
    EXPECT_EQ(lines[3], "  Любитель — 16x16, 40 💣");
    EXPECT_EQ(lines[4], "  Эксперт — 30x16, 99 💣");
    Press(app, {"q"});
    Press(app, {"up"});  // back to row 9 (Go)
    Press(app, {"enter"});
    ASSERT_EQ(app.state, stateGoSettings);
    lines = PlainLines(app);
    EXPECT_EQ(lines[0], "=== НАСТРОЙКА ПАРТИИ: Game9 ===");
    EXPECT_EQ(lines[2], "> Размер доски                    ← 9x9 →");
    EXPECT_EQ(lines[3], "  Сложность бота                  ← Простой →");
}

TEST_F(Setup, CtrlCQuitsFromEverySetupScreen) {
    for (int row : {0, 1, 2, 6, 7, 9, 10}) {
        // Quitting ends a model, so the next row needs a new one.
        AppModel a{&games};
        Press(a, {"enter"});
        for (int i = 0; i < row; ++i) Press(a, {"down"});
        Press(a, {"enter"});
        EXPECT_TRUE(test::IsQuit(Press(a, {"ctrl+c"}))) << row;
        EXPECT_EQ(a.View(), "До встречи!\n");
    }
}

TEST_F(Setup, ChoosingAgainStartsFromTheDefaults) {
    open(0);
    // Moves capital and ante off their defaults, then leaves and picks the same game: its
    // settings, field cursor included, must be built anew.
    Press(app, {"right", "down", "right"});
    Press(app, {"q", "enter"});
    EXPECT_EQ(app.settings.capital(), 100);
    EXPECT_EQ(app.settings.ante(), 5);
    EXPECT_EQ(app.settings.fieldCursor, 0);
}

}  // namespace
}  // namespace kb
