#!/usr/bin/env python3
"""Ray-traces an ideal thin lens for the cases below and prints the table thin-lens-cases.txt.

The table is the independent truth of the exact-geometry tests: nothing here uses the closed
forms of the calculator. For each case the lens is focused by moving it between the sensor and
the object until a ray from the object's foot on the axis meets the axis again on the sensor
(bisection); then two rays from the top of the object (one through the lens centre, one through
its rim) are followed to the sensor, where they meet, and the object's image is read off there.
A thin lens bends a ray crossing it at height h by -h/f in slope; that is all the optics used.

Run from the repository root after changing a case:
    python3 tests/data/thin-lens/trace.py > tests/data/thin-lens/thin-lens-cases.txt
"""

import math

# name, sensor width (mm), image width (px), real focal length (mm), distance from the sensor
# plane (m), real object size (m)
CASES = [
    ("full frame 50 mm, 0.5 m at 2 m", 36.0, 6000, 50, 2.0, 0.5),
    ("full frame 24 mm, 1.8 m at 10 m", 36.0, 6000, 24, 10.0, 1.8),
    ("full frame 16 mm, 2 m at 3 m", 35.9, 8256, 16, 3.0, 2.0),
    ("full frame 100 mm macro, 2 cm at 0.41 m", 36.0, 6000, 100, 0.41, 0.02),
    ("full frame 100 mm macro, 1:1 at 0.4 m", 36.0, 6000, 100, 0.4, 0.01),
    ("APS-C 18 mm, 0.3 m at 0.5 m", 22.3, 4272, 18, 0.5, 0.3),
    ("APS-C 18 mm, 1.8 m at 10 m", 22.3, 4272, 18, 10.0, 1.8),
    ("APS-C 35 mm, 0.2 m at 0.5 m", 23.6, 6000, 35, 0.5, 0.2),
    ("APS-C 50 mm, 0.1 m at 0.5 m", 23.6, 6000, 50, 0.5, 0.1),
    ("APS-C 55 mm, 0.5 m at 2 m", 22.3, 4272, 55, 2.0, 0.5),
    ("APS-C 100 mm, 0.05 m at 0.5 m", 22.7, 3072, 100, 0.5, 0.05),
    ("APS-C 100 mm, 1.8 m at 10 m", 22.7, 3072, 100, 10.0, 1.8),
    ("APS-C 200 mm, 0.15 m at 2 m", 23.6, 6000, 200, 2.0, 0.15),
    ("APS-C 200 mm, 0.5 m at 10 m", 23.6, 6000, 200, 10.0, 0.5),
    ("APS-C 200 mm, close-up 3 cm at 0.85 m", 23.6, 6000, 200, 0.85, 0.03),
    ("phone 5.7 mm, 0.3 m at 0.5 m", 7.6, 4032, 5.7, 0.5, 0.3),
    ("phone 5.7 mm, 1.8 m at 10 m", 7.6, 4032, 5.7, 10.0, 1.8),
    ("phone ultra-wide 2.2 mm, 1 m at 1 m", 5.0, 4032, 2.2, 1.0, 1.0),
    ("1-inch compact 10.4 mm, 0.4 m at 0.5 m", 13.2, 5472, 10.4, 0.5, 0.4),
    ("1-inch compact 37.1 mm, 1 m at 5 m", 13.2, 5472, 37.1, 5.0, 1.0),
]

RIM = 1.0  # height on the lens of the rim ray, mm: any height gives the same focus


def heights_on_sensor(y, u, v, f):
    """Heights on the sensor (v behind the lens) of the chief and the rim ray from height y, u in
    front of the lens."""
    chief = -y / u * v
    slope = (RIM - y) / u - RIM / f
    rim = RIM + slope * v
    return chief, rim


def focus(distance, f):
    """The lens-to-sensor distance v at which the object's foot on the axis is sharp."""
    lo, hi = f, 2 * f  # the foot's rim ray misses the axis in front at lo, behind it at 2f
    for _ in range(200):
        mid = (lo + hi) / 2
        _, rim = heights_on_sensor(0.0, distance - mid, mid, f)
        if rim > 0:
            lo = mid
        else:
            hi = mid
    return (lo + hi) / 2


def trace(width_mm, width_px, f, distance_m, size_m):
    distance = distance_m * 1000
    v = focus(distance, f)
    u = distance - v
    half = size_m * 1000 / 2
    chief, rim = heights_on_sensor(half, u, v, f)
    assert abs(chief - rim) <= 1e-9 * abs(chief), (chief, rim)
    pixels = 2 * abs(chief) * width_px / width_mm
    angle = math.degrees(2 * math.atan(width_mm / 2 / v))
    return pixels, angle


def main():
    print("# Ideal thin lens, ray-traced by trace.py in this folder; regenerate with it.")
    print("# name | sensor width mm | image width px | focal length mm | distance from the "
          "sensor plane m | object size m | object size px | angle of view degrees")
    for name, width_mm, width_px, f, distance, size in CASES:
        pixels, angle = trace(width_mm, width_px, f, distance, size)
        print(f"{name} | {width_mm:g} | {width_px} | {f:g} | {distance:g} | {size:g} | "
              f"{pixels:.9f} | {angle:.9f}")


if __name__ == "__main__":
    main()
