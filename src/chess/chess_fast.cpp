#include "chess/chess_fast.h"

#include <algorithm>
#include <array>
#include <optional>

namespace kb {

namespace {

// Squares are row * 8 + column, so ascending order is the engine's row-major scan.
// A piece is (colour << 3) | (type + 1); 0 is an empty square.
constexpr int8_t piece(int color, int type) { return int8_t((color << 3) | (type + 1)); }
// An empty square also yields colour 0, so callers test for 0 first. A black knight is 8 | 2 = 10,
// which gives back colour 1 and type 1.
constexpr int colorOf(int8_t p) { return p >> 3; }
constexpr int typeOf(int8_t p) { return (p & 7) - 1; }

enum : uint8_t { FEp = 1, FCastleK = 2, FCastleQ = 4, FPromo = 8, FDouble = 16 };

// "Moved" bits: king, queenside corner, kingside corner, for White then Black.
enum : uint8_t { WK = 1, WQ = 2, WKs = 4, BK = 8, BQ = 16, BKs = 32 };
// Indexed by colour, so that make and castle need no branch on the side.
constexpr uint8_t kingBit[2] = {WK, BK};
constexpr uint8_t queensideBit[2] = {WQ, BQ};
constexpr uint8_t kingsideBit[2] = {WKs, BKs};

struct FMove {
    uint8_t from, to, flags;
};

constexpr uint64_t bit(int s) { return uint64_t(1) << s; }

// Without a popcount instruction in the target the builtin is a library call.
constexpr int count(uint64_t x) {
    x -= (x >> 1) & 0x5555555555555555;
    x = (x & 0x3333333333333333) + ((x >> 2) & 0x3333333333333333);
    x = (x + (x >> 4)) & 0x0f0f0f0f0f0f0f0f;
    return int((x * 0x0101010101010101) >> 56);
}

struct Tables {
    // King neighbours in generation order. Rays per direction: 0-3 the bishop directions,
    // 4-7 the rook directions, as the engine lists them; the knight offsets are in ascending
    // square order, so a set of targets read from its lowest bit is in generation order.
    uint8_t king[64][8];
    uint8_t kingN[64];
    uint64_t knightMask[64];
    uint64_t kingMask[64];
    uint64_t rayMask[8][64];
    uint64_t diagonals[64];  // all four bishop rays
    uint64_t lines[64];      // all four rook rays
    uint64_t pawnFrom[2][64];  // squares from which a pawn of the colour attacks the square
    uint64_t between[64][64];  // squares strictly between two squares on one line, else none
    int8_t dirTo[64][64];      // the ray from the first square that holds the second, or -1
    bool rayUp[8];             // the ray runs towards higher square numbers
    uint8_t corner[64];
    // Squares by centre bonus, the highest first, and one square of each such ring.
    uint64_t ring[9];
    uint8_t ringSquare[9];
    uint64_t ringsTo[9];  // each ring and those inside it
    int score[16][64];  // value plus centre bonus, signed for White
    int scoreFor[2][16][64];  // the same, signed for each side
};

constexpr bool knightOffsetsAscend() {
    for (size_t i = 1; i < chessKnightOffsets.size(); i++)
        if (chessKnightOffsets[i - 1].Row * 8 + chessKnightOffsets[i - 1].Col >=
            chessKnightOffsets[i].Row * 8 + chessKnightOffsets[i].Col)
            return false;
    return true;
}
static_assert(knightOffsetsAscend());

constexpr Tables buildTables() {
    Tables t{};
    auto ok = [](int r, int c) { return r >= 0 && r < 8 && c >= 0 && c < 8; };
    int dirs[8][2] = {};
    for (int i = 0; i < 4; i++) {
        dirs[i][0] = int(chessBishopDirs[i].Row);
        dirs[i][1] = int(chessBishopDirs[i].Col);
        dirs[i + 4][0] = int(chessRookDirs[i].Row);
        dirs[i + 4][1] = int(chessRookDirs[i].Col);
    }
    for (int d = 0; d < 8; d++) t.rayUp[d] = dirs[d][0] * 8 + dirs[d][1] > 0;
    for (int a = 0; a < 64; a++)
        for (int b = 0; b < 64; b++) t.dirTo[a][b] = -1;
    for (int s = 0; s < 64; s++) {
        const int r = s / 8, c = s % 8;
        for (const auto& d : chessKnightOffsets) {
            const int rr = r + int(d.Row), cc = c + int(d.Col);
            if (!ok(rr, cc)) continue;
            t.knightMask[s] |= bit(rr * 8 + cc);
        }
        for (int d = 0; d < 8; d++) {
            const int rr = r + dirs[d][0], cc = c + dirs[d][1];
            if (ok(rr, cc)) {
                t.king[s][t.kingN[s]++] = uint8_t(rr * 8 + cc);
                t.kingMask[s] |= bit(rr * 8 + cc);
            }
            uint64_t passed = 0;
            for (int k = 1; ok(r + k * dirs[d][0], c + k * dirs[d][1]); k++) {
                const int to = (r + k * dirs[d][0]) * 8 + c + k * dirs[d][1];
                t.rayMask[d][s] |= bit(to);
                t.between[s][to] = passed;
                t.dirTo[s][to] = int8_t(d);
                passed |= bit(to);
            }
            (d < 4 ? t.diagonals[s] : t.lines[s]) |= t.rayMask[d][s];
        }
        for (int color = 0; color < 2; color++) {
            const int rr = r + (color == ChessWhite ? 1 : -1);
            for (int dc : {-1, 1})
                if (ok(rr, c + dc)) t.pawnFrom[color][s] |= bit(rr * 8 + c + dc);
        }
        for (int color = 0; color < 2; color++)
            for (int type = 0; type < 6; type++) {
                const int v = int(chessPieceValue[type] + chessCenterBonus(r, c));
                t.score[piece(color, type)][s] = color == ChessWhite ? v : -v;
                t.scoreFor[color][piece(color, type)][s] = v;
                t.scoreFor[color ^ 1][piece(color, type)][s] = -v;
            }
    }
    for (int s = 0; s < 64; s++) {
        const int k = int(6 - chessCenterBonus(s / 8, s % 8));
        t.ring[k] |= bit(s);
        t.ringSquare[k] = uint8_t(s);
    }
    for (int k = 0; k < 9; k++) t.ringsTo[k] = t.ring[k] | (k > 0 ? t.ringsTo[k - 1] : 0);
    t.corner[56] = WQ;
    t.corner[63] = WKs;
    t.corner[0] = BQ;
    t.corner[7] = BKs;
    return t;
}

constexpr Tables boardTables = buildTables();

// Keeps what unmake cannot work out from the move itself: the captured piece and its square, the
// rights, and the totals as they stood before.
struct Undo {
    int8_t captured;
    uint8_t capSq;
    uint8_t moved;
    int8_t ep;
    int16_t heavy, minors;
    int evalW;
    int64_t clock;
};

// One such piece is enough to rule out a draw by insufficient material.
bool isHeavy(int type) { return type == ChessPawn || type == ChessRook || type == ChessQueen; }
bool isMinor(int type) { return type == ChessKnight || type == ChessBishop; }

class FastBoard {
public:
    int8_t sq[64] = {};
    uint64_t bb[16] = {};  // squares of each piece code
    uint64_t occ[2] = {0, 0};
    int turn = ChessWhite;
    // A set bit means that the castling right is gone; make only adds bits, and unmake restores
    // the saved value.
    uint8_t moved = 0;
    // The square passed over by the last double pawn step, or -1, which no target square equals.
    int8_t ep = -1;
    int64_t clock = 0;
    int kingSq[2] = {-1, -1};
    // Kept from White's side whoever is searching; node negates it for Black.
    int evalW = 0;
    int16_t heavy = 0;   // pawns, rooks and queens of both sides
    int16_t minors = 0;  // knights and bishops of both sides

