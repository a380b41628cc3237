/*
 * Implements the rules of chess on an eight by eight board of optional pieces, with row 0 as
 * Black's back rank. Pseudo-legal moves are generated per piece, then keepsKingSafe plays each on
 * a copy and drops those that leave the own king attacked. Move picks the matching legal option,
 * lets applyMove change the board, and only then updates clock and turn before checkGameOver may
 * set Result. ChessFromFEN and NewChessGame provide starting states, and the square helpers
 * translate between names and positions.
 */
#include "chess/chess_game.h"

#include <cctype>
#include <cstdlib>
#include <sstream>

namespace kb {

namespace {

// White starts on the high rows and advances towards row 0, so its row step is negative.
int64_t pawnDir(ChessColor c) { return c == ChessWhite ? -1 : 1; }
int64_t pawnStartRow(ChessColor c) { return c == ChessWhite ? 6 : 1; }
int64_t promotionRow(ChessColor c) { return c == ChessWhite ? 0 : 7; }

void append(std::vector<chessMoveOption>& out, const std::vector<chessMoveOption>& more) {
    out.insert(out.end(), more.begin(), more.end());
}

}  // namespace

char chessGlyphChar(const ChessPiece& p) {
    // The letters must stay in the order of the ChessPieceType values, which index them.
    static constexpr char letters[] = "PNBRQK";
    const char c = letters[p.Type];
    return p.Color == ChessWhite ? c : char(std::tolower(c));
}

ChessGameState NewChessGame() {
    // Only the board is filled in; turn, rights and clock keep the defaults of ChessGameState.
    ChessGameState s;
    static constexpr ChessPieceType back[8] = {ChessRook, ChessKnight, ChessBishop, ChessQueen,
                                               ChessKing, ChessBishop, ChessKnight, ChessRook};
    for (int c = 0; c < 8; c++) {
        s.Board[0][c] = ChessPiece{ChessBlack, back[c]};
        s.Board[1][c] = ChessPiece{ChessBlack, ChessPawn};
        s.Board[6][c] = ChessPiece{ChessWhite, ChessPawn};
        s.Board[7][c] = ChessPiece{ChessWhite, back[c]};
    }
    return s;
}

// Moves obey the piece's own pattern and blocking but may expose the king; legalMovesOf filters
// them. The order matters, because the fast generator repeats it to reach the same choices.
std::vector<chessMoveOption> ChessGameState::pseudoLegalMoves(ChessPos pos) const {
    const auto& p = at(pos);
    if (!p) return {};
    switch (p->Type) {
        case ChessPawn:
            return pawnMoves(pos, p->Color);
        case ChessKnight: {
            std::vector<chessMoveOption> out;
            for (ChessPos d : chessKnightOffsets) {
                ChessPos t = pos.add(d);
                if (t.inBounds() && (!at(t) || at(t)->Color != p->Color)) out.push_back({t});
            }
            return out;
        }
        case ChessBishop:
            return slidingMoves(pos, chessBishopDirs.data(), 4, p->Color);
        case ChessRook:
            return slidingMoves(pos, chessRookDirs.data(), 4, p->Color);
        case ChessQueen: {
            auto out = slidingMoves(pos, chessBishopDirs.data(), 4, p->Color);
            append(out, slidingMoves(pos, chessRookDirs.data(), 4, p->Color));
            return out;
        }
        case ChessKing:
            return kingMoves(pos, p->Color);
    }
    return {};
}

// Walks each direction square by square until the edge or a piece. A rook in a corner of an empty
// board gets 7 + 7 = 14 options, the other two directions ending at once.
std::vector<chessMoveOption> ChessGameState::slidingMoves(ChessPos pos, const ChessPos* dirs,
                                                          int ndirs, ChessColor color) const {
    std::vector<chessMoveOption> out;
    for (int i = 0; i < ndirs; i++) {
        for (ChessPos t = pos.add(dirs[i]); t.inBounds(); t = t.add(dirs[i])) {
            if (!at(t)) {
                out.push_back({t});
                continue;
            }
            // An enemy piece can be captured but not passed, an own piece neither.
            if (at(t)->Color != color) out.push_back({t});
            break;
        }
    }
    return out;
}

std::vector<chessMoveOption> ChessGameState::kingMoves(ChessPos pos, ChessColor color) const {
    std::vector<chessMoveOption> out;
    auto step = [&](ChessPos d) {
        ChessPos t = pos.add(d);
        if (t.inBounds() && (!at(t) || at(t)->Color != color)) out.push_back({t});
    };
    // Diagonal steps come before straight ones and castling last, the order that the fast king
    // table is built in.
    for (ChessPos d : chessBishopDirs) step(d);
    for (ChessPos d : chessRookDirs) step(d);
    append(out, castlingMoves(pos, color));
    return out;
}

std::vector<chessMoveOption> ChessGameState::castlingMoves(ChessPos king, ChessColor color) const {
    std::vector<chessMoveOption> out;
    const bool kingMoved = color == ChessWhite ? WhiteKingMoved : BlackKingMoved;
    // The attack test reads pieces directly and never generates moves, so asking it from within
    // king generation cannot recurse.
    if (kingMoved || inCheck(color)) return out;
    const int64_t r = king.Row;
    const ChessColor enemy = Opponent(color);
    auto empty = [&](int64_t c) { return !Board[r][c]; };
    auto ownRook = [&](int64_t c) {
        const auto& p = Board[r][c];
        return p && p->Color == color && p->Type == ChessRook;
    };
    auto safe = [&](int64_t c) { return !isSquareAttacked({r, c}, enemy); };
    const bool kingsideMoved = color == ChessWhite ? WhiteRookKingsideMoved : BlackRookKingsideMoved;
    const bool queensideMoved = color == ChessWhite ? WhiteRookQueensideMoved : BlackRookQueensideMoved;
    // The king may neither cross nor land on an attacked square, here columns 5 and 6. The rook is
    // checked on the board as well as by its flag.
    if (!kingsideMoved && empty(5) && empty(6) && ownRook(7) && safe(5) && safe(6)) {
        chessMoveOption o{{r, 6}};
        o.IsCastleKingside = true;
        out.push_back(o);
    }
    // Column 1 has to be empty for the rook, but no safety test is needed there because the king
    // stops on column 2.
    if (!queensideMoved && empty(1) && empty(2) && empty(3) && ownRook(0) && safe(3) && safe(2)) {
        chessMoveOption o{{r, 2}};
        o.IsCastleQueenside = true;
        out.push_back(o);
    }
    return out;
}

std::vector<chessMoveOption> ChessGameState::pawnMoves(ChessPos pos, ChessColor color) const {
    std::vector<chessMoveOption> out;
    const int64_t dir = pawnDir(color);
    const ChessPos one{pos.Row + dir, pos.Col};
    // The double step is considered only when the first square is free, so a pawn cannot jump over
    // a piece. A white pawn on row 6 looks at row 5, then row 4.
    if (one.inBounds() && !at(one)) {
        chessMoveOption o{one};
        o.IsPromotion = one.Row == promotionRow(color);
        out.push_back(o);
        const ChessPos two{pos.Row + 2 * dir, pos.Col};
        if (pos.Row == pawnStartRow(color) && two.inBounds() && !at(two)) out.push_back({two});
    }
    for (int64_t dc : {-1, 1}) {
        const ChessPos t{pos.Row + dir, pos.Col + dc};
        if (!t.inBounds()) continue;
        if (at(t) && at(t)->Color != color) {
            chessMoveOption o{t};
            o.IsPromotion = t.Row == promotionRow(color);
            out.push_back(o);
        } else if (EnPassantTarget && *EnPassantTarget == t) {
            // The target square itself is empty; the flag tells applyMove to remove the pawn
            // beside the mover.
            chessMoveOption o{t};
            o.IsEnPassant = true;
            out.push_back(o);
        }
    }
    return out;
}

// Searches backwards from pos for a piece that could reach it, which works for empty squares too,
// as castling needs. Whose turn it is plays no part.
bool ChessGameState::isSquareAttacked(ChessPos pos, ChessColor by) const {
    // Accepts either of two types so that sliders and queens share one call; single types are
    // passed twice.
    auto holds = [&](ChessPos t, ChessPieceType a, ChessPieceType b) {
        if (!t.inBounds() || !at(t)) return false;
        return at(t)->Color == by && (at(t)->Type == a || at(t)->Type == b);
    };
    // Pawns attack forwards, so the attacker stands a row behind. For row 4, column 3, white pawns
    // on row 5 at columns 2 and 4 count.
    const int64_t behind = by == ChessWhite ? 1 : -1;
    for (int64_t dc : {-1, 1})
        if (holds({pos.Row + behind, pos.Col + dc}, ChessPawn, ChessPawn)) return true;
    for (ChessPos d : chessKnightOffsets)
        if (holds(pos.add(d), ChessKnight, ChessKnight)) return true;
    for (ChessPos d : chessBishopDirs)
        if (holds(pos.add(d), ChessKing, ChessKing)) return true;
    for (ChessPos d : chessRookDirs)
        if (holds(pos.add(d), ChessKing, ChessKing)) return true;
    auto rays = [&](const auto& dirs, ChessPieceType slider) {
        for (ChessPos d : dirs) {
            ChessPos t = pos.add(d);
            while (t.inBounds() && !at(t)) t = t.add(d);
            // Here t is the first piece on the ray or lies off the board, and holds rejects the
            // latter.
            if (holds(t, slider, ChessQueen)) return true;
        }
        return false;
    };
    return rays(chessBishopDirs, ChessBishop) || rays(chessRookDirs, ChessRook);
}

std::optional<ChessPos> ChessGameState::findKing(ChessColor color) const {
    for (int64_t r = 0; r < 8; r++)
        for (int64_t c = 0; c < 8; c++) {
            const auto& p = Board[r][c];
            if (p && p->Color == color && p->Type == ChessKing) return ChessPos{r, c};
        }
    return std::nullopt;
}

// Without a king there is nothing to attack.
bool ChessGameState::inCheck(ChessColor color) const {
    auto k = findKing(color);
    return k && isSquareAttacked(*k, Opponent(color));
}

// Uses applyMove rather than Move on the copy, because Move generates legal moves itself and would
// call back into this test.
bool ChessGameState::keepsKingSafe(ChessPos from, const chessMoveOption& opt) const {
    ChessGameState next = cloneChess(*this);
    next.applyMove(from, opt);
    // The colour is read from this state, where the piece still stands on from; in the copy that
    // square is already empty.
    return !next.inCheck(at(from)->Color);
}

std::vector<chessMoveOption> ChessGameState::legalMovesOf(ChessPos pos) const {
    std::vector<chessMoveOption> out;
    for (const auto& opt : pseudoLegalMoves(pos))
        if (keepsKingSafe(pos, opt)) out.push_back(opt);
    return out;
}

// Adds the conditions of play that legalMovesOf leaves out: an undecided game and a piece of the
// side to move.
std::vector<chessMoveOption> ChessGameState::LegalMovesFrom(ChessPos pos) const {
    if (Result || !pos.inBounds() || !at(pos) || at(pos)->Color != Turn) return {};
    return legalMovesOf(pos);
}

// Changes board, rights and en passant target without checking legality; from must hold a piece.
// Turn, clock and Result are left to Move.
void ChessGameState::applyMove(ChessPos from, const chessMoveOption& opt) {
    // Copied by value, since the from square is cleared before the piece is put down.
    const ChessPiece piece = *at(from);
    const int64_t r = from.Row;
    // The captured pawn stands on the mover's row, not on the target square, so it needs its own
    // removal.
    if (opt.IsEnPassant) Board[r][opt.To.Col].reset();
    if (opt.IsCastleKingside) {
        Board[r][5] = Board[r][7];
        Board[r][7].reset();
    }
    if (opt.IsCastleQueenside) {
        Board[r][3] = Board[r][0];
        Board[r][0].reset();
    }
    at(from).reset();
    // A promoting pawn becomes a queen; no other choice exists in the options.
    at(opt.To) = opt.IsPromotion ? ChessPiece{piece.Color, ChessQueen} : piece;
    if (piece.Type == ChessKing) (piece.Color == ChessWhite ? WhiteKingMoved : BlackKingMoved) = true;
    // Both ends are checked because capturing a rook on its corner ends that castling right just
    // as moving it does.
    for (ChessPos sq : {from, opt.To}) {
        if (sq == ChessPos{7, 0}) WhiteRookQueensideMoved = true;
        if (sq == ChessPos{7, 7}) WhiteRookKingsideMoved = true;
        if (sq == ChessPos{0, 0}) BlackRookQueensideMoved = true;
        if (sq == ChessPos{0, 7}) BlackRookKingsideMoved = true;
    }
    // A step from row 6 to row 4 sets row 5 as target. Any other move clears it, so en passant is
    // open for one reply only.
    if (piece.Type == ChessPawn && std::abs(opt.To.Row - from.Row) == 2)
        EnPassantTarget = ChessPos{(from.Row + opt.To.Row) / 2, from.Col};
    else
        EnPassantTarget.reset();
}

// A refused move returns an error and leaves the state as it was; nullptr means that the move was
// played.
Error ChessGameState::Move(ChessPos from, ChessPos to) {
    if (Result) return ErrChessGameOver;
    if (!from.inBounds() || !at(from) || at(from)->Color != Turn) return ErrChessNoPiece;
    std::optional<chessMoveOption> chosen;
    for (const auto& opt : LegalMovesFrom(from))
        if (opt.To == to) {
            chosen = opt;
            break;
        }
    if (!chosen) return ErrChessInvalidMove;
    // Worked out before applyMove, which empties from and overwrites to.
    const bool resets = at(from)->Type == ChessPawn || at(to).has_value() || chosen->IsEnPassant;
    applyMove(from, *chosen);
    HalfmoveClock = resets ? 0 : HalfmoveClock + 1;
    Turn = Opponent(Turn);
    // Has to follow the clock and turn updates, since it judges the position for the side that now
    // moves.
    checkGameOver();
    return nullptr;
}

// Stops at the first legal move and ignores Turn and Result, so checkGameOver can ask it while the
// result is still open.
bool ChessGameState::hasAnyLegalMove(ChessColor color) const {
    for (int64_t r = 0; r < 8; r++)
        for (int64_t c = 0; c < 8; c++) {
            const auto& p = Board[r][c];
            if (!p || p->Color != color) continue;
            for (const auto& opt : pseudoLegalMoves({r, c}))
                if (keepsKingSafe({r, c}, opt)) return true;
        }
    return false;
}

// Counts both sides together: a lone bishop or knight on the board is a draw, while one minor
// piece on each side makes 2 and plays on.
bool ChessGameState::hasInsufficientMaterial() const {
    int minors = 0;
    for (const auto& row : Board)
        for (const auto& p : row) {
            if (!p) continue;
            if (p->Type == ChessPawn || p->Type == ChessRook || p->Type == ChessQueen) return false;
            if (p->Type == ChessKnight || p->Type == ChessBishop) minors++;
        }
    return minors <= 1;
}

// The order decides: a draw by material or clock takes precedence over a checkmate on the same
// move. With a legal move left the function returns early and Result stays unset.
void ChessGameState::checkGameOver() {
    ChessResult res;
    if (hasInsufficientMaterial()) {
        res.Draw = true;
        res.DrawReason = "insufficient_material";
    } else if (HalfmoveClock >= maxChessHalfmovesWithoutProgress) {
        res.Draw = true;
        res.DrawReason = "no_progress";
    } else if (hasAnyLegalMove(Turn)) {
        return;
    } else if (inCheck(Turn)) {
        res.Checkmate = true;
        res.Winner = Opponent(Turn);
    } else {
        res.Draw = true;
        res.DrawReason = "stalemate";
    }
    Result = res;
}

std::optional<ChessPos> ChessSquare(const std::string& name) {
    if (name.size() != 2 || name[0] < 'a' || name[0] > 'h' || name[1] < '1' || name[1] > '8')
        return std::nullopt;
    // Rank 8 is row 0, so "e4" becomes row '8' - '4' = 4 and column 'e' - 'a' = 4.
    return ChessPos{'8' - name[1], name[0] - 'a'};
}

std::string ChessSquareName(ChessPos p) {
    if (!p.inBounds()) return "??";
    return {char('a' + p.Col), char('8' - p.Row)};
}

// Board and side are required; castling, en passant and clock may be absent and then mean none,
// none and 0. Fields after the clock are not read, and Result is not worked out for the loaded
// position.
std::optional<ChessGameState> ChessFromFEN(const std::string& fen) {
    std::istringstream in(fen);
    std::string board, side, castling = "-", ep = "-";
    int64_t clock = 0;
    if (!(in >> board >> side)) return std::nullopt;
    in >> castling >> ep >> clock;
    ChessGameState s;
    int64_t r = 0, c = 0;
    for (char ch : board) {
        if (ch == '/') {
            // Each row must describe exactly 8 columns before the slash; the last row has no slash
            // and is checked after the loop.
            if (c != 8) return std::nullopt;
            r++;
            c = 0;
        } else if (ch >= '1' && ch <= '8') {
            c += ch - '0';
        } else {
            static const std::string letters = "pnbrqk";
            const auto t = letters.find(char(std::tolower(ch)));
            // Bounds are checked before the write below, which also stops a ninth row from
            // indexing outside the board.
            if (t == std::string::npos || r > 7 || c > 7) return std::nullopt;
            s.Board[r][c] = ChessPiece{std::isupper(ch) ? ChessWhite : ChessBlack, ChessPieceType(t)};
            c++;
        }
        // Catches a digit that overshoots, such as 5 followed by 4, which would make 9 columns.
        if (c > 8) return std::nullopt;
    }
    if (r != 7 || c != 8) return std::nullopt;
    if (side != "w" && side != "b") return std::nullopt;
    s.Turn = side == "w" ? ChessWhite : ChessBlack;
    auto has = [&](char ch) { return castling.find(ch) != std::string::npos; };
    auto piece = [&](int64_t row, int64_t col, ChessColor color, ChessPieceType t) {
        return s.Board[row][col] == std::optional<ChessPiece>(ChessPiece{color, t});
    };
    // A right in the text needs its king and rook at home; the rules take that for granted.
    if ((has('K') || has('Q')) && !piece(7, 4, ChessWhite, ChessKing)) return std::nullopt;
    if ((has('k') || has('q')) && !piece(0, 4, ChessBlack, ChessKing)) return std::nullopt;
    if ((has('K') && !piece(7, 7, ChessWhite, ChessRook)) || (has('Q') && !piece(7, 0, ChessWhite, ChessRook)) ||
        (has('k') && !piece(0, 7, ChessBlack, ChessRook)) || (has('q') && !piece(0, 0, ChessBlack, ChessRook)))
        return std::nullopt;
    // The king counts as moved only when both rights are missing; with one right left, the other
    // rook's flag alone blocks its side.
    s.WhiteKingMoved = !has('K') && !has('Q');
    s.WhiteRookKingsideMoved = !has('K');
    s.WhiteRookQueensideMoved = !has('Q');
    s.BlackKingMoved = !has('k') && !has('q');
    s.BlackRookKingsideMoved = !has('k');
    s.BlackRookQueensideMoved = !has('q');
    if (ep != "-") {
        auto sq = ChessSquare(ep);
        if (!sq) return std::nullopt;
        s.EnPassantTarget = sq;
    }
    s.HalfmoveClock = clock;
    return s;
}

}  // namespace kb
