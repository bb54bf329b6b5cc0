#!/usr/bin/env bash
# Builds the content loader's fuzz target (preset "fuzz": clang, libFuzzer, address sanitizer)
# and runs it for SECONDS (default 5). The corpus grows in build/fuzz/corpus between runs,
# seeded from the content fixtures; an input that crashes is written to build/fuzz/.
#   tools/fuzz-content.sh [SECONDS] [more libFuzzer options]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-5}"
shift || true

if ! command -v clang++ >/dev/null 2>&1; then
  echo "fuzz-content: clang++ is not installed; the fuzz target is skipped"
  exit 0
fi
launcher=()
command -v ccache >/dev/null 2>&1 && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake --preset fuzz "${launcher[@]}" >/dev/null
cmake --build --preset fuzz
target=build/fuzz/tools/fuzz_content
if [ ! -x "$target" ]; then
  echo "fuzz-content: clang++ has no libFuzzer runtime here; the fuzz target is skipped"
  exit 0
fi

mkdir -p build/fuzz/corpus
seeds=()
for folder in tests/engine/content/fixtures/*/* content/*; do
  [ -d "$folder" ] && seeds+=("$folder")
done
"$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
  -artifact_prefix=build/fuzz/ "$@" build/fuzz/corpus "${seeds[@]}"
