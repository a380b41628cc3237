#!/usr/bin/env bash
# Every screen fits the terminal it runs in: the rules viewer's position at 80x24, lines that
# fit a wide terminal stay whole from the first frame (chess legend, Wayfarer market hint),
# and a small or shrinking window never crashes or leaves stale rows.
source "$KB_E2E_LIB" "$1"
HOME_DIR=$(mktemp -d)
trap 'cleanup wait; rm -rf "$HOME_DIR"' EXIT
RUN="env HOME=$HOME_DIR XDG_CONFIG_HOME=$HOME_DIR/cfg $BIN"

resize() { tmx resize-window -t "$SESSION" -x "$1" -y "$2"; }
# rows_at_most N: the screen has no more than N rows with anything on them.
rows_at_most() {
  local n
  n=$(screen | grep -c . || true)
  [ "$n" -le "$1" ] || { echo "FAIL: $n rows on a $1-row terminal" >&2; screen >&2; exit 1; }
}

# The rules viewer at 80x24: its hint wraps, the position "(lines 1-20 of N)" is on screen.
for lang in ru en; do
  start 80 24 "$RUN"
  wait_for "Русский"
  if [ "$lang" = en ]; then keys Down; fi
  keys Enter
  wait_for "[enter]"
  if [ "$lang" = en ]; then menu_to "Rules"; else menu_to "Правила"; fi
  keys Enter Enter
  if [ "$lang" = en ]; then wait_for "(lines 1-20 of "; expect_screen "[esc/q] back"
  else wait_for "(строки 1-20 из "; expect_screen "[esc/q] назад"; fi
  keys j
  if [ "$lang" = en ]; then wait_for "(lines 2-21 of "; else wait_for "(строки 2-21 из "; fi
  rows_at_most 24
  cleanup
done

# Chess at 160x50: the legend is one line from the first frame on.
start 160 50 "$RUN"
wait_for "Русский"
keys Down Enter
wait_for "[enter]"
menu_to "Chess"
keys Enter Enter
wait_for "=== CHESS ==="
expect_screen "(K/Q/R/B/N/P — king/queen/rook/bishop/knight/pawn; uppercase are your white pieces, lowercase are the bot's black pieces)"
cleanup

# Wayfarer's market at 100x40 and 160x50: the hint whole, its gaps of three spaces kept.
for size in "100 40" "160 50"; do
  # shellcheck disable=SC2086 # width and height
  start $size "$RUN"
  wait_for "Русский"
  keys Down Enter
  wait_for "[enter]"
  menu_to "Wayfarer"
  keys Enter
  wait_for "Docked at the station."
  keys 1
  wait_for "=== MARKET ===" 
  expect_screen "[↑↓/kj] choose commodity   [b] buy 1   [B] buy max   [s] sell 1   [S] sell all   [q] back"
  keys q
  wait_for "Docked at the station."
  cleanup
done

# Durak for two at 80x24, then 40x15, 30x10 and below the minimum: the hand and the keys stay
# as long as they can, then the one line with the size needed; growing again plays on.
start 80 24 "$RUN"
wait_for "Русский"
keys Enter
wait_for "[enter]"
menu_to "Дурак (Durak)"
keys Enter
wait_for "ИГРОКОВ"
keys Left Left Left Left Enter
got=$(wait_any 20 "[q] в меню" "думает...")
if [ "$got" != "[q] в меню" ]; then wait_for "[q] в меню" 20; fi
wait_for "Ваша рука:"
expect_screen "[←→/hl] выбор карты"
resize 40 15
wait_for "[q] в меню"
expect_screen "[←→/hl] выбор карты"
rows_at_most 15
resize 30 10
sleep 0.3
rows_at_most 10
expect_screen "[q] в меню"
resize 25 8
wait_for "нужно / need 30×10"
rows_at_most 8
resize 80 24
wait_for "[←→/hl] выбор карты"
wait_gone "нужно / need"
expect_screen "=== ДУРАК ==="
rows_at_most 24
keys q
wait_for "Дурак (Durak)"
keys q
wait_for "__EXIT=0"
cleanup

pass
