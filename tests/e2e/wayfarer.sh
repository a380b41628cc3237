#!/usr/bin/env bash
# Wayfarer at 80x24 in both languages: the hub, a trade, the shipyard, a jump with whatever
# it brings, and "q" back to the menu with the save written and loaded again.
source "$KB_E2E_LIB" "$1"

# A home of its own: the real configuration directory is never touched.
HOME_DIR=$(mktemp -d)
trap 'cleanup wait; rm -rf "$HOME_DIR"' EXIT
SAVE="$HOME_DIR/cfg/kestrelbox/wayfarer_save.json"
RUN="env HOME=$HOME_DIR XDG_CONFIG_HOME=$HOME_DIR/cfg $BIN"

# After a jump: fights are fled, offers declined, a lost ship restarted, until the hub shows.
# Every combat round changes the hull or shield line, so "press" always sees its key taken.
settle() {
  local got i=0
  LOST=0
  while [ $i -lt 100 ]; do
    got=$(wait_any "$T_HUB_HINT" "$T_COMBAT" "$T_OFFER" "$T_OVER")
    case "$got" in
      "$T_HUB_HINT") return 0 ;;
      "$T_COMBAT") press 2 ;;
      "$T_OFFER") press 2 ;;
      "$T_OVER") LOST=1; press n ;;
    esac
    i=$((i + 1))
  done
  echo "FAIL: no way back to the hub" >&2; screen >&2; exit 1
}

play() {
  local lang=$1
  if [ "$lang" = ru ]; then
    ROW="Странник (Wayfarer)"; T_TITLE="=== СТРАННИК ==="; T_HUB_HINT="Пристыкованы к станции."
    T_MARKET="=== РЫНОК ==="; T_BOUGHT="Куплено: 1 ед. (Продовольствие)"; T_NOCARGO="! этого товара нет в трюме"
    T_YARD="=== ВЕРФЬ ==="; T_REFUELED="Бак заправлен."; T_TRAVEL="=== ПЕРЕЛЁТ ==="
    T_COMBAT="=== БОЙ ==="; T_OFFER="=== ПРЕДЛОЖЕНИЕ ЗАДАНИЯ ==="; T_OVER="Карьера окончена."
    T_QUESTS="=== ЗАДАНИЯ ==="; T_MENU="Странник (Wayfarer)"
  else
    ROW="Wayfarer"; T_TITLE="=== WAYFARER ==="; T_HUB_HINT="Docked at the station."
    T_MARKET="=== MARKET ==="; T_BOUGHT="Bought: 1 units (Food)"; T_NOCARGO="! you don't have that much"
    T_YARD="=== SHIPYARD ==="; T_REFUELED="Tank refueled."; T_TRAVEL="=== TRAVEL ==="
    T_COMBAT="=== COMBAT ==="; T_OFFER="=== QUEST OFFER ==="; T_OVER="Career over."
    T_QUESTS="=== QUESTS ==="; T_MENU="Wayfarer"
  fi
  start 80 24 "$RUN"
  if [ "$lang" = ru ]; then keys Enter; else keys Down Enter; fi
  menu_to "$ROW"
  keys Enter
  wait_for "$T_TITLE"; wait_for "$T_HUB_HINT"

  # Market: a refused sale, then a purchase.
  keys 1; wait_for "$T_MARKET"
  keys s; wait_for "$T_NOCARGO"
  keys b; wait_for "$T_BOUGHT"
  keys q; wait_for "$T_HUB_HINT"; wait_gone "$T_MARKET"

  # Shipyard: the tank is full, refuelling costs nothing.
  keys 2; wait_for "$T_YARD"
  keys Enter; wait_for "$T_REFUELED"
  keys Escape; wait_for "$T_HUB_HINT"

  keys 4; wait_for "$T_QUESTS"
  keys q; wait_for "$T_HUB_HINT"

  # Travel to the nearest system and deal with the arrival.
  keys 3; wait_for "$T_TRAVEL"
  keys Enter
  settle

  # Back to the menu: the save is written.
  keys q
  wait_for "$T_MENU"
  wait_gone "$T_HUB_HINT"
  [ -s "$SAVE" ] || { echo "FAIL: no save at $SAVE" >&2; exit 1; }
  [ "$LOST" = 1 ] || ! grep -q '"CurrentSystem": "0:0"' "$SAVE" || { echo "FAIL: the jump was not saved" >&2; cat "$SAVE" >&2; exit 1; }

  # Entering again loads the career where it was left.
  keys Enter
  wait_for "$T_HUB_HINT"
  local sys
  sys=$(grep -o '"CurrentSystem": "[0-9]*:[0-9]*"' "$SAVE")
  keys q; wait_for "$T_MENU"
  [ "$(grep -o '"CurrentSystem": "[0-9]*:[0-9]*"' "$SAVE")" = "$sys" ] || { echo "FAIL: save changed" >&2; exit 1; }
  rm -f "$SAVE"
}

play ru
# A server of its own for the second run: a new session on a server whose last session
# was just killed can race its exit.
tmx kill-server 2>/dev/null || true
SOCK="${SOCK}_en"
play en
pass
