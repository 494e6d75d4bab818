/*
 * Turns parts of the current revision into findings: document information, annotations and their
 * authors, embedded files, scripts and actions, form values and signatures. Each public function
 * walks one region of the document with qpdf, caps the pages, annotations, tree entries or fields
 * it visits by PdfLimits, and passes each hit to addFinding or appends a Finding with its own
 * count. Shared helpers name file specifications, describe sizes and sort actions into reported
 * and ignored kinds. The location text grows as the walk goes deeper, as in "page 2 /Annots /A".
 */
#include "PdfParts.h"

#include "PdfData.h"
#include "findings/FindingBuilder.h"

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFAcroFormDocumentHelper.hh>
#include <qpdf/QPDFNameTreeObjectHelper.hh>

#include <exception>

namespace {

constexpr qsizetype ScriptChars = 120;

// The declared size of the embedded file in /Params /Size is preferred; /Length, the size of the
// stored stream, is used only when it is missing. A missing level anywhere in the chain ends in a
// non-stream and an empty result.
QString sizeText(QPDFObjectHandle fileSpec) {
  QPDFObjectHandle stream = fileSpec.getKey("/EF").getKey("/F");
  if (!stream.isStream())
    return QString();
  QPDFObjectHandle size = stream.getDict().getKey("/Params").getKey("/Size");
  if (!size.isInteger())
    size = stream.getDict().getKey("/Length");
  return size.isInteger() ? QString::number(size.getIntValue()) + QStringLiteral(" bytes")
                          : QString();
}

// A bare string is itself the name; a dictionary is tried key by key, the Unicode /UF first and
// the platform-specific keys last, and the first non-empty one wins.
QString fileSpecName(QPDFObjectHandle fileSpec) {
  if (fileSpec.isString())
    return pdfText(fileSpec);
  for (const char* key : {"/UF", "/F", "/DOS", "/Unix", "/Mac"}) {
    const QString name = pdfText(fileSpec.getKey(key));
    if (!name.isEmpty())
      return name;
  }
  return QString();
}

// The value reads like "report.xlsx (2048 bytes)"; with no name but a known size it is just "
// (2048 bytes)".
void addAttachment(QPDFObjectHandle fileSpec, const QString& where, QList<Finding>& findings) {
  QString value = fileSpecName(fileSpec);
  const QString size = sizeText(fileSpec);
  if (!size.isEmpty())
    value += QStringLiteral(" (") + size + u')';
  addFinding(findings, FindingCategory::Embedded,
             {QStringLiteral("添付ファイル"), QStringLiteral("Attached file")}, value, where,
             {QStringLiteral("添付されたファイルも一緒に渡ります"),
              QStringLiteral("The attached file travels with the document")});
}

// Actions a click starts that do more than the reader can see: a link to
// a web page or another place is what the link shows, a script is not.
bool runsUnseen(const QString& type) {
  return type == QStringLiteral("/JavaScript") || type == QStringLiteral("/Launch") ||
         type == QStringLiteral("/SubmitForm") || type == QStringLiteral("/ImportData");
}

// An action that does more than move to a place in the document. A
// clicked one (onClick) is reported only when it runs unseen.
void addAction(QPDFObjectHandle action, const QString& where, QList<Finding>& findings,
               bool onClick = false) {
  if (!action.isDictionary())
    return;
  const QString type = pdfText(action.getKey("/S"));
  // A link annotation's /URI action is skipped here as a click, while the same /URI under
  // /OpenAction or /AA is reported; /GoTo is never reported, and a dictionary without /S is
  // skipped.
  if (type.isEmpty() || type == QStringLiteral("/GoTo") || (onClick && !runsUnseen(type)))
    return;
  QString value = type;
  // A script is shortened to ScriptChars (120) characters; one held in a stream is read under the
  // stream cap.
  if (type == QStringLiteral("/JavaScript"))
    value += u' ' + excerpt(pdfTextOrStream(action.getKey("/JS")), ScriptChars);
  else if (type == QStringLiteral("/URI"))
    value += u' ' + pdfText(action.getKey("/URI"));
  else if (type == QStringLiteral("/Launch") || type == QStringLiteral("/GoToR"))
    value += u' ' + fileSpecName(action.getKey("/F"));
  // Trimming drops the trailing space left when the detail is empty, as with a /URI action without
  // a /URI.
  addFinding(
      findings, FindingCategory::Macro,
      {QStringLiteral("スクリプト・自動実行の動作"), QStringLiteral("Script or automatic action")},
      value.trimmed(), where,
      {QStringLiteral("開いたときや操作したときに、処理が実行されます"),
       QStringLiteral("Runs when the document is opened or used")});
}

// Each trigger key becomes part of the location, as in "page 3 /AA /O"; these actions are not
// clicks, so every kind but /GoTo is reported.
void addActions(QPDFObjectHandle additional, const QString& where, QList<Finding>& findings) {
  if (!additional.isDictionary())
    return;
  for (const std::string& trigger : additional.getKeys())
    addAction(additional.getKey(trigger),
              where + QStringLiteral(" /AA ") + QString::fromStdString(trigger), findings);
}

// The same name on several annotations only raises its count, so each author gives one finding.
void countAuthors(QPDFObjectHandle annotation, QMap<QString, int>& authors) {
  const QString author = pdfText(annotation.getKey("/T"));
  if (!author.isEmpty())
    ++authors[author];
}

void findInAnnotation(QPDFObjectHandle annotation, const QString& where,
                      QMap<QString, int>& authors, QList<Finding>& findings) {
  if (!annotation.isDictionary())
    return;
  // On a widget that is also a form field, /T holds the field's name, not an author.
  if (pdfText(annotation.getKey("/Subtype")) != QStringLiteral("/Widget"))
    countAuthors(annotation, authors);
  if (pdfText(annotation.getKey("/Subtype")) == QStringLiteral("/FileAttachment"))
    addAttachment(annotation.getKey("/FS"), where, findings);
  // An annotation's /A is what a click on it starts, so only actions that run unseen are reported.
  addAction(annotation.getKey("/A"), where + QStringLiteral(" /A"), findings, true);
  addActions(annotation.getKey("/AA"), where, findings);
}

const FindingText DocumentInfoRisk{
    QStringLiteral("文書情報に人名やツール名が残っています"),
    QStringLiteral("The document information names a person or program")};

// /Author, /Creator and /Producer are reported by findInPdfInfo under their own headings; the
// other six standard keys are not reported at all.
bool isStandardInfoKey(const QString& key) {
  static const QStringList standard{
      QStringLiteral("/Title"),        QStringLiteral("/Subject"), QStringLiteral("/Keywords"),
      QStringLiteral("/CreationDate"), QStringLiteral("/ModDate"), QStringLiteral("/Trapped"),
      QStringLiteral("/Author"),       QStringLiteral("/Creator"), QStringLiteral("/Producer")};
  return standard.contains(key);
}

void addSignature(QPDFObjectHandle signature, qint64 fileSize, const QString& where,
                  QList<Finding>& findings) {
  // Each entry that holds text becomes "Name: ..." with its slash cut off; with none, the value is
  // just "/Sig".
  QStringList parts;
  for (const char* key : {"/Name", "/Reason", "/Location", "/ContactInfo", "/M"}) {
    const QString text = pdfText(signature.getKey(key));
    if (!text.isEmpty())
      parts.append(QString::fromLatin1(key).mid(1) + QStringLiteral(": ") + text);
  }
  addFinding(findings, FindingCategory::Signature,
             {QStringLiteral("電子署名"), QStringLiteral("Digital signature")},
             parts.isEmpty() ? QStringLiteral("/Sig") : parts.join(QStringLiteral("; ")), where,
             {QStringLiteral("署名者の名前や署名した場所・日時が分かります"),
              QStringLiteral("Shows who signed, where and when")});
  // /ByteRange is [start1 length1 start2 length2], so the signed bytes end at start2 + length2.
  // For [0 1000 9000 500] they end at 9500, and a 12000-byte file gives "2500 bytes after byte
  // 9500".
  QPDFObjectHandle range = signature.getKey("/ByteRange");
  if (!range.isArray() || range.getArrayNItems() != 4 || !range.getArrayItem(2).isInteger() ||
      !range.getArrayItem(3).isInteger())
    return;
  const qint64 signedEnd =
      range.getArrayItem(2).getIntValue() + range.getArrayItem(3).getIntValue();
  // A file that ends at or before the signed end gives no such finding.
  if (signedEnd < fileSize)
    findings.append(
        Finding{FindingCategory::Signature,
                {QStringLiteral("署名後の変更"), QStringLiteral("Changes after signing")},
                QString::number(fileSize - signedEnd) + QStringLiteral(" bytes after byte ") +
                    QString::number(signedEnd),
                where + QStringLiteral(" /ByteRange"),
                {QStringLiteral("署名した範囲の後ろに、署名に含まれないデータがあります"),
                 QStringLiteral("Data that the signature does not cover follows the signed range")},
                1});
}

} // namespace

