#!/usr/bin/env python3
"""Writes the shipped camera catalogue data/cameras.txt from the camera sensor database.

Data flow: the database's CSV file (quoted CSV, one camera a row) -> one catalogue row per
camera, "<maker>_<model> <image width in pixels> <sensor width in mm, comma decimal>" -> the
default camera first, then every other camera sorted by maker, then model -> data/cameras.txt
(UTF-8, LF line ends). The database's licence notice is copied into data/cameras.LICENSE.

The catalogue's name field ends at the first blank and the loader trims characters with codes
0 to 32, so every blank, control or other invisible character of a name becomes "_". Rows
without a positive image width or sensor width are left out; a name that occurs twice keeps
its first complete row.

Known faults of the database are mended on the way by the corrections table
(tools/camera-corrections.csv: maker, model, column, the database's value, the corrected value,
the reason). Each correction names the value it replaces, so when the database itself is mended
or changed the converter stops and asks for the table to be looked at again.

Usage: tools/make-cameras-txt.py [--database DIR] [--corrections FILE] [--output FILE]
                                 [--license FILE] [--default NAME]
"""

import argparse
import csv
import sys
import unicodedata
from decimal import Decimal, InvalidOperation
from pathlib import Path

REPO_ROOT = Path(__file__).resolve().parent.parent
DATABASE_CSV = "sensor_database_detailed.csv"
DATABASE_LICENSE = "LICENSE"
CORRECTIONS_CSV = REPO_ROOT / "tools/camera-corrections.csv"
MAKER, MODEL = "CameraMaker", "CameraModel"
SENSOR_MM, IMAGE_PIXELS = "SensorWidth(mm)", "SensorWidth(pixels)"

# The first row is the camera the program selects at start-up. This APS-C body has the 22.7 mm
# sensor of the worked examples in the user guide, so a new user can follow them right away.
DEFAULT_CAMERA = "Canon_EOS_300D"


def clean_name_part(text):
    """Replaces every character the catalogue cannot hold inside a name by "_"."""
    out = []
    for ch in text.strip():
        category = unicodedata.category(ch)
        invisible = ch.isspace() or category[0] in ("C", "Z")
        out.append("_" if invisible or ord(ch) <= 32 else ch)
    return "".join(out)


def positive_decimal(text):
    """The value of a plain decimal number text, or None when it is missing or not > 0."""
    try:
        value = Decimal(text.strip())
    except InvalidOperation:
        return None
    if not value.is_finite() or value <= 0:
        return None
    return value


def plain(value):
    """A Decimal without exponent and without trailing zeros: 22.70 -> 22.7, 1E+2 -> 100."""
    return format(value.normalize(), "f")


def read_corrections(csv_path):
    """The corrections table as {(maker, model, column): (database value, value, reason)}."""
    corrections = {}
    with open(csv_path, newline="", encoding="utf-8") as f:
        lines = (line for line in f if line.strip() and not line.startswith("#"))
        for number, fields in enumerate(csv.reader(lines), 1):
            if len(fields) != 6 or not fields[5].strip():
                raise SystemExit(f"{csv_path}: correction {number}: expected maker, model, "
                                 f"column, database value, corrected value and a reason")
            maker, model, column, old, new, reason = (field.strip() for field in fields)
            corrections[(maker, model, column)] = (old, new, reason)
    return corrections


def apply_corrections(record, corrections, applied):
    """Puts the corrected values into one database record (a dict, changed in place)."""
    maker, model = (record.get(MAKER) or "").strip(), (record.get(MODEL) or "").strip()
    for (c_maker, c_model, column), (old, new, _) in corrections.items():
        if (c_maker, c_model) != (maker, model):
            continue
        if column not in record:
            raise SystemExit(f"correction for {maker} {model}: no column {column}")
        found = (record[column] or "").strip()
        if found != old:
            raise SystemExit(f"correction for {maker} {model}: the database's {column} is now "
                             f"{found!r}, not {old!r}; check whether the correction still holds")
        record[column] = new
        applied.add((c_maker, c_model, column))


