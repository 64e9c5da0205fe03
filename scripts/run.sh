#!/usr/bin/env bash
# Sets up, builds and starts ZARN. The program is installed into ~/ZARN (or $ZARN_HOME):
# the executable with its data folder beside it; songs are saved in ~/ZARN/data/songs,
# which no build, clean build or re-install ever deletes or overwrites.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
home="${ZARN_HOME:-$HOME/ZARN}"
cmake --install build --prefix "$home" >/dev/null
echo "Starting $home/zarn (songs are kept in $home/data/songs)"
exec "$home/zarn"