    // False for a position that play cannot reach and the search does not expect: not
    // exactly one king per side, or the side that just moved still in check.
    bool load(const ChessGameState& s) {
        int kings[2] = {0, 0};
        for (int i = 0; i < 64; i++) {
            const auto& p = s.Board[i / 8][i % 8];
            if (!p) continue;
            const int8_t code = piece(p->Color, p->Type);
            sq[i] = code;
            bb[code] |= bit(i);
            occ[p->Color] |= bit(i);
            evalW += boardTables.score[code][i];
            heavy += isHeavy(p->Type);
            minors += isMinor(p->Type);
            if (p->Type == ChessKing) {
                kings[p->Color]++;
                kingSq[p->Color] = i;
            }
        }
        turn = s.Turn;
        moved = uint8_t((s.WhiteKingMoved ? WK : 0) | (s.WhiteRookQueensideMoved ? WQ : 0) |
                        (s.WhiteRookKingsideMoved ? WKs : 0) | (s.BlackKingMoved ? BK : 0) |
                        (s.BlackRookQueensideMoved ? BQ : 0) | (s.BlackRookKingsideMoved ? BKs : 0));
        ep = s.EnPassantTarget && s.EnPassantTarget->inBounds()
                 ? int8_t(s.EnPassantTarget->Row * 8 + s.EnPassantTarget->Col)
                 : int8_t(-1);
        clock = s.HalfmoveClock;
        return kings[0] == 1 && kings[1] == 1 && !inCheck(turn ^ 1);
    }

    bool insufficient() const { return heavy == 0 && minors <= 1; }

    // The squares a slider on s reaches along the line of rays lo (towards lower squares) and
    // hi: up to the nearest piece each way, that piece included. Subtracting the nearest piece
    // below from the pieces above clears everything up to the nearest of those.
    template <int lo, int hi>
    static uint64_t lineReachOf(int s, uint64_t all) {
        static_assert(!boardTables.rayUp[lo] && boardTables.rayUp[hi]);
        const uint64_t below = boardTables.rayMask[lo][s], above = boardTables.rayMask[hi][s];
        const uint64_t upper = above & all;
        const uint64_t nearestBelow = bit(63 - __builtin_clzll((below & all) | 1));
        return (below | above) & (upper ^ (upper - nearestBelow));
    }

    // The squares a piece on s moving along diagonals (lineReach: along ranks and files) may
    // go to, captures included.
    static uint64_t diagonalReach(int s, uint64_t all, uint64_t own) {
        return (lineReachOf<0, 3>(s, all) | lineReachOf<1, 2>(s, all)) & ~own;
    }

    static uint64_t lineReach(int s, uint64_t all, uint64_t own) {
        return (lineReachOf<4, 5>(s, all) | lineReachOf<6, 7>(s, all)) & ~own;
    }

    // The first of blockers, squares on ray d from some square, as seen from that square.
    static int nearest(int d, uint64_t blockers) {
        return boardTables.rayUp[d] ? __builtin_ctzll(blockers) : 63 - __builtin_clzll(blockers);
    }

    // The pieces of colour by that attack s, with all as the occupied squares.
    uint64_t attackers(int s, int by, uint64_t all) const {
        const Tables& t = boardTables;
        uint64_t found = (t.pawnFrom[by][s] & bb[piece(by, ChessPawn)]) |
                         (t.knightMask[s] & bb[piece(by, ChessKnight)]) |
                         (t.kingMask[s] & bb[piece(by, ChessKing)]);
        const uint64_t queens = bb[piece(by, ChessQueen)];
        const uint64_t diag = (bb[piece(by, ChessBishop)] | queens) & t.diagonals[s];
        const uint64_t orth = (bb[piece(by, ChessRook)] | queens) & t.lines[s];
        for (int d = 0; d < 8; d++) {
            const uint64_t sliders = d < 4 ? diag : orth;
            if (!(sliders & t.rayMask[d][s])) continue;
            const int first = nearest(d, t.rayMask[d][s] & all);
            found |= sliders & bit(first);
        }
        return found;
    }

