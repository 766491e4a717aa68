# The README's two commands.
#   make run   builds the release preset and runs the demos
#   make test  builds the debug preset and runs every test
#   make dos   builds PLASMA.COM and STARFLD.COM into build/dos/
.PHONY: run test build asan dos clean

run: build
	./build/release/bin/starfield
	./build/release/bin/plasma

build:
	cmake --preset release
	cmake --build --preset release

test:
	tools/install-test-packages.sh
	cmake --preset debug
	cmake --build --preset debug
	ctest --preset debug

asan:
	cmake --preset asan-ubsan
	cmake --build --preset asan-ubsan
	ctest --preset asan-ubsan

dos:
	cmake --preset dos
	cmake --build --preset dos

clean:
	rm -rf build
