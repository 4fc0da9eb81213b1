#!/usr/bin/env bash
# Installs every Debian package the build and the tests need, when missing.
# The shipped program is 32-bit: Debian's wine32 (an i386 package) brings the
# loader that runs it, in the same 64-bit prefix as wine64, under WOW64.
# Wine takes the UI language from LANG through the C library, which needs the
# locale's definition: the win tests make the few they need (localedef, from
# the locales package) into their build folder. Wine's own fonts cover the
# European scripts, Hebrew and Arabic; Chinese, Japanese and Korean glyphs
# come from WenQuanYi Micro Hei (one file for all three, 5 MB), which the win
# tests' prefix links behind the faces the programs ask for.
set -euo pipefail

packages=(
  cmake make g++ zlib1g-dev googletest libgtest-dev
  g++-mingw-w64-i686 g++-mingw-w64-x86-64 libz-mingw-w64-dev binutils-mingw-w64-i686 binutils-mingw-w64-x86-64
  wine wine64 wine32:i386 fonts-wine fonts-wqy-microhei xvfb xdotool imagemagick
  locales
  clang libclang-rt-14-dev file python3 python3-yaml
  osslsigncode openssl
  nsis
)

sudo_cmd=()
[[ $(id -u) -eq 0 ]] || sudo_cmd=(sudo)

if ! dpkg --print-foreign-architectures | grep -qx i386; then
  "${sudo_cmd[@]}" dpkg --add-architecture i386
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if ((${#missing[@]})); then
  echo "setup: installing ${missing[*]}"
  "${sudo_cmd[@]}" apt-get update -q
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
