#!/usr/bin/env bash
# Signs a built Windows program in place (Authenticode, SHA-256, the
# publisher's chain included), after checking that the certificate can sign
# code. When anything fails, the unsigned file goes too, so that no unsigned
# program stands where the signed one is expected; the build then stops with
# the reason.
# Usage: sign-program.sh <program.exe> <description> <url> <time-stamp url> <cert> [<key>]
#   <cert>: a PEM chain with the publisher's certificate first and <key> its
#   PEM private key, or a PKCS#12 file and no <key>; <url> and <time-stamp url>
#   may be empty.
# From the environment: OXU_SIGN_PASSWORD, the password of the key or of the
# PKCS#12 file (handed on by name or through a pipe, never on a command line;
# empty or unset: none, as a CI gives an unset secret);
# SOURCE_DATE_EPOCH, a fixed signing time, for reproducible signatures;
# OSSLSIGNCODE and OPENSSL, the programs to use.
set -euo pipefail

program=$1 description=$2 url=$3 timestamp_url=$4 cert=$5 key=${6:-}
osslsigncode=${OSSLSIGNCODE:-osslsigncode}
openssl=${OPENSSL:-openssl}
signed=$program.signing
name=$(basename "$program")

done_signing=false
remove_unsigned() { $done_signing || rm -f "$program" "$signed"; }
trap remove_unsigned EXIT
fail() {
  echo "sign-program: cannot sign $name: $*" >&2
  exit 1
}

command -v "$osslsigncode" >/dev/null || fail "$osslsigncode is not installed (scripts/setup.sh installs it)"
command -v "$openssl" >/dev/null || fail "$openssl is not installed (scripts/setup.sh installs it)"
for file in "$cert" ${key:+"$key"}; do
  [[ -f $file && -r $file ]] || fail "$file does not exist or cannot be read"
done

# openssl takes the password from the variable by its name; without one, an
# empty password, so that it never waits for one at a terminal.
has_password=false
[[ -n ${OXU_SIGN_PASSWORD:-} ]] && has_password=true
passin=(-passin pass:)
$has_password && passin=(-passin env:OXU_SIGN_PASSWORD)
password_hint="wrong password in OXU_SIGN_PASSWORD"
$has_password || password_hint="it needs a password: OXU_SIGN_PASSWORD is not set or empty"

# The publisher's certificate, and the public half of the private key.
if [[ -n $key ]]; then
  publisher=$("$openssl" x509 -in "$cert" 2>/dev/null) || fail "$cert is not a PEM certificate"
  if ! public_key=$("$openssl" pkey -in "$key" "${passin[@]}" -pubout 2>/dev/null); then
    grep -q ENCRYPTED "$key" && fail "cannot read the private key $key: $password_hint"
    fail "$key is not a PEM private key"
  fi
else
  grep -q -- '-----BEGIN' "$cert" && fail "$cert is a PEM file: name its private key in OXU_SIGN_KEY"
  publisher=$("$openssl" pkcs12 -in "$cert" -nokeys -clcerts "${passin[@]}" 2>/dev/null | "$openssl" x509 2>/dev/null) ||
    fail "cannot open the PKCS#12 file $cert: $password_hint, or not a PKCS#12 file"
  public_key=$("$openssl" pkcs12 -in "$cert" -nocerts -nodes "${passin[@]}" 2>/dev/null | "$openssl" pkey -pubout 2>/dev/null) ||
    fail "the PKCS#12 file $cert holds no private key"
fi
certificate() { "$openssl" x509 -noout "$@" <<<"$publisher"; }
subject=$(certificate -subject -nameopt RFC2253)
subject=${subject#subject=}

[[ $(certificate -pubkey) == "$public_key" ]] || fail "the private key does not belong to the certificate $subject"
not_before=$(certificate -startdate)
not_before=${not_before#notBefore=}
not_after=$(certificate -enddate)
not_after=${not_after#notAfter=}
(($(date -d "$not_before" +%s) <= $(date +%s))) || fail "the certificate $subject is not valid before $not_before"
certificate -checkend 0 >/dev/null || fail "the certificate $subject expired on $not_after"
usage=$(certificate -ext extendedKeyUsage | tail -n +2 | sed 's/^ *//')
[[ ", $usage," == *", Code Signing,"* ]] ||
  fail "the certificate $subject is not for code signing (its extended key usage: ${usage:-none})"

arguments=(sign -h sha256 -n "$description")
[[ -n $url ]] && arguments+=(-i "$url")
[[ -n $timestamp_url ]] && arguments+=(-ts "$timestamp_url")
[[ -n ${SOURCE_DATE_EPOCH:-} ]] && arguments+=(-time "$SOURCE_DATE_EPOCH")
if [[ -n $key ]]; then arguments+=(-certs "$cert" -key "$key"); else arguments+=(-pkcs12 "$cert"); fi
# osslsigncode opens the password file by its name: /dev/stdin is the pipe
# below. Only its versions from 2.9 on take "-" for standard input; Debian 12's
# 2.5 opens a file named "-".
$has_password && arguments+=(-readpass /dev/stdin)
arguments+=(-in "$program" -out "$signed")

# Signed under another name, then renamed: the file is never half signed.
# The password goes through a pipe (printf is a shell builtin: no process shows it).
rm -f "$signed"
output=$(printf '%s' "${OXU_SIGN_PASSWORD:-}" | "$osslsigncode" "${arguments[@]}" 2>&1) ||
  fail "osslsigncode failed: $(grep -v -e '^Succeeded' -e '^$' <<<"$output" | head -n 5)"
mv -f "$signed" "$program"
done_signing=true
echo "sign-program: signed $name as $subject (SHA-256${SOURCE_DATE_EPOCH:+, signing time $SOURCE_DATE_EPOCH}${timestamp_url:+, time stamp from $timestamp_url})"
