#pragma once

#include <QStringList>

#include <optional>

class QTextStream;

// `tessaly-cli --inspect [--json] [--config DIR] PATH...`: the property
// report of each file and everything else that travels with it.
namespace InspectCommand {

// Nothing when the arguments ask for something else; else the exit status:
// 0 every file read and nothing found, 3 something found, 1 a file could not
// be read, 2 usage error.
std::optional<int> runIfAsked(const QStringList& arguments, QTextStream& out, QTextStream& err);
QString usage();

} // namespace InspectCommand
