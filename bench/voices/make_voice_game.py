#!/usr/bin/env python3
"""Makes the game folders of the voice benchmark. Each has SoF2MP.exe, a radio menu file, and
base\\pak0.pk3 with the voice script and the Standard set's voices as real MP3s; the rest is what
the kind asks for. Filler data is left as holes (sparse files) where it is never read.

Usage: make_voice_game.py KIND FOLDER [COUNT]
  large    10 archives of about 1 GiB in all with 20,000 entries
  small    COUNT (2000) small archives in base, searched before pak0.pk3
  bigdirs  two archives in base\\mp with 16 MiB central directories of other files
  hostile  COUNT (300) archives in base\\mp, each holding every voice as 16 MiB of deflated zeros
  bombs    COUNT (300) archives in base\\mp, each holding scripts/male1.voice as such a bomb
  crowded  COUNT (200000) empty loose files in base\\mp that are no archives
  longwavs three voices as 64 MiB WAVs: loose, stored and deflated in an archive of base\\mp
"""
import math
import os
import pathlib
import shutil
import struct
import subprocess
import sys
import tempfile
import wave
import zlib

TOKENS = ["advance", "affirmative", "await_orders", "careful", "check_fire", "clear", "cover_me",
          "fire_hole", "check_out", "got_him", "got_it", "grenade", "hold_position", "need_backup",
          "man_down", "negative", "obj_complete", "sniper", "take_cover", "under_fire", "yes_sir"]
BOMB_SIZE = 16 * 1024 * 1024
MAX_DIRECTORY = 16 * 1024 * 1024
# The slots of the radio menu file: every slot a Standard command, as Corvane writes it.
MENU = pathlib.Path(__file__).resolve().parents[2] / "tests" / "fixtures" / "standard_background.menu"


def voice_mp3(seconds=1.5):
    with tempfile.TemporaryDirectory() as folder:
        source, target = pathlib.Path(folder, "v.wav"), pathlib.Path(folder, "v.mp3")
        with wave.open(str(source), "wb") as w:
            w.setnchannels(1)
            w.setsampwidth(2)
            w.setframerate(44100)
            w.writeframes(b"".join(struct.pack("<h", int(12000 * math.sin(i / 9.0)))
                                   for i in range(int(44100 * seconds))))
        subprocess.run(["lame", "--quiet", "-b", "64", "--resample", "44.1", "-m", "m",
                        str(source), str(target)], check=True)
        return target.read_bytes()


class Writer:
    """A zip written by hand, so that filler data can stay a hole."""

    def __init__(self, path):
        self.file = open(path, "wb")
        self.directory = []

    def add(self, name, size, data=None, crc=None, method=0):
        """data: the entry's bytes as stored; size, crc: of the file itself."""
        name = name.encode()
        offset = self.file.tell()
        if data is not None and crc is None:
            crc = zlib.crc32(data)
        stored = size if data is None else len(data)
        self.file.write(struct.pack("<IHHHHHIIIHH", 0x04034B50, 20, 0, method, 0, 0, crc, stored,
                                    size, len(name), 0) + name)
        if data is not None:
            self.file.write(data)
        else:
            self.file.seek(size, 1)
        self.directory.append(struct.pack("<IHHHHHHIIIHHHHHII", 0x02014B50, 20, 20, 0, method, 0,
                                          0, crc, stored, size, len(name), 0, 0, 0, 0, 0, offset)
                              + name)

    def close(self):
        start = self.file.tell()
        for record in self.directory:
            self.file.write(record)
        size = self.file.tell() - start
        count = len(self.directory)
        self.file.write(struct.pack("<IHHHHIIH", 0x06054B50, 0, 0, count, count, size, start, 0))
        self.file.close()


def game(folder):
    shutil.rmtree(folder, ignore_errors=True)
    (folder / "base" / "mp" / "ui").mkdir(parents=True)
    (folder / "SoF2MP.exe").write_bytes(b"")
    shutil.copy(MENU, folder / "base" / "mp" / "ui" / "ingame_radio.menu")
    mp3 = voice_mp3()
    script = b"male\n" + b"".join(b'%s { sound/radio/male/%s.mp3 "%s" }\n' % (t.encode(), t.encode(),
                                                                         t.encode()) for t in TOKENS)
    writer = Writer(folder / "base" / "pak0.pk3")
    writer.add("scripts/male1.voice", len(script), script)
    for token in TOKENS:
        writer.add("sound/radio/male/%s.mp3" % token, len(mp3), mp3)
    writer.close()


