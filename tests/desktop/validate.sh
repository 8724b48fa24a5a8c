#!/usr/bin/env bash
# Runs the desktop validators over the desktop entry and the AppStream metainfo. Any remark fails,
# hints included; only AppStream's pedantic note on the upper-case letter in the id may stay (the id
# keeps its reverse-domain form). Under CI=true a missing validator fails; elsewhere the test is
# skipped (exit 77).
#   validate.sh DESKTOP_FILE METAINFO_FILE
set -u
for tool in desktop-file-validate appstreamcli; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "missing $tool: run scripts/setup.sh"
    [ "${CI:-}" = true ] && exit 1
    exit 77
  fi
done
status=0
remarks=$(desktop-file-validate "$1" 2>&1) || status=1
[ -z "$remarks" ] || { echo "$remarks"; status=1; }
remarks=$(appstreamcli validate --no-net --pedantic "$2" 2>&1) || status=1
unexpected=$(grep -E '^[EWIP]: ' <<<"$remarks" | grep -v ' cid-contains-uppercase-letter ')
[ -z "$unexpected" ] || { echo "$remarks"; status=1; }
exit $status
