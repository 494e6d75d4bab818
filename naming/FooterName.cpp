#include "FooterName.h"

#include "DateStampExchange.h"
#include "ExtSplit.h"
#include "NumberingSuffix.h"
#include "StrClassCheck.h"
#include "TDropSettings.h"

#include <QStringBuilder>

namespace {

// Cuts the text before the first place in its last footer + 3 characters
// where the footer occurs, ignoring case: the footer goes, and whatever
// follows it (a numbering suffix).
void cutSameFooterAtEnd(QString& text, const QString& footer) {
  if (footer.isEmpty())
    return;
  const qsizetype tailLength = qMin(text.size(), footer.size() + NumberingSuffix::Length);
  const qsizetype at = QStringView(text).last(tailLength).indexOf(footer, 0, Qt::CaseInsensitive);
  if (at >= 0)
    text.truncate(text.size() - tailLength + at);
}

void cutSameFooterAtStart(QString& base, const QString& footer) {
  if (footer.isEmpty() || !base.startsWith(footer, Qt::CaseInsensitive))
    return;
  base.remove(0, footer.size());
  if (base.size() >= NumberingSuffix::Length &&
      base.at(base.size() - NumberingSuffix::Length) == QLatin1Char('~'))
    base.chop(NumberingSuffix::Length);
}

} // namespace

FooterName::FooterName(const TDropSettings& settings, const QString& name,
                       const std::function<bool()>& isFolder, const QString& footer,
                       bool exchangeStamp)
    : footer_(footer)
    , left_(settings.LeftF_Flg) {
  const ExtSplit split(name);
  base_ = split.base;
  ext_ = split.ext;
  if (exchangeStamp)
    DateStampExchange::removeOlder(base_, footer_, left_, settings.FStr_Num < 3);
  if (left_)
    cutSameFooterAtStart(base_, footer_);
  else
    cutSameFooterAtEnd(base_, footer_);
  footerAfterExt_ =
      StrClassCheck(0, QStringView(ext_).sliced(qMin<qsizetype>(1, ext_.size()))) && isFolder();
  if (footerAfterExt_ && !left_)
    cutSameFooterAtEnd(ext_, footer_);
}

QString FooterName::withCounter(int counter) const {
  return numbered(NumberingSuffix::forCounter(counter));
}

// One allocation per name: a drop may name thousands of files.
QString FooterName::numbered(const QString& suffix) const {
  if (footerAfterExt_)
    return left_ ? QString(footer_ % base_ % ext_ % suffix)
                 : QString(base_ % ext_ % footer_ % suffix);
  return left_ ? QString(footer_ % base_ % suffix % ext_)
               : QString(base_ % footer_ % suffix % ext_);
}
