#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>

#include "PdfToUnicode.h"

#include <qpdf/QPDFObjectHandle.hh>

// Limits that keep a hostile PDF from taking the reader's memory or time.
namespace PdfLimits {
constexpr qint64 FileBytes = 128 * 1024 * 1024;
constexpr size_t StreamBytes = 4 * 1024 * 1024;
constexpr qsizetype ContentBytesPerRevision = 16 * 1024 * 1024;
constexpr int Pages = 500;
constexpr int OlderRevisions = 16;
constexpr int ItemsPerList = 1000;
constexpr int TextRunsPerRevision = 20000;
} // namespace PdfLimits

// A stream's decoded data; throws std::runtime_error past `limit` bytes, so a
// small compressed stream cannot unpack into gigabytes.
QByteArray cappedStreamData(QPDFObjectHandle stream, size_t limit = PdfLimits::StreamBytes);

// A string or name as text (PDFDocEncoding or UTF-16), else empty.
QString pdfText(QPDFObjectHandle object);

// A text string or a stream holding text (such as JavaScript), else empty.
QString pdfTextOrStream(QPDFObjectHandle object);

// The strings that the text operators (Tj, TJ, ' and ") of a content stream
// show, one run per operator: through the ToUnicode map of the font chosen
// last (Tf) where it has one, else simply, as UTF-16 or one byte a character.
QStringList contentTextRuns(const QByteArray& content, int maxRuns, const PdfFontMaps& fonts = {});

class QPDF;

// The trailer's /Info entries that hold text, by key ("/Author" ...).
QMap<QString, QString> infoValues(QPDF& pdf);

// Prepares a document object for untrusted input: the library's warnings and
// notes go nowhere (they would land on the command line's output), as the
// reader reports what it could not read itself.
void silence(QPDF& pdf);
