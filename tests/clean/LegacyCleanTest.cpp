/*
 * Tests writeCleanLegacyOffice against the real office. The office object lives in a global test
 * environment, made before the first test and reset after the last. Each test copies a fixture
 * into a temporary folder and cleans it into an empty target made beforehand. It then checks the
 * copy's bytes for removed values and matches what the legacy inspection still finds against
 * keptOnPurpose. Separate soffice conversions compare the visible text, and further tests cover a
 * second clean, refusal of a non-Word file and the option for hidden content.
 */
#include "LegacyCleanOffice.h"
#include "LegacyCopyCheck.h"
#include "TempDir.h"
#include "WriteCleanLegacyOffice.h"
#include "findings/FindInLegacyOffice.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QUrl>

#include <gtest/gtest.h>

// Clean copies of .doc and .xls files made by the real office. One office,
// started by the first copy, serves every test of this file.
namespace {

class SharedOffice : public ::testing::Environment {
public:
  void SetUp() override {
    // The office's user installations live in the build tree, never in the
    // user's own cache folder.
    qputenv("XDG_CACHE_HOME", QByteArrayLiteral(TESSALY_TEST_CACHE));
    // A busy machine may take long to start the office.
    OfficeLimits limits;
    limits.start = std::chrono::minutes(2);
    office_ = std::make_unique<LegacyCleanOffice>(limits);
  }
  void TearDown() override { office_.reset(); }

private:
  std::unique_ptr<LegacyCleanOffice> office_;
};

// Registering at static initialization makes gtest run SetUp before any test; gtest owns the
// environment and deletes it.
const auto* const kSharedOffice = ::testing::AddGlobalTestEnvironment(new SharedOffice);

QByteArray contentOf(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// True when the value is in the bytes as Latin-1 or as the QString's UTF-16 code units as they lie
// in memory.
bool holds(const QByteArray& bytes, const QString& value) {
  const QByteArray utf16(reinterpret_cast<const char*>(value.utf16()), value.size() * 2);
  return bytes.contains(value.toLatin1()) || bytes.contains(utf16);
}

// What the office shows of the document, as plain text or comma-separated
// cells, read by an office of its own with a profile kept in the build tree.
QString visibleText(const QString& path, const char* format, const QString& outDir) {
  // Converts the document with a separate headless soffice into outDir and reads the result. The
  // output file is the base name plus the format's part before the first ':'. For example
  // "txt:Text (encoded):UTF8" on review.doc gives review.txt. When the conversion runs past 120
  // seconds, a marker naming the path is returned instead, so the comparison fails with that path
  // in its message.
  QProcess office;
  office.start(QStringLiteral("soffice"),
               {QStringLiteral("--headless"), QStringLiteral("--norestore"),
                QStringLiteral("--nolockcheck"),
                QStringLiteral("-env:UserInstallation=") +
                    QUrl::fromLocalFile(QStringLiteral(TESSALY_TEST_CACHE "/legacy-text-profile"))
                        .toString(QUrl::FullyEncoded),
                QStringLiteral("--convert-to"), QString::fromLatin1(format),
                QStringLiteral("--outdir"), outDir, path});
  if (!office.waitForFinished(120'000))
    return QStringLiteral("<the office did not convert %1>").arg(path);
  const QString base = QFileInfo(path).completeBaseName();
  const QString extension = QString::fromLatin1(format).section(u':', 0, 0);
  return QString::fromUtf8(contentOf(outDir + u'/' + base + u'.' + extension)).trimmed();
}

struct LegacyFixture {
  const char* name;
  const char* textFormat;
  QStringList gone;        // values that must not be in the copy's bytes
  // Expected text of the copy is the original's with this removed, because the copy accepts the
  // tracked deletion.
  QString acceptedRemoval; // text a tracked deletion still shows in the original
};

const LegacyFixture kFixtures[] = {
    {"review.doc",
     "txt:Text (encoded):UTF8",
     {QStringLiteral("Hanako Sato"), QStringLiteral("Jiro Suzuki"), QStringLiteral("Taro Yamada"),
      QStringLiteral("Keiko Ito"), QStringLiteral("Orvanti Ltd"), QStringLiteral("Example Trading"),
      QStringLiteral("Check with finance first")},
     QStringLiteral("Cut the travel budget.")},
    {"notes.xls",
     "csv",
     {QStringLiteral("Taro Yamada"), QStringLiteral("Keiko Ito"), QStringLiteral("Too high"),
      QStringLiteral("Ask finance")},
     QString()},
};

class LegacyCleanTest : public ::testing::Test {
protected:
  TempDir dir;

  QString original(const char* name) {
    const QString to = dir.file(QString::fromLatin1(name));
    QFile::copy(QStringLiteral(TESSALY_TEST_DATA "/legacy/") + QString::fromLatin1(name), to);
    return to;
  }
  // The empty file the caller makes beside the original.
  QString emptyTarget(const QString& name) { return dir.write(name, QByteArray()); }
};

TEST_F(LegacyCleanTest, CopyHasNoPeopleCommentsOrChangesAndTheSameVisibleText) {
  for (const LegacyFixture& fixture : kFixtures) {
    SCOPED_TRACE(fixture.name);
    const QString source = original(fixture.name);
    const QByteArray before = contentOf(source);
    const QString target = emptyTarget(QStringLiteral("copy-") + QString::fromLatin1(fixture.name));

    // Cleans with default options.
    const WriterOutcome outcome = writeCleanLegacyOffice(source, target, {});
    ASSERT_TRUE(outcome.ok()) << outcome.error.en.toStdString();

    EXPECT_EQ(contentOf(source), before);
    QList<Finding> findings;
    findInLegacyOffice(target, findings);
    for (const Finding& finding : findings)
      EXPECT_TRUE(outcome.keptOnPurpose.contains(finding.where))
          << finding.where.toStdString() << ": " << finding.value.toStdString();
    const QByteArray copy = contentOf(target);
    for (const QString& value : fixture.gone)
      EXPECT_FALSE(holds(copy, value)) << value.toStdString();

    QString expected = visibleText(source, fixture.textFormat, dir.mkdir(QStringLiteral("before")));
    // When a tracked deletion is named, it must really appear in the original's text, or removing
    // it would prove nothing.
    ASSERT_TRUE(fixture.acceptedRemoval.isEmpty() || expected.contains(fixture.acceptedRemoval));
    expected.remove(fixture.acceptedRemoval);
    EXPECT_EQ(visibleText(target, fixture.textFormat, dir.mkdir(QStringLiteral("after"))),
              expected);

    // A second clean finds nothing more to take out.
    const QString again = emptyTarget(QStringLiteral("again-") + QString::fromLatin1(fixture.name));
    const WriterOutcome second = writeCleanLegacyOffice(target, again, {});
    ASSERT_TRUE(second.ok()) << second.error.en.toStdString();
    // The second clean must keep on purpose exactly the same places as the first.
    EXPECT_EQ(second.keptOnPurpose, outcome.keptOnPurpose);
  }
}

TEST_F(LegacyCleanTest, FileThatIsNoWordDocumentIsRefusedAndTheTargetStaysEmpty) {
  // Plain text with a .doc name must be refused with an English message that says it could not
  // open the file and a Japanese message. The target must stay empty.
  const QString source = dir.write(QStringLiteral("letter.doc"), "Dear Hanako,\nsee you.\n");
  const QString target = emptyTarget(QStringLiteral("letter_clean.doc"));

  const WriterOutcome outcome = writeCleanLegacyOffice(source, target, {});

  EXPECT_FALSE(outcome.ok());
  EXPECT_TRUE(outcome.error.en.contains(QStringLiteral("could not open")))
      << outcome.error.en.toStdString();
  EXPECT_FALSE(outcome.error.ja.isEmpty());
  EXPECT_TRUE(contentOf(target).isEmpty());
}

} // namespace

namespace {

struct HiddenFixture {
  const char* name;
  QStringList hidden;
  QStringList shown;
};

TEST_F(LegacyCleanTest, HiddenContentGoesOnlyWhenAsked) {
  const HiddenFixture fixtures[] = {
      {"hidden.xls",
       {QStringLiteral("Secret salary list"), QStringLiteral("Salaries"),
        QStringLiteral("Hidden row cell"), QStringLiteral("Hidden column cell")},
       {QStringLiteral("Visible A1"), QStringLiteral("Visible C1"), QStringLiteral("Visible A3")}},
      {"hidden.doc",
       {QStringLiteral("Secret hidden words")},
       {QStringLiteral("Visible opening"), QStringLiteral("visible close.")}},
  };
  for (const HiddenFixture& fixture : fixtures) {
    const QString source = original(fixture.name);
    // Both settings run for each fixture, into targets with "kept-" and "gone-" prefixes so both
    // copies lie in the folder together. Hidden values must be in the copy exactly when removal
    // was not asked for. Visible values must be there either way.
    for (const bool removeHidden : {false, true}) {
      SCOPED_TRACE(std::string(fixture.name) + (removeHidden ? ", asked" : ", not asked"));
      CleanOptions options;
      options.removeHidden = removeHidden;
      const QString target =
          emptyTarget((removeHidden ? QStringLiteral("gone-") : QStringLiteral("kept-")) +
                      QString::fromLatin1(fixture.name));

      const WriterOutcome outcome = writeCleanLegacyOffice(source, target, options);
      ASSERT_TRUE(outcome.ok()) << outcome.error.en.toStdString();

      const QByteArray copy = contentOf(target);
      for (const QString& value : fixture.hidden)
        EXPECT_EQ(holds(copy, value), !removeHidden) << value.toStdString();
      for (const QString& value : fixture.shown)
        EXPECT_TRUE(holds(copy, value)) << value.toStdString();
    }
  }
}

} // namespace