    bool attacked(int s, int by, uint64_t all) const {
        const Tables& t = boardTables;
        if ((t.pawnFrom[by][s] & bb[piece(by, ChessPawn)]) | (t.knightMask[s] & bb[piece(by, ChessKnight)]) |
            (t.kingMask[s] & bb[piece(by, ChessKing)]))
            return true;
        const uint64_t queens = bb[piece(by, ChessQueen)];
        const uint64_t diag = (bb[piece(by, ChessBishop)] | queens) & t.diagonals[s];
        const uint64_t orth = (bb[piece(by, ChessRook)] | queens) & t.lines[s];
        // Few sliders share a line with the square: each is tried for a clear view.
        for (uint64_t on = diag | orth; on; on &= on - 1)
            if (!(t.between[s][__builtin_ctzll(on)] & all)) return true;
        return false;
    }

    bool attacked(int s, int by) const { return attacked(s, by, occ[0] | occ[1]); }

    bool inCheck(int color) const { return attacked(kingSq[color], color ^ 1); }

    // A king and the sliders that would attack it along a clear line.
    struct KingView {
        int king;
        uint64_t diag, orth;  // the sliders by the lines they move on
    };

    KingView viewOf(int king, int sliderColor) const {
        const uint64_t queens = bb[piece(sliderColor, ChessQueen)];
        return {king, bb[piece(sliderColor, ChessBishop)] | queens, bb[piece(sliderColor, ChessRook)] | queens};
    }

    // The pieces of side that stand alone between the king and one of the sliders on the line
    // through both: moving one off that line opens it. Few sliders share a line with a king.
    static uint64_t screens(const KingView& v, uint64_t side, uint64_t all) {
        const Tables& t = boardTables;
        uint64_t found = 0;
        for (uint64_t on = (v.diag & t.diagonals[v.king]) | (v.orth & t.lines[v.king]); on; on &= on - 1) {
            const uint64_t between = t.between[v.king][__builtin_ctzll(on)] & all;
            if (!(between & (between - 1))) found |= between & side;
        }
        return found;
    }

    // Pieces of colour c that stand between their king and an enemy slider on its line:
    // they may only move along that line.
    uint64_t pinned(int c) const { return screens(viewOf(kingSq[c], c ^ 1), occ[c], occ[0] | occ[1]); }

    // The squares a move other than the king's must reach to answer a check: the checking
    // piece or a square between it and the king; none against a double check.
    uint64_t evasionTargets(int c) const {
        const int k = kingSq[c];
        const uint64_t checkers = attackers(k, c ^ 1, occ[0] | occ[1]);
        if (checkers & (checkers - 1)) return 0;
        return checkers | boardTables.between[k][__builtin_ctzll(checkers)];
    }

    // The pseudo-legal moves of the piece on s, in the engine's order.
    int generate(int s, bool castling, FMove* out) const {
        int n = 0;
        visit(s, castling, [&](const FMove& m) {
            out[n++] = m;
            return false;
        });
        return n;
    }

    // Calls f with each pseudo-legal move of the piece on s, in the engine's order, until f
    // returns true; then answers true. Castling only when asked for (never while in check).
    // f may play and take back moves: everything read after a call is restored by then.
    template <class F>
    bool visit(int s, bool castling, F&& f) const {
        const Tables& t = boardTables;
        const int8_t p = sq[s];
        const int c = colorOf(p);
        const uint64_t own = occ[c], all = occ[0] | occ[1];
        switch (typeOf(p)) {
            case ChessPawn: {
                const int r = s >> 3, col = s & 7;
                const int r1 = r + (c == ChessWhite ? -1 : 1);
                if (r1 < 0 || r1 > 7) return false;
                const int promoRow = c == ChessWhite ? 0 : 7;
                const uint8_t promo = r1 == promoRow ? FPromo : 0;
                const int one = r1 * 8 + col;
                if (!(all & bit(one))) {
                    if (f(FMove{uint8_t(s), uint8_t(one), promo})) return true;
                    const int r2 = r1 + (c == ChessWhite ? -1 : 1);
                    if (r == (c == ChessWhite ? 6 : 1) && !(all & bit(r2 * 8 + col)) &&
                        f(FMove{uint8_t(s), uint8_t(r2 * 8 + col), FDouble}))
                        return true;
                }
                const uint64_t enemy = all & ~own;
                for (int dc = -1; dc <= 1; dc += 2) {
                    if (col + dc < 0 || col + dc > 7) continue;
                    const int to = one + dc;
                    if (enemy & bit(to)) {
                        if (f(FMove{uint8_t(s), uint8_t(to), promo})) return true;
                    } else if (to == ep && f(FMove{uint8_t(s), uint8_t(to), FEp})) {
                        return true;
                    }
                }
                return false;
            }
            case ChessKnight:
                // The knight offsets are listed in ascending square order.
                for (uint64_t to = t.knightMask[s] & ~own; to; to &= to - 1)
                    if (f(FMove{uint8_t(s), uint8_t(__builtin_ctzll(to)), 0})) return true;
                return false;
            case ChessBishop:
                return slide(s, 0, 4, own, all, f);
            case ChessRook:
                return slide(s, 4, 8, own, all, f);
            case ChessQueen:
                return slide(s, 0, 8, own, all, f);
            case ChessKing: {
                for (int k = 0; k < t.kingN[s]; k++)
                    if (!(own & bit(t.king[s][k])) && f(FMove{uint8_t(s), t.king[s][k], 0})) return true;
                if (!castling) return false;
                FMove castles[2];
                const int n = castle(s, c, castles);
                for (int i = 0; i < n; i++)
                    if (f(castles[i])) return true;
                return false;
            }
        }
        return false;
    }

