#pragma once

#include "FileActions.h"
#include "NamingContext.h"

#include <QString>

// The file operations of the renaming zones that leave something new on
// disk, each reporting its step to the context's recorder once it succeeded.
namespace RecordedActions {

using platform::Result;

Result renameNoReplace(const NamingContext& ctx, const QString& from, const QString& to);
Result copyNoReplace(const NamingContext& ctx, const QString& from, const QString& to);
Result copyNoReplaceLongTarget(const NamingContext& ctx, const QString& from, const QString& to);
// Reported as a copy where nothing stood at the target, else as a replace.
Result copyReplace(const NamingContext& ctx, const QString& from, const QString& to);
// A replacing copy that completes a rename: the source is removed once its
// content stands under the new name. The step is reported as what it amounts
// to, also when the source stays; its removal's failure is the result.
Result copyReplaceThenRemove(const NamingContext& ctx, const QString& from, const QString& to);

} // namespace RecordedActions
