#!/usr/bin/env bash
# Builds the package of the current commit twice, from two fresh clones at paths of different length
# and at different times, and compares the program and the package byte for byte. The first clone
# also shows that `make run` builds the program alone: with no display the program stops at once,
# `make install` after it installs the program and its files, building nothing and running no apt,
# and no test or benchmark program may have been built.
#   scripts/check-reproducible.sh
set -euo pipefail
repo=$(git rev-parse --show-toplevel 2>/dev/null) || {
  echo "check-reproducible: $(pwd) is not a git checkout: there is no commit to build twice"
  exit 1
}
commit=$(git rev-parse HEAD)
[ -z "$(git status --porcelain --untracked-files=no)" ] \
  || echo "check-reproducible: builds commit $commit; the uncommitted changes here are not part of it"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "check-reproducible: $*"; exit 1; }
front() { env -u MAKEFLAGS -u MFLAGS -u MAKELEVEL make --no-print-directory -C "$@"; }

clone() {
  git clone -q "$repo" "$1"
  git -C "$1" checkout -q --detach "$commit"
}

short=$work/a
long=$work/a-second-clone-at-a-much-longer-path/edgemaps
clone "$short"
said=$(unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM; front "$short" run 2>&1) \
  && fail "make run with no display did not stop with an error"
[[ $said == *"edgemaps: "* ]] || fail "make run did not run the program: $said"
# make install after make run installs everything, building nothing and running no apt.
stage=$work/stage
mkdir "$work/no-apt"
for tool in apt-get apt sudo; do
  printf '#!/bin/sh\necho "make install ran %s" >&2\nexit 1\n' "$tool" >"$work/no-apt/$tool"
done
chmod +x "$work/no-apt"/*
touch "$work/before-install"
PATH="$work/no-apt:$PATH" front "$short" install DESTDIR="$stage" >"$work/install.log" 2>&1 \
  || { cat "$work/install.log"; fail "make install after make run failed"; }
for file in bin/edgemaps share/man/man1/edgemaps.1.gz share/doc/edgemaps/changelog.gz \
            share/icons/hicolor/32x32/apps/io.github.edgemaps.Edgemaps.png; do
  [ -f "$stage/usr/local/$file" ] || fail "make install after make run did not install $file"
done
touched=$(find "$short/build" -type f -newer "$work/before-install")
[ -z "$touched" ] || fail "make install left files in the build folder: $touched"
front "$short" package >"$work/short.log" 2>&1 || { cat "$work/short.log"; fail "make package failed in $short"; }
# A build folder made by make run has no tests or benchmarks configured: their folders may be absent.
extra=$(find "$short/build/tests" "$short/build/bench" -type f -executable 2>/dev/null || true)
[ -z "$extra" ] || fail "make run and make package built more than they need: $extra"

sleep 1
clone "$long"
front "$long" package >"$work/long.log" 2>&1 || { cat "$work/long.log"; fail "make package failed in $long"; }

for file in edgemaps edgemaps_*.deb; do
  a=$(ls "$short"/build/$file)
  b=$(ls "$long"/build/$file)
  if ! cmp "$a" "$b"; then
    diff <(dpkg-deb -c "$a" 2>/dev/null) <(dpkg-deb -c "$b" 2>/dev/null) || true
    fail "two builds of $commit differ: $a and $b"
  fi
done
echo "check-reproducible: two builds of $(git rev-parse --short HEAD) from clones at different paths" \
     "and times give the same program and package ($(basename "$a"), $(wc -c <"$a") bytes)"
