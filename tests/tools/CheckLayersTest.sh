#!/usr/bin/env bash
# Plants bad includes in scratch trees and checks that tools/check-layers.sh names each one,
# and that a sound tree passes.
#   tests/tools/CheckLayersTest.sh tools/check-layers.sh
set -uo pipefail
check="$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0

# plant TREE FILE LINE...: writes the lines into TREE/FILE.
plant() {
  local tree=$1 file=$2
  shift 2
  mkdir -p "$(dirname "$scratch/$tree/$file")"
  printf '%s\n' "$@" >>"$scratch/$tree/$file"
}

# expect TREE STATUS TEXT: the check of TREE exits with STATUS and its output holds TEXT.
expect() {
  local tree=$1 status=$2 text=$3 out rc
  out=$("$check" "$scratch/$tree" 2>&1)
  rc=$?
  if [ "$rc" -ne "$status" ] || ! grep -qF -- "$text" <<<"$out"; then
    echo "FAIL $tree: wanted exit $status with '$text', got exit $rc:"
    echo "$out"
    failures=$((failures + 1))
  fi
}

plant sound engine/core/Json.cpp '#include <nlohmann/json.hpp>' '#include "engine/core/Json.h"'
plant sound engine/core/Json.h '#include <string>'
plant sound utility/Text.h '#include <vector>' '#include <stdint.h>' '#include "engine/core/Json.h"'
plant sound game/Race.cpp '#include "viewsystem/View.h"' '#include "utility/Text.h"'
plant sound app/main.cpp '#include <CLI/CLI.hpp>' '#include "game/Race.h"'
expect sound 0 ""

plant right engine/core/World.h '#include "utility/Easing.h"'
expect right 1 "engine/core/World.h:1: engine includes utility/Easing.h, a layer to its right"

plant unborn utility/Easing.h '#include <cmath>' '#include "game/Runner.h"'
expect unborn 1 "utility/Easing.h:2: utility includes game/Runner.h, a layer to its right"

plant foreign framework/Executor.cpp '#include <string>' '#include <nlohmann/json.hpp>'
expect foreign 1 "framework/Executor.cpp:2: third-party header <nlohmann/json.hpp> outside"

plant pulled engine/log/Sink.h '#include <spdlog/spdlog.h>'
plant pulled engine/log/Log.h '#include "engine/log/Sink.h"'
plant pulled economy/Wallet.cpp '#include "engine/log/Log.h"'
expect pulled 1 "economy/Wallet.cpp:1: engine/log/Log.h pulls in <spdlog/spdlog.h> (through engine/log/Sink.h)"

[ "$failures" -eq 0 ] && echo "check-layers: every planted include was caught"
exit "$failures"
