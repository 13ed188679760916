#!/usr/bin/env python3
"""What scripts/check_shape.py says of small made-up source trees, one row per rule.

Run: python3 scripts/check_shape_test.py
"""
import os
import subprocess
import sys
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "check_shape.py")

# Each row: files of a tree under src/, and the lines the check must print for it.
ROWS = [
    ("rooms on the floors below",
     {"windows/a.cpp": '#include "wingui/b.h"\n#include "voices/c.h"\n',
      "wingui/b.h": "#include <windows.h>\n#include \"platform/d_win.h\"\n",
      "voices/c.h": '#include "gamefiles/e.h"\n#include <vector>\n',
      "gamefiles/e.h": '#include "platform/f.h"\n#include <zlib.h>\n',
      "platform/d_win.h": "#include <windows.h>\n", "platform/f.h": "#include <cstdint>\n"},
     []),
    ("the kit includes a window",
     {"wingui/a.h": '#include "windows/program.h"\n', "windows/program.h": ""},
     ['wingui/a.h includes "windows/program.h": wingui/ may not reach windows/']),
    ("the kit reaches the voices through a header of its own",
     {"wingui/a.cpp": '#include "wingui/b.h"\n', "wingui/b.h": '#include "wingui/c.h"\n',
      "wingui/c.h": '#include "voices/sound.h"\n', "voices/sound.h": ""},
     ['wingui/a.cpp includes "wingui/b.h", which reaches voices/sound.h through wingui/b.h > '
      'wingui/c.h: wingui/ may not reach voices/',
      'wingui/b.h includes "wingui/c.h", which reaches voices/sound.h through wingui/c.h: '
      'wingui/ may not reach voices/',
      'wingui/c.h includes "voices/sound.h": wingui/ may not reach voices/']),
    ("one line for an include that reaches two rooms it may not, naming the nearer",
     {"wingui/a.cpp": '#include "wingui/b.h"\n',
      "wingui/b.h": '#include "wingui/c.h"\n#include "menulook/m.h"\n',
      "wingui/c.h": '#include "voices/v.h"\n', "voices/v.h": "", "menulook/m.h": ""},
     ['wingui/a.cpp includes "wingui/b.h", which reaches menulook/m.h through wingui/b.h: '
      'wingui/ may not reach menulook/',
      'wingui/b.h includes "wingui/c.h", which reaches voices/v.h through wingui/c.h: '
      'wingui/ may not reach voices/',
      'wingui/b.h includes "menulook/m.h": wingui/ may not reach menulook/',
      'wingui/c.h includes "voices/v.h": wingui/ may not reach voices/']),
    ("the kit and the menu file, the catalogue",
     {"wingui/a.cpp": '#include "menufile/m.h"\n#include "catalogue/c.h"\n',
      "menufile/m.h": "", "catalogue/c.h": ""},
     ['wingui/a.cpp includes "menufile/m.h": wingui/ may not reach menufile/',
      'wingui/a.cpp includes "catalogue/c.h": wingui/ may not reach catalogue/']),
    ("the game's files include the voices",
     {"gamefiles/zip.cpp": '#include "voices/sound.h"\n', "voices/sound.h": ""},
     ['gamefiles/zip.cpp includes "voices/sound.h": gamefiles/ may not reach voices/']),
    ("the game's files include a Win32 header",
     {"gamefiles/zip.cpp": "#include <windows.h>\n"},
     ["gamefiles/zip.cpp includes <windows.h>: gamefiles/ reaches no header outside the C++ "
      "standard library but zlib's"]),
    ("the game's files reach a Win32 header through the platform",
     {"gamefiles/zip.h": '#include "platform/files_win.h"\n',
      "platform/files_win.h": "#include <windows.h>\n"},
     ['gamefiles/zip.h includes "platform/files_win.h", which reaches windows.h through '
      "platform/files_win.h: gamefiles/ reaches no header outside the C++ standard library but "
      "zlib's"]),
    ("the game's files reach a Win32 header through platform headers that include each other",
     {"gamefiles/a.cpp": '#include "platform/y.h"\n',
      "gamefiles/b.cpp": '#include "platform/x.h"\n',
      "platform/x.h": '#include "platform/y.h"\n',
      "platform/y.h": '#include "platform/x.h"\n#include <windows.h>\n'},
     ['gamefiles/a.cpp includes "platform/y.h", which reaches windows.h through platform/y.h: '
      "gamefiles/ reaches no header outside the C++ standard library but zlib's",
      'gamefiles/b.cpp includes "platform/x.h", which reaches windows.h through platform/x.h > '
      "platform/y.h: gamefiles/ reaches no header outside the C++ standard library but zlib's"]),
    ("a file outside every room is not judged",
     {"main.cpp": '#include "windows/a.h"\n#include <windows.h>\n', "windows/a.h": ""},
     []),
]


class CheckShapeTest(unittest.TestCase):
    def test_rows(self):
        for title, files, expected in ROWS:
            with self.subTest(title), tempfile.TemporaryDirectory() as src:
                for name, text in files.items():
                    os.makedirs(os.path.dirname(os.path.join(src, name)), exist_ok=True)
                    with open(os.path.join(src, name), "w") as file:
                        file.write(text)
                run = subprocess.run([sys.executable, SCRIPT, src], capture_output=True,
                                     text=True, check=False)
                self.assertEqual(run.stdout.splitlines(), expected)
                self.assertEqual(run.returncode, 1 if expected else 0)


if __name__ == "__main__":
    unittest.main()
