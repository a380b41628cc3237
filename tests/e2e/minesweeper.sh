#!/usr/bin/env bash
# Minesweeper at 80x24 in both languages: flag, open, chord, an error, playing a beginner
# field to its end, "n", "q"; then the 90-column expert field windowed on the 80-column terminal.
source "$KB_E2E_LIB" "$1"

# The field's rows on screen: lines made only of cells (closed, flag, mine, digit, blank).
field_rows() { screen | grep -cE '^( [▒⚑✱1-8 ] )+ ?[▒⚑✱1-8]? *$' || true; }
# expect_line N TEXT: screen row N (from 1) starts with TEXT.
expect_line() {
  screen | sed -n "${1}p" | grep -qF -- "$2" || { echo "FAIL: row $1 is not '$2'" >&2; screen >&2; exit 1; }
}

play() {
  local lang=$1
  if [ "$lang" = ru ]; then
    T_ROW="Сапёр (Minesweeper)"; T_SETUP="НАСТРОЙКА ПОЛЯ"; T_TITLE="=== САПЁР ==="; T_MINES="Осталось мин: "
    T_FLAG="Флаг установлен."; T_UNFLAG="Флаг снят."; T_OPEN="Клетка открыта."; T_CHORD="Соседние клетки открыты."
    T_ALREADY="! клетка уже открыта"; T_WIN="Поздравляем! Все безопасные клетки открыты."
    T_LOSE="Вы подорвались на мине. Партия окончена."; T_OVER="[n] новая партия   [q] в меню"
    T_HINT="[↑↓←→/hjkl] курсор"; T_BYE="До встречи!"
  else
    T_ROW="Minesweeper"; T_SETUP="FIELD SETUP"; T_TITLE="=== MINESWEEPER ==="; T_MINES="Mines remaining: "
    T_FLAG="Flag placed."; T_UNFLAG="Flag removed."; T_OPEN="Cell revealed."; T_CHORD="Neighboring cells revealed."
    T_ALREADY="! that cell is already revealed"; T_WIN="Congratulations! All safe cells revealed."
    T_LOSE="You hit a mine. Game over."; T_OVER="[n] new game   [q] menu"
    T_HINT="[↑↓←→/hjkl] cursor"; T_BYE="See you!"
  fi

  start 80 24
  open_game "$lang" "$T_ROW"
  wait_for "$T_SETUP"
  keys Enter                                   # Beginner, 9x9 with 10 mines
  wait_for "$T_TITLE"
  expect_screen "${T_MINES}10"
  [ "$(field_rows)" = 9 ] || { echo "FAIL: expected 9 field rows" >&2; screen >&2; exit 1; }

  keys f; wait_for "$T_FLAG"; expect_screen "${T_MINES}9"
  keys f; wait_for "$T_UNFLAG"; expect_screen "${T_MINES}10"
  keys Enter; wait_for "$T_OPEN"               # the first reveal is always safe
  keys f; wait_for "$T_ALREADY"
  keys Enter; wait_for "$T_CHORD"              # on an open cell: a chord

  # Open every cell from the top left; the game ends on a mine or on the last safe cell.
  for _ in $(seq 8); do keys Up Left; done
  for _ in $(seq 9); do
    for _ in $(seq 9); do keys Enter Right; done
    keys Down; for _ in $(seq 8); do keys Left; done
  done
  got=$(wait_any "$T_LOSE" "$T_WIN")
  expect_screen "$T_OVER"
  if [ "$got" = "$T_LOSE" ]; then expect_screen "✱"; fi
  keys Up; keys f                              # ignored after the end
  expect_screen "$T_OVER"

  keys n; wait_for "$T_HINT"
  expect_screen "${T_MINES}10"
  expect_no_screen "$T_OVER"
  keys q; wait_for "> $T_ROW"

  # Expert: 30 cells of 3 columns (90) on an 80-column terminal: the rows show the window of
  # 26 cells around the cursor with a dim mark where cells are hidden, nothing wraps.
  keys Enter; wait_for "$T_SETUP"
  keys Down Down Enter
  wait_for "${T_MINES}99"
  expect_screen "$T_HINT"
  expect_line 1 "$T_TITLE"; expect_line 3 "${T_MINES}99"
  windowed() { screen | grep -cE '^[ ◀]( [▒⚑✱1-8 ] ){26}[ ▶]$' || true; }
  [ "$(windowed)" = 16 ] || { echo "FAIL: expected 16 windowed field rows" >&2; screen >&2; exit 1; }
  screen | grep -qE '^◀.*▶$' || { echo "FAIL: no marks on both sides" >&2; screen >&2; exit 1; }
  # The cursor cell (background 220) stays on screen at every step to the last column.
  styled() { tmx capture-pane -e -p -t "$SESSION"; }
  for _ in $(seq 14); do
    keys Right; sleep 0.05
    styled | grep -qF "48;5;220" || { echo "FAIL: the cursor left the screen" >&2; screen >&2; exit 1; }
  done
  # On column 30 nothing is hidden to the right any more.
  at_last_column() {
    styled | grep -qF "48;5;220" || { echo "FAIL: no cursor on column 30" >&2; exit 1; }
    expect_no_screen "▶"
    screen | grep -qE '^◀ ' || { echo "FAIL: the window did not reach column 30" >&2; screen >&2; exit 1; }
  }
  eventually at_last_column
  keys Enter                                   # the first reveal is safe: column 30 opens
  wait_for "$T_OPEN"
  styled | grep -qF "48;5;220" || { echo "FAIL: no cursor after the reveal" >&2; exit 1; }
  expect_line 3 "${T_MINES}99"; expect_screen "$T_HINT"
  [ "$(screen | wc -l)" -le 24 ] || { echo "FAIL: more rows than the terminal" >&2; exit 1; }
  keys q; wait_for "> $T_ROW"
  keys q; wait_for "$T_BYE"
  wait_for "__EXIT=0"
  cleanup
}

play ru
play en
pass
