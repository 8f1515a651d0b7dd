#!/usr/bin/env bash
# Builds Varnoke (Release) and starts it; the optional argument is the log to open
# (it opens where it is). The operator's files go in $XDG_DATA_HOME/Varnoke
# (~/.local/share/Varnoke) and the settings in $XDG_CONFIG_HOME/Varnoke, never
# in the build folder; the program reads its reference data from build/release/bin.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
source "$ROOT/scripts/setup.sh"
ensure_packages
BUILD="$ROOT/build/release"
configure_and_build "$BUILD" -DCMAKE_BUILD_TYPE=Release -DVARNOKE_TESTS=OFF -DVARNOKE_BENCH=OFF
EXE="$BUILD/bin/varnoke"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1600x1000x24" "$EXE" "$@"
fi
exec "$EXE" "$@"
