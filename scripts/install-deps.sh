#!/usr/bin/env bash
# Installs the Debian packages that building, playing and testing need.
# Idempotent and quick when everything is already there.
#   scripts/install-deps.sh          build + play + tests
#   scripts/install-deps.sh --bench  also the load-test tools (wrk, nginx)
#   scripts/install-deps.sh --docs   also ImageMagick for tools/level-contact-sheet.sh
#   scripts/install-deps.sh --web    also emscripten, Chromium and dpkg-dev for the browser build
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config clang libclang-rt-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev fonts-dejavu-core
  libbox2d-dev nlohmann-json3-dev libcli11-dev
  libcurl4-openssl-dev libssl-dev openssl
  libsqlite3-dev libpq-dev libcpp-httplib-dev libsodium-dev libboost-dev libicu-dev
  postgresql
)
if [[ "${1:-}" == "--bench" ]]; then
  packages+=(wrk nginx-light)
fi
if [[ "${1:-}" == "--docs" ]]; then
  packages+=(imagemagick)
fi
if [[ "${1:-}" == "--web" ]]; then
  packages+=(emscripten chromium dpkg-dev python3)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [[ ${#missing[@]} -eq 0 ]]; then
  exit 0
fi

echo "install-deps: missing packages: ${missing[*]}"
if [[ $(id -u) -ne 0 ]]; then
  echo "install-deps: not root; run this and try again:"
  echo "  sudo apt-get update && sudo apt-get install -y --no-install-recommends ${missing[*]}"
  exit 1
fi

export DEBIAN_FRONTEND=noninteractive
# Refresh the package lists only when they are missing or older than a day.
if [[ -z "$(find /var/lib/apt/lists -maxdepth 1 -name '*_Packages' -mtime -1 2>/dev/null | head -1)" ]]; then
  apt-get update -q
fi
apt-get install -y -q --no-install-recommends "${missing[@]}"
