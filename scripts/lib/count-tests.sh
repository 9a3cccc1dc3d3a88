#!/usr/bin/env bash
# Prints how many tests each CTest suite of a build folder registered (a suite is a label; tests
# without one are "unlabelled"), and fails when a suite whose tools scripts/setup installs
# registered none: a build that leaves tests out must not pass as a clean run.
#   scripts/lib/count-tests.sh BUILD_DIR
set -euo pipefail
dir=$1
expected=(unlabelled concurrency integration fuzz slow xvfb)

registered() {  # ctest's selection arguments
  ctest --test-dir "$dir" -N "$@" | sed -n 's/^Total Tests: //p'
}

mapfile -t labels < <(ctest --test-dir "$dir" --print-labels | sed -n 's/^  //p')
declare -A count=([unlabelled]=$(registered -LE .))
for label in "${labels[@]}"; do count[$label]=$(registered -L "^$label\$"); done

status=0
for suite in $(printf '%s\n' "${expected[@]}" "${labels[@]}" | sort -u); do
  echo "tests registered in $dir: $suite ${count[$suite]:-0}"
  if [[ " ${expected[*]} " == *" $suite "* ]] && [ "${count[$suite]:-0}" -eq 0 ]; then
    echo "count-tests: the suite \"$suite\" registered no tests in $dir" >&2
    status=1
  fi
done
exit $status
