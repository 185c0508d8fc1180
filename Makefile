# Two commands a player or maintainer needs: `make run` and `make test`.
JOBS ?= $(shell nproc)
ARGS ?=

.PHONY: deps build build-asan run test bench clean format install package
PREFIX ?= /usr/local

deps:
	@bash scripts/install-deps

build/release/build.ninja: CMakeLists.txt CMakePresets.json
	cmake --preset release >/dev/null

build/asan/build.ninja: CMakeLists.txt CMakePresets.json
	cmake --preset asan >/dev/null

build: deps build/release/build.ninja
	cmake --build build/release -j $(JOBS)
	@ln -sf release/tumbrix2 build/tumbrix2

build-asan: deps build/asan/build.ninja
	cmake --build build/asan -j $(JOBS)

run: build
	./build/tumbrix2 $(ARGS)

test: build build-asan
	ctest --preset release -j $(JOBS)
	ctest --preset asan -j $(JOBS)

bench: build
	./build/release/tumbrix_bench --benchmark_out=build/bench-results.json --benchmark_out_format=json

# Installs the game, its data, menu entry and icons under PREFIX (PREFIX=~/.local needs no root).
install: build
	cmake --install build/release --prefix "$(PREFIX)"

# A Debian package of the release build: build/tumbrix2_VERSION_ARCH.deb.
package: build
	cd build/release && cpack -G DEB -B "$(CURDIR)/build" >/dev/null
	@rm -rf build/_CPack_Packages
	@ls build/tumbrix2_*.deb

clean:
	rm -rf build

format:
	@find src tests bench -name '*.cpp' -o -name '*.h' | xargs clang-format -i
