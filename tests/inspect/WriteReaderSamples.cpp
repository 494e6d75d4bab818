// Writes sample compound files and shortcuts, one per feature the readers
// handle, as the seed corpus of the fuzz targets (tests/fuzz/make-seeds.sh).
#include "CompoundFileWriter.h"
#include "PropertySetWriter.h"
#include "PublishedShellLinkSample.h"
#include "ShellItemWriter.h"
#include "ShellLinkWriter.h"
#include "TrackerShellLinkSample.h"

#include <QDir>
#include <QFile>

#include <cstdio>

namespace {

// True only when the file opens and all its bytes are written.
bool write(const QString& path, const QByteArray& data) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

// The code page goes to both sets, and -1 gives sets that declare none; the title's bytes are
// passed raw so each seed decodes them under its own code page.
QByteArray summaries(int codePage, const QByteArray& title) {
  PropertySetWriter summary;
  summary.section(Fmtid::Summary, codePage)
      .text8(2, title)
      .text8(4, "Author")
      .wide(18, QStringLiteral("Writer"))
      .integer(14, PropertySetWriter::I4, 3)
      .fileTime(12, 133000000000000000)
      .fileTime(13, 133100000000000000);
  PropertySetWriter docSummary;
  docSummary.section(Fmtid::DocSummary, codePage)
      .text8(2, "Category")
      .text8(15, "Company")
      .section(Fmtid::UserDefined, codePage)
      .text8(2, "custom");
  return CompoundFileWriter()
      .addStream(QStringLiteral("WordDocument"), QByteArray(64, 'w'))
      .addStream(QStringLiteral("\005SummaryInformation"), summary.stream())
      .addStream(QStringLiteral("\005DocumentSummaryInformation"), docSummary.stream())
      .build();
}

// Three property sets in \005 streams, each under its own format id, with integers of several
// widths, plus an empty storage so the corpus also holds a storage entry.
QByteArray mediaSets() {
  PropertySetWriter media;
  media.section(Fmtid::MediaFile)
      .text8(3, "Supplier")
      .integer(7, PropertySetWriter::Ui4, 2)
      .fileTime(10, 1);
  PropertySetWriter video;
  video.section(Fmtid::Video, 1200)
      .wide(2, QStringLiteral("v"))
      .integer(3, PropertySetWriter::Ui4, 1920)
      .integer(11, PropertySetWriter::Ui2, 1);
  PropertySetWriter audio;
  audio.section(Fmtid::Audio).text8(2, "PCM").integer(5, PropertySetWriter::I8, 44100);
  return CompoundFileWriter()
      .addStream(QStringLiteral("\005SEBIESNRMKUDRFCOIAAMTYKDDA"), media.stream())
      .addStream(QStringLiteral("\005REBIESNRMKUDRFCOIAAMTYKDDA"), video.stream())
      .addStream(QStringLiteral("\005QEBIESNRMKUDRFCOIAAMTYKDDA"), audio.stream())
      .addStorage(QStringLiteral("Storage"))
      .build();
}

QByteArray largeSummary() {
  PropertySetWriter summary;
  // The 5000-byte value makes the stream larger than 4096 bytes, the compound file format's cutoff
  // for the mini stream.
  summary.section(Fmtid::Summary).text8(2, "Large").text8(6, QByteArray(5000, 'c'));
  return CompoundFileWriter()
      .addStream(QStringLiteral("\005SummaryInformation"), summary.stream())
      .build();
}

// Lambdas without captures convert to this function pointer, so each sample sets only the fields
// it needs.
QByteArray shortcut(void (*set)(ShellLinkWriter&)) {
  ShellLinkWriter link;
  set(link);
  return link.build();
}

} // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <corpus folder>\n", argv[0]);
    return 2;
  }
  const QDir out(QString::fromLocal8Bit(argv[1]));
  const QDir compound(out.filePath(QStringLiteral("compound_file")));
  const QDir shell(out.filePath(QStringLiteral("shell_link")));
  QDir().mkpath(compound.path());
  QDir().mkpath(shell.path());

  const bool ok =
      write(compound.filePath(QStringLiteral("summaries-1252.doc")), summaries(1252, "Caf\xe9")) &&
      write(compound.filePath(QStringLiteral("summaries-932.doc")),
            summaries(932, QByteArray::fromHex("817594e98176"))) &&
      write(compound.filePath(QStringLiteral("media-sets.bin")), mediaSets()) &&
      write(compound.filePath(QStringLiteral("large-summary.doc")), largeSummary()) &&
      write(compound.filePath(QStringLiteral("summaries-undeclared.doc")),
            summaries(-1, QByteArray::fromHex("817594e98176"))) &&
      write(shell.filePath(QStringLiteral("local.lnk")), shortcut([](ShellLinkWriter& l) {
              // idList adds the writer's one opaque item in front of the LinkInfo.
              l.idList = true;
              l.localBasePath = "C:\\Docs\\plan.docx";
              l.workingDir = QStringLiteral("C:\\Docs");
              l.arguments = QStringLiteral("/p");
              l.hotKey = 0x0641;
            })) &&
      write(shell.filePath(QStringLiteral("unicode.lnk")), shortcut([](ShellLinkWriter& l) {
              // The 8-bit base path holds question marks while the Unicode one holds the real
              // name; the Unicode path enlarges the LinkInfo header to 0x24.
              l.localBasePath = "C:\\??.txt";
              l.localBasePathUnicode = QStringLiteral("C:\\秘.txt");
              l.commonPathSuffix = "x";
            })) &&
      write(shell.filePath(QStringLiteral("network.lnk")), shortcut([](ShellLinkWriter& l) {
              // A LinkInfo with only a network share, so its volume and base path offsets stay 0.
              l.netName = "\\\\server\\share";
              l.commonPathSuffix = "f.doc";
            })) &&
      write(shell.filePath(QStringLiteral("relative-ansi.lnk")), shortcut([](ShellLinkWriter& l) {
              // With unicodeStrings off, the relative path and working folder are written as 8-bit
              // counted strings and flag 0x80 stays clear.
              l.relativePath = QStringLiteral(".\\r.txt");
              l.workingDir = QStringLiteral("D:\\");
              l.unicodeStrings = false;
            })) &&
      write(shell.filePath(QStringLiteral("network-and-local.lnk")),
            shortcut([](ShellLinkWriter& l) {
              // Sets both LinkInfo bits: a local base path and a network share.
              l.localBasePath = "Z:\\";
              l.netName = "\\\\fileserver\\hr";
              l.commonPathSuffix = "salaries\\2024.xlsx";
            })) &&
      write(shell.filePath(QStringLiteral("item-list.lnk")), shortcut([](ShellLinkWriter& l) {
              namespace S = ShellItemWriter;
              // One list with every entry form the writer has: root folder, drive, long-name
              // blocks of versions 9, 3 and 8, the older form without a block, and a UTF-16 entry;
              // build() adds the terminator.
              l.idListItems = S::myComputer() + S::drive("C:\\") +
                              S::fileEntry("8AB4~1", QStringLiteral("「秘」資料"), true, 9) +
                              S::fileEntry("PROGRA~1", QStringLiteral("Program Files"), true, 3) +
                              S::fileEntry("OLD", QString(), true, 0) +
                              S::unicodeFileEntry(QStringLiteral("名前"), true) +
                              S::fileEntry("PLAN~1.DOC", QStringLiteral("plan.docx"), false, 8);
            })) &&
      write(shell.filePath(QStringLiteral("console-code-page.lnk")),
            shortcut([](ShellLinkWriter& l) {
              // The path's bytes above 0x7F stay 8-bit, next to a console code page block, so a
              // reader has to choose which code page to use.
              l.localBasePath = "C:\\Jos\xe9\\R\xe9sum\xe9.doc";
              l.arguments = QStringLiteral("/x");
              l.unicodeStrings = false;
              l.consoleCodePage = 850;
            })) &&
      write(shell.filePath(QStringLiteral("published-sample.lnk")), publishedShellLinkSample()) &&
      write(shell.filePath(QStringLiteral("tracker.lnk")), trackerShellLinkSample());
  return ok ? 0 : 1;
}
