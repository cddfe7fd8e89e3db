#!/usr/bin/env bash
# Installs the Debian packages the build, the asset pipeline and the tests need,
# when any of them is missing. Runs apt-get as root, or through sudo.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config clang
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libsqlite3-dev rapidjson-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  librsvg2-bin libvorbis-dev libogg-dev libpng-dev
  fonts-noto-core fonts-liberation fonts-comfortaa fonts-dejavu-core fonts-roboto-unhinted
  python3 python3-distributed xvfb xauth xdotool imagemagick strace
  desktop-file-utils appstream openbox x11-utils
  default-jdk-headless
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing Debian packages: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then sudo=(); else sudo=(sudo); fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
