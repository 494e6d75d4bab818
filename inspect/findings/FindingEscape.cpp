/*
 * Makes file text fit to show on one line. Characters that would break, reorder or hide it are
 * written as escapes, and everything else is copied.
 */
#include "FindingEscape.h"

namespace {

// Characters that reorder or hide the text around them.
bool isFormatTrap(char32_t c) {
  return (c >= 0x200B && c <= 0x200F) || (c >= 0x2028 && c <= 0x202E) ||
         (c >= 0x2060 && c <= 0x2069) || c == 0xFEFF;
}

QString hex(char32_t c, int width) {
  return QString::number(c, 16).toUpper().rightJustified(width, u'0');
}

void appendEscaped(QString& out, char32_t c) {
  switch (c) {
  case u'\n':
    out += QStringLiteral("\\n");
    return;
  case u'\r':
    out += QStringLiteral("\\r");
    return;
  case u'\t':
    out += QStringLiteral("\\t");
    return;
  case u'\\':
    out += QStringLiteral("\\\\");
    return;
  default:
    break;
  }
  if (c < 0x20 || c == 0x7F)
    out += QStringLiteral("\\x") + hex(c, 2);
  else
    out += QStringLiteral("\\u{") + hex(c, 4) + u'}';
}

bool needsEscape(char32_t c) {
  return c < 0x20 || c == u'\\' || (c >= 0x7F && c <= 0x9F) || isFormatTrap(c) ||
         (c >= 0xD800 && c <= 0xDFFF);
}

} // namespace

QString escapedForDisplay(const QString& text) {
  QString out;
  out.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text.at(i);
    // A valid surrogate pair is copied whole, so characters beyond U+FFFF pass unchanged. Only a
    // surrogate without its partner reaches needsEscape.
    if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
      out += c;
      out += text.at(++i);
      continue;
    }
    if (needsEscape(c.unicode()))
      appendEscaped(out, c.unicode());
    else
      out += c;
  }
  return out;
}
