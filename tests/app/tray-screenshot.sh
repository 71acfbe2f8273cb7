#!/usr/bin/env bash
# By hand: starts quenvar on a virtual X display beside a small system-tray host, opens the
# status menu with a click on the icon and writes a PNG of the screen.
#   tests/app/tray-screenshot.sh [path/to/quenvar] [out.png]
# Needs Xvfb, xdotool, trayer (a small system-tray host) and ImageMagick's convert
# (apt-get install xvfb xdotool trayer imagemagick). Runs against a scratch home folder, never the real one.
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
binary="${1:-$top/build/test/src/app/quenvar}"
out="${2:-$PWD/tray-screenshot.png}"
for tool in Xvfb xdotool trayer convert; do
    command -v "$tool" >/dev/null || { echo "missing: $tool" >&2; exit 1; }
done

scratch=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    rm -rf "$scratch"
}
trap cleanup EXIT

display=":$((100 + RANDOM % 100))"
Xvfb "$display" -screen 0 800x600x24 -fbdir "$scratch" -nolisten tcp &
pids+=($!)
export DISPLAY="$display"
for _ in $(seq 50); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done

trayer --edge top --align right --widthtype pixel --width 120 --height 28 --transparent false --tint 0x303030 &
pids+=($!)
sleep 1

mkdir -p "$scratch/home"
HOME="$scratch/home" XDG_CONFIG_HOME="$scratch/home/.config" XDG_DATA_HOME="$scratch/home/.local/share" \
    QT_QPA_PLATFORM=xcb "$binary" >"$scratch/quenvar.out" 2>&1 &
pids+=($!)
sleep 4

# The icon sits at the tray's first slot; a click opens the status menu.
tray=$(xdotool search --class trayer | head -1)
eval "$(xdotool getwindowgeometry --shell "$tray")"
xdotool mousemove $((X + 12)) $((Y + 12)) click 1
sleep 1.5

convert "xwd:$scratch/Xvfb_screen0" "$out"
echo "$out"
