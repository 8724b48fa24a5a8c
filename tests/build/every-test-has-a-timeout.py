"""Every registered test has a time limit: one stuck in an event loop must fail, not hold CI.

Usage: every-test-has-a-timeout.py BUILD_DIR
"""
import json
import subprocess
import sys

listing = subprocess.run(["ctest", "--test-dir", sys.argv[1], "--show-only=json-v1"],
                         check=True, capture_output=True, text=True).stdout
tests = json.loads(listing)["tests"]
unlimited = [t["name"] for t in tests
             if not any(p["name"] == "TIMEOUT" for p in t.get("properties", []))]
for name in unlimited:
    print(f"no TIMEOUT: {name}")
print(f"{len(tests) - len(unlimited)} of {len(tests)} tests have a time limit")
sys.exit(1 if unlimited or not tests else 0)
