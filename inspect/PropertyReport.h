#pragma once

#include "BilingualText.h"
#include "ExtensionGroup.h"
#include "ReportReaders.h"

#include <QString>
#include <QStringList>

#include <optional>

class DocumentSources;
class ReportSink;
class UserPort;
struct ReportValues;
struct TDropSettings;

// The property report of one file after another, appended to a sink, counted
// since the report (its window) was created. The language of every line is
// taken from LangNum at the moment the line is written.
class PropertyReport {
public:
  // A chain of shortcuts is followed this many links deep at most.
  static constexpr int kMaxLinkDepth = 8;

  PropertyReport(const TDropSettings& settings, UserPort& user, ReportSink& sink,
                 ReportReaders readers);

  // Appends the report of one file. Returns the counter to show when the run
  // completed; nothing when it ended early (the user has seen why).
  std::optional<int> UpdateFileSummary(const QString& fileName);

  // The property block: two headings and the fourteen values.
  void AddPropertyBlock(const ReportValues& values);
  // The heading and the three times of the file; throws ReportFailure after
  // the heading when the path names no file.
  void AddFileTimes(const QString& fileName);

  void setDocumentSources(DocumentSources* sources) { sources_ = sources; }

  int CheckCount = 0;
  bool PdfInfoExists = false;

private:
  std::optional<int> run(const QString& fileName, QStringList& chain);
  std::optional<int> runSteps(const QString& fileName, QStringList& chain);
  bool readDocumentSource(ExtensionGroup group, const QString& upperExt, const QString& fileName,
                          ReportValues& values);
  bool readPropertySets(const QString& fileName, ReportValues& values);
  std::optional<int> followShortcut(const QString& fileName, QStringList& chain);
  QString fileTimesProblem(const QString& fileName) const;

  void line(const QString& text);
  void line(const BilingualText& text) { line(inLang(text)); }
  QString inLang(const BilingualText& text) const;

  const TDropSettings& settings_;
  UserPort& user_;
  ReportSink& sink_;
  ReportReaders readers_;
  DocumentSources* sources_ = nullptr;
};