void findInPdfInfo(QPDF& pdf, QList<Finding>& findings) {
  const QMap<QString, QString> info = infoValues(pdf);
  const QList<std::pair<QString, FindingText>> named{
      {QStringLiteral("/Author"), {QStringLiteral("作成者"), QStringLiteral("Author")}},
      {QStringLiteral("/Creator"),
       {QStringLiteral("アプリケーション"), QStringLiteral("Creating program")}},
      {QStringLiteral("/Producer"), {QStringLiteral("PDF 変換"), QStringLiteral("Producer")}},
  };
  // The three keys are looked up even when absent, in which case info.value gives an empty value.
  for (const auto& [key, what] : named)
    addFinding(findings, FindingCategory::Property, what, info.value(key),
               QStringLiteral("/Info ") + key, DocumentInfoRisk);
  // Any key outside the nine standard ones counts as custom data, whatever it holds.
  for (auto it = info.cbegin(); it != info.cend(); ++it) {
    if (!isStandardInfoKey(it.key()))
      addFinding(findings, FindingCategory::CustomData,
                 {QStringLiteral("独自の文書情報"), QStringLiteral("Custom document information")},
                 it.value(), QStringLiteral("/Info ") + it.key(),
                 {QStringLiteral("表示されない独自の項目が文書情報にあります"),
                  QStringLiteral("The document information holds entries no viewer shows")});
  }
}

