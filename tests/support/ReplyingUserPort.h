#pragma once

#include "RecordingUserPort.h"

#include <deque>

// Answers the questions that may be dismissed from a queue of replies; an
// empty queue dismisses the question.
class ReplyingUserPort : public RecordingUserPort {
public:
  std::deque<Reply> replies;
  QList<bool> defaults; // the default button of each question: true for Yes

  Reply question(const QString& text, bool yesIsDefault) override {
    questions << text;
    defaults << yesIsDefault;
    if (replies.empty())
      return Reply::Dismissed;
    const Reply reply = replies.front();
    replies.pop_front();
    return reply;
  }
};
