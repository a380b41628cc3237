#!/usr/bin/env bash
# Durak in a real terminal at 80x24: whole matches with 6 and 2 players in both languages.
# The human plays by reading the screen: the first defence is taken, later ones are beaten when
# a card beats; throw-ins are made when a card fits, else passed. Then "n" and "q".
source "$KB_E2E_LIB" "$1"

# The pane with wrapped lines joined, so a long hand reads as one line.
joined() { tmx capture-pane -p -J -t "$SESSION"; }

strength() {
  case $1 in
    6) echo 0 ;; 7) echo 1 ;; 8) echo 2 ;; 9) echo 3 ;; 10) echo 4 ;;
    J) echo 5 ;; Q) echo 6 ;; K) echo 7 ;; A) echo 8 ;; *) echo -1 ;;
  esac
}
rank_of() { echo "${1%?}"; }
suit_of() { echo "${1: -1}"; }

# beats ATTACK DEFENCE TRUMPSUIT
beats() {
  local as ds
  as=$(suit_of "$1"); ds=$(suit_of "$2")
  if [ "$as" = "$ds" ]; then
    [ "$(strength "$(rank_of "$2")")" -gt "$(strength "$(rank_of "$1")")" ]
  else
    [ "$ds" = "$3" ]
  fi
}

# Texts of the language in use.
set_lang() {
  if [ "$1" = ru ]; then
    T_TITLE="=== ДУРАК ==="; T_GAME="Дурак (Durak)"; T_COUNT="ЧИСЛО ИГРОКОВ"; T_PLAYERS="игроков (включая вас)"
    T_ATTACK="обязательный первый ход"; T_DEFEND="[t] забрать стол"; T_THROW="[p] пасовать"
    T_OVER="[n] новая партия"; T_HAND="Ваша рука:"; T_TABLE="Стол (атака/защита):"; T_TRUMP="Козырь: "
    T_THREW="Вы подкинули"; T_BEAT="Вы отбились картой"; T_TOOK="Вы забрали стол себе в руку."
    T_PASSED="Вы пасовали."; T_CARDS="карт:"; T_LEGEND="(A — атакующий, D — защищающийся"
    T_BADTHROW="! эту карту нельзя подкинуть"
    T_RESULT='остался\(лась\) с картами на руках — дурак!|Ничья! Все избавились|Партия зашла в тупик'
  else
    T_TITLE="=== DURAK ==="; T_GAME="Durak (Russian Fool)"; T_COUNT="NUMBER OF PLAYERS"; T_PLAYERS="players (including you)"
    T_ATTACK="mandatory first move"; T_DEFEND="[t] take the table"; T_THROW="[p] pass"
    T_OVER="[n] new game"; T_HAND="Your hand:"; T_TABLE="Table (attack/defense):"; T_TRUMP="Trump: "
    T_THREW="You threw in"; T_BEAT="You beat it with"; T_TOOK="You took the table into your hand."
    T_PASSED="You passed."; T_CARDS="cards:"; T_LEGEND="(A — attacker, D — defender"
    T_BADTHROW="! this card can't be thrown in"
    T_RESULT='was left holding cards — the fool!|A draw! Everyone emptied|reached a stalemate'
  fi
}

# Waits until the human is to act or the match is over; prints attack, defend, throw or over.
whose_turn() {
  local i s
  for ((i = 0; i < 2400; i++)); do
    s=$(joined)
    if grep -qF -- "$T_OVER" <<<"$s"; then echo over; return; fi
    if grep -qF -- "$T_ATTACK" <<<"$s"; then echo attack; return; fi
    if grep -qF -- "$T_DEFEND" <<<"$s"; then echo defend; return; fi
    if grep -qF -- "$T_THROW" <<<"$s"; then echo throw; return; fi
    sleep 0.05
  done
  echo "FAIL: neither the human's turn nor the end came. Screen:" >&2
  screen >&2
  exit 1
}

# after BEFORE TEXT: once the keys were sent on the screen BEFORE, waits until they were taken:
# the message TEXT shows, or the match is over, or the screen changed without an error (the
# bots may have moved on already and replaced the message).
after() {
  local i s
  for ((i = 0; i < 200; i++)); do
    s=$(joined)
    if grep -qF -- "$2" <<<"$s" || grep -qF -- "$T_OVER" <<<"$s"; then return 0; fi
    if [ "$s" != "$1" ] && ! grep -q -- '^! ' <<<"$s"; then return 0; fi
    sleep 0.05
  done
  echo "FAIL: '$2' did not appear. Screen:" >&2
  screen >&2
  exit 1
}

# act TEXT KEYS...: sends the keys and waits for TEXT as "after" does.
act() {
  local before want=$1; shift
  before=$(joined)
  keys "$@"
  after "$before" "$want"
}

