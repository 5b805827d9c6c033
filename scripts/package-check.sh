#!/usr/bin/env bash
# Installs the Release build into <build>/install and builds and runs a tiny application that
# finds the library with find_package(QXGrids) and links QXGrids::QXGrids.
set -euo pipefail
build=${1:-build}
root=$(cd "$(dirname "$0")/.." && pwd)
cmake --build "$build/release" -j "$(nproc)" --target QXGridsLibraries
rm -rf "$build/install" "$build/consumer"
cmake --install "$build/release" --prefix "$build/install" >/dev/null
cmake -S "$root/tests/consumer" -B "$build/consumer" -DCMAKE_PREFIX_PATH="$(cd "$build/install" && pwd)" >/dev/null
cmake --build "$build/consumer" -j "$(nproc)" >/dev/null
"$build/consumer/qxgrids-consumer"
