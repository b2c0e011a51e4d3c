# Tessera: `make run` builds and plays the game, `make test` builds and runs the tests.
JOBS ?= $(shell nproc)
ARGS ?=

.PHONY: setup build run test asan bench clean

setup:
	@bash scripts/setup.sh

build: setup
	cmake --preset release >/dev/null
	cmake --build --preset release -j $(JOBS)

run: build
	./build/release/tessera $(ARGS)

test: setup
	cmake --preset dev >/dev/null
	cmake --build --preset dev -j $(JOBS)
	ctest --preset dev -j $(JOBS)

asan: setup
	cmake --preset asan >/dev/null
	cmake --build --preset asan -j $(JOBS)
	ctest --preset asan -j $(JOBS)

bench: build
	./build/release/tessera-bench

clean:
	rm -rf build
