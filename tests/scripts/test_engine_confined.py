#!/usr/bin/env python3
"""Qt WebEngine stays in the test programs of the viewer: a test program loads the page engine
exactly when its source includes the viewer on Qt WebEngine (testmode/web/). Reads each built
test program's dynamic section with readelf."""

import os
import re
import subprocess
import sys
import unittest

TESTS_DIR, BIN_DIR = sys.argv[1], sys.argv[2]
del sys.argv[1:3]

ENGINE_INCLUDE = re.compile(r'^\s*#\s*include\s*"testmode/web/', re.MULTILINE)


def test_programs():
    """(program path, whether it should load the engine) for each test source built."""
    for group in sorted(os.listdir(TESTS_DIR)):
        folder = os.path.join(TESTS_DIR, group)
        if not os.path.isdir(folder):
            continue
        for name in sorted(os.listdir(folder)):
            if not (name.startswith("tst_") and name.endswith(".cpp")):
                continue
            program = os.path.join(BIN_DIR, "%s_%s" % (group, name[:-4]))
            if not os.path.exists(program):
                continue
            with open(os.path.join(folder, name), encoding="utf-8") as source:
                yield program, bool(ENGINE_INCLUDE.search(source.read()))


def loads_engine(program):
    dynamic = subprocess.run(["readelf", "--dynamic", program], capture_output=True, text=True,
                             check=True).stdout
    return "libQt6WebEngine" in dynamic


class EngineConfined(unittest.TestCase):
    def test_only_the_viewers_tests_load_the_engine(self):
        programs = list(test_programs())
        self.assertTrue(any(wanted for _, wanted in programs), "no test of the viewer was built")
        for program, wanted in programs:
            with self.subTest(program=os.path.basename(program)):
                self.assertEqual(loads_engine(program), wanted)


if __name__ == "__main__":
    unittest.main()
