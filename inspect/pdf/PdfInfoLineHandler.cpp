#include "PdfInfoLineHandler.h"

#include "PdfInfoDate.h"
#include "ReportValues.h"
#include "TrimBlanks.h"
#include "ZenToHan.h"

namespace {

enum class Item { Title, Subject, Author, Version, Creator, Producer, Created, Modified };

struct Prefix {
  QLatin1StringView text;
  Item item;
};

// Tried in this order; the first that matches is used.
constexpr Prefix kPrefixes[] = {
    {QLatin1StringView("Title:"), Item::Title},
    {QLatin1StringView("Subject:"), Item::Subject},
    {QLatin1StringView("Author:"), Item::Author},
    {QLatin1StringView("PDF version:"), Item::Version},
    {QLatin1StringView("Creator:"), Item::Creator},
    {QLatin1StringView("Producer:"), Item::Producer},
    {QLatin1StringView("CreationDate:"), Item::Created},
    {QLatin1StringView("ModDate:"), Item::Modified},
};

void addProducer(QString& program, const QString& producer) {
  if (program.isEmpty())
    program = producer;
  else if (!producer.isEmpty())
    program += u'/' + producer;
}

} // namespace

void PdfInfoLineHandler::JvCreateProcess1Read(const QString& line) {
  for (const Prefix& prefix : kPrefixes) {
    if (!line.startsWith(prefix.text, Qt::CaseInsensitive))
      continue;
    delivered_ = true;
    const QString text = trimBlanks(line.mid(prefix.text.size()));
    switch (prefix.item) {
    case Item::Title:
      values_.TitleStr = ZenToHan(text);
      break;
    case Item::Subject:
      values_.hyoudaiStr = ZenToHan(text);
      break;
    case Item::Author:
      values_.sakuseisyaStr = ZenToHan(text);
      break;
    case Item::Version:
      values_.versionbangouStr = QStringLiteral("PDF-") + text;
      break;
    case Item::Creator:
      values_.programumeiStr = ZenToHan(text);
      break;
    case Item::Producer:
      addProducer(values_.programumeiStr, ZenToHan(text));
      break;
    case Item::Created:
      values_.contentssakuseidateStr = pdfInfoDate(text, currentYear_);
      break;
    case Item::Modified:
      values_.zenkaihozondateStr = pdfInfoDate(text, currentYear_);
      break;
    }
    return;
  }
}
