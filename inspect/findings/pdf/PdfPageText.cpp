#include "PdfPageText.h"

#include "PdfData.h"

#include <qpdf/QPDF.hh>

#include <exception>

namespace {

QByteArray pageContent(QPDFObjectHandle page) {
  QPDFObjectHandle contents = page.getKey("/Contents");
  QByteArray content;
  if (contents.isStream())
    return cappedStreamData(contents);
  if (!contents.isArray())
    return content;
  const int count = contents.getArrayNItems();
  for (int i = 0; i < count && i < PdfLimits::ItemsPerList; ++i) {
    content += cappedStreamData(contents.getArrayItem(i));
    content += '\n';
    if (size_t(content.size()) > PdfLimits::StreamBytes)
      break;
  }
  return content;
}

} // namespace

QSet<QString> pageTextRuns(QPDF& pdf) {
  QSet<QString> runs;
  const std::vector<QPDFObjectHandle>& pages = pdf.getAllPages();
  const size_t count = std::min(pages.size(), size_t(PdfLimits::Pages));
  // Each older revision is read again: a budget for all its pages keeps
  // many revisions of many large pages from taking minutes.
  qsizetype budget = PdfLimits::ContentBytesPerRevision;
  for (size_t i = 0; i < count && budget > 0 && runs.size() < PdfLimits::TextRunsPerRevision; ++i) {
    try {
      const QByteArray content = pageContent(QPDFObjectHandle(pages[i]));
      budget -= content.size();
      const QStringList pageRuns = contentTextRuns(content, PdfLimits::TextRunsPerRevision);
      for (const QString& run : pageRuns) {
        const QString text = run.simplified();
        if (!text.isEmpty())
          runs.insert(text);
      }
    } catch (const std::exception&) {
      // Another page may still be readable.
    }
  }
  return runs;
}
