#pragma once

// Writers of the tests' own, standing in for the formats' writers.
#include "CleanWriter.h"

#include <QFile>
#include <QString>

inline QString fixture(const char* name) {
  return QStringLiteral(TESSALY_TEST_DATA "/") + QString::fromUtf8(name);
}

inline QByteArray readAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline bool writeAll(const QString& path, const QByteArray& content) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
         file.write(content) == content.size();
}

// Writes a picture that holds nothing that travels.
inline WriterOutcome writePlain(const QString&, const QString& target, const CleanOptions&) {
  if (!writeAll(target, readAll(fixture("picture/plain.jpg"))))
    return {{QStringLiteral("書けない"), QStringLiteral("cannot write")}, {}};
  return {};
}

inline WriterOutcome writeNothingAndFail(const QString&, const QString&, const CleanOptions&) {
  return {{QStringLiteral("壊れています"), QStringLiteral("the package is damaged")}, {}};
}

// Copies the original as it is: everything that had to go is still there.
inline WriterOutcome writeUnchanged(const QString& source, const QString& target,
                                    const CleanOptions&) {
  writeAll(target, readAll(source));
  return {};
}

inline WriterOutcome writeGarbage(const QString&, const QString& target, const CleanOptions&) {
  writeAll(target, QByteArray(600, '\x01'));
  return {{}, {QString()}};
}
