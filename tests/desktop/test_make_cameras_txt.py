#!/usr/bin/env python3
"""Runs the catalogue converter on a small database fixture and checks the catalogue it writes:
quoting, cleaned names, left-out rows, duplicates, order, number texts, line ends and the
corrections table. Checks the shipped catalogue's corrected rows, and, where the camera sensor
database sits beside the repository, that the shipped catalogue is the converter's current
output.

Usage: test_make_cameras_txt.py CONVERTER FIXTURE_DIR
"""

import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

CONVERTER = FIXTURE = None


def run_converter(out_dir, *extra, corrections=""):
    """Runs the converter on the fixture database, with a corrections table of the given text,
    or on the database and with the corrections table that `extra` names."""
    output, license_file = Path(out_dir) / "cameras.txt", Path(out_dir) / "cameras.LICENSE"
    if "--database" not in extra:
        table = Path(out_dir) / "corrections.csv"
        table.write_text(corrections, encoding="utf-8")
        extra = ("--database", FIXTURE, "--corrections", table, *extra)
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

    def test_corrections_replace_database_values(self):
        table = ("# comment lines and blank lines are skipped\n\n"
                 'Acme,alpha,SensorWidth(mm),22.70,23.1,"measured again"\n'
                 'Zeta,B 2,SensorWidth(pixels),2579,2600,"the largest image, not the sensor"\n')
        with tempfile.TemporaryDirectory() as tmp:
            result, output, _ = run_converter(tmp, "--default", "Default_Cam", corrections=table)
            self.assertEqual(result.returncode, 0, result.stderr)
            rows = output.read_text(encoding="utf-8").split("\n")
            self.assertIn("Acme_alpha 3072 23,1", rows)
            self.assertIn("Zeta_B_2 2600 5,75", rows)
            self.assertIn("2 values corrected", result.stderr)

    def test_corrections_that_no_longer_fit_stop_the_converter(self):
        cases = [
            ('Acme,Omega,SensorWidth(mm),1,2,"no such camera"\n', "Acme Omega SensorWidth(mm)"),
            ('Acme,alpha,SensorWidth(mm),22.7,23.1,"the database says 22.70"\n', "'22.70'"),
            ('Acme,alpha,Weight(g),1,2,"no such column"\n', "no column Weight(g)"),
            ("Acme,alpha,SensorWidth(mm),22.70,23.1\n", "a reason"),
        ]
        for table, message in cases:
            with self.subTest(table=table), tempfile.TemporaryDirectory() as tmp:
                result, output, _ = run_converter(tmp, "--default", "Default_Cam",
                                                  corrections=table)
                self.assertNotEqual(result.returncode, 0)
                self.assertIn(message, result.stderr)
                self.assertFalse(output.exists())

    def test_shipped_catalogue_has_the_corrected_rows(self):
        repo = Path(CONVERTER).resolve().parent.parent
        rows = (repo / "data/cameras.txt").read_text(encoding="utf-8").split("\n")
        # A 1-inch type sensor, 13.2 mm wide; the database gives 6.17 mm.
        self.assertEqual([r for r in rows if r.startswith("DJI_FC6310 ")],
                         ["DJI_FC6310 5472 13,2"])
        # The 4:3 image area of a 1/1.7-inch multi-aspect sensor, from the camera's own 24 mm
        # equivalent at 4.7 mm; the database gives the whole sensor's 7.53 mm.
        self.assertEqual([r for r in rows if r.startswith("Panasonic_Lumix_DMC-LX7 ")],
                         ["Panasonic_Lumix_DMC-LX7 3678 6,78"])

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
