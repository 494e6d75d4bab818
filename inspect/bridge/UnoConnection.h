#pragma once

#include "ExtensionGroup.h"
#include "OfficeCleaning.h"
#include "ReportValues.h"

#include <QString>

#include <atomic>
#include <memory>

// What reading one document gave.
struct OfficeReadResult {
  enum class Outcome {
    Read,           // values hold the document's properties
    NotLoaded,      // the office could not open the file (detail: its reason)
    WrongKind,      // opened with a filter of another group (detail: the filter)
    PropertyFailed, // an unguarded property could not be read (detail: why)
    ConnectionLost, // the office went away during the call
    TimedOut,       // the office did not finish in time and was ended
  };
  Outcome outcome = Outcome::Read;
  QString detail;
  ReportValues values;
};

// The UNO connection to one office process, through its pipe. Every call
// blocks until the office answers: callers run them on a thread of their own
// (DeadlineCall). UNO types stay inside the source.
class UnoConnection {
public:
  ~UnoConnection();
  UnoConnection(const UnoConnection&) = delete;
  UnoConnection& operator=(const UnoConnection&) = delete;

  // Sets up this process's own UNO runtime, once; false with the reason when
  // it cannot be. Never the office-starting bootstrap: that one would share
  // the user's own office.
  static bool prepareRuntime(QString& problem);

  // One attempt to reach the office listening on the pipe; nothing while it
  // does not answer yet.
  static std::shared_ptr<UnoConnection> connect(const QString& pipeName);

  // Loads the document hidden and read-only, macros never run, reads its
  // properties in the report's order, and closes it again.
  OfficeReadResult read(const QString& url, ExtensionGroup group);

  // Loads the document at sourceUrl (a private copy of the original), removes
  // what goes, and stores it at targetUrl in the format it was read in.
  OfficeStoreResult storeClean(const QString& sourceUrl, const QString& targetUrl,
                               ExtensionGroup group, const OfficeCleanSteps& steps);

  // Asks the office to end.
  void terminate();

  // The connection broke: the office must be replaced.
  bool broken() const { return broken_; }

private:
  struct Remote;
  explicit UnoConnection(std::unique_ptr<Remote> remote);

  std::unique_ptr<Remote> remote_;
  std::atomic<bool> broken_{false};
};
