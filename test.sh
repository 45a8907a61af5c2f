#!/usr/bin/env bash
# Installs what is missing, builds everything with the sanitizers, and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh --with-test-tools
build=build/test
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQUELVANE_SANITIZE=ON -DQUELVANE_BENCH=OFF >/dev/null
cmake --build "$build" -j "$(nproc)"
export QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0:detect_stack_use_after_return=1
ctest --test-dir "$build" -j "$(nproc)" --output-on-failure "$@"
