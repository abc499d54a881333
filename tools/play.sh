#!/usr/bin/env bash
# Installs what is missing, builds the game, starts the local ranking server on loopback
# and starts the game in a window. Extra arguments go to the game (see --help).
set -euo pipefail
cd "$(dirname "$0")/.."
tools/deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)"
data_dir=${XDG_DATA_HOME:-$HOME/.local/share}/halvoreen
mkdir -p "$data_dir"
server_pid=
if [ -f tools/ranking_server.py ]; then
  tools/ranking_server.py --port 8765 --db "$data_dir/ranking-server.sqlite3" &
  server_pid=$!
  trap 'kill "$server_pid" 2>/dev/null || true' EXIT
  sleep 0.5
fi
build/host/halvoreen --server http://127.0.0.1:8765 "$@"