    void make(const FMove& m, Undo& u) {
        const Tables& t = boardTables;
        const int8_t p = sq[m.from];
        const int c = turn;
        u.moved = moved;
        u.ep = ep;
        u.clock = clock;
        u.evalW = evalW;
        u.heavy = heavy;
        u.minors = minors;
        u.capSq = (m.flags & FEp) ? uint8_t((m.from & ~7) | (m.to & 7)) : m.to;
        u.captured = sq[u.capSq];
        if (u.captured) {
            sq[u.capSq] = 0;
            bb[u.captured] ^= bit(u.capSq);
            occ[c ^ 1] ^= bit(u.capSq);
            evalW -= t.score[u.captured][u.capSq];
            heavy -= isHeavy(typeOf(u.captured));
            minors -= isMinor(typeOf(u.captured));
        }
        const int8_t placed = (m.flags & FPromo) ? piece(c, ChessQueen) : p;
        sq[m.from] = 0;
        sq[m.to] = placed;
        bb[p] ^= bit(m.from);
        bb[placed] ^= bit(m.to);
        occ[c] ^= bit(m.from) | bit(m.to);
        evalW += t.score[placed][m.to] - t.score[p][m.from];
        if (m.flags & (FCastleK | FCastleQ)) moveRook(m, true);
        if (typeOf(p) == ChessKing) {
            kingSq[c] = m.to;
            moved |= kingBit[c];
        }
        moved |= t.corner[m.from] | t.corner[m.to];
        ep = (m.flags & FDouble) ? int8_t((m.from + m.to) / 2) : int8_t(-1);
        // A pawn move or a capture (en passant is both) resets the clock.
        clock = (typeOf(p) == ChessPawn || u.captured) ? 0 : clock + 1;
        turn ^= 1;
    }

    // Must receive the latest move still on the board, with the Undo that its make filled.
    // Flipping turn first makes c the side that moved.
    void unmake(const FMove& m, const Undo& u) {
        turn ^= 1;
        const int c = turn;
        const int8_t placed = sq[m.to];
        // The board shows a queen after a promotion, so the flag is needed to put a pawn back.
        const int8_t p = (m.flags & FPromo) ? piece(c, ChessPawn) : placed;
        sq[m.to] = 0;
        sq[m.from] = p;
        bb[placed] ^= bit(m.to);
        bb[p] ^= bit(m.from);
        occ[c] ^= bit(m.from) | bit(m.to);
        if (m.flags & (FCastleK | FCastleQ)) moveRook(m, false);
        // Runs after the target square was cleared, since in an ordinary capture the victim
        // returns to that very square.
        if (u.captured) {
            sq[u.capSq] = u.captured;
            bb[u.captured] ^= bit(u.capSq);
            occ[c ^ 1] ^= bit(u.capSq);
        }
        if (typeOf(p) == ChessKing) kingSq[c] = m.from;
        // Saved totals are copied back rather than recomputed, which is why moveRook leaves evalW
        // alone when undoing.
        moved = u.moved;
        ep = u.ep;
        clock = u.clock;
        evalW = u.evalW;
        heavy = u.heavy;
        minors = u.minors;
    }

    // The king of the side that just moved is safe.
    bool leftKingSafe() const { return !attacked(kingSq[turn ^ 1], turn); }

    // Leaves the board as it found it, whatever the answer.
    bool legalAfterMake(const FMove& m) {
        Undo u;
        make(m, u);
        const bool ok = leftKingSafe();
        unmake(m, u);
        return ok;
    }

    // What decides the legality of the side to move's moves in this position.
    struct Safety {
        bool check;
        uint64_t pins;
        uint64_t evasions;  // where a move other than the king's must land while in check
    };

    Safety safety(bool check) const { return {check, pinned(turn), check ? evasionTargets(turn) : ~uint64_t(0)}; }

    // Whether a pseudo-legal move of the side to move keeps its king safe. Castling and en
    // passant are played out; the rest follows from the pins and the check.
    bool legal(const FMove& m, const Safety& k) {
        if (m.flags & (FEp | FCastleK | FCastleQ)) return legalAfterMake(m);
        if (m.from == kingSq[turn]) return !attacked(m.to, turn ^ 1, (occ[0] | occ[1]) ^ bit(m.from));
        if (!(k.evasions & bit(m.to))) return false;
        if (!(k.pins & bit(m.from))) return true;
        // A pinned piece can neither take the checker nor block: the lines meet at the king.
        if (k.check) return false;
        const int king = kingSq[turn];
        return boardTables.rayMask[boardTables.dirTo[king][m.from]][king] & bit(m.to);
    }

    // Calls f with each legal move of the side to move, in the engine's order, until f
    // returns true; then answers true.
    template <class F>
    bool visitLegal(const Safety& k, F&& f) {
        const int king = kingSq[turn];
        for (uint64_t bits = occ[turn]; bits; bits &= bits - 1) {
            const int s = __builtin_ctzll(bits);
            // Outside check, a piece that is neither the king nor pinned needs no test.
            const bool free = !k.check && s != king && !(k.pins & bit(s));
            if (visit(s, !k.check, [&](const FMove& m) {
                    if ((!free || (m.flags & FEp)) && !legal(m, k)) return false;
                    return f(m);
                }))
                return true;
        }
        return false;
    }

    // Whether the side to move has a legal move; check tells whether it is in check.
    bool anyLegalMove(bool check) {
        // The king first: in check it is the likeliest way out, and its steps need no pins.
        // Castling is never the only legal move: the king could step to the square it passes.
        const int king = kingSq[turn];
        const uint64_t without = (occ[0] | occ[1]) ^ bit(king);
        for (int k = 0; k < boardTables.kingN[king]; k++) {
            const int to = boardTables.king[king][k];
            if (!(occ[turn] & bit(to)) && !attacked(to, turn ^ 1, without)) return true;
        }
        const Safety k = safety(check);
        auto found = [&](const FMove& m) { return legal(m, k); };
        for (uint64_t bits = occ[turn] & ~bit(king); bits; bits &= bits - 1)
            if (visit(__builtin_ctzll(bits), false, found)) return true;
        return false;
    }

    // Pieces of colour c that surely have a legal move in any position one move of the other
    // side away, unless that move captures them, fills their one square or gives check: a
    // piece off every line of its king can never be pinned.
    struct Movers {
        uint64_t steppers;  // knights, bishops, rooks, queens with a square to go to
        uint64_t pushers;   // pawns with an empty square ahead
        bool plenty;        // two or more: one move stops one at most (it takes or blocks)
    };

