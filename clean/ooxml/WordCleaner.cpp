/*
 * Accepts the tracked changes in a WordprocessingML part and strips its session and document ids.
 * Paragraphs whose mark goes are first folded into the paragraph after them. Then every element
 * passes through decide, which removes deleted and moved-away content, comment and move range
 * marks, property-change records, deleted rows and (when hidden content goes) hidden runs. It also
 * unwraps inserted and moved-to content and drops rsid attributes. The join must come first,
 * because it reads the del, moveFrom and vanish inside paragraph marks that the element pass
 * removes.
 */
#include "WordCleaner.h"

#include "XmlEdit.h"

#include <QStringList>

namespace {

bool isWord(QStringView uri) {
  // These are the transitional and the strict form of the main namespace.
  return uri == u"http://schemas.openxmlformats.org/wordprocessingml/2006/main" ||
         uri == u"http://purl.oclc.org/ooxml/wordprocessingml/main";
}

// Later Word versions keep their document ids in namespaces of their own.
bool isLaterWord(QStringView uri) {
  return uri.startsWith(u"http://schemas.microsoft.com/office/word/");
}

// A toggle without val counts as on, so <w:vanish/> is on; 0, false and off are off.
bool isOn(const XmlNode& flag) {
  const QString value = flag.attribute(u"val");
  return value.isEmpty() || value == u"1" || value == u"true" || value == u"on";
}

// The run properties of a paragraph's mark; nullptr when it has none.
const XmlNode* markProperties(const XmlNode& paragraph) {
  const XmlNode* properties = paragraph.child(u"pPr");
  return properties ? properties->child(u"rPr") : nullptr;
}

// A paragraph whose mark goes (deleted, moved away, or hidden when hidden
// text goes) joins the paragraph after it, as accepting the change does.
bool markGoes(const XmlNode& paragraph, const CleanOptions& options) {
  const XmlNode* mark = markProperties(paragraph);
  // A paragraph whose properties hold sectPr is never joined: joining drops the paragraph's pPr,
  // and its section properties would go with it.
  if (!mark || (paragraph.child(u"pPr") && paragraph.child(u"pPr")->child(u"sectPr")))
    return false;
  const XmlNode* vanish = mark->child(u"vanish");
  return mark->child(u"del") || mark->child(u"moveFrom") ||
         (options.removeHidden && vanish && isOn(*vanish));
}

bool isParagraph(const XmlNode& node) {
  return node.is(u"p") && isWord(node.namespaceUri);
}

// Whether the next element after position i is a paragraph.
bool paragraphFollows(const std::vector<XmlNode>& children, std::size_t i) {
  // Text nodes between elements are skipped, so a paragraph is joined only when another paragraph
  // in the same parent comes next; the last paragraph of a body or cell keeps its mark.
  for (++i; i < children.size(); ++i)
    if (!children[i].isText)
      return isParagraph(children[i]);
  return false;
}

// The paragraph's own properties first, then what joins it, then its content.
void receive(XmlNode& paragraph, std::vector<XmlNode>& joining) {
  // For example, receiving runs A and B into a paragraph that holds pPr and run C gives pPr, A, B,
  // C.
  std::vector<XmlNode> children;
  children.reserve(paragraph.children.size() + joining.size());
  auto rest = paragraph.children.begin();
  if (rest != paragraph.children.end() && rest->is(u"pPr"))
    children.push_back(std::move(*rest++));
  std::move(joining.begin(), joining.end(), std::back_inserter(children));
  std::move(rest, paragraph.children.end(), std::back_inserter(children));
  paragraph.children = std::move(children);
  joining.clear();
}

void joinParagraphs(XmlNode& parent, const CleanOptions& options) {
  std::vector<XmlNode> joining; // content of paragraphs whose marks went
  std::vector<XmlNode> kept;
  // joining carries content over consecutive paragraphs: if the marks of P1 and P2 both go, P3
  // receives the content of P1 and then P2. It is local to each call, so content never leaves its
  // parent.
  for (std::size_t i = 0; i < parent.children.size(); ++i) {
    XmlNode& node = parent.children[i];
    if (isParagraph(node) && markGoes(node, options) && paragraphFollows(parent.children, i)) {
      for (XmlNode& child : node.children)
        if (!child.is(u"pPr"))
          joining.push_back(std::move(child));
      continue;
    }
    if (isParagraph(node) && !joining.empty())
      receive(node, joining);
    // Recursing after the join reaches paragraphs in tables, cells and other containers, and also
    // covers the content just received.
    if (!node.isText)
      joinParagraphs(node, options);
    kept.push_back(std::move(node));
  }
  parent.children = std::move(kept);
}

bool isRemovedMark(QStringView name) {
  static const QStringList names{QStringLiteral("commentRangeStart"),
                                 QStringLiteral("commentRangeEnd"),
                                 QStringLiteral("commentReference"),
                                 QStringLiteral("moveFromRangeStart"),
                                 QStringLiteral("moveFromRangeEnd"),
                                 QStringLiteral("moveToRangeStart"),
                                 QStringLiteral("moveToRangeEnd"),
                                 QStringLiteral("customXmlInsRangeStart"),
                                 QStringLiteral("customXmlInsRangeEnd"),
                                 QStringLiteral("customXmlDelRangeStart"),
                                 QStringLiteral("customXmlDelRangeEnd"),
                                 QStringLiteral("customXmlMoveFromRangeStart"),
                                 QStringLiteral("customXmlMoveFromRangeEnd"),
                                 QStringLiteral("customXmlMoveToRangeStart"),
                                 QStringLiteral("customXmlMoveToRangeEnd"),
                                 QStringLiteral("cellIns"),
                                 QStringLiteral("cellDel"),
                                 QStringLiteral("cellMerge"),
                                 QStringLiteral("tblGridChange"),
                                 QStringLiteral("numberingChange"),
                                 QStringLiteral("rsids"),
                                 QStringLiteral("attachedTemplate"),
                                 QStringLiteral("dataBinding")};
  // The suffix covers every property-change record, such as rPrChange and pPrChange.
  return name.endsWith(u"PrChange") || names.contains(name);
}

bool rowDeleted(const XmlNode& row) {
  const XmlNode* properties = row.child(u"trPr");
  return properties && properties->child(u"del");
}

bool runHidden(const XmlNode& run) {
  const XmlNode* properties = run.child(u"rPr");
  const XmlNode* vanish = properties ? properties->child(u"vanish") : nullptr;
  return vanish && isOn(*vanish);
}

void dropSessionIds(XmlNode& element) {
  // Only attributes in a Word namespace whose local name starts with rsid, such as rsidR and
  // rsidRPr, are dropped.
  element.attributes.removeIf([](const QXmlStreamAttribute& attribute) {
    return isWord(attribute.namespaceUri()) && attribute.name().startsWith(u"rsid");
  });
}

Fate decide(XmlNode& element, const CleanOptions& options) {
  // In the later namespaces only docId goes, and their elements keep their attributes.
  if (isLaterWord(element.namespaceUri))
    return element.name == u"docId" ? Fate::Remove : Fate::Keep;
  if (!isWord(element.namespaceUri))
    return Fate::Keep;
  // rsid attributes go from every Word element, even from those that are kept or unwrapped.
  dropSessionIds(element);
  const QStringView name = element.name;
  if (name == u"del" || name == u"moveFrom" || isRemovedMark(name))
    return Fate::Remove;
  // Inserted and moved-to content is accepted: its wrapper is unwrapped rather than removed.
  if (name == u"ins" || name == u"moveTo")
    return Fate::Unwrap;
  if (name == u"tr" && rowDeleted(element))
    return Fate::Remove;
  if (name == u"r" && options.removeHidden && runHidden(element))
    return Fate::Remove;
  if (name == u"vanish" && options.removeHidden && isOn(element))
    return Fate::Remove; // a paragraph mark that had nothing to join

  return Fate::Keep;
}

} // namespace

bool isWordPart(const XmlNode& root) {
  return isWord(root.namespaceUri);
}

void cleanWordPart(XmlNode& root, const CleanOptions& options) {
  joinParagraphs(root, options);
  dropSessionIds(root);
  editElements(root, [&](const XmlNode&, XmlNode& element) { return decide(element, options); });
}
