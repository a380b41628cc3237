/*
 * Drives the chess screen with key presses and messages, then checks the drawn text, the game
 * behind it and the command that comes back. A human move takes two enters, one to pick and one to
 * place, and returns a timer command; the tests do not wait for that timer but pass botMove() to
 * Update themselves. Wording is compared on plain text, while colours are checked by looking for
 * an exactly styled string in the raw view. Row 0 is rank 8 and row 7 is rank 1, so "up" lowers
 * the row. The language is shared by the whole program, so the fixture resets it around each test.
 */
#include "chess/chess_tui.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <vector>

#include "core/i18n.h"
#include "core/styles.h"
#include "chess_test_util.h"
#include "support/message_line.h"
#include "support/screen.h"
#include "core/board_styles.h"
#include "base/random.h"
#include "tui/text.h"
#include "support/widths.h"

namespace kb {
namespace {

using chesstest::Fen;
using chesstest::Sq;
using test::IsQuit;
using test::Plain;
using test::PlainLines;
using test::PostsTimer;
using test::Press;

class ChessScreen : public ::testing::Test {
protected:
    // The expected strings are Russian unless a test switches, and the reset afterwards keeps a
    // switch to English from leaking into the next test.
    void SetUp() override { SetLanguage(LangRU); }
    void TearDown() override { SetLanguage(LangRU); }

