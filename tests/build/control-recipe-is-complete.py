"""The recipe for another control on the main window (ARCHITECTURE.md) lists every file that has
to be looked at: every text file of the tree, outside git and build folders, that names Button3 or
Image4. Those are the last button and the last view, so a file that names one either lists the
controls or uses the last of them. Fails naming each file the recipe misses, and each file it lists
that names neither.

Usage: control-recipe-is-complete.py SOURCE_DIR [RECIPE_PAGE]
(RECIPE_PAGE, ARCHITECTURE.md unless given, lets a test try a changed copy.)
"""
import os
import re
import sys

NAMES = re.compile(rb"Button3|Image4")
HEADING = "### Another control on the main window"
# The recipe's page names the controls to explain itself; it is not one of the files to change.
RECIPE_PAGE = "ARCHITECTURE.md"


def files_naming_a_control(root):
    found = set()
    for folder, subfolders, files in os.walk(root):
        # A build folder is any folder CMake configured (it holds CMakeCache.txt), wherever it is.
        subfolders[:] = [
            d for d in subfolders
            if d != ".git" and not os.path.exists(os.path.join(folder, d, "CMakeCache.txt"))
        ]
        for name in files:
            path = os.path.join(folder, name)
            if name == ".git" or os.path.islink(path):
                continue
            with open(path, "rb") as f:
                data = f.read()
            if b"\0" not in data and NAMES.search(data):
                found.add(os.path.relpath(path, root))
    found.discard(RECIPE_PAGE)
    return found


def files_the_recipe_lists(page):
    with open(page, encoding="utf-8") as f:
        text = f.read()
    start = text.find(HEADING + "\n")
    if start < 0:
        sys.exit(f"{page}: no section '{HEADING}'")
    section = text[start + len(HEADING):]
    end = re.search(r"^#", section, re.M)
    if end:
        section = section[:end.start()]
    # Each item of the recipe's list starts with the files it is about, each in backticks, and a
    # colon; whatever follows the colon is about them.
    listed = set()
    for item in re.findall(r"^- ((?:(?!\n- ).)*?`):", section, re.M | re.S):
        listed.update(re.findall(r"`([^`]+)`", item))
    if not listed:
        sys.exit(f"{page}: the section '{HEADING}' lists no file ('- `path`, `path`: ...')")
    return listed


def main():
    root = sys.argv[1]
    page = sys.argv[2] if len(sys.argv) > 2 else os.path.join(root, RECIPE_PAGE)
    found = files_naming_a_control(root)
    listed = files_the_recipe_lists(page)
    faults = [f"the recipe misses {p}, which names Button3 or Image4" for p in sorted(found - listed)]
    faults += [f"the recipe lists {p}, which names neither Button3 nor Image4"
               for p in sorted(listed - found)]
    for fault in faults:
        print(f"{page}: {fault}", file=sys.stderr)
    if faults:
        return 1
    print(f"the recipe lists the {len(found)} files that name a control")
    return 0


if __name__ == "__main__":
    sys.exit(main())
