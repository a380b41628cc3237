#include "chess/chess_fast.h"

#include <algorithm>
#include <array>
#include <optional>

#include "chess/chess_bot.h"

namespace kb {

namespace {

// Squares are row * 8 + column, so ascending order is the engine's row-major scan.
// A piece is (colour << 3) | (type + 1); 0 is an empty square.
constexpr int8_t piece(int color, int type) { return int8_t((color << 3) | (type + 1)); }
constexpr int colorOf(int8_t p) { return p >> 3; }
constexpr int typeOf(int8_t p) { return (p & 7) - 1; }

enum : uint8_t { FEp = 1, FCastleK = 2, FCastleQ = 4, FPromo = 8, FDouble = 16 };

// "Moved" bits: king, queenside corner, kingside corner, for White then Black.
enum : uint8_t { WK = 1, WQ = 2, WKs = 4, BK = 8, BQ = 16, BKs = 32 };
constexpr uint8_t kingBit[2] = {WK, BK};
constexpr uint8_t queensideBit[2] = {WQ, BQ};
constexpr uint8_t kingsideBit[2] = {WKs, BKs};

struct FMove {
    uint8_t from, to, flags;
};

constexpr uint64_t bit(int s) { return uint64_t(1) << s; }

struct Tables {
    // Generation order: knight offsets, king neighbours, and rays per direction (0-3 the
    // bishop directions, 4-7 the rook directions, as the engine lists them).
    uint8_t knight[64][8];
    uint8_t knightN[64];
    uint8_t king[64][8];
    uint8_t kingN[64];
    uint8_t ray[8][64][7];
    uint8_t rayN[8][64];
    // The same as sets, for attack tests.
    uint64_t knightMask[64];
    uint64_t kingMask[64];
    uint64_t rayMask[8][64];
    uint64_t diagonals[64];  // all four bishop rays
    uint64_t lines[64];      // all four rook rays
    uint64_t pawnFrom[2][64];  // squares from which a pawn of the colour attacks the square
    bool rayUp[8];             // the ray runs towards higher square numbers
    uint8_t corner[64];
    int score[16][64];  // value plus centre bonus, signed for White
};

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
    for (int s = 0; s < 64; s++) {
        const int r = s / 8, c = s % 8;
        for (const auto& d : chessKnightOffsets) {
            const int rr = r + int(d.Row), cc = c + int(d.Col);
            if (!ok(rr, cc)) continue;
            t.knight[s][t.knightN[s]++] = uint8_t(rr * 8 + cc);
            t.knightMask[s] |= bit(rr * 8 + cc);
        }
        for (int d = 0; d < 8; d++) {
            const int rr = r + dirs[d][0], cc = c + dirs[d][1];
            if (ok(rr, cc)) {
                t.king[s][t.kingN[s]++] = uint8_t(rr * 8 + cc);
                t.kingMask[s] |= bit(rr * 8 + cc);
            }
            for (int k = 1; ok(r + k * dirs[d][0], c + k * dirs[d][1]); k++) {
                const int to = (r + k * dirs[d][0]) * 8 + c + k * dirs[d][1];
                t.ray[d][s][t.rayN[d][s]++] = uint8_t(to);
                t.rayMask[d][s] |= bit(to);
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
            }
    }
    t.corner[56] = WQ;
    t.corner[63] = WKs;
    t.corner[0] = BQ;
    t.corner[7] = BKs;
    return t;
}

constexpr Tables kTab = buildTables();

struct Undo {
    int8_t captured;
    uint8_t capSq;
    uint8_t moved;
    int8_t ep;
    int16_t heavy, minors;
    int evalW;
    int64_t clock;
};

bool isHeavy(int type) { return type == ChessPawn || type == ChessRook || type == ChessQueen; }
bool isMinor(int type) { return type == ChessKnight || type == ChessBishop; }

class FastBoard {
public:
    int8_t sq[64] = {};
    uint64_t bb[16] = {};  // squares of each piece code
    uint64_t occ[2] = {0, 0};
    int turn = ChessWhite;
    uint8_t moved = 0;
    int8_t ep = -1;
    int64_t clock = 0;
    int kingSq[2] = {-1, -1};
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
            evalW += kTab.score[code][i];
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

    bool attacked(int s, int by) const {
        const Tables& t = kTab;
        if ((t.pawnFrom[by][s] & bb[piece(by, ChessPawn)]) || (t.knightMask[s] & bb[piece(by, ChessKnight)]) ||
            (t.kingMask[s] & bb[piece(by, ChessKing)]))
            return true;
        const uint64_t all = occ[0] | occ[1];
        const uint64_t queens = bb[piece(by, ChessQueen)];
        auto along = [&](int d0, uint64_t sliders) {
            for (int d = d0; d < d0 + 4; d++) {
                const uint64_t blockers = t.rayMask[d][s] & all;
                if (!blockers) continue;
                const int first = t.rayUp[d] ? __builtin_ctzll(blockers) : 63 - __builtin_clzll(blockers);
                if (sliders & bit(first)) return true;
            }
            return false;
        };
        const uint64_t diag = bb[piece(by, ChessBishop)] | queens;
        if ((diag & t.diagonals[s]) && along(0, diag)) return true;
        const uint64_t orth = bb[piece(by, ChessRook)] | queens;
        return (orth & t.lines[s]) && along(4, orth);
    }