    Movers movers(int c) const {
        const Tables& t = boardTables;
        const int k = kingSq[c];
        const uint64_t free = ~occ[c], empty = ~(occ[0] | occ[1]);
        const uint64_t loose = occ[c] & ~(t.diagonals[k] | t.lines[k]);
        const uint64_t pawns = loose & bb[piece(c, ChessPawn)];
        Movers w{0, pawns & (c == ChessWhite ? empty << 8 : empty >> 8), false};
        // With two the sets may be left incomplete: they are not looked at.
        if (w.pushers & (w.pushers - 1)) {
            w.plenty = true;
            return w;
        }
        int count = w.pushers ? 1 : 0;
        for (uint64_t bits = loose & ~pawns & ~bb[piece(c, ChessKing)]; bits && count < 2; bits &= bits - 1) {
            const int s = __builtin_ctzll(bits);
            uint64_t reach = 0;
            switch (typeOf(sq[s])) {
                case ChessKnight: reach = t.knightMask[s]; break;
                case ChessBishop: reach = t.kingMask[s] & t.diagonals[s]; break;
                case ChessRook: reach = t.kingMask[s] & t.lines[s]; break;
                default: reach = t.kingMask[s]; break;
            }
            if (reach & free) {
                w.steppers |= bit(s);
                count++;
            }
        }
        w.plenty = count >= 2;
        return w;
    }

    // What tells whether a move of the side to move checks the other king: for each piece type
    // the squares it would attack the king from on an empty board, and the pieces that stand
    // alone between the king and one of their own sliders (moving them off that line uncovers
    // a check).
    struct CheckTest {
        int king;  // the other side's
        uint64_t all;
        uint64_t uncover;
        uint64_t reach[6];
    };

    CheckTest checkTest() const {
        const Tables& t = boardTables;
        const int c = turn, ok = kingSq[c ^ 1];
        const uint64_t all = occ[0] | occ[1];
        CheckTest ct{ok, all, screens(viewOf(ok, c), occ[c], all), {}};
        ct.reach[ChessPawn] = t.pawnFrom[c][ok];
        ct.reach[ChessKnight] = t.knightMask[ok];
        ct.reach[ChessBishop] = t.diagonals[ok];
        ct.reach[ChessRook] = t.lines[ok];
        ct.reach[ChessQueen] = t.diagonals[ok] | t.lines[ok];
        return ct;
    }

    // Whether a piece of the type on to attacks the other king. The square a slider left
    // cannot open its own way there: had it stood on that line with a clear view, the king
    // would be in check with the other side to move.
    static bool checksFrom(const CheckTest& ct, int type, int to) {
        if (!(ct.reach[type] & bit(to))) return false;
        return type < ChessBishop || !(boardTables.between[to][ct.king] & ct.all);
    }

    // Whether a piece of the type checks the other king from any of the targets.
    static bool checksFromAny(const CheckTest& ct, int type, uint64_t targets) {
        uint64_t near = targets & ct.reach[type];
        if (type < ChessBishop) return near;
        for (; near; near &= near - 1)
            if (!(boardTables.between[__builtin_ctzll(near)][ct.king] & ct.all)) return true;
        return false;
    }

    // Whether the promotion m checks the other king: the new queen may see it across the
    // square the pawn just left.
    bool promotionChecks(const FMove& m) const {
        const Tables& t = boardTables;
        const int ok = kingSq[turn ^ 1];
        const uint64_t all = ((occ[0] | occ[1]) & ~bit(m.from)) | bit(m.to);
        return ((t.diagonals[ok] | t.lines[ok]) & bit(m.to)) && !(t.between[m.to][ok] & all);
    }

    // What tells, from a move of the side to move alone, that the other side will have a
    // legal move and not be in check.
    struct ReplyTest {
        Movers movers;
        CheckTest checks;
    };

    ReplyTest replyTest() const { return {movers(turn ^ 1), checkTest()}; }

    // Whether m, a plain move or a promotion, checks the other king.
    bool givesCheck(const FMove& m, const CheckTest& ct) const {
        const int ok = ct.king;
        if (m.flags & FPromo) {
            if (promotionChecks(m)) return true;
        } else if (checksFrom(ct, typeOf(sq[m.from]), m.to)) {
            return true;
        }
        return (ct.uncover & bit(m.from)) && boardTables.dirTo[ok][m.to] != boardTables.dirTo[ok][m.from];
    }

    // Whether the other side surely has a legal move and is not in check after m, a plain
    // move or a promotion. False may be wrong (that leaf is played out); true never is.
    bool quietReply(const FMove& m, const ReplyTest& r) const {
        if (!r.movers.plenty) {
            // m takes the piece there or blocks the pawn behind it.
            const uint64_t to = bit(m.to);
            const uint64_t pusher = turn == ChessWhite ? to >> 8 : to << 8;
            if (!((r.movers.steppers & ~to) | (r.movers.pushers & ~to & ~pusher))) return false;
        }
        return !givesCheck(m, r.checks);
    }

    // The castling moves of the king of colour c on s, into out; their number.
    int castle(int s, int c, FMove* out) const {
        if (moved & kingBit[c]) return 0;
        const int row = s & ~7;
        const int enemy = c ^ 1;
        const int8_t rook = piece(c, ChessRook);
        int n = 0;
        if (!(moved & kingsideBit[c]) && !sq[row + 5] && !sq[row + 6] && sq[row + 7] == rook &&
            !attacked(row + 5, enemy) && !attacked(row + 6, enemy))
            out[n++] = {uint8_t(s), uint8_t(row + 6), FCastleK};
        if (!(moved & queensideBit[c]) && !sq[row + 1] && !sq[row + 2] && !sq[row + 3] &&
            sq[row] == rook && !attacked(row + 3, enemy) && !attacked(row + 2, enemy))
            out[n++] = {uint8_t(s), uint8_t(row + 2), FCastleQ};
        return n;
    }

private:
    void moveRook(const FMove& m, bool forward) {
        const int row = m.from & ~7;
        const bool kingside = m.flags & FCastleK;
        const int corner = row + (kingside ? 7 : 0), next = row + (kingside ? 5 : 3);
        const int from = forward ? corner : next, to = forward ? next : corner;
        const int8_t rook = sq[from];
        sq[to] = rook;
        sq[from] = 0;
        bb[rook] ^= bit(from) | bit(to);
        occ[colorOf(rook)] ^= bit(from) | bit(to);
        if (forward) evalW += boardTables.score[rook][to] - boardTables.score[rook][from];
    }

