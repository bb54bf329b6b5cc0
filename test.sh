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
