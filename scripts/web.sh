#!/usr/bin/env bash
# Builds the browser version of Deep Run into build/web/ and serves it.
#
#   scripts/web.sh [--no-serve] [--host ADDR] [--port N]
#
# Installs what is missing (Debian packages), builds the libraries for WebAssembly once per
# machine (scripts/web-deps.sh), makes the encrypted tables and sounds with a native build,
# then builds the page. A second run rebuilds only what changed. The page is served on
# 127.0.0.1:8080 unless --no-serve; --host 0.0.0.0 (or this machine's address) lets a phone on
# the same network open it. build/web/ can be copied to any static web host as it is.
set -euo pipefail
cd "$(dirname "$0")/.."

serve=1
host=127.0.0.1
port=8080
while [ $# -gt 0 ]; do
  case "$1" in
    --no-serve) serve=0 ;;
    --host) [ $# -ge 2 ] || { echo "web.sh: --host needs an address" >&2; exit 2; }; host=$2; shift ;;
    --port) [ $# -ge 2 ] || { echo "web.sh: --port needs a number" >&2; exit 2; }; port=$2; shift ;;
    -h|--help) sed -n '2,11p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "web.sh: unknown argument '$1' (see --help)" >&2; exit 2 ;;
  esac
  shift
done
case "$port" in ''|*[!0-9]*) echo "web.sh: --port needs a number" >&2; exit 2 ;; esac

bash scripts/setup.sh
web_packages=(emscripten python3-fonttools vorbis-tools nodejs)
missing=()
for p in "${web_packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

jobs=$(nproc)
echo "== libraries for WebAssembly"
prefix=$(bash scripts/web-deps.sh --jobs "$jobs" | tail -n 1)

echo "== tables and sounds (native build)"
cmake --preset release >/dev/null
cmake --build --preset release -j "$jobs" --target deeprun_assets deeprun_audio_assets

echo "== the page"
export NODE_PATH=/usr/share/nodejs
cmake --preset web -DDEEPRUN_WEB_DEPS="$prefix" -DDEEPRUN_HOST_ASSETS="$PWD/build/release/assets" >/dev/null
cmake --build --preset web -j "$jobs"
echo "built build/web/"

if [ "$serve" -eq 1 ]; then
  exec node web/serve.mjs --root build/web --host "$host" --port "$port"
fi
