#pragma once

#include <QString>

#include <array>

struct PdfReaderCredit;

// The texts of the About box, built anew for every showing.
namespace AboutTexts {

// "バージョン: 0.1.0.0" or "Version: 0.1.0.0".
QString versionLine(int langNum, const std::array<int, 4>& version);
// Names the PDF reader the property report uses, with its version and its
// own rights lines; CR LF between the lines.
QString credit(int langNum, const PdfReaderCredit& reader);
// The system's name, a line break and its build.
QString systemText(const QString& productName, const QString& build);
QString systemText();

} // namespace AboutTexts
