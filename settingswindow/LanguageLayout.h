#pragma once

#include <QString>

class QCheckBox;
class QFontMetrics;
class QWidget;

// The English layout of the settings window: a few long check-box captions
// get a share of the window's width and wrap inside it. The Japanese
// captions are designed to fit.
namespace LanguageLayout {

void apply(QWidget& window, int langNum);

// The text broken into lines at spaces, each line at most width pixels wide
// where a word allows it; existing line breaks stay.
QString wrapped(const QString& text, const QFontMetrics& metrics, int width);
// Gives the box the width and wraps its caption into it.
void fitCheckBox(QCheckBox& box, int width);

} // namespace LanguageLayout
