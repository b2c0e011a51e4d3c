#!/usr/bin/env bash
# Installs the Debian packages Tessera needs, when any is missing.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev
  libsqlite3-dev sqlite3 nlohmann-json3-dev libcurl4-openssl-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev libcli11-dev
  fonts-noto-core fonts-noto-cjk fonts-font-awesome
  xvfb xauth
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "setup: installing ${missing[*]}"
# Another package run (unattended upgrades, a second terminal) may hold the
# package locks: wait up to ten minutes for it instead of failing at once.
wait_lock=(-o DPkg::Lock::Timeout=600)
update=(apt-get "${wait_lock[@]}" update -qq)
cmd=(apt-get "${wait_lock[@]}" install -y --no-install-recommends "${missing[@]}")
if [ "$(id -u)" -eq 0 ]; then
  "${update[@]}"
  DEBIAN_FRONTEND=noninteractive "${cmd[@]}"
elif command -v sudo >/dev/null 2>&1; then
  sudo "${update[@]}"
  sudo DEBIAN_FRONTEND=noninteractive "${cmd[@]}"
else
  echo "setup: please run as root: apt-get update && ${cmd[*]}" >&2
  exit 1
fi
