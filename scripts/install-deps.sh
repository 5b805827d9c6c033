#!/usr/bin/env bash
# Installs the system packages QXGrids builds, tests and runs with, on Debian 12.
# Idempotent: only what is missing is installed. This is the one list of them.
set -euo pipefail

packages=(
  build-essential cmake ccache pkg-config
  qt6-base-dev libqt6sql6-sqlite
  libpugixml-dev nlohmann-json3-dev libcurl4-openssl-dev ca-certificates
  libgtest-dev libgmock-dev libbenchmark-dev libmuparser-dev libsqlite3-dev
  clang libclang-rt-14-dev
  fonts-dejavu-core fonts-nanum
  libqt6sql6-psql postgresql
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "install-deps: installing ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -q
$sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
