#!/usr/bin/env bash
# Builds the web page for the browser tests (the web preset, as make web
# does) into the folder given, build/web by default; exit code 77, which
# CTest counts as skipped, where emscripten is not installed.
#   build_page.sh [BUILD_FOLDER]
set -euo pipefail
cd "$(dirname "$0")/../.."
folder="${1:-$PWD/build/web}"
if ! command -v emcc >/dev/null 2>&1; then
    echo "browser tests skipped: emscripten is not installed (tools/install-test-packages.sh)"
    exit 77
fi
if [ "$folder" -ef build/web ] || [ "$folder" = "$PWD/build/web" ]; then
    cmake --preset web >/dev/null
    cmake --build --preset web
    exit 0
fi
# Another folder: the preset's settings, and the environment its build
# preset would give emscripten's tools.
cmake --preset web -B "$folder" >/dev/null
NODE_PATH="${NODE_PATH:-/usr/share/nodejs}" EMSDK_PYTHON="${EMSDK_PYTHON:-/usr/bin/python3}" cmake --build "$folder" --target demo_page
