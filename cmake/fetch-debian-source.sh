#!/bin/sh
# Unpacks the upstream source of a Debian source package into DEST, keeping
# the downloaded files in CACHE so a rebuild needs no network. The release's
# own version is taken, as the Linux build links that library.
# Usage: fetch-debian-source.sh PACKAGE CACHE DEST
set -eu
package=$1 cache=$2 dest=$3
mkdir -p "$cache"
tarball=$(ls "$cache/${package}_"*.orig.tar.* 2>/dev/null | head -1 || true)
if [ -z "$tarball" ]; then
  . /etc/os-release
  (cd "$cache" && apt-get source --download-only -qq "$package/$VERSION_CODENAME") || {
    echo "could not fetch the Debian source of $package: enable deb-src (scripts/setup.sh does)" >&2
    exit 1
  }
  tarball=$(ls "$cache/${package}_"*.orig.tar.* | head -1)
fi
rm -rf "$dest"
mkdir -p "$dest"
tar -xf "$tarball" -C "$dest" --strip-components=1
