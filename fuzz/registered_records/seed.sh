#!/usr/bin/env bash
# Seeds the registered-records target from the record tests' documents, so every domain's records
# start from a document its reader accepts.
#   fuzz/registered_records/seed.sh BUILD_DIR
# Runs the record tests with ORLUME_RECORD_SEEDS set, then writes, for each record, the first of its
# documents that `orlume-probe record` accepts as a seed: the record's index in
# `orlume-probe record --list` as two bytes (little-endian), then the document. One seed a record
# keeps the corpus small, as every build replays it. The records the tests leave without one get a
# document made from their shapes (seeds.mjs).
set -euo pipefail
build=$(realpath "$1")
here=$(dirname "$(realpath "$0")")
probe="$build/bin/orlume-probe"
left=$(mktemp -d)
trap 'rm -rf "$left"' EXIT
ORLUME_RECORD_SEEDS=$left ctest --test-dir "$build" -R "Records|AccountRecords" -j2 >/dev/null || true
mapfile -t names < <("$probe" record --list)
declare -A index seeded
for i in "${!names[@]}"; do index[${names[$i]}]=$i; done
for file in "$left"/*; do
  record=$(head -1 "$file")
  i=${index[$record]:-}
  [ -n "$i" ] && [ -z "${seeded[$record]:-}" ] || continue
  tail -n +2 "$file" | "$probe" record "$record" | grep -q '^ok ' || continue
  seeded[$record]=1
  slug=$(echo "$record" | tr -c 'A-Za-z0-9_\n' '_')
  { printf "\\x$(printf %02x $((i & 255)))\\x$(printf %02x $((i >> 8)))"; tail -n +2 "$file"; } \
    >"$here/corpus/${slug}_$(basename "$file" | cut -c1-8)"
done
node "$here/seeds.mjs" "$probe"
