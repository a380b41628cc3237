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
    std::array<std::array<uint64_t, 4>, 64> from{};  // mask plus sq itself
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
            r.from[s][d] = r.mask[s][d] | 1ULL << s;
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
template <int D>
inline uint64_t rayReach(int sq, uint64_t occupied) {
    const uint64_t ray = rayTables.mask[sq][D];
    const uint64_t blk = ray & occupied;
    return blk ? ray & ~rayTables.from[nearest<D>(blk)][D] : ray;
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

inline Sides sides(const CheckersFastBoard& b) {
    const uint64_t own = b.turn == 0 ? b.white : b.black;
    const uint64_t enemy = b.turn == 0 ? b.black : b.white;
    return {own, enemy, ~(b.white | b.black)};
}

// The enemy piece a king on sq would jump in direction D (with an empty square beyond), or -1.
template <int D>
inline int kingVictim(int sq, uint64_t enemy, uint64_t empty) {
    const uint64_t blk = rayTables.mask[sq][D] & ~empty;
    if (!blk) return -1;
    const int v = nearest<D>(blk);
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
template <typename F>
inline bool forEachJump(int sq, bool king, const Sides& s, F&& f) {
    return !anyDirection([&](auto dc) {
        constexpr int D = decltype(dc)::value;
        if (!king) {
            const uint64_t over = rayTables.next[sq][D];
            if (!(over & s.enemy)) return false;
            const int v = lowest(over);
            const uint64_t to = rayTables.next[v][D] & s.empty;
            return to && !f(dc, v, to);
        }
        const int v = kingVictim<D>(sq, s.enemy, s.empty);
        return v >= 0 && !f(dc, v, rayReach<D>(v, ~s.empty));
    });
}

// Calls visit(step) for the captures of the piece on sq in reference order; false once visit is.
template <typename Visit>
inline bool visitCaptures(int sq, bool king, const Sides& s, Visit&& visit) {
    return forEachJump(sq, king, s, [&](auto dc, int v, uint64_t landings) {
        return forNearestFirst<decltype(dc)::value>(
            landings, [&](int to) { return visit(CheckersFastStep{uint8_t(sq), uint8_t(to), uint8_t(v)}); });
    });
}

// The squares from which a king of the set sees along direction D over empty squares (the kings
// themselves included), all kings at once.
template <int D>
inline uint64_t kingFill(uint64_t kings, uint64_t empty) {
    constexpr int step = D == 0 ? 9 : D == 1 ? 7 : D == 2 ? 7 : 9;
    constexpr uint64_t entry = (D == 0 || D == 2) ? ~fileH : ~fileA;  // squares a step in D can land on
    auto sh = [](uint64_t b, int k) { return D < 2 ? b >> k : b << k; };
    uint64_t g = kings, p = empty & entry;
    g |= p & sh(g, step);
    p &= sh(p, step);
    g |= p & sh(g, 2 * step);
    p &= sh(p, 2 * step);
    g |= p & sh(g, 4 * step);
    return g;
}

// The pieces that may have a capture: exactly the men that can jump, and every king when any king
// can. All pieces at once, by shifts.
inline uint64_t jumpers(uint64_t own, uint64_t kings, const Sides& s) {
    const uint64_t men = own & ~kings, k = own & kings;
    // Without branches between the directions: whether a side can capture is hard to foresee.
    uint64_t out = 0, kingLandings = 0;
    anyDirection([&](auto dc) {
        constexpr int D = decltype(dc)::value;
        constexpr int back = 3 - D;
        out |= shift<back>(shift<back>(shift<D>(shift<D>(men) & s.enemy) & s.empty));
        kingLandings |= shift<D>(shift<D>(kingFill<D>(k, s.empty)) & s.enemy) & s.empty;
        return false;
    });
    return kingLandings ? out | k : out;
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
// jumping is jumpers() of the side to move, when the caller has it already.
template <typename Visit>
inline bool forEachStep(const CheckersFastBoard& b, Visit&& visit, uint64_t jumping = ~0ULL) {
    if (b.result != 0) return false;
    const Sides s = sides(b);
    bool any = false;
    auto counted = [&](const CheckersFastStep& st) {
        any = true;
        return visit(st);
    };
    if (b.chain >= 0) {
        if (b.chain < 64 && (s.own & bit(b.chain))) visitCaptures(b.chain, (b.kings & bit(b.chain)) != 0, s, counted);
        return any;
    }
    if (jumping == ~0ULL) jumping = jumpers(s.own, b.kings, s);
    if (jumping) {
        for (uint64_t p = jumping; p; p &= p - 1) {
            const int sq = lowest(p);
            if (!visitCaptures(sq, (b.kings & bit(sq)) != 0, s, counted)) break;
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

// Applies a step as Move would. Without stuckTest a side left with no step is not marked as lost:
// the search finds that out itself when it lists no step for it.
inline void applyStep(CheckersFastBoard& b, const CheckersFastStep& st, bool stuckTest) {
    const bool white = b.turn == 0;
    uint64_t& own = white ? b.white : b.black;
    uint64_t& enemy = white ? b.black : b.white;
    const uint64_t from = bit(st.from), to = bit(st.to);
    const bool wasKing = (b.kings & from) != 0;
    const bool king = wasKing || (to & (white ? row0 : row7));
    int gain = pieceValue(b.turn, king, st.to) - pieceValue(b.turn, wasKing, st.from);
    if (st.cap != noCap) gain += pieceValue(1 - b.turn, (b.kings & bit(st.cap)) != 0, st.cap);
    b.material += white ? gain : -gain;
    own = (own & ~from) | to;
    b.kings &= ~from;
    if (st.cap != noCap) {
        enemy &= ~bit(st.cap);
        b.kings &= ~bit(st.cap);
    }
    if (king) b.kings |= to;

    if (st.cap != noCap) {
        b.movesSinceCapture = 0;
        if (pieceHasCapture(st.to, king, enemy, ~(own | enemy))) {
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
    } else if (stuckTest && !sideHasMove(enemy, own, b.kings, !white)) {
        b.result = int8_t((1 - b.turn) + 1);
    }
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

// A node one ply above the leaves: every child is scored from this board and its step alone,
// without making the child.
int64_t frontier(const CheckersFastBoard& b, int64_t alpha, int64_t beta, int perspective, int64_t& nodes) {
    const Sides s = sides(b);
    const bool white = b.turn == 0;
    const int them = 1 - b.turn;
    const uint64_t promotion = white ? row0 : row7;
    const int64_t sign = perspective == 0 ? 1 : -1;  // material counts for White
    const int64_t moverWins = b.turn == perspective ? checkersWinScore : -checkersWinScore;
    Bounds bd{alpha, beta, b.turn == perspective ? checkersAlphaStart : checkersBetaStart, b.turn == perspective};
    auto scoreOf = [&](int gain) { return sign * (b.material + (white ? gain : -gain)); };

    // Squares the opponent can step to now. After a jump, one of them that is neither next to the
    // captured piece nor the landing square keeps the opponent alive, whether the chain goes on or
    // not; after a quiet step, one that is not the landing square does.
    const uint64_t theirTargets = simpleTargets(s.enemy, b.kings, s.empty, !white);
    bool any = false;
    auto jumpsOf = [&](int sq, bool king) {
        const uint64_t fb = bit(sq);
        return forEachJump(sq, king, s, [&](auto dc, int v, uint64_t landings) {
            any = true;
            const uint64_t cb = bit(v);
            const bool capKing = (b.kings & cb) != 0;
            const uint64_t enemy = s.enemy ^ cb, kingsLeft = b.kings & ~(fb | cb);
            const uint64_t theirs = theirTargets & ~rayTables.steps[capKing ? 2 : them][v];
            const int base = pieceValue(them, capKing, v) - pieceValue(b.turn, king, sq);
            return forNearestFirst<decltype(dc)::value>(landings, [&](int to) {
                const uint64_t tb = bit(to);
                const bool crowned = king || (tb & promotion);
                int64_t score = scoreOf(base + pieceValue(b.turn, crowned, to));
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

    if (b.chain >= 0) {
        if (b.chain < 64 && (s.own & bit(b.chain))) jumpsOf(b.chain, (b.kings & bit(b.chain)) != 0);
        return any ? bd.best : leaf(b, 1, perspective);
    }
    if (const uint64_t jumping = jumpers(s.own, b.kings, s)) {
        for (uint64_t p = jumping; p; p &= p - 1) {
            const int sq = lowest(p);
            if (!jumpsOf(sq, (b.kings & bit(sq)) != 0)) return bd.best;
        }
        if (any) return bd.best;
    }

    const uint64_t kings = b.kings & s.own, men = s.own & ~kings;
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
        for (uint64_t k = kings; k; k &= k - 1) n += bitCount(kingReach(lowest(k)));
        if (!n) return stuckScore(b, 1, perspective);
        bd.takeMany(0, n, nodes);
        return bd.best;
    }

    const bool theyCanMove = (theirTargets & (theirTargets - 1)) != 0;
    auto quietScore = [&](int from, int to, int gain) -> int64_t {
        const int64_t score = scoreOf(gain);
        if (theyCanMove) return score;
        const uint64_t fb = bit(from), tb = bit(to);
        const uint64_t k = (b.kings & ~fb) | (((b.kings & fb) || (tb & promotion)) ? tb : 0);
        return sideHasMove(s.enemy, s.own ^ fb ^ tb, k, !white) ? score : moverWins;
    };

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
    auto child = [&](const CheckersFastStep& st) {
        if (st.cap == noCap && !quietDraws && (theirTargets & ~bit(st.to))) {
            const bool wasKing = (b.kings & bit(st.from)) != 0;
            const bool king = wasKing || (bit(st.to) & promotion);
            if (settledAfter(pieceValue(b.turn, king, st.to) - pieceValue(b.turn, wasKing, st.from))) {
                nodes += 2;
                return true;
            }
        }
        CheckersFastBoard c = b;
        applyStep(c, st, false);
        if (st.cap != noCap && settledChild(c, bd, perspective)) {
            nodes += 2;
            return true;
        }
        return bd.take(search(c, 1, bd.alpha, bd.beta, perspective, nodes));
    };
    bool any = false;
    const Sides s{own, enemy, empty};
    const uint64_t jumping = b.chain >= 0 ? 0 : jumpers(own, b.kings, s);
    if (b.chain >= 0 || jumping) {
        any = forEachStep(b, child, jumping);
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
                return go = child(st);
            });
            if (!go) break;
        }
    }
    if (any) return bd.best;
    return b.chain >= 0 ? leaf(b, 2, perspective) : stuckScore(b, 2, perspective);
}

int64_t search(const CheckersFastBoard& b, int64_t depth, int64_t alpha, int64_t beta, int perspective,
               int64_t& nodes) {
    ++nodes;
    if (b.result != 0 || depth == 0) return leaf(b, depth, perspective);
    if (depth == 1) return frontier(b, alpha, beta, perspective, nodes);
    if (depth == 2) return twoAbove(b, alpha, beta, perspective, nodes);
    Bounds bd{alpha, beta, b.turn == perspective ? checkersAlphaStart : checkersBetaStart, b.turn == perspective};
    const bool any = forEachStep(b, [&](const CheckersFastStep& st) {
        CheckersFastBoard c = b;
        applyStep(c, st, false);
        return bd.take(search(c, depth - 1, bd.alpha, bd.beta, perspective, nodes));
    });
    if (any) return bd.best;
    return b.chain >= 0 ? leaf(b, depth, perspective) : stuckScore(b, depth, perspective);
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

void fastApply(CheckersFastBoard& b, const CheckersFastStep& st) { applyStep(b, st, true); }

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
