#pragma once

#include "CleanOptions.h"
#include "CleanWriter.h"
#include "CleanWriterTable.h"
#include "findings/Finding.h"

#include <QList>
#include <QString>

#include <functional>

class DropRecorder;

// The zone whose window offers the clean copy; the journal keeps each clean
// copy as a drop on it.
inline constexpr int kCleanCopyZone = 8;

// One file to copy clean.
struct CleanRequest {
  QString path;
  CleanOptions options;
  QString suffix = QStringLiteral("_clean"); // the ini's choice: <name><suffix>.<ext>
};

// What became of it, for the property window and the command line.
struct CleanOutcome {
  QString original;
  QString copy;           // the published copy; empty when none was kept
  QList<Finding> removed; // found in the original and gone from the copy
  QList<Finding> kept;    // still in the copy: not asked to go, or kept on purpose
  FindingText error;      // why no copy was made, or why it was discarded

  bool proven() const { return !copy.isEmpty() && error.en.isEmpty(); }
};

// Writes the copy beside the original through the never-replacing publish,
// inspects it again and discards it when something that had to go remains.
// The original is never opened for writing.
CleanOutcome makeCleanCopy(const CleanRequest& request);
// As above; a published copy is reported to the recorder as a copy step of
// the drop the caller has begun.
CleanOutcome makeCleanCopy(const CleanRequest& request, DropRecorder& recorder);
// As above with the writer given rather than chosen by the file's kind.
CleanOutcome makeCleanCopyWith(const CleanRequest& request, CleanWriter writer,
                               DropRecorder& recorder);

using CleanWriterLookup = std::function<WriterChoice(const QString& path)>;

// How many copies are made durable together.
inline constexpr qsizetype CleanBatchSize = 16;

// Clean copies of many files, each as above: a batch's copies are written
// and proved one by one while the disk makes those already written last;
// they take their names in the order given, their folders are made last
// once, and only then is each recorded and told, in the order given.
void makeCleanCopies(const QList<CleanRequest>& requests, const CleanWriterLookup& writerFor,
                     DropRecorder& recorder, const std::function<void(const CleanOutcome&)>& told);
