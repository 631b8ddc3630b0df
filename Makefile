# The two everyday commands: `make play` and `make test`. Both install what is
# missing, build, then play or test. `make play` builds the game alone; the
# tests and benchmarks are built by `make test`, `make build` and `make bench`.
# `make play` opens the window where there is a display; without one the game
# plays its headless autoplay demo. ARGS go to the game: make play ARGS="--data-dir D".
BUILD_DIR ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=
ARGS ?=
# The build's own sub-makes would name every folder they enter, between the game's lines.
MAKEFLAGS += --no-print-directory

.PHONY: deps configure build play test bench clean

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

bench: build
	@for b in $(BUILD_DIR)/bench_*; do $$b; done

clean:
	@rm -rf $(BUILD_DIR)
