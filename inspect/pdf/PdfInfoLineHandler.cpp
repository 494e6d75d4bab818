#include "PdfInfoLineHandler.h"

#include "PdfInfoDate.h"
#include "ReportValues.h"
#include "TrimBlanks.h"
#include "ZenToHan.h"

#include <utility>

namespace {

// The document's strings, in the order pdfinfo prints them.
enum StringKey { Title, Subject, Keywords, Author, Creator, Producer, Created, Modified };

constexpr QLatin1StringView kStringPrefixes[PdfInfoLineHandler::kStringKeys] = {
    QLatin1StringView("Title:"),        QLatin1StringView("Subject:"),
    QLatin1StringView("Keywords:"),     QLatin1StringView("Author:"),
    QLatin1StringView("Creator:"),      QLatin1StringView("Producer:"),
    QLatin1StringView("CreationDate:"), QLatin1StringView("ModDate:"),
};

// What pdfinfo (poppler's and xpdf's) prints after the strings; none of it
// holds text of the document.
constexpr QLatin1StringView kFixedPrefixes[] = {
    QLatin1StringView("Custom Metadata:"), QLatin1StringView("Metadata Stream:"),
    QLatin1StringView("Tagged:"),          QLatin1StringView("UserProperties:"),
    QLatin1StringView("Suspects:"),        QLatin1StringView("Form:"),
    QLatin1StringView("JavaScript:"),      QLatin1StringView("Pages:"),
    QLatin1StringView("Encrypted:"),       QLatin1StringView("Page size:"),
    QLatin1StringView("Page rot:"),        QLatin1StringView("File size:"),
    QLatin1StringView("Optimized:"),       QLatin1StringView("PDF version:"),
};
constexpr QLatin1StringView kVersionPrefix("PDF version:");

// A hostile file can hold strings of any length; the report has no use for more.
constexpr qsizetype kMaxValue = 64 * 1024;
// The fixed part is about fifteen lines; more than this cannot all be it.
constexpr qsizetype kMaxTrailing = 64;

int stringKeyOf(const QString& line) {
  for (int key = 0; key < PdfInfoLineHandler::kStringKeys; ++key) {
    if (line.startsWith(kStringPrefixes[key], Qt::CaseInsensitive))
      return key;
  }
  return -1;
}

bool isFixedLine(const QString& line) {
  for (const QLatin1StringView prefix : kFixedPrefixes) {
    if (line.startsWith(prefix, Qt::CaseInsensitive))
      return true;
  }
  return false;
}

QString text(const QString& line, QLatin1StringView prefix) {
  return line.mid(prefix.size());
}

} // namespace

void PdfInfoLineHandler::JvCreateProcess1Read(const QString& line) {
  const int key = stringKeyOf(line);
  if (key < 0) {
    if (!trailing_.isEmpty() || isFixedLine(line))
      keepTrailing(line);
    else
      continueString(line);
    return;
  }
  // A string key after fixed lines: those were text of the value before.
  for (const QString& earlier : std::exchange(trailing_, {}))
    continueString(earlier);
  if (key > current_)
    startString(key, text(line, kStringPrefixes[key]));
  else
    continueString(line);
}

void PdfInfoLineHandler::startString(int key, const QString& rest) {
  current_ = key;
  taken_[key] = true;
  strings_[key] = rest.left(kMaxValue);
}

void PdfInfoLineHandler::continueString(const QString& line) {
  if (current_ < 0)
    return;
  QString& value = strings_[current_];
  if (value.size() < kMaxValue)
    value += (u'\n' + line).left(kMaxValue - value.size());
}

void PdfInfoLineHandler::keepTrailing(const QString& line) {
  if (trailing_.size() == kMaxTrailing)
    continueString(trailing_.takeFirst());
  trailing_ << line;
}

void PdfInfoLineHandler::finish() {
  const auto value = [&](int key) { return ZenToHan(trimBlanks(strings_[key])); };
  if (taken_[Title])
    values_.TitleStr = value(Title);
  if (taken_[Subject])
    values_.hyoudaiStr = value(Subject);
  if (taken_[Author])
    values_.sakuseisyaStr = value(Author);
  if (taken_[Creator] || taken_[Producer]) {
    const QString creator = value(Creator);
    const QString producer = value(Producer);
    values_.programumeiStr =
        creator.isEmpty() ? producer : (producer.isEmpty() ? creator : creator + u'/' + producer);
  }
  if (taken_[Created])
    values_.contentssakuseidateStr = pdfInfoDate(trimBlanks(strings_[Created]), currentYear_);
  if (taken_[Modified])
    values_.zenkaihozondateStr = pdfInfoDate(trimBlanks(strings_[Modified]), currentYear_);
  for (int key = 0; key < kStringKeys; ++key)
    delivered_ = delivered_ || (taken_[key] && key != Keywords);
  takeVersion();
}

void PdfInfoLineHandler::takeVersion() {
  for (auto line = trailing_.crbegin(); line != trailing_.crend(); ++line) {
    if (line->startsWith(kVersionPrefix, Qt::CaseInsensitive)) {
      values_.versionbangouStr = QStringLiteral("PDF-") + trimBlanks(text(*line, kVersionPrefix));
      delivered_ = true;
      return;
    }
  }
}