    // A text that the screen wraps onto two lines is not found, since the line break interrupts
    // it.
    static bool Has(const Model& m, const std::string& text) { return Plain(m).find(text) != std::string::npos; }
    // Moves the cursor of m to square by arrow keys.
    static void CursorTo(ChessModel& m, const std::string& square) {
        // The loops end only when the cursor arrives, so call this only while the screen takes
        // movement keys: on the bot's turn or after the end it would spin forever. From e1 to e4
        // the row goes from 7 to 4, which is three "up" presses.
        const ChessPos want = Sq(square);
        while (m.cursor().Row > want.Row) Press(m, "up");
        while (m.cursor().Row < want.Row) Press(m, "down");
        while (m.cursor().Col > want.Col) Press(m, "left");
        while (m.cursor().Col < want.Col) Press(m, "right");
    }
    // Needs a screen with nothing picked, or the first enter would count as a destination. Only
    // the command of the last enter is returned, as that is the one that may start the bot's turn.
    static Cmd MoveBy(ChessModel& m, const std::string& mv) {
        CursorTo(m, mv.substr(0, 2));
        Press(m, "enter");
        CursorTo(m, mv.substr(2, 2));
        return Press(m, "enter");
    }
    // A square is three columns wide with the piece in the middle, so the glyph is padded before
    // styling to match the drawn cell byte for byte.
    static std::string Cell(const Style& st, int fg, char glyph) {
        return WithPieceColor(st, fg).Render(std::string{' ', glyph, ' '});
    }
};

TEST_F(ChessScreen, InitialLayout) {
    auto m = NewChessModel(2);
    // White is the human and moves first, so there is no bot turn to schedule.
    EXPECT_TRUE(m->Init().isNone());
    EXPECT_EQ(m->cursor(), Sq("e1"));
    EXPECT_EQ(m->bot().Depth, 2);
    // The legend is longer than 80 columns and is wrapped onto two lines.
    const auto lines = PlainLines(*m);
    // Title, blank, file letters, eight ranks, blank, two legend lines, blank, turn, blank, hint
    // and a final empty line make 19. The check is fatal because the lines below are read by
    // index.
    ASSERT_EQ(lines.size(), 19u);
    EXPECT_EQ(lines[0], "=== ШАХМАТЫ ===");
    EXPECT_EQ(lines[1], "");
    EXPECT_EQ(lines[2], "   a  b  c  d  e  f  g  h");
    EXPECT_EQ(lines[3], "8   r  n  b  q  k  b  n  r ");
    EXPECT_EQ(lines[4], "7   p  p  p  p  p  p  p  p ");
    // Eight empty squares of three columns each give the 24 spaces.
    EXPECT_EQ(lines[5], "6  " + std::string(24, ' '));
    EXPECT_EQ(lines[10], "1   R  N  B  Q  K  B  N  R ");
    EXPECT_EQ(lines[11], "");
    // Wrapping swaps one space for the line break, so joining the halves with a space restores the
    // legend.
    EXPECT_EQ(lines[12] + " " + lines[13], T("chess.legend"));
    // Counted in code points, as a Cyrillic letter takes more than one byte.
    EXPECT_LE(test::CodePoints(lines[12]), 80);
    EXPECT_EQ(lines[14], "");
    EXPECT_EQ(lines[15], "Ваш ход (белые)");
    EXPECT_EQ(lines[16], "");
    EXPECT_EQ(lines[17], T("chess.hint.noselect"));
    EXPECT_EQ(lines[18], "");
    // Styles: the cursor on the white king, a dark square with a black piece.
    const std::string v = m->View();
    EXPECT_NE(v.find(Cell(checkersCursorStyle, checkersWhitePieceColor, 'K')), std::string::npos);
    EXPECT_NE(v.find(Cell(checkersLightSquare, checkersBlackPieceColor, 'r')), std::string::npos);  // a8
    EXPECT_NE(v.find(Cell(checkersDarkSquare, checkersBlackPieceColor, 'n')), std::string::npos);   // b8
    EXPECT_NE(v.find(titleStyle.Render("=== ШАХМАТЫ ===")), std::string::npos);
    // A wider terminal takes the legend on one line.
    m->Update(Msg::Size(140, 40));
    EXPECT_EQ(PlainLines(*m)[12], T("chess.legend"));
}

TEST_F(ChessScreen, LongHintsWrapBetweenKeyGroups) {
    auto m = NewChessModel(2);
    CursorTo(*m, "e2");
    Press(*m, "enter");
    auto lines = PlainLines(*m);
    // 84 columns in Russian: the last key group goes to a line of its own.
    auto at = std::find(lines.begin(), lines.end(), "[↑↓←→/hjkl] курсор   [enter] переместить (или отменить выбор)");
    ASSERT_NE(at, lines.end());
    EXPECT_EQ(*(at + 1), "[esc] отменить выбор");
    // The same model is drawn again without a key press, so the hint has to follow the language at
    // drawing time.
    SetLanguage(LangEN);
    EXPECT_TRUE(Has(*m, T("chess.hint.selected"))) << "80 columns fit as they are";
}

TEST_F(ChessScreen, PickErrors) {
    auto m = NewChessModel(2);
    // The cursor starts on e1, where White's own pieces block the king, so the pick itself is
    // refused.
    Press(*m, "enter");
    EXPECT_TRUE(m->isError());
    EXPECT_TRUE(test::ShowsMessage(*m, true));
    EXPECT_TRUE(Has(*m, "! такой ход недопустим")) << "the king has no move";
    EXPECT_NE(m->View().find(errorStyle.Render("! такой ход недопустим")), std::string::npos);
    Press(*m, {"up", "up", "enter"});  // e3, empty
    EXPECT_TRUE(Has(*m, "! на этой клетке нет вашей фигуры"));
    Press(*m, {"up", "up", "up", "up", "enter"});  // e7, a black pawn
    EXPECT_TRUE(Has(*m, "! на этой клетке нет вашей фигуры"));
    EXPECT_FALSE(m->selected());
    SetLanguage(LangEN);
    // The cursor is still on e7, so the same mistake is made again and now reported in English.
    Press(*m, "enter");
    EXPECT_TRUE(Has(*m, "! you don't have a piece on that square"));
}

TEST_F(ChessScreen, PickHighlightsDestinationsAndMoves) {
    auto m = NewChessModel(2);
    CursorTo(*m, "e2");
    Press(*m, "enter");
    ASSERT_EQ(m->selected(), Sq("e2"));
    EXPECT_TRUE(Has(*m, "[esc] отменить выбор"));
    CursorTo(*m, "e4");
    std::string v = m->View();
    // The cursor has moved on to e4, so e2 shows the style of a picked square instead of the
    // cursor's.
    EXPECT_NE(v.find(Cell(checkersSelStyle, checkersWhitePieceColor, 'P')), std::string::npos) << "picked e2";
    EXPECT_NE(v.find(checkersSelStyle.Render("   ")), std::string::npos) << "e3";
    // e4 is both a destination and the cursor's square, and the cursor style wins.
    EXPECT_NE(v.find(checkersCursorStyle.Render("   ")), std::string::npos) << "e4 under the cursor";

    // A refused destination keeps the pick.
    CursorTo(*m, "e5");
    EXPECT_TRUE(Press(*m, "enter").isNone());
    EXPECT_TRUE(Has(*m, "! такой ход недопустим"));
    EXPECT_EQ(m->selected(), Sq("e2"));

    CursorTo(*m, "e4");
    const Cmd c = Press(*m, "enter");
    EXPECT_TRUE(PostsTimer(c, botMoveMsg));
    EXPECT_FALSE(m->selected());
    EXPECT_EQ(m->message(), "Ход выполнен.");
    EXPECT_FALSE(m->isError());
    EXPECT_TRUE(test::ShowsMessage(*m, false));
    EXPECT_TRUE(Has(*m, "Бот думает (чёрные)..."));
    EXPECT_FALSE(Has(*m, T("chess.hint.noselect"))) << "no hint on the bot's turn";

    // Keys wait while the bot thinks.
    const ChessPos cur = m->cursor();
    // Both the command and the cursor are checked, so a key may neither act now nor move anything
    // behind the bot's back.
    EXPECT_TRUE(Press(*m, {"up", "enter", "esc"}).isNone());
    EXPECT_EQ(m->cursor(), cur);

    const Cmd after = m->Update(m->botMove());
    EXPECT_TRUE(after.isNone());
    EXPECT_EQ(m->game().Turn, ChessWhite);
    EXPECT_EQ(m->message(), "Бот сходил.");
    EXPECT_TRUE(Has(*m, "Ваш ход (белые)"));
    // A late timer on the human's turn does nothing.
    const ChessGameState before = m->game();
    // Timer messages can arrive when it is no longer the bot's turn; the whole game state is
    // compared to show that no second move is made.
    EXPECT_TRUE(m->Update(m->botMove()).isNone());
    EXPECT_EQ(m->game(), before);
}

// There are two ways to drop a pick. Enter on the picked square itself keeps the last message,
// here the refusal of g3, which a knight on g1 cannot reach; after a new pick and esc the message
// is empty.
TEST_F(ChessScreen, DroppingThePick) {
    auto m = NewChessModel(2);
    CursorTo(*m, "g1");
    Press(*m, "enter");
    ASSERT_TRUE(m->selected());
    CursorTo(*m, "g3");
    Press(*m, "enter");  // refused: sets a message
    CursorTo(*m, "g1");
    Press(*m, "enter");
    EXPECT_FALSE(m->selected());
    EXPECT_EQ(m->message(), "такой ход недопустим") << "dropping keeps the message";
    Press(*m, "enter");
    Press(*m, "esc");
    EXPECT_FALSE(m->selected());
    EXPECT_EQ(m->message(), "");
}

TEST_F(ChessScreen, CursorStopsAtTheEdges) {
    auto m = NewChessModel(2);
    // Ten presses are more than the seven steps that cross the board, so the extra ones push
    // against the edge.
    for (int i = 0; i < 10; i++) Press(*m, {"j", "l"});
    EXPECT_EQ(m->cursor(), (ChessPos{7, 7}));
    for (int i = 0; i < 10; i++) Press(*m, {"k", "h"});
    EXPECT_EQ(m->cursor(), (ChessPos{0, 0}));
    const std::string before = m->View();
    // "n" and a capital "Q" are among the keys that must do nothing while a game is running.
    EXPECT_TRUE(Press(*m, {"x", "Q", "pgup", "n"}).isNone());
    EXPECT_EQ(m->View(), before);
}

TEST_F(ChessScreen, CastlingByPointingTheKingTwoSquaresAway) {
    ChessModel m(2, Fen("r3k2r/pppppppp/8/8/8/8/PPPPPPPP/R3K2R w KQkq - 0 1"));
    Press(m, "enter");
    ASSERT_EQ(m.selected(), Sq("e1"));
    // d1, f1, c1 and g1 are highlighted: the cursor is on e1, so four selection cells in row 1.
    const auto lines = SplitLines(m.View());
    // Rank 8 is drawn at index 3, below the title, a blank and the file letters, so rank 1 is at 3
    // + 7 = 10.
    const std::string rank1 = lines[10];
    size_t count = 0;
    // Searching again from one past the last hit counts each highlighted empty square once. The
    // king's own square has a glyph and the cursor style, so it does not match.
    for (size_t at = rank1.find(checkersSelStyle.Render("   ")); at != std::string::npos;
         at = rank1.find(checkersSelStyle.Render("   "), at + 1))
        count++;
    EXPECT_EQ(count, 4u);
    CursorTo(m, "g1");
    EXPECT_TRUE(PostsTimer(Press(m, "enter"), botMoveMsg));
    EXPECT_EQ(m.game().at(Sq("g1")), (ChessPiece{ChessWhite, ChessKing}));
    // Pointing only the king must bring the rook over from h1 as well.
    EXPECT_EQ(m.game().at(Sq("f1")), (ChessPiece{ChessWhite, ChessRook}));
}

TEST_F(ChessScreen, CheckLineAboveTheTurnLine) {
    // White to move in check, then Black in check on the bot's turn.
    ChessModel m(2, Fen("4k3/8/8/8/8/8/4q3/R3K3 w - - 0 1"));
    auto lines = PlainLines(m);
    auto at = std::find(lines.begin(), lines.end(), "Шах!");
    ASSERT_NE(at, lines.end());
    EXPECT_EQ(*(at + 1), "Ваш ход (белые)");
    EXPECT_NE(m.View().find(errorStyle.Render("Шах!")), std::string::npos);
    CursorTo(m, "e1");
    Press(m, "enter");
    CursorTo(m, "e2");
    Press(m, "enter");  // the king takes the queen
    EXPECT_FALSE(Has(m, "Шах!"));
    // White's king on e1 stands on the e-file and neither rook attacks e8, so there is no check
    // line; in the next position the rook on e1 has the open file to e8.
    ChessModel b(2, Fen("4k3/8/8/8/8/8/8/R3K2R b - - 0 1"));
    EXPECT_FALSE(Has(b, "Шах!"));
    ChessModel c(2, Fen("4k3/8/8/8/8/8/8/4R1K1 b - - 0 1"));
    lines = PlainLines(c);
    at = std::find(lines.begin(), lines.end(), "Шах!");
    ASSERT_NE(at, lines.end());
    EXPECT_EQ(*(at + 1), "Бот думает (чёрные)...");
    EXPECT_TRUE(PostsTimer(c.Init(), botMoveMsg)) << "the bot is to move";
}

TEST_F(ChessScreen, HumanMatesThenNewGameAndLeave) {
    // Depth 4 differs from the 2 used elsewhere, so the check after "n" shows that a new game
    // keeps the bot's depth. The rook on h8 takes the back rank while the king on b6 covers a7 and
    // b7, which is mate.
    ChessModel m(4, Fen("k7/8/1K6/8/8/8/8/7R w - - 0 1"));
    const Cmd c = MoveBy(m, "h1h8");
    EXPECT_TRUE(c.isNone()) << "no bot turn after the end";
    const auto lines = PlainLines(m);
    // After the end the screen closes with the result, a blank line and the hint, with no empty
    // line behind it.
    EXPECT_EQ(lines[lines.size() - 3], "Мат! Вы выиграли!");
    EXPECT_EQ(lines.back(), "[n] новая партия   [q] в меню");
    EXPECT_NE(m.View().find(winStyle.Render("Мат! Вы выиграли!")), std::string::npos);
    EXPECT_FALSE(Has(m, "Ход выполнен.")) << "the message is not shown after the end";
    const ChessPos cursor = m.cursor();
    Press(m, {"up", "enter"});
    EXPECT_EQ(m.cursor(), cursor) << "movement keys do nothing after the end";

    EXPECT_TRUE(Press(m, "n").isNone());
    EXPECT_EQ(m.game(), NewChessGame());
    // A new game resets the board and the message but leaves the cursor where it was.
    EXPECT_EQ(m.cursor(), cursor);
    EXPECT_EQ(m.message(), "");
    EXPECT_EQ(m.bot().Depth, 4);
    EXPECT_FALSE(m.backToMenu());
    Press(m, "q");
    EXPECT_TRUE(m.backToMenu());
}

TEST_F(ChessScreen, BotMatesAndDrawsInBothLanguages) {
    // The bot is to move and has mate at once: with the queen holding the second rank, c3c1 takes
    // the first.
    ChessModel m(2, Fen("7k/8/8/8/8/2r5/1q6/7K b - - 0 1"));
    EXPECT_TRUE(PostsTimer(m.Init(), botMoveMsg));
    EXPECT_TRUE(m.Update(m.botMove()).isNone());
    ASSERT_TRUE(m.game().Result);
    EXPECT_TRUE(Has(m, "Мат! Победил бот."));
    EXPECT_NE(m.View().find(errorStyle.Render("Мат! Победил бот.")), std::string::npos);
    SetLanguage(LangEN);
    EXPECT_TRUE(Has(m, "Checkmate! The bot won."));
    EXPECT_TRUE(Has(m, "[n] new game   [q] menu"));

    struct DrawCase {
        const char* fen;
        const char* move;
        const char* ru;
        const char* en;
    };
    // One move ends each game. f1f7 leaves the king on h8 unattacked but with no square to go to;
    // e1d1 takes the rook and leaves a lone bishop; a1a2 is a quiet move that brings the clock
    // from 149 to 150.
    const DrawCase draws[] = {
        {"7k/8/6K1/8/8/8/8/5Q2 w - - 0 1", "f1f7", "Ничья (пат).", "Draw (stalemate)."},
        {"4k3/8/8/8/8/8/8/3rKB2 w - - 5 1", "e1d1", "Ничья (недостаточно материала для мата).",
         "Draw (insufficient material)."},
        {"4k3/8/8/8/8/8/8/R3K3 w - - 149 1", "a1a2", "Ничья (слишком долго без взятий и ходов пешками).",
         "Draw (too long without captures or pawn moves)."},
    };
    for (const auto& d : draws) {
        ChessModel s(2, Fen(d.fen));
        // The pass before, or the mate above, left the language English.
        SetLanguage(LangRU);
        MoveBy(s, d.move);
        EXPECT_TRUE(Has(s, d.ru)) << d.fen;
        // A draw is drawn in the same style as a loss, not in the winning one.
        EXPECT_NE(s.View().find(errorStyle.Render(d.ru)), std::string::npos);
        SetLanguage(LangEN);
        EXPECT_TRUE(Has(s, d.en)) << d.fen;
        EXPECT_TRUE(Has(s, "=== CHESS ==="));
    }
}

TEST_F(ChessScreen, QuitAndLeaveAtAnyTime) {
    auto m = NewChessModel(2);
    CursorTo(*m, "e2");
    Press(*m, "enter");
    CursorTo(*m, "e4");
    Press(*m, "enter");  // the bot's turn now
    // Leaving is not held back with the other keys while the bot thinks.
    Press(*m, "q");
    EXPECT_TRUE(m->backToMenu());
    auto n = NewChessModel(2);
    // Unlike "q", which only marks the return to the menu, ctrl+c ends the program, and the
    // farewell then replaces the whole screen.
    EXPECT_TRUE(IsQuit(Press(*n, "ctrl+c")));
    EXPECT_TRUE(n->quitting());
    EXPECT_EQ(Plain(*n), "До встречи!\n");
    EXPECT_TRUE(n->Update(Msg::Size(100, 40)).isNone());
}

// Random keys and bot ticks: nothing crashes, the cursor stays on the board, the view is
// always drawn and the game only ever changes through legal moves.
TEST_F(ChessScreen, SoakOfRandomKeys) {
    // The keys that leave or quit are left out, so the loop can demand that neither happens.
    // Enter, space, up and down are listed twice to come up more often.
    const char* keys[] = {"up", "down", "left", "right", "h", "j", "k", "l", "enter", " ",
                          "esc", "n", "x", "pgup", "enter", " ", "up", "down"};
    // A fixed seed repeats the same run, so a failure can be reproduced.
    Rng rng(4242);
    auto m = NewChessModel(2);
    int games = 0, moves = 0;
    for (int i = 0; i < 3000; i++) {
        const ChessGameState before = m->game();
        Cmd c;
        // The branch that plays a move relies on this list being empty on the bot's turn and after
        // the end, because CursorTo would never arrive there.
        const auto steps = legalChessSteps(m->game(), ChessWhite);
        // The tick is sent whoever is to move, so late timers on the human's turn are covered too.
        if (rng.Intn(8) == 0) {
            c = m->Update(m->botMove());
        } else if (!steps.empty() && rng.Intn(4) == 0) {
            // Now and then a legal move by the keys, so that games go on to their end.
            const auto& st = steps[size_t(rng.Intn(int64_t(steps.size())))];
            // Clears a pick left by earlier random keys; otherwise the next enter would be read as
            // its destination.
            Press(*m, "esc");
            CursorTo(*m, ChessSquareName(st.From));
            Press(*m, "enter");
            CursorTo(*m, ChessSquareName(st.To));
            c = Press(*m, "enter");
        } else {
            c = Press(*m, keys[rng.Intn(int64_t(std::size(keys)))]);
        }
        ASSERT_FALSE(IsQuit(c));
        ASSERT_TRUE(m->cursor().inBounds());
        ASSERT_FALSE(m->View().empty());
        // Cursor steps, picks and refused moves leave the game equal, and only real changes are
        // examined below.
        if (m->game() == before) continue;
        // The start position after a finished game means "n" was pressed, which is not a move and
        // must not reach the turn check.
        if (m->game() == NewChessGame() && before.Result) {
            games++;
            continue;
        }
        moves++;
        // The human's move and the bot's reply come from separate updates, so the turn changes
        // hands exactly once per pass.
        ASSERT_EQ(m->game().Turn, Opponent(before.Turn)) << "one whole move at a time";
        // Checked in both directions: a result needs one of these endings, and none of them may
        // pass without a result.
        ASSERT_EQ(m->game().Result.has_value(), !m->game().hasAnyLegalMove(m->game().Turn) ||
                                                    m->game().hasInsufficientMaterial() ||
                                                    m->game().HalfmoveClock >= maxChessHalfmovesWithoutProgress);
    }
    EXPECT_FALSE(m->backToMenu());
    // Guards against a run that proves little because the random keys hardly ever moved a piece or
    // finished a game. Moves of both sides are counted.
    EXPECT_GT(moves, 200);
    EXPECT_GT(games, 2);
}

}  // namespace
}  // namespace kb