// Authors are counted across every page read, at most PdfLimits::Pages pages and ItemsPerList
// annotations on each, and reported once at the end with their counts, ordered by name as the QMap
// keeps them.
void findInPdfAnnotations(QPDF& pdf, QList<Finding>& findings) {
  QMap<QString, int> authors;
  const std::vector<QPDFObjectHandle>& pages = pdf.getAllPages();
  const size_t count = std::min(pages.size(), size_t(PdfLimits::Pages));
  for (size_t i = 0; i < count; ++i) {
    // Page numbers count from 1.
    const QString where = QStringLiteral("page %1").arg(i + 1);
    QPDFObjectHandle page = pages[i];
    // Page actions such as those run when the page opens or closes are reported before that page's
    // annotations.
    addActions(page.getKey("/AA"), where, findings);
    QPDFObjectHandle annotations = page.getKey("/Annots");
    if (!annotations.isArray())
      continue;
    const int n = std::min(annotations.getArrayNItems(), PdfLimits::ItemsPerList);
    for (int a = 0; a < n; ++a)
      findInAnnotation(annotations.getArrayItem(a), where + QStringLiteral(" /Annots"), authors,
                       findings);
  }
  for (auto it = authors.cbegin(); it != authors.cend(); ++it)
    findings.append(Finding{FindingCategory::Comment,
                            {QStringLiteral("注釈の作成者"), QStringLiteral("Annotation author")},
                            it.key(),
                            QStringLiteral("/Annots /T"),
                            {QStringLiteral("注釈を書いた人の名前が分かります"),
                             QStringLiteral("Names the people who annotated the document")},
                            it.value()});
}

void findInPdfAttachments(QPDF& pdf, QList<Finding>& findings) {
  QPDFObjectHandle tree = pdf.getRoot().getKey("/Names").getKey("/EmbeddedFiles");
  if (!tree.isDictionary())
    return;
  int n = 0;
  for (const auto& [name, fileSpec] : QPDFNameTreeObjectHelper(tree, pdf, false)) {
    // The counter stops the walk after ItemsPerList entries, however large the tree claims to be.
    if (++n > PdfLimits::ItemsPerList)
      break;
    addAttachment(fileSpec, QStringLiteral("/Names /EmbeddedFiles ") + QString::fromStdString(name),
                  findings);
  }
}

void findInPdfScripts(QPDF& pdf, QList<Finding>& findings) {
  QPDFObjectHandle root = pdf.getRoot();
  // An /OpenAction can also be a plain destination array, which addAction ignores because it is
  // not a dictionary.
  addAction(root.getKey("/OpenAction"), QStringLiteral("/OpenAction"), findings);
  // With an empty base, document-level triggers read as " /AA /WC" and the like.
  addActions(root.getKey("/AA"), QString(), findings);
  QPDFObjectHandle tree = root.getKey("/Names").getKey("/JavaScript");
  if (!tree.isDictionary())
    return;
  int n = 0;
  for (const auto& [name, action] : QPDFNameTreeObjectHelper(tree, pdf, false)) {
    if (++n > PdfLimits::ItemsPerList)
      break;
    addAction(action, QStringLiteral("/Names /JavaScript ") + QString::fromStdString(name),
              findings);
  }
}

void findInPdfForm(QPDF& pdf, qint64 fileSize, QList<Finding>& findings) {
  QPDFAcroFormDocumentHelper form(pdf);
  if (!form.hasAcroForm())
    return;
  int n = 0;
  for (QPDFFormFieldObjectHelper field : form.getFormFields()) {
    if (++n > PdfLimits::ItemsPerList)
      break;
    const QString name = QString::fromStdString(field.getFullyQualifiedName());
    const QString where = QStringLiteral("/AcroForm field ") + name;
    // A signature field's value is its signature dictionary; a field that was never signed has
    // none and gives nothing. Signature fields never reach the value check below.
    if (field.getFieldType() == "/Sig") {
      if (field.getValue().isDictionary())
        addSignature(field.getValue(), fileSize, where, findings);
      continue;
    }
    // Each field with a value gives its own finding with a count of 1, as "name = value".
    const QString value = QString::fromStdString(field.getValueAsString());
    if (!value.isEmpty())
      findings.append(
          Finding{FindingCategory::Form,
                  {QStringLiteral("フォームの入力値"), QStringLiteral("Form field value")},
                  name + QStringLiteral(" = ") + value,
                  where,
                  {QStringLiteral("入力した値がフォームに残っています"),
                   QStringLiteral("Values typed into the form are kept")},
                  1});
  }
}
