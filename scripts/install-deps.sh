#!/usr/bin/env bash
# Installs the Debian 12 packages that Torvanel needs to build, run and test.
# Safe to run again: packages already present are left as they are.
set -euo pipefail

PACKAGES=(
  g++ cmake ninja-build pkgconf ccache
  libgtest-dev libgmock-dev libbenchmark-dev
  libexpat1-dev
  libwxgtk3.2-dev
  libcairo2-dev libpango1.0-dev libgif-dev
  libhunspell-dev hunspell-en-us
  libcurl4-openssl-dev
  libcups2-dev  # the printer list
  libglib2.0-dev  # GIO: the desktop's trash
  xvfb xauth librsvg2-common imagemagick
  fonts-dejavu-core fonts-liberation2 fonts-croscore
  xdg-user-dirs locales
  desktop-file-utils shared-mime-info  # the install step's desktop file and file types
  clang libclang-rt-14-dev  # the sanitizer build of the fuzz targets
)

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ "${#missing[@]}" -gt 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
