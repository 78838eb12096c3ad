#!/usr/bin/env bash
# Renders the screenshots in docs/screens/ with the headless game (offscreen, 1280 x 720):
# every screen in English and Korean, the run with either hand.
#   scripts/screenshots.sh [BUILD_DIR]   (default build/release, built beforehand)
set -euo pipefail
cd "$(dirname "$0")/.."
game="${1:-build/release}/deeprun"
out=docs/screens
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"
export SDL_AUDIODRIVER=dummy

# shot NAME LANG SECONDS [script lines...]
shot() {
    local name=$1 lang=$2 at=$3
    shift 3
    printf '%s\n' "$@" >"$work/$name.txt"
    "$game" --headless --lang "$lang" --seed 3 --data-dir "$work/data-$name" \
        --input "$work/$name.txt" --seconds "$(awk -v t="$at" 'BEGIN { print t + 0.5 }')" \
        --screenshot "$out/$name.png@$at" >/dev/null
}

for lang in en kr; do
    shot "title-$lang" "$lang" 7.5
    shot "start-$lang" "$lang" 1.5 "0.2 tap TitleSkip"
    shot "run-right-$lang" "$lang" 9 "0.2 tap TitleSkip" "1.5 tap StartButton" \
        "3 hold ClimbButton" "3.6 release ClimbButton" "5 hold GunButton" "5.8 hold ClimbButton" \
        "6.3 release ClimbButton"
    shot "run-left-$lang" "$lang" 9 "0.2 tap TitleSkip" "1 tap SettingsButton" \
        "2 tap HandToggle" "2.5 tap SettingsCloseButton" "3.5 tap StartButton" \
        "5 hold ClimbButton" "5.6 release ClimbButton" "6 hold GunButton"
    shot "pause-$lang" "$lang" 6 "0.2 tap TitleSkip" "1.5 tap StartButton" "4 tap PauseButton"
    shot "shop-$lang" "$lang" 3 "0.2 tap TitleSkip" "1.5 tap ShopButton"
    shot "settings-$lang" "$lang" 3 "0.2 tap TitleSkip" "1.5 tap SettingsButton"
    shot "controls-$lang" "$lang" 4.5 "0.2 tap TitleSkip" "1.5 tap SettingsButton" \
        "2.5 tap ControlsButton" "3.5 tap RocketKey"
    # The autopilot's first run with seed 12 ends a little before 27 s; its result is up by 29 s.
    "$game" --headless --lang "$lang" --seed 12 --skip-title --autoplay \
        --data-dir "$work/data-result-$lang" --seconds 29.9 \
        --screenshot "$out/result-$lang.png@29.6" >/dev/null
done
# Three of the deeper stages, from one long run of the autopilot.
"$game" --headless --lang en --seed 8 --autoplay --data-dir "$work/data-stages" --seconds 1139.5 \
    --screenshot "$out/stage-650m.png@1089.3" --screenshot "$out/stage-900m.png@1112.8" \
    --screenshot "$out/stage-1200m.png@1139.0" >/dev/null
echo "screenshots written to $out"
