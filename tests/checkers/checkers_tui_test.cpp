/*
 * Drives the checkers screen as a player would, by feeding key presses to the model and checking
 * the rendered text, the cursor, the pick and the game after them. A test may first set a position
 * of its own; the cursor then stays where it was. A human move that passes the turn returns a
 * command with a timer for the bot, and the tests hand the bot's message to the model themselves
 * instead of waiting for it. Expected texts are Russian unless a test switches the language, which
 * the fixture sets before and after each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/i18n.h"
#include "core/styles.h"
#include "checkers/checkers_tui.h"
#include "checkers_fixture.h"
#include "support/message_line.h"
#include "support/screen.h"
#include "core/board_styles.h"

namespace kb {
namespace {

using test::Plain;
using test::PlainLines;
using test::Position;
using test::Press;
using test::Sq;

class CheckersScreen : public ::testing::Test {
protected:
    void SetUp() override { SetLanguage(LangRU); }
    // Runs even when an assertion has ended the test early, so a test that switched to English
    // does not leak it into the next one.
    void TearDown() override { SetLanguage(LangRU); }

    // Compares whole lines, trailing spaces included, so a line with a further key group appended
    // does not match.
    static bool HasLine(const Model& m, const std::string& line) {
        const auto lines = PlainLines(m);
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
    // Needles are mostly styled cells, so the same text drawn in another style is not counted.
    static int Count(const std::string& hay, const std::string& needle) {
        int n = 0;
        for (size_t at = hay.find(needle); at != std::string::npos; at = hay.find(needle, at + 1)) ++n;
        return n;
    }
    // Moves the cursor onto the square with arrow keys.
    static void CursorTo(CheckersModel& m, CheckersPos p) {
        while (m.cursor().Row > p.Row) Press(m, "up");
        while (m.cursor().Row < p.Row) Press(m, "down");
        while (m.cursor().Col > p.Col) Press(m, "left");
        while (m.cursor().Col < p.Col) Press(m, "right");
    }
    // With nothing picked, the first enter picks the piece and the second moves it. On a square
    // that is already picked enter drops the pick instead. The result is the second enter's
    // command: a bot timer if the turn passed, none if the move was refused, the chain goes on or
    // the game ended.
    static Cmd Play(CheckersModel& m, const char* from, const char* to) {
        CursorTo(m, Sq(from));
        Press(m, "enter");
        CursorTo(m, Sq(to));
        return Press(m, "enter");
    }
    // Stands in for the timer firing; one call plays one jump or one quiet step.
    static Cmd BotTick(CheckersModel& m) { return m.Update(m.botMove()); }
};

TEST_F(CheckersScreen, StartsWithTheBoardAndTheHumanToMove) {
    auto m = NewCheckersModel(8);
    EXPECT_EQ(m->bot().Depth, 8);
    EXPECT_TRUE(m->Init().isNone());
    // The whole screen, where a square is three characters wide, so an empty rank is 8 * 3 = 24
    // spaces after its label. Trailing spaces count.
    const std::vector<std::string> want = {
        "=== ШАШКИ ===",
        "",
        "   a  b  c  d  e  f  g  h",
        "8      o     o     o     o ",
        "7   o     o     o     o    ",
        "6      o     o     o     o ",
        "5  " + std::string(24, ' '),
        "4  " + std::string(24, ' '),
        "3   o     o     o     o    ",
        "2      o     o     o     o ",
        "1   o     o     o     o    ",
        "",
        "(o — простая шашка, O — дамка; светлые буквы — ваши белые, тёмные — чёрные бота)",
        "",
        "Ваш ход (белые)",
        "",
        "[↑↓←→/hjkl] курсор   [enter] выбрать шашку   [q] в меню",
        "",
    };
    EXPECT_EQ(PlainLines(*m), want);
    EXPECT_EQ(m->cursor(), Sq("a3"));
}

TEST_F(CheckersScreen, DrawsSquaresCursorAndPiecesInTheBoardStyles) {
    auto m = NewCheckersModel(3);
    const std::string v = m->View();
    EXPECT_NE(v.find(titleStyle.Render("=== ШАШКИ ===")), std::string::npos);
    // The cursor starts on a3, which holds a white man, so one of the twelve white men is drawn in
    // the cursor style and eleven on plain dark squares.
    EXPECT_EQ(Count(v, WithPieceColor(checkersCursorStyle, checkersWhitePieceColor).Render(" o ")), 1);
    EXPECT_EQ(Count(v, WithPieceColor(checkersDarkSquare, checkersBlackPieceColor).Render(" o ")), 12);
    EXPECT_EQ(Count(v, WithPieceColor(checkersDarkSquare, checkersWhitePieceColor).Render(" o ")), 11);
    // Of the 32 dark squares 24 hold men, which leaves 8 empty.
    EXPECT_EQ(Count(v, checkersDarkSquare.Render("   ")), 8);
    EXPECT_EQ(Count(v, checkersLightSquare.Render("   ")), 32);

    // A king on the picked square and its destinations in the selection style.
    m->setGame(Position({"........", "........", "........", "........", "........", "........", "......b.", "W......."}));
    // The cursor is still on a3, so two steps down reach a1, where enter picks the king. The last
    // key moves the cursor to the empty a2, so that a1 shows the selection style and not the
    // cursor's.
    Press(*m, {"down", "down", "enter", "up"});
    const std::string k = m->View();
    EXPECT_EQ(Count(k, WithPieceColor(checkersSelStyle, checkersWhitePieceColor).Render(" O ")), 1);
    EXPECT_EQ(Count(k, checkersSelStyle.Render("   ")), 7) << "b2 to h8";
    EXPECT_EQ(Count(k, checkersCursorStyle.Render("   ")), 1);
}

TEST_F(CheckersScreen, AMoveHandsTheTurnToTheBotWhichRepliesOnItsTick) {
    auto m = NewCheckersModel(3);
    CursorTo(*m, Sq("c3"));
    EXPECT_TRUE(Press(*m, "enter").isNone());
    EXPECT_EQ(m->selected(), Sq("c3"));
    // 84 columns: at 80 the last key group goes to a row of its own; at 100 it is one line.
    EXPECT_TRUE(HasLine(*m, "[↑↓←→/hjkl] курсор   [enter] переместить (или отменить выбор)"));
    EXPECT_TRUE(HasLine(*m, "[esc] отменить выбор"));
    m->setTerminalSize(100, 30);
    EXPECT_TRUE(HasLine(*m, "[↑↓←→/hjkl] курсор   [enter] переместить (или отменить выбор)   [esc] отменить выбор"));
    m->setTerminalSize(80, 24);
    EXPECT_EQ(Count(m->View(), checkersSelStyle.Render("   ")), 2) << "b4 and d4";

    CursorTo(*m, Sq("d4"));
    const Cmd c = Press(*m, "enter");
    // The bot does not move within the key press: the board is first shown with the human's move
    // and the waiting line, and the reply comes with the timer's message.
    EXPECT_TRUE(test::PostsTimer(c, botMoveMsg));
    EXPECT_TRUE(test::ShowsMessage(*m, false));
    EXPECT_FALSE(m->selected());
    EXPECT_TRUE(m->game().At(Sq("d4")));
    EXPECT_TRUE(HasLine(*m, "Бот думает (чёрные)..."));
    EXPECT_TRUE(HasLine(*m, "Ход выполнен."));
    EXPECT_FALSE(HasLine(*m, "[↑↓←→/hjkl] курсор   [enter] выбрать шашку   [q] в меню"));

    // While the bot is to move the human's keys do nothing.
    const std::string waiting = m->View();
    // Even "n" is ignored here, though it starts a new game once this one is over.
    for (const char* key : {"left", "up", "enter", " ", "esc", "n", "x"}) EXPECT_TRUE(Press(*m, key).isNone());
    EXPECT_EQ(m->View(), waiting);

    // No black man stands next to d4, so Black has nothing to take and replies with a quiet step.
    // One tick is therefore enough to return the turn.
    const Cmd reply = BotTick(*m);
    EXPECT_TRUE(reply.isNone());
    EXPECT_EQ(m->game().Turn, CheckersWhite);
    EXPECT_TRUE(HasLine(*m, "Бот сходил."));
    EXPECT_TRUE(HasLine(*m, "Ваш ход (белые)"));
    // A stray tick on the human's turn changes nothing.
    const CheckersGameState before = m->game();
    EXPECT_TRUE(BotTick(*m).isNone());
    EXPECT_EQ(m->game(), before);
}

TEST_F(CheckersScreen, RefusedPicksAndMovesShowTheirErrors) {
    auto m = NewCheckersModel(3);
    CursorTo(*m, Sq("b4"));
    Press(*m, "enter");
    EXPECT_TRUE(m->isError());
    EXPECT_TRUE(test::ShowsMessage(*m, true));
    EXPECT_TRUE(HasLine(*m, "! на этой клетке нет вашей шашки"));
    EXPECT_NE(m->View().find(errorStyle.Render("! на этой клетке нет вашей шашки")), std::string::npos);
    // A black man stands here, and the refusal reads the same as for the empty b4.
    CursorTo(*m, Sq("b6"));
    Press(*m, "enter");
    EXPECT_TRUE(HasLine(*m, "! на этой клетке нет вашей шашки"));
    CursorTo(*m, Sq("b2"));
    Press(*m, "enter");
    // Both squares ahead of b2, a3 and c3, hold White's own men, so the pick itself is refused.
    EXPECT_TRUE(HasLine(*m, "! такой ход недопустим")) << "a blocked man";

    // c3 must take d4, so g3 has nothing and c3 may not step aside.
    m->setGame(Position({".b......", "........", "........", "........", "...b....", "..w...w.", "........", "........"}));
    // Capturing is compulsory for the whole side: because c3 can take d4 and land on e5, a man
    // without a capture cannot even be picked.
    CursorTo(*m, Sq("g3"));
    Press(*m, "enter");
    EXPECT_FALSE(m->selected());
    EXPECT_TRUE(HasLine(*m, "! такой ход недопустим"));
    const CheckersGameState before = m->game();
    const Cmd c = Play(*m, "c3", "b4");
    EXPECT_TRUE(test::ShowsMessage(*m, true));
    // A refused move posts no timer, since the turn stays with the human.
    EXPECT_TRUE(c.isNone());
    EXPECT_TRUE(HasLine(*m, "! доступно взятие — простой ход запрещён"));
    EXPECT_EQ(m->selected(), Sq("c3")) << "the pick stays";
    EXPECT_EQ(m->game(), before);

    // Enter on the picked square drops it and keeps the message; esc drops it and clears it.
    CursorTo(*m, Sq("c3"));
    Press(*m, "enter");
    EXPECT_FALSE(m->selected());
    EXPECT_TRUE(HasLine(*m, "! доступно взятие — простой ход запрещён"));
    Press(*m, "enter");
    EXPECT_EQ(m->selected(), Sq("c3"));
    EXPECT_TRUE(m->message().empty()) << "a pick clears the message";
    Play(*m, "c3", "b4");
    Press(*m, "esc");
    EXPECT_FALSE(m->selected());
    EXPECT_TRUE(m->message().empty());
    EXPECT_FALSE(m->isError());
}

TEST_F(CheckersScreen, AHumanChainKeepsThePiecePickedUnderTheCursor) {
    auto m = NewCheckersModel(3);
    m->setGame(Position({".......b", "........", "........", "........", ".b...b..", "..b.....", ".....b.w", "W......."}));
    // The king takes c3 and lands on e5, from where it can take f4, so the turn does not pass and
    // no bot timer is posted.
    const Cmd c = Play(*m, "a1", "e5");
    EXPECT_TRUE(c.isNone()) << "still the human's turn";
    EXPECT_EQ(m->game().ChainPos, Sq("e5"));
    EXPECT_EQ(m->selected(), Sq("e5"));
    EXPECT_EQ(m->cursor(), Sq("e5"));
    EXPECT_TRUE(HasLine(*m, "Ваш ход (белые)"));
    EXPECT_TRUE(HasLine(*m, "Ход выполнен."));
    // Behind f4 the king can land on g3 but no farther, because its own man stands on h2.
    EXPECT_EQ(Count(m->View(), checkersSelStyle.Render("   ")), 1) << "g3, the only further jump";

    // Pointing elsewhere is a refused jump of the same piece; dropping the pick does not free
    // another piece.
    CursorTo(*m, Sq("h2"));
    Press(*m, "enter");
    EXPECT_TRUE(HasLine(*m, "! такой ход недопустим"));
    EXPECT_EQ(m->selected(), Sq("e5"));
    CursorTo(*m, Sq("e5"));
    Press(*m, "enter");
    EXPECT_FALSE(m->selected());
    CursorTo(*m, Sq("h2"));
    Press(*m, "enter");
    EXPECT_FALSE(m->selected());
    EXPECT_TRUE(HasLine(*m, "! такой ход недопустим"));
    Play(*m, "e5", "g3");
    // From g3 the king can still take f2 and land on e1, so the chain is not over yet.
    EXPECT_EQ(m->game().ChainPos, Sq("g3"));
}

TEST_F(CheckersScreen, TheBotPlaysItsChainOneJumpPerTick) {
    auto m = NewCheckersModel(3);
    // After h2-g3 Black's d6 must take c5 and then c3.
    m->setGame(Position({"........", "....b...", "...b....", "..w.....", "........", "..w.....", ".......w", "........"}));
    // White has to be free to make this quiet move: c5 cannot take d6 because e7 stands behind it.
    // Black then goes from d6 over c5 to b4, and from b4 over c3 to d2.
    ASSERT_TRUE(test::PostsTimer(Play(*m, "h2", "g3"), botMoveMsg));
    const Cmd first = BotTick(*m);
    // A jump that leaves the chain open asks for another tick, so the two jumps show on the screen
    // one after the other; the last one asks for none.
    EXPECT_TRUE(test::PostsTimer(first, botMoveMsg));
    EXPECT_EQ(m->game().ChainPos, Sq("b4"));
    EXPECT_TRUE(HasLine(*m, "Бот думает (чёрные)..."));
    const Cmd second = BotTick(*m);
    EXPECT_TRUE(second.isNone());
    EXPECT_EQ(m->game().Turn, CheckersWhite);
    EXPECT_TRUE(m->game().At(Sq("d2")));
}

TEST_F(CheckersScreen, TheCursorStopsAtTheEdges) {
    auto m = NewCheckersModel(3);
    Press(*m, {"h", "left"});
    EXPECT_EQ(m->cursor(), Sq("a3"));
    // Nine presses are more than the seven steps across the board, so the extra ones test that the
    // cursor stays at the edge and does not wrap.
    for (int i = 0; i < 9; ++i) Press(*m, {"j", "l"});
    EXPECT_EQ(m->cursor(), Sq("h1"));
    for (int i = 0; i < 9; ++i) Press(*m, {"k", "right"});
    EXPECT_EQ(m->cursor(), Sq("h8"));
    for (int i = 0; i < 9; ++i) Press(*m, {"up", "left"});
    EXPECT_EQ(m->cursor(), Sq("a8"));
    for (const char* key : {"x", "H", "tab", "pgdown", ""}) Press(*m, key);
    EXPECT_EQ(m->cursor(), Sq("a8"));
    EXPECT_TRUE(m->message().empty());
}

TEST_F(CheckersScreen, TheEndOfAGameThenNewGameAndLeaving) {
    auto m = NewCheckersModel(3);
    m->setGame(Position({"........", "........", "........", "....b...", "...w....", "........", "........", "........"}));
    // This takes Black's last piece, which ends the game, so no bot timer follows.
    const Cmd c = Play(*m, "d4", "f6");
    EXPECT_TRUE(c.isNone());
    ASSERT_TRUE(m->game().Result);
    const auto lines = PlainLines(*m);
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[lines.size() - 3], "Вы выиграли!");
    EXPECT_EQ(lines[lines.size() - 2], "");
    EXPECT_EQ(lines.back(), "[n] новая партия   [q] в меню");
    EXPECT_FALSE(HasLine(*m, "Ход выполнен.")) << "no message once the game is over";
    EXPECT_NE(m->View().find(winStyle.Render("Вы выиграли!")), std::string::npos);

    const CheckersPos cur = m->cursor();
    for (const char* key : {"up", "h", "enter", "esc"}) EXPECT_TRUE(Press(*m, key).isNone());
    // A bot message that arrives after the end is ignored too.
    EXPECT_TRUE(BotTick(*m).isNone());
    EXPECT_EQ(m->cursor(), cur);

    // The new game resets the board, the result and the message, while the cursor and the bot's
    // depth carry over.
    EXPECT_TRUE(Press(*m, "n").isNone());
    EXPECT_FALSE(m->game().Result);
    EXPECT_EQ(m->game(), NewCheckersGame());
    EXPECT_EQ(m->cursor(), cur) << "the cursor carries over";
    EXPECT_TRUE(m->message().empty());
    EXPECT_EQ(m->bot().Depth, 3);

    EXPECT_FALSE(m->backToMenu());
    Press(*m, "q");
    EXPECT_TRUE(m->backToMenu());
}

TEST_F(CheckersScreen, ResultLinesForALossAndADraw) {
    struct Case {
        CheckersResult result;
        const char* line;
        const Style* style;
    };
    // The second value marks a draw and outweighs the colour: {CheckersWhite, true} shows the draw
    // line, not a win for White.
    const Case cases[] = {
        {{CheckersBlack, false}, "Победил бот.", &errorStyle},
        {{CheckersWhite, true}, "Ничья (слишком долго не было взятий).", &errorStyle},
    };
    for (const auto& c : cases) {
        auto m = NewCheckersModel(3);
        CheckersGameState g = NewCheckersGame();
        // Set straight on a starting board, because the screen takes its closing line from Result
        // and not from the pieces.
        g.Result = c.result;
        m->setGame(g);
        EXPECT_TRUE(HasLine(*m, c.line));
        EXPECT_NE(m->View().find(c.style->Render(c.line)), std::string::npos);
        EXPECT_FALSE(HasLine(*m, "Ваш ход (белые)"));
    }
}

TEST_F(CheckersScreen, QuitKeysAndEnglish) {
    auto m = NewCheckersModel(8);
    Play(*m, "c3", "d4");
    Press(*m, "q");
    EXPECT_TRUE(m->backToMenu()) << "q works on the bot's turn too";

    auto n = NewCheckersModel(8);
    // Unlike q, which just marks the model for the menu, ctrl+c returns the quit command and turns
    // the view into a farewell.
    EXPECT_TRUE(test::IsQuit(Press(*n, "ctrl+c")));
    EXPECT_EQ(n->View(), "До встречи!\n");

    SetLanguage(LangEN);
    auto e = NewCheckersModel(3);
    // From a3 the cursor goes up to a4, an empty light square, so enter brings up the English
    // error text.
    Press(*e, "up");
    Press(*e, "enter");
    EXPECT_EQ(PlainLines(*e).front(), "=== CHECKERS ===");
    EXPECT_TRUE(HasLine(*e, "Your turn (white)"));
    EXPECT_TRUE(HasLine(*e, "! you don't have a piece on that square"));
    EXPECT_TRUE(HasLine(*e, "[↑↓←→/hjkl] cursor   [enter] select a piece   [q] menu"));
}

}  // namespace
}  // namespace kb
