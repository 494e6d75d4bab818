#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

#include <memory>
#include <string>
#include <vector>

// A font's ToUnicode map: from the codes a content stream shows to text.
// Subset fonts (the usual ones for Japanese) number their glyphs in the
// order they were used, so without it their text reads as noise.
class PdfToUnicode {
public:
  // Reads a CMap's code spaces and bfchar/bfrange entries, at most
  // MaxEntries of them; what it cannot read is left out.
  static PdfToUnicode parse(const QByteArray& cmap);

  bool isEmpty() const { return chars_.isEmpty() && ranges_.empty(); }
  // Codes without an entry read as U+FFFD.
  QString decode(const std::string& codes) const;

  static constexpr int MaxEntries = 65536;

private:
  struct Codespace {
    int bytes;
    quint32 low;
    quint32 high;
  };
  struct Range {
    int bytes;
    quint32 low;
    quint32 high;
    QString base;              // the text of low; the others count up its last unit
    std::vector<QString> each; // or one text per code
  };

  int codeLength(const std::string& codes, size_t at) const;
  QString text(int bytes, quint32 code) const;
  void addChar(const std::string& code, const QString& text);
  void addRange(const std::string& low, const std::string& high, QString base,
                std::vector<QString> each);
  void sortEntries();

  std::vector<Codespace> codespaces_;
  QHash<quint64, QString> chars_;
  std::vector<Range> ranges_;
  int defaultBytes_ = 1;
};

// The maps of a page's fonts, by their resource names ("/F1").
using PdfFontMaps = QHash<QString, std::shared_ptr<const PdfToUnicode>>;
