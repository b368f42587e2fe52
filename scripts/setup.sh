# Shared by scripts/run, scripts/test and scripts/bench: installs the Debian
# packages Tilvex needs (only those missing) and configures + builds a tree.
# Source it; do not run it.

TILVEX_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

TILVEX_PACKAGES=(
  g++ cmake make pkg-config git
  qt6-base-dev libsqlite3-dev sqlite3 libxlsxwriter-dev zlib1g-dev
  fonts-dejavu-core xvfb xauth imagemagick python3 python3-openpyxl
)

tilvex_install_missing() {
  local missing=() pkg
  for pkg in "${TILVEX_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || missing+=("$pkg")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing missing packages: ${missing[*]}"
  local sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${sudo[@]}" apt-get update -qq || return 1
  "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null || return 1
}

# tilvex_build BUILD_DIR BUILD_TYPE [extra cmake args...]
tilvex_build() {
  local dir=$1 type=$2
  shift 2
  cmake -S "$TILVEX_ROOT" -B "$dir" -DCMAKE_BUILD_TYPE="$type" "$@" >/dev/null || return 1
  cmake --build "$dir" --parallel "$(nproc)" -- --no-print-directory
}
