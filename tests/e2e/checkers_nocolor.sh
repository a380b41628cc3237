#!/usr/bin/env bash
# Draughts in tmux without colour: a few moves with NO_COLOR=1 (attributes only) and with
# TERM=dumb (no styles at all). After every pick, move and bot reply the cursor is seen: in
# reverse video in the first case (capture-pane -e), between brackets in the plain text
# (capture-pane -p without -e) in the second; the pick and its targets likewise.
source "$KB_E2E_LIB" "$1"

ROW=5 COL=0  # the screen's cursor: row 0 is rank 8, column 0 is file a
# With TERM=dumb every frame is written below the last one: the screen is the newest frame,
# from its last title line on.
screen() {
  local pane
  pane=$(tmx capture-pane -p -t "$SESSION")
  if [ "${MODE:-}" = dumb ] && grep -q '^=== ' <<<"$pane"; then
    awk '/^=== /{buf=""} {buf=buf $0 "\n"} END{printf "%s", buf}' <<<"$pane"
  else
    printf '%s\n' "$pane"
  fi
}
styled() { tmx capture-pane -p -e -t "$SESSION"; }

# board_rows CAPTURE: the eight rank lines of the board ("8  " .. "1  ").
board_rows() { grep -E '^[1-8]  ' <<<"$1" || true; }
fail() { echo "FAIL: $1. Screen:" >&2; screen >&2; exit 1; }

# The cell of the board square ROW/COL in the plain text: three characters.
cell_at() {
  local r=$1 c=$2 line
  line=$(board_rows "$(screen)" | grep -E "^$((8 - r))  " || true)
  echo "${line:$((3 + 3 * c)):3}"
}

# Without styles: exactly one bracketed cell on the board, at the cursor.
expect_plain_cursor() {
  local rows n cell
  rows=$(board_rows "$(screen)")
  n=$(grep -oE '\[[^]]\]|\{[^}]\}' <<<"$rows" | wc -l)
  [ "$n" -eq 1 ] || fail "$n cursor cells on the board, want 1 ($1)"
  cell=$(cell_at "$ROW" "$COL")
  [[ "$cell" =~ ^[\[\{].[\]\}]$ ]] || fail "no cursor at row $ROW col $COL: '$cell' ($1)"
}

# With colours off: exactly one reverse-video cell on the board, and no colour anywhere.
expect_attr_cursor() {
  local s rows n
  s=$(styled)
  if grep -qE $'\e\\[[0-9;]*(38|48);5;' <<<"$s"; then fail "a colour on screen ($1)"; fi
  rows=$(board_rows "$s")
  n=$(grep -oE $'\e\\[[0-9;]*m' <<<"$rows" | grep -cE $'\\[(7|[0-9;]*;7)(;[0-9;]*)?m' || true)
  [ "$n" -eq 1 ] || fail "$n reverse-video cells on the board, want 1 ($1)"
  local line
  line=$(grep -E "^$((8 - ROW))  " <<<"$rows" || true)
  grep -qE $'\e\\[[0-9;]*7m' <<<"$line" || fail "the reverse cell is not on rank $((8 - ROW)) ($1)"
}

expect_cursor() { if [ "$MODE" = dumb ]; then expect_plain_cursor "$@"; else expect_attr_cursor "$@"; fi; }

# The pick and at least one target show.
expect_pick() {
  if [ "$MODE" = dumb ]; then
    board_rows "$(screen)" | grep -qF "{o}" || fail "no picked piece under the cursor"
    board_rows "$(screen)" | grep -qF "(·)" || fail "no target"
  else
    board_rows "$(styled)" | grep -qF $'\e[1;4;7m o ' || fail "the pick under the cursor is not reverse and underlined"
    board_rows "$(styled)" | grep -qF $'\e[1;4m · ' || fail "no underlined target"
  fi
}

# scenario MODE(nocolor|dumb) STEPS...: English, Easy; each step from-to is answered by the bot.
scenario() {
  MODE=$1; shift
  local envs
  if [ "$MODE" = dumb ]; then envs="TERM=dumb"; else envs="NO_COLOR=1"; fi
  ROW=5 COL=0
  start 80 24 "env $envs $BIN"
  wait_for "ВЫБОР ЯЗЫКА"
  keys Down Enter
  wait_for "[q] quit"
  menu_to "Checkers"
  keys Enter
  wait_for "DIFFICULTY LEVEL"
  keys Enter
  wait_for "=== CHECKERS ==="
  # Under TERM=dumb a frame may still be on its way below the title: wait for each line.
  wait_for "Your turn (white)"
  wait_for "(o — your white man, O — your king; x — the bot's black man, X — its king)"
  wait_for "8      x     x     x     x"
  eventually expect_cursor "at the start"

  local step from to
  for step in "$@"; do
    from=${step%%-*}; to=${step#*-}
    go "$from"
    eventually expect_cursor "on $from"
    keys Space
    eventually expect_pick
    go "$to"
    eventually expect_cursor "on the target $to"
    keys Enter
    wait_for "The bot is thinking (black)..."
    eventually expect_cursor "after $step"
    wait_for "Your turn (white)" 20
    eventually expect_screen "The bot made a move."
    eventually expect_cursor "after the bot's reply to $step"
  done
  keys q
  wait_for "> Checkers"
  keys q
  wait_for "__EXIT=0"
  tmx kill-session -t "$SESSION"
}

scenario nocolor c3-b4 e3-d4 a3-b4 d2-e3 e3-f4
scenario dumb c3-b4 e3-d4 a3-b4 d2-e3 e3-f4
pass
