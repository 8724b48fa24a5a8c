#!/usr/bin/env bash
# Whether the font caches fontconfig reads are valid. A cache stamped with another time than its
# folder's, or a folder with no cache, makes every program that reads fonts rescan them (about
# 100 ms at each start); fontconfig's own log of its last apt trigger must name no invalid cache.
# fc-match runs as nobody when this runs as root, so that it cannot write a cache and so mend what
# it checks. WHEN names the moment in what it says ("after-set-up").
#   scripts/check-font-caches.sh WHEN      (FONTCONFIG_LOG: /var/log/fontconfig.log unless set)
set -uo pipefail
when=${1:?usage: scripts/check-font-caches.sh WHEN}
log=${FONTCONFIG_LOG:-/var/log/fontconfig.log}
fail() { echo "check-font-caches: FAIL ($when): $*"; status=1; }
status=0

reader=()
[ "$(id -u)" -ne 0 ] || reader=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
seen=$("${reader[@]}" env -i PATH=/usr/bin:/bin HOME=/nonexistent FC_DEBUG=16 \
  ${FONTCONFIG_FILE:+FONTCONFIG_FILE="$FONTCONFIG_FILE"} fc-match sans 2>&1) ||
  { fail "fc-match sans failed: $seen"; exit 1; }
# For each folder it reads, fontconfig names its cache ("cache: FILE (dir: FOLDER)"), and for a cache
# it finds, compares the stamp with the folder's time ("FcCacheTimeValid dir "FOLDER" cache checksum
# STAMP dir checksum TIME"); a folder without a cache whose stamp matches is rescanned.
verdicts=$(awk '
  /^cache: .* \(dir: .*\)$/ { d = $0; sub(/^.*\(dir: /, "", d); sub(/\)$/, "", d); folders[d] = 1 }
  /^FcCacheTimeValid / { d = $3; gsub(/"/, "", d); if ($6 == $9) valid[d] = 1; else stale[d] = $6 ", its folder " $9 }
  END { for (d in folders) if (d in valid) print "valid"; else if (d in stale) print "stale  " d " stamped " stale[d];
        else print "none  " d }' <<<"$seen" | sort)
read_caches=$(grep -c '^valid' <<<"$verdicts")
stale=$(grep '^stale' <<<"$verdicts" | sed 's/^stale//')
none=$(grep '^none' <<<"$verdicts" | sed 's/^none//')
[ -n "$verdicts" ] || fail "fc-match named no font folder at all: $seen"
[ -z "$stale" ] || fail "$(wc -l <<<"$stale") caches whose stamp is not their folder's time:"$'\n'"$stale"
[ -z "$none" ] || fail "folders with no valid cache, that every reader rescans:"$'\n'"$none"

if [ ! -f "$log" ]; then
  fail "no $log: fontconfig's apt trigger never ran"
elif grep -q 'invalid cache file' "$log"; then
  fail "$log names $(grep -c 'invalid cache file' "$log") invalid cache files:"$'\n'"$(grep 'invalid cache file' "$log" | head -n 5)"
fi
[ "$status" -ne 0 ] || echo "check-font-caches: $when: the $read_caches font caches fc-match reads are valid, and $log names no invalid one"
exit "$status"