    bool inCheck(int color) const { return attacked(kingSq[color], color ^ 1); }

    // Pseudo-legal moves of the piece on s in the engine's order; castling optional.
    int generate(int s, FMove* out, bool castling) const {
        const Tables& t = kTab;
        const int8_t p = sq[s];
        const int c = colorOf(p);
        int n = 0;
        auto open = [&](int to) { return !sq[to] || colorOf(sq[to]) != c; };
        switch (typeOf(p)) {
            case ChessPawn: {
                const int r = s >> 3, col = s & 7;
                const int r1 = r + (c == ChessWhite ? -1 : 1);
                if (r1 < 0 || r1 > 7) return 0;
                const int promoRow = c == ChessWhite ? 0 : 7;
                const uint8_t promo = r1 == promoRow ? FPromo : 0;
                const int one = r1 * 8 + col;
                if (!sq[one]) {
                    out[n++] = {uint8_t(s), uint8_t(one), promo};
                    const int r2 = r1 + (c == ChessWhite ? -1 : 1);
                    if (r == (c == ChessWhite ? 6 : 1) && r2 >= 0 && r2 <= 7 && !sq[r2 * 8 + col])
                        out[n++] = {uint8_t(s), uint8_t(r2 * 8 + col), FDouble};
                }
                for (int dc = -1; dc <= 1; dc += 2) {
                    if (col + dc < 0 || col + dc > 7) continue;
                    const int to = one + dc;
                    if (sq[to] && colorOf(sq[to]) != c)
                        out[n++] = {uint8_t(s), uint8_t(to), promo};
                    else if (to == ep)
                        out[n++] = {uint8_t(s), uint8_t(to), FEp};
                }
                return n;
            }
            case ChessKnight:
                for (int k = 0; k < t.knightN[s]; k++)
                    if (open(t.knight[s][k])) out[n++] = {uint8_t(s), t.knight[s][k], 0};
                return n;
            case ChessBishop:
                return slide(s, c, 0, 4, out);
            case ChessRook:
                return slide(s, c, 4, 8, out);
            case ChessQueen:
                return slide(s, c, 0, 8, out);
            case ChessKing:
                for (int k = 0; k < t.kingN[s]; k++)
                    if (open(t.king[s][k])) out[n++] = {uint8_t(s), t.king[s][k], 0};
                if (castling) n += castle(s, c, out + n);
                return n;
        }
        return 0;
    }

