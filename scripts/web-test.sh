#!/usr/bin/env bash
# Tests the built page (build/web/, made by scripts/web.sh) in Debian's headless Chromium,
# driven by playwright-core: the real page, served on 127.0.0.1, played.
set -euo pipefail
cd "$(dirname "$0")/.."

if [ ! -f build/web/index.html ]; then
  echo "web-test.sh: build/web/ has no page; run scripts/web.sh --no-serve first" >&2
  exit 1
fi
if ! command -v chromium >/dev/null 2>&1; then
  echo "Installing: chromium"
  sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends chromium
fi
(cd tests/web && npm ci --no-audit --no-fund --loglevel=error)
node --test --test-concurrency=1 --test-reporter=tap tests/web/*.test.mjs
