# Wine as the project's scripts run it: quiet, and without the Mono and Gecko
# installers or the menu entries that a new prefix would otherwise bring.
# wine64 starts 64-bit programs and hands 32-bit ones to Debian's wine32
# loader, which runs them in the same 64-bit prefix under WOW64, as 64-bit
# Windows does. The 32-bit loader is itself 32-bit Linux code: a kernel
# without IA-32 emulation refuses it ("Exec format error"), and such a
# machine runs only the 64-bit programs (wine_runs_32bit tells).
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
wine=/usr/lib/wine/wine64
wine32=/usr/lib/wine/wine
wineserver=/usr/lib/wine/wineserver

wine_runs_32bit() { "$wine32" --version >/dev/null 2>&1; }
# Why it does not: "<loader>: <the system's answer>".
why_no_32bit() {
  local answer
  answer=$("$wine32" --version 2>&1 || true)
  echo "$wine32: ${answer##*: }"
}

# wine_for <win64|win32>: the loader that starts programs in a prefix of that
# kind; a 32-bit prefix takes only the 32-bit loader.
wine_for() { if [[ $1 == win32 ]]; then echo "$wine32"; else echo "$wine"; fi; }

# use_test_fonts <win64|win32>: the faces that the programs ask for in each
# language, as the test prefix $WINEPREFIX stands them in (tests/win/test-fonts.reg);
# once a prefix, which keeps a mark of it.
use_test_fonts() {
  [[ -f $WINEPREFIX/.oxu-test-fonts ]] && return 0
  local here
  here=$(dirname "${BASH_SOURCE[0]}")
  "$(wine_for "$1")" reg import "$(winepath_of "$here/../../tests/win/test-fonts.reg")" >/dev/null 2>&1
  touch "$WINEPREFIX/.oxu-test-fonts"
}
# A Linux file's name as Wine's programs take it (drive Z: is the root).
winepath_of() { local p; p=$(realpath "$1"); echo "Z:${p//\//\\}"; }

# copy_fresh_prefix <build folder> <new prefix> [win64|win32]: a copy of the
# build's prefix of that kind (made by the build's first Wine program, or
# here), a machine on which nothing was installed.
copy_fresh_prefix() {
  local arch=${3:-win64} template=$1/wineprefix
  [[ $arch == win32 ]] && template=$1/wineprefix-win32
  [[ -f $template/system.reg ]] ||
    WINEARCH=$arch WINEPREFIX=$template "$(wine_for "$arch")" wineboot -i >/dev/null 2>&1
  WINEARCH=$arch WINEPREFIX=$template use_test_fonts "$arch"
  WINEPREFIX=$template $wineserver -w
  cp -a "$template" "$2"
}
