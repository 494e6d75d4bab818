#include "pdf/PdfInfoReader.h"
#include "PdfTestSupport.h"
#include "QtPrinters.h"
#include "RecordingUserPort.h"
#include "ReportLabels.h"
#include "ScopedEnvironment.h"
#include "TDropSettings.h"
#include "pdf/PdfLibraryReader.h"
#include "pdf/PdfReaderCredit.h"
#include "pdf/StandardPdfReader.h"

#include <QFile>

#include <gtest/gtest.h>

#include <csignal>

#include <errno.h>

// pdfinfo as a process: the real one, and stand-in scripts for what the
// real one does not do (other date forms, hanging, crashing).
namespace {

constexpr char16_t kBusy[] = u"pdfinfo is still reading another file; try again when it has "
                             u"finished.";

class PdfInfoReaderTest : public ::testing::Test {
protected:
  TempDir dir;
  TDropSettings settings;
  RecordingUserPort user;

  void SetUp() override {
    settings.LangNum = 1;
    settings.ExeDirPath = dir.path();
  }

  // A stand-in pdfinfo below the program folder, where it is looked for
  // first. It logs its arguments, one per line, each call ending in "--".
  QString fakePdfInfo(const QByteArray& body) const {
    const QString path = dir.write(QStringLiteral("xpdf/pdfinfo"),
                                   "#!/bin/sh\nprintf '%s\\n' \"$@\" -- >> \"$0.calls\"\n" + body);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
  }
  QStringList fakeCalls() const {
    return QString::fromUtf8(dir.read(QStringLiteral("xpdf/pdfinfo.calls")))
        .split(u'\n', Qt::SkipEmptyParts);
  }
  QString pdf(const QString& name = QStringLiteral("doc.pdf")) const {
    return dir.write(name, samplePdf());
  }
};

// Usage text as pdfinfo writes it for -h, with or without the ISO option.
const QByteArray kUsageWithIsoDates =
    "case \"$1\" in -h) echo 'Usage: pdfinfo [options] <PDF-file>' >&2;"
    " echo '  -isodates            : print the dates in ISO-8601 format' >&2; exit 0;; esac\n";
const QByteArray kUsageWithout =
    "case \"$1\" in -h) echo 'Usage: pdfinfo [options] <PDF-file>' >&2; exit 0;; esac\n";

TEST_F(PdfInfoReaderTest, TheBundledProgramComesFirstAndIsAskedAboutIsoDatesOnce) {
  struct Row {
    const char* name;
    QByteArray usage;
    QStringList options;
  };
  const Row rows[] = {
      {"knows -isodates", kUsageWithIsoDates, {u"-enc"_qs, u"UTF-8"_qs, u"-isodates"_qs}},
      {"does not", kUsageWithout, {u"-enc"_qs, u"UTF-8"_qs}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    QFile::remove(dir.file(QStringLiteral("xpdf/pdfinfo.calls")));
    const QString program = fakePdfInfo(row.usage + "echo 'Title: x'\n");
    std::unique_ptr<PdfReader> reader = standardPdfReader(settings, user);
    const auto* chosen = dynamic_cast<PdfInfoReader*>(reader.get());
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(chosen->program(), program);

    ReportValues values;
    reader->read(pdf(u"a.pdf"_qs), values);
    reader->read(pdf(u"b.pdf"_qs), values);

    const QStringList expected = QStringList{u"-h"_qs, u"--"_qs} + row.options +
                                 QStringList{dir.file(u"a.pdf"_qs), u"--"_qs} + row.options +
                                 QStringList{dir.file(u"b.pdf"_qs), u"--"_qs};
    EXPECT_EQ(fakeCalls(), expected);
  }
}

TEST_F(PdfInfoReaderTest, ARelativeNameGoesOverAbsoluteSoThatNoneLooksLikeAnOption) {
  fakePdfInfo(kUsageWithout + "echo 'Title: x'\n");
  pdf(u"-h.pdf"_qs);
  const QString before = QDir::currentPath();
  ASSERT_TRUE(QDir::setCurrent(dir.path()));
  ReportValues values;
  const QString failure =
      failureOf([&] { standardPdfReader(settings, user)->read(u"-h.pdf"_qs, values); });
  QDir::setCurrent(before);

  EXPECT_EQ(failure, QString());
  EXPECT_EQ(fakeCalls(), (QStringList{u"-h"_qs, u"--"_qs, u"-enc"_qs, u"UTF-8"_qs,
                                      dir.file(u"-h.pdf"_qs), u"--"_qs}));
}

TEST_F(PdfInfoReaderTest, ReadsTheOlderDateFormsAndPrefixesInAnyCase) {
  fakePdfInfo(kUsageWithout + "printf 'title:  ＡＢＣ\\r\\nCreationDate:   03/05/24 09:05:07\\n"
                              "MODDATE:  Tue Mar  5 09:05:07 2024 JST\\npdf VERSION: 1.3'\n");
  ReportValues values;
  standardPdfReader(settings, user)->read(pdf(), values);
  EXPECT_EQ(values.TitleStr, u"ABC"_qs);
  EXPECT_EQ(values.contentssakuseidateStr, u"2024/03/05 09:05:07"_qs);
  EXPECT_EQ(values.zenkaihozondateStr, u"2024/03/05 09:05:07"_qs);
  EXPECT_EQ(values.versionbangouStr, u"PDF-1.3"_qs);
}

TEST_F(PdfInfoReaderTest, PdfInfoReadsNamesAsUtf8WhateverTheUsersLocale) {
  // The stand-in reports the character set it was started with.
  fakePdfInfo(kUsageWithout + "echo \"Title: $(locale charmap)\"\n");
  for (const char* lang : {"", "ja_JP.eucJP", "C"}) {
    SCOPED_TRACE(lang);
    ScopedEnvironment environment;
    environment.set("LC_ALL", QString());
    environment.set("LANG", QString::fromLatin1(lang));
    ReportValues values;
    standardPdfReader(settings, user)->read(pdf(u"報告.pdf"_qs), values);
    EXPECT_EQ(values.TitleStr, u"UTF-8"_qs);
  }
}

TEST_F(PdfInfoReaderTest, AFailureWithoutAnyValueEndsTheRun) {
  struct Row {
    const char* name;
    QByteArray body;
    QString reason; // empty: no failure
    QString title;
  };
  const Row rows[] = {
      {"reason on standard error",
       "echo 'Syntax Warning: ignored' >&2; echo 'Command Line Error: Incorrect password' >&2;"
       " exit 1\n",
       u"Command Line Error: Incorrect password"_qs,
       {}},
      {"silent failure", "exit 3\n", u"pdfinfo ended with exit code 3."_qs, {}},
      {"crash", "kill -SEGV $$\n", u"pdfinfo crashed."_qs, {}},
      {"crash after a complaint",
       "echo 'Internal Error: x' >&2; kill -SEGV $$\n",
       u"Internal Error: x\npdfinfo crashed."_qs,
       {}},
      {"a value, then failure", "echo 'Title: kept'; exit 1\n", {}, u"kept"_qs},
      {"nothing, but success", "exit 0\n", {}, {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    fakePdfInfo(kUsageWithout + row.body);
    const QString file = pdf();
    ReportValues values;
    const QString failure =
        failureOf([&] { standardPdfReader(settings, user)->read(file, values); });
    EXPECT_EQ(failure,
              row.reason.isEmpty() ? QString() : ReportLabels::readFailed(1, file, row.reason));
    EXPECT_EQ(values.TitleStr, row.title);
  }
}

TEST_F(PdfInfoReaderTest, AProgramThatCannotStartEndsTheRun) {
  const QString program = fakePdfInfo(kUsageWithout);
  PdfInfoReader reader(program, settings, user);
  // Gone after the reader chose it.
  QFile::remove(program);
  const QString file = pdf();
  ReportValues values;
  const QString failure = failureOf([&] { reader.read(file, values); });
  EXPECT_TRUE(failure.startsWith(
      ReportLabels::readFailed(1, file, u"Could not start pdfinfo: "_qs + program + u'\n')))
      << failure.toStdString();
}

TEST_F(PdfInfoReaderTest, TheTimeLimitKillsTheProcessAndEndsTheRun) {
  const QString program = fakePdfInfo(kUsageWithout + "echo $$ > \"$0.pid\"\nexec sleep 60\n");
  PdfInfoReader reader(program, settings, user, 300);
  const QString file = pdf();
  ReportValues values;

  const QString failure = failureOf([&] { reader.read(file, values); });

  EXPECT_EQ(failure,
            ReportLabels::readFailed(
                1, file, u"pdfinfo did not finish within 0.3 seconds and was stopped."_qs));
  const pid_t pid = dir.read(QStringLiteral("xpdf/pdfinfo.pid")).trimmed().toInt();
  ASSERT_GT(pid, 0);
  EXPECT_EQ(::kill(pid, 0), -1);
  EXPECT_EQ(errno, ESRCH);
  EXPECT_GT(user.pumps, 0);
  // The reader is free again.
  fakePdfInfo(kUsageWithout + "echo 'Title: next'\n");
  reader.read(file, values);
  EXPECT_EQ(values.TitleStr, u"next"_qs);
}

// Starts another read of the same reader in the first round of the wait, as
// a drop during the wait would.
class NestingUserPort : public RecordingUserPort {
public:
  std::function<void()> nested;
  void pumpEvents() override {
    RecordingUserPort::pumpEvents();
    if (nested)
      std::exchange(nested, nullptr)();
  }
};

TEST_F(PdfInfoReaderTest, ANestedReadFailsAndTheWaitingOneGoesOn) {
  NestingUserPort port;
  PdfInfoReader reader(realPdfInfo(), settings, port);
  const QString outer = pdf(u"outer.pdf"_qs);
  const QString inner = pdf(u"inner.pdf"_qs);
  QString nestedFailure;
  port.nested = [&] {
    ReportValues ignored;
    nestedFailure = failureOf([&] { reader.read(inner, ignored); });
  };

  ReportValues values;
  reader.read(outer, values);

  EXPECT_EQ(nestedFailure, ReportLabels::readFailed(1, inner, QString::fromUtf16(kBusy)));
  EXPECT_EQ(values.TitleStr, u"ABC123"_qs);
  EXPECT_EQ(values.programumeiStr, u"Word/Acrobat"_qs);
  ReportValues again;
  reader.read(inner, again);
  EXPECT_EQ(again.TitleStr, u"ABC123"_qs);
}

TEST_F(PdfInfoReaderTest, MessagesFollowTheLanguage) {
  settings.LangNum = 0;
  fakePdfInfo(kUsageWithout + "exit 2\n");
  const QString file = pdf();
  ReportValues values;
  EXPECT_EQ(failureOf([&] { standardPdfReader(settings, user)->read(file, values); }),
            u"プロパティを読み取れませんでした\n"_qs + file +
                u"\npdfinfo が終了コード 2 で終わりました"_qs);
}

TEST_F(PdfInfoReaderTest, CreditNamesTheReaderInUseAndItsVersion) {
  fakePdfInfo("echo 'pdfinfo version 4.05 [www.example.com]' >&2\necho 'Copyright 1996' >&2\n");
  const PdfReaderCredit bundled = pdfReaderCredit(dir.path());
  EXPECT_EQ(bundled.reader, PdfReaderCredit::Reader::PdfInfo);
  EXPECT_EQ(bundled.program, dir.file(u"xpdf/pdfinfo"_qs));
  EXPECT_EQ(bundled.version, u"4.05"_qs);
  EXPECT_EQ(fakeCalls(), (QStringList{u"-v"_qs, u"--"_qs}));

  const PdfReaderCredit onPath = pdfReaderCredit(QString());
  EXPECT_EQ(onPath.reader, PdfReaderCredit::Reader::PdfInfo);
  EXPECT_EQ(onPath.program, realPdfInfo());
  // pdfinfo and the library are built from one source, with one version.
  EXPECT_EQ(onPath.version, QStringLiteral(POPPLER_CPP_VERSION));
}

TEST_F(PdfInfoReaderTest, WithoutPdfInfoTheLibraryIsChosenAndCredited) {
  const QByteArray path = qgetenv("PATH");
  qputenv("PATH", QFile::encodeName(dir.mkdir(u"empty"_qs)));
  const std::unique_ptr<PdfReader> reader = standardPdfReader(settings, user);
  const PdfReaderCredit credit = pdfReaderCredit(dir.path());
  qputenv("PATH", path);

  EXPECT_NE(dynamic_cast<PdfLibraryReader*>(reader.get()), nullptr);
  EXPECT_EQ(credit.reader, PdfReaderCredit::Reader::Library);
  EXPECT_EQ(credit.program, QString());
  EXPECT_EQ(credit.version, QStringLiteral(POPPLER_CPP_VERSION));
}

} // namespace
