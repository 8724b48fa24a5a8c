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
    if len(command) < 2 or not command[1].startswith("--gtest_filter="):
        continue
    properties = {p["name"]: p["value"] for p in test.get("properties", [])}
    program = programs.setdefault(command[0], {"tests": 0, "timeout": 0.0, "environment": set(),
                                               "directory": properties.get("WORKING_DIRECTORY")})
    program["tests"] += 1
    program["timeout"] += properties.get("TIMEOUT", 60.0)
    program["environment"].update(properties.get("ENVIRONMENT", []))

if not programs:
    sys.exit(f"no GoogleTest programs registered in {sys.argv[1]}")
failed = []
for path, program in sorted(programs.items()):
    name = os.path.basename(path)
    environment = dict(os.environ)
    environment.update(entry.split("=", 1) for entry in program["environment"])
    try:
        run = subprocess.run([path], env=environment, cwd=program["directory"],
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
