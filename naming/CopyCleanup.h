#pragma once

#include "NamingContext.h"

#include <QString>

// Deletes a partial folder backup with everything in it, never following a
// symbolic link out of it. Tells the user when the folder stays behind.
bool CopyCleanup(const NamingContext& ctx, const QString& folder);
