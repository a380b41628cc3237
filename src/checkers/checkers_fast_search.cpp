#include "checkers/checkers_fast_search.h"

#include <algorithm>
#include <array>
#include <bit>
#include <optional>

namespace kb {

namespace {

constexpr uint64_t fileA = 0x0101010101010101ULL;
constexpr uint64_t fileH = 0x8080808080808080ULL;
constexpr uint64_t row0 = 0x00000000000000FFULL;
constexpr uint64_t row7 = 0xFF00000000000000ULL;
constexpr uint8_t noCap = 64;

inline uint64_t bit(int sq) { return 1ULL << sq; }

// One step along direction D, in the order of checkersDirections (D 0 and 1 run towards lower
// bit numbers).
template <int D>
inline uint64_t shift(uint64_t b) {
    if constexpr (D == 0) return (b & ~fileA) >> 9;
    if constexpr (D == 1) return (b & ~fileH) >> 7;
    if constexpr (D == 2) return (b & ~fileA) << 7;
    return (b & ~fileH) << 9;
}

// Calls f(integral_constant<D>) for the four directions in order; stops when f returns true.
template <typename F>
inline bool anyDirection(F&& f) {
    return f(std::integral_constant<int, 0>{}) || f(std::integral_constant<int, 1>{}) ||
           f(std::integral_constant<int, 2>{}) || f(std::integral_constant<int, 3>{});
}

struct Rays {
    std::array<std::array<uint64_t, 4>, 64> mask{};  // every square from sq outwards in a direction
    std::array<std::array<uint64_t, 4>, 64> next{};  // the neighbour in a direction, 0 off the board
    std::array<std::array<uint64_t, 64>, 3> steps{};  // simple-step squares: White man, Black man, king
};

constexpr Rays makeRays() {
    Rays r;
    for (int s = 0; s < 64; ++s) {
        for (int d = 0; d < 4; ++d) {
            for (int row = s / 8, col = s % 8;;) {
                row += checkersDirections[d][0];
                col += checkersDirections[d][1];
                if (row < 0 || row > 7 || col < 0 || col > 7) break;
                if (!r.next[s][d]) r.next[s][d] = 1ULL << (row * 8 + col);
                r.mask[s][d] |= 1ULL << (row * 8 + col);
            }
            r.steps[d < 2 ? 0 : 1][s] |= r.next[s][d];
            r.steps[2][s] |= r.next[s][d];
        }
    }
    return r;
}
constexpr Rays rayTables = makeRays();

// The square of the bit of m nearest to the start of a ray in direction D.
// m is never empty, so the bare bit-scan builtins do.
template <int D>
inline int nearest(uint64_t m) {
    return D < 2 ? 63 - __builtin_clzll(m) : __builtin_ctzll(m);
}

// The lowest set square of a non-empty m.
inline int lowest(uint64_t m) { return __builtin_ctzll(m); }

// The empty squares a king on sq reaches in direction D before the first piece or the edge.
// Without branches: the squares below the lowest blocker bit of an upward ray; a downward ray is
// turned upside down (a byte swap) to become one.
template <int D>
inline uint64_t rayReach(int sq, uint64_t occupied) {
    auto belowNearest = [](uint64_t ray, uint64_t occ) {
        const uint64_t blk = ray & occ;
        return ray & ((blk & (0 - blk)) - 1);
    };
    if constexpr (D >= 2) return belowNearest(rayTables.mask[sq][D], occupied);
    return __builtin_bswap64(belowNearest(__builtin_bswap64(rayTables.mask[sq][D]), __builtin_bswap64(occupied)));
}

// Calls f(sq) for the squares of m nearest first along direction D; false as soon as f is.
template <int D, typename F>
inline bool forNearestFirst(uint64_t m, F&& f) {
    while (m) {
        const int sq = nearest<D>(m);
        m ^= bit(sq);
        if (!f(sq)) return false;
    }
    return true;
}

// Set bits; the build targets plain x86-64, where std::popcount is a library call.
inline int bitCount(uint64_t m) {
#ifdef __POPCNT__
    return std::popcount(m);
#else
    m = m - ((m >> 1) & 0x5555555555555555ULL);
    m = (m & 0x3333333333333333ULL) + ((m >> 2) & 0x3333333333333333ULL);
    m = (m + (m >> 4)) & 0x0F0F0F0F0F0F0F0FULL;
    return int((m * 0x0101010101010101ULL) >> 56);
#endif
}

struct Sides {
    uint64_t own, enemy, empty;
};

// Who can capture at a node: the pieces, and per direction the enemies some king can jump (all
// squares when not worked out, as during a chain).
struct Jumpers {
    uint64_t pieces = 0;
    std::array<uint64_t, 4> kingVictims{~0ULL, ~0ULL, ~0ULL, ~0ULL};
};

inline Sides sides(const CheckersFastBoard& b) {
    const uint64_t own = b.turn == 0 ? b.white : b.black;
    const uint64_t enemy = b.turn == 0 ? b.black : b.white;
    return {own, enemy, ~(b.white | b.black)};
}

// The enemy piece a king on sq would jump in direction D (with an empty square beyond), or -1.
// Without a piece on the ray, the square beyond its end (0 or 63) stands in: it has no neighbour
// in D, so it is never jumped. One branch fewer, and this one is hard to foresee.
template <int D>
inline int kingVictim(int sq, uint64_t enemy, uint64_t empty) {
    constexpr uint64_t beyond = D < 2 ? 1ULL : 1ULL << 63;
    const int v = nearest<D>((rayTables.mask[sq][D] & ~empty) | beyond);
    return (enemy & bit(v)) && (empty & rayTables.next[v][D]) ? v : -1;
}

inline bool pieceHasCapture(int sq, bool king, uint64_t enemy, uint64_t empty) {
    if (king)
        return anyDirection([&](auto d) { return kingVictim<d.value>(sq, enemy, empty) >= 0; });
    return anyDirection([&](auto d) {
        const uint64_t over = rayTables.next[sq][d.value];
        return (over & enemy) && (empty & rayTables.next[lowest(over)][d.value]);
    });
}

// Calls f(D, v, landings) for each direction D in order in which the piece on sq can jump the
// enemy on v; landings (never empty) are to be taken nearest first. Returns false as soon as f does.
// A king looks along a ray only when one of kingVictims is on it.
template <typename F>
inline bool forEachJump(int sq, bool king, const Sides& s, const std::array<uint64_t, 4>& kingVictims, F&& f) {
    return !anyDirection([&](auto dc) {
        constexpr int D = decltype(dc)::value;
        if (!king) {
            const uint64_t over = rayTables.next[sq][D];
            if (!(over & s.enemy)) return false;
            const int v = lowest(over);
            const uint64_t to = rayTables.next[v][D] & s.empty;
            return to && !f(dc, v, to);
        }
        if (!(rayTables.mask[sq][D] & kingVictims[D])) return false;
        const int v = kingVictim<D>(sq, s.enemy, s.empty);
        return v >= 0 && !f(dc, v, rayReach<D>(v, ~s.empty));
    });
}

// Calls visit(step) for the captures of the piece on sq in reference order; false once visit is.
template <typename Visit>
inline bool visitCaptures(int sq, bool king, const Sides& s, const Jumpers& j, Visit&& visit) {
    return forEachJump(sq, king, s, j.kingVictims, [&](auto dc, int v, uint64_t landings) {
        return forNearestFirst<decltype(dc)::value>(
            landings, [&](int to) { return visit(CheckersFastStep{uint8_t(sq), uint8_t(to), uint8_t(v)}); });
    });
}

// Two boards side by side in one SSE register: a board as it is, and the same board turned upside
// down (a byte swap). A step down the board in a lane of the turned board is a step up the real
// one, so one shift works two directions at once.
using BoardPair = uint64_t __attribute__((vector_size(16)));

inline BoardPair pairOf(uint64_t b) { return BoardPair{b, __builtin_bswap64(b)}; }

// One step down the board to the left (Left) or to the right, in both lanes.
template <bool Left>
inline BoardPair stepDown(BoardPair b) {
    return Left ? (b & ~fileA) >> 9 : (b & ~fileH) >> 7;
}

// The reverse of stepDown<Left>.
template <bool Left>
inline BoardPair stepUp(BoardPair b) {
    return Left ? (b & ~fileH) << 9 : (b & ~fileA) << 7;
}

// The kings and every square a king sees down the board (to the left or right) over empty squares:
// three doubling steps cover a whole diagonal.
template <bool Left>
inline BoardPair fillDown(BoardPair kings, BoardPair empty) {
    constexpr int step = Left ? 9 : 7;
    BoardPair g = kings, p = empty & (Left ? ~fileH : ~fileA);  // squares a step can land on
    g |= p & (g >> step);
    p &= p >> step;
    g |= p & (g >> 2 * step);
    p &= p >> 2 * step;
    g |= p & (g >> 4 * step);
    return g;
}

// Every square the kings of one side see over empty squares, the kings included: down the board
// to the left and to the right, in both lanes (so all four directions).
struct KingSight {
    BoardPair left, right;
};

inline KingSight kingSight(uint64_t kings, uint64_t empty) {
    const BoardPair k = pairOf(kings), e = pairOf(empty);
    return {fillDown<true>(k, e), fillDown<false>(k, e)};
}

// The number of quiet steps of all the kings. Two kings on one ray in one direction see
// different squares, so the squares seen, kings left out, count each step once.
inline int kingStepCount(const KingSight& sight, uint64_t kings) {
    const BoardPair k = pairOf(kings);
    // Set bits per byte of both pairs (at most 8 each, so their sum fits a byte), then one
    // multiply per lane adds the bytes up.
    auto byteCounts = [](BoardPair m) {
        m = m - ((m >> 1) & 0x5555555555555555ULL);
        m = (m & 0x3333333333333333ULL) + ((m >> 2) & 0x3333333333333333ULL);
        return (m + (m >> 4)) & 0x0F0F0F0F0F0F0F0FULL;
    };
    const BoardPair bytes = byteCounts(sight.left & ~k) + byteCounts(sight.right & ~k);
    return int((bytes[0] * 0x0101010101010101ULL) >> 56) + int((bytes[1] * 0x0101010101010101ULL) >> 56);
}

// The pieces that may have a capture: exactly the men that can jump, and every king when any king
// can. All pieces and all four directions at once, without branches: whether a side can capture
// is hard to foresee. sight is kingSight() of the side's kings.
inline Jumpers jumpers(uint64_t own, uint64_t kings, const Sides& s, const KingSight& sight) {
    const BoardPair men = pairOf(own & ~kings);
    const BoardPair empty = pairOf(s.empty), enemy = pairOf(s.enemy);
    // Enemies with an empty square beyond them, down to the left and down to the right.
    const BoardPair openLeft = enemy & stepUp<true>(empty), openRight = enemy & stepUp<false>(empty);
    const BoardPair menJump = (men & stepUp<true>(openLeft)) | (men & stepUp<false>(openRight));
    const BoardPair left = stepDown<true>(sight.left) & openLeft, right = stepDown<false>(sight.right) & openRight;
    Jumpers j;
    j.pieces = menJump[0] | __builtin_bswap64(menJump[1]);
    if ((left[0] | left[1] | right[0] | right[1]) != 0) {
        j.pieces |= own & kings;
        // Down to the left is direction 0 on the board and 2 on the turned one; down to the right
        // 1 and 3.
        j.kingVictims = {left[0], right[0], __builtin_bswap64(left[1]), __builtin_bswap64(right[1])};
    }
    return j;
}

inline Jumpers jumpers(uint64_t own, uint64_t kings, const Sides& s) {
    return jumpers(own, kings, s, kingSight(own & kings, s.empty));
}

// The squares the side could reach by a simple move (men forward, kings one square any way).
inline uint64_t simpleTargets(uint64_t own, uint64_t kings, uint64_t empty, bool white) {
    const uint64_t men = own & ~kings, k = own & kings;
    const uint64_t fwd = white ? (shift<0>(men) | shift<1>(men)) : (shift<2>(men) | shift<3>(men));
    return (fwd | shift<0>(k) | shift<1>(k) | shift<2>(k) | shift<3>(k)) & empty;
}

// Any step at all. A king's long capture needs an empty neighbour in its direction, which is
// already a simple move, so adjacent jumps and single steps decide it.
inline bool sideHasMove(uint64_t own, uint64_t enemy, uint64_t kings, bool white) {
    const uint64_t empty = ~(own | enemy);
    if (simpleTargets(own, kings, empty, white)) return true;
    return anyDirection([&](auto dc) {
        constexpr int D = decltype(dc)::value;
        return (shift<D>(shift<D>(own) & enemy) & empty) != 0;
    });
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
constexpr auto manValue = makeManValues();

inline int pieceValue(int color, bool king, int sq) { return king ? 18 : manValue[color][sq]; }

inline int64_t leaf(const CheckersFastBoard& b, int64_t depth, int perspective) {
    if (b.result == 3) return 0;
    if (b.result != 0) {
        const int winner = b.result - 1;
        return winner == perspective ? checkersWinScore + depth : -(checkersWinScore + depth);
    }
    return perspective == 0 ? b.material : -b.material;
}

// Calls visit(step) for the simple moves of one piece in reference order (direction order, nearest
// first); false as soon as visit is.
template <typename Visit>
inline bool visitSimpleMoves(int sq, bool king, bool white, uint64_t empty, Visit&& visit) {
    auto one = [&](int to) { return visit(CheckersFastStep{uint8_t(sq), uint8_t(to), noCap}); };
    if (king) {
        const uint64_t occupied = ~empty;
        return forNearestFirst<0>(rayReach<0>(sq, occupied), one) && forNearestFirst<1>(rayReach<1>(sq, occupied), one) &&
               forNearestFirst<2>(rayReach<2>(sq, occupied), one) && forNearestFirst<3>(rayReach<3>(sq, occupied), one);
    }
    // Forward only: the first two directions for White, the last two for Black.
    const int d = white ? 0 : 2;
    for (const uint64_t to : {rayTables.next[sq][d], rayTables.next[sq][d + 1]})
        if ((to & empty) && !one(lowest(to))) return false;
    return true;
}

// Calls visit(step) for every step of the side to move in reference order until it returns
// false, one piece at a time, so a cut-off spares generating the rest. Returns whether the side
// had any step.
// known is jumpers() of the side to move, when the caller has it already.
template <typename Visit>
inline bool forEachStep(const CheckersFastBoard& b, Visit&& visit, const Jumpers* known = nullptr) {
    if (b.result != 0) return false;
    const Sides s = sides(b);
    bool any = false;
    auto counted = [&](const CheckersFastStep& st) {
        any = true;
        return visit(st);
    };
    if (b.chain >= 0) {
        if (b.chain < 64 && (s.own & bit(b.chain)))
            visitCaptures(b.chain, (b.kings & bit(b.chain)) != 0, s, Jumpers{}, counted);
        return any;
    }
    const Jumpers jumping = known ? *known : jumpers(s.own, b.kings, s);
    if (jumping.pieces) {
        for (uint64_t p = jumping.pieces; p; p &= p - 1) {
            const int sq = lowest(p);
            if (!visitCaptures(sq, (b.kings & bit(sq)) != 0, s, jumping, counted)) break;
        }
        return any;
    }
    const bool white = b.turn == 0;
    for (uint64_t p = s.own; p; p &= p - 1) {
        const int sq = lowest(p);
        if (!visitSimpleMoves(sq, (b.kings & bit(sq)) != 0, white, s.empty, counted)) break;
    }
    return any;
}

// The board after a step, as Move would leave it, except that a side left with no step is not
// marked as lost: the search finds that out itself when it lists no step for it. Every field is
// worked out from the parent and written once.
inline CheckersFastBoard afterStep(const CheckersFastBoard& b, const CheckersFastStep& st) {
    const bool white = b.turn == 0;
    const bool capture = st.cap != noCap;
    const uint64_t from = bit(st.from), to = bit(st.to), taken = capture ? bit(st.cap) : 0;
    const bool wasKing = (b.kings & from) != 0;
    const bool king = wasKing || (to & (white ? row0 : row7));
    int gain = pieceValue(b.turn, king, st.to) - pieceValue(b.turn, wasKing, st.from);
    if (capture) gain += pieceValue(1 - b.turn, (b.kings & taken) != 0, st.cap);
    const uint64_t own = ((white ? b.white : b.black) & ~from) | to;
    const uint64_t enemy = (white ? b.black : b.white) & ~taken;

    CheckersFastBoard c;
    c.white = white ? own : enemy;
    c.black = white ? enemy : own;
    c.kings = (b.kings & ~(from | taken)) | (king ? to : 0);
    c.material = b.material + (white ? gain : -gain);
    c.movesSinceCapture = capture ? 0 : b.movesSinceCapture + 1;
    c.result = b.result;
    if (capture && pieceHasCapture(st.to, king, enemy, ~(own | enemy))) {
        c.chain = int8_t(st.to);
        c.turn = b.turn;
        return c;
    }
    c.chain = -1;
    c.turn = int8_t(1 - b.turn);
    if (c.movesSinceCapture >= maxCheckersMovesWithoutCapture) c.result = 3;
    return c;
}

// The board after a quiet step as afterStep makes it, from the crowning and gain the caller has
// worked out already.
inline CheckersFastBoard afterQuietStep(const CheckersFastBoard& b, uint64_t from, uint64_t to, bool king, int gain) {
    CheckersFastBoard c = b;
    (b.turn == 0 ? c.white : c.black) ^= from | to;
    c.kings = (b.kings & ~from) | (king ? to : 0);
    c.material += b.turn == 0 ? gain : -gain;
    c.chain = -1;
    c.turn = int8_t(1 - b.turn);
    if (++c.movesSinceCapture >= maxCheckersMovesWithoutCapture) c.result = 3;
    return c;
}

// Score of a node whose side to move has no step and no chain: that side has lost.
inline int64_t stuckScore(const CheckersFastBoard& b, int64_t depth, int perspective) {
    return b.turn == perspective ? -(checkersWinScore + depth) : checkersWinScore + depth;
}

// Alpha-beta bookkeeping of one node over its children's scores, in step order.
struct Bounds {
    int64_t alpha, beta, best;
    bool maximising;

    // Takes a child's score; false once the rest are cut off.
    bool take(int64_t score) {
        if (maximising) {
            best = std::max(best, score);
            alpha = std::max(alpha, best);
            return alpha < beta;
        }
        best = std::min(best, score);
        beta = std::min(beta, best);
        return beta > alpha;
    }

    // Takes n children that all score the same: after the first, the rest change nothing.
    bool takeMany(int64_t score, int n, int64_t& nodes) {
        ++nodes;
        if (!take(score)) return false;
        nodes += n - 1;
        return true;
    }
};

// The captures at a node one ply above the leaves, for the pieces of jumping, each scored from
// the board and the step alone. Returns whether there was any.
bool frontierJumps(const CheckersFastBoard& b, const Jumpers& jumping, uint64_t theirTargets, Bounds& bd,
                   int perspective, int64_t& nodes) {
    const Sides s = sides(b);
    const bool white = b.turn == 0;
    const int them = 1 - b.turn;
    const uint64_t promotion = white ? row0 : row7;
    const int64_t sign = perspective == 0 ? 1 : -1;  // material counts for White
    const int64_t moverWins = b.turn == perspective ? checkersWinScore : -checkersWinScore;
    bool any = false;
    auto jumpsOf = [&](int sq, bool king) {
        const uint64_t fb = bit(sq);
        return forEachJump(sq, king, s, jumping.kingVictims, [&](auto dc, int v, uint64_t landings) {
            any = true;
            const uint64_t cb = bit(v);
            const bool capKing = (b.kings & cb) != 0;
            const uint64_t enemy = s.enemy ^ cb, kingsLeft = b.kings & ~(fb | cb);
            // After a jump, a square the opponent can step to now that is neither next to the
            // captured piece nor the landing square keeps the opponent alive, whether the chain
            // goes on or not.
            const uint64_t theirs = theirTargets & ~rayTables.steps[capKing ? 2 : them][v];
            const int base = pieceValue(them, capKing, v) - pieceValue(b.turn, king, sq);
            return forNearestFirst<decltype(dc)::value>(landings, [&](int to) {
                const uint64_t tb = bit(to);
                const bool crowned = king || (tb & promotion);
                const int gain = base + pieceValue(b.turn, crowned, to);
                int64_t score = sign * (b.material + (white ? gain : -gain));
                if (!(theirs & ~tb)) {
                    const uint64_t own = s.own ^ fb ^ tb;
                    if (!pieceHasCapture(to, crowned, enemy, ~(own | enemy)) &&
                        !sideHasMove(enemy, own, kingsLeft | (crowned ? tb : 0), !white))
                        score = moverWins;
                }
                ++nodes;
                return bd.take(score);
            });
        });
    };
    for (uint64_t p = jumping.pieces; p; p &= p - 1) {
        const int sq = lowest(p);
        if (!jumpsOf(sq, (b.kings & bit(sq)) != 0)) break;
    }
    return any;
}

// A node one ply above the leaves: every child is scored from this board and its step alone,
// without making the child.
int64_t frontier(const CheckersFastBoard& b, int64_t alpha, int64_t beta, int perspective, int64_t& nodes) {
    const Sides s = sides(b);
    const bool white = b.turn == 0;
    const uint64_t promotion = white ? row0 : row7;
    const int64_t sign = perspective == 0 ? 1 : -1;  // material counts for White
    const int64_t moverWins = b.turn == perspective ? checkersWinScore : -checkersWinScore;
    Bounds bd{alpha, beta, b.turn == perspective ? checkersAlphaStart : checkersBetaStart, b.turn == perspective};
    auto scoreOf = [&](int gain) { return sign * (b.material + (white ? gain : -gain)); };

    // Squares the opponent can step to now. After a quiet step, one that is not the landing square
    // keeps the opponent alive.
    const uint64_t theirTargets = simpleTargets(s.enemy, b.kings, s.empty, !white);
    if (b.chain >= 0) {
        // Only the chain piece moves, and only by capturing.
        Jumpers chain;
        if (b.chain < 64) chain.pieces = s.own & bit(b.chain);
        const bool any = chain.pieces && frontierJumps(b, chain, theirTargets, bd, perspective, nodes);
        return any ? bd.best : leaf(b, 1, perspective);
    }
    const uint64_t kings = b.kings & s.own, men = s.own & ~kings;
    const KingSight sight = kingSight(kings, s.empty);
    const Jumpers jumping = jumpers(s.own, b.kings, s, sight);
    if (jumping.pieces && frontierJumps(b, jumping, theirTargets, bd, perspective, nodes)) return bd.best;

    const uint64_t occupied = ~s.empty;
    auto kingReach = [&](int sq) {
        return rayReach<0>(sq, occupied) | rayReach<1>(sq, occupied) | rayReach<2>(sq, occupied) |
               rayReach<3>(sq, occupied);
    };
    const int fwd = white ? 0 : 2;

    // The 60th quiet step draws, whatever it is.
    if (b.movesSinceCapture + 1 >= maxCheckersMovesWithoutCapture) {
        int n = white ? bitCount(shift<0>(men) & s.empty) + bitCount(shift<1>(men) & s.empty)
                      : bitCount(shift<2>(men) & s.empty) + bitCount(shift<3>(men) & s.empty);
        n += kingStepCount(sight, kings);
        if (!n) return stuckScore(b, 1, perspective);
        bd.takeMany(0, n, nodes);
        return bd.best;
    }

    const bool theyCanMove = (theirTargets & (theirTargets - 1)) != 0;
    if (!men && theyCanMove) {
        // Kings alone: every quiet step scores the same, and only the first can cut the rest off.
        const int n = kingStepCount(sight, kings);
        if (!n) return stuckScore(b, 1, perspective);
        bd.takeMany(scoreOf(0), n, nodes);
        return bd.best;
    }
    auto quietScore = [&](int from, int to, int gain) -> int64_t {
        const int64_t score = scoreOf(gain);
        if (theyCanMove) return score;
        const uint64_t fb = bit(from), tb = bit(to);
        const uint64_t k = (b.kings & ~fb) | (((b.kings & fb) || (tb & promotion)) ? tb : 0);
        return sideHasMove(s.enemy, s.own ^ fb ^ tb, k, !white) ? score : moverWins;
    };

    bool any = false;
    for (uint64_t p = s.own; p; p &= p - 1) {
        const int sq = lowest(p);
        if (kings & bit(sq)) {
            if (theyCanMove) {
                // A king's quiet step changes no value: all its children score the same, and only
                // the first can cut the rest off.
                if (!(rayTables.steps[2][sq] & s.empty)) continue;
                any = true;
                ++nodes;
                if (!bd.take(scoreOf(0))) return bd.best;
                nodes += bitCount(kingReach(sq)) - 1;
                continue;
            }
            const bool go = visitSimpleMoves(sq, true, white, s.empty, [&](const CheckersFastStep& st) {
                any = true;
                ++nodes;
                return bd.take(quietScore(sq, st.to, 0));
            });
            if (!go) return bd.best;
            continue;
        }
        for (const uint64_t tb : {rayTables.next[sq][fwd], rayTables.next[sq][fwd + 1]}) {
            if (!(tb & s.empty)) continue;
            const int to = lowest(tb);
            any = true;
            ++nodes;
            const int gain = pieceValue(b.turn, (tb & promotion) != 0, to) - manValue[b.turn][sq];
            if (!bd.take(quietScore(sq, to, gain))) return bd.best;
        }
    }
    return any ? bd.best : stuckScore(b, 1, perspective);
}

int64_t search(const CheckersFastBoard& b, int64_t depth, int64_t alpha, int64_t beta, int perspective,
               int64_t& nodes);

// search() at depths 1 and 2, called straight from the node above.
inline int64_t searchOne(const CheckersFastBoard& c, int64_t alpha, int64_t beta, int perspective, int64_t& nodes) {
    ++nodes;
    return c.result != 0 ? leaf(c, 1, perspective) : frontier(c, alpha, beta, perspective, nodes);
}

// Whether a child one ply above the leaves, with the other side to move, is settled without
// scoring it. Every step the side to move has there is worth at least its material now (a capture
// wins a piece, a quiet step loses nothing, leaving the opponent stuck wins), unless it is the
// 60th quiet step and draws. So when that material is no better for the parent than the parent's
// best so far, the child's first step cuts the child off and the child's score cannot change the
// parent: the search would count the child and one step of it, and nothing else.
inline bool settledChild(int64_t material, const Bounds& parent, int perspective) {
    const int64_t m = perspective == 0 ? material : -material;
    return parent.maximising ? m <= parent.best : m >= parent.best;
}

// The same on a child already made (after a capture, which may go on as a chain). It needs a
// step at all: a side left without one has lost.
inline bool settledChild(const CheckersFastBoard& c, const Bounds& parent, int perspective) {
    if (c.result != 0 || c.chain >= 0 || c.movesSinceCapture + 1 >= maxCheckersMovesWithoutCapture) return false;
    if (!settledChild(c.material, parent, perspective)) return false;
    const bool white = c.turn == 0;
    return simpleTargets(white ? c.white : c.black, c.kings, ~(c.white | c.black), white) != 0;
}

// A node two plies above the leaves: its settled children are counted without being made.
int64_t twoAbove(const CheckersFastBoard& b, int64_t alpha, int64_t beta, int perspective, int64_t& nodes) {
    Bounds bd{alpha, beta, b.turn == perspective ? checkersAlphaStart : checkersBetaStart, b.turn == perspective};
    const bool white = b.turn == 0;
    const uint64_t promotion = white ? row0 : row7;
    const uint64_t own = white ? b.white : b.black, enemy = white ? b.black : b.white;
    const uint64_t empty = ~(own | enemy);
    // After a quiet step the opponent keeps a simple move unless the step fills its only target.
    const uint64_t theirTargets = simpleTargets(enemy, b.kings, empty, !white);
    // A quiet child, or the quiet steps in it, may end in the draw: then none is settled unmade.
    const bool quietDraws = b.movesSinceCapture + 2 >= maxCheckersMovesWithoutCapture;
    auto settledAfter = [&](int gain) { return settledChild(b.material + (white ? gain : -gain), bd, perspective); };
    // A capture's child is made first: whether the chain goes on decides who moves there.
    auto captureChild = [&](const CheckersFastStep& st) {
        const CheckersFastBoard c = afterStep(b, st);
        if (settledChild(c, bd, perspective)) {
            nodes += 2;
            return true;
        }
        return bd.take(searchOne(c, bd.alpha, bd.beta, perspective, nodes));
    };
    // A quiet step's child is settled from the step alone, and made only when it is not.
    auto quietChild = [&](const CheckersFastStep& st) {
        const uint64_t from = bit(st.from), to = bit(st.to);
        const bool wasKing = (b.kings & from) != 0;
        const bool king = wasKing || (to & promotion);
        const int gain = pieceValue(b.turn, king, st.to) - pieceValue(b.turn, wasKing, st.from);
        if (!quietDraws && (theirTargets & ~to) && settledAfter(gain)) {
            nodes += 2;
            return true;
        }
        return bd.take(searchOne(afterQuietStep(b, from, to, king, gain), bd.alpha, bd.beta, perspective, nodes));
    };
    bool any = false;
    const Sides s{own, enemy, empty};
    const Jumpers jumping = b.chain >= 0 ? Jumpers{} : jumpers(own, b.kings, s);
    if (b.chain >= 0 || jumping.pieces) {
        any = forEachStep(b, captureChild, &jumping);
    } else {
        // Quiet steps. A king's leave the material as it is, so when its first is settled, so
        // are the rest.
        const bool theyKeepAMove = (theirTargets & (theirTargets - 1)) != 0 && !quietDraws;
        for (uint64_t p = own; p; p &= p - 1) {
            const int sq = lowest(p);
            const bool king = (b.kings & bit(sq)) != 0;
            if (king && theyKeepAMove && settledAfter(0)) {
                const uint64_t occupied = ~empty;
                const int n = bitCount(rayReach<0>(sq, occupied) | rayReach<1>(sq, occupied) |
                                       rayReach<2>(sq, occupied) | rayReach<3>(sq, occupied));
                any = any || n > 0;
                nodes += 2 * n;
                continue;
            }
            bool go = true;
            visitSimpleMoves(sq, king, white, empty, [&](const CheckersFastStep& st) {
                any = true;
                return go = quietChild(st);
            });
            if (!go) break;
        }
    }
    if (any) return bd.best;
    return b.chain >= 0 ? leaf(b, 2, perspective) : stuckScore(b, 2, perspective);
}

inline int64_t searchTwo(const CheckersFastBoard& c, int64_t alpha, int64_t beta, int perspective, int64_t& nodes) {
    ++nodes;
    return c.result != 0 ? leaf(c, 2, perspective) : twoAbove(c, alpha, beta, perspective, nodes);
}

int64_t search(const CheckersFastBoard& b, int64_t depth, int64_t alpha, int64_t beta, int perspective,
               int64_t& nodes) {
    ++nodes;
    if (b.result != 0 || depth == 0) return leaf(b, depth, perspective);
    if (depth == 1) return frontier(b, alpha, beta, perspective, nodes);
    if (depth == 2) return twoAbove(b, alpha, beta, perspective, nodes);
    Bounds bd{alpha, beta, b.turn == perspective ? checkersAlphaStart : checkersBetaStart, b.turn == perspective};
    const bool any = forEachStep(b, [&](const CheckersFastStep& st) {
        const CheckersFastBoard c = afterStep(b, st);
        return bd.take(depth == 3 ? searchTwo(c, bd.alpha, bd.beta, perspective, nodes)
                                  : search(c, depth - 1, bd.alpha, bd.beta, perspective, nodes));
    });
    if (any) return bd.best;
    return b.chain >= 0 ? leaf(b, depth, perspective) : stuckScore(b, depth, perspective);
}

// The board after a step exactly as Move leaves it: unless the chain goes on or the game is drawn,
// the side now to move loses without a step. Made in place, as the search makes its children.
CheckersFastBoard afterMove(const CheckersFastBoard& b, const CheckersFastStep& st) {
    CheckersFastBoard c = afterStep(b, st);
    if (c.chain < 0 && c.movesSinceCapture < maxCheckersMovesWithoutCapture) {
        const bool white = c.turn == 0;
        if (!sideHasMove(white ? c.white : c.black, white ? c.black : c.white, c.kings, white))
            c.result = int8_t((1 - c.turn) + 1);
    }
    return c;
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

void fastApply(CheckersFastBoard& b, const CheckersFastStep& st) { b = afterMove(b, st); }

int64_t fastPerft(const CheckersFastBoard& b, int depth) {
    if (depth == 0) return 1;
    CheckersFastStep steps[checkersMaxSteps];
    const int n = fastLegalSteps(b, steps);
    if (depth == 1) return n;
    int64_t total = 0;
    for (int i = 0; i < n; ++i) {
        const CheckersFastBoard c = afterMove(b, steps[i]);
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
        const CheckersFastBoard c = afterMove(b, steps[i]);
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
