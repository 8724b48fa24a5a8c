"""The Markdown docs are true where a machine can tell: every relative link and every file of the
tree they name exists, every `make TARGET` they name is a target of the Makefile, and every test
they name (`Suite.Name` in backticks, a `*` or `...` standing for any part) is a registered test.
Targets and tests are read from `code` spans and fenced code blocks, paths from the prose too;
a path may name a program or library the build makes, by its folder.

Usage: docs-are-true.py SOURCE_DIR BUILD_DIR [DOC ...]   (default: the repository's docs)
"""
import fnmatch
import json
import os
import re
import subprocess
import sys

SOURCE, BUILD = sys.argv[1], sys.argv[2]
EXTENSIONS = ("cpp", "h", "py", "sh", "form", "xpm", "svg", "png", "md", "cmake", "txt", "xml",
              "desktop", "supp", "1", "json")


def docs():
    if len(sys.argv) > 3:
        return sys.argv[3:]
    found = [n for n in ("README.md", "ARCHITECTURE.md", "CONTRIBUTING.md")
             if os.path.exists(os.path.join(SOURCE, n))]
    folder = os.path.join(SOURCE, "docs")
    if os.path.isdir(folder):
        found += sorted(os.path.join("docs", n) for n in os.listdir(folder) if n.endswith(".md"))
    return found


def is_build_folder(name):
    return name == "build" or name.startswith("build-")


def walk_tree():
    """os.walk over the source tree, build folders and .git left out."""
    for root, dirs, names in os.walk(SOURCE):
        if root == SOURCE:
            dirs[:] = [d for d in dirs if d != ".git" and not is_build_folder(d)]
        yield root, names


def tree_files():
    """Every file of the source tree, relative to it."""
    return {os.path.relpath(os.path.join(root, n), SOURCE) for root, names in walk_tree()
            for n in names}


def built_file_names():
    names = set()
    for _, _, files in os.walk(BUILD):
        names.update(files)
    return names


def built_programs():
    """FOLDER/NAME for each program or library the CMakeLists.txt in FOLDER builds: where the
    build puts it, in every configuration."""
    built = set()
    for root, names in walk_tree():
        if "CMakeLists.txt" in names:
            with open(os.path.join(root, "CMakeLists.txt")) as f:
                for name in re.findall(r"add_(?:executable|library)\((\w+)", f.read()):
                    built.add(os.path.relpath(os.path.join(root, name), SOURCE))
    return built


def makefile_targets():
    with open(os.path.join(SOURCE, "Makefile")) as f:
        return set(re.findall(r"^([a-z][a-z0-9_-]*)\s*:(?!=)", f.read(), re.M))


def registered_tests():
    """ctest's names in this build, and the names add_test gives in any build (a variable in a
    name stands for any part)."""
    listing = subprocess.run(["ctest", "--test-dir", BUILD, "--show-only=json-v1"], check=True,
                             capture_output=True, text=True).stdout
    # A parameterised case's name ends in "  # GetParam() = ...": not part of what a doc names.
    names = [t["name"].split("  # ")[0] for t in json.loads(listing)["tests"]]
    templates = []
    for root, _, files in os.walk(os.path.join(SOURCE, "tests")):
        for n in files:
            if n == "CMakeLists.txt":
                with open(os.path.join(root, n)) as f:
                    templates += re.findall(r"add_test\(NAME\s+([^\s)]+)", f.read())
    return names, [re.sub(r"\$\{[^}]*\}", "*", t) for t in templates]


def pieces(text):
    """The code spans and the lines of fenced code blocks, each with its line and True; and the
    prose around the spans, links left out, with False."""
    fenced = False
    for number, line in enumerate(text.splitlines(), 1):
        if line.lstrip().startswith("```"):
            fenced = not fenced
            continue
        if fenced:
            yield number, line, True
        else:
            for span in re.findall(r"`([^`]+)`", line):
                yield number, span, True
            yield number, re.sub(r"`[^`]*`|\]\([^)]*\)", " ", line), False


def links(text):
    for number, line in enumerate(text.splitlines(), 1):
        for target in re.findall(r"\]\(([^)\s]+)(?:\s+\"[^\"]*\")?\)", line):
            yield number, target


def placeholder_glob(path):
    """A path with a placeholder (ARCH, NAME, ...) as a pattern for any part there."""
    return re.sub(r"\.\.\.|\b[A-Z][A-Z_]{2,}\b", "*", path)


def exists(path, files):
    path = path.rstrip("/")
    pattern = placeholder_glob(path)
    return any(f == path or f.startswith(path + "/") or fnmatch.fnmatchcase(f, pattern)
               or fnmatch.fnmatchcase(f, pattern + "/*") for f in files)


def segments_meet(name, template):
    """Whether a doc's test name and a registered one can be the same test, `*` in either
    standing for any one part and a `*` at the end of the doc's for the rest."""
    a, b = name.split("."), template.split(".")
    for i, part in enumerate(a):
        if part == "*" and i == len(a) - 1:
            return True
        if i >= len(b) or not (part == b[i] or "*" in part or b[i] == "*"
                               or fnmatch.fnmatchcase(b[i], part)):
            return False
    return len(a) == len(b)


