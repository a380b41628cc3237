#!/usr/bin/env bash
# Go in a real terminal: a whole 9x9 game at 80x24 in both languages, 19x19 at 100x40 and
# 19x19 played on an 80x24 terminal.
source "$KB_E2E_LIB" "$1"

# A 9x9 game against Medium, which never draws on its generator, so its replies are fixed.
# "move R C BY_BLACK BY_WHITE|ROW": Black plays row R, column C (0 at the top left); the
# capture counts after White's reply follow, and ROW is the board row that shows the reply
# (PASS: the bot passes). "ko R C" / "suicide R C": that point is refused before the next move. "pass":
# Black passes after the bot's pass, which ends the game.
GAME=$(cat <<'DATA'
move 3 4 0 0| 8 · ○ · · · · · · ·
move 1 6 0 0| 8 · ○ ○ · · · ● · ·
move 7 3 0 0| 8 · ○ ○ ○ · · ● · ·
move 6 6 0 0| 8 · ○ ○ ○ ○ · ● · ·
move 7 4 0 0| 8 ○ ○ ○ ○ ○ · ● · ·
move 2 6 0 0| 8 ○ ○ ○ ○ ○ ○ ● · ·
move 0 6 0 0| 7 ○ · · · · · ● · ·
move 5 5 0 0| 6 ○ · · · ● · · · ·
move 4 3 0 0| 6 ○ ○ · · ● · · · ·
move 3 7 0 0| 6 ○ ○ ○ · ● · · ● ·
move 4 8 0 0| 7 ○ · · · · ○ ● · ·
move 6 2 0 0| 6 ○ ○ ○ · ● ○ · ● ·
move 6 3 0 0| 5 · · · ● · ○ · · ●
move 8 3 0 0| 5 · · · ● · ○ ○ · ●
move 4 7 0 0| 5 ○ · · ● · ○ ○ ● ●
move 8 2 0 0| 4 ○ · · · · ● · · ·
move 5 2 0 0| 3 ○ · ● ● · · ● · ·
move 6 7 0 0| 2 ○ · · ● ● · · · ·
move 2 1 0 1| 7 ○ · ○ · · ○ ● · ·
move 3 6 0 1| 2 ○ ○ · ● ● · · · ·
move 5 8 0 1| 5 ○ · · ● ○ ○ ○ ● ●
move 2 8 0 1| 4 ○ · ● · ○ ● · · ●
move 6 4 0 1| 4 ○ · ● · ○ ● ○ · ●
move 5 7 0 1| 9 ○ · · · · · ● · ·
move 8 0 0 2| 1 · ○ ● ● · · · · ·
move 2 4 0 2| 9 ○ ○ · · · · ● · ·
move 7 5 0 2| 9 ○ ○ ○ · · · ● · ·
move 8 4 0 2| 9 ○ ○ ○ ○ · · ● · ·
move 3 8 0 2| 9 ○ ○ ○ ○ ○ · ● · ·
move 8 8 0 3| 3 ○ · ● ● ● ○ ● ● ·
ko 5 5
suicide 8 0
move 8 7 0 3| 9 ○ ○ ○ ○ ○ ○ ● · ·
move 6 1 0 3| 7 ○ ○ ○ · ● ○ ● · ●
move 5 5 1 3|PASS
pass
DATA
)