    template <class F>
    bool slide(int s, int d0, int d1, uint64_t own, uint64_t all, F& f) const {
        for (int d = d0; d < d1; d++) {
            uint64_t reach = boardTables.rayMask[d][s];
            if (const uint64_t blockers = reach & all) {
                const int first = nearest(d, blockers);
                reach &= ~boardTables.rayMask[d][first];
                if (own & bit(first)) reach ^= bit(first);
            }
            // Nearest square first.
            if (boardTables.rayUp[d]) {
                for (; reach; reach &= reach - 1)
                    if (f(FMove{uint8_t(s), uint8_t(__builtin_ctzll(reach)), 0})) return true;
            } else {
                for (; reach; reach ^= bit(63 - __builtin_clzll(reach)))
                    if (f(FMove{uint8_t(s), uint8_t(63 - __builtin_clzll(reach)), 0})) return true;
            }
        }
        return false;
    }
};

class Searcher {
public:
    FastBoard b;
    int persp = ChessWhite;
    int64_t nodes = 0;

    // The score of the position just reached, as the reference scores a child.
    // known tells whether the side to move is in check, if the caller knows: 1 or 0, else -1.
    int64_t node(int64_t depth, int64_t alpha, int64_t beta, int known = -1) {
        if (depth == 0) return leaf(known);
        nodes++;
        if (b.insufficient() || b.clock >= maxChessHalfmovesWithoutProgress) return 0;
        const bool check = known >= 0 ? known == 1 : b.inCheck(b.turn);
        if (depth == 1) return b.turn == persp ? frontier<true>(check, alpha, beta) : frontier<false>(check, alpha, beta);
        return b.turn == persp ? inner<true>(depth, alpha, beta, check) : inner<false>(depth, alpha, beta, check);
    }

private:
    // What node answers at depth 0.
    [[gnu::always_inline]] int64_t leaf(int known) {
        nodes++;
        if (b.insufficient() || b.clock >= maxChessHalfmovesWithoutProgress) return 0;
        const bool check = known >= 0 ? known == 1 : b.inCheck(b.turn);
        if (b.anyLegalMove(check)) return persp == ChessWhite ? b.evalW : -b.evalW;
        return noMoveScore(check, 0);
    }

    // What node answers at depth 1 when the caller knows the side to move and the check:
    // nearly every node is one, and this spares a call for each.
    template <bool maximizing>
    [[gnu::always_inline]] int64_t frontierNode(int64_t alpha, int64_t beta, bool check) {
        nodes++;
        if (b.insufficient() || b.clock >= maxChessHalfmovesWithoutProgress) return 0;
        return frontier<maximizing>(check, alpha, beta);
    }

    // Two plies or more from the leaves.
    template <bool maximizing>
    int64_t inner(int64_t depth, int64_t alpha, int64_t beta, bool check) {
        int64_t best = maximizing ? chessMinScore : chessMaxScore;
        bool any = false;
        const FastBoard::CheckTest checks = b.checkTest();
        const bool cut = b.visitLegal(b.safety(check), [&](const FMove& m) {
            any = true;
            const int gives = (m.flags & (FEp | FCastleK | FCastleQ)) ? -1 : b.givesCheck(m, checks);
            Undo u;
            b.make(m, u);
            // Two plies from the leaves, a child whose check is known goes straight to frontier.
            const int64_t score = depth == 2 && gives >= 0 ? frontierNode<!maximizing>(alpha, beta, gives == 1)
                                                           : node(depth - 1, alpha, beta, gives);
            b.unmake(m, u);
            return improve(maximizing, score, best, alpha, beta);
        });
        if (!any && !cut) return noMoveScore(check, depth);
        return best;
    }

    // Takes a child's score into the node's; true when the rest need not be searched.
    static bool improve(bool maximizing, int64_t score, int64_t& best, int64_t& alpha, int64_t& beta) {
        if (maximizing) {
            best = std::max(best, score);
            alpha = std::max(alpha, best);
            return alpha >= beta;
        }
        best = std::min(best, score);
        beta = std::min(beta, best);
        return beta <= alpha;
    }

