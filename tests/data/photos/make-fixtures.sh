#!/usr/bin/env bash
# Writes the fixture photos of this folder: blank 24 x 16 images from ImageMagick with tags
# written by the exiv2 command-line tool, maker notes included. The files are checked in; run
# this again only to change them (ImageMagick, exiv2).
set -euo pipefail
cd "$(dirname "$0")"

blank() { convert -size 24x16 xc:gray50 "$1"; }
tags() { local file=$1; shift; local args=(); for m in "$@"; do args+=(-M "$m"); done; exiv2 "${args[@]}" "$file"; }

# Canon's focus range (cm), an unknown subject distance, and an embedded thumbnail.
blank canon-range.jpg
tags canon-range.jpg "set Exif.Image.Make Canon" "set Exif.Image.Model Canon EOS 5D Mark II" \
    "set Exif.Photo.FocalLength 50/1" "set Exif.Photo.FocalLengthIn35mmFilm 50" \
    "set Exif.Photo.SubjectDistance 0/1" \
    "set Exif.CanonFi.FocusDistanceUpper 350" "set Exif.CanonFi.FocusDistanceLower 250" \
    "set Exif.Photo.LensModel EF50mm f/1.8 II"
convert -size 8x6 xc:white canon-range-thumb.jpg
exiv2 -it canon-range.jpg
rm canon-range-thumb.jpg

# Every source before the XMP subject distance says infinity or is no number.
blank infinity.jpg
tags infinity.jpg "set Exif.Image.Make Canon" "set Exif.Image.Model Canon EOS 5D Mark II" \
    "set Exif.Photo.FocalLength Ascii abc" "set Exif.Photo.FocalLengthIn35mmFilm 0" \
    "set Exif.Photo.SubjectDistance 4294967295/1" \
    "set Exif.CanonFi.FocusDistanceUpper 65535" "set Exif.CanonFi.FocusDistanceLower 500" \
    "set Xmp.exif.SubjectDistance 12/5" "set Xmp.aux.ApproximateFocusDistance 7/2"

# Nikon's lens data (version 0101, not encrypted), turned a quarter (orientation 6).
blank nikon-lens-data.jpg
tags nikon-lens-data.jpg "set Exif.Image.Make NIKON CORPORATION" "set Exif.Image.Model NIKON D800E" \
    "set Exif.Image.Orientation 6" "set Exif.Photo.FocalLength 850/10" \
    "set Exif.Photo.FocalLengthIn35mmFilm 85" \
    "set Exif.Nikon3.LensData Undefined 48 49 48 49 0 0 0 0 0 0 0 0 0 0 0 0 0 0"
tags nikon-lens-data.jpg "set Exif.NikonLd2.FocusDistance 100"

# Olympus focus information in mm. The maker note is written whole, in one go: exiv2 0.27
# rewrites an existing Olympus maker note with a header that it then cannot read itself.
blank olympus-focus.jpg
tags olympus-focus.jpg "set Exif.Image.Make OLYMPUS IMAGING CORP.  " "set Exif.Image.Model E-M5            " \
    "set Exif.Photo.FocalLength 12/1" "set Exif.Photo.FocalLengthIn35mmFilm 24" \
    "set Exif.Photo.MakerNote Undefined 79 76 89 77 80 85 83 0 73 73 3 0 1 0 80 32 4 0 1 0 0 0 30 0 0 0 0 0 0 0 1 0 5 3 5 0 1 0 0 0 48 0 0 0 0 0 0 0 226 4 0 0 1 0 0 0"

# The Exif subject distance comes before any XMP one.
blank sony-subject.jpg
tags sony-subject.jpg "set Exif.Image.Make SONY" "set Exif.Image.Model ILCE-7" \
    "set Exif.Photo.FocalLength 35/1" "set Exif.Photo.FocalLengthIn35mmFilm 35" \
    "set Exif.Photo.SubjectDistance 25/10" "set Exif.Photo.PixelXDimension 6000" \
    "set Exif.Photo.PixelYDimension 4000" "set Xmp.aux.ApproximateFocusDistance 9/1"

# Values out of range: each is listed with its reason.
blank implausible.jpg
tags implausible.jpg "set Exif.Image.Make Brand" "set Exif.Image.Model Cam" \
    "set Exif.Photo.FocalLength 6000/1" "set Exif.Photo.FocalLengthIn35mmFilm 28" \
    "set Exif.Image.Orientation 9" "set Exif.Photo.SubjectDistance 20000/1" \
    "set Xmp.aux.ApproximateFocusDistance -3"

# A 35 mm equivalent no sensor could give with this focal length, and a rational x/0.
blank crop-mismatch.jpg
tags crop-mismatch.jpg "set Exif.Image.Make Brand" "set Exif.Image.Model Cam" \
    "set Exif.Photo.FocalLength 50/1" "set Exif.Photo.FocalLengthIn35mmFilm 2" \
    "set Exif.Image.Orientation 3" "set Exif.Photo.SubjectDistance 1/0"

blank no-metadata.jpg

# A photo cut short inside its Exif block.
head -c 100 canon-range.jpg > truncated.jpg

# A TIFF whose first page is only a thumbnail of the second.
convert -size 6x4 xc:white small.tif
convert -size 24x16 xc:gray50 large.tif
convert small.tif large.tif two-pages.tif
rm small.tif large.tif

# HEIC, which the metadata library reads only with its ISO media parser switched on.
convert -size 24x16 xc:gray50 blank.heic
# AVIF, the same container with an AV1 picture.
convert -size 20x12 xc:gray50 blank.avif

printf 'This is a text file, not a photo.\n' > not-a-photo.jpg
