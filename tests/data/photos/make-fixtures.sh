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
    "set Exif.Photo.LensModel EF50mm f/1.8 II" "set Exif.Photo.FNumber 56/10"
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

# Olympus writes its millimetres over a denominator of 10 that is not part of the value:
# 250/10 is 0.25 m.
blank olympus-focus-tenths.jpg
tags olympus-focus-tenths.jpg "set Exif.Image.Make OLYMPUS CORPORATION" "set Exif.Image.Model E-M1MarkII" \
    "set Exif.Photo.FocalLength 60/1" "set Exif.Photo.FocalLengthIn35mmFilm 120" \
    "set Exif.Photo.MakerNote Undefined 79 76 89 77 80 85 83 0 73 73 3 0 1 0 80 32 4 0 1 0 0 0 30 0 0 0 0 0 0 0 1 0 5 3 5 0 1 0 0 0 48 0 0 0 0 0 0 0 250 0 0 0 10 0 0 0"

# Maker note distances in millimetres: Casio's object distance, Minolta's focus distance.
blank casio-distance.jpg
tags casio-distance.jpg "set Exif.Image.Make CASIO COMPUTER CO.,LTD." "set Exif.Image.Model EX-Z750" \
    "set Exif.Photo.FocalLength 79/10" "set Exif.Casio2.ObjectDistance 1500"
blank minolta-distance.jpg
tags minolta-distance.jpg "set Exif.Image.Make Minolta Co., Ltd." "set Exif.Image.Model DiMAGE 7" \
    "set Exif.Photo.FocalLength 72/10" "set Exif.MinoltaCsNew.FocusDistance 2500"

# A distance Quorvex does not read: Canon's second record (its unit differs by model); and an
# iPhone's maker note without a focus distance range.
blank canon-second-record.jpg
tags canon-second-record.jpg "set Exif.Image.Make Canon" "set Exif.Image.Model Canon PowerShot S95" \
    "set Exif.Photo.FocalLength 60/10" "set Exif.CanonSi.SubjectDistance 1236"
blank apple-maker-note.jpg
tags apple-maker-note.jpg "set Exif.Image.Make Apple" "set Exif.Image.Model iPhone 12" \
    "set Exif.Photo.FocalLength 42/10" \
    "set Exif.Photo.MakerNote Undefined 65 112 112 108 101 32 105 79 83 0 0 1 77 77 0 0"

# An iPhone 6 Plus's maker note, which the metadata library does not decode: "Apple iOS", NUL,
# version 1, "MM", then one IFD (offsets from the note's start) of the maker note version
# (signed long 14), the acceleration vector (3 signed rationals at 56) and the focus distance
# range (2 signed rationals at 80: 305/1000 and 387/1000 m), and no next IFD.
blank apple-focus-range.jpg
tags apple-focus-range.jpg "set Exif.Image.Make Apple" "set Exif.Image.Model iPhone 6 Plus" \
    "set Exif.Photo.FocalLength 415/100" "set Exif.Photo.FocalLengthIn35mmFilm 29" \
    "set Exif.Photo.MakerNote Undefined 65 112 112 108 101 32 105 79 83 0 0 1 77 77 0 3 0 1 0 9 0 0 0 1 0 0 0 14 0 8 0 10 0 0 0 3 0 0 0 56 0 12 0 10 0 0 0 2 0 0 0 80 0 0 0 0 255 255 255 255 0 0 0 1 0 0 0 2 0 0 0 100 255 255 255 158 0 0 0 100 0 0 1 49 0 0 3 232 0 0 1 131 0 0 3 232"

# A Canon maker note an editor moved by 132 bytes without rewriting the offsets inside it (they
# count from the Exif block's start): its records are then read from the bytes before it, here
# the editor's name. ExifTool warns "Possibly incorrect maker notes offsets (fix by 132?)"; with
# -FixBase it reads lens 137 and the focus range 48-209 m that were written.
blank canon-moved-note.jpg
tags canon-moved-note.jpg "set Exif.Image.Make Canon" "set Exif.Image.Model Canon EOS 5D Mark II" \
    "set Exif.Photo.FocalLength 50/1" "set Exif.CanonCs.LensType 137" \
    "set Exif.CanonFi.FocusDistanceUpper 20900" "set Exif.CanonFi.FocusDistanceLower 4800"
