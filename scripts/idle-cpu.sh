#!/usr/bin/env bash
# Measures how much of a core the window build uses on the home screen with nothing moving:
# starts the game in a window (under a virtual X server when there is no display), waits until
# the home screen has settled, then reads the process's CPU time over a measuring span.
#   scripts/idle-cpu.sh [path/to/tessera] [settle seconds] [measure seconds]
# Prints the CPU time used and the share of one core.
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
before=$(ticks)
start=$(date +%s%N)
sleep "$span"
after=$(ticks)
end=$(date +%s%N)
cpu_ms=$(((after - before) * 1000 / hz))
wall_ms=$(((end - start) / 1000000))
awk -v c="$cpu_ms" -v w="$wall_ms" 'BEGIN { printf "idle home screen: %d ms of CPU in %d ms = %.1f %% of a core\n", c, w, 100 * c / w }'