    void make(const FMove& m, Undo& u) {
        const Tables& t = kTab;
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

    void unmake(const FMove& m, const Undo& u) {
        turn ^= 1;
        const int c = turn;
        const int8_t placed = sq[m.to];
        const int8_t p = (m.flags & FPromo) ? piece(c, ChessPawn) : placed;
        sq[m.to] = 0;
        sq[m.from] = p;
        bb[placed] ^= bit(m.to);
        bb[p] ^= bit(m.from);
        occ[c] ^= bit(m.from) | bit(m.to);
        if (m.flags & (FCastleK | FCastleQ)) moveRook(m, false);
        if (u.captured) {
            sq[u.capSq] = u.captured;
            bb[u.captured] ^= bit(u.capSq);
            occ[c ^ 1] ^= bit(u.capSq);
        }
        if (typeOf(p) == ChessKing) kingSq[c] = m.from;
        moved = u.moved;
        ep = u.ep;
        clock = u.clock;
        evalW = u.evalW;
        heavy = u.heavy;
        minors = u.minors;
    }

    // The king of the side that just moved is safe.
    bool leftKingSafe() const { return !attacked(kingSq[turn ^ 1], turn); }

    // Only a piece on one of its king's lines can be pinned.
    bool onKingLine(int s) const {
        const int k = kingSq[colorOf(sq[s])];
        return ((kTab.diagonals[k] | kTab.lines[k]) >> s) & 1;
    }

    bool legalAfterMake(const FMove& m) {
        Undo u;
        make(m, u);
        const bool ok = leftKingSafe();
        unmake(m, u);
        return ok;
    }

    // Whether the side to move has a legal move; check tells whether it is in check.
    bool anyLegalMove(bool check) {
        FMove buf[32];
        for (uint64_t bits = occ[turn]; bits; bits &= bits - 1) {
            const int s = __builtin_ctzll(bits);
            // Castling is never the only legal move: the king could step to the passed square.
            const int n = generate(s, buf, false);
            const bool mustTest = check || typeOf(sq[s]) == ChessKing || onKingLine(s);
            for (int i = 0; i < n; i++)
                if ((!mustTest && !(buf[i].flags & FEp)) || legalAfterMake(buf[i])) return true;
        }
        return false;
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
        if (forward) evalW += kTab.score[rook][to] - kTab.score[rook][from];
    }

    int slide(int s, int c, int d0, int d1, FMove* out) const {
        int n = 0;
        for (int d = d0; d < d1; d++) {
            const uint8_t* ray = kTab.ray[d][s];
            for (int k = 0, len = kTab.rayN[d][s]; k < len; k++) {
                const int8_t p = sq[ray[k]];
                if (!p) {
                    out[n++] = {uint8_t(s), ray[k], 0};
                    continue;
                }
                if (colorOf(p) != c) out[n++] = {uint8_t(s), ray[k], 0};
                break;
            }
        }
        return n;
    }

    int castle(int s, int c, FMove* out) const {
        if ((moved & kingBit[c]) || inCheck(c)) return 0;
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
};

constexpr int64_t kMinScore = -2147483648LL;
constexpr int64_t kMaxScore = 2147483647LL;

class Searcher {
public:
    FastBoard b;
    int persp = ChessWhite;
    int64_t nodes = 0;

    // The score of the position just reached, as the reference scores a child.
    int64_t node(int64_t depth, int64_t alpha, int64_t beta) {
        nodes++;
        if (b.insufficient() || b.clock >= maxChessHalfmovesWithoutProgress) return 0;
        const bool check = b.inCheck(b.turn);
        if (depth == 0) {
            if (b.anyLegalMove(check)) return persp == ChessWhite ? b.evalW : -b.evalW;
            return noMoveScore(check, 0);
        }
        const bool maximizing = b.turn == persp;
        int64_t best = maximizing ? kMinScore : kMaxScore;
        bool any = false;
        FMove buf[32];
        for (uint64_t bits = b.occ[b.turn]; bits; bits &= bits - 1) {
            const int s = __builtin_ctzll(bits);
            const int n = b.generate(s, buf, true);
            // Only a king move, a piece that may be pinned or en passant can expose the king,
            // unless it is in check already.
            const bool mustTest = check || typeOf(b.sq[s]) == ChessKing || b.onKingLine(s);
            for (int i = 0; i < n; i++) {
                Undo u;
                b.make(buf[i], u);
                if ((mustTest || (buf[i].flags & FEp)) && !b.leftKingSafe()) {
                    b.unmake(buf[i], u);
                    continue;
                }
                any = true;
                const int64_t score = node(depth - 1, alpha, beta);
                b.unmake(buf[i], u);
                if (maximizing) {
                    best = std::max(best, score);
                    alpha = std::max(alpha, best);
                    if (alpha >= beta) return best;
                } else {
                    best = std::min(best, score);
                    beta = std::min(beta, best);
                    if (beta <= alpha) return best;
                }
            }
        }
        if (!any) return noMoveScore(check, depth);
        return best;
    }

private:
    // Mate (the side to move lost) or stalemate.
    int64_t noMoveScore(bool check, int64_t depth) const {
        if (!check) return 0;
        const int64_t win = chessWinScore + depth;
        return (b.turn ^ 1) == persp ? win : -win;
    }
};

uint64_t perft(FastBoard& b, int depth) {
    FMove buf[32];
    uint64_t total = 0;
    for (uint64_t bits = b.occ[b.turn]; bits; bits &= bits - 1) {
        const int n = b.generate(__builtin_ctzll(bits), buf, true);
        for (int i = 0; i < n; i++) {
            Undo u;
            b.make(buf[i], u);
            if (b.leftKingSafe()) total += depth <= 1 ? 1 : perft(b, depth - 1);
            b.unmake(buf[i], u);
        }
    }
    return total;
}

ChessPos posOf(int s) { return {s / 8, s % 8}; }

}  // namespace

uint64_t chessPerft(const ChessGameState& s, int depth) {
    FastBoard b;
    if (!b.load(s)) return 0;
    if (depth <= 0) return 1;
    return perft(b, depth);
}

ChessSearchResult fastChessSearch(const ChessBot& bot, const ChessGameState& s) {
    ChessSearchResult res;
    if (s.Result) return res;
    Searcher se;
    // Hand-made positions of that kind fall back to the reference.
    if (!se.b.load(s)) return plainChessSearch(bot, s);
    se.persp = s.Turn;
    const int64_t depth = bot.Depth <= 0 ? defaultChessDepth : bot.Depth;
    int64_t alpha = kMinScore, best = kMinScore;
    FMove buf[32];
    FastBoard& b = se.b;
    for (uint64_t bits = b.occ[b.turn]; bits; bits &= bits - 1) {
        const int n = b.generate(__builtin_ctzll(bits), buf, true);
        for (int i = 0; i < n; i++) {
            Undo u;
            b.make(buf[i], u);
            if (!b.leftKingSafe()) {
                b.unmake(buf[i], u);
                continue;
            }
            const int64_t score = se.node(depth - 1, alpha, kMaxScore);
            b.unmake(buf[i], u);
            if (score > best) {
                best = score;
                res.Step = {posOf(buf[i].from), posOf(buf[i].to)};
                res.Found = true;
            }
            alpha = std::max(alpha, best);
        }
    }
    res.Score = res.Found ? best : 0;
    res.Nodes = se.nodes;
    return res;
}

}  // namespace kb
