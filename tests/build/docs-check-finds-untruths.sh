#!/usr/bin/env bash
# docs-are-true.py reports a doc that names a missing file, link target, make target or test,
# each with its line, and lets the true ones of each kind pass; a fenced block indented in a list
# is code too.
#   docs-check-finds-untruths.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
here=$(dirname "$0")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
touch "$work/present.md"
cat >"$work/doc.md" <<'DOC'
True: [a link](present.md), `scripts/setup.sh`, `GradientPasses.cpp`, `make build-all`,
`FrontDoor.ListsEveryTarget`, `Emulated.*`, `ProgramEnd...XServerGoesUnderAWindowManager`, in
prose tests/support/Oracle.h and bench/startup_bench (built there), in a block:

```
sudo make install PREFIX=/usr
bash scripts/install-files.sh
```
Untrue: [a link](absent.md), in prose scripts/absent.sh.
`scripts/absent.sh`
`Absent.cpp`
`make absent`
`FrontDoor.AbsentTest`
```
make build nosuchtarget
```
`absent-results.json`
- a step in a list, its block indented:
  ```
  make indentedabsent
  ```
DOC
status=0
said=$(/usr/bin/python3 "$here/docs-are-true.py" "$1" "$2" "$work/doc.md") && { echo "FAIL: the untruths passed"; status=1; }
want=(
  "doc.md:9: the link absent.md leads to no file"
  "doc.md:9: no file or folder scripts/absent.sh in the tree"
  "doc.md:10: no file or folder scripts/absent.sh in the tree"
  "doc.md:11: no file named Absent.cpp in the tree or the build"
  "doc.md:12: \`make absent\`: the Makefile has no target absent"
  "doc.md:13: no registered test is named FrontDoor.AbsentTest"
  "doc.md:15: \`make nosuchtarget\`: the Makefile has no target nosuchtarget"
  "doc.md:17: no file named absent-results.json in the tree or the build"
  "doc.md:20: \`make indentedabsent\`: the Makefile has no target indentedabsent"
  "1 docs checked (2 links, 6 paths, 3 file names, 6 make targets, 4 test names): 9 untruths found"
)
expected=$(for line in "${want[@]}"; do echo "$work/$line"; done)
expected=${expected%$'\n'*}$'\n'${want[-1]}
[ "$said" = "$expected" ] || { echo "FAIL: the check said"; diff <(echo "$expected") <(echo "$said"); status=1; }
exit $status
