#!/bin/sh
# Runs every fuzz target for a short while on its seed corpus; for CI.
#   fuzz/run-short.sh [BUILD_DIR] [SECONDS]
# BUILD_DIR is a build of the "fuzz" preset (default build/fuzz). Exits non-zero when a target
# finds a crash or a sanitizer report.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-"$here/../build/fuzz"}
seconds=${2:-20}
status=0
for target in "$build"/fuzz/fuzz_*; do
    [ -x "$target" ] || continue
    name=$(basename "$target" | sed 's/^fuzz_//')
    corpus="$here/corpus/$name"
    work=$(mktemp -d)
    echo "== $name for ${seconds}s"
    # New inputs go to a scratch folder so the committed seed corpus stays small.
    if ! "$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
            -artifact_prefix="$work/" "$work" "$corpus" >"$work/log" 2>&1; then
        tail -n 40 "$work/log"
        echo "!! $name failed; artifacts in $work"
        status=1
        continue
    fi
    tail -n 1 "$work/log"
    rm -rf "$work"
done
exit $status
