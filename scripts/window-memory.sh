#!/usr/bin/env bash
# Watches the window build's memory through a long classic game: starts `tessera --scene GamePlay`
# in a window (under a virtual X server when there is no display) and plays it with xdotool, as a
# finger would: drags from the three tray slots onto the board, and taps where the popups put their
# close, restart and ad-close buttons so that a lost game starts again.
#   scripts/window-memory.sh [path/to/tessera] [seconds] [limit-MB]
# Defaults: build/release/tessera, 600 seconds (ten minutes), 200 MB. Prints the resident memory
# (and the part of it that is the process's own, not shared libraries) every 30 seconds, then the
# peak and the last figures; exits 1 when the last resident figure is above the limit, 2 when it
# cannot run.
set -euo pipefail
bin="${1:-build/release/tessera}"
seconds="${2:-600}"
limit_mb="${3:-200}"
[[ -x "$bin" ]] || { echo "window-memory: no executable at $bin" >&2; exit 2; }
command -v xdotool >/dev/null || { echo "window-memory: needs xdotool (apt-get install xdotool)" >&2; exit 2; }

if [[ -z "${DISPLAY:-}" ]]; then
    command -v xvfb-run >/dev/null || { echo "window-memory: no display and no xvfb-run" >&2; exit 2; }
    exec xvfb-run -a -s "-screen 0 1080x1920x24" "$0" "$bin" "$seconds" "$limit_mb"
fi

data="$(mktemp -d)"
pid=""
cleanup() {
    [[ -n "$pid" ]] && kill "$pid" 2>/dev/null || true
    rm -rf "$data"
}
trap cleanup EXIT

SDL_AUDIODRIVER=dummy "$bin" --scene GamePlay --size 1080x1920 --data-dir "$data" --seed 7 >"$data/log.txt" 2>&1 &
pid=$!
win=""
for _ in $(seq 1 100); do
    win="$(xdotool search --pid "$pid" 2>/dev/null | head -1 || true)"
    [[ -n "$win" ]] && break
    sleep 0.1
done
[[ -n "$win" ]] || { echo "window-memory: the game opened no window" >&2; cat "$data/log.txt" >&2; exit 2; }

# The window is the screen scaled to fit a laptop; taps are given in the 1080 x 1920 screen's pixels.
eval "$(xdotool getwindowgeometry --shell "$win")"
at() { echo $(($1 * WIDTH / 1080)) $(($2 * HEIGHT / 1920)); }

rss_kb() { awk '/^VmRSS:/ {print $2}' "/proc/$pid/status"; }
# Resident memory minus the shared libraries' pages: the heap, stacks and the GPU driver's buffers.
own_kb() { awk '/^(Anonymous|Shmem)/ {s += $2} END {print s}' "/proc/$pid/smaps_rollup" 2>/dev/null || echo 0; }

# shellcheck disable=SC2046
tap() { xdotool mousemove --window "$win" $(at "$1" "$2") click 1; }
drag() {  # from x y to x y, through a few points, as a finger moves
    local x0=$1 y0=$2 x1=$3 y1=$4
    # shellcheck disable=SC2046
    xdotool mousemove --window "$win" $(at "$x0" "$y0") mousedown 1
    for k in 1 2 3 4 5 6; do
        # shellcheck disable=SC2046
        xdotool mousemove --window "$win" $(at $((x0 + (x1 - x0) * k / 6)) $((y0 + (y1 - y0) * k / 6)))
        sleep 0.03
    done
    xdotool mouseup 1
    sleep 0.25
}

sleep 2
start=$(date +%s)
next_report=0
peak=0
RANDOM=7
echo "window-memory: $bin, ${seconds} s of classic play in a ${WIDTH}x${HEIGHT} window, limit ${limit_mb} MB"
while :; do
    now=$(($(date +%s) - start))
    kill -0 "$pid" 2>/dev/null || { echo "window-memory: the game exited" >&2; cat "$data/log.txt" >&2; exit 2; }
    rss=$(rss_kb)
    ((rss > peak)) && peak=$rss
    if ((now >= next_report)); then
        echo "$(printf '%4d' "$now") s: resident $((rss / 1024)) MB, own $(($(own_kb) / 1024)) MB"
        next_report=$((next_report + 30))
    fi
    ((now >= seconds)) && break
    # The popups' buttons: the mode tutorial's close, reward and unlock closes, the ad's close,
    # the fail popup's restart. None of them lies on a tray slot.
    for spot in "940 339" "880 610" "880 710" "970 150" "650 1390"; do
        # shellcheck disable=SC2086
        tap $spot
        sleep 0.1
    done
    for tray in 165 540 915; do
        drag "$tray" 1650 $((90 + RANDOM % 900)) $((360 + RANDOM % 900))
    done
done
# WINDOW_MEMORY_XWD=file keeps a picture of the last screen (xwd format), to see that play went on.
if [[ -n "${WINDOW_MEMORY_XWD:-}" ]] && command -v xwd >/dev/null; then xwd -root -silent >"$WINDOW_MEMORY_XWD"; fi
rss=$(rss_kb)
echo "peak resident $((peak / 1024)) MB; last resident $((rss / 1024)) MB, own $(($(own_kb) / 1024)) MB"
if ((rss / 1024 > limit_mb)); then
    echo "window-memory: above the limit of ${limit_mb} MB" >&2
    exit 1
fi
