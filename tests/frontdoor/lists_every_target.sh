#!/usr/bin/env bash
# `make` alone and `make help` print the same list, and it names every target with what it does.
#   lists_every_target.sh SOURCE_DIR
set -euo pipefail
src=$1
front() { env -u MAKEFLAGS -u MFLAGS -u MAKELEVEL make -s --no-print-directory -C "$src" "$@"; }

alone=$(front)
help=$(front help)
[ "$alone" = "$help" ] || { echo "make alone and make help differ:"; diff <(echo "$alone") <(echo "$help"); exit 1; }

# -q answers 1 ("not up to date"); only the printed database matters.
targets=$({ front -pRrq : 2>/dev/null || true; } | sed -n 's/^\.PHONY: //p')
[ -n "$targets" ] || { echo "no .PHONY targets found in $src/Makefile"; exit 1; }
status=0
for target in $targets; do
  grep -Eq "^  $target +[^ ]" <<<"$help" || { echo "make help does not describe '$target'"; status=1; }
done
exit $status
