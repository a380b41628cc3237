/*
 * Rules engine for checkers on an 8x8 board: it sets up the start position, lists steps and
 * applies them one at a time. Per-piece generators feed LegalMovesFrom, which adds the turn, chain
 * and forced-capture rules, and Move accepts only a step found there. Each jump of a multi-capture
 * is its own Move call; ChainPos carries the obligation between calls, and the turn passes only
 * when the chain ends. After that the result is settled for the side now to move.
 */
#include "checkers/checkers_game.h"

namespace kb {

namespace {

// May return a square off the board, so callers test inBounds before reading At.
CheckersPos step(CheckersPos p, const std::array<int, 2>& d, int64_t dist) {
    return CheckersPos{p.Row + d[0] * dist, p.Col + d[1] * dist};
}

int64_t forwardRow(CheckersColor c) { return c == CheckersWhite ? -1 : +1; }

}  // namespace

CheckersGameState NewCheckersGame() {
    CheckersGameState g;
    for (int64_t r = 0; r < 8; ++r) {
        for (int64_t c = 0; c < 8; ++c) {
            // Pieces stand only where row + col is odd; diagonal steps keep that parity.
            if ((r + c) % 2 == 0) continue;
            if (r <= 2) g.Board[r][c] = CheckersPiece{CheckersBlack, false};
            if (r >= 5) g.Board[r][c] = CheckersPiece{CheckersWhite, false};
        }
    }
    return g;
}

std::vector<CheckersPos> CheckersGameState::simpleMoveOptions(CheckersPos pos) const {
    std::vector<CheckersPos> out;
    if (!inBounds(pos) || !At(pos)) return out;
    const CheckersPiece& pc = *At(pos);
    if (!pc.King) {
        for (int64_t dc : {-1, +1}) {
            CheckersPos to{pos.Row + forwardRow(pc.Color), pos.Col + dc};
            if (inBounds(to) && !At(to)) out.push_back(to);
        }
        return out;
    }
    for (const auto& d : checkersDirections) {
        // Slides until the edge or the first piece of either colour; the loop has no other bound.
        for (int64_t dist = 1;; ++dist) {
            CheckersPos to = step(pos, d, dist);
            if (!inBounds(to) || At(to)) break;
            out.push_back(to);
        }
    }
    return out;
}

std::vector<checkersMoveOption> CheckersGameState::captureMoveOptions(CheckersPos pos) const {
    std::vector<checkersMoveOption> out;
    if (!inBounds(pos) || !At(pos)) return out;
    const CheckersPiece& pc = *At(pos);
    for (const auto& d : checkersDirections) {
        if (!pc.King) {
            CheckersPos over = step(pos, d, 1), to = step(pos, d, 2);
            // Testing the landing square is enough for bounds, since the jumped square lies
            // between it and pos.
            if (inBounds(to) && At(over) && At(over)->Color != pc.Color && !At(to))
                out.push_back({to, over});
            continue;
        }
        // Once a victim is met, each empty square behind it is a separate landing option. A king
        // on (7,0) going {-1,+1} with an enemy on (5,2) gets (4,3), (3,4) and so on, all capturing
        // (5,2), until a second piece or the edge.
        std::optional<CheckersPos> victim;
        for (int64_t dist = 1;; ++dist) {
            CheckersPos sq = step(pos, d, dist);
            if (!inBounds(sq)) break;
            if (At(sq)) {
                if (victim || At(sq)->Color == pc.Color) break;
                victim = sq;
                continue;
            }
            if (victim) out.push_back({sq, victim});
        }
    }
    return out;
}

namespace {

// Whether captureMoveOptions(pos) would be non-empty, without building it.
bool hasCapture(const CheckersGameState& g, CheckersPos pos) {
    const CheckersPiece& pc = *g.At(pos);
    for (const auto& d : checkersDirections) {
        int64_t dist = 1;
        // A king first slides to the nearest piece; a man looks only at distance 1. One empty
        // square right behind an enemy then decides, as further landings need that one free too.
        if (pc.King)
            while (inBounds(step(pos, d, dist)) && !g.At(step(pos, d, dist))) ++dist;
        const CheckersPos over = step(pos, d, dist), to = step(pos, d, dist + 1);
        if (inBounds(to) && g.At(over) && g.At(over)->Color != pc.Color && !g.At(to)) return true;
    }
    return false;
}

// Whether simpleMoveOptions(pos) would be non-empty.
bool hasSimpleMove(const CheckersGameState& g, CheckersPos pos) {
    const CheckersPiece& pc = *g.At(pos);
    for (const auto& d : checkersDirections) {
        // Men step forward only, though hasCapture lets them jump in every direction.
        if (!pc.King && d[0] != forwardRow(pc.Color)) continue;
        const CheckersPos to = step(pos, d, 1);
        if (inBounds(to) && !g.At(to)) return true;
    }
    return false;
}

}  // namespace

bool CheckersGameState::anyCaptureAvailable(CheckersColor color) const {
    for (int64_t r = 0; r < 8; ++r)
        for (int64_t c = 0; c < 8; ++c)
            if (Board[r][c] && Board[r][c]->Color == color && hasCapture(*this, {r, c})) return true;
    return false;
}

bool CheckersGameState::hasAnyLegalMove(CheckersColor color) const {
    for (int64_t r = 0; r < 8; ++r)
        for (int64_t c = 0; c < 8; ++c)
            if (Board[r][c] && Board[r][c]->Color == color &&
                (hasCapture(*this, {r, c}) || hasSimpleMove(*this, {r, c})))
                return true;
    return false;
}

std::vector<checkersMoveOption> CheckersGameState::LegalMovesFrom(CheckersPos pos) const {
    if (Result || !inBounds(pos) || !At(pos) || At(pos)->Color != Turn) return {};
    if (ChainPos) {
        // Mid-chain only the jumping piece may go on, and only by capturing.
        if (pos != *ChainPos) return {};
        return captureMoveOptions(pos);
    }
    // Capturing is compulsory for the whole side: if another piece can capture and this one
    // cannot, the list is empty.
    if (anyCaptureAvailable(Turn)) return captureMoveOptions(pos);
    std::vector<checkersMoveOption> out;
    for (CheckersPos to : simpleMoveOptions(pos)) out.push_back({to, std::nullopt});
    return out;
}

void CheckersGameState::checkGameOver() {
    // The draw is tested before the loss: a 60th quiet step ends the game even if the
    // side now to move would be stuck.
    if (MovesSinceCapture >= maxCheckersMovesWithoutCapture) {
        Result = CheckersResult{CheckersWhite, true};
    } else if (!hasAnyLegalMove(Turn)) {
        Result = CheckersResult{Opponent(Turn), false};
    }
}

Error CheckersGameState::Move(CheckersPos from, CheckersPos to) {
    if (Result) return ErrCheckersGameOver;
    if (!inBounds(from) || !At(from) || At(from)->Color != Turn) return ErrCheckersNoPiece;
    if (ChainPos && from != *ChainPos) return ErrCheckersMustContinue;

    const std::vector<checkersMoveOption> options = LegalMovesFrom(from);
    const checkersMoveOption* chosen = nullptr;
    for (const auto& o : options) {
        if (o.To == to) {
            chosen = &o;
            break;
        }
    }
    if (!chosen) {
        // Only picks the error: a step that would be fine but for a capture elsewhere is reported
        // as such.
        if (!ChainPos && anyCaptureAvailable(Turn)) {
            for (CheckersPos s : simpleMoveOptions(from))
                if (s == to) return ErrCheckersMustCapture;
        }
        return ErrCheckersInvalidMove;
    }

    CheckersPiece piece = *At(from);
    At(from).reset();
    // Removed at once, so a king later in the chain may pass over this square.
    if (chosen->Capture) At(*chosen->Capture).reset();
    // Crowning comes before the chain test below, so a man crowned by a jump continues with a
    // king's reach.
    if (!piece.King && isPromotionRow(piece.Color, to.Row)) piece.King = true;
    At(to) = piece;

    if (chosen->Capture) {
        MovesSinceCapture = 0;
        if (hasCapture(*this, to)) {
            // Turn stays and checkGameOver is skipped: the counter is 0 and a capture is known to
            // exist, so neither ending could apply.
            ChainPos = to;
            return nullptr;
        }
    } else {
        ++MovesSinceCapture;
    }
    ChainPos.reset();
    // Must precede checkGameOver, which looks for moves of the side in Turn.
    Turn = Opponent(Turn);
    checkGameOver();
    return nullptr;
}

}  // namespace kb
