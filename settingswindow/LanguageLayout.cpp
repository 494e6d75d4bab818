/*
 * Rewraps a fixed set of long check-box captions at word boundaries to fit a share of the window's
 * width. apply looks each box up by object name, and fitCheckBox subtracts the indicator's width
 * and then hands the caption to wrapped, which wraps each line separately.
 */
#include "LanguageLayout.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionButton>

namespace {

struct Share {
  const char* name;
  double ofWindow;
};

// Each entry gives a width as a fraction of the window. For example, a window 600 pixels wide
// gives JvCheckBox2 300 pixels and JvCheckBox3 540.
constexpr Share kShares[] = {{"JvCheckBox2", 0.5},
                             {"JvCheckBox3", 0.9},
                             {"JvCheckBox4", 0.9},
                             {"JvCheckBox7", 0.9},
                             {"JvCheckBox8", 0.5}};

QString wrapLine(const QString& line, const QFontMetrics& metrics, int width) {
  QStringList lines;
  QString current;
  for (const QString& word : line.split(u' ', Qt::SkipEmptyParts)) {
    const QString candidate = current.isEmpty() ? word : current + u' ' + word;
    // A word is only moved down when the line already holds something. So a single word wider than
    // width stays on its own line instead of leaving an empty one. For example, "aa bb" that
    // measures 120 against a width of 100 becomes "aa\nbb".
    if (!current.isEmpty() && metrics.horizontalAdvance(candidate) > width) {
      lines << current;
      current = word;
    } else {
      current = candidate;
    }
  }
  lines << current;
  return lines.join(u'\n');
}

} // namespace

namespace LanguageLayout {

QString wrapped(const QString& text, const QFontMetrics& metrics, int width) {
  QStringList lines;
  for (const QString& line : text.split(u'\n'))
    lines << wrapLine(line, metrics, width);
  return lines.join(u'\n');
}

void fitCheckBox(QCheckBox& box, int width) {
  QStyleOptionButton option;
  option.initFrom(&box);
  // The indicator and its spacing are subtracted, and so is a further 4 pixels, so that only the
  // room for the text is left for wrapping.
  const int indicator = box.style()->pixelMetric(QStyle::PM_IndicatorWidth, &option, &box) +
                        box.style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, &option, &box);
  QString caption = box.text();
  // Breaks from an earlier fit are flattened first, so a second call wraps the whole caption again
  // for the new width.
  caption.replace(u'\n', u' ');
  box.setText(wrapped(caption, box.fontMetrics(), width - indicator - 4));
  box.setMaximumWidth(width);
}

void apply(QWidget& window, int langNum) {
  // Only language number 1 is rewrapped; other values leave every caption as it is.
  if (langNum != 1)
    return;
  for (const Share& share : kShares) {
    if (auto* box = window.findChild<QCheckBox*>(QLatin1String(share.name)))
      fitCheckBox(*box, int(share.ofWindow * window.width()));
  }
}

} // namespace LanguageLayout
