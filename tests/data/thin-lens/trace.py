#!/usr/bin/env python3
"""Ray-traces an ideal thin lens for the cases below and prints the tables of this folder.

The table is the independent truth of the exact-geometry tests: nothing here uses the closed
forms of the calculator. For each case the lens is focused by moving it between the sensor and
the object until a ray from the object's foot on the axis meets the axis again on the sensor
(bisection); then two rays from the top of the object (one through the lens centre, one through
its rim) are followed to the sensor, where they meet, and the object's image is read off there.
A thin lens bends a ray crossing it at height h by -h/f in slope; that is all the optics used.

The sharp zones: with the lens focused so, a point on the axis nearer or farther than the focus
is followed through the rim of the aperture (f / N wide) to the sensor, where it makes a disc;
the zone's ends are the distances where that disc is as wide as the circle of confusion
(bisection again), the far end infinity where even a point 10^9 m away is sharp.

Run from the repository root after changing a case:
    python3 tests/data/thin-lens/trace.py > tests/data/thin-lens/thin-lens-cases.txt
    python3 tests/data/thin-lens/trace.py sharp-zones > tests/data/thin-lens/sharp-zone-cases.txt
"""

import math
import sys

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

# name, focal length (mm), f-number, circle of confusion (mm), focus from the sensor plane (m)
SHARP_ZONES = [
    ("APS-C 34 mm f/5.6 at 3.545 m", 34, 5.6, 26.676/1500, 3.545),
    ("full frame 50 mm f/8 at 3 m", 50, 8, 43.267/1500, 3.0),
    ("full frame 100 mm macro f/16 at 0.5 m", 100, 16, 43.267/1500, 0.5),
    ("APS-C 200 mm f/5.6 at 10 m", 200, 5.6, 28.4/1500, 10.0),
    ("APS-C 18 mm f/11 at 3 m, beyond the hyperfocal distance", 18, 11, 28.4/1500, 3.0),
    ("phone 5.7 mm f/1.8 at 2 m", 5.7, 1.8, 9.5/1500, 2.0),
    ("1-inch compact 37.1 mm f/4 at 5 m", 37.1, 4, 15.86/1500, 5.0),
]

RIM = 1.0  # height on the lens of the rim ray, mm: any height gives the same focus


def heights_on_sensor(y, u, v, f):
    """Heights on the sensor (v behind the lens) of the chief and the rim ray from height y, u in
    front of the lens."""
    chief = -y / u * v
    slope = (RIM - y) / u - RIM / f
    rim = RIM + slope * v
    return chief, rim


def focus_lens(distance, f):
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
    v = focus_lens(distance, f)
    u = distance - v
    half = size_m * 1000 / 2
    chief, rim = heights_on_sensor(half, u, v, f)
    assert abs(chief - rim) <= 1e-9 * abs(chief), (chief, rim)
    pixels = 2 * abs(chief) * width_px / width_mm
    angle = math.degrees(2 * math.atan(width_mm / 2 / v))
    return pixels, angle


def blur(point, f, v, aperture):
    """The disc on the sensor (v behind the lens) of a point on the axis `point` mm from the
    sensor plane, through the rim of an aperture `aperture` mm wide."""
    u = point - v
    rim = aperture / 2
    slope = rim / u - rim / f
    return 2 * abs(rim + slope * v)


def zone_end(f, v, aperture, circle, near, far):
    """The distance between `near` and `far` where the blur grows to the circle."""
    inside, outside = (far, near) if blur(near, f, v, aperture) > circle else (near, far)
    for _ in range(300):
        mid = math.sqrt(inside * outside)
        if blur(mid, f, v, aperture) > circle:
            outside = mid
        else:
            inside = mid
    return math.sqrt(inside * outside)


def sharp_zone(f, fnumber, circle, focus_m):
    focus = focus_m * 1000
    v = focus_lens(focus, f)
    aperture = f / fnumber
    near = zone_end(f, v, aperture, circle, 4 * f * 1.000001, focus)
    farthest = 1e12
    far = math.inf if blur(farthest, f, v, aperture) <= circle else \
        zone_end(f, v, aperture, circle, focus, farthest)
    return near / 1000, far / 1000


def print_sharp_zones():
    print("# Sharp zones of an ideal thin lens, ray-traced by trace.py in this folder; regenerate"
          " with it.")
    print("# name | focal length mm | f-number | circle of confusion mm | focus from the sensor "
          "plane m | near end m | far end m (inf: infinity)")
    for name, f, fnumber, circle, focus_m in SHARP_ZONES:
        near, far = sharp_zone(f, fnumber, circle, focus_m)
        far_text = "inf" if math.isinf(far) else f"{far:.9f}"
        print(f"{name} | {f:g} | {fnumber:g} | {circle:.9f} | {focus_m:g} | {near:.9f} | "
              f"{far_text}")


def main():
    if sys.argv[1:] == ["sharp-zones"]:
        print_sharp_zones()
        return
    print("# Ideal thin lens, ray-traced by trace.py in this folder; regenerate with it.")
    print("# name | sensor width mm | image width px | focal length mm | distance from the "
          "sensor plane m | object size m | object size px | angle of view degrees")
    for name, width_mm, width_px, f, distance, size in CASES:
        pixels, angle = trace(width_mm, width_px, f, distance, size)
        print(f"{name} | {width_mm:g} | {width_px} | {f:g} | {distance:g} | {size:g} | "
              f"{pixels:.9f} | {angle:.9f}")


if __name__ == "__main__":
    main()
