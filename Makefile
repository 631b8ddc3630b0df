# The two everyday commands: `make play` and `make test`. Both install what is
# missing, build, then play or test. `make play` builds the game alone; the
# tests and benchmarks are built by `make test`, `make build` and `make bench`.
# `make play` opens the window where there is a display; without one the game
# plays its headless autoplay demo. ARGS go to the game: make play ARGS="--data-dir D".
# `make test-asan` runs the tests again in a second build folder under
# AddressSanitizer and UndefinedBehaviorSanitizer.
# `make install` installs the game under PREFIX (default /usr/local);
# `make package` builds its Debian package into build/package.
BUILD_DIR ?= build
ASAN_BUILD_DIR ?= build-asan
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=
ARGS ?=
PREFIX ?= /usr/local
# The build's own sub-makes would name every folder they enter, between the game's lines.
MAKEFLAGS += --no-print-directory

.PHONY: deps configure build play test test-asan bench install package clean

deps:
	@bash tools/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD_DIR) $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

play: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS) --target loafline
	@$(BUILD_DIR)/loafline $(ARGS)

test: build
	@cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS)

# No benchmarks and no header check there: they find nothing new under the sanitizers.
test-asan: deps
	@cmake -S . -B $(ASAN_BUILD_DIR) -DLOAFLINE_SANITIZE=ON -DLOAFLINE_BENCH=OFF -DLOAFLINE_HEADER_CHECK=OFF \
		$(CMAKE_FLAGS) >/dev/null
	@cmake --build $(ASAN_BUILD_DIR) -j $(JOBS)
	@cd $(ASAN_BUILD_DIR) && ctest --output-on-failure -j $(JOBS)

bench: build
	@for b in $(BUILD_DIR)/bench_*; do $$b; done

install: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS) --target loafline
	@cmake --install $(BUILD_DIR) --prefix $(PREFIX)

package: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS) --target loafline
	@cd $(BUILD_DIR) && cpack

clean:
	@rm -rf $(BUILD_DIR) $(ASAN_BUILD_DIR)
