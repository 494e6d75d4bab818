/*
 * Reads a font's ToUnicode CMap into lookup tables and decodes shown strings through them. parse
 * tokenizes the CMap with qpdf and keeps codespace ranges, single bfchar mappings and bfrange
 * ranges, each range with either a base string or an array of strings, one per code; sortEntries
 * then orders them for lookup. decode splits a string into codes by codespace length, falling back
 * to the length of the first mapping added, and maps each code through a single entry first, then
 * the range that starts nearest below it, else U+FFFD. Codes are keyed by byte length and value
 * together, so the one-byte 0x41 and the two-byte 0x0041 stay apart.
 */
#include "PdfToUnicode.h"

#include <qpdf/BufferInputSource.hh>
#include <qpdf/QPDFTokenizer.hh>

#include <QStringDecoder>

#include <algorithm>
#include <string_view>

namespace {

// Codes longer than four bytes are ignored, so every code fits in a quint32.
constexpr size_t MaxCodeBytes = 4;

// Big-endian: the bytes 01 02 give 0x0102.
quint32 codeValue(std::string_view bytes) {
  quint32 value = 0;
  for (unsigned char byte : bytes)
    value = (value << 8) | byte;
  return value;
}

// The length sits above the code, so ordering by key sorts by length first, then by code.
quint64 key(int bytes, quint32 code) {
  return (quint64(bytes) << 32) | code;
}

QString utf16(const std::string& bytes) {
  auto decode = QStringDecoder(QStringDecoder::Utf16BE);
  return decode(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
}

bool usableCode(const std::string& bytes) {
  return !bytes.empty() && bytes.size() <= MaxCodeBytes;
}

} // namespace

PdfToUnicode PdfToUnicode::parse(const QByteArray& cmap) {
  enum class Section { None, Codespace, Chars, Ranges };
  PdfToUnicode map;
  auto input = std::make_shared<BufferInputSource>("cmap", cmap.toStdString());
  QPDFTokenizer tokenizer;
  tokenizer.allowEOF();
  Section section = Section::None;
  std::vector<std::string> operands;
  std::vector<QString> array;
  bool inArray = false;
  int entries = 0;
  // Every token takes at least one byte: the bound only guards against a
  // tokenizer that stalls on bad input.
  for (qsizetype steps = 0; steps <= cmap.size() && entries < MaxEntries; ++steps) {
    const QPDFTokenizer::Token token = tokenizer.readToken(input, "cmap", true);
    const auto type = token.getType();
    if (type == QPDFTokenizer::tt_eof)
      break;
    if (type == QPDFTokenizer::tt_word) {
      const std::string& word = token.getValue();
      // Any word ends the current section and drops its operands, including endbfchar, endbfrange
      // and words outside the sections.
      section = word == "begincodespacerange" ? Section::Codespace
                : word == "beginbfchar"       ? Section::Chars
                : word == "beginbfrange"      ? Section::Ranges
                                              : Section::None;
      operands.clear();
      inArray = false;
    } else if (type == QPDFTokenizer::tt_array_open) {
      // An array counts only as the third operand of a bfrange, after its low and high codes.
      inArray = section == Section::Ranges && operands.size() == 2;
      array.clear();
    } else if (type == QPDFTokenizer::tt_array_close && inArray) {
      map.addRange(operands[0], operands[1], QString(), std::move(array));
      array.clear();
      operands.clear();
      inArray = false;
      ++entries;
    } else if (type == QPDFTokenizer::tt_string && inArray) {
      array.push_back(utf16(token.getValue()));
    } else if (type == QPDFTokenizer::tt_string && section != Section::None) {
      operands.push_back(token.getValue());
      // A codespace pair is kept only when both ends are one to four bytes and of the same length;
      // it counts toward MaxEntries either way.
      if (section == Section::Codespace && operands.size() == 2) {
        if (usableCode(operands[0]) && operands[0].size() == operands[1].size())
          map.codespaces_.push_back(
              {int(operands[0].size()), codeValue(operands[0]), codeValue(operands[1])});
        operands.clear();
        ++entries;
      } else if (section == Section::Chars && operands.size() == 2) {
        map.addChar(operands[0], utf16(operands[1]));
        operands.clear();
        ++entries;
      } else if (section == Section::Ranges && operands.size() == 3) {
        map.addRange(operands[0], operands[1], utf16(operands[2]), {});
        operands.clear();
        ++entries;
      }
    }
  }
  map.sortEntries();
  return map;
}

void PdfToUnicode::addChar(const std::string& code, const QString& text) {
  if (!usableCode(code))
    return;
  // The first mapping added sets the code length used where no codespace range matches.
  if (isEmpty())
    defaultBytes_ = int(code.size());
  chars_.insert(key(int(code.size()), codeValue(code)), text);
}

void PdfToUnicode::addRange(const std::string& low, const std::string& high, QString base,
                            std::vector<QString> each) {
  // A range whose ends differ in length, or whose high code is below its low code, is dropped.
  if (!usableCode(low) || low.size() != high.size() || codeValue(high) < codeValue(low))
    return;
  if (isEmpty())
    defaultBytes_ = int(low.size());
  ranges_.push_back(
      {int(low.size()), codeValue(low), codeValue(high), std::move(base), std::move(each)});
}

// The stable sort keeps codespaces of equal length in file order.
void PdfToUnicode::sortEntries() {
  // Shorter codes are tried first, as a reader of the CMap does.
  std::stable_sort(codespaces_.begin(), codespaces_.end(),
                   [](const Codespace& a, const Codespace& b) { return a.bytes < b.bytes; });
  std::sort(ranges_.begin(), ranges_.end(), [](const Range& a, const Range& b) {
    return key(a.bytes, a.low) < key(b.bytes, b.low);
  });
}

// Returns the length of the first codespace, shortest first, whose code fits in the remaining
// bytes and lies in its range. With <00>-<80> and <8140>-<FFFF>, 0x41 gives 1; for 82 A0 the byte
// 0x82 is outside the first range but 0x82A0 is inside the second, giving 2.
int PdfToUnicode::codeLength(const std::string& codes, size_t at) const {
  for (const Codespace& space : codespaces_) {
    if (size_t(space.bytes) > codes.size() - at)
      continue;
    const quint32 code = codeValue(std::string_view(codes).substr(at, size_t(space.bytes)));
    if (code >= space.low && code <= space.high)
      return space.bytes;
  }
  return defaultBytes_;
}

QString PdfToUnicode::text(int bytes, quint32 code) const {
  const auto single = chars_.constFind(key(bytes, code));
  if (single != chars_.cend())
    return *single;
  // The last range starting at or below the code is found through upper_bound; only that range is
  // checked for the same length and a high end covering the code.
  auto after = std::upper_bound(
      ranges_.begin(), ranges_.end(), key(bytes, code),
      [](quint64 wanted, const Range& range) { return wanted < key(range.bytes, range.low); });
  if (after == ranges_.begin())
    return QString(QChar::ReplacementCharacter);
  const Range& range = *std::prev(after);
  if (range.bytes != bytes || code > range.high)
    return QString(QChar::ReplacementCharacter);
  const quint32 step = code - range.low;
  if (!range.each.empty())
    return step < range.each.size() ? range.each[step] : QString(QChar::ReplacementCharacter);
  if (range.base.isEmpty())
    return QString(QChar::ReplacementCharacter);
  // The base string's last UTF-16 unit is raised by the code's distance from low: with <41> <5A>
  // and base "A", code 0x43 is 2 steps on and gives "C".
  QString text = range.base;
  text.back() = QChar(char16_t(text.back().unicode() + step));
  return text;
}

QString PdfToUnicode::decode(const std::string& codes) const {
  QString out;
  for (size_t at = 0; at < codes.size();) {
    // A code length running past the end is cut to the remaining bytes, so a short trailing code
    // is still looked up with its own length.
    const size_t bytes = std::min(size_t(codeLength(codes, at)), codes.size() - at);
    out += text(int(bytes), codeValue(std::string_view(codes).substr(at, bytes)));
    at += bytes;
  }
  return out;
}
