#!/usr/bin/env bash
# Builds the release game and starts it: in a window when there is a display,
# otherwise headless with the autopilot. Extra arguments go to swapsprint.
set -euo pipefail
cd "$(dirname "$0")"

tools/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release

args=("$@")
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  case " ${args[*]:-} " in
    *" --headless "*) ;;
    *) args=(--headless "${args[@]}") ;;
  esac
fi
exec build/release/app/swapsprint --content-dir content "${args[@]}"
