#!/bin/sh
# Redraws the contact sheets and mock-ups in docs/art/ from assets/sprites/, through the same
# rasteriser the game uses. Run from the repository root:
#   tools/svgpreview/make_art_docs.sh [path/to/svgpreview]
set -eu
BIN=${1:-build/release/tools/svgpreview/svgpreview}
A=assets/sprites
OUT=docs/art
mkdir -p "$OUT"

"$BIN" check "$A/run" "$A/scenery" "$A/icons" "$A/ui" | tail -n 1

"$BIN" sheet "$OUT/submarines.png" "$A"/run/submarine*.svg "$A"/run/gun.svg \
    "$A"/run/propeller_*.svg "$A"/run/engine_bubbles.svg "$A"/run/muzzle_flash.svg \
    --natural --scale 2 --cols 5
"$BIN" sheet "$OUT/sharks.png" "$A"/run/shark_*.svg --cell 220 --cols 6 --bg 1B5A86
"$BIN" sheet "$OUT/run_objects.png" "$A"/run/mine_*.svg "$A"/run/chain_link.svg \
    "$A"/run/coin*.svg "$A"/run/powerup_*.svg "$A"/run/bullet.svg "$A"/run/rocket.svg \
    "$A"/run/auto_shot.svg "$A"/run/explosion_*.svg "$A"/run/bubble.svg "$A"/run/damage_*.svg \
    "$A"/run/hpbar_*.svg "$A"/run/shield.svg "$A"/run/magnet.svg --cell 140 --cols 8
"$BIN" sheet "$OUT/scenery.png" "$A/scenery" --cell 300 --cols 4 --bg 0B1E3A
"$BIN" sheet "$OUT/icons.png" "$A/icons" --cell 112 --cols 7
"$BIN" sheet "$OUT/ui.png" "$A/ui" --cell 200 --cols 7 --bg 1B5A86

for m in run menu shop; do
    "$BIN" compose "$OUT/mock_$m.png" 1920 1080 "@tools/svgpreview/mockups/$m.txt"
done
ls -l "$OUT"
