#!/usr/bin/env bash
# Builds the fuzz targets of fuzz/ with clang's libFuzzer and the sanitizers, in build/fuzz.
# Needs Debian's clang (not part of ./test.sh: fuzzing is run by hand, see run-fuzzers.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
if ! command -v clang++ >/dev/null; then
  echo "clang++ is missing: sudo apt-get install clang" >&2
  exit 1
fi
scripts/install-deps.sh
cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
      -DQUELVANE_FUZZ=ON -DQUELVANE_GUI=OFF -DQUELVANE_TESTS=OFF -DQUELVANE_BENCH=OFF -DQUELVANE_WERROR=OFF >/dev/null
nice cmake --build build/fuzz -j "$(nproc)" --target fuzzers
