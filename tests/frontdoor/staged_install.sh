#!/usr/bin/env bash
# The front door from a fresh build folder: `make build` builds all that `make install` puts in
# place, and so does `make run`. `make install` into a staging folder puts every file in place
# (the program stripped, the manual page and changelog gzip -9n), and `make uninstall` with the
# same DESTDIR and PREFIX removes each of them, names it, and leaves a real /usr/local as it was;
# neither leaves cmake's record of what it installed in the build folder. Run for two prefixes.
# For another Debian architecture when given one (arm64, armhf, i386, s390x).
#   staged_install.sh SOURCE_DIR [ARCH]
set -euo pipefail
src=$1
arch=${2:-}
work=$(mktemp -d)
build=$work/build
stage=$work/stage
trap 'rm -rf "$work"' EXIT
front() {
  env -u MAKEFLAGS -u MFLAGS -u MAKELEVEL make -s --no-print-directory -C "$src" BUILD_DIR="$build" \
    ${arch:+ARCH=$arch} JOBS="${JOBS:-4}" "$@"
}
fail() { echo "FAIL ($step): $*"; exit 1; }
# Any other step that fails names itself instead of ending the test without a word.
trap 'echo "FAIL: line $LINENO: $BASH_COMMAND exited with status $?"' ERR
no_install_record() {
  [ ! -e "$build/install_manifest.txt" ] || fail "make $1 left install_manifest.txt in the build folder"
}
ours_in_usr_local() {
  find /usr/local \( -name 'edgemaps*' -o -name 'io.github.edgemaps.*' \) -printf '%p %s %T@\n' 2>/dev/null | sort
}

step="make build"
said=$(front build 2>&1) || fail "make build failed: $said"
mkdir "$stage"
before=$(ours_in_usr_local)
app=io.github.edgemaps.Edgemaps
expected=(bin/edgemaps share/man/man1/edgemaps.1.gz share/doc/edgemaps/copyright
          share/doc/edgemaps/changelog.gz share/applications/$app.desktop
          share/metainfo/$app.metainfo.xml share/icons/hicolor/32x32/apps/$app.png
          share/icons/hicolor/scalable/apps/$app.svg)

for prefix in /usr/local /opt/edgemaps; do
  step=$prefix
  root=$stage$prefix
  said=$(front install DESTDIR="$stage" PREFIX="$prefix" 2>&1) || fail "make install failed: $said"
  no_install_record install
  for file in "${expected[@]}"; do [ -f "$root/$file" ] || fail "make install did not put $file"; done
  [[ $(file -b "$root/bin/edgemaps") == *", stripped"* ]] || fail "the installed program is not stripped"
  for gz in share/man/man1/edgemaps.1.gz share/doc/edgemaps/changelog.gz; do
    # gzip -9n: no name flag, no time, maximum compression.
    header=$(od -An -tu1 -N9 "$root/$gz" | tr -s ' ')
    [ "$header" = " 31 139 8 0 0 0 0 0 2" ] || fail "$gz is not gzip -9n (header$header)"
  done
  page=$(MANWIDTH=80 man --warnings -l "$root/share/man/man1/edgemaps.1.gz" 2>&1) ||
    fail "man cannot show the manual page (status $?): $page"
  for word in NAME SYNOPSIS DESCRIPTION OPTIONS ENVIRONMENT "EXIT STATUS" FILES QT_QPA_PLATFORM \
              QT_SCALE_FACTOR WAYLAND_DISPLAY DISPLAY; do
    grep -q "^ *$word\b" <<<"$page" || fail "the manual page has no $word"
  done
  grep -q warning <<<"$page" && fail "the manual page renders with warnings: $page"

  # It names each file it removes and the program's own documents folder, and says nothing else.
  should_say=$( (cd "$stage" && find . -type f | sed "s|^\.|removed $stage|"
                 echo "removed $root/share/doc/edgemaps/") | sort)
  said=$(front uninstall DESTDIR="$stage" PREFIX="$prefix" | sort)
  [ "$said" = "$should_say" ] ||
    fail "make uninstall did not say what it removed and that alone:"$'\n'"$(diff <(echo "$should_say") <(echo "$said"))"
  no_install_record uninstall
  left=$(find "$stage" -type f)
  [ -z "$left" ] || fail "make uninstall left $left"
  [ ! -e "$root/share/doc/edgemaps" ] || fail "make uninstall left the folder share/doc/edgemaps"
  again=$(front uninstall DESTDIR="$stage" PREFIX="$prefix")
  [ "$again" = "make uninstall: nothing of edgemaps under $root" ] || fail "a second uninstall said: $again"
done
[ "$(ours_in_usr_local)" = "$before" ] || fail "/usr/local changed"

# make run, from a build folder with nothing built, builds the same; with no display the program
# then stops at once.
step="make run"
prefix=/usr/local
cmake --build "$build" --target clean >/dev/null
said=$(unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM; front run 2>&1) && fail "make run with no display did not stop"
installed=$(front install DESTDIR="$stage" PREFIX="$prefix" 2>&1) ||
  fail "make install after make run failed: $installed"$'\n'"make run said: $said"
for file in "${expected[@]}"; do [ -f "$stage$prefix/$file" ] || fail "make install after make run did not put $file"; done
