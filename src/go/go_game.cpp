/*
 * Applies Go moves to a board, tests them for legality and counts the final score. Play and
 * TryPlay share goPlaceStone, one on the real board and the other on a caller's copy, so a trial
 * and a real move follow the same rules. Chains are measured by scanChain on flat row-major
 * indices, with working memory kept per thread and overwritten by the next scan. The board from
 * before the last turn is kept as the ko reference, and a second pass in a row leads to
 * finishGame, after which Result blocks further moves.
 */
#include "go/go_game.h"

#include <algorithm>
#include <type_traits>

namespace kb {

namespace {

// Scratch of the chain scans, reused so the hot path does not allocate. A point is marked
// when its stamp equals the current one, so starting a scan clears nothing. One stamp serves
// both the chain and its liberties: a point is either a stone or empty.
struct ChainScratch {
    std::vector<uint32_t> stamp;
    uint32_t cur = 0;
    std::vector<size_t> group;  // flat indices in discovery order; the first len are valid
    size_t len = 0;
};

// One instance per thread, so scans on different threads do not disturb each other. Within a
// thread the next scan overwrites group and len, so read them before scanning again.
ChainScratch& scratch() {
    thread_local ChainScratch s;
    return s;
}

size_t index(const GoBoard& b, GoPos p) { return size_t(p.Row * b.size() + p.Col); }

// Breadth-first over the chain at the flat index start, neighbours in the order up, down,
// left, right; fills s.group, returns the number of distinct liberties.
int64_t scanChain(const GoBoard& board, size_t start, ChainScratch& s) {
    const size_t n = size_t(board.size());
    const size_t cells = n * n;
    // Grows only for a larger board; a smaller one uses the front of the same arrays. Stamps left
    // by another board are harmless because each scan takes a new number.
    if (s.stamp.size() < cells) {
        s.stamp.assign(cells, 0);
        s.group.resize(cells);
        s.cur = 0;
    }
    // When the counter wraps to 0, old stamps could match new numbers again. Clearing them and
    // restarting at 1 keeps 0 as the value no scan uses.
    if (++s.cur == 0) {
        std::fill(s.stamp.begin(), s.stamp.end(), 0);
        s.cur = 1;
    }
    uint32_t* stamp = s.stamp.data();
    const uint32_t cur = s.cur;
    size_t* queue = s.group.data();
    const GoColor* b = board.data();
    const GoColor color = b[start];
    size_t len = 0;
    stamp[start] = cur;
    queue[len++] = start;
    int64_t liberties = 0;
    for (size_t head = 0; head < len; ++head) {
        const size_t i = queue[head];
        const size_t r = i / n, c = i % n;
        size_t nbs[4];
        int k = 0;
        // The row and column tests stop the flat index from leaving the board or wrapping. On size
        // 9, index 9 is (1, 0), and i - 1 would be 8, the far end of the row above.
        if (r > 0) nbs[k++] = i - n;
        if (r + 1 < n) nbs[k++] = i + n;
        if (c > 0) nbs[k++] = i - 1;
        if (c + 1 < n) nbs[k++] = i + 1;
        for (int j = 0; j < k; ++j) {
            const size_t x = nbs[j];
            if (stamp[x] == cur) continue;
            if (b[x] == GoEmpty) {
                // Stamping a liberty makes it count once even when several stones of the chain
                // touch it.
                stamp[x] = cur;
                ++liberties;
            } else if (b[x] == color) {
                stamp[x] = cur;
                // A cell is stamped before it is queued, so it enters at most once and the queue
                // cannot outgrow the board's cell count.
                queue[len++] = x;
            }
        }
    }
    s.len = len;
    return liberties;
}

}  // namespace

bool boardsEqual(const std::optional<GoBoard>& a, const std::optional<GoBoard>& b) {
    if (!a && !b) return true;
    if (!a || !b) return false;
    return *a == *b;
}

int64_t boardStoneCount(const GoBoard& board, GoColor color) {
    int64_t n = 0;
    for (int64_t r = 0; r < board.size(); ++r)
        for (int64_t c = 0; c < board.size(); ++c)
            if (board.at(r, c) == color) ++n;
    return n;
}

// Copies the chain out of the shared scratch, so the result stays valid after later scans.
std::pair<std::vector<GoPos>, int64_t> groupAndLiberties(const GoBoard& board, GoPos pos) {
    ChainScratch& s = scratch();
    const int64_t libs = scanChain(board, index(board, pos), s);
    std::vector<GoPos> group;
    group.reserve(s.len);
    const int64_t n = board.size();
    for (size_t j = 0; j < s.len; ++j) group.push_back({int64_t(s.group[j]) / n, int64_t(s.group[j]) % n});
    return {std::move(group), libs};
}

// Start must be an empty point on the board. The region vector is also the search queue, walked by
// index because push_back may move its storage. Stones set the touch flags but are not entered, so
// they bound the region.
GoEmptyRegion floodEmptyRegion(const GoBoard& board, GoPos start, std::vector<bool>& visited) {
    GoEmptyRegion out;
    visited[index(board, start)] = true;
    out.region.push_back(start);
    for (size_t head = 0; head < out.region.size(); ++head) {
        for (GoPos nb : goNeighbors(out.region[head])) {
            if (!board.inBounds(nb)) continue;
            const GoColor c = board.at(nb);
            if (c == GoBlack) {
                out.touchesBlack = true;
            } else if (c == GoWhite) {
                out.touchesWhite = true;
            } else if (!visited[index(board, nb)]) {
                visited[index(board, nb)] = true;
                out.region.push_back(nb);
            }
        }
    }
    return out;
}

// The board and before must be separate objects, or a refusal would have nothing to restore from.
// Read err first: a ko refusal still carries the capture count of the undone move.
GoPlacement goPlaceStone(GoBoard& board, const GoBoard& before, const std::optional<GoBoard>& prev, GoPos pos,
                         GoColor color) {
    ChainScratch& s = scratch();
    const GoColor opp = Opponent(color);
    GoPlacement out;
    board.set(pos, color);
    for (GoPos nb : goNeighbors(pos)) {
        // A chain already removed from another side is empty here now and skipped.
        if (!board.inBounds(nb) || board.at(nb) != opp) continue;
        if (scanChain(board, index(board, nb), s) == 0) {
            out.captures += int64_t(s.len);
            GoColor* cells = board.data();
            for (size_t j = 0; j < s.len; ++j) cells[s.group[j]] = GoEmpty;
        }
    }
    // Counted after the removals, so a stone played into a surrounded point is legal when it
    // captures: the neighbouring stones it took are now its liberties.
    out.liberties = scanChain(board, index(board, pos), s);
    if (out.liberties == 0) {
        out.err = ErrGoSuicide;
    } else if (prev && board == *prev) {
        out.err = ErrGoKoViolation;
    }
    if (out.err) board = before;
    return out;
}

GoGameState NewGoGame(int64_t size) {
    GoGameState g;
    g.Board = GoBoard(size);
    g.Size = g.Board.size();  // a non-positive size gives an empty board, never a bad grid
    return g;
}

Error GoGameState::Play(GoPos pos) {
    if (Result) return ErrGoGameOver;
    if (!inBounds(pos)) return ErrGoOutOfBounds;
    if (Board.at(pos) != GoEmpty) return ErrGoOccupied;
    const GoColor color = Turn;
    // This copy serves twice: it restores the board if the move is refused, and becomes the ko
    // reference if it stands.
    GoBoard before = Board;
    const GoPlacement placed = goPlaceStone(Board, before, prevBoardBeforeOpponentMove, pos, color);
    // Leaving here keeps the turn, pass count, captures, last event and ko reference as they were.
    if (placed.err) return placed.err;
    (color == GoBlack ? CapturedByBlack : CapturedByWhite) += placed.captures;
    prevBoardBeforeOpponentMove = std::move(before);
    LastEvent = GoMoveEvent{color, false, pos, placed.captures};
    // Only consecutive passes end the game, so a stone starts the count again.
    Passes = 0;
    Turn = Opponent(color);
    return nullptr;
}

Error GoGameState::Pass() {
    if (Result) return ErrGoGameOver;
    ++Passes;
    LastEvent = GoMoveEvent{Turn, true, GoPos{}, 0};
    // After a pass the reference is the current board. A new stone fills a point that was empty
    // there, so the next move cannot match it and a ko ban is lifted.
    prevBoardBeforeOpponentMove = Board;
    Turn = Opponent(Turn);
    // The turn has already switched and LastEvent is set, so both still describe the closing pass
    // once the game is over.
    if (Passes > 1) finishGame();
    return nullptr;
}

std::string GoPointName(GoPos p, int64_t size) {
    if (p.Col < 0 || p.Col >= int64_t(goColumnLetters.size()) || p.Row < 0 || p.Row >= size) return "?";
    return goColumnLetters[size_t(p.Col)] + std::to_string(size - p.Row);
}

bool GoGameState::IsLegal(GoPos pos) const {
    if (Result || !inBounds(pos) || Board.at(pos) != GoEmpty) return false;
    // Kept between calls so that testing a whole board does not allocate for every point.
    thread_local GoBoard trial;
    return TryPlay(pos, trial).err == nullptr;
}

// After an accepted move scratch holds the resulting position, after suicide or ko the unchanged
// one, and after the three early refusals whatever it held before. It must not be the game's own
// Board.
GoPlacement GoGameState::TryPlay(GoPos pos, GoBoard& scratch) const {
    if (Result) return {ErrGoGameOver};
    if (!inBounds(pos)) return {ErrGoOutOfBounds};
    if (Board.at(pos) != GoEmpty) return {ErrGoOccupied};
    scratch = Board;  // reuses scratch's storage once it has the size
    return goPlaceStone(scratch, Board, prevBoardBeforeOpponentMove, pos, Turn);
}

void GoGameState::finishGame() {
    int64_t black = boardStoneCount(Board, GoBlack);
    int64_t white = boardStoneCount(Board, GoWhite);
    const int64_t n = Board.size();
    std::vector<bool> visited(size_t(n * n), false);
    for (int64_t r = 0; r < n; ++r) {
        for (int64_t c = 0; c < n; ++c) {
            const GoPos p{r, c};
            // The shared visited marks ensure that each empty region is flooded and counted once.
            if (Board.at(p) != GoEmpty || visited[size_t(r * n + c)]) continue;
            const GoEmptyRegion reg = floodEmptyRegion(Board, p, visited);
            // A region touching both colours, or neither, scores for nobody. Two passes on an
            // empty board therefore give 0 to 7.5.
            if (reg.touchesBlack && !reg.touchesWhite) black += int64_t(reg.region.size());
            if (reg.touchesWhite && !reg.touchesBlack) white += int64_t(reg.region.size());
        }
    }
    GoResult res;
    res.BlackScore = double(black);
    res.WhiteScore = double(white) + goKomi;
    // Stone and region counts are whole and the komi ends in a half, so the scores cannot be
    // equal. On 9 x 9, 44 points against 37 become 44 to 44.5 and White wins, while 45 against 36
    // is a Black win.
    res.Winner = res.BlackScore > res.WhiteScore ? GoBlack : GoWhite;
    Result = res;
}

}  // namespace kb
