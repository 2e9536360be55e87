#!/usr/bin/env python3
"""The picture tool and the UI kit tool are reproducible, and what they make
is what the repository holds."""

import filecmp
import math
import os
import subprocess
import sys
import tempfile
import unittest
from unittest import mock
from pathlib import Path

from PIL import Image

sys.dont_write_bytecode = True
sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "tools" / "pictures"))
sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "tools"))

import color_difference  # noqa: E402
import contact_sheet  # noqa: E402
import palette_merge  # noqa: E402
import palette_spread  # noqa: E402
import tool_versions  # noqa: E402

ROOT = Path(__file__).resolve().parents[2]
PICTURES_TOOL = ROOT / "tools" / "pictures" / "make_pictures.py"
PALETTE_REPORT = ROOT / "tools" / "pictures" / "palette_report.md"
UIKIT_TOOL = ROOT / "tools" / "uikit" / "make_uikit.py"
# A few of every kind: the smallest and largest sizes, a challenge, store
# pictures of a link tile and of challenges with and without their own time.
SUBSET = "rabbit,heart,genie,tractor,kiwi,cart,taxi,truck"
# The C++ picture and kit checks, run on freshly made assets when the bytes
# cannot be compared (set by CMake).
CHECKS_BINARY = os.environ.get("TESSERA_TOOLS_TESTS", "")
PICTURE_CHECKS = "BuiltInPictures.*"
KIT_CHECKS = "Theme.*"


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

    def bytes_comparable(self, tool):
        """True when the packages the tool's bytes depend on are the recorded
        ones; otherwise says which differ, and the caller checks instead."""
        differing = tool_versions.differences(tool)
        for line in differing:
            print(f"{tool}: {line}; its output is checked, not compared byte for byte", file=sys.stderr)
        return not differing

    def assert_passes_checks(self, assets, checks):
        """Runs the C++ checks of the committed assets on the assets folder made here."""
        self.assertTrue(CHECKS_BINARY, "TESSERA_TOOLS_TESTS names no checks binary (run this test through ctest)")
        result = subprocess.run([CHECKS_BINARY, f"--gtest_filter={checks}"], capture_output=True, text=True,
                                env={**os.environ, "TESSERA_ASSETS_UNDER_TEST": str(assets)})
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        summary = [line for line in result.stdout.splitlines() if line.startswith("[  PASSED  ]")]
        self.assertTrue(summary, result.stdout)
        print(f"checks of the made assets: {summary[0]}", file=sys.stderr)

    def test_committed_pictures_are_what_the_tool_makes(self):
        report = Path(self.scratch.name) / "palette_report.md"
        run(PICTURES_TOOL, "--out", self.dirs[0], "--report", report)
        made = files_under(self.dirs[0])
        committed = [p for p in files_under(ROOT / "assets") if p.parts[0] in ("pictures", "store")]
        self.assertEqual(made, committed)
        if not self.bytes_comparable("pictures"):
            self.assert_passes_checks(self.dirs[0], PICTURE_CHECKS)
            return
        self.assert_same_files(self.dirs[0], ROOT / "assets", made)
        self.assertEqual(report.read_text(encoding="utf-8"), PALETTE_REPORT.read_text(encoding="utf-8"))

    def test_every_close_pair_left_is_one_the_report_explains(self):
        report = PALETTE_REPORT.read_text(encoding="utf-8")
        explained = {line.split("|")[1].strip() for line in report.splitlines()
                     if line.startswith("| ") and line.rstrip().endswith(("vanish |", "colours |"))}
        folders = [ROOT / "assets" / "pictures" / "color", ROOT / "assets" / "store" / "images" / "color"]
        checked = 0
        for path in sorted(p for folder in folders for p in folder.glob("*.png")):
            palette = contact_sheet.board_palette(Image.open(path).convert("RGBA"))
            closest = palette_merge.smallest_delta_e(palette)
            if closest is not None and closest < palette_merge.THRESHOLD:
                self.assertIn(path.stem, explained, f"{path.stem}: colours {closest:.1f} apart, no reason given")
            checked += 1
        self.assertEqual(checked, 264 + 51)

    def test_uikit_tool_gives_the_committed_bytes(self):
        kits = [folder / "ui" for folder in self.dirs]
        run(UIKIT_TOOL, "--out", kits[0])
        run(UIKIT_TOOL, "--out", kits[1])
        names = files_under(kits[0])
        self.assertEqual(names, files_under(ROOT / "assets" / "ui"))
        self.assert_same_files(kits[0], kits[1], names)
        if not self.bytes_comparable("uikit"):
            self.assert_passes_checks(self.dirs[0], KIT_CHECKS)
            return
        self.assert_same_files(kits[0], ROOT / "assets" / "ui", names)


