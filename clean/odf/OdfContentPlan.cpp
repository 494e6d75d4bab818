/*
 * Reads ODF XML once before it is rewritten. It collects which styles hide text, tables or pages,
 * counts tables and pages, and notes which paragraphs hidden-paragraph fields hide. Planner
 * numbers start tags in document order; ContentRules compares these numbers with element.ordinal.
 * It keeps one stack entry per open element, so each end tag pops what its start pushed.
 * Properties are credited to the name of the last style element seen.
 */
#include "OdfContentPlan.h"

#include "FormatError.h"
#include "OdfNames.h"
#include "OdfPartCleaners.h"
#include "OdfXmlRewriter.h"

#include <QXmlStreamReader>

#include <vector>

namespace {

class Planner {
public:
  Planner(const QByteArray& xml, OdfContentPlan& plan)
      : reader_(xml)
      , plan_(plan) {}

  void run() {
    while (!reader_.atEnd()) {
      reader_.readNext();
      if (reader_.isStartElement())
        start();
      else if (reader_.isEndElement())
        paragraphs_.pop_back();
    }
    if (reader_.hasError())
      throw FormatError(reader_.errorString().toStdString());
  }

private:
  void start() {
    const qint64 ordinal = ordinal_++;
    const QStringView name = reader_.name();
    const QXmlStreamAttributes attributes = reader_.attributes();
    const bool paragraph =
        reader_.namespaceUri() == OdfNames::text && (name == u"p" || name == u"h");
    // -1 marks an open element that is not a paragraph.
    paragraphs_.push_back(paragraph ? ordinal : -1);
    readStyle(name, attributes);
    if (name == u"hidden-paragraph" && localAttribute(attributes, u"is-hidden") == u"true")
      hideParagraph();
    else if (name == u"table" && reader_.namespaceUri() == OdfNames::table) {
      ++plan_.tables;
      if (plan_.hiddenTableStyles.contains(localAttribute(attributes, u"style-name").toString())) {
        ++plan_.hiddenTables;
        plan_.hiddenTableNames.append(localAttribute(attributes, u"name").toString());
      }
    } else if (name == u"page" && reader_.namespaceUri() == OdfNames::draw) {
      ++plan_.pages;
      // The bool adds 0 or 1.
      plan_.hiddenPages +=
          plan_.hiddenPageStyles.contains(localAttribute(attributes, u"style-name").toString());
    }
  }

  void readStyle(QStringView name, const QXmlStreamAttributes& attributes) {
    // style_ is replaced at each style element and never cleared, so later properties go to the
    // last name seen.
    if (name == u"style")
      style_ = localAttribute(attributes, u"name").toString();
    else if (name == u"text-properties" && localAttribute(attributes, u"display") == u"none")
      plan_.hiddenTextStyles.insert(style_);
    else if (name == u"table-properties" && localAttribute(attributes, u"display") == u"false")
      plan_.hiddenTableStyles.insert(style_);
    else if (name == u"drawing-page-properties" &&
             localAttribute(attributes, u"visibility") == u"hidden")
      plan_.hiddenPageStyles.insert(style_);
  }

  void hideParagraph() {
    // The innermost open paragraph around the field is hidden; a field outside any paragraph hides
    // nothing.
    for (auto it = paragraphs_.rbegin(); it != paragraphs_.rend(); ++it)
      if (*it >= 0) {
        plan_.hiddenParagraphs.insert(*it);
        return;
      }
  }

  QXmlStreamReader reader_;
  OdfContentPlan& plan_;
  std::vector<qint64> paragraphs_; // per open element: its ordinal when a paragraph
  QString style_;
  qint64 ordinal_ = 0;
};

} // namespace

OdfContentPlan planOdfContent(const QByteArray& xml, const QSet<QString>& hiddenTextStyles) {
  OdfContentPlan plan;
  // Seeding the set lets hidden text styles found in another part count for this one too.
  plan.hiddenTextStyles = hiddenTextStyles;
  Planner(xml, plan).run();
  return plan;
}

QSet<QString> odfHiddenTextStyles(const QByteArray& xml) {
  return planOdfContent(xml, {}).hiddenTextStyles;
}

QSet<QString> odfDroppedSheets(const QByteArray& xml, const CleanOptions& options) {
  // Names of the sheets that cleaning will drop: none unless hidden content is removed and at
  // least one sheet stays.
  if (!options.removeHidden)
    return {};
  const OdfContentPlan plan = planOdfContent(xml, {});
  if (!plan.dropsHiddenTables())
    return {};
  return QSet<QString>(plan.hiddenTableNames.cbegin(), plan.hiddenTableNames.cend());
}
