/*
 * Scores and picks moves for the Go bot without looking past the move being tried. DecideMove
 * settles the turn as a point or a pass, and PlayFullTurn carries that choice out on the real
 * game. Candidate moves are tried on a scratch board through GoGameState, so the rules of capture,
 * suicide and ko stay with the engine. The helper scores read the game as it stands before the
 * move, with game.Turn as the side being scored.
 */
#include "go/go_bot.h"

#include <array>

namespace kb {

std::vector<GoPos> goLegalMoves(const GoGameState& game) {
    std::vector<GoPos> out;
    for (int64_t r = 0; r < game.Board.size(); ++r)
        for (int64_t c = 0; c < game.Board.size(); ++c)
            if (game.IsLegal({r, c})) out.push_back({r, c});
    return out;
}

double goBoardOccupancy(const GoGameState& game) {
    const int64_t n = game.Board.size();
    if (n == 0) return 0;
    const int64_t stones = boardStoneCount(game.Board, GoBlack) + boardStoneCount(game.Board, GoWhite);
    return double(stones) / double(n * n);
}

// Falls from 3 at the centre to 0 in a corner with the squared distance. On size 9 the centre is 4
// and maxDist is 32, so point (2, 2) has distance 8 and gets 3 * (1 - 8/32) = 2.25.
double goDistanceToCenterBonus(GoPos point, int64_t size) {
    const double center = double(size - 1) / 2;
    const double dr = double(point.Row) - center;
    const double dc = double(point.Col) - center;
    const double maxDist = 2 * center * center;
    // A 1 x 1 board has its centre at 0, which would make the division below 0 by 0.
    if (maxDist == 0) return 0;
    return 3 * (1 - (dr * dr + dc * dc) / maxDist);
}

double goFriendlyNeighborBonus(const GoGameState& game, GoPos point) {
    double bonus = 0;
    for (GoPos nb : goNeighbors(point))
        if (game.Board.inBounds(nb) && game.Board.at(nb) == game.Turn) bonus += 1.5;
    return bonus;
}

namespace {

// One captured stone weighs as much as ten liberties. The Hard bonuses add at most 3 + 6 = 9, so
// together they stay below the worth of one capture.
double levelScore(const GoGameState& game, GoPos point, GoDifficulty level, int64_t captures, int64_t liberties) {
    const double score = 10.0 * double(captures) + double(liberties);
    if (level != GoDifficultyHard) return score;
    return score + goDistanceToCenterBonus(point, game.Board.size()) + goFriendlyNeighborBonus(game, point);
}

}  // namespace

// The plain form: count the opponent's stones before and after a trial move on a copy.
double goEvaluateMove(const GoGameState& game, GoPos point, GoDifficulty level) {
    // goPlaceStone expects an empty point on the board, so these tests must come first.
    if (game.over() || !game.inBounds(point) || game.Board.at(point) != GoEmpty) return goIllegalScore;
    const GoColor opp = Opponent(game.Turn);
    GoBoard trial = game.Board;
    const int64_t before = boardStoneCount(trial, opp);
    if (goPlaceStone(trial, game.Board, game.previousPosition(), point, game.Turn).err) return goIllegalScore;
    const int64_t captures = before - boardStoneCount(trial, opp);
    return levelScore(game, point, level, captures, groupAndLiberties(trial, point).second);
}

// Only Easy draws from rnd; the other levels give the same answer for the same position. A
// finished game has no legal point, so the result is then a pass.
std::pair<GoPos, bool> DecideMove(const GoBot& bot, const GoGameState& game, Rng& rnd) {
    if (bot.Difficulty == GoDifficultyEasy) {
        const std::vector<GoPos> legal = goLegalMoves(game);
        if (legal.empty()) return {GoPos{}, false};
        if (rnd.Float64() < goEasyPassChance) return {GoPos{}, false};
        return {legal[size_t(rnd.Intn(int64_t(legal.size())))], true};
    }
    // One trial per point gives both legality and the score (the capture count of the trial
    // is the drop in the opponent's stones), in row-major order like goLegalMoves.
    GoBoard trial;
    bool found = false;
    GoPos best;
    double bestScore = 0;
    const int64_t n = game.Board.size();
    for (int64_t r = 0; r < n; ++r) {
        for (int64_t c = 0; c < n; ++c) {
            if (game.Board.at(r, c) != GoEmpty) continue;
            const GoPos p{r, c};
            const GoPlacement t = game.TryPlay(p, trial);
            if (t.err) continue;
            const double s = levelScore(game, p, bot.Difficulty, t.captures, t.liberties);
            // The strict comparison keeps the first of equal scores. On an empty 9 x 9 board
            // Medium scores corners 2, edges 3 and inner points 4, so it plays (1, 1).
            if (!found || s > bestScore) {
                found = true;
                bestScore = s;
                best = p;
            }
        }
    }
    if (!found) return {GoPos{}, false};
    // On 9 x 9 the occupancy test needs 41 stones, as 40/81 is still below one half. A capture
    // scores at least 10 and so is never passed up here.
    if (goBoardOccupancy(game) > goPassOccupancy && bestScore < goPassScore) return {GoPos{}, false};
    return {best, true};
}

Error PlayFullTurn(const GoBot& bot, GoGameState& game, Rng& rnd) {
    const auto [point, play] = DecideMove(bot, game, rnd);
    return play ? game.Play(point) : game.Pass();
}

}  // namespace kb
