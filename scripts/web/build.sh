#!/usr/bin/env bash
# The web build: the game compiled with Emscripten into build-web/ (or
# $TESSERA_WEB_BUILD_DIR): index.html, tessera.js, tessera.wasm, tessera.data
# (the assets and fonts), the manifest and the icon, a folder any static web
# server can serve (tessera_store --web DIR does). The libraries come from
# scripts/web/deps.sh, built once per machine.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
dir=${TESSERA_WEB_BUILD_DIR:-$root/build-web}
jobs=${TESSERA_JOBS:-$(nproc)}
export NODE_PATH=/usr/share/nodejs
prefix=$("$root/scripts/web/deps.sh" | tail -n 1)
# CMake's try-runs go through node; its experimental fetch breaks Emscripten 3.1.6's runtime.
emcmake cmake -S "$root" -B "$dir" -DCMAKE_BUILD_TYPE=Release -DTESSERA_WEB_PREFIX="$prefix" \
  -DCMAKE_CROSSCOMPILING_EMULATOR="/usr/bin/node;--no-experimental-fetch" >/dev/null
cmake --build "$dir" -j "$jobs" --target tessera
