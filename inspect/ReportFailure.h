#pragma once

#include <QString>

#include <exception>

// A failure that ends a report run: the lines appended so far stay, the user
// sees the text in an error box, and the counter is not shown. Sources throw
// it for failures they do not guard themselves.
class ReportFailure : public std::exception {
public:
  explicit ReportFailure(QString text)
      : text_(std::move(text))
      , utf8_(text_.toUtf8()) {}

  const QString& text() const { return text_; }
  const char* what() const noexcept override { return utf8_.constData(); }

private:
  QString text_;
  QByteArray utf8_;
};
