#!/usr/bin/python3
"""Every #include in the tree, and every target of the build with what it links and the headers
it compiles with, against ARCHITECTURE.md's table of what each folder may include.

   layers-follow-the-table.py SOURCE_DIR CMAKE [SETTING...]

The tree is configured afresh in a scratch folder, with the build's own settings, which gives the libraries' include roots
(include/<library>/, links into the sources) and the targets (CMake's code model, through its file
API). A header of ours is found as the compiler finds it: beside the including file, else in one
of the include roots; anything else is outside the tree and counts as the group its name shows. A
target belongs to the folder of its first source in the tree."""
import glob
import json
import os
import re
import subprocess
import sys
import tempfile

ARCHITECTURE = "ARCHITECTURE.md"
SOURCES = (".cpp", ".h")
# Outside the tree: the group a header's name shows, first match wins.
GROUPS = [
    ("Qt", re.compile(r"Q")),
    ("GoogleTest", re.compile(r"(gtest|gmock)/")),
    ("Google Benchmark", re.compile(r"benchmark/")),
    ("Xlib", re.compile(r"X11/")),
    ("OpenCV", re.compile(r"opencv2/")),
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


def is_build_folder(src, path):
    """A build tree (wherever it is), or one of the make targets' build folders at the top, which
    may hold fetched files before it holds a build (the package tree of another architecture)."""
    return (os.path.exists(os.path.join(path, "CMakeCache.txt")) or
            (os.path.dirname(path) == src and os.path.basename(path).startswith("build")))


def sources(src):
    for top, dirs, files in os.walk(src):
        # Build folders and hidden folders hold nothing of ours.
        dirs[:] = sorted(d for d in dirs if not d.startswith(".") and
                         not is_build_folder(src, os.path.join(top, d)))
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


def row_of(rows, folder):
    return max((r for r in rows if under(folder, r)), key=len, default=None)


def allows(rows, row, folder):
    return under(folder, row) or any(under(folder, f) for f in rows[row][0])


def check_includes(src, rows, roots):
    faults = []
    count = 0
    for path in sources(src):
        rel = os.path.relpath(path, src)
        row = row_of(rows, os.path.dirname(rel))
        if row is None:
            faults.append(f"{rel}: its folder is in no row of {ARCHITECTURE}'s table")
            continue
        groups = rows[row][1]
        for number, line in enumerate(open(path, encoding="utf-8", errors="replace"), 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            count += 1
            quote, name = match.groups()
            spelled = f'"{name}"' if quote == '"' else f"<{name}>"
            target = find(src, roots, os.path.dirname(path), name)
            if target is not None:
                if not allows(rows, row, target):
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
    return count, faults


LIBRARIES = ("STATIC_LIBRARY", "SHARED_LIBRARY", "OBJECT_LIBRARY", "INTERFACE_LIBRARY")


def code_model(build):
    """The build's targets: name to (type, folder, what it depends on, its include directories)."""
    reply = os.path.join(build, ".cmake", "api", "v1", "reply")
    index = json.load(open(max(glob.glob(os.path.join(reply, "index-*.json")))))
    model = json.load(open(os.path.join(
        reply, index["reply"]["client-edgemaps"]["codemodel-v2"]["jsonFile"])))
    targets = {}
    names = {}
    for entry in model["configurations"][0]["targets"]:
        target = json.load(open(os.path.join(reply, entry["jsonFile"])))
        names[entry["id"]] = target["name"]
        ours = [s["path"] for s in target.get("sources", [])
                if not s.get("isGenerated") and not os.path.isabs(s["path"])]
        folder = os.path.dirname(ours[0]) if ours else target["paths"]["source"]
        includes = [i["path"] for g in target.get("compileGroups", []) for i in g.get("includes", [])]
        targets[target["name"]] = (target["type"], folder, target.get("dependencies", []),
                                   includes)
    return {name: (kind, folder, [names[d["id"]] for d in dependencies], includes)
            for name, (kind, folder, dependencies, includes) in targets.items()}


def root_folders(src, root):
    """The folders of the tree that an include root holds, through its links."""
    for top, dirs, _ in os.walk(root):
        for d in list(dirs):
            if os.path.islink(os.path.join(top, d)):
                dirs.remove(d)
                yield os.path.relpath(os.path.realpath(os.path.join(top, d)), src)


def in_build_tree(src, path):
    """Whether `path` lies in a build tree inside the source tree (such as the package tree of a
    build for another architecture): nothing of ours, as for the sources."""
    while path != src and path.startswith(src + os.sep):
        if is_build_folder(src, path):
            return True
        path = os.path.dirname(path)
    return False


def check_links(src, rows, build):
    faults = []
    targets = code_model(build)
    roots = os.path.realpath(os.path.join(build, "include"))
    for name, (kind, folder, dependencies, includes) in sorted(targets.items()):
        if kind == "UTILITY":
            continue
        row = row_of(rows, folder)
        if row is None:
            faults.append(f"{name}: its folder {folder}/ is in no row of {ARCHITECTURE}'s table")
            continue
        # What a library the row allows links in for itself (linked privately, its users cannot
        # include it) is no link of this target's own.
        allowed = [d for d in dependencies if allows(rows, row, targets[d][1])]
        through_allowed = {t for d in allowed for t in targets[d][2]}
        for dependency in dependencies:
            used_kind, used_folder = targets[dependency][:2]
            if (used_kind in LIBRARIES and not allows(rows, row, used_folder) and
                    dependency not in through_allowed):
                faults.append(f"{name} ({folder}/) links {dependency} ({used_folder}/), which the "
                              f"row of {row}/ does not allow")
        for include in includes:
            path = os.path.realpath(include)
            if path.startswith(roots + os.sep):
                seen = list(root_folders(src, path))
            elif (path == src or path.startswith(src + os.sep)) and not in_build_tree(src, path):
                seen = [os.path.relpath(path, src)]
            else:
                seen = []
            for seen_folder in seen:
                if not allows(rows, row, seen_folder):
                    faults.append(f"{name} ({folder}/) compiles seeing {seen_folder}/, which the "
                                  f"row of {row}/ does not allow")
            if "/qt6" in path and "Qt" not in rows[row][1]:
                faults.append(f"{name} ({folder}/) compiles seeing the toolkit's headers "
                              f"({include}), which the row of {row}/ does not allow")
    return len(targets), faults


def configure(src, cmake, settings, build):
    query = os.path.join(build, ".cmake", "api", "v1", "query", "client-edgemaps")
    os.makedirs(query)
    open(os.path.join(query, "codemodel-v2"), "w").close()
    done = subprocess.run([cmake, "-S", src, "-B", build, "-Wno-dev"] + settings,
                          capture_output=True, text=True)
    if done.returncode != 0:
        sys.exit(f"the tree does not configure:\n{done.stdout}{done.stderr}")


def main(src, cmake, *settings):
    src = os.path.realpath(src)
    with tempfile.TemporaryDirectory() as build:
        configure(src, cmake, list(settings), build)
        return check(src, build)


def check(src, build):
    rows = read_table(os.path.join(src, ARCHITECTURE))
    faults = [f"{ARCHITECTURE}: the row of {row}/ names {folder}/, no folder of the tree"
              for row, (folders, _) in rows.items() for folder in {row} | folders
              if not os.path.isdir(os.path.join(src, folder))]
    roots = os.path.join(build, "include")
    includes, include_faults = check_includes(
        src, rows, sorted(os.path.join(roots, r) for r in os.listdir(roots)))
    targets, link_faults = check_links(src, rows, build)
    faults += include_faults + link_faults
    for fault in faults:
        print(fault)
    print(f"{includes} includes and {targets} targets read against {len(rows)} rows of "
          f"{ARCHITECTURE}: {len(faults)} faults")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
