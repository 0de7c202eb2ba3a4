#!/usr/bin/env bash
# Installs the built game into a temporary prefix (no rebuild) and plays the installed copy from
# another working folder with TS_ASSETS unset: the autoplay run and the home screen must come out
# as they do from the build tree, a copy of the program without its assets must stop with one
# error naming the places it looked in, and the manual page and metainfo must follow the program.
#   tests/install/check-install.sh BUILD-DIR SOURCE-DIR APP-ID
set -euo pipefail
build="$1"
source="$2"
id="$3"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
fail() {
  echo "install check: $*" >&2
  exit 1
}

prefix="$tmp/prefix"
cmake --install "$build" --prefix "$prefix" >"$tmp/install.log" ||
  { cat "$tmp/install.log"; fail "cmake --install failed"; }
for f in games/timberstrike share/applications/$id.desktop \
  share/icons/hicolor/scalable/apps/$id.svg share/metainfo/$id.metainfo.xml \
  share/man/man6/timberstrike.6.gz share/doc/timberstrike/copyright; do
  [ -f "$prefix/$f" ] || fail "the install lacks $f"
done
diff -r "$source/assets" "$prefix/share/games/timberstrike" >/dev/null ||
  fail "share/games/timberstrike differs from assets/"

game="$prefix/games/timberstrike"
built="$build/src/timberstrike"
unset TS_ASSETS
mkdir "$tmp/elsewhere"
cd "$tmp/elsewhere"

# The autoplay run.
run=(--headless --autoplay --stages 2 --seed 1)
want="$("$built" "${run[@]}" --data-dir "$tmp/data-built" 2>/dev/null)"
got="$("$game" "${run[@]}" --data-dir "$tmp/data-installed" 2>"$tmp/autoplay.err")" ||
  { cat "$tmp/autoplay.err"; fail "the installed autoplay run failed"; }
[[ "$got" == "run: stage=2 "* ]] || fail "the installed autoplay run printed \"$got\""
[ "$got" = "$want" ] || fail "installed: \"$got\", build tree: \"$want\""

# The home screen, captured offscreen; the tap proves the home screen's Play button is there.
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
for who in built game; do
  printf 'at 40 shot %s\nat 42 tap @Play\nat 44 quit\n' "$tmp/home-$who.png" >"$tmp/home-$who.txt"
done
"$built" --seed 1 --data-dir "$tmp/data-built" --script "$tmp/home-built.txt" 2>/dev/null ||
  fail "the build tree's capture failed"
"$game" --seed 1 --data-dir "$tmp/data-installed" --script "$tmp/home-game.txt" \
  2>"$tmp/home.err" || { cat "$tmp/home.err"; fail "the installed capture failed"; }
if grep -E "not found|no picture" "$tmp/home.err"; then fail "the installed game misses assets"; fi
cmp -s "$tmp/home-built.png" "$tmp/home-game.png" ||
  fail "the installed home screen differs from the build tree's"

# The program alone, with no assets anywhere near it.
mkdir -p "$tmp/lonely/games"
cp "$game" "$tmp/lonely/games/"
status=0
"$tmp/lonely/games/timberstrike" --headless --frames 1 --data-dir "$tmp/data-lonely" \
  2>"$tmp/lonely.err" >/dev/null || status=$?
[ "$status" -eq 1 ] || fail "without assets the exit status is $status, not 1"
[ "$(wc -l <"$tmp/lonely.err")" -eq 1 ] || { cat "$tmp/lonely.err"; fail "not one error line"; }
for place in "$tmp/lonely/share/games/timberstrike" "$tmp/lonely/games/assets"; do
  grep -qF "$place" "$tmp/lonely.err" || { cat "$tmp/lonely.err"; fail "the error does not name $place"; }
done
[ ! -e "$tmp/data-lonely" ] || fail "the save folder was made before the assets were found"

# Every option of --help is in the manual page; the metainfo's newest release is this version.
man="$(gzip -dc "$prefix/share/man/man6/timberstrike.6.gz")"
for option in $("$game" --help | grep -oE -- '--[a-z][a-z-]*' | sort -u); do
  grep -qF -- "${option//-/\\-}" <<<"$man" || fail "the manual page lacks $option"
done
version="$("$game" --version)"
release="$(grep -oE '<release version="[^"]+"' "$prefix/share/metainfo/$id.metainfo.xml" | head -n 1)"
[ "$release" = "<release version=\"${version#timberstrike }\"" ] ||
  fail "the metainfo's newest release is $release, the program is $version"
echo "install check: ok"
