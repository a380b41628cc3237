#!/usr/bin/env bash
# Ways out that once broke the terminal or the saves: SIGCONT without a stop keeps one frame on
# screen, a hangup in the middle of a Wayfarer fight keeps the last save (no free escape), and
# under a file size limit a save that cannot be written is reported instead of killing the game.
source "$KB_E2E_LIB" "$1"

HOME_DIR=$(mktemp -d)
trap 'cleanup; rm -rf "$HOME_DIR"' EXIT
CFG="$HOME_DIR/cfg/kestrelbox"
RUN="env HOME=$HOME_DIR XDG_CONFIG_HOME=$HOME_DIR/cfg $BIN"

# The program's pid: the pane's command runs it as its child (env execs it).
app_pid() {
  local pane
  pane=$(tmx list-panes -t "$SESSION" -F '#{pane_pid}')
  pgrep -P "$pane" | head -n 1
}
# The pane with its whole history.
history() { tmx capture-pane -p -S - -t "$SESSION"; }

# --- SIGCONT with no stop before it: the frame stays where it is, drawn once.
start 80 24 "$RUN"
wait_for "=== ВЫБОР ЯЗЫКА ==="
pid=$(app_pid)
kill -CONT "$pid"; kill -CONT "$pid"; kill -CONT "$pid"
# A key after the signals: once its frame shows, the signals were handled before it.
keys Down; wait_for "> English"
n=$(history | grep -cF "=== ВЫБОР ЯЗЫКА ===")
[ "$n" -eq 1 ] || { echo "FAIL: $n frames after three SIGCONTs" >&2; history >&2; exit 1; }
keys Enter; wait_for "=== KESTRELBOX ==="
keys q; wait_for "__EXIT=0"

# --- A hangup during a fight: the save from the station stays, and the reload shows no fight.
start 100 40 "$RUN"
open_game en "Wayfarer"
wait_for "Docked at the station."
SAVE="$CFG/wayfarer_save.json"
fought=0
for jump in $(seq 1 80); do
  # Saved at the station: "q" to the menu, and back in.
  keys q; wait_for "> Wayfarer"; wait_gone "Docked at the station."
  [ -s "$SAVE" ] || { echo "FAIL: no save from the station" >&2; exit 1; }
  cp "$SAVE" "$HOME_DIR/before.json"
  keys Enter; wait_for "Docked at the station."
  keys 2; wait_for "=== SHIPYARD ==="
  keys Enter Enter Down Enter; keys Escape; wait_for "Docked at the station."  # fuel and hull
  keys 3; wait_for "=== TRAVEL ==="
  keys Enter
  got=$(wait_any "Docked at the station." "=== COMBAT ===" "=== QUEST OFFER ===" "Career over.")
  case "$got" in
    "=== COMBAT ===")
      kill -HUP "$(app_pid)"
      wait_for "__EXIT=129"
      fought=1
      break ;;
    "=== QUEST OFFER ===") keys 2; wait_for "Docked at the station." ;;
    "Career over.") keys n; wait_for "Docked at the station." ;;
  esac
done
[ "$fought" = 1 ] || { echo "FAIL: no fight in 80 jumps" >&2; exit 1; }
cmp -s "$SAVE" "$HOME_DIR/before.json" || { echo "FAIL: the hangup in the fight saved:" >&2; diff "$HOME_DIR/before.json" "$SAVE" >&2; exit 1; }
start 100 40 "$RUN"
open_game en "Wayfarer"
wait_for "Docked at the station."
expect_no_screen "=== COMBAT ==="
keys q; wait_for "> Wayfarer"
keys C-c; wait_for "__EXIT=0"
rm -rf "$CFG"

# --- Under a file size limit (it binds root too) the saves fail with a message, and the game
# goes on: no SIGXFSZ, no raw terminal, no temporary left behind.
start 80 24 "bash -c 'ulimit -f 0; exec $RUN'"
open_game en "Corpse-Starch Box"
wait_for "[1] Requisition corpse starch"
keys 1; wait_for "Corpse starch: 1 "
keys q
wait_flow "The game could not be saved: the save file could not be written. Press q again to leave without saving."
wait_for "[q] again — menu without saving"
keys q; wait_for "> Corpse-Starch Box"
menu_to "Wayfarer"; keys Enter
wait_for "Docked at the station."
keys q
wait_flow "The career was not saved: the save file could not be written. Press q again to leave without saving."
keys q; wait_for "> Wayfarer"
keys C-c; wait_for "__EXIT=0"
left=$(find "$HOME_DIR/cfg" -name '*.tmp-*' | wc -l)
[ "$left" -eq 0 ] || { echo "FAIL: temporaries left:" >&2; find "$HOME_DIR/cfg" >&2; exit 1; }
[ ! -s "$CFG/corpsestarch_save.json" ] || { echo "FAIL: a save was written past the limit" >&2; exit 1; }

pass
