#!/usr/bin/env bash
# 1000 at 80x24 in both languages: the bots open, the bid keys and a refused bid, a pass,
# a whole hand of tricks (refused follows are retried with other cards), the result,
# "n" for the next hand, "q" back to the menu.
source "$KB_E2E_LIB" "$1"

# Plays the card under the cursor; when the follow rule refuses it, tries the others in turn.
# A refusal shows the same line again, so a retry waits for a change only a little while.
play_card() {
  local pos before i
  press Enter
  if screen | grep -qF -- "$T_FOLLOW"; then
    for pos in 0 1 2 3 4 5 6 7; do
      for _ in 1 2 3 4 5 6 7 8; do keys h; done
      for _ in $(seq "$pos"); do keys l; done
      before=$(screen)
      keys Enter
      for ((i = 0; i < 6; i++)); do [ "$(screen)" != "$before" ] && break; sleep 0.05; done
      screen | grep -qF -- "$T_FOLLOW" || return 0
    done
    echo "FAIL: no card could be played" >&2; screen >&2; exit 1
  fi
}

play() {
  local lang=$1 got turns=0
  if [ "$lang" = ru ]; then
    T_ROW="1000 (Тысяча)"; T_STATUS="Текущая максимальная ставка:"; T_THINK="думает..."
    T_HAND="Ваша рука:"; T_BID100="[enter] поставить 100"; T_LOW="! ставка должна быть выше текущей минимум на 5"
    T_PASSED="Вы пасовали."; T_PLAY="[enter] сыграть карту"; T_MARRIAGE="(король/дама масти = объявить марьяж)"; T_FOLLOW="! нужно ходить в масть"
    T_OVER="[n] новая раздача   [q] в меню"; T_RESULT="выполнил(а) ставку"; T_DELTA="очков за раздачу (итого:"
    T_TRUMP="Козырь:"; T_BYE="До встречи!"
  else
    T_ROW="1000 (Thousand)"; T_STATUS="Current high bid:"; T_THINK="is thinking..."
    T_HAND="Your hand:"; T_BID100="[enter] bid 100"; T_LOW="! the bid must be at least 5 higher than the current one"
    T_PASSED="You passed."; T_PLAY="[enter] play card"; T_MARRIAGE="(King/Queen of a suit = declare a marriage)"; T_FOLLOW="! you must follow suit"
    T_OVER="[n] new hand   [q] menu"; T_RESULT="the bid of"; T_DELTA="points this hand (total:"
    T_TRUMP="Trump:"; T_BYE="See you!"
  fi

  start 80 24
  open_game "$lang" "$T_ROW"
  wait_for "=== 1000 ==="
  expect_screen "$T_STATUS"
  # A bot opens (its bid is refused below); at the test build's short pacing it may be done.
  wait_any "$T_THINK" "$T_HAND" >/dev/null

  wait_for "$T_HAND" 15                 # the auction comes round to the human
  for _ in 1 2 3 4 5 6 7 8; do keys Down; done
  wait_for "$T_BID100"                  # never below 100
  keys Enter; wait_for "$T_LOW"         # someone has bid 100 already
  keys p                                # "$T_PASSED", soon replaced by the bots' moves
  wait_for "$T_TRUMP" 20                # the auction is over without us

  while :; do
    got=$(wait_any 30 "$T_OVER" "$T_PLAY")
    [ "$got" = "$T_OVER" ] && break
    # The trick hint is wider than 80 columns: it wraps, and its end is on screen too.
    screen | tr -d '\n' | grep -qF -- "$T_MARRIAGE" || screen | grep -qF -- "$T_OVER" ||
      { echo "FAIL: the trick hint is cut" >&2; screen >&2; exit 1; }
    turns=$((turns + 1))
    [ $turns -le 40 ] || { echo "FAIL: the hand does not end" >&2; screen >&2; exit 1; }
    play_card
  done
  expect_screen "$T_RESULT"
  expect_screen "$T_DELTA"

  keys n; wait_for "$T_STATUS"
  expect_no_screen "$T_OVER"
  keys q; wait_for "> $T_ROW"           # back in the menu, on the same row
  keys q; wait_for "$T_BYE"
  wait_for "__EXIT=0"
  cleanup
}

play ru
play en
pass
