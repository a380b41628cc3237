#!/usr/bin/env bash
# Blackjack in a real terminal at 80x24, in both languages, solo and with six seats.
# The deck is shuffled securely, so each step copes with whatever is dealt.
source "$KB_E2E_LIB" "$1"

# Texts per language: hint of the human's turn, hint after the round, the result column,
# the double-down refusal, the setup title, the menu hint and the line for 6 players.
set_lang_texts() {
  if [ "$1" = ru ]; then
    TURN="[h] взять карту"; OVER="[n] новый раунд"; RESULT="изменение капитала"
    NODOUBLE="! удвоить ставку можно только на первых двух картах"; SETUP="НАСТРОЙКА: Блэкджек"
    MENU="[enter] подтвердить   [q] выход"; SIX="Вы + 5 бот(ов)"; HIT="Вы взяли карту."
    YOU="Вы "; LANGKEYS=(Enter)
  else
    TURN="[h] hit"; OVER="[n] new round"; RESULT="balance change"
    NODOUBLE="! you can only double down on your first two cards"; SETUP="SETUP: Blackjack"
    MENU="[enter] confirm   [q] quit"; SIX="You + 5 bot(s)"; HIT="You took a card."
    YOU="You "; LANGKEYS=(Down Enter)
  fi
}

# wait_either A B: polls until a line holds A or B; prints "a" or "b".
wait_either() {
  local i=0
  while [ $i -lt 600 ]; do
    local s; s=$(screen)
    if grep -qF -- "$1" <<<"$s"; then echo a; return 0; fi
    if grep -qF -- "$2" <<<"$s"; then echo b; return 0; fi
    sleep 0.05; i=$((i + 1))
  done
  echo "FAIL: neither '$1' nor '$2' appeared. Screen:" >&2
  screen >&2
  exit 1
}

# Starts new rounds ("n") until the human has a hand to play (a natural is settled without us).
until_human_turn() {
  local tries=0
  while [ "$(wait_either "$TURN" "$OVER")" = b ]; do
    tries=$((tries + 1))
    [ $tries -lt 20 ] || { echo "FAIL: no playable round in 20 deals" >&2; exit 1; }
    press n
  done
}

run_case() {
  local lang=$1 players=$2
  set_lang_texts "$lang"
  start 80 24
  wait_for "ВЫБОР ЯЗЫКА"
  keys "${LANGKEYS[@]}"
  wait_for "$MENU"
  keys Down Down Enter
  wait_for "$SETUP"
  if [ "$players" = 6 ]; then
    keys Right Right Right Right Right Right  # the sixth press stays at 6
    wait_for "$SIX"
    keys Down Right Down Right                # capital 200, bet 25
  fi
  keys Enter

  # Double down on the first two cards: the bet doubles and the turn ends.
  until_human_turn
  keys d
  if [ "$players" = 1 ]; then
    wait_for "$OVER"
  else
    wait_gone "$TURN"
    wait_for "$OVER" 60
  fi
  expect_screen "$RESULT"
  if [ "$players" = 1 ]; then expect_screen ": 20 "; else expect_screen ": 50 "; fi

  # A new round: hit, a refused double after the hit, then stand.
  press n
  until_human_turn
  keys h
  # The message of the hit, or the result when the hit ended the round.
  if [ "$(wait_either "$HIT" "$OVER")" = a ] && screen | grep -qF -- "$TURN"; then
    keys d
    wait_for "$NODOUBLE"
    keys s
  fi
  wait_for "$OVER" 60
  expect_screen "$RESULT"
  expect_screen "$YOU"

  keys q
  wait_for "$MENU"
  keys q
  wait_for "__EXIT=0"
  cleanup
}

for lang in ru en; do
  for players in 1 6; do
    run_case "$lang" "$players"
  done
done
pass
