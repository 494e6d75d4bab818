/*
 * Produces a reproducible set of damaged input files. It first gathers seed files from the
 * test-data and fuzz-corpus folders, plus one generated PDF. For each output it then picks a seed
 * and an extension and applies one random mutation. Every choice comes from one Mutator seeded
 * with a constant, so the same count yields the same files on every run. write returns the created
 * names, or an empty list as soon as one file cannot be opened or written.
 */
#include "HostileFiles.h"

#include "PdfWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <random>
#include <vector>

namespace {

struct Seed {
  QByteArray bytes;
  QString extension;
};

void addFolder(std::vector<Seed>& seeds, const QString& folder) {
  // Name order keeps the seed list, and with it every output, stable. A missing folder adds
  // nothing and unreadable files are skipped.
  for (const QFileInfo& file : QDir(folder).entryInfoList(QDir::Files, QDir::Name)) {
    QFile input(file.filePath());
    if (input.open(QIODevice::ReadOnly))
      seeds.push_back({input.readAll(), u'.' + file.suffix()});
  }
}

std::vector<Seed> seeds() {
  std::vector<Seed> all;
  addFolder(all, QStringLiteral(TESSALY_TEST_DATA "/office"));
  addFolder(all, QStringLiteral(TESSALY_TEST_DATA "/ole"));
  addFolder(all, QStringLiteral(TESSALY_FUZZ_CORPUS "/shell_link"));
  addFolder(all, QStringLiteral(TESSALY_FUZZ_CORPUS "/compound_file"));
  addFolder(all, QStringLiteral(TESSALY_FUZZ_CORPUS "/office_package"));
  // The PDF seed is built rather than read, and its Title holds non-ASCII text.
  const QByteArray pdf =
      PdfWriter::document({{"Title", PdfWriter::text(QStringLiteral("「秘」計画"))},
                           {"Author", "(A)"},
                           {"CreationDate", "(D:20231215140509+09'00')"}},
                          3);
  all.push_back({pdf, QStringLiteral(".pdf")});
  return all;
}

class Mutator {
public:
  explicit Mutator(unsigned seed)
      : random_(seed) {}

  // n must be at least 1. Callers pass size + 1 so that an empty input still gives a valid range.
  int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
  char byte() { return char(below(256)); }

  QByteArray mutate(QByteArray bytes) {
    const int size = int(bytes.size());
    // Eight equally likely cases: truncate, change up to 20 bytes, overwrite a run with 0xFF or
    // zero, empty, keep at most 512 bytes then add noise, splice in a copied slice, or pure noise.
    switch (below(8)) {
    case 0:
      return bytes.left(below(size + 1));
    case 1:
      for (int i = 1 + below(20); i > 0 && size > 0; --i)
        bytes[below(size)] = byte();
      return bytes;
    case 2:
      return overwrite(bytes, '\xFF');
    case 3:
      return overwrite(bytes, '\0');
    case 4:
      return QByteArray();
    case 5:
      // A sound beginning, then noise.
      return bytes.left(512) + noise(below(16384));
    case 6: {
      const int at = below(size + 1);
      // Inserts at position at up to 4096 bytes copied from a random offset. mid stops at the end,
      // so the slice may be shorter or empty.
      return bytes.left(at) + bytes.mid(below(size + 1), below(4096)) + bytes.mid(at);
    }
    default:
      return noise(below(65536));
    }
  }

private:
  QByteArray overwrite(QByteArray bytes, char fill) {
    if (bytes.isEmpty())
      return bytes;
    const int at = below(int(bytes.size()));
    // Run length is 1 to 1024, capped at the end: at=90 in 100 bytes gives at most 10.
    const int length = std::min(int(bytes.size()) - at, 1 + below(1024));
    bytes.replace(at, length, QByteArray(length, fill));
    return bytes;
  }
  QByteArray noise(int size) {
    QByteArray bytes(size, '\0');
    for (char& c : bytes)
      c = byte();
    return bytes;
  }

  std::mt19937 random_;
};

} // namespace

namespace HostileFiles {

QStringList write(const QString& folder, int count) {
  static const QStringList kExtensions = {QStringLiteral(".pdf"),  QStringLiteral(".docx"),
                                          QStringLiteral(".xlsx"), QStringLiteral(".pptx"),
                                          QStringLiteral(".doc"),  QStringLiteral(".xls"),
                                          QStringLiteral(".ppt"),  QStringLiteral(".lnk"),
                                          QStringLiteral(".odt"),  QStringLiteral(".txt")};
  const std::vector<Seed> all = seeds();
  Mutator mutator(20231215);
  QStringList names;
  for (int i = 0; i < count; ++i) {
    // The seed, the one-in-five check, the extension and the mutation all draw from one generator,
    // so reordering these calls changes every later file.
    const Seed& seed = all[size_t(mutator.below(int(all.size())))];
    // One in five under another kind's extension.
    const QString extension = mutator.below(5) == 0
                                  ? kExtensions[mutator.below(int(kExtensions.size()))]
                                  : seed.extension;
    const QString name =
        QStringLiteral("hostile-%1%2").arg(i, 4, 10, QLatin1Char('0')).arg(extension);
    QFile file(folder + u'/' + name);
    if (!file.open(QIODevice::WriteOnly) || file.write(mutator.mutate(seed.bytes)) < 0)
      return {};
    names << name;
  }
  return names;
}

} // namespace HostileFiles
