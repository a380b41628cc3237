#!/usr/bin/env bash
# Signals and failed output: SIGHUP and SIGTERM save the hosted game, SIGTSTP gives the shell
# a usable terminal and fg brings the frame back in raw mode, and help or a simulation whose
# standard output fails exits 1 with one line on standard error.
source "$KB_E2E_LIB" "$1"

HOME_DIR=$(mktemp -d)
trap 'cleanup wait; rm -rf "$HOME_DIR"' EXIT
RUN="env HOME=$HOME_DIR XDG_CONFIG_HOME=$HOME_DIR/cfg $BIN"

# The program's pid: the pane's command runs it as its child (env execs it).
app_pid() {
  local pane
  pane=$(tmx list-panes -t "$SESSION" -F '#{pane_pid}')
  pgrep -P "$pane" | head -n 1
}
cursor_visible() { tmx display -p -t "$SESSION" '#{cursor_flag}'; }
# wait_cursor 0|1: the cursor becomes hidden (0) or shown (1).
wait_cursor() {
  local i=0
  while [ "$(cursor_visible)" != "$1" ]; do
    [ $i -lt 200 ] || { echo "FAIL: cursor flag is not $1" >&2; screen >&2; exit 1; }
    sleep 0.05; i=$((i + 1))
  done
}

# --- SIGHUP (the terminal window closes) saves a Wayfarer visit that never reached "q".
start 80 24 "$RUN"
open_game en "Wayfarer"
wait_for "Docked at the station."
expect_screen "Cargo: 0/20"
keys 1; wait_for "=== MARKET ==="
keys b; wait_for "Bought: 1 units (Food)"
keys q; wait_for "Docked at the station."
expect_screen "Cargo: 1/20"
pid=$(app_pid)
[ -n "$pid" ] || { echo "FAIL: no process" >&2; exit 1; }
kill -HUP "$pid"
wait_for "__EXIT=129"
[ -f "$HOME_DIR/cfg/kestrelbox/wayfarer_save.json" ] || { echo "FAIL: no save after SIGHUP" >&2; exit 1; }
start 80 24 "$RUN"
open_game en "Wayfarer"
wait_for "Cargo: 1/20"
keys q; wait_for "> Wayfarer"
keys C-c; wait_for "__EXIT=0"

# --- SIGTERM saves Corpse Starch at once, not at the next autosave.
start 80 24 "$RUN"
open_game en "Corpse-Starch Box"
wait_for "[1] Requisition corpse starch"
keys 1 1 1; wait_for "Corpse starch: 3 "
kill -TERM "$(app_pid)"
wait_for "__EXIT=143"
start 80 24 "$RUN"
open_game en "Corpse-Starch Box"
wait_for "Corpse starch: 3 "
keys C-c; wait_for "__EXIT=0"

# --- SIGTSTP: the shell gets the cursor back; fg: raw mode, hidden cursor, the whole frame.
tmx kill-server 2>/dev/null || true
SOCK="kbe2e_$$_${RANDOM}_tstp"
tmx -f /dev/null new-session -d -s "$SESSION" -x 80 -y 24 "env PS1='sh> ' LC_ALL=C.UTF-8 TERM=xterm-256color bash --norc --noprofile -i"
wait_for "sh>"
type_text "$RUN"; keys Enter
wait_for "=== ВЫБОР ЯЗЫКА ==="
wait_cursor 0
kill -TSTP "$(app_pid)"
wait_for "Stopped"
wait_cursor 1
type_text "fg"; keys Enter
wait_cursor 0
# The frame is drawn again below the shell's lines.
i=0
until screen | sed -n '/^sh> fg/,$p' | grep -qF "=== ВЫБОР ЯЗЫКА ==="; do
  [ $i -lt 200 ] || { echo "FAIL: no frame after fg" >&2; screen >&2; exit 1; }
  sleep 0.05; i=$((i + 1))
done
# Raw mode: one key acts without Enter, and is not echoed.
keys Down
wait_for "> English"
keys Enter; wait_for "=== KESTRELBOX ==="
keys q; wait_for "See you!"
wait_cursor 1

# --- Help and simulations whose output fails: status 1 and one line on standard error.
for sw in -h --help --help-en -sim -sim-durak -sim-blackjack -sim-101 -sim-1000; do
  for target in full closed; do
    set +e
    if [ "$target" = full ]; then
      "$BIN" "$sw" >/dev/full 2>"$HOME_DIR/err" </dev/null
    else
      "$BIN" "$sw" >&- 2>"$HOME_DIR/err" </dev/null
    fi
    status=$?
    set -e
    [ "$status" -eq 1 ] || { echo "FAIL: $sw >$target exited $status" >&2; exit 1; }
    lines=$(wc -l <"$HOME_DIR/err")
    [ "$lines" -eq 1 ] || { echo "FAIL: $sw >$target wrote $lines lines to stderr:" >&2; cat "$HOME_DIR/err" >&2; exit 1; }
  done
done
"$BIN" --help-en >/dev/null 2>"$HOME_DIR/err" </dev/null || { echo "FAIL: --help to /dev/null" >&2; exit 1; }
[ ! -s "$HOME_DIR/err" ] || { echo "FAIL: stderr on success" >&2; exit 1; }

pass
