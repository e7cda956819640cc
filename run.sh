#!/usr/bin/env bash
# Installs what the game needs, builds it and starts it: in a window, or headless when no display
# can be opened. Extra arguments go to the game (see `frimble --help`).
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target frimble
exec ./build/release/app/frimble "$@"
