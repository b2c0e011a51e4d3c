#!/usr/bin/env bash
# Times the window build's cold start: from exec to the end of the first drawn Main frame
# (`tessera --frames 1`), under a virtual X server when there is no display.
#   scripts/cold-start.sh [path/to/tessera] [runs] [window|headless]
# With "headless" it times `tessera --headless --frames 1` instead (no display, no window system
# floor). Prints each run and the median in milliseconds. The first run is a first launch (it makes the
# saved store) and warms the disk cache, so it is reported but left out of the median; the others
# are the launches a player makes every day, with the store in place.
set -euo pipefail
bin="${1:-build/release/tessera}"
runs="${2:-7}"
mode="${3:-window}"
[[ "$mode" == window || "$mode" == headless ]] || { echo "cold-start: the mode is window or headless, not $mode" >&2; exit 2; }
[[ -x "$bin" ]] || { echo "cold-start: no executable at $bin" >&2; exit 2; }
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT

# The floor the window system sets: a bare SDL program that opens the same window with an
# accelerated renderer and presents one cleared frame (built here when a C compiler is found).
floor_bin=""
if [[ "$mode" == window ]] && command -v cc >/dev/null && command -v sdl2-config >/dev/null; then
    cat >"$data/floor.c" <<'C'
#include <SDL2/SDL.h>
int main(void) {
    SDL_Init(SDL_INIT_VIDEO);
    SDL_Window* w = SDL_CreateWindow("floor", 0, 0, 1080, 1920, SDL_WINDOW_SHOWN);
    SDL_Renderer* r = SDL_CreateRenderer(w, -1, SDL_RENDERER_ACCELERATED);
    SDL_RenderClear(r);
    SDL_RenderPresent(r);
    SDL_Quit();
    return 0;
}
C
    # shellcheck disable=SC2046
    cc "$data/floor.c" -o "$data/floor" $(sdl2-config --cflags --libs) 2>/dev/null && floor_bin="$data/floor"
fi

median() { sort -n | sed -n "$(((runs + 1) / 2))p"; }

measure() {
    local times=()
    for ((i = 0; i <= runs; i++)); do
        local start end
        start=$(date +%s%N)
        if [[ "$mode" == headless ]]; then
            "$bin" --headless --frames 1 --size 1080x1920 --data-dir "$data" >/dev/null 2>&1
        else
            SDL_AUDIODRIVER=dummy "$bin" --frames 1 --size 1080x1920 --data-dir "$data" >/dev/null 2>&1
        fi
        end=$(date +%s%N)
        local ms=$(((end - start) / 1000000))
        if ((i == 0)); then echo "warm-up run: ${ms} ms"; else times+=("$ms"); echo "run $i: ${ms} ms"; fi
    done
    local what="tessera --frames 1"
    [[ "$mode" == headless ]] && what="tessera --headless --frames 1"
    echo "median: $(printf '%s\n' "${times[@]}" | median) ms over $runs runs ($what)"
    if [[ -n "$floor_bin" ]]; then
        local floor=()
        for ((i = 0; i < runs; i++)); do
            local start end
            start=$(date +%s%N)
            "$floor_bin" >/dev/null 2>&1
            end=$(date +%s%N)
            floor+=($(((end - start) / 1000000)))
        done
        echo "window system floor: $(printf '%s\n' "${floor[@]}" | median) ms (a bare SDL window, one frame)"
    fi
}

if [[ "$mode" == window && -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
    command -v xvfb-run >/dev/null || { echo "cold-start: no display and no xvfb-run" >&2; exit 2; }
    # The whole loop runs inside one virtual server, so the server's own start is not counted.
    exec xvfb-run -a -s "-screen 0 1080x1920x24" "$0" "$bin" "$runs" "$mode"
fi
measure
