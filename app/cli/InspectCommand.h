#pragma once

#include <QSet>
#include <QStringList>

#include <optional>

class QTextStream;

// `tessaly-cli --inspect [--json] [--config DIR] PATH...`: the property
// report of each file and everything else that travels with it.
namespace InspectCommand {

// Nothing when the arguments ask for something else; else the exit status:
// 0 every file read and nothing found, 3 something found, 1 a file could not
// be read, 2 usage error. The arguments at the places in undecodable were not
// valid UTF-8 (kept percent-escaped): such a path is left alone and counts as
// a file that could not be read.
std::optional<int> runIfAsked(const QStringList& arguments, const QSet<qsizetype>& undecodable,
                              QTextStream& out, QTextStream& err);
QString usage();

} // namespace InspectCommand
