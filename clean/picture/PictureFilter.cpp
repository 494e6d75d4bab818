/*
 * Chooses the filter from the first bytes: the JPEG start marker or the PNG signature. Anything
 * else gives nullopt.
 */
#include "PictureFilter.h"

#include "JpegFilter.h"
#include "PngFilter.h"

std::optional<QByteArray> filterPicture(const QByteArray& picture) {
  if (picture.startsWith(QByteArrayView("\xFF\xD8", 2)))
    return filterJpeg(picture);
  if (picture.startsWith(PngSignature))
    return filterPng(picture);
  return std::nullopt;
}