def read_cameras(csv_path, corrections=None):
    """Returns (rows, counts): rows as (maker, model, name, pixels, millimetres) texts."""
    corrections = corrections or {}
    applied = set()
    counts = {"read": 0, "no image width": 0, "no sensor width": 0, "no name": 0,
              "duplicate": 0}
    seen = set()
    rows = []
    with open(csv_path, newline="", encoding="utf-8-sig") as f:
        reader = csv.DictReader(f)
        missing = [c for c in (MAKER, MODEL, SENSOR_MM, IMAGE_PIXELS)
                   if c not in (reader.fieldnames or [])]
        if missing:
            raise SystemExit(f"{csv_path}: missing columns: {', '.join(missing)}")
        for record in reader:
            counts["read"] += 1
            apply_corrections(record, corrections, applied)
            maker = (record.get(MAKER) or "").strip()
            model = (record.get(MODEL) or "").strip()
            pixels = positive_decimal(record.get(IMAGE_PIXELS) or "")
            millimetres = positive_decimal(record.get(SENSOR_MM) or "")
            if not maker or not model:
                counts["no name"] += 1
                continue
            if pixels is None or pixels != pixels.to_integral_value():
                counts["no image width"] += 1
                continue
            if millimetres is None:
                counts["no sensor width"] += 1
                continue
            name = clean_name_part(maker) + "_" + clean_name_part(model)
            if name in seen:
                counts["duplicate"] += 1
                continue
            seen.add(name)
            rows.append((maker, model, name, plain(pixels), plain(millimetres).replace(".", ",")))
    unused = sorted(set(corrections) - applied)
    if unused:
        raise SystemExit(f"{csv_path}: no row for the corrections of "
                         + ", ".join(f"{maker} {model} {column}" for maker, model, column in unused))
    counts["corrected"] = len(applied)
    return rows, counts


def catalogue_order(rows, default_name):
    """The default camera first, then the others by maker, then model (case-insensitive)."""
    first = [r for r in rows if r[2] == default_name]
    if not first:
        raise SystemExit(f"default camera {default_name} is not in the database")
    others = [r for r in rows if r[2] != default_name]
    others.sort(key=lambda r: (r[0].casefold(), r[1].casefold(), r[0], r[1]))
    return first + others


def license_text(database_license):
    notice = Path(database_license).read_text(encoding="utf-8").strip()
    return (
        "cameras.txt is derived from the Camera Sensor Size Database and is distributed\n"
        "under that database's licence:\n\n" + notice + "\n")


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--database", type=Path,
                        default=REPO_ROOT / "../shared/data/camera-sensor-db/",
                        help="folder of the camera sensor database")
    parser.add_argument("--corrections", type=Path, default=CORRECTIONS_CSV,
                        help="table of corrections to the database")
    parser.add_argument("--output", type=Path, default=REPO_ROOT / "data/cameras.txt")
    parser.add_argument("--license", type=Path, default=REPO_ROOT / "data/cameras.LICENSE")
    parser.add_argument("--default", default=DEFAULT_CAMERA,
                        help="catalogue name of the camera put in the first row")
    args = parser.parse_args(argv)

    rows, counts = read_cameras(args.database / DATABASE_CSV, read_corrections(args.corrections))
    rows = catalogue_order(rows, args.default)
    with open(args.output, "w", encoding="utf-8", newline="\n") as out:
        for _, _, name, pixels, millimetres in rows:
            out.write(f"{name} {pixels} {millimetres}\n")
    with open(args.license, "w", encoding="utf-8", newline="\n") as out:
        out.write(license_text(args.database / DATABASE_LICENSE))

    left_out = ", ".join(f"{v} {k}" for k, v in counts.items()
                         if k not in ("read", "corrected") and v)
    print(f"{args.output}: {len(rows)} cameras from {counts['read']} rows"
          + (f" (left out: {left_out})" if left_out else "")
          + f", {counts['corrected']} values corrected", file=sys.stderr)
    return 0


if __name__ == "__main__":
    sys.exit(main())
