#!/usr/bin/env bash
# The galaxy seed: the .env beside the executable wins over the one in the working directory.
# A copy of the binary with a .env beside it is run from a directory holding another .env;
# the start system (0:0) is "Anphi" under seed 42 and "Zonor" under seed -7.
source "$KB_E2E_LIB" "$1"

TMP=$(mktemp -d)
trap 'cleanup wait; rm -rf "$TMP"' EXIT
mkdir -p "$TMP/bin" "$TMP/work"
cp "$BIN" "$TMP/bin/kestrelbox"
printf 'WAYFARER_GALAXY_SEED=42\n' > "$TMP/bin/.env"
printf 'WAYFARER_GALAXY_SEED=-7\n' > "$TMP/work/.env"

# show_start_system: a fresh career in English, from the working directory, up to the hub.
show_start_system() {
  cleanup wait                 # the last run may still be saving into the old home
  rm -rf "$TMP/home"
  start 80 24 "sh -c 'cd $TMP/work && HOME=$TMP/home XDG_CONFIG_HOME=$TMP/home/cfg exec $TMP/bin/kestrelbox'"
  open_game en "Wayfarer"
  wait_for "=== WAYFARER ==="
  wait_for "Docked at the station."
}

leave() {
  keys q; wait_for "> Wayfarer"
  keys q; wait_for "__EXIT=0"
  cleanup
}

show_start_system
expect_screen "System: Anphi ("
expect_no_screen "Zonor"
leave

# Without the one beside the binary, the working directory's is read: the first run chose.
rm "$TMP/bin/.env"
show_start_system
expect_screen "System: Zonor ("
leave
pass
