#!/usr/bin/env bash
# Checks a signed release end to end, with a throwaway certificate authority
# and publisher that openssl makes in a private temporary folder:
#  - signing that cannot be done stops the build with its reason and leaves
#    no program behind (a table of cases);
#  - the win32 preset built signed into build/win32-signed: oxu-setup.exe and
#    the uninstaller read back out of its payload are signed by that
#    publisher over the whole file, the manifest gives the signed
#    uninstaller's own size, one flipped payload byte fails verification, and
#    the password was on no command line and is nowhere in the build, and
#    the winget manifest gives the signed file's SHA-256;
#  - the signed installer installs silently and by the wizard, and its
#    uninstaller removes it (the e2e checks of the win32-test preset's test
#    program, driving this file; skipped when that is not built or Wine
#    cannot run 32-bit code);
#  - signing is reproducible: each program, its signature removed and signed
#    again with the same key and SOURCE_DATE_EPOCH, is byte-identical (that
#    the unsigned build is reproducible is reproducible-build-check.sh's);
#  - sign-program.sh also signs with Debian 12's osslsigncode 2.5 (fetched
#    with apt-get download and unpacked into the build folder, no system
#    install; said so and skipped where it cannot be had), and with a key
#    without a password while OXU_SIGN_PASSWORD is empty.
# Usage: scripts/signed-build-check.sh   (build/win32-signed is this check's
# own folder: each run signs it again with new certificates)
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/wine.sh

signed=build/win32-signed
jobs=$(nproc)
url=https://oxu.example/release
work=$(mktemp -d "${TMPDIR:-/tmp}/oxu-signing.XXXXXX")
trap 'rm -rf "$work"' EXIT
failures=0
ok() { echo "signed-build-check: ok: $*"; }
bad() { echo "signed-build-check: FAILED: $*" >&2; failures=$((failures + 1)); }

export OXU_SIGN_PASSWORD="correct horse $RANDOM"
export SOURCE_DATE_EPOCH=$(date +%s)

# The authority, the publisher's encrypted key, and certificates for it: one
# for code signing, one for web servers only, one already expired.
quietly() { "$@" >"$work/openssl.log" 2>&1 || { cat "$work/openssl.log" >&2; return 1; }; }
quietly openssl req -x509 -newkey rsa:2048 -nodes -keyout "$work/ca.key" -out "$work/ca.pem" -days 2 \
  -subj "/CN=OXU Test Root" -addext basicConstraints=critical,CA:TRUE -addext keyUsage=critical,keyCertSign
quietly openssl req -newkey rsa:2048 -keyout "$work/publisher.key" -passout env:OXU_SIGN_PASSWORD \
  -out "$work/publisher.csr" -subj "/CN=OXU Test Publisher"
serial=0
issue() {  # name, extended key usage, days
  serial=$((serial + 1))
  printf 'basicConstraints=CA:FALSE\nkeyUsage=critical,digitalSignature\nextendedKeyUsage=%s\n' "$2" >"$work/$1.ext"
  quietly openssl x509 -req -in "$work/publisher.csr" -CA "$work/ca.pem" -CAkey "$work/ca.key" -set_serial "$serial" \
    -days "$3" -extfile "$work/$1.ext" -out "$work/$1.pem"
  cat "$work/$1.pem" "$work/ca.pem" >"$work/$1-chain.pem"
}
issue publisher codeSigning 2
issue web-server serverAuth 2
issue expired codeSigning -1
quietly openssl pkcs12 -export -in "$work/publisher.pem" -inkey "$work/publisher.key" -certfile "$work/ca.pem" \
  -passin env:OXU_SIGN_PASSWORD -passout env:OXU_SIGN_PASSWORD -out "$work/publisher.p12"

# osslsigncode and openssl behind wrappers that record every command line.
for tool in osslsigncode openssl; do
  printf '#!/bin/sh\nprintf "%%s\\n" "$*" >>"%s"\nexec %s "$@"\n' "$work/command-lines" "$(command -v $tool)" >"$work/$tool"
  chmod +x "$work/$tool"
done

