# Shared by the scripts in this folder: installs the Debian packages Tilvex needs (only
# those missing) and configures + builds a tree. Source it; do not run it.

TILVEX_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# What building and testing use. A script that needs more names it in its own
# tilvex_install_missing call.
TILVEX_PACKAGES=(
  # the build
  g++ cmake make pkg-config
  qt6-base-dev qt6-svg-dev libsqlite3-dev libxlsxwriter-dev zlib1g-dev
  # the import's readers: CSV fields (RFC 4180 quoting) and the members of an xlsx zip
  libcsv-dev libzip-dev
  # the shipped languages are compiled by lrelease; Qt's own dialogs speak them through Qt's catalogues
  qt6-l10n-tools qt6-translations-l10n
  # the tests: text is laid out in real fonts; the workbook is read back by openpyxl; the
  # installed desktop entry and AppStream metainfo are validated; a printed statement is read
  # back by pdftotext; file operations fail on demand through libfiu
  fonts-dejavu-core python3 python3-openpyxl desktop-file-utils appstream poppler-utils
  libfiu-dev fiu-utils
)

# tilvex_install_missing [PACKAGE...]: the packages above and the ones given, when missing.
tilvex_install_missing() {
  local missing=() pkg
  for pkg in "${TILVEX_PACKAGES[@]}" "$@"; do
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

# tilvex_build BUILD_DIR BUILD_TYPE [extra cmake args...] [-- TARGET...]
# Builds every target, or only the TARGETs named after "--".
tilvex_build() {
  local dir=$1 type=$2 args=()
  shift 2
  while [ $# -gt 0 ] && [ "$1" != -- ]; do
    args+=("$1")
    shift
  done
  [ $# -gt 0 ] && shift
  cmake -S "$TILVEX_ROOT" -B "$dir" -DCMAKE_BUILD_TYPE="$type" "${args[@]}" >/dev/null || return 1
  cmake --build "$dir" --parallel "$(nproc)" ${1+--target "$@"} -- --no-print-directory
}

# Tests and benchmarks run headless; Qt wants a private runtime folder.
tilvex_headless() {
  export QT_QPA_PLATFORM=offscreen
  export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d /tmp/tilvex-runtime.XXXXXX)}
  chmod 700 "$XDG_RUNTIME_DIR"
}
