#include "TLinkFileInfo.h"

#include "ExtensionGroup.h"
#include "TrimBlanks.h"
#include "lnk/ShellLink.h"

#include <QFile>
#include <QFileInfo>

namespace {

// Far more than any shortcut needs: its strings are limited to 64 Ki
// characters each.
constexpr qint64 MaxShortcutBytes = 4 * 1024 * 1024;

QString upToNul(const QString& text) {
  const qsizetype nul = text.indexOf(QChar(0));
  return nul < 0 ? text : text.left(nul);
}

} // namespace

TLinkFileInfo GetLinkFileInfo(const QString& fileName) {
  TLinkFileInfo info;
  // Only a regular file: opening a FIFO or a device could block.
  if (upperExtension(fileName) != u".LNK" || !QFileInfo(fileName).isFile())
    return info;
  QFile file(fileName);
  if (!file.open(QIODevice::ReadOnly))
    return info;
  const QByteArray data = file.read(MaxShortcutBytes);
  try {
    const ShellLink link = ShellLink::parse(data);
    info.Filename = upToNul(link.target);
    info.WorkDir = upToNul(link.workingDir);
    info.Arguments = trimBlanks(upToNul(link.arguments));
    info.Hotkey = link.hotKey;
    info.ShowCmd = link.showCommand;
  } catch (...) {
    return TLinkFileInfo();
  }
  return info;
}
