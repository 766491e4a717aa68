# The README's commands.
#   make run      builds the two demos (release preset) and runs them
#   make test     builds the debug preset, tests and benchmarks too, and runs every test
#   make bench    builds the benchmarks (release preset) and runs them
#   make install  installs the demos and record under PREFIX (default /usr/local),
#                 with their manual pages, menu entries, icons and completion
#   make package  builds the Debian package build/release/vga-demos_*.deb
#   make fuzz     builds the fuzz targets (clang, libFuzzer) and runs each for FUZZ_SECONDS
#   make dos      builds PLASMA.COM and STARFLD.COM into build/dos/
#   make web      builds both demos as one web page, build/web/demos.html
.PHONY: run test bench install package demos programs asan fuzz dos web clean

PREFIX ?= /usr/local
FUZZ_SECONDS ?= 20

run: demos
	./build/release/bin/starfield
	./build/release/bin/plasma

# The two demos and what they link, no more: not record, not the pages.
demos:
	tools/install-test-packages.sh --build
	cmake --preset release
	cmake --build --preset release --target starfield plasma

# The programs and everything installed with them (pages, changelog).
programs:
	cmake --preset release
	cmake --build --preset release --target installed_files

install: programs
	cmake --install build/release --prefix "$(PREFIX)"

package: programs
	cpack --preset release

test:
	tools/install-test-packages.sh
	cmake --preset debug
	cmake --build --preset debug
	ctest --preset debug

bench:
	cmake --preset release
	cmake --build --preset release --target benchmarks
	for benchmark in build/release/bin/*_bench; do "$$benchmark" || exit 1; done
	./build/release/bin/frame_pacing

asan:
	cmake --preset asan-ubsan
	cmake --build --preset asan-ubsan
	ctest --preset asan-ubsan

fuzz:
	cmake --preset fuzz
	cmake --build --preset fuzz
	tools/run-fuzz-targets.sh build/fuzz "$(FUZZ_SECONDS)"

dos:
	cmake --preset dos
	cmake --build --preset dos

web:
	cmake --preset web
	cmake --build --preset web

clean:
	rm -rf build
