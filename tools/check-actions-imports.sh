#!/usr/bin/env bash
# The actions files read their parameters, call the layer below and write the results: none of
# their objects imports a function of the system. Lists the imports of those that do.
#   check-actions-imports.sh NM BUILD_DIR
set -euo pipefail
nm=$1 build=$2
objects=$(find "$build" -name '*Actions.cpp.obj' | sort)
[[ -n $objects ]] || { echo "no actions objects under $build"; exit 1; }
bad=0 count=0
for object in $objects; do
  count=$((count + 1))
  imports=$("$nm" -u "$object" | { grep -o '__imp_[A-Za-z0-9_@]*' || true; } | sed 's/^__imp__\{0,1\}//; s/@[0-9]*$//' | sort -u | tr '\n' ' ')
  if [[ -n $imports ]]; then
    echo "$(basename "$object" .obj) calls the system: $imports"
    bad=1
  fi
done
echo "$count actions files checked"
exit $bad
