#!/usr/bin/env python3
"""Checks the build's winget manifest against winget's manifest schema 1.10.0
(the patterns, lengths and enumerations of the fields it uses, and every
required field), against itself (one package and version in the three files,
named as winget-pkgs files them) and against the file beside it (the SHA-256);
then writes it again for other publishers, where the identifier comes from
the publisher's name or the build stops.

Usage: check-winget-manifest.py <winget folder> <oxu-setup.exe> <version> <source folder>
"""
import hashlib
import pathlib
import re
import subprocess
import sys
import tempfile

import yaml

# From winget's JSON schemas of manifest version 1.10.0.
IDENTIFIER = r'^[^\.\s\\/:\*\?"<>\|\x01-\x1f]{1,32}(\.[^\.\s\\/:\*\?"<>\|\x01-\x1f]{1,32}){1,7}$'
VERSION = r'^[^\\/:\*\?"<>\|\x01-\x1f]+$'
LOCALE = r"^([a-zA-Z]{2,3}|[iI]-[a-zA-Z]+|[xX]-[a-zA-Z]{1,8})(-[a-zA-Z]{1,8})*$"
URL = r"^([Hh][Tt][Tt][Pp][Ss]?)://.+$"
SHA256 = r"^[A-Fa-f0-9]{64}$"
SWITCH = {"type": str, "min": 1, "max": 512}
PRODUCT_CODE = {"type": str, "min": 1, "max": 255}
COMMON = {
    "PackageIdentifier": {"type": str, "pattern": IDENTIFIER, "max": 128, "required": True},
    "PackageVersion": {"type": str, "pattern": VERSION, "max": 128, "required": True},
    "ManifestVersion": {"type": str, "enum": ["1.10.0"], "required": True},
}
RULES = {
    "version": COMMON | {
        "DefaultLocale": {"type": str, "pattern": LOCALE, "max": 20, "required": True},
        "ManifestType": {"type": str, "enum": ["version"], "required": True},
    },
    "defaultLocale": COMMON | {
        "PackageLocale": {"type": str, "pattern": LOCALE, "max": 20, "required": True},
        "Publisher": {"type": str, "min": 2, "max": 256, "required": True},
        "PackageName": {"type": str, "min": 2, "max": 256, "required": True},
        "License": {"type": str, "min": 3, "max": 512, "required": True},
        "ShortDescription": {"type": str, "min": 3, "max": 256, "required": True},
        "ManifestType": {"type": str, "enum": ["defaultLocale"], "required": True},
    },
    "installer": COMMON | {
        "InstallerLocale": {"type": str, "pattern": LOCALE, "max": 20},
        "InstallerType": {"type": str, "required": True, "enum": [
            "msix", "msi", "appx", "exe", "zip", "inno", "nullsoft", "wix", "burn", "pwa", "portable",
            "advancedInstaller"]},
        "Scope": {"type": str, "enum": ["user", "machine"]},
        "InstallModes": {"type": list, "max items": 3, "unique": True,
                         "item": {"type": str, "enum": ["interactive", "silent", "silentWithProgress"]}},
        "InstallerSwitches": {"type": dict, "fields": {
            name: SWITCH for name in
            ["Silent", "SilentWithProgress", "Interactive", "InstallLocation", "Log", "Upgrade", "Repair"]}},
        "ExpectedReturnCodes": {"type": list, "max items": 128, "item": {"type": dict, "fields": {
            "InstallerReturnCode": {"type": int, "required": True, "not": [0], "low": -2147483648, "high": 4294967295},
            "ReturnResponse": {"type": str, "required": True, "enum": [
                "packageInUse", "packageInUseByApplication", "installInProgress", "fileInUse", "missingDependency",
                "diskFull", "insufficientMemory", "invalidParameter", "noNetwork", "contactSupport",
                "rebootRequiredToFinish", "rebootRequiredForInstall", "rebootInitiated", "cancelledByUser",
                "alreadyInstalled", "downgrade", "blockedByPolicy", "systemNotSupported", "custom"]}}}},
        "UpgradeBehavior": {"type": str, "enum": ["install", "uninstallPrevious", "deny"]},
        "FileExtensions": {"type": list, "max items": 512, "unique": True,
                           "item": {"type": str, "pattern": VERSION, "max": 64}},
        "ProductCode": PRODUCT_CODE,
        "AppsAndFeaturesEntries": {"type": list, "max items": 128, "item": {"type": dict, "fields": {
            "DisplayName": {"type": str, "min": 1, "max": 256},
            "Publisher": {"type": str, "min": 1, "max": 256},
            "DisplayVersion": {"type": str, "min": 1, "max": 128},
            "ProductCode": PRODUCT_CODE,
            "UpgradeCode": PRODUCT_CODE}}},
        "ElevationRequirement": {"type": str, "enum": ["elevationRequired", "elevationProhibited", "elevatesSelf"]},
        "Installers": {"type": list, "required": True, "min items": 1, "max items": 1024,
                       "item": {"type": dict, "fields": {
                           "Architecture": {"type": str, "required": True,
                                            "enum": ["x86", "x64", "arm", "arm64", "neutral"]},
                           "InstallerUrl": {"type": str, "required": True, "pattern": URL, "max": 2048},
                           "InstallerSha256": {"type": str, "required": True, "pattern": SHA256}}}},
        "ManifestType": {"type": str, "enum": ["installer"], "required": True},
    },
}


