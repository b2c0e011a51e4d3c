#!/usr/bin/env bash
# Measures how much of a core the window build uses on the home screen with nothing moving:
# starts the game in a window (under a virtual X server when there is no display), waits until
# the home screen has settled, then reads the process's CPU time over a measuring span.
# A first launch opens the home screen with the daily reward popup: that is measured first;
# then the popup is dismissed ("No, thanks", clicked with xdotool when it is installed) and the
# bare home screen is measured.
#   scripts/idle-cpu.sh [path/to/tessera] [settle seconds] [measure seconds]
# Prints the CPU time used and the share of one core for each.
set -euo pipefail
bin="${1:-build/release/tessera}"
settle="${2:-8}"
span="${3:-10}"
[[ -x "$bin" ]] || { echo "idle-cpu: no executable at $bin" >&2; exit 2; }
data="$(mktemp -d)"
xvfb_pid=""
game_pid=""
cleanup() {
    [[ -n "$game_pid" ]] && kill "$game_pid" 2>/dev/null || true
    [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$data"
}
trap cleanup EXIT

if [[ -z "${DISPLAY:-}" ]]; then
    command -v Xvfb >/dev/null || { echo "idle-cpu: no display and no Xvfb (apt-get install xvfb)" >&2; exit 2; }
    display=":$((90 + RANDOM % 100))"
    Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb_pid=$!
    export DISPLAY="$display"
    sleep 1
fi

SDL_AUDIODRIVER=dummy "$bin" --size 1080x1920 --data-dir "$data" >/dev/null 2>&1 &
game_pid=$!
sleep "$settle"
kill -0 "$game_pid" 2>/dev/null || { echo "idle-cpu: the game quit before the measurement" >&2; exit 1; }

ticks() { awk '{print $14 + $15}' "/proc/$game_pid/stat"; }
hz=$(getconf CLK_TCK)
measure() {
    local before after start end
    before=$(ticks)
    start=$(date +%s%N)
    sleep "$span"
    after=$(ticks)
    end=$(date +%s%N)
    awk -v c="$(((after - before) * 1000 / hz))" -v w="$(((end - start) / 1000000))" -v what="$1" \
        'BEGIN { printf "%s: %d ms of CPU in %d ms = %.1f %% of a core\n", what, c, w, 100 * c / w }'
}
measure "home screen with the daily reward popup"

if command -v xdotool >/dev/null; then
    window=$(xdotool search --sync --onlyvisible --name Tessera 2>/dev/null | head -n 1 || true)
    if [[ -n "$window" ]]; then
        # "No, thanks" sits at half the width, 0.61 of the height of the popup's window.
        read -r width height < <(xdotool getwindowgeometry "$window" | awk '/Geometry/ {split($2, g, "x"); print g[1], g[2]}')
        xdotool mousemove --window "$window" $((width / 2)) $((height * 61 / 100)) click 1
        sleep 2
        measure "home screen"
    fi
fi
