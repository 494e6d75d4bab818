#pragma once

#include "UserPort.h"

#include <QStringList>

#include <deque>

// Records what the core shows and answers its questions from a queue, so no
// test ever waits for a dialog.
class RecordingUserPort : public UserPort {
public:
  QStringList messages;
  QStringList errors;
  QStringList questions;
  std::deque<bool> answers; // answers to ask(); empty means "the default button"
  int pumps = 0;
  std::deque<bool> progressAnswers; // empty means "go on"
  QList<std::pair<int, int>> progressReports;

  void message(const QString& text) override { messages << text; }
  void errorMessage(const QString& text) override { errors << text; }
  bool ask(const QString& text, bool yesIsDefault) override {
    questions << text;
    if (answers.empty())
      return yesIsDefault;
    const bool answer = answers.front();
    answers.pop_front();
    return answer;
  }
  void pumpEvents() override { ++pumps; }
  bool progress(int done, int total) override {
    progressReports.append({done, total});
    if (progressAnswers.empty())
      return true;
    const bool goOn = progressAnswers.front();
    progressAnswers.pop_front();
    return goOn;
  }
};
