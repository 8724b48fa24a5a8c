# A fake amd64 machine with i386 added, for running the set-up scripts without touching the real
# one: sourced by the front-door tests. `fake_debian DIR` fills DIR with stand-ins to put first on
# PATH. Every package the scripts ask about is installed for amd64, except those named in
# ONLY_I386 (installed for i386 alone); those in ARCH_ALL are Architecture: all; those in
# ALSO_I386 are installed for both architectures; with NOTHING_INSTALLED=yes no package is
# installed at all. dpkg-query answers as dpkg 1.21 does. apt-get and apt write each call, with the
# frontend it saw, to DIR/apt.log, and so does fc-cache, with the SOURCE_DATE_EPOCH it saw; sudo
# drops the environment as sudo's env_reset does, and id says the user is not root.
fake_debian() {
  local fake=$1
  cat >"$fake/dpkg" <<'END'
#!/usr/bin/env bash
[ "$*" = --print-architecture ] && { echo amd64; exit 0; }
echo "fake dpkg: unexpected call: dpkg $*" >&2; exit 2
END
  cat >"$fake/dpkg-query" <<'END'
#!/usr/bin/env bash
[ "$1" = -W ] && [ "$2" = '-f=${db:Status-Status}' ] && [ $# -eq 3 ] ||
  { echo "fake dpkg-query: unexpected call: dpkg-query $*" >&2; exit 2; }
[ "${NOTHING_INSTALLED:-}" = yes ] && { echo "dpkg-query: no packages found matching $3" >&2; exit 1; }
name=${3%%:*}
arch=${3#"$name"}; arch=${arch#:}
among() { [[ " $2 " == *" $1 "* ]]; }
if among "$name" "$ARCH_ALL"; then copies=(all)
elif among "$name" "$ONLY_I386"; then copies=(i386)
elif among "$name" "$ALSO_I386"; then copies=(amd64 i386)
else copies=(amd64); fi
out=
for copy in "${copies[@]}"; do
  [ -z "$arch" ] || [ "$arch" = "$copy" ] && out+=installed
done
[ -n "$out" ] || { echo "dpkg-query: no packages found matching $3" >&2; exit 1; }
printf %s "$out"
END
  for tool in apt-get apt; do
    printf '#!/usr/bin/env bash\necho "%s $* (DEBIAN_FRONTEND=${DEBIAN_FRONTEND:-})" >>%q\n' \
      "$tool" "$fake/apt.log" >"$fake/$tool"
  done
  printf '#!/usr/bin/env bash\necho "fc-cache $* (SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH-unset})" >>%q\n' \
    "$fake/apt.log" >"$fake/fc-cache"
  printf '#!/usr/bin/env bash\necho "sudo $*" >>%q\nexec env -i PATH="$PATH" "$@"\n' \
    "$fake/apt.log" >"$fake/sudo"
  printf '#!/usr/bin/env bash\n[ "$*" = -u ] && echo 1000 && exit 0\nexec /usr/bin/id "$@"\n' \
    >"$fake/id"
  chmod +x "$fake"/*
}
