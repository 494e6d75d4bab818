#pragma once

#include "SingleInstance.h"

#include <QTest>

#include <chrono>
#include <future>

// A later start as another process makes it: it waits for the first one to
// take its message, so it cannot share the first one's thread, whose event
// loop runs meanwhile.
inline SingleInstance::Outcome claimBeside(const QString& folder, const QByteArray& message = {}) {
  auto later = std::async(std::launch::async, [folder, message] {
    SingleInstance second(folder);
    return second.claim(0, message);
  });
  // The later start gives up by itself within its own deadline.
  const bool ended = QTest::qWaitFor(
      [&later] { return later.wait_for(std::chrono::seconds(0)) == std::future_status::ready; },
      SingleInstance::kAnswerMs + 5000);
  return ended ? later.get() : SingleInstance::Outcome::Failed;
}
