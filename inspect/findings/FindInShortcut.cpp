/*
 * Parses a Windows shortcut and reports what it reveals about the machine and network it was made
 * on. findInShortcut limits the file to 1 MB and reads it. findInShortcutBytes parses it with
 * ShellLinkDetails, using an assumed ANSI code page. findInDetails turns the volume, path, network
 * and string data into findings and hands the tracker block to findInTracker. Fields left empty
 * yield no finding, because addFinding drops empty values. A parse exception becomes one
 * Unreadable finding for the file.
 */
#include "FindInShortcut.h"

#include "AnsiCodePage.h"
#include "FindingBuilder.h"
#include "lnk/ShellLinkDetails.h"

#include <QDateTime>
#include <QFile>

#include <exception>

namespace {

constexpr qint64 MaxShortcutBytes = 1024 * 1024;

const FindingText MachineRisk{QStringLiteral("ショートカットを作ったコンピューターが分かります"),
                              QStringLiteral("Identifies the computer the shortcut was made on")};
const FindingText PathRisk{QStringLiteral("作成したコンピューターのフォルダー構成が分かります"),
                           QStringLiteral("Shows the folders of the computer it was made on")};

// Shows a 32-bit serial as two groups of four upper-case hex digits, each zero-padded: 0x1A2B3C4D
// gives "1A2B-3C4D" and 0x00000ABC gives "0000-0ABC".
QString volumeSerial(uint32_t serial) {
  return QStringLiteral("%1-%2")
      .arg(serial >> 16, 4, 16, QLatin1Char('0'))
      .arg(serial & 0xFFFF, 4, 16, QLatin1Char('0'))
      .toUpper();
}

void findInTracker(const LinkTrackerData& tracker, QList<Finding>& findings) {
  const QString where = QStringLiteral("TrackerDataBlock");
  addFinding(findings, FindingCategory::Device,
             {QStringLiteral("コンピューター名"), QStringLiteral("Machine name")},
             tracker.machineId, where + QStringLiteral(" MachineID"), MachineRisk);
  // The names are Latin-1 literals that end the where of each id's findings.
  const std::pair<QUuid, const char*> ids[] = {
      {tracker.droidVolume, "Droid volume"},
      {tracker.droidFile, "Droid file"},
      {tracker.birthDroidVolume, "DroidBirth volume"},
      {tracker.birthDroidFile, "DroidBirth file"},
  };
  // Ids are compared by their string form, so an id repeated in another slot, such as a birth id
  // equal to the current one, is reported once. A null id is skipped.
  QStringList seenIds, seenNodes;
  for (const auto& [id, name] : ids) {
    if (id.isNull() || seenIds.contains(id.toString()))
      continue;
    seenIds.append(id.toString());
    const auto timeAndNode = uuidTimeAndNode(id);
    QString value = id.toString(QUuid::WithoutBraces);
    // Only when uuidTimeAndNode finds a time and a node in the id is the time appended, shown in
    // UTC so the value reads the same on any machine.
    if (timeAndNode)
      value += QStringLiteral(", ") +
               QDateTime::fromMSecsSinceEpoch(timeAndNode->msecsSinceEpoch, Qt::UTC)
                   .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss 'UTC'"));
    const QString place = where + u' ' + QString::fromLatin1(name);
    addFinding(findings, FindingCategory::Identifier,
               {QStringLiteral("追跡用のオブジェクト ID"), QStringLiteral("Tracking object id")},
               value, place,
               {QStringLiteral("ファイルを作成・移動した日時と機器を結び付けられます"),
                QStringLiteral("Ties the file to the time and machine it was made or moved on")});
    // A node is reported once per shortcut even when several ids carry it, under the place of the
    // first id that did.
    if (timeAndNode && !seenNodes.contains(timeAndNode->node)) {
      seenNodes.append(timeAndNode->node);
      addFinding(findings, FindingCategory::Device,
                 {QStringLiteral("ネットワークカードのアドレス (MAC)"),
                  QStringLiteral("Network card address (MAC)")},
                 timeAndNode->node, place, MachineRisk);
    }
  }
}

void findInDetails(const ShellLinkDetails& link, QList<Finding>& findings) {
  // Serial and label are reported only when the link info holds a volume; an empty label still
  // adds nothing.
  if (link.hasVolume) {
    addFinding(findings, FindingCategory::Device,
               {QStringLiteral("ボリュームのシリアル番号"), QStringLiteral("Volume serial number")},
               volumeSerial(link.driveSerialNumber), QStringLiteral("LinkInfo VolumeID"),
               MachineRisk);
    addFinding(findings, FindingCategory::Device,
               {QStringLiteral("ボリュームラベル"), QStringLiteral("Volume label")},
               link.volumeLabel, QStringLiteral("LinkInfo VolumeID label"), MachineRisk);
  }
  addFinding(findings, FindingCategory::Path,
             {QStringLiteral("ローカルのパス"), QStringLiteral("Local base path")},
             link.localBasePath, QStringLiteral("LinkInfo LocalBasePath"), PathRisk);
  // The network share and the network drive share this one risk text.
  const FindingText networkRisk{QStringLiteral("社内のサーバーや共有フォルダーの名前が分かります"),
                                QStringLiteral("Names servers and shares of the network")};
  addFinding(findings, FindingCategory::ExternalLink,
             {QStringLiteral("ネットワーク共有"), QStringLiteral("Network share")}, link.netName,
             QStringLiteral("LinkInfo NetName"), networkRisk);
  addFinding(findings, FindingCategory::ExternalLink,
             {QStringLiteral("ネットワークドライブ"), QStringLiteral("Network drive")},
             link.deviceName, QStringLiteral("LinkInfo DeviceName"), networkRisk);
  addFinding(findings, FindingCategory::Path,
             {QStringLiteral("作業フォルダー"), QStringLiteral("Working folder")}, link.workingDir,
             QStringLiteral("StringData WorkingDir"), PathRisk);
  addFinding(findings, FindingCategory::Path, {QStringLiteral("引数"), QStringLiteral("Arguments")},
             link.arguments, QStringLiteral("StringData CommandLineArguments"), PathRisk);
  if (link.tracker)
    findInTracker(*link.tracker, findings);
}

} // namespace

void findInShortcut(const QString& path, QList<Finding>& findings) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    findings.append(unreadableFinding(file.errorString(), QStringLiteral("file")));
    return;
  }
  // The size is checked before readAll so that a large file is never loaded.
  if (file.size() > MaxShortcutBytes) {
    findings.append(unreadableFinding(QStringLiteral("larger than 1 MB"), QStringLiteral("file")));
    return;
  }
  findInShortcutBytes(file.readAll(), findings);
}

void findInShortcutBytes(const QByteArray& data, QList<Finding>& findings) {
  try {
    // Links without a declared code page were written in the sender's; the
    // English interface's guess is the one that needs no settings.
    findInDetails(ShellLinkDetails::parse(data, ansiCodePage(1)), findings);
  } catch (const std::exception& e) {
    findings.append(unreadableFinding(QString::fromUtf8(e.what()), QStringLiteral("file")));
  }
}
