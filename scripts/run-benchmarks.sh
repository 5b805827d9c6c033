#!/usr/bin/env bash
# Runs every benchmark program in <bench-dir>, writing Google Benchmark JSON to <out>/<program>.json.
set -euo pipefail
bench_dir=$1
out=$2
filter=${3:-.}
mkdir -p "$out"
found=0
for program in "$bench_dir"/bench_*; do
  [ -x "$program" ] || continue
  found=1
  name=$(basename "$program")
  echo "== $name"
  QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen} "$program" \
    --benchmark_filter="$filter" \
    --benchmark_out="$out/$name.json" --benchmark_out_format=json
done
[ "$found" = 1 ] || { echo "no benchmark programs in $bench_dir" >&2; exit 1; }
