#!/usr/bin/env bash
# Runs the frame benches N times pinned to the given cores and prints min / median / max of every
# figure over the runs, so that two trees (before and after a change) can be set side by side.
#
#   bench/run-all.sh [-n RUNS] [-c CORES] [-b BUILD] [-o OUT] [-s SIZES] [-q] [-k PARTS]
#     -n RUNS   rounds of every bench (default 5)
#     -c CORES  taskset's core list, e.g. 8-11 (default: unpinned)
#     -b BUILD  a Release build tree (default build-rel; cmake -DCMAKE_BUILD_TYPE=Release)
#     -o OUT    folder for the raw output of each run and the tables (default BUILD/bench-runs)
#     -s SIZES  the software renderer's window sizes (default 540x960,1080x1920,2160x3840)
#     -q        quick: 60 frames a screen, 300 a frame_bench run, one round (a smoke run);
#               else 120 frames at each screen at rest and 3600 a frame_bench run
#     -k PARTS  which parts, comma separated (default all): render, frame, autoplay, screens,
#               mallocs, window
#
# The parts:
#   render    render_bench: a busy frame against the bare program with the same textures
#   frame     frame_bench: the busy run at 540x960 and 1080x1920 against the bare program
#   autoplay  autoplay_bench: headless frames a second, stage 1 against stages 45-60
#   screens   screens_bench on the software renderer: every screen at every size
#   mallocs   screens_bench at 1080x1920 under the counting preload: malloc, calloc and realloc
#             calls of the whole process per steady frame, per screen
#   window    screens_bench in a real X11 window, OpenGL (Mesa) under Xvfb, 1080x1920: time to
#             the first presented frame, every screen, peak memory, and the home screen at rest
#             for 10 s (process CPU time over wall time), each beside the bare program
# The window part needs Xvfb and Mesa's OpenGL drivers: apt-get install xvfb libgl1-mesa-dri
# (it is skipped with a line saying so when Xvfb is missing).
#
# Tables (bench/run-all-tables.py, also in OUT/tables.txt): one row per bench, size and screen,
# each figure as min/median/max over the rounds.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
runs=5 cores="" build="$root/build-rel" out="" sizes="540x960,1080x1920,2160x3840" quick=0
parts="render,frame,autoplay,screens,mallocs,window"
while getopts "n:c:b:o:s:qk:" opt; do
  case "$opt" in
    n) runs="$OPTARG" ;;
    c) cores="$OPTARG" ;;
    b) build="$(cd "$OPTARG" && pwd)" ;;
    o) out="$OPTARG" ;;
    s) sizes="$OPTARG" ;;
    q) quick=1 ;;
    k) parts="$OPTARG" ;;
    *) sed -n '2,30p' "$0" >&2; exit 2 ;;
  esac
done
out="${out:-$build/bench-runs}"
mkdir -p "$out"
bench="$build/bench"
for b in render_bench frame_bench autoplay_bench screens_bench; do
  [ -x "$bench/$b" ] || { echo "run-all: $bench/$b is missing: build the tree first" >&2; exit 1; }
done
screen_frames=120 frame_frames=3600 bench_min=""
if [ "$quick" -eq 1 ]; then
  screen_frames=60 frame_frames=300 runs=1 bench_min="--benchmark_min_time=0.05"
fi
pin=()
[ -n "$cores" ] && pin=(taskset -c "$cores")
has() { [[ ",$parts," == *",$1,"* ]]; }
export SDL_AUDIODRIVER=dummy

xvfb_pid=""
stop_xvfb() { [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null; xvfb_pid=""; }
trap stop_xvfb EXIT
start_xvfb() {
  local n
  for n in $(seq 90 130); do
    [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] && continue
    "${pin[@]}" Xvfb ":$n" -screen 0 2400x4200x24 -nolisten tcp >"$out/xvfb.log" 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 50); do
      [ -e "/tmp/.X11-unix/X$n" ] && { display=":$n"; return 0; }
      sleep 0.1
    done
    stop_xvfb
  done
  return 1
}

# Runs a part's command into its raw file; the result lines go to the round's log, and a failure
# is a line there too (the other parts still run).
part() {
  local name="$1" keep="$2" rename="$3"
  shift 3
  local raw="$out/run$i-$name.raw"
  if ! "$@" >"$raw" 2>&1; then
    echo "$name failed: exit status $? (see $raw)" | tee -a "$log"
  fi
  # (colour codes of the benchmark library's console off first)
  sed 's/\x1b\[[0-9;]*m//g' "$raw" | grep -E "$keep" | sed "$rename" >>"$log" || true
}

echo "run-all: $runs rounds, cores ${cores:-unpinned}, build $build, output $out"
for i in $(seq "$runs"); do
  log="$out/run$i.txt"
  : >"$log"
  echo "run-all: round $i of $runs"
  if has render; then
    part render "^(render_bench|bare side):" "" env SDL_VIDEODRIVER=offscreen "${pin[@]}" \
      "$bench/render_bench" --benchmark_color=false $bench_min
  fi
  if has frame; then
    part frame "^frame_bench: size|bare side:" "" env SDL_VIDEODRIVER=offscreen "${pin[@]}" \
      "$bench/frame_bench" --frames "$frame_frames"
  fi
  if has autoplay; then
    part autoplay "^autoplay_bench:" "" "${pin[@]}" "$bench/autoplay_bench" --benchmark_color=false $bench_min
  fi
  if has screens; then
    part screens "^screens_bench: size|bare side:" "" env SDL_VIDEODRIVER=offscreen \
      "${pin[@]}" "$bench/screens_bench" --sizes "$sizes" --frames "$screen_frames"
  fi
  if has mallocs; then
    [ -e "$bench/libts_malloc_count.so" ] || { echo "run-all: no counting preload" >&2; exit 1; }
    part mallocs "^screens_bench: size" "s/^screens_bench:/mallocs:/" env \
      SDL_VIDEODRIVER=offscreen LD_PRELOAD="$bench/libts_malloc_count.so" "${pin[@]}" \
      "$bench/screens_bench" --sizes 1080x1920 --frames "$screen_frames"
  fi
  if has window; then
    if ! command -v Xvfb >/dev/null; then
      echo "run-all: no Xvfb (apt-get install xvfb libgl1-mesa-dri): the window part is skipped" |
        tee -a "$log"
    elif start_xvfb; then
      part window "^screens_bench: size|bare side:" "s/^screens_bench:/window:/" env \
        DISPLAY="$display" SDL_VIDEODRIVER=x11 "${pin[@]}" "$bench/screens_bench" \
        --sizes 1080x1920 --frames "$screen_frames" --idle 10
      stop_xvfb
    else
      echo "run-all: Xvfb did not start (see $out/xvfb.log)" | tee -a "$log"
    fi
  fi
done

python3 "$root/bench/run-all-tables.py" "$out" "$runs" | tee "$out/tables.txt"
