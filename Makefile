# Thin wrapper over CMake. `make play` plays, `make test` runs the tests; both install
# missing Debian packages first.
BUILD     ?= build
SAN_BUILD ?= build-san
JOBS      ?= $(shell nproc 2>/dev/null || echo 2)

FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60

.PHONY: all deps configure build play test test-san fuzz bench format clean

all: build

deps:
	@scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DWILDHOP_WERROR=ON >/dev/null

build: configure
	@cmake --build $(BUILD) -j$(JOBS)

play: build
	@$(BUILD)/wildhop

test: build
	@ctest --test-dir $(BUILD) --output-on-failure -j$(JOBS)

# The same tests under AddressSanitizer and UndefinedBehaviorSanitizer.
test-san: deps
	@cmake -S . -B $(SAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DWILDHOP_SANITIZE=ON -DWILDHOP_BENCH=OFF -DWILDHOP_WERROR=ON >/dev/null
	@cmake --build $(SAN_BUILD) -j$(JOBS)
	@ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --test-dir $(SAN_BUILD) --output-on-failure -j$(JOBS)

# Every libFuzzer target (fuzz/) for FUZZ_SECONDS each, built with clang; crashes are kept in
# $(FUZZ_BUILD)/fuzz-findings/ (see fuzz/run.sh).
fuzz: deps
	@cmake -S . -B $(FUZZ_BUILD) -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo -DWILDHOP_FUZZ=ON -DWILDHOP_BENCH=OFF >/dev/null
	@cmake --build $(FUZZ_BUILD) -j$(JOBS) --target wildhop_fuzz
	@fuzz/run.sh $(FUZZ_BUILD) $(FUZZ_SECONDS)

bench: build
	@$(BUILD)/bench/bench_runtime
	@$(BUILD)/bench/bench_render
	@$(BUILD)/bench/bench_store

format:
	@find src tests bench tools -name '*.h' -o -name '*.cpp' | xargs -r clang-format -i

clean:
	@rm -rf $(BUILD) $(SAN_BUILD) $(FUZZ_BUILD)
