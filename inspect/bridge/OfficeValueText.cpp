#include "OfficeValueText.h"

#include <QRegularExpression>

QString OfficeValueText::date(int year, int month, int day, int hours, int minutes, int seconds) {
  if (year == 0 && month == 0 && day == 0 && hours == 0 && minutes == 0 && seconds == 0)
    return QString();
  return QString::asprintf("%4.4d/%2.2d/%2.2d %2.2d:%2.2d:%2.2d", year, month, day, hours, minutes,
                           seconds);
}

QString OfficeValueText::joined(const QStringList& items) {
  QString text;
  for (const QString& item : items)
    text = text.isEmpty() ? item : text + u',' + item;
  return text;
}

QString OfficeValueText::officeMessage(const QString& message) {
  static const QRegularExpression location(QStringLiteral(" at \\./[^ ]*:\\d+$"));
  // A load error names only the office's internal error code.
  static const QRegularExpression errorCode(
      QStringLiteral("^SfxBaseModel::handleLoadError: 0x[0-9a-fA-Fx]+$"));
  QString text = message;
  text.remove(location);
  text = text.trimmed();
  return errorCode.match(text).hasMatch() ? QString() : text;
}
