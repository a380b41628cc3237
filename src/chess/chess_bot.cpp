/*
 * Scores positions and picks a step for the side to move. The plain search lists the legal steps,
 * plays each on its own copy of the state and lets minimaxChess score the copies, always from the
 * perspective of the side that is choosing. DecideMove takes its step from fastChessSearch
 * instead, which turns to the plain search for positions its own board does not accept.
 */
#include "chess/chess_bot.h"

#include <algorithm>
#include <array>

#include "chess/chess_fast.h"

namespace kb {

namespace {

// A mate found with more depth left is nearer, so it weighs more for the winner.
int64_t scoreNode(const ChessGameState& s, int64_t depth, ChessColor perspective) {
    // A mate with 2 plies left scores 1000002 for the winner and -1000002 for the loser; at depth
    // 0 it is 1000000 either way.
    const int64_t e = evaluateChess(s, perspective);
    if (!s.Result || !s.Result->Checkmate) return e;
    return e > 0 ? e + depth : e - depth;
}

ChessGameState child(const ChessGameState& s, const chessMoveStep& step) {
    ChessGameState next = cloneChess(s);
    next.Move(step.From, step.To);
    return next;
}

}  // namespace

std::vector<chessMoveStep> legalChessSteps(const ChessGameState& s, ChessColor color) {
    std::vector<chessMoveStep> out;
    for (int64_t r = 0; r < 8; r++)
        for (int64_t c = 0; c < 8; c++) {
            const auto& p = s.Board[r][c];
            if (!p || p->Color != color) continue;
            for (const auto& opt : s.LegalMovesFrom({r, c})) out.push_back({{r, c}, opt.To});
        }
    return out;
}

int64_t evaluateChess(const ChessGameState& s, ChessColor perspective) {
    if (s.Result) {
        if (s.Result->Draw) return 0;
        return s.Result->Winner == perspective ? chessWinScore : -chessWinScore;
    }
    int64_t sum = 0;
    for (int64_t r = 0; r < 8; r++)
        for (int64_t c = 0; c < 8; c++) {
            const auto& p = s.Board[r][c];
            if (!p) continue;
            // The centre bonus runs from 6 at row 3, column 3 down to -2 at row 7, column 7.
            const int64_t v = chessPieceValue[p->Type] + chessCenterBonus(r, c);
            sum += p->Color == perspective ? v : -v;
        }
    return sum;
}

int64_t minimaxChess(const ChessGameState& s, int64_t depth, int64_t alpha, int64_t beta,
                     ChessColor perspective, int64_t* nodes) {
    if (nodes) ++*nodes;
    if (s.Result || depth == 0) return scoreNode(s, depth, perspective);
    const auto steps = legalChessSteps(s, s.Turn);
    if (steps.empty()) return evaluateChess(s, perspective);
    if (s.Turn == perspective) {
        int64_t best = chessMinScore;
        for (const auto& step : steps) {
            best = std::max(best, minimaxChess(child(s, step), depth - 1, alpha, beta, perspective, nodes));
            alpha = std::max(alpha, best);
            // With alpha 50 and beta 30 the other side already holds this line to 30 elsewhere, so
            // the remaining steps cannot change the choice.
            if (alpha >= beta) break;
        }
        return best;
    }
    int64_t best = chessMaxScore;
    for (const auto& step : steps) {
        best = std::min(best, minimaxChess(child(s, step), depth - 1, alpha, beta, perspective, nodes));
        beta = std::min(beta, best);
        if (beta <= alpha) break;
    }
    return best;
}

ChessSearchResult plainChessSearch(const ChessBot& bot, const ChessGameState& s) {
    ChessSearchResult res;
    const auto steps = legalChessSteps(s, s.Turn);
    if (steps.empty()) return res;
    const int64_t depth = chessSearchDepth(bot);
    int64_t alpha = chessMinScore, best = chessMinScore;
    for (const auto& step : steps) {
        // Beta stays at its maximum, so no root step is skipped. A later step that only equals the
        // best fails the strict test below, and the earliest in list order is kept.
        const int64_t score = minimaxChess(child(s, step), depth - 1, alpha, chessMaxScore, s.Turn, &res.Nodes);
        if (score > best) {
            best = score;
            res.Step = step;
            res.Found = true;
        }
        alpha = std::max(alpha, best);
    }
    res.Score = best;
    return res;
}

std::optional<chessMoveStep> DecideMove(const ChessBot& bot, const ChessGameState& s) {
    const auto res = fastChessSearch(bot, s);
    if (!res.Found) return std::nullopt;
    return res.Step;
}

Error PlayFullTurn(const ChessBot& bot, ChessGameState& s) {
    const auto step = DecideMove(bot, s);
    // Null also stands for a played move, so the return value does not tell the two apart.
    if (!step) return nullptr;
    return s.Move(step->From, step->To);
}

}  // namespace kb