def faults_of(value, rule, where):
    """What in one value breaks its rule; a field that the rule does not know is a fault too."""
    if not isinstance(value, rule["type"]) or (rule["type"] is int and isinstance(value, bool)):
        return [f"{where} is {value!r}, not a {rule['type'].__name__}"]
    faults = []
    if isinstance(value, str):
        if not rule.get("min", 0) <= len(value) <= rule.get("max", 1 << 30):
            faults.append(f"{where} {value!r} has {len(value)} characters, not {rule.get('min', 0)} to {rule.get('max')}")
        if "pattern" in rule and not re.search(rule["pattern"], value):
            faults.append(f"{where} {value!r} does not match {rule['pattern']}")
    if "enum" in rule and value not in rule["enum"]:
        faults.append(f"{where} {value!r} is none of {rule['enum']}")
    if isinstance(value, int) and (value in rule.get("not", []) or not rule["low"] <= value <= rule["high"]):
        faults.append(f"{where} {value} is not a code that the schema allows")
    if isinstance(value, list):
        if not rule.get("min items", 0) <= len(value) <= rule["max items"]:
            faults.append(f"{where} has {len(value)} items")
        if rule.get("unique") and len(set(map(repr, value))) != len(value):
            faults.append(f"{where} holds an item twice")
        for i, item in enumerate(value):
            faults += faults_of(item, rule["item"], f"{where}[{i}]")
    if isinstance(value, dict):
        faults += fields_faults(value, rule["fields"], where)
    return faults


def fields_faults(document, fields, where):
    faults = [f"{where}: {name} is required" for name, rule in fields.items()
              if rule.get("required") and name not in document]
    for name, value in document.items():
        if name not in fields:
            faults.append(f"{where}: {name} is no field that this check knows")
        else:
            faults += faults_of(value, fields[name], f"{where}: {name}")
    return faults


def manifest_faults(folder, exe, version):
    """The three files by their ManifestType, and every fault found in them."""
    documents = {}
    faults = []
    for path in sorted(folder.glob("*.yaml")):
        try:
            document = yaml.safe_load(path.read_text(encoding="utf-8"))
        except yaml.YAMLError as error:
            faults.append(f"{path.name} is no YAML: {error}")
            continue
        kind = document.get("ManifestType") if isinstance(document, dict) else None
        if kind not in RULES or kind in documents:
            faults.append(f"{path.name}: ManifestType {kind!r} is not one of the three, or is there twice")
            continue
        documents[kind] = (path.name, document)
        faults += fields_faults(document, RULES[kind], path.name)
    if sorted(documents) != sorted(RULES):
        return documents, faults + [f"{folder} holds {sorted(documents)}, not the three manifests"]

    installer = documents["installer"][1]
    identifier = installer["PackageIdentifier"]
    locale = documents["version"][1]["DefaultLocale"]
    names = {"version": f"{identifier}.yaml", "installer": f"{identifier}.installer.yaml",
             "defaultLocale": f"{identifier}.locale.{locale}.yaml"}
    for kind, (name, document) in documents.items():
        if name != names[kind]:
            faults.append(f"{name} should be named {names[kind]}")
        if (document["PackageIdentifier"], document["PackageVersion"]) != (identifier, version):
            faults.append(f"{name} is for {document['PackageIdentifier']} {document['PackageVersion']}, "
                          f"not {identifier} {version}")
    if documents["defaultLocale"][1]["PackageLocale"] != locale:
        faults.append("the default locale's PackageLocale is not the version's DefaultLocale")
    sha256 = hashlib.sha256(exe.read_bytes()).hexdigest()
    if [entry["InstallerSha256"].lower() for entry in installer["Installers"]] != [sha256]:
        faults.append(f"InstallerSha256 is not {sha256}, the hash of {exe}")
    return documents, faults


def rewritten(exe, version, source, publisher, work):
    """The writer's manifest for another publisher, or why it refused."""
    folder = work / (publisher or "none")
    result = subprocess.run(
        [sys.executable, source / "scripts/write-winget-manifest.py", exe, folder, version, publisher,
         "https://www.example.com/oxu-setup.exe", "x64", source / "product/Product.h", source / "app/ExitCodes.h"],
        capture_output=True, text=True)
    return (folder if result.returncode == 0 else None), result.stderr.strip()


def main(argv):
    folder, exe, version, source = pathlib.Path(argv[1]), pathlib.Path(argv[2]), argv[3], pathlib.Path(argv[4])
    documents, faults = manifest_faults(folder, exe, version)
    if not faults:
        print(f"check: {folder} is the manifest of {exe} for winget 1.10.0")

    # A publisher's name makes the identifier; one that cannot stops the build.
    cases = [("Example Games Ltd.", "ExampleGamesLtd.OXU"), ("X", None), ("...", None), ("A" * 33, None)]
    with tempfile.TemporaryDirectory() as work:
        for publisher, expected in cases:
            written, why = rewritten(exe, version, source, publisher, pathlib.Path(work))
            if expected is None:
                if written or publisher not in why:
                    faults.append(f"the publisher {publisher!r} was taken, or refused without naming it: {why!r}")
                continue
            if not written:
                faults.append(f"the publisher {publisher!r} was refused: {why}")
                continue
            other, other_faults = manifest_faults(written, exe, version)
            faults += [f"for {publisher!r}: {fault}" for fault in other_faults]
            installer = other.get("installer", ("", {}))[1]
            if installer.get("PackageIdentifier") != expected:
                faults.append(f"the publisher {publisher!r} made {installer.get('PackageIdentifier')}, not {expected}")
            entries = installer.get("AppsAndFeaturesEntries", [{}])
            if entries[0].get("Publisher") != publisher:
                faults.append(f"the uninstall entry's publisher is not {publisher!r} in the manifest")
    for fault in faults:
        print(f"check: {fault}")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
