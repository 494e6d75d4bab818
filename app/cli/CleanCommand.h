#pragma once

#include "CleanWriterTable.h"
#include "CliOptions.h"

#include <functional>

class QTextStream;

// `tessaly-cli --clean`: a clean copy beside each path, proved by a second
// inspection, kept in the journal of drops so that an undo takes it away.
namespace CleanCommand {

using WriterLookup = std::function<WriterChoice(const QString& path)>;

// Exit status 0 when every copy was made and proven clean, else 1; 2 when
// the settings named by --config cannot be read. The writers come from the
// table unless given.
int run(const CliOptions& options, QTextStream& out, QTextStream& err,
        const WriterLookup& writerFor = cleanWriterFor);

} // namespace CleanCommand
