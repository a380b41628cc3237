#!/usr/bin/env bash
# Chess in tmux at 80x24, in both languages at both levels. The bot is deterministic, so fixed
# lines of White moves replay the same games: a refused pick, moves answered by the bot,
# castling by pointing the king two squares away, a quick mate by the bot, "n" and "q".
source "$KB_E2E_LIB" "$1"

ROW=7 COL=4  # the screen's cursor, starting on e1: row 0 is rank 8, column 0 is file a


set_texts() {
  if [ "$1" = ru ]; then
    YOU="Ваш ход (белые)" MOVED="Ход выполнен." BOTMOVED="Бот сходил." TITLE="=== ШАХМАТЫ ==="
    INVALID="! такой ход недопустим" NOPIECE="! на этой клетке нет вашей фигуры"
    LOST="Мат! Победил бот." NEWHINT="[n] новая партия   [q] в меню" MENUROW="> Шахматы (Chess)"
    LEVELS="УРОВЕНЬ СЛОЖНОСТИ" GOODBYE="До встречи!"
  else
    YOU="Your turn (white)" MOVED="Move made." BOTMOVED="The bot made a move." TITLE="=== CHESS ==="
    INVALID="! that move isn't allowed" NOPIECE="! you don't have a piece on that square"
    LOST="Checkmate! The bot won." NEWHINT="[n] new game   [q] menu" MENUROW="> Chess"
    LEVELS="DIFFICULTY LEVEL" GOODBYE="See you!"
  fi
}

# open_chess LANG LEVEL: from the language screen to a new game.
open_chess() {
  local lang=$1 level=$2
  set_texts "$lang"
  ROW=7 COL=4
  start 80 24
  wait_for "ВЫБОР ЯЗЫКА"
  if [ "$lang" = en ]; then keys Down; fi
  keys Enter
  wait_for "[q]"
  menu_to "${MENUROW#> }"  # the eighth game
  keys Enter
  wait_for "$LEVELS"
  if [ "$level" = strong ]; then keys Down; fi
  keys Enter
  wait_for "$TITLE"
  expect_screen "   a  b  c  d  e  f  g  h"
  expect_screen "8   r  n  b  q  k  b  n  r"
  expect_screen "$YOU"
}

# play FROM-TO: one White move that the bot answers.
play() {
  go "${1%%-*}"; keys Enter
  go "${1#*-}"; keys Enter
  wait_for "$MOVED"
  wait_for "$BOTMOVED" 20
  wait_for "$YOU"
}

# leave: "q" back to the menu (chess still highlighted), "q" again quits the program.
leave() {
  keys q
  wait_for "$MENUROW"
  keys q
  wait_for "$GOODBYE"
  wait_for "__EXIT=0"
}

# The king on e1 has no move at first; an empty square holds no piece of yours.
refusals() {
  keys Enter
  wait_for "$INVALID"
  go e4; keys Enter
  wait_for "$NOPIECE"
  go e7; keys Enter
  wait_for "$NOPIECE"
}

# Develop the kingside and castle; the line holds at both depths (the bot's replies differ).
castle_game() {
  play e2-e4
  play g1-f3
  play f1-c4
  go e1; keys Enter
  go g1; keys Enter
  wait_for "$MOVED"
  wait_for "$BOTMOVED" 20
  expect_screen "1   R  N  B  Q     R  K"
}

# At the strong level the bot answers b3 e6, f3 Bd6 and mates with Qh4 after g4.
mated_game() {
  play b2-b3
  play f2-f3
  go g2; keys Enter
  go g4; keys Enter
  wait_for "$LOST" 20
  expect_screen "$NEWHINT"
  keys n
  wait_for "$YOU"
  expect_screen "2   P  P  P  P  P  P  P  P"
  wait_gone "$LOST"
}

open_chess ru easy
refusals
castle_game
leave
cleanup

open_chess ru strong
mated_game
leave
cleanup

open_chess en easy
refusals
castle_game
leave
cleanup

open_chess en strong
refusals
mated_game
play e2-e4
leave

pass
