#pragma once

// The header drop the benchmarks measure: zone 1 adds 「秘」 by renaming,
// over files named document-00000.txt and on.

#include "TDropSettings.h"

#include <QString>

namespace HeaderDrop {

inline const QString kHeader = QStringLiteral("「秘」");

inline QString fileName(int i) {
  return QStringLiteral("document-%1.txt").arg(i, 5, 10, QLatin1Char('0'));
}

inline QString withHeader(int i) {
  return kHeader + u'_' + fileName(i);
}

inline TDropSettings settings() {
  TDropSettings settings;
  settings.HdrList = {QStringLiteral("（なし）"), kHeader, QStringLiteral("「社外秘」")};
  settings.SlotList = settings.HdrList;
  settings.HDCmbBx[0] = 1;
  return settings;
}

} // namespace HeaderDrop
