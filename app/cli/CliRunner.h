#pragma once

#include "CliOptions.h"

class QTextStream;

// Runs one zone on the paths of the command line with the user's settings,
// through the dispatcher the panel uses, and keeps the drop in the journal of
// drops; or undoes a drop, or lists them. Writes nothing into the data folder.
// Returns the exit status: 0 nothing shown, 1 a message shown, 2 usage error.
int runCli(const CliOptions& options, QTextStream& out, QTextStream& err);
