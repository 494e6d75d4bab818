#pragma once

#include "ReportValues.h"

#include <QStringList>

// The fourteen values in the order of the property block, so that a test
// compares them at once and a failure shows which one differs.
inline QStringList valuesList(const ReportValues& v) {
  return {v.TitleStr,
          v.hyoudaiStr,
          v.tagStr,
          v.bunruikoumokuStr,
          v.commentStr,
          v.sakuseisyaStr,
          v.zenkaihozonsyaStr,
          v.kaiteibangouStr,
          v.versionbangouStr,
          v.programumeiStr,
          v.kaisyaStr,
          v.managerStr,
          v.contentssakuseidateStr,
          v.zenkaihozondateStr};
}
