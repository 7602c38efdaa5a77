# Two commands do all the set-up on a fresh Debian 12 machine:
#   make run    installs what is missing, builds, and opens the window
#   make test   installs what is missing, builds, and runs every test
BUILD ?= build
SANITIZE_BUILD ?= build-sanitize
JOBS ?= $(shell nproc)

.PHONY: deps configure build run test test-sanitize fuzz test-kernel

deps:
	@scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release "-DCMAKE_CXX_FLAGS_RELEASE=-O2 -DNDEBUG" >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

# Only the window and what it needs, not the tests.
run: configure
	@cmake --build $(BUILD) -j $(JOBS) --target quellar
	@scripts/run-window.sh $(BUILD)/src/app/quellar

test: build
	@ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

test-sanitize: deps
	@cmake -S . -B $(SANITIZE_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-g1 -DQUELLAR_SANITIZE=ON \
	    -DQUELLAR_BENCH=OFF >/dev/null
	@cmake --build $(SANITIZE_BUILD) -j $(JOBS)
	@ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	    ctest --test-dir $(SANITIZE_BUILD) --output-on-failure -j $(JOBS)

fuzz: deps
	@fuzz/run.sh 60

# The port back-ends on Debian's own kernel in QEMU (tests/kernel/run.sh).
test-kernel: build
	@scripts/install-kernel-test-deps.sh
	@tests/kernel/run.sh $(BUILD)
