# The front door. Every target but install and uninstall first makes sure the machine has what it
# needs: run and build the program's list of packages, package that and the package's tools, the
# others everything.
# ARCH=arm64, armhf, i386 or s390x builds for that Debian architecture instead, in build-ARCH, with
# Debian's cross compiler and the toolchain file cmake/toolchains/ARCH.cmake; qemu-user runs what
# was built. ARCH=amd64 (this machine's own) is the plain build.
ARCH         ?=
CROSS_ARCH   := $(filter-out $(shell dpkg --print-architecture),$(ARCH))
BUILD_DIR    ?= build$(if $(CROSS_ARCH),-$(CROSS_ARCH))
SANITIZE_DIR ?= build-sanitize
FUZZ_DIR     ?= build-fuzz
FUZZ_SECONDS ?= 60
PREFIX       ?= /usr/local
JOBS         ?= $(shell nproc)
# Dates in the package are the last commit's, so that every build of a commit gives the same bytes.
# Only the packaging step gets it: fontconfig stamps the caches it writes with this date, and a cache
# so stamped is stale for every later reader, so set-up, builds, tests and the run must not see it.
# Outside a git checkout there is no such date, and an empty one would stop the tools that read it.
SOURCE_DATE_EPOCH ?= $(shell git log -1 --format=%ct 2>/dev/null)
unexport SOURCE_DATE_EPOCH
PACKAGE_DATES = $(if $(SOURCE_DATE_EPOCH),SOURCE_DATE_EPOCH=$(SOURCE_DATE_EPOCH))

# WERROR=ON makes every compiler warning an error (CI builds so).
WERROR       ?= OFF

CMAKE_CONFIGURE = cmake -S . -G Ninja -Wno-dev -DEDGEMAPS_WERROR=$(WERROR)
CONFIGURE_RELEASE = $(CMAKE_CONFIGURE) -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=Release \
  $(if $(CROSS_ARCH),-DCMAKE_TOOLCHAIN_FILE=$(CURDIR)/cmake/toolchains/$(CROSS_ARCH).cmake)
# A build folder first made by run, build or package configures the program alone, which needs
# none of the test frameworks; build-all switches the tests and benchmarks on, and they stay on.
CONFIGURE_PROGRAM = $(CONFIGURE_RELEASE) \
  $(if $(wildcard $(BUILD_DIR)/CMakeCache.txt),,-DBUILD_TESTING=OFF -DEDGEMAPS_BUILD_BENCHMARKS=OFF) >/dev/null
CONFIGURE_ALL = $(CONFIGURE_RELEASE) -DBUILD_TESTING=ON -DEDGEMAPS_BUILD_BENCHMARKS=ON >/dev/null
# The program and the files installed beside it: enough for `sudo make install` to build nothing.
BUILD_PROGRAM = cmake --build $(BUILD_DIR) -j $(JOBS) --target installed_files

.PHONY: help setup setup-program setup-package build build-all run test test-whole test-arch test-sanitize fuzz \
        test-fresh bench count figures install uninstall package check-package screenshot clean
.DEFAULT_GOAL := help

# `make` alone lists the targets: each one's text is the `##` note on its line.
help: ## list the targets and what each does
	@echo "make TARGET, where TARGET is one of:"
	@awk -F ':.*## ' '/^[a-z-]+:.*## / { printf "  %-14s %s\n", $$1, $$2 }' $(firstword $(MAKEFILE_LIST))
	@echo "settings: BUILD_DIR=$(BUILD_DIR) PREFIX=$(PREFIX) DESTDIR=$(DESTDIR) JOBS=$(JOBS) FUZZ_SECONDS=$(FUZZ_SECONDS) WERROR=$(WERROR) ARCH=$(ARCH)"

setup-program: ## install the missing Debian packages that building and running the program need
	@bash scripts/setup.sh --program $(CROSS_ARCH)

setup-package: ## install the missing Debian packages that building the program and its package need
	@bash scripts/setup.sh --package $(CROSS_ARCH)

setup: ## install every missing Debian package: the program's, the package's, the tests', fuzzing's
	@bash scripts/setup.sh $(CROSS_ARCH)

build: setup-program ## build the program and the files installed with it (in BUILD_DIR)
	@$(CONFIGURE_PROGRAM)
	@$(BUILD_PROGRAM)

build-all: setup ## build the program, its tests and benchmarks (in BUILD_DIR)
	@$(CONFIGURE_ALL)
	@cmake --build $(BUILD_DIR) -j $(JOBS)

run: build ## build only the program (and its installed files) and open its window
	@$(BUILD_DIR)/edgemaps

test: build-all ## build everything, then run every test
	@ctest --test-dir $(BUILD_DIR) --output-on-failure -j $(JOBS)

# ctest gives each test a process of its own; here each test program runs once more with all its
# tests in one process, so that what one test leaves behind meets the next.
test-whole: build-all ## run each test program once more as a whole, all its tests in one process
	@/usr/bin/python3 scripts/run-test-programs-whole.py $(BUILD_DIR)

# One command per architecture: its cross compiler and libraries, its build, its suite under qemu-user.
test-arch: ## `make test` for ARCH=arm64, armhf, i386 or s390x (in build-ARCH)
	@[ -n "$(ARCH)" ] || { echo "make test-arch: name the architecture, as in make test-arch ARCH=arm64" \
	  "(or armhf, i386, s390x)"; exit 2; }
	@$(MAKE) --no-print-directory test