class ToolVersionsTest(unittest.TestCase):
    """The record of package versions, and the fallback when they differ."""

    def setUp(self):
        self.scratch = tempfile.TemporaryDirectory()
        self.record = Path(self.scratch.name) / "versions.txt"

    def tearDown(self):
        self.scratch.cleanup()

    def fake_record(self, changes):
        """The real record with some versions replaced."""
        lines = []
        for line in tool_versions.RECORD.read_text(encoding="utf-8").splitlines():
            words = line.split()
            if words and words[0] in changes:
                line = " ".join([words[0], changes[words[0]], *words[2:]])
            lines.append(line)
        self.record.write_text("\n".join(lines) + "\n", encoding="utf-8")
        return self.record

    def test_every_recorded_package_is_one_the_tools_install(self):
        packages = (ROOT / "scripts" / "packages.txt").read_text(encoding="utf-8").split()
        record = tool_versions.recorded(tool_versions.RECORD)
        for name in ("python3-pil", "sox", "fonts-noto-color-emoji"):
            self.assertIn(name, record)
        for name, (_, tools) in record.items():
            self.assertTrue(tools <= {"pictures", "uikit", "sounds"}, name)
            if name != "libvorbisenc2":  # comes with libsox-fmt-all
                self.assertIn(name, packages)

    def test_differences_name_each_package_of_the_tool_that_moved(self):
        pil = tool_versions.installed("python3-pil")
        self.assertTrue(pil, "python3-pil is not installed")
        record = self.fake_record({"python3-pil": "0~old", "sox": "0~old"})
        self.assertEqual(tool_versions.differences("uikit", record),
                         [f"python3-pil: the assets were made with 0~old, installed is {pil}"])
        self.assertEqual(len(tool_versions.differences("sounds", record)), 1)
        self.assertEqual(tool_versions.differences("pictures", self.fake_record({})), [])
        self.record.write_text("not-a-debian-package 1.0 pictures\n", encoding="utf-8")
        self.assertEqual(tool_versions.differences("pictures", self.record),
                         ["not-a-debian-package: the assets were made with 1.0, installed is nothing"])
        self.record.write_text("python3-pil 1.0\n", encoding="utf-8")
        with self.assertRaises(ValueError):
            tool_versions.differences("pictures", self.record)

    def test_a_version_mismatch_checks_the_kit_instead_and_says_which_package(self):
        record = self.fake_record({"python3-pil": "0~old"})
        result = subprocess.run([sys.executable, __file__, "AssetToolsTest.test_uikit_tool_gives_the_committed_bytes"],
                                capture_output=True, text=True, cwd=ROOT,
                                env={**os.environ, "TESSERA_TOOL_VERSIONS": str(record)})
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertIn("uikit: python3-pil: the assets were made with 0~old", result.stderr)
        self.assertIn("checks of the made assets: [  PASSED  ]", result.stderr)

    def test_the_fallback_fails_on_a_kit_that_breaks_the_checks(self):
        # A slice image that is not white any more is what the kit checks catch.
        kit = Path(self.scratch.name) / "ui"
        run(UIKIT_TOOL, "--out", kit)
        pill = kit / "pill.png"
        with Image.open(pill) as image:
            size = image.size
        Image.new("RGBA", size, (200, 0, 0, 255)).save(pill)
        test = AssetToolsTest("test_uikit_tool_gives_the_committed_bytes")
        with self.assertRaises(AssertionError):
            test.assert_passes_checks(Path(self.scratch.name), KIT_CHECKS)


