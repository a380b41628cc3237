/*
 * Runs the Minesweeper screen: keys move a cursor over the field and act on the cell under it, and
 * View draws the title, the mines remaining, the board and then either the hints or the result.
 * Update offers a key to commonKey first and then to handleKey, which calls the game and turns its
 * answer into a message. The rules stay in game_, while drawn_ caches the last board so that
 * boardGrid repaints just the cells that differ.
 */
#include "minesweeper/minesweeper_tui.h"

#include <algorithm>
#include <array>
#include <optional>
#include <random>

#include "core/board_styles.h"
#include "core/styles.h"
#include "core/i18n.h"

namespace kb {

const Style msHiddenStyle{240, 240};
const Style msFlagStyle{196, 240, true};
const Style msMineStyle{255, 52, true};
const Style msCursorStyle{16, 220, true};
const int msNumberColors[9] = {-1, 39, 34, 196, 129, 94, 37, 255, 245};

namespace {
// The table is built from msNumberColors once, on the first call, so the returned reference stays
// valid afterwards. Clamping keeps the index inside the nine entries, and entry 0 stays a default
// Style.
const Style& numberStyle(int n) {
    static const auto styles = [] {
        std::array<Style, 9> s{};
        for (size_t i = 1; i < s.size(); ++i) s[i] = Style{msNumberColors[i], -1, true};
        return s;
    }();
    return styles[size_t(std::clamp(n, 0, 8))];
}

// Each screen's field gets its own generator drawn from the screen's one.
Rng childRng(Rng& parent) { return Rng(parent.engine()()); }
}  // namespace

MinesweeperModel::MinesweeperModel(int width, int height, int mines)
    : MinesweeperModel(width, height, mines, uint64_t(Rng::FromClock().engine()())) {}

// Members are initialised in the order the header declares them, so rng_ must stay above game_,
// which draws its seed from it, and game_ above cursor_, which reads the field's size. A 9 by 9
// field starts the cursor at row 4, column 4.
MinesweeperModel::MinesweeperModel(int width, int height, int mines, uint64_t seed)
    : rng_(seed),
      width_(width),
      height_(height),
      mines_(mines),
      game_(NewMinesweeperGame(width, height, mines, childRng(rng_))),
      cursor_{game_.Height / 2, game_.Width / 2} {
    logMessages();
}

std::unique_ptr<MinesweeperModel> NewMinesweeperModel(int width, int height, int mines) {
    return std::make_unique<MinesweeperModel>(width, height, mines);
}

Cmd MinesweeperModel::Update(const Msg& msg) {
    if (takeSize(msg) || !msg.isKey()) return Cmd::None();
    auto restart = [&] {
        newGame();
        return Cmd::None();
    };
    if (auto cmd = commonKey(msg.key, static_cast<bool>(game_.Result), restart)) return *cmd;
    handleKey(msg.key);
    return Cmd::None();
}

void MinesweeperModel::newGame() {
    // Drawing the child seed advances rng_, so a restart gets a new seed while the whole series
    // still follows from the first one.
    game_ = NewMinesweeperGame(width_, height_, mines_, childRng(rng_));
    cursor_ = {game_.Height / 2, game_.Width / 2};
    clearMessage();
}

void MinesweeperModel::handleKey(const std::string& key) {
    if (key == "k" || key == "up") {
        cursor_.Row = std::max(cursor_.Row - 1, 0);
    } else if (key == "j" || key == "down") {
        cursor_.Row = std::min(cursor_.Row + 1, game_.Height - 1);
    } else if (key == "h" || key == "left") {
        cursor_.Col = std::max(cursor_.Col - 1, 0);
    } else if (key == "l" || key == "right") {
        cursor_.Col = std::min(cursor_.Col + 1, game_.Width - 1);
    } else if (key == "f") {
        // Flagged is read after the toggle, so the message names the new state.
        if (Error err = game_.ToggleFlag(cursor_)) setError(err);
        else setInfo(T(game_.At(cursor_).Flagged ? "minesweeper.msg.flagged" : "minesweeper.msg.unflagged"));
    } else if (key == "enter" || key == " ") {
        // Read before acting, because Reveal can change this very flag and the message below
        // depends on which action was chosen.
        const bool chord = game_.At(cursor_).Revealed;
        if (Error err = chord ? game_.Chord(cursor_) : game_.Reveal(cursor_)) setError(err);
        else setInfo(T(chord ? "minesweeper.msg.chorded" : "minesweeper.msg.revealed"));
    }
}

void MinesweeperModel::renderCell(CellGrid& g, MinesweeperPos p) const {
    const minesweeperCell& c = game_.At(p);
    // Once there is a result the cursor is no longer drawn.
    const bool cursor = !game_.Result && p == cursor_;
    const unsigned marks = cursor ? MarkCursor : MarkNone;
    // A cell is three columns wide, so field column 4 starts at grid column 12.
    const int row = p.Row, col = 3 * p.Col;
    if (c.Revealed && c.IsMine) {
        g.text(row, col, " ✱ ", msMineStyle);
    } else if (c.Revealed && c.AdjacentMines == 0) {
        if (cursor) PutMarkedCell(g, row, col, " ", marks, msCursorStyle);
        else g.text(row, col, "   ");
    } else if (c.Revealed) {
        const char digit = char('0' + std::clamp(c.AdjacentMines, 0, 9));
        PutMarkedCell(g, row, col, std::string_view(&digit, 1), marks, cursor ? msCursorStyle : numberStyle(c.AdjacentMines));
    } else {
        PutMarkedCell(g, row, col, c.Flagged ? "⚑" : "▒", marks,
                      cursor ? msCursorStyle : c.Flagged ? msFlagStyle : msHiddenStyle);
    }
}

GridBoard MinesweeperModel::boardGrid() const {
    DrawnField& d = drawn_;
    const bool over = game_.Result.has_value();
    // Before the first frame d.cells is empty, so the size test forces a full draw. A change of
    // width, of game over or of colour mode also makes the cached cells unusable.
    const bool whole = d.cells.size() != game_.Board.size() || d.board.columns != game_.Width ||
                       d.over != over || d.mode != GetColorMode();
    if (whole) d.board = GridBoard{CellGrid(game_.Height, 3 * game_.Width), 0, 0, 3, game_.Width, 0, 0};
    for (int r = 0; r < game_.Height; ++r)
        for (int c = 0; c < game_.Width; ++c) {
            const MinesweeperPos p{r, c};
            const size_t i = size_t(r * game_.Width + c);
            // The old cursor cell is repainted to remove its mark and the new one to add it, even
            // when neither cell's state changed.
            if (whole || d.cells[i] != game_.Board[i] || p == cursor_ || p == d.cursor) renderCell(d.board.grid, p);
        }
    d.board.cursorRow = cursor_.Row;
    d.board.cursorCol = cursor_.Col;
    // The snapshot is taken after the loop, since the comparison above needs the previous frame's
    // values.
    d.cells = game_.Board;
    d.cursor = cursor_;
    d.over = over;
    d.mode = GetColorMode();
    return d.board;
}

std::string MinesweeperModel::renderBoard() const { return BoardText(boardGrid()); }

std::string MinesweeperModel::View() const {
    if (quitting()) return goodbyeView();
    Frame f = newFrame();
    f.title(titleStyle.Render(T("minesweeper.title")) + "\n\n");
    f.text(Tf("minesweeper.header.mines", game_.MinesRemaining()) + "\n\n");
    f.board(boardGrid());
    f.text("\n\n");
    if (game_.Result) {
        if (game_.Result->Won) f.need(winStyle.Render(T("minesweeper.result.win")) + "\n\n");
        else f.need(errorStyle.Render(T("minesweeper.result.lose")) + "\n\n");
        f.need(dimStyle.Render(T("minesweeper.hint.gameover")) + "\n");
        return f.str();
    }
    f.need(T("minesweeper.hint.play") + "\n\n");
    f.need(messageLine());
    return f.str();
}

}  // namespace kb