# A newcomer's machine: `make test` as root in a throw-away Debian 12 root made by debootstrap
# (its base kept in EDGEMAPS_FRESH_CACHE, ~/.cache/edgemaps-fresh unless set), in a fresh clone of
# the current commit; then its font caches must be valid. Its status is that make test's.
test-fresh: setup ## `make test` as root in a fresh Debian 12 root (debootstrap), font caches checked
	@bash scripts/test-fresh.sh

# The whole suite under AddressSanitizer and UndefinedBehaviorSanitizer, each test alone and then
# each test program as a whole (as test-whole does); any report fails.
# The symbolizer is named: only a machine with Debian's unversioned llvm has one on the PATH.
SYMBOLIZER = external_symbolizer_path=/usr/lib/llvm-14/bin/llvm-symbolizer
SANITIZER_OPTIONS = ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:$(SYMBOLIZER) \
  UBSAN_OPTIONS=print_stacktrace=1:$(SYMBOLIZER)
test-sanitize: setup ## the whole suite again under AddressSanitizer and UBSan (clang), also as whole programs
	@$(CMAKE_CONFIGURE) -B $(SANITIZE_DIR) -DCMAKE_BUILD_TYPE=Debug \
	  -DCMAKE_CXX_COMPILER=clang++-14 -DEDGEMAPS_SANITIZE=ON >/dev/null
	@cmake --build $(SANITIZE_DIR) -j $(JOBS)
	@$(SANITIZER_OPTIONS) ctest --test-dir $(SANITIZE_DIR) --output-on-failure -j $(JOBS)
	@$(SANITIZER_OPTIONS) /usr/bin/python3 scripts/run-test-programs-whole.py $(SANITIZE_DIR)

# Every libFuzzer target for FUZZ_SECONDS each.
fuzz: setup ## run every fuzzer for FUZZ_SECONDS each (default 60)
	@$(CMAKE_CONFIGURE) -B $(FUZZ_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DCMAKE_CXX_COMPILER=clang++-14 -DEDGEMAPS_FUZZ=ON >/dev/null
	@cmake --build $(FUZZ_DIR) -j $(JOBS) --target fuzzers
	@bash scripts/fuzz.sh $(FUZZ_DIR) $(FUZZ_SECONDS)

# The passes on both paths, then click to repainted view (offscreen), then start-up and peak memory
# (Xvfb), each beside the bare toolkit window of the same content; then the instructions of the
# passes and of start-up.
bench: build-all ## the benchmarks: passes on both paths, clicks, start-up, memory, instructions
	@for path in "" _baseline; do \
	  $(BUILD_DIR)/bench/edgemaps_bench$$path --benchmark_repetitions=5 \
	    --benchmark_report_aggregates_only=true; \
	done
	@$(BUILD_DIR)/bench/click_bench --benchmark_report_aggregates_only=true 2>/dev/null
	@$(BUILD_DIR)/bench/startup_bench 2>/dev/null
	@$(MAKE) --no-print-directory count

# Instructions of each pass alone, counted by callgrind, on both paths, then from exec to the first
# frame, beside the bare window's; fails over a budget.
count: build-all ## instructions of each pass alone and of start-up to the first frame, with budgets
	@bash scripts/count-instructions.sh $(BUILD_DIR)
	@bash scripts/count-startup.sh $(BUILD_DIR)

# The figures of docs/performance.md: what bench and count measure, as one Markdown table headed by
# the commit and the machine; a figure it cannot get is n/a.
figures: build-all ## the benchmarks and counts as one Markdown table, with the commit and machine
	@/usr/bin/python3 scripts/figures.py $(BUILD_DIR)

# Into $(PREFIX) (and under $$DESTDIR when set) what `make build` or `make run` built, so that
# `sudo make install` builds nothing and installs no package as root; `make uninstall` removes the
# same files for the same PREFIX and DESTDIR.
install: ## install what `make build` or `make run` built into PREFIX (under DESTDIR when set)
	@DESTDIR="$(DESTDIR)" bash scripts/install-files.sh install $(BUILD_DIR) $(PREFIX)

uninstall: ## remove what `make install` put into PREFIX (under DESTDIR when set)
	@DESTDIR="$(DESTDIR)" bash scripts/install-files.sh uninstall $(BUILD_DIR) $(PREFIX)

# A Debian package in $(BUILD_DIR), its dependencies worked out by dpkg-shlibdeps.
package: setup-package ## a Debian package in BUILD_DIR
	@[ "$(CROSS_ARCH)" != s390x ] || { echo "make package: no s390x package: its build links a package" \
	  "tree that dpkg does not know, so its dependencies cannot be worked out"; exit 2; }
	@$(CONFIGURE_PROGRAM)
	@$(BUILD_PROGRAM)
	@cd $(BUILD_DIR) && $(PACKAGE_DATES) cpack -G DEB

# lintian, then installs the package with apt-get, checks the installed program, removes it again;
# then two builds of the commit from fresh clones must give the same bytes.
check-package: setup package ## lintian, install, run and remove the package; reproducibility
	@bash scripts/check-package.sh $(BUILD_DIR)
	@bash scripts/check-reproducible.sh

# docs/screenshot.png, from the built program in Xvfb after the three clicks.
screenshot: build-all ## remake docs/screenshot.png from the built program
	@bash scripts/screenshot.sh $(BUILD_DIR) docs/screenshot.png

clean: ## remove the build folders
	rm -rf $(BUILD_DIR) $(SANITIZE_DIR) $(FUZZ_DIR)
