#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need: the compiler and
# build tools, GoogleTest and Google Benchmark, SDL2 for the window screen,
# tmux (and pgrep) for the terminal tests, Xvfb (with ImageMagick to keep its
# screenshots as PNG, xdotool to press keys, and gdb to look at a paused
# run's threads) for the window tests, clang with libFuzzer for the fuzz
# targets, and dosbox for the DOS programs' checks (its window is found and
# sent keys with xdotool and grabbed with ImageMagick's import), libpng,
# giflib and ffmpeg for record and its tests, and emscripten (which brings
# Node) and Chromium for the web page and its browser tests, and dpkg-dev,
# lintian, man-db, desktop-file-utils, appstream and bash-completion for the
# Debian package and its checks. Packages already present are left alone;
# without root the missing ones are only named.
set -euo pipefail

# With --build: only what the demos need to build (make run); Boost.Context
# gives the program its own stack and is not on a fresh machine.
if [ "${1:-}" = "--build" ]; then
    packages=(cmake ninja-build g++ make libboost-context-dev)
else
    packages=(
        cmake ninja-build g++ make
        libgtest-dev libgmock-dev libbenchmark-dev
        libsdl2-dev libboost-context-dev
        tmux procps
        xvfb imagemagick xdotool gdb
        clang-14 libclang-rt-14-dev libfuzzer-14-dev
        dosbox
        libpng-dev libgif-dev ffmpeg
        emscripten chromium
        dpkg-dev lintian man-db desktop-file-utils appstream bash-completion
    )
fi

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done

if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi
if [ "$(id -u)" -ne 0 ]; then
    # Not ours to install: the tests that need a missing tool skip.
    echo "install-test-packages: missing ${missing[*]}; run as root to install them" >&2
    exit 0
fi
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${missing[@]}"
