#!/usr/bin/env python3
"""scripts/check-layers on small trees: each case plants an include, or a
forward declaration beside the header that defines the type, and says whether
the check must fail, and on which file and line."""

import os
import subprocess
import sys
import tempfile
import unittest

SCRIPT = sys.argv.pop(1) if len(sys.argv) > 1 else os.path.join(
    os.path.dirname(__file__), "..", "..", "scripts", "check-layers")

# (name, file planted, its text, the failure expected as "file:line" or None)
INCLUDE_CASES = [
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

# Headers that define types, in the layers of the real tree.
DEFINITIONS = {
    "ring/ringfile.h": "struct RINGFILE {\n    int serial = 0;\n};\n",
    "procs/outputwindow.h": "class OutputWindow : public QWidget {\n    Q_OBJECT\n};\n",
    "editor/editcontrol.h": "class EditControl final : public QWidget\n{\n};\n",
    "markup/chartables.h": "struct CHARTABLES\n{\n};\n",
}

# (name, file planted, its text, the failure expected as "file:line" or None), planted beside DEFINITIONS.
DECLARATION_CASES = [
    ("a higher layer's record", "core/appdata.h", "// x\nstruct RINGFILE;\n", "core/appdata.h:2"),
    ("a higher layer's class", "ring/ring.h", "class OutputWindow;\n", "ring/ring.h:1"),
    ("a class whose base list follows on its own line", "core/shell.h", "class EditControl;\n",
     "core/shell.h:1"),
    ("a type of the layer below", "ring/ring.h", "struct CHARTABLES;\nclass EditControl;\n", None),
    ("a type of its own folder", "ring/ring.cpp", "struct RINGFILE;\n", None),
    ("a type of another folder of the same layer", "testmode/t.h", "class OutputWindow;\n", "testmode/t.h:1"),
    ("a type no header here defines", "core/appdata.h", "class QWidget;\nstruct Unknown;\n", None),
    ("the window declares anything", "app/mainwindow.h", "class OutputWindow;\nstruct RINGFILE;\n", None),
    ("a definition is no declaration", "core/x.h", "struct RINGFILE {\n};\n", None),
    ("tests declare anything", "tests/ring/tst_x.cpp", "class OutputWindow;\n", None),
]

CASES = [(name, {path: text}, expected) for name, path, text, expected in INCLUDE_CASES] + [
    (name, dict(DEFINITIONS, **{path: text}), expected) for name, path, text, expected in DECLARATION_CASES]


def plant(root, files):
    for path, text in files.items():
        full = os.path.join(root, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w") as planted:
            planted.write(text)


def run(root):
    return subprocess.run([sys.executable, SCRIPT, "--root", root], capture_output=True, text=True)


class CheckLayers(unittest.TestCase):
    def test_cases(self):
        for name, files, expected in CASES:
            with self.subTest(name), tempfile.TemporaryDirectory() as root:
                plant(root, files)
                result = run(root)
                if expected is None:
                    self.assertEqual(result.returncode, 0, result.stderr)
                    self.assertEqual(result.stderr, "")
                else:
                    self.assertEqual(result.returncode, 1)
                    self.assertIn(expected + ":", result.stderr)
                    self.assertEqual(len(result.stderr.splitlines()), 2, result.stderr)

    def test_definitions_alone_pass(self):
        with tempfile.TemporaryDirectory() as root:
            plant(root, DEFINITIONS)
            result = run(root)
            self.assertEqual(result.returncode, 0, result.stderr)

    def test_folders_bottom_to_top(self):
        folders = subprocess.run([sys.executable, SCRIPT, "--folders"], capture_output=True, text=True,
                                 check=True).stdout.split()
        self.assertEqual(folders[:5], ["common", "core", "editor", "markup", "ring"])
        self.assertEqual(folders[-1], "app")
        self.assertIn("procs", folders)


if __name__ == "__main__":
    unittest.main()
