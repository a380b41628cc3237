#!/usr/bin/env bash
# Sets up what is missing, builds the optimised binary and opens the collection.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release --target kestrelbox
exec ./build/release/kestrelbox "$@"
