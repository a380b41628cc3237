/*
 * Drives a game between a human and a bot and draws it. A picked move reaches moveTo and a tick
 * reaches handleBotMove; both play one step on the shared game state, record it for the highlight
 * and the log, then let maybeScheduleBot see whether the bot goes next. Whether a step jumps or
 * continues a chain has to be read before it is played, whether it ended the move only afterwards.
 */
#include "checkers/checkers_tui.h"

#include <algorithm>

#include "core/styles.h"
#include "core/board_styles.h"
#include "tui/text.h"
#include "core/i18n.h"

namespace kb {

CheckersModel::CheckersModel(int64_t depth) : game_(NewCheckersGame()), bot_{depth} {}

std::unique_ptr<CheckersModel> NewCheckersModel(int depth) { return std::make_unique<CheckersModel>(depth); }

Cmd CheckersModel::Init() { return maybeScheduleBot(); }

// The turn stays with the bot while its capture chain lasts, so each jump asks for a tick of its
// own; a finished game asks for none.
Cmd CheckersModel::maybeScheduleBot() const {
    if (game_.Result || game_.Turn == human_) return Cmd::None();
    return scheduleBot();
}

Cmd CheckersModel::handleKey(const std::string& key) {
    const auto common = commonKey(key, game_.Result.has_value(), [this] {
        // The depth and the cursor carry over to the next game.
        game_ = NewCheckersGame();
        selected_.reset();
        lastMove_.clear();
        clearMessage();
        // A chain cut short by the restart would leave text behind, and the next game's first step
        // would be added to it without its start square.
        notation_.clear();
        log_.add("log.new_game");
        return maybeScheduleBot();
    });
    if (common) return *common;
    if (game_.Turn != human_) return Cmd::None();
    return boardPickKey(
        key, cursor_, selected_,
        [this](CheckersPos p) {
            const auto& pc = game_.At(p);
            return pc && pc->Color == human_;
        },
        [this](CheckersPos p) { return !game_.LegalMovesFrom(p).empty(); }, ErrCheckersNoPiece,
        ErrCheckersInvalidMove, [this](CheckersPos from, CheckersPos to) { return moveTo(from, to); });
}

Cmd CheckersModel::moveTo(CheckersPos from, CheckersPos to) {
    const bool chained = game_.ChainPos.has_value();
    // Asked before Move: afterwards the piece has left its square and a jump would pass for a
    // simple move.
    const bool captures = CheckersStepCaptures(game_, from, to);
    if (Error err = game_.Move(from, to)) {
        setError(err);
        return Cmd::None();
    }
    noteStep(chained, from, to);
    setInfo(T("checkers.msg.moved"));
    logStep(human_, from, to, captures);
    if (game_.ChainPos) {
        // The same piece has to capture again, so the pick and the cursor follow it.
        selected_ = *game_.ChainPos;
        cursor_ = *game_.ChainPos;
    } else {
        selected_.reset();
    }
    return maybeScheduleBot();
}

void CheckersModel::noteStep(bool chained, CheckersPos from, CheckersPos to) {
    // A chain c3:e5:g3 leaves {c3, e5} after the first jump and {c3, e5, g3} after the second. The
    // list can be empty in mid-chain after setGame; the step's own start then opens it.
    if (!chained || lastMove_.empty()) lastMove_ = {from};
    lastMove_.push_back(to);
}

Cmd CheckersModel::handleBotMove() {
    // A tick that finds the game over or the human to move changes nothing.
    if (game_.Result || game_.Turn == human_) return Cmd::None();
    const CheckersDecision d = bot_.DecideMove(game_);
    if (!d.found) return Cmd::None();
    const CheckersColor mover = game_.Turn;
    const bool chained = game_.ChainPos.has_value();
    const bool captures = CheckersStepCaptures(game_, d.step.From, d.step.To);
    if (Error err = game_.Move(d.step.From, d.step.To)) {
        setError(err);
        return Cmd::None();
    }
    noteStep(chained, d.step.From, d.step.To);
    setInfo(T("checkers.msg.bot_moved"));
    logStep(mover, d.step.From, d.step.To, captures);
    return maybeScheduleBot();
}

void CheckersModel::logStep(CheckersColor mover, CheckersPos from, CheckersPos to, bool captures) {
    // Needs the state after Move: the step ends the move when no chain is pending or the game is
    // over. Two chained jumps thus give one log line, with any result after it.
    const auto move = notation_.step(from, to, captures, !game_.ChainPos || game_.Result);
    if (!move) return;
    log_.add("checkers.log.move", {LogArg::Key(mover == human_ ? "checkers.log.you" : "checkers.log.bot"), *move});
    if (!game_.Result) return;
    if (game_.Result->Draw) log_.add("checkers.result.draw");
    else log_.add(game_.Result->Winner == human_ ? "checkers.result.win" : "checkers.result.lose");
}

std::vector<CheckersPos> CheckersModel::legalDestinationSet() const {
    std::vector<CheckersPos> out;
    if (!selected_) return out;
    for (const auto& o : game_.LegalMovesFrom(*selected_)) out.push_back(o.To);
    return out;
}

namespace {
// "o" a man, "O" a king; with colours off Black's are "x" and "X", since no colour tells them apart.
std::string checkersGlyph(const CheckersPiece& pc) {
    if (pc.Color == CheckersBlack && !ColorsShown()) return pc.King ? "X" : "x";
    return pc.King ? "O" : "o";
}
}  // namespace

GridBoard CheckersModel::boardGrid() const {
    const auto dests = legalDestinationSet();
    // One header row and eight board rows; three columns of row labels and three per square, 27 in
    // all. Square h1 (r = 7, c = 7) starts at row 8, column 24.
    GridBoard b{CellGrid(9, 3 + 8 * 3), 1, 3, 3, 8, int(cursor_.Row), int(cursor_.Col)};
    CellGrid& g = b.grid;
    g.text(0, 0, "   a  b  c  d  e  f  g  h");
    for (int64_t r = 0; r < 8; ++r) {
        g.text(int(r) + 1, 0, Sprintf("%d  ", 8 - r));
        for (int64_t c = 0; c < 8; ++c) {
            const CheckersPos p{r, c};
            const bool last = std::find(lastMove_.begin(), lastMove_.end(), p) != lastMove_.end();
            const unsigned marks = BoardMarks(p == cursor_, selected_ && p == *selected_,
                                              std::find(dests.begin(), dests.end(), p) != dests.end(), last);
            Style st;
            // One style wins: cursor, then pick or target, then last move, then the square's own
            // colour. PutMarkedCell still gets all the marks.
            if (marks & MarkCursor) {
                st = checkersCursorStyle;
            } else if (marks & (MarkPick | MarkTarget)) {
                st = checkersSelStyle;
            } else if (marks & MarkLast) {
                st = boardLastMoveStyle;
            } else {
                // a1 is row 7, column 0: the sum is odd, so it is dark.
                st = (r + c) % 2 == 1 ? checkersDarkSquare : checkersLightSquare;
            }
            const auto& pc = game_.At(p);
            std::string glyph = " ";
            if (pc) {
                glyph = checkersGlyph(*pc);
                st = WithPieceColor(st, pc->Color == CheckersWhite ? checkersWhitePieceColor : checkersBlackPieceColor);
            }
            PutMarkedCell(g, int(r) + 1, 3 + int(c) * 3, glyph, marks, st);
        }
    }
    return b;
}

std::string CheckersModel::renderBoard() const { return BoardText(boardGrid()); }

std::string CheckersModel::View() const {
    if (quitting()) return goodbyeView();
    Frame f = newFrame();
    f.title(titleStyle.Render(T("checkers.title")) + "\n\n");
    f.board(boardGrid());
    f.text("\n");
    f.text(dimStyle.Render(T(ColorsShown() ? "checkers.legend" : "checkers.legend.nocolor")) + "\n\n");
    // A finished game returns from this branch, so neither the turn nor the message line is shown.
    if (game_.Result) {
        if (game_.Result->Draw) {
            f.need(errorStyle.Render(T("checkers.result.draw")) + "\n\n");
        } else if (game_.Result->Winner == human_) {
            f.need(winStyle.Render(T("checkers.result.win")) + "\n\n");
        } else {
            f.need(errorStyle.Render(T("checkers.result.lose")) + "\n\n");
        }
        f.need(dimStyle.Render(T("checkers.hint.gameover")) + "\n");
        return f.str();
    }
    const bool humanTurn = game_.Turn == human_;
    f.need(T(humanTurn ? "checkers.turn.you" : "checkers.turn.bot") + "\n\n");
    if (humanTurn) f.need(T(selected_ ? "checkers.hint.selected" : "checkers.hint.noselect") + "\n");
    f.need("\n");
    f.need(messageLine());
    return f.str();
}

}  // namespace kb
