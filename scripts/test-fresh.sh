#!/usr/bin/env bash
# make test-fresh: the README's `make test` as a newcomer meets it, as root in a throw-away Debian 12
# root that holds only the compiler, CMake, Ninja, GoogleTest and make (to type `make test` at all)
# beforehand, with a clean environment and no standard input, in a fresh clone of the current
# commit; its status is make test's. Then the root's font caches must be valid. They are checked
# after set-up too, in a root of its own where `make setup` alone ran: in make test's, the tests
# run as root, and a program that reads fonts as root writes again each stale cache it meets.
# The base root, made by debootstrap from the archive this machine's apt uses, is kept as a tarball
# in EDGEMAPS_FRESH_CACHE (~/.cache/edgemaps-fresh unless set) and unpacked anew for each root.
#   scripts/test-fresh.sh
set -euo pipefail
# One block, read whole before it runs: a checkout that changes this file during the minutes of a
# run cannot make bash read on at the wrong place.
{
say() { echo "test-fresh: $*"; }
die() { echo "test-fresh: $*" >&2; exit 2; }

if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null ||
    die "needs root, to make a root with debootstrap and chroot into it, and this user is not root and has no sudo"
  exec sudo env ${EDGEMAPS_FRESH_CACHE:+EDGEMAPS_FRESH_CACHE="$EDGEMAPS_FRESH_CACHE"} bash "$0" "$@"
fi
command -v debootstrap >/dev/null || die "no debootstrap on this machine: make setup installs it"

repo=$(cd "$(dirname "$0")/.." && git rev-parse --show-toplevel) ||
  die "$(dirname "$0")/.. is not a git checkout: there is no commit to clone"
commit=$(git -C "$repo" rev-parse HEAD)
short=$(git -C "$repo" rev-parse --short HEAD)
[ -z "$(git -C "$repo" status --porcelain --untracked-files=no)" ] ||
  say "testing commit $short: the changes not committed are not in it"

# The archive: the first bookworm entry of this machine's apt sources, one-line or deb822.
sources=$(ls /etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources 2>/dev/null || true)
mirror=$(for f in $sources; do
  awk '/^deb / { for (i = 2; i < NF; i++) if ($i ~ /^[a-z]+:\/\//) { if ($(i + 1) == "bookworm") print $i; break } }
       /^URIs:/ { uri = $2 } /^Suites:/ { for (i = 2; i <= NF; i++) if ($i == "bookworm") print uri }
       /^$/ { uri = "" }' "$f"
done | head -n 1)
[ -n "$mirror" ] || die "no bookworm entry in this machine's apt sources ($sources): no archive to make a root from"
wget -q -O /dev/null --timeout=30 --tries=2 "$mirror/dists/bookworm/Release" ||
  die "cannot reach the Debian archive: wget $mirror/dists/bookworm/Release failed (status $?)"

# The base, named by what it holds, so that a changed list makes a new one.
cache=${EDGEMAPS_FRESH_CACHE:-${HOME:-/root}/.cache/edgemaps-fresh}
beforehand=g++,cmake,ninja-build,googletest,libgtest-dev,make
base=$cache/bookworm-minbase-$(echo "$mirror $beforehand" | sha256sum | cut -c1-12).tar
mkdir -p "$cache"

root=
mounted=()
# What runs in the root is ended, each mount undone (the last made first), and the root removed
# only once nothing is mounted in it; on every exit too.
leave_root() {
  local pids m
  [ -n "$root" ] || return 0
  pids=$(for p in /proc/[0-9]*; do
           [ "$(readlink "$p/root" 2>/dev/null)" = "$root" ] && echo "${p#/proc/}"
         done || true)
  if [ -n "$pids" ]; then
    say "ending what still ran in the root: $(ps -o pid=,args= -p $pids | tr '\n' ';')"
    kill $pids 2>/dev/null || true
    sleep 1
    kill -KILL $pids 2>/dev/null || true
  fi
  for ((m = ${#mounted[@]} - 1; m >= 0; m--)); do
    umount "${mounted[m]}" || { echo "test-fresh: could not unmount ${mounted[m]}; $root left in place" >&2; exit 70; }
  done
  mounted=()
  if grep -q " $root" /proc/self/mountinfo; then
    echo "test-fresh: something is still mounted under $root; left in place" >&2
    exit 70
  fi
  rm -rf "$root"
  root=
}
trap 'status=$?; trap - EXIT; leave_root; exit $status' EXIT
trap 'exit 130' INT
trap 'exit 143' TERM HUP
mount_in() {
  local target=$root$1
  shift
  mount "$@" "$target"
  mounted+=("$target")
}

# A root unpacked from the base (made first when there is none), with the clone in /root/edgemaps
# and what the tests need mounted.
fresh_root() {
  root=$(mktemp -d "$cache/root.XXXXXX")
  if [ ! -f "$base" ]; then
    say "making the base root from $mirror (once; kept in $base)"
    local start=$SECONDS
    debootstrap --variant=minbase --include="$beforehand" bookworm "$root" "$mirror" >"$cache/debootstrap.log" 2>&1 ||
      die "debootstrap failed (status $?); its last lines, of $cache/debootstrap.log:"$'\n'"$(tail -n 15 "$cache/debootstrap.log")"
    # The root's apt reads this machine's Debian sources, the ones that name bookworm.
    rm -f "$root/etc/apt/sources.list"
    for f in $sources; do
      grep -qw bookworm "$f" && cp "$f" "$root/etc/apt/${f#/etc/apt/}"
    done
    printf '127.0.0.1\tlocalhost\n::1\t\tlocalhost ip6-localhost ip6-loopback\n' >"$root/etc/hosts"
    # No service starts from a package installed in the root: it would outlive the run.
    printf '#!/bin/sh\nexit 101\n' >"$root/usr/sbin/policy-rc.d"
    chmod 755 "$root/usr/sbin/policy-rc.d"
    rm -f "$root"/var/cache/apt/archives/*.deb
    tar -C "$root" --numeric-owner -cf "$base.part" . && mv "$base.part" "$base"
    say "base root made in $((SECONDS - start)) s"
  else
    tar -C "$root" --numeric-owner -xpf "$base"
  fi
  # Its top is everyone's to pass through, as a real root's is: apt's own user and the font check's
  # need it, and mktemp made it the owner's alone.
  chmod 755 "$root"
  cp /etc/resolv.conf "$root/etc/resolv.conf"
  git clone -q "$repo" "$root/root/edgemaps"
  git -C "$root/root/edgemaps" checkout -q --detach "$commit"

  mount_in /proc -t proc proc
  mount_in /sys -t sysfs -o ro sysfs
  # A /dev of the root's own: the usual nodes, its own pseudo-terminals and shared memory.
  mount_in /dev -t tmpfs -o mode=755,nosuid tmpfs
  local node
  for node in "null 1 3" "zero 1 5" "full 1 7" "random 1 8" "urandom 1 9" "tty 5 0"; do
    set -- $node
    mknod -m 666 "$root/dev/$1" c "$2" "$3"
  done
  ln -s /proc/self/fd "$root/dev/fd"
  ln -s /proc/self/fd/0 "$root/dev/stdin"
  ln -s /proc/self/fd/1 "$root/dev/stdout"
  ln -s /proc/self/fd/2 "$root/dev/stderr"
  mkdir "$root/dev/pts" "$root/dev/shm"
  mount_in /dev/pts -t devpts -o newinstance,ptmxmode=0666,mode=620 devpts
  ln -s pts/ptmx "$root/dev/ptmx"
  mount_in /dev/shm -t tmpfs -o mode=1777,nosuid,nodev tmpfs
  mount_in /tmp -t tmpfs -o mode=1777,nosuid,nodev tmpfs
}
# A command in the clone, as root, with a clean environment and no standard input.
in_root() {
  env -i PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin HOME=/root TERM="${TERM:-dumb}" \
    chroot "$root" sh -c "cd /root/edgemaps && $1" </dev/null
}

fonts=0
fresh_root
say "make setup alone, as root in a fresh Debian 12 root, in a clone of $short"
in_root 'make setup' || die "make setup failed in the fresh root (status $?)"
in_root 'bash scripts/check-font-caches.sh after-set-up' || fonts=1
leave_root

fresh_root
say "make test, as root in a fresh Debian 12 root, in a clone of $short"
start=$SECONDS
status=0
in_root 'make test' || status=$?
say "make test ended with status $status after $((SECONDS - start)) s"
in_root 'bash scripts/check-font-caches.sh after-the-tests' || fonts=1
[ "$status" -ne 0 ] || status=$fonts
exit "$status"
}
