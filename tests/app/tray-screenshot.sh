#!/usr/bin/env bash
# By hand: starts quenvar on a virtual X display beside a small system-tray host, opens the
# status menu with a click on the icon and writes a PNG of the screen.
#   tests/app/tray-screenshot.sh [path/to/quenvar] [out.png]
# Needs Xvfb, xdotool, trayer (a small system-tray host) and python3
# (apt-get install xvfb xdotool trayer). Runs against a scratch home folder, never the real one.
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
binary="${1:-$top/build/test/src/app/quenvar}"
out="${2:-$PWD/tray-screenshot.png}"
for tool in Xvfb xdotool trayer python3; do
    command -v "$tool" >/dev/null || { echo "missing: $tool" >&2; exit 1; }
done

scratch=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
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

# The icon is the embedded window of ours that the tray hosts; a click opens the status menu.
icon=$(xdotool search --class quenvar | head -1)
eval "$(xdotool getwindowgeometry --shell "$icon")"
xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2)) click 1
sleep 1.5

# The virtual screen's frame buffer is an XWD file: 32 bits a pixel, blue first.
python3 - "$scratch/Xvfb_screen0" "$out" <<'PY'
import struct, sys, zlib
data = open(sys.argv[1], 'rb').read()
f = struct.unpack('>25I', data[:100])
header, width, height, bpl, ncolors = f[0], f[4], f[5], f[12], f[19]
pixels = data[header + ncolors * 12:]
rows = b''.join(
    b'\0' + b''.join(bytes((px[2], px[1], px[0])) for px in
                     (pixels[y * bpl + x * 4:y * bpl + x * 4 + 4] for x in range(width)))
    for y in range(height))
def chunk(kind, body):
    return struct.pack('>I', len(body)) + kind + body + struct.pack('>I', zlib.crc32(kind + body))
png = b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', width, height, 8, 2, 0, 0, 0))
png += chunk(b'IDAT', zlib.compress(rows)) + chunk(b'IEND', b'')
open(sys.argv[2], 'wb').write(png)
PY
echo "$out"
