#!/usr/bin/env bash
# Builds the Debian package from an existing optimised build, installs it, lets the installed
# game play 30 s headless as an ordinary user and removes it again, leaving the machine as it
# was (packages, the test user). Needs root or sudo.
#   scripts/package-test.sh [BUILD_DIR]   (default build/release)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/release}
user=deeprun-test

as_root=()
[ "$(id -u)" -ne 0 ] && as_root=(sudo)
fail() {
    echo "package test: $*" >&2
    exit 1
}
if dpkg-query -W -f='${Status}' deeprun 2>/dev/null | grep -q "ok installed"; then
    fail "deeprun is already installed on this machine; remove it first"
fi

work=$(mktemp -d)
created_user=
installed=
cleanup() {
    [ -z "$installed" ] || "${as_root[@]}" dpkg --purge deeprun >/dev/null || true
    if [ -f "$work/before" ]; then
        # Whatever apt-get pulled in for the package goes again.
        dpkg-query -W -f='${Package}\n' | sort >"$work/after"
        mapfile -t extra < <(comm -13 "$work/before" "$work/after")
        [ ${#extra[@]} -eq 0 ] || "${as_root[@]}" apt-get purge -y -qq "${extra[@]}" >/dev/null
    fi
    [ -z "$created_user" ] || "${as_root[@]}" userdel -r "$user" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

deb=$(bash scripts/package.sh "$build" "$build/package" | tail -n 1)
version=$(dpkg-deb -f "$deb" Version)
echo "package: $(basename "$deb"), $(du -k "$deb" | cut -f1) KiB, depends: $(dpkg-deb -f "$deb" Depends)"
case "$(dpkg-deb -f "$deb" Depends)" in
    *libsdl2-2.0-0*libbox2d*) ;;
    *libbox2d*libsdl2-2.0-0*) ;;
    *) fail "the package's library dependencies were not computed" ;;
esac

dpkg-query -W -f='${Package}\n' | sort >"$work/before"
installed=yes
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq --no-install-recommends \
    "$deb" >/dev/null
[ -x /usr/games/deeprun ] || fail "/usr/games/deeprun is missing"
[ "$(/usr/games/deeprun --version)" = "deeprun $version" ] ||
    fail "deeprun --version says '$(/usr/games/deeprun --version)', the package is $version"
for f in /usr/share/games/deeprun/Table/String.txt /usr/share/games/deeprun/Sound/bgm.wav \
    /usr/share/games/deeprun/sprites/run/submarine1.svg /usr/share/applications/com.deeprun.game.desktop \
    /usr/share/metainfo/com.deeprun.game.metainfo.xml /usr/share/man/man6/deeprun.6.gz \
    /usr/share/icons/hicolor/scalable/apps/deeprun.svg /usr/share/icons/hicolor/512x512/apps/deeprun.png; do
    [ -s "$f" ] || fail "$f is missing"
done
if command -v appstreamcli >/dev/null; then
    appstreamcli validate --no-net --pedantic /usr/share/metainfo/com.deeprun.game.metainfo.xml >/dev/null ||
        fail "appstreamcli does not accept the installed metadata"
fi

if ! id "$user" >/dev/null 2>&1; then
    "${as_root[@]}" useradd -m "$user"
    created_user=yes
fi
home=$(getent passwd "$user" | cut -d: -f6)
data="$home/.local/share/DeepRun/DeepRun"
touch "$work/start"
# A clean environment, as a player's session would have it; the working folder is the home.
"${as_root[@]}" runuser -u "$user" -- env -i HOME="$home" PATH=/usr/local/bin:/usr/bin:/bin:/usr/games \
    LANG=C.UTF-8 SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
    sh -c 'cd && exec deeprun --headless --autoplay --seconds 30 --report -' >"$work/report.json" ||
    fail "the installed game failed: $(cat "$work/report.json")"

# The report: a whole 30 s session in which the pilot played, without an error logged.
report=$(tr -d ' \n' <"$work/report.json")
for want in '"frames":1800,' '"distance":[1-9][0-9]*\.' '"saves":[1-9]' '"error":0}'; do
    grep -Eq "$want" <<<"$report" || fail "the report lacks $want: $(head -c 600 <<<"$report")"
done
# The player's data went to their own data folder, nothing into the installed one.
for f in prefs.json zzzz_False.txt; do
    "${as_root[@]}" test -f "$data/$f" || fail "no $f in $data"
done
[ "$("${as_root[@]}" stat -c %U "$data/prefs.json")" = "$user" ] || fail "$data/prefs.json is not the player's"
"${as_root[@]}" find "$data" -newer "$work/start" -type f | grep -q . || fail "nothing new in $data"
[ -z "$(find /usr/share/games/deeprun /usr/games/deeprun -newer "$work/start")" ] ||
    fail "the game wrote into its install folder"
dpkg --verify deeprun || fail "installed files changed"

"${as_root[@]}" dpkg --purge deeprun >/dev/null
installed=
if [ -e /usr/games/deeprun ] || [ -e /usr/share/games/deeprun ]; then fail "the package left files behind"; fi
echo "package test passed: installed, played 30 s as $user, removed"
