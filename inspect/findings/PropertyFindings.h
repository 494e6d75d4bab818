#pragma once

#include "Finding.h"

struct OfficeProperties;

// The document properties that name people, organisations or programs, as
// findings of category Property; empty ones are left out.
void addPropertyFindings(const OfficeProperties& properties, const QString& where,
                         QList<Finding>& findings);
