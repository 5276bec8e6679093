#!/usr/bin/env bash
# ctest-counts.sh LOG: the last ctest summary in LOG ("N% tests passed, F tests failed out of T")
# as "P passed, F failed"; nothing, and status 1, when LOG has none.
summary=$(grep -E 'tests passed, [0-9]+ tests? failed out of [0-9]+' "$1" | tail -1)
[ -n "$summary" ] || exit 1
total=$(sed -E 's/.* out of ([0-9]+).*/\1/' <<<"$summary")
bad=$(sed -E 's/.*passed, ([0-9]+) tests? failed.*/\1/' <<<"$summary")
echo "$((total - bad)) passed, $bad failed"
