#!/usr/bin/env python3
"""scripts/check-layers on small trees: each case plants one include and says
whether the check must fail, and on which file and line."""

import os
import subprocess
import sys
import tempfile
import unittest

SCRIPT = sys.argv.pop(1) if len(sys.argv) > 1 else os.path.join(
    os.path.dirname(__file__), "..", "..", "scripts", "check-layers")

# (name, file planted, its text, the failure expected as "file:line" or None)
CASES = [
    ("downward include", "ring/ring.cpp", '#include "markup/editcontrol.h"\n', None),
    ("own folder", "ring/ring.cpp", '#include "ring/ring.h"\n', None),
    ("two layers down", "app/main.cpp", '#include "core/appdata.h"\n#include "common/accel.h"\n', None),
    ("upward include", "ring/ring.cpp", '#include "ring/ring.h"\n\n#include "app/mainwindow.h"\n',
     "ring/ring.cpp:3"),
    ("upward from the bottom", "core/appdata.cpp", '#include "markup/chartables.h"\n', "core/appdata.cpp:1"),
    ("sideways in one layer", "dialogs/x.cpp", '#include "keys/menukeytexts.h"\n', "dialogs/x.cpp:1"),
    ("sideways among the viewers", "print/p.h", '#include "testmode/viewer.h"\n', "print/p.h:1"),
    ("header in a subfolder", "markup/sub/deep.h", '// x\n#include "ring/ringfile.h"\n',
     "markup/sub/deep.h:2"),
    ("spaced directive", "core/a.h", '#  include "app/mainwindow.h"\n', "core/a.h:1"),
    ("search in files over the ring", "filesearch/f.cpp", '#include "ring/fileio.h"\n', None),
    ("search in files beside the dialogs", "filesearch/f.cpp", '#include "dialogs/path.h"\n',
     "filesearch/f.cpp:1"),
    ("search in files below the window", "filesearch/f.h", '#include "app/mainwindow.h"\n', "filesearch/f.h:1"),
    ("tests include anything", "tests/ring/tst_x.cpp", '#include "app/mainwindow.h"\n', None),
    ("system and generated headers", "markup/d.cpp", '#include <QWidget>\n#include "ui_gotoline.h"\n', None),
    ("accelgen takes common only", "accelgen/main.cpp", '#include "common/accel.h"\n', None),
    ("accelgen refuses core", "accelgen/main.cpp", '#include "core/commandids.h"\n', "accelgen/main.cpp:1"),
]


def run(root):
    return subprocess.run([sys.executable, SCRIPT, "--root", root], capture_output=True, text=True)


class CheckLayers(unittest.TestCase):
    def test_cases(self):
        for name, path, text, expected in CASES:
            with self.subTest(name), tempfile.TemporaryDirectory() as root:
                full = os.path.join(root, path)
                os.makedirs(os.path.dirname(full))
                with open(full, "w") as planted:
                    planted.write(text)
                result = run(root)
                if expected is None:
                    self.assertEqual(result.returncode, 0, result.stderr)
                    self.assertEqual(result.stderr, "")
                else:
                    self.assertEqual(result.returncode, 1)
                    self.assertIn(expected + ":", result.stderr)

    def test_folders_bottom_to_top(self):
        folders = subprocess.run([sys.executable, SCRIPT, "--folders"], capture_output=True, text=True,
                                 check=True).stdout.split()
        self.assertEqual(folders[:5], ["common", "core", "editor", "markup", "ring"])
        self.assertEqual(folders[-1], "app")
        self.assertIn("procs", folders)


if __name__ == "__main__":
    unittest.main()
