#!/usr/bin/env bash
# Installs the Debian packages Quelvane builds, runs and tests with; does nothing when all are there.
set -euo pipefail

build_packages=(cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-svg-dev libqt6svg6-dev
  libjpeg62-turbo-dev libisal-dev libzip-dev libexpat1-dev libpugixml-dev libfreexl-dev libxlsxwriter-dev libcli11-dev
  libgtest-dev libgmock-dev libbenchmark-dev fonts-dejavu-core)
# Independent readers that check the files the tests write (metafiles, PDF, pictures); ImageMagick
# reads SVG through rsvg-convert; libwmf needs the ghostscript fonts. R runs the clustering script
# of the R link; LibreOffice (headless) recalculates the spreadsheet templates the tests fill.
test_packages=(emf2svg libwmf-bin gsfonts poppler-utils imagemagick librsvg2-bin r-base-core libreoffice-calc-nogui)

wanted=("${build_packages[@]}")
if [[ "${1:-}" == "--with-test-tools" ]]; then wanted+=("${test_packages[@]}"); fi

missing=()
for package in "${wanted[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "Installing: ${missing[*]}"
sudo_cmd=()
[[ $(id -u) -ne 0 ]] && sudo_cmd=(sudo)
"${sudo_cmd[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
