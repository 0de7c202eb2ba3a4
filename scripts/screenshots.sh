#!/usr/bin/env bash
# Remakes the metainfo's screenshots (packaging/screenshots/) with the game's own scripted capture
# (capture.txt there) and stores them with 128 colours, small enough for a store's listing. The
# suite checks them against a fresh capture (tests/platform/sdl/StoreScreenshotsTest.cpp).
#   scripts/screenshots.sh [build-dir]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$root/build}"
game="$build/src/timberstrike"
[ -x "$game" ] || { echo "screenshots: build the game first (scripts/play.sh or scripts/test.sh)" >&2; exit 1; }
command -v convert >/dev/null || { echo "screenshots: needs ImageMagick (apt install imagemagick)" >&2; exit 1; }
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
cp "$root/packaging/screenshots/capture.txt" "$tmp/"
(cd "$tmp" && SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$game" --seed 3 \
  --data-dir "$tmp/data" --script capture.txt)
for shot in "$tmp"/*.png; do
  convert "$shot" -strip -dither None -colors 128 "PNG8:$root/packaging/screenshots/$(basename "$shot")"
  echo "screenshots: packaging/screenshots/$(basename "$shot")"
done
