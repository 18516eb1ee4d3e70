#!/usr/bin/env bash
# Builds the game if needed and starts it with the bundled story.
# Extra words are passed to the program (see docs/commands.md).
set -euo pipefail
cd "$(dirname "$0")/.."

tools/install-deps.sh >&2

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build --target storygame -j "$(nproc)" >&2
exec build/storygame "$@"
