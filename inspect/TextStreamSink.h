#pragma once

#include "ReportSink.h"

#include <QTextStream>

// Report lines on a text stream, one per line, written out at once.
class TextStreamSink : public ReportSink {
public:
  explicit TextStreamSink(QTextStream& out)
      : out_(out) {}
  void appendLine(const QString& line) override { out_ << line << Qt::endl; }

private:
  QTextStream& out_;
};
