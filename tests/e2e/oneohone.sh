#!/usr/bin/env bash
# 101 in a real terminal at 80x24, in both languages: the human reads the hand and the top
# discard, plays a matching card or draws, tries a refused play and a refused draw once per
# run, finishes a round, deals the next one with "n" and leaves with "q".
source "$KB_E2E_LIB" "$1"

joined() { tmx capture-pane -p -J -t "$SESSION"; }
rank_of() { echo "${1%?}"; }
suit_of() { echo "${1: -1}"; }
matches() { [ "$(rank_of "$1")" = "$(rank_of "$2")" ] || [ "$(suit_of "$1")" = "$(suit_of "$2")" ]; }

set_lang() {
  if [ "$1" = ru ]; then
    T_COUNT="ЧИСЛО ИГРОКОВ: 101"; T_PLAYERS="игроков (включая вас)"; T_HAND="Ваша рука:"
    T_TURN="[d] взять из колоды"; T_QKEY="(если нечем ходить)   [q] в меню"; T_ROUND="[n] новый раунд"; T_TOP="Сброс сверху: "; T_CARDS="карт:"
    T_PLAYED="Вы сыграли"; T_DREW="Вы взяли карту."; T_THINK="думает..."; T_BOTMOVED="сходил(а)."
    T_MUST="! нужно сыграть карту, которая подходит"; T_INVALID="! эта карта не подходит по масти или рангу"
    T_WIN="от всех карт и выиграл(а) раунд!"; T_STALE="Раунд зашёл в тупик"
    T_MATCH="Партия окончена! Победитель:"; T_NOWIN="Партия завершилась без победителя"
    T_ROUND_RE='\[n\] новый раунд'
  else
    T_COUNT="NUMBER OF PLAYERS: 101"; T_PLAYERS="players (including you)"; T_HAND="Your hand:"
    T_TURN="[d] draw from stock"; T_QKEY="(if you can't play)   [q] menu"; T_ROUND="[n] new round"; T_TOP="Top discard: "; T_CARDS="cards:"
    T_PLAYED="You played"; T_DREW="You drew a card."; T_THINK="is thinking..."; T_BOTMOVED="made a move."
    T_MUST="! you must play a matching card"; T_INVALID="! this card doesn't match by suit or rank"
    T_WIN="emptied their hand and won the round!"; T_STALE="The round hit a stalemate"
    T_MATCH="Match over! Winner:"; T_NOWIN="The match ended with no winner"
    T_ROUND_RE='\[n\] new round'
  fi
}

# Waits for the human's turn or the end of the round; prints turn, round or match.
whose_turn() {
  local i s
  for ((i = 0; i < 2400; i++)); do
    s=$(joined)
    if grep -qF -- "$T_MATCH" <<<"$s" || grep -qF -- "$T_NOWIN" <<<"$s"; then echo match; return; fi
    if grep -qF -- "$T_ROUND" <<<"$s"; then echo round; return; fi
    if grep -qF -- "$T_TURN" <<<"$s"; then echo turn; return; fi
    sleep 0.05
  done
  echo "FAIL: neither the human's turn nor the end of the round came. Screen:" >&2
  screen >&2
  exit 1
}

# Sends keys and waits until the screen differs from what it was.
act() {
  local before i
  before=$(joined)
  keys "$@"
  for ((i = 0; i < 400; i++)); do
    [ "$(joined)" != "$before" ] && return 0
    sleep 0.025
  done
  echo "FAIL: keys '$*' changed nothing. Screen:" >&2
  screen >&2
  exit 1
}

