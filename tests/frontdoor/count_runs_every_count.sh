#!/usr/bin/env bash
# `make count` runs both counts: the passes' and the clicks' (count-instructions.sh), and the
# start-up's to the first frame (count-startup.sh), each on the build folder. Read from what make
# would run (`make -n`), which builds nothing.
#   count_runs_every_count.sh SOURCE_DIR
set -euo pipefail
src=$1
plan=$(env -u MAKEFLAGS -u MFLAGS -u MAKELEVEL make -n --no-print-directory -C "$src" count BUILD_DIR=counted)
status=0
for script in scripts/count-instructions.sh scripts/count-startup.sh; do
  grep -Eq "^bash $script counted\$" <<<"$plan" \
    || { echo "FAIL: make count does not run $script on its build folder"; status=1; }
done
exit $status