def is_registered(name, names, templates):
    pattern = name.replace("...", "*")
    for n in names:
        if fnmatch.fnmatchcase(n, pattern) or fnmatch.fnmatchcase(n, "*/" + pattern) or re.search(
                r"(^|/)" + re.escape(name) + r"(/|$)", n):
            return True
        # A parameterised test: Instance/Suite.Case/Parameter, named without its parts.
        plain = "/".join(p for p in n.split("/") if "." in p)
        if fnmatch.fnmatchcase(plain, pattern):
            return True
    return any(segments_meet(pattern, t) for t in templates)


# Suite.Name, Instance/Suite.Name/Parameter, with `*` or `...` for any part.
TEST_NAME = re.compile(r"^[A-Z][\w*]*(?:(?:\.\.\.|[./])[\w*]+)*(?:\.\.\.|\.)[\w*]+(?:/[\w*]+)*$")
PATH = re.compile(r"^(\.{1,2}/)?[\w.+-]+(/[\w.+*-]*)+$")
FILE_NAME = re.compile(r"^[\w.+-]+\.(" + "|".join(EXTENSIONS) + r")$")
MAKE = re.compile(r"(?:^|[\s;&|(])make((?:\s+[^\s;&|)]+)*)")


class Tree:
    """What the docs may name: the tree's files, its top folders, the file names the build made,
    the programs it makes, the Makefile's targets, the registered tests."""

    def __init__(self):
        self.files = tree_files()
        self.top = {f.split("/")[0] for f in self.files if "/" in f}
        self.names = {os.path.basename(f) for f in self.files} | built_file_names()
        self.programs = built_programs()
        self.targets = makefile_targets()
        self.tests, self.test_templates = registered_tests()


def named_path(word, folder, tree):
    """The path of the tree a word names, or None for a word that names none there (a system
    path, one in a build folder, one outside the top folders). A command runs from the top of the
    tree, so there `folder` is empty."""
    if not PATH.match(word) or word.startswith("/"):
        return None
    relative = word.startswith(".")
    path = os.path.normpath(os.path.join(folder, word)) if relative else word
    first = path.split("/")[0]
    if is_build_folder(first) or not (relative or first in tree.top):
        return None
    return path


def check(doc, tree, counts):
    faults = []
    folder = os.path.dirname(doc)
    with open(os.path.join(SOURCE, doc)) as f:
        text = f.read()

    def check_path(number, word, code=False):
        path = named_path(word, "" if code else folder, tree)
        if path is None:
            return
        counts["paths"] += 1
        if not exists(path, tree.files) and path not in tree.programs:
            faults.append(f"{doc}:{number}: no file or folder {word} in the tree")

    for number, target in links(text):
        if re.match(r"^[a-z]+:", target) or target.startswith("#"):
            continue
        path = os.path.normpath(os.path.join(folder, target.split("#")[0]))
        counts["links"] += 1
        if not os.path.exists(os.path.join(SOURCE, path)):
            faults.append(f"{doc}:{number}: the link {target} leads to no file")
    for number, piece, code in pieces(text):
        if not code:
            for word in piece.split():
                check_path(number, word.strip("\"'(),;:."))
            continue
        # What follows a shell comment's `#` is prose: "make uninstall removes it".
        for match in MAKE.finditer(re.split(r"(?:^|\s)#(?:\s|$)", piece)[0]):
            for word in match.group(1).split():
                if word.startswith("-") or "=" in word or word == "...":
                    continue
                if not re.fullmatch(r"[a-z][a-z0-9-]*", word):
                    break
                counts["make targets"] += 1
                if word not in tree.targets:
                    faults.append(f"{doc}:{number}: `make {word}`: the Makefile has no target {word}")
        for word in piece.split():
            # In a quoted message, `Form1.Widht:` is what the message is about, not a test.
            label = word.endswith(":")
            word = word.strip("\"'(),;:")
            if TEST_NAME.match(word) and not FILE_NAME.match(word):
                if label:
                    continue
                counts["test names"] += 1
                if not is_registered(word, tree.tests, tree.test_templates):
                    faults.append(f"{doc}:{number}: no registered test is named {word}")
            elif PATH.match(word):
                check_path(number, word, code=True)
            elif FILE_NAME.match(word):
                counts["file names"] += 1
                pattern = placeholder_glob(word)
                if not any(fnmatch.fnmatchcase(n, pattern) for n in tree.names):
                    faults.append(f"{doc}:{number}: no file named {word} in the tree or the build")
    return faults


def main():
    tree = Tree()
    checked = docs()
    counts = dict.fromkeys(("links", "paths", "file names", "make targets", "test names"), 0)
    faults = []
    for doc in checked:
        faults += check(doc, tree, counts)
    for fault in faults:
        print(fault)
    named = ", ".join(f"{n} {what}" for what, n in counts.items())
    print(f"{len(checked)} docs checked ({named}): {len(faults)} untruths found")
    return 1 if faults or not checked else 0


if __name__ == "__main__":
    sys.exit(main())
