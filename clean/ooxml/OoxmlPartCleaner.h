#pragma once

#include "CleanOptions.h"
#include "OoxmlCleanPlan.h"
#include "PackageRewriter.h"

#include <QStringList>

// Cleans one package (the file, or one embedded in it at prefix "part!")
// into the bytes of its copy; places kept on purpose are added to kept.
// Throws FormatError.
QByteArray cleanOoxmlPackage(const ZipArchive& zip, const CleanOptions& options,
                             const QString& prefix, int depth, QStringList& kept);
