#!/usr/bin/env bash
# Runs every fuzz target in <fuzz-dir>: with 0 seconds once over its seed corpus, otherwise for
# that many seconds, growing a scratch corpus under out/fuzz/.
set -euo pipefail
fuzz_dir=$1
seconds=${2:-0}
root=$(cd "$(dirname "$0")/.." && pwd)
# Headless Qt, and the same leak suppressions as the tests (fontconfig's process-lifetime caches).
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
export LSAN_OPTIONS="suppressions=$root/tests/support/lsan.supp:print_suppressions=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
found=0
for target in "$fuzz_dir"/*_fuzz; do
  [ -x "$target" ] || continue
  found=1
  name=$(basename "$target" _fuzz)
  seeds="$root/fuzz/corpus/$name"
  echo "== $name"
  work="$root/out/fuzz/$name"
  mkdir -p "$work/corpus"
  # Inputs that crash are written to out/fuzz/<target>/ as crash-<hash>.
  if [ "$seconds" = 0 ]; then
    "$target" -runs=0 -artifact_prefix="$work/" "$seeds"
  else
    "$target" -max_total_time="$seconds" -print_final_stats=1 -artifact_prefix="$work/" "$work/corpus" "$seeds"
  fi
done
[ "$found" = 1 ] || { echo "no fuzz targets in $fuzz_dir" >&2; exit 1; }