python3 - canon-moved-note.jpg 132 <<'PY'
import struct, sys
name, shift = sys.argv[1], int(sys.argv[2])
data = open(name, "rb").read()
at = 2
while data[at + 1] != 0xE1:
    at += 2 + int.from_bytes(data[at + 2:at + 4], "big")
end = at + 2 + int.from_bytes(data[at + 2:at + 4], "big")
tiff = bytearray(data[at + 10:end])  # after the marker, the length and "Exif\0\0"
u16 = lambda o: struct.unpack_from("<H", tiff, o)[0]
u32 = lambda o: struct.unpack_from("<I", tiff, o)[0]
def entry(ifd, tag):
    return next(ifd + 2 + 12 * i for i in range(u16(ifd)) if u16(ifd + 2 + 12 * i) == tag)
note = entry(u32(entry(u32(4), 0x8769) + 8), 0x927C)
start = u32(note + 8)
assert start + u32(note + 4) == len(tiff), "the maker note ends the Exif block"
struct.pack_into("<I", tiff, note + 8, start + shift)
tiff[start:start] = (b"Adobe Photoshop Lightroom Classic 12.0 (Windows) " * 3)[:shift]
segment = b"\xFF\xE1" + (len(tiff) + 8).to_bytes(2, "big") + b"Exif\0\0" + tiff
open(name, "wb").write(data[:at] + segment + data[end:])
PY

# A Canon maker note whose records are whole, but whose lens number no lens has.
blank canon-unknown-lens.jpg
tags canon-unknown-lens.jpg "set Exif.Image.Make Canon" "set Exif.Image.Model Canon EOS 5D Mark II" \
    "set Exif.Photo.FocalLength 50/1" "set Exif.CanonCs.LensType 24899" \
    "set Exif.CanonFi.FocusDistanceUpper 350" "set Exif.CanonFi.FocusDistanceLower 250"

# The Exif subject distance comes before any XMP one.
blank sony-subject.jpg
tags sony-subject.jpg "set Exif.Image.Make SONY" "set Exif.Image.Model ILCE-7" \
    "set Exif.Photo.FocalLength 35/1" "set Exif.Photo.FocalLengthIn35mmFilm 35" \
    "set Exif.Photo.SubjectDistance 25/10" "set Exif.Photo.PixelXDimension 6000" \
    "set Exif.Photo.PixelYDimension 4000" "set Xmp.aux.ApproximateFocusDistance 9/1" \
    "set Exif.Photo.FNumber 8/1"

# Make and Model padded to 92 bytes, one with NULs and one with blanks, as some phones write
# them. The tool trims what it is given, so placeholders are written and then replaced.
blank padded-names.jpg
tags padded-names.jpg "set Exif.Image.Make HTC$(printf '#%.0s' $(seq 88))" \
    "set Exif.Image.Model HTC One$(printf '%%%.0s' $(seq 84))" \
    "set Exif.Photo.FocalLength 382/100" "set Exif.Photo.FocalLengthIn35mmFilm 28"
perl -0777 -pi -e 's/#{88}/"\0" x 88/e; s/%{84}/" " x 84/e' padded-names.jpg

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

# The camera and its focal lengths only in XMP: an editor stripped the Exif.
blank xmp-only.jpg
tags xmp-only.jpg "set Xmp.tiff.Make FUJIFILM" "set Xmp.tiff.Model FinePixS1Pro" \
    "set Xmp.exif.FocalLength 50/1" "set Xmp.exif.FocalLengthIn35mmFilm 75"

# A photo cropped from 24 x 16 to 20 x 16, of a camera the catalogue lacks: Exif still records
# the camera's frame.
convert -size 20x16 xc:gray50 cropped-frame.jpg
tags cropped-frame.jpg "set Exif.Image.Make NIKON CORPORATION" "set Exif.Image.Model NIKON D5600" \
    "set Exif.Photo.FocalLength 35/1" "set Exif.Photo.FocalLengthIn35mmFilm 52" \
    "set Exif.Photo.PixelXDimension 24" "set Exif.Photo.PixelYDimension 16"
