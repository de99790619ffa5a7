#!/usr/bin/env bash
# Installs the Debian packages that building, testing and running Pixelwick need,
# and any further packages named as arguments.
#
#   install-deps.sh [--run] [PACKAGE]...
#
# --run: only the "build" group, what the editor itself needs (make run).
# Otherwise the "build" and "test" groups and the PACKAGEs (make test).
#
# Idempotent: packages already present are not touched and apt is not called at all
# when nothing is missing. Names that carry a version (clang's runtime) are taken
# from what the release offers, so that the script works on Debian 12 and 13 and
# Ubuntu 24.04 alike.
set -euo pipefail

# What compiling and running the editor and the converter needs.
build_packages=(
  build-essential
  cmake
  pkg-config
  qt6-base-dev
  libpng-dev
  zlib1g-dev
)

# What the tests, the benchmarks, the fuzzers and the packaging checks need.
# A versioned name is written with NN in place of its number (see resolve below).
test_packages=(
  libgtest-dev
  libgmock-dev
  libbenchmark-dev
  # make fuzz: clang with its libFuzzer runtime, of clang's own version.
  clang
  libclang-rt-NN-dev
  # A fixed-width font for the source-text export's field.
  fonts-dejavu-core
  # The tests check the source-text exports with the real tools of their languages.
  cc65
  fp-compiler
  # Packaging: dpkg-shlibdeps for make package; the checks of the desktop entry
  # (desktop-file-validate), the metainfo (appstreamcli), the MIME types (xmllint,
  # update-mime-database, gio and xdg-mime read them back), the man pages (man and
  # mandoc -Tlint) and the .deb (lintian).
  dpkg-dev
  desktop-file-utils
  appstream
  libxml2-utils
  shared-mime-info
  libglib2.0-bin
  xdg-utils
  man-db
  mandoc
  lintian
  # The tests on a real X server: Xvfb, and libXtst to inject real key and
  # pointer events into it (the paste reproduction and the X monkey).
  xvfb
  libx11-dev
  libxtst-dev
  # Another program that puts pictures and text on the X clipboard and reads
  # them back, for the clipboard tests on the X server.
  xclip
  # A title screen drawn by another program than ours (ImageMagick) for the
  # screen-picture test.
  imagemagick
)

packages=("${build_packages[@]}")
if [ "${1:-}" = "--run" ]; then
  shift
else
  packages+=("${test_packages[@]}")
fi
# Extra packages a caller needs beyond these (the screenshot script's X server).
packages+=("$@")

installed() {
  dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'
}

# The major version of the clang that is installed, or else of the one the
# release would install: clang depends on clang-NN.
clang_version() {
  local deps
  if installed clang; then
    deps=$(dpkg-query -W -f='${Depends}' clang)
  else
    deps=$(apt-cache depends clang 2>/dev/null || true)
  fi
  grep -o 'clang-[0-9]\+' <<< "$deps" | head -n 1 | cut -d- -f2
}

# NN in a name becomes clang's major version; an empty result means "not known yet".
resolve() {
  local name="$1" version
  case "$name" in
    *NN*)
      version=$(clang_version)
      [ -n "$version" ] && echo "${name//NN/$version}"
      ;;
    *) echo "$name" ;;
  esac
}

sudo=()
apt_updated=false
apt_update() {
  if [ "$apt_updated" = false ]; then
    "${sudo[@]}" apt-get update -qq
    apt_updated=true
  fi
}

missing=()
unresolved=()
for p in "${packages[@]}"; do
  name=$(resolve "$p")
  if [ -z "$name" ]; then
    unresolved+=("$p")
  elif ! installed "$name"; then
    missing+=("$name")
  fi
done

if [ ${#missing[@]} -eq 0 ] && [ ${#unresolved[@]} -eq 0 ]; then
  exit 0
fi

if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo > /dev/null 2>&1; then
    sudo=(sudo)
  else
    echo "Missing packages (${missing[*]} ${unresolved[*]}) and neither root nor sudo is available." >&2
    exit 1
  fi
fi

export DEBIAN_FRONTEND=noninteractive
# A versioned name the package lists did not know yet (a fresh machine): read them again.
if [ ${#unresolved[@]} -gt 0 ]; then
  apt_update
  for p in "${unresolved[@]}"; do
    name=$(resolve "$p")
    if [ -z "$name" ]; then
      echo "Cannot tell which package $p is on this release (apt-cache depends clang)." >&2
      exit 1
    fi
    installed "$name" || missing+=("$name")
  done
fi

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing missing packages: ${missing[*]}"
  apt_update
  "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
