#!/usr/bin/env python3
"""Runs the catalogue converter on a small database fixture and checks the catalogue it writes:
quoting, cleaned names, left-out rows, duplicates, order, number texts and line ends. Where the
camera sensor database sits beside the repository, also checks that the shipped catalogue is
the converter's current output.

Usage: test_make_cameras_txt.py CONVERTER FIXTURE_DIR
"""

import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

CONVERTER = FIXTURE = None


def run_converter(out_dir, *extra):
    output, license_file = Path(out_dir) / "cameras.txt", Path(out_dir) / "cameras.LICENSE"
    if "--database" not in extra:
        extra = ("--database", FIXTURE, *extra)
    result = subprocess.run(
        [sys.executable, CONVERTER, "--output", output, "--license", license_file, *extra],
        capture_output=True, text=True)
    return result, output, license_file


class Converter(unittest.TestCase):
    def test_catalogue_rows(self):
        with tempfile.TemporaryDirectory() as tmp:
            result, output, license_file = run_converter(tmp, "--default", "Default_Cam")
            self.assertEqual(result.returncode, 0, result.stderr)
            data = output.read_bytes()
            self.assertNotIn(b"\r", data)
            self.assertEqual(data.decode("utf-8").split("\n"), [
                "Default_Cam 3074 22,7",
                "Acme_alpha 3072 22,7",
                "Acme_Beta_Pro 7952 36",
                "Acme_Gamma 4608 17,3",
                "acme_Mark__II 6000 23,5",
                "Zeta_B_2 2579 5,75",
                "Zeta_Ctl_X_Y 2000 6,4",
                "",
            ])
            notice = license_file.read_text(encoding="utf-8")
            self.assertIn("Copyright (c) 2000 Test authors.", notice)
            self.assertIn("Permission text.", notice)
            self.assertIn("left out: 3 no image width, 2 no sensor width, 1 no name, "
                          "1 duplicate", result.stderr)

    def test_unknown_default_camera_fails(self):
        with tempfile.TemporaryDirectory() as tmp:
            result, output, _ = run_converter(tmp, "--default", "Nobody_Nothing")
            self.assertNotEqual(result.returncode, 0)
            self.assertIn("Nobody_Nothing", result.stderr)
            self.assertFalse(output.exists())

    def test_shipped_catalogue_is_current(self):
        repo = Path(CONVERTER).resolve().parent.parent
        database = repo / "../shared/data/camera-sensor-db"
        if not database.is_dir():
            self.skipTest(f"{database} is not here")
        with tempfile.TemporaryDirectory() as tmp:
            result, output, license_file = run_converter(tmp, "--database", database)
            self.assertEqual(result.returncode, 0, result.stderr)
            self.assertEqual(output.read_bytes(), (repo / "data/cameras.txt").read_bytes(),
                             "data/cameras.txt differs from the converter's output")
            self.assertEqual(license_file.read_bytes(),
                             (repo / "data/cameras.LICENSE").read_bytes())


if __name__ == "__main__":
    CONVERTER, FIXTURE = sys.argv[1], sys.argv[2]
    unittest.main(argv=sys.argv[:1])
