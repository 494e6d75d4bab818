#include "ContentTypes.h"

#include "FormatError.h"
#include "PartName.h"
#include "PartXmlReader.h"

using namespace Qt::StringLiterals;

QString packageContentType(const QByteArray& xml, const QString& partName) {
  const qsizetype dot = partName.lastIndexOf(u'.');
  const QStringView extension =
      dot > partName.lastIndexOf(u'/') ? QStringView(partName).sliced(dot + 1) : QStringView();
  PartXmlReader reader(xml);
  if (!reader.nextChild() || reader.name() != u"Types")
    throw FormatError("not a content types part");
  QString byDefault;
  while (reader.nextChild()) {
    // Part names and extensions compare without regard to ASCII case.
    if (reader.name() == u"Override" &&
        packagePartName(reader.attribute("PartName"_L1)).compare(partName, Qt::CaseInsensitive) ==
            0) {
      // The rest of the part cannot change the answer.
      return reader.attribute("ContentType"_L1).toString();
    }
    if (byDefault.isEmpty() && !extension.isEmpty() && reader.name() == u"Default" &&
        reader.attribute("Extension"_L1).compare(extension, Qt::CaseInsensitive) == 0)
      byDefault = reader.attribute("ContentType"_L1).toString();
    reader.skip();
  }
  reader.finish();
  return byDefault;
}
