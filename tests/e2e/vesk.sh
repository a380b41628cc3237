#!/usr/bin/env bash
# Vesk in a real terminal: menu -> stake screen -> a human turn, the bots' pace, a drop, a new
# round and back to the menu, at 80x24 and 100x40 in both languages.
source "$KB_E2E_LIB" "$1"

now_ms() { date +%s%3N; }

run_case() {
  local lang=$1 w=$2 h=$3
  # The language screen starts in Russian either way.
  local L_TITLE L_MENU L_STAKE V_TITLE YOUR_TURN QKEY DREW NEED3 NOMELD5 DISCARDED THINK ROUND_OVER MENU_ROW GOODBYE
  if [ "$lang" = ru ]; then
    L_TITLE="ВЫБОР ЯЗЫКА"; L_MENU="Веск (Vesk)"; L_STAKE="НАСТРОЙКА СТАВКИ"; V_TITLE="=== ВЕСК ==="
    YOUR_TURN="Ваш ход. [d]"; QKEY="[q] в меню"; DREW="Вы взяли карту из колоды."
    NEED3="! выберите (пробел) минимум 3 карты для комбинации"; NOMELD5="! на столе нет комбинации №5"
    DISCARDED="Вы сбросили"; THINK="думает..."; ROUND_OVER="[n] новый раунд   [q] в меню"
    MENU_ROW="> Веск (Vesk)"; GOODBYE="До встречи!"
  else
    L_TITLE="ВЫБОР ЯЗЫКА"; L_MENU="Vesk"; L_STAKE="STAKE SETUP"; V_TITLE="=== VESK ==="
    YOUR_TURN="Your turn. [d]"; QKEY="[q] menu"; DREW="You drew a card from the stock."
    NEED3="! select (space) at least 3 cards for a combination"; NOMELD5="! there's no combination #5 on the table"
    DISCARDED="You discarded"; THINK="is thinking..."; ROUND_OVER="[n] new round   [q] menu"
    MENU_ROW="> Vesk"; GOODBYE="See you!"
  fi

  start "$w" "$h"
  wait_for "$L_TITLE"
  if [ "$lang" = en ]; then keys Down; fi
  keys Enter
  wait_for "$L_MENU"
  keys Enter                       # Vesk is the first game row
  wait_for "$L_STAKE"
  keys Enter                       # default stakes
  wait_for "$V_TITLE"
  wait_for "$YOUR_TURN"            # seat 0 starts every round
  expect_screen "$QKEY"            # the draw hint's end, wrapped on a narrow terminal

  keys d
  wait_for "$DREW"
  keys Space
  keys m
  wait_for "$NEED3"
  keys 5
  wait_for "$NOMELD5"
  keys l
  keys Enter                       # discard: the bots follow
  wait_for "$DISCARDED"
  local t0; t0=$(now_ms)
  wait_for "$THINK" 3
  local got; got=$(wait_any 15 "$YOUR_TURN" "$ROUND_OVER")
  local dt=$(( $(now_ms) - t0 ))
  if [ "$got" = "$YOUR_TURN" ] && [ "$dt" -lt 1300 ]; then
    echo "FAIL: three bot turns took only ${dt} ms (expected about 500 ms each)" >&2; exit 1
  fi

  if [ "$got" = "$YOUR_TURN" ]; then
    keys k                         # a drop ends the round either way
    wait_for "$ROUND_OVER"
  fi
  # The result block ends the frame: no message line after a round.
  local last; last=$(screen | sed '/^[[:space:]]*$/d' | tail -1)
  if [ "$last" != "$ROUND_OVER" ]; then
    echo "FAIL: expected the round-over hint as the last line, got '$last'" >&2; screen >&2; exit 1
  fi
  keys n
  got=$(wait_any 15 "$YOUR_TURN" "$THINK")
  keys q
  wait_for "$MENU_ROW"
  keys q
  wait_for "$GOODBYE"
  wait_for "__EXIT=0"
  cleanup
}

run_case ru 80 24
run_case en 80 24
run_case ru 100 40
run_case en 100 40
pass
