#!/usr/bin/env bash
# Serves the built web game on this machine and prints its address.
set -euo pipefail
port=${PORT:-8080}
echo "The web game is at http://127.0.0.1:$port/"
exec /usr/bin/python3 -m http.server "$port" --bind 127.0.0.1 --directory build/site
