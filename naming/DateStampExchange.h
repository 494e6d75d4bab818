#pragma once

#include <QString>

// Takes an older date stamp of the same pattern off a base name, so that a
// new stamp replaces it instead of being added beside it.
namespace DateStampExchange {

// stamp is the new date stamp; left means it sits at the start of the base.
// The plain form (an old stamp without numbering suffix) is only tried when
// plainForm is set. Returns whether an old stamp was removed.
bool removeOlder(QString& base, const QString& stamp, bool left, bool plainForm);

} // namespace DateStampExchange
