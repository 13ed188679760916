#!/usr/bin/env python3
"""Writes the voice fixtures in tests/fixtures/voices/: short tones as WAV and MP3, and small game
archives, good ones and one for each way an archive entry is refused. Also the fuzzers' seeds in
fuzz/corpus/{zip_archive,voice_script,sound_header}/, each with one seed over 64 KiB.

The MP3s come from lame, which this script installs when it may (as root), else names.
Every archive holds sound/radio/x.wav; its sample rate tells the tests which copy they got.
Run: python3 tests/make_voice_fixtures.py
"""
import io
import math
import warnings
import pathlib
import shutil
import struct
import subprocess
import sys
import tempfile
import wave
import zipfile
import zlib

ROOT = pathlib.Path(__file__).resolve().parent.parent
OUT = ROOT / "tests" / "fixtures" / "voices"
CORPUS = ROOT / "fuzz" / "corpus"
X = "sound/radio/x.wav"
LONG_SECONDS = 10.0  # voice_long.mp3: 220,500 samples at 22,050 Hz


def tone(rate, width, channels, seconds, pitch=440.0):
    frames = int(rate * seconds)
    data = bytearray()
    for i in range(frames):
        value = math.sin(2 * math.pi * pitch * i / rate)
        for _ in range(channels):
            if width == 1:
                data.append(int(128 + 100 * value))
            else:
                data += struct.pack("<h", int(20000 * value))
    out = io.BytesIO()
    with wave.open(out, "wb") as w:
        w.setnchannels(channels)
        w.setsampwidth(width)
        w.setframerate(rate)
        w.writeframes(bytes(data))
    return out.getvalue()


def need_lame():
    if shutil.which("lame"):
        return
    if hasattr(sys, "getuid") and __import__("os").getuid() == 0:
        subprocess.run(["apt-get", "install", "-y", "-qq", "--no-install-recommends", "lame"],
                       check=True, stdout=subprocess.DEVNULL)
    else:
        sys.exit("Please install the Debian package lame")


def mp3(wav, *options):
    with tempfile.TemporaryDirectory() as folder:
        source, target = pathlib.Path(folder, "in.wav"), pathlib.Path(folder, "out.mp3")
        source.write_bytes(wav)
        subprocess.run(["lame", "--quiet", *options, str(source), str(target)], check=True)
        return target.read_bytes()


def archive(files, method=zipfile.ZIP_DEFLATED):
    """files: (name, bytes) or (name, bytes, method)."""
    out = io.BytesIO()
    with zipfile.ZipFile(out, "w") as z:
        for item in files:
            name, data = item[0], item[1]
            info = zipfile.ZipInfo(name, date_time=(2024, 1, 1, 0, 0, 0))
            info.compress_type = item[2] if len(item) > 2 else method
            z.writestr(info, data)
    return bytearray(out.getvalue())


def offsets(data):
    """(local header, central record) offsets of the first entry, and the end record's."""
    end = data.rfind(b"PK\x05\x06")
    central = struct.unpack_from("<I", data, end + 16)[0]
    local = struct.unpack_from("<I", data, central + 42)[0]
    return local, central, end


def patched(data, patches):
    data = bytearray(data)
    for at, fmt, value in patches:
        struct.pack_into(fmt, data, at, value)
    return bytes(data)


