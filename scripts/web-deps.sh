#!/usr/bin/env bash
# Builds the libraries of the browser build from Debian's own source packages with emscripten,
# static, into a prefix that is kept while the source versions, the compiler and this script stay
# the same. Prints the prefix on its last line.
#   scripts/web-deps.sh
# TS_WEB_CACHE sets the cache folder (default $XDG_CACHE_HOME/timberstrike/web-deps, else
# ~/.cache/timberstrike/web-deps).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cache="${TS_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/timberstrike/web-deps}"
jobs="$(nproc 2>/dev/null || echo 2)"
sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)

# Debian's source package of each library, by the name apt knows it.
sources=(libsdl2 libsdl2-image libsdl2-ttf libsdl2-mixer freetype box2d sqlite3 nlohmann-json3 cli11)

# The source entries reuse the archive addresses of this machine's own package sources, read now.
ensure_deb_src() {
  if apt-cache showsrc libsdl2 2>/dev/null | grep -q '^Version:'; then
    return 0
  fi
  local list=/etc/apt/sources.list.d/timberstrike-deb-src.sources
  local codename
  codename="$(. /etc/os-release && echo "${VERSION_CODENAME:-}")"
  python3 - "$list" "$codename" <<'PY'
import glob, re, sys
codename = sys.argv[2]
def ours(suites):
    # The distribution's own archives: their suites carry the release's code name.
    return bool(codename) and any(s.split("-")[0] == codename for s in suites.split())
out, seen = [], set()
def add(uris, suites, comps, signed):
    key = (uris, suites, comps)
    if key in seen:
        return
    seen.add(key)
    stanza = [f"Types: deb-src", f"URIs: {uris}", f"Suites: {suites}", f"Components: {comps}"]
    if signed:
        stanza.append(f"Signed-By: {signed}")
    out.append("\n".join(stanza))
for path in glob.glob("/etc/apt/sources.list.d/*.sources"):
    if path.endswith("timberstrike-deb-src.sources"):
        continue
    for block in open(path).read().split("\n\n"):
        fields = {}
        for line in block.splitlines():
            if line.startswith("#") or ":" not in line:
                continue
            k, v = line.split(":", 1)
            fields[k.strip()] = v.strip()
        if "deb" in fields.get("Types", "").split() and fields.get("Enabled", "yes") != "no" \
                and "URIs" in fields and ours(fields.get("Suites", "")):
            add(fields["URIs"], fields.get("Suites", ""), fields.get("Components", "main"),
                fields.get("Signed-By", ""))
for path in ["/etc/apt/sources.list"] + glob.glob("/etc/apt/sources.list.d/*.list"):
    try:
        lines = open(path).read().splitlines()
    except OSError:
        continue
    for line in lines:
        m = re.match(r"\s*deb\s+(\[[^\]]*\]\s+)?(\S+)\s+(\S+)\s+(.*)", line)
        if m and ours(m.group(3)):
            signed = ""
            opts = m.group(1) or ""
            s = re.search(r"signed-by=(\S+?)\]?(\s|$)", opts)
            if s:
                signed = s.group(1).rstrip("]")
            add(m.group(2), m.group(3), m.group(4).strip(), signed)
if not out:
    sys.exit("web-deps: no Debian package source found to take the archive address from")
open(sys.argv[1], "w").write("\n\n".join(out) + "\n")
PY
  "${sudo_cmd[@]}" apt-get update -q
}

ensure_deb_src

versions=""
for s in "${sources[@]}"; do
  v="$(apt-cache showsrc "$s" | awk '/^Version:/ {print $2; exit}')"
  [ -n "$v" ] || { echo "web-deps: no source package $s" >&2; exit 1; }
  versions+="$s=$v "
done
key="$( { echo "$versions"; emcc --version | head -n 1; cat "${BASH_SOURCE[0]}"; } | sha256sum | cut -c1-16)"
prefix="$cache/$key"
if [ -f "$prefix/.complete" ]; then
  echo "web-deps: reusing $prefix" >&2
  echo "$prefix"
  exit 0
fi

work="$cache/work-$key"
rm -rf "$work" "$prefix"
mkdir -p "$work" "$prefix"
echo "web-deps: building ${versions}into $prefix" >&2
(
  cd "$work"
  for s in "${sources[@]}"; do
    mkdir "$s" && (cd "$s" && apt-get source --download-only -q "$s" >/dev/null &&
      dpkg-source --no-check -x ./*.dsc src >/dev/null)
  done
)

cm() { # cm <source-dir> <build-name> [cmake args...]
  local src="$1" name="$2"
  shift 2
  emcmake cmake -S "$src" -B "$work/build-$name" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DBUILD_SHARED_LIBS=OFF "$@" >"$work/$name.configure.log" 2>&1 ||
    { tail -n 40 "$work/$name.configure.log"; echo "web-deps: $name: configure failed" >&2; exit 1; }
  cmake --build "$work/build-$name" -j "$jobs" >"$work/$name.build.log" 2>&1 ||
    { tail -n 40 "$work/$name.build.log"; echo "web-deps: $name: build failed" >&2; exit 1; }
  cmake --install "$work/build-$name" >/dev/null
}

cm "$work/libsdl2/src" sdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
cm "$work/freetype/src" freetype -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
cm "$work/libsdl2-image/src" sdl2-image -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_VENDORED=OFF \
  -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_SVG=ON -DSDL2IMAGE_PNG=ON \
  -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF \
  -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_BMP=ON -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_LBM=OFF \
  -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_TGA=OFF \
  -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF
cm "$work/libsdl2-ttf/src" sdl2-ttf -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF
cm "$work/libsdl2-mixer/src" sdl2-mixer -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
  -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_WAVE=ON -DSDL2MIXER_FLAC=OFF \
  -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_OPUS=OFF \
  -DSDL2MIXER_VORBIS=OFF
cm "$work/box2d/src" box2d -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF
# Header-only: only their headers and CMake packages are installed.
cm "$work/nlohmann-json3/src" nlohmann-json -DJSON_BuildTests=OFF -DJSON_Install=ON
cm "$work/cli11/src" cli11 -DCLI11_BUILD_TESTS=OFF -DCLI11_BUILD_EXAMPLES=OFF -DCLI11_BUILD_DOCS=OFF \
  -DCLI11_PRECOMPILED=OFF

# SQLite: its amalgamation, one translation unit, single-threaded like the browser build.
(
  cd "$work/sqlite3/src"
  if [ ! -f sqlite3.c ]; then
    ./configure >"$work/sqlite3.configure.log" 2>&1 && make sqlite3.c >"$work/sqlite3.build.log" 2>&1
  fi
  emcc -Os -c sqlite3.c -o "$work/sqlite3.o" -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION \
    -DSQLITE_DEFAULT_WAL_SYNCHRONOUS=1
  emar rcs "$prefix/lib/libsqlite3.a" "$work/sqlite3.o"
  mkdir -p "$prefix/include"
  cp sqlite3.h sqlite3ext.h "$prefix/include/"
) || { echo "web-deps: sqlite3: build failed" >&2; exit 1; }

echo "$versions" >"$prefix/versions.txt"
touch "$prefix/.complete"
rm -rf "$work"
echo "web-deps: done" >&2
echo "$prefix"
