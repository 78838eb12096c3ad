#!/usr/bin/env bash
# Builds the Debian package deeprun_<version>_amd64.deb from the optimised build and prints its
# path. An existing build folder is reused, so only what changed is built.
#   scripts/package.sh [BUILD_DIR] [OUT_DIR]   (defaults: build/release, build/package)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/release}
out=${2:-build/package}
if [ ! -f "$build/CMakeCache.txt" ]; then
    [ "$build" = build/release ] || { echo "package.sh: $build is not a configured build" >&2; exit 1; }
    cmake --preset release >/dev/null
fi
cmake --build "$build" --target deeprun deeprun_icons
mkdir -p "$out"
out=$(cd "$out" && pwd)
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$out" >"$out/cpack.log" 2>&1 ||
    { cat "$out/cpack.log" >&2; exit 1; }
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
deb="$out/deeprun_${version}_$(dpkg --print-architecture).deb"
[ -f "$deb" ] || { echo "package.sh: $deb was not made" >&2; cat "$out/cpack.log" >&2; exit 1; }
echo "$deb"
