#!/usr/bin/env bash
# Installs the Debian packages the build needs; does nothing when all are present.
set -euo pipefail

packages=(
  g++ cmake ninja-build pkg-config git
  libsdl2-dev libsdl2-ttf-dev fonts-dejavu-core fonts-noto-color-emoji libsdl2-image-dev
  libsdl2-mixer-dev libstb-dev libtweeny-dev
  libbullet-dev libsqlite3-dev nlohmann-json3-dev libspdlog-dev libcli11-dev
  libgtest-dev libgmock-dev libbenchmark-dev
)

# The content fuzz target (tools/fuzz-content.sh) needs clang's fuzzer runtime; only where
# clang is installed and the package exists under this name.
if command -v clang++ >/dev/null 2>&1; then
  runtime="libclang-rt-$(clang++ -dumpversion | cut -d. -f1)-dev"
  apt-cache show "$runtime" >/dev/null 2>&1 && packages+=("$runtime")
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=()
[ "$(id -u)" -ne 0 ] && sudo=(sudo)
"${sudo[@]}" apt-get update
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
