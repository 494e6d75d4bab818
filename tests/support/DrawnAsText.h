#pragma once

#include <QLabel>
#include <QTextDocument>

// Whether a label draws its text as written. Text taken as markup draws
// narrower than its own characters ("<b>x</b>" draws one bold x).
inline bool drawnAsText(const QLabel& label) {
  return label.sizeHint().width() >= label.fontMetrics().horizontalAdvance(label.text());
}

// The text a tooltip shows: Qt reads a tooltip that looks like markup as markup.
inline QString shownToolTip(const QString& toolTip) {
  QTextDocument document;
  if (Qt::mightBeRichText(toolTip))
    document.setHtml(toolTip);
  else
    document.setPlainText(toolTip);
  return document.toPlainText();
}
