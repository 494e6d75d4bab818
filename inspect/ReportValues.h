#pragma once

#include <QString>

// The fourteen values of a property report. Every run starts with all of
// them empty; each is filled by at most one source.
struct ReportValues {
  QString TitleStr;
  QString hyoudaiStr;             // subject
  QString tagStr;                 // keywords
  QString bunruikoumokuStr;       // category
  QString commentStr;             // comments
  QString sakuseisyaStr;          // author
  QString zenkaihozonsyaStr;      // last saved by
  QString kaiteibangouStr;        // revision number
  QString versionbangouStr;       // version number
  QString programumeiStr;         // program name
  QString kaisyaStr;              // company
  QString managerStr;             // manager
  QString contentssakuseidateStr; // content creation date
  QString zenkaihozondateStr;     // last save date
};
