#!/usr/bin/env bash
# Usage: scripts/web-deps.sh [--jobs N]
#
# Builds the libraries Deep Run links (SDL2, SDL2_image, SDL2_ttf + FreeType, SDL2_mixer, Box2D,
# OpenSSL's libcrypto) as static WebAssembly libraries with Debian's emscripten, from Debian's
# own source packages at the versions the desktop build links, and copies the nlohmann-json and
# glm headers beside them. Debian 12, as root or through sudo.
#
# The result is a prefix build/web-deps/<key>/ (key: the versions and this script), also reached
# as build/web-deps/current. Its deeprun-web-deps.cmake gives the desktop build's imported
# targets. The prefix's absolute path is the last line of stdout; progress goes to stderr.
# A second run with nothing changed only checks the versions.
set -euo pipefail

usage() { sed -n '2p' "$0" | sed 's/^# //' >&2; }
die() {
  echo "web-deps: error: $*" >&2
  exit 1
}
say() { echo "web-deps: $*" >&2; }

jobs=$(nproc)
while [ $# -gt 0 ]; do
  case "$1" in
  --jobs)
    [ $# -ge 2 ] || die "--jobs needs a number"
    jobs=$2
    shift 2
    ;;
  --jobs=*)
    jobs=${1#--jobs=}
    shift
    ;;
  -h | --help)
    usage
    exit 0
    ;;
  *)
    usage
    die "unknown argument: $1"
    ;;
  esac
done
[[ "$jobs" =~ ^[1-9][0-9]*$ ]] || die "--jobs wants a positive number, not '$jobs'"

script="$(readlink -f "${BASH_SOURCE[0]}")"
root="$(cd "$(dirname "$script")/.." && pwd)"
template_dir="$root/cmake/web/deps"
base="$root/build/web-deps"
case "$root" in *[[:space:]]*) die "the repository's path must not contain spaces: $root" ;; esac
[ -f "$template_dir/deeprun-web-deps.cmake.in" ] || die "missing $template_dir/deeprun-web-deps.cmake.in"

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || die "run as root or install sudo"
  sudo_cmd=(sudo)
fi

# --- 1. tools ------------------------------------------------------------------------------
needed=(emscripten dpkg-dev nlohmann-json3-dev libglm-dev make perl)
command -v node >/dev/null || needed+=(nodejs)
missing=()
for p in "${needed[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  say "installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -qq || die "apt-get update failed"
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >&2 ||
    die "could not install ${missing[*]}"
fi
export NODE_PATH=/usr/share/nodejs # emcc's JS optimiser needs Debian's acorn

# --- versions: the source package behind each -dev package the desktop build links -----------
# "source-package dev-package" pairs.
libs=(
  "libsdl2 libsdl2-dev"
  "libsdl2-image libsdl2-image-dev"
  "libsdl2-ttf libsdl2-ttf-dev"
  "libsdl2-mixer libsdl2-mixer-dev"
  "freetype libfreetype-dev"
  "box2d libbox2d-dev"
  "openssl libssl-dev"
)

