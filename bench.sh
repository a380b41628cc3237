#!/usr/bin/env bash
# Sets up what is missing, builds the optimised benchmarks and runs them all.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/setup.sh
cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DKB_TESTS=OFF -DKB_BENCH=ON >/dev/null
cmake --build build/bench --target benches kestrelbox
status=0
for b in $(find build/bench/bench -type f -name '*_bench' -perm -u+x | sort); do
  echo "== ${b##*/}"
  "$b" --benchmark_min_time=0.2 "$@" || status=1
done
exit $status
