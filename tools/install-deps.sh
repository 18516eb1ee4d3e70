#!/usr/bin/env bash
# Installs every Debian package the build, the tests and the game need.
# Safe to run again: packages already present are left alone.
set -euo pipefail

PACKAGES=(
  build-essential g++ cmake ninja-build pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  libpugixml-dev libsqlite3-dev nlohmann-json3-dev libhowardhinnant-date-dev
  libcurl4-openssl-dev libfribidi-dev libicu-dev
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libfontconfig-dev fonts-dejavu-core
  # tools/make-placeholders.py and tools/stage-scenes.py, and the test that
  # their output is the committed content
  python3
  # tools/fuzz.sh: clang with libFuzzer and the sanitizer runtimes, and the
  # symbolizer that names the lines of a crash.
  clang libclang-rt-dev llvm
  # the desktop host: notifications; the Android bridge tests: a JVM
  libnotify-dev default-jdk-headless
)

missing=()
for package in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "install-deps: installing ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  SUDO="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q
$SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
