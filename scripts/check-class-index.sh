#!/usr/bin/env bash
# Checks that the README's class index names every public class with the header declaring it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
readme="$root/README.md"
missing=0
cd "$root/src/qxgrids"
for header in */*.h; do
  case "$header" in *_p.h) continue ;; esac
  for class in $(grep -oE '^(class|struct) (TQX|IQX|E[A-Z])[A-Za-z0-9_]*( final)? *(:|\{)' "$header" \
                   | sed -E 's/^(class|struct) //; s/( final)? *(:|\{)$//' | sort -u); do
    if ! grep -qE "^\| \`$header\` \|.*\`$class\`" "$readme"; then
      echo "README class index: \`$class\` of $header is missing" >&2
      missing=$((missing + 1))
    fi
  done
done
[ "$missing" -eq 0 ] || { echo "check-class-index: $missing class(es) missing from README.md" >&2; exit 1; }
echo "check-class-index: every public class is in the README's index"
