/*
 * Runs a chess game between a human and a bot on one shared game state. A key that completes a
 * pick leads to moveTo, which plays the move, logs it and schedules the bot if the game is still
 * open; handleBotMove then plays the reply the same way. Drawing only reads that state: View lays
 * out the text around the grid from boardGrid, which merges the cursor, the pick, its legal
 * destinations and the last move into marks for each square.
 */
#include "chess/chess_tui.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "chess/chess_notation.h"
#include "core/styles.h"
#include "core/board_styles.h"
#include "tui/text.h"
#include "core/i18n.h"

namespace kb {

ChessModel::ChessModel(int64_t depth, ChessGameState game) : game_(std::move(game)), bot_{depth} {}

std::unique_ptr<ChessModel> NewChessModel(int depth) {
    return std::make_unique<ChessModel>(depth, NewChessGame());
}

Cmd ChessModel::Init() { return maybeScheduleBot(); }

// Schedules nothing once there is a result or while the human is to move. Init calls it too, so a
// starting position with Black to move sets the bot going without a key.
Cmd ChessModel::maybeScheduleBot() const {
    if (game_.Result || humanTurn()) return Cmd::None();
    return scheduleBot();
}

Cmd ChessModel::handleKey(const std::string& key) {
    const auto common = commonKey(key, game_.Result.has_value(), [this] {
        // The depth and the cursor carry over to the next game.
        game_ = NewChessGame();
        selected_.reset();
        lastMove_.clear();
        clearMessage();
        log_.add("log.new_game");
        return maybeScheduleBot();
    });
    if (common) return *common;
    // The common keys are handled above, so they still work while the bot is to move; board keys
    // are dropped until the turn comes back.
    if (!humanTurn()) return Cmd::None();
    return boardPickKey(
        key, cursor_, selected_,
        [this](ChessPos p) {
            const auto& pc = game_.at(p);
            return pc && pc->Color == human_;
        },
        [this](ChessPos p) { return !game_.LegalMovesFrom(p).empty(); }, ErrChessNoPiece, ErrChessInvalidMove,
        [this](ChessPos from, ChessPos to) { return moveTo(from, to); });
}

Cmd ChessModel::moveTo(ChessPos from, ChessPos to) {
    // The notation has to be taken before Move, because it looks the move up among the legal moves
    // of the position it starts from.
    const std::string notation = ChessMoveNotation(game_, from, to);
    // A refused move leaves the game, the pick and the last-move marks as they were and only shows
    // the error.
    if (Error err = game_.Move(from, to)) {
        setError(err);
        return Cmd::None();
    }
    lastMove_ = {from, to};
    selected_.reset();
    setInfo(T("chess.msg.moved"));
    logMove(true, notation);
    return maybeScheduleBot();
}

Cmd ChessModel::handleBotMove() {
    // The turn and the result are checked again on arrival, so a call that finds the human to move
    // or the game over changes nothing.
    if (game_.Result || humanTurn()) return Cmd::None();
    const auto step = DecideMove(bot_, game_);
    if (!step) return Cmd::None();
    const std::string notation = ChessMoveNotation(game_, step->From, step->To);
    if (Error err = game_.Move(step->From, step->To)) {
        setError(err);
        return Cmd::None();
    }
    lastMove_ = {step->From, step->To};
    setInfo(T("chess.msg.bot_moved"));
    logMove(false, notation);
    return maybeScheduleBot();
}

std::set<std::pair<int64_t, int64_t>> ChessModel::legalDestinationSet() const {
    std::set<std::pair<int64_t, int64_t>> out;
    if (!selected_) return out;
    for (const auto& opt : game_.LegalMovesFrom(*selected_)) out.insert({opt.To.Row, opt.To.Col});
    return out;
}

GridBoard ChessModel::boardGrid() const {
    const auto dests = legalDestinationSet();
    // Nine rows are the file letters plus eight ranks; 27 columns are a three-column rank label
    // plus eight three-column cells. Square e2 (row 6, column 4) is thus written at grid row 7,
    // column 15.
    GridBoard b{CellGrid(9, 3 + 8 * 3), 1, 3, 3, 8, int(cursor_.Row), int(cursor_.Col)};
    CellGrid& g = b.grid;
    g.text(0, 0, "   a  b  c  d  e  f  g  h");
    for (int64_t r = 0; r < 8; r++) {
        g.text(int(r) + 1, 0, Sprintf("%d  ", 8 - r));
        for (int64_t c = 0; c < 8; c++) {
            const ChessPos pos{r, c};
            const bool last = std::find(lastMove_.begin(), lastMove_.end(), pos) != lastMove_.end();
            const unsigned marks = BoardMarks(pos == cursor_, selected_ && *selected_ == pos, dests.count({r, c}) > 0, last);
            Style st = (r + c) % 2 == 0 ? checkersLightSquare : checkersDarkSquare;
            // One background wins per square: the cursor over the pick and targets, those over the
            // last move, and that over the plain square. The full mark set still goes to
            // PutMarkedCell.
            if (marks & MarkCursor)
                st = checkersCursorStyle;
            else if (marks & (MarkPick | MarkTarget))
                st = checkersSelStyle;
            else if (marks & MarkLast)
                st = boardLastMoveStyle;
            const auto& p = game_.at(pos);
            char glyph = ' ';
            if (p) {
                st = WithPieceColor(st, p->Color == ChessWhite ? checkersWhitePieceColor : checkersBlackPieceColor);
                glyph = chessGlyphChar(*p);
            }
            PutMarkedCell(g, int(r) + 1, 3 + int(c) * 3, std::string_view(&glyph, 1), marks, st);
        }
    }
    return b;
}

std::string ChessModel::renderBoard() const { return BoardText(boardGrid()); }

// Must run after the move is played: it reads the result that move may have produced and logs it
// as a second entry below the move.
void ChessModel::logMove(bool human, const std::string& notation) {
    log_.add("chess.log.move", {LogArg::Key(human ? "chess.log.you" : "chess.log.bot"), notation});
    if (!game_.Result) return;
    const ChessResult& res = *game_.Result;
    if (res.Checkmate) log_.add(res.Winner == human_ ? "chess.result.win_checkmate" : "chess.result.lose_checkmate");
    else log_.add("chess.result.draw", {LogArg::Key("chess.drawreason." + res.DrawReason)});
}

// Needs a finished game, since it reads the result unchecked; View calls it only then.
std::string ChessModel::resultLine() const {
    const ChessResult& res = *game_.Result;
    if (res.Checkmate && res.Winner == human_) return winStyle.Render(T("chess.result.win_checkmate"));
    if (res.Checkmate) return errorStyle.Render(T("chess.result.lose_checkmate"));
    // The reason completes a text key, so "stalemate" looks up "chess.drawreason.stalemate"; a new
    // draw reason needs its own text.
    return errorStyle.Render(Tf("chess.result.draw", T("chess.drawreason." + res.DrawReason)));
}

std::string ChessModel::View() const {
    if (quitting()) return goodbyeView();
    Frame f = newFrame();
    f.title(titleStyle.Render(T("chess.title")) + "\n\n");
    f.board(boardGrid());
    f.text("\n");
    f.text(dimStyle.Render(T("chess.legend")) + "\n\n");
    if (game_.Result) {
        f.need(resultLine() + "\n\n");
        f.need(dimStyle.Render(T("chess.hint.gameover")) + "\n");
        return f.str();
    }
    if (game_.inCheck(game_.Turn)) f.need(errorStyle.Render(T("chess.check")) + "\n");
    f.need(T(humanTurn() ? "chess.turn.you" : "chess.turn.bot") + "\n\n");
    if (humanTurn()) f.need(T(selected_ ? "chess.hint.selected" : "chess.hint.noselect") + "\n");
    f.need("\n");
    f.need(messageLine());
    return f.str();
}

}  // namespace kb
