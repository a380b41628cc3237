/*
 * Chooses a draughts step by alpha-beta search over copied game states. The plain search lists the
 * legal steps, applies each to a clone, recurses in minimax and scores the ends with leafScore.
 * The bot itself plays through fastDecideCheckers, which has to match the plain search, so a
 * change to step order, piece values or cut-offs here needs its twin there.
 */
#include "checkers/checkers_bot.h"

#include <algorithm>
#include <array>
#include <optional>

#include "checkers/checkers_fast_search.h"

namespace kb {

int64_t checkersSearchDepth(int64_t depth) { return depth <= 0 ? defaultCheckersDepth : depth; }

std::vector<checkersMoveStep> legalStepsForColor(const CheckersGameState& state, CheckersColor color) {
    std::vector<checkersMoveStep> out;
    if (state.ChainPos) {
        for (const auto& o : state.LegalMovesFrom(*state.ChainPos)) out.push_back({*state.ChainPos, o.To});
        return out;
    }
    // Row by row, then column by column: this order settles ties between equal steps and affects
    // which branches get cut off.
    for (int64_t r = 0; r < 8; ++r) {
        for (int64_t c = 0; c < 8; ++c) {
            const auto& pc = state.Board[r][c];
            if (!pc || pc->Color != color) continue;
            for (const auto& o : state.LegalMovesFrom({r, c})) out.push_back({{r, c}, o.To});
        }
    }
    return out;
}

// Copies field by field, so a field added to the game state that Move or the scoring reads must be
// added here too.
CheckersGameState cloneCheckers(const CheckersGameState& state) {
    CheckersGameState copy;
    for (int64_t r = 0; r < 8; ++r)
        for (int64_t c = 0; c < 8; ++c)
            if (state.Board[r][c]) copy.Board[r][c] = CheckersPiece{state.Board[r][c]->Color, state.Board[r][c]->King};
    copy.Turn = state.Turn;
    copy.MovesSinceCapture = state.MovesSinceCapture;
    copy.ChainPos = state.ChainPos;
    copy.Result = state.Result;
    return copy;
}

int64_t evaluateCheckers(const CheckersGameState& state, CheckersColor perspective) {
    if (state.Result) {
        if (state.Result->Draw) return 0;
        return state.Result->Winner == perspective ? checkersWinScore : -checkersWinScore;
    }
    int64_t score = 0;
    for (int64_t r = 0; r < 8; ++r) {
        for (int64_t c = 0; c < 8; ++c) {
            const auto& pc = state.Board[r][c];
            if (!pc) continue;
            // A man gains up to 2 on its way to crowning: White is worth 10 on row 7, 11 on row 4
            // and 12 on row 1, while Black counts from row 0.
            int64_t v = pc->King ? 18 : 10 + (pc->Color == CheckersWhite ? (7 - r) / 3 : r / 3);
            score += pc->Color == perspective ? v : -v;
        }
    }
    return score;
}

namespace {

// A finished game scores by how much depth is left: an earlier win beats a later one.
int64_t leafScore(const CheckersGameState& state, int64_t depth, CheckersColor perspective) {
    int64_t s = evaluateCheckers(state, perspective);
    // With 3 plies left a win scores 100003 and a loss -100003; a draw stays 0.
    if (state.Result && !state.Result->Draw) s += s > 0 ? depth : -depth;
    return s;
}

CheckersGameState child(const CheckersGameState& state, const checkersMoveStep& st) {
    CheckersGameState next = cloneCheckers(state);
    next.Move(st.From, st.To);
    return next;
}

}  // namespace

int64_t minimax(const CheckersGameState& state, int64_t depth, int64_t alpha, int64_t beta,
                CheckersColor perspective, int64_t* nodes) {
    if (nodes) ++*nodes;
    if (state.Result || depth == 0) return leafScore(state, depth, perspective);
    const auto steps = legalStepsForColor(state, state.Turn);
    // Without this an empty list would return the start bound as if it were a score.
    if (steps.empty()) return leafScore(state, depth, perspective);
    // Turn, not depth parity, picks the side: during a capture chain the same player moves again.
    if (state.Turn == perspective) {
        int64_t best = checkersAlphaStart;
        for (const auto& st : steps) {
            best = std::max(best, minimax(child(state, st), depth - 1, alpha, beta, perspective, nodes));
            alpha = std::max(alpha, best);
            if (alpha >= beta) break;
        }
        return best;
    }
    int64_t best = checkersBetaStart;
    for (const auto& st : steps) {
        best = std::min(best, minimax(child(state, st), depth - 1, alpha, beta, perspective, nodes));
        beta = std::min(beta, best);
        if (beta <= alpha) break;
    }
    return best;
}

CheckersDecision DecideMovePlain(const CheckersBot& bot, const CheckersGameState& state) {
    CheckersDecision d;
    const auto steps = legalStepsForColor(state, state.Turn);
    if (steps.empty()) return d;
    const int64_t depth = checkersSearchDepth(bot.Depth);
    int64_t alpha = checkersAlphaStart, best = checkersAlphaStart;
    for (const auto& st : steps) {
        int64_t score = minimax(child(state, st), depth - 1, alpha, checkersBetaStart, state.Turn, &d.nodes);
        // Strictly greater, because a later step searched with alpha at best may return only an
        // upper bound equal to best; taking it could swap a proven step for a worse one. Among
        // equals the first listed wins.
        if (score > best) {
            best = score;
            d.step = st;
            d.found = true;
        }
        alpha = std::max(alpha, best);
    }
    d.score = best;
    return d;
}

CheckersDecision CheckersBot::DecideMove(const CheckersGameState& state) const {
    return fastDecideCheckers(state, checkersSearchDepth(Depth));
}

Error CheckersBot::PlayFullTurn(CheckersGameState& state) const {
    CheckersDecision d = DecideMove(state);
    // Having no step to play is not an error and leaves the state untouched.
    if (!d.found) return nullptr;
    return state.Move(d.step.From, d.step.To);
}

}  // namespace kb
