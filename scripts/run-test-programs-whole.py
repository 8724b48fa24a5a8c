"""Runs each GoogleTest program of a build once as a whole, every test in one process.

ctest runs each test in a process of its own, so state one test leaves behind (a registration, a
buffer, a table) never meets the next; here it does. Each program gets the environment its tests
get under ctest and, as its time limit, the sum of theirs.

Usage: run-test-programs-whole.py BUILD_DIR
"""
import json
import os
import subprocess
import sys

listing = subprocess.run(["ctest", "--test-dir", sys.argv[1], "--show-only=json-v1"],
                         check=True, capture_output=True, text=True).stdout
programs = {}
for test in json.loads(listing)["tests"]:
    command = test.get("command", [])
    # What gtest_discover_tests registers: the program's words (a cross build's start with the
    # emulator), then the one test's filter and --gtest_also_run_disabled_tests.
    filters = [k for k, word in enumerate(command) if word.startswith("--gtest_filter=")
               and command[k + 1:] == ["--gtest_also_run_disabled_tests"]]
    if not filters:
        continue
    properties = {p["name"]: p["value"] for p in test.get("properties", [])}
    program = programs.setdefault(tuple(command[:filters[0]]), {
        "tests": 0, "timeout": 0.0, "environment": set(),
        "directory": properties.get("WORKING_DIRECTORY")})
    program["tests"] += 1
    program["timeout"] += properties.get("TIMEOUT", 60.0)
    program["environment"].update(properties.get("ENVIRONMENT", []))
    # ENVIRONMENT_MODIFICATION's NAME=set:VALUE, the one operation the build uses, is a setting.
    for change in properties.get("ENVIRONMENT_MODIFICATION", []):
        name, operation = change.split("=", 1)
        if not operation.startswith("set:"):
            sys.exit(f"{test['name']}: cannot apply ENVIRONMENT_MODIFICATION {change}")
        program["environment"].add(name + "=" + operation[len("set:"):])

if not programs:
    sys.exit(f"no GoogleTest programs registered in {sys.argv[1]}")
failed = []
for words, program in sorted(programs.items()):
    name = os.path.basename(words[-1])
    environment = dict(os.environ)
    environment.update(entry.split("=", 1) for entry in program["environment"])
    try:
        run = subprocess.run(list(words), env=environment, cwd=program["directory"],
                             timeout=program["timeout"], capture_output=True, text=True)
        passed, said = run.returncode == 0, run.stdout + run.stderr
        status = f"status {run.returncode}"
    except subprocess.TimeoutExpired as expired:
        passed, status = False, f"still running after {program['timeout']:.0f} s"
        said = expired.stdout or ""
        said = said.decode(errors="replace") if isinstance(said, bytes) else said
    print(f"{name}: {program['tests']} tests in one process: {'passed' if passed else status}",
          flush=True)
    if not passed:
        failed.append(name)
        print(said)
if failed:
    sys.exit("failed as a whole: " + ", ".join(failed))
