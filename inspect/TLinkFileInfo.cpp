#include "TLinkFileInfo.h"

#include "ExtensionGroup.h"
#include "TrimBlanks.h"
#include "lnk/ShellLink.h"

#include <QDir>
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

// A drive path (C:\..., C:...) or a network path (\\server\...).
bool isWindowsAbsolute(const QString& path) {
  const bool drive =
      path.size() >= 2 && path[0].unicode() < 0x80 && path[0].isLetter() && path[1] == u':';
  return drive || path.startsWith(QStringLiteral("\\\\"));
}

// The relative target as a path from the shortcut's folder; "\" separates
// its parts as it does where the shortcut was made.
QString fromShortcutFolder(const QString& shortcut, const QString& target) {
  if (isWindowsAbsolute(target) || QDir::isAbsolutePath(target))
    return target;
  QString relative = target;
  relative.replace(u'\\', u'/');
  return QDir::cleanPath(QFileInfo(shortcut).absolutePath() + u'/' + relative);
}

} // namespace

TLinkFileInfo GetLinkFileInfo(const QString& fileName, int ansiCodePage) {
  TLinkFileInfo info;
  // Only a regular file: opening a FIFO or a device could block.
  if (upperExtension(fileName) != u".LNK" || !QFileInfo(fileName).isFile())
    return info;
  QFile file(fileName);
  if (!file.open(QIODevice::ReadOnly))
    return info;
  const QByteArray data = file.read(MaxShortcutBytes);
  try {
    const ShellLink link = ShellLink::parse(data, ansiCodePage);
    info.Filename = upToNul(link.target);
    if (link.targetIsRelative)
      info.Filename = fromShortcutFolder(fileName, info.Filename);
    info.WorkDir = upToNul(link.workingDir);
    info.Arguments = trimBlanks(upToNul(link.arguments));
    info.Hotkey = link.hotKey;
    info.ShowCmd = link.showCommand;
  } catch (...) {
    return TLinkFileInfo();
  }
  return info;
}
