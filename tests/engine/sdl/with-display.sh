#!/usr/bin/env bash
# Runs a command that opens a window. A virtual X server (xvfb-run) is preferred, so no window appears on
# a developer's desktop and CI needs no display of its own; without it the real display is used. Exits 77
# (CTest's skip code here) when there is neither.
set -euo pipefail

if command -v xvfb-run >/dev/null; then
    exec xvfb-run -a -s "-screen 0 1280x1024x24" "$@"
fi
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    exec "$@"
fi
echo "with-display: no xvfb-run and no display; skipping $1" >&2
exit 77