# Configures the signed folder (certificate, key, osslsigncode) and builds the
# two programs afresh from their objects, linked and signed again, with their
# size reports and the winget manifest of the signed installer.
build_signed() {
  rm -f "$signed/oxu-setup.exe" "$signed/UninstOXU.exe" "$signed/resources/payload/uninstaller/UninstOXU.exe"
  cmake --preset win32 -B "$signed" -DOXU_SIGN_CERT="$1" -DOXU_SIGN_KEY="$2" -DOXU_SIGN_URL="$url" \
    -DOXU_OSSLSIGNCODE="$3" -DOXU_OPENSSL="$work/openssl" >/dev/null &&
    cmake --build "$signed" -j"$jobs" --target oxu-setup-size UninstOXU-size oxu-setup-winget-manifest
}

echo "== signing that cannot be done"
# case | certificate | key | password | osslsigncode | the reason the build gives
cases=(
  "wrong password|publisher-chain.pem|publisher.key|not the password|$work/osslsigncode|publisher.key: wrong password in OXU_SIGN_PASSWORD"
  "wrong PKCS#12 password|publisher.p12||not the password|$work/osslsigncode|cannot open the PKCS#12 file $work/publisher.p12: wrong password"
  "no code-signing purpose|web-server-chain.pem|publisher.key||$work/osslsigncode|is not for code signing (its extended key usage: TLS Web Server Authentication)"
  "expired certificate|expired-chain.pem|publisher.key||$work/osslsigncode|CN=OXU Test Publisher expired on"
  "missing certificate|missing.pem|publisher.key||$work/osslsigncode|missing.pem does not exist"
  "no osslsigncode|publisher-chain.pem|publisher.key||/nonexistent/osslsigncode|osslsigncode is not installed"
)
for case in "${cases[@]}"; do
  IFS='|' read -r name cert key password osslsigncode reason <<<"$case"
  if OXU_SIGN_PASSWORD=${password:-$OXU_SIGN_PASSWORD} build_signed "$work/$cert" "${key:+$work/$key}" "$osslsigncode" \
    >"$work/build.log" 2>&1; then
    bad "$name: the build went through"
  elif ! grep -qF "$reason" "$work/build.log"; then
    bad "$name: the build stopped without saying '$reason':"
    tail -n 5 "$work/build.log" >&2
  elif [[ -e $signed/UninstOXU.exe || -e $signed/oxu-setup.exe || -e $signed/resources/payload/uninstaller/UninstOXU.exe ]]; then
    bad "$name: an unsigned program is left in $signed"
  else
    ok "$name: the build stops with '$(grep -m 1 -F "$reason" "$work/build.log")'"
  fi
done

echo "== the signed build"
: >"$work/command-lines"
start=$SECONDS
if ! build_signed "$work/publisher-chain.pem" "$work/publisher.key" "$work/osslsigncode" >"$work/build.log" 2>&1; then
  tail -n 30 "$work/build.log" >&2
  echo "signed-build-check: the signed build failed" >&2
  exit 1
fi
echo "signed-build-check: built $signed in $((SECONDS - start)) s"
grep -E '^(sign-program|size):' "$work/build.log" || true

