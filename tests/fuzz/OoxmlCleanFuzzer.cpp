// libFuzzer target: the clean copy of OOXML packages on arbitrary bytes.
// Whatever the writer makes of a package must itself be a package it can
// clean again.
#include "FormatError.h"
#include "OoxmlPartCleaner.h"
#include "office/ZipArchive.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CleanOptions everything;
  everything.removeHidden = everything.removeNotes = everything.removeAttachments =
      everything.removeMacros = everything.removeLinks = true;
  for (const CleanOptions& options : {CleanOptions{}, everything}) {
    QByteArray copy;
    QStringList kept;
    try {
      const ZipArchive zip(
          QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
      copy = cleanOoxmlPackage(zip, options, QString(), 0, kept);
    } catch (const FormatError&) {
      continue;
    }
    try {
      const ZipArchive again(copy);
      cleanOoxmlPackage(again, options, QString(), 0, kept);
    } catch (const FormatError&) {
      std::abort(); // the writer wrote what it cannot read
    }
  }
  return 0;
}
