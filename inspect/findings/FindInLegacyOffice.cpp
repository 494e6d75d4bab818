/*
 * Turns an OLE compound file (a legacy Word, Excel or PowerPoint document, or a packaged object)
 * into a list of findings. Both entry points wrap a device and pass it to inspectStorage.
 * inspectStorage opens the CompoundFile, adds property-set and macro findings, then runs the Word,
 * workbook, packaged-file and presentation readers, each under its own FormatError guard. A
 * damaged stream therefore gives one Unreadable finding named after that stream, and the other
 * streams are still read. Any other exception, or one from the constructor, the property sets or
 * the macro check, ends the inspection with a single Unreadable finding for the whole file.
 */
#include "FindInLegacyOffice.h"

#include "AnsiCodePage.h"
#include "FindingBuilder.h"
#include "FormatError.h"
#include "legacy/ExcelNotes.h"
#include "legacy/LegacyPropertyFindings.h"
#include "legacy/PackagedFile.h"
#include "legacy/PowerPointRecords.h"
#include "legacy/WordTables.h"
#include "ole/CompoundFile.h"

#include <QBuffer>
#include <QFile>
#include <QMap>

#include <exception>

namespace {

// Files above this size are reported as unreadable and are not parsed.
constexpr qint64 MaxDocumentBytes = 256 * 1024 * 1024;

// Each of the two root storage names that is present gives its own macro finding, so a document
// with both gives two.
void findMacros(const CompoundFile& storage, QList<Finding>& findings) {
  for (const QString& name : {QStringLiteral("Macros"), QStringLiteral("_VBA_PROJECT_CUR")}) {
    if (storage.hasRootStorage(name))
      findings.append(
          Finding{FindingCategory::Macro,
                  {QStringLiteral("マクロ"), QStringLiteral("Macros")},
                  name,
                  name,
                  {QStringLiteral("開いたときに実行されるプログラムが含まれることがあります"),
                   QStringLiteral("May hold code that runs when the document is opened")},
                  1});
  }
}

// Equal names are merged into one finding whose count is how often the name occurs, and QMap
// orders the findings by name; {"B","A","B"} gives A with 1, then B with 2.
void addNames(const QStringList& names, FindingCategory category, const FindingText& what,
              const QString& where, const FindingText& risk, QList<Finding>& findings) {
  QMap<QString, int> counts;
  for (const QString& name : names)
    ++counts[name];
  for (auto it = counts.cbegin(); it != counts.cend(); ++it)
    addFinding(findings, category, what, it.key(), where, risk, it.value());
}

void findInWordTables(const CompoundFile& storage, QList<Finding>& findings) {
  const WordTables tables = readWordTables(storage);
  // Each saved-by entry becomes its own finding; repeats are not merged.
  for (const QString& save : tables.savedBy)
    addFinding(
        findings, FindingCategory::Path,
        {QStringLiteral("保存した人と保存先"), QStringLiteral("Saved by, and where")}, save,
        QStringLiteral("SttbSavedBy"),
        {QStringLiteral("最近保存した人の名前と、そのコンピューターでの保存先が分かります"),
         QStringLiteral("Names the last people who saved it and the folders on their computers")});
  addNames(tables.commentAuthors, FindingCategory::Comment,
           {QStringLiteral("コメントの作成者"), QStringLiteral("Comment author")},
           QStringLiteral("GrpXstAtnOwners"),
           {QStringLiteral("コメントを書いた人の名前が分かります"),
            QStringLiteral("Names the people who commented")},
           findings);
  addNames(tables.revisionAuthors, FindingCategory::Revision,
           {QStringLiteral("変更履歴の作成者"), QStringLiteral("Tracked change author")},
           QStringLiteral("SttbfRMark"),
           {QStringLiteral("変更を記録した人の名前が分かります"),
            QStringLiteral("Names the people whose changes were tracked")},
           findings);
}

void findInWorkbook(const CompoundFile& storage, QList<Finding>& findings) {
  // A FormatError from excelNoteAuthors is caught in inspectStorage and reported against
  // "Workbook".
  addNames(excelNoteAuthors(storage), FindingCategory::Comment,
           {QStringLiteral("コメントの作成者"), QStringLiteral("Comment author")},
           QStringLiteral("Workbook NOTE"),
           {QStringLiteral("コメントを書いた人の名前が分かります"),
            QStringLiteral("Names the people who commented")},
           findings);
}

void findPackagedFile(const CompoundFile& storage, QList<Finding>& findings) {
  const auto file = readPackagedFile(storage, ansiCodePage(1));
  // A storage with no packaged file gives no finding here.
  if (!file)
    return;
  const QString where = QStringLiteral("Ole10Native");
  addFinding(findings, FindingCategory::Embedded,
             bilingual(u"埋め込まれたファイル", u"Embedded file"), file->label, where,
             bilingual(u"埋め込んだファイルが、その中身と情報ごと渡ります",
                       u"The embedded file travels whole, with everything it carries"));
  const FindingText pathRisk =
      bilingual(u"埋め込んだ人のコンピューターのフォルダー名やユーザー名が分かります",
                u"Names folders and the user name on the computer it was embedded on");
  // The source path and the temporary path share one risk text and the Ole10Native location.
  addFinding(findings, FindingCategory::Path,
             bilingual(u"埋め込む前の場所", u"Where the embedded file came from"), file->sourcePath,
             where, pathRisk);
  addFinding(findings, FindingCategory::Path,
             bilingual(u"埋め込み時の一時コピー", u"Temporary copy made when embedding"),
             file->temporaryPath, where, pathRisk);
}

void findInPresentation(const CompoundFile& storage, QList<Finding>& findings) {
  const PowerPointRecords records = readPowerPointRecords(storage);
  const QString where = QStringLiteral("PowerPoint Document");
  // The number of hidden slides is both the shown value and the finding's count.
  if (records.hiddenSlides > 0)
    findings.append(Finding{FindingCategory::Hidden,
                            {QStringLiteral("非表示のスライド"), QStringLiteral("Hidden slides")},
                            QString::number(records.hiddenSlides),
                            where,
                            {QStringLiteral("表示されないスライドが含まれています"),
                             QStringLiteral("Slides that are not shown travel with the file")},
                            records.hiddenSlides});
  // Each note gives its own finding, which carries an excerpt of the note rather than the whole
  // text.
  for (const QString& notes : records.notes)
    addFinding(findings, FindingCategory::Notes, bilingual(u"発表者のノート", u"Speaker notes"),
               excerpt(notes), where,
               bilingual(u"発表者だけに向けたメモが、受け取った人に読めます",
                         u"Notes meant for the speaker are readable to whoever receives it"));
  if (records.macros)
    findings.append(
        Finding{FindingCategory::Macro,
                {QStringLiteral("マクロ"), QStringLiteral("Macros")},
                QStringLiteral("VBA"),
                where,
                {QStringLiteral("開いたときに実行されるプログラムが含まれることがあります"),
                 QStringLiteral("May hold code that runs when the document is opened")},
                1});
}

void inspectStorage(QIODevice& device, QList<Finding>& findings) {
  // The constructor runs outside every inner guard, so a storage that cannot be opened reaches the
  // caller's catch.
  const CompoundFile storage(device);
  // Property sets and macros are read without a guard of their own; an error from them ends the
  // whole inspection.
  findInLegacyPropertySets(storage, ansiCodePage(1), findings);
  findMacros(storage, findings);
  try {
    findInWordTables(storage, findings);
  } catch (const FormatError& e) {
    findings.append(unreadableFinding(QString::fromUtf8(e.what()), QStringLiteral("WordDocument")));
  }
  try {
    findInWorkbook(storage, findings);
  } catch (const FormatError& e) {
    findings.append(unreadableFinding(QString::fromUtf8(e.what()), QStringLiteral("Workbook")));
  }
  try {
    findPackagedFile(storage, findings);
  } catch (const FormatError& e) {
    findings.append(unreadableFinding(QString::fromUtf8(e.what()), QStringLiteral("Ole10Native")));
  }
  try {
    findInPresentation(storage, findings);
  } catch (const FormatError& e) {
    findings.append(
        unreadableFinding(QString::fromUtf8(e.what()), QStringLiteral("PowerPoint Document")));
  }
}

} // namespace

void findInLegacyOffice(const QString& path, QList<Finding>& findings) {
  QFile file(path);
  // A file that cannot be opened gives one finding that carries Qt's error text.
  if (!file.open(QIODevice::ReadOnly)) {
    findings.append(unreadableFinding(file.errorString(), QStringLiteral("file")));
    return;
  }
  if (file.size() > MaxDocumentBytes) {
    // The limit is shown in megabytes: 268435456 >> 20 is 256.
    findings.append(unreadableFinding(
        QStringLiteral("larger than %1 MB").arg(MaxDocumentBytes >> 20), QStringLiteral("file")));
    return;
  }
  try {
    inspectStorage(file, findings);
  } catch (const std::exception& e) {
    findings.append(unreadableFinding(QString::fromUtf8(e.what()), QStringLiteral("file")));
  }
}

void findInLegacyOfficeBytes(const QByteArray& data, QList<Finding>& findings) {
  QBuffer buffer;
  buffer.setData(data);
  buffer.open(QIODevice::ReadOnly);
  try {
    inspectStorage(buffer, findings);
  } catch (const std::exception& e) {
    findings.append(unreadableFinding(QString::fromUtf8(e.what()), QStringLiteral("file")));
  }
}
