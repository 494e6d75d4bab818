#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Names that are not valid UTF-8 are left alone, and the user is told which:
// as their bytes, percent-escaped, since no text form names the same file.
namespace UndecodableNames {

QString escaped(const QByteArray& name);
// One message for every name left alone of a drop or a command.
QString message(const QStringList& escapedNames, int langNum);

} // namespace UndecodableNames