class ColourDifferenceTest(unittest.TestCase):
    def test_ciede2000_matches_the_published_test_pairs(self):
        # From Sharma, Wu and Dalal's test data: hue wrap-around, neutral
        # colours, the blue region's rotation term, large differences.
        pairs = [
            ((50, 2.6772, -79.7751), (50, 0, -82.7485), 2.0425),
            ((50, 3.1571, -77.2803), (50, 0, -82.7485), 2.8615),
            ((50, 0, 0), (50, -1, 2), 2.3669),
            ((50, 2.49, -0.001), (50, -2.49, 0.0009), 7.1792),
            ((50, 2.49, -0.001), (50, -2.49, 0.0011), 7.2195),
            ((50, -0.001, 2.49), (50, 0.0009, -2.49), 4.8045),
            ((50, 2.5, 0), (73, 25, -18), 27.1492),
            ((60.2574, -34.0099, 36.2677), (60.4626, -34.1751, 39.4387), 1.2644),
        ]
        for first, second, expected in pairs:
            self.assertAlmostEqual(color_difference.ciede2000(first, second), expected, places=4)
            self.assertAlmostEqual(color_difference.ciede2000(second, first), expected, places=4)

    def test_srgb_to_lab_anchors(self):
        for rgb, expected in [((255, 255, 255), (100, 0, 0)), ((0, 0, 0), (0, 0, 0)),
                              ((255, 0, 0), (53.24, 80.09, 67.20))]:
            for got, want in zip(color_difference.lab(rgb), expected):
                self.assertAlmostEqual(got, want, places=1)


FACE, NOISE, DARK_EYE, OUTLINE, SKY = (240, 180, 120), (240, 181, 121), (215, 150, 95), (30, 30, 30), (40, 90, 200)


def merged(picture, limit=20):
    """picture: rows of candidate letters, '.' clear; one candidate per pixel."""
    letters = {"f": FACE, "n": NOISE, "e": DARK_EYE, "o": OUTLINE, "s": SKY}
    blocks = {(x, y): [(letter, 16)] for y, row in enumerate(picture) for x, letter in enumerate(row) if letter != "."}
    colors = {letter: letters[letter] for _, [(letter, _)] in blocks.items()}
    pixels, kept = palette_merge.PaletteMerger(blocks, colors, lambda rgb: 1).merge(limit)
    return set(pixels.values()), [(k.kept, k.near, k.reason) for k in kept], pixels


class PaletteMergeTest(unittest.TestCase):
    def test_near_duplicates_fold_into_the_larger_colour(self):
        colors, kept, pixels = merged(["ffffos",
                                       "fnffos",
                                       "fffnos"])
        self.assertEqual(colors, {FACE, OUTLINE, SKY})
        self.assertEqual(kept, [])
        self.assertEqual(pixels[1, 1], FACE)

    def test_a_close_patch_inside_another_colour_is_kept_as_a_feature(self):
        # The eye (8.1 from the face) lies wholly inside it: merging would erase it.
        colors, kept, _ = merged(["oooooss",
                                  "offfoss",
                                  "ofefoss",
                                  "offfoss",
                                  "oooooss"])
        self.assertEqual(colors, {FACE, DARK_EYE, OUTLINE, SKY})
        self.assertEqual(kept, [(DARK_EYE, FACE, "feature")])

    def test_a_close_patch_on_the_edge_is_merged(self):
        # The same shade touching the outline is shading, not a feature.
        colors, kept, pixels = merged(["fffeos",
                                       "fffeos",
                                       "ffffos"])
        self.assertEqual(colors, {FACE, OUTLINE, SKY})
        self.assertEqual(kept, [])
        self.assertEqual(pixels[3, 0], FACE)

    def test_a_picture_keeps_at_least_three_colours(self):
        colors, kept, _ = merged(["ffn",
                                  "fne"])
        self.assertEqual(colors, {FACE, NOISE, DARK_EYE})
        self.assertTrue(kept and all(reason == "fewest colours" for _, _, reason in kept))

    def test_more_colours_than_the_limit_merge_even_when_they_differ(self):
        colors, _, _ = merged(["ffoo",
                               "eeoo"], limit=2)
        self.assertEqual(len(colors), 2)


def spread(picture, letters):
    """Merges then spreads a picture of letters (see merged) with its own colours."""
    blocks = {(x, y): [(letter, 16)] for y, row in enumerate(picture) for x, letter in enumerate(row) if letter != "."}
    colors = {letter: letters[letter] for _, [(letter, _)] in blocks.items()}
    pixels, kept = palette_merge.PaletteMerger(blocks, colors, lambda rgb: 1).merge(20)
    return pixels, palette_spread.spread_close_pairs(pixels, kept)


def hue_and_chroma(rgb):
    _, a, b = color_difference.lab(rgb)
    return math.degrees(math.atan2(b, a)) % 360, math.hypot(a, b)


