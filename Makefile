# Tessera: `make run` builds and plays the game, `make test` builds and runs the tests.
JOBS ?= $(shell nproc)
ARGS ?=
PREFIX ?= /usr/local

.PHONY: setup configure-release build run test asan bench install clean

setup:
	@bash scripts/setup.sh

configure-release: setup
	cmake --preset release >/dev/null

# Every release target: the game, its tools, the tests and the benchmarks.
build: configure-release
	cmake --build --preset release -j $(JOBS)

# The game only, so that the board shows without waiting for tests and benchmarks.
run: configure-release
	cmake --build --preset release -j $(JOBS) --target tessera
	./build/release/tessera $(ARGS)

test: setup
	cmake --preset dev >/dev/null
	cmake --build --preset dev -j $(JOBS)
	ctest --preset dev -j $(JOBS)

asan: setup
	cmake --preset asan >/dev/null
	cmake --build --preset asan -j $(JOBS)
	ctest --preset asan -j $(JOBS)

bench: configure-release
	cmake --build --preset release -j $(JOBS) --target tessera-bench
	./build/release/tessera-bench

# The game, its tools and its assets under PREFIX (bin/, share/tessera/assets/).
install: build
	cmake --install build/release --prefix $(PREFIX)

clean:
	rm -rf build
