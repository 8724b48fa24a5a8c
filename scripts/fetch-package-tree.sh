#!/usr/bin/env bash
# Unpacks PACKAGES for ARCH, with everything they depend on, from bookworm's main suite into TREE,
# outside the system: apt resolves the dependencies against a state of its own (nothing installed,
# ARCH the only architecture), downloads them and dpkg-deb unpacks each one. The toolkit's code
# generators in the tree are links to the host's (qt6-base-dev-tools is Multi-Arch: foreign).
# Does nothing when TREE already holds exactly these packages.
#   scripts/fetch-package-tree.sh ARCH TREE PACKAGES...
set -euo pipefail
arch=$1 tree=$(realpath -m "$2")
shift 2
mirror=${DEBIAN_MIRROR:-http://deb.debian.org/debian}
wanted="$arch bookworm main $mirror: $*"

[ -f "$tree/.wanted" ] && [ "$(cat "$tree/.wanted")" = "$wanted" ] && exit 0

# Only a tree this script made is replaced.
if [ -e "$tree" ] && [ ! -f "$tree/.wanted" ] && [ -n "$(ls -A "$tree")" ]; then
  echo "setup-arch: $tree is not empty and holds no package tree; remove it or name another folder" >&2
  exit 1
fi
# Unpacked beside it first, so that a fetch cut short leaves no tree that looks whole.
state=$tree.apt new=$tree.new
rm -rf "$state" "$new"
mkdir -p "$state/lists/partial" "$state/archives/partial" "$state/parts" "$new"
: >"$state/status"
echo "deb [arch=$arch signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] $mirror bookworm main" \
  >"$state/sources.list"
apt=(apt-get -q -o APT::Architecture="$arch" -o APT::Architectures="$arch"
     -o Dir::State::Lists="$state/lists" -o Dir::State::status="$state/status"
     -o Dir::Cache="$state" -o Dir::Cache::archives="$state/archives"
     -o Dir::Etc::SourceList="$state/sources.list" -o Dir::Etc::SourceParts="$state/parts"
     -o Dir::Etc::Preferences=/dev/null -o Dir::Etc::PreferencesParts="$state/parts"
     -o Debug::NoLocking=true)

echo "setup-arch: fetching the $arch package tree into $tree: $* and their dependencies," \
     "from bookworm main ($mirror)"
"${apt[@]}" update >/dev/null
"${apt[@]}" install -y --download-only --no-install-recommends "$@" >/dev/null
debs=("$state"/archives/*.deb)
for deb in "${debs[@]}"; do
  dpkg-deb -x "$deb" "$new"
done

# Links that name a place from the root are made to name it inside the tree.
while IFS= read -r -d '' link; do
  target=$(readlink "$link")
  ln -sfn "$(realpath -ms --relative-to="$(dirname "$link")" "$new$target")" "$link"
done < <(find "$new" -type l -lname '/*' -print0)

# The tree's Qt names its code generators (moc, rcc, uic, ...) under usr/lib/qt6: the host runs
# its own.
for tool in "$new"/usr/lib/qt6/libexec/* "$new"/usr/lib/qt6/bin/*; do
  host=${tool#"$new"}
  if [ -x "$host" ] && [ ! -L "$tool" ]; then ln -sfn "$host" "$tool"; fi
done

echo "$wanted" >"$new/.wanted"
rm -rf "$state" "$tree"
mv "$new" "$tree"
echo "setup-arch: $tree holds ${#debs[@]} $arch packages ($(du -sh "$tree" | cut -f1))"
