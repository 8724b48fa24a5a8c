#!/usr/bin/env bash
# control-recipe-is-complete.py fails on a recipe that misses a file naming a control, and on one
# that lists a file naming none, naming the file each time; the recipe as it is passes.
#   control-recipe-check-finds-differences.sh SOURCE_DIR
set -euo pipefail
source_dir=$1
check="$(dirname "$0")/control-recipe-is-complete.py"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

/usr/bin/python3 "$check" "$source_dir" >/dev/null

# Each case: a change to a copy of the recipe's page, and the words the check must print.
expect_fault() {
  local change=$1 words=$2
  sed "$change" "$source_dir/ARCHITECTURE.md" >"$work/page.md"
  cmp -s "$source_dir/ARCHITECTURE.md" "$work/page.md" && { echo "the change '$change' changed nothing"; exit 1; }
  if /usr/bin/python3 "$check" "$source_dir" "$work/page.md" 2>"$work/said"; then
    echo "passed a recipe changed by '$change'"; exit 1
  fi
  grep -qF "$words" "$work/said" || { echo "for '$change' it said:"; cat "$work/said"; exit 1; }
}
expect_fault '/^- `README.md`:/d' 'the recipe misses README.md'
expect_fault 's/^- `README.md`:/- `README.md`, `LICENSE`:/' 'the recipe lists LICENSE, which names neither'
expect_fault '/^### Another control on the main window$/d' 'no section'
echo "the check finds a file missed, a file too many and a missing section"