# cursor_to INDEX: the cursor to the card at INDEX from the left.
cursor_keys() {
  local i args=()
  for ((i = 0; i < ${#HAND[@]}; i++)); do args+=(Left); done
  for ((i = 0; i < $1; i++)); do args+=(Right); done
  [ ${#args[@]} -gt 0 ] && keys "${args[@]}"
  return 0
}

DID_PLAY=0; DID_DRAW=0; DID_MUST=0; DID_INVALID=0; DID_ROUND=0

# try_play: "enter" on the card under the cursor, while a card fits; sets TRY to ok or invalid.
# The refused draw puts its message up first, so a refused play changes the screen as well.
try_play() {
  joined | grep -qF -- "$T_MUST" || act d
  act Enter
  if joined | grep -qF -- "$T_INVALID"; then TRY=invalid; else TRY=ok; fi
}

# A hand wider than the screen hides cards: walk the cursor from the left until one is played.
walk_and_play() {
  local i
  cursor_keys 0
  for ((i = 0; i < 40; i++)); do
    try_play; [ "$TRY" = ok ] && return 0
    keys Right
  done
  echo "FAIL: no card of the hand could be played. Screen:" >&2
  screen >&2
  exit 1
}

human_turn() {
  local top good=-1 bad=-1 i
  local s
  s=$(settled -J)
  read -r -a HAND <<<"$(awk -v h="$T_HAND" 'found { print; exit } index($0, h) { found = 1 }' <<<"$s")"
  top=$(grep -F -- "$T_TOP" <<<"$s" | head -1 | sed "s/.*$T_TOP\([^ ]*\).*/\1/")
  for i in "${!HAND[@]}"; do
    if matches "${HAND[$i]}" "$top"; then
      [ $good -lt 0 ] && good=$i
    else
      [ $bad -lt 0 ] && bad=$i
    fi
  done
  if [ $bad -ge 0 ] && [ $RUN_INVALID -eq 0 ]; then
    cursor_keys $bad
    act Enter
    expect_screen "$T_INVALID"
    expect_screen "$T_TURN"
    expect_screen "$T_QKEY"                     # the hint is wider than 80 columns: wrapped, whole
    RUN_INVALID=1; DID_INVALID=1
  fi
  if [ $good -ge 0 ]; then
    if [ $RUN_MUST -eq 0 ]; then
      act d
      expect_screen "$T_MUST"
      expect_screen "$T_TURN"
      RUN_MUST=1; DID_MUST=1
    fi
    cursor_keys $good
    try_play; [ "$TRY" = ok ] || walk_and_play
    DID_PLAY=1
  else
    act d
    joined | grep -qF -- "$T_MUST" && walk_and_play
    DID_DRAW=1
  fi
}

# run LANG PLAYERS
run() {
  set_lang "$1"
  RUN_MUST=0; RUN_INVALID=0
  # A fresh server per run: reusing one whose last session just ended can race its exit.
  cleanup
  start 80 24
  wait_for "Русский"
  if [ "$1" = ru ]; then keys Enter; else keys Down Enter; fi
  wait_for "101"
  menu_to "101"
  keys Enter
  wait_for "$T_COUNT"
  wait_for "← 4 $T_PLAYERS"
  if [ "$2" -lt 4 ]; then keys Left Left Left; fi
  local k
  if [ "$2" -gt 2 ]; then for ((k = 2; k < $2; k++)); do keys Right; done; fi
  wait_for "← $2 $T_PLAYERS"
  keys Enter
  wait_for "=== 101 ==="
  [ "$(joined | grep -cF -- "$T_CARDS")" -eq "$2" ] || { echo "FAIL: expected $2 player lines" >&2; screen >&2; exit 1; }
  # Seat 0 deals, so a bot opens the round: it is thinking, or has moved already.
  wait_any "$T_THINK" "$T_BOTMOVED" >/dev/null

  # Cards can circle between hands and the pile for thousands of turns before the round is
  # called a stalemate; at bot pace that is far too long, so a run gives up after 60 turns.
  local turn n=0
  while :; do
    turn=$(whose_turn)
    [ "$turn" = turn ] && [ $n -lt 60 ] || break
    human_turn
    n=$((n + 1))
  done
  if [ "$turn" != turn ]; then
    joined | grep -qF -- "$T_WIN" || joined | grep -qF -- "$T_STALE" || { echo "FAIL: no round result" >&2; screen >&2; exit 1; }
    DID_ROUND=1
  fi
  if [ "$turn" = round ]; then
    keys n
    wait_gone "$T_ROUND"
    wait_for "=== 101 ==="
    [ "$(joined | grep -cF -- "$T_CARDS")" -eq "$2" ] || { echo "FAIL: next round lacks seats" >&2; screen >&2; exit 1; }
  fi
  keys q
  wait_gone "=== 101 ==="
  expect_screen "> 101"
  echo "  $1 with $2 players: play=$DID_PLAY draw=$DID_DRAW must=$DID_MUST invalid=$DID_INVALID round=$DID_ROUND"
}

# The test build fixes the deals (SEED): in each of these rounds the human plays, draws, has a
# play and a draw refused, and the round ends within a few turns.
SEED=4 run ru 2
SEED=7 run en 2
SEED=4 run en 3

for what in PLAY DRAW MUST INVALID ROUND; do
  v="DID_$what"
  [ "${!v}" -eq 1 ] || { echo "FAIL: the human never got to $what" >&2; exit 1; }
done
pass
