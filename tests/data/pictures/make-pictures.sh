#!/usr/bin/env bash
# Writes the pictures of this folder, one folder per format the photo helper reads and two of
# files it refuses; each picture is 24 x 16 pixels. The files are checked in; run this again only
# to change them (ImageMagick, libheif through ImageMagick's HEIC and AVIF writers).
set -euo pipefail
cd "$(dirname "$0")"
rm -rf jpeg png webp tiff bmp gif heic avif refused unknown
mkdir -p jpeg png webp tiff bmp gif heic avif refused unknown

picture() { convert -size 24x16 gradient:red-blue "$@"; }

picture -quality 90 jpeg/baseline.jpg
picture -interlace JPEG jpeg/progressive.jpg
picture -colorspace CMYK jpeg/cmyk.jpg
picture -colorspace Gray jpeg/grey.jpg
picture PNG24:png/colour.png
picture -type Palette png/palette.png
picture -colorspace Gray -depth 16 PNG:png/grey-16-bit.png
picture -quality 80 webp/lossy.webp
picture -define webp:lossless=true webp/lossless.webp
picture -endian LSB tiff/little-endian.tif
picture -define tiff:endian=msb -compress zip tiff/big-endian-deflate.tif
picture bmp/colour.bmp
picture -type Palette BMP3:bmp/palette.bmp
picture gif/colour.gif
picture -quality 50 heic/colour.heic
picture -quality 50 avif/colour.avif

# Formats Qt's plugins decode but the helper does not read. In refused/, those the metadata
# library reads, so that they get as far as their picture: a layered image, and an XMP sidecar,
# which Qt would take for a drawing by its content. In unknown/, those the metadata library
# already refuses: an icon, an Apple icon, a Targa, an animation, a wireless bitmap, a portable
# pixmap, a drawing.
picture refused/layers.psd
svg='<svg xmlns="http://www.w3.org/2000/svg" width="24" height="16"><rect width="24" height="16" fill="red"/></svg>'
cat > refused/sidecar-drawing.xmp <<XMP
<?xml version="1.0" encoding="UTF-8"?>
<x:xmpmeta xmlns:x="adobe:ns:meta/"><rdf:RDF xmlns:rdf="http://www.w3.org/1999/02/22-rdf-syntax-ns#"><rdf:Description xmlns:tiff="http://ns.adobe.com/tiff/1.0/" tiff:Make="Canon" tiff:Model="Canon EOS 5D Mark II"/></rdf:RDF></x:xmpmeta>
$svg
XMP
picture unknown/icon.ico
# An Apple icon: its header, then one element of a 16 x 16 PNG.
png=$(mktemp)
convert -size 16x16 gradient:red-blue png:"$png"
element=$(( $(stat -c %s "$png") + 8 ))
{
    printf 'icns'; printf '%08x' $(( element + 8 )) | xxd -r -p
    printf 'icp4'; printf '%08x' "$element" | xxd -r -p; cat "$png"
} > unknown/apple-icon.icns
rm "$png"
picture unknown/truevision.tga
picture unknown/animation.mng
picture unknown/wireless.wbmp
picture unknown/pixmap.ppm
echo "$svg" > unknown/drawing.svg
