#!/usr/bin/env bash
# Runs every fuzz target in BUILD_DIR for SECONDS each, from the seeds plus what earlier runs found.
# Fails on the first crash or sanitizer report.
#   scripts/fuzz.sh BUILD_DIR SECONDS
set -euo pipefail
build=$1
seconds=$2
seeds=$build/fuzz/seeds
"$build/fuzz/make_fuzz_seeds" "$seeds"
for target in "$build"/fuzz/*_fuzz; do
  name=$(basename "$target" _fuzz)
  corpus=$build/fuzz/corpus/$name
  mkdir -p "$corpus"
  echo "fuzz: $name for ${seconds}s"
  "$target" -max_total_time="$seconds" -print_final_stats=1 -artifact_prefix="$build/fuzz/" \
    "$corpus" "$seeds/$name" 2>"$build/fuzz/$name.log" || { tail -n 40 "$build/fuzz/$name.log"; exit 1; }
  grep -E 'stat::number_of_executed_units|stat::peak_rss_mb' "$build/fuzz/$name.log" | sed "s/^/  /"
done
