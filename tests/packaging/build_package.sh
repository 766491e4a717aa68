#!/usr/bin/env bash
# Builds the Debian package as `make package` does (the release preset), in a
# build folder of its own so that a developer's build/release is left alone,
# and unpacks it for the package tests:
#   build_package.sh WORK
# WORK/build is the build (kept, so the next run builds only what changed),
# WORK/vga-demos.deb the package and WORK/root its files. Exit status 77
# (skipped) where dpkg's tools are not installed.
set -euo pipefail

work=${1:?"usage: $0 WORK"}
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
for tool in dpkg-deb dpkg-shlibdeps; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "package test skipped: $tool is not installed (dpkg-dev)"
        exit 77
    fi
done

cd "$source_dir"
cmake --preset release -B "$work/build" -DVGA_BUILD_TESTS=OFF -DVGA_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build "$work/build" --target installed_files --parallel 2
rm -rf "$work/packages" "$work/root" "$work/vga-demos.deb"
cpack --config "$work/build/CPackConfig.cmake" -B "$work/packages" >/dev/null
packages=("$work"/packages/vga-demos_*.deb)
if [ ${#packages[@]} -ne 1 ] || [ ! -f "${packages[0]}" ]; then
    echo "build_package: expected one vga-demos_*.deb, found: ${packages[*]}" >&2
    exit 1
fi
mv "${packages[0]}" "$work/vga-demos.deb"
dpkg-deb -x "$work/vga-demos.deb" "$work/root"
