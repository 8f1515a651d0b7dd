#!/usr/bin/env bash
# Builds Varnoke with AddressSanitizer and UBSan and runs every test through CTest.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
source "$ROOT/scripts/setup.sh"
ensure_packages
BUILD="$ROOT/build/test"
configure_and_build "$BUILD" -DCMAKE_BUILD_TYPE=Debug "-DCMAKE_CXX_FLAGS_DEBUG=-O1 -g1" -DVARNOKE_SANITIZE=ON
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1:malloc_context_size=8}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$ROOT/scripts/lsan.supp:print_suppressions=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
# The run's own sound server (a null sink and a null source, "Null Input"),
# which every test process finds through PULSE_SERVER.
SOUND_DIR=$(mktemp -d)
mkdir -p "$SOUND_DIR/home" "$SOUND_DIR/run"
chmod 700 "$SOUND_DIR/run"
HOME="$SOUND_DIR/home" XDG_RUNTIME_DIR="$SOUND_DIR/run" PULSE_SERVER='' \
  pulseaudio -n --daemonize=no --exit-idle-time=-1 --disable-shm=yes --use-pid-file=no --system=no \
  -L "module-native-protocol-unix auth-anonymous=1 socket=$SOUND_DIR/native" \
  -L module-null-sink -L module-null-source >"$SOUND_DIR/log" 2>&1 &
SOUND_PID=$!
# The run's own folder of DDE sockets (mode 0700), in which each test process
# makes its own: no test's server or client meets those of a Varnoke running
# on the machine, nor another test's. The network service of a test listens
# on a free port the test sets, never on the program's default.
DDE_DIR=$(mktemp -d)
trap 'kill "$SOUND_PID" 2>/dev/null; wait "$SOUND_PID" 2>/dev/null; rm -rf "$SOUND_DIR" "$DDE_DIR"' EXIT
export VARNOKE_DDE_DIR="$DDE_DIR"
for _ in $(seq 100); do
  [ -S "$SOUND_DIR/native" ] && break
  sleep 0.1
done
if [ ! -S "$SOUND_DIR/native" ]; then
  echo "the tests' sound server did not start:" >&2
  cat "$SOUND_DIR/log" >&2
  exit 1
fi
export PULSE_SERVER="unix:$SOUND_DIR/native"
cd "$BUILD"
ctest --output-on-failure --parallel "$(nproc)" "$@"
