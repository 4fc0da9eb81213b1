# Wine as the project's scripts run it: wine64 (this machine runs no 32-bit
# code), quiet, and without the Mono and Gecko installers or the menu entries
# that a new prefix would otherwise bring.
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
wine=/usr/lib/wine/wine64
wineserver=/usr/lib/wine/wineserver

# copy_fresh_prefix <build folder> <new prefix>: a copy of the build's prefix
# (made by the build's first Wine program, or here), a machine on which
# nothing was installed.
copy_fresh_prefix() {
  local template=$1/wineprefix
  [[ -f $template/system.reg ]] || WINEPREFIX=$template $wine wineboot -i >/dev/null 2>&1
  WINEPREFIX=$template $wineserver -w
  cp -a "$template" "$2"
}
