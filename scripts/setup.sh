#!/usr/bin/env bash
# Installs what the game needs (Debian/Ubuntu), then configures and builds.
# Safe to run again: packages already present are skipped and the build is incremental.
#   scripts/setup.sh [--game] [build-dir] [extra cmake args...]
# With --game only the game's own packages are installed and only the game is built (no tests, no
# benchmarks): scripts/play.sh and scripts/package.sh. Without it the test and benchmark packages
# come too and everything is built (scripts/test.sh).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
game_only=0
if [ "${1:-}" = "--game" ]; then
  game_only=1
  shift
fi
build="${1:-$root/build}"
shift || true

# To build and run the game.
packages=(
  build-essential cmake pkg-config ccache
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libbox2d-dev libsqlite3-dev nlohmann-json3-dev libcurl4-openssl-dev
  libcli11-dev libfontconfig-dev
  fonts-league-spartan fonts-dejavu-core
)
# To build and run the tests and benchmarks, and to check the packaging and the licences.
test_packages=(
  git libcpp-httplib-dev libgtest-dev libgmock-dev libbenchmark-dev libebur128-dev
  desktop-file-utils appstream reuse lintian
)
if [ "$game_only" -eq 0 ]; then
  packages+=("${test_packages[@]}")
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -q
  "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# Said every time: a build folder keeps what it was last configured with.
if [ "$game_only" -eq 1 ]; then
  parts=(-DTS_BUILD_TESTS=OFF -DTS_BUILD_BENCH=OFF)
else
  parts=(-DTS_BUILD_TESTS=ON -DTS_BUILD_BENCH=ON)
fi
jobs="$(nproc 2>/dev/null || echo 2)"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" "${parts[@]}" "$@"
cmake --build "$build" -j "$jobs"