    // One ply from the leaves, where nearly all nodes are: most children are scored from the
    // move alone, without playing it.
    template <bool maximizing>
    int64_t frontier(bool check, int64_t alpha, int64_t beta) {
        int64_t best = maximizing ? chessMinScore : chessMaxScore;
        bool any = false;
        const FastBoard::ReplyTest replies = b.replyTest();
        // One capture cannot leave bare kings here, nor can one move use up the clock.
        const bool calm = b.heavy + b.minors >= 3 && b.clock + 1 < maxChessHalfmovesWithoutProgress;
        const FastBoard::Safety safety = b.safety(check);
        const int king = b.kingSq[b.turn];
        // Held as a pointer, so the table of the perspective is not looked up again per piece.
        const int(*const value)[64] = boardTables.scoreFor[persp];
        const int here = persp == ChessWhite ? b.evalW : -b.evalW;
        const Tables& t = boardTables;
        const int c = b.turn;
        const uint64_t own = b.occ[c], all = b.occ[0] | b.occ[1];
        // Where no move can end the game by rule or take the other side's last move, the
        // moves of a piece that is free and uncovers nothing are scored from their squares.
        const bool quick = calm && replies.movers.plenty;
        int64_t leaves = 0;  // scored here; the played ones count themselves
        FMove buf[32];
        // Outside check, a piece that is neither the king nor pinned needs no test.
        const uint64_t freed = check ? 0 : own & ~safety.pins & ~bit(king);
        const uint64_t quickly = quick ? freed & ~replies.checks.uncover & ~unplainPawns() : 0;
        for (uint64_t bits = own; bits; bits &= bits - 1) {
            const int s = __builtin_ctzll(bits);
            const bool free = freed & bit(s);
            const int8_t p = b.sq[s];
            const int type = typeOf(p);
            const int base = here - value[p][s];
            if (quickly & bit(s)) {
                const int* gain = value[p];
                bool mayCheck = true;
                if (type != ChessPawn && alpha < beta) {
                    // Without a check among them the piece's moves may be scored in any order
                    // unless one cuts: the most central quiet square and each capture give the
                    // best of them, and the ones that cut are known by their squares.
                    uint64_t targets = 0;
                    if (type == ChessKnight) {
                        targets = t.knightMask[s] & ~own;
                    } else {
                        if (type != ChessRook) targets = FastBoard::diagonalReach(s, all, own);
                        if (type != ChessBishop) targets |= FastBoard::lineReach(s, all, own);
                    }
                    if (!targets) continue;
                    mayCheck = FastBoard::checksFromAny(replies.checks, type, targets);
                    if (!mayCheck) {
                        auto cuts = [&](int64_t score) { return maximizing ? score >= beta : score <= alpha; };
                        int64_t v = maximizing ? chessMinScore : chessMaxScore;
                        uint64_t cutters = 0;  // the squares of the moves that cut
                        if (const uint64_t quiet = targets & ~all) {
                            int k = 0;
                            while (!(quiet & t.ring[k])) k++;
                            v = base + gain[t.ringSquare[k]];
                            if (cuts(v)) {
                                // The quiet moves that cut: to that ring and to those further out
                                // while their score still cuts.
                                while (k < 8 && cuts(base + gain[t.ringSquare[k + 1]])) k++;
                                cutters = quiet & t.ringsTo[k];
                            }
                        }
                        for (uint64_t taken = targets & all; taken; taken &= taken - 1) {
                            const int to = __builtin_ctzll(taken);
                            const int64_t w = base + gain[to] - value[b.sq[to]][to];
                            v = maximizing ? std::max(v, w) : std::min(v, w);
                            if (cuts(w)) cutters |= bit(to);
                        }
                        any = true;
                        if (!cutters) {
                            leaves += count(targets);
                            improve(maximizing, v, best, alpha, beta);
                            continue;
                        }
                        // The node ends at the first move that cuts; the ones before it count.
                        uint64_t before = 0;
                        const int first = firstMoveTo(s, type, targets, cutters, before);
                        leaves += count(before) + 1;
                        improve(maximizing, base + gain[first] - value[b.sq[first]][first], best, alpha, beta);
                        nodes += leaves;
                        return best;
                    }
                }
                bool cut = false;
                // A checking move is played out; a double step keeps its flag for that, since
                // en passant may be the one answer.
                // A push takes nothing: it spares the look at its square.
                auto score = [&](int to, uint8_t flags = 0, bool push = false) __attribute__((always_inline)) {
                    any = true;
                    int64_t v;
                    if (mayCheck && FastBoard::checksFrom(replies.checks, type, to)) {
                        v = playedLeaf(FMove{uint8_t(s), uint8_t(to), flags}, 1);
                    } else {
                        leaves++;
                        v = base + gain[to] - (push ? 0 : value[b.sq[to]][to]);
                    }
                    cut = improve(maximizing, v, best, alpha, beta);
                    return cut;
                };
                if (type == ChessKnight) {
                    for (uint64_t to = t.knightMask[s] & ~own; to; to &= to - 1)
                        if (score(__builtin_ctzll(to))) break;
                } else if (type != ChessPawn) {
                    const int d0 = type == ChessRook ? 4 : 0, d1 = type == ChessBishop ? 4 : 8;
                    for (int d = d0; d < d1 && !cut; d++) {
                        uint64_t reach = t.rayMask[d][s];
                        if (const uint64_t blockers = reach & all) {
                            const int first = FastBoard::nearest(d, blockers);
                            reach &= ~t.rayMask[d][first];
                            if (own & bit(first)) reach ^= bit(first);
                        }
                        if (t.rayUp[d]) {
                            for (; reach; reach &= reach - 1)
                                if (score(__builtin_ctzll(reach))) break;
                        } else {
                            for (; reach; reach ^= bit(63 - __builtin_clzll(reach)))
                                if (score(63 - __builtin_clzll(reach))) break;
                        }
                    }
                } else {
                    // Neither a promotion nor en passant: the caller checked.
                    const int one = c == ChessWhite ? s - 8 : s + 8, col = s & 7;
                    if (!(all & bit(one)) && !score(one, 0, true)) {
                        const int two = c == ChessWhite ? s - 16 : s + 16;
                        if ((s >> 3) == (c == ChessWhite ? 6 : 1) && !(all & bit(two))) score(two, FDouble, true);
                    }
                    const uint64_t enemy = all & ~own;
                    if (!cut && col > 0 && (enemy & bit(one - 1))) score(one - 1);
                    if (!cut && col < 7 && (enemy & bit(one + 1))) score(one + 1);
                }
                if (cut) {
                    nodes += leaves;
                    return best;
                }
                continue;
            }
            // Scores the legal move m; true when it cuts.
            auto take = [&](const FMove& m) __attribute__((always_inline)) {
                any = true;
                int64_t score;
                const int8_t captured = b.sq[m.to];
                if ((m.flags & (FEp | FCastleK | FCastleQ)) || !b.quietReply(m, replies)) {
                    // Maybe no reply, or a check: played out.
                    score = playedLeaf(m);
                } else if (!calm && endsByRule(p, captured)) {
                    leaves++;
                    score = 0;
                } else {
                    leaves++;
                    const int placed = (m.flags & FPromo) ? piece(c, ChessQueen) : p;
                    score = base + value[placed][m.to] - value[captured][m.to];
                }
                return improve(maximizing, score, best, alpha, beta);
            };
            if (s == king && !check) {
                // Outside check the king's moves need no list: a step is legal when nothing
                // attacks its square with the king lifted off the board.
                const uint64_t without = all ^ bit(s);
                for (int k = 0; k < t.kingN[s]; k++) {
                    const int to = t.king[s][k];
                    if (!(own & bit(to)) && !b.attacked(to, c ^ 1, without) &&
                        take(FMove{uint8_t(s), uint8_t(to), 0})) {
                        nodes += leaves;
                        return best;
                    }
                }
                // Castling has tested every square the king passes or lands on.
                FMove castles[2];
                const int n = b.castle(s, c, castles);
                for (int i = 0; i < n; i++) {
                    if (take(castles[i])) {
                        nodes += leaves;
                        return best;
                    }
                }
                continue;
            }
            const int n = b.generate(s, !check, buf);
            for (int i = 0; i < n; i++) {
                const FMove m = buf[i];
                if ((!free || (m.flags & FEp)) && !b.legal(m, safety)) continue;
                if (take(m)) {
                    nodes += leaves;
                    return best;
                }
            }
        }
        nodes += leaves;
        if (!any) return noMoveScore(check, 1);
        return best;
    }

