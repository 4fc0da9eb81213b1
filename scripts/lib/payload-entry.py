#!/usr/bin/env python3
"""Reads one file of the payload back out of a built installer, as the
installer itself finds it: the manifest in the string table (header at 25000,
then "size;name" per file) and the file's "ZLIB" resource under the same id.

Usage: payload-entry.py <oxu-setup.exe> <name> [<out-file>]
Prints "<manifest size> <stream file offset> <stream size>"; writes the
inflated file to <out-file> when given.
"""
import struct
import sys
import zlib

START_ID = 25000
RT_STRING = 6


class PeResources:
    def __init__(self, data):
        self.data = data
        pe = struct.unpack_from("<I", data, 0x3C)[0]
        if data[pe:pe + 4] != b"PE\0\0":
            raise ValueError("not a PE file")
        sections, optional_size = struct.unpack_from("<H12xH", data, pe + 6)
        optional = pe + 24
        magic = struct.unpack_from("<H", data, optional)[0]
        directories = optional + (96 if magic == 0x10B else 112)
        self.rsrc_rva = struct.unpack_from("<I", data, directories + 2 * 8)[0]
        self.sections = []
        for i in range(sections):
            entry = optional + optional_size + 40 * i
            size, rva, _, raw = struct.unpack_from("<IIII", data, entry + 8)
            self.sections.append((rva, size, raw))
        self.root = self.offset(self.rsrc_rva)

    def offset(self, rva):
        for start, size, raw in self.sections:
            if start <= rva < start + size:
                return raw + rva - start
        raise ValueError("address 0x%x is in no section" % rva)

    def entries(self, table):
        """(name or id, offset of the subtable or data entry, is a subtable) of one directory table."""
        names, ids = struct.unpack_from("<HH", self.data, table + 12)
        for i in range(names + ids):
            key, value = struct.unpack_from("<II", self.data, table + 16 + 8 * i)
            if key & 0x80000000:
                at = self.root + (key & 0x7FFFFFFF)
                length = struct.unpack_from("<H", self.data, at)[0]
                key = self.data[at + 2:at + 2 + 2 * length].decode("utf-16-le")
            yield key, self.root + (value & 0x7FFFFFFF), bool(value & 0x80000000)

    def find(self, kind, ident):
        """File offset and size of the first language's data of resource (kind, ident)."""
        for key, kinds, _ in self.entries(self.root):
            if key != kind:
                continue
            for key, languages, _ in self.entries(kinds):
                if key != ident:
                    continue
                for _, data_entry, _ in self.entries(languages):
                    rva, size = struct.unpack_from("<II", self.data, data_entry)
                    return self.offset(rva), size
        raise KeyError("no resource %s/%s" % (kind, ident))

    def string(self, ident):
        at, _ = self.find(RT_STRING, ident // 16 + 1)
        for _ in range(ident % 16):
            at += 2 + 2 * struct.unpack_from("<H", self.data, at)[0]
        length = struct.unpack_from("<H", self.data, at)[0]
        return self.data[at + 2:at + 2 + 2 * length].decode("utf-16-le")


def main(program, name, out=None):
    with open(program, "rb") as f:
        resources = PeResources(f.read())
    count = int(resources.string(START_ID).split(";")[1])
    for ident in range(START_ID + 1, START_ID + count + 1):
        size, _, entry_name = resources.string(ident).partition(";")
        if entry_name != name:
            continue
        at, stream_size = resources.find("ZLIB", ident)
        if out:
            with open(out, "wb") as f:
                f.write(zlib.decompress(resources.data[at:at + stream_size]))
        print(size, at, stream_size)
        return 0
    print("payload-entry: %s holds no %s" % (program, name), file=sys.stderr)
    return 1


if __name__ == "__main__":
    if len(sys.argv) not in (3, 4):
        sys.exit(__doc__.split("\n\n")[1])
    sys.exit(main(*sys.argv[1:]))
