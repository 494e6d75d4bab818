#pragma once

#include <QStringList>

#include <optional>

class QTextStream;

// `tessaly-cli --install-file-manager-actions [--config DIR]` and
// `tessaly-cli --remove-file-manager-actions`: the file-manager actions of
// the enabled zones, put into the user's folders or taken out again.
namespace FileManagerCommand {

// Nothing when the arguments ask for something else; else the exit status:
// 0 done, 1 something was left undone (said on standard error), 2 usage error.
std::optional<int> runIfAsked(const QStringList& arguments, QTextStream& out, QTextStream& err);
QString usage();

} // namespace FileManagerCommand
