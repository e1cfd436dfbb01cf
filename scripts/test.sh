#!/usr/bin/env bash
# Builds the tool and runs the whole test suite. Usage: scripts/test.sh [dev|asan|windows]  (default: dev)
# windows installs Qt for Windows when its cache is missing (scripts/qt-windows.sh), cross-builds both programs
# and the program folder with mingw-w64 and runs the suites under Wine.
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-dev}"
if [ "$preset" = windows ]; then
    bash scripts/deps.sh windows build
    bash scripts/qt-windows.sh >/dev/null
else
    bash scripts/deps.sh test
fi
cmake --preset "$preset"
cmake --build --preset "$preset"
ctest --preset "$preset" -j2
