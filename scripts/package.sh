#!/usr/bin/env bash
# Builds the game in a Release tree and makes its .deb with CPack (packaging/CMakeLists.txt);
# the package is copied to the top of the checkout: sudo apt install ./timberstrike_*.deb
#   scripts/package.sh [build-dir]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$root/build-package}"
# The hardening a Debian build gets from dpkg-buildflags (hardening=+all).
hardening="-D_FORTIFY_SOURCE=2 -fstack-protector-strong -Wformat -Werror=format-security"
BUILD_TYPE=Release "$root/scripts/setup.sh" --game "$build" \
  -DCMAKE_CXX_FLAGS="$hardening" \
  -DCMAKE_EXE_LINKER_FLAGS="-Wl,-z,relro -Wl,-z,now"
rm -f "$build"/timberstrike_*.deb
(cd "$build" && cpack -G DEB)
for deb in "$build"/timberstrike_*.deb; do
  cp "$deb" "$root/"
  echo "package: $root/$(basename "$deb")"
  # Debian's own checks of the package: no error or warning may stand (-I --pedantic shows the
  # rest too).
  if command -v lintian >/dev/null; then
    lintian -I --pedantic --fail-on error,warning "$deb"
  fi
done
