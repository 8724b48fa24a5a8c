#!/usr/bin/python3
"""Every #include in the tree against ARCHITECTURE.md's table of what each folder may include.

   includes-follow-the-table.py SOURCE_DIR INCLUDE_ROOTS

A header of ours is found as the compiler finds it: beside the including file, else in one of the
libraries' include roots (INCLUDE_ROOTS/<library>/, links into the sources). Anything else is
outside the tree and counts as the group its name shows."""
import os
import re
import sys

ARCHITECTURE = "ARCHITECTURE.md"
SOURCES = (".cpp", ".h")
# Outside the tree: the group a header's name shows, first match wins.
GROUPS = [
    ("Qt", re.compile(r"Q")),
    ("GoogleTest", re.compile(r"(gtest|gmock)/")),
    ("Google Benchmark", re.compile(r"benchmark/")),
    ("Xlib", re.compile(r"X11/")),
    ("standard library", re.compile(r"[a-z_]+$")),
    ("POSIX", re.compile(r"[a-z_/]+\.h$")),
]
INCLUDE = re.compile(r'\s*#\s*include\s*([<"])([^>"]+)[>"]')


def read_table(path):
    """Each row's folders, mapped to the folders and groups it may include."""
    rows = {}
    text = open(path, encoding="utf-8").read()
    if "\n## What lives where" not in text:
        sys.exit(f"{path}: no section \"What lives where\" with the table")
    for line in text.split("\n## What lives where", 1)[1].splitlines():
        if line.startswith("## "):
            break
        cells = [c.strip() for c in line.strip().strip("|").split("|")]
        if len(cells) != 3 or not cells[0].startswith("`"):
            continue
        may = cells[2]
        allowed = ({f.rstrip("/") for f in re.findall(r"`([^`]+)`", may)},
                   {name for name, _ in GROUPS if re.search(r"\b" + name + r"\b", may)})
        for folder in re.findall(r"`([^`]+)/`", cells[0]):
            rows[folder] = allowed
    return rows


def under(folder, parent):
    return folder == parent or folder.startswith(parent + "/")


def sources(src):
    for top, dirs, files in os.walk(src):
        # Build trees (wherever they are) and hidden folders hold nothing of ours.
        dirs[:] = sorted(d for d in dirs if not d.startswith(".") and
                         not os.path.exists(os.path.join(top, d, "CMakeCache.txt")))
        for name in sorted(files):
            if name.endswith(SOURCES):
                yield os.path.join(top, name)


def find(src, roots, includer_dir, name):
    """The folder of the tree that a header of ours lies in, or None."""
    for base in [includer_dir] + roots:
        path = os.path.join(base, name)
        if os.path.exists(path):
            return os.path.relpath(os.path.dirname(os.path.realpath(path)), src)
    return None


def main(src, include_roots):
    src = os.path.realpath(src)
    rows = read_table(os.path.join(src, ARCHITECTURE))
    roots = sorted(os.path.join(include_roots, r) for r in os.listdir(include_roots))
    faults = [f"{ARCHITECTURE}: the row of {row}/ names {folder}/, no folder of the tree"
              for row, (folders, _) in rows.items() for folder in {row} | folders
              if not os.path.isdir(os.path.join(src, folder))]
    count = 0
    for path in sources(src):
        rel = os.path.relpath(path, src)
        folder = os.path.dirname(rel)
        row = max((r for r in rows if under(folder, r)), key=len, default=None)
        if row is None:
            faults.append(f"{rel}: its folder is in no row of {ARCHITECTURE}'s table")
            continue
        folders, groups = rows[row]
        for number, line in enumerate(open(path, encoding="utf-8", errors="replace"), 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            count += 1
            quote, name = match.groups()
            spelled = f'"{name}"' if quote == '"' else f"<{name}>"
            target = find(src, roots, os.path.dirname(path), name)
            if target is not None:
                if not (under(target, row) or any(under(target, f) for f in folders)):
                    faults.append(f"{rel}:{number}: includes {spelled} from {target}/, which the "
                                  f"row of {row}/ does not allow")
                continue
            if quote == '"':
                faults.append(f"{rel}:{number}: includes {spelled}, which is nowhere in the tree")
                continue
            group = next((g for g, pattern in GROUPS if pattern.match(name)), None)
            if group not in groups:
                faults.append(f"{rel}:{number}: includes {spelled} ({group or 'unknown'}), which "
                              f"the row of {row}/ does not allow")
    for fault in faults:
        print(fault)
    print(f"{count} includes read against {len(rows)} rows of {ARCHITECTURE}: "
          f"{len(faults)} faults")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
