#!/usr/bin/env python3
"""Runs a command with a sound device that plays at real speed, where the machine has none.

The command's default ALSA device (Wine's winealsa takes it) writes into a FIFO that is read here
at the byte rate of its sound, 48 kHz 16-bit stereo: a write that is ahead of time waits, as a
real device makes its writer wait, so a program that stops a sound waits for the buffer that
plays, as it would on a real machine. The ALSA configuration is given to the command alone.
Prints how much sound played once the command has ended, and exits with its exit code.

Usage: paced_sink.py COMMAND...
"""
import os
import pathlib
import subprocess
import sys
import tempfile
import threading
import time

RATE = 48000 * 2 * 2  # bytes per second
SLICE = 0.005  # seconds between reads

CONFIG = """
pcm.!default {{
    type plug
    slave {{
        pcm "paced"
        format S16_LE
        rate 48000
        channels 2
    }}
}}
pcm.paced {{
    type file
    slave.pcm "null"
    file "{fifo}"
    format "raw"
}}
"""


class Drain(threading.Thread):
    """Reads the FIFO at RATE, from each writer in turn, until stopped."""

    def __init__(self, fifo):
        super().__init__(daemon=True)
        self.fifo = fifo
        self.stopped = False
        self.played = 0

    def run(self):
        while not self.stopped:
            fd = os.open(self.fifo, os.O_RDONLY)  # waits for a writer
            last = time.monotonic()
            while True:
                time.sleep(SLICE)
                now = time.monotonic()
                # A writer that kept quiet is owed nothing: at most two slices at once.
                budget = int(min(now - last, 2 * SLICE) * RATE) // 4 * 4
                last = now
                data = os.read(fd, max(budget, 4))
                if not data:
                    break  # every writer closed it
                self.played += len(data)
            os.close(fd)

    def stop(self):
        self.stopped = True
        # A reader waiting for a writer is let go by one that comes and goes.
        try:
            os.close(os.open(self.fifo, os.O_WRONLY | os.O_NONBLOCK))
        except OSError:
            pass
        self.join(timeout=2)


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    with tempfile.TemporaryDirectory(prefix="paced-sink-") as folder:
        fifo = pathlib.Path(folder, "sound.fifo")
        os.mkfifo(fifo)
        config = pathlib.Path(folder, "asound.conf")
        config.write_text(CONFIG.format(fifo=fifo))
        drain = Drain(str(fifo))
        drain.start()
        env = dict(os.environ, ALSA_CONFIG_PATH="/usr/share/alsa/alsa.conf:%s" % config)
        started = time.monotonic()
        status = subprocess.run(sys.argv[1:], env=env).returncode
        seconds = time.monotonic() - started
        drain.stop()
        print("paced sink: %.1f s of sound played in %.1f s" % (drain.played / RATE, seconds),
              flush=True)
    sys.exit(status)


if __name__ == "__main__":
    main()
