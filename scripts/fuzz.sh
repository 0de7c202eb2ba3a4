#!/usr/bin/env bash
# Builds the libFuzzer targets of tests/fuzz with clang (in build-fuzz/) and runs each one for
# SECONDS (default 60) from its seed corpus in tests/fuzz/corpus/<target>. Prints one line per
# target with its executions and findings, and exits 1 when any target found something (the
# inputs are kept in build-fuzz/findings/<target>/; turn each into a regular test).
#   scripts/fuzz.sh [seconds]        FUZZ_JOBS=N runs N targets at once (default 1)
#   FUZZ_TARGETS="SvgSizeFuzz ..."   runs only those
set -uo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds="${1:-60}"
build="${FUZZ_BUILD:-$root/build-fuzz}"
jobs="${FUZZ_JOBS:-1}"

if ! command -v clang++ >/dev/null; then
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -q && DEBIAN_FRONTEND=noninteractive \
    "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends clang
fi

mkdir -p "$build"
CXX=clang++ cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTS_FUZZ=ON \
  -DTS_BUILD_TESTS=OFF -DTS_BUILD_BENCH=OFF >"$build/configure.log" 2>&1 ||
  { cat "$build/configure.log"; echo "fuzz: configure failed"; exit 1; }
cmake --build "$build" -j "${FUZZ_BUILD_JOBS:-4}" --target fuzz_targets >"$build/build.log" 2>&1 ||
  { tail -n 60 "$build/build.log"; echo "fuzz: build failed"; exit 1; }

targets="${FUZZ_TARGETS:-$(cd "$root/tests/fuzz" && ls *Fuzz.cpp | sed 's/\.cpp$//')}"

run_one() {
  local t="$1"
  local work="$build/corpus/$t" findings="$build/findings/$t" log="$build/logs/$t.log"
  mkdir -p "$work" "$findings" "$build/logs"
  # Seeds stay untouched in the repo; new inputs go to the work corpus.
  "$build/tests/fuzz/$t" "$work" "$root/tests/fuzz/corpus/$t" -max_total_time="$seconds" \
    -timeout=10 -rss_limit_mb=4096 -print_final_stats=1 \
    -artifact_prefix="$findings/" >"$log" 2>&1
  local execs found
  execs="$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' | tail -n 1)"
  found="$(find "$findings" -type f | wc -l)"
  echo "fuzz: $t seconds=$seconds execs=${execs:-0} findings=$found"
}

export -f run_one
export build root seconds
status=0
summary="$(printf '%s\n' $targets | xargs -P "$jobs" -I{} bash -c 'run_one {}')"
echo "$summary" | sort
if echo "$summary" | grep -qv 'findings=0$'; then
  echo "fuzz: findings kept in $build/findings/ (logs in $build/logs/)"
  status=1
fi
exit $status
