# Everyday entry points. Each target installs missing packages, configures its build directory once
# (only when its build.ninja is missing; Ninja re-runs CMake by itself when a CMake file changes),
# builds and runs. Override a directory with e.g. `make test BUILD=build-mine`.

BUILD      ?= build
BUILD_ASAN ?= build-asan
BUILD_BENCH?= build-bench
BUILD_FUZZ ?= build-fuzz
BUILD_WEB  ?= build-web
DIST_WEB   ?= dist-web
WEB_HOST   ?= 127.0.0.1
WEB_PORT   ?= 8080
FUZZ_SECONDS ?= 60
JOBS       ?= $(shell nproc)
PLAY_ARGS  ?=

.PHONY: play test test-asan bench bench-check soak fuzz deps deps-fuzz clean web serve-web dist-web test-web test-browser bench-web deps-web deps-browser desktop-game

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

# The browser build: Debian's emcc runs its tools under node, which finds their modules only here.
$(BUILD_WEB)/build.ninja: export NODE_PATH = /usr/share/nodejs
$(BUILD_WEB)/build.ninja:
	cmake --preset web -B $(BUILD_WEB) -DFLUME_DESKTOP_GAME=$(CURDIR)/$(BUILD)/flume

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

# The figures that are ratios within one run, in a short form (a minute or so), checked against
# their targets with a margin for a busy machine; a figure over it fails. Built in the test build
# (its objects are reused), with the benchmark programs switched on.
bench-check: deps $(BUILD)/build.ninja
	cmake -B $(BUILD) -DFLUME_BENCH=ON >/dev/null
	cmake --build $(BUILD) --target prefs_bench physics_bench track_bench game_bench
	bench/check-ratios $(BUILD)/bench

# The long forms of the soak and fault tests (a few minutes); their short forms run in `make test`.
soak: deps $(BUILD)/build.ninja
	cmake --build $(BUILD) --target flume soak_tests
	FLUME_SOAK=1 FLUME_SOURCE_DIR=$(CURDIR) ./$(BUILD)/tests/soak_tests

# Every fuzz target for FUZZ_SECONDS each; a finding fails the run and is kept in $(BUILD_FUZZ)/findings.
fuzz: deps-fuzz $(BUILD_FUZZ)/build.ninja
	cmake --build $(BUILD_FUZZ)
	BUILD_FUZZ=$(BUILD_FUZZ) FUZZ_SECONDS=$(FUZZ_SECONDS) fuzz/run

# The browser build (WebAssembly): the toolchain and SDL2, Bullet, SQLite and GoogleTest built from
# Debian's sources outside the tree (scripts/install-web-deps), then the page in $(BUILD_WEB)/page.
# The desktop game draws the page's icons, so it is built first.
desktop-game: deps $(BUILD)/build.ninja
	cmake --build $(BUILD) --target flume

deps-web:
	scripts/install-web-deps

deps-browser:
	scripts/install-web-deps --browser

web: export NODE_PATH = /usr/share/nodejs
web: deps-web desktop-game $(BUILD_WEB)/build.ninja
	cmake --build $(BUILD_WEB) --target flume web_page
	@echo "The page is in $(BUILD_WEB)/page; make serve-web serves it on http://$(WEB_HOST):$(WEB_PORT)/"

# Served as a host should: the precompressed copies with their Content-Encoding, wasm as
# application/wasm, revalidation by ETag (scripts/web/serve-page.mjs).
serve-web: web
	node scripts/web/serve-page.mjs $(BUILD_WEB)/page $(WEB_PORT) $(WEB_HOST)

# What a static host serves as it is: $(DIST_WEB)/flume/ and the same in $(DIST_WEB)/flume.zip.
dist-web: web
	scripts/web/dist-web $(BUILD_WEB)/page $(DIST_WEB)

# The test programs and the scenarios under node, then the page in headless Chromium.
test-web: export NODE_PATH = /usr/share/nodejs
test-web: deps-web desktop-game $(BUILD_WEB)/build.ninja
	cmake --build $(BUILD_WEB)
	ctest --test-dir $(BUILD_WEB) --output-on-failure -j$(JOBS)

test-browser: deps-browser web
	FLUME_PAGE_DIR=$(CURDIR)/$(BUILD_WEB)/page node --test tests/web/

bench-web: deps-browser web $(BUILD_BENCH)/build.ninja
	cmake --build $(BUILD_BENCH) --target flume
	FLUME_PAGE_DIR=$(CURDIR)/$(BUILD_WEB)/page FLUME_NODE_RUNNER=$(CURDIR)/$(BUILD_WEB)/flume.js \
	  FLUME_NATIVE_BINARY=$(CURDIR)/$(BUILD_BENCH)/flume node bench/web/bench-web.mjs

clean:
	rm -rf $(BUILD) $(BUILD_ASAN) $(BUILD_BENCH) $(BUILD_FUZZ) $(BUILD_WEB) $(DIST_WEB)
