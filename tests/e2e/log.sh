#!/usr/bin/env bash
# The game log in a real terminal: chess at 80x24 with the log on its own screen and the game
# back as it was; the same game at 160x50 with the log beside the board; Go, whose bot moves
# while the log is open, in English.
source "$KB_E2E_LIB" "$1"

fail() { echo "FAIL: $*" >&2; screen >&2; exit 1; }

start 80 24
wait_for "ВЫБОР ЯЗЫКА"
keys Enter
wait_for "[q] выход"
menu_to "Шахматы (Chess)"
keys Enter
wait_for "УРОВЕНЬ СЛОЖНОСТИ"
keys Enter
wait_for "Ваш ход (белые)"
keys k Enter k k Enter  # e2-e4: the cursor starts on e1
wait_for "Бот сходил."
wait_for "Ваш ход (белые)"
expect_no_screen "Журнал [L]"
before=$(screen)
keys L
wait_for "=== ЖУРНАЛ ИГРЫ ==="
expect_screen "Вы (белые): e2–e4"
expect_screen "Бот (чёрные): "
expect_screen "[другие] к игре"
keys x
wait_for "=== ШАХМАТЫ ==="
[ "$(screen)" = "$before" ] || fail "the game did not come back as it was"

# Wide: the log stands right of the game's widest line (the legend, whole at this width), the
# game's lines where they were.
tmx resize-window -t "$SESSION" -x 160 -y 50
wait_for "Журнал [L]"
screen | grep -qE '^=== ШАХМАТЫ === +Журнал \[L\]$' || fail "no log beside the title"
screen | grep -qE '^ +Вы \(белые\): e2–e4$' || fail "no first move beside the blank line"
screen | grep -qE '^   a  b  c  d  e  f  g  h +Бот \(чёрные\): ' || fail "no reply beside the column letters"
expect_screen "(K/Q/R/B/N/P — король/ферзь/ладья/слон/конь/пешка; заглавные — ваши белые, строчные — чёрные бота)"
# The log on its own screen at this size too, and back.
keys L
wait_for "=== ЖУРНАЛ ИГРЫ ==="
keys Escape
wait_for "Журнал [L]"
keys q
wait_for "[q] выход"
cleanup

# Go 9x9 against Medium (fixed replies), English: the log opened at once after a stone, while
# the bot still thinks; its reply arrives in the log, and the game shows it on return.
start 80 24
wait_for "English"
keys Down Enter
wait_for "[q] quit"
menu_to "Go"
keys Enter
wait_for "GAME SETUP"
keys Down Right Enter
wait_for "Your turn (black)"
keys k Enter L  # E6
wait_for "=== GAME LOG ==="
wait_for "You (black): E6"
wait_for "Bot (white): "
keys j
expect_screen "=== GAME LOG ==="
keys Space Space x
wait_for "The bot made a move."
expect_screen "Your turn (black)"
keys q
wait_for "[q] quit"
pass
