/*
 * Walks an XML tree depth first and removes elements that name a relationship id that went.
 * judge() gives each element a Verdict. Remove takes the element alone, while RemoveFrame climbs
 * to the nearest enclosing frame or anchor and removes that whole. A listed container left with no
 * element children goes too, as does an AlternateContent left without its Choice.
 */
#include "DanglingReferences.h"

#include "XmlEdit.h"

namespace {

enum class Verdict { Keep, Remove, RemoveFrame };

bool namesGoneId(const QXmlStreamAttribute& attribute, const QSet<QString>& goneIds) {
  // Any attribute in a relationship namespace counts as a reference, as does the VML office relid
  // attribute.
  const bool reference = isRelationshipNamespace(attribute.namespaceUri()) ||
                         (attribute.name() == u"relid" &&
                          attribute.namespaceUri() == u"urn:schemas-microsoft-com:office:office");
  return reference && goneIds.contains(attribute.value().toString());
}

// A sheet's page setup names its printer settings, but holds the margins and
// orientation too: only the reference goes.
bool referenceIsOptional(const XmlNode& element) {
  return element.is(u"pageSetup");
}

bool namesGoneId(XmlNode& element, const QSet<QString>& goneIds) {
  const auto gone = [&](const QXmlStreamAttribute& attribute) {
    return namesGoneId(attribute, goneIds);
  };
  if (referenceIsOptional(element)) {
    element.attributes.removeIf(gone);
    return false;
  }
  return std::any_of(element.attributes.begin(), element.attributes.end(), gone);
}

// The element that holds one graphic whole: removing it leaves nothing half.
bool isFrame(const XmlNode& element) {
  return element.is(u"drawing") || element.is(u"twoCellAnchor") || element.is(u"oneCellAnchor") ||
         element.is(u"absoluteAnchor") ||
         (element.is(u"graphicFrame") && element.namespaceUri.contains(u"presentationml"));
}

// Containers that must not stay empty once what they held is gone.
bool goesWhenEmpty(const XmlNode& element) {
  static const QStringView names[] = {u"oleObjects", u"controls", u"externalReferences",
                                      u"Choice",     u"Fallback", u"AlternateContent",
                                      u"ext",        u"extLst",   u"object"};
  for (QStringView name : names)
    if (element.is(name))
      return true;
  return false;
}

// inFrame: an element above holds a whole graphic; inGraphic: the element
// is part of one.
Verdict judge(XmlNode& element, const QSet<QString>& goneIds, bool inFrame, bool inGraphic) {
  inGraphic = inGraphic || element.is(u"graphicData");
  if (namesGoneId(element, goneIds))
    return inGraphic && inFrame ? Verdict::RemoveFrame : Verdict::Remove;
  // Set after the element's own check, so a frame that itself names a gone id is simply removed.
  inFrame = inFrame || isFrame(element);
  bool hadElements = false;
  bool frameGoes = false;
  std::vector<XmlNode> kept;
  for (XmlNode& child : element.children) {
    if (child.isText) {
      kept.push_back(std::move(child));
      continue;
    }
    hadElements = true;
    const Verdict verdict = judge(child, goneIds, inFrame, inGraphic);
    // A frame child that returns RemoveFrame is just dropped here; any other child passes the
    // verdict up to its own parent.
    if (verdict == Verdict::RemoveFrame && !isFrame(child))
      frameGoes = true;
    else if (verdict == Verdict::Keep)
      kept.push_back(std::move(child));
  }
  element.children = std::move(kept);
  if (frameGoes)
    return Verdict::RemoveFrame;
  const bool empty = std::none_of(element.children.begin(), element.children.end(),
                                  [](const XmlNode& node) { return !node.isText; });
  const bool choiceGone = element.is(u"AlternateContent") && !element.child(u"Choice");
  // hadElements keeps a container that was empty to begin with, such as a bare <extLst/>.
  if (hadElements && ((empty && goesWhenEmpty(element)) || choiceGone))
    return Verdict::Remove;
  return Verdict::Keep;
}

} // namespace

void dropDanglingReferences(XmlNode& root, const QSet<QString>& goneIds) {
  // The root's verdict is ignored, so the root itself always stays.
  if (!goneIds.isEmpty())
    judge(root, goneIds, false, false);
}
