#include "chess/chess_tui.h"

#include <cstdint>
#include <vector>

#include "core/styles.h"
#include "core/board_styles.h"
#include "tui/text.h"

namespace kb {

ChessModel::ChessModel(int64_t depth, ChessGameState game) : game_(std::move(game)), bot_{depth} {}

std::unique_ptr<ChessModel> NewChessModel(int depth) {
    return std::make_unique<ChessModel>(depth, NewChessGame());
}

Cmd ChessModel::Init() { return maybeScheduleBot(); }

Cmd ChessModel::maybeScheduleBot() const {
    if (game_.Result || humanTurn()) return Cmd::None();
    return scheduleBot();
}

Cmd ChessModel::Update(const Msg& msg) {
    if (msg.isKey()) return handleKey(msg.key);
    if (isBotMove(msg)) return handleBotMove();
    takeSize(msg);
    return Cmd::None();
}

Cmd ChessModel::handleKey(const std::string& key) {
    const auto common = commonKey(key, game_.Result.has_value(), [this] {
        // The depth and the cursor carry over to the next game.
        game_ = NewChessGame();
        selected_.reset();
        clearMessage();
        return maybeScheduleBot();
    });
    if (common) return *common;
    if (!humanTurn()) return Cmd::None();
    if (MoveBoardCursor(key, cursor_.Row, cursor_.Col, 8)) return Cmd::None();
    if (key == "enter" || key == " ") return handleSelectOrMove();
    if (key == "esc") {
        selected_.reset();
        clearMessage();
    }
    return Cmd::None();
}

Cmd ChessModel::handleSelectOrMove() {
    if (!selected_) {
        const auto& p = game_.at(cursor_);
        if (!p || p->Color != human_) {
            setError(ErrChessNoPiece);
        } else if (game_.LegalMovesFrom(cursor_).empty()) {
            setError(ErrChessInvalidMove);
        } else {
            selected_ = cursor_;
            clearMessage();
        }
        return Cmd::None();
    }
    if (*selected_ == cursor_) {
        selected_.reset();
        return Cmd::None();
    }
    if (Error err = game_.Move(*selected_, cursor_)) {
        setError(err);
        return Cmd::None();
    }
    selected_.reset();
    setInfo(T("chess.msg.moved"));
    return maybeScheduleBot();
}

Cmd ChessModel::handleBotMove() {
    if (game_.Result || humanTurn()) return Cmd::None();
    if (Error err = PlayFullTurn(bot_, game_)) {
        setError(err);
        return Cmd::None();
    }
    setInfo(T("chess.msg.bot_moved"));
    return maybeScheduleBot();
}

std::set<std::pair<int64_t, int64_t>> ChessModel::legalDestinationSet() const {
    std::set<std::pair<int64_t, int64_t>> out;
    if (!selected_) return out;
    for (const auto& opt : game_.LegalMovesFrom(*selected_)) out.insert({opt.To.Row, opt.To.Col});
    return out;
}

std::string ChessModel::renderBoard() const {
    const auto dests = legalDestinationSet();
    std::string out = "   a  b  c  d  e  f  g  h\n";
    for (int64_t r = 0; r < 8; r++) {
        out += Sprintf("%d  ", 8 - r);
        for (int64_t c = 0; c < 8; c++) {
            const ChessPos pos{r, c};
            unsigned marks = MarkNone;
            if (pos == cursor_) marks |= MarkCursor;
            if (selected_ && *selected_ == pos) marks |= MarkPick;
            if (dests.count({r, c})) marks |= MarkTarget;
            Style st = (r + c) % 2 == 0 ? checkersLightSquare : checkersDarkSquare;
            if (marks & MarkCursor)
                st = checkersCursorStyle;
            else if (marks != MarkNone)
                st = checkersSelStyle;
            const auto& p = game_.at(pos);
            char glyph = ' ';
            if (p) {
                st = WithPieceColor(st, p->Color == ChessWhite ? checkersWhitePieceColor : checkersBlackPieceColor);
                glyph = chessGlyphChar(*p);
            }
            out += RenderMarkedCell(std::string(1, glyph), marks, st);
        }
        out += "\n";
    }
    return out;
}

std::string ChessModel::resultLine() const {
    const ChessResult& res = *game_.Result;
    if (res.Checkmate && res.Winner == human_) return winStyle.Render(T("chess.result.win_checkmate"));
    if (res.Checkmate) return errorStyle.Render(T("chess.result.lose_checkmate"));
    return errorStyle.Render(Tf("chess.result.draw", T("chess.drawreason." + res.DrawReason)));
}

std::string ChessModel::View() const {
    if (quitting()) return goodbyeView();
    Frame f = newFrame();
    f.title(titleStyle.Render(T("chess.title")) + "\n\n");
    f.board(SplitBoard(renderBoard(), 1, 3, 8, int(cursor_.Row), int(cursor_.Col)));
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
