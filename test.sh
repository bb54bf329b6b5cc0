#!/usr/bin/env bash
# Builds every layer with tests and benchmarks, then runs the whole suite.
#   ./test.sh             debug build
#   ./test.sh --sanitize  address + undefined-behaviour sanitizers
set -euo pipefail
cd "$(dirname "$0")"

preset=debug
if [ "${1:-}" = "--sanitize" ]; then
  preset=sanitize
  shift
fi

tools/install-deps.sh
cmake --preset "$preset"
cmake --build --preset "$preset"
ctest --test-dir "build/$preset" --output-on-failure -j "$(nproc)" "$@"
# A few seconds of fuzzing the content loader, where clang is installed.
mkdir -p build
if ! tools/fuzz-content.sh 5 >build/fuzz-content.log 2>&1; then
  cat build/fuzz-content.log
  exit 1
fi
grep -E '^(Done|fuzz-content:)' build/fuzz-content.log
