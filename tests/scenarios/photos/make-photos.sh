#!/usr/bin/env bash
# Writes the photos the window scenarios open: blank 24 x 16 JPEGs from ImageMagick with tags
# written by the exiv2 command-line tool. The files are checked in; run this again only to
# change them.
set -euo pipefail
cd "$(dirname "$0")"

# A camera no catalogue row names; its 35 mm equivalent gives the crop factor 1.5.
convert -size 24x16 xc:gray50 unknown-camera.jpg
exiv2 -M"set Exif.Image.Make Brand" -M"set Exif.Image.Model Cam 1" \
    -M"set Exif.Photo.FocalLength 30/1" -M"set Exif.Photo.FocalLengthIn35mmFilm 45" \
    unknown-camera.jpg

# A focal length too short for the camera's sensor, with a recorded distance.
convert -size 24x16 xc:gray50 nikon-wide.jpg
exiv2 -M"set Exif.Image.Make NIKON CORPORATION" -M"set Exif.Image.Model NIKON D800E" \
    -M"set Exif.Photo.FocalLength 10/1" -M"set Exif.Photo.FocalLengthIn35mmFilm 10" \
    -M"set Exif.Photo.SubjectDistance 5/1" nikon-wide.jpg
