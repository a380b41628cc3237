// Draughts notation: simple moves, capture chains built jump by jump, a crowning mid-chain.
#include <gtest/gtest.h>

#include "checkers/checkers_notation.h"
#include "checkers/checkers_tui.h"
#include "core/i18n.h"

namespace kb {
namespace {

// Row 0 is rank 8 and column 0 is file a, so "c3" gives '8' - '3' = 5 and 'c' - 'a' = 2, that is
// {5, 2}. Callers pass two-character names from a1 to h8.
CheckersPos Sq(const std::string& n) { return CheckersPos{'8' - n[1], n[0] - 'a'}; }

// Clears the board of a new game, so what is not reset here stays as a new game has it. Callers
// then place both colours before moving, because taking the last enemy piece ends the game.
CheckersGameState Empty(CheckersColor turn) {
    CheckersGameState g = NewCheckersGame();
    for (auto& row : g.Board) row.fill(std::nullopt);
    g.Turn = turn;
    return g;
}

// Plays the steps (each "c3e5") on g, feeding each to the notation; returns what it completed.
std::vector<std::string> PlaySteps(CheckersGameState& g, const std::vector<std::string>& steps) {
    CheckersNotation n;
    std::vector<std::string> done;
    for (const std::string& s : steps) {
        const CheckersPos from = Sq(s.substr(0, 2)), to = Sq(s.substr(2, 2));
        // Asked before Move, while the taken piece is still on the board.
        const bool cap = CheckersStepCaptures(g, from, to);
        EXPECT_EQ(g.Move(from, to), nullptr) << s;
        // The last argument says whether the move is over: ChainPos is empty once no further jump
        // is due, and a Result ends a chain too. Until then step returns nothing and holds the
        // squares so far.
        if (auto m = n.step(from, to, cap, !g.ChainPos || g.Result)) done.push_back(*m);
    }
    EXPECT_EQ(n.pending(), "");
    return done;
}

TEST(CheckersNotation, SquareNames) {
    EXPECT_EQ(CheckersSquareName(CheckersPos{7, 0}), "a1");
    EXPECT_EQ(CheckersSquareName(CheckersPos{0, 7}), "h8");
    EXPECT_EQ(CheckersSquareName(CheckersPos{5, 2}), "c3");
    EXPECT_EQ(CheckersSquareName(CheckersPos{8, 0}), "??");
}

TEST(CheckersNotation, MovesAndChains) {
    const CheckersPiece w{CheckersWhite, false}, b{CheckersBlack, false}, bk{CheckersBlack, true};
    struct Case {
        const char* name;
        CheckersColor turn;
        std::vector<std::pair<const char*, CheckersPiece>> pieces;
        std::vector<std::string> steps;
        std::vector<std::string> want;
    };
    // A quiet step joins its squares with '-', a capture with ':'. In "two jumps" c3 takes d4 and
    // lands on e5, which completes nothing, then takes f6 and yields c3:e5:g7. The idle a7 keeps
    // Black in play after both captures.
    const Case cases[] = {
        {"simple move", CheckersWhite, {{"c3", w}, {"h8", b}}, {"c3d4"}, {"c3-d4"}},
        {"single capture", CheckersWhite, {{"c3", w}, {"d4", b}, {"h8", b}}, {"c3e5"}, {"c3:e5"}},
        {"two jumps", CheckersWhite, {{"c3", w}, {"d4", b}, {"f6", b}, {"a7", b}}, {"c3e5", "e5g7"}, {"c3:e5:g7"}},
        {"black's chain", CheckersBlack, {{"f6", b}, {"e5", w}, {"c3", w}, {"h2", w}}, {"f6d4", "d4b2"}, {"f6:d4:b2"}},
        {"king's long move", CheckersBlack, {{"a1", bk}, {"h2", w}}, {"a1e5"}, {"a1-e5"}},
        // The man is crowned on f8 mid-chain and goes on as a king, flying over the squares it
        // came by to take c5: one move, one line.
        {"crowned mid-chain", CheckersWhite, {{"d6", w}, {"e7", b}, {"c5", b}, {"h8", b}}, {"d6f8", "f8b4"},
         {"d6:f8:b4"}},
        {"two moves in turn", CheckersWhite, {{"c3", w}, {"h6", b}}, {"c3d4", "h6g5"}, {"c3-d4", "h6-g5"}},
    };
    for (const Case& c : cases) {
        CheckersGameState g = Empty(c.turn);
        for (const auto& [sq, piece] : c.pieces) g.At(Sq(sq)) = piece;
        EXPECT_EQ(PlaySteps(g, c.steps), c.want) << c.name;
    }
}

TEST(CheckersNotation, CrowningHappensMidChain) {
    CheckersGameState g = Empty(CheckersWhite);
    g.At(Sq("d6")) = CheckersPiece{CheckersWhite, false};
    g.At(Sq("e7")) = CheckersPiece{CheckersBlack, false};
    g.At(Sq("c5")) = CheckersPiece{CheckersBlack, false};
    g.At(Sq("h8")) = CheckersPiece{CheckersBlack, false};
    CheckersNotation n;
    ASSERT_EQ(g.Move(Sq("d6"), Sq("f8")), nullptr);
    // With c5 still to be taken ChainPos is set, so the last argument is false and the move stays
    // pending.
    EXPECT_FALSE(n.step(Sq("d6"), Sq("f8"), true, !g.ChainPos));
    EXPECT_TRUE(g.At(Sq("f8"))->King);
    EXPECT_EQ(n.pending(), "d6:f8");
    ASSERT_EQ(g.Move(Sq("f8"), Sq("b4")), nullptr);
    EXPECT_EQ(n.step(Sq("f8"), Sq("b4"), true, !g.ChainPos), "d6:f8:b4");
}

TEST(CheckersLog, TheScreenLogsWholeMovesOfBothSides) {
    SetLanguage(LangEN);
    CheckersModel m(1);
    CheckersGameState g = Empty(CheckersWhite);
    g.At(Sq("c3")) = CheckersPiece{CheckersWhite, false};
    g.At(Sq("d4")) = CheckersPiece{CheckersBlack, false};
    g.At(Sq("f6")) = CheckersPiece{CheckersBlack, false};
    g.At(Sq("a7")) = CheckersPiece{CheckersBlack, false};
    m.setGame(g);
    auto pick = [&](const std::string& sq) {
        const CheckersPos t = Sq(sq);
        // Walks rows first, then columns. The farthest square is 7 + 7 = 14 keys away, so 16 tries
        // suffice and a stuck cursor cannot hang the test.
        for (int i = 0; i < 16 && m.cursor() != t; ++i) {
            const CheckersPos c = m.cursor();
            m.Update(Msg::Key(c.Row < t.Row ? "down" : c.Row > t.Row ? "up" : c.Col < t.Col ? "right" : "left"));
        }
        m.Update(Msg::Key("enter"));
    };
    pick("c3");
    pick("e5");
    EXPECT_TRUE(m.log().empty()) << "the chain is not over yet";
    pick("g7");
    ASSERT_EQ(m.log().size(), 1u);
    EXPECT_EQ(m.log().back().text(), "You (white): c3:e5:g7");
    // Black has just a7 left and b6 is its one legal step, so the expected line does not depend on
    // the search.
    m.Update(m.botMove());
    ASSERT_EQ(m.log().size(), 2u);
    EXPECT_EQ(m.log().back().text(), "Bot (black): a7-b6");
    SetLanguage(LangRU);
}

}  // namespace
}  // namespace kb
