# Shared helpers for the tmux end-to-end tests. Source it; $BIN is the binary under test.
# Each test runs its own tmux server (-L) so tests never see each other.
set -euo pipefail
export LC_ALL=C.UTF-8
BIN=${1:?usage: script.sh path/to/kestrelbox}
SOCK="kbe2e_$$_${RANDOM}"
SESSION=main
FAILED=0

tmx() { tmux -u -L "$SOCK" "$@"; }
# Ends the server; a program in a pane may still be saving on its hang-up, so this returns once
# the panes' processes are gone (a test's "rm -rf" of its home then finds nothing being written).
cleanup() {
  local pids p i
  pids=$(tmx list-panes -a -F '#{pane_pid}' 2>/dev/null || true)
  tmx kill-server 2>/dev/null || true
  for p in ${pids:-}; do
    for ((i = 0; i < 400; i++)); do
      # Ended processes may linger as zombies until the dying server reaps them.
      ps -o stat= -g "$p" 2>/dev/null | grep -q '^[^Z]' || break
      sleep 0.025
    done
  done
}
trap cleanup EXIT

# The test build's settings pass to the program: KB_TEST_SEED fixes every random source
# (a script may set SEED before "start" to pick another deal), KB_TEST_BOT_DELAY_MS the bot
# pacing. A release build ignores both.
test_env() {
  local seed=${SEED:-${KB_TEST_SEED:-}} e=""
  [ -n "$seed" ] && e="KB_TEST_SEED=$seed"
  [ -n "${KB_TEST_BOT_DELAY_MS:-}" ] && e="$e KB_TEST_BOT_DELAY_MS=$KB_TEST_BOT_DELAY_MS"
  echo "$e"
}
# start WIDTH HEIGHT [command...]: a fresh session running the command (default: the binary).
start() {
  local w=$1 h=$2; shift 2
  local cmd=${*:-"$BIN"}
  # A fresh server each time: a new session on a server that is just shutting down can fail.
  cleanup
  START_COUNT=$(( ${START_COUNT:-0} + 1 ))
  SOCK="kbe2e_$$_${RANDOM}_${START_COUNT}"
  tmx -f /dev/null new-session -d -s "$SESSION" -x "$w" -y "$h" "env LC_ALL=C.UTF-8 TERM=xterm-256color $(test_env) $cmd; echo __EXIT=\$?; sleep 30"
  # Keys sent before the program has the terminal are echoed by the tty into its frame: wait
  # for the first output (the program draws only once the terminal is in its mode).
  local i=0
  while [ $i -lt 200 ] && ! screen | grep -q '[^[:space:]]'; do sleep 0.05; i=$((i + 1)); done
}
keys() { tmx send-keys -t "$SESSION" "$@"; }
# Literal text (no key-name lookup).
type_text() { tmx send-keys -t "$SESSION" -l "$1"; }
screen() { tmx capture-pane -p -t "$SESSION"; }
# wait_for TEXT [SECONDS]: polls the pane until a line holds TEXT.
wait_for() {
  local text=$1 limit=${2:-10} i=0
  while [ $i -lt $((limit * 20)) ]; do
    if screen | grep -qF -- "$text"; then return 0; fi
    sleep 0.05; i=$((i + 1))
  done
  echo "FAIL: '$text' did not appear within ${limit}s. Screen:" >&2
  screen >&2
  exit 1
}
# wait_gone TEXT [SECONDS]
wait_gone() {
  local text=$1 limit=${2:-10} i=0
  while [ $i -lt $((limit * 20)) ]; do
    if ! screen | grep -qF -- "$text"; then return 0; fi
    sleep 0.05; i=$((i + 1))
  done
  echo "FAIL: '$text' still shown after ${limit}s. Screen:" >&2
  screen >&2
  exit 1
}
# settled [-J]: the pane once two captures in a row agree, so a frame still being drawn is never
# read (-J: wrapped lines joined).
settled() {
  local a b
  a=$(tmx capture-pane -p "$@" -t "$SESSION")
  while :; do
    sleep 0.05
    b=$(tmx capture-pane -p "$@" -t "$SESSION")
    [ "$a" = "$b" ] && { printf '%s\n' "$b"; return 0; }
    a=$b
  done
}
# wait_change BEFORE [SECONDS]: polls until the pane differs from BEFORE (a capture). While the
# human is to act nothing else changes the screen, so a change shows that a key was taken.
wait_change() {
  local before=$1 limit=${2:-10} i=0
  while [ $i -lt $((limit * 20)) ]; do
    [ "$(screen)" != "$before" ] && return 0
    sleep 0.05; i=$((i + 1))
  done
  echo "FAIL: the screen did not change within ${limit}s. Screen:" >&2
  screen >&2
  exit 1
}
# eventually CHECK ARGS...: retries a check (a function that fails by exiting) for up to 10 s
# until it holds on the screen, then runs it once more to report.
eventually() {
  local i
  for ((i = 0; i < 200; i++)); do
    ( "$@" ) >/dev/null 2>&1 && return 0
    sleep 0.05
  done
  "$@"
}
# press KEYS...: sends the keys and waits until the screen changes.
press() {
  local before
  before=$(screen)
  keys "$@"
  wait_change "$before"
}
expect_screen() { screen | grep -qF -- "$1" || { echo "FAIL: expected '$1' on screen:" >&2; screen >&2; exit 1; }; }
expect_no_screen() { if screen | grep -qF -- "$1"; then echo "FAIL: unexpected '$1' on screen:" >&2; screen >&2; exit 1; fi; }
pass() { echo "PASS: ${0##*/}"; }
# menu_to LABEL: presses "down" in the menu until the row LABEL is highlighted.
# Each step waits for the highlight to move, so a slow redraw never makes it overshoot.
menu_to() {
  local i=0 before now j
  while ! screen | grep -qF -- "> $1"; do
    [ $i -lt 16 ] || { echo "FAIL: no menu row '$1'" >&2; screen >&2; exit 1; }
    before=$(screen | grep -F -- "> " | tail -1 || true)
    keys Down
    for ((j = 0; j < 500; j++)); do
      now=$(screen | grep -F -- "> " | tail -1 || true)
      [ -n "$now" ] && [ "$now" != "$before" ] && break
      sleep 0.02
    done
    i=$((i + 1))
  done
}
# wait_any [SECONDS] TEXT... : polls until one of the texts shows (10 s by default);
# prints the one found.
wait_any() {
  local limit=10 i=0 t s
  if [[ "${1:-}" =~ ^[0-9]+$ ]]; then limit=$1; shift; fi
  while [ $i -lt $((limit * 20)) ]; do
    s=$(screen)
    for t in "$@"; do
      if grep -qF -- "$t" <<<"$s"; then echo "$t"; return 0; fi
    done
    sleep 0.05; i=$((i + 1))
  done
  echo "FAIL: none of [$*] appeared within ${limit}s. Screen:" >&2
  screen >&2
  exit 1
}
# go SQUARE (e.g. e2): moves an 8x8 board cursor there with arrows for rows and h/l for
# columns. The caller keeps the cursor in ROW (0 is rank 8) and COL (0 is file a).
go() {
  local sq=$1 r c
  c=$(( $(printf '%d' "'${sq:0:1}") - 97 ))
  r=$(( 8 - ${sq:1:1} ))
  while [ "$ROW" -gt "$r" ]; do keys Up; ROW=$((ROW - 1)); done
  while [ "$ROW" -lt "$r" ]; do keys Down; ROW=$((ROW + 1)); done
  while [ "$COL" -gt "$c" ]; do keys h; COL=$((COL - 1)); done
  while [ "$COL" -lt "$c" ]; do keys l; COL=$((COL + 1)); done
}
# open_game LANG(ru|en) LABEL: from the language screen, picks the language, walks the menu to
# the row LABEL and presses enter on it.
open_game() {
  wait_for "Русский"
  if [ "$1" = en ]; then keys Down; fi
  keys Enter
  wait_for "[enter]"
  menu_to "$2"
  keys Enter
}
# flat: the pane's rows joined by single blanks with runs of blanks squeezed, so a line the
# program wrapped at a word boundary reads as one.
flat() { screen | tr '\n' ' ' | tr -s ' '; }
# flow_has TEXT: TEXT is on screen, wrapped or not; "*" in TEXT stands for any text (the
# blanks around it are optional).
flow_has() {
  local s p parts
  s=$(flat)
  IFS='*' read -r -a parts <<<"$(printf '%s' "$1" | tr -s ' ')"
  for p in "${parts[@]}"; do
    p=${p# }; p=${p% }
    [[ $s == *"$p"* ]] || return 1
    s=${s#*"$p"}
  done
}
# expect_flow TEXT: like expect_screen, for a text that may wrap.
expect_flow() { flow_has "$1" || { echo "FAIL: expected '$1' on screen (wrapped or not):" >&2; screen >&2; exit 1; }; }
# wait_flow TEXT [SECONDS]: like wait_for, for a text that may wrap.
wait_flow() {
  local limit=${2:-10} i=0
  while [ $i -lt $((limit * 20)) ]; do
    if flow_has "$1"; then return 0; fi
    sleep 0.05; i=$((i + 1))
  done
  echo "FAIL: '$1' did not appear (wrapped or not) within ${limit}s. Screen:" >&2
  screen >&2
  exit 1
}
