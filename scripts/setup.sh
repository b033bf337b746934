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
  xvfb bubblewrap xss-lock dbus-daemon
  g++-mingw-w64-x86-64-posix libz-mingw-w64-dev nasm dpkg-dev
  wine wine64 xdotool imagemagick fonts-noto-cjk"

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

# The Windows runtime is built from Debian's own sources of the picture
# libraries, so their source packages must be reachable.
enable_source_packages() {
  list=/etc/apt/sources.list.d/tavrin-sources.sources
  [ -f "$list" ] && return 0
  apt-get source --print-uris -qq libdeflate >/dev/null 2>&1 && return 0
  [ "$(id -u)" -eq 0 ] && sudo= || sudo=sudo
  . /etc/os-release
  echo "tavrin: enabling Debian source packages in $list"
  printf 'Types: deb-src\nURIs: http://deb.debian.org/debian\nSuites: %s %s-updates\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' \
    "$VERSION_CODENAME" "$VERSION_CODENAME" | $sudo tee "$list" >/dev/null || die "could not write $list"
  $sudo apt-get update -qq || die "apt-get update failed"
}

configure_and_build() {
  install_packages $TAVRIN_PACKAGES "$@"
  enable_source_packages
  if [ ! -f "$BUILD_DIR/build.ninja" ]; then
    cmake -S "$TAVRIN_ROOT" -B "$BUILD_DIR" -G Ninja || die "configure failed"
  fi
  cmake --build "$BUILD_DIR" -- -j"$(nproc)" || die "build failed"
}
