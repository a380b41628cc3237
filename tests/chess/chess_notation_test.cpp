// Long algebraic notation of the moves the log shows, and the screen's log of a short game.
#include <gtest/gtest.h>

#include "chess/chess_notation.h"
#include "chess/chess_test_util.h"
#include "chess/chess_tui.h"
#include "support/screen.h"
#include "core/i18n.h"

namespace kb {
namespace {

using chesstest::Fen;
using chesstest::Sq;

// Each row loads a position from FEN, cuts the four-letter move into two square names ("e2e4"
// gives "e2" and "e4") and compares the text with what the log would show. Castling is given as
// the king's two-square move, so e1g1 must come out as O-O. En passant has to show the capture
// sign although d6 is empty, a promotion names the queen though the move never asks for one, and
// an illegal move gives an empty string.
TEST(ChessNotation, Table) {
    struct Case {
        const char* name;
        const char* fen;
        const char* move;
        const char* want;
    } cases[] = {
        {"pawn double step", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq -", "e2e4", "e2–e4"},
        {"knight", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq -", "g1f3", "Ng1–f3"},
        {"black's pawn", "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3", "e7e5", "e7–e5"},
        {"capture", "4k3/8/3p4/4N3/8/8/8/4K3 w - -", "e5d7", "Ne5–d7"},
        {"pawn takes", "4k3/4p3/3P4/8/8/8/8/4K3 b - -", "e7d6", "e7×d6"},
        {"piece takes", "4k3/8/8/3p4/8/8/8/3QK3 w - -", "d1d5", "Qd1×d5"},
        {"en passant", "4k3/8/8/3pP3/8/8/8/4K3 w - d6", "e5d6", "e5×d6"},
        {"castle king side", "4k3/8/8/8/8/8/8/4K2R w K -", "e1g1", "O-O"},
        {"castle queen side", "r3k3/8/8/8/8/8/8/4K3 b q -", "e8c8", "O-O-O"},
        {"promotion", "8/4P3/8/8/8/8/k7/4K3 w - -", "e7e8", "e7–e8=Q"},
        {"capturing promotion", "3r4/4P3/8/8/8/8/k7/4K3 w - -", "e7d8", "e7×d8=Q"},
        {"check", "4k3/8/8/8/8/8/8/R3K3 w - -", "a1a8", "Ra1–a8+"},
        {"mate", "6k1/5ppp/8/8/8/8/8/R3K3 w - -", "a1a8", "Ra1–a8#"},
        {"illegal", "4k3/8/8/8/8/8/8/4K3 w - -", "e1e3", ""},
    };
    for (const Case& c : cases) {
        const ChessGameState s = Fen(c.fen);
        const std::string m = c.move;
        EXPECT_EQ(ChessMoveNotation(s, Sq(m.substr(0, 2)), Sq(m.substr(2, 2))), c.want) << c.name;
    }
}

TEST(ChessLog, BothSidesMovesAreLoggedInOrder) {
    SetLanguage(LangEN);
    ChessModel m(1, NewChessGame());
    // Rows count down from rank 8, so "down" raises Row. One key is pressed per pass and the
    // cursor read again, rows before columns; the first enter picks the piece and the second
    // places it.
    auto move = [&](const char* from, const char* to) {
        // Straight to the squares: the cursor walk is the screen tests' business.
        while (m.cursor() != Sq(from)) {
            const ChessPos c = m.cursor(), t = Sq(from);
            test::Press(m, c.Row < t.Row ? "down" : c.Row > t.Row ? "up" : c.Col < t.Col ? "right" : "left");
        }
        test::Press(m, "enter");
        while (m.cursor() != Sq(to)) {
            const ChessPos c = m.cursor(), t = Sq(to);
            test::Press(m, c.Row < t.Row ? "down" : c.Row > t.Row ? "up" : c.Col < t.Col ? "right" : "left");
        }
        test::Press(m, "enter");
    };
    move("e2", "e4");
    ASSERT_EQ(m.log().size(), 1u);
    EXPECT_EQ(m.log().back().text(), "You (white): e2–e4");
    // Hands over the bot's turn directly, with no waiting for the timer.
    m.Update(m.botMove());
    ASSERT_EQ(m.log().size(), 2u);
    // Only the prefix is checked, because the bot's choice of move is not fixed here.
    EXPECT_EQ(m.log().lines()[1].rfind("Bot (black): ", 0), 0u) << m.log().lines()[1];
    SetLanguage(LangRU);
    EXPECT_EQ(m.log().lines()[0], "Вы (белые): e2–e4") << "translated when shown";
}

}  // namespace
}  // namespace kb
