# Sourced by run.sh and test.sh: installs what the build needs and is missing.
# CUPS is installed for its library and for the tests' own cupsd, PulseAudio
# for the audio tests' own sound server; no service is started system-wide.
PACKAGES=(
  g++ cmake ninja-build ccache pkg-config git lld clang libclang-rt-dev python3
  qt6-base-dev qt6-base-dev-tools libgl-dev qt6-multimedia-dev
  libsqlite3-dev sqlite3 libsodium-dev
  libquazip1-qt6-dev libquazip1-qt6-1 libfreexl-dev libfreexl1
  libgtest-dev libgmock-dev
  trustedqsl hamradio-files
  xvfb xauth fonts-dejavu-core openbox xdotool x11-utils
  cups cups-client libcups2-dev printer-driver-cups-pdf poppler-utils fonts-liberation
  pulseaudio pulseaudio-utils
)

ensure_packages() {
  local missing=()
  for p in "${PACKAGES[@]}"; do
    dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get update -q
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
}

# configure_and_build <build dir> <cmake args...>
configure_and_build() {
  local dir=$1; shift
  cmake -S "$ROOT" -B "$dir" -G Ninja "$@"
  cmake --build "$dir" --parallel "$(nproc)"
}
