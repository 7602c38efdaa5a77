#!/usr/bin/env bash
# Opens the window, or says how to when there is no display to open it on.
set -euo pipefail
exe="$1"
shift
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "No display found (DISPLAY and WAYLAND_DISPLAY are empty)." >&2
    echo "Start it on a virtual display instead:  xvfb-run -a -s '-screen 0 1024x768x24' make run" >&2
    echo "It then runs unseen and keeps this terminal until Ctrl-C ends it;" >&2
    echo "README.md tells how to look at it." >&2
    exit 1
fi
exec "$exe" "$@"
