#include "PdfLibraryReader.h"

#include "NativePath.h"
#include "PdfLabels.h"
#include "PdfLibraryDate.h"
#include "ReportFailure.h"
#include "ReportLabels.h"
#include "ReportValues.h"
#include "TDropSettings.h"

#include <QRegularExpression>

#include <poppler-document.h>
#include <poppler-global.h>

#include <memory>

namespace {

// Keeps the library's complaints while it reads, for the reason of a
// failure, instead of letting it print them; it stays quiet afterwards.
class LibraryMessages {
public:
  LibraryMessages() { poppler::set_debug_error_function(&keep, this); }
  ~LibraryMessages() { poppler::set_debug_error_function(&ignore, nullptr); }
  LibraryMessages(const LibraryMessages&) = delete;
  LibraryMessages& operator=(const LibraryMessages&) = delete;

  // The last complaint without the library's "error: " or "error (offset): ".
  QString last() const {
    static const QRegularExpression category(QStringLiteral(R"(^error(?: \(\d+\))?: )"));
    return QString(last_).remove(category);
  }

private:
  static void keep(const std::string& text, void* self) {
    static_cast<LibraryMessages*>(self)->last_ = QString::fromStdString(text);
  }
  static void ignore(const std::string&, void*) {}
  QString last_;
};

QString item(const poppler::document& doc, const char* key) {
  const poppler::ustring text = doc.info_key(key);
  return QString(reinterpret_cast<const QChar*>(text.data()), qsizetype(text.size()));
}

} // namespace

void PdfLibraryReader::ReadPdfLibraryInfo(const QString& fileName, ReportValues& values) {
  const int lang = settings_.LangNum;
  LibraryMessages messages;
  const QByteArray path = toNativePath(fileName);
  const std::unique_ptr<poppler::document> doc(
      poppler::document::load_from_file(std::string(path.constData(), path.size())));
  // A block of empty values would read as "nothing travels with this file".
  const auto fail = [&](const BilingualText& otherwise) {
    const QString reason = messages.last();
    throw ReportFailure(
        ReportLabels::readFailed(lang, fileName, reason.isEmpty() ? otherwise.in(lang) : reason));
  };
  if (!doc)
    fail(PdfLabels::kLibraryCannotLoad);
  // A locked document answers nothing (and its version not safely at all).
  if (doc->is_locked())
    fail(PdfLabels::kLibraryLocked);

  int major = 0;
  int minor = 0;
  doc->get_pdf_version(&major, &minor);
  values.versionbangouStr = QStringLiteral("PDF Version%1.%2").arg(major).arg(minor);
  values.sakuseisyaStr = item(*doc, "Author");
  values.TitleStr = item(*doc, "Title");
  values.hyoudaiStr = item(*doc, "Subject");
  values.tagStr = item(*doc, "Keywords");
  values.programumeiStr = item(*doc, "Creator") + u'/' + item(*doc, "Producer");
  values.contentssakuseidateStr = pdfLibraryDate(item(*doc, "CreationDate"));
  values.zenkaihozondateStr = pdfLibraryDate(item(*doc, "ModDate"));
}
