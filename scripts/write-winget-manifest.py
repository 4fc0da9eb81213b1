#!/usr/bin/env python3
"""Writes the winget manifest of a built oxu-setup.exe: its three files
(version, default locale, installer; manifest version 1.10.0) into a folder,
named as the winget-pkgs repository files them. The names, the document type
and the exit codes are read from the headers that the programs are built from,
so that the manifest says what the program does.

Usage: write-winget-manifest.py <oxu-setup.exe> <out folder> <version>
         <publisher> <download url> <architecture> <Product.h> <ExitCodes.h>
<publisher> may be empty: the product's name then stands for it, as winget
needs one. The build stops with the reason when the publisher cannot make a
package identifier.
"""
import hashlib
import pathlib
import re
import sys

import yaml

MANIFEST_VERSION = "1.10.0"
LOCALE = "en-US"
SCHEMA = "https://aka.ms/winget-manifest.{}." + MANIFEST_VERSION + ".schema.json"

# The exit codes that winget has a meaning for. The others (3: a damaged
# program, an unpacking error or an unexpected one; 4: registering) have
# several causes: winget reports them as the installer's failure, with its log.
RETURN_RESPONSES = {
    "kAnotherRun": "installInProgress",
    "kBadCommandLine": "invalidParameter",
    "kTooLittleSpace": "diskFull",
}

# winget appends the experience switch, then Log, then InstallLocation, and
# puts the paths in without quotes. /D= runs to the end of the line, so it
# takes blanks as it is; the log file's name is quoted here, since winget's
# default log lies in the user's profile, whose name may hold blanks.
SWITCHES = {
    "Silent": "/S",
    "SilentWithProgress": "/S",
    "InstallLocation": "/D=<INSTALLPATH>",
    "Log": '"/LOG=<LOGPATH>"',
}

# What a part of a package identifier may not hold.
NOT_IN_IDENTIFIER = re.compile(r'[.\s\\/:*?"<>|\x00-\x1f]')


def fail(why):
    sys.exit(f"write-winget-manifest: {why}")


def c_strings(header):
    """The header's `constexpr const char* kName = "..."` constants, unescaped."""
    text = header.read_text()
    found = re.findall(r'constexpr const char\* (k\w+) = "((?:[^"\\]|\\.)*)";', text)
    return text, {name: re.sub(r"\\(.)", r"\1", value) for name, value in found}


def product_facts(header):
    text, strings = c_strings(header)
    table = re.search(r"kAssociationTable\[\] = \{(.*?)\n\};", text, re.S)
    if not table or "kProductName" not in strings or "kUninstallKey" not in strings:
        fail(f"{header} no longer holds kProductName, kUninstallKey and kAssociationTable")
    return {
        "name": strings["kProductName"],
        "entry key": strings["kUninstallKey"].rsplit("\\", 1)[-1],
        "extensions": re.findall(r'\{"\.([^"]+)"', table.group(1)),
    }


def exit_codes(header):
    codes = dict(re.findall(r"constexpr int (k\w+) = (\d+);", header.read_text()))
    missing = sorted(set(RETURN_RESPONSES) - set(codes))
    if missing:
        fail(f"{header} no longer defines {', '.join(missing)}")
    return [{"InstallerReturnCode": int(codes[name]), "ReturnResponse": response}
            for name, response in sorted(RETURN_RESPONSES.items(), key=lambda item: int(codes[item[0]]))]


def package_identifier(publisher, product):
    """Publisher.Package, as winget-pkgs names packages: the publisher's name
    without the blanks, dots and the characters that a folder name cannot hold."""
    if len(publisher) < 2:
        fail(f'the publisher "{publisher}" is shorter than winget\'s 2 characters')
    part = NOT_IN_IDENTIFIER.sub("", publisher)
    if not part or len(part) > 32:
        fail(f'the publisher "{publisher}" makes "{part}", not a part of a package identifier '
             "(1 to 32 characters)")
    return f"{part}.{product}"


def write(path, kind, document):
    header = f"# yaml-language-server: $schema={SCHEMA.format(kind)}\n"
    body = yaml.safe_dump(document, sort_keys=False, allow_unicode=True, width=4096)
    path.write_text(header + body, encoding="utf-8", newline="\n")


def main(argv):
    if len(argv) != 9:
        sys.exit(__doc__)
    exe, out, version, given_publisher, url, architecture, product_h, exit_codes_h = argv[1:]
    product = product_facts(pathlib.Path(product_h))
    publisher = given_publisher or product["name"]
    identifier = package_identifier(publisher, product["name"])
    sha256 = hashlib.sha256(pathlib.Path(exe).read_bytes()).hexdigest().upper()

    common = {"PackageIdentifier": identifier, "PackageVersion": version}
    entry = {"DisplayName": product["name"]}
    if given_publisher:  # as the uninstall entry, which names none by default
        entry["Publisher"] = publisher
    entry["ProductCode"] = product["entry key"]
    installer = common | {
        "InstallerLocale": LOCALE,
        "InstallerType": "exe",
        "Scope": "machine",
        # Without a switch the program is the wizard: winget's --interactive
        # passes only the log and the folder.
        "InstallModes": ["interactive", "silent", "silentWithProgress"],
        "InstallerSwitches": SWITCHES,
        "ExpectedReturnCodes": exit_codes(pathlib.Path(exit_codes_h)),
        # Installing again updates the installation that is there, in its folder.
        "UpgradeBehavior": "install",
        "FileExtensions": product["extensions"],
        "ProductCode": product["entry key"],
        "AppsAndFeaturesEntries": [entry],
        # The program's own manifest asks for administrator rights: Windows
        # asks for consent when winget starts it unelevated, not when elevated.
        "ElevationRequirement": "elevatesSelf",
        "Installers": [{"Architecture": architecture, "InstallerUrl": url, "InstallerSha256": sha256}],
        "ManifestType": "installer",
        "ManifestVersion": MANIFEST_VERSION,
    }
    locale = common | {
        "PackageLocale": LOCALE,
        "Publisher": publisher,
        "PackageName": product["name"],
        "License": "Proprietary",
        "ShortDescription": f"{product['name']}, a game with its level editor.",
        "ManifestType": "defaultLocale",
        "ManifestVersion": MANIFEST_VERSION,
    }
    version_file = common | {"DefaultLocale": LOCALE, "ManifestType": "version", "ManifestVersion": MANIFEST_VERSION}

    folder = pathlib.Path(out)
    folder.mkdir(parents=True, exist_ok=True)
    # Only this build's three: an earlier publisher's files would be a second package.
    for old in folder.glob("*.yaml"):
        old.unlink()
    write(folder / f"{identifier}.yaml", "version", version_file)
    write(folder / f"{identifier}.locale.{LOCALE}.yaml", "defaultLocale", locale)
    write(folder / f"{identifier}.installer.yaml", "installer", installer)
    print(f"write-winget-manifest: {identifier} {version} in {folder}, SHA-256 {sha256}")


if __name__ == "__main__":
    main(sys.argv)
