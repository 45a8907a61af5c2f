#!/usr/bin/env bash
# Installs what is missing, builds Quelvane and starts it: on the demo document, or on the
# arguments given (a document path, "z_exe.qvl" for an empty table). Paths given are taken from
# the folder the command was started in.
set -euo pipefail
root="$(cd "$(dirname "$0")" && pwd)"
"$root/scripts/install-deps.sh"
build="$root/build/release"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUELVANE_TESTS=OFF -DQUELVANE_WERROR=OFF >/dev/null
cmake --build "$build" -j "$(nproc)"
if [[ $# -eq 0 ]]; then
  set -- "$build/bin/data/demo.qvl"
fi
exec "$build/bin/quelvane" "$@"
