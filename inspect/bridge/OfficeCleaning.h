#pragma once

#include <QString>

// What the office removes from a document before it stores the clean copy,
// beyond what always goes (properties naming people and places, comments,
// tracked changes, which are accepted).
struct OfficeCleanSteps {
  bool removeHidden = false;      // hidden text; hidden sheets, rows and columns
  bool removeAttachments = false; // embedded objects
  bool removeMacros = false;      // Basic and dialog libraries
};

// What storing one clean copy gave.
struct OfficeStoreResult {
  enum class Outcome {
    Stored,         // the copy was written
    NotLoaded,      // the office could not open the file (detail: its reason)
    WrongKind,      // opened with a filter of another group (detail: the filter)
    StepFailed,     // something that had to go could not be removed (detail: what)
    NotStored,      // the office could not write the copy (detail: its reason)
    ConnectionLost, // the office went away during the call
    TimedOut,       // the office did not finish in time and was ended
  };
  Outcome outcome = Outcome::Stored;
  QString detail;
};
