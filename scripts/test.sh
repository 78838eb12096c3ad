#!/usr/bin/env bash
# Builds everything and runs every test: the optimised build and its Debian package, then the
# same tests under AddressSanitizer + UndefinedBehaviorSanitizer. Exits non-zero on the first
# failure.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh

jobs=$(nproc)
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
# Nothing here needs the desktop. Run from a desktop session, SDL's D-Bus probe would reach (or
# start, through the display) a session bus, and LeakSanitizer reports that library's memory at
# exit; without the session's variables every machine runs the tests alike.
unset DISPLAY WAYLAND_DISPLAY DBUS_SESSION_BUS_ADDRESS

# Each stage says what it took: its wall time, and the CPU time (user, sys) of all run so far,
# so the cost of the whole stays in sight.
cpu_file=$(mktemp)
trap 'rm -f "$cpu_file"' EXIT
stage() {
  if [ -n "${stage_name:-}" ]; then
    # times in this shell: in $(...) it would speak of the subshell.
    times >"$cpu_file"
    echo "-- $stage_name: $((SECONDS - stage_start)) s; CPU so far (user, sys): $(tail -n 1 "$cpu_file")"
  fi
  stage_name=$1
  stage_start=$SECONDS
  if [ -n "$1" ]; then echo "== $1"; fi
}

stage "release build"
# Line tables only: the tests need no more, and full debug info is a third of this stage.
cmake --preset release -DDEEPRUN_WERROR=ON -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" \
  -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" >/dev/null
cmake --build --preset release -j "$jobs"
ctest --preset release -j "$jobs"

stage "Debian package: install, play as an ordinary user, remove"
bash scripts/package-test.sh build/release

stage "browser build, tested in headless Chromium"
bash scripts/web.sh --no-serve
bash scripts/web-test.sh

stage "sanitizer build (ASan + UBSan)"
# Line tables are all a sanitizer's report needs; full debug info costs a sixth more to build.
cmake --preset asan -DDEEPRUN_BENCH=OFF -DCMAKE_CXX_FLAGS_DEBUG=-g1 -DCMAKE_C_FLAGS_DEBUG=-g1 >/dev/null
cmake --build --preset asan -j "$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --preset asan -j "$jobs"

stage "short fuzz runs (clang, libFuzzer)"
# -O1 with line tables, as libFuzzer builds usually are: a third less to build than -O2 -g.
cmake --preset fuzz -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -gline-tables-only -DNDEBUG" \
  -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -gline-tables-only -DNDEBUG" >/dev/null
cmake --build --preset fuzz -j "$jobs" --target fuzz_decrypt fuzz_profile_read fuzz_table_read \
  fuzz_level_read fuzz_input_script fuzz_command_line
bash fuzz/run-short.sh build/fuzz "${DEEPRUN_FUZZ_SECONDS:-20}"
stage ""
echo "all tests passed"
