#!/usr/bin/env bash
# Corpse-Starch Box at 80x24 in both languages: requisitions, the servitor unlock, a refused
# digit, passive production, saving on "q", the welcome back after an absence, and a damaged
# save file that is kept aside rather than overwritten. The save lives in a temporary home.
source "$KB_E2E_LIB" "$1"

TMPHOME=$(mktemp -d)
trap 'cleanup wait; rm -rf "$TMPHOME"' EXIT
SAVE="$TMPHOME/cfg/kestrelbox/corpsestarch_save.json"
RUN="env HOME=$TMPHOME XDG_CONFIG_HOME=$TMPHOME/cfg $BIN"

# open LANG: starts the binary, picks the language and enters the game.
open() {
  start 80 24 "$RUN"
  wait_for "Русский"
  if [ "$1" = en ]; then keys Down; fi
  keys Enter
  wait_for "[enter]"
  menu_to "$T_ROW"
  keys Enter
  wait_for "$T_TITLE"
}

leave() {
  keys q; wait_for "> $T_ROW"            # back in the menu, on the same row
  keys q; wait_for "$T_BYE"
  wait_for "__EXIT=0"
  cleanup
}

play() {
  local lang=$1
  if [ "$lang" = ru ]; then
    T_ROW="Трупные батончики (Corpse-Starch Box)"; T_TITLE="=== ТРУПНЫЕ БАТОНЧИКИ ==="
    T_REQ="[1] Реквизировать трупный крахмал (+1)"; T_OK="Реквизиция одобрена Муниторумом."
    T_TOTAL20="(всего добыто: 20)"; T_SKULL="[2] Приобрести: Сервочерп (сейчас: 0, цена: 10)"
    T_BOUGHT="Новая единица введена в строй."; T_SKULL1="[2] Приобрести: Сервочерп (сейчас: 1, цена: 11.5)"
    T_STOCK="Трупный крахмал: 11"; T_POOR="Недостаточно трупного крахмала."
    T_BACK="С возвращением!"; T_BYE="До встречи!"; T_DAMAGED="Внимание: файл сохранения повреждён"
    T_NEW="Трупный крахмал: 0   (всего добыто: 0)"
  else
    T_ROW="Corpse-Starch Box"; T_TITLE="=== CORPSE-STARCH BOX ==="
    T_REQ="[1] Requisition corpse starch (+1)"; T_OK="Requisition approved by the Munitorum."
    T_TOTAL20="(total gathered: 20)"; T_SKULL="[2] Acquire: Servo-Skull (owned: 0, cost: 10)"
    T_BOUGHT="A new unit has been brought online."; T_SKULL1="[2] Acquire: Servo-Skull (owned: 1, cost: 11.5)"
    T_STOCK="Corpse starch: 11"; T_POOR="Not enough corpse starch."
    T_BACK="Welcome back!"; T_BYE="See you!"; T_DAMAGED="Warning: the save file is damaged"
    T_NEW="Corpse starch: 0   (total gathered: 0)"
  fi
  cleanup wait                            # the last run may still be saving
  rm -rf "$TMPHOME/cfg"

  open "$lang"
  expect_screen "$T_NEW"
  expect_screen "$T_REQ"
  expect_no_screen "[2]"
  keys 2; keys 0                          # nothing to choose yet: no change, no message
  sleep 0.3; expect_screen "$T_NEW"; expect_no_screen "$T_OK"
  for _ in $(seq 20); do keys 1; done
  wait_for "$T_TOTAL20"
  expect_screen "$T_OK"
  expect_screen "$T_SKULL"
  keys 2; wait_for "$T_BOUGHT"
  expect_screen "$T_SKULL1"
  keys 2; wait_for "$T_POOR"              # 10 left, the next one costs 11.5
  wait_for "$T_STOCK" 6                   # the servo-skull works in real time
  leave
  [ -s "$SAVE" ] || { echo "FAIL: no save file at $SAVE" >&2; exit 1; }
  grep -q '"ServitorCounts"' "$SAVE" || { echo "FAIL: save file content" >&2; cat "$SAVE" >&2; exit 1; }

  sleep 3                                 # away long enough for at least 1 starch
  open "$lang"
  wait_for "$T_BACK"
  expect_screen "$T_SKULL1"
  leave

  printf '{ damaged' > "$SAVE"
  open "$lang"
  wait_for "$T_DAMAGED"
  expect_screen "$T_NEW"
  [ "$(cat "$SAVE.bad")" = "{ damaged" ] || { echo "FAIL: damaged save not kept" >&2; exit 1; }
  leave
  [ "$(cat "$SAVE.bad")" = "{ damaged" ] || { echo "FAIL: damaged save overwritten" >&2; exit 1; }
  grep -q '"Starch": 0' "$SAVE" || { echo "FAIL: new save not written" >&2; cat "$SAVE" >&2; exit 1; }
}

play ru
play en
pass
