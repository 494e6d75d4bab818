#pragma once

#include "ReportSink.h"

#include <QPlainTextEdit>
#include <QPointer>

// Report lines into the property window's text area; lines for a text area
// that is gone are dropped.
class MemoSink : public ReportSink {
public:
  void setMemo(QPlainTextEdit* memo) { memo_ = memo; }
  void appendLine(const QString& line) override {
    if (memo_)
      memo_->appendPlainText(line);
  }

private:
  QPointer<QPlainTextEdit> memo_;
};
