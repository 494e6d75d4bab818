#pragma once

#include "ExtensionGroup.h"
#include "OfficeLimits.h"
#include "OfficeProcess.h"
#include "UnoConnection.h"

#include <QString>

#include <functional>
#include <memory>

// One running office of ours and the connection to it. It serves document
// after document until it is destroyed, which ends the office.
class OfficeInstance {
public:
  // Lets the user interface run while the office works.
  using Pump = std::function<void()>;

  OfficeInstance(const OfficeLimits& limits, Pump pump);
  ~OfficeInstance();
  OfficeInstance(const OfficeInstance&) = delete;
  OfficeInstance& operator=(const OfficeInstance&) = delete;

  // Starts the office with the given user installation and waits for it to
  // answer; false, with the reason in the interface language, when it does
  // not within the start limit.
  bool start(const QString& profileUrl, int langNum, QString& problem);
  // The same with the reason in both languages (0 Japanese, 1 English).
  bool start(const QString& profileUrl, QString (&problem)[2]);

  // Kept until the office has ended, also when it ends after this instance.
  void keepWhileRunning(std::shared_ptr<const void> inUse) { inUse_ = std::move(inUse); }

  // The process still runs and the connection holds.
  bool alive();

  // Reads one document within the load limit; past it, the office is killed.
  OfficeReadResult read(const QString& url, ExtensionGroup group);

  // Stores one clean copy within the load limit; past it, the office is killed.
  OfficeStoreResult storeClean(const QString& sourceUrl, const QString& targetUrl,
                               ExtensionGroup group, const OfficeCleanSteps& steps);

private:
  void endInBackground();
  bool launch(const QString& program, const QString& profileUrl, QString& problem);
  // Tries to connect until the office answers, ends, or the time is up.
  bool awaitConnection(std::chrono::steady_clock::time_point deadline);
  std::shared_ptr<UnoConnection> tryConnect(std::chrono::milliseconds limit);
  void pause(std::chrono::milliseconds time);
  static QString newPipeName();

  OfficeLimits limits_;
  Pump pump_;
  OfficeProcess process_;
  QString pipeName_;
  std::shared_ptr<UnoConnection> connection_;
  std::shared_ptr<const void> inUse_;
};
