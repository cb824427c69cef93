# The two everyday commands: `make run` builds and starts Quorvex, `make test` builds it and
# runs every test. Both install what the build needs first (tools/setup.sh).

BUILD_DIR ?= build
BUILD_TYPE ?= RelWithDebInfo
WERROR := $(if $(filter true,$(CI)),ON,OFF)
CMAKE_ARGS ?=

.PHONY: all setup configure build run test bench clean

all: build

setup:
	@tools/setup.sh

configure: setup
	cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) \
	    -DQUORVEX_WERROR=$(WERROR) $(CMAKE_ARGS)

build: configure
	cmake --build $(BUILD_DIR)

run: build
	$(BUILD_DIR)/app/quorvex

test: build
	ctest --test-dir $(BUILD_DIR) --output-on-failure

bench: build
	@for b in $(BUILD_DIR)/bench/*-bench; do echo "== $$b"; $$b; done

clean:
	rm -rf $(BUILD_DIR)
