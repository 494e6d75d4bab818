/*
 * Opens the clean-copy dialog for command-line paths. Names that do not decode are escaped and
 * reported together in one message. The dialog opens only if at least one name decodes. It has no
 * parent and is deleted when closed.
 */
#include "CleanHandOver.h"

#include "CleanDialog.h"
#include "NativePath.h"
#include "TDropSettings.h"
#include "UndecodableNames.h"
#include "UserPort.h"

void CleanHandOver::run(const QByteArrayList& paths) {
  QStringList accepted;
  QStringList refused;
  for (const QByteArray& path : paths) {
    if (const auto name = fromNativePath(path.toStdString()))
      accepted << *name;
    else
      refused << UndecodableNames::escaped(path);
  }
  if (!refused.isEmpty())
    user_.errorMessage(UndecodableNames::message(refused, settings_.LangNum));
  if (accepted.isEmpty())
    return;
  auto* dialog = new CleanDialog(accepted, {settings_.LangNum, settings_.Clean_Suffix, maker_});
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->show();
  dialog->raise();
  dialog->activateWindow();
}
