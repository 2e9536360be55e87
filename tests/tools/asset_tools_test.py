#!/usr/bin/env python3
"""The picture tool and the UI kit tool are reproducible, and what they make
is what the repository holds."""

import filecmp
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
PICTURES_TOOL = ROOT / "tools" / "pictures" / "make_pictures.py"
UIKIT_TOOL = ROOT / "tools" / "uikit" / "make_uikit.py"
# A few of every kind: the smallest and largest sizes, a challenge, store
# pictures of a link tile and of challenges with and without their own time.
SUBSET = "rabbit,heart,genie,tractor,kiwi,cart,taxi,truck"


def run(*args):
    subprocess.run([sys.executable, *map(str, args)], check=True, cwd=ROOT)


def files_under(folder):
    return sorted(p.relative_to(folder) for p in folder.rglob("*") if p.is_file())


class AssetToolsTest(unittest.TestCase):
    def setUp(self):
        self.scratch = tempfile.TemporaryDirectory()
        self.dirs = [Path(self.scratch.name) / "first", Path(self.scratch.name) / "second"]

    def tearDown(self):
        self.scratch.cleanup()

    def assert_same_files(self, left, right, names):
        match, mismatch, errors = filecmp.cmpfiles(left, right, [str(n) for n in names], shallow=False)
        self.assertEqual((mismatch, errors), ([], []))

    def test_pictures_tool_gives_the_same_bytes_twice(self):
        for out in self.dirs:
            run(PICTURES_TOOL, "--out", out, "--only", SUBSET)
        names = files_under(self.dirs[0])
        self.assertEqual(names, files_under(self.dirs[1]))
        # Eight pairs, two listings and the non-square fault picture.
        self.assertEqual(len(names), 8 * 2 + 3)
        self.assert_same_files(self.dirs[0], self.dirs[1], names)

    def test_committed_pictures_are_what_the_tool_makes(self):
        run(PICTURES_TOOL, "--out", self.dirs[0])
        made = files_under(self.dirs[0])
        committed = [p for p in files_under(ROOT / "assets") if p.parts[0] in ("pictures", "store")]
        self.assertEqual(made, committed)
        self.assert_same_files(self.dirs[0], ROOT / "assets", made)

    def test_uikit_tool_gives_the_committed_bytes(self):
        run(UIKIT_TOOL, "--out", self.dirs[0])
        run(UIKIT_TOOL, "--out", self.dirs[1])
        names = files_under(self.dirs[0])
        self.assertEqual(names, files_under(ROOT / "assets" / "ui"))
        self.assert_same_files(self.dirs[0], self.dirs[1], names)
        self.assert_same_files(self.dirs[0], ROOT / "assets" / "ui", names)


if __name__ == "__main__":
    unittest.main(verbosity=2)
