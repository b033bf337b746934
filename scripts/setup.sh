# Shared by ./run and ./test: install missing Debian packages, configure and
# build. Sourced, not run.

TAVRIN_ROOT=$(cd "$(dirname "$0")" && pwd)
BUILD_DIR="$TAVRIN_ROOT/build"

TAVRIN_PACKAGES="cmake ninja-build g++ pkg-config ccache
  qt6-base-dev libsdl2-dev libfreetype-dev libfontconfig-dev
  zlib1g-dev libpng-dev libjpeg-dev libgtest-dev libgmock-dev libbenchmark-dev
  fonts-ipafont-gothic fonts-ipafont-mincho qt6-translations-l10n
  libwebp-dev libheif-dev libtiff-dev libgif-dev liblcms2-dev libsndfile1-dev
  libdeflate-dev libavcodec-dev libavformat-dev libswscale-dev libswresample-dev
  libavutil-dev libimagequant-dev libpixman-1-dev libdbus-1-dev
  xvfb bubblewrap xss-lock dbus-daemon"

die() {
  echo "tavrin: $*" >&2
  exit 1
}

missing_packages() {
  missing=
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || missing="$missing $p"
  done
  echo $missing
}

install_packages() {
  need=$(missing_packages "$@")
  [ -z "$need" ] && return 0
  echo "tavrin: installing$need"
  if [ "$(id -u)" -eq 0 ]; then
    sudo=
  elif command -v sudo >/dev/null 2>&1; then
    sudo=sudo
  else
    die "these Debian packages are missing and there is no sudo to install them:$need"
  fi
  command -v apt-get >/dev/null 2>&1 || die "apt-get not found; install by hand:$need"
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -qq || die "apt-get update failed"
  $sudo apt-get install -y -qq --no-install-recommends $need >/dev/null ||
    die "could not install:$need"
}

configure_and_build() {
  install_packages $TAVRIN_PACKAGES "$@"
  if [ ! -f "$BUILD_DIR/build.ninja" ]; then
    cmake -S "$TAVRIN_ROOT" -B "$BUILD_DIR" -G Ninja || die "configure failed"
  fi
  cmake --build "$BUILD_DIR" -- -j"$(nproc)" || die "build failed"
}