cur_r=0
cur_c=0
# goto R C: moves the board cursor with h/j/k/l.
goto() {
  local r=$1 c=$2 k=()
  while [ "$cur_r" -gt "$r" ]; do k+=(k); cur_r=$((cur_r - 1)); done
  while [ "$cur_r" -lt "$r" ]; do k+=(j); cur_r=$((cur_r + 1)); done
  while [ "$cur_c" -gt "$c" ]; do k+=(h); cur_c=$((cur_c - 1)); done
  while [ "$cur_c" -lt "$c" ]; do k+=(l); cur_c=$((cur_c + 1)); done
  if [ ${#k[@]} -gt 0 ]; then keys "${k[@]}"; fi
}

# open_go LANG SIZE_STEPS LEVEL_STEPS: language screen, menu, setup, game.
open_go() {
  local lang=$1 size_steps=$2 level_steps=$3 i
  wait_for "English"
  if [ "$lang" = en ]; then
    keys Down Enter; wait_for "[q] quit"; menu_to "Go"
  else
    keys Enter; wait_for "[q] выход"; menu_to "Го (Go)"
  fi
  keys Enter
  if [ "$lang" = en ]; then wait_for "GAME SETUP"; else wait_for "НАСТРОЙКА ПАРТИИ"; fi
  for ((i = 0; i < size_steps; i++)); do keys Right; done
  keys Down
  for ((i = 0; i < level_steps; i++)); do keys Right; done
  keys Enter
  wait_for "$TURN_YOU"
}

texts() {
  if [ "$1" = en ]; then
    TURN_YOU="Your turn (black)"; PLACED="Stone placed."; BOT_MOVED="The bot made a move."
    BOT_PASSED="The bot passed. Passing now ends the game."
    CAPTURES="Captured by black: %d    Captured by white: %d"; KO="! that move is forbidden by the ko rule"
    SUICIDE="! that move is suicidal — it isn't allowed"; OCCUPIED="! that point is already occupied"
    PASSED="You passed."; RESULT="Game over! Black win (score: 42.0 — 39.5)"; NEW_HINT="[n] new game   [q] menu"
    MENU="Classic board game on a 9x9/13x13/19x19 board"
  else
    TURN_YOU="Ваш ход (чёрные)"; PLACED="Камень поставлен."; BOT_MOVED="Бот сходил."
    BOT_PASSED="Бот спасовал. Ваш пас завершит партию."
    CAPTURES="Взято чёрными: %d    Взято белыми: %d"; KO="! этот ход запрещён правилом ко"
    SUICIDE="! этот ход самоубийственный — так ходить нельзя"; OCCUPIED="! точка уже занята"
    PASSED="Вы пасовали."; RESULT="Партия окончена! Победили Чёрные (счёт: 42.0 — 39.5)"
    NEW_HINT="[n] новая партия   [q] в меню"; MENU="Классическая настольная игра на доске 9x9/13x13/19x19"
  fi
}

play_9x9() {
  local lang=$1 kind r c rest captured row
  texts "$lang"
  start 80 24
  open_go "$lang" 0 1
  expect_screen "   A B C D E F G H J"
  expect_screen " 9 · · · · · · · · ·"
  cur_r=4; cur_c=4
  while read -r kind r c rest; do
    case $kind in
      move)
        goto "$r" "$c"
        keys Enter
        # The bot's reply may replace "$PLACED" at once: the board row shows both moves.
        captured=${rest%%|*}
        row=${rest#*|}
        # shellcheck disable=SC2086 # the two counts
        set -- $captured
        # The row (or, when the bot passes, its pass message, which stays until we act) shows the
        # screen after our move; the turn line then shows when the bot has answered.
        if [ "$row" = PASS ]; then wait_for "$BOT_PASSED"; else wait_for "$row"; fi
        wait_for "$(printf "$CAPTURES" "$1" "$2")"
        wait_for "$TURN_YOU"
        ;;
      ko | suicide)
        goto "$r" "$c"
        keys Enter
        if [ "$kind" = ko ]; then wait_for "$KO"; else wait_for "$SUICIDE"; fi
        expect_screen "$TURN_YOU"
        ;;
      pass)
        keys p
        wait_for "$RESULT"
        expect_screen "$NEW_HINT"
        expect_no_screen "$PASSED"
        ;;
    esac
  done <<< "$GAME"

  # Moving and placing do nothing after the end; "n" starts afresh, "q" leaves.
  keys Enter p k
  expect_screen "$RESULT"
  keys n
  wait_for "$(printf "$CAPTURES" 0 0)"
  wait_for "$TURN_YOU"
  expect_screen " 5 · · · · · · · · ·"
  keys Enter  # the cursor is back in the centre
  wait_for " 8 · ○ · · · · · · ·"
  keys q
  wait_for "$MENU"
  keys q
  wait_for "__EXIT=0"
  cleanup
}

play_9x9 ru
play_9x9 en

# 19x19 in English at 100x40: the whole board and the lines below it fit.
texts en
start 100 40
open_go en 2 2
expect_screen "   A B C D E F G H J K L M N O P Q R S T"
expect_screen "19 · · · · · · · · · · · · · · · · · · ·"
expect_screen " 1 · · · · · · · · · · · · · · · · · · ·"
expect_screen "[↑↓←→/hjkl] cursor   [enter] place a stone   [p] pass   [q] menu"
keys Enter
wait_for "11 · · · · · · · · ○ · · · · · · · · · ·"
keys k h Enter
wait_for "$OCCUPIED"
keys p                                 # "$PASSED", then the bot's reply
wait_for "12 · · · · · · · · ○ · · · · · · · · · ·"
wait_for "$BOT_MOVED"
keys q
wait_for "$MENU"
cleanup

# 19x19 on 80x24 in both languages: the blank lines and the title give way, so the whole
# board shows with the turn line, the hint and the message below it. Medium (fixed replies):
# a stone on row 1, one on column T, and a refused move with its message.
play_19_at_80x24() {
  local lang=$1 hint
  texts "$lang"
  if [ "$lang" = en ]; then hint="[↑↓←→/hjkl] cursor   [enter] place a stone   [p] pass   [q] menu"
  else hint="[↑↓←→/hjkl] курсор   [enter] поставить камень   [p] пасовать   [q] в меню"; fi
  start 80 24
  open_go "$lang" 2 1
  expect_screen "   A B C D E F G H J K L M N O P Q R S T"
  expect_screen "19 · · · · · · · · · · · · · · · · · · ·"
  expect_screen " 1 · · · · · · · · · · · · · · · · · · ·"
  expect_screen "$hint"
  expect_screen "$(printf "$CAPTURES" 0 0)"
  keys j j j j j j j j j Enter                 # K1: the cursor starts on K10
  wait_for " 1 · · · · · · · · · ●"
  wait_for "$BOT_MOVED"
  wait_for "$TURN_YOU"
  keys l l l l l l l l l k k k k k k k k k     # T10
  keys Enter
  # The last message may still be the bot's earlier one: wait for the stone itself, then for
  # the bot's reply, which takes the message line back.
  local i
  for ((i = 0; i < 200; i++)); do
    screen | grep -qE "^10 .*● ?$" && break
    screen | grep -qF "$OCCUPIED" && break
    sleep 0.05
  done
  screen | grep -qE "^10 .*● ?$" || screen | grep -qF "$OCCUPIED" || {
    echo "FAIL: no stone on T10" >&2; screen >&2; exit 1; }
  wait_gone "$PLACED"
  wait_for "$TURN_YOU"
  keys Enter                                   # T10 again: refused, the message shows
  wait_for "$OCCUPIED"
  expect_screen "$TURN_YOU"
  expect_screen "$hint"
  expect_screen " 1 · · · · · · · · · ●"
  [ "$(screen | wc -l)" -le 24 ] || { echo "FAIL: more rows than the terminal" >&2; exit 1; }
  keys q
  wait_for "$MENU"
  cleanup
}

play_19_at_80x24 ru
play_19_at_80x24 en

pass
