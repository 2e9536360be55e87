# Shared by ./play and ./check: install what is missing, then configure and build.
set -euo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD_DIR=${TESSERA_BUILD_DIR:-$ROOT/build}
# Build and test jobs at once; TESSERA_JOBS=2 leaves a shared machine some room.
JOBS=${TESSERA_JOBS:-$(nproc)}
# What `build` makes: every target unless a script names fewer (./play).
BUILD_TARGETS=()

ensure_packages() {
  local wanted missing=()
  wanted=$(grep -v '^#' "$ROOT/scripts/packages.txt" | grep -v '^$')
  for pkg in $wanted; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || missing+=("$pkg")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -eq 0 ]; then
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -q
    apt-get install -y -q --no-install-recommends "${missing[@]}"
  else
    echo "Missing Debian packages. Install them with:"
    echo "  sudo apt-get install -y ${missing[*]}"
    exit 1
  fi
}

# The sanitizer build keeps a folder of its own beside the plain one, so the
# two never rebuild each other.
SANITIZE_BUILD_DIR=${TESSERA_SANITIZE_BUILD_DIR:-${BUILD_DIR%/}-sanitize}
# So does the build without the desktop services (TESSERA_DESKTOP_SERVICES=OFF).
NODESKTOP_BUILD_DIR=${TESSERA_NODESKTOP_BUILD_DIR:-${BUILD_DIR%/}-nodesktop}

# build [DIR [CMAKE_OPTION...]]: configure and build DIR (the plain build by default).
build() {
  local dir=${1:-$BUILD_DIR}
  [ $# -gt 0 ] && shift
  cmake -S "$ROOT" -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
  cmake --build "$dir" -j "$JOBS" ${BUILD_TARGETS[@]+--target "${BUILD_TARGETS[@]}"}
}

# Every C++ file keeps the house format (.clang-format); lists those that do not.
check_format() {
  local unformatted
  unformatted=$(cd "$ROOT" && git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run 2>&1 | grep -o '^[^:]*:' | sort -u | tr -d ':' || true)
  if [ -n "$unformatted" ]; then
    echo "These files are not in the house format (run: clang-format -i FILE):"
    echo "$unformatted"
    return 1
  fi
}

# A quoted or angled include that climbs out of its folder
# ("../controls/main_camera.h") finds its header beside the file instead of
# through the folder's include root, past the layer rule; lists each one.
check_includes() {
  local climbing
  climbing=$(cd "$ROOT" && git ls-files '*.cpp' '*.h' |
    xargs grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*["<]([^">]*/)?\.\./' || true)
  if [ -n "$climbing" ]; then
    echo "These includes climb out of their folder; name the header from its folder's root"
    echo "(#include \"controls/main_camera.h\"), which the layers allow or refuse:"
    echo "$climbing"
    return 1
  fi
}

# The engine and the game built with every desktop form left out (stub forms
# that record like a headless run), running the game's tests, so no code
# outside the desktop forms comes to lean on a desktop. The tools' tests, the
# picture generator's check and the fuzz corpora test nothing a device form
# touches and are left to the plain build.
check_without_desktop_services() {
  build "$NODESKTOP_BUILD_DIR" -DTESSERA_DESKTOP_SERVICES=OFF "$@"
  (cd "$NODESKTOP_BUILD_DIR" &&
    ctest --output-on-failure -j "$JOBS" -LE '^tools$' -E '^(pictures_and_uikit_tools|fuzz_.*)$')
}
