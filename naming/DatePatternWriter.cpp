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

const TokenText* tokenAt(QStringView rest) {
  for (const TokenText& t : Tokens) {
    if (rest.startsWith(t.text, Qt::CaseInsensitive))
      return &t;
  }
  return nullptr;
}

QString twoDigits(int value) {
  return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

QString valueOf(Token token, const QDateTime& at) {
  const QDate date = at.date();
  const QTime time = at.time();
  switch (token) {
  case Token::Year4:
    return QStringLiteral("%1").arg(date.year(), 4, 10, QLatin1Char('0'));
  case Token::Year2:
    return twoDigits(date.year() % 100);
  case Token::Month:
    return twoDigits(date.month());
  case Token::Day:
    return twoDigits(date.day());
  case Token::Hour:
    return twoDigits(time.hour());
  case Token::Minute:
    return twoDigits(time.minute());
  case Token::Second:
    return twoDigits(time.second());
  case Token::None:
    break;
  }
  return QString();
}

bool isQuote(QChar c) {
  return c == QLatin1Char('\'') || c == QLatin1Char('"');
}

} // namespace

bool DatePatternWriter::isPattern(const QString& text) {
  static const std::array<QLatin1StringView, 6> marks{
      QLatin1StringView("yy"), QLatin1StringView("mm"), QLatin1StringView("dd"),
      QLatin1StringView("hh"), QLatin1StringView("nn"), QLatin1StringView("ss")};
  for (const QLatin1StringView mark : marks) {
    if (text.contains(mark, Qt::CaseInsensitive))
      return true;
  }
  return false;
}

std::optional<QString> DatePatternWriter::write(const QString& pattern, const QDateTime& at) {
  if (!at.isValid() || at.date().year() < 0)
    return std::nullopt;
  QString out;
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
    out += valueOf(token, at);
    last = t->token;
    i += t->text.size();
  }
  return out;
}
