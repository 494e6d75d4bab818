#pragma once

#include <QString>

// The exit question has three outcomes: a dialog may also be dismissed
// without either button.
class QuestionPort {
public:
  enum class Answer { Yes, No, Other };
  virtual ~QuestionPort() = default;
  // Yes and No buttons, No the default.
  virtual Answer askExit(const QString& text) = 0;
};
