#!/usr/bin/env bash
# Builds everything and runs every test: the optimised build and its Debian package, then the
# same tests under AddressSanitizer + UndefinedBehaviorSanitizer. Exits non-zero on the first
# failure.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh

jobs=$(nproc)
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

echo "== release build"
cmake --preset release -DDEEPRUN_WERROR=ON >/dev/null
cmake --build --preset release -j "$jobs"
ctest --preset release -j "$jobs"

echo "== Debian package: install, play as an ordinary user, remove"
bash scripts/package-test.sh build/release

echo "== browser build, tested in headless Chromium"
bash scripts/web.sh --no-serve
bash scripts/web-test.sh

echo "== sanitizer build (ASan + UBSan)"
cmake --preset asan -DDEEPRUN_BENCH=OFF >/dev/null
cmake --build --preset asan -j "$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --preset asan -j "$jobs"

echo "== short fuzz runs (clang, libFuzzer)"
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$jobs" --target fuzz_decrypt fuzz_profile_read fuzz_table_read \
  fuzz_level_read fuzz_input_script fuzz_command_line
bash fuzz/run-short.sh build/fuzz "${DEEPRUN_FUZZ_SECONDS:-20}"
echo "all tests passed"
