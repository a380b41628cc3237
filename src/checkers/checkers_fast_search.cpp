#include "checkers/checkers_fast_search.h"

#include <algorithm>
#include <array>
#include <bit>
#include <optional>

namespace kb {

namespace {

constexpr uint64_t kFileA = 0x0101010101010101ULL;
constexpr uint64_t kFileH = 0x8080808080808080ULL;
constexpr uint64_t kRow0 = 0x00000000000000FFULL;
constexpr uint64_t kRow7 = 0xFF00000000000000ULL;
constexpr uint8_t kNoCap = 64;

inline uint64_t bit(int sq) { return 1ULL << sq; }

// One step along direction d, in the order of checkersDirections.
inline uint64_t shift(uint64_t b, int d) {
    switch (d) {
        case 0: return (b & ~kFileA) >> 9;
        case 1: return (b & ~kFileH) >> 7;
        case 2: return (b & ~kFileA) << 7;
        default: return (b & ~kFileH) << 9;
    }
}

struct Rays {
    std::array<std::array<uint64_t, 4>, 64> mask{};  // every square from sq outwards in a direction
    std::array<std::array<int8_t, 4>, 64> next{};    // the neighbour in a direction, -1 off the board
};

constexpr Rays makeRays() {
    Rays r;
    for (int s = 0; s < 64; ++s) {
        for (int d = 0; d < 4; ++d) {
            r.next[s][d] = -1;
            for (int row = s / 8, col = s % 8;;) {
                row += checkersDirections[d][0];
                col += checkersDirections[d][1];
                if (row < 0 || row > 7 || col < 0 || col > 7) break;
                if (r.next[s][d] < 0) r.next[s][d] = int8_t(row * 8 + col);
                r.mask[s][d] |= 1ULL << (row * 8 + col);
            }
        }
    }
    return r;
}
constexpr Rays kRays = makeRays();

// The nearest occupied square from sq in direction d, -1 when the ray is clear. The first two
// directions run towards lower bit numbers.
inline int firstBlocker(int sq, int d, uint64_t occupied) {
    const uint64_t m = kRays.mask[sq][d] & occupied;
    if (!m) return -1;
    return d < 2 ? 63 - std::countl_zero(m) : std::countr_zero(m);
}

struct Sides {
    uint64_t own, enemy, empty;
};

inline Sides sides(const CheckersFastBoard& b) {
    uint64_t own = b.turn == 0 ? b.white : b.black;
    uint64_t enemy = b.turn == 0 ? b.black : b.white;
    return {own, enemy, ~(b.white | b.black)};
}

// The enemy piece a king on sq would jump in direction d, or -1.
inline int kingVictim(int sq, int d, const Sides& s) {
    const int blk = firstBlocker(sq, d, ~s.empty);
    if (blk < 0 || !(s.enemy & bit(blk))) return -1;
    const int beyond = kRays.next[blk][d];
    return beyond >= 0 && (s.empty & bit(beyond)) ? blk : -1;
}

inline int manVictim(int sq, int d, const Sides& s) {
    const int over = kRays.next[sq][d];
    if (over < 0 || !(s.enemy & bit(over))) return -1;
    const int beyond = kRays.next[over][d];
    return beyond >= 0 && (s.empty & bit(beyond)) ? over : -1;
}

// Captures of the piece on sq, appended in direction order, nearest landing first.
inline int pieceCaptures(int sq, bool king, const Sides& s, CheckersFastStep* out) {
    int n = 0;
    for (int d = 0; d < 4; ++d) {
        if (!king) {
            const int v = manVictim(sq, d, s);
            if (v >= 0) out[n++] = {uint8_t(sq), uint8_t(kRays.next[v][d]), uint8_t(v)};
            continue;
        }
        const int v = kingVictim(sq, d, s);
        if (v < 0) continue;
        for (int to = kRays.next[v][d]; to >= 0 && (s.empty & bit(to)); to = kRays.next[to][d])
            out[n++] = {uint8_t(sq), uint8_t(to), uint8_t(v)};
    }
    return n;
}

inline bool pieceHasCapture(int sq, bool king, const Sides& s) {
    for (int d = 0; d < 4; ++d)
        if ((king ? kingVictim(sq, d, s) : manVictim(sq, d, s)) >= 0) return true;
    return false;
}

// Whether any piece of the side has a capture: men by shifts, kings one ray at a time.
inline bool sideHasCapture(uint64_t own, uint64_t kings, const Sides& s) {
    const uint64_t men = own & ~kings;
    for (int d = 0; d < 4; ++d)
        if (shift(shift(men, d) & s.enemy, d) & s.empty) return true;
    for (uint64_t k = own & kings; k; k &= k - 1) {
        const int sq = std::countr_zero(k);
        for (int d = 0; d < 4; ++d)
            if (kingVictim(sq, d, s) >= 0) return true;
    }
    return false;
}

// Any step at all. A king's long capture needs an empty neighbour in its direction, which is
// already a simple move, so adjacent jumps and single steps decide it.
inline bool sideHasMove(uint64_t own, uint64_t enemy, uint64_t kings, bool white) {
    const uint64_t empty = ~(own | enemy);
    const uint64_t men = own & ~kings, k = own & kings;
    const uint64_t fwd = white ? (shift(men, 0) | shift(men, 1)) : (shift(men, 2) | shift(men, 3));
    if (fwd & empty) return true;
    for (int d = 0; d < 4; ++d) {
        if (shift(k, d) & empty) return true;
        if (shift(shift(own, d) & enemy, d) & empty) return true;
    }
    return false;
}

// Value of one piece: a king 18, a man 10 plus its advancement bonus.
constexpr std::array<std::array<int8_t, 64>, 2> makeManValues() {
    std::array<std::array<int8_t, 64>, 2> v{};
    for (int sq = 0; sq < 64; ++sq) {
        v[0][sq] = int8_t(10 + (7 - sq / 8) / 3);
        v[1][sq] = int8_t(10 + (sq / 8) / 3);
    }
    return v;
}
constexpr auto kManValue = makeManValues();

inline int pieceValue(int color, bool king, int sq) { return king ? 18 : kManValue[color][sq]; }

inline int64_t leaf(const CheckersFastBoard& b, int64_t depth, int perspective) {
    if (b.result == 3) return 0;
    if (b.result != 0) {
        const int winner = b.result - 1;
        return winner == perspective ? checkersWinScore + depth : -(checkersWinScore + depth);
    }
    return perspective == 0 ? b.material : -b.material;
}

// Simple moves of one piece, in direction order, nearest first.
inline int pieceSimpleMoves(int sq, bool king, bool white, const Sides& s, CheckersFastStep* out) {
    int n = 0;
    if (king) {
        for (int d = 0; d < 4; ++d) {
            for (int to = kRays.next[sq][d]; to >= 0 && (s.empty & bit(to)); to = kRays.next[to][d])
                out[n++] = {uint8_t(sq), uint8_t(to), kNoCap};
        }
        return n;
    }
    // Forward only: the first two directions for White, the last two for Black.
    for (int d = white ? 0 : 2, e = d + 2; d < e; ++d) {
        const int to = kRays.next[sq][d];
        if (to >= 0 && (s.empty & bit(to))) out[n++] = {uint8_t(sq), uint8_t(to), kNoCap};
    }
    return n;
}

// Calls visit(step) for every step of the side to move in reference order until it returns
// false. Steps are made one piece at a time, so a cut-off spares generating the rest.
// Returns the number of steps visited.
template <typename Visit>
inline int forEachStep(const CheckersFastBoard& b, Visit&& visit) {
    if (b.result != 0) return 0;
    const Sides s = sides(b);
    CheckersFastStep buf[16];
    if (b.chain >= 0) {
        if (b.chain >= 64 || !(s.own & bit(b.chain))) return 0;
        const int n = pieceCaptures(b.chain, (b.kings & bit(b.chain)) != 0, s, buf);
        for (int i = 0; i < n; ++i)
            if (!visit(buf[i])) return i + 1;
        return n;
    }
    const bool capture = sideHasCapture(s.own, b.kings, s);
    const bool white = b.turn == 0;
    int total = 0;
    for (uint64_t p = s.own; p; p &= p - 1) {
        const int sq = std::countr_zero(p);
        const bool king = (b.kings & bit(sq)) != 0;
        const int n = capture ? pieceCaptures(sq, king, s, buf) : pieceSimpleMoves(sq, king, white, s, buf);
        for (int i = 0; i < n; ++i) {
            ++total;
            if (!visit(buf[i])) return total;
        }
    }
    return total;
}

int64_t search(const CheckersFastBoard& b, int64_t depth, int64_t alpha, int64_t beta, int perspective,
               int64_t& nodes);

// The children of a node one ply above the leaves are scored here without a call per child.
inline int64_t childScore(const CheckersFastBoard& c, int64_t depth, int64_t alpha, int64_t beta, int perspective,
                          int64_t& nodes) {
    if (depth == 0) {
        ++nodes;
        return leaf(c, 0, perspective);
    }
    return search(c, depth, alpha, beta, perspective, nodes);
}

int64_t search(const CheckersFastBoard& b, int64_t depth, int64_t alpha, int64_t beta, int perspective,
               int64_t& nodes) {
    ++nodes;
    if (b.result != 0 || depth == 0) return leaf(b, depth, perspective);
    const bool maximising = b.turn == perspective;
    int64_t best = maximising ? checkersAlphaStart : checkersBetaStart;
    const int n = forEachStep(b, [&](const CheckersFastStep& st) {
        CheckersFastBoard c = b;
        fastApply(c, st);
        const int64_t score = childScore(c, depth - 1, alpha, beta, perspective, nodes);
        if (maximising) {
            best = std::max(best, score);
            alpha = std::max(alpha, best);
            return alpha < beta;
        }
        best = std::min(best, score);
        beta = std::min(beta, best);
        return beta > alpha;
    });
    if (n == 0) return leaf(b, depth, perspective);
    return best;
}

CheckersPos posOf(int sq) { return CheckersPos{sq / 8, sq % 8}; }

}  // namespace

CheckersFastBoard toFastBoard(const CheckersGameState& state) {
    CheckersFastBoard b;
    for (int r = 0; r < 8; ++r) {
        for (int c = 0; c < 8; ++c) {
            const auto& pc = state.Board[r][c];
            if (!pc) continue;
            const int sq = r * 8 + c;
            (pc->Color == CheckersWhite ? b.white : b.black) |= bit(sq);
            if (pc->King) b.kings |= bit(sq);
            const int v = pieceValue(int(pc->Color), pc->King, sq);
            b.material += pc->Color == CheckersWhite ? v : -v;
        }
    }
    b.turn = int8_t(state.Turn);
    // Only "60 or more" and the reset matter, so a clamp keeps the meaning.
    b.movesSinceCapture = int32_t(std::clamp<int64_t>(state.MovesSinceCapture, -1000000, 1000000));
    if (state.ChainPos)
        b.chain = inBounds(*state.ChainPos) ? int8_t(state.ChainPos->Row * 8 + state.ChainPos->Col) : int8_t(64);
    if (state.Result) b.result = state.Result->Draw ? 3 : int8_t(int(state.Result->Winner) + 1);
    return b;
}

int fastLegalSteps(const CheckersFastBoard& b, CheckersFastStep* out) {
    int n = 0;
    forEachStep(b, [&](const CheckersFastStep& st) {
        out[n++] = st;
        return true;
    });
    return n;
}

void fastApply(CheckersFastBoard& b, const CheckersFastStep& st) {
    const bool white = b.turn == 0;
    uint64_t& own = white ? b.white : b.black;
    uint64_t& enemy = white ? b.black : b.white;
    const uint64_t from = bit(st.from), to = bit(st.to);
    const bool wasKing = (b.kings & from) != 0;
    const bool king = wasKing || (to & (white ? kRow0 : kRow7));
    int gain = pieceValue(b.turn, king, st.to) - pieceValue(b.turn, wasKing, st.from);
    if (st.cap != kNoCap) gain += pieceValue(1 - b.turn, (b.kings & bit(st.cap)) != 0, st.cap);
    b.material += white ? gain : -gain;
    own = (own & ~from) | to;
    b.kings &= ~from;
    if (st.cap != kNoCap) {
        enemy &= ~bit(st.cap);
        b.kings &= ~bit(st.cap);
    }
    if (king) b.kings |= to;

    if (st.cap != kNoCap) {
        b.movesSinceCapture = 0;
        if (pieceHasCapture(st.to, king, sides(b))) {
            b.chain = int8_t(st.to);
            return;
        }
    } else {
        ++b.movesSinceCapture;
    }
    b.chain = -1;
    b.turn = int8_t(1 - b.turn);
    if (b.movesSinceCapture >= maxCheckersMovesWithoutCapture) {
        b.result = 3;
    } else {
        const bool nowWhite = b.turn == 0;
        if (!sideHasMove(nowWhite ? b.white : b.black, nowWhite ? b.black : b.white, b.kings, nowWhite))
            b.result = int8_t((1 - b.turn) + 1);
    }
}

int64_t fastPerft(const CheckersFastBoard& b, int depth) {
    if (depth == 0) return 1;
    CheckersFastStep steps[checkersMaxSteps];
    const int n = fastLegalSteps(b, steps);
    if (depth == 1) return n;
    int64_t total = 0;
    for (int i = 0; i < n; ++i) {
        CheckersFastBoard c = b;
        fastApply(c, steps[i]);
        total += fastPerft(c, depth - 1);
    }
    return total;
}

CheckersDecision fastDecideCheckers(const CheckersGameState& state, int64_t depth) {
    CheckersDecision d;
    const CheckersFastBoard b = toFastBoard(state);
    CheckersFastStep steps[checkersMaxSteps];
    const int n = fastLegalSteps(b, steps);
    if (n == 0) return d;
    int64_t alpha = checkersAlphaStart, best = checkersAlphaStart;
    for (int i = 0; i < n; ++i) {
        CheckersFastBoard c = b;
        fastApply(c, steps[i]);
        const int64_t score = search(c, depth - 1, alpha, checkersBetaStart, b.turn, d.nodes);
        if (score > best) {
            best = score;
            d.step = {posOf(steps[i].from), posOf(steps[i].to)};
            d.found = true;
        }
        alpha = std::max(alpha, best);
    }
    d.score = best;
    return d;
}

}  // namespace kb
