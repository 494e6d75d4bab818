#include "WriteCleanOoxml.h"
#include "findings/InspectFile.h"
#include "office/ZipArchive.h"

#include <QFile>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QString testData(const QString& name) {
  return QStringLiteral(TESSALY_TEST_DATA) + u'/' + name;
}

QByteArray readAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Every part of a package, decoded, one after the other.
QString decodedParts(const QString& path) {
  const ZipArchive zip(path);
  QString all;
  for (const QString& name : zip.names())
    all += QString::fromUtf8(zip.read(name).value_or(QByteArray())) + u'\n';
  return all;
}

QSet<FindingCategory> mustGo(const CleanOptions& options) {
  QSet<FindingCategory> categories{
      FindingCategory::Property,     FindingCategory::Comment,    FindingCategory::Person,
      FindingCategory::Revision,     FindingCategory::Path,       FindingCategory::Printer,
      FindingCategory::Thumbnail,    FindingCategory::Identifier, FindingCategory::CustomData,
      FindingCategory::Location,     FindingCategory::Device,     FindingCategory::PictureMetadata,
      FindingCategory::Unreferenced, FindingCategory::Unreadable};
  if (options.removeHidden)
    categories.insert(FindingCategory::Hidden);
  if (options.removeNotes)
    categories.insert(FindingCategory::Notes);
  if (options.removeAttachments)
    categories.insert(FindingCategory::Embedded);
  if (options.removeMacros)
    categories.insert(FindingCategory::Macro);
  if (options.removeLinks)
    categories.insert(FindingCategory::ExternalLink);
  return categories;
}

QStringList described(const QList<Finding>& findings) {
  QStringList lines;
  for (const Finding& finding : findings)
    lines << categoryName(finding.category) + u' ' + finding.where + u' ' + finding.value;
  return lines;
}

CleanOptions everything() {
  CleanOptions options;
  options.removeHidden = options.removeNotes = options.removeAttachments = options.removeMacros =
      options.removeLinks = true;
  return options;
}

struct Case {
  const char* name;
  const char* file;
  CleanOptions options;
  QStringList gone;  // in the original, in no part of the copy
  QStringList stays; // in both
};

class OoxmlCleanTest : public ::testing::TestWithParam<Case> {
protected:
  void SetUp() override { ASSERT_TRUE(dir_.isValid()); }

  // Cleans source into a new file of the temporary folder.
  QString clean(const QString& source, const QString& name, const CleanOptions& options) {
    const QString target = dir_.filePath(name);
    QFile empty(target);
    EXPECT_TRUE(empty.open(QIODevice::WriteOnly));
    empty.close();
    const WriterOutcome outcome = writeCleanOoxml(source, target, options);
    EXPECT_TRUE(outcome.ok()) << outcome.error.en.toStdString();
    kept_ = outcome.keptOnPurpose;
    return target;
  }

  QTemporaryDir dir_;
  QStringList kept_;
};

TEST_P(OoxmlCleanTest, CopyCarriesNothingThatGoesAndKeepsTheContent) {
  const Case& c = GetParam();
  const QString original = testData(QString::fromUtf8(c.file));
  const QByteArray before = readAll(original);
  const QString extension = original.mid(original.lastIndexOf(u'.'));
  const QString copy = clean(original, QStringLiteral("copy") + extension, c.options);
  EXPECT_EQ(readAll(original), before);

  QStringList left;
  const QSet<FindingCategory> goes = mustGo(c.options);
  for (const Finding& finding : inspectFile(copy).findings)
    if (goes.contains(finding.category) && !kept_.contains(finding.where))
      left << described({finding});
  EXPECT_TRUE(left.isEmpty()) << left.join(u'\n').toStdString();

  const QString originalParts = decodedParts(original);
  const QString copyParts = decodedParts(copy);
  for (const QString& value : c.gone) {
    EXPECT_TRUE(originalParts.contains(value)) << "fixture lacks " << value.toStdString();
    EXPECT_FALSE(copyParts.contains(value)) << value.toStdString();
  }
  for (const QString& value : c.stays)
    EXPECT_TRUE(copyParts.contains(value)) << value.toStdString();

  // A second clean finds nothing more to remove: it writes the same bytes.
  const QString again = clean(copy, QStringLiteral("again") + extension, c.options);
  EXPECT_EQ(readAll(again), readAll(copy));
}

const QStringList carried{QStringLiteral("山田 太郎"), QStringLiteral("Saver B"),
                          QStringLiteral("Kestrel"), QStringLiteral("Commenter C"),
                          QStringLiteral("Check this")};

INSTANTIATE_TEST_SUITE_P(
    Fixtures, OoxmlCleanTest,
    ::testing::Values(
        Case{"Document",
             "inspect/carrying.docx",
             {},
             carried + QStringList{QStringLiteral("Reviewer R"), QStringLiteral("Old price 100")},
             {QStringLiteral("Visible"), QStringLiteral("added"), QStringLiteral("salary 9000")}},
        Case{"DocumentAllAsked",
             "inspect/carrying.docx",
             everything(),
             carried + QStringList{QStringLiteral("salary 9000")},
             {QStringLiteral("Visible"), QStringLiteral("added"), QStringLiteral("Shown")}},
        Case{"Workbook",
             "inspect/carrying.xlsx",
             {},
             carried,
             {QStringLiteral("Salaries"), QStringLiteral("9000")}},
        Case{"WorkbookAllAsked",
             "inspect/carrying.xlsx",
             everything(),
             carried + QStringList{QStringLiteral("Salaries"), QStringLiteral("9000")},
             {QStringLiteral("Public")}},
        Case{"Presentation",
             "inspect/carrying.pptx",
             {},
             carried,
             {QStringLiteral("Slide one"), QStringLiteral("Say the price is negotiable"),
              QStringLiteral("Old slide")}},
        Case{"PresentationAllAsked",
             "inspect/carrying.pptx",
             everything(),
             carried + QStringList{QStringLiteral("Say the price is negotiable"),
                                   QStringLiteral("Old slide")},
             {QStringLiteral("Slide one")}},
        Case{"PlainDocument", "inspect/plain.docx", {}, {}, {QStringLiteral("Nothing else")}}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

} // namespace