# The same cut large enough to tell from a JPEG's block padding: 200 x 160 of a 240 x 160 frame.
convert -size 200x160 xc:gray50 cropped-wide.jpg
tags cropped-wide.jpg "set Exif.Image.Make NIKON CORPORATION" "set Exif.Image.Model NIKON D5600" \
    "set Exif.Photo.FocalLength 35/1" "set Exif.Photo.FocalLengthIn35mmFilm 52" \
    "set Exif.Photo.PixelXDimension 240" "set Exif.Photo.PixelYDimension 160"

# An ICC profile whose stated size is not its size, after a good Exif block: the metadata
# library gives up at the profile. The segment is put in after the Exif segment by hand.
blank bad-icc.jpg
tags bad-icc.jpg "set Exif.Image.Make Canon" "set Exif.Image.Model Canon EOS 5D Mark II" \
    "set Exif.Photo.FocalLength 50/1"
python3 - bad-icc.jpg <<'PY'
import sys
name = sys.argv[1]
data = open(name, "rb").read()
at = 2
while data[at + 1] != 0xE1:
    at += 2 + int.from_bytes(data[at + 2:at + 4], "big")
at += 2 + int.from_bytes(data[at + 2:at + 4], "big")
profile = b"ICC_PROFILE\0\x01\x01" + (1000).to_bytes(4, "big") + b"not a profile"
segment = b"\xFF\xE2" + (len(profile) + 2).to_bytes(2, "big") + profile
open(name, "wb").write(data[:at] + segment + data[at:])
PY

# A Canon CR3 (ISO media of brand "crx ") that holds no metadata at all: its file type box
# and 80 bytes of free space, since shorter files are no image to the metadata library.
{ printf '\0\0\0\x18ftypcrx \0\0\0\x01crx isom\0\0\0\x50free'; head -c 72 /dev/zero; } > empty.cr3

# A photo cut short inside its Exif block.
head -c 100 canon-range.jpg > truncated.jpg

# A TIFF whose first page is only a thumbnail of the second.
convert -size 6x4 xc:white small.tif
convert -size 24x16 xc:gray50 large.tif
convert small.tif large.tif two-pages.tif
rm small.tif large.tif

# HEICs written with libheif (make-heic.cpp): a phone's camera data in the Exif item, which the
# metadata library does not find where libheif puts it, and the same with an ICC profile whose
# stated size is not its size, on which the metadata library gives up.
g++ -std=c++20 -o make-heic make-heic.cpp $(pkg-config --cflags --libs libheif)
blank phone-exif.jpg
tags phone-exif.jpg "set Exif.Image.Make samsung" "set Exif.Image.Model SM-S911B" \
    "set Exif.Photo.FocalLength 54/10" "set Exif.Photo.FocalLengthIn35mmFilm 23"
exiftool -b -Exif phone-exif.jpg > phone-exif.tif
: > no-profile.icc
printf '\0\0\x03\xe8not a colour profile' > bad-profile.icc
./make-heic phone-exif.tif no-profile.icc phone.heic
./make-heic phone-exif.tif bad-profile.icc bad-icc.heic
rm make-heic phone-exif.jpg phone-exif.tif no-profile.icc bad-profile.icc

# HEIC, which the metadata library reads only with its ISO media parser switched on.
convert -size 24x16 xc:gray50 blank.heic
# AVIF, the same container with an AV1 picture.
convert -size 20x12 xc:gray50 blank.avif

printf 'This is a text file, not a photo.\n' > not-a-photo.jpg

# A phone the catalogue lacks, recording neither a focal length nor a 35 mm equivalent nor a
# distance: nothing of it can replace what an earlier photo filled in.
blank phone-no-focal.jpg
tags phone-no-focal.jpg "set Exif.Image.Make SAMSUNG" "set Exif.Image.Model GT-I9505"
