#pragma once
// The Minesweeper screen: a cursor on the field, open/chord, flags, a new field after the end.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/game_screen.h"
#include "tui/fit.h"
#include "minesweeper/minesweeper_game.h"
#include "tui/style.h"

namespace kb {

extern const Style msHiddenStyle;
extern const Style msFlagStyle;
extern const Style msMineStyle;
extern const Style msCursorStyle;
// Foreground of an open number n at index n (index 0 unused).
extern const int msNumberColors[9];

class MinesweeperModel : public GameScreen {
public:
    // The screen's generator is seeded from the clock in nanoseconds.
    MinesweeperModel(int width, int height, int mines);
    // A fixed seed, so every field this screen deals is reproducible.
    MinesweeperModel(int width, int height, int mines, uint64_t seed);

    Cmd Init() override { return Cmd::None(); }
    Cmd Update(const Msg& msg) override;
    std::string View() const override;

    const MinesweeperGameState& game() const { return game_; }
    MinesweeperPos cursor() const { return cursor_; }

private:
    void handleKey(const std::string& key);
    void newGame();
    // A cell's three columns written into the board's grid.
    void renderCell(CellGrid& grid, MinesweeperPos p) const;
    GridBoard boardGrid() const;
    // The field as text, one line per row.
    std::string renderBoard() const;

    Rng rng_;
    int width_, height_, mines_;
    MinesweeperGameState game_;
    MinesweeperPos cursor_;

    // The field as last drawn and what it was drawn from: the next frame redraws only the cells
    // whose state or cursor changed (an expert field is 480 cells; a step changes two).
    struct DrawnField {
        GridBoard board;
        std::vector<minesweeperCell> cells;  // none before the first frame
        MinesweeperPos cursor;
        bool over = false;
        ColorMode mode = ColorMode::Full;
    };
    mutable DrawnField drawn_;
};

std::unique_ptr<MinesweeperModel> NewMinesweeperModel(int width, int height, int mines);

}  // namespace kb
