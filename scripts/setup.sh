#!/usr/bin/env bash
# Installs what building, playing and testing Deep Run needs on Debian 12 (as root or via sudo).
# Installs only what is missing, so it is quick on a machine that has everything.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config clang libclang-rt-14-dev clang-format
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev
  libfontconfig-dev fonts-noto-cjk
  libbox2d-dev nlohmann-json3-dev libssl-dev libglm-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  openssl xvfb xauth
  file  # with dpkg-shlibdeps (build-essential), the package's library dependencies
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
