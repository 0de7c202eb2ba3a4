#!/usr/bin/env bash
# Builds the game for the browser into build-web/ (Debian/Ubuntu): installs emscripten and the
# tools the page needs, builds the libraries from Debian's source packages once
# (scripts/web-deps.sh keeps them), then the game and its page.
#   scripts/web.sh                 build
#   scripts/web.sh --serve [PORT]  build, then serve build-web/ on 127.0.0.1 (default port 8000)
#   scripts/web.sh --test          build, then run the browser tests (headless Chromium)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${TS_WEB_BUILD:-$root/build-web}"
mode=build
port=8000
case "${1:-}" in
  --serve)
    mode=serve
    port="${2:-8000}"
    ;;
  --test) mode=test ;;
  "") ;;
  *)
    echo "usage: scripts/web.sh [--serve [PORT] | --test]" >&2
    exit 2
    ;;
esac

packages=(emscripten cmake make python3 fonttools librsvg2-bin dpkg-dev tcl
  fonts-league-spartan fonts-dejavu-core nodejs)
[ "$mode" = test ] && packages+=(chromium chromium-driver npm)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
# A Node.js from elsewhere (nodesource) serves as well as Debian's.
if command -v node >/dev/null; then
  missing=("${missing[@]/nodejs/}")
  command -v npm >/dev/null && missing=("${missing[@]/npm/}")
fi
read -r -a missing <<<"${missing[*]}"
if [ ${#missing[@]} -gt 0 ]; then
  echo "web: installing ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -q
  "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

prefix="$("$root/scripts/web-deps.sh" | tail -n 1)"
# Debian's emscripten finds its JavaScript optimiser's parser (acorn) among Debian's node modules.
export NODE_PATH="${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs"
jobs="$(nproc 2>/dev/null || echo 2)"
emcmake cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_PREFIX_PATH="$prefix" \
  -DCMAKE_FIND_ROOT_PATH="$prefix" >/dev/null
cmake --build "$build" -j "$jobs"

case "$mode" in
  serve)
    exec node "$root/web/serve.mjs" "$build" "$port"
    ;;
  test)
    (cd "$root/web" && npm ci --no-audit --no-fund --loglevel=error >/dev/null)
    TS_WEB_BUILD="$build" node --test "$root"/web/test/*.test.mjs
    ;;
esac
