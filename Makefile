# The commands of the README. Each installs what is missing first.
#   make run    Release build, then the example viewer on its bundled sample
#   make test   include-direction and class-index checks, Debug build with AddressSanitizer and
#               UBSan, every test, the package check
#   make bench  Release build, every benchmark; JSON results in out/bench/ (BENCH_FILTER=regex)
#   make fuzz   the fuzz targets, built with clang, each for a short run (FUZZ_SECONDS)
#   make clean  remove build trees and outputs

JOBS          ?= $(shell nproc)
BENCH_FILTER  ?= .
FUZZ_SECONDS  ?= 60
BUILD         := build
CMAKE_COMMON  := -DCMAKE_EXPORT_COMPILE_COMMANDS=ON
export CCACHE_BASEDIR := $(CURDIR)

.PHONY: all deps run test bench fuzz fuzz-build fuzz-seeds package-check clean

all: test

deps:
	@bash scripts/install-deps.sh

$(BUILD)/release/CMakeCache.txt: | deps
	cmake -S . -B $(BUILD)/release -DCMAKE_BUILD_TYPE=Release -DQX_BUILD_BENCH=ON -DQX_BUILD_TESTS=OFF $(CMAKE_COMMON)

$(BUILD)/debug-asan/CMakeCache.txt: | deps
	cmake -S . -B $(BUILD)/debug-asan -DCMAKE_BUILD_TYPE=Debug -DQX_SANITIZE=ON $(CMAKE_COMMON)

$(BUILD)/fuzz/CMakeCache.txt: | deps
	cmake -S . -B $(BUILD)/fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
	  -DQX_BUILD_FUZZ=ON -DQX_BUILD_TESTS=OFF -DQX_BUILD_EXAMPLES=OFF $(CMAKE_COMMON)

run: deps $(BUILD)/release/CMakeCache.txt
	cmake --build $(BUILD)/release -j $(JOBS) --target qxgrid-viewer
	$(BUILD)/release/examples/viewer/qxgrid-viewer

test: deps $(BUILD)/debug-asan/CMakeCache.txt
	bash scripts/check-layering.sh
	bash scripts/check-class-index.sh
	cmake --build $(BUILD)/debug-asan -j $(JOBS)
	cd $(BUILD)/debug-asan && ctest --output-on-failure -j $(JOBS)
	$(MAKE) --no-print-directory package-check

# Installs a Release build and builds a small application against the installed package.
package-check: deps $(BUILD)/release/CMakeCache.txt
	bash scripts/package-check.sh $(BUILD)

bench: deps $(BUILD)/release/CMakeCache.txt
	cmake --build $(BUILD)/release -j $(JOBS)
	bash scripts/run-benchmarks.sh $(BUILD)/release/bench out/bench '$(BENCH_FILTER)'

fuzz-build: deps $(BUILD)/fuzz/CMakeCache.txt
	cmake --build $(BUILD)/fuzz -j $(JOBS)

fuzz: fuzz-build
	bash scripts/run-fuzzers.sh $(BUILD)/fuzz/fuzz $(FUZZ_SECONDS)

# Every fuzz target once over its seed corpus (what CI runs).
fuzz-seeds: fuzz-build
	bash scripts/run-fuzzers.sh $(BUILD)/fuzz/fuzz 0

clean:
	rm -rf $(BUILD) out
