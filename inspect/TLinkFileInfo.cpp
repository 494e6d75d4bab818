#include "TLinkFileInfo.h"

#include "lnk/ShellLink.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace {

// Far more than any shortcut needs: its strings are limited to 64 Ki
// characters each.
constexpr qint64 MaxShortcutBytes = 4 * 1024 * 1024;

QString upToNul(const QString& text) {
  const qsizetype nul = text.indexOf(QChar(0));
  return nul < 0 ? text : text.left(nul);
}

QString trimmedControl(const QString& text) {
  qsizetype begin = 0;
  qsizetype end = text.size();
  while (begin < end && text[begin].unicode() <= 32)
    ++begin;
  while (end > begin && text[end - 1].unicode() <= 32)
    --end;
  return text.mid(begin, end - begin);
}

bool hasLnkExtension(const QString& fileName) {
  const QString name = QFileInfo(fileName).fileName();
  const qsizetype dot = name.lastIndexOf(u'.');
  return dot >= 0 && name.mid(dot).toLower() == u".lnk";
}

} // namespace

TLinkFileInfo GetLinkFileInfo(const QString& fileName) {
  TLinkFileInfo info;
  // Only a regular file: opening a FIFO or a device could block.
  if (!hasLnkExtension(fileName) || !QFileInfo(fileName).isFile())
    return info;
  QFile file(fileName);
  if (!file.open(QIODevice::ReadOnly))
    return info;
  const QByteArray data = file.read(MaxShortcutBytes);
  try {
    const ShellLink link = ShellLink::parse(data);
    info.Filename = upToNul(link.target);
    info.WorkDir = upToNul(link.workingDir);
    info.Arguments = trimmedControl(upToNul(link.arguments));
    info.Hotkey = link.hotKey;
    info.ShowCmd = link.showCommand;
  } catch (...) {
    return TLinkFileInfo();
  }
  return info;
}

QString linkTargetFileName(const QString& target) {
  const qsizetype slash = std::max(target.lastIndexOf(u'\\'), target.lastIndexOf(u'/'));
  return target.mid(slash + 1);
}
