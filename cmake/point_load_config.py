#!/usr/bin/env python3
"""Points a 32-bit PE image's load-configuration entry at its _load_config_used structure.

The structure's DependentLoadFlags keep the DLLs of the exe's own static imports out of the
exe's folder: defence in depth, as every import is a known DLL or comctl32 through the manifest,
and the DLLs those load are not covered. GNU ld (2.40) links the structure but leaves data
directory 10 empty, so Windows never reads it. The linker's map names the structure's address; this enters that address (relative to the
image base) and the structure's own Size into the header, and brings the header's checksum up to
date. Running it again changes nothing.
Usage: point_load_config.py EXE MAP
"""
import re
import struct
import sys

LOAD_CONFIG = 10
# ld's map names it as C does, without the underscore that 32-bit symbols carry in the objects.
SYMBOL = "_?_load_config_used"


def fail(text):
    sys.exit(f"point_load_config: {text}")


def symbol_address(map_text):
    found = re.findall(rf"^\s+0x([0-9a-fA-F]+)\s+{SYMBOL}\s*$", map_text, re.MULTILINE)
    if len(found) != 1:
        fail(f"the map names _load_config_used {len(found)} times, not once")
    return int(found[0], 16)


def file_offset(image, header, rva):
    """Where the byte at `rva` lies in the file, inside a section's raw data."""
    sections, optional_size = struct.unpack_from("<H12xH", image, header + 6)
    table = header + 24 + optional_size
    for i in range(sections):
        virtual_size, address, raw_size, raw_at = struct.unpack_from("<IIII", image,
                                                                     table + 40 * i + 8)
        if address <= rva < address + min(virtual_size, raw_size):
            return raw_at + rva - address
    fail(f"no section holds the address {rva:#x}")


def checksum(image, at):
    """The PE checksum: 16-bit words summed with the carry folded in, the field itself as 0,
    plus the file's length."""
    data = image[:at] + b"\0\0\0\0" + image[at + 4:]
    if len(data) % 2:
        data += b"\0"
    total = 0
    for (word,) in struct.iter_unpack("<H", data):
        total += word
        total = (total & 0xFFFF) + (total >> 16)
    return (total & 0xFFFF) + len(image)


def main():
    if len(sys.argv) != 3:
        fail("usage: point_load_config.py EXE MAP")
    exe, map_file = sys.argv[1:]
    with open(map_file) as f:
        address = symbol_address(f.read())
    with open(exe, "rb") as f:
        image = bytearray(f.read())
    header = struct.unpack_from("<I", image, 0x3C)[0]
    optional = header + 24
    if image[header:header + 4] != b"PE\0\0" or struct.unpack_from("<H", image, optional)[0] != 0x10B:
        fail(f"{exe} is not a 32-bit PE image")
    image_base = struct.unpack_from("<I", image, optional + 28)[0]
    if struct.unpack_from("<I", image, optional + 92)[0] <= LOAD_CONFIG:
        fail(f"{exe} has no load-configuration entry in its header")
    rva = address - image_base
    size = struct.unpack_from("<I", image, file_offset(image, header, rva))[0]
    if size < 0x38:
        fail(f"the structure at {rva:#x} is {size:#x} bytes, too short for DependentLoadFlags")
    struct.pack_into("<II", image, optional + 96 + 8 * LOAD_CONFIG, rva, size)
    struct.pack_into("<I", image, optional + 64, checksum(image, optional + 64))
    with open(exe, "wb") as f:
        f.write(image)


if __name__ == "__main__":
    main()
