#!/usr/bin/env bash
# scripts/check-font-caches.sh, which make test-fresh runs in its root after set-up and after the
# tests, passes valid caches and fails, naming the folder or the log, each way a cache goes bad: one
# stamped with SOURCE_DATE_EPOCH (as fontconfig does when that is set), a folder with no cache, and
# a log of the font trigger that names an invalid cache. A fontconfig of its own: one font folder
# and one cache folder in a scratch folder, readable by the user the check reads as.
#   font_cache_check.sh SOURCE_DIR
set -euo pipefail
check=$1/scripts/check-font-caches.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
chmod 755 "$work"
mkdir "$work/fonts" "$work/cache"
cp /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf "$work/fonts/"
cat >"$work/fonts.conf" <<EOF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig><dir>$work/fonts</dir><cachedir>$work/cache</cachedir></fontconfig>
EOF
export FONTCONFIG_FILE=$work/fonts.conf FONTCONFIG_LOG=$work/fontconfig.log
# The valid caches are made valid whatever the caller's environment: fontconfig would stamp them
# with a date handed down.
unset SOURCE_DATE_EPOCH

# How each case leaves the caches and the log before the check.
valid() { rm -f "$work"/cache/*.cache-*; fc-cache "$work/fonts"; echo "fc-cache: succeeded" >"$FONTCONFIG_LOG"; }
stamped() { rm -f "$work"/cache/*.cache-*; SOURCE_DATE_EPOCH=1 fc-match sans >/dev/null; }
no_cache() { rm -f "$work"/cache/*.cache-*; }
logged() { echo "$work/cache: invalid cache file: 0123-le64.cache-8" >"$FONTCONFIG_LOG"; }

status=0
# case | how | status wanted | what the check must say
cases=(
  "valid caches|valid|0|the 1 font caches fc-match reads are valid"
  "a cache stamped with SOURCE_DATE_EPOCH|valid; stamped|1|$work/fonts stamped 1.0, its folder"
  "a folder with no cache|valid; no_cache|1|folders with no valid cache, that every reader rescans:"
  "a log that names an invalid cache|valid; logged|1|$FONTCONFIG_LOG names 1 invalid cache files"
)
for case in "${cases[@]}"; do
  IFS='|' read -r name how want said <<<"$case"
  eval "$how"
  got=0
  out=$(bash "$check" "$name") || got=$?
  [ "$got" = "$want" ] || { echo "FAIL ($name): status $got, not $want; it said: $out"; status=1; }
  [[ $out == *"$said"* ]] || { echo "FAIL ($name): it did not say \"$said\"; it said: $out"; status=1; }
done
exit $status
