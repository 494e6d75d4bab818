#pragma once

#include "Finding.h"

#include <QString>

// Everything that travels unseen with one file, chosen by its extension. A
// path that names no readable file gives one Unreadable finding; a kind of
// file no reader takes gives no finding.
Inspection inspectFile(const QString& path);
