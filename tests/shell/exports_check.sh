#!/usr/bin/env bash
# exports_check.sh LIBRARY DOC: the names LIBRARY exports (nm -D --defined-only) are exactly
# those listed in DOC's fenced block under "## Exported symbols", one a line.
set -euo pipefail
if [ $# -ne 2 ]; then
  echo "usage: exports_check.sh LIBRARY DOC" >&2
  exit 2
fi
lib=$1
doc=$2
documented=$(awk '/^## Exported symbols/ { in_section = 1; next }
                  /^## / { in_section = 0 }
                  in_section && /^```/ { fence = !fence; next }
                  in_section && fence && NF { print $1 }' "$doc" | sort)
exported=$(nm -D --defined-only "$lib" | awk 'NF >= 3 { print $3 }' | sort)
if [ -z "$documented" ]; then
  echo "exports_check: $doc lists no exported symbols" >&2
  exit 1
fi
if [ "$documented" != "$exported" ]; then
  echo "exports_check: $lib exports other names than $doc lists (< documented, > exported):" >&2
  diff <(echo "$documented") <(echo "$exported") >&2 || true
  exit 1
fi
echo "exports_check: $(echo "$exported" | wc -l) exported names, as documented"
