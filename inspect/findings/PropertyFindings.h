#pragma once

#include "Finding.h"

struct OfficeProperties;

// The document properties that name people, organisations or programs, as
// findings of category Property; empty ones are left out.
void addPropertyFindings(const OfficeProperties& properties, const QString& where,
                         QList<Finding>& findings);

// The same for a legacy or OOXML document on disk, read as the property
// report reads it; a file the report would not open adds nothing.
void findInOfficeProperties(const QString& path, QList<Finding>& findings);
