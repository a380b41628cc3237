#!/usr/bin/env bash
# The collection shell in a real terminal: language screen, menu, rules viewer, resize,
# leaving by "q", "ctrl+c" and SIGTERM with the terminal mode restored every time.
source "${KB_E2E_LIB:-$(dirname "$0")/lib.sh}" "$1"

TMP=$(mktemp -d)
trap 'cleanup; rm -rf "$TMP"' EXIT

# Runs the binary in a shell that records the terminal mode before and after.
start_recorded() {
  local w=$1 h=$2
  rm -f "$TMP/before" "$TMP/after"
  start "$w" "$h" "sh -c 'stty -g > $TMP/before; $BIN; echo __EXIT=\$?; stty -g > $TMP/after; sleep 30'"
}
expect_restored() {
  wait_for "__EXIT=$1"
  local i=0
  while [ ! -s "$TMP/after" ] && [ $i -lt 100 ]; do sleep 0.05; i=$((i + 1)); done
  if ! cmp -s "$TMP/before" "$TMP/after"; then
    echo "FAIL: terminal mode not restored: $(cat "$TMP/before") vs $(cat "$TMP/after")" >&2
    exit 1
  fi
}
# The line just above the exit marker is the goodbye text.
expect_goodbye_last() {
  local text=$1
  local before
  before=$(screen | grep -B1 -F "__EXIT=" | head -n 1)
  [ "$before" = "$text" ] || { echo "FAIL: last line before exit was '$before', not '$text'" >&2; screen >&2; exit 1; }
}
app_pid() {
  local pane
  pane=$(tmx list-panes -t "$SESSION" -F '#{pane_pid}')
  pgrep -P "$(pgrep -P "$pane" | head -n 1)" 2>/dev/null || pgrep -P "$pane"
}

# 80x24: language screen, English, menu walk, rules, resize, quit with q.
start_recorded 80 24
wait_for "=== ВЫБОР ЯЗЫКА ==="
expect_screen "> Русский"
keys q                                   # does nothing here: the next key is still taken
keys Down; wait_for "> English"
expect_screen "=== ВЫБОР ЯЗЫКА ==="
keys Enter; wait_for "=== KESTRELBOX ==="
expect_screen "[↑↓/kj] select   [enter] confirm   [q] quit"
for _ in 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16; do keys Down; done
wait_for "> Quit"
keys Up; wait_for "> Язык / Language"
keys Up; wait_for "> Rules"
keys Enter; wait_for "=== RULES: CHOOSE A GAME ==="
if screen | grep -q '^> '; then
  keys Enter; wait_for "=== RULES ==="
  # at 80 columns the scroll information is cut off; a wider window shows it
  tmx resize-window -t "$SESSION" -x 120 -y 24 2>/dev/null || true
  wait_for "(lines 1-20 of"
  keys End; wait_for "[esc/q] back  (lines"
  expect_no_screen "(lines 1-20 of"
  tmx resize-window -t "$SESSION" -x 120 -y 40 2>/dev/null || true
  wait_for "(lines"
  tmx resize-window -t "$SESSION" -x 80 -y 24 2>/dev/null || true
  wait_for "=== RULES ==="
  keys Escape; wait_for "=== RULES: CHOOSE A GAME ==="
fi
keys q; wait_for "> Rules"
tmx resize-window -t "$SESSION" -x 60 -y 12 2>/dev/null || true
wait_for "> Rules"
tmx resize-window -t "$SESSION" -x 100 -y 40 2>/dev/null || true
wait_for "█████"
keys q
expect_restored 0
expect_goodbye_last "See you!"

# 100x40: the full banner, then ctrl+c from the menu.
start_recorded 100 40
wait_for "=== ВЫБОР ЯЗЫКА ==="
keys Enter; wait_for "Консольная коллекция игр"
expect_screen "██████"
keys C-c
expect_restored 0
expect_goodbye_last "До встречи!"

# SIGTERM while a screen is shown: the terminal is restored.
start_recorded 80 24
wait_for "=== ВЫБОР ЯЗЫКА ==="
pid=$(app_pid)
[ -n "$pid" ] || { echo "FAIL: no process" >&2; exit 1; }
kill -TERM "$pid"
wait_for "__EXIT="
i=0; while [ ! -s "$TMP/after" ] && [ $i -lt 100 ]; do sleep 0.05; i=$((i + 1)); done
cmp -s "$TMP/before" "$TMP/after" || { echo "FAIL: terminal mode not restored after SIGTERM" >&2; exit 1; }

# Not a terminal: the fatal message and status 1.
out=$(echo | "$BIN" 2>/dev/null) && { echo "FAIL: expected exit status 1" >&2; exit 1; }
case "$out" in "ошибка TUI: "*) ;; *) echo "FAIL: unexpected output '$out'" >&2; exit 1 ;; esac

# The help never needs a terminal; an unknown switch opens the collection.
for sw in -h --help; do
  help=$("$BIN" "$sw" </dev/null)
  grep -qx "ЗАПУСК" <<<"$help" || { echo "FAIL: $sw" >&2; exit 1; }
done
help=$("$BIN" --help-en </dev/null)
grep -qx "USAGE" <<<"$help" || { echo "FAIL: --help-en" >&2; exit 1; }
start 80 24 "$BIN --HELP"
wait_for "=== ВЫБОР ЯЗЫКА ==="
keys C-c
wait_for "__EXIT=0"

pass
