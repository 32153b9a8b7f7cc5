#!/usr/bin/env bash
# Serves the built web game on this machine with the local game server, and prints its address.
# The players are kept in build/server-data.
set -euo pipefail
port=${PORT:-8080}
[ -f build/release/build.ninja ] || cmake --preset release >/dev/null
cmake --build --preset release --target vovuzazuz-server >/dev/null
echo "The web game is at http://127.0.0.1:$port/"
exec build/release/bin/vovuzazuz-server --port "$port" --data-dir build/server-data \
    --site build/site --sample-friends "$@"
