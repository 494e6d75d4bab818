#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <utility>

// Writes small, valid PDF files: a catalog, N empty pages and an Info
// dictionary whose entries are given as PDF objects, with a correct cross
// reference table, so that every reader takes them as well-formed.
namespace PdfWriter {

using InfoEntries = QList<std::pair<QByteArray, QByteArray>>;

// A PDF text string: a literal for printable ASCII, else UTF-16BE with its
// byte order mark, as writers store Japanese text.
inline QByteArray text(const QString& value) {
  bool ascii = true;
  for (const QChar c : value)
    ascii =
        ascii && c.unicode() >= 0x20 && c.unicode() < 0x7F && c != u'(' && c != u')' && c != u'\\';
  if (ascii)
    return '(' + value.toLatin1() + ')';
  QByteArray utf16("\xFE\xFF", 2);
  for (const QChar c : value) {
    utf16 += char(c.unicode() >> 8);
    utf16 += char(c.unicode() & 0xFF);
  }
  return '<' + utf16.toHex().toUpper() + '>';
}

inline QByteArray document(const InfoEntries& info, int pages = 1,
                           const QByteArray& version = "1.7") {
  QList<QByteArray> objects;
  objects << "<< /Type /Catalog /Pages 2 0 R >>";
  QByteArray kids;
  for (int i = 0; i < pages; ++i)
    kids += QByteArray::number(4 + i) + " 0 R ";
  objects << "<< /Type /Pages /Kids [ " + kids + "] /Count " + QByteArray::number(pages) + " >>";
  QByteArray dict = "<<";
  for (const auto& [key, value] : info)
    dict += " /" + key + ' ' + value;
  objects << dict + " >>";
  for (int i = 0; i < pages; ++i)
    objects << "<< /Type /Page /Parent 2 0 R /MediaBox [ 0 0 595 842 ] >>";

  QByteArray out = "%PDF-" + version + "\n%\xE2\xE3\xCF\xD3\n";
  QList<qsizetype> offsets;
  for (qsizetype i = 0; i < objects.size(); ++i) {
    offsets << out.size();
    out += QByteArray::number(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
  }
  const qsizetype xref = out.size();
  out += "xref\n0 " + QByteArray::number(objects.size() + 1) + "\n0000000000 65535 f \n";
  for (const qsizetype offset : offsets)
    out += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
  out += "trailer\n<< /Size " + QByteArray::number(objects.size() + 1) +
         " /Root 1 0 R /Info 3 0 R >>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
  return out;
}

} // namespace PdfWriter
