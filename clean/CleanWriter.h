#pragma once

#include "CleanOptions.h"
#include "findings/Finding.h"

#include <QString>
#include <QStringList>

// What one format's writer did. The writer reads the original (never opened
// for writing) and writes the whole copy to a fresh file that the caller made
// and publishes; it knows nothing of names beside the original or of proof.
struct WriterOutcome {
  // Empty when the copy was written; otherwise why not.
  FindingText error;
  // Places (a finding's `where`) the writer kept on purpose although their
  // category goes by default, e.g. a form's values; the proof accepts them.
  QStringList keptOnPurpose;

  bool ok() const { return error.en.isEmpty(); }
};

// Writes the clean copy of source into target (an empty file that exists).
using CleanWriter = WriterOutcome (*)(const QString& source, const QString& target,
                                      const CleanOptions& options);