def main():
    need_lame()
    OUT.mkdir(parents=True, exist_ok=True)
    for old in OUT.iterdir():
        old.unlink()

    wav8k = tone(8000, 1, 1, 0.05)
    wav11k = tone(11025, 2, 2, 0.03)
    wav22k = tone(22050, 1, 1, 0.02)
    (OUT / "tone_8k_u8_mono.wav").write_bytes(wav8k)
    (OUT / "tone_11k_s16_stereo.wav").write_bytes(wav11k)
    # MPEG-1 at 44.1 kHz mono and MPEG-2 at 22.05 kHz stereo, this one between ID3 tags.
    mpeg1 = mp3(tone(44100, 2, 1, 0.2), "-b", "64", "--resample", "44.1", "-m", "m", "-t")
    mpeg2 = mp3(tone(22050, 2, 2, 0.2), "-b", "32", "--resample", "22.05", "-m", "j", "--add-id3v2", "--tt", "Tone")
    (OUT / "tone_mpeg1_mono.mp3").write_bytes(mpeg1)
    (OUT / "tone_mpeg2_id3.mp3").write_bytes(mpeg2)
    # Over 64 KiB, so more than two of the decoder's 32 KiB pieces: a voice's length, no tag.
    (OUT / "voice_long.mp3").write_bytes(
        mp3(tone(22050, 2, 1, LONG_SECONDS, pitch=180.0), "-b", "64", "--resample", "22.05",
            "-m", "m", "-t"))

    # Good archives: x.wav stored, the MP3s deflated (and one stored).
    (OUT / "sounds_8k.pk3").write_bytes(archive([
        (X, wav8k, zipfile.ZIP_STORED), ("sound/radio/y.mp3", mpeg1),
        ("Sound/Radio/Z.MP3", mpeg2, zipfile.ZIP_STORED)]))
    (OUT / "sounds_11k.pk3").write_bytes(archive([(X, wav11k)]))
    # A game's own: its script names an MP3 for "advance" and a WAV for "affirmative".
    script = (b'male\n// radio\nadvance { sound/radio/male/advance.mp3 "Advance!" }\n'
              b'affirmative { sound/radio/male/affirmative.wav "Affirmative" }\n')
    (OUT / "game_base.pk3").write_bytes(archive([
        ("scripts/male1.voice", script), ("sound/radio/male/advance.mp3", mpeg1),
        ("sound/radio/male/affirmative.wav", wav8k)]))

    # Refused, each holding x.wav at 22.05 kHz: the tests expect the copy behind it.
    stored = archive([(X, wav22k)], zipfile.ZIP_STORED)
    deflated = archive([(X, wav22k)])
    for name, data in (("stored", stored), ("deflated", deflated)):
        (OUT / f"sounds_22k_{name}.pk3").write_bytes(bytes(data))  # what the refused ones mend
        local, central, end = offsets(data)
        data_at = local + 30 + len(X)
        crc = struct.unpack_from("<I", data, central + 16)[0]
        size = struct.unpack_from("<I", data, central + 24)[0]
        bad = {
            "crc": [(central + 16, "<I", crc ^ 1), (local + 14, "<I", crc ^ 1)],
            "size": [(central + 24, "<I", size + 1), (local + 22, "<I", size + 1)],
            "local_size": [(local + 22, "<I", size - 1)],
            "encrypted": [(central + 8, "<H", 1), (local + 6, "<H", 1)],
            "past_end": [(central + 42, "<I", len(data) + 100)],
            "zip64_entry": [(central + 20, "<I", 0xFFFFFFFF), (central + 24, "<I", 0xFFFFFFFF)],
        }
        for case, patches in bad.items():
            (OUT / f"refused_{case}_{name}.pk3").write_bytes(patched(data, patches))
        if name == "stored":
            body = bytearray(data)
            body[data_at + 60] ^= 0xFF  # a sample, the header still good
            (OUT / "refused_corrupt_stored.pk3").write_bytes(bytes(body))
        else:
            body = bytearray(data)
            body[data_at] = 0xFF  # an invalid block type
            (OUT / "refused_corrupt_deflated.pk3").write_bytes(bytes(body))
    # x.wav twice in one archive, the first copy damaged: the game sees only that one.
    with warnings.catch_warnings():
        warnings.simplefilter("ignore")  # the duplicate name is the point
        twice = archive([(X, wav22k, zipfile.ZIP_STORED), (X, wav11k, zipfile.ZIP_STORED)])
    local, central, end = offsets(twice)
    (OUT / "twice_first_bad.pk3").write_bytes(
        patched(twice, [(central + 16, "<I", 0), (local + 14, "<I", 0)]))
    # The directory as zip64: its locator before the end record, the end record's fields full.
    local, central, end = offsets(stored)
    locator = struct.pack("<IIQI", 0x07064B50, 0, end, 1)
    zip64 = bytes(stored[:end]) + locator + patched(stored[end:], [(8, "<H", 0xFFFF),
                                                                 (10, "<H", 0xFFFF)])
    (OUT / "refused_zip64_directory.pk3").write_bytes(zip64)
    (OUT / "refused_truncated.pk3").write_bytes(bytes(stored[:end - 10]))
    (OUT / "refused_dotdot.pk3").write_bytes(archive([("sound/radio/../radio/x.wav", wav22k)]))
    (OUT / "refused_method.pk3").write_bytes(
        patched(stored, [(central + 10, "<H", 12), (local + 8, "<H", 12)]))
    for path in sorted(OUT.iterdir()):
        print(f"{path.name}: {path.stat().st_size} bytes")
    write_seeds(wav8k, wav11k, mpeg1, mpeg2, script)


