#!/usr/bin/env bash
# Builds the web page for the browser tests (the web preset, as make web
# does); exit code 77, which CTest counts as skipped, where emscripten is not
# installed.
set -euo pipefail
cd "$(dirname "$0")/../.."
if ! command -v emcc >/dev/null 2>&1; then
    echo "browser tests skipped: emscripten is not installed (tools/install-test-packages.sh)"
    exit 77
fi
cmake --preset web >/dev/null
cmake --build --preset web
