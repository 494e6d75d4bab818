#include "RecordedActions.h"

namespace RecordedActions {

Result renameNoReplace(const NamingContext& ctx, const QString& from, const QString& to) {
  const Result r = FileActions::renameNoReplace(from, to);
  if (r)
    ctx.recorder.renamed(from, to);
  return r;
}

Result copyNoReplace(const NamingContext& ctx, const QString& from, const QString& to) {
  const Result r = FileActions::copyNoReplace(from, to);
  if (r)
    ctx.recorder.copied(from, to);
  return r;
}

Result copyNoReplaceLongTarget(const NamingContext& ctx, const QString& from, const QString& to) {
  const Result r = FileActions::copyNoReplaceLongTarget(from, to);
  if (r)
    ctx.recorder.copied(from, to);
  return r;
}

Result copyReplace(const NamingContext& ctx, const QString& from, const QString& to) {
  bool replaced = false;
  const Result r = FileActions::copyReplace(from, to, replaced);
  if (r && replaced)
    ctx.recorder.replaced(from, to, false);
  else if (r)
    ctx.recorder.copied(from, to);
  return r;
}

} // namespace RecordedActions
