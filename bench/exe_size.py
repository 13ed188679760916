#!/usr/bin/env python3
"""What each capability adds to corvane.exe: the bytes of the sections the link kept from each
object file, read from the link's map, summed by the capability the file belongs to.
Run: python3 bench/exe_size.py EXE MAP
"""
import os
import re
import sys

# The first capability whose pattern names the object file takes its bytes.
CAPABILITIES = [
    ("in-game look", r"\((frm_look|game_view_win|dib_section_win|shortcuts_win|picture_decoder_win"
                     r"|game_look_win|stand_in_font_win|look|look_\w+|menu_parse|draw_list|font_layout"
                     r"|game_font|text_measure|canvas|tga|shader_script\w*|script_\w+|picture_lookup\w*)"
                     r"\.cpp\.obj\)"),
    ("help window", r"\(frm_help\.cpp\.obj\)"),
    # The voice sets and the menu file's reader of voice lines are the main window's.
    ("voices", r"\((voice_(library|player|playback|script|worker)|sound_\w+|game_voices_win"
               r"|pick_voices|mp3_\w+|wave_image|game_files_win|zip_archive|zip_entry_reader"
               r"|copy_reader|search_path|game_index|name|read_in_pieces|crc32)\.cpp\.obj\)"
               r"|libz\.a"),
    ("icons, title picture, manifest (resources)", r"resources\.rc"),
    ("main window, menu file and the rest of Corvane", r"libcorvane_|/corvane\.dir/"),
    ("C and C++ runtime", r"libstdc\+\+|libgcc|libmingw|libmsvcrt|crt\w*\.o|libwinpthread|libpthread"),
]
INPUT_SECTION = re.compile(r"^\s*(\S+)?\s+0x[0-9a-f]+\s+0x([0-9a-f]+)\s+(\S.*)$")


def sizes(map_text):
    kept = map_text.split("Linker script and memory map", 1)[-1]
    totals = {name: 0 for name, _ in CAPABILITIES}
    totals["imports and relocations"] = 0
    section = None
    for line in kept.splitlines():
        match = INPUT_SECTION.match(line)
        if not match:
            words = line.split()
            if len(words) == 1 and words[0].startswith("."):
                section = words[0]  # its address, size and file follow on the next line
            continue
        name = match.group(1) or section
        section = None
        if not name or name.startswith((".debug", ".stab", ".comment")) or name == "*fill*":
            continue
        size, source = int(match.group(2), 16), match.group(3)
        for capability, pattern in CAPABILITIES:
            if re.search(pattern, source):
                totals[capability] += size
                break
        else:
            totals["imports and relocations"] += size
    return totals


def main(exe, map_path):
    with open(map_path, encoding="utf-8", errors="replace") as file:
        totals = sizes(file.read())
    print("corvane.exe: %d bytes; the sections it takes from each capability's code:"
          % os.path.getsize(exe))
    for capability, size in totals.items():
        print("  %-48s %8d bytes" % (capability, size))
    print("  %-48s %8d bytes (the rest is headers and alignment)"
          % ("together", sum(totals.values())))


if __name__ == "__main__":
    main(*sys.argv[1:3])