    // The first move in the engine's order of the knight or slider of the type on s, with the
    // given targets, that goes to one of squares; before gets the targets of the moves ahead.
    [[gnu::always_inline]] static int firstMoveTo(int s, int type, uint64_t targets, uint64_t squares,
                                                  uint64_t& before) {
        const Tables& t = boardTables;
        if (type == ChessKnight) {
            const int first = __builtin_ctzll(squares);
            before = targets & (bit(first) - 1);
            return first;
        }
        for (int d = type == ChessRook ? 4 : 0; d < (type == ChessBishop ? 4 : 8); d++) {
            const uint64_t ray = targets & t.rayMask[d][s];
            if (ray & squares) {
                const int first = FastBoard::nearest(d, ray & squares);
                before |= ray & t.between[s][first];
                return first;
            }
            before |= ray;
        }
        return -1;  // not reached: squares lie among the targets
    }

    // The pawns of the side to move with a promotion or en passant.
    uint64_t unplainPawns() const {
        const int c = b.turn;
        const uint64_t promoting = c == ChessWhite ? uint64_t(0xff) << 8 : uint64_t(0xff) << 48;
        const uint64_t takesEp = b.ep >= 0 ? boardTables.pawnFrom[c][b.ep] : 0;
        return (promoting | takesEp) & b.bb[piece(c, ChessPawn)];
    }

    // Whether the plain move of p taking captured (or nothing) ends the game by bare kings or
    // by the clock.
    bool endsByRule(int8_t p, int8_t captured) const {
        if (!captured) return typeOf(p) != ChessPawn && b.clock + 1 >= maxChessHalfmovesWithoutProgress;
        return b.heavy - isHeavy(typeOf(captured)) == 0 && b.minors - isMinor(typeOf(captured)) <= 1;
    }

    // The leaf after m, played out.
    [[gnu::noinline]] int64_t playedLeaf(const FMove& m, int known = -1) {
        Undo u;
        b.make(m, u);
        const int64_t score = leaf(known);
        b.unmake(m, u);
        return score;
    }

    // Mate (the side to move lost) or stalemate.
    int64_t noMoveScore(bool check, int64_t depth) const {
        if (!check) return 0;
        // A mate found with 2 plies left scores 1000002, one at a leaf 1000000, so quicker mates
        // win the comparison.
        const int64_t win = chessWinScore + depth;
        return (b.turn ^ 1) == persp ? win : -win;
    }
};

uint64_t perft(FastBoard& b, int depth) {
    uint64_t total = 0;
    b.visitLegal(b.safety(b.inCheck(b.turn)), [&](const FMove& m) {
        if (depth <= 1) {
            total++;
            return false;
        }
        Undo u;
        b.make(m, u);
        total += perft(b, depth - 1);
        b.unmake(m, u);
        return false;
    });
    return total;
}

void perftCounts(FastBoard& b, int depth, ChessPerftCounts& out) {
    const bool check = b.inCheck(b.turn);
    const FastBoard::ReplyTest replies = b.replyTest();
    b.visitLegal(b.safety(check), [&](const FMove& m) {
        Undo u;
        if (depth > 1) {
            b.make(m, u);
            perftCounts(b, depth - 1, out);
            b.unmake(m, u);
            return false;
        }
        out.Nodes++;
        // Checks as the search tells them from the move; replies as it finds them.
        const bool plain = !(m.flags & (FEp | FCastleK | FCastleQ));
        bool checked = plain && b.givesCheck(m, replies.checks);
        bool reply = true;
        if (!plain || !b.quietReply(m, replies)) {
            b.make(m, u);
            if (!plain) checked = b.inCheck(b.turn);
            reply = b.anyLegalMove(b.inCheck(b.turn));
            b.unmake(m, u);
        }
        out.Checks += checked;
        out.Mates += checked && !reply;
        out.Stalemates += !checked && !reply;
        return false;
    });
}

ChessPos posOf(int s) { return {s / 8, s % 8}; }

}  // namespace

uint64_t chessPerft(const ChessGameState& s, int depth) {
    FastBoard b;
    if (!b.load(s)) return 0;
    // Checked after load, so a rejected position gives 0 even for depth 0.
    if (depth <= 0) return 1;
    return perft(b, depth);
}

ChessPerftCounts chessPerftCounts(const ChessGameState& s, int depth) {
    ChessPerftCounts out;
    FastBoard b;
    if (!b.load(s)) return out;
    if (depth <= 0) {
        out.Nodes = 1;
        return out;
    }
    perftCounts(b, depth, out);
    return out;
}

ChessSearchResult fastChessSearch(const ChessBot& bot, const ChessGameState& s) {
    ChessSearchResult res;
    if (s.Result) return res;
    Searcher se;
    // Hand-made positions of that kind fall back to the reference.
    if (!se.b.load(s)) return plainChessSearch(bot, s);
    se.persp = s.Turn;
    const int64_t depth = chessSearchDepth(bot);
    int64_t alpha = chessMinScore, best = chessMinScore;
    FastBoard& b = se.b;
    b.visitLegal(b.safety(b.inCheck(b.turn)), [&](const FMove& m) {
        Undo u;
        b.make(m, u);
        const int64_t score = se.node(depth - 1, alpha, chessMaxScore);
        b.unmake(m, u);
        if (score > best) {
            best = score;
            res.Step = {posOf(m.from), posOf(m.to)};
            res.Found = true;
        }
        alpha = std::max(alpha, best);
        return false;
    });
    res.Score = res.Found ? best : 0;
    res.Nodes = se.nodes;
    return res;
}

}  // namespace kb
