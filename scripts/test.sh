#!/usr/bin/env bash
# Sets up, builds and runs every test: unit and integration tests, end-to-end tests of
# the real program under Xvfb, the unit tests again under AddressSanitizer and
# UndefinedBehaviorSanitizer, the song loader under libFuzzer for a bounded time, and a
# short benchmark run.
set -euo pipefail
cd "$(dirname "$0")/.."
start=$(date +%s)
bash scripts/setup.sh --test
jobs=$(nproc 2>/dev/null || echo 2)

echo "== unit and integration tests"
ctest --test-dir build -L unit --output-on-failure -j"$jobs"

echo "== end-to-end tests (real program under Xvfb)"
ctest --test-dir build -L e2e --output-on-failure

echo "== sanitizer build (ASan + UBSan)"
cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DZARN_SANITIZE=ON -DZARN_APP=OFF >/dev/null
cmake --build build-sanitize -j"$jobs"
ASAN_OPTIONS=detect_leaks=0 ctest --test-dir build-sanitize -L unit --output-on-failure -j"$jobs"

echo "== clang build with the fuzz targets"
CC=clang CXX=clang++ cmake -S . -B build-clang -DCMAKE_BUILD_TYPE=Debug -DZARN_FUZZ=ON -DZARN_APP=OFF >/dev/null
cmake --build build-clang -j"$jobs"
for fuzzer in build-clang/*_fuzz; do
  [[ -x "$fuzzer" ]] || continue
  corpus=$(mktemp -d)
  echo "fuzzing $(basename "$fuzzer") for 60 s"
  "$fuzzer" -max_total_time=60 -seed=1 -rss_limit_mb=2048 "$corpus" 2>&1 | tail -n 3
  rm -rf "$corpus"
done

if [[ -x build/zarn_bench ]]; then
  echo "== benchmarks (figures only)"
  build/zarn_bench --benchmark_min_time=0.05 2>&1 | grep -v '^\*\*\*' || true
fi

echo "== all tests passed in $(( $(date +%s) - start )) s"
