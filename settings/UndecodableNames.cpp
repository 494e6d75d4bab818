#include "UndecodableNames.h"

#include "BilingualText.h"

namespace {

constexpr BilingualText kLeftAlone{
    u"名前が UTF-8 ではないため、次の項目は処理しませんでした。\r\n%1",
    u"These items were left alone: their names are not valid UTF-8.\r\n%1"};

} // namespace

namespace UndecodableNames {

QString escaped(const QByteArray& name) {
  return QString::fromLatin1(name.toPercentEncoding("/"));
}

QString message(const QStringList& escapedNames, int langNum) {
  return kLeftAlone.in(langNum).arg(escapedNames.join(QStringLiteral("\r\n")));
}

} // namespace UndecodableNames
