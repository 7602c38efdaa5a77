#!/usr/bin/env bash
# Takes the README's screenshots from the program itself, as a newcomer first meets it: fresh
# settings, no parallel port (the simulated port, which the pages point out), on a virtual X
# display of its own without a window manager, so the pictures are the same on every machine.
#
#   scripts/take-screenshots.sh [EXECUTABLE [FOLDER]]
#
# EXECUTABLE defaults to build/src/app/quellar, FOLDER to docs/. Installs Xvfb, xdotool and
# ImageMagick when they are missing.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
exe="$(realpath "${1:-$root/build/src/app/quellar}")"
out="$(realpath "${2:-$root/docs}")"

if [ -z "${QUELLAR_SCREENSHOT_DISPLAY:-}" ]; then
    packages=()
    command -v xvfb-run >/dev/null || packages+=(xvfb xauth)
    command -v xdotool >/dev/null || packages+=(xdotool)
    command -v import >/dev/null || packages+=(imagemagick)
    if [ ${#packages[@]} -gt 0 ]; then
        sudo=""
        [ "$(id -u)" -ne 0 ] && sudo="sudo"
        echo "Installing: ${packages[*]}"
        $sudo apt-get update -qq
        DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends \
            "${packages[@]}"
    fi
    [ -x "$exe" ] || { echo "No program at $exe: build it first (make build)." >&2; exit 1; }
    QUELLAR_SCREENSHOT_DISPLAY=1 exec xvfb-run -a -s '-screen 0 1024x768x24' "$0" "$exe" "$out"
fi

# A home of its own: no stored choices, no recovery file, the defaults a first start has.
home="$(mktemp -d)"
trap 'kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null; rm -rf "$home"' EXIT
export HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_RUNTIME_DIR="$home/run"
mkdir -m 700 "$XDG_RUNTIME_DIR"

# The README shows the window in Hungarian, whatever the locale of the machine taking it.
"$exe" --port sim --lang hu &
pid=$!

# The first window whose title starts with $1, once it is mapped and painted.
window() {
    local id
    id="$(timeout 20 xdotool search --sync --onlyvisible --name "^$1" | head -n 1)"
    sleep 1
    echo "$id"
}
shoot() {
    # Without time stamps, so that an unchanged window gives the same file.
    import -window "$1" -define png:exclude-chunks=date,time "$out/screenshot-$2.png"
    echo "$out/screenshot-$2.png"
}
# A click at a point of the main window, in its own coordinates; the layout is fixed.
click() {
    xdotool mousemove --window "$lap" "$1" "$2" click 1
    sleep 1
}

lap="$(window "Vorel CNC Quellar")"
shoot "$lap" motor-setup
click 108 30
shoot "$lap" teszt
click 165 30
shoot "$lap" pclink
click 218 30
shoot "$lap" info

# "Beállítás" → "Port ellenőrzés…" and "Port figyelő…", the last two items of the menu. Without
# a window manager a new window opens in the top-left corner, over the menu bar, and is moved
# out of the way once taken.
click 62 8
xdotool key Up Up Return
check="$(window "Port ellen")"
shoot "$check" port-check
# Its tab "Időzítés", and a timing check of the default 10 s run to its verdict.
xdotool mousemove --window "$check" 106 145 click 1
sleep 1
xdotool mousemove --window "$check" 495 227 click 1
sleep 12
shoot "$check" port-check-timing
xdotool windowmove "$check" 1024 0
click 62 8
xdotool key Up Return
monitor="$(window "Port figy")"
shoot "$monitor" port-monitor

# The monitor with traffic on its timing diagram: moved aside while the main window sends coil
# commands from the page "PC-Link" and jogs X from the page "Teszt", then taken back and shot.
xdotool windowmove "$monitor" 1024 0
click 165 30
click 112 186
click 320 202
click 519 258
click 108 30
click 308 386
xdotool mousemove --window "$lap" 144 126 mousedown 1
sleep 1.5
xdotool mouseup 1
sleep 0.5
click 308 386
click 112 186
xdotool windowmove "$monitor" 0 0
sleep 1
shoot "$monitor" timing-diagram
