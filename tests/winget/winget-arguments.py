#!/usr/bin/env python3
"""Prints the installer's arguments as winget joins them from the manifest's
switches: the experience switch, then Log, then InstallLocation, each path put
in as plain text in place of its token.

Usage: winget-arguments.py <installer.yaml> <Silent|SilentWithProgress> <log file> [<install folder>]
"""
import sys

import yaml


def main(argv):
    switches = yaml.safe_load(open(argv[1], encoding="utf-8"))["InstallerSwitches"]
    experience, log = argv[2], argv[3]
    arguments = switches[experience] + " " + switches["Log"]
    if len(argv) > 4:  # winget passes the folder only when one is asked for, and not on an upgrade
        arguments += " " + switches["InstallLocation"]
    print(arguments.replace("<LOGPATH>", log).replace("<INSTALLPATH>", argv[4] if len(argv) > 4 else ""))


if __name__ == "__main__":
    main(sys.argv)
