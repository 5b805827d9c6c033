#!/usr/bin/env bash
# Checks that dependencies point downwards: a file of an area may include headers of the areas
# listed before it in the build's one list of areas (src/qxgrids/CMakeLists.txt), never of its
# own successors; and an installed header never includes a private one (*_p.h is not installed).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
src="$root/src/qxgrids"

areas=$(sed -n 's/^set(QX_AREA_FOLDERS \(.*\)$/\1/p' "$src/CMakeLists.txt")
[ -n "$areas" ] || { echo "check-layering: no area list in $src/CMakeLists.txt" >&2; exit 2; }
declare -A rank
i=0
for area in $areas; do rank[$area]=$i; i=$((i + 1)); done

failures=0
for dir in "$src"/*/; do
  area=$(basename "$dir")
  if [ -z "${rank[$area]+set}" ]; then
    echo "check-layering: src/qxgrids/$area is not in the area list" >&2
    failures=$((failures + 1))
    continue
  fi
  while IFS=: read -r file line included; do
    if [ -z "${rank[$included]+set}" ]; then
      echo "${file#"$root"/}:$line: includes unknown area '$included'" >&2
      failures=$((failures + 1))
    elif [ "${rank[$included]}" -gt "${rank[$area]}" ]; then
      echo "${file#"$root"/}:$line: '$area' includes '$included', which is above it" >&2
      failures=$((failures + 1))
    fi
  done < <(grep -HnoE '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]qxgrids/[a-z]+/' "$dir"*.h "$dir"*.cpp 2>/dev/null \
             | sed -E 's#^([^:]*):([0-9]+):.*qxgrids/([a-z]+)/$#\1:\2:\3#')
  # Relative includes that leave the area's folder bypass the check above.
  while IFS= read -r hit; do
    echo "${hit#"$root"/}: include through '..'; name the area instead" >&2
    failures=$((failures + 1))
  done < <(grep -HnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"\.\./' "$dir"*.h "$dir"*.cpp 2>/dev/null || true)
  # Installed headers must not need private ones.
  for header in "$dir"*.h; do
    [ -e "$header" ] || continue
    case "$header" in *_p.h) continue ;; esac
    while IFS= read -r hit; do
      echo "${header#"$root"/}:${hit%%:*}: an installed header includes a private one" >&2
      failures=$((failures + 1))
    done < <(grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"][^>"]*_p\.h[>"]' "$header" || true)
  done
done

if [ "$failures" -ne 0 ]; then
  echo "check-layering: $failures problem(s); areas, lowest first: $areas" >&2
  exit 1
fi
echo "check-layering: includes point downwards across $(echo $areas | wc -w) areas"
