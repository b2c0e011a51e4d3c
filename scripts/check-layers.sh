#!/usr/bin/env bash
# Fails on an include that runs up the layers. engine/ knows nothing above it, platform/ knows only
# engine/, and inside game/ each folder has a rank: a folder includes only folders of its own rank
# or lower, and a model folder includes only model folders (plain rules, no engine objects).
set -euo pipefail
cd "$(dirname "$0")/.."

declare -A rank=([foundation]=0 [services]=1 [board]=2 [levels]=3 [modes]=4 [ui]=5 [flow]=6 [tools]=6)
bad=0

report() {
    echo "layers: $1 includes $2 ($3)" >&2
    bad=1
}

while IFS=: read -r file _ inc; do
    target=$(sed -E 's/.*#include "([^"]+)".*/\1/' <<<"$inc")
    case "$file" in
        engine/*)
            case "$target" in platform/* | game/* | scenes/* | app/*) report "$file" "$target" "the engine knows nothing above it" ;; esac ;;
        platform/*)
            case "$target" in game/* | scenes/* | app/*) report "$file" "$target" "platform/ knows only engine/" ;; esac ;;
        game/*)
            case "$target" in scenes/* | app/* | tools/*) report "$file" "$target" "game/ is below the scenes" ;; esac
            [[ "$target" == game/* ]] || continue
            from=$(cut -d/ -f2 <<<"$file")
            to=$(cut -d/ -f2 <<<"$target")
            [[ -n "${rank[$from]:-}" ]] || { report "$file" "$target" "folder game/$from has no rank in scripts/check-layers.sh"; continue; }
            [[ -n "${rank[$to]:-}" ]] || { report "$file" "$target" "folder game/$to has no rank in scripts/check-layers.sh"; continue; }
            if ((rank[$to] > rank[$from])); then
                report "$file" "$target" "game/$to is above game/$from: reach it through an interface or an event"
            fi
            if [[ "$file" == game/*/model/* && "$target" != game/*/model/* ]]; then
                report "$file" "$target" "a model includes only models"
            fi ;;
    esac
done < <(grep -rn --include='*.h' --include='*.cpp' '^#include "' engine platform game)

if ((bad)); then
    echo "layers: FAILED" >&2
    exit 1
fi
echo "layers: every include points down"
