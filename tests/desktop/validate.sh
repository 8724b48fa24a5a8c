#!/usr/bin/env bash
# Runs the desktop validators over the desktop entry and the AppStream metainfo.
# Under CI=true a missing validator fails; elsewhere the test is skipped (exit 77).
#   validate.sh DESKTOP_FILE METAINFO_FILE
set -u
for tool in desktop-file-validate appstreamcli; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "missing $tool: run scripts/setup.sh"
    [ "${CI:-}" = true ] && exit 1
    exit 77
  fi
done
desktop-file-validate "$1" || exit 1
appstreamcli validate --no-net --pedantic "$2" || exit 1
