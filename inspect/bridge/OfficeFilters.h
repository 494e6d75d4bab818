#pragma once

#include "ExtensionGroup.h"

#include <QString>

// The office finds a file's type by its content, whatever the extension says:
// any file at all loads, as plain text at worst. A document counts as read
// only when the import filter the office chose reads a format of the group:
// the spreadsheet or text formats of the extensions that lead to the bridge.
namespace OfficeFilters {

bool belongsTo(ExtensionGroup group, const QString& filterName);

// The filters of plain text: what the office falls back to for a file that
// no document format's detection claims (noise, a broken package).
bool isPlainText(const QString& filterName);

} // namespace OfficeFilters
