#include "CopyCleanup.h"

#include "FileActions.h"

namespace {

constexpr BilingualText FolderLeftBehind{u"フォルダーが残されています", u"Folder left behind"};

} // namespace

bool CopyCleanup(const NamingContext& ctx, const QString& folder) {
  if (FileActions::removeTree(folder))
    return true;
  ctx.user.errorMessage(FolderLeftBehind.in(ctx.settings.LangNum));
  return false;
}
