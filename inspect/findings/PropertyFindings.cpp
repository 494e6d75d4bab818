/*
 * Turns each document property that names a person, an organisation or a program into a Property
 * finding. The Rows table pairs a pointer to an OfficeProperties field with its labels and risk
 * text in both languages. addPropertyFindings walks the table in order, so findings come out as
 * author, last author, company, manager, program name, and any of these that are missing are
 * skipped.
 */
#include "PropertyFindings.h"

#include "office/OfficeProperties.h"

namespace {

// One property to report: the field is a pointer to a QString member, read with properties.*field,
// so the table can name the field without naming the object.
struct Row {
  QString OfficeProperties::*field;
  const char16_t* ja;
  const char16_t* en;
  const char16_t* riskJa;
  const char16_t* riskEn;
};

constexpr Row Rows[] = {
    {&OfficeProperties::author, u"作成者", u"Author", u"作った人の名前が分かります",
     u"Names who wrote it"},
    {&OfficeProperties::lastAuthor, u"前回保存者", u"Last saved by",
     u"最後に保存した人の名前が分かります", u"Names who saved it last"},
    {&OfficeProperties::company, u"会社名", u"Company", u"所属する組織が分かります",
     u"Names the organisation it came from"},
    {&OfficeProperties::manager, u"管理者", u"Manager", u"上司などの名前が分かります",
     u"Names a manager"},
    {&OfficeProperties::applicationName, u"プログラム名", u"Program name",
     u"作ったプログラムとその版が分かります", u"Names the program and version that made it"},
};

} // namespace

void addPropertyFindings(const OfficeProperties& properties, const QString& where,
                         QList<Finding>& findings) {
  for (const Row& row : Rows) {
    const QString& value = properties.*row.field;
    // Whitespace-only values count as empty, so a property holding just spaces adds no finding.
    if (value.trimmed().isEmpty())
      continue;
    // Each finding counts 1, because a property holds one value.
    findings.append(Finding{FindingCategory::Property,
                            {QString::fromUtf16(row.ja), QString::fromUtf16(row.en)},
                            value,
                            where,
                            {QString::fromUtf16(row.riskJa), QString::fromUtf16(row.riskEn)},
                            1});
  }
}
