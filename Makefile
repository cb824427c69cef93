# The two everyday commands: `make run` builds and starts Quorvex, `make test` builds it and
# runs every test. Both install what the build needs first (tools/setup.sh).
#
# `make test` runs three builds in turn: the normal one (build/), the same project with
# AddressSanitizer and UndefinedBehaviorSanitizer (build-asan/), and the fuzz targets built with
# clang and libFuzzer, each fuzzed for a bounded time (build-fuzz/).

BUILD_DIR ?= build
BUILD_TYPE ?= RelWithDebInfo
ASAN_DIR ?= build-asan
FUZZ_DIR ?= build-fuzz
FUZZ_SECONDS ?= 30
# make fuzz-long SECONDS=3600 [CORPUS=folder]: each fuzz target for SECONDS, over its seeds and
# saved inputs plus CORPUS/<target>, where the inputs it finds are kept for the next run.
SECONDS ?= 600
CORPUS ?= $(FUZZ_DIR)/long-corpus
WERROR := $(if $(filter true,$(CI)),ON,OFF)
CMAKE_ARGS ?=
# Tests run side by side, one per core: none depends on the machine's speed or load.
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

# Leaks inside Qt and the system libraries it loads are suppressed by the listed file; every
# other finding fails the test that made it.
SANITIZER_ENV := \
    ASAN_OPTIONS=detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1 \
    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    LSAN_OPTIONS=suppressions=$(CURDIR)/tests/sanitizers/lsan.supp:print_suppressions=0

.PHONY: all setup configure build run test test-main test-asan test-fuzz fuzz-long bench perf package \
    clean
.NOTPARALLEL:

all: build

setup:
	@tools/setup.sh

configure: setup
	cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) \
	    -DQUORVEX_WERROR=$(WERROR) $(CMAKE_ARGS)

build: configure
	cmake --build $(BUILD_DIR) --parallel $(JOBS)

run: build
	$(BUILD_DIR)/bin/quorvex

test: test-main test-asan test-fuzz

test-main: build
	ctest --test-dir $(BUILD_DIR) --output-on-failure --parallel $(JOBS)

test-asan: setup
	cmake -S . -B $(ASAN_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQUORVEX_SANITIZE=ON \
	    -DQUORVEX_BUILD_BENCHMARKS=OFF -DQUORVEX_WERROR=$(WERROR) $(CMAKE_ARGS)
	cmake --build $(ASAN_DIR) --parallel $(JOBS)
	$(SANITIZER_ENV) ctest --test-dir $(ASAN_DIR) --output-on-failure --parallel $(JOBS)

test-fuzz: setup
	cmake -S . -B $(FUZZ_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	    -DCMAKE_CXX_COMPILER=clang++ -DQUORVEX_FUZZ=ON -DQUORVEX_FUZZ_SECONDS=$(FUZZ_SECONDS) \
	    -DQUORVEX_WERROR=$(WERROR)
	cmake --build $(FUZZ_DIR) --parallel $(JOBS)
	$(SANITIZER_ENV) ctest --test-dir $(FUZZ_DIR) --output-on-failure --parallel $(JOBS)

fuzz-long: setup
	cmake -S . -B $(FUZZ_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	    -DCMAKE_CXX_COMPILER=clang++ -DQUORVEX_FUZZ=ON -DQUORVEX_WERROR=$(WERROR)
	cmake --build $(FUZZ_DIR) --parallel $(JOBS)
	@set -e; for target in $(FUZZ_DIR)/tests/fuzz-*; do \
	    name=$${target##*/fuzz-}; mkdir -p $(CORPUS)/$$name; \
	    regressions=; [ -d tests/fuzz/regressions/$$name ] && regressions=tests/fuzz/regressions/$$name; \
	    echo "== $$name for $(SECONDS) s"; \
	    $(SANITIZER_ENV) $$target -max_total_time=$(SECONDS) -timeout=10 -rss_limit_mb=2048 \
	        -print_final_stats=1 -artifact_prefix=$(CORPUS)/$$name- $(CORPUS)/$$name \
	        tests/fuzz/corpus/$$name $$regressions; \
	done

# The Debian package $(BUILD_DIR)/quorvex_<version>_<arch>.deb.
package: build
	cd $(BUILD_DIR) && cpack -G DEB

bench: build
	@for b in $(BUILD_DIR)/bench/*-bench; do echo "== $$b"; $$b; done

# Start-up, memory and response of the program against their goals (see README).
perf: build
	$(BUILD_DIR)/bench/startup-bench
	$(BUILD_DIR)/bench/photo-shown-bench
	$(BUILD_DIR)/bench/window-bench
	QT_QPA_PLATFORM=offscreen $(BUILD_DIR)/bench/photo-open-bench
	QT_QPA_PLATFORM=offscreen $(BUILD_DIR)/bench/photo-peak-bench
	QT_QPA_PLATFORM=offscreen $(BUILD_DIR)/bench/photo-window-bench
	$(BUILD_DIR)/bench/measuring-bench

clean:
	rm -rf $(BUILD_DIR) $(ASAN_DIR) $(FUZZ_DIR)