# Valid, by the test publisher, with the program's description and the URL,
# and the certificate table at the end of the file: nothing outside the signature.
expect_signed() {  # program, description
  local report
  if ! report=$(osslsigncode verify -CAfile "$work/ca.pem" -in "$1" 2>&1); then
    bad "$1 does not verify: $(grep -iE 'mismatch|fail|error' <<<"$report" | head -n 3)"
    return
  fi
  local table end
  table=$(i686-w64-mingw32-objdump -p "$1" | awk '/^Entry 4 .*Security Directory/ { print $3, $4 }')
  end=$((16#${table% *} + 16#${table#* }))
  if ! grep -q 'Subject: /CN=OXU Test Publisher' <<<"$report" ||
     ! grep -q "Text description: $2" <<<"$report" || ! grep -q "URL description: $url" <<<"$report" ||
     ! grep -q 'Message digest algorithm  : SHA256' <<<"$report"; then
    bad "$1 is not signed as expected:"
    echo "$report" >&2
  elif ((end != $(stat -c %s "$1"))); then
    bad "$1: its signature ends at byte $end, the file at $(stat -c %s "$1")"
  else
    ok "$1: signed by CN=OXU Test Publisher over all of its $end bytes ($2, SHA-256, $url)"
  fi
}
expect_signed "$signed/oxu-setup.exe" "OXU Installer"
entry=$(python3 scripts/lib/payload-entry.py "$signed/oxu-setup.exe" UninstOXU.exe "$work/UninstOXU.exe") ||
  { echo "signed-build-check: cannot read the uninstaller back out of $signed/oxu-setup.exe" >&2; exit 1; }
read -r manifest_size stream_offset stream_size <<<"$entry"
expect_signed "$work/UninstOXU.exe" "OXU Uninstaller"
if cmp -s "$work/UninstOXU.exe" "$signed/UninstOXU.exe" && ((manifest_size == $(stat -c %s "$work/UninstOXU.exe"))); then
  ok "the payload carries the signed uninstaller at its own size, $manifest_size bytes, as its manifest says"
else
  bad "the payload's uninstaller ($manifest_size bytes in the manifest) is not the signed $signed/UninstOXU.exe"
fi

if ctest --test-dir "$signed" -L build >"$work/ctest.log" 2>&1; then
  ok "the signed programs pass the build tier's checks (PE32 GUI programs importing with them only kernel32, advapi32, msvcrt and ntdll; the winget manifest holds the signed installer's SHA-256)"
else
  bad "the build tier's checks of the signed programs:"
  cat "$work/ctest.log" >&2
fi

# The size report's code overhead is the program's, with or without its signature.
code_overhead() { bash scripts/size-report.sh "$1" | sed -n 's/.* code overhead \([0-9]*\) bytes.*/\1/p'; }
osslsigncode remove-signature -in "$signed/oxu-setup.exe" -out "$work/unsigned.exe" >/dev/null
signed_overhead=$(code_overhead "$signed/oxu-setup.exe")
if [[ -n $signed_overhead && $signed_overhead == "$(code_overhead "$work/unsigned.exe")" ]]; then
  ok "the size report counts the signature apart: $signed_overhead bytes of code overhead signed and unsigned"
else
  bad "the size report's code overhead of oxu-setup.exe is ${signed_overhead:-missing} signed, $(code_overhead "$work/unsigned.exe") unsigned"
fi

# One byte of the uninstaller's stream in the installer, flipped.
cp "$signed/oxu-setup.exe" "$work/flipped.exe"
offset=$((stream_offset + stream_size / 2))
byte=$(od -An -tu1 -j "$offset" -N1 "$work/flipped.exe")
printf "\\x$(printf %02x $((byte ^ 0xff)))" | dd of="$work/flipped.exe" bs=1 seek="$offset" conv=notrunc status=none
if ! report=$(osslsigncode verify -CAfile "$work/ca.pem" -in "$work/flipped.exe" 2>&1) && grep -q MISMATCH <<<"$report"; then
  ok "one flipped payload byte (offset $offset) fails verification"
else
  bad "oxu-setup.exe with a flipped payload byte at $offset does not fail verification with a digest mismatch"
fi

resigned_matches() {  # signed program, its description
  local copy
  copy=$work/resigned-$(basename "$1")
  osslsigncode remove-signature -in "$1" -out "$copy" >/dev/null &&
    OSSLSIGNCODE=$work/osslsigncode OPENSSL=$work/openssl bash scripts/sign-program.sh "$copy" "$2" "$url" "" \
      "$work/publisher-chain.pem" "$work/publisher.key" >/dev/null && cmp -s "$1" "$copy"
}
for program in "oxu-setup.exe:OXU Installer" "UninstOXU.exe:OXU Uninstaller"; do
  if resigned_matches "$signed/${program%%:*}" "${program#*:}"; then
    ok "${program%%:*} signed again at the same time is byte-identical"
  else
    bad "${program%%:*} signed again at the same time differs: the signature is not reproducible"
  fi
done

echo "== Debian 12's osslsigncode 2.5, and a key without a password"
# Signs a copy of the signed installer, its signature removed, again through
# sign-program.sh as the build calls it; "verifies" or why not.
sign_copy() {  # name, osslsigncode, password, certificate, key
  local copy=$work/copy-$1.exe
  osslsigncode remove-signature -in "$signed/oxu-setup.exe" -out "$copy" >/dev/null &&
    OXU_SIGN_PASSWORD=$3 OSSLSIGNCODE=$2 OPENSSL=$work/openssl bash scripts/sign-program.sh "$copy" "OXU Installer" \
      "$url" "" "$4" "$5" >"$work/sign-$1.log" 2>&1 || { tail -n 3 "$work/sign-$1.log"; return; }
  osslsigncode verify -CAfile "$work/ca.pem" -in "$copy" >/dev/null 2>&1 || { echo "does not verify"; return; }
  echo verifies
}
# The Debian 12 package, unpacked into the build folder: no system install.
debian12=$signed/osslsigncode-2.5
if [[ ! -x $debian12/usr/bin/osslsigncode ]]; then
  rm -rf "$debian12" && mkdir -p "$debian12"
  (cd "$debian12" && apt-get download osslsigncode=2.5-4 && dpkg-deb -x osslsigncode_2.5-4_*.deb .) \
    >"$work/debian12.log" 2>&1 || true
fi
if ! "$debian12/usr/bin/osslsigncode" --version 2>/dev/null | grep -q '^osslsigncode 2\.5'; then
  echo "signed-build-check: skipped: osslsigncode 2.5 (Debian 12's 2.5-4) could not be fetched or run here: $(tail -n 1 "$work/debian12.log" 2>/dev/null)"
else
  printf '#!/bin/sh\nprintf "%%s\\n" "$*" >>"%s"\nexec %s "$@"\n' "$work/command-lines" "$(realpath "$debian12/usr/bin/osslsigncode")" \
    >"$work/osslsigncode-2.5"
  chmod +x "$work/osslsigncode-2.5"
  for case in "the encrypted PEM key|publisher-chain.pem|publisher.key" "the PKCS#12 file|publisher.p12|"; do
    IFS='|' read -r name cert key <<<"$case"
    result=$(sign_copy "2.5-${key:-p12}" "$work/osslsigncode-2.5" "$OXU_SIGN_PASSWORD" "$work/$cert" "${key:+$work/$key}")
    if [[ $result == verifies ]]; then
      ok "osslsigncode 2.5 signs with $name and its password, and the signature verifies"
    else
      bad "osslsigncode 2.5 with $name and its password: $result"
    fi
  done
fi
quietly openssl pkey -in "$work/publisher.key" -passin env:OXU_SIGN_PASSWORD -out "$work/publisher-open.key"
for tool in "osslsigncode|$work/osslsigncode" "osslsigncode 2.5|$work/osslsigncode-2.5"; do
  IFS='|' read -r name path <<<"$tool"
  [[ -x $path ]] || continue
  # An unset CI secret is an empty variable, not a missing one.
  result=$(sign_copy "open-$(basename "$path")" "$path" "" "$work/publisher-chain.pem" "$work/publisher-open.key")
  if [[ $result != verifies ]]; then
    bad "$name with a key without a password and OXU_SIGN_PASSWORD empty: $result"
  elif [[ $path == "$work/osslsigncode" ]] && ! cmp -s "$signed/oxu-setup.exe" "$work/copy-open-osslsigncode.exe"; then
    bad "$name: the same key without its password signs oxu-setup.exe differently"
  else
    ok "$name signs with a key without a password while OXU_SIGN_PASSWORD is empty, and the signature verifies"
  fi
done

written=$({ grep -rlF --include='*.txt' --include='*.make' --include='*.cmake' --include=Makefile \
              "$OXU_SIGN_PASSWORD" "$signed"; grep -lF "$OXU_SIGN_PASSWORD" "$work/build.log"; } || true)
if grep -qF "$OXU_SIGN_PASSWORD" "$work/command-lines"; then
  bad "the password was on a command line: $(grep -F "$OXU_SIGN_PASSWORD" "$work/command-lines" | head -n 1)"
elif [[ -n $written ]]; then
  bad "the password is written in the build: $(head -n 3 <<<"$written")"
else
  ok "the password was on none of the $(wc -l <"$work/command-lines") command lines of openssl and osslsigncode, nor in the build folder or its output"
fi

echo "== the signed installer installs, and its uninstaller removes it"
driver=$PWD/build/win32-test/tests/e2e/oxu_e2e_tests.exe
if ! wine_runs_32bit; then
  echo "signed-build-check: skipped: this kernel does not execute 32-bit code ($(why_no_32bit))"
elif [[ ! -f $driver ]]; then
  echo "signed-build-check: skipped: build the win32-test preset for its e2e test program"
else
  start=$SECONDS
  if bash tests/e2e/run-e2e.sh "$PWD/$signed" "$driver" "$PWD/$signed/oxu-setup.exe" \
    --gtest_filter=SilentInstall.InstallsAsTheWizardDoesWithoutAnyWindow:UninstallWindow.SilentRemovesEverythingWithoutAWindow; then
    ok "the signed oxu-setup.exe installs silently and by the wizard, its signed uninstaller removes it ($((SECONDS - start)) s)"
  else
    bad "the e2e checks of the signed oxu-setup.exe"
  fi
fi

((failures == 0)) && echo "signed-build-check: all passed"
exit $((failures > 0))
