/*
 * Drives the Go screen through key presses and checks the rendered text, the returned commands and
 * the game behind the model. A stone placed with a key returns a timer command; instead of waiting
 * for it, the tests build the bot's message themselves and hand it to Update. Special positions
 * are written into m.game() between presses, which leaves the model's cursor where it was, so many
 * boards are drawn around the centre point. The interface language is state shared between tests,
 * so the fixture sets it to Russian before and after each one.
 */
#include <vector>

#include "go/go_tui.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/styles.h"
#include "go_test_util.h"
#include "support/message_line.h"
#include "support/screen.h"
#include "core/board_styles.h"
#include "core/i18n.h"

namespace kb {
namespace {

using test::GoFromRows;
using test::Plain;
using test::PlainLines;
using test::PostsTimer;
using test::Press;
using ::testing::HasSubstr;
using ::testing::Not;

// The language is reset on both sides of a test, so a case that switches to English and stops
// early cannot change the texts the next test expects.
class GoScreen : public ::testing::Test {
protected:
    void SetUp() override { SetLanguage(LangRU); }
    void TearDown() override { SetLanguage(LangRU); }
    static GoModel Model(int64_t size = 9, GoDifficulty level = GoDifficultyMedium) {
        // The fixed seed gives each model the same random sequence, so a bot's choice repeats from
        // run to run.
        return GoModel(size, level, Rng(99));
    }
    // Delivers the bot's move message at once, in place of the timer that would post it. Whether
    // the bot then acts depends on whose turn it is.
    static Cmd BotMove(GoModel& m) { return m.Update(m.botMove()); }
    // Black on every other row: over half the board is covered and no White point is worth 8.
    static std::vector<std::string> BotPassesRows() {
        // Five full rows are 45 of 81 points, about 0.56 of the board. The empty rows between them
        // leave Black a legal point for its own move first.
        return {"XXXXXXXXX", ".........", "XXXXXXXXX", ".........", "XXXXXXXXX",
                ".........", "XXXXXXXXX", ".........", "XXXXXXXXX"};
    }
};

// The cursor starts at size / 2 in both directions, so 4 on a 9x9 board. The column letters skip
// I, and the plain text does not show the cursor, which differs from its neighbours by style
// alone.
TEST_F(GoScreen, StartsWithTheBoardAndBlackToMove) {
    GoModel m = Model();
    EXPECT_TRUE(m.Init().isNone());
    EXPECT_EQ(m.cursor(), (GoPos{4, 4}));
    const std::vector<std::string> want = {
        "=== ГО ===",
        "",
        "Взято чёрными: 0    Взято белыми: 0",
        "",
        "   A B C D E F G H J ",
        " 9 · · · · · · · · · ",
        " 8 · · · · · · · · · ",
        " 7 · · · · · · · · · ",
        " 6 · · · · · · · · · ",
        " 5 · · · · · · · · · ",
        " 4 · · · · · · · · · ",
        " 3 · · · · · · · · · ",
        " 2 · · · · · · · · · ",
        " 1 · · · · · · · · · ",
        "",
        "Ваш ход (чёрные)",
        "",
        "[↑↓←→/hjkl] курсор   [enter] поставить камень   [p] пасовать   [q] в меню",
        "",
    };
    EXPECT_EQ(PlainLines(m), want);
}

TEST_F(GoScreen, StylesOfStonesAndCursor) {
    GoModel m = Model();
    m.game().Board.set({0, 0}, GoBlack);
    m.game().Board.set({0, 1}, GoWhite);
    const std::string view = m.View();
    // Board row 0 is the top line and carries the label 9, so a row's label is the size minus its
    // index.
    EXPECT_THAT(view, HasSubstr(" 9 " + checkersBlackPiece.Render("●") + " " + checkersWhitePiece.Render("○") + " " +
                                dimStyle.Render("·") + " "));
    // Cursor row 4 has the label 5, and four dim points come before the cursor in column 4.
    EXPECT_THAT(view, HasSubstr(" 5 " + dimStyle.Render("·") + " " + dimStyle.Render("·") + " " +
                                dimStyle.Render("·") + " " + dimStyle.Render("·") + " " + cursorStyle.Render("·")));
    EXPECT_THAT(view, HasSubstr(titleStyle.Render("=== ГО ===")));
}

TEST_F(GoScreen, CursorMovesAndStopsAtTheEdges) {
    GoModel m = Model();
    // Twelve presses are more than the four steps from the centre to an edge, so the surplus ones
    // must leave the cursor at 0.
    for (int i = 0; i < 12; ++i) Press(m, {"up", "h"});
    EXPECT_EQ(m.cursor(), (GoPos{0, 0}));
    for (int i = 0; i < 12; ++i) Press(m, {"j", "right"});
    EXPECT_EQ(m.cursor(), (GoPos{8, 8}));
    // One step up and one left lead from (8,8) to (7,7); x and esc must neither move the cursor
    // nor leave a message.
    Press(m, {"k", "left", "x", "esc"});
    EXPECT_EQ(m.cursor(), (GoPos{7, 7}));
    EXPECT_TRUE(m.message().empty());
}

// Follows one full exchange: the human's stone, the wait in which keys are ignored, the bot's
// reply, and a late bot message. Comparing whole views before and after shows that ignored input
// leaves no trace on the screen.
TEST_F(GoScreen, PlacingAStoneHandsTheTurnToTheBot) {
    GoModel m = Model();
    Press(m, "up");
    const Cmd c = Press(m, "enter");
    EXPECT_TRUE(PostsTimer(c, botMoveMsg));
    EXPECT_EQ(c.delay, botMoveDelay);
    // The cursor went up from (4,4) before the stone was placed, hence row 3.
    EXPECT_EQ(m.game().Board.at(3, 4), GoBlack);
    EXPECT_THAT(Plain(m), HasSubstr("Бот думает (белые)..."));
    EXPECT_THAT(Plain(m), Not(HasSubstr("[enter]")));
    EXPECT_THAT(Plain(m), HasSubstr("Камень поставлен."));

    // While the bot is to move, keys do nothing.
    const std::string before = m.View();
    for (const char* k : {"up", "j", "h", "l", "enter", " ", "p", "n"}) EXPECT_TRUE(Press(m, k).isNone()) << k;
    EXPECT_EQ(m.View(), before);

    // The bot's move returns no command, since the next step is the human's key press.
    EXPECT_TRUE(BotMove(m).isNone());
    EXPECT_EQ(m.game().Turn, GoBlack);
    EXPECT_EQ(m.game().Board.at(1, 1), GoWhite);  // Medium's first point
    EXPECT_THAT(Plain(m), HasSubstr("Бот сходил."));
    EXPECT_THAT(Plain(m), HasSubstr("Ваш ход (чёрные)"));

    // A stale bot message on the human's turn changes nothing.
    const std::string after = m.View();
    EXPECT_TRUE(BotMove(m).isNone());
    EXPECT_EQ(m.View(), after);
}

TEST_F(GoScreen, SpacePlacesAStoneToo) {
    GoModel m = Model();
    EXPECT_TRUE(PostsTimer(Press(m, " "), botMoveMsg));
    EXPECT_EQ(m.game().Board.at(4, 4), GoBlack);
}

TEST_F(GoScreen, RefusedMovesShowTheTranslatedError) {
    // Each case is played at the untouched cursor, (4,4). In the last one White holds all four
    // neighbours of that point, so a black stone there would have no liberty and would capture
    // nothing.
    const struct {
        Lang lang;
        std::vector<std::string> rows;  // empty: a white stone under the cursor
        std::string text;
    } cases[] = {
        {LangRU, {}, "! точка уже занята"},
        {LangEN, {}, "! that point is already occupied"},
        {LangEN,
         {".........", ".........", ".........", "....O....", "...O.O...", "....O....", ".........",
          ".........", "........."},
         "! that move is suicidal — it isn't allowed"},
    };
    for (const auto& c : cases) {
        SetLanguage(c.lang);
        GoModel m = Model();
        if (c.rows.empty()) {
            m.game().Board.set({4, 4}, GoWhite);
        } else {
            // Replacing the board alone keeps the new game's turn, which is Black's.
            m.game().Board = GoFromRows(c.rows).Board;
        }
        const auto boardBefore = test::GoRows(m.game().Board);
        EXPECT_TRUE(Press(m, "enter").isNone()) << c.text;
        EXPECT_TRUE(m.isError());
        EXPECT_TRUE(test::ShowsMessage(m, true));
        EXPECT_THAT(m.View(), HasSubstr(errorStyle.Render(c.text))) << c.text;
        EXPECT_EQ(m.game().Turn, GoBlack);
        EXPECT_EQ(test::GoRows(m.game().Board), boardBefore);
    }
}

TEST_F(GoScreen, KoRefusalOnTheScreen) {
    GoModel m = Model();
    // White's stone at (1,2) takes the black stone at (1,1), whose other three neighbours are
    // already white. Black's answer at (1,1) would take that single stone back and repeat the
    // position, which is what ko forbids.
    m.game() = GoFromRows({".OX......", "OX.X.....", ".OX......", ".........", ".........", ".........",
                           ".........", ".........", "........."},
                          GoWhite);
    ASSERT_EQ(m.game().Play({1, 2}), nullptr);  // the bot takes at (1,1)
    // Three steps up and three left lead from (4,4) to the point just captured.
    Press(m, {"up", "up", "up", "left", "left", "left"});
    ASSERT_EQ(m.cursor(), (GoPos{1, 1}));
    EXPECT_TRUE(Press(m, "enter").isNone());
    EXPECT_THAT(Plain(m), HasSubstr("! этот ход запрещён правилом ко"));
    EXPECT_EQ(m.game().Turn, GoBlack);
}

TEST_F(GoScreen, CaptureCountsInTheHeader) {
    GoModel m = Model();
    // The white stone at (4,5) has one liberty left, (4,4), which is where the cursor starts.
    m.game() = GoFromRows({".........", ".........", ".........", ".....X...", ".....OX..", ".....X...",
                           ".........", ".........", "........."});
    Press(m, "enter");  // (4,4) takes the white stone at (4,5)
    EXPECT_EQ(m.game().Board.at(4, 5), GoEmpty);
    EXPECT_THAT(Plain(m), HasSubstr("Взято чёрными: 1    Взято белыми: 0"));
}

TEST_F(GoScreen, PassingAfterTheBotPassedEndsTheGame) {
    GoModel m = Model();
    m.game().Board = GoFromRows(BotPassesRows()).Board;
    // The centre point is already black on this board, so the cursor first goes up to the empty
    // row 3.
    EXPECT_TRUE(PostsTimer(Press(m, {"up", "enter"}), botMoveMsg));
    EXPECT_TRUE(test::ShowsMessage(m, false));
    EXPECT_TRUE(BotMove(m).isNone());  // Medium passes: board over half full, nothing worth 8
    ASSERT_EQ(m.game().Passes, 1);
    EXPECT_FALSE(m.game().over());
    // The second pass in a row ends the game; the further press below must be ignored.
    EXPECT_TRUE(Press(m, "p").isNone());
    ASSERT_TRUE(m.game().over());
    EXPECT_TRUE(Press(m, "p").isNone());

    // Black's stones and the empty points between its rows: the whole board.
    const std::vector<std::string> lines = PlainLines(m);
    ASSERT_GE(lines.size(), 3u);
    // The 46 black stones and the 35 empty points they enclose make 81. White has no stones, so
    // its 7.5 is the komi alone.
    EXPECT_EQ(lines[lines.size() - 3], "Партия окончена! Победили Чёрные (счёт: 81.0 — 7.5)");
    EXPECT_EQ(lines[lines.size() - 2], "");
    EXPECT_EQ(lines.back(), "[n] новая партия   [q] в меню");
    EXPECT_THAT(Plain(m), Not(HasSubstr("Вы пасовали.")));  // no message after the end
    EXPECT_THAT(m.View(), Not(HasSubstr(cursorStyle.Render("·"))));
    EXPECT_THAT(m.View(), HasSubstr(winStyle.Render("Партия окончена! Победили Чёрные (счёт: 81.0 — 7.5)")));
}

TEST_F(GoScreen, GameOverInEnglishAndANewGame) {
    SetLanguage(LangEN);
    GoModel m = Model(13, GoDifficultyHard);
    Press(m, {"up", "up", "left", "enter"});
    EXPECT_THAT(Plain(m), HasSubstr("Stone placed."));
    // It is White's turn after the stone, so this counts as White's pass and the human's p is the
    // second in a row.
    ASSERT_EQ(m.game().Pass(), nullptr);  // the bot's pass, made directly
    EXPECT_TRUE(Press(m, "p").isNone());
    ASSERT_TRUE(m.game().over());
    // One black stone owns the whole empty board.
    EXPECT_THAT(Plain(m), HasSubstr("Game over! Black win (score: 169.0 — 7.5)"));
    EXPECT_THAT(Plain(m), HasSubstr("[n] new game   [q] menu"));

    for (const char* k : {"up", "enter", " ", "p"}) EXPECT_TRUE(Press(m, k).isNone());
    EXPECT_TRUE(m.game().over());

    EXPECT_TRUE(Press(m, "n").isNone());  // Black moves first: no bot timer
    EXPECT_FALSE(m.game().over());
    // A new game keeps the size of 13 and puts the cursor back in the middle, 13 / 2 = 6.
    EXPECT_EQ(m.cursor(), (GoPos{6, 6}));
    EXPECT_EQ(boardStoneCount(m.game().Board, GoEmpty), 169);
    EXPECT_TRUE(m.message().empty());
    EXPECT_THAT(Plain(m), HasSubstr("Captured by black: 0    Captured by white: 0"));
    EXPECT_THAT(Plain(m), HasSubstr("Your turn (black)"));
}

// The keys tried during the bot's turn in the earlier test are ignored, but q must work even then.
TEST_F(GoScreen, QuitLeavesAtAnyTime) {
    GoModel m = Model();
    Press(m, "enter");  // bot to move
    EXPECT_FALSE(m.backToMenu());
    EXPECT_TRUE(Press(m, "q").isNone());
    EXPECT_TRUE(m.backToMenu());
}

TEST_F(GoScreen, NineteenByNineteenLabelsAndOddSizes) {
    GoModel m = Model(19, GoDifficultyEasy);
    m.setTerminalSize(100, 40);  // the whole board and every line fit
    const std::vector<std::string> lines = PlainLines(m);
    EXPECT_EQ(lines[4], "   A B C D E F G H J K L M N O P Q R S T ");
    EXPECT_EQ(lines[5].substr(0, 3), "19 ");
    EXPECT_EQ(lines[23].substr(0, 3), " 1 ");
    EXPECT_EQ(m.cursor(), (GoPos{9, 9}));

    // Sizes the board cannot label are clamped rather than read past the letters.
    GoModel big = Model(40);
    EXPECT_EQ(big.game().Size, 19);
    GoModel tiny = Model(0);
    EXPECT_EQ(tiny.game().Size, 1);
    EXPECT_EQ(tiny.cursor(), (GoPos{0, 0}));
}

TEST_F(GoScreen, EasyBotTurnThroughTheScreen) {
    // The seeded generator makes the Easy bot's reply repeatable.
    GoModel a = Model(9, GoDifficultyEasy), b = Model(9, GoDifficultyEasy);
    // Both models share seed and moves, so their boards must match. The turn returns to Black
    // whether the bot plays or passes, so the test need not know which it did.
    for (GoModel* m : {&a, &b}) {
        Press(*m, "enter");
        BotMove(*m);
    }
    EXPECT_EQ(a.game().Board, b.game().Board);
    EXPECT_EQ(a.game().Turn, GoBlack);
}

TEST_F(GoScreen, NewGoModelStartsAFreshGame) {
    std::unique_ptr<GoModel> m = NewGoModel(13, static_cast<GoDifficulty>(2));
    EXPECT_EQ(m->game().Size, 13);
    EXPECT_EQ(m->cursor(), (GoPos{6, 6}));
    EXPECT_TRUE(m->Init().isNone());
}

}  // namespace
}  // namespace kb
