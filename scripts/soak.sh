#!/usr/bin/env bash
# Soak run: the autopilot plays for an hour of game time (runs, deaths, restarts) in the
# AddressSanitizer + UBSan build; any sanitizer report fails it. Prints what stayed alive.
#   scripts/soak.sh [GAME_SECONDS] [SEED]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-3600}
seed=${2:-11}
cmake --preset asan -DDEEPRUN_BENCH=OFF >/dev/null
cmake --build --preset asan --target deeprun
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  build/asan/deeprun --headless --skip-title --autoplay --seed "$seed" --seconds "$seconds" \
  --data-dir "$work/data" --report "$work/report.json"
python3 - "$work/report.json" <<'PY'
import json, sys
r = json.load(open(sys.argv[1]))
print(f"runs {r['runs']}, live objects {r['objects']}, log {r['log']}, ads {r['ads']}")
PY
