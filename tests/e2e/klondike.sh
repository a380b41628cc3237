#!/usr/bin/env bash
# Klondike at 80x24 in both languages: draws, a refused move, selection, column moves,
# undo, the redeal, "n" and "q".
source "$KB_E2E_LIB" "$1"

# Moves the menu cursor down to the row labelled $1 (row 6 in the full menu: five presses).


# Tries every column-to-column move once: each is made or refused with its error.
try_column_moves() {
  local a b got
  for a in 1 2 3 4 5 6 7; do
    for b in 1 2 3 4 5 6 7; do
      [ "$a" = "$b" ] && continue
      keys Escape; wait_for "$T_NOSEL"; wait_gone "! "; wait_gone "$T_MOVED"
      keys "$a"
      got=$(wait_any "$T_SEL" "$T_EMPTY")
      [ "$got" = "$T_SEL" ] || continue      # an empty column cannot be a source
      keys "$b"
      wait_any "$T_MOVED" "$T_BAD" >/dev/null
    done
  done
  keys Escape; wait_for "$T_NOSEL"
}

play() {
  local lang=$1
  if [ "$lang" = ru ]; then
    T_TITLE="=== КОСЫНКА ==="; T_START="Колода: (24)   Отбой: (пусто)"; T_MOVES0="Ходов: 0"
    T_EMPTY="! в исходной стопке нет карт"; T_DREW="Взяли карту из колоды."; T_STOCK23="Колода: (23)"
    T_SEL="[1-7] переложить в колонну"; T_NOSEL="[1-7] выбрать колонну"; T_UNDONE="Ход отменён."
    T_NOUNDO="! нечего отменять"; T_MOVED="Ход выполнен."; T_BAD="! эт"; T_ROW="Косынка (Klondike)"
    T_STOCK0="Колода: (0)"; T_MOVES1="Ходов: 1"; T_MOVES24="Ходов: 24"
  else
    T_TITLE="=== KLONDIKE ==="; T_START="Stock: (24)   Waste: (empty)"; T_MOVES0="Moves: 0"
    T_EMPTY="! no cards in the source pile"; T_DREW="Drew a card from the stock."; T_STOCK23="Stock: (23)"
    T_SEL="[1-7] move to column"; T_NOSEL="[1-7] select column"; T_UNDONE="Move undone."
    T_NOUNDO="! nothing to undo"; T_MOVED="Move made."; T_BAD="! this card"; T_ROW="Klondike Solitaire"
    T_STOCK0="Stock: (0)"; T_MOVES1="Moves: 1"; T_MOVES24="Moves: 24"
  fi

  start 80 24
  open_game "$lang" "$T_ROW"
  wait_for "$T_TITLE"
  expect_screen "$T_START"
  expect_screen "$T_MOVES0"

  keys u; wait_for "$T_NOUNDO"           # nothing to undo yet
  keys 0; wait_for "$T_EMPTY"            # refused: the waste is empty
  keys d; wait_for "$T_DREW"
  expect_screen "$T_STOCK23"
  expect_screen "$T_MOVES1"
  keys 0; wait_for "$T_SEL"              # the waste is selected
  keys Escape; wait_for "$T_NOSEL"
  keys 1; wait_for "$T_SEL"; keys 1; wait_for "$T_NOSEL"   # a second press deselects

  try_column_moves "$T_MOVED" "$T_BAD"
  keys u; wait_for "$T_UNDONE"

  keys n; wait_for "$T_MOVES0"
  expect_screen "$T_START"
  for _ in $(seq 24); do keys d; done
  wait_for "$T_STOCK0"
  expect_screen "$T_MOVES24"
  keys d; wait_for "$T_START"            # the redeal
  expect_screen "$T_MOVES24"
  keys u; wait_for "$T_STOCK0"           # undo the redeal
  expect_screen "$T_UNDONE"

  keys q; wait_for "> $T_ROW"            # back in the menu, on the same row
  keys q; wait_for "$([ "$lang" = ru ] && echo "До встречи!" || echo "See you!")"
  wait_for "__EXIT=0"
  cleanup
}

play ru
play en
pass
