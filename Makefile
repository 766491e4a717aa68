# The README's two commands.
#   make run   builds the release preset and runs the demos
#   make test  builds the debug preset and runs every test
#   make web   builds both demos as one web page, build/web/demos.html
.PHONY: run test build web asan clean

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

web:
	cmake --preset web
	cmake --build --preset web

asan:
	cmake --preset asan-ubsan
	cmake --build --preset asan-ubsan
	ctest --preset asan-ubsan

clean:
	rm -rf build
