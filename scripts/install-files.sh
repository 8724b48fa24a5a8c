#!/usr/bin/env bash
# `make install` and `make uninstall`: put what BUILD_DIR built into PREFIX (under DESTDIR when set),
# or remove it again, naming each file removed. Both first install into a scratch folder: that shows
# the build is complete before anything real is touched, and lists the files for any PREFIX and
# DESTDIR without a record of an earlier install. Nothing outside DESTDIR/PREFIX is touched.
#   scripts/install-files.sh install|uninstall BUILD_DIR PREFIX      (DESTDIR from the environment)
set -euo pipefail
action=$1
build=$2
prefix=$3
target=${DESTDIR:-}$prefix

# cmake --install leaves a list of what it put in the build folder; under sudo that file would be
# root's and stop the user's next install or package, so none is left.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch" "$build/install_manifest.txt"' EXIT
if ! DESTDIR=$scratch cmake --install "$build" --prefix "$prefix" >/dev/null 2>&1; then
  echo "make $action: $build is not fully built: run make build first"
  exit 1
fi

if [ "$action" = install ]; then
  DESTDIR=${DESTDIR:-} cmake --install "$build" --prefix "$prefix" --strip
  exit 0
fi

removed=0
while IFS= read -r -d '' file; do
  path=$target/${file#./}
  if [ -e "$path" ] || [ -L "$path" ]; then
    rm -f "$path"
    echo "removed $path"
    removed=$((removed + 1))
  fi
done < <(cd "$scratch$prefix" && find . \( -type f -o -type l \) -print0 | sort -z)

# The program's own documents folder goes too once it is empty; shared folders stay.
if rmdir "$target/share/doc/edgemaps" 2>/dev/null; then echo "removed $target/share/doc/edgemaps/"; fi
[ "$removed" -gt 0 ] || echo "make uninstall: nothing of edgemaps under $target"
