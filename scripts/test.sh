#!/usr/bin/env bash
# Sets up, builds and runs every test. Extra arguments go to the build's cmake configure step,
# e.g. scripts/test.sh build-asan -DTS_SANITIZE=ON for the sanitizer build.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$root/build}"
shift || true
"$root/scripts/setup.sh" "$build" "$@"
ctest --test-dir "$build" --output-on-failure -j "$(nproc 2>/dev/null || echo 2)" --timeout 300
