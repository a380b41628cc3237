#include "go/go_tui.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <utility>

#include "core/styles.h"
#include "core/board_styles.h"
#include "tui/text.h"

namespace kb {

namespace {

// Column letters; I is left out so it is never read as J or 1.
constexpr std::string_view kGoColumns = "ABCDEFGHJKLMNOPQRST";

const char* goStoneChar(GoColor c) {
    switch (c) {
        case GoColor::GoBlack: return "●";
        case GoColor::GoWhite: return "○";
        default: return "·";
    }
}

std::string goStoneGlyph(GoColor c) {
    switch (c) {
        case GoColor::GoBlack: return checkersBlackPiece.Render(goStoneChar(c));
        case GoColor::GoWhite: return checkersWhitePiece.Render(goStoneChar(c));
        default: return dimStyle.Render(goStoneChar(c));
    }
}

}  // namespace

GoModel::GoModel(int64_t size, GoDifficulty difficulty, Rng rnd)
    : rnd_(std::move(rnd)),
      size_(std::clamp<int64_t>(size, 1, int64_t(kGoColumns.size()))),
      difficulty_(difficulty) {
    game_ = NewGoGame(size_);
    bot_.Difficulty = difficulty_;
    cursor_ = centre();
}

std::unique_ptr<GoModel> NewGoModel(int size, GoDifficulty difficulty) {
    return std::make_unique<GoModel>(size, difficulty, Rng::FromClock());
}

Cmd GoModel::Init() { return maybeScheduleBot(); }

Cmd GoModel::maybeScheduleBot() const {
    if (game_.over() || game_.Turn == human_) return Cmd::None();
    return scheduleBot();
}

Cmd GoModel::Update(const Msg& msg) {
    if (msg.isKey()) return handleKey(msg.key);
    if (isBotMove(msg)) return handleBotMove();
    takeSize(msg);
    return Cmd::None();
}

Cmd GoModel::handleKey(const std::string& key) {
    if (auto cmd = commonKey(key, game_.over(), [this] { return startNewGame(); })) return *cmd;
    if (game_.Turn != human_) return Cmd::None();
    if (MoveBoardCursor(key, cursor_.Row, cursor_.Col, size_)) return Cmd::None();
    if (key == "enter" || key == " ") {
        if (Error err = game_.Play(cursor_)) {
            setError(err);
            return Cmd::None();
        }
        setInfo(T("go.msg.played"));
        return maybeScheduleBot();
    }
    if (key == "p") {
        if (Error err = game_.Pass()) {
            setError(err);
            return Cmd::None();
        }
        setInfo(T("go.msg.passed"));
        return maybeScheduleBot();
    }
    return Cmd::None();
}

Cmd GoModel::startNewGame() {
    game_ = NewGoGame(size_);
    cursor_ = centre();
    clearMessage();
    return maybeScheduleBot();
}

Cmd GoModel::handleBotMove() {
    if (game_.over() || game_.Turn == human_) return Cmd::None();
    if (Error err = PlayFullTurn(bot_, game_, rnd_)) {
        setError(err);
        return Cmd::None();
    }
    setInfo(T("go.msg.bot_moved"));
    return maybeScheduleBot();
}

std::string GoModel::renderBoard() const {
    const int64_t n = game_.Board.size();
    std::string out = "   ";
    for (int64_t c = 0; c < n; ++c) {
        out += kGoColumns[size_t(c)];
        out += ' ';
    }
    out += '\n';
    const bool showCursor = !game_.over();
    for (int64_t r = 0; r < n; ++r) {
        out += Sprintf("%2d ", n - r);
        for (int64_t c = 0; c < n; ++c) {
            const GoColor color = game_.Board.at(r, c);
            if (showCursor && cursor_ == GoPos{r, c}) {
                // The point stands between blanks (the row label's, the points' own): with
                // TERM=dumb they become the cursor's brackets, so nothing shifts.
                const MarkBrackets b = MarkChars(MarkCursor);
                if (!out.empty() && out.back() == ' ') out.back() = b.open;
                out += MarkedStyle(cursorStyle, MarkCursor).Render(goStoneChar(color));
                out += b.close;
            } else {
                out += goStoneGlyph(color);
                out += ' ';
            }
        }
        out += '\n';
    }
    return out;
}

std::string GoModel::View() const {
    if (quitting()) return goodbyeView();
    Frame f = newFrame();
    f.title(titleStyle.Render(T("go.title")) + "\n\n");
    f.text(Tf("go.header.captures", game_.CapturedByBlack, game_.CapturedByWhite) + "\n\n");
    f.board(SplitBoard(renderBoard(), 1, 3, int(game_.Board.size()), int(cursor_.Row), int(cursor_.Col)));
    f.text("\n");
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
