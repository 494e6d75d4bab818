#include "DatePatternWriter.h"

#include <array>

namespace {

enum class Token { None, Year4, Year2, Month, Day, Hour, Minute, Second };

struct TokenText {
  QLatin1StringView text;
  Token token;
};

// Longest first, so that yyyy is not read as two yy.
constexpr std::array<TokenText, 7> Tokens{{
    {QLatin1StringView("yyyy"), Token::Year4},
    {QLatin1StringView("yy"), Token::Year2},
    {QLatin1StringView("mm"), Token::Month},
    {QLatin1StringView("dd"), Token::Day},
    {QLatin1StringView("hh"), Token::Hour},
    {QLatin1StringView("nn"), Token::Minute},
    {QLatin1StringView("ss"), Token::Second},
}};

bool isTokenLetter(QChar c) {
  switch (c.unicode() | 0x20) { // ASCII lower case; other characters never match
  case u'y':
  case u'm':
  case u'd':
  case u'h':
  case u'n':
  case u's':
    return true;
  default:
    return false;
  }
}

const TokenText* tokenAt(QStringView rest) {
  if (!isTokenLetter(rest.front()))
    return nullptr;
  for (const TokenText& t : Tokens) {
    if (rest.startsWith(t.text, Qt::CaseInsensitive))
      return &t;
  }
  return nullptr;
}

void appendDigits(QString& out, int value, int width) {
  QChar digits[4];
  for (int i = width - 1; i >= 0; --i, value /= 10)
    digits[i] = QLatin1Char(char('0' + value % 10));
  out.append(digits, width);
}

int valueOf(Token token, const QDate& date, const QTime& time) {
  switch (token) {
  case Token::Year4:
    return date.year();
  case Token::Year2:
    return date.year() % 100;
  case Token::Month:
    return date.month();
  case Token::Day:
    return date.day();
  case Token::Hour:
    return time.hour();
  case Token::Minute:
    return time.minute();
  case Token::Second:
    return time.second();
  case Token::None:
    break;
  }
  return 0;
}

bool isQuote(QChar c) {
  return c == QLatin1Char('\'') || c == QLatin1Char('"');
}

} // namespace

bool DatePatternWriter::isPattern(const QString& text) {
  for (const TokenText& t : Tokens) {
    if (text.contains(t.text, Qt::CaseInsensitive))
      return true;
  }
  return false;
}

std::optional<QString> DatePatternWriter::write(const QString& pattern, const QDateTime& at) {
  const QDate date = at.date();
  const QTime time = at.time();
  if (!at.isValid() || date.year() < 0 || date.year() > 9999)
    return std::nullopt;
  QString out;
  out.reserve(pattern.size() + 8);
  Token last = Token::None;
  qsizetype i = 0;
  while (i < pattern.size()) {
    const QChar c = pattern.at(i);
    if (isQuote(c)) {
      const qsizetype close = pattern.indexOf(c, i + 1);
      const qsizetype end = close < 0 ? pattern.size() : close;
      out += QStringView(pattern).sliced(i + 1, end - i - 1);
      i = end + 1;
      continue;
    }
    const TokenText* t = tokenAt(QStringView(pattern).sliced(i));
    if (!t) {
      out += c;
      ++i;
      continue;
    }
    const Token token =
        (t->token == Token::Month && last == Token::Hour) ? Token::Minute : t->token;
    appendDigits(out, valueOf(token, date, time), t->token == Token::Year4 ? 4 : 2);
    last = t->token;
    i += t->text.size();
  }
  return out;
}
