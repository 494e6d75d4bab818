#include "RecordedActions.h"

namespace RecordedActions {

namespace {

void reportReplace(const NamingContext& ctx, const QString& from, const QString& to, bool replaced,
                   bool sourceRemoved) {
  if (replaced)
    ctx.recorder.replaced(from, to, sourceRemoved);
  else if (sourceRemoved)
    ctx.recorder.renamed(from, to);
  else
    ctx.recorder.copied(from, to);
}

} // namespace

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
  if (r)
    reportReplace(ctx, from, to, replaced, false);
  return r;
}

Result copyReplaceThenRemove(const NamingContext& ctx, const QString& from, const QString& to) {
  bool replaced = false;
  if (const Result r = FileActions::copyReplace(from, to, replaced); !r)
    return r;
  const Result removed = FileActions::removeFile(from);
  reportReplace(ctx, from, to, replaced, removed.ok());
  return removed;
}

} // namespace RecordedActions
