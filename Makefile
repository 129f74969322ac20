# Everyday entry points. Each target installs missing packages, configures its build directory once
# (only when its build.ninja is missing; Ninja re-runs CMake by itself when a CMake file changes),
# builds and runs. Override a directory with e.g. `make test BUILD=build-mine`.

BUILD      ?= build
BUILD_ASAN ?= build-asan
BUILD_BENCH?= build-bench
BUILD_FUZZ ?= build-fuzz
FUZZ_SECONDS ?= 60
JOBS       ?= $(shell nproc)
PLAY_ARGS  ?=

.PHONY: play test test-asan bench soak fuzz deps deps-fuzz clean

deps:
	scripts/install-deps

deps-fuzz:
	scripts/install-deps --fuzz

$(BUILD)/build.ninja:
	cmake --preset default -B $(BUILD)

$(BUILD_ASAN)/build.ninja:
	cmake --preset asan -B $(BUILD_ASAN)

$(BUILD_BENCH)/build.ninja:
	cmake --preset bench -B $(BUILD_BENCH)

# The fuzz targets are a clang project of their own (fuzz/CMakeLists.txt).
$(BUILD_FUZZ)/build.ninja:
	cmake -S fuzz -B $(BUILD_FUZZ) -G Ninja -DCMAKE_CXX_COMPILER=clang++-14

# With a display, the game in a window. Without one, the bot plays level 1 offscreen and the frame
# of its finish is saved, with a word on how to play in a window.
play: deps $(BUILD)/build.ninja
	cmake --build $(BUILD) --target flume
	@if [ -n "$$DISPLAY$$WAYLAND_DISPLAY" ]; then \
	  ./$(BUILD)/flume $(PLAY_ARGS); \
	else \
	  echo "No display: the bot plays level 1 offscreen instead."; \
	  SDL_VIDEODRIVER=offscreen ./$(BUILD)/flume --autoplay --levels 1-1 --prefs :memory: \
	    --screenshot $(BUILD)/finish.png && \
	  echo "The finish is in $(BUILD)/finish.png. To play in a window, run make play on a desktop," && \
	  echo "or under a virtual display: xvfb-run -a ./$(BUILD)/flume"; \
	fi

test: deps $(BUILD)/build.ninja
	cmake --build $(BUILD)
	ctest --test-dir $(BUILD) --output-on-failure -j$(JOBS)

test-asan: deps $(BUILD_ASAN)/build.ninja
	cmake --build $(BUILD_ASAN)
	ctest --test-dir $(BUILD_ASAN) --output-on-failure -j$(JOBS)

bench: deps $(BUILD_BENCH)/build.ninja
	cmake --build $(BUILD_BENCH) --target run_benchmarks

# The long forms of the soak and fault tests (a few minutes); their short forms run in `make test`.
soak: deps $(BUILD)/build.ninja
	cmake --build $(BUILD) --target flume soak_tests
	FLUME_SOAK=1 FLUME_SOURCE_DIR=$(CURDIR) ./$(BUILD)/tests/soak_tests

# Every fuzz target for FUZZ_SECONDS each; a finding fails the run and is kept in $(BUILD_FUZZ)/findings.
fuzz: deps-fuzz $(BUILD_FUZZ)/build.ninja
	cmake --build $(BUILD_FUZZ)
	BUILD_FUZZ=$(BUILD_FUZZ) FUZZ_SECONDS=$(FUZZ_SECONDS) fuzz/run

clean:
	rm -rf $(BUILD) $(BUILD_ASAN) $(BUILD_BENCH) $(BUILD_FUZZ)