# play INDEX EXPECTED: cursor to the card at INDEX (from the left end), play it, wait for EXPECTED.
play() {
  local n=${#HAND[@]} i args=()
  for ((i = 0; i < n; i++)); do args+=(Left); done
  for ((i = 0; i < $1; i++)); do args+=(Right); done
  act "$2" "${args[@]}" Enter
}

read_position() {
  local s
  s=$(settled -J)
  read -r -a HAND <<<"$(awk -v h="$T_HAND" 'found { print; exit } index($0, h) { found = 1 }' <<<"$s")"
  TRUMP=$(grep -F -- "$T_TRUMP" <<<"$s" | head -1 | sed "s/.*$T_TRUMP\([^ ]*\).*/\1/")
  TRUMP_SUIT=$(suit_of "$TRUMP")
  read -r -a TABLE <<<"$(awk -v h="$T_TABLE" 'found { print; exit } index($0, h) { found = 1 }' <<<"$s")"
}

DID_ATTACK=0; DID_DEFEND=0; DID_TAKE=0; DID_THROW=0; DID_PASS=0; DID_BADTHROW=0; TAKEN_ONCE=0

play_match() {
  local turn i c att rank r
  while :; do
    turn=$(whose_turn)
    [ "$turn" = over ] && return
    read_position
    case $turn in
      attack)
        play 0 "$T_THREW ${HAND[0]}."
        DID_ATTACK=1 ;;
      defend)
        att=${TABLE[-1]%/__}
        if [ $TAKEN_ONCE -eq 0 ]; then
          TAKEN_ONCE=1
          act "$T_TOOK" t; DID_TAKE=1; continue
        fi
        c=-1
        for i in "${!HAND[@]}"; do
          if beats "$att" "${HAND[$i]}" "$TRUMP_SUIT"; then c=$i; break; fi
        done
        if [ $c -ge 0 ]; then
          play $c "$T_BEAT ${HAND[$c]}."; DID_DEFEND=1
        else
          act "$T_TOOK" t; DID_TAKE=1
        fi ;;
      throw)
        c=-1; bad=-1
        for i in "${!HAND[@]}"; do
          rank=$(rank_of "${HAND[$i]}"); fits=0
          for pair in "${TABLE[@]}"; do
            for r in ${pair//\// }; do [ "$(rank_of "$r")" = "$rank" ] && fits=1; done
          done
          if [ $fits -eq 1 ] && [ $c -lt 0 ]; then c=$i; fi
          if [ $fits -eq 0 ] && [ $bad -lt 0 ]; then bad=$i; fi
        done
        # Once per run, a card of a rank not on the table: refused, and still our turn.
        if [ $DID_BADTHROW -eq 0 ] && [ $bad -ge 0 ]; then
          play $bad "$T_BADTHROW"; DID_BADTHROW=1
          expect_screen "$T_BADTHROW"
          expect_screen "$T_THROW"
        fi
        if [ $c -ge 0 ]; then
          play $c "$T_THREW ${HAND[$c]}."; DID_THROW=1
        else
          act "$T_PASSED" p; DID_PASS=1
        fi ;;
    esac
  done
}

# run LANG PLAYERS
run() {
  set_lang "$1"
  tmx kill-session -t "$SESSION" 2>/dev/null || true
  start 80 24
  wait_for "Русский"
  if [ "$1" = ru ]; then keys Enter; else keys Down Enter; fi
  wait_for "$T_GAME"
  keys Down Enter
  wait_for "$T_COUNT"
  wait_for "← 4 $T_PLAYERS"
  if [ "$2" -lt 4 ]; then keys Left Left Left; else keys Right Right Right; fi
  wait_for "← $2 $T_PLAYERS"
  keys Enter
  wait_for "$T_TITLE"
  expect_screen "$T_LEGEND"
  expect_screen "$T_TRUMP"
  [ "$(joined | grep -cF -- "$T_CARDS")" -eq "$2" ] || { echo "FAIL: expected $2 player lines" >&2; screen >&2; exit 1; }

  play_match
  joined | grep -qE -- "$T_RESULT" || { echo "FAIL: no result line" >&2; screen >&2; exit 1; }
  expect_screen "$T_TITLE"
  keys n
  wait_gone "$T_OVER"
  [ "$(joined | grep -cF -- "$T_CARDS")" -eq "$2" ] || { echo "FAIL: new match lacks seats" >&2; screen >&2; exit 1; }
  keys q
  wait_gone "$T_TITLE"
  expect_screen "$T_GAME"
  echo "  after $1 with $2 players, done so far: attack=$DID_ATTACK defend=$DID_DEFEND take=$DID_TAKE throw=$DID_THROW pass=$DID_PASS"
}

# The test build fixes the deal (SEED): seed 5 gives a six-seat match in which the human
# attacks, defends, takes, throws in, passes and has a throw-in refused; seed 2 a short
# two-seat one.
SEED=5 run ru 6
SEED=2 run en 2

# A build without fixed seeds deals at random: play more two-seat matches (where every action
# comes quickly) until each was done, within a bound.
missing() {
  local what v
  for what in ATTACK DEFEND TAKE PASS BADTHROW THROW; do
    v="DID_$what"; [ "${!v}" -eq 1 ] || return 0
  done
  return 1
}
for ((extra = 0; extra < 8; extra++)); do
  missing || break
  SEED=$((100 + extra)) run en 2
done

for what in ATTACK DEFEND TAKE PASS BADTHROW THROW; do
  v="DID_$what"
  [ "${!v}" -eq 1 ] || { echo "FAIL: the human never got to $what" >&2; exit 1; }
done
pass
