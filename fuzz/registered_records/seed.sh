#!/usr/bin/env bash
# Seeds the registered-records target from the record tests' documents, so every domain's records
# start from a document its reader accepts (and from the refused ones beside them).
#   fuzz/registered_records/seed.sh BUILD_DIR
# Runs the record tests with ORLUME_RECORD_SEEDS set, then writes each document as a seed: the
# record's index in `orlume-probe record --list` as the first byte, then the document.
set -euo pipefail
build=$(realpath "$1")
here=$(dirname "$(realpath "$0")")
left=$(mktemp -d)
trap 'rm -rf "$left"' EXIT
ORLUME_RECORD_SEEDS=$left ctest --test-dir "$build" -R "Records|AccountRecords" -j3 >/dev/null || true
mapfile -t names < <("$build/bin/orlume-probe" record --list)
for file in "$left"/*; do
  record=$(head -1 "$file")
  for i in "${!names[@]}"; do
    if [ "${names[$i]}" = "$record" ]; then
      slug=$(echo "$record" | tr -c 'A-Za-z0-9_\n' '_')
      { printf "\\x$(printf %02x "$i")"; tail -n +2 "$file"; } >"$here/corpus/${slug}_$(basename "$file" | cut -c1-8)"
      break
    fi
  done
done
ls "$here/corpus" | wc -l
