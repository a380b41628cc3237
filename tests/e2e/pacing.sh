#!/usr/bin/env bash
# The bots' real pace (500 ms a step) in a game whose longer end-to-end test runs with the test
# build's short pacing: the first bot steps of a game, timed. Usage: pacing.sh BIN GAME.
source "$KB_E2E_LIB" "$1"
GAME=${2:?usage: pacing.sh BIN durak|oneohone|thousand|go}

now_ms() { date +%s%3N; }
# at_least MS SINCE WHAT: fails when less than MS ms passed since SINCE.
at_least() {
  local dt=$(( $(now_ms) - $2 ))
  if [ "$dt" -lt "$1" ]; then
    echo "FAIL: $3 took only ${dt} ms (a bot step waits 500 ms)" >&2; screen >&2; exit 1
  fi
  echo "  $3: ${dt} ms"
}

THINK="is thinking..."
start 80 24
case $GAME in
  durak)
    open_game en "Durak (Russian Fool)"
    wait_for "NUMBER OF PLAYERS"
    keys Left Left; wait_for "← 2 players (including you)"
    keys Enter
    turn=$(wait_any "mandatory first move" "[t] take the table")
    t0=$(now_ms)
    if [ "$turn" = "[t] take the table" ]; then keys t; else keys Enter; fi
    wait_for "$THINK" 3                  # the bot is to act, and takes its time
    wait_gone "$THINK"
    at_least 450 "$t0" "the bot's answer"
    wait_any "[enter]" "[n] new game" >/dev/null
    ;;
  oneohone)
    open_game en "101"
    wait_for "NUMBER OF PLAYERS: 101"
    keys Left Left; wait_for "← 2 players (including you)"
    t0=$(now_ms)
    keys Enter                           # seat 0 deals, so the bot opens
    wait_for "=== 101 ==="
    wait_for "[d] draw from stock"
    at_least 450 "$t0" "the bot's opening move"
    expect_screen "made a move."
    ;;
  thousand)
    wait_for "Русский"
    keys Down Enter
    wait_for "[enter]"
    menu_to "1000 (Thousand)"
    t0=$(now_ms)
    keys Enter                           # the bots open the auction
    wait_for "=== 1000 ==="
    expect_screen "$THINK"               # a bot opens; the human's cards are hidden
    expect_no_screen "Your hand:"
    wait_for "[p] pass" 15
    at_least 450 "$t0" "the bots' opening bids"
    ;;
  go)
    open_game en "Go"
    wait_for "GAME SETUP"
    keys Enter
    wait_for "Your turn (black)"
    t0=$(now_ms)
    keys Enter
    wait_for "Stone placed."             # shown while the bot takes its time
    wait_for "The bot is thinking (white)..."
    wait_for "The bot made a move."
    at_least 450 "$t0" "the bot's reply"
    wait_for "Your turn (black)"
    ;;
  *) echo "FAIL: unknown game $GAME" >&2; exit 1 ;;
esac
keys q
wait_for "[q] quit"
keys q
wait_for "__EXIT=0"
pass
