#include "ZenToHan.h"

#include <utility>

namespace {

// Replaced in this order after the block from U+FF10 to U+FF5A has moved;
// some rows fall in that block and change nothing any more.
constexpr std::pair<char16_t, char16_t> kSigns[] = {
    {u'\u3000', u' '}, {u'\uFF1A', u':'}, {u'\uFF1B', u';'}, {u'\uFF0E', u'.'},  {u'\uFF0C', u','},
    {u'\uFF0D', u'-'}, {u'\uFF0B', u'+'}, {u'\u201D', u'"'}, {u'\u2019', u'\''}, {u'\uFF01', u'!'},
    {u'\uFF03', u'#'}, {u'\uFF04', u'$'}, {u'\uFF05', u'%'}, {u'\uFF06', u'&'},  {u'\uFF08', u'('},
    {u'\uFF09', u')'}, {u'\uFF1C', u'<'}, {u'\uFF1E', u'>'}, {u'\uFF1F', u'?'},  {u'\uFF5B', u'{'},
    {u'\uFF5D', u'}'}, {u'\uFF0A', u'*'}, {u'\uFF20', u'@'},
};

constexpr char16_t kShift = 0xFEE0;

} // namespace

QString ZenToHan(QString text) {
  for (QChar& c : text) {
    if (c.unicode() >= 0xFF10 && c.unicode() <= 0xFF5A)
      c = QChar(char16_t(c.unicode() - kShift));
  }
  for (const auto& [from, to] : kSigns)
    text.replace(QChar(from), QChar(to));
  return text;
}
