#!/usr/bin/env bash
# Writes the pictures under clean/ that the clean copy is tested on: drawn by
# ImageMagick or libjpeg-turbo's cjpeg (progressive scans, restart markers,
# CMYK), tagged by exiftool as cameras, phones and editors do, some with a
# file appended after the picture. Needs imagemagick, libjpeg-turbo-progs and
# libimage-exiftool-perl; neither the build nor the tests do.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
out="$here/clean"
mkdir -p "$out"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
exif=(exiftool -q -overwrite_original)
appended() { printf 'PK\003\004 APPENDED-SECRET payroll.xlsx' >> "$1"; }

convert -size 64x48 plasma:fractal -seed 7 -strip "$work/drawn.ppm"
convert -size 8x8 xc:orange -strip "$work/thumb.jpg"
tags=(-GPSLatitude=35.681236 -GPSLatitudeRef=N -GPSLongitude=139.767125 -GPSLongitudeRef=E
  -Make=Orvo -Model="Orvo X100" -SerialNumber=SN-0042-7781 -Artist="Hanako Sato"
  -Software="PhotoTool 2.0" -DateTimeOriginal="2024:05:01 09:30:00"
  -XMP-dc:Creator="Hanako Sato" -XMP-xmpMM:DocumentID=xmp.did:0a1b2c3d)

# A phone's photo: turned a quarter, with a thumbnail, IPTC, a comment, and
# a file appended after it.
convert "$work/drawn.ppm" -quality 90 "$out/photo.jpg"
"${exif[@]}" "${tags[@]}" -Orientation#=6 "-ThumbnailImage<=$work/thumb.jpg" \
  -IPTC:By-line="Taro Yamada" -Comment="shot at home" "$out/photo.jpg"
appended "$out/photo.jpg"

# Progressive, with a restart marker after every row of blocks.
cjpeg -progressive -restart 1 -quality 85 "$work/drawn.ppm" > "$out/progressive.jpg"
"${exif[@]}" "${tags[@]}" -Orientation#=1 "$out/progressive.jpg"

# CMYK: the Adobe segment's colour transform is needed to decode it.
convert "$work/drawn.ppm" -colorspace CMYK -quality 90 "$out/cmyk.jpg"
"${exif[@]}" "${tags[@]}" -Orientation#=8 "$out/cmyk.jpg"

# A PNG with text, time, Exif (turned) and XMP chunks, then an appended file.
convert "$work/drawn.ppm" -define png:exclude-chunks=date,time "$out/photo.png"
"${exif[@]}" "${tags[@]}" -Orientation#=3 -PNG:Author="Hanako Sato" \
  -PNG:Comment="draft for the board" -PNG:ModifyDate="2024:05:02 08:15:30" "$out/photo.png"
appended "$out/photo.png"

# A palette PNG with transparency and gamma: chunks that must stay.
convert -size 32x32 xc:none -fill red -draw 'circle 16,16 16,4' -colors 4 \
  -define png:exclude-chunks=date,time PNG8:"$out/palette.png"
"${exif[@]}" -PNG:Author="Hanako Sato" "$out/palette.png"
