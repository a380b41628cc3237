#!/usr/bin/env bash
# Sets up what is missing, builds with AddressSanitizer and UBSan, and runs every test
# (unit, screen, soak and the end-to-end tests in tmux).
set -euo pipefail
cd "$(dirname "$0")"
./scripts/setup.sh
cmake --preset debug
cmake --build --preset debug
ctest --preset debug "$@"
