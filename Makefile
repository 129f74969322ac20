# Everyday entry points. Each target installs missing packages, configures its build directory once
# (only when its build.ninja is missing; Ninja re-runs CMake by itself when a CMake file changes),
# builds and runs. Override a directory with e.g. `make test BUILD=build-mine`.

BUILD      ?= build
BUILD_ASAN ?= build-asan
BUILD_BENCH?= build-bench
JOBS       ?= $(shell nproc)
PLAY_ARGS  ?= --help

.PHONY: play test test-asan bench deps clean

deps:
	scripts/install-deps

$(BUILD)/build.ninja:
	cmake --preset default -B $(BUILD)

$(BUILD_ASAN)/build.ninja:
	cmake --preset asan -B $(BUILD_ASAN)

$(BUILD_BENCH)/build.ninja:
	cmake --preset bench -B $(BUILD_BENCH)

play: deps $(BUILD)/build.ninja
	cmake --build $(BUILD) --target flume
	./$(BUILD)/flume $(PLAY_ARGS)

test: deps $(BUILD)/build.ninja
	cmake --build $(BUILD)
	ctest --test-dir $(BUILD) --output-on-failure -j$(JOBS)

test-asan: deps $(BUILD_ASAN)/build.ninja
	cmake --build $(BUILD_ASAN)
	ctest --test-dir $(BUILD_ASAN) --output-on-failure -j$(JOBS)

bench: deps $(BUILD_BENCH)/build.ninja
	cmake --build $(BUILD_BENCH) --target run_benchmarks

clean:
	rm -rf $(BUILD) $(BUILD_ASAN) $(BUILD_BENCH)