class LightnessSpreadTest(unittest.TestCase):
    def assert_spread(self, before, after, spreads):
        """Every pair at least the threshold apart, the cells where they were
        (one new colour for each old one), lightness order and hue kept."""
        colors = set(after.values())
        self.assertGreaterEqual(palette_merge.smallest_delta_e(colors), palette_merge.THRESHOLD)
        self.assertEqual(before.keys(), after.keys())
        renamed = {}
        for xy, color in before.items():
            self.assertEqual(renamed.setdefault(color, after[xy]), after[xy], f"{color} split at {xy}")
        self.assertEqual(len(set(renamed.values())), len(renamed))
        self.assertNotIn(palette_merge.WHITE, colors)
        lightness = color_difference.lab
        by_old = sorted(renamed, key=lambda c: lightness(c)[0])
        self.assertEqual(by_old, sorted(renamed, key=lambda c: lightness(renamed[c])[0]))
        for old, new in renamed.items():
            self.assertAlmostEqual(hue_and_chroma(old)[0], hue_and_chroma(new)[0], delta=3)
        self.assertTrue(spreads)
        return renamed

    def test_shades_kept_for_the_fewest_colours_move_apart_in_lightness(self):
        # A web of three greys 2 to 4.5 apart: merging any would leave two.
        greys = {"a": (93, 97, 101), "b": (99, 104, 108), "c": (104, 109, 113)}
        before, (after, kept, spreads) = spread(["aabbbbc",
                                                 "abbbbcc"], greys)
        self.assertEqual(kept, [])
        renamed = self.assert_spread(before, after, spreads)
        self.assertEqual(renamed[greys["b"]], greys["b"])   # the largest stays put
        for old, new in renamed.items():
            self.assertAlmostEqual(hue_and_chroma(old)[1], hue_and_chroma(new)[1], delta=1)

    def test_shades_at_the_edge_of_the_gamut_give_up_chroma_not_hue(self):
        # The moon's yellows: at their chroma no sRGB colour is 10 lighter or
        # darker, so the main one moves as well or the others lose chroma.
        yellows = {"m": (254, 200, 40), "l": (255, 210, 44), "d": (255, 189, 10)}
        before, (after, kept, spreads) = spread(["mmmmmml",
                                                 "mmmmmdd"], yellows)
        self.assertEqual(kept, [])
        self.assert_spread(before, after, spreads)

    def test_a_neighbouring_shade_makes_room_rather_than_the_main_colour(self):
        # The drop: two blues 2 apart, and a pale highlight the lighter one may
        # not pass. Moving the highlight too changes less than darkening the drop.
        blues = {"m": (75, 192, 245), "b": (81, 200, 253), "p": (176, 225, 251)}
        before, (after, kept, spreads) = spread(["mmmmmmb",
                                                 "mmmmmbp"], blues)
        self.assertEqual(kept, [])
        renamed = self.assert_spread(before, after, spreads)
        self.assertEqual(renamed[blues["m"]], blues["m"])

    def test_a_pale_highlight_feature_stays_a_cell(self):
        # A near-white patch inside light grey cannot get lighter without
        # reading as the white background: the grey around it darkens instead.
        letters = {"g": (222, 222, 222), "w": (246, 247, 248), "o": (30, 30, 30)}
        before, (after, kept, spreads) = spread(["ooooo",
                                                 "ogggo",
                                                 "ogwgo",
                                                 "ogggo",
                                                 "ooooo"], letters)
        self.assertEqual(kept, [])
        renamed = self.assert_spread(before, after, spreads)
        self.assertLessEqual(color_difference.lab(renamed[letters["w"]])[0],
                             max(palette_spread.LIGHTEST, color_difference.lab(letters["w"])[0]))
        self.assertEqual(renamed[letters["o"]], letters["o"])   # far from both: untouched

    def test_a_feature_that_would_have_to_move_too_far_is_kept_as_it_is(self):
        # The eye is 8 from the face; with each allowed to move only 0.5 they
        # cannot get 10 apart, so both stay as they were and the pair is reported.
        letters = {"f": FACE, "e": DARK_EYE, "o": OUTLINE, "s": SKY}
        with mock.patch.object(palette_spread, "FEATURE_MAX_SHIFT", 0.5):
            before, (after, kept, spreads) = spread(["oooooss",
                                                     "offfoss",
                                                     "ofefoss",
                                                     "offfoss",
                                                     "oooooss"], letters)
        self.assertEqual(after, before)
        self.assertEqual(spreads, [])
        self.assertEqual([(k.kept, k.near, k.reason) for k in kept], [(DARK_EYE, FACE, "feature")])


if __name__ == "__main__":
    unittest.main(verbosity=2)
