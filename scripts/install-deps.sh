#!/usr/bin/env bash
# Installs the Debian packages a task needs, when any of them is missing, through
# apt-get as root or through sudo. The tasks, given as arguments (default: play test):
#   play     build the game and its assets (scripts/play)
#   test     build and run every test and benchmark (scripts/test); includes play
#   package  make and check the Debian package (scripts/package); includes play
# On a system without apt it says in one line which packages (Debian's names) to
# install and goes on: configuring the build then names anything still missing.
set -euo pipefail

play=(
  build-essential cmake ninja-build pkg-config python3 fontconfig
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libsqlite3-dev rapidjson-dev
  librsvg2-bin libvorbis-dev libogg-dev libpng-dev
  fonts-noto-core fonts-liberation fonts-comfortaa fonts-dejavu-core fonts-roboto-unhinted
)
test=(
  clang clang-format
  libgtest-dev libgmock-dev libbenchmark-dev
  python3-distributed xvfb xauth xdotool imagemagick strace openbox x11-utils
  desktop-file-utils appstream man-db groff-base
  default-jdk-headless
)
package=(dpkg-dev file lintian)

tasks=("$@")
[ ${#tasks[@]} -gt 0 ] || tasks=(play test)
packages=("${play[@]}")
for task in "${tasks[@]}"; do
  case "$task" in
    play) ;;
    test) packages+=("${test[@]}") ;;
    package) packages+=("${package[@]}") ;;
    *) echo "install-deps.sh: unknown task '$task' (play, test or package)" >&2; exit 2 ;;
  esac
done

if ! command -v apt-get >/dev/null || ! command -v dpkg-query >/dev/null; then
  echo "install-deps.sh: no apt on this system; install the equivalents of these Debian packages: ${packages[*]}" >&2
  exit 0
fi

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