# Prints the source version of a -dev package: the installed one, else apt's candidate.
wanted_version() {
  local dev=$1 v
  v=$(dpkg-query -W -f='${db:Status-Abbrev}|${source:Version}' "$dev" 2>/dev/null || true)
  if [[ "$v" == ii* ]]; then
    echo "${v#*|}"
    return
  fi
  v=$(apt-cache show --no-all-versions "$dev" 2>/dev/null |
    awk '/^Source:/ && $3 != "" { gsub(/[()]/, "", $3); src = $3 } /^Version:/ { ver = $2 }
         END { if (src != "") print src; else print ver }')
  [ -n "$v" ] || die "no version of $dev is installed or available (apt-get update?)"
  echo "$v"
}

declare -A want
versions_text=""
for pair in "${libs[@]}"; do
  read -r src dev <<<"$pair"
  want[$src]=$(wanted_version "$dev")
  versions_text+="$src ${want[$src]}"$'\n'
done
emver=$(dpkg-query -W -f='${Version}' emscripten)
versions_text+="emscripten $emver"$'\n'

key=$(
  {
    printf '%s' "$versions_text"
    sha256sum "$script" "$template_dir"/* | cut -d' ' -f1
  } | sha256sum | cut -c1-16
)
prefix="$base/$key"
if [ -f "$prefix/.complete" ]; then
  ln -sfn "$key" "$base/current"
  say "up to date"
  echo "$prefix"
  exit 0
fi

# --- 2. deb-src entry ----------------------------------------------------------------------
srclist=/etc/apt/sources.list.d/deeprun-deb-src.sources

# Prints one deb822 deb-src stanza for each deb entry of the machine (main only).
deb_src_stanzas() {
  local f=/etc/apt/sources.list.d/debian.sources
  if [ -f "$f" ]; then
    awk -v RS= '
      {
        types = ""; uris = ""; suites = ""; signed = ""; enabled = "yes"
        n = split($0, lines, "\n")
        for (i = 1; i <= n; i++) {
          l = lines[i]
          if (l ~ /^Types:/) types = l
          else if (l ~ /^URIs:/) uris = l
          else if (l ~ /^Suites:/) suites = l
          else if (l ~ /^Signed-By:/) signed = l
          else if (l ~ /^Enabled:[ \t]*no/) enabled = "no"
        }
        if (types ~ /[ \t]deb([ \t]|$)/ && uris != "" && suites != "" && enabled == "yes") {
          printf "Types: deb-src\n%s\n%s\nComponents: main\n", uris, suites
          if (signed != "") print signed
          print ""
        }
      }' "$f"
  fi
  if [ -f /etc/apt/sources.list ]; then
    # One-line form: deb [options] URI suite components...
    awk '$1 == "deb" {
      i = 2; opts = ""
      if ($2 ~ /^\[/) { while ($i !~ /\]$/) { opts = opts " " $i; i++ } opts = opts " " $i; i++ }
      printf "Types: deb-src\nURIs: %s\nSuites: %s\nComponents: main\n", $i, $(i + 1)
      if (match(opts, /signed-by=[^] ]+/)) print "Signed-By: " substr(opts, RSTART + 10, RLENGTH - 10)
      print ""
    }' /etc/apt/sources.list
  fi
}

ensure_deb_src() {
  [ -f "$srclist" ] && return 1
  local stanzas
  stanzas=$(deb_src_stanzas)
  [ -n "$stanzas" ] || die "found no deb entry in /etc/apt/sources.list.d/debian.sources or /etc/apt/sources.list"
  say "adding $srclist"
  printf '# Source packages for building Deep Run'"'"'s libraries for the web (scripts/web-deps.sh).\n%s\n' \
    "$stanzas" | "${sudo_cmd[@]}" tee "$srclist" >/dev/null
  return 0
}

apt_updated=0
apt_update() {
  [ $apt_updated -eq 1 ] && return
  say "apt-get update"
  "${sudo_cmd[@]}" apt-get update -qq || die "apt-get update failed"
  apt_updated=1
}

# --- 3. sources ----------------------------------------------------------------------------
declare -A srcdir have
fetch_source() {
  local pkg=$1 ver=$2 dir="$base/src/${1}_$2" v tried=()
  if [ -f "$dir/.fetched" ]; then
    have[$pkg]=$(cat "$dir/.fetched")
    srcdir[$pkg]=$(find "$dir" -mindepth 1 -maxdepth 1 -type d | head -n1)
    [ -n "${srcdir[$pkg]}" ] && return
  fi
  if ensure_deb_src; then apt_update; fi
  local known
  known=$(apt-cache showsrc "$pkg" 2>/dev/null || true)
  [[ "$known" == *$'\n'Version:* || "$known" == Version:* ]] || apt_update
  # The archive keeps only some versions of a source: the wanted one first, then the other
  # versions of the same upstream series, newest first.
  local candidates=("$ver")
  local series=${ver%%[-+~]*}
  series=${series%.*}
  while read -r v; do
    [ "$v" = "$ver" ] && continue
    [[ "$v" == "$series".* ]] && candidates+=("$v")
  done < <(apt-cache showsrc "$pkg" 2>/dev/null | awk '/^Version:/ { print $2 }' |
    sort -u | sort -r -V)
  rm -rf "$dir"
  for v in "${candidates[@]}"; do
    mkdir -p "$dir"
    tried+=("$v")
    if (cd "$dir" && apt-get source -qq "$pkg=$v" >"$dir/.log" 2>&1); then
      [ "$v" = "$ver" ] || say "warning: $pkg $ver is not in the archive; using $v"
      srcdir[$pkg]=$(find "$dir" -mindepth 1 -maxdepth 1 -type d | head -n1)
      [ -n "${srcdir[$pkg]}" ] || die "apt-get source $pkg=$v unpacked nothing"
      echo "$v" >"$dir/.fetched"
      have[$pkg]=$v
      return
    fi
    rm -rf "$dir"
  done
  die "apt-get source $pkg failed for ${tried[*]}"
}

for pair in "${libs[@]}"; do
  read -r src _ <<<"$pair"
  fetch_source "$src" "${want[$src]}"
done

# --- 4. build ------------------------------------------------------------------------------
work="$base/work/$key"
rm -rf "$prefix" "$work"
mkdir -p "$prefix/include/SDL2" "$prefix/lib" "$work/bin"
say "building into $prefix with $jobs jobs"

# emcc only adds flags and calls clang for -c, but each call costs ~0.4 s of Python. Take its
# clang command once and compile with clang itself, if that gives the very same objects.
make_compiler() {
  local name=$1 driver=$2 ext=$3 line args=() t
  shift 3
  local extra=("$@")
  printf 'int deeprun_probe(int x) { return x * 3; }\n' >"$work/probe.$ext"
  line=$(cd "$work" && "$driver" -v "${extra[@]}" -c "probe.$ext" -o probe0.o 2>&1) || line=""
  line=$(grep -m1 -- '-target wasm32' <<<"$line") || line=""
  read -ra toks <<<"$line"
  for t in "${toks[@]}"; do
    [ "$t" = "-v" ] && break
    args+=("${t//\"/}")
  done
  {
    echo '#!/bin/sh'
    printf 'exec'
    printf ' %q' "${args[@]}"
    printf ' "$@"\n'
  } >"$work/bin/$name"
  chmod +x "$work/bin/$name"
  if [ ${#args[@]} -lt 3 ] ||
    ! (cd "$work" && "$driver" -O2 "${extra[@]}" -c "probe.$ext" -o probe1.o &&
      "$work/bin/$name" -O2 "${extra[@]}" -c "probe.$ext" -o probe2.o) 2>/dev/null ||
    ! cmp -s "$work/probe1.o" "$work/probe2.o"; then
    say "note: compiling through $driver (its clang command could not be reproduced)"
    printf '#!/bin/sh\nexec %s "$@"\n' "$driver" >"$work/bin/$name"
  fi
}
make_compiler wcc emcc c
make_compiler wcxx em++ cpp -fexceptions
wcc="$work/bin/wcc"
wcxx="$work/bin/wcxx"

# build_archive NAME RSP SRC...: compiles SRC with the flags in response file RSP, in parallel,
# into $prefix/lib/libNAME.a.
build_archive() {
  local name=$1 rsp=$2 i=0 s o cc
  shift 2
  local dir="$work/$name/obj" mk="$work/$name/objects.mk" objs=()
  mkdir -p "$dir"
  {
    for s in "$@"; do
      i=$((i + 1))
      o="$dir/$i-$(basename "$s").o"
      objs+=("$o")
      case "$s" in *.c) cc=$wcc ;; *) cc=$wcxx ;; esac
      printf '%s: %s\n\t%s @%s -c %s -o %s\n' "$o" "$s" "$cc" "$rsp" "$s" "$o"
    done
    printf 'all:'
    printf ' %s' "${objs[@]}"
    printf '\n'
  } >"$mk"
  make -s -f "$mk" all
  rm -f "$prefix/lib/lib$name.a"
  emar rcs "$prefix/lib/lib$name.a" "${objs[@]}"
}

# Source paths in the objects (assertion messages) are relative to build/web-deps/, so that the
# libraries do not depend on where the repository is.
file_map="-ffile-prefix-map=$base/="

# Writes a response file of compiler flags, one a line, and prints its path.
flags() {
  local f="$work/$1.rsp"
  shift
  printf '%s\n' "$@" "$file_map" >"$f"
  echo "$f"
}

# Headers first: the libraries that build on SDL2 or FreeType need them, not their archives.
sdl=${srcdir[libsdl2]}
cp "$sdl"/include/*.h "$prefix/include/SDL2/"
ft=${srcdir[freetype]}
mkdir -p "$prefix/include/freetype2"
cp -r "$ft/include/." "$prefix/include/freetype2/"
find "$prefix/include/freetype2" -type f ! -name '*.h' -delete
# No zlib, bzip2, png, harfbuzz or brotli; only the drivers for TrueType and OpenType fonts.
sed -i -e 's|^#define FT_CONFIG_OPTION_USE_ZLIB|/* #undef FT_CONFIG_OPTION_USE_ZLIB */|' \
  -e 's|^#define FT_CONFIG_OPTION_USE_LZW|/* #undef FT_CONFIG_OPTION_USE_LZW */|' \
  -e 's|^#define FT_CONFIG_OPTION_INCLUDE_ZLIB|/* #undef FT_CONFIG_OPTION_INCLUDE_ZLIB */|' \
  "$prefix/include/freetype2/freetype/config/ftoption.h"
cat >"$prefix/include/freetype2/freetype/config/ftmodule.h" <<'EOF'
/* The modules of this WebAssembly build: TrueType and OpenType (CFF) fonts only. */
FT_USE_MODULE( FT_Module_Class, autofit_module_class )
FT_USE_MODULE( FT_Driver_ClassRec, tt_driver_class )
FT_USE_MODULE( FT_Driver_ClassRec, cff_driver_class )
FT_USE_MODULE( FT_Module_Class, psaux_module_class )
FT_USE_MODULE( FT_Module_Class, psnames_module_class )
FT_USE_MODULE( FT_Module_Class, pshinter_module_class )
FT_USE_MODULE( FT_Module_Class, sfnt_module_class )
FT_USE_MODULE( FT_Renderer_Class, ft_smooth_renderer_class )
FT_USE_MODULE( FT_Renderer_Class, ft_raster1_renderer_class )
/* EOF */
EOF

build_sdl2() {
  local s=$sdl/src srcs=() d
  # SDL_config.h picks SDL_config_emscripten.h: emscripten video, audio, joystick, power,
  # filesystem, locale, timer; dummy haptic and sensor; threads off. The core files keep
  # their own #if guards, so taking every one is safe.
  for d in . atomic audio cpuinfo dynapi events file haptic joystick locale misc power render \
    render/opengles2 render/software sensor stdlib thread timer video video/yuv2rgb; do
    srcs+=("$s/$d"/*.c)
  done
  srcs+=("$s"/audio/{emscripten,disk,dummy}/*.c "$s"/video/emscripten/*.c
    "$s"/joystick/emscripten/*.c "$s"/haptic/dummy/*.c "$s"/sensor/dummy/*.c
    "$s"/power/emscripten/*.c "$s"/filesystem/emscripten/*.c "$s"/timer/unix/*.c
    "$s"/loadso/dlopen/*.c "$s"/locale/emscripten/*.c "$s"/misc/emscripten/*.c
    "$s"/thread/generic/*.c)
  build_archive SDL2 "$(flags sdl2 -O2 -w -I"$prefix/include/SDL2" -I"$s")" "${srcs[@]}"
}

build_sdl2_image() {
  local s=${srcdir[libsdl2-image]}
  cp "$s/SDL_image.h" "$prefix/include/SDL2/"
  # PNG through stb_image (loading) and miniz (IMG_SavePNG), SVG through nanosvg. The other
  # formats' files still give IMG.c its stubs.
  build_archive SDL2_image "$(flags sdl2_image -O2 -w -DLOAD_PNG -DLOAD_SVG -DUSE_STBIMAGE \
    -DSDL_IMAGE_SAVE_JPG=0 -I"$prefix/include/SDL2" -I"$s")" "$s"/IMG*.c
}

build_sdl2_ttf() {
  local s=${srcdir[libsdl2-ttf]}
  cp "$s/SDL_ttf.h" "$prefix/include/SDL2/"
  build_archive SDL2_ttf "$(flags sdl2_ttf -O2 -w -DTTF_USE_HARFBUZZ=0 \
    -I"$prefix/include/SDL2" -I"$prefix/include/freetype2")" "$s"/SDL_ttf.c
}

build_sdl2_mixer() {
  local s=${srcdir[libsdl2-mixer]}
  cp "$s/include/SDL_mixer.h" "$prefix/include/SDL2/"
  # WAV and Ogg Vorbis (stb_vorbis, bundled) only.
  build_archive SDL2_mixer "$(flags sdl2_mixer -O2 -w -DMUSIC_WAV -DMUSIC_OGG -DOGG_USE_STB \
    -I"$prefix/include/SDL2" -I"$s/src" -I"$s/src/codecs")" \
    "$s"/src/*.c "$s"/src/codecs/{load_aiff,load_voc,music_wav,music_ogg_stb,mp3utils}.c
}

build_freetype() {
  local s=$ft/src
  build_archive freetype "$(flags freetype -O2 -w -DFT2_BUILD_LIBRARY \
    -I"$prefix/include/freetype2")" \
    "$s"/base/{ftsystem,ftinit,ftdebug,ftbase,ftbbox,ftbitmap,ftglyph,ftstroke,ftsynth,ftmm}.c \
    "$s"/{autofit/autofit,truetype/truetype,cff/cff,psaux/psaux,psnames/psnames}.c \
    "$s"/{pshinter/pshinter,sfnt/sfnt,smooth/smooth,raster/raster}.c
}

build_box2d() {
  local s=${srcdir[box2d]}
  cp -r "$s/include/box2d" "$prefix/include/"
  build_archive box2d "$(flags box2d -O2 -std=c++11 -fexceptions -I"$s/include" -I"$s/src")" \
    "$s"/src/*/*.cpp
}

# Only what the game's cipher, hashes and key derivation need: PBKDF2-HMAC-SHA1, AES-CBC, MD5,
# SHA-1, base64 and RAND. No TLS, engines, sockets, threads or assembler.
openssl_options=(
  no-asm no-threads no-shared no-pic no-dso no-engine no-sock no-tests no-afalgeng no-ui-console
  no-legacy no-des no-idea no-camellia no-seed no-bf no-cast no-rc2 no-rc4 no-rc5 no-md4
  no-mdc2 no-whirlpool no-rmd160 no-sm2 no-sm3 no-sm4 no-chacha no-poly1305 no-aria no-blake2
  no-scrypt no-ec no-dh no-dsa no-cms no-ct no-ocsp no-srp no-ts no-comp no-async no-siphash
  no-siv no-ocb no-gost no-srtp no-rfc3779 no-ssl-trace no-ssl3 no-tls1 no-tls1_1 no-dtls
)

build_openssl() {
  local s=${srcdir[openssl]} b="$work/openssl"
  mkdir -p "$b"
  # Not emconfigure: its CROSS_COMPILE=em turns emcc into "ememcc".
  (cd "$b" && perl "$s/Configure" linux-generic32 "${openssl_options[@]}" \
    CC="$wcc" AR=emar RANLIB=emranlib CFLAGS="-O2 $file_map" --prefix=/ --openssldir=/ssl)
  make -C "$b" -s build_generated
  make -C "$b" -s libcrypto.a
  cp "$b/libcrypto.a" "$prefix/lib/"
  mkdir -p "$prefix/include/openssl"
  cp "$s"/include/openssl/*.h "$b"/include/openssl/*.h "$prefix/include/openssl/"
}

# All the libraries' makes draw on one pool of --jobs (GNU make's jobserver; each make also
# runs one job of its own), so the small ones leave their share to the big ones as they end.
mkfifo "$work/jobserver"
exec {jobserver}<>"$work/jobserver"
rm "$work/jobserver"
printf '%*s' $((jobs - 1)) '' | tr ' ' '+' >&"$jobserver"
export MAKEFLAGS="-j$jobs --jobserver-auth=$jobserver,$jobserver"

# Each library builds in the background with its own log; a failure shows that log's end.
# OpenSSL, the longest (its Configure alone is serial), goes first.
declare -A pid_of
for lib in openssl sdl2 freetype box2d sdl2_mixer sdl2_image sdl2_ttf; do
  (
    set -euo pipefail
    t0=$SECONDS
    "build_$lib"
    echo "$lib built in $((SECONDS - t0)) s"
  ) >"$work/$lib.log" 2>&1 &
  pid_of[$lib]=$!
done
failed=()
for lib in "${!pid_of[@]}"; do
  if wait "${pid_of[$lib]}"; then
    say "$(tail -n1 "$work/$lib.log")"
  else
    failed+=("$lib")
  fi
done
if [ ${#failed[@]} -gt 0 ]; then
  for lib in "${failed[@]}"; do
    echo "web-deps: $lib failed; its first errors, then the end of $work/$lib.log:" >&2
    grep -m 3 -i 'error' "$work/$lib.log" >&2 || true
    echo "..." >&2
    tail -n 20 "$work/$lib.log" >&2
  done
  die "could not build ${failed[*]}"
fi

exec {jobserver}>&-
unset MAKEFLAGS

# Header-only libraries: Debian's headers as they are.
cp -r /usr/include/nlohmann "$prefix/include/"
cp -r /usr/include/glm "$prefix/include/"

# --- 5. the consumer's CMake file ----------------------------------------------------------
cp "$template_dir/library-funcs.json" "$prefix/"
{
  echo "# Generated by scripts/web-deps.sh from cmake/web/deps/deeprun-web-deps.cmake.in."
  for pair in "${libs[@]}"; do
    read -r src _ <<<"$pair"
    echo "#   $src ${have[$src]}"
  done
  echo "#   emscripten $emver"
  cat "$template_dir/deeprun-web-deps.cmake.in"
} >"$prefix/deeprun-web-deps.cmake"
for pair in "${libs[@]}"; do
  read -r src _ <<<"$pair"
  echo "$src ${have[$src]}"
done >"$prefix/versions.txt"
echo "emscripten $emver" >>"$prefix/versions.txt"

rm -rf "$work"
touch "$prefix/.complete"
ln -sfn "$key" "$base/current"
# Earlier builds (other versions, an older script, killed runs) are of no further use.
for old in "$base"/* "$base"/work/*; do
  case "$(basename "$old")" in "$key" | current | src | work) continue ;; esac
  [[ "$(basename "$old")" =~ ^[0-9a-f]{16}$ ]] && rm -rf "$old"
done
rmdir "$base/work" 2>/dev/null || true
say "done"
echo "$prefix"
