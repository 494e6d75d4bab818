// The office opens every clean OpenDocument copy as it is, without the
// repair a damaged package needs, and shows the document's text with the
// tracked changes accepted and only what was asked to go gone.
#include "CleanTestSupport.h"
#include "WriteCleanOpenDocument.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <zip.h>

namespace {

struct OfficeRow {
  const char* fixture; // below tests/data/clean
  const char* options; // H hidden, N notes
  const char* text;    // as the office shows it
};

const OfficeRow Rows[] = {
    {"reviewed.odt", "", "Visible added text\nShown salary 9000\n"},
    {"reviewed.odt", "H", "Visible added text\nShown \n"},
    {"salaries.ods", "", "Public: 1.0 | 7700.0 | 3.0\nSalaries: 9000.0"},
    {"salaries.ods", "H", "Public: 1.0 |  | 3.0"},
    {"talk.odp", "", "Slide one / notes: Say the price is negotiable\nOld slide"},
    {"talk.odp", "HN", "Slide one"},
};

CleanOptions optionsOf(const std::string& flags) {
  CleanOptions options;
  options.removeHidden = flags.find('H') != std::string::npos;
  options.removeNotes = flags.find('N') != std::string::npos;
  return options;
}

// A copy of the package with one entry that the manifest does not list: a
// package the office wants to repair.
bool addUnlistedEntry(const QString& path) {
  int error = 0;
  zip_t* archive = zip_open(QFile::encodeName(path).constData(), 0, &error);
  if (!archive)
    return false;
  static const char data[] = "stray";
  zip_source_t* source = zip_source_buffer(archive, data, sizeof data - 1, 0);
  const bool added = source && zip_file_add(archive, "stray.txt", source, 0) >= 0;
  return zip_close(archive) == 0 && added;
}

// Runs the office on the documents: per path, whether it loaded and its text.
QJsonObject officeText(const QStringList& paths) {
  QProcess office;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  // Only for the reading script: Python prints the text as UTF-8 whatever
  // locale the runner has. The program under test gets no such help.
  environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
  office.setProcessEnvironment(environment);
  office.start(QStringLiteral(TESSALY_UNO_PYTHON),
               QStringList{QStringLiteral(TESSALY_OFFICE_TEXT)} + paths);
  if (!office.waitForFinished(300'000))
    office.kill();
  EXPECT_EQ(office.exitCode(), 0) << office.readAllStandardError().toStdString();
  return QJsonDocument::fromJson(office.readAllStandardOutput()).object();
}

TEST(OdfCleanCopyInOffice, OpensWithoutRepairShowingTheTextKept) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  QStringList copies;
  for (const OfficeRow& row : Rows) {
    const QString fixture = QString::fromUtf8(row.fixture);
    const QString copy = dir.filePath(QString::fromUtf8(row.options) + u'-' + fixture);
    QFile file(copy);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    const WriterOutcome outcome =
        writeCleanOpenDocument(cleanFixture(fixture), copy, optionsOf(row.options));
    ASSERT_TRUE(outcome.ok()) << outcome.error.en.toStdString();
    copies.append(copy);
  }
  const QString damaged = dir.filePath(QStringLiteral("damaged.odt"));
  ASSERT_TRUE(QFile::copy(copies.front(), damaged));
  ASSERT_TRUE(addUnlistedEntry(damaged));

  const QJsonObject shown = officeText(copies + QStringList{damaged});
  for (qsizetype i = 0; i < copies.size(); ++i) {
    const QJsonObject document = shown.value(copies[i]).toObject();
    EXPECT_TRUE(document.value(QStringLiteral("loaded")).toBool()) << copies[i].toStdString();
    EXPECT_EQ(document.value(QStringLiteral("text")).toString().toStdString(), Rows[i].text)
        << copies[i].toStdString();
  }
  // The check itself: a package that needs repair does not load.
  EXPECT_FALSE(shown.value(damaged).toObject().value(QStringLiteral("loaded")).toBool(true));
}

} // namespace