def large(folder, archives=10, entries=20000, total=1 << 30):
    filler_size = total // entries
    filler_crc = zlib.crc32(bytes(filler_size))
    for a in range(archives):
        writer = Writer(folder / "base" / ("assets%02d.pk3" % a))
        for e in range(entries // archives):
            writer.add("models/filler/a%02d/e%05d.dat" % (a, e), filler_size, crc=filler_crc)
        writer.close()


def small(folder, count):
    for a in range(count):
        writer = Writer(folder / "base" / ("zz_map%05d.pk3" % a))
        for e in range(3):
            data = b"map %d part %d\n" % (a, e)
            writer.add("maps/m%05d/part%d.txt" % (a, e), len(data), data)
        writer.close()


def bigdirs(folder):
    count = 65534  # 65,535 would be the zip64 marker
    length = MAX_DIRECTORY // count - 46
    crc = zlib.crc32(b"")
    for a in (1, 2):
        writer = Writer(folder / "base" / "mp" / ("big%d.pk3" % a))
        for e in range(count):
            stem = "sound/other/a%d/e%05d" % (a, e) if e % 2 else "textures/a%d/e%05d" % (a, e)
            writer.add((stem + "_" * length)[:length - 4] + ".wav", 0, crc=crc)
        writer.close()


def bombs(folder, count, names):
    bomb = zlib.compressobj(9, zlib.DEFLATED, -15)
    packed = bomb.compress(bytes(BOMB_SIZE)) + bomb.flush()
    crc = zlib.crc32(bytes(BOMB_SIZE))
    for a in range(count):
        writer = Writer(folder / "base" / "mp" / ("mod%03d.pk3" % a))
        for name in names:
            writer.add(name, BOMB_SIZE, packed, crc=crc, method=8)
        writer.close()


def crowded(folder, count):
    mp = folder / "base" / "mp"
    for n in range(count):
        os.close(os.open(mp / ("texture_%06d.tga" % n), os.O_CREAT | os.O_WRONLY, 0o644))


def long_wav_header(size):
    return (b"RIFF" + struct.pack("<I", 36 + size) + b"WAVEfmt " +
            struct.pack("<IHHIIHH", 16, 1, 1, 44100, 88200, 2, 16) + b"data" +
            struct.pack("<I", size))


def longwavs(folder, size=64 << 20):
    """Silence: the samples are a hole where the file is loose or stored."""
    header = long_wav_header(size)
    loose = folder / "base" / "mp" / "sound" / "radio" / "male" / "advance.wav"
    loose.parent.mkdir(parents=True)
    with open(loose, "wb") as f:
        f.write(header)
        f.truncate(len(header) + size)
    crc = zlib.crc32(bytes(size), zlib.crc32(header))
    writer = Writer(folder / "base" / "mp" / "longwavs.pk3")
    writer.add("sound/radio/male/affirmative.wav", len(header) + size, crc=crc)
    # The hole of the stored one starts at its header: write the header over it.
    start = writer.file.tell() - size - len(header)
    writer.file.seek(start)
    writer.file.write(header)
    writer.file.seek(size, 1)
    packer = zlib.compressobj(9, zlib.DEFLATED, -15)
    packed = packer.compress(header + bytes(size)) + packer.flush()
    writer.add("sound/radio/male/await_orders.wav", len(header) + size, packed, crc=crc, method=8)
    writer.close()


def main():
    kind, folder = sys.argv[1], pathlib.Path(sys.argv[2])
    count = int(sys.argv[3]) if len(sys.argv) > 3 else None
    game(folder)
    if kind == "large":
        large(folder)
    elif kind == "small":
        small(folder, count or 2000)
    elif kind == "bigdirs":
        bigdirs(folder)
    elif kind == "hostile":
        bombs(folder, count or 300, ["sound/radio/male/%s.mp3" % t for t in TOKENS])
    elif kind == "bombs":
        bombs(folder, count or 300, ["scripts/male1.voice"])
    elif kind == "crowded":
        crowded(folder, count or 200000)
    elif kind == "longwavs":
        longwavs(folder)
    else:
        sys.exit(__doc__)
    archives = list((folder / "base").rglob("*.pk3"))
    print("%s: %d archives, %d bytes" % (folder, len(archives),
                                         sum(p.stat().st_size for p in archives)))


if __name__ == "__main__":
    main()
