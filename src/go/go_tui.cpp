/*
 * Runs the interactive Go screen, turning keys and scheduled bot turns into engine moves and
 * drawing the result. A successful human move or pass is logged and then goes to maybeScheduleBot,
 * which asks for a bot turn only when one is due; handleBotMove plays it and returns through the
 * same check. The engine's LastEvent feeds both the log and the last-stone mark, so it is read
 * straight after a move. Drawing changes no game state: boardGrid builds the cells from the game,
 * the cursor and lastStone_.
 */
#include "go/go_tui.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <utility>

#include "core/styles.h"
#include "core/board_styles.h"
#include "tui/text.h"
#include "core/i18n.h"

namespace kb {

namespace {

// Column letters; I is left out so it is never read as J or 1.
constexpr std::string_view goColumns = "ABCDEFGHJKLMNOPQRST";

const char* goStoneChar(GoColor c) {
    switch (c) {
        case GoColor::GoBlack: return "●";
        case GoColor::GoWhite: return "○";
        default: return "·";
    }
}

// Returns a reference to a shared style, so a caller that wants to alter it must take a copy
// first.
const Style& goStoneStyle(GoColor c) {
    switch (c) {
        case GoColor::GoBlack: return checkersBlackPiece;
        case GoColor::GoWhite: return checkersWhitePiece;
        default: return dimStyle;
    }
}

}  // namespace

// The size is held between 1 and the number of column letters, so every column can be labelled.
GoModel::GoModel(int64_t size, GoDifficulty difficulty, Rng rnd)
    : rnd_(std::move(rnd)),
      size_(std::clamp<int64_t>(size, 1, int64_t(goColumns.size()))),
      difficulty_(difficulty) {
    game_ = NewGoGame(size_);
    bot_.Difficulty = difficulty_;
    cursor_ = centre();
}

std::unique_ptr<GoModel> NewGoModel(int size, GoDifficulty difficulty) {
    return std::make_unique<GoModel>(size, difficulty, Rng::FromClock());
}

Cmd GoModel::Init() { return maybeScheduleBot(); }

// Gives no command once the game is over or while the human is to move, so callers can use it
// after any turn without testing first.
Cmd GoModel::maybeScheduleBot() const {
    if (game_.over() || game_.Turn == human_) return Cmd::None();
    return scheduleBot();
}

Cmd GoModel::handleKey(const std::string& key) {
    // The shared keys come before the turn test, so they work during the bot's turn too. The
    // callback lets commonKey start a new game.
    if (auto cmd = commonKey(key, game_.over(), [this] { return startNewGame(); })) return *cmd;
    // From here on keys are ignored during the bot's turn, cursor movement included.
    if (game_.Turn != human_) return Cmd::None();
    if (MoveBoardCursor(key, cursor_.Row, cursor_.Col, size_)) return Cmd::None();
    if (key == "enter" || key == " ") {
        // A refused move leaves the game untouched and the turn with the human, who can try
        // another point.
        if (Error err = game_.Play(cursor_)) {
            setError(err);
            return Cmd::None();
        }
        lastStone_ = cursor_;
        setInfo(T("go.msg.played"));
        logLastMove();
        return maybeScheduleBot();
    }
    // If the bot has just passed, this pass ends the game, and maybeScheduleBot then asks for
    // nothing.
    if (key == "p") {
        if (Error err = game_.Pass()) {
            setError(err);
            return Cmd::None();
        }
        setInfo(T("go.msg.passed"));
        logLastMove();
        return maybeScheduleBot();
    }
    return Cmd::None();
}

// Keeps the size, the level and the running random generator. The last-stone mark must be dropped,
// or it would highlight an empty point on the new board.
Cmd GoModel::startNewGame() {
    game_ = NewGoGame(size_);
    cursor_ = centre();
    lastStone_.reset();
    clearMessage();
    log_.add("log.new_game");
    return maybeScheduleBot();
}

Cmd GoModel::handleBotMove() {
    // PlayFullTurn moves for whichever side game_.Turn names, so without this test a call at the
    // wrong time would play the human's turn.
    if (game_.over() || game_.Turn == human_) return Cmd::None();
    if (Error err = PlayFullTurn(bot_, game_, rnd_)) {
        setError(err);
        return Cmd::None();
    }
    // A pass has no point of its own, so the mark stays on the latest stone.
    if (game_.LastEvent && !game_.LastEvent->Pass) lastStone_ = game_.LastEvent->Pos;
    // A pass said as a move would lead the player to pass after it and end the game unawares.
    const bool passed = game_.LastEvent && game_.LastEvent->Pass;
    setInfo(T(passed ? "go.msg.bot_passed" : "go.msg.bot_moved"));
    logLastMove();
    return maybeScheduleBot();
}

// Call once after each successful move or pass: it logs whatever LastEvent holds, so a second call
// would repeat the entry.
void GoModel::logLastMove() {
    if (!game_.LastEvent) return;
    const GoMoveEvent& e = *game_.LastEvent;
    // The colour comes from the event because game_.Turn has already switched to the other side.
    const LogArg who = LogArg::Key(e.Color == human_ ? "go.log.you" : "go.log.bot");
    if (e.Pass) log_.add("go.log.pass", {who});
    else if (e.Captures > 0) log_.add("go.log.capture", {who, GoPointName(e.Pos, size_), e.Captures});
    else log_.add("go.log.play", {who, GoPointName(e.Pos, size_)});
    // Only a closing pass sets Result, so the final score follows that pass in the log.
    if (game_.Result) {
        const GoResult& r = *game_.Result;
        log_.add("go.log.over", {LogArg::Key(r.Winner == GoBlack ? "go.color.black" : "go.color.white"),
                                 Sprintf("%.1f", r.BlackScore), Sprintf("%.1f", r.WhiteScore)});
    }
}

GridBoard GoModel::boardGrid() const {
    const int n = int(game_.Board.size());
    // Each row has a three-column label and then two columns per point, a glyph and a blank; one
    // extra row on top holds the letters. Size 9 gives 10 rows by 21 columns, with column 8 drawn
    // at 3 + 2 * 8 = 19.
    GridBoard b{CellGrid(n + 1, 3 + 2 * n), 1, 3, 2, n, int(cursor_.Row), int(cursor_.Col)};
    CellGrid& g = b.grid;
    g.text(0, 0, "   ");
    for (int c = 0; c < n; ++c) {
        g.set(0, 3 + 2 * c, goColumns.substr(size_t(c), 1));
        g.set(0, 4 + 2 * c, " ");
    }
    for (int r = 0; r < n; ++r) {
        // Numbers rows from the bottom as GoPointName does, so the labels agree with the log. The
        // format fills exactly the three label columns.
        g.text(r + 1, 0, Sprintf("%2d ", n - r));
        for (int c = 0; c < n; ++c) {
            const GoColor color = game_.Board.at(r, c);
            g.set(r + 1, 3 + 2 * c, goStoneChar(color), goStoneStyle(color));
            g.set(r + 1, 4 + 2 * c, " ");
        }
    }
    // A point stands between blanks (the row label's, the points' own): the marks take them, so
    // with TERM=dumb they become brackets and nothing shifts. The cursor comes last and wins.
    auto mark = [&](GoPos p, unsigned marks, const Style& glyphStyle, const Style& blanks) {
        const int row = int(p.Row) + 1, col = 3 + 2 * int(p.Col);
        const MarkBrackets br = MarkChars(marks);
        g.set(row, col - 1, std::string_view(&br.open, 1), blanks);
        g.set(row, col, goStoneChar(game_.Board.at(p)), glyphStyle);
        g.set(row, col + 1, std::string_view(&br.close, 1), blanks);
    };
    if (lastStone_ && game_.Board.inBounds(*lastStone_)) {
        const GoColor color = game_.Board.at(*lastStone_);
        Style glyph = goStoneStyle(color);
        Style blanks;
        // Only the background is replaced, so the stone keeps its own colour. Without colours or
        // text marks, the blanks beside the stone are underlined instead.
        if (ColorsShown()) {
            glyph.bg = boardLastMoveStyle.bg;
            blanks = boardLastMoveStyle;
        } else if (!MarksAsText()) {
            blanks.Underline();
        }
        mark(*lastStone_, MarkLast, glyph, blanks);
    }
    // Neighbouring marks share a blank: a last stone in column 4 and a cursor in column 5 both use
    // grid column 12, which is why the cursor is drawn second.
    if (!game_.over()) mark(cursor_, MarkCursor, MarkedStyle(cursorStyle, MarkCursor), Style());
    return b;
}

std::string GoModel::renderBoard() const { return BoardText(boardGrid()); }

std::string GoModel::View() const {
    if (quitting()) return goodbyeView();
    Frame f = newFrame();
    f.title(titleStyle.Render(T("go.title")) + "\n\n");
    f.text(Tf("go.header.captures", game_.CapturedByBlack, game_.CapturedByWhite) + "\n\n");
    f.board(boardGrid());
    f.text("\n");
    // Returns before the turn line, since Turn still names a side after the closing pass and would
    // announce a move that cannot come.
    if (game_.Result) {
        const GoResult& res = *game_.Result;
        const std::string winner = T(res.Winner == GoBlack ? "go.color.black" : "go.color.white");
        f.need(winStyle.Render(Tf("go.result.line", winner, res.BlackScore, res.WhiteScore)) + "\n\n");
        f.need(dimStyle.Render(T("go.hint.gameover")) + "\n");
        return f.str();
    }
    const bool humanToMove = game_.Turn == human_;
    f.need(T(humanToMove ? "go.turn.you" : "go.turn.bot") + "\n\n");
    if (humanToMove) f.need(T("go.hint.play") + "\n");
    f.need("\n");
    f.need(messageLine());
    return f.str();
}

}  // namespace kb
