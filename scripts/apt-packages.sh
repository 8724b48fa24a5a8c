# What the set-up scripts share, sourced by them: whether a package is installed for an
# architecture, and an unattended install of those that are not.

host=$(dpkg --print-architecture)

# Whether package $2 is installed for architecture $1. Asked by bare name, dpkg-query prints one
# status per installed architecture ("installedinstalled"): a copy for another architecture alone
# does not do. Architecture: all packages answer to NAME:all only.
installed_for() {
  [ "$(dpkg-query -W -f='${db:Status-Status}' "$2:$1" 2>/dev/null)" = installed ]
}

# As root: through sudo when not root.
as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

# Installs the packages named, as root. Unattended: a configuration file changed on this machine
# is kept as it is, and an install that would remove a package fails instead. The frontend is
# given on apt-get's command line: sudo resets the environment, an exported one would not get there.
apt_install() {
  as_root apt-get update -o DPkg::Lock::Timeout=300 -q
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -o DPkg::Lock::Timeout=300 \
    -o Dpkg::Options::=--force-confdef -o Dpkg::Options::=--force-confold -y -q --no-remove \
    --no-install-recommends "$@"
  # A package's own script can change a font folder after fontconfig's trigger has cached it (on a
  # fresh bookworm, /usr/share/fonts/X11/Type1), which leaves that cache stale, so that every program
  # that reads fonts rescans the folder. fc-cache -s writes again only the system's stale caches,
  # stamped with the folders' real times: never with SOURCE_DATE_EPOCH.
  if command -v fc-cache >/dev/null; then as_root env -u SOURCE_DATE_EPOCH fc-cache -s; fi
}
