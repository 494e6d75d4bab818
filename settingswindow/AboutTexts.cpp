#include "AboutTexts.h"

#include "BilingualText.h"
#include "pdf/PdfReaderCredit.h"

#include <QStringList>
#include <QSysInfo>

namespace AboutTexts {

QString versionLine(int langNum, const std::array<int, 4>& v) {
  static constexpr BilingualText kVersion{u"バージョン: %1.%2.%3.%4", u"Version: %1.%2.%3.%4"};
  return kVersion.in(langNum).arg(v[0]).arg(v[1]).arg(v[2]).arg(v[3]);
}

QString credit(int langNum, const PdfReaderCredit& reader) {
  const bool program = reader.reader == PdfReaderCredit::Reader::PdfInfo;
  QStringList lines;
  if (langNum == 0) {
    lines << QStringLiteral("PDFのプロパティ表示に")
          << (program ? QStringLiteral("以下のプログラムを利用しています")
                      : QStringLiteral("以下のライブラリを利用しています"));
  } else if (program) {
    lines << QStringLiteral("The following program is used")
          << QStringLiteral(" to display PDF properties");
  } else {
    lines << QStringLiteral("The following libraries are used")
          << QStringLiteral("to display PDF properties.");
  }
  lines << QStringLiteral("-");
  if (program) {
    lines << QStringLiteral("pdfinfo %1").arg(reader.version)
          << QStringLiteral(" Poppler utilities (%1)").arg(reader.program);
  } else {
    lines << QStringLiteral("Poppler %1 (poppler-cpp)").arg(reader.version);
  }
  lines << QStringLiteral(" Poppler is free software, licensed under the GNU General Public "
                          "License, version 2 or later.");
  for (const QString& notice : reader.notice)
    lines << u' ' + notice;
  return lines.join(QStringLiteral("\r\n"));
}

QString systemText(const QString& productName, const QString& build) {
  return QStringLiteral("%1\nBuild %2").arg(productName, build);
}

QString systemText() {
  return systemText(
      QSysInfo::prettyProductName(),
      QStringLiteral("%1 (%2)").arg(QSysInfo::kernelVersion(), QSysInfo::currentCpuArchitecture()));
}

} // namespace AboutTexts