def write_seeds(wav8k, wav11k, mpeg1, mpeg2, script):
    seeds = {name: CORPUS / name
             for name in ("zip_archive", "voice_script", "sound_header", "voice_library")}
    for folder in seeds.values():
        folder.mkdir(parents=True, exist_ok=True)
        for old in folder.iterdir():
            old.unlink()
    for name in ("sounds_8k.pk3", "game_base.pk3", "refused_zip64_directory.pk3",
                 "refused_past_end_deflated.pk3", "refused_crc_stored.pk3"):
        (seeds["zip_archive"] / name).write_bytes((OUT / name).read_bytes())
    # Over 64 KiB: the end record behind the longest comment, entries stored and deflated.
    big = archive([("sound/a.wav", tone(22050, 2, 1, 1.0), zipfile.ZIP_STORED),
                   ("sound/b.wav", tone(22050, 2, 1, 0.5))])
    end = big.rfind(b"PK\x05\x06")
    big = big[:end + 20] + struct.pack("<H", 0xFFFF) + b"c" * 0xFFFF
    (seeds["zip_archive"] / "long_comment.pk3").write_bytes(bytes(big))

    (seeds["voice_script"] / "male1.voice").write_bytes(script)
    entries = b"".join(b'id%d { sound/radio/s%d.mp3 "Chat %d" /* c */ "two" "t" } // x\n'
                       % (i, i, i) for i in range(70))
    (seeds["voice_script"] / "seventy_entries.voice").write_bytes(b"female\n" + entries)
    (seeds["voice_script"] / "over_64k.voice").write_bytes(b"male\n" + entries * 30)

    # The voice library's fuzzer cuts its input into files: a byte choosing the path (see
    # fuzz/voice_library_fuzzer.cpp), two bytes of length, the bytes.
    def game(*files):
        return b"".join(struct.pack("<BH", path, len(data)) + data for path, data in files)
    x_script = b'male\nx { sound/radio/x "x" } y { sound/radio/y "y" sound/radio/x "x" }\n'
    seeds["voice_library"].joinpath("game_base.bin").write_bytes(
        game((0, (OUT / "game_base.pk3").read_bytes())))
    seeds["voice_library"].joinpath("loose_and_archived.bin").write_bytes(
        game((4, x_script), (1, (OUT / "sounds_8k.pk3").read_bytes()), (6, wav11k),
             (9, (OUT / "tone_mpeg2_id3.mp3").read_bytes())))
    # Over 64 KiB: the archive behind the longest comment, searched first; a length of 0xFFFF
    # takes the rest of the input.
    seeds["voice_library"].joinpath("long_comment.bin").write_bytes(
        game((5, x_script), (0, (OUT / "sounds_11k.pk3").read_bytes())) +
        struct.pack("<BH", 2, 0xFFFF) + (seeds["zip_archive"] / "long_comment.pk3").read_bytes())

    for name, data in (("tone_8k.wav", wav8k), ("tone_11k.wav", wav11k), ("mpeg1.mp3", mpeg1),
                       ("mpeg2_id3.mp3", mpeg2)):
        (seeds["sound_header"] / name).write_bytes(data)
    # Over 64 KiB: an ID3v2 tag padded past 64 KiB before the first frame.
    (seeds["sound_header"] / "long_tag.mp3").write_bytes(
        mp3(tone(22050, 2, 1, 0.3), "-b", "32", "--resample", "22.05", "--add-id3v2",
            "--pad-id3v2-size", "70000"))


if __name__ == "__main__":
    main()
