#!/usr/bin/env bash
# Sets up, builds and starts the game: only the game's packages and only the game itself (the
# tests come with scripts/test.sh). Extra arguments go to the game (see --help).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/setup.sh" --game "$root/build"
exec "$root/build/src/timberstrike" "$@"
