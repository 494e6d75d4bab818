#include "PdfPageText.h"

#include "PdfData.h"

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageObjectHelper.hh>

#include <map>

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

// The ToUnicode map of each font object, read once for all the pages that
// share it.
class FontCache {
public:
  PdfFontMaps pageFonts(QPDFObjectHandle page) {
    PdfFontMaps fonts;
    QPDFObjectHandle resources = QPDFPageObjectHelper(page).getAttribute("/Resources", false);
    QPDFObjectHandle dictionary = resources.isDictionary() ? resources.getKey("/Font") : resources;
    if (!dictionary.isDictionary())
      return fonts;
    for (const std::string& name : dictionary.getKeys()) {
      if (fonts.size() >= PdfLimits::ItemsPerList)
        break;
      if (auto map = fontMap(dictionary.getKey(name)))
        fonts.insert(QString::fromStdString(name), std::move(map));
    }
    return fonts;
  }

private:
  std::shared_ptr<const PdfToUnicode> fontMap(QPDFObjectHandle font) {
    const QPDFObjGen id = font.getObjGen();
    if (const auto known = maps_.find(id); id.isIndirect() && known != maps_.end())
      return known->second;
    std::shared_ptr<const PdfToUnicode> map;
    try {
      QPDFObjectHandle cmap = font.isDictionary() ? font.getKey("/ToUnicode") : font;
      if (cmap.isStream() && cmapBudget_ > 0) {
        const QByteArray text = cappedStreamData(cmap, size_t(cmapBudget_));
        cmapBudget_ -= text.size();
        auto read = std::make_shared<PdfToUnicode>(PdfToUnicode::parse(text));
        if (!read->isEmpty())
          map = std::move(read);
      }
    } catch (const std::exception&) {
      // The font's text then reads as its bytes.
    }
    if (id.isIndirect() && maps_.size() < size_t(PdfLimits::ItemsPerList))
      maps_.emplace(id, map);
    return map;
  }

  std::map<QPDFObjGen, std::shared_ptr<const PdfToUnicode>> maps_;
  // Real fonts' maps take a few kilobytes; this bounds what many hostile
  // ones could hold.
  qsizetype cmapBudget_ = 1024 * 1024;
};

} // namespace

QSet<QString> pageTextRuns(QPDF& pdf) {
  QSet<QString> runs;
  const std::vector<QPDFObjectHandle>& pages = pdf.getAllPages();
  const size_t count = std::min(pages.size(), size_t(PdfLimits::Pages));
  // Each older revision is read again: a budget for all its pages keeps
  // many revisions of many large pages from taking minutes.
  qsizetype budget = PdfLimits::ContentBytesPerRevision;
  FontCache fonts;
  for (size_t i = 0; i < count && budget > 0 && runs.size() < PdfLimits::TextRunsPerRevision; ++i) {
    try {
      const QPDFObjectHandle page(pages[i]);
      const QByteArray content = pageContent(page);
      budget -= content.size();
      const QStringList pageRuns =
          contentTextRuns(content, PdfLimits::TextRunsPerRevision, fonts.pageFonts(page));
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
