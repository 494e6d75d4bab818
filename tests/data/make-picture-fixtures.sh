#!/usr/bin/env bash
# Writes the pictures under picture/ that the inspection is tested on:
# ImageMagick draws them without any metadata, exiftool writes the tags a
# camera, an editor or a phone leaves behind. Needs imagemagick and
# libimage-exiftool-perl; neither the build nor the tests do.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
out="$here/picture"
mkdir -p "$out"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
exif=(exiftool -q -overwrite_original)

convert -size 16x16 xc:steelblue -strip "$out/plain.jpg"
convert -size 16x16 xc:steelblue -strip -define png:exclude-chunks=date,time "$out/plain.png"
convert -size 8x8 xc:orange -strip "$work/thumb.jpg"

cp "$out/plain.jpg" "$out/camera.jpg"
"${exif[@]}" -GPSLatitude=35.681236 -GPSLatitudeRef=N -GPSLongitude=139.767125 \
  -GPSLongitudeRef=E -Make="Orvo" -Model="Orvo X100" -SerialNumber="SN-0042-7781" \
  -LensModel="Orvo 23mm" -LensSerialNumber="LS-5501" -OwnerName="Hanako Sato" \
  -Artist="Hanako Sato" -Copyright="(c) Example Trading" -Software="PhotoTool 2.0" \
  -DateTimeOriginal="2024:05:01 09:30:00" "-ThumbnailImage<=$work/thumb.jpg" \
  -IPTC:By-line="Taro Yamada" -XMP-xmpMM:DocumentID="xmp.did:0a1b2c3d" \
  -XMP-xmpMM:HistoryAction=created -XMP-xmpMM:HistorySoftwareAgent="PhotoTool 2.0" \
  -XMP-xmpMM:HistoryWhen="2024:05:01 10:00:00" "$out/camera.jpg"

# South and west: the signs of the position.
cp "$out/plain.jpg" "$out/south-west.jpg"
"${exif[@]}" -GPSLatitude=33.8688 -GPSLatitudeRef=S -GPSLongitude=70.6693 -GPSLongitudeRef=W \
  "$out/south-west.jpg"

cp "$out/plain.png" "$out/text.png"
"${exif[@]}" -PNG:Author="Hanako Sato" -PNG:Comment="draft for the board" \
  -PNG:ModifyDate="2024:05:02 08:15:30" "$out/text.png"
# -z: a compressed text chunk.
"${exif[@]}" -z -PNG:Description="$(printf 'note for the packed chunk %.0s' 1 2 3 4 5 6 7 8)" "$out/text.png"

convert -size 16x16 xc:steelblue -strip -compress none "$out/artist.tif"
"${exif[@]}" -Artist="Jiro Suzuki" -Make="Scanmaster" "$out/artist.tif"

printf 'JFIF? no, just text that claims to be a picture\n' > "$out/not-a-picture.jpg"

# Phone formats: the metadata sits in the HEIF item table and WebP's chunks.
convert -size 16x16 xc:steelblue -strip "$out/phone.heic"
convert -size 16x16 xc:steelblue -strip "$out/phone.webp"
"${exif[@]}" -GPSLatitude=34.702485 -GPSLatitudeRef=N -GPSLongitude=135.495951 \
  -GPSLongitudeRef=E -Model="Orvo Phone 7" -XMP-dc:Creator="Hanako Sato" \
  "$out/phone.heic" "$out/phone.webp"
