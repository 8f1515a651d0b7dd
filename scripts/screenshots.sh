#!/usr/bin/env bash
# Writes a PNG of every window and tab page the layout audit looks at, each at
# its default size, grabbed offscreen: scripts/screenshots.sh [folder]
# (default build/screenshots/pictures). It builds the audit in a build folder
# of its own (build/screenshots, BUILD_TYPE Release unless set, JOBS parallel
# jobs, all cores unless set) and ends with the audit's result: the pictures
# are written whether or not the audit finds faults.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
source "$ROOT/scripts/setup.sh"
ensure_packages
BUILD="$ROOT/build/screenshots"
OUT=${1:-$BUILD/pictures}
mkdir -p "$OUT"
OUT=$(cd "$OUT" && pwd)
cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-Release}" -DVARNOKE_BENCH=OFF
cmake --build "$BUILD" --parallel "${JOBS:-$(nproc)}" --target test_layout_audit
rm -f "$OUT"/*.png
cd "$BUILD"
status=0
VARNOKE_SCREENSHOT_DIR="$OUT" ctest --output-on-failure -R '^test_layout_audit' || status=$?
echo "$(find "$OUT" -name '*.png' | wc -l) pictures in $OUT"
exit $status
